/*
 * Drives an application delegate through its launch and checks what the launch does, what it
 * stores and which timers it leaves behind. Hooks installed before the launch stand in for menu,
 * panel, font and quit steps and note when they are reached. The tests advance the loop's clock
 * themselves, so a delay can be checked just short of its end and just past it. Some menus, dash
 * lists and drawing defaults are shared by the process, and several tests clear or restore them at
 * their end.
 */
#include "PlistText.h"
#include "ShellFixture.h"
#include "ShellHooksFake.h"

#include "attributes/VLDTablet.h"
#include "document/VLDDocument.h"
#include "exchange/export/VLDExport.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDDashFunctions.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDTabPanel.h"
#include "shapes/VLDFreehandCreation.h"
#include "text/TextCommandHooks.h"
#include "text/VLDFontPopups.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"
#include "platform/Controls.h"
#include "platform/FontManager.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

// Writes the name of each step as the launch reaches it.
class StepRecorder : public VLDDeferredSyncTarget {
public:
    // The closure keeps a pointer to this recorder and its own copy of the name, so the recorder
    // has to outlive the hooks. The tests declare it before them, and locals are destroyed in
    // reverse order.
    std::function<void()> step(std::string name) {
        return [this, name = std::move(name)] { steps.push_back(name); };
    }
    // As a sync target itself, the recorder puts a flush into the same list as the hook steps, so
    // one comparison shows where the flush falls among them.
    void performDeferredSync(std::string_view) override { steps.push_back("deferred sync"); }
    std::vector<std::string> steps;
};

class VLDAppLaunchTest : public ShellFixture {
protected:
    // Once for the suite is enough, since these hooks belong to the class and not to a delegate:
    // the tab snapping test finds them through textCommandHooks() without making a delegate.
    static void SetUpTestSuite() { VLDAppDelegate::installLowerLayerHooks(); }

    // Launches a new delegate, its hooks set up by prepare first.
    VLDAppDelegate& launch(const std::function<void(VLDAppDelegate&)>& prepare = {}) {
        VLDAppDelegate& app = makeDelegate();
        // An empty function tests false, so launch() without an argument skips this. Running
        // prepare before the first phase lets it hook early steps, or hand in a print request that
        // the launch then finds waiting.
        if (prepare)
            prepare(app);
        app.applicationWillFinishLaunching();
        app.applicationDidFinishLaunching();
        return app;
    }

    void postFontSetChange() {
        platform::NotificationCenter::defaultCenter().postNotificationName(
            platform::kFontSetDidChangeNotification, nullptr);
    }
};

