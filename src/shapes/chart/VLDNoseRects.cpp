/*
 * Gives the four nose rectangles their factories, menu names and flip partners; no drawing is done
 * here. A flip request goes from classWithFlipSpec to flipSibling along with the table for the
 * current facing, and comes back as a class name rather than an object. The four tables form one
 * closed set, so a change to one usually calls for a matching change in its partner's.
 */
#include "shapes/chart/VLDNoseRects.h"

#include "foundation/VLDLocalization.h"

using platform::Ref;

namespace {

// The order is left-right mirror, up-down mirror, clockwise quarter turn, anticlockwise quarter
// turn, half turn. Following the third entry from table to table runs right, down, left, up and
// back to right, so four clockwise turns restore the shape.
constexpr VLDRectGraphic::FlipSiblings kRightNoseRectFlips = {{VLDLeftNoseRect::kClassName,
                                                               {},
                                                               VLDDownNoseRect::kClassName,
                                                               VLDUpNoseRect::kClassName,
                                                               VLDLeftNoseRect::kClassName}};
// Mirror and half turn both give the right-facing class, which is why the first and last entries
// agree; the up-down mirror changes nothing and stays empty.
constexpr VLDRectGraphic::FlipSiblings kLeftNoseRectFlips = {{VLDRightNoseRect::kClassName,
                                                              {},
                                                              VLDUpNoseRect::kClassName,
                                                              VLDDownNoseRect::kClassName,
                                                              VLDRightNoseRect::kClassName}};
// Here the left-right mirror is the empty one. The third entry is right, the next facing clockwise
// from up.
constexpr VLDRectGraphic::FlipSiblings kUpNoseRectFlips = {{{},
                                                            VLDDownNoseRect::kClassName,
                                                            VLDRightNoseRect::kClassName,
                                                            VLDLeftNoseRect::kClassName,
                                                            VLDDownNoseRect::kClassName}};
// The fourth entry, right, undoes the clockwise turn that leads from right to down.
constexpr VLDRectGraphic::FlipSiblings kDownNoseRectFlips = {{{},
                                                              VLDUpNoseRect::kClassName,
                                                              VLDLeftNoseRect::kClassName,
                                                              VLDRightNoseRect::kClassName,
                                                              VLDUpNoseRect::kClassName}};

} // namespace

// Right

Ref<VLDGraphic> VLDRightNoseRect::makeGraphicOfSameClass() const {
    return platform::make<VLDRightNoseRect>();
}

std::string VLDRightNoseRect::typeNameForMenu() {
    return localizedAppString("Right Nose Rectangle");
}

// The table has to be the one for this class's own facing: with the left-facing table, a mirror
// would name the right-facing class again.
std::string_view VLDRightNoseRect::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kRightNoseRectFlips, flipSpec);
}

// Left

Ref<VLDGraphic> VLDLeftNoseRect::makeGraphicOfSameClass() const {
    return platform::make<VLDLeftNoseRect>();
}

std::string VLDLeftNoseRect::typeNameForMenu() {
    return localizedAppString("Left Nose Rectangle");
}

std::string_view VLDLeftNoseRect::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kLeftNoseRectFlips, flipSpec);
}

// Up

Ref<VLDGraphic> VLDUpNoseRect::makeGraphicOfSameClass() const {
    return platform::make<VLDUpNoseRect>();
}

std::string VLDUpNoseRect::typeNameForMenu() {
    return localizedAppString("Up Nose Rectangle");
}

std::string_view VLDUpNoseRect::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kUpNoseRectFlips, flipSpec);
}

// Down

Ref<VLDGraphic> VLDDownNoseRect::makeGraphicOfSameClass() const {
    return platform::make<VLDDownNoseRect>();
}

std::string VLDDownNoseRect::typeNameForMenu() {
    return localizedAppString("Down Nose Rectangle");
}

std::string_view VLDDownNoseRect::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kDownNoseRectFlips, flipSpec);
}
