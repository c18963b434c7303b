/*
 * Builds n separate strokes around a centre and handles their knobs, drags, guide points and
 * conversions. The ends come from spokePoint, which works them out from the centre, start angle,
 * side count and a radius, so the stored path is only a product of those numbers and follows a
 * change once bezCreate has run. A drag maps the knob number to an end or a control, changes the
 * numbers, rebuilds, and hands back the move really made through the vector. Conversions read the
 * same end points and leave the receiver as it is.
 */
#include "shapes/parametric/VLDSpoke.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "shapes/PathClassNames.h"

#include "platform/BezierPath.h"

#include <algorithm>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The Shift step of a dragged end, in degrees.
constexpr double kSpokeAngleStep = 15;
// The snap kind of the centre among the guide points.
constexpr std::int32_t kSpokeCenterGuideKind = 2;

} // namespace

Ref<VLDGraphic> VLDSpoke::makeGraphicOfSameClass() const {
    return platform::make<VLDSpoke>();
}

std::string VLDSpoke::typeNameForMenu() {
    return localizedAppString("Spoke");
}

double VLDSpoke::spokeSector() const {
    const std::int64_t n = sidesStellate();
    return n > 0 ? 2 * kPi / static_cast<double>(n) : 0;
}

Point VLDSpoke::spokePoint(std::int64_t i, double radius) const {
    const std::int64_t n = sidesStellate();
    // Without sides there is no modulus to wrap i by, so this test has to come before
    // wrappedIndex.
    if (radius <= 0 || n <= 0)
        return centerStellate();
    // With 6 sides, i = 7 wraps to 1 and lies one 60-degree sector past the start angle.
    const std::int64_t k = wrappedIndex(i, n);
    return pointAtAngle(centerStellate(), startAngleStellate() + spokeSector() * static_cast<double>(k),
                        radius);
}

void VLDSpoke::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    const std::int64_t n = sidesStellate();
    for (std::int64_t i = 0; i < n; ++i) {
        // The moveTo starts a new subpath for each spoke; without it a line would join one spoke's
        // outer end to the next one's inner end.
        outline->moveTo(insideSpokePoint(i));
        outline->lineTo(outsideSpokePoint(i));
    }
    setBezPath(outline);
    invalidateBounds();
}

// Knobs

int VLDSpoke::spokeControlOfKnob(std::int64_t knob) const {
    // Without controls the numbers 2n + 10 and 2n + 11 stand for nothing, so they must not be
    // taken for control knobs.
    if (spokeControlCount() == 0)
        return 0;
    return knob == control1Knob() ? 1 : knob == control2Knob() ? 2 : 0;
}

void VLDSpoke::resizeSpokeControlKnob(int control, Point* vector, std::uint64_t) {
    // Read before the numbers change, because the vector handed back is the handle's new place
    // less this one.
    const Point old = spokeControlHandlePoint(control);
    if (control == 1)
        positionControl1KnobByVector(*vector);
    else
        positionControl2KnobByVector(*vector);
    bezCreate();
    didChange();
    *vector = spokeControlHandlePoint(control) - old;
}

std::int64_t VLDSpoke::checkKnob(std::int64_t knob, Point point) const {
    return platform::pointInRect(point, handleHitRectAtPoint(pointForKnob(knob))) ? knob : 0;
}

// With 5 sides, knobs 9 to 13 are the outer ends, 14 to 18 the inner ends, and 20 and 21 the
// controls of the kinds that have them. Other numbers give the centre, as do the inner ends while
// the inside radius is 0.
Point VLDSpoke::pointForKnob(std::int64_t knob) const {
    if (const int control = spokeControlOfKnob(knob))
        return spokeControlHandlePoint(control);
    const std::int64_t n = sidesStellate();
    const std::int64_t k = knob - kFirstApexKnob;
    if (k >= 0 && k < n)
        return outsideSpokePoint(k);
    if (k >= n && k < 2 * n)
        return insideSpokePoint(k - n);
    return centerStellate();
}

std::int64_t VLDSpoke::knobUnderPoint(Point point) const {
    if (spokeControlCount() > 0) {
        if (const std::int64_t knob = checkKnob(control1Knob(), point))
            return knob;
        if (const std::int64_t knob = checkKnob(control2Knob(), point))
            return knob;
    }
    const std::int64_t n = sidesStellate();
    const auto hit = [&](Point at) { return platform::pointInRect(point, handleHitRectAtPoint(at)); };
    // The first outer end hit wins, and outer ends are tried before inner ones, so where the two
    // overlap on a short spoke the outer end is the one picked up.
    for (std::int64_t i = 0; i < n; ++i)
        if (hit(outsideSpokePoint(i)))
            return kFirstApexKnob + i;
    // At inside radius 0 the inner ends all lie on the centre, so the first inner knob stands for
    // them; dragging it outwards opens the inside radius again.
    if (insideRadiusStellate() <= 0)
        return n > 0 && hit(centerStellate()) ? kFirstApexKnob + n : 0;
    std::int64_t found = 0;
    for (std::int64_t i = 0; i < n; ++i)
        if (hit(insideSpokePoint(i)))
            found = kFirstApexKnob + n + i;
    return found;
}

