/*
 * Gives the down, up, left and right tear-offs their outlines, snapping geometry, menu names and
 * flip siblings. The four follow one pattern: the rect is expanded into a TearRect, its corners
 * and wave controls go to setTearOutline, and snapping works back from the hidden bounds with the
 * same depth. A flip is answered with a class name from a table, so the tear changes side by
 * changing class. The outline, the snapping rect and the side order of one class must agree on
 * which side is torn.
 */
#include "shapes/chart/VLDTearOffs.h"

#include "foundation/VLDLocalization.h"

#include <array>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Reading the entries across the four tables: the first swaps left and right, the second swaps up
// and down, the third goes down, left, up, right and back to down, the fourth goes round the other
// way, and the fifth gives the opposite side. An empty entry names no sibling, as a tear at the
// bottom stays there when left and right swap.
constexpr VLDRectGraphic::FlipSiblings kDownTearOffFlips = {{{},
                                                             VLDUpTearOff::kClassName,
                                                             VLDLeftTearOff::kClassName,
                                                             VLDRightTearOff::kClassName,
                                                             VLDUpTearOff::kClassName}};
// The third and fourth entries must undo one another between tables: up gives right by the third,
// and right gives up by the fourth.
constexpr VLDRectGraphic::FlipSiblings kUpTearOffFlips = {{{},
                                                           VLDDownTearOff::kClassName,
                                                           VLDRightTearOff::kClassName,
                                                           VLDLeftTearOff::kClassName,
                                                           VLDDownTearOff::kClassName}};
// A sideways tear has its empty entry second, since swapping top and bottom leaves it on the same
// side.
constexpr VLDRectGraphic::FlipSiblings kLeftTearOffFlips = {{VLDRightTearOff::kClassName,
                                                             {},
                                                             VLDUpTearOff::kClassName,
                                                             VLDDownTearOff::kClassName,
                                                             VLDRightTearOff::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kRightTearOffFlips = {{VLDLeftTearOff::kClassName,
                                                              {},
                                                              VLDDownTearOff::kClassName,
                                                              VLDUpTearOff::kClassName,
                                                              VLDLeftTearOff::kClassName}};

// The rect's numbers with the tear's depth and control shift.
struct TearRect {
    // tw has to stay declared before s, whose initialiser reads it. A 100 by 100 rect gives tw =
    // 8.57 and s = 30.0.
    double x, y, w, h, tw, s;
    explicit TearRect(const Rect& r)
        : x(r.origin.x), y(r.origin.y), w(r.size.width), h(r.size.height),
          tw(VLDTearOff::tearWidthForRect(r)), s(VLDTearOff::controlShiftForTearWidth(tw)) {}
};

} // namespace

// Down

Ref<VLDGraphic> VLDDownTearOff::makeGraphicOfSameClass() const {
    // The new object is default-constructed and takes no geometry from this one.
    return platform::make<VLDDownTearOff>();
}

std::string VLDDownTearOff::typeNameForMenu() {
    return localizedAppString("Down Tear-Off");
}

// The result is a view of a class name, not an object; making the sibling is left to the caller.
std::string_view VLDDownTearOff::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kDownTearOffFlips, flipSpec);
}

// Starts at the top left and goes clockwise, so the wave runs from right to left and the closing
// segment is the left side. The first control pulls into the shape, the second out of it.
void VLDDownTearOff::bezCreateWithRect(const Rect& rect) {
    const TearRect t(rect);
    setTearOutline(rect, {{t.x, t.y}, {t.x + t.w, t.y}, {t.x + t.w, t.y + t.h - t.tw}},
                   {t.x + 2 * t.w / 3, t.y + t.h - t.tw - t.s}, {t.x + t.w / 3, t.y + t.h - t.tw + t.s},
                   {t.x, t.y + t.h - t.tw}, {});
}

// Only the height shrinks, as the strip lies at the far end: 100 by 100 becomes 100 by 91.43 with
// the same origin.
Rect VLDDownTearOff::snappingPointRect() const {
    const TearRect t(hiddenBounds());
    return platform::makeRect(t.x, t.y, t.w, t.h - t.tw);
}

// The bottom is missing from the order because it is the torn side; indexes past 2 wrap round.
void VLDDownTearOff::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    constexpr std::array<TearSide, 3> order = {TearSide::top, TearSide::right, TearSide::left};
    rectSide(order[index % 3], a, b);
}

