/*
 * Takes the application delegate from construction through launch to termination. The constructor
 * publishes the shared instance, builds the menus and restores the first states;
 * applicationWillFinishLaunching() adds the document controller, and
 * applicationDidFinishLaunching() either prints the stored files or restores panels and states and
 * sets up the menus. One-shot timers on runLoop carry the later work: the launch watchdog, the end
 * of the launch-load window and the delayed font menu build. Hooks in shellHooks may be null, and
 * the step that needs one is then skipped.
 */
#include "app/VLDAppDelegate.h"

#include "app/VLDAppDocController.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMyMenu.h"
#include "app/VLDShellDocuments.h"
#include "app/VLDShellPasteboardHooks.h"
#include "app/VLDShellSpellingHooks.h"
#include "app/VLDShellWindowHooks.h"
#include "attributes/VLDAttributePlists.h"
#include "document/VLDDisplayDetails.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDTimeFormat.h"
#include "panels/VLDDashFunctions.h"
#include "preferences/VLDCopyPastePref.h"
#include "text/VLDTextArea.h"

#include "platform/Alert.h"
#include "platform/BezierPath.h"
#include "platform/FileLocations.h"
#include "platform/FontManager.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"

#include <atomic>
#include <filesystem>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// The built-in tool libraries among the program's resources.
constexpr std::string_view kToolLibrariesFolder = "ToolLibraries";

VLDAppDelegate* sharedDelegate = nullptr;

// Open from process start until the launch-load window has passed.
std::atomic<bool> launchLoadWindowOpen{true};

// When makeObject() returns null the key is left out of the dictionary rather than stored with an
// empty value.
void registerObjectDefault(PlistDictionary& defaults, std::string_view key, VLDAppSettingsObjectKind kind) {
    if (const Ref<VLDAppSettingsObject> factory = VLDAppSettings::makeObject(kind))
        defaults.set(std::string(key), factory->propertyListRepresentation());
}

} // namespace

void VLDAppDelegate::registerApplicationStateDefaults() {
    PlistDictionary defaults;
    registerObjectDefault(defaults, "ExportParameters.Tobrenn", VLDAppSettingsObjectKind::exportParameters);
    defaults.set("CheckSpellingWhileTyping.Tobrenn", yesNoPropertyValue(false));
    defaults.set("AutoCombineText.Tobrenn", yesNoPropertyValue(true));
    defaults.set("CheckGrammar.Tobrenn", yesNoPropertyValue(false));
    const PlistValue automaticEdge = PlistValue::string(
        VLDAppSettings::nameWithDrawerEdgePreference(VLDAppSettings::kDrawerEdgeAuto, false));
    defaults.set("LayersDrawerEdgePreference.Tobrenn", automaticEdge);
    defaults.set("GraphicDetailsDrawerEdgePreference.Tobrenn", automaticEdge);
    registerObjectDefault(defaults, "DefaultNumerate.Tobrenn", VLDAppSettingsObjectKind::numerate);
    defaults.set("DefaultDisplayGraphicDetails.Tobrenn",
                 platform::make<VLDDisplayDetails>()->propertyListRepresentation());
    if (const PlistValue timeFormat = platform::make<VLDTimeFormat>()->propertyListRepresentation();
        !timeFormat.isNull())
        defaults.set("DefaultTimeFormat.Tobrenn", timeFormat);
    defaults.set(platform::PlistKey::constant(kCopyPastePrefStateKey),
                 platform::make<VLDCopyPastePref>()->propertyListRepresentation());
    // The values are registered as one dictionary under kApplicationStatesKey, not as separate
    // top-level entries, so a reader needs the outer key first and then the inner one.
    stateDefaults().registerDefaults(
        {{std::string(kApplicationStatesKey), PlistValue::dictionary(std::move(defaults))}});
}

VLDAppDelegate::VLDAppDelegate() : VLDAppDelegate(platform::RunLoop::main()) {}