TEST_F(VLDAppLaunchTest, TheLaunchRunsItsStepsInOrder) {
    StepRecorder recorder;
    VLDAppDelegate& app = makeDelegate();
    ShellHooksFake hooks;
    hooks.installOn(app);
    hooks.prepareOpaqueCopyMenuStep = [&] {
        // The panel states are read under the hold-off.
        EXPECT_TRUE(app.holdOffRecordPanelStates());
        recorder.steps.push_back("opaque copy menu");
    };
    hooks.loadFontMapSetNamedStep = [&](const std::string&) {
        // The tag record and launch count were read with the panel states, before the application states.
        EXPECT_EQ(app.nLaunches(), 1u);
        EXPECT_FALSE(app.holdOffRecordPanelStates());
        recorder.steps.push_back("font map set");
    };
    hooks.prepareRecentLayoutsMenuStep = recorder.step("recent layouts");
    hooks.prepareRecentToolbarsMenuStep = recorder.step("recent toolbars");
    hooks.setupMenuWatchStep = recorder.step("menu watch");
    hooks.setupSystemPanelCheckMarkCheckingStep = recorder.step("check marks");
    // The flag is false here and true in the spelling panel step, so launchComplete changes after
    // the file menus are prepared and before that panel is closed.
    hooks.prepareFileMenusStep = [&] {
        EXPECT_FALSE(app.launchComplete());
        recorder.steps.push_back("file menus");
    };
    hooks.releaseFontFamilyMenuStep = recorder.step("release font menu");
    hooks.spellingPanelVisibleAnswer = [] { return true; };
    hooks.closeSpellingPanelStep = [&] {
        EXPECT_TRUE(app.launchComplete());
        recorder.steps.push_back("close spelling panel");
    };
    hooks.prepareTextSpellingMenusStep = [&] {
        recorder.steps.push_back("spelling menus");
        // Queued now, performed by the flush that ends the launch.
        enqueueDeferredPanelSync(&recorder, "sync");
    };
    // Both values are process-wide. They are set here so that the checks at the end read what the
    // launch made of them; afterwards the miter limit goes back to 10, while the precision keeps
    // the launch value.
    platform::BezierPath::setDefaultMiterLimit(10);
    setNumberStringPrecision(5);

    app.applicationWillFinishLaunching();
    app.applicationDidFinishLaunching();
    const std::vector<std::string> expected = {
        "opaque copy menu",     "font map set",   "recent layouts", "recent toolbars",
        "menu watch",           "check marks",    "file menus",     "release font menu",
        "close spelling panel", "spelling menus", "deferred sync",
    };
    // Whole lists are compared, so a step that is missing, repeated or extra fails the test just
    // as a swapped one does.
    EXPECT_EQ(recorder.steps, expected);
    EXPECT_TRUE(app.launchComplete());
    EXPECT_EQ(platform::BezierPath::defaultMiterLimit(), VLDAppDelegate::kLaunchMiterLimit);
    EXPECT_EQ(numberStringPrecision(), VLDAppDelegate::kPropertyListNumberDigits);
    // The watchdog was stopped in time: no launch failure later.
    loop.advance(VLDAppDelegate::kLaunchWatchdogInterval + 1);
    EXPECT_TRUE(alerts.empty());
    platform::BezierPath::setDefaultMiterLimit(10);
}

TEST_F(VLDAppLaunchTest, ALaunchToPrintOnlyPrints) {
    StepRecorder recorder;
    int quits = 0;
    ShellHooksFake hooks;
    launch([&](VLDAppDelegate& app) {
        EXPECT_EQ(
            app.applicationPrintFiles({"/nonexistent/a.vmdraw", "/nonexistent/b.vmdraw"}, PlistValue(), true),
            VLDAppDelegate::kPrintReplyLater);
        // The hooks go in after the print request and before the launch. The recorded ones belong
        // to steps of a normal launch, so an empty list at the end shows that these were left out.
        hooks.installOn(app);
        hooks.grabPanelStatesStep = [&](VLDPanelStates&) { recorder.steps.push_back("panels"); };
        hooks.setupMenuWatchStep = recorder.step("menu watch");
        hooks.releaseFontFamilyMenuStep = recorder.step("font menu");
        hooks.terminateStep = [&quits] { ++quits; };
    });
    // Two files are handled but the program quits once: the count runs out at the second file, and
    // a file that cannot be read lowers it too.
    EXPECT_EQ(quits, 1) << "files that cannot be read count down too";
    EXPECT_TRUE(recorder.steps.empty());
    EXPECT_EQ(loop.timerCount(), 0u) << "no watchdog, tag record or font timer";
    EXPECT_EQ(delegate->nLaunches(), 0u);
    EXPECT_FALSE(delegate->launchComplete());
    loop.advance(VLDAppDelegate::kLaunchWatchdogInterval + 1);
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(storedPanelStates().empty());
}

// Just the begin signal is sent, so nothing stops the watchdog. The clock goes to 0.01 before the
// interval, where no alert may show, then 0.02 further, to 0.01 past it, where a single alert is
// expected.
TEST_F(VLDAppLaunchTest, TheWatchdogReportsALaunchThatDoesNotEnd) {
    VLDAppDelegate& app = makeDelegate();
    app.signalBeginFinishLaunching();
    loop.advance(VLDAppDelegate::kLaunchWatchdogInterval - 0.01);
    EXPECT_TRUE(alerts.empty());
    loop.advance(0.02);
    EXPECT_EQ(alerts, (std::vector<std::string>{"LAUNCH ERROR"}));
}

