#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include <string>
#include <string_view>

// A file folder with a rounded tab on its top left, every piece a cubic, an open path. Its proportions are
// fixed: the tab 0.15 of the height high and 0.3 of the width wide, corners rounded by a quarter of the
// tab's height. Make Natural Size gives it a folder's proportions.
class VLDFolderChart : public VLDRectGraphic {
public:
    static constexpr std::string_view kClassName = "VLDFolderChart";
    static constexpr double kTabHeight = 0.15;
    static constexpr double kTabWidth = 0.3;
    // A folder 22 wide is 17 high.
    static constexpr double kNaturalHeightPerWidth = 0.7727272727272727;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    bool acceptsCombine() const override { return false; }
    bool acceptsSmoothPath() const override { return false; }
    void bezCreateWithRect(const platform::Rect& rect) override;

    // The four edges, the body's top and the tab's right side.
    std::size_t nSnappingLines() const override { return 6; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

    platform::PlistValue naturalProperties() const override;
    platform::PlistValue currentNaturalProperties() const override {
        return withBoundsProperty(VLDRectGraphic::currentNaturalProperties(), hiddenBounds());
    }
    void overlayProperties(const platform::PlistValue& properties) override {
        overlayWithBoundsProperty(properties);
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
