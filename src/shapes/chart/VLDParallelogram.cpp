/*
 * Turns two shares, over and down, into a four-sided outline centred in a rotated rectangle, and
 * turns knob drags back into shares. The outline and the handle points are computed from the same
 * two numbers, so a change to one formula has to be matched in the other and in draggedFraction,
 * which is their inverse. Code that changes a share on a live shape sets it first, then calls
 * bezCreate and didChange, as the drags and the drag undo do. Snapping reads its vertices back
 * from the drawn path and therefore depends on the order in which the outline is laid down.
 */
#include "shapes/chart/VLDParallelogram.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicController.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Both names are written into property lists, so a renamed key would no longer find the share in a
// list saved before.
constexpr std::string_view kFreeParallelogramDownKey = "DownParallelogramChartFraction";
constexpr std::string_view kFreeParallelogramOverKey = "OverParallelogramChartFraction";
// A handle this share of a half handle from the centre line or an edge lands on it.
constexpr double kParallelogramSnapShare = 0.1;
// The control line is this share of a half handle wide, before the theme's size for control lines.
constexpr double kParallelogramLineFactor = 0.4;
// Counts distinct vertices, though the outline visits the first one twice. The header spells the
// array size of outlineVertices as a literal 4, and the two must agree for the definition to match
// its declaration.
constexpr int kFreeParallelogramVertices = 4;

// Fractions are kept where the knobs can set them; a value that is no number keeps the current one.
void storeParallelogramFraction(double value, double* fraction) {
    // The test comes before the clamp because NaN compares false with both limits and would pass
    // through std::clamp. Infinities do clamp: a positive one gives 0.5, a negative one 0.
    if (!std::isnan(value))
        *fraction = std::clamp(value, 0.0, VLDParallelogram::kMostFraction);
}

} // namespace

Ref<VLDGraphic> VLDParallelogram::makeGraphicOfSameClass() const {
    return platform::make<VLDParallelogram>();
}

std::string VLDParallelogram::typeNameForMenu() {
    return localizedAppString("Parallelogram");
}

Ref<VLDGraphic> VLDParallelogram::copy() const {
    const Ref<VLDGraphic> copied = VLDMathRotRect::copy();
    // The cast also covers a null result, for which it yields null and nothing is written.
    if (auto* shape = dynamic_cast<VLDParallelogram*>(copied.get())) {
        shape->over = over;
        shape->down = down;
    }
    return copied;
}

void VLDParallelogram::initWithMathGraphic(const VLDMathRotRect& other) {
    VLDMathRotRect::initWithMathGraphic(other);
    // Another kind of rotated rectangle has no shares to give, so this shape then keeps those it
    // has.
    if (const auto* shape = dynamic_cast<const VLDParallelogram*>(&other)) {
        over = shape->over;
        down = shape->down;
    }
}

void VLDParallelogram::setMathVariable1(double value) {
    // Only the number is stored; neither the outline nor a change notice is triggered here.
    storeParallelogramFraction(value, &over);
}

void VLDParallelogram::setMathVariable2(double value) {
    storeParallelogramFraction(value, &down);
}

std::optional<std::string> VLDParallelogram::titleVariable1() const {
    return localizedAppString("Over") + ":";
}

std::optional<std::string> VLDParallelogram::titleVariable2() const {
    return localizedAppString("Down") + ":";
}

// Outline

Ref<BezierPath> VLDParallelogram::masterRotatedRectPath() const {
    // With width 100, height 40 and both shares 0.25 the vertices are (-25, -10), (50, -20), (25,
    // 10) and (-50, 20). Each is the negative of the one two places on, which keeps the shape
    // symmetric about the centre. Shares of 0 give the full rectangle.
    const double w = widthRotatedRect(), h = heightRotatedRect();
    Ref<BezierPath> outline = BezierPath::path();
    outline->moveTo({-w / 2 + over * w, -h / 2 + down * h});
    outline->lineTo({w / 2, -h / 2});
    outline->lineTo({w / 2 - over * w, h / 2 - down * h});
    outline->lineTo({-w / 2, h / 2});
    // The closing side drawn out, so that the mid-point snapping counts every side and vertex.
    outline->lineTo({-w / 2 + over * w, -h / 2 + down * h});
    // Reversal happens while the path is still open; since it starts and ends at the same vertex,
    // the reversed outline begins there too.
    if (reversedPath())
        outline = outline->reversedPath();
    outline->closePath();
    return outline;
}

// Knobs

Point VLDParallelogram::overParallelogramHandlePoint() const {
    const double w = widthRotatedRect();
    // The point is worked out in the rectangle's own frame, centred on the origin, and
    // placedCurvePoint carries it to where the shape lies.
    return placedCurvePoint({-w / 2 + over * w, -heightRotatedRect() / 2});
}

Point VLDParallelogram::downParallelogramHandlePoint() const {
    const double h = heightRotatedRect();
    return placedCurvePoint({-widthRotatedRect() / 2, -h / 2 + down * h});
}

