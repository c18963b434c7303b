/*
 * Holds the application's shared settings objects in one lazily built struct and exchanges their
 * property lists with user defaults. Reads go through applicationStates, which lays the stored
 * dictionary over the registered one; changes go back through recordAppState, which writes the
 * merged dictionary whole. Master properties, cursor settings and trackpad settings are built on
 * first request and then cached. The theme may stay null; its values are copied into a snapshot,
 * which in turn feeds the handle theme.
 */
#include "app/VLDAppDelegate.h"

#include "app/DocumentCursorRefreshHooks.h"
#include "attributes/HandleThemeColorHooks.h"
#include "attributes/HandleThemeSizeHooks.h"
#include "attributes/VLDHandleTheme.h"
#include "document/VLDProperties.h"
#include "preferences/VLDCopyPastePref.h"
#include "preferences/VLDCursorSettings.h"
#include "preferences/VLDMenuKeys.h"
#include "preferences/VLDMenuTags.h"
#include "preferences/VLDTrackpadSettings.h"
#include "preferences/VLDUserInterfaceTheme.h"

#include "preferences/VLDStateValues.h"

#include "platform/HookSlot.h"
#include "platform/Menu.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// Empty until installDocumentCursorRefreshHooks fills it, so loadCursorSettings tests for a hook
// before calling it.
HookSlot<DocumentCursorRefreshHooks> documentCursorRefreshHooksSlot;

// The application's settings objects; main thread only.
struct ApplicationSettings {
    // Not owned; null selects the standard user defaults. An installed object has to outlive its
    // use here.
    platform::UserDefaults* defaults = nullptr;
    // Null means that no theme was set, and appUserInterfaceTheme then answers with the factory
    // theme.
    Ref<VLDUserInterfaceTheme> theme;
    // A snapshot of theme values. It does not follow the theme by itself; setUserInterfaceStatics
    // has to take it again.
    VLDUserInterfaceStatics statics;
    // Made together with the struct and not replaced in this code, which lets vldCopeePastePref
    // dereference it without a test.
    Ref<VLDCopyPastePref> copyPastePref = platform::make<VLDCopyPastePref>();
    // Null until getDefaultCursorSettingsProperties resolves it or a caller sets it.
    PlistValue cursorProperties;
    Ref<VLDCursorSettings> cursorSettings;
    Ref<VLDTrackpadSettings> trackpadSettings;
    Ref<VLDProperties> masterProperties;
};

// The struct is built on the first call, so code running during static initialization can already
// use it.
ApplicationSettings& applicationSettings() {
    static ApplicationSettings shared;
    return shared;
}

// The Edit menu's submenu of text-table separators and its three items.
constexpr std::int64_t kTextTableSeparatorMenuTag = 310000;
constexpr std::int64_t kSeparatorCommaItemTag = 310010;
constexpr std::int64_t kSeparatorTabItemTag = 310009;
constexpr std::int64_t kSeparatorSpaceItemTag = 310008;

// restoreNamedAppStates reads the separator back under this same key, so the two spellings must
// stay equal.
constexpr std::string_view kTextTableSeparatorStateKey = "TextTableSeparator";
constexpr double kMillisecondsPerSecond = 1000;

// Accepts a null menu and returns null for a missing item, so calls can be nested without a test
// at each level. The result is a plain pointer that does not keep the submenu alive.
platform::Menu* submenuWithTag(const platform::Menu* menu, std::int64_t tag) {
    platform::MenuItem* item = menu ? menu->itemWithTag(tag) : nullptr;
    return item ? item->submenu().get() : nullptr;
}

// The entry of the application states when it is a dictionary; null otherwise.
PlistValue storedStateDictionary(std::string_view key) {
    // The merged dictionary is a local, so the entry found in it is returned as a value and not as
    // a pointer.
    const PlistDictionary states = VLDAppDelegate::applicationStates();
    const PlistValue* stored = states.find(key);
    return stored && stored->isDictionary() ? *stored : PlistValue();
}

} // namespace

platform::UserDefaults& VLDAppDelegate::stateDefaults() {
    platform::UserDefaults* installed = applicationSettings().defaults;
    return installed ? *installed : platform::UserDefaults::standardUserDefaults();
}

void VLDAppDelegate::setStateDefaults(platform::UserDefaults* defaults) {
    applicationSettings().defaults = defaults;
}

