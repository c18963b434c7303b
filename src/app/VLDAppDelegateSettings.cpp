#include "app/VLDAppDelegate.h"

#include "document/VLDProperties.h"

#include "preferences/VLDCopyPastePref.h"
#include "preferences/VLDCursorSettings.h"
#include "preferences/VLDMenuKeys.h"
#include "preferences/VLDTrackpadSettings.h"
#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/UserDefaults.h"

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// The application's settings objects; main thread only.
struct ApplicationSettings {
    platform::UserDefaults* defaults = nullptr;
    Ref<VLDUserInterfaceTheme> theme;
    VLDUserInterfaceStatics statics;
    Ref<VLDCopyPastePref> copyPastePref = platform::make<VLDCopyPastePref>();
    PlistValue cursorProperties;
    Ref<VLDCursorSettings> cursorSettings;
    std::function<void()> documentCursorRefresher;
    Ref<VLDTrackpadSettings> trackpadSettings;
    Ref<VLDProperties> masterProperties;
};

ApplicationSettings& settings() {
    static ApplicationSettings shared;
    return shared;
}

// The entry of the application states when it is a dictionary; null otherwise.
PlistValue storedStateDictionary(std::string_view key) {
    const PlistDictionary states = VLDAppDelegate::applicationStates();
    const PlistValue* stored = states.find(key);
    return stored && stored->isDictionary() ? *stored : PlistValue();
}

} // namespace

platform::UserDefaults& VLDAppDelegate::stateDefaults() {
    platform::UserDefaults* installed = settings().defaults;
    return installed ? *installed : platform::UserDefaults::standardUserDefaults();
}

void VLDAppDelegate::setStateDefaults(platform::UserDefaults* defaults) {
    settings().defaults = defaults;
}

PlistDictionary VLDAppDelegate::applicationStates() {
    return stateDefaults().dictionaryForKey(kApplicationStatesKey);
}

void VLDAppDelegate::recordAppState(const PlistValue& value, std::string_view key) {
    platform::UserDefaults& defaults = stateDefaults();
    PlistDictionary states = defaults.dictionaryForKey(kApplicationStatesKey);
    if (value.isNull())
        states.remove(key);
    else
        states.set(std::string(key), value);
    defaults.setObject(PlistValue::dictionary(std::move(states)), kApplicationStatesKey);
    defaults.synchronize();
}

void VLDAppDelegate::restoreAppStates() {
    if (const PlistValue stored = storedStateDictionary(kCopyPastePrefStateKey); !stored.isNull())
        vldCopeePastePref().loadPropertyListRepresentation(stored);
    if (const PlistValue stored = storedStateDictionary(kTrackpadSettingsStateKey); !stored.isNull()) {
        Ref<VLDTrackpadSettings>& trackpad = settings().trackpadSettings;
        if (!trackpad)
            trackpad = platform::make<VLDTrackpadSettings>();
        trackpad->loadPropertyListRepresentation(stored);
    }
}

void VLDAppDelegate::restoreUserMenuKeys() {
    const PlistValue stored = stateDefaults().objectForKey(kMenuKeysDefaultsKey);
    if (!stored.isDictionary())
        return;
    Ref<VLDMenuKeys> keys = platform::make<VLDMenuKeys>();
    keys->loadPropertyListRepresentation(stored);
    VLDMenuKeys::setUserMenuKeys(std::move(keys));
}

const Ref<VLDProperties>& VLDAppDelegate::masterProperties() {
    Ref<VLDProperties>& master = settings().masterProperties;
    if (!master) {
        // Made without asking for master properties, which would ask this very function.
        master = VLDProperties::withPlainDefaults();
        if (const PlistValue stored = storedStateDictionary(kMasterDocumentPropertiesStateKey);
            !stored.isNull())
            master->loadPropertyListRepresentation(stored);
    }
    return master;
}

void VLDAppDelegate::setMasterProperties(Ref<VLDProperties> properties) {
    settings().masterProperties = std::move(properties);
}

void VLDAppDelegate::provideMasterProperties(VLDProperties& properties) {
    properties.loadPropertyListRepresentation(masterProperties()->propertyListRepresentation());
}

