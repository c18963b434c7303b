/*
 * Names, creates and flips the four plain fat arrows. classWithFlipSpec passes its spec and the
 * table of the arrow's own facing to flipSibling, which answers with a class name and leaves the
 * arrow as it is. Outline, knobs and fractions come from VLDFatArrow, so a change to the geometry
 * does not belong here.
 */
#include "shapes/chart/VLDFatArrows.h"

#include "foundation/VLDLocalization.h"

using platform::Ref;

namespace {

// Slot 0 swaps left and right and slot 4 holds the opposite facing, so for this arrow both name
// the left one. Slots 2 and 3 hold the facings at right angles to it, down and up.
constexpr VLDRectGraphic::FlipSiblings kRightFatArrowFlips = {{VLDLeftFatArrow::kClassName,
                                                               {},
                                                               VLDDownFatArrow::kClassName,
                                                               VLDUpFatArrow::kClassName,
                                                               VLDLeftFatArrow::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kLeftFatArrowFlips = {{VLDRightFatArrow::kClassName,
                                                              {},
                                                              VLDUpFatArrow::kClassName,
                                                              VLDDownFatArrow::kClassName,
                                                              VLDRightFatArrow::kClassName}};
// Here slot 0 is empty and slot 1 is filled, the reverse of the left and right tables, because an
// upright arrow has its opposite across the other axis.
constexpr VLDRectGraphic::FlipSiblings kUpFatArrowFlips = {{{},
                                                            VLDDownFatArrow::kClassName,
                                                            VLDRightFatArrow::kClassName,
                                                            VLDLeftFatArrow::kClassName,
                                                            VLDDownFatArrow::kClassName}};
// Slots 2 and 3 undo one another across the four tables: down goes to left by slot 2, and slot 3
// of the left table leads back to down. An edit to one table needs its counterpart in the other.
constexpr VLDRectGraphic::FlipSiblings kDownFatArrowFlips = {{{},
                                                              VLDUpFatArrow::kClassName,
                                                              VLDLeftFatArrow::kClassName,
                                                              VLDRightFatArrow::kClassName,
                                                              VLDUpFatArrow::kClassName}};

} // namespace

// Right

Ref<VLDGraphic> VLDRightFatArrow::makeGraphicOfSameClass() const {
    // The new arrow starts with the default fractions 0.3 and 0.4; tip and base are carried over
    // by VLDFatArrow's copy and initWithVLDRectGraphic.
    return platform::make<VLDRightFatArrow>();
}

std::string VLDRightFatArrow::typeNameForMenu() {
    return localizedAppString("Right Fat Arrow");
}

std::string_view VLDRightFatArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kRightFatArrowFlips, flipSpec);
}

// Left

Ref<VLDGraphic> VLDLeftFatArrow::makeGraphicOfSameClass() const {
    return platform::make<VLDLeftFatArrow>();
}

std::string VLDLeftFatArrow::typeNameForMenu() {
    return localizedAppString("Left Fat Arrow");
}

std::string_view VLDLeftFatArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kLeftFatArrowFlips, flipSpec);
}

// Up

Ref<VLDGraphic> VLDUpFatArrow::makeGraphicOfSameClass() const {
    return platform::make<VLDUpFatArrow>();
}

std::string VLDUpFatArrow::typeNameForMenu() {
    return localizedAppString("Up Fat Arrow");
}

std::string_view VLDUpFatArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kUpFatArrowFlips, flipSpec);
}

// Down

Ref<VLDGraphic> VLDDownFatArrow::makeGraphicOfSameClass() const {
    return platform::make<VLDDownFatArrow>();
}

std::string VLDDownFatArrow::typeNameForMenu() {
    return localizedAppString("Down Fat Arrow");
}

std::string_view VLDDownFatArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kDownFatArrowFlips, flipSpec);
}
