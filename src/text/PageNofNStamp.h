#pragma once

#include "text/VLDPageStamp.h"

// The page stamp followed by " of " and the number of pages that hold graphics.
class PageNofNStamp : public VLDPageStamp {
public:
    static constexpr std::string_view kClassName = "PageNofNStamp";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::optional<std::string> suffixLoadedText() override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
