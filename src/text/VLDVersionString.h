#pragma once

#include "text/VLDTextArea.h"

// A text graphic holding a version text. The drawing keeps the texts of its version strings by tag and
// puts them back after reading.
class VLDVersionString : public VLDTextArea {
public:
    static constexpr std::string_view kClassName = "VLDVersionString";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    bool acceptsHatch() const override { return false; }
    bool acceptsFlowAround() const override { return false; }
    bool acceptsTextLink() const override { return false; }
    bool acceptsParagraph() const override { return false; }
    void fitTextBox() override {}

    // The whole text replaced, keeping the first character's attributes, and the box sized to it.
    void setVersionStr(const std::string& version);
    // The text; one space is added to a text without white space, as the stored pairs expect.
    std::string versionStr() const;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