// Takes spoke i's own offset off the pointer's direction, which leaves the angle of spoke 0. With
// 4 sides and spoke 1 dragged to 100 degrees, the start angle is 100 - 90 = 10.
double VLDSpoke::spokeStartAngleForPoint(std::int64_t i, Point point, std::uint64_t modifierFlags) const {
    const Point c = centerStellate();
    double angle =
        normalizedAngle(angleOfVector(point.x - c.x, point.y - c.y) - spokeSector() * static_cast<double>(i));
    // The step applies to the start angle, not to the dragged spoke: with 7 sides, spoke 1 need
    // not itself land on a multiple of 15 degrees.
    if (modifierFlags & platform::kShiftKeyFlag)
        angle = snapAngleToStep(angle, kSpokeAngleStep);
    return angle;
}

std::int64_t VLDSpoke::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (const int control = spokeControlOfKnob(knob)) {
        resizeSpokeControlKnob(control, vector, modifierFlags);
        return knob;
    }
    const std::int64_t n = sidesStellate();
    const std::int64_t k = knob - kFirstApexKnob;
    // Control knobs were dealt with above, so a number outside the 2n ends moves nothing, and the
    // zeroed vector says so. Without sides every remaining knob leaves here.
    if (k < 0 || k >= 2 * n) {
        *vector = {};
        return knob;
    }
    const Point old = pointForKnob(knob);
    // The grid acts on the end's target point, not on the vector, so an end that starts off the
    // grid can still land on it.
    const Point p = gridSnappedPoint(old + *vector);
    const double d = distanceBetweenPoints(centerStellate(), p);
    const double w = spokeHandleWidth();
    const bool turns = !(modifierFlags & platform::kControlKeyFlag);
    if (k < n) {
        // With an inside radius of 20 and handles 8 wide, a drag to 15 from the centre gives 28,
        // so the two ends of a spoke keep apart.
        setRadiusStellate(std::max(d, insideRadiusStellate() + w));
        if (turns)
            setStartAngleStellate(spokeStartAngleForPoint(k, p, modifierFlags));
    } else {
        // Near the centre the end snaps onto it; the direction there says nothing, so the shape keeps it.
        const double r = std::max(0.0, std::min(d < w ? 0.0 : d, radiusStellate() - w));
        // With an outer radius of 100 and handles 8 wide, distances of 5, 50 and 97 give 0, 50 and
        // 92. The lower bound of 0 matters when the outer radius is less than one handle width,
        // where the upper limit would be negative.
        setInsideRadiusStellate(r);
        // Between one and two handle widths the radius changes but the angle holds, since this
        // near the centre a small pointer move swings the direction widely.
        if (turns && r > 2 * w)
            setStartAngleStellate(spokeStartAngleForPoint(k - n, p, modifierFlags));
    }
    // Clamping, snapping or a held angle can leave the end away from the pointer, so the vector is
    // replaced by the move the end really made.
    bezCreate();
    *vector = pointForKnob(knob) - old;
    return knob;
}

void VLDSpoke::drawHandlesInView(platform::GraphicsContext& context) const {
    const std::int64_t n = sidesStellate();
    if (n <= 0)
        return;
    for (std::int64_t i = 0; i < n; ++i)
        drawHandleAtPoint(context, outsideSpokePoint(i));
    // Matches knobUnderPoint, which offers a single centre knob in this state.
    if (insideRadiusStellate() <= 0) {
        drawHandleAtPoint(context, centerStellate());
        return;
    }
    for (std::int64_t i = 0; i < n; ++i)
        drawHandleAtPoint(context, insideSpokePoint(i));
}

platform::Rect VLDSpoke::generateSelectedBounds() const {
    platform::Rect rect = VLDEquilateralPolygon::generateSelectedBounds();
    if (spokeControlCount() == 0)
        return rect;
    // Control handles may lie outside the rectangle of the ends, so each one's rectangle is joined
    // in before the result is adjusted and cached.
    for (int control = 1; control <= spokeControlCount(); ++control)
        rect = unionRectAllowingEmpty(rect, handleRectAtPoint(spokeControlHandlePoint(control)));
    rect = adjustBoundsRect(rect);
    cacheSelectedBounds(rect);
    return rect;
}

// Guide points

std::int64_t VLDSpoke::guidelinePoints() const {
    return VLDBezier::guidelinePoints() + 1;
}

Point VLDSpoke::guideLinePointWithIndex(std::int64_t index) const {
    return index >= VLDBezier::guidelinePoints() ? centerStellate()
                                                 : VLDBezier::guideLinePointWithIndex(index);
}

std::int32_t VLDSpoke::snapFoundWithIndex(std::int64_t index) const {
    return index >= VLDBezier::guidelinePoints() ? kSpokeCenterGuideKind
                                                 : VLDBezier::snapFoundWithIndex(index);
}

