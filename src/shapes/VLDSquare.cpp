/*
 * Builds, drags out, resizes and converts a rectangle whose two sides stay equal. The class adds
 * no state of its own: resizing and the conversions coded here read the geometry back through
 * hiddenBounds, and resizing takes the width alone as the side. A knob drag enters at
 * resizeByMovingKnob, which picks one of four methods; each reduces the two-axis drag vector to
 * one side length and passes it to placeSquare, which rebuilds the shape and answers the knob now
 * being dragged. The conversions leave this square as it is and hand out new shapes.
 */
#include "shapes/VLDSquare.h"

#include "shapes/PathClassNames.h"
#include "shapes/VLDEquilateralPolygon.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicView.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"

#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A snapped coordinate that moved less than this did not snap.
constexpr double kSnapMoved = 0.01;
constexpr double kSquareRootOfTwo = 1.4142135623730951;
// The regular polygon a square converts into: four sides, a corner at 45 degrees.
constexpr int kSquareSides = 4;
constexpr double kSquareStartAngle = 0.7853981633974483;

// The limit itself counts as a snap: a move of exactly 0.01 gives true.
bool snappedOn(double before, double after) {
    return std::abs(after - before) >= kSnapMoved;
}

// The grid point for a corner moved along the diagonal through fixed: the grid pair snaps the corner, and
// the snapped coordinate nearer to the unsnapped side sets the side.
Point snapOnDiagonal(GraphicGridPair& grid, const VLDGraphic& graphic, Point corner, Point fixed) {
    // The corner must already lie on the diagonal through fixed, because side is read from x
    // alone. With fixed (0, 0), corner (47, 47) and a snapped point (50, 45), y is off by 2 and x
    // by 3, so the result is (45, 45). A tie goes to x.
    const Point snapped = grid.pointSnap(corner, graphic);
    const double side = corner.x - fixed.x;
    const double byX = snapped.x - fixed.x;
    const double byY = snapped.y - fixed.y;
    const double chosen = std::abs(byX - side) <= std::abs(byY - side) ? byX : byY;
    return {fixed.x + chosen, fixed.y + chosen};
}

} // namespace

Ref<VLDGraphic> VLDSquare::makeGraphicOfSameClass() const {
    return platform::make<VLDSquare>();
}

std::string VLDSquare::typeNameForMenu() {
    return localizedAppString("Square");
}

void VLDSquare::bezCreateWithRect(const Rect& rect) {
    const double side = (rect.size.width + rect.size.height) / 2;
    // The qualified call matters: an unqualified one would dispatch back to this override and
    // never end.
    VLDRectangle::bezCreateWithRect({rect.origin, {side, side}});
}

void VLDSquare::movePointAtIndex(std::int64_t index, Point point) {
    // During creation the index is ignored, since the anchor and the point alone define the
    // square.
    if (!beingCreated()) {
        VLDRectangle::movePointAtIndex(index, point);
        return;
    }
    const Point anchor = pivotFromPoint(point);
    // The pointer need not be on the diagonal. With the anchor at (0, 0) and the point at (30, 40)
    // the distance is 50 and the side about 35.36, so the dragged corner lands near (35.36,
    // 35.36).
    const double s = distanceBetweenPoints(anchor, point) / kSquareRootOfTwo;
    Point origin = anchor;
    // The anchor has to stay a corner while the rect needs its smallest x and y as origin. Case 1
    // therefore shifts the origin back in x, case 3 in y and case 2 in both; otherwise the anchor
    // is the origin itself.
    switch (quadrantOfAngle(normalizedAngle(angleFromPointToPoint(anchor, point)))) {
    case 1:
        origin.x -= s;
        break;
    case 2:
        origin = origin - Point{s, s};
        break;
    case 3:
        origin.y -= s;
        break;
    default:
        break;
    }
    VLDRectangle::bezCreateWithRect({origin, {s, s}});
}

