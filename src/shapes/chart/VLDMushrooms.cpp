/*
 * Gives the four mushrooms their factories, menu names, flip partners and domed tips. Each facing
 * has a table naming the class that replaces it under a flip or turn, and classWithFlipSpec hands
 * that table to flipSibling to pick the entry. The tables have to stay consistent with one
 * another, since undoing a flip depends on the partner's table leading back. The tips differ in
 * nothing but the class they belong to: each asks for the same mushroom head.
 */
#include "shapes/chart/VLDMushrooms.h"

#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Counting slots from 0: slot 0 is the left-right mirror, slot 1 the up-down mirror, slot 2 a
// quarter turn clockwise, slot 3 a quarter turn the other way and slot 4 the half turn. Slot 1 is
// empty here because an up-down mirror leaves a right-facing shape facing right.
constexpr VLDRectGraphic::FlipSiblings kRightMushroomFlips = {{VLDLeftMushroom::kClassName,
                                                               {},
                                                               VLDDownMushroom::kClassName,
                                                               VLDUpMushroom::kClassName,
                                                               VLDLeftMushroom::kClassName}};
// The quarter turns are the reverse of the right-facing table's: clockwise from left is up, so
// slot 2 holds up and slot 3 down.
constexpr VLDRectGraphic::FlipSiblings kLeftMushroomFlips = {{VLDRightMushroom::kClassName,
                                                              {},
                                                              VLDUpMushroom::kClassName,
                                                              VLDDownMushroom::kClassName,
                                                              VLDRightMushroom::kClassName}};
// For the vertical facings the empty slot is the first, as a left-right mirror keeps them upright
// or inverted; slot 1 now names the opposite facing, the same one as the half turn.
constexpr VLDRectGraphic::FlipSiblings kUpMushroomFlips = {{{},
                                                            VLDDownMushroom::kClassName,
                                                            VLDRightMushroom::kClassName,
                                                            VLDLeftMushroom::kClassName,
                                                            VLDDownMushroom::kClassName}};
// Slot 2 takes down to left, and slot 3 of the left-facing table takes left back to down; each
// quarter turn has to be undone this way.
constexpr VLDRectGraphic::FlipSiblings kDownMushroomFlips = {{{},
                                                              VLDUpMushroom::kClassName,
                                                              VLDLeftMushroom::kClassName,
                                                              VLDRightMushroom::kClassName,
                                                              VLDUpMushroom::kClassName}};

} // namespace

// Right

Ref<VLDGraphic> VLDRightMushroom::makeGraphicOfSameClass() const {
    return platform::make<VLDRightMushroom>();
}

std::string VLDRightMushroom::typeNameForMenu() {
    return localizedAppString("Right Mushroom");
}

std::string_view VLDRightMushroom::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kRightMushroomFlips, flipSpec);
}

// No direction is passed to the helper, and the same call stands in all four classes, so a change
// of head has to be made in each of them.
void VLDRightMushroom::drawTipForPath(platform::BezierPath& path, const Rect& rect, Point* corner) const {
    drawCurvedTipForPath(path, rect, corner, CurvedHead::mushroom);
}

// Left

Ref<VLDGraphic> VLDLeftMushroom::makeGraphicOfSameClass() const {
    return platform::make<VLDLeftMushroom>();
}

std::string VLDLeftMushroom::typeNameForMenu() {
    return localizedAppString("Left Mushroom");
}

std::string_view VLDLeftMushroom::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kLeftMushroomFlips, flipSpec);
}

void VLDLeftMushroom::drawTipForPath(platform::BezierPath& path, const Rect& rect, Point* corner) const {
    drawCurvedTipForPath(path, rect, corner, CurvedHead::mushroom);
}

// Up

Ref<VLDGraphic> VLDUpMushroom::makeGraphicOfSameClass() const {
    return platform::make<VLDUpMushroom>();
}

std::string VLDUpMushroom::typeNameForMenu() {
    return localizedAppString("Up Mushroom");
}

std::string_view VLDUpMushroom::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kUpMushroomFlips, flipSpec);
}

void VLDUpMushroom::drawTipForPath(platform::BezierPath& path, const Rect& rect, Point* corner) const {
    drawCurvedTipForPath(path, rect, corner, CurvedHead::mushroom);
}

// Down

Ref<VLDGraphic> VLDDownMushroom::makeGraphicOfSameClass() const {
    return platform::make<VLDDownMushroom>();
}

std::string VLDDownMushroom::typeNameForMenu() {
    return localizedAppString("Down Mushroom");
}

std::string_view VLDDownMushroom::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kDownMushroomFlips, flipSpec);
}

void VLDDownMushroom::drawTipForPath(platform::BezierPath& path, const Rect& rect, Point* corner) const {
    drawCurvedTipForPath(path, rect, corner, CurvedHead::mushroom);
}
