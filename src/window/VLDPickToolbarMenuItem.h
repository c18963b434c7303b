#pragma once

#include "window/VLDToolbarMenuItem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ColorList;
}
class VLDPickToolbarView;

// A toolbar picker item (colour, gradient, pattern, texture): its button is a VLDPickToolbarView, its
// choice the button's specifier, and in a toolbar that shows labels only it is a menu of the same choices,
// built the first time it opens. It may stand several times in one toolbar, each with its own choice.
// Main thread only.
class VLDPickToolbarMenuItem : public VLDToolbarMenuItem {
public:
    ~VLDPickToolbarMenuItem() override;

    VLDPickToolbarView* pickButton() const;
    bool allowsDuplicatesInToolbar() const override { return true; }
    bool isEnabled() const override { return true; }
    bool observing() const override { return false; }
    // The button's specifier; none while it has none.
    std::optional<std::vector<std::string>> vldSelectedItemTags() const override;

    // The menu form's submenu is about to open: built when it holds only its placeholder, then brought up
    // to date.
    void menuNeedsUpdate();
    platform::Menu* menuFormMenu() const;
    // Brings the built menu form up to date with the button's choice.
    virtual void updateMenuForm() {}

protected:
    VLDPickToolbarMenuItem(std::string identifier, std::string label, std::string paletteLabel,
                           std::string toolTip, VLDDocumentWindowController* controller);
    // The remembered choice for the identifier; none without a controller or a record.
    std::optional<std::vector<std::string>> rememberedSelection() const;
    // Installs the button and the menu form with its placeholder.
    void installButton(platform::Ref<VLDPickToolbarView> button);
    // Adds to menu one entry per 16 colours of the list, titled and tagged (marker + start + 8) after the
    // colour in the group's middle (the last for a short group), whose submenu lists the group's colours,
    // each tagged marker + its index. Every entry calls choose with the index of the colour it shows.
    static void addColorGroups(platform::Menu& menu, const platform::ColorList& list, std::int64_t marker,
                               const std::function<void(std::size_t index)>& choose);
    // A colour entry's tag: the toolbar colour list's key at tag modulo 1000 and the tag's marker (the tag
    // less that index); none for a tag beyond the list.
    struct TaggedColor {
        std::string key;
        std::int64_t marker;
    };
    static std::optional<TaggedColor> colorForTag(std::int64_t tag);
    // Fills the menu form's submenu (the placeholder is removed afterwards).
    virtual void buildMenuFormMenu(platform::Menu& menu) = 0;
};
