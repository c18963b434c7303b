#pragma once

#include "text/VLDLoadedText.h"

// "Path: " and the POSIX path of the drawing's file; the prefix alone while the drawing has no file.
class VLDPathStamp : public VLDLoadedText {
public:
    static constexpr std::string_view kClassName = "VLDPathStamp";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::optional<std::string> prefixLoadedText() override;
    std::optional<std::string> coreLoadedText() override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
