/*
 * Describes a regular polygon by its centre, radius, start angle and side count, and computes its
 * apexes from them on demand. Outline, knobs and handles take their positions from apexEPoly, so
 * they agree as long as the parameters do. Edits therefore change the parameters first and then
 * call bezCreate, because the stored outline does not follow by itself. Loading works the other
 * way and recovers the parameters from a path's vertices.
 */
#include "shapes/VLDEquilateralPolygon.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "shapes/PathClassNames.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// One limit shared by the side setter, the outline, the handles and path loading; keep them on the
// same value.
constexpr std::int64_t kFewestSides = 3;
// Below this radius a transform cannot tell how the inside radius scales, so it keeps it.
constexpr double kSmallestScaledRadius = 1e-5;
// The apex drag's angle step with Shift, in degrees.
constexpr double kApexAngleStep = 15;
// The snap kind of the centre among the guide points.
constexpr std::int32_t kCenterGuideKind = 2;

} // namespace

Ref<VLDGraphic> VLDEquilateralPolygon::makeGraphicOfSameClass() const {
    return platform::make<VLDEquilateralPolygon>();
}

std::string VLDEquilateralPolygon::typeNameForMenu() {
    return localizedAppString("Equilateral Polygon");
}

void VLDEquilateralPolygon::setSidesStellate(std::int64_t value) {
    if (value >= kFewestSides)
        VLDStellate::setSidesStellate(value);
}

Point VLDEquilateralPolygon::apexEPoly(std::int64_t i) const {
    const std::int64_t n = sidesStellate();
    // Without sides there is nothing to wrap the index by or divide the circle into, so the centre
    // stands in for the apex.
    if (n <= 0)
        return centerStellate();
    // With 4 sides, index 5 wraps to 1 and lies a quarter turn past the start angle.
    const std::int64_t k = wrappedIndex(i, n);
    return pointAtAngle(centerStellate(), startAngleStellate() + 2 * kPi * static_cast<double>(k) / n,
                        radiusStellate());
}

void VLDEquilateralPolygon::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    const std::int64_t n = sidesStellate();
    // Below three sides the empty outline is still handed to finishClosedOutline.
    if (n >= kFewestSides) {
        outline->moveTo(apexEPoly(0));
        for (std::int64_t i = 1; i < n; ++i)
            outline->lineTo(apexEPoly(i));
    }
    finishClosedOutline(outline);
}

// Knobs

std::int64_t VLDEquilateralPolygon::knobUnderPoint(Point point) const {
    const std::int64_t n = nKnobs();
    for (std::int64_t i = 0; i < n; ++i)
        if (platform::pointInRect(point, handleHitRectAtPoint(pointForKnob(kFirstApexKnob + i))))
            return kFirstApexKnob + i;
    // Zero cannot be mistaken for a knob, since apex knobs start at 9. Where handles overlap, the
    // lowest apex wins.
    return 0;
}

void VLDEquilateralPolygon::moveApexKnob(std::int64_t knob, Point point, std::uint64_t modifierFlags) {
    // The radius is set before the Control test, so a Control drag resizes without turning.
    setRadiusStellate(distanceBetweenPoints(centerStellate(), point));
    if (modifierFlags & platform::kControlKeyFlag)
        return;
    const Point c = centerStellate();
    // The angle that puts apex i, i sectors past apex 0, under the pointer.
    const std::int64_t i = knob - kFirstApexKnob;
    // The range check in resizeByMovingKnob guarantees at least one side here. In a hexagon, knob
    // 11 is apex 2 and a sector is 60 degrees, so a pointer at 150 degrees gives a start angle of
    // 30.
    const double sector = 2 * kPi / static_cast<double>(sidesStellate());
    double angle = normalizedAngle(angleOfVector(point.x - c.x, point.y - c.y) - sector * static_cast<double>(i));
    // The step applies to the start angle of apex 0, not to the angle of the dragged apex.
    if (modifierFlags & platform::kShiftKeyFlag)
        angle = snapAngleToStep(angle, kApexAngleStep);
    setStartAngleStellate(angle);
}