// Conversions

bool VLDSpoke::acceptsConvertToClass(std::string_view className) const {
    if (className == this->className())
        return false;
    // Being listed is not enough: the registry must also know the name as a graphic class.
    for (const std::string_view offered :
         {pathclass::kLine, pathclass::kPath, kVLDBezierClassName, pathclass::kEquilateralPolygon,
          pathclass::kStar, pathclass::kCircle, std::string_view("VLDImage")})
        if (className == offered)
            return VLDArchiveClassRegistry::isGraphicClass(className);
    return false;
}

std::vector<Ref<VLDGraphic>> VLDSpoke::convertToClass(std::string_view className) const {
    if (className == this->className())
        return {};
    if (className == pathclass::kLine)
        return chopSpokesToLines();
    if (className == pathclass::kPath)
        return convertSpokesToPath();
    if (className == kVLDBezierClassName)
        return chopSpokesToBezier();
    if (className == pathclass::kEquilateralPolygon)
        return convertSpokesToPolygon();
    if (className == pathclass::kStar)
        return convertSpokesToStar();
    if (className == pathclass::kCircle)
        return convertSpokesToCircle();
    // Names not handled above, VLDImage among them, are left to the base class.
    return VLDEquilateralPolygon::convertToClass(className);
}

Ref<VLDBezier> VLDSpoke::spokeCopyWithPath(std::string_view className, Ref<BezierPath> path) const {
    const Ref<VLDBezier> made = copyAsClass(className);
    made->setBezPath(std::move(path));
    made->invalidateBounds();
    return made;
}

// Yields one graphic per spoke, where convertSpokesToPath puts all the spokes into a single
// graphic; without sides the list is empty.
std::vector<Ref<VLDGraphic>> VLDSpoke::chopSpokesToLines() const {
    std::vector<Ref<VLDGraphic>> lines;
    for (std::int64_t i = 0; i < sidesStellate(); ++i)
        lines.push_back(
            VLDBezierLineForms(*this).lineCopyFromPoint(insideSpokePoint(i), outsideSpokePoint(i)));
    return lines;
}

std::vector<Ref<VLDGraphic>> VLDSpoke::convertSpokesToPath() const {
    const Ref<BezierPath> spokes = BezierPath::path();
    for (std::int64_t i = 0; i < sidesStellate(); ++i) {
        spokes->moveTo(insideSpokePoint(i));
        spokes->lineTo(outsideSpokePoint(i));
    }
    return {spokeCopyWithPath(pathclass::kPath, spokes)};
}

std::vector<Ref<VLDGraphic>> VLDSpoke::chopSpokesToBezier() const {
    std::vector<Ref<VLDGraphic>> curves;
    for (std::int64_t i = 0; i < sidesStellate(); ++i) {
        const Point p = insideSpokePoint(i);
        const Point q = outsideSpokePoint(i);
        // Control points at one and two thirds of the way keep the curve straight and evenly
        // paced: from (0, 0) to (30, 0) they are (10, 0) and (20, 0).
        const Point third{(q.x - p.x) / 3, (q.y - p.y) / 3};
        const Ref<BezierPath> curve = BezierPath::path();
        curve->moveTo(p);
        curve->curveTo(q, p + third, q - third);
        curves.push_back(spokeCopyWithPath(kVLDBezierClassName, curve));
    }
    return curves;
}

std::vector<Ref<VLDGraphic>> VLDSpoke::convertSpokesToPolygon() const {
    const Ref<VLDStellate> polygon = stellateCopyAsClass(pathclass::kEquilateralPolygon);
    if (!polygon)
        return {};
    // The count has to be set before bezCreate, which builds the outline from it.
    polygon->setSidesStellate(sidesStellate());
    polygon->bezCreate();
    return {polygon};
}

// Carries the inside radius over as well, so the notches lie as far from the centre as the inner
// ends did. If the copy is a VLDStar, three spokes become four tips, its least count.
std::vector<Ref<VLDGraphic>> VLDSpoke::convertSpokesToStar() const {
    const Ref<VLDStellate> star = stellateCopyAsClass(pathclass::kStar);
    if (!star)
        return {};
    star->setInsideRadiusStellate(insideRadiusStellate());
    star->setSidesStellate(sidesStellate());
    star->bezCreate();
    return {star};
}

std::vector<Ref<VLDGraphic>> VLDSpoke::convertSpokesToCircle() const {
    const Ref<VLDBezier> circle = copyAsClass(pathclass::kCircle);
    // The test here is on the class the copy really has; a copy of another class is dropped and
    // the result is empty.
    if (circle->className() != pathclass::kCircle)
        return {};
    const double big = radiusStellate();
    const Point c = centerStellate();
    // The circle passes through the outer ends and ignores the inside radius: centre (50, 50) and
    // radius 30 give a square at (20, 20) with sides of 60.
    circle->bezCreateWithRect(platform::makeRect(c.x - big, c.y - big, 2 * big, 2 * big));
    circle->invalidateBounds();
    return {circle};
}
