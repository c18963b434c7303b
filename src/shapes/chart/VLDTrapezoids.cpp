/*
 * Gives the down, up, left and right trapezoids their geometry, menu names and flip partners. Each
 * direction repeats the same set of methods, differing in which side is shortened and in whether
 * the lean is measured along the width or the height. In each, the outline, the lean knob and the
 * reading of a dragged point describe the same corner, so a change to one needs the matching
 * change in the other two. The lean itself lives in the base class, and the flip tables refer to
 * one another by class name.
 */
#include "shapes/chart/VLDTrapezoids.h"

#include "foundation/VLDLocalization.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The slots of the four tables line up. The first swaps left and right, the second swaps up and
// down, the third steps down, left, up, right and back to down, the fourth steps the other way,
// and the last gives the opposite direction. An empty name marks a flip that keeps the direction,
// as a left-right mirror does for a down trapezoid.
constexpr VLDRectGraphic::FlipSiblings kDownTrapezoidFlips = {{{},
                                                               VLDUpTrapezoid::kClassName,
                                                               VLDLeftTrapezoid::kClassName,
                                                               VLDRightTrapezoid::kClassName,
                                                               VLDUpTrapezoid::kClassName}};
// The third and fourth slots must undo each other across tables: up goes to right here, and right
// goes back to up in its own fourth slot.
constexpr VLDRectGraphic::FlipSiblings kUpTrapezoidFlips = {{{},
                                                             VLDDownTrapezoid::kClassName,
                                                             VLDRightTrapezoid::kClassName,
                                                             VLDLeftTrapezoid::kClassName,
                                                             VLDDownTrapezoid::kClassName}};
// For the sideways shapes the empty name moves to the second slot, since an up-down mirror leaves
// them facing the same way.
constexpr VLDRectGraphic::FlipSiblings kLeftTrapezoidFlips = {{VLDRightTrapezoid::kClassName,
                                                               {},
                                                               VLDUpTrapezoid::kClassName,
                                                               VLDDownTrapezoid::kClassName,
                                                               VLDRightTrapezoid::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kRightTrapezoidFlips = {{VLDLeftTrapezoid::kClassName,
                                                                {},
                                                                VLDDownTrapezoid::kClassName,
                                                                VLDUpTrapezoid::kClassName,
                                                                VLDLeftTrapezoid::kClassName}};

} // namespace

// Down: the bottom side is the short one.

Ref<VLDGraphic> VLDDownTrapezoid::makeGraphicOfSameClass() const {
    // The new graphic starts with the default lean of 0.25, not with this one's.
    return platform::make<VLDDownTrapezoid>();
}

std::string VLDDownTrapezoid::typeNameForMenu() {
    return localizedAppString("Down Trapezoid");
}

std::string_view VLDDownTrapezoid::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kDownTrapezoidFlips, flipSpec);
}

// With a rect at (0, 0), 100 wide and 40 high, and lean 0.25, the corners are (0, 0), (100, 0),
// (75, 40) and (25, 40).
std::array<Point, 4> VLDDownTrapezoid::trapezoidOutline(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, f = leanWidthFraction();
    return {{{x, y}, {x + w, y}, {x + w - f * w, y + h}, {x + f * w, y + h}}};
}

// The lean knob is the outline's last corner, the left end of the short bottom side. Other knob
// numbers get the rect's origin.
Point VLDDownTrapezoid::pointForTrapezoidKnob(std::int64_t knob) const {
    const Rect r = hiddenBounds();
    if (knob != kLeanKnob)
        return r.origin;
    return {r.origin.x + leanWidthFraction() * r.size.width, r.origin.y + r.size.height};
}

void VLDDownTrapezoid::setLeanFromPoint(Point p) {
    const Rect r = hiddenBounds();
    setLeanWidthFraction(leanFraction(p.x, r.origin.x, r.size.width, r.origin.x,
                                      r.origin.x + r.size.width / 2, leanWidthFraction()));
}

// Up: the top side is the short one.

Ref<VLDGraphic> VLDUpTrapezoid::makeGraphicOfSameClass() const {
    return platform::make<VLDUpTrapezoid>();
}

std::string VLDUpTrapezoid::typeNameForMenu() {
    return localizedAppString("Up Trapezoid");
}