void VLDAppDelegate::loadMasterProperties(const VLDProperties& properties) {
    const Ref<VLDProperties>& master = masterProperties();
    // Loading leaves values whose keys are missing, so a value cleared in properties is cleared first.
    master->clearProperties();
    master->loadPropertyListRepresentation(properties.propertyListRepresentation());
    recordAppState(master->propertyListRepresentation(), kMasterDocumentPropertiesStateKey);
}

Ref<const VLDUserInterfaceTheme> VLDAppDelegate::appUserInterfaceTheme() {
    if (const Ref<VLDUserInterfaceTheme>& theme = settings().theme)
        return theme;
    return VLDUserInterfaceTheme::factoryUserInterfaceTheme();
}

const Ref<VLDUserInterfaceTheme>& VLDAppDelegate::userInterfaceTheme() {
    return settings().theme;
}

void VLDAppDelegate::setUserInterfaceTheme(Ref<VLDUserInterfaceTheme> theme) {
    settings().theme = std::move(theme);
}

void VLDAppDelegate::setUserInterfaceStatics() {
    const Ref<const VLDUserInterfaceTheme> theme = appUserInterfaceTheme();
    VLDUserInterfaceStatics& statics = settings().statics;
    statics.outlineHandles = theme->outlineHandles();
    statics.handleOutlineColor = theme->uiColor(kUIColorHandleOutline);
    statics.handleShape = theme->handleShape();
    statics.paletteTheme = theme->paletteTheme();
    statics.colors = theme->userInterfaceThemeColors();
}

const VLDUserInterfaceStatics& VLDAppDelegate::userInterfaceStatics() {
    return settings().statics;
}

void VLDAppDelegate::installUserInterfaceTheme() {
    const PlistValue stored = storedStateDictionary(kUserInterfaceThemeStateKey);
    if (stored.isNull())
        return;
    if (const Ref<VLDUserInterfaceTheme>& theme = settings().theme) {
        theme->loadPropertyListRepresentation(stored);
        return;
    }
    Ref<VLDUserInterfaceTheme> theme = platform::make<VLDUserInterfaceTheme>();
    theme->loadPropertyListRepresentation(stored);
    setUserInterfaceTheme(std::move(theme));
    setUserInterfaceStatics();
}

VLDCopyPastePref& VLDAppDelegate::vldCopeePastePref() {
    return *settings().copyPastePref;
}

PlistValue VLDAppDelegate::getDefaultCursorSettingsProperties() {
    PlistValue& cached = settings().cursorProperties;
    if (cached.isNull())
        cached = storedStateDictionary(kCursorSettingsStateKey);
    if (cached.isNull())
        cached = VLDCursorSettings::factoryCursorSettingsProperties();
    return cached;
}

const PlistValue& VLDAppDelegate::cursorSettingsDefaultProperties() {
    return settings().cursorProperties;
}

void VLDAppDelegate::setCursorSettingsDefaultProperties(PlistValue properties) {
    settings().cursorProperties = std::move(properties);
}

void VLDAppDelegate::loadCursorSettings() {
    Ref<VLDCursorSettings> loaded = platform::make<VLDCursorSettings>();
    loaded->loadPropertyListRepresentation(getDefaultCursorSettingsProperties());
    settings().cursorSettings = std::move(loaded);
    if (settings().documentCursorRefresher)
        settings().documentCursorRefresher();
}

Ref<VLDCursorSettings> VLDAppDelegate::cursorSettings() {
    if (!settings().cursorSettings)
        loadCursorSettings();
    return settings().cursorSettings;
}

void VLDAppDelegate::setDocumentCursorRefresher(std::function<void()> refresher) {
    settings().documentCursorRefresher = std::move(refresher);
}

Ref<VLDTrackpadSettings> VLDAppDelegate::getTrackpadSettings() {
    Ref<VLDTrackpadSettings>& current = settings().trackpadSettings;
    if (!current) {
        current = platform::make<VLDTrackpadSettings>();
        if (const PlistValue stored = storedStateDictionary(kTrackpadSettingsStateKey); !stored.isNull())
            current->loadPropertyListRepresentation(stored);
    }
    return current;
}

const Ref<VLDTrackpadSettings>& VLDAppDelegate::trackpadSettings() {
    return settings().trackpadSettings;
}

void VLDAppDelegate::setTrackpadSettings(Ref<VLDTrackpadSettings> trackpad) {
    settings().trackpadSettings = std::move(trackpad);
}