// Merges one level deep. With registered {A: 1, B: 2} and stored {B: 3} the result is {A: 1, B:
// 3}; a nested dictionary that is stored replaces the registered one as a whole.
PlistDictionary VLDAppDelegate::applicationStates() {
    const platform::UserDefaults& defaults = stateDefaults();
    // The factory entries stay in force for every key the stored dictionary lacks.
    const PlistValue registered = defaults.registeredObjectForKey(kApplicationStatesKey);
    PlistDictionary states = registered.isDictionary() ? *registered.asDictionary() : PlistDictionary();
    const PlistValue stored = defaults.objectForKey(kApplicationStatesKey);
    if (stored.isDictionary())
        for (const auto& [key, value] : *stored.asDictionary())
            states.set(key, value);
    return states;
}

// Rewrites the merged dictionary with one entry changed, so the other entries survive. A null
// value removes the key from the stored dictionary; if the key has a registered entry, the next
// read shows that one again.
void VLDAppDelegate::recordAppState(const PlistValue& value, std::string_view key) {
    platform::UserDefaults& defaults = stateDefaults();
    PlistDictionary states = applicationStates();
    if (value.isNull())
        states.remove(key);
    else
        states.set(std::string(key), value);
    defaults.setObject(PlistValue::dictionary(std::move(states)), kApplicationStatesKey);
    defaults.synchronize();
}

// Menu keys have a defaults key of their own, outside the application states. When no dictionary
// is stored there, the menu keys in force are left alone.
void VLDAppDelegate::restoreUserMenuKeys() {
    const PlistValue stored = stateDefaults().objectForKey(kMenuKeysDefaultsKey);
    if (!stored.isDictionary())
        return;
    Ref<VLDMenuKeys> keys = platform::make<VLDMenuKeys>();
    keys->loadPropertyListRepresentation(stored);
    VLDMenuKeys::setUserMenuKeys(std::move(keys));
}

// The new object is put into the shared slot before it is loaded, so a request for the master
// during loading finds it. The returned reference is to the slot itself and shows a later
// setMasterProperties.
const Ref<VLDProperties>& VLDAppDelegate::masterProperties() {
    Ref<VLDProperties>& master = applicationSettings().masterProperties;
    if (!master) {
        // Made without asking for master properties, which would ask this very function.
        master = VLDProperties::withPlainDefaults();
        if (const PlistValue stored = storedStateDictionary(kMasterDocumentPropertiesStateKey);
            !stored.isNull())
            master->loadPropertyListRepresentation(stored);
    }
    return master;
}

// Changes memory and not the stored state. Passing null makes the next masterProperties call build
// the object again from what is stored.
void VLDAppDelegate::setMasterProperties(Ref<VLDProperties> properties) {
    applicationSettings().masterProperties = std::move(properties);
}

// Goes through a property list, so the receiver gets the values without sharing the master object.
void VLDAppDelegate::provideMasterProperties(VLDProperties& properties) {
    properties.loadPropertyListRepresentation(masterProperties()->propertyListRepresentation());
}

// Updates the master in place, then records the list read back from it, so memory and stored state
// describe the same values.
void VLDAppDelegate::loadMasterProperties(const VLDProperties& properties) {
    const Ref<VLDProperties>& master = masterProperties();
    // Loading leaves values whose keys are missing, so a value cleared in properties is cleared first.
    master->clearProperties();
    master->loadPropertyListRepresentation(properties.propertyListRepresentation());
    recordAppState(master->propertyListRepresentation(), kMasterDocumentPropertiesStateKey);
}

// Never leaves the caller to handle an unset theme, unlike userInterfaceTheme, which returns the
// null reference as it is.
Ref<const VLDUserInterfaceTheme> VLDAppDelegate::appUserInterfaceTheme() {
    if (const Ref<VLDUserInterfaceTheme>& theme = applicationSettings().theme)
        return theme;
    return VLDUserInterfaceTheme::factoryUserInterfaceTheme();
}

const Ref<VLDUserInterfaceTheme>& VLDAppDelegate::userInterfaceTheme() {
    return applicationSettings().theme;
}

// Swaps the object alone. The color and size hooks ask for the theme on each call and see the new
// one at once, while the snapshot keeps the old values until setUserInterfaceStatics runs.
void VLDAppDelegate::setUserInterfaceTheme(Ref<VLDUserInterfaceTheme> theme) {
    applicationSettings().theme = std::move(theme);
}

// The snapshot must be complete before the last call, because installHandleThemeFromStatics reads
// shape, outline flag and outline color from it.
void VLDAppDelegate::setUserInterfaceStatics() {
    const Ref<const VLDUserInterfaceTheme> theme = appUserInterfaceTheme();
    VLDUserInterfaceStatics& statics = applicationSettings().statics;
    statics.outlineHandles = theme->outlineHandles();
    statics.handleOutlineColor = theme->uiColor(kUIColorHandleOutline);
    statics.handleShape = theme->handleShape();
    statics.paletteTheme = theme->paletteTheme();
    statics.colors = theme->userInterfaceThemeColors();
    installHandleThemeFromStatics();
}

