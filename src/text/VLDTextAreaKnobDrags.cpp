#include "text/VLDTextAreaKnobDrags.h"

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaTurn.h"

#include "foundation/PlaneGeometry.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicView.h"
#include "text/VLDTextAreaHandles.h"

#include "platform/Event.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// A box side, named by its outward direction relative to the box's turn.
enum class Side { none, right, bottom, left, top };

double outwardAngle(Side side, double turn) {
    switch (side) {
    case Side::right:
        return turn;
    case Side::bottom:
        return turn + std::numbers::pi / 2;
    case Side::left:
        return turn + std::numbers::pi;
    case Side::top:
        return turn + 3 * std::numbers::pi / 2;
    case Side::none:
        break;
    }
    return turn;
}

bool widens(Side side) {
    return side == Side::left || side == Side::right;
}

struct KnobSides {
    Side first;
    Side second;
    std::int64_t held;
};

// Indexed by box knob 1 to 8: the sides moved, in order, and the knob that stays in place.
constexpr KnobSides kBoxKnobSides[] = {
    {Side::none, Side::none, 0},   {Side::left, Side::top, 8},    {Side::top, Side::none, 7},
    {Side::right, Side::top, 6},   {Side::left, Side::none, 5},   {Side::right, Side::none, 4},
    {Side::left, Side::bottom, 3}, {Side::bottom, Side::none, 2}, {Side::right, Side::bottom, 1},
};

// Indexed by stretch handle 9 to 11.
constexpr KnobSides kStretchSides[] = {
    {Side::right, Side::none, 4}, {Side::bottom, Side::none, 2}, {Side::right, Side::bottom, 1}};

// The stretch handles keep the box at least this wide and high.
constexpr double kLeastStretchSide = 5;
constexpr double kRotationStepDegrees = 15;
// A text turned by less than this counts as unturned for a double click on the rotation knob.
constexpr double kUnturnedRotation = 0.0001;
// Stretch factors outside these magnitudes are refused, as by the stretch setters.
constexpr double kSmallestStretchFactor = 0.00005;
constexpr double kLargestStretchFactor = 500;

// The part of d along the direction angle.
double growthAlong(Point d, double angle) {
    return d.x * std::cos(angle) + d.y * std::sin(angle);
}

double factor(double start, double end) {
    // A box with no extent has nothing to divide by: its text keeps its scale.
    if (start == end || !(std::fabs(start) > 0))
        return 1;
    return end / start;
}

bool stretchInRange(double value) {
    const double magnitude = std::fabs(value);
    return std::isfinite(value) && magnitude > kSmallestStretchFactor && magnitude < kLargestStretchFactor;
}

} // namespace

bool VLDTextArea::createWithEvent(const platform::Event& event, GraphicView& creatingView) {
    // Creation drags the box out from a point, flipping knobs as the pointer crosses it.
    creatingBox = true;
    const bool made = VLDGraphic::createWithEvent(event, creatingView);
    creatingBox = false;
    // A click makes a text too, at the click and as yet without a box: the view sizes it to what is
    // typed. The kinds built on the text area draw a shape round their text and need a drag.
    return made || className() == kClassName;
}

std::int64_t VLDTextArea::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (container) {
        const std::int64_t answer = container->resizeByMovingKnob(knob, vector, modifierFlags);
        setNeedsReflow(true);
        chain.reflowText();
        return answer;
    }
    if (creatingBox) {
        const std::int64_t next = VLDGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
        setHiddenBounds(VLDGraphic::hiddenBounds());
        setNeedsReflow(true);
        chain.reflowText();
        return next;
    }
    Point ignored;
    Point* step = vector ? vector : &ignored;
    std::int64_t answer = knob;
    if (knob >= kKnobTopLeft && knob <= kKnobBottomRight) {
        answer = VLDTextAreaKnobDrags(*this).resizeBoxKnobByVector(knob, step);
    } else if (knob >= VLDTextAreaHandles::kKnobStretchX && knob <= VLDTextAreaHandles::kKnobStretchCorner) {
        VLDTextAreaKnobDrags(*this).resizeStretchKnobByVector(knob, step, modifierFlags);
        return knob;
    } else if (knob == VLDTextAreaHandles::kKnobRotate) {
        answer = VLDTextAreaKnobDrags(*this).resizeKnobRotateTextWithKnob(knob, step, modifierFlags);
    } else {
        return knob;
    }
    setNeedsReflow(true);
    chain.reflowText();
    return answer;
}

void VLDTextAreaKnobDrags::storeDraggedBounds(const Rect& bounds) {
    area.setHiddenBounds(bounds);
    area.setHiddenBoundsValid(true);
    area.setVisibleBoundsValid(false);
    area.setSelectedBoundsValid(false);
}

void VLDTextAreaKnobDrags::holdKnobInPlace(std::int64_t held, Point where) {
    const Point moved = area.rotatedPointForKnob(held);
    Rect r = area.hiddenBounds();
    r.origin.x += where.x - moved.x;
    r.origin.y += where.y - moved.y;
    storeDraggedBounds(r);
}

