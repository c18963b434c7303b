#pragma once

#include "app/VLDAppSettings.h"
#include "app/VLDShellHooks.h"
#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RunLoop;
class Timer;
class UndoManager;
class UserDefaults;
} // namespace platform
class VLDAppDocController;
class VLDAppMenus;
class VLDMyMenu;
class VLDCopyPastePref;
class VLDCursorSettings;
class VLDDocumentController;
class VLDGraphic;
class VLDPanelStates;
class VLDShellColorWell;
class VLDShellDocument;
class VLDProperties;
class VLDTrackpadSettings;

// The user-defaults dictionary of the application's states, and its entry of the user's theme.
inline constexpr std::string_view kApplicationStatesKey = "ApplicationStates.Tobrenn";
inline constexpr std::string_view kUserInterfaceThemeStateKey = "UserInterfaceTheme";
// The application-state entry of the style for new text as the user last left it; it is loaded over the
// user's default text style at launch.
inline constexpr std::string_view kTextStyleForNewStateKey = "TextStyleForNew.Tobrenn";
// Set by the preferences reset; the launch after it removes it again.
inline constexpr std::string_view kForceResetTextStyleKey = "ForceResetTextStyle";
// The system's tool-tip delay in milliseconds.
inline constexpr std::string_view kInitialToolTipDelayKey = "NSInitialToolTipDelay";
// The window configuration of the frontmost drawing, for new drawings made like it.
inline constexpr std::string_view kNewDrawingsCurrentKey = "NewDrawingsCurrent.Tobrenn";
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

