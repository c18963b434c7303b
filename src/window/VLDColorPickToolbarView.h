#pragma once

#include "window/VLDPickToolbarView.h"

namespace platform {
class Color;
}
class VLDColorPickToolbarMenuItem;

// The colour picker's button: its choice is one key of the toolbar colour list, with the nothing marker
// appended for no colour. Its face is the item's image with a badge of the colour and the pop-down arrow.
class VLDColorPickToolbarView : public VLDPickToolbarView {
public:
    // key: the remembered or default key; one the list has no colour for becomes the list's first key.
    VLDColorPickToolbarView(VLDColorPickToolbarMenuItem* master, VLDDocumentWindowController* controller,
                            std::string masterImageName, const std::optional<std::string>& key);
    ~VLDColorPickToolbarView() override;

    // The key, the marker included; empty when there is none.
    std::string colorPickKey() const;
    // The list's colour for the key without its marker: the remembered colour even while no colour is
    // chosen. Null when the list has none.
    platform::Ref<const platform::Color> currentPickColor() const;
    // Changes the key with undo (see replaceSelectedSpecifier); nothing for an empty key.
    void replaceSelectedColorKey(const std::string& old, const std::string& now);
    double holdDelay() const override { return 0.3; }
    void validateFace() override;

    // A remembered selection is kept when it is exactly one string.
    static std::optional<std::string>
    verifyColorSpecifier(const std::optional<std::vector<std::string>>& specifier);

protected:
    platform::Ref<platform::Image> faceImage() const override;
    bool canApply(const Specifier& specifier) const override;
    void applySpecifier(const Specifier& specifier) override;
    platform::Ref<VLDPickMenuView> makePickView(platform::Point anchor,
                                                const std::optional<platform::Rect>& contentFrame) override;
    std::optional<Specifier> chosenSpecifier(VLDPickMenuView& view) const override;
    std::string undoActionName() const override { return "Change Button Fill Color"; }
    void selectionDidChange() override;

private:
    std::string imageName;
    // The list the face was drawn from: a change in the preferences draws it again.
    mutable std::string faceListName;
};