Point VLDParallelogram::cornerReferenceParallelogramHandlePoint() const {
    // The offset is the rectangle's own downward axis turned by theta, in radians. For the 100 by
    // 40 example unturned, the over handle at (-25, -20) moves down by 0.25 * 40 = 10 to (-25,
    // -10), the first outline vertex.
    const double theta = angleRotatedRect(), along = down * heightRotatedRect();
    return overParallelogramHandlePoint() + Point{-along * std::sin(theta), along * std::cos(theta)};
}

std::uint64_t VLDParallelogram::knobMask() const {
    // Bits 10 and 11 are added, and the one is widened to 64 bits before the shift to match the
    // mask's type.
    return VLDMathRotRect::knobMask() | (std::uint64_t(1) << kOverKnob) | (std::uint64_t(1) << kDownKnob);
}

Point VLDParallelogram::pointForKnob(std::int64_t knob) const {
    switch (knob) {
    case kOverKnob:
        return overParallelogramHandlePoint();
    case kDownKnob:
        return downParallelogramHandlePoint();
    default:
        return VLDMathRotRect::pointForKnob(knob);
    }
}

std::int64_t VLDParallelogram::knobUnderPoint(Point point) const {
    // The share knobs are tried first because they can coincide with other knobs: at share 0 a
    // handle sits on the top left corner. If both shares are 0, the over knob wins.
    for (const std::int64_t knob : {kOverKnob, kDownKnob})
        if (checkKnob(knob, point) == knob)
            return knob;
    return VLDMathRotRect::knobUnderPoint(point);
}

double VLDParallelogram::draggedFraction(Point point, bool across) const {
    const Point c = centerRotatedRect();
    // Adding pi points the direction backwards, so that e counts positive towards the left or top
    // edge and negative past the centre.
    const double direction = angleFromPointToPoint(c, point) - angleRotatedRect() + std::numbers::pi;
    const double distance = distanceBetweenPoints(c, point);
    const double e = distance * (across ? std::sin(direction) : std::cos(direction));
    const double side = across ? heightRotatedRect() : widthRotatedRect();
    // With a half handle of 4, near is 0.4: on a side of 100, e below 0.4 snaps to 0.5 and e above
    // 49.6 snaps to 0. Both tests are open-ended, so a drag beyond the centre or the edge is held
    // at the limit.
    const double h = graphicHalfHandleWidth(), near = kParallelogramSnapShare * h;
    // A rect no bigger than a half handle has no room to shift a vertex in, from the centre line either.
    if (side <= h)
        return 0;
    if (e < near)
        return kMostFraction;
    if (e > side / 2 - near)
        return 0;
    // This inverts the handle formula: on a width of 100 a handle 25 from the centre gives (50 -
    // 25) / 100 = 0.25. The size check above has already kept a zero side out of the division.
    return (side / 2 - e) / side;
}

void VLDParallelogram::resizeOverParallelogramKnobByVector(Point* vector, std::uint64_t) {
    // The old position is taken before the share changes, as it is both the start of the drag and
    // the base for the movement reported back. A null vector counts as no movement.
    const Point before = overParallelogramHandlePoint();
    const Point to = before + (vector ? *vector : Point{});
    // A target that is not finite leaves the share alone, yet the rebuild and the notice still
    // follow.
    if (platform::isFinite(to))
        over = draggedFraction(to, false);
    bezCreate();
    didChange();
    // The caller gets the movement that really took place. On an unturned rect 100 wide with share
    // 0.25, a drag of (10, 7) sets 0.35 and returns (10, 0), since the handle stays on its edge.
    if (vector)
        *vector = overParallelogramHandlePoint() - before;
}

void VLDParallelogram::resizeDownParallelogramKnobByVector(Point* vector, std::uint64_t) {
    const Point before = downParallelogramHandlePoint();
    const Point to = before + (vector ? *vector : Point{});
    if (platform::isFinite(to))
        down = draggedFraction(to, true);
    // The outline reads the share, so the rebuild has to come after the assignment and before the
    // notice.
    bezCreate();
    didChange();
    if (vector)
        *vector = downParallelogramHandlePoint() - before;
}

std::int64_t VLDParallelogram::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                  std::uint64_t modifierFlags) {
    if (knob == kOverKnob)
        resizeOverParallelogramKnobByVector(vector, modifierFlags);
    else if (knob == kDownKnob)
        resizeDownParallelogramKnobByVector(vector, modifierFlags);
    else
        return VLDMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
    return knob;
}

Ref<VLDGraphic> VLDParallelogram::knobDragSnapshot(std::int64_t knob) const {
    // A full copy serves as the snapshot because it carries both shares.
    return knob == kOverKnob || knob == kDownKnob ? copy() : VLDMathRotRect::knobDragSnapshot(knob);
}