// The application delegate: the program's launch and quit, the settings of the whole application, the
// stored application and panel states, and the tags of graphics. One instance exists, made at start-up
// and reached as shared(); the process-wide values it starts with are its static members. Main thread
// only.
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

    // Installs what the lower layers ask of the higher ones: the application's services (VLDAppHooks),
    // whether the main window is in full screen, the page info panel's preview check at the end of every
    // deferred sync flush, the gradient panel's inspected stops, the stored forms of PDF functions and the
    // theme of handles.
    static void installLowerLayerHooks();
    // Gives the panels' named lists their files in the application support folder and their seed
    // drawings among the resources.
    static void installNamedListFiles();
    // Installs the application's answers to what the code below it asks (VLDAppHooks): its states,
    // theme, pointer settings, main window and the settings of the delegate there is. Every delegate made
    // installs them too.
    static void installAppHooks();

    // Registers the factory entries of the application states in the registration domain of the
    // state defaults; called once by initialize.
    static void registerApplicationStateDefaults();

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
    // answer (MainWindowDocumentControllerHooks).
    static VLDDocumentController* mainWindowDocumentController();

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
    // The dictionary "ApplicationStates.Tobrenn", registered entries included; empty when there is none.
    static platform::PlistDictionary applicationStates();
    // One entry of it (registered entries included); null when there is none.
    static platform::PlistValue appStateObjectForKey(std::string_view key);
    // Sets, or for a null value removes, an entry of the application states and saves the defaults at
    // once. The first write stores the registered entries too.
    static void recordAppState(const platform::PlistValue& value, std::string_view key);
    // The same for the panel states; a missing dictionary starts as a new panel-state record's.
    static void recordPanelState(const platform::PlistValue& value, std::string_view key);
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
    // Hands the statics' handle settings and the current theme's colours to the drawing of handles in
    // the lower layers.
    static void installHandleThemeFromStatics();
    // The handle colour until a theme gives its own.
    static void setHandleOutlineColor(platform::Ref<const platform::Color> color);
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

    // ---- The delegate

    // Timers of the shell, in seconds.
    static constexpr double kLaunchWatchdogInterval = 15;
    static constexpr double kLaunchLoadWindow = 12;
    static constexpr double kFontSetDebounce = 20;
    static constexpr double kPanelStateRecordDelay = 0.3;
    static constexpr double kTagRecordDelay = 1.3;
    static constexpr double kLaunchTagRecordDelay = 0.5;
    static constexpr double kHangingReleaseInterval = 2.0;
    // The counter of a first launch: nothing stored yet.
    static constexpr std::uint32_t kFirstGraphicTag = 1129811713;
    // The digits of numbers written into property lists on the main thread.
    static constexpr std::int32_t kPropertyListNumberDigits = 12;
    // The miter limit of new paths once the program runs.
    static constexpr double kLaunchMiterLimit = 2.0;

    // Every setting at its default, then the early application states (display details, master
    // properties, the initial tabs of the graphic details). Its timers go on runLoop. The new delegate
    // becomes shared() until it goes.
    explicit VLDAppDelegate(platform::RunLoop& runLoop);
    VLDAppDelegate();
    ~VLDAppDelegate();
    VLDAppDelegate(const VLDAppDelegate&) = delete;
    VLDAppDelegate& operator=(const VLDAppDelegate&) = delete;

    // The application's delegate; null while there is none.
    static VLDAppDelegate* shared();

    // What the delegate asks of the other parts of the program.
    VLDShellHooks& hooks() { return shellHooks; }
    VLDAppSettings& settings() { return appSettings; }
    const VLDAppSettings& settings() const { return appSettings; }
    // The menu bar's validation, preparation, menu delegates and the commands held in the menus.
    VLDAppMenus& menus() { return *appMenus; }
    // My Menu: the libraries used from the menus without opening them.
    VLDMyMenu& myMenu() { return *libraryMenus; }

    // Launch and quit.
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    // The document controller, made when the launch begins; null before.
    VLDAppDocController* appDocController() const { return docController.get(); }

    // Print requests of the system. Printing never shows a panel: each file is read without a window,
    // printed and closed. A request after the launch prints at once and answers kPrintReplySuccess; one
    // during the launch replaces the files kept for it and answers kPrintReplyLater, and the launch then
    // only prints them and quits.
    static constexpr int kPrintReplySuccess = 1;
    static constexpr int kPrintReplyLater = 2;
    int applicationPrintFiles(const std::vector<std::string>& files,
                              const platform::PlistValue& printSettings, bool showPrintPanels);
    bool applicationPrintFile(const std::string& path);
    // Files are opened only through the document controller, never without a window.
    bool applicationOpenFileWithoutUI(const std::string& /*path*/) const { return false; }
    // Prints the files kept at launch; the program quits once the last one is done.
    void printOnLaunch();
    std::size_t printOnLaunchPending() const { return pendingLaunchPrints; }
    // How many of the files kept at launch printed nothing (unreadable, or no printer took them): a
    // launch only to print ends with a failure status then.
    std::size_t printOnLaunchFailures() const { return failedLaunchPrints; }
    // Whether files are kept to be printed at launch, and whether a drawing at path may be read during
    // the launch: every path while none are kept, otherwise only the kept ones.
    bool printCheckNeeded() const { return printOnLaunchFilenames.has_value(); }
    bool launchLoadCheck(const std::string& path) const;

    // New From Clipboard: the pasteboard types a drawing can be made from, in the order they are
    // preferred (fixed at first use), whether the general pasteboard offers one, and the command, which
    // makes a new drawing and pastes into it.
    static const std::vector<std::string>& newFromClipboardPasteboardTypes();
    static bool pasteboardOffersNewDrawing();
    void vldNewFromClipboard();

    // The Help menu: the user manual, opened from its copy in the application support folder, which is
    // refreshed from the one shipped with the program once per run or whenever it cannot be opened; and
    // the maker's what's-new page, whose site the build names (none: the commands do nothing).
    static constexpr std::string_view kManualFileName = "Velonmar_Manual.pdf";
    static constexpr std::string_view kWhatsNewPage = "whatsNew.htm";
    void openManualAction();
    // The manual opened at a help anchor's section, as a panel's, sheet's or alert's Help button asks;
    // a viewer that cannot show the section opens the manual at its start.
    void openManualAtAnchor(const std::string& anchor);
    static std::string whatsNewAddress();
    void checkForUpdatesAction() const;
    void onlineResourcesAction() const;
    // Operations on all of the application's windows (VLDShellWindows.h). Tool palettes whose windows
    // have loaded lay out their tool matrices again, hidden ones too; visible windows redraw, drawings
    // with their knob size worked out again; the colour wells linked to the colour panel are switched
    // off (the font panel's first), or the first one found in window-list order is answered.
    void repadToolPalettes();
    void refreshAllWindows();
    void deactivateAllColorWells();
    VLDShellColorWell* activeColorWell() const;
    // A warning with one OK button in front of the main window.
    void simpleWarningWithTitle(const std::string& title, const std::string& message) const;
    // The main window enters or leaves full screen. Windows have no tab bar on this system, so the
    // tab-bar command has no handler and stays disabled.
    void vldToggleFullScreen();

    // Whether the manual's copy was compared with the shipped one in this run.
    static bool manualCopyChecked();
    static void setManualCopyChecked(bool checked);
    // The folder of the program's resources (the string tables, the manual), as initialize was given it.
    static const std::string& resourceFolder();
    static void setResourceFolder(std::string folder);
    bool launchComplete() const { return launchCompleted; }
    // Menus are not prepared until the launch clean-up clears this.
    bool launchHoldOff() const { return holdOffLaunch; }
    void setLaunchHoldOff(bool on) { holdOffLaunch = on; }
    // True from process start until the launch-load window has passed: drawings and libraries opened
    // meanwhile are checked against the preferences reset and the Shift key.
    static bool launchLoadCheckActive();
    static void setLaunchLoadCheckActive(bool active);
    void signalBeginFinishLaunching();
    void signalEndFinishLaunching();
    // The watchdog fired: the launch did not end in time.
    void launchFailed();
    // The launch-load window ends: "ForceResetTextStyle" goes.
    void launchLoadCheckDone();
    // The installed fonts changed: the family menu goes now and is built again once the changes stop.
    void fontSetChanged();
    void callFontSetMayHaveChanged();
    // The terminate action: pending pasteboard data is written, the open drawings are noted for the next
    // launch, the user tools told, then the program quits.
    void vmdrawTerminate();

    // Panel-state recording: a burst of requests is recorded once, a short delay after the first.
    // Requests made while the panels are being restored are dropped.
    void recordPanelStates();
    void checkClosingWindow() { recordPanelStates(); }
    void callRecordPanelStates();
    bool panelStateRecordingPending() const;
    bool holdOffRecordPanelStates() const { return holdOffPanelRecording; }

    // Reads, changes and writes back the whole "PanelStates.Tobrenn" dictionary, saving at once; a
    // missing dictionary starts as a new record's.
    static void rewritePanelStates(const std::function<void(platform::PlistDictionary&)>& change);

    // Restoring at launch.
    void restoreAppStatesAtInit();
    void restorePanelStates();
    void restoreAppStates();
    // Stores the folders and files the file panels used last under "OpenPalettesInfo".
    void recordPersistentOpenDirectories();
    platform::PlistDictionary palettesLayoutDict() const;
    // Stores the frontmost drawing's window configuration for new drawings; nothing without a drawing.
    void grabCurrentNewDrawings();

    // Settings operations that do more than store a value.
    void setAndUpdatetextTableSeparator(std::int32_t separator);
    // Check marks of the three separator items of the Edit menu.
    void updateTextTableSeparatorMenu() const;
    // The tool-tip delay in milliseconds under "NSInitialToolTipDelay" when above one second; else the
    // key goes.
    void postToolTipDelay() const;
    // The copy and paste preferences for one copy of a string and/or an attributed string: the
    // application's own, or an adjusted copy leaving out what is not there. The application's are never
    // changed.
    platform::Ref<VLDCopyPastePref> vldCopeePastePrefWithString(bool hasString,
                                                                bool hasAttributedString) const;
    // Sets whether texts may link, registering the reverse change on undoManager.
    void swapWithUndoAllowTextLink(bool newValue, bool oldValue, platform::UndoManager& undoManager);

    // Graphic tags.
    // A new tag from the running counter and the time; the number goes to tag.
    std::string buildGraphicTagStringSettingTag(std::uint32_t* tag);
    // Gives the graphic a tag unless it already has a tag text.
    bool createTagForGraphic(VLDGraphic& graphic);
    // The tag an eight-digit hexadecimal text names, least significant digit first; 0 for any other text.
    static std::uint32_t tagFromString(std::string_view text);
    // The text of a tag: eight uppercase hexadecimal digits, least significant first.
    static std::string tagString(std::uint32_t tag);
    // The tag made from counter at secondsSinceReferenceDate (seconds since 1 January 2001 GMT): the
    // day's fraction spread over 32 bits plus the day number plus the counter, modulo 2^32.
    static std::uint32_t graphicTagFor(std::uint32_t counter, double secondsSinceReferenceDate);
    // Writes the counter and the launch count into the panel states now.
    void updatePersistentTag();
    bool tagRecordPending() const;
    std::uint64_t nextGraphicTag() const { return graphicTagCounter; }
    std::uint64_t nLaunches() const { return launchCount; }

    // Documents that went away leave their drawing view and window controller here for a while, so
    // late events and timers still find them: one is released every kHangingReleaseInterval, oldest
    // first.
    void hangDeallocatingDocument(const VLDShellDocument& document);
    void cleanHanginDocs();
    std::size_t hangingObjectCount() const { return hangingDocs.size(); }
    // Whether some open library palette takes dragged attribute values.
    bool acceptsPropertyDrag() const;
    // The configurations of the open libraries, their frames stored first; null when there are none.
    platform::PlistValue openLibsArray() const;