Point VLDSquare::adjustSnappedCreationPoint(Point unsnapped, Point snapped) const {
    GraphicGridPair* grid = graphicGridPair();
    if (!grid || !grid->snappingGuidelines())
        return snapped;
    const Point press = pivotFromPoint(snapped);
    const bool onX = snappedOn(unsnapped.x, snapped.x), onY = snappedOn(unsnapped.y, snapped.y);
    // Without this the edge would miss the guide. With the press at (10, 10) and the pointer at
    // (30, 50), caught on y, movePointAtIndex would get a side of about 31.6 and end near y 41.6.
    // The point (50, 50) gives a side of 40, which ends on 50.
    if (!onX && onY)
        return {press.x + (snapped.y - press.y), snapped.y};
    if (onX && !onY)
        return {snapped.x, press.y + (snapped.x - press.x)};
    // Caught on both axes or on neither, the point goes back unchanged.
    return snapped;
}

bool VLDSquare::createWithEvent(const platform::Event& event, GraphicView& view) {
    if (centerOutCreationForEvent(event))
        return radiusCreateWithEvent(event, view, true);
    return squareCreateWithEvent(event, view);
}

bool VLDSquare::squareCreateWithEvent(const platform::Event& event, GraphicView& view) {
    // Naming the base class keeps the call from dispatching to createWithEvent above, which would
    // come straight back here.
    return VLDPolygon::createWithEvent(event, view);
}

// Resizing

std::int64_t VLDSquare::placeSquare(Point origin, double side, std::int64_t knob) {
    // Origin (0, 0) with side -10 becomes origin (-10, -10) with side 10, so the old origin is now
    // the far corner. Callers pass only the two corner knobs, as the swap turns any knob but the
    // top left into the top left. A side of zero keeps its knob.
    if (side < 0) {
        // Dragged past the opposite corner: the square lies on the other side and the other knob drags.
        origin = origin + Point{side, side};
        side = -side;
        knob = knob == kKnobTopLeft ? kKnobBottomRight : kKnobTopLeft;
    }
    VLDRectangle::bezCreateWithRect({origin, {side, side}});
    return knob;
}

std::int64_t VLDSquare::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    GraphicGridPair* grid = graphicGridPair();
    // True only with a grid pair present; the two guideline methods rely on this and use the pair
    // without a null check.
    const bool guides = grid && grid->snappingGuidelines();
    std::int64_t next = knob;
    if (vldLock() && vldLock()->centerLockWithModifier(modifierFlags))
        next = guides ? guidelineHoldCenterAndResizeSquareByMovingKnob(knob, vector, modifierFlags)
                      : holdCenterAndResizeSquareByMovingKnob(knob, vector, modifierFlags);
    else
        next =
            guides ? guidelineResizeSquareByMovingKnob(knob, vector) : resizeSquareByMovingKnob(knob, vector);
    didChange();
    return next;
}

std::int64_t VLDSquare::resizeSquareByMovingKnob(std::int64_t knob, Point* vector) {
    // Other knobs come back unchanged, with the vector and the shape untouched.
    if (knob != kKnobTopLeft && knob != kKnobBottomRight)
        return knob;
    const Rect r = hiddenBounds();
    Point origin = r.origin;
    double s = r.size.width;
    const Point far = origin + Point{s, s};
    // The mean puts the drag on the diagonal. Without a grid, a side of 100 and a vector of (10,
    // 4) give t = 7: the far corner knob makes the side 107, the origin knob 93, and the vector
    // becomes (7, 7) for both.
    const double t = (vector->x + vector->y) / 2;
    GraphicGridPair* grid = graphicGridPair();
    const bool snap = grid && grid->snapsToGrid();
    if (knob == kKnobBottomRight) {
        // The held corner is snapped first, because the dragged corner is then measured from it.
        if (snap)
            origin = grid->pointSnap(origin, *this);
        s += t;
        if (snap)
            s = snapOnDiagonal(*grid, *this, origin + Point{s, s}, origin).x - origin.x;
        *vector = origin + Point{s, s} - far;
    } else {
        Point fixed = far;
        if (snap)
            fixed = grid->pointSnap(far, *this);
        s -= t;
        origin = fixed - Point{s, s};
        if (snap) {
            const Point snapped = snapOnDiagonal(*grid, *this, origin, fixed);
            // At this point origin.x + s is still the held corner's x, so the side must be worked
            // out before origin is replaced.
            s = (origin.x + s) - snapped.x;
            origin = snapped;
        }
        *vector = origin - r.origin;
    }
    return placeSquare(origin, s, knob);
}