std::int64_t VLDEquilateralPolygon::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                       std::uint64_t modifierFlags) {
    // A knob the polygon does not have moves nothing.
    if (knob < kFirstApexKnob || knob >= kFirstApexKnob + nKnobs()) {
        *vector = {};
        return knob;
    }
    // Read before the drag changes the parameters pointForKnob depends on. With Control or Shift
    // the apex may miss the pointer, so the returned vector is measured from where the knob really
    // ends up.
    const Point old = pointForKnob(knob);
    const Point point = gridSnappedPoint(old + *vector);
    moveApexKnob(knob, point, modifierFlags);
    bezCreate();
    *vector = pointForKnob(knob) - old;
    return knob;
}

void VLDEquilateralPolygon::drawHandlesInView(platform::GraphicsContext& context) const {
    const std::int64_t n = nKnobs();
    if (n < kFewestSides)
        return;
    for (std::int64_t i = 0; i < n; ++i)
        drawHandleAtPoint(context, pointForKnob(kFirstApexKnob + i));
}

// Transforms and flips

void VLDEquilateralPolygon::transformGraphic(const VLDAffineTrans& transform) {
    // The centre and apex 0 are both mapped before any setter runs, because the setters overwrite
    // the values the mapping needs. Only these two points are followed, so the result stays
    // regular under any transform.
    const Point c = centerStellate();
    const Point q0 = transform.transformPoint(c);
    const Point q1 = transform.transformPoint(pointAtAngle(c, startAngleStellate(), radiusStellate()));
    const double oldRadius = radiusStellate();
    const double newRadius = distanceBetweenPoints(q0, q1);
    setStartAngleStellate(angleOfVector(q1.x - q0.x, q1.y - q0.y));
    // The inside radius keeps its ratio to the radius: 4 inside 10 becomes 8 when the radius grows
    // to 20. The test also avoids dividing by zero.
    if (oldRadius > kSmallestScaledRadius)
        setInsideRadiusStellate(insideRadiusStellate() * newRadius / oldRadius);
    setCenterStellate(q0);
    setRadiusStellate(newRadius);
    bezCreate();
}

// Expects the final angle, not an increment. The gradient takes the transform while the pattern
// takes the flip code, so a caller must pass a matching pair. didChange comes last, once angle,
// outline and fills agree.
void VLDEquilateralPolygon::turnStartAngle(double turned, const AffineTransform& fillTransform,
                                           std::int32_t flipSpec) {
    setStartAngleStellate(turned);
    bezCreate();
    if (gradientFillIsOn())
        setGradientFill(gradientFill()->applyTransform(fillTransform));
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
    didChange();
}

Ref<VLDGraphic> VLDEquilateralPolygon::flipWithFlipSpec(std::int32_t flipSpec) {
    const double s = startAngleStellate();
    switch (flipSpec) {
    case kFlipHorizontal:
        // Mirroring x takes an angle s to 180 degrees minus s, so 30 becomes 150.
        turnStartAngle(normalizedAngle(normalizedAngle(-s) + kPi), AffineTransform::scaling(-1, 1), flipSpec);
        break;
    case kFlipVertical:
        turnStartAngle(reflectedAngle(s), AffineTransform::scaling(1, -1), flipSpec);
        break;
    case kFlipPlus90:
        turnStartAngle(normalizedAngle(s + kPi / 2), AffineTransform::rotationByDegrees(90), flipSpec);
        break;
    case kFlipMinus90:
        turnStartAngle(normalizedAngle(s - kPi / 2), AffineTransform::rotationByDegrees(-90), flipSpec);
        break;
    case kFlipBoth:
        // Applies the vertical formula first, then the horizontal one to its result.
        turnStartAngle(normalizedAngle(normalizedAngle(-reflectedAngle(s)) + kPi), AffineTransform::scaling(-1, -1),
                       flipSpec);
        break;
    default:
        break;
    }
    // The graphic is changed in place and returned itself, also for an unknown flip code, which
    // alters nothing.
    return Ref<VLDGraphic>::retaining(this);
}