std::int64_t VLDTextAreaKnobDrags::resizeBoxKnobByVector(std::int64_t knob, Point* vector) {
    const KnobSides& sides = kBoxKnobSides[knob];
    const Point p = area.rotatedPointForKnob(knob);
    const Point q = area.rotatedPointForKnob(sides.held);
    Size glyph{};
    double pad = 0;
    VLDTextAreaGlyphMeasures(area).firstGlyphSize(&glyph, &pad);
    const Size least{glyph.width + 2 * pad, glyph.height};
    GraphicGridPair* grid = area.graphicGridPair();
    const Point target = p + *vector;
    for (const Side side : {sides.first, sides.second}) {
        if (side == Side::none)
            continue;
        const Point snapped = grid ? grid->pointSnap(target, area) : target;
        const double growth = growthAlong(snapped - p, outwardAngle(side, area.rotation));
        Rect r = area.hiddenBounds();
        double& extent = widens(side) ? r.size.width : r.size.height;
        extent = std::max(extent + growth, widens(side) ? least.width : least.height);
        storeDraggedBounds(r);
    }
    holdKnobInPlace(sides.held, q);
    *vector = area.rotatedPointForKnob(knob) - p;
    return knob;
}

void VLDTextAreaKnobDrags::resizeStretchKnobByVector(std::int64_t knob, Point* vector,
                                                     std::uint64_t modifierFlags) {
    const KnobSides& sides = kStretchSides[knob - VLDTextAreaHandles::kKnobStretchX];
    const Rect start = area.hiddenBounds();
    const Point q = area.rotatedPointForKnob(sides.held);
    const Point p = area.rotatedPointForKnob(knob);
    Rect end = start;
    for (const Side side : {sides.first, sides.second}) {
        if (side == Side::none)
            continue;
        double& extent = widens(side) ? end.size.width : end.size.height;
        extent =
            std::max(extent + growthAlong(*vector, outwardAngle(side, area.rotation)), kLeastStretchSide);
    }
    stretchWithStartBounds(start, knob, end, knob, modifierFlags);
    storeDraggedBounds(end);
    holdKnobInPlace(sides.held, q);
    *vector = area.rotatedPointForKnob(knob) - p;
}

void VLDTextAreaKnobDrags::stretchWithStartBounds(const Rect& start, std::int64_t, const Rect& end,
                                                  std::int64_t, std::uint64_t modifierFlags) {
    const double sx = factor(start.size.width, end.size.width);
    const double sy = factor(start.size.height, end.size.height);
    platform::AffineTransformStruct m =
        area.stretch ? area.stretch->transformStruct() : platform::AffineTransformStruct{};
    // Stretches accumulate over the steps of a drag and over drags; the new scale applies after the old.
    m.m11 *= sx;
    m.m12 *= sy;
    m.m21 *= sx;
    m.m22 *= sy;
    m.tX *= sx;
    m.tY *= sy;
    if (modifierFlags & platform::kShiftKeyFlag) {
        if (std::fabs(sx - 1) > std::fabs(sy - 1))
            m.m22 = m.m11;
        else
            m.m11 = m.m22;
    }
    if (!stretchInRange(m.m11) || !stretchInRange(m.m22))
        return;
    platform::AffineTransform combined;
    combined.setTransformStruct(m);
    area.stretch = combined;
}

std::int64_t VLDTextAreaKnobDrags::resizeKnobRotateTextWithKnob(std::int64_t knob, Point* vector,
                                                                std::uint64_t modifierFlags) {
    const Point k = VLDTextAreaHandles(area).rotateTextKnobPoint();
    const Point c = VLDTextAreaTurn(area).centerTextArea();
    Point target = k + *vector;
    GraphicGridPair* grid = area.graphicGridPair();
    if (grid && grid->snappingGuidelines()) {
        area.setSnapRequest(kSnapRequestNoGrid);
        area.setReferenceOrientSnap(c);
        Point copy = *vector;
        target = grid->snapVectorPointer(&copy, k, area, modifierFlags);
    }
    double turned = angleOfVector(target.x - c.x, target.y - c.y);
    if (modifierFlags & platform::kShiftKeyFlag)
        turned = normalizedAngle(snapAngleToStep(turned, kRotationStepDegrees));
    area.setRotateRadiansText(turned);
    area.invalidateBounds();
    *vector = VLDTextAreaHandles(area).rotateTextKnobPoint() - k;
    return knob;
}

std::int64_t VLDTextAreaKnobDrags::doubleClickClearStretchWithHitPoint(const VLDTextArea& area, Point point) {
    const std::int64_t knob = area.knobUnderPoint(point);
    if (knob == VLDTextAreaHandles::kKnobStretchX || knob == VLDTextAreaHandles::kKnobStretchY ||
        knob == VLDTextAreaHandles::kKnobStretchCorner)
        return knob;
    if (knob == VLDTextAreaHandles::kKnobRotate && std::fabs(area.rotation) > kUnturnedRotation)
        return VLDTextAreaHandles::kKnobRotate;
    return 0;
}