void VLDParallelogram::takeKnobDragStateFrom(const VLDGraphic& snapshot) {
    const auto* before = dynamic_cast<const VLDParallelogram*>(&snapshot);
    if (!before) {
        VLDMathRotRect::takeKnobDragStateFrom(snapshot);
        return;
    }
    // Announced before the first write, while the shape still has its dragged shares. Only the two
    // shares are taken from the snapshot; placement and size are not touched here.
    willChange();
    over = before->over;
    down = before->down;
    bezCreate();
    didChange();
}

void VLDParallelogram::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDMathRotRect::drawHandlesInView(context);
    const GraphicController* controller = graphicController();
    // Without a controller the handles take the colour used in a main window.
    const Ref<const platform::Color> color =
        handleThemeColor(kUIColorVirtualHandles, !controller || controller->windowIsMain());
    const Point overHandle = overParallelogramHandlePoint(), downHandle = downParallelogramHandlePoint();
    drawHandleAtPoint(context, overHandle, *color);
    drawHandleAtPoint(context, downHandle, *color);
    platform::BezierPath control;
    control.moveTo(overHandle);
    control.lineTo(cornerReferenceParallelogramHandlePoint());
    control.lineTo(downHandle);
    control.setLineWidth(kParallelogramLineFactor * graphicHalfHandleWidth() *
                         handleThemeSize(kUISizeRoleBezierControlLine));
    context.strokePath(control, *color);
}

// Flips

Ref<VLDGraphic> VLDParallelogram::flipWithFlipSpec(std::int32_t flipSpec) {
    // In a 100 by 40 rect an over share of 0.25 is an inset of 25. Once a mirror has exchanged the
    // sides, that inset lies along the height of 100, so the 0.25 has to become the down share.
    // The swap precedes the base call so that the flip works with the new shares.
    if (flipSpec == kFlipHorizontal || flipSpec == kFlipVertical)
        std::swap(over, down);
    return mathFlipWithFlipSpec(flipSpec);
}

// Snapping

bool VLDParallelogram::outlineVertices(Point (&vertices)[kFreeParallelogramVertices]) const {
    const Ref<BezierPath> drawn = bezPath();
    // Fails on a null or too short path and leaves the array unset, so callers must check the
    // result before reading it.
    if (!drawn || drawn->elementCount() < kFreeParallelogramVertices)
        return false;
    for (int i = 0; i < kFreeParallelogramVertices; ++i)
        vertices[i] = pointAtBezierIndex(*drawn, i);
    return true;
}

void VLDParallelogram::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    Point e[kFreeParallelogramVertices];
    if (!outlineVertices(e))
        return;
    // An index past the end gives the last side, which wraps from vertex 3 back to vertex 0. When
    // there is no outline, a and b are left as they were.
    const std::size_t from = std::min<std::size_t>(index, kFreeParallelogramVertices - 1);
    *a = e[from];
    *b = e[(from + 1) % kFreeParallelogramVertices];
}

bool VLDParallelogram::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    Point e[kFreeParallelogramVertices];
    if (!outlineVertices(e))
        return false;
    // Index 1 joins the middles of sides 3-0 and 1-2, and any other index those of sides 0-1 and
    // 2-3, so each line links two opposite sides.
    if (index == 1) {
        *a = midPointBetweenPoints(e[0], e[3]);
        *b = midPointBetweenPoints(e[1], e[2]);
    } else {
        *a = midPointBetweenPoints(e[0], e[1]);
        *b = midPointBetweenPoints(e[2], e[3]);
    }
    return true;
}

// Property list

std::span<const VLDStoredField<VLDParallelogram>> VLDParallelogram::storedFields() {
    using Field = VLDStoredField<VLDParallelogram>;
    // A share that is no number keeps the current one; one beyond the knobs' range is brought into it.
    static constexpr Field table[] = {
        Field::real(kFreeParallelogramDownKey, &VLDParallelogram::down)
            .inRange(0, kMostFraction, VLDOutOfRange::repaired)
            .readWith([](VLDParallelogram& shape, const PlistValue& list, std::string_view key) {
                // The current share goes in as the fallback and its own field as the target.
                vld_stored::readRepairedFiniteReal(list, key, 0, kMostFraction, shape.down, &shape.down);
            }),
        Field::real(kFreeParallelogramOverKey, &VLDParallelogram::over)
            .inRange(0, kMostFraction, VLDOutOfRange::repaired)
            .readWith([](VLDParallelogram& shape, const PlistValue& list, std::string_view key) {
                vld_stored::readRepairedFiniteReal(list, key, 0, kMostFraction, shape.over, &shape.over);
            }),
    };
    // The span points into the table, which must stay static to outlive the call.
    return table;
}

PlistValue VLDParallelogram::propertyListRepresentation() const {
    PlistValue written = VLDMathRotRect::propertyListRepresentation();
    // The shares join the dictionary the base has filled; if the base returned something else, it
    // goes back unchanged.
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDParallelogram::loadPropertyListRepresentation(const PlistValue& list) {
    VLDMathRotRect::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
