#include "attributes/VLDGradientDrawingInternal.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezPolar.h"
#include "geometry/VLDPolar.h"

#include "platform/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using Polars = std::vector<Ref<VLDPolar>>;

// A symmetry angle this close to no turn leaves the burst shape as it is.
constexpr double kSymmetryTolerance = 0.001;
// Below this a curve radius cannot scale a control point's offset.
constexpr double kMinCurveRadius = 1e-4;

// The prepared burst: its shape with partners for the host's corners, and each of its points as the
// burst shape has it (control), on the burst outline (curve) and on the host outline (host).
struct BurstMorph {
    Ref<BezierPath> shape;
    Polars control, curve, host;
    Point burstCenter, hostCenter;
};

Point mapPointAtIndex(const BurstMorph& morph, std::size_t index, double f) {
    if (index >= morph.control.size() || index >= morph.curve.size() || index >= morph.host.size())
        return morph.burstCenter;
    const VLDPolar& control = *morph.control[index];
    const VLDPolar& host = *morph.host[index];
    const Point p = control.pointWithCenter(morph.burstCenter);
    const double rC = morph.curve[index]->rPolar();
    if (rC > kMinCurveRadius) {
        // On-curve points travel to the host outline; control points keep their offset in proportion.
        const double reach = host.rPolar() * control.rPolar() / rC;
        const Point t{morph.hostCenter.x + reach * std::cos(host.angleRdn()),
                      morph.hostCenter.y + reach * std::sin(host.angleRdn())};
        return {p.x + f * (t.x - p.x), p.y + f * (t.y - p.y)};
    }
    const Point h = host.pointWithCenter(morph.hostCenter);
    return {p.x * (1 - f) + h.x * f, p.y * (1 - f) + h.y * f};
}

// One intermediate outline between the burst shape (fraction 0) and the host outline (fraction 1).
void divergePath(const BurstMorph& morph, double f, BezierPath& outline) {
    if (morph.shape->isEmpty())
        return;
    outline.removeAllPoints();
    std::size_t i = 0;
    for (int e = 0; e < morph.shape->elementCount(); ++e) {
        switch (morph.shape->elementAt(e)) {
        case platform::PathElement::moveTo:
            outline.moveTo(mapPointAtIndex(morph, i++, f));
            break;
        case platform::PathElement::lineTo:
            outline.lineTo(mapPointAtIndex(morph, i++, f));
            break;
        case platform::PathElement::curveTo:
            outline.curveTo(mapPointAtIndex(morph, i + 2, f), mapPointAtIndex(morph, i, f),
                            mapPointAtIndex(morph, i + 1, f));
            i += 3;
            break;
        case platform::PathElement::closePath:
            outline.closePath();
            break;
        }
    }
}

