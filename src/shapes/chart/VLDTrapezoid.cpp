/*
 * Keeps the lean fraction that the directional trapezoids share and turns it into an outline, a
 * draggable knob and a stored value. The outline's corners, the knob's place and the lean read
 * from a point come from virtual methods, so the drawing and dragging code here is the same for
 * each direction. A drag runs from knob point to pointer, lean, rebuilt path and change notice, in
 * that order. The ShortSide helpers at the end hold the geometry for all four sides in one place.
 */
#include "shapes/chart/VLDTrapezoid.h"

#include "foundation/StoredRepairs.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicGridPair.h"

#include "platform/BezierPath.h"

#include <algorithm>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

// Saving and loading both go through this table, so the key and the accepted range cannot drift
// apart. It is static because the returned span only points at it.
std::span<const VLDStoredField<VLDTrapezoid>> VLDTrapezoid::storedFields() {
    using Field = VLDStoredField<VLDTrapezoid>;
    // Stored fractions are kept as written, however lean; one that is no finite number, or so large that
    // the outline's coordinates would overflow, is refused and the fraction stays.
    static constexpr Field table[] = {
        Field::real(kLeanKey, &VLDTrapezoid::lean)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::refused),
    };
    return table;
}

// The base copy knows nothing of the lean, so it is added here; without this a copy would fall
// back to 0.25.
Ref<VLDGraphic> VLDTrapezoid::copy() const {
    const Ref<VLDGraphic> copied = VLDRectGraphic::copy();
    if (auto* trapezoid = dynamic_cast<VLDTrapezoid*>(copied.get()))
        trapezoid->lean = lean;
    return copied;
}

std::optional<std::string> VLDTrapezoid::aParameterName() const {
    return localizedAppString("Lean");
}

// A source that is no trapezoid has no lean to give, so this graphic keeps its own.
void VLDTrapezoid::initWithVLDRectGraphic(const VLDRectGraphic& other) {
    VLDRectGraphic::initWithVLDRectGraphic(other);
    if (const auto* trapezoid = dynamic_cast<const VLDTrapezoid*>(&other))
        lean = trapezoid->lean;
}

// Reads the lean through trapezoidOutline, so a new lean must be set before this is called.
void VLDTrapezoid::bezCreateWithRect(const Rect& rect) {
    const std::array<Point, 4> corners = trapezoidOutline(rect);
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo(corners[0]);
    for (std::size_t i = 1; i < corners.size(); ++i)
        outline->lineTo(corners[i]);
    setClosedOutline(outline);
    setValidDefiningRect(rect);
}

// Knobs

Point VLDTrapezoid::pointForKnob(std::int64_t knob) const {
    return knob > kKnobBottomRight ? pointForTrapezoidKnob(knob) : VLDRectGraphic::pointForKnob(knob);
}

// The lean handle is tested first, so it can still be grabbed where it covers a rect knob, as at
// lean 0, when it lies on a corner.
std::int64_t VLDTrapezoid::knobUnderPoint(Point point) const {
    if (parameterHandleHit(point, pointForTrapezoidKnob(kLeanKnob)))
        return kLeanKnob;
    return graphicKnobUnderPoint(point);
}

void VLDTrapezoid::drawHandlesInView(platform::GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
    drawParameterHandleAtPoint(context, pointForTrapezoidKnob(kLeanKnob));
}

// Raising high to at least low keeps std::clamp valid when extent is negative. With start and low
// 10, extent 100 and high 60, position 35 gives 0.25, and position 90 is held at 60 and gives 0.5.
double VLDTrapezoid::leanFraction(double position, double start, double extent, double low, double high,
                                  double current) {
    // No extent along the lean: no fraction can be read from a point.
    if (!(extent > 0) && !(extent < 0))
        return current;
    return (std::clamp(position, low, std::max(low, high)) - start) / extent;
}

std::int64_t VLDTrapezoid::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (knob <= kKnobBottomRight)
        return VLDRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    if (knob != kLeanKnob)
        return knob;
    // Taken before the lean changes, since the move reported at the end is measured from here.
    // With x 0, width 100, lean 0.25, a bottom short side and no grid, a vector of (60, 10) asks
    // for x 85, stops at 50 and comes back as (25, 0).
    const Point old = pointForTrapezoidKnob(kLeanKnob);
    Point moved = *vector;
    GraphicGridPair* grid = graphicGridPair();
    const Point pointer = grid ? grid->snapVectorPointer(&moved, old, *this, modifierFlags) : old + moved;
    setLeanFromPoint(pointer);
    // The rect is unchanged, but the path still has the old lean until it is rebuilt.
    bezCreateWithRect(hiddenBounds());
    didChange();
    *vector = pointForTrapezoidKnob(kLeanKnob) - old;
    return kLeanKnob;
}

// Snapping

void VLDTrapezoid::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    pathSideSnappingLineAtIndex(index, 4, a, b);
}

// Property list

PlistValue VLDTrapezoid::propertyListRepresentation() const {
    PlistValue written = VLDRectGraphic::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDTrapezoid::loadPropertyListRepresentation(const PlistValue& list) {
    VLDRectGraphic::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

// Each end of the short side moves in by f, leaving 1 - 2f of its length: a point at 0.5, crossed
// slanted sides above it. Corner order matters, because snapping lines are numbered by it.
std::array<Point, 4> VLDTrapezoid::outlineWithShortSide(ShortSide side, const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, f = leanWidthFraction();
    switch (side) {
    case ShortSide::bottom:
        return {{{x, y}, {x + w, y}, {x + w - f * w, y + h}, {x + f * w, y + h}}};
    case ShortSide::top:
        return {{{x + f * w, y}, {x + w - f * w, y}, {x + w, y + h}, {x, y + h}}};
    case ShortSide::left:
        return {{{x + w, y}, {x + w, y + h}, {x, y + h - f * h}, {x, y + f * h}}};
    case ShortSide::right:
        return {{{x, y}, {x + w, y + f * h}, {x + w, y + h - f * h}, {x, y + h}}};
    }
    // Reached only by a value outside the enumerators; gives four zero points.
    return {};
}

// Each case must match a corner of outlineWithShortSide, or the knob leaves the shape: corner 3
// for bottom and left, 0 for top, 1 for right.
Point VLDTrapezoid::leanKnobPointWithShortSide(ShortSide side) const {
    const Rect r = hiddenBounds();
    switch (side) {
    case ShortSide::bottom:
        return {r.origin.x + leanWidthFraction() * r.size.width, r.origin.y + r.size.height};
    case ShortSide::top:
        return {r.origin.x + leanWidthFraction() * r.size.width, r.origin.y};
    case ShortSide::left:
        return {r.origin.x, r.origin.y + leanWidthFraction() * r.size.height};
    case ShortSide::right:
        return {r.origin.x + r.size.width, r.origin.y + leanWidthFraction() * r.size.height};
    }
    return r.origin;
}

// Only the coordinate along the short side counts. A lean set or loaded outside 0 to 0.5 is
// brought into that range by the first drag.
void VLDTrapezoid::setLeanFromPointWithShortSide(ShortSide side, Point p) {
    const Rect r = hiddenBounds();
    if (side == ShortSide::bottom || side == ShortSide::top)
        setLeanWidthFraction(leanFraction(p.x, r.origin.x, r.size.width, r.origin.x,
                                          r.origin.x + r.size.width / 2, leanWidthFraction()));
    else
        setLeanWidthFraction(leanFraction(p.y, r.origin.y, r.size.height, r.origin.y,
                                          r.origin.y + r.size.height / 2, leanWidthFraction()));
}
