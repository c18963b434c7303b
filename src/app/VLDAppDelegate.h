#pragma once

#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class UserDefaults;
}
class VLDCopyPastePref;
class VLDCursorSettings;
class VLDDocumentController;
class VLDProperties;
class VLDTrackpadSettings;

// The user-defaults dictionary of the application's states, and its entry of the user's theme.
inline constexpr std::string_view kApplicationStatesKey = "ApplicationStates.Tobrenn";
inline constexpr std::string_view kUserInterfaceThemeStateKey = "UserInterfaceTheme";
// The application-state entry of the document properties new documents start with.
inline constexpr std::string_view kMasterDocumentPropertiesStateKey = "MasterDocumentProperties.Tobrenn";

// What the knob drawing code reads without asking the theme: copied from the current theme whenever a
// theme is installed or applied.
struct VLDUserInterfaceStatics {
    bool outlineHandles = true;
    platform::Ref<const platform::Color> handleOutlineColor = platform::Color::black();
    std::int32_t handleShape = kHandleShapeRound;
    std::int32_t paletteTheme = kPaletteThemeFlat;
    std::vector<platform::Ref<const platform::Color>> colors;
};

// The application delegate: the start-up of the values the whole program shares.
class VLDAppDelegate {
public:
    // The languages the interface may be in, as the "testLaunch" table answers them.
    enum LanguageNumber {
        kEnglish = 0,
        kFrench = 1,
        kGerman = 2,
        kJapanese = 3,
        kSpanish = 4,
        kNorwegian = 5,
        kItalian = 6,
        kDutch = 7,
        kChinese = 8,
        kCzech = 9,
        kPortuguese = 10,
        kSwedish = 11,
    };

    // Runs once per process, before other code reads the shared values: sets up localisation from the
    // tables under resourceFolder in the locale's language, keeps the localised words used across the
    // program and installs the lower layers' hooks. Later calls do nothing.
    static void initialize(const std::string& resourceFolder);

    // Installs what the lower layers ask of the higher ones: whether the main window is in full
    // screen, the page info panel's preview check at the end of every deferred sync flush, the
    // gradient panel's inspected stops and the stored forms of PDF functions.
    static void installLowerLayerHooks();

    // Reads "<resourceFolder>/<language>.lproj": the "testLaunch" table's answer to "Test English" tells
    // whether the interface is English (the answer is "Test English" itself, or there is none) and which
    // language it is in; "LocStrings" holds the translations. A language code that is not plain letters
    // counts as English.
    static void setUpLocalization(const std::string& resourceFolder, std::string_view language);
    static LanguageNumber languageNumber();

    // Flushes the deferred sync queue (the backstop of its timer).
    static void backstopSyncManager();

    // The controller of the application's main window when it is a document controller; null when there
    // is no main window, no controller, or another kind of controller. The window layer installs the
    // source of the answer.
    static VLDDocumentController* mainWindowDocumentController();
    static void setMainWindowDocumentControllerSource(std::function<VLDDocumentController*()> source);

    // Whether library items show their names in the library menus (YES from the start); the menu keys
    // retitle a library item only then. Main thread only.
    static bool showNamesMyMenu();
    static void setShowNamesMyMenu(bool on);

    // The settings below are the application's own, made on first use and kept for the run; they are read
    // and changed on the main thread only.

    // The user defaults the application states and the menu keys live in: the standard ones unless
    // another is installed (tests install their own; null goes back to the standard ones).
    static platform::UserDefaults& stateDefaults();
    static void setStateDefaults(platform::UserDefaults* defaults);
    // The dictionary "ApplicationStates.Tobrenn"; empty when there is none.
    static platform::PlistDictionary applicationStates();
    // Sets, or for a null value removes, an entry of the application states and saves the defaults.
    static void recordAppState(const platform::PlistValue& value, std::string_view key);
    // At launch: loads the stored copy and paste order and trackpad settings.
    static void restoreAppStates();
    // At launch: makes the user's menu-key set from "MenuKeys.Tobrenn" when there is one.
    static void restoreUserMenuKeys();

    // The theme drawing code asks for colours and sizes: the user's when one was applied, else the
    // factory theme of the running system. Never null.
    static platform::Ref<const VLDUserInterfaceTheme> appUserInterfaceTheme();
    // The user's theme; null means the factory theme is current.
    static const platform::Ref<VLDUserInterfaceTheme>& userInterfaceTheme();
    static void setUserInterfaceTheme(platform::Ref<VLDUserInterfaceTheme> theme);
    // Copies the current theme's outline flag, outline colour (role 56), handle shape, palette look and
    // colours into the statics.
    static void setUserInterfaceStatics();
    static const VLDUserInterfaceStatics& userInterfaceStatics();
    // At launch: the stored theme of the application states, when there is one, becomes the user's theme
    // (a theme already set just loads it, without refreshing the statics).
    static void installUserInterfaceTheme();

    // The one copy and paste order of the application.
    static VLDCopyPastePref& vldCopeePastePref();

    // The cursor settings dictionary: the cached one, else the stored one, else the factory one (which
    // becomes the cache but is not stored).
    static platform::PlistValue getDefaultCursorSettingsProperties();
    static const platform::PlistValue& cursorSettingsDefaultProperties();
    static void setCursorSettingsDefaultProperties(platform::PlistValue properties);
    // Rebuilds the current cursor settings from getDefaultCursorSettingsProperties, then lets the open
    // drawings take their pointers again.
    static void loadCursorSettings();
    // The current cursor settings, loaded first when there are none.
    static platform::Ref<VLDCursorSettings> cursorSettings();
    // Installed by the drawing windows: resets the pointer of every open drawing. Nothing while none is.
    static void setDocumentCursorRefresher(std::function<void()> refresher);

    // The document properties new documents start with: the plain defaults with the stored entry loaded,
    // made on first use.
    static const platform::Ref<VLDProperties>& masterProperties();
    static void setMasterProperties(platform::Ref<VLDProperties> properties);
    // Loads the master properties into a new document's properties.
    static void provideMasterProperties(VLDProperties& properties);
    // Makes the master properties equal to properties and stores them in the application states.
    static void loadMasterProperties(const VLDProperties& properties);

    // The current trackpad settings; when there are none, factory settings with the stored entry loaded
    // become current.
    static platform::Ref<VLDTrackpadSettings> getTrackpadSettings();
    static const platform::Ref<VLDTrackpadSettings>& trackpadSettings();
    static void setTrackpadSettings(platform::Ref<VLDTrackpadSettings> settings);
};