std::string_view VLDUpTrapezoid::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kUpTrapezoidFlips, flipSpec);
}

// The path starts on the short side here: the same 100 by 40 rect at lean 0.25 gives (25, 0), (75,
// 0), (100, 40), (0, 40).
std::array<Point, 4> VLDUpTrapezoid::trapezoidOutline(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, f = leanWidthFraction();
    return {{{x + f * w, y}, {x + w - f * w, y}, {x + w, y + h}, {x, y + h}}};
}

// Matches the outline's first corner, the left end of the top side.
Point VLDUpTrapezoid::pointForTrapezoidKnob(std::int64_t knob) const {
    const Rect r = hiddenBounds();
    if (knob != kLeanKnob)
        return r.origin;
    return {r.origin.x + leanWidthFraction() * r.size.width, r.origin.y};
}

void VLDUpTrapezoid::setLeanFromPoint(Point p) {
    const Rect r = hiddenBounds();
    setLeanWidthFraction(leanFraction(p.x, r.origin.x, r.size.width, r.origin.x,
                                      r.origin.x + r.size.width / 2, leanWidthFraction()));
}

// Left: the left side is the short one.

Ref<VLDGraphic> VLDLeftTrapezoid::makeGraphicOfSameClass() const {
    return platform::make<VLDLeftTrapezoid>();
}

std::string VLDLeftTrapezoid::typeNameForMenu() {
    return localizedAppString("Left Trapezoid");
}

std::string_view VLDLeftTrapezoid::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kLeftTrapezoidFlips, flipSpec);
}

// Starts at the top right, so the long side comes first. The lean is now a share of the height:
// 100 by 40 at 0.25 gives (100, 0), (100, 40), (0, 30), (0, 10).
std::array<Point, 4> VLDLeftTrapezoid::trapezoidOutline(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, f = leanWidthFraction();
    return {{{x + w, y}, {x + w, y + h}, {x, y + h - f * h}, {x, y + f * h}}};
}

Point VLDLeftTrapezoid::pointForTrapezoidKnob(std::int64_t knob) const {
    const Rect r = hiddenBounds();
    if (knob != kLeanKnob)
        return r.origin;
    return {r.origin.x, r.origin.y + leanWidthFraction() * r.size.height};
}

// Measured down from the top edge: with y 5 and height 40, a point at y 15 gives 0.25.
void VLDLeftTrapezoid::setLeanFromPoint(Point p) {
    const Rect r = hiddenBounds();
    setLeanWidthFraction(leanFraction(p.y, r.origin.y, r.size.height, r.origin.y,
                                      r.origin.y + r.size.height / 2, leanWidthFraction()));
}

// Right: the right side is the short one.

Ref<VLDGraphic> VLDRightTrapezoid::makeGraphicOfSameClass() const {
    return platform::make<VLDRightTrapezoid>();
}

std::string VLDRightTrapezoid::typeNameForMenu() {
    return localizedAppString("Right Trapezoid");
}

std::string_view VLDRightTrapezoid::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kRightTrapezoidFlips, flipSpec);
}

// The short side is the second one in path order: 100 by 40 at 0.25 gives (0, 0), (100, 10), (100,
// 30), (0, 40).
std::array<Point, 4> VLDRightTrapezoid::trapezoidOutline(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, f = leanWidthFraction();
    return {{{x, y}, {x + w, y + f * h}, {x + w, y + h - f * h}, {x, y + h}}};
}

// Matches the outline's second corner, the upper end of the right side.
Point VLDRightTrapezoid::pointForTrapezoidKnob(std::int64_t knob) const {
    const Rect r = hiddenBounds();
    if (knob != kLeanKnob)
        return r.origin;
    return {r.origin.x + r.size.width, r.origin.y + leanWidthFraction() * r.size.height};
}

// A point above the rect is held at the top edge and gives 0, a full rectangle; one below the
// middle gives 0.5.
void VLDRightTrapezoid::setLeanFromPoint(Point p) {
    const Rect r = hiddenBounds();
    setLeanWidthFraction(leanFraction(p.y, r.origin.y, r.size.height, r.origin.y,
                                      r.origin.y + r.size.height / 2, leanWidthFraction()));
}