TEST_F(VLDAppLaunchTest, FontSetChangesRebuildTheFamilyMenuOnceTheyStop) {
    int releases = 0;
    std::vector<double> builds;
    ShellHooksFake hooks;
    hooks.releaseFontFamilyMenuStep = [&] { ++releases; };
    hooks.buildFontFamilyMenuStep = [&] { builds.push_back(now()); };
    launch([&](VLDAppDelegate& app) { app.hooks().menus = &hooks; });
    const double launched = now();
    // The launch's own call is debounced like any other.
    loop.advance(VLDAppDelegate::kFontSetDebounce);
    EXPECT_EQ(builds, (std::vector<double>{launched + VLDAppDelegate::kFontSetDebounce}));

    builds.clear();
    // Counted from here the changes come at 0, 4, 8, 12 and 16. They form one burst because the
    // debounce is longer than the gap of 4, and each change starts the wait again.
    for (int i = 0; i < 5; ++i) {
        postFontSetChange();
        loop.advance(4);
    }
    // The last round advanced by 4 after its change, so the fifth change lies 4 back: 20 - 4 = 16
    // from the start of the burst.
    const double fifth = now() - 4;
    loop.runUntil(fifth + VLDAppDelegate::kFontSetDebounce - 0.01);
    EXPECT_TRUE(builds.empty());
    loop.runUntil(fifth + 3 * VLDAppDelegate::kFontSetDebounce);
    EXPECT_EQ(builds, (std::vector<double>{fifth + VLDAppDelegate::kFontSetDebounce}));
    // One release comes from the launch and five from the changes: releasing is not debounced,
    // building is.
    EXPECT_EQ(releases, 6);
}

TEST_F(VLDAppLaunchTest, TheSharedFamilyMenuIsLetGoOnAFontChangeAndMadeAgainAfterTheQuiet) {
    releaseFontFamilyMenu();
    launch();
    EXPECT_FALSE(fontFamilyMenu());
    loop.advance(VLDAppDelegate::kFontSetDebounce);
    const platform::Ref<platform::Menu> first = fontFamilyMenu();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->numberOfItems(), platform::FontManager::availableFontFamilies().size());

    // A popup opened in the quiet after a change gets a menu at once; the timer makes one more, once.
    postFontSetChange();
    // The old menu is let go at once. The local first still holds a reference to it, so a new menu
    // cannot take over its address and the comparisons below can tell the two apart.
    EXPECT_FALSE(fontFamilyMenu());
    platform::PopUpButton popup;
    installFontFamilyMenuInPopup(popup);
    const platform::Ref<platform::Menu> opened = fontFamilyMenu();
    EXPECT_TRUE(opened && opened != first);
    // A menu made on demand does not cancel the pending timer. The popup's menu stays until just
    // before the debounce ends, and 0.01 past the end the timer has put another in its place.
    loop.advance(VLDAppDelegate::kFontSetDebounce - 0.01);
    EXPECT_EQ(fontFamilyMenu(), opened);
    loop.advance(0.02);
    const platform::Ref<platform::Menu> rebuilt = fontFamilyMenu();
    EXPECT_TRUE(rebuilt && rebuilt != opened);
    loop.advance(3 * VLDAppDelegate::kFontSetDebounce);
    EXPECT_EQ(fontFamilyMenu(), rebuilt);
    releaseFontFamilyMenu();
}

TEST_F(VLDAppLaunchTest, TheLeaderMenuListsTheNamedDashesOnceLaunched) {
    // Installing null empties the class-wide list, so the names found after the launch were put
    // there by it. The same call at the end empties the list again for later tests.
    VLDTextArea::installNamedLeaderDashes(nullptr);
    EXPECT_TRUE(VLDTextArea::leaderDashPatterns().empty());
    launch();
    std::vector<std::string> names;
    for (const platform::Ref<const VLDDashPattern>& dash : VLDTextArea::leaderDashPatterns())
        names.push_back(dash->nameDash().value_or(""));
    // Without this check two empty lists would pass as equal.
    EXPECT_FALSE(names.empty());
    EXPECT_EQ(names, namedDashNames());
    VLDTextArea::installNamedLeaderDashes(nullptr);
}