void VLDAppDelegate::installHandleThemeFromStatics() {
    const VLDUserInterfaceStatics& statics = applicationSettings().statics;
    installHandleTheme({statics.handleShape, statics.outlineHandles, statics.handleOutlineColor});
    // Colors and sizes are looked up in the current theme at call time, whereas the three values
    // passed above are fixed until the next install.
    struct AppHandleThemeColors : HandleThemeColorHooks {
        platform::Ref<const platform::Color> uiColor(int role, bool windowIsMain) override {
            return appUserInterfaceTheme()->uiColor(role, windowIsMain);
        }
    };
    // Static because the hooks are installed by address and are used after this function returns.
    // Repeated calls install the same object again.
    static AppHandleThemeColors colors;
    installHandleThemeColorHooks(&colors);
    struct AppHandleThemeSizes : HandleThemeSizeHooks {
        double uiSize(int role) override { return appUserInterfaceTheme()->uiSize(role); }
    };
    static AppHandleThemeSizes sizes;
    installHandleThemeSizeHooks(&sizes);
}

const VLDUserInterfaceStatics& VLDAppDelegate::userInterfaceStatics() {
    return applicationSettings().statics;
}

// Overrides the color in the snapshot without touching the theme, so the next
// setUserInterfaceStatics puts the theme's own color back.
void VLDAppDelegate::setHandleOutlineColor(Ref<const platform::Color> color) {
    applicationSettings().statics.handleOutlineColor = std::move(color);
    installHandleThemeFromStatics();
}

void VLDAppDelegate::installUserInterfaceTheme() {
    const PlistValue stored = storedStateDictionary(kUserInterfaceThemeStateKey);
    if (stored.isNull())
        return;
    // An existing theme is loaded in place, so its holders see the new values. The snapshot is
    // taken again just on the path below, where a new theme is made.
    if (const Ref<VLDUserInterfaceTheme>& theme = applicationSettings().theme) {
        theme->loadPropertyListRepresentation(stored);
        return;
    }
    Ref<VLDUserInterfaceTheme> theme = platform::make<VLDUserInterfaceTheme>();
    theme->loadPropertyListRepresentation(stored);
    setUserInterfaceTheme(std::move(theme));
    setUserInterfaceStatics();
}

VLDCopyPastePref& VLDAppDelegate::vldCopeePastePref() {
    return *applicationSettings().copyPastePref;
}

// Tries the cached list, then the stored state, then the factory list, and caches the first one
// found. Setting the cached list to null starts this search over on the next call.
PlistValue VLDAppDelegate::getDefaultCursorSettingsProperties() {
    PlistValue& cached = applicationSettings().cursorProperties;
    if (cached.isNull())
        cached = storedStateDictionary(kCursorSettingsStateKey);
    if (cached.isNull())
        cached = VLDCursorSettings::factoryCursorSettingsProperties();
    return cached;
}

// Returns the cache without resolving it, so the value can be null before the first
// getDefaultCursorSettingsProperties.
const PlistValue& VLDAppDelegate::cursorSettingsDefaultProperties() {
    return applicationSettings().cursorProperties;
}

void VLDAppDelegate::setCursorSettingsDefaultProperties(PlistValue properties) {
    applicationSettings().cursorProperties = std::move(properties);
}

// Builds fresh settings from the default properties. New default properties do not reach an
// existing settings object until this runs.
void VLDAppDelegate::loadCursorSettings() {
    Ref<VLDCursorSettings> loaded = platform::make<VLDCursorSettings>();
    loaded->loadPropertyListRepresentation(getDefaultCursorSettingsProperties());
    // Stored before the hook runs, so a refresh that asks for cursorSettings gets the new object
    // and does not start another load.
    applicationSettings().cursorSettings = std::move(loaded);
    if (DocumentCursorRefreshHooks* hooks = documentCursorRefreshHooksSlot.installed())
        hooks->refreshDocumentCursors();
}

Ref<VLDCursorSettings> VLDAppDelegate::cursorSettings() {
    if (!applicationSettings().cursorSettings)
        loadCursorSettings();
    return applicationSettings().cursorSettings;
}

void installDocumentCursorRefreshHooks(DocumentCursorRefreshHooks* hooks) {
    documentCursorRefreshHooksSlot.install(hooks);
}