std::int64_t VLDSquare::guidelineResizeSquareByMovingKnob(std::int64_t knob, Point* vector) {
    if (knob != kKnobTopLeft && knob != kKnobBottomRight)
        return knob;
    const Rect r = hiddenBounds();
    const Point origin = r.origin;
    double s = r.size.width;
    const Point far = origin + Point{s, s};
    const double t = (vector->x + vector->y) / 2;
    const Point moved = knob == kKnobTopLeft ? origin : far;
    // The given vector is kept, since comparing it with the snapped copy is the only sign of which
    // axis was caught.
    const Point given = *vector;
    Point snappedVector = given;
    const Point snapped = graphicGridPair()->snapVectorPointer(&snappedVector, moved, *this, 0);
    const bool onX = snappedOn(given.x, snappedVector.x), onY = snappedOn(given.y, snappedVector.y);
    // If both axes are caught, x wins. With the origin at 0 and a guide at x 120, the far corner
    // knob gives a side of 120 and the corner goes to (120, 120).
    if (onX)
        s = knob == kKnobBottomRight ? snapped.x - origin.x : far.x - snapped.x;
    else if (onY)
        s = knob == kKnobBottomRight ? snapped.y - origin.y : far.y - snapped.y;
    else
        s = knob == kKnobBottomRight ? s + t : s - t;
    // The origin knob holds the far corner, so the origin is recomputed from it; the far corner
    // knob leaves the origin alone.
    const Point placed = knob == kKnobTopLeft ? far - Point{s, s} : origin;
    *vector = knob == kKnobTopLeft ? placed - origin : placed + Point{s, s} - far;
    return placeSquare(placed, s, knob);
}

std::int64_t VLDSquare::holdCenterAndResizeSquareByMovingKnob(std::int64_t knob, Point* vector,
                                                              std::uint64_t modifierFlags) {
    if (knob != kKnobTopLeft && knob != kKnobBottomRight)
        return knob;
    const Rect r = hiddenBounds();
    const double s = r.size.width;
    const Point moved = knob == kKnobTopLeft ? r.origin : r.origin + Point{s, s};
    if (GraphicGridPair* grid = graphicGridPair())
        grid->snapVectorPointer(vector, moved, *this, modifierFlags);
    // One axis drives the size here, not the mean: x with the command key down, y otherwise. For
    // the origin knob the sign flips, as moving towards smaller coordinates enlarges the square.
    // From origin 0 and side 100, u = 10 gives origin -10 and side 120, still centred on 50.
    double u = (modifierFlags & platform::kCommandKeyFlag) ? vector->x : vector->y;
    if (knob == kKnobTopLeft)
        u = -u;
    // Both sides move by u: the centre stays.
    return placeSquare(r.origin - Point{u, u}, s + 2 * u, knob);
}

std::int64_t VLDSquare::guidelineHoldCenterAndResizeSquareByMovingKnob(std::int64_t knob, Point* vector,
                                                                       std::uint64_t modifierFlags) {
    if (knob != kKnobTopLeft && knob != kKnobBottomRight)
        return knob;
    const Rect r = hiddenBounds();
    const double s = r.size.width;
    const Point center = r.origin + Point{s / 2, s / 2};
    const Point far = r.origin + Point{s, s};
    const Point moved = knob == kKnobTopLeft ? r.origin : far;
    // Saved beforehand because the snap writes its result into the caller's vector.
    const Point given = *vector;
    const Point snapped = graphicGridPair()->snapVectorPointer(vector, moved, *this, modifierFlags);
    const bool onX = snappedOn(given.x, vector->x), onY = snappedOn(given.y, vector->y);
    if (!onX && !onY) {
        double u = (modifierFlags & platform::kCommandKeyFlag) ? vector->x : vector->y;
        if (knob == kKnobTopLeft)
            u = -u;
        return placeSquare(r.origin - Point{u, u}, s + 2 * u, knob);
    }
    // The guide fixes half the side, measured from the centre. With the centre at 50 and a guide
    // at x 130, the side is 160 and the square runs from -30 to 130. Again x wins over y.
    double side = 0;
    if (onX)
        side = knob == kKnobTopLeft ? 2 * (center.x - snapped.x) : 2 * (snapped.x - center.x);
    else
        side = knob == kKnobTopLeft ? 2 * (center.y - snapped.y) : 2 * (snapped.y - center.y);
    const Point origin = center - Point{side / 2, side / 2};
    *vector = knob == kKnobTopLeft ? origin - r.origin : origin + Point{side, side} - far;
    return placeSquare(origin, side, knob);
}