// Vertex edits and line width

Ref<VLDGraphic> VLDEquilateralPolygon::halveVertices() const {
    const Ref<VLDStellate> halved = stellateCopyAsClass(kClassName);
    if (!halved)
        return nullptr;
    // Integer division: 8 sides become 4, and 7 become 3. Only the copy changes.
    halved->setSidesStellate(sidesStellate() / 2);
    halved->bezCreate();
    return halved;
}

// Moving each side out by half the line width takes a larger step at the apex, by 1 / cos(pi / n),
// which the sine expresses. For a square with line width 2 the radius grows by about 1.414.
// Without a style nothing is added.
void VLDEquilateralPolygon::adjustForOutsideShape() {
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double half = style ? style->lineWidth() / 2 : 0;
    setRadiusStellate(radiusStellate() + half / std::sin(kPi / 2 - kPi / static_cast<double>(sidesStellate())));
    bezCreate();
}

// Same correction as adjustForOutsideShape, subtracted; keep the two formulas in step.
void VLDEquilateralPolygon::adjustForInsideShape() {
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double half = style ? style->lineWidth() / 2 : 0;
    setRadiusStellate(radiusStellate() - half / std::sin(kPi / 2 - kPi / static_cast<double>(sidesStellate())));
    bezCreate();
}

bool VLDEquilateralPolygon::acceptsConvertToFilledShape() const {
    return VLDBezier::acceptsConvertToFilledShape();
}

// Snapping and output

std::int64_t VLDEquilateralPolygon::guidelinePoints() const {
    // The extra point is the centre. If the base reports 6 points this gives 7, and indexes 5 and
    // 6 both answer the centre.
    return VLDBezier::guidelinePoints() + 1;
}

Point VLDEquilateralPolygon::guideLinePointWithIndex(std::int64_t index) const {
    // The trailing move after the close repeats apex 0: its place, and the one after, is the centre's.
    return index >= VLDBezier::guidelinePoints() - 1 ? nativeCenterGraphic()
                                                      : VLDBezier::guideLinePointWithIndex(index);
}

// Uses the same threshold as guideLinePointWithIndex, so that a point and its snap kind match.
std::int32_t VLDEquilateralPolygon::snapFoundWithIndex(std::int64_t index) const {
    return index >= VLDBezier::guidelinePoints() - 1 ? kCenterGuideKind : VLDBezier::snapFoundWithIndex(index);
}

VLDOutlineFigure VLDEquilateralPolygon::outlineFigure() const {
    if (arrow() && arrow()->arrowIsOn())
        return pathFigure();
    return equilateralPolygonFigure();
}

bool VLDEquilateralPolygon::loadParametersFromPath(const BezierPath& path) {
    std::int64_t count = 0;
    Point sum;
    // Counts the elements up to the first close, or all of them in an open path, so a move after
    // the close does not distort the mean.
    while (count < path.elementCount() && path.elementAt(static_cast<int>(count)) != PathElement::closePath) {
        sum = sum + pointAtBezierIndex(path, static_cast<int>(count));
        ++count;
    }
    // Checked before any setter, so a refused path leaves the parameters as they were.
    if (count < kFewestSides || count > kMaxStoredSides)
        return false;
    // For vertices (0, 0), (2, 0), (2, 2) and (0, 2) the sum is (4, 4) and the centre (1, 1); the
    // distance to the first vertex then gives a radius of about 1.414.
    const Point center{sum.x / static_cast<double>(count), sum.y / static_cast<double>(count)};
    const Point first = pointAtBezierIndex(path, 0);
    setSidesStellate(count);
    setCenterStellate(center);
    setRadiusStellate(distanceBetweenPoints(center, first));
    setStartAngleStellate(normalizedAngle(angleFromPointToPoint(center, first)));
    return true;
}