// Creates and loads the settings when there are none; trackpadSettings returns null in that case.
Ref<VLDTrackpadSettings> VLDAppDelegate::getTrackpadSettings() {
    Ref<VLDTrackpadSettings>& current = applicationSettings().trackpadSettings;
    if (!current) {
        current = platform::make<VLDTrackpadSettings>();
        if (const PlistValue stored = storedStateDictionary(kTrackpadSettingsStateKey); !stored.isNull())
            current->loadPropertyListRepresentation(stored);
    }
    return current;
}

const Ref<VLDTrackpadSettings>& VLDAppDelegate::trackpadSettings() {
    return applicationSettings().trackpadSettings;
}

void VLDAppDelegate::setTrackpadSettings(Ref<VLDTrackpadSettings> trackpad) {
    applicationSettings().trackpadSettings = std::move(trackpad);
}

// The field is set first because the menu update reads it from appSettings and takes no argument.
void VLDAppDelegate::setAndUpdatetextTableSeparator(std::int32_t separator) {
    appSettings.textTableSeparator = separator;
    updateTextTableSeparatorMenu();
    recordAppState(decimalStateValue(separator), kTextTableSeparatorStateKey);
}

void VLDAppDelegate::updateTextTableSeparatorMenu() const {
    platform::Menu* separators = submenuWithTag(
        submenuWithTag(platform::Menu::mainMenu().get(), kEditMenuTag), kTextTableSeparatorMenuTag);
    if (!separators)
        return;
    // The separators are bits, so several items can be checked together: with the comma and tab
    // bits set, those two items are on and the space item is off.
    const std::int32_t bits = appSettings.textTableSeparator;
    const std::pair<std::int64_t, std::int32_t> items[] = {
        {kSeparatorCommaItemTag, VLDAppSettings::kSeparatorComma},
        {kSeparatorTabItemTag, VLDAppSettings::kSeparatorTab},
        {kSeparatorSpaceItemTag, VLDAppSettings::kSeparatorSpace}};
    for (const auto& [tag, bit] : items)
        if (platform::MenuItem* item = separators->itemWithTag(tag))
            item->setState((bits & bit) ? platform::ControlState::on : platform::ControlState::off);
}

void VLDAppDelegate::postToolTipDelay() const {
    platform::UserDefaults& defaults = stateDefaults();
    // The setting is scaled by 1000 for the defaults: 2 is stored as 2000. For 0 and 1 the key is
    // removed, so no delay of the application's own applies.
    if (appSettings.toolTipDelay > 1)
        defaults.setInteger(static_cast<std::int64_t>(appSettings.toolTipDelay * kMillisecondsPerSecond),
                            kInitialToolTipDelayKey);
    else
        defaults.removeObjectForKey(kInitialToolTipDelayKey);
    defaults.synchronize();
}

// Narrows the copy preference to the kinds of text at hand. The result is either the shared object
// or an adjusted copy, so a caller that changes it may be changing the application's preference.
Ref<VLDCopyPastePref> VLDAppDelegate::vldCopeePastePrefWithString(bool hasString,
                                                                  bool hasAttributedString) const {
    VLDCopyPastePref& shared = vldCopeePastePref();
    const Ref<VLDCopyPastePref> applications = Ref<VLDCopyPastePref>::retaining(&shared);
    const bool plainCopied = shared.plainTextCopeePasteSpec()->includeCopy();
    const bool richCopied = shared.richTextCopeePasteSpec()->includeCopy();
    // With both kinds present there is nothing to switch off, and with both switches already off
    // there is nothing left to narrow.
    if ((hasString && hasAttributedString) || (!plainCopied && !richCopied))
        return applications;
    // A plain string alone, with plain copying off and rich copying on, gives false and keeps the
    // shared preference. With plain copying on it gives true, and the copy has rich copying turned
    // off.
    const bool adjusted = (hasAttributedString && richCopied) || (!hasString && !hasAttributedString) ||
                          (hasString && plainCopied);
    if (!adjusted)
        return applications;
    Ref<VLDCopyPastePref> copy = shared.copy();
    if (!hasString)
        copy->plainTextCopeePasteSpec()->setIncludeCopy(false);
    if (!hasAttributedString)
        copy->richTextCopeePasteSpec()->setIncludeCopy(false);
    return copy;
}

void VLDAppDelegate::swapWithUndoAllowTextLink(bool newValue, bool oldValue,
                                               platform::UndoManager& undoManager) {
    appSettings.allowTextLink = newValue;
    // The action calls back with the values exchanged, and that call registers its own opposite,
    // which gives redo. After a change from false to true, undo sets false and registers the
    // return to true. The undo manager is captured by reference and must exist when the action
    // runs.
    undoManager.registerUndo(this, [this, newValue, oldValue, &undoManager] {
        swapWithUndoAllowTextLink(oldValue, newValue, undoManager);
    });
}
