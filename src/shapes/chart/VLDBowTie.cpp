/*
 * Builds a closed eight-point outline from a rectangle by pulling the middle of each edge toward
 * the centre. One fraction, down, moves the top and bottom notches and the other, over, the left
 * and right ones, so the shape stays symmetric. Two extra knobs edit the fractions, and one field
 * table serves both saving and loading. A changed fraction shows only after bezCreateWithRect has
 * rebuilt the outline, which a knob drag does itself.
 */
#include "shapes/chart/VLDBowTie.h"

#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

// The table is static, so the returned span stays valid after the call.
std::span<const VLDStoredField<VLDBowTie>> VLDBowTie::storedFields() {
    using Field = VLDStoredField<VLDBowTie>;
    // Text without a leading number reads as 0, as every stored number does; a number that overflows, or
    // one so large that the outline would, is refused and the fraction stays.
    static constexpr Field table[] = {
        Field::real("DownBowtieChartFraction", &VLDBowTie::down)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::refused),
        Field::real("OverBowtieChartFraction", &VLDBowTie::over)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::refused),
    };
    return table;
}

Ref<VLDGraphic> VLDBowTie::makeGraphicOfSameClass() const {
    return platform::make<VLDBowTie>();
}

std::string VLDBowTie::typeNameForMenu() {
    return localizedAppString("Bow-Tie");
}

Ref<VLDGraphic> VLDBowTie::copy() const {
    const Ref<VLDGraphic> copied = VLDRectGraphic::copy();
    // The cast also yields null for a null copy, which is then returned as it is.
    if (auto* bowtie = dynamic_cast<VLDBowTie*>(copied.get())) {
        bowtie->down = down;
        bowtie->over = over;
    }
    return copied;
}

std::optional<std::string> VLDBowTie::aParameterName() const {
    return localizedAppString("Down");
}

std::optional<std::string> VLDBowTie::bParameterName() const {
    return localizedAppString("Over");
}

void VLDBowTie::initWithVLDRectGraphic(const VLDRectGraphic& other) {
    VLDRectGraphic::initWithVLDRectGraphic(other);
    // Any other kind of rectangle graphic has no fractions to give, so this shape keeps its own.
    if (const auto* bowtie = dynamic_cast<const VLDBowTie*>(&other)) {
        down = bowtie->down;
        over = bowtie->over;
    }
}

// Even indices are corners and odd ones notches, running around the rectangle from its origin.
// With a 100 by 40 rectangle at (0, 0) and both fractions 0.5, the notches are (50, 10), (75, 20),
// (50, 30) and (25, 20). Fractions of 0 leave a plain rectangle, and at 1 the notches of a pair
// meet in the centre.
std::array<Point, 8> VLDBowTie::bowtieOutline(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    return {{{x, y},
             {x + w / 2, y + down * h / 2},
             {x + w, y},
             {x + w - over * w / 2, y + h / 2},
             {x + w, y + h},
             {x + w / 2, y + h - down * h / 2},
             {x, y + h},
             {x + over * w / 2, y + h / 2}}};
}

void VLDBowTie::bezCreateWithRect(const Rect& rect) {
    const std::array<Point, 8> points = bowtieOutline(rect);
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo(points[0]);
    // One move and seven lines give the eight elements that snappingLineAtIndex counts on.
    for (std::size_t i = 1; i < points.size(); ++i)
        outline->lineTo(points[i]);
    setClosedOutline(outline);
    setValidDefiningRect(rect);
}

// Knobs

Point VLDBowTie::pointForBowtieKnob(std::int64_t knob) const {
    // The knobs sit on the left and top notches only; the opposite notches mirror them. This is
    // why drags are measured from the rectangle's origin.
    const Rect r = hiddenBounds();
    if (knob == kOverKnob)
        return {r.origin.x + over * r.size.width / 2, r.origin.y + r.size.height / 2};
    if (knob == kDownKnob)
        return {r.origin.x + r.size.width / 2, r.origin.y + down * r.size.height / 2};
    return {};
}

Point VLDBowTie::pointForKnob(std::int64_t knob) const {
    return knob > kKnobBottomRight ? pointForBowtieKnob(knob) : VLDRectGraphic::pointForKnob(knob);
}

std::int64_t VLDBowTie::knobUnderPoint(Point point) const {
    // The fraction knobs are tested before the ordinary ones, so they win where handles overlap.
    // With both fractions at 1 the two meet in the centre and the over knob is picked.
    for (const std::int64_t knob : {kOverKnob, kDownKnob})
        if (parameterHandleHit(point, pointForBowtieKnob(knob)))
            return knob;
    return graphicKnobUnderPoint(point);
}

void VLDBowTie::drawHandlesInView(platform::GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
    drawParameterHandleAtPoint(context, pointForBowtieKnob(kOverKnob));
    drawParameterHandleAtPoint(context, pointForBowtieKnob(kDownKnob));
}

// Maps a position along one side to a fraction of half that side, held between 0 and 1. With start
// 10 and extent 80, position 30 gives 20 / 40 = 0.5, and anything beyond 50 gives 1.
double VLDBowTie::bowtieFraction(double position, double start, double extent, double current) {
    // Keeps the fraction when the side is too short to divide by; the negated test catches a NaN
    // extent as well.
    if (!(extent > kSmallestBowtieExtent))
        return current;
    if (position < start)
        return 0;
    if (position > start + extent / 2)
        return 1;
    return (position - start) / (extent / 2);
}

void VLDBowTie::setOverBowtieFractionFromPoint(Point p) {
    const Rect r = hiddenBounds();
    over = bowtieFraction(p.x, r.origin.x, r.size.width, over);
}

void VLDBowTie::setDownBowtieFractionFromPoint(Point p) {
    const Rect r = hiddenBounds();
    down = bowtieFraction(p.y, r.origin.y, r.size.height, down);
}

std::int64_t VLDBowTie::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (knob <= kKnobBottomRight)
        return VLDRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    // Taken before the fraction changes, as both the target and the movement reported back are
    // measured from it.
    const Point old = pointForBowtieKnob(knob);
    if (knob == kDownKnob)
        setDownBowtieFractionFromPoint(old + *vector);
    else
        setOverBowtieFractionFromPoint(old + *vector);
    // The setters change only the fraction. The vector then returns the movement really made: with
    // a left edge at 10, width 80 and over 0.5, dragging the knob from x = 30 by 40 stops at 50,
    // so it returns 20 across and 0 down.
    bezCreateWithRect(hiddenBounds());
    *vector = pointForBowtieKnob(knob) - old;
    return knob;
}

// Snapping

void VLDBowTie::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    const Ref<platform::BezierPath> snapping = bezPathForSnapping();
    // Without a full outline the line shrinks to a single point at the bounds' origin.
    if (!snapping || snapping->elementCount() < 8) {
        *a = *b = hiddenBounds().origin;
        return;
    }
    // Indices wrap around, so 7 joins the left notch back to the first corner and 8 is the first
    // edge again.
    const std::size_t i = index % 8;
    *a = pointAtBezierIndex(*snapping, static_cast<std::int64_t>(i));
    *b = pointAtBezierIndex(*snapping, static_cast<std::int64_t>((i + 1) % 8));
}

// Property list

PlistValue VLDBowTie::propertyListRepresentation() const {
    PlistValue written = VLDRectGraphic::propertyListRepresentation();
    // The fractions are added to the dictionary the base class has already filled.
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDBowTie::loadPropertyListRepresentation(const PlistValue& list) {
    VLDRectGraphic::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
