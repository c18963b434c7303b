#pragma once

#include "window/VLDToolbarItem.h"
#include "window/VLDToolbarPopdown.h"

#include "platform/Object.h"

#include <string>
#include <vector>

namespace platform {
class Menu;
class MenuItem;
} // namespace platform
class VLDDocumentWindowController;
class VLDToolbarPopdown;

// A toolbar item standing for a family of actions behind one pop-down button whose face shows the
// action chosen last. Made with the identifier alone it is a plain item that may stand more than once in
// a toolbar. Main thread only.
class VLDToolbarMenuItem : public VLDToolbarItem {
public:
    // The tag of every pop-down and picker item.
    static constexpr std::int64_t kPopdownItemTag = 810099;

    explicit VLDToolbarMenuItem(std::string identifier);
    // items: the family's entries, not empty. The face shows the entry the window controller remembers
    // for the identifier, else the first.
    VLDToolbarMenuItem(std::string identifier, const std::vector<platform::Ref<VLDToolbarItem>>& items,
                       std::string label, std::string paletteLabel, std::string toolTip,
                       VLDDocumentWindowController* controller);
    ~VLDToolbarMenuItem() override;

    // Null for a plain item and a tool menu whose palette has no window.
    VLDToolbarPopdown* popupButton() const { return button.get(); }
    VLDDocumentWindowController* documentController() const { return windowController; }
    // Used when the toolbar shows labels only: an entry titled with the label whose submenu offers the
    // family by name.
    const platform::Ref<platform::MenuItem>& menuFormRepresentation() const { return menuForm; }
    const std::vector<platform::Ref<VLDToolbarItem>>& entries() const { return familyItems; }

    bool allowsDuplicatesInToolbar() const override { return true; }
    bool isEnabled() const override;
    // The face entry's tag in decimal; none without entries.
    std::optional<std::vector<std::string>> vldSelectedItemTags() const override;
    // Whether the button follows its menu's choices (the general and zoom items).
    virtual bool observing() const { return true; }

    // The first item with the identifier, the first item for an empty identifier; null when none.
    static VLDToolbarItem* itemWithIdentifier(const std::string* identifier,
                                              const std::vector<platform::Ref<VLDToolbarItem>>& items);

protected:
    // For subclasses that build the button themselves, once they are complete.
    struct DeferredBuild {};
    VLDToolbarMenuItem(DeferredBuild, std::string identifier, std::string label, std::string paletteLabel,
                       std::string toolTip, VLDDocumentWindowController* controller);
    virtual platform::Ref<VLDToolbarPopdown>
    thePopdownButtonWithFrame(VLDDocumentWindowController* controller);
    void build(const std::vector<platform::Ref<VLDToolbarItem>>& items);
    void setPopupButton(platform::Ref<VLDToolbarPopdown> popup) { button = std::move(popup); }
    void setMenuFormRepresentation(platform::Ref<platform::MenuItem> item) { menuForm = std::move(item); }

private:
    platform::Ref<VLDToolbarPopdown> button;
    platform::Ref<platform::MenuItem> menuForm;
    std::vector<platform::Ref<VLDToolbarItem>> familyItems;
    VLDDocumentWindowController* windowController = nullptr;
};

// The zoom family: its label shows the drawing's zoom ("Z:150%") and follows every zoom change of the
// window's drawing view.
class VLDZoomToolbarMenuItem : public VLDToolbarMenuItem {
public:
    VLDZoomToolbarMenuItem(std::string identifier, const std::vector<platform::Ref<VLDToolbarItem>>& items,
                           std::string label, std::string paletteLabel, std::string toolTip,
                           VLDDocumentWindowController* controller);
    ~VLDZoomToolbarMenuItem() override;

    std::string label() const override;
    // The drawing view's bounds changed: the face and the label follow.
    void updateZoomToolbarButton(const platform::Object* view);

protected:
    platform::Ref<VLDToolbarPopdown>
    thePopdownButtonWithFrame(VLDDocumentWindowController* controller) override;
};
