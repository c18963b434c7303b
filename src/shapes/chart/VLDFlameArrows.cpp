/*
 * Gives the four flame arrows their behaviour: a new graphic of the same class, a localized menu
 * name, the class to become when flipped or turned, and the drawing of the head. The classes
 * differ in their names and flip tables only; the head comes from one shared routine asked for the
 * flame shape. A flip runs from classWithFlipSpec through the class's own table to the name of a
 * sibling class, so a turned arrow becomes another class, not a rotated path.
 */
#include "shapes/chart/VLDFlameArrows.h"

#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The slots have the same meaning in all four tables. Slot 0 swaps left with right, slot 1 swaps
// up with down, slots 2 and 3 are the two opposite quarter turns, and slot 4 is the opposite
// facing. Right goes to down in slot 2, and down goes back to right in slot 3, so a change to one
// table needs its inverse in another.
constexpr VLDRectGraphic::FlipSiblings kRightFlameArrowFlips = {{VLDLeftFlameArrow::kClassName,
                                                                 {},
                                                                 VLDDownFlameArrow::kClassName,
                                                                 VLDUpFlameArrow::kClassName,
                                                                 VLDLeftFlameArrow::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kLeftFlameArrowFlips = {{VLDRightFlameArrow::kClassName,
                                                                {},
                                                                VLDUpFlameArrow::kClassName,
                                                                VLDDownFlameArrow::kClassName,
                                                                VLDRightFlameArrow::kClassName}};
// The empty slot is the first one here, because a left-right flip does not change an arrow that
// points up or down.
constexpr VLDRectGraphic::FlipSiblings kUpFlameArrowFlips = {{{},
                                                              VLDDownFlameArrow::kClassName,
                                                              VLDRightFlameArrow::kClassName,
                                                              VLDLeftFlameArrow::kClassName,
                                                              VLDDownFlameArrow::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kDownFlameArrowFlips = {{{},
                                                                VLDUpFlameArrow::kClassName,
                                                                VLDLeftFlameArrow::kClassName,
                                                                VLDRightFlameArrow::kClassName,
                                                                VLDUpFlameArrow::kClassName}};

} // namespace

// Right

Ref<VLDGraphic> VLDRightFlameArrow::makeGraphicOfSameClass() const {
    return platform::make<VLDRightFlameArrow>();
}

// The text equals the right arrow's label in kFlameArrowNames, so the two have to change together.
std::string VLDRightFlameArrow::typeNameForMenu() {
    return localizedAppString("Right Flame Tip");
}

std::string_view VLDRightFlameArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kRightFlameArrowFlips, flipSpec);
}

// The facing is not among the arguments, and corner is handed on untouched; this override only
// chooses the flame head.
void VLDRightFlameArrow::drawTipForPath(platform::BezierPath& path, const Rect& rect, Point* corner) const {
    drawCurvedTipForPath(path, rect, corner, CurvedHead::flame);
}

// Left

Ref<VLDGraphic> VLDLeftFlameArrow::makeGraphicOfSameClass() const {
    return platform::make<VLDLeftFlameArrow>();
}

std::string VLDLeftFlameArrow::typeNameForMenu() {
    return localizedAppString("Left Flame Tip");
}

std::string_view VLDLeftFlameArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kLeftFlameArrowFlips, flipSpec);
}

void VLDLeftFlameArrow::drawTipForPath(platform::BezierPath& path, const Rect& rect, Point* corner) const {
    drawCurvedTipForPath(path, rect, corner, CurvedHead::flame);
}

// Up

Ref<VLDGraphic> VLDUpFlameArrow::makeGraphicOfSameClass() const {
    return platform::make<VLDUpFlameArrow>();
}

std::string VLDUpFlameArrow::typeNameForMenu() {
    return localizedAppString("Up Flame Tip");
}

std::string_view VLDUpFlameArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kUpFlameArrowFlips, flipSpec);
}

void VLDUpFlameArrow::drawTipForPath(platform::BezierPath& path, const Rect& rect, Point* corner) const {
    drawCurvedTipForPath(path, rect, corner, CurvedHead::flame);
}

// Down

Ref<VLDGraphic> VLDDownFlameArrow::makeGraphicOfSameClass() const {
    return platform::make<VLDDownFlameArrow>();
}

std::string VLDDownFlameArrow::typeNameForMenu() {
    return localizedAppString("Down Flame Tip");
}

std::string_view VLDDownFlameArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kDownFlameArrowFlips, flipSpec);
}

void VLDDownFlameArrow::drawTipForPath(platform::BezierPath& path, const Rect& rect, Point* corner) const {
    drawCurvedTipForPath(path, rect, corner, CurvedHead::flame);
}
