#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VLDToolbarItem;

// What the window layer does when a window's toolbar changes.
class VLDWindowToolbarHooks {
public:
    virtual ~VLDWindowToolbarHooks() = default;
    virtual void toolbarChanged() = 0;
    virtual void runCustomizationPalette() = 0;
};

// A window's toolbar as a model: its identifier, whether it shows, how it shows its items, and the item
// shown as selected. The window layer shows it; its items come from the toolbar's delegate. Main thread
// only.
class VLDWindowToolbar : public platform::Object {
public:
    enum class DisplayMode { iconAndLabel, iconOnly, labelOnly };

    // Makes the item of an identifier for the toolbar (inserted) or for the customisation dialog; null
    // for an identifier it does not know.
    using ItemMaker =
        std::function<platform::Ref<VLDToolbarItem>(const std::string& identifier, bool inserted)>;

    explicit VLDWindowToolbar(std::string identifier);
    ~VLDWindowToolbar() override;

    const std::string& identifier() const { return ident; }
    bool isVisible() const { return visible; }
    void setVisible(bool shown);
    bool allowsUserCustomization() const { return customizable; }
    void setAllowsUserCustomization(bool allows) { customizable = allows; }
    bool autosavesConfiguration() const { return autosaves; }
    void setAutosavesConfiguration(bool saves) { autosaves = saves; }
    DisplayMode displayMode() const { return mode; }
    void setDisplayMode(DisplayMode displayMode) { mode = displayMode; }
    // The identifiers of the items it shows, in order; the toolbar's delegate makes the items.
    const std::vector<std::string>& itemIdentifiers() const { return items; }
    // Identifiers no item is made for are left out; items already shown are kept for their identifiers.
    void setItemIdentifiers(std::vector<std::string> identifiers);
    const std::vector<platform::Ref<VLDToolbarItem>>& visibleItems() const { return shownItems; }
    void setItemMaker(ItemMaker maker) { itemMaker = std::move(maker); }
    // A new item for the identifier: the maker's, else the toolbar's own standard items (print, colours).
    platform::Ref<VLDToolbarItem> makeItem(const std::string& identifier, bool inserted) const;

    // The configuration saved under the toolbar's identifier in the user defaults: the item identifiers,
    // and apart from them how the items show, so that lists saved before display modes keep working.
    static std::string configurationKey(const std::string& identifier);
    static std::string displayModeKey(const std::string& identifier);
    // Shows the saved configuration when autosaving is on and one is saved, else the defaults.
    void loadConfiguration(const std::vector<std::string>& defaults);
    // The user changed the items: they are shown and, when autosaving is on, saved.
    void setCustomizedItemIdentifiers(std::vector<std::string> identifiers);
    // The user chose how the items show: the window shows them so and, when autosaving is on, it is saved.
    void setCustomizedDisplayMode(DisplayMode displayMode);
    // The identifiers of a saved configuration, unknown entries left for setItemIdentifiers to drop.
    static std::vector<std::string> identifiersFromConfiguration(const platform::PlistValue& stored);
    // The configuration record a toolbar-layout file carries: kConfigItemIdentifiersKey (the identifiers in
    // order), the display mode by name and whether the toolbar shows.
    static constexpr std::string_view kConfigItemIdentifiersKey = "TB Item Identifiers";
    static constexpr std::string_view kConfigDisplayModeKey = "TB Display Mode";
    static constexpr std::string_view kConfigIsShownKey = "TB Is Shown";
    platform::PlistValue configurationDictionary() const;
    // Takes what the record holds of the right kind: identifiers no item is made for, entries that are not
    // text and an unknown display mode are left out; what the record lacks stays as it is. Saved as a
    // customisation is when autosaving is on.
    void setConfigurationFromDictionary(const platform::PlistValue& configuration);
    // Empty while no item shows as selected.
    const std::string& selectedItemIdentifier() const { return selected; }
    void setSelectedItemIdentifier(std::string identifier);
    // Nothing while the toolbar does not allow customisation or no window layer shows it.
    void runCustomizationPalette();

    // Not owned; null removes the hooks.
    void setHost(VLDWindowToolbarHooks* host) { toolbarHost = host; }

private:
    void notifyHost();
    // When autosaving is on, into the user defaults under the toolbar's keys.
    void saveItemIdentifiers() const;
    void saveDisplayMode() const;

    std::string ident;
    bool visible = true;
    bool customizable = false;
    bool autosaves = false;
    DisplayMode mode = DisplayMode::iconAndLabel;
    std::vector<std::string> items;
    std::vector<platform::Ref<VLDToolbarItem>> shownItems;
    ItemMaker itemMaker;
    std::string selected;
    VLDWindowToolbarHooks* toolbarHost = nullptr;
};
