/*
 * Supplies the four braces with their factory, menu name and flip partner. A flip goes through
 * classWithFlipSpec, which looks the spec up in the brace's own table for the class name of the
 * sibling to turn into. The tables depend on one another: a slot that mirrors a right brace into a
 * left one has to bring the left one back. The right brace also fits its curves to a rect here.
 */
#include "shapes/chart/VLDBraces.h"

#include "foundation/VLDLocalization.h"

using platform::Rect;
using platform::Ref;

namespace {

// Counting from 0, slots 2 and 3 are the quarter turns in opposite senses: following slot 2 from
// table to table gives right, down, left, up and right again. Slot 4 is the opposite brace. Slot 1
// is empty because that mirror leaves a right brace facing right.
constexpr VLDRectGraphic::FlipSiblings kRightBraceFlips = {{VLDLeftBrace::kClassName,
                                                            {},
                                                            VLDDownBrace::kClassName,
                                                            VLDUpBrace::kClassName,
                                                            VLDLeftBrace::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kLeftBraceFlips = {{VLDRightBrace::kClassName,
                                                           {},
                                                           VLDUpBrace::kClassName,
                                                           VLDDownBrace::kClassName,
                                                           VLDRightBrace::kClassName}};
// For up and down the empty slot is 0 and the opposite brace sits in 1, as a left-right mirror
// leaves them unchanged.
constexpr VLDRectGraphic::FlipSiblings kUpBraceFlips = {{{},
                                                         VLDDownBrace::kClassName,
                                                         VLDRightBrace::kClassName,
                                                         VLDLeftBrace::kClassName,
                                                         VLDDownBrace::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kDownBraceFlips = {{{},
                                                           VLDUpBrace::kClassName,
                                                           VLDLeftBrace::kClassName,
                                                           VLDRightBrace::kClassName,
                                                           VLDUpBrace::kClassName}};

} // namespace

// Right

Ref<VLDGraphic> VLDRightBrace::makeGraphicOfSameClass() const {
    return platform::make<VLDRightBrace>();
}

std::string VLDRightBrace::typeNameForMenu() {
    return localizedAppString("Right Brace");
}

std::string_view VLDRightBrace::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kRightBraceFlips, flipSpec);
}

void VLDRightBrace::checkAndFixRadiiWithBounds(const Rect& rect) {
    const double w = rect.size.width, h = rect.size.height;
    // A brace without depth has nothing to share out.
    if (!(w > 0))
        return;
    // The approach fraction leaves the rest of the depth to the curl: with w = 20, radius 0.8 and
    // approach 0.6 give a corner of 16 and a curl of 8.
    double corner = radiusBraceFraction() * w, curl = (1 - approachBraceFraction()) * w;
    // 16 + 8 exceeds the depth of 20, so both become 10. The locals are updated too, because the
    // length check below works on the reduced sizes.
    if (corner + curl > w) {
        setRadiusBraceFraction(0.5);
        setApproachBraceFraction(0.5);
        corner = curl = w / 2;
    }
    // The shorter arm beside the tip sets the limit: a tip at 0.25 of a height of 60 leaves 15.
    const double t = tipBraceFraction(), reach = (t > 0.5 ? 1 - t : t) * h;
    if (corner + curl > reach) {
        // Splits the short arm evenly: 15 / 40 stores 0.375 and an approach of 0.625, so corner
        // and curl are 7.5 each.
        setRadiusBraceFraction(reach / (2 * w));
        setApproachBraceFraction(1 - radiusBraceFraction());
    }
}

// Left

Ref<VLDGraphic> VLDLeftBrace::makeGraphicOfSameClass() const {
    return platform::make<VLDLeftBrace>();
}

std::string VLDLeftBrace::typeNameForMenu() {
    return localizedAppString("Left Brace");
}

std::string_view VLDLeftBrace::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kLeftBraceFlips, flipSpec);
}

// Up

Ref<VLDGraphic> VLDUpBrace::makeGraphicOfSameClass() const {
    return platform::make<VLDUpBrace>();
}

std::string VLDUpBrace::typeNameForMenu() {
    return localizedAppString("Up Brace");
}

std::string_view VLDUpBrace::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kUpBraceFlips, flipSpec);
}

// Down

Ref<VLDGraphic> VLDDownBrace::makeGraphicOfSameClass() const {
    return platform::make<VLDDownBrace>();
}

std::string VLDDownBrace::typeNameForMenu() {
    return localizedAppString("Down Brace");
}

std::string_view VLDDownBrace::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kDownBraceFlips, flipSpec);
}