VLDAppDelegate::VLDAppDelegate(platform::RunLoop& loop) : runLoop(loop) {
    setReverseCompatible(VLDAppSettings::kReverseCompatibleMobileFriendly);
    // Set before the hooks and menus are built, so that code they run can already reach this
    // object through shared().
    sharedDelegate = this;
    installAppHooks();
    appMenus = std::make_unique<VLDAppMenus>(*this, runLoop);
    libraryMenus = std::make_unique<VLDMyMenu>();
    libraryMenus->setFolders(platform::FileLocations::applicationSupportFolder(),
                             resourceFolder().empty() ? std::filesystem::path()
                                                      : std::filesystem::path(resourceFolder()) / kToolLibrariesFolder);
    // The menus get the address of the setting, not a copy. appSettings must therefore outlive
    // libraryMenus, which the destructor resets explicitly before members are destroyed.
    libraryMenus->setOpenLibraryDirectory(&appSettings.openLibraryDirectory);
    restoreAppStatesAtInit();
}

// Timer actions and the font observer capture this, so both are cut off here; one that fired later
// would call into a destroyed object.
VLDAppDelegate::~VLDAppDelegate() {
    appMenus.reset();
    libraryMenus.reset();
    for (Ref<platform::Timer>* timer :
         {&watchLaunchTimer, &launchLoadCheckTimer, &holdFontsMayHaveChangedTimer, &panelsOpenUpdateTimer,
          &panelStateUpdateTimer, &hangingDocsTimer})
        if (*timer)
            (*timer)->invalidate();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // A delegate constructed later has already taken over the pointer, and destroying the older
    // one must not clear it.
    if (sharedDelegate == this)
        sharedDelegate = nullptr;
}

VLDAppDelegate* VLDAppDelegate::shared() {
    return sharedDelegate;
}

// The timer fires once. Callers keep the returned reference so that they can invalidate it, and
// the actions started in this file set that member back to null when they run.
Ref<platform::Timer> VLDAppDelegate::scheduleTimer(double interval, std::function<void()> action) {
    Ref<platform::Timer> timer = platform::Timer::timerWithTimeInterval(
        interval, false, [action = std::move(action)](platform::Timer&) { action(); });
    runLoop.addTimer(timer);
    return timer;
}

void VLDAppDelegate::applicationWillFinishLaunching() {
    // A repeated call keeps the existing controller.
    if (!docController) {
        docController = std::make_unique<VLDAppDocController>();
        docController->setVLDAppDelegate(this);
    }
}

void VLDAppDelegate::applicationDidFinishLaunching() {
    // Process-wide values the rest of the launch and every later drawing rely on.
    setNumberStringPrecision(kPropertyListNumberDigits);
    platform::BezierPath::setDefaultMiterLimit(kLaunchMiterLimit);
    setHandleOutlineColor(platform::Color::black());
    // A launch to print only prints and quits: no watchdog, panels, menus or palettes.
    if (printOnLaunchFilenames && !printOnLaunchFilenames->empty()) {
        printOnLaunch();
        return;
    }
    // The watchdog starts before the restoring work and is stopped by signalEndFinishLaunching(),
    // so the steps between the two calls are what it covers.
    signalBeginFinishLaunching();
    installUserInterfaceTheme();
    // Restoring opens panels, which ask for their states to be recorded; that would only write back
    // what is being read.
    holdOffPanelRecording = true;
    restorePanelStates();
    holdOffPanelRecording = false;
    restoreAppStates();
    // The tab markers' leader menu lists the dashes panel's named patterns as they are when it opens.
    VLDTextArea::installNamedLeaderDashes([] { return namedDashPatterns(); });
    if (shellHooks.menus)
        shellHooks.menus->setupMenuWatch();
    if (shellHooks.windows)
        shellHooks.windows->setupSystemPanelCheckMarkChecking();
    updateTextTableSeparatorMenu();
    if (shellHooks.menus)
        shellHooks.menus->prepareFileMenus();
    // Registered with this as the observer, which is the key the destructor uses to remove it.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::kFontSetDidChangeNotification, nullptr,
        [this](const platform::Notification&) { fontSetChanged(); });
    // Called directly because no notification is needed for the first font family menu: this
    // schedules its build like a later font change would.
    fontSetChanged();
    // From here on, print requests are carried out at once instead of being stored for
    // printOnLaunch().
    launchCompleted = true;
    signalEndFinishLaunching();
    if (shellHooks.spelling && shellHooks.spelling->spellingPanelVisible()) {
        shellHooks.spelling->closeSpellingPanel();
        if (shellHooks.menus)
            shellHooks.menus->prepareTextSpellingMenus();
    }
    flushDeferredPanelSync();
}

