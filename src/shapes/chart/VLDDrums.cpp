/*
 * Gives the right, left, up and down drums their menu names, new instances and flip tables. A flip
 * request goes from classWithFlipSpec, with the table of the drum's own facing, to flipSibling, so
 * the answer is the name of a sibling class and the drum itself is not changed. The tables are
 * constants, and the drums share no state that changes.
 */
#include "shapes/chart/VLDDrums.h"

#include "foundation/VLDLocalization.h"

using platform::Ref;

namespace {

// Slot 2 runs right, down, left, up and back to right, slot 3 runs the other way round, and slot 4
// holds the opposite facing. For the right drum that gives down, up and left.
constexpr VLDRectGraphic::FlipSiblings kRightDrumFlips = {
    {VLDLeftDrum::kClassName, {}, VLDDownDrum::kClassName, VLDUpDrum::kClassName, VLDLeftDrum::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kLeftDrumFlips = {
    {VLDRightDrum::kClassName, {}, VLDUpDrum::kClassName, VLDDownDrum::kClassName, VLDRightDrum::kClassName}};
// Slot 0 names a sibling only for left and right, slot 1 only for up and down: the up drum leaves
// slot 0 empty and has the down drum in slot 1.
constexpr VLDRectGraphic::FlipSiblings kUpDrumFlips = {{{},
                                                        VLDDownDrum::kClassName,
                                                        VLDRightDrum::kClassName,
                                                        VLDLeftDrum::kClassName,
                                                        VLDDownDrum::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kDownDrumFlips = {
    {{}, VLDUpDrum::kClassName, VLDLeftDrum::kClassName, VLDRightDrum::kClassName, VLDUpDrum::kClassName}};

} // namespace

// Right

Ref<VLDGraphic> VLDRightDrum::makeGraphicOfSameClass() const {
    // Built with no arguments, so nothing of this drum is carried over here.
    return platform::make<VLDRightDrum>();
}

std::string VLDRightDrum::typeNameForMenu() {
    return localizedAppString("Right Drum");
}

std::string_view VLDRightDrum::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kRightDrumFlips, flipSpec);
}

// Left

Ref<VLDGraphic> VLDLeftDrum::makeGraphicOfSameClass() const {
    return platform::make<VLDLeftDrum>();
}

std::string VLDLeftDrum::typeNameForMenu() {
    return localizedAppString("Left Drum");
}

std::string_view VLDLeftDrum::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kLeftDrumFlips, flipSpec);
}

// Up

Ref<VLDGraphic> VLDUpDrum::makeGraphicOfSameClass() const {
    return platform::make<VLDUpDrum>();
}

std::string VLDUpDrum::typeNameForMenu() {
    return localizedAppString("Up Drum");
}

std::string_view VLDUpDrum::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kUpDrumFlips, flipSpec);
}

// Down

Ref<VLDGraphic> VLDDownDrum::makeGraphicOfSameClass() const {
    return platform::make<VLDDownDrum>();
}

std::string VLDDownDrum::typeNameForMenu() {
    return localizedAppString("Down Drum");
}

std::string_view VLDDownDrum::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kDownDrumFlips, flipSpec);
}