private:
    platform::Ref<platform::Timer> scheduleTimer(double interval, std::function<void()> action);
    void restoreSettingsFromPanelStates(const VLDPanelStates& record);
    void restoreNamedAppStates(const platform::PlistDictionary& states);
    void restoreAppStateObjects(const platform::PlistDictionary& states);
    void restoreOpenPalettesInfo(const platform::PlistDictionary& states);
    void scheduleTagRecord(double delay);

    platform::RunLoop& runLoop;
    VLDShellHooks shellHooks;
    VLDAppSettings appSettings;

    bool launchCompleted = false;
    bool holdOffLaunch = true;
    bool holdOffPanelRecording = false;
    void printFile(const std::string& path, const platform::PlistValue& printSettings,
                   const std::function<void(bool printed)>& done);

    std::optional<std::vector<std::string>> printOnLaunchFilenames;
    platform::PlistValue printOnLaunchSettings;
    std::size_t pendingLaunchPrints = 0;
    std::size_t failedLaunchPrints = 0;
    std::unique_ptr<VLDAppDocController> docController;
    platform::Ref<platform::Timer> watchLaunchTimer;
    platform::Ref<platform::Timer> launchLoadCheckTimer;
    platform::Ref<platform::Timer> holdFontsMayHaveChangedTimer;
    platform::Ref<platform::Timer> panelsOpenUpdateTimer;
    platform::Ref<platform::Timer> panelStateUpdateTimer;
    platform::Ref<platform::Timer> hangingDocsTimer;

    std::uint64_t graphicTagCounter = 0;
    std::uint64_t launchCount = 0;
    std::deque<platform::Ref<platform::Object>> hangingDocs;
    std::unique_ptr<VLDAppMenus> appMenus;
    std::unique_ptr<VLDMyMenu> libraryMenus;
};
