#pragma once

#include "foundation/VLDLocalization.h"
#include "shapes/chart/ChartFacing.h"

#include <string>
#include <string_view>

// What the four members of a family share apart from their geometry: the stored class name, the menu
// name, the flip siblings and a copy of the same class, all from the family's names and the member's
// facing. Final is the member's own class (for its copies), Base the class it draws as.
template <typename Final, typename Base, const ChartFacingNames& Names, ChartFacing Facing>
class VLDFacingShape : public Base {
public:
    static constexpr ChartFacing kFacing = Facing;
    static constexpr std::string_view kClassName = Names.classNames[facingIndex(Facing)];

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu() { return localizedAppString(Names.menuNames[facingIndex(Facing)]); }
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override {
        static constexpr VLDRectGraphic::FlipSiblings kFlips = facingFlips(Names, Facing);
        return Base::flipSibling(kFlips, flipSpec);
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override { return platform::make<Final>(); }
};
