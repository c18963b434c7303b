/*
 * Holds the state of a window's toolbar: its items, display mode, visibility and selection, and
 * tells a host when they change. Identifiers from defaults, saved settings, a configuration
 * dictionary or customisation all go through setItemIdentifiers, which turns them into items and
 * records those that are really shown. Saving is a separate step, taken only by the customisation
 * calls and by applying a dictionary, and only when autosaving is on. Items point back to the
 * toolbar, so that link is cleared when they leave it or it is destroyed.
 */
#include "window/VLDWindowToolbar.h"

#include "window/VLDDocToolbarDelegate.h"
#include "window/VLDToolbarItem.h"

#include "platform/UserDefaults.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// The platform's standard items, made by the toolbar itself.
platform::Ref<VLDToolbarItem> standardToolbarItem(const std::string& identifier) {
    struct Standard {
        std::string_view identifier;
        const char* label;
        const char* toolTip;
        const char* image;
        const char* action;
    };
    static constexpr Standard kStandardItems[] = {
        {NSToolbarPrintItemIdentifier, "Print", "Print this drawing", "VLDPrintButton", "printDocument:"},
        {NSToolbarShowColorsItemIdentifier, "Colors", "Show the colors panel", "VLDColorsButton",
         "orderFrontColorPanel:"}};
    for (const Standard& standard : kStandardItems)
        if (identifier == standard.identifier) {
            platform::Ref<VLDToolbarItem> item = platform::make<VLDToolbarItem>(identifier);
            item->setLabel(standard.label);
            item->setPaletteLabel(standard.label);
            item->setToolTip(standard.toolTip);
            item->setImageName(standard.image);
            item->setActionName(standard.action);
            // The action is aimed at the application, not at the window that shows the item.
            item->setTarget(VLDToolbarTarget::app);
            return item;
        }
    // A null result makes setItemIdentifiers leave the identifier out.
    return nullptr;
}

constexpr std::pair<VLDWindowToolbar::DisplayMode, std::string_view> kDisplayModeNames[] = {
    {VLDWindowToolbar::DisplayMode::iconAndLabel, "IconAndLabel"},
    {VLDWindowToolbar::DisplayMode::iconOnly, "IconOnly"},
    {VLDWindowToolbar::DisplayMode::labelOnly, "LabelOnly"}};

std::string_view displayModeName(VLDWindowToolbar::DisplayMode mode) {
    for (const auto& [known, name] : kDisplayModeNames)
        if (known == mode)
            return name;
    // A mode missing from the table is written under the first name, so a saved configuration
    // always carries a name that can be read back.
    return kDisplayModeNames[0].second;
}

// Nothing for a missing or unknown name: the window's own mode stays.
std::optional<VLDWindowToolbar::DisplayMode> displayModeFromName(std::string_view name) {
    for (const auto& [mode, known] : kDisplayModeNames)
        if (name == known)
            return mode;
    return std::nullopt;
}

} // namespace

VLDWindowToolbar::VLDWindowToolbar(std::string identifier) : ident(std::move(identifier)) {}

VLDWindowToolbar::~VLDWindowToolbar() {
    // An item may be referenced elsewhere and outlive the toolbar, so it must not keep pointing
    // here.
    for (const platform::Ref<VLDToolbarItem>& item : shownItems)
        item->setToolbar(nullptr);
}

void VLDWindowToolbar::setVisible(bool shown) {
    // The host hears only of real changes. Visibility is not written to the user defaults; it
    // travels only in the configuration dictionary.
    if (visible == shown)
        return;
    visible = shown;
    notifyHost();
}

platform::Ref<VLDToolbarItem> VLDWindowToolbar::makeItem(const std::string& identifier, bool inserted) const {
    // The item maker goes first, so it can replace a standard item; when it is unset or returns
    // null, the standard table is tried.
    if (itemMaker)
        if (platform::Ref<VLDToolbarItem> item = itemMaker(identifier, inserted))
            return item;
    return standardToolbarItem(identifier);
}

void VLDWindowToolbar::setItemIdentifiers(std::vector<std::string> identifiers) {
    // Existing items are set aside for reuse, so an item that stays in the toolbar keeps its state
    // when the list is reordered.
    std::vector<platform::Ref<VLDToolbarItem>> kept = std::move(shownItems);
    shownItems.clear();
    std::vector<std::string> shown;
    for (const std::string& identifier : identifiers) {
        platform::Ref<VLDToolbarItem> item;
        for (platform::Ref<VLDToolbarItem>& old : kept)
            if (old && old->itemIdentifier() == identifier) {
                // Taking the item empties its slot. A repeated identifier therefore cannot get the
                // same object twice, and the loop at the end detaches only what was not taken.
                item = std::move(old);
                break;
            }
        // Items are built one by one, so those built later see the toolbar's earlier items.
        if (!item)
            item = makeItem(identifier, true);
        if (!item)
            continue;
        // The test uses the item's own identifier, not the requested one. For a list A, B, A where
        // A forbids duplicates, the second A is dropped and A, B remain.
        if (!item->allowsDuplicatesInToolbar() &&
            std::find(shown.begin(), shown.end(), item->itemIdentifier()) != shown.end())
            continue;
        item->setToolbar(this);
        shown.push_back(item->itemIdentifier());
        shownItems.push_back(item);
    }
    for (const platform::Ref<VLDToolbarItem>& old : kept)
        if (old)
            old->setToolbar(nullptr);
    // The list takes the identifiers of the items shown, so unknown or refused ones are also
    // absent from whatever is saved later. Until this point it still holds the previous layout.
    items = std::move(shown);
    notifyHost();
}