// Needs no launch: the hook installed for the suite takes the units from the shared panel at each
// call, so a change there shows in the next result. Position 23 becomes 20 in points and 18 in
// inches, which is a quarter inch at 72 points to the inch. The panel's own units are kept first
// and put back last, since other tests share it.
TEST_F(VLDAppLaunchTest, DraggedTabMarkersSnapToTheSharedTabPanelsUnits) {
    const TextCommandHooks* hooks = textCommandHooks();
    ASSERT_NE(hooks, nullptr);
    VLDTabPanel& panel = VLDTabPanel::sharedPanelController();
    const platform::Ref<VLDUnits> kept = panel.fineScale()->unitsFineScale();
    panel.fineScale()->setUnitsFineScale(VLDUnits::points());
    EXPECT_DOUBLE_EQ(hooks->snapTabPosition(23), 20);
    panel.fineScale()->setUnitsFineScale(VLDUnits::inches());
    EXPECT_DOUBLE_EQ(hooks->snapTabPosition(23), 18);
    panel.fineScale()->setUnitsFineScale(kept);
}

// The stored flag and the launch load check end together: 0.01 before the end of the window both
// are still there, and 0.01 past it both are gone.
TEST_F(VLDAppLaunchTest, TheLaunchLoadWindowRemovesTheResetFlag) {
    defaults->setString("YES", kForceResetTextStyleKey);
    launch();
    loop.advance(VLDAppDelegate::kLaunchLoadWindow - 0.01);
    EXPECT_EQ(defaults->stringForKey(kForceResetTextStyleKey), "YES");
    EXPECT_TRUE(VLDAppDelegate::launchLoadCheckActive());
    loop.advance(0.02);
    // The removal is checked twice, in the live defaults and through a second object opened on the
    // same path, so it must have been written out and not just made in memory.
    EXPECT_TRUE(defaults->objectForKey(kForceResetTextStyleKey).isNull());
    EXPECT_FALSE(VLDAppDelegate::launchLoadCheckActive());
    EXPECT_TRUE(platform::UserDefaults(path).objectForKey(kForceResetTextStyleKey).isNull()) << "saved";
}

TEST_F(VLDAppLaunchTest, PanelStatesAreRecordedOncePerBurst) {
    int grabs = 0;
    ShellHooksFake hooks;
    hooks.grabPanelStatesStep = [&](VLDPanelStates& record) {
        ++grabs;
        record.panelState(VLDPanelStates::kZoomPanel).visible = true;
    };
    VLDAppDelegate& app = launch([&](VLDAppDelegate& app) {
        app.hooks().panels = &hooks;
        app.hooks().menus = &hooks;
        // Panels opened by the restore of the panel states ask to be recorded; nothing may come of it.
        hooks.prepareOpaqueCopyMenuStep = [&] {
            // This request comes while the hold-off is on, so it is dropped and not postponed:
            // nothing is pending now, after the launch or a while later.
            app.recordPanelStates();
            EXPECT_FALSE(app.panelStateRecordingPending());
        };
    });
    EXPECT_FALSE(app.panelStateRecordingPending());
    loop.advance(1);
    EXPECT_EQ(grabs, 0);

    // An entry recorded on its own survives the capture.
    VLDAppDelegate::recordPanelState(str("/home/someone/lists"), "ColorListPath");
    // The delay counts from this first request. Twenty requests follow 0.014 apart, the last at
    // 0.266, and the loop ends at 0.28, still inside the delay, so no grab has been made yet.
    const double first = now();
    for (int i = 0; i < 20; ++i) {
        app.recordPanelStates();
        loop.advance(0.014);
    }
    EXPECT_EQ(grabs, 0);
    // If later requests restarted the delay, as font changes do with the menu's, the grab would
    // come 0.266 after this moment and the count would still be 0.
    loop.runUntil(first + VLDAppDelegate::kPanelStateRecordDelay);
    EXPECT_EQ(grabs, 1);
    loop.advance(2);
    EXPECT_EQ(grabs, 1);
    // The capture is merged into the stored dictionary: the panel's flag arrives as the string
    // YES, and the folder entry, which the grab does not supply, is still there.
    const PlistDictionary stored = storedPanelStates();
    EXPECT_EQ(stored.value("zoomPanelVisible"), str("YES"));
    EXPECT_EQ(stored.value("ColorListPath"), str("/home/someone/lists"));
}