// Transforms and conversions

std::string_view VLDSquare::conversionClassForScaling() const {
    // Unequal scaling would break the equal sides, which a rectangle does not need.
    return VLDRectangle::kClassName;
}

std::string_view VLDSquare::conversionClassForRotation() const {
    // An origin and a side cannot hold a turn; the polygon has a start angle for it.
    return pathclass::kEquilateralPolygon;
}

bool VLDSquare::acceptsConvertToClass(std::string_view target) const {
    if (target == kClassName)
        return false;
    if (VLDRectangle::acceptsConvertToClass(target))
        return true;
    return target == VLDRectangle::kClassName || target == pathclass::kEquilateralPolygon;
}

std::vector<Ref<VLDGraphic>> VLDSquare::convertToClass(std::string_view target) const {
    if (target == kClassName)
        return {};
    // An empty result means the rectangle made nothing, and only then is the polygon tried.
    if (std::vector<Ref<VLDGraphic>> made = VLDRectangle::convertToClass(target); !made.empty())
        return made;
    if (target != pathclass::kEquilateralPolygon)
        return {};
    const Ref<VLDBezier> made = copyAsClass(target);
    auto* polygon = dynamic_cast<VLDEquilateralPolygon*>(made.get());
    if (!polygon)
        return {};
    const Rect r = hiddenBounds();
    const Point center = r.origin + Point{r.size.width / 2, r.size.height / 2};
    polygon->setSidesStellate(kSquareSides);
    polygon->setCenterStellate(center);
    // The radius is half the diagonal, about 7.07 for a side of 10, so the polygon's corners fall
    // on the square's.
    polygon->setRadiusStellate(distanceBetweenPoints(r.origin, center));
    polygon->setStartAngleStellate(kSquareStartAngle);
    // Comes after the setters so that the path is built from the new values.
    polygon->bezCreate();
    polygon->setGraphicDocument(graphicDocument());
    return {made};
}

void VLDSquare::convertToFilledShapes(std::vector<Ref<VLDGraphic>>* shapes) {
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // Only mitred corners leave the stroke's outline a square.
    if (!shapes || !style || !style->drawsFill() || style->lineJoinStyle() != kLineJoinMiter) {
        VLDRectangle::convertToFilledShapes(shapes);
        return;
    }
    // Half the stroke lies on each side of the outline: a side of 100 with a line width of 4 gives
    // an outer square of 104 and an inner one of 96.
    const double half = style->lineWidth() / 2;
    const Rect bounds = hiddenBounds();

    // The square the stroke covers, filled with the line colour.
    const Ref<VLDSquare> outer = platform::make<VLDSquare>();
    outer->vldinitWithVLDBez(*this);
    outer->loadNullProperties();
    const Ref<VLDMutableGraphicStyle> outerStyle =
        VLDMutableGraphicStyle::withGraphicStyle(*outer->graphicStyle());
    outerStyle->setDrawsFill(true);
    outerStyle->setFillColor(style->lineColor());
    outerStyle->setDrawsLine(false);
    outer->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*outerStyle));
    // A negative inset enlarges the rect.
    outer->bezCreateWithRect(platform::insetRect(bounds, -half, -half));
    // This is a full square, not a ring, so the inner one has to lie over it for the fill to show;
    // it is added first.
    shapes->push_back(outer);

    // The fill inside the stroke.
    const Ref<VLDSquare> inner = platform::make<VLDSquare>();
    inner->vldinitWithVLDBez(*this);
    const Ref<VLDMutableGraphicStyle> innerStyle = VLDMutableGraphicStyle::withGraphicStyle(*style);
    // The fill settings stay as they were; only the line is switched off, since the outer square
    // stands for it.
    innerStyle->setDrawsLine(false);
    inner->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*innerStyle));
    inner->bezCreateWithRect(platform::insetRect(bounds, half, half));
    shapes->push_back(inner);
}