// The key depends only on the toolbar's identifier, so toolbars with the same identifier share one
// saved layout.
std::string VLDWindowToolbar::configurationKey(const std::string& identifier) {
    return "ToolbarConfiguration " + identifier;
}

std::vector<std::string> VLDWindowToolbar::identifiersFromConfiguration(const platform::PlistValue& stored) {
    std::vector<std::string> identifiers;
    // A value that is not an array gives an empty list, and entries that are not strings are
    // skipped: "a", 5, "b" gives "a", "b".
    const platform::PlistArray* list = stored.asArray();
    if (!list)
        return identifiers;
    for (const platform::PlistValue& entry : *list)
        if (entry.isString())
            identifiers.emplace_back(entry.stringValue());
    return identifiers;
}

platform::PlistValue VLDWindowToolbar::configurationDictionary() const {
    platform::PlistArray identifiers;
    for (const std::string& identifier : items)
        identifiers.push_back(platform::PlistValue::string(identifier));
    platform::PlistDictionary configuration;
    configuration.set(platform::PlistKey::constant(kConfigItemIdentifiersKey),
                      platform::PlistValue::array(std::move(identifiers)));
    configuration.set(platform::PlistKey::constant(kConfigDisplayModeKey),
                      platform::PlistValue::string(displayModeName(mode)));
    configuration.set(platform::PlistKey::constant(kConfigIsShownKey),
                      platform::PlistValue::boolean(visible));
    return platform::PlistValue::dictionary(std::move(configuration));
}

void VLDWindowToolbar::setConfigurationFromDictionary(const platform::PlistValue& configuration) {
    const platform::PlistDictionary* record = configuration.asDictionary();
    if (!record)
        return;
    // Each key is optional: one that is missing or has the wrong type leaves that part of the
    // toolbar as it was.
    if (const platform::PlistValue* name = record->find(kConfigDisplayModeKey); name && name->isString())
        if (const auto chosen = displayModeFromName(*name->asString()))
            mode = *chosen;
    if (const platform::PlistValue* identifiers = record->find(kConfigItemIdentifiersKey);
        identifiers && identifiers->isArray())
        setItemIdentifiers(identifiersFromConfiguration(*identifiers));
    if (const platform::PlistValue* shown = record->find(kConfigIsShownKey))
        if (const std::optional<bool> on = shown->asBoolean())
            visible = *on;
    // Mode and visibility are assigned directly, without a notice of their own. The item step may
    // already have notified the host, but before visibility was read, so this call is needed for
    // the final state.
    notifyHost();
    // A layout applied from a file is the user's choice as much as a customisation: the next launch
    // shows it too.
    saveItemIdentifiers();
    saveDisplayMode();
}

std::string VLDWindowToolbar::displayModeKey(const std::string& identifier) {
    return "ToolbarDisplayMode " + identifier;
}

void VLDWindowToolbar::loadConfiguration(const std::vector<std::string>& defaults) {
    if (autosaves) {
        platform::UserDefaults& userDefaults = platform::UserDefaults::standardUserDefaults();
        // An unknown saved name keeps the current mode, and the mode is read even when no item
        // list was saved.
        if (const auto saved = displayModeFromName(userDefaults.stringForKey(displayModeKey(ident))))
            mode = *saved;
        const platform::PlistValue stored = userDefaults.objectForKey(configurationKey(ident));
        // The type decides, not the length: a saved empty array is a valid layout and gives an
        // empty toolbar, while a value of another type falls through to the defaults.
        if (stored.isArray()) {
            setItemIdentifiers(identifiersFromConfiguration(stored));
            return;
        }
    }
    setItemIdentifiers(defaults);
}

void VLDWindowToolbar::saveItemIdentifiers() const {
    // Without autosaving the call does nothing, so callers need not check first.
    if (!autosaves)
        return;
    platform::PlistArray stored;
    for (const std::string& identifier : items)
        stored.push_back(platform::PlistValue::string(identifier));
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(platform::PlistValue::array(std::move(stored)), configurationKey(ident));
    defaults.synchronize();
}

void VLDWindowToolbar::saveDisplayMode() const {
    if (!autosaves)
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(platform::PlistValue::string(std::string(displayModeName(mode))),
                       displayModeKey(ident));
    defaults.synchronize();
}

void VLDWindowToolbar::setCustomizedItemIdentifiers(std::vector<std::string> identifiers) {
    // Applying comes before saving, so what is stored is the resolved list, without identifiers
    // that gave no item.
    setItemIdentifiers(std::move(identifiers));
    saveItemIdentifiers();
}

void VLDWindowToolbar::setCustomizedDisplayMode(DisplayMode displayMode) {
    // Unlike setVisible, this notifies and saves even when the mode is unchanged.
    mode = displayMode;
    notifyHost();
    saveDisplayMode();
}

void VLDWindowToolbar::setSelectedItemIdentifier(std::string identifier) {
    // Returning early on the same identifier spares the host a needless update.
    if (selected == identifier)
        return;
    selected = std::move(identifier);
    notifyHost();
}

void VLDWindowToolbar::runCustomizationPalette() {
    // Does nothing unless customisation is allowed and a host is attached, since the host shows
    // the palette.
    if (customizable && toolbarHost)
        toolbarHost->runCustomizationPalette();
}

void VLDWindowToolbar::notifyHost() {
    // A toolbar without a host still keeps its state; changes made then are simply not announced.
    if (toolbarHost)
        toolbarHost->toolbarChanged();
}