TEST_F(VLDAppLaunchTest, SingleEntriesOfBothDictionaries) {
    makeDelegate();
    // Panel states start as a new record's dictionary.
    VLDAppDelegate::recordPanelState(str("Solid"), "GroupEdit");
    // The expected dictionary comes from a fresh record, so it follows changes of the defaults.
    // Writing one entry to an empty store therefore brings the full set of defaults with it.
    PlistDictionary expected = *platform::make<VLDPanelStates>()->propertyListRepresentation().asDictionary();
    expected.set("GroupEdit", str("Solid"));
    EXPECT_EQ(storedPanelStates(), expected);

    // Application states: a removed entry falls back to its registered value.
    const char* key = "AutoCombineText.Tobrenn";
    EXPECT_EQ(VLDAppDelegate::appStateObjectForKey(key), str("YES"));
    // A stored value hides the registered one. Recording a null value removes the stored entry,
    // and the lookup then finds the registered YES again.
    VLDAppDelegate::recordAppState(str("NO"), key);
    EXPECT_EQ(VLDAppDelegate::appStateObjectForKey(key), str("NO"));
    VLDAppDelegate::recordAppState(PlistValue(), key);
    EXPECT_FALSE(defaults->dictionaryForKey(kApplicationStatesKey).contains(key));
    EXPECT_EQ(VLDAppDelegate::appStateObjectForKey(key), str("YES"));
    // The first write stored the registered entries too.
    EXPECT_TRUE(platform::UserDefaults(path)
                    .dictionaryForKey(kApplicationStatesKey)
                    .contains("CheckGrammar.Tobrenn"));
    EXPECT_TRUE(VLDAppDelegate::appStateObjectForKey("Never.Recorded").isNull());
}

TEST_F(VLDAppLaunchTest, RestoredApplicationStates) {
    storeStates({
        {"DragSelect", str("1")},
        {"ToolTipDelay", str("3")},
        {"ArcReport", str("Chord")},
        {"LineReport", str("Sideways")},
        {"DistributeAlongOrder", str("DownUp")},
        {"CircleAndSquareCreate", str("Center Out Create")},
        {"TextTableSeparator", str("5")},
        {"AppAllowTextLink", str("YES")},
        {"GraphicDetailsDrawerEdgePreference.Tobrenn", str("Left")},
        {"ToolbarButtonPairs.Tobrenn", PlistValue::array({str("Pen"), str("PenFine")})},
        // A name that would leave the support folder.
        {"FontMapSetName", str("../../.bashrc")},
    });
    std::string fontMapSet;
    ShellHooksFake hooks;
    hooks.loadFontMapSetNamedStep = [&](const std::string& name) { fontMapSet = name; };
    launch([&](VLDAppDelegate& app) { app.hooks().fontMaps = &hooks; });
    const VLDAppSettings& s = delegate->settings();
    EXPECT_EQ(s.dragSelect, 1);
    EXPECT_EQ(s.toolTipDelay, 3u);
    EXPECT_EQ(s.arcReport, VLDAppSettings::kArcReportChord);
    // Sideways names no line report, and the setting ends as polar.
    EXPECT_EQ(s.lineReport, VLDAppSettings::kLineReportPolar);
    EXPECT_EQ(s.distributeAlongOrder, VLDAppSettings::kDistributeDownUp);
    EXPECT_EQ(s.circleAndSquareCreate, VLDAppSettings::kCenterOutCreate);
    EXPECT_EQ(s.textTableSeparator, 5);
    EXPECT_TRUE(s.allowTextLink);
    EXPECT_EQ(s.gDetailsDrawerEdgePreference, VLDAppSettings::kDrawerEdgeLeft);
    EXPECT_EQ(s.layersDrawerEdgePreference, VLDAppSettings::kDrawerEdgeAuto);
    // The hook sees the name after it was checked: the stored relative path has been replaced by
    // Default before the load step is called.
    EXPECT_EQ(fontMapSet, "Default");
    // Without "OpenPalettesInfo" the file panels start at home with first names.
    EXPECT_EQ(s.openPalettesFile, "Palettes_1");
    EXPECT_EQ(s.openToolbarsFile, "Toolbars_1");
    EXPECT_EQ(s.openMenuKeysFile, "MenuKeys_1");
    EXPECT_EQ(s.openPalettesDirectory, platform::FileLocations::homeFolder().string());
}

