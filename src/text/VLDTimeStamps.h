#pragma once

#include "text/VLDTimeStamp.h"

// The date stamps of the drawing: when it was created, last saved and last changed, and the moment the
// user stamped. Each shows its menu name as a title while the format asks for one.

class VLDCreateTimeStamp : public VLDTimeStamp {
public:
    static constexpr std::string_view kClassName = "VLDCreateTimeStamp";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::optional<std::string> prefixLoadedText() override { return titlePrefix(typeNameForMenu()); }
    std::optional<std::string> coreLoadedText() override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// Follows every save, even while selected; ends with " (autosave) " after an autosave.
class VLDSaveTimeStamp : public VLDTimeStamp {
public:
    static constexpr std::string_view kClassName = "VLDSaveTimeStamp";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    bool isSaveTimeStamp() const override { return true; }
    bool reloadWhenSelected() const override { return true; }
    std::optional<std::string> prefixLoadedText() override { return titlePrefix(typeNameForMenu()); }
    std::optional<std::string> coreLoadedText() override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDChangeTimeStamp : public VLDTimeStamp {
public:
    static constexpr std::string_view kClassName = "VLDChangeTimeStamp";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    bool isChangeTimeStamp() const override { return true; }
    std::optional<std::string> prefixLoadedText() override { return titlePrefix(typeNameForMenu()); }
    std::optional<std::string> coreLoadedText() override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// The moment of its first showing, kept for good: drawing never refreshes it.
class VLDUserTimeStamp : public VLDTimeStamp {
public:
    static constexpr std::string_view kClassName = "VLDUserTimeStamp";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    void reloadText() override {}
    std::optional<std::string> prefixLoadedText() override { return titlePrefix(typeNameForMenu()); }
    std::optional<std::string> coreLoadedText() override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