bool VLDAppDelegate::launchLoadCheckActive() {
    return launchLoadWindowOpen.load();
}

void VLDAppDelegate::setLaunchLoadCheckActive(bool active) {
    launchLoadWindowOpen = active;
}

void VLDAppDelegate::signalBeginFinishLaunching() {
    watchLaunchTimer = scheduleTimer(kLaunchWatchdogInterval, [this] { launchFailed(); });
}

// Ends the watchdog and starts the launch-load window, which thus lasts kLaunchLoadWindow from the
// end of launching, not from process start.
void VLDAppDelegate::signalEndFinishLaunching() {
    if (watchLaunchTimer)
        watchLaunchTimer->invalidate();
    watchLaunchTimer = nullptr;
    launchLoadCheckTimer = scheduleTimer(kLaunchLoadWindow, [this] { launchLoadCheckDone(); });
}

// Runs when the watchdog fires before the launch has ended. It reports the failure and returns; it
// does not quit the program.
void VLDAppDelegate::launchFailed() {
    watchLaunchTimer = nullptr;
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::critical);
    alert->setMessageText(localizedAppString("LAUNCH ERROR"));
    alert->setInformativeText(
        localizedAppString("Velonmar failed to launch. Post Launch internal integrity check failed."));
    alert->runModal();
}

void VLDAppDelegate::launchLoadCheckDone() {
    platform::UserDefaults& defaults = stateDefaults();
    // The key is removed only after the window has passed. A run that ends earlier leaves it in
    // the defaults, where the next launch can still find it.
    defaults.removeObjectForKey(kForceResetTextStyleKey);
    defaults.synchronize();
    launchLoadCheckTimer = nullptr;
    setLaunchLoadCheckActive(false);
}

// Gathers a burst of font changes into one menu build, since each call cancels the pending timer
// and starts a new one. With d for kFontSetDebounce, changes at 0, 0.4d and 0.8d give a single
// build at 1.8d. The old menu is released at once, so it is not used while the new one is pending.
void VLDAppDelegate::fontSetChanged() {
    if (holdFontsMayHaveChangedTimer)
        holdFontsMayHaveChangedTimer->invalidate();
    if (shellHooks.menus)
        shellHooks.menus->releaseFontFamilyMenu();
    holdFontsMayHaveChangedTimer = scheduleTimer(kFontSetDebounce, [this] { callFontSetMayHaveChanged(); });
}

void VLDAppDelegate::callFontSetMayHaveChanged() {
    holdFontsMayHaveChangedTimer = nullptr;
    if (shellHooks.menus)
        shellHooks.menus->buildFontFamilyMenu();
}

// The order matters: pending pasteboards are dealt with and the open drawings recorded while the
// documents are still there, and the terminate hook comes last because it ends the program.
void VLDAppDelegate::vmdrawTerminate() {
    if (shellHooks.pasteboards)
        shellHooks.pasteboards->punchPendingPasteboards();
    if (docController)
        docController->buildOpenAtTerminateDocConfigDicts(openDrawingDocuments());
    if (shellHooks.windows)
        shellHooks.windows->terminate();
}
