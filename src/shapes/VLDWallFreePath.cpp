// The free wall: the straight wall's outline and handles on a centre line in any direction.

#include "shapes/VLDWallFreePath.h"

#include "attributes/VLDDashPattern.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDMouseTrail.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The centre line is drawn this share of a half handle wide, with dashes a half handle long.
constexpr double kCentreLineWidthShare = 0.4;
// The first vertex knob of a path; the free wall counts every other vertex knob as its end.
constexpr std::int64_t kStartVertexKnob = 9;

bool freeWallThicknessChanges(double t0, double t) {
    const double mean = (t0 + t) / 2;
    return mean > 0.001 && std::abs(t - t0) / mean > 0.005;
}

} // namespace

Ref<VLDGraphic> VLDWallFreePath::makeGraphicOfSameClass() const {
    return platform::make<VLDWallFreePath>();
}

std::string VLDWallFreePath::typeNameForMenu() {
    return localizedAppString("Free Wall");
}

int VLDWallFreePath::pathConstraint() const {
    return kVLDPathConstraintLinear;
}

// The base class moves the wall first, because mates have to be looked for where the ends lie
// after the transform.
void VLDWallFreePath::transformGraphic(const VLDAffineTrans& transform) {
    VLDWallLine::transformGraphic(transform);
    checkMateWallEnds();
}

void VLDWallFreePath::movePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    bezMovePointAtIndex(index, vector, modifierFlags);
}

std::int64_t VLDWallFreePath::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                 std::uint64_t modifierFlags) {
    if (knob <= knobBase()) {
        // Within this range knob 9 is the start and any other value is treated as the end.
        const bool start = knob == kStartVertexKnob;
        const VLDWallSpec::Settings& settings = wallSpec()->settings();
        if (start ? settings.startMated : settings.endMated) {
            // The undo is registered while the settings still hold the mate. The end point is also
            // read before the drag moves it, so the other walls are released at the place where
            // they were joined.
            registerSpecUndo();
            unmateOtherWallsAtPoint(start ? startWallPoint() : endWallPoint());
            freeOwnEnd(start);
            invalidateWallCaches();
        }
    }
    // The straight wall would free both ends: only the dragged one goes.
    return VLDWallPath::resizeByMovingKnob(knob, vector, modifierFlags);
}

void VLDWallFreePath::setAndCheckWallThickness(double thickness, std::vector<VLDWallPath*>& handled,
                                               const std::vector<Ref<VLDWallPath>>& candidates) {
    // Returning here leaves handled and the candidates untouched, so a negligible change is not
    // carried any further.
    if (!freeWallThicknessChanges(wallThickness(), thickness))
        return;
    const Point s = startWallPoint();
    const Point e = endWallPoint();
    // This runs before the base class takes the new thickness, so the ends and the match distance
    // are those of the wall as it stood.
    if (wallSpec()->settings().autoMate && distanceBetweenPoints(s, e) < wallMatchDistance())
        freeMateStartToEnd(*this, s, startWallAngleReferencePoint(), endWallAngleReferencePoint(), e, true);
    VLDWallLine::setAndCheckWallThickness(thickness, handled, candidates);
}

void VLDWallFreePath::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDWallLine::drawHandlesInView(context);
    drawCentreGuideLine(context);
}

void VLDWallFreePath::drawCentreGuideLine(platform::GraphicsContext& context) const {
    const Ref<const VLDDashPattern> dash = dashPattern();
    if (dash && dash->dash())
        return;
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->isEmpty())
        return;
    const double hhw = graphicController() ? wallHalfHandleWidth() : 0.5;
    // Width, dash and joins are set on a copy, so the path that bezPath() returned keeps its own
    // style.
    const Ref<BezierPath> line = centre->copy();
    line->setLineWidth(kCentreLineWidthShare * hhw);
    line->setLineDash({hhw, hhw}, 0);
    line->setLineJoinStyle(platform::LineJoinStyle::round);
    line->setLineCapStyle(platform::LineCapStyle::butt);
    context.strokePath(*line, *platform::Color::darkGray());
}