TEST_F(VLDAppLaunchTest, TheOpenPalettesInfoRoundTrip) {
    VLDAppDelegate& first = makeDelegate();
    first.settings().openPalettesDirectory = "/home/someone/layouts";
    first.settings().openPalettesFile = "Mine.plist";
    first.settings().recentToolbars = {"/a.plist", "/b.plist"};
    // The number is stored apart from the list, so it must come back as 10 and not as the two
    // entries present.
    first.settings().nRecentToolbars = 10;
    first.settings().freezeToolbarsMenu = true;
    first.recordPersistentOpenDirectories();

    const VLDAppDelegate& second = launch();
    const VLDAppSettings& s = second.settings();
    EXPECT_EQ(s.openPalettesDirectory, "/home/someone/layouts");
    EXPECT_EQ(s.openPalettesFile, "Mine.plist");
    EXPECT_EQ(s.openLibraryDirectory, std::nullopt) << "absent keys clear the folder";
    EXPECT_EQ(s.recentToolbars, (std::vector<std::string>{"/a.plist", "/b.plist"}));
    EXPECT_EQ(s.nRecentToolbars, 10);
    EXPECT_TRUE(s.freezeToolbarsMenu);
    EXPECT_FALSE(s.freezePaletteLayoutsMenu);
}

// The count is 1 in memory as soon as the launch returns, but it reaches the store together with
// the tag counter, when kLaunchTagRecordDelay has passed. Both are kept as decimal strings.
TEST_F(VLDAppLaunchTest, TheLaunchCountAndTheTagCounterAreStoredSoonAfterLaunch) {
    const VLDAppDelegate& app = launch();
    EXPECT_EQ(app.nextGraphicTag(), VLDAppDelegate::kFirstGraphicTag);
    EXPECT_EQ(app.nLaunches(), 1u);
    loop.advance(VLDAppDelegate::kLaunchTagRecordDelay - 0.01);
    EXPECT_TRUE(storedPanelStates().empty());
    loop.advance(0.02);
    EXPECT_EQ(storedPanelStates().value("NLaunches"), str("1"));
    EXPECT_EQ(storedPanelStates().value("NextGraphicID"), str("1129811713"));

    // The next launch counts on.
    EXPECT_EQ(launch().nLaunches(), 2u);
}

} // namespace

TEST_F(VLDAppLaunchTest, TheDXFImportEncodingIsRestoredByItsName) {
    struct Case {
        const char* stored;
        std::uint64_t encoding;
    };
    const Case cases[] = {
        {"Western (Windows Latin 1)", VLDExport::kEncodingWindowsLatin1},
        // A name of no encoding keeps the default.
        {"No Such Encoding", VLDAppSettings{}.dxfImportStringEncoding},
    };
    // Each name is stored before its own launch, since the launch is what reads it. The expected
    // value for the unknown name comes from freshly built settings, so it follows the default if
    // that changes.
    for (const Case& c : cases) {
        storeStates({{"DXFImportTextEncoding", str(c.stored)}});
        launch();
        EXPECT_EQ(delegate->settings().dxfImportStringEncoding, c.encoding) << c.stored;
    }
}

// The two fits differ, 3 and 9, and just the brush is made dynamic, so a mix-up of pencil and
// brush would show. Without a drawing there is no tablet to ask and the built-in values apply.
TEST_F(VLDAppLaunchTest, FreehandStrokesFitWithTheDrawingsTabletSettings) {
    EXPECT_EQ(freehandSettingsOf(nullptr).pencilFit, FreehandSettings{}.pencilFit) << "no drawing: factory";
    const platform::Ref<VLDDocument> drawing = platform::make<VLDDocument>();
    const platform::Ref<VLDTablet> tablet = platform::make<VLDTablet>();
    tablet->setPencilFit(3);
    tablet->setBrushFit(9);
    tablet->setBrushDynamic(true);
    drawing->setVLDTabletSettings(tablet);
    const FreehandSettings settings = freehandSettingsOf(drawing.get());
    EXPECT_EQ(settings.pencilFit, 3);
    EXPECT_EQ(settings.brushFit, 9);
    EXPECT_FALSE(settings.pencilDynamic);
    EXPECT_TRUE(settings.brushDynamic);
}
