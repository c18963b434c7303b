#pragma once

#include "text/VLDLoadedText.h"

// "Page: " and the number of the page that holds the top-left corner of the stamp's box; it follows the
// stamp across pages as soon as the stamp moves.
class VLDPageStamp : public VLDLoadedText {
public:
    static constexpr std::string_view kClassName = "VLDPageStamp";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    void didMoveWithVector(platform::Point vector) override;
    std::optional<std::string> prefixLoadedText() override;
    std::optional<std::string> coreLoadedText() override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