// Up

Ref<VLDGraphic> VLDUpTearOff::makeGraphicOfSameClass() const {
    return platform::make<VLDUpTearOff>();
}

std::string VLDUpTearOff::typeNameForMenu() {
    return localizedAppString("Up Tear-Off");
}

std::string_view VLDUpTearOff::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kUpTearOffFlips, flipSpec);
}

// This is the down outline turned by half a circle, not mirrored: it starts at the bottom right
// and its wave runs from left to right. In a 100 by 100 rect at the origin the controls are (33.3,
// 38.6) and (66.7, -21.4).
void VLDUpTearOff::bezCreateWithRect(const Rect& rect) {
    const TearRect t(rect);
    setTearOutline(rect, {{t.x + t.w, t.y + t.h}, {t.x, t.y + t.h}, {t.x, t.y + t.tw}},
                   {t.x + t.w / 3, t.y + t.tw + t.s}, {t.x + 2 * t.w / 3, t.y + t.tw - t.s},
                   {t.x + t.w, t.y + t.tw}, {});
}

// The strip is at the origin's end, so y moves down by the depth while the height loses it, which
// keeps the bottom edge in place.
Rect VLDUpTearOff::snappingPointRect() const {
    const TearRect t(hiddenBounds());
    return platform::makeRect(t.x, t.y + t.tw, t.w, t.h - t.tw);
}

void VLDUpTearOff::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    constexpr std::array<TearSide, 3> order = {TearSide::right, TearSide::bottom, TearSide::left};
    rectSide(order[index % 3], a, b);
}

// Left

Ref<VLDGraphic> VLDLeftTearOff::makeGraphicOfSameClass() const {
    return platform::make<VLDLeftTearOff>();
}

std::string VLDLeftTearOff::typeNameForMenu() {
    return localizedAppString("Left Tear-Off");
}

std::string_view VLDLeftTearOff::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kLeftTearOffFlips, flipSpec);
}

void VLDLeftTearOff::bezCreateWithRect(const Rect& rect) {
    const TearRect t(rect);
    setTearOutline(rect, {{t.x + t.w, t.y}, {t.x + t.w, t.y + t.h}, {t.x + t.tw, t.y + t.h}},
                   {t.x + t.tw - t.s, t.y + 2 * t.h / 3}, {t.x + t.tw + t.s, t.y + t.h / 3},
                   {t.x + t.tw, t.y}, {});
}

// Here x advances by the depth and the width loses it, so the right edge stays put.
Rect VLDLeftTearOff::snappingPointRect() const {
    const TearRect t(hiddenBounds());
    return platform::makeRect(t.x + t.tw, t.y, t.w - t.tw, t.h);
}

void VLDLeftTearOff::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    constexpr std::array<TearSide, 3> order = {TearSide::top, TearSide::right, TearSide::bottom};
    rectSide(order[index % 3], a, b);
}

// Right

Ref<VLDGraphic> VLDRightTearOff::makeGraphicOfSameClass() const {
    return platform::make<VLDRightTearOff>();
}

std::string VLDRightTearOff::typeNameForMenu() {
    return localizedAppString("Right Tear-Off");
}

std::string_view VLDRightTearOff::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kRightTearOffFlips, flipSpec);
}

// The wave goes down the right side in mid-outline; the bottom left corner follows it and the left
// side closes the shape.
void VLDRightTearOff::bezCreateWithRect(const Rect& rect) {
    const TearRect t(rect);
    setTearOutline(rect, {{t.x, t.y}, {t.x + t.w - t.tw, t.y}}, {t.x + t.w - t.tw - t.s, t.y + t.h / 3},
                   {t.x + t.w - t.tw + t.s, t.y + 2 * t.h / 3}, {t.x + t.w - t.tw, t.y + t.h},
                   {{t.x, t.y + t.h}});
}

Rect VLDRightTearOff::snappingPointRect() const {
    const TearRect t(hiddenBounds());
    return platform::makeRect(t.x, t.y, t.w - t.tw, t.h);
}

// The order skips the right side and goes top, bottom, left, so it is not simply clockwise.
void VLDRightTearOff::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    constexpr std::array<TearSide, 3> order = {TearSide::top, TearSide::bottom, TearSide::left};
    rectSide(order[index % 3], a, b);
}
