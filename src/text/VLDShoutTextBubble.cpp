/*
 * Draws a star of straight lines around the master oval, open at the tip's base, and then closes
 * the gap with the tip. Places are fractions of the oval's perimeter counted from
 * baseFractionAround(), and the spike table is walked once for each half. The methods that read
 * ovalBubblePath() call textBoxPath() first, for its effect alone.
 */
#include "text/VLDShoutTextBubble.h"
#include "text/VLDTextAreaTurn.h"

#include "foundation/VLDLocalization.h"
#include "geometry/SegmentList.h"
#include "text/VLDTextAreaHandles.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// One spike of the star: where it stands, as a fraction of half the perimeter, and how far it reaches out
// of the oval, in spike units.
struct Spike {
    // Halved before use: 0.18 stands at 0.09 of the whole perimeter in the first half and at 0.59
    // in the second.
    double position;
    // With a perimeter of 1000 the unit is 151, so 0.50 reaches 75.5 out; 0 lies on the oval
    // itself.
    double amplitude;
};
constexpr Spike kSpikes[] = {{0.00, 0.20}, {0.05, 0.09}, {0.09, 0.40}, {0.15, 0.00}, {0.18, 0.50}, {0.25, 0.00},
                             {0.32, 0.36}, {0.41, 0.00}, {0.49, 0.40}, {0.52, 0.06}, {0.59, 0.20}, {0.63, 0.00},
                             {0.74, 0.60}, {0.81, 0.05}, {0.89, 0.40}, {0.94, 0.00}};
// The spike unit as a share of the perimeter.
constexpr double kSpikeUnit = 0.151;

} // namespace

std::string VLDShoutTextBubble::typeNameForMenu() {
    return localizedAppString("Shout Bubble");
}

Ref<VLDGraphic> VLDShoutTextBubble::makeGraphicOfSameClass() const {
    return platform::make<VLDShoutTextBubble>();
}

Ref<BezierPath> VLDShoutTextBubble::coreTextBoxPath() const {
    textBoxPath();
    return ovalBubblePath()->copy();
}

double VLDShoutTextBubble::tipLengthForPerimeter(double p) const {
    // A perimeter of 800 and a fraction of 0.25 give 800 * 0.25 * 0.5 = 100. For a degenerate oval
    // the fraction itself serves as the length.
    return p > kDegenerateLength ? p * lengthFractTip() * 0.5 : lengthFractTip();
}

void VLDShoutTextBubble::buildTextBubblePath(BezierPath& path) const {
    const double a = baseFractionAround();
    const SegmentList& oval = masterOvalPathSegsScale(1.0);
    const double p = perimeter();
    const double unit = kSpikeUnit * p;
    const auto vertex = [&](double f, double amplitude) {
        // The largest offset added to a is 0.5 + 0.47, so one subtraction is enough while a is at
        // most 1: 0.8 + 0.97 = 1.77 becomes 0.77.
        if (f > 1)
            f -= 1;
        double tangent = 0;
        const Point on = pointAtLengthAlongSegments(oval, &tangent, f * p);
        // A quarter turn back from the tangent points out of the oval; this depends on the
        // direction in which the segments run.
        const double out = tangent - std::numbers::pi / 2;
        return Point{on.x + amplitude * unit * std::cos(out), on.y + amplitude * unit * std::sin(out)};
    };
    // From just after the tip round the first half, then the second half, ending on the oval before the
    // tip.
    path.moveTo(vertex(a + kSpikes[1].position / 2, kSpikes[1].amplitude));
    // Row 0 would stand on the tip's base point. Leaving it out here opens the gap, from a + 0.025
    // back to the last vertex at a + 0.97.
    for (std::size_t row = 2; row < std::size(kSpikes); ++row)
        path.lineTo(vertex(a + kSpikes[row].position / 2, kSpikes[row].amplitude));
    for (const Spike& spike : kSpikes)
        path.lineTo(vertex(a + 0.5 + spike.position / 2, spike.amplitude));
    tipBaseStart = path.elementEndPoint(0);
    // Read before the tip is added, while the current point is still the last spike's vertex.
    tipBaseEnd = path.currentPoint();
    appendTipAcrossGap(path, tipLengthForPerimeter(p));
    path.closePath();
}

void VLDShoutTextBubble::drawHandlesInView(platform::GraphicsContext& context) const {
    textBoxPath();
    VLDTextAreaTurn(*this).pushRotateTransform(context);
    context.fillPath(*ovalBubblePath(), *editingBoxColor(kBoxTintAlpha));
    const Ref<BezierPath> box = BezierPath::pathWithRect(hiddenBounds());
    box->setLineWidth(textChain().editingBoxLineWidth() / 2);
    context.strokePath(*box, *editingBoxColor());
    HandleChoice shown;
    shown.strokeOutline = false;
    shown.allBoxKnobs = true;
    shown.drawBaseWidth = false;
    shown.baseInControlColor = true;
    drawBubbleHandles(context, shown);
    VLDTextAreaTurn(*this).popRotateTransform(context);
    // Drawn after the pop, so these handles get the context without the turn pushed above.
    VLDTextAreaHandles(*this).drawStretchHandlesInView(context);
}