BurstMorph prepareBurst(const VLDGradientFill& gradient, const BezierPath& fillPath, const Rect& hb,
                        Rect* placed, bool forFile) {
    const Rect br = gradient.burstRect();
    const Rect r{{hb.origin.x + br.origin.x * hb.size.width, hb.origin.y + br.origin.y * hb.size.height},
                 {br.size.width * hb.size.width, br.size.height * hb.size.height}};
    *placed = r;
    BurstMorph morph;
    morph.burstCenter = {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    morph.hostCenter = {hb.origin.x + hb.size.width / 2, hb.origin.y + hb.size.height / 2};
    // Scaled to the placed rect first, then moved onto its centre.
    platform::AffineTransform place =
        platform::AffineTransform::translation(morph.burstCenter.x, morph.burstCenter.y);
    place.prependTransform(platform::AffineTransform::scaling(r.size.width, r.size.height));
    const Ref<const BezierPath> burst =
        gradient.burstPath() ? gradient.burstPath() : standardBurstPath(gradient.gradientFillType());
    Ref<BezierPath> positioned = BezierPath::path();
    if (burst)
        positioned->appendPath(*burst);
    positioned->transformUsing(place);

    const Polars hostAngles = polarCoordinateVerticesWithCenter(fillPath, morph.hostCenter);
    morph.shape = insertVerticesAtAngles(positioned, hostAngles, morph.burstCenter);
    morph.control = polarCoordinateVerticesAndControlsWithCenter(*morph.shape, morph.burstCenter);
    morph.curve = polarCoordinateVerticesAndControlsWithCenter(*morph.shape, morph.burstCenter);
    morph.host = polarCoordinateVerticesAndControlsWithCenter(*morph.shape, morph.burstCenter);
    computeRAtAngles(*morph.shape, morph.curve, morph.burstCenter);
    // Files wrap the angle first, so that a whole turn leaves the shape as it is.
    const double sigma = forFile ? normalizedAngle(gradient.symmetryAngle()) : gradient.symmetryAngle();
    if (sigma > kSymmetryTolerance && std::fabs(sigma - 2 * M_PI) > kSymmetryTolerance) {
        for (const Polars* list : {&morph.curve, &morph.control})
            for (const Ref<VLDPolar>& polar : *list)
                polar->setAngleRdn(normalizedAngle(polar->angleRdn() + sigma));
    }
    // The host radii are measured at the unturned angles: a turned shape twists on its way out.
    computeRAtAngles(fillPath, morph.host, morph.hostCenter);
    return morph;
}

} // namespace

double biggestRadiusWithBurstRect(const Rect& burst, const Rect& host) {
    const auto corners = [](const Rect& r) {
        const double x0 = std::min(r.origin.x, r.origin.x + r.size.width);
        const double x1 = std::max(r.origin.x, r.origin.x + r.size.width);
        const double y0 = std::min(r.origin.y, r.origin.y + r.size.height);
        const double y1 = std::max(r.origin.y, r.origin.y + r.size.height);
        return std::vector<Point>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    };
    const std::vector<Point> a = corners(burst), b = corners(host);
    double biggest = 0;
    for (std::size_t i = 0; i < 4; ++i)
        biggest = std::max(biggest, std::hypot(a[i].x - b[i].x, a[i].y - b[i].y));
    return biggest;
}

namespace gradient_drawing {

void drawBurst(const VLDGradientFill& gradient, GradientBandSink& context, const GradientDrawTarget& target) {
    if (!target.fillPath)
        return;
    const BezierPath& fillPath = *target.fillPath;
    const std::int64_t n =
        std::clamp<std::int64_t>(gradient.levelsOfGradient(), 0, VLDGradientFill::kMaxLevels);
    const double delta = bandFractionStep(gradient);
    const double t0 = 0; // the start percent of every gradient
    Rect placed;
    const BurstMorph morph = prepareBurst(gradient, fillPath, target.bounds, &placed, context.forFile());

    ClippedToFill clip(context, fillPath);
    // The whole graphic starts in the start colour; the outlines paint over it inward.
    fillAtFraction(context, gradient, fillPath, t0, {GradientBandId::Kind::exterior});
    Ref<BezierPath> outline = BezierPath::path();
    const double width =
        gradient.gradientLineWidthForDimension(biggestRadiusWithBurstRect(placed, target.bounds));
    for (std::int64_t k = 0; k < n; ++k) {
        divergePath(morph, 1 - (static_cast<double>(k) + 0.5) / static_cast<double>(n), *outline);
        outline->setLineWidth(width);
        outline->setLineJoinStyle(platform::LineJoinStyle::bevel);
        outline->setLineCapStyle(platform::LineCapStyle::round);
        strokeAtFraction(context, gradient, *outline, t0 + static_cast<double>(k) * delta, levelBand(k));
    }
    // The innermost outline, nearly the burst shape, is filled with the end colour.
    if (n >= 1)
        fillAtFraction(context, gradient, *outline, t0 + static_cast<double>(n) * delta,
                       {GradientBandId::Kind::interior});
}

} // namespace gradient_drawing
