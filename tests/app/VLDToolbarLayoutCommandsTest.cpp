/*
 * Checks saving and loading of toolbar layouts, and the menu of recently used ones. Layout tests
 * write property lists into a folder of their own, run the commands on a real toolbar and read
 * back its items, the settings, the alerts and the beep count. The hooks decide whether a
 * drawing's toolbar is in front, which is how a test takes the toolbar away from the commands. The
 * recent list is tested apart from files: a set of paths stands for what can be loaded, and the
 * list itself lives in the settings.
 */
#include "app/VLDToolbarLayoutCommands.h"
#include "app/VLDAppSettings.h"
#include "app/VLDRecentToolbars.h"
#include "app/VLDToolbarLayoutFile.h"
#include "window/VLDToolbarItem.h"
#include "window/VLDWindowToolbar.h"

#include "platform/Menu.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/PropertyListSerialization.h"
#include "platform/SavePanel.h"
#include "platform/Sound.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using RecentToolbars = VLDRecentToolbars;

namespace {

// The identifiers the item makers below can turn into items; for any other name they return
// nullptr.
const std::set<std::string> kKnownItems = {"Tools", "Zoom", "Layers", "Colors"};

PlistValue strings(std::initializer_list<const char*> items) {
    PlistArray list;
    for (const char* item : items)
        list.push_back(PlistValue::string(item));
    return PlistValue::array(std::move(list));
}

// The application's side: the fixture's toolbar while a drawing is main; alerts and recordings kept.
struct ToolbarLayoutTestHooks final : VLDToolbarLayoutHooks {
    // Looks at the flag on each call, so a test can take the toolbar away even while a panel is
    // being answered.
    VLDWindowToolbar* mainDrawingToolbar() const override { return drawingIsMain ? toolbar : nullptr; }
    void recordPersistentOpenDirectories() override { ++records; }
    // Keeps the text instead of showing it, so tests can count the alerts.
    void alert(const platform::ErrorInfo& error) override { alerts.push_back(error.localizedDescription()); }
    // A fixed time keeps the results independent of the clock.
    std::int64_t now() const override { return 0; }
    VLDWindowToolbar* toolbar = nullptr;
    bool drawingIsMain = true;
    std::vector<std::string> alerts;
    int records = 0;
};

struct ToolbarLayoutFixture : ::testing::Test {
    // The process number and the test's name keep runs side by side, and tests in one run, out of
    // each other's files.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("toolbar-layouts-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    VLDAppSettings settings;
    platform::Ref<VLDWindowToolbar> toolbar = platform::make<VLDWindowToolbar>("Drawing");
    ToolbarLayoutTestHooks hooks;
    // This and the two below are other names for the members of hooks, so they must come after it.
    bool& drawingIsMain = hooks.drawingIsMain;
    std::vector<std::string>& alerts = hooks.alerts;
    int& records = hooks.records;
    // Built from settings and hooks, and so declared after both.
    VLDToolbarLayoutCommands commands{settings, hooks};

    ToolbarLayoutFixture() {
        hooks.toolbar = toolbar.get();
        std::filesystem::create_directories(folder);
        // The maker goes in before the identifiers, so that it is there when they are to be made
        // into items.
        toolbar->setItemMaker([](const std::string& identifier, bool) -> platform::Ref<VLDToolbarItem> {
            return kKnownItems.contains(identifier) ? platform::make<VLDToolbarItem>(identifier) : nullptr;
        });
        toolbar->setItemIdentifiers({"Tools", "Zoom"});
        // The count is shared by the process; without the reset, beeps of an earlier test would be
        // added in.
        platform::Sound::resetBeepCount();
    }
    // The panel answers may refer to a test's local variables, which are gone by now, so they are
    // replaced before anything else.
    ~ToolbarLayoutFixture() override {
        answerSavePanelsWith({});
        std::filesystem::remove_all(folder);
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned.
    std::string writeText(const std::string& name, const std::string& text) const {
        std::ofstream(path(name)) << text;
        return path(name);
    }
    // Writes through the application's own writer, with the record under the key the loader looks
    // for.
    std::string writeLayout(const std::string& name, const PlistValue& config) const {
        PlistDictionary root;
        root.set("ToolbarConfig", config);
        EXPECT_TRUE(
            VLDToolbarLayoutFile::write(path(name), PlistValue::dictionary(std::move(root)), nullptr));
        return path(name);
    }
    // The smallest useful record: identifiers and no display mode.
    static PlistValue config(const PlistValue& identifiers) {
        PlistDictionary record;
        record.set("TB Item Identifiers", identifiers);
        return PlistValue::dictionary(std::move(record));
    }
};

} // namespace

TEST(ToolbarLayoutFileTest, AConfigurationWithoutMatchingIdentifiersTakesTheShownItemsInOrder) {
    PlistDictionary bare;
    bare.set("TB Display Mode", PlistValue::string("IconOnly"));
    // The record has no identifiers while two items are shown, so the two are filled in, in the
    // order given; the display mode beside them is kept.
    const PlistValue saved =
        VLDToolbarLayoutFile::configurationWithItems(PlistValue::dictionary(bare), {"Zoom", "Tools"});
    EXPECT_EQ(saved.asDictionary()->find("TB Item Identifiers")->asArray()->size(), 2u);
    EXPECT_EQ(*saved.asDictionary()->find("TB Item Identifiers")->asArray()->at(0).asString(), "Zoom");
    EXPECT_EQ(*saved.asDictionary()->find("TB Display Mode")->asString(), "IconOnly");
    // A count that matches leaves the record as it is.
    PlistDictionary matching;
    // Two saved against two shown: the count decides and the names are not compared, so A and B
    // stay although Zoom and Tools are shown.
    matching.set("TB Item Identifiers", strings({"A", "B"}));
    EXPECT_EQ(
        VLDToolbarLayoutFile::configurationWithItems(PlistValue::dictionary(matching), {"Zoom", "Tools"}),
        PlistValue::dictionary(matching));
}

TEST_F(ToolbarLayoutFixture, ASavedLayoutAppliesBackAndIsRemembered) {
    toolbar->setItemIdentifiers({"Zoom", "Layers", "Tools"});
    toolbar->setDisplayMode(VLDWindowToolbar::DisplayMode::labelOnly);
    // Saving notes the file in two forms: folder and name apart for the next panel, and the full
    // path for the recent list.
    ASSERT_TRUE(commands.saveToolbarLayoutToPath(path("mine.plist")));
    EXPECT_EQ(settings.openToolbarsDirectory, folder.string());
    EXPECT_EQ(settings.openToolbarsFile, "mine.plist");
    EXPECT_EQ(settings.recentToolbars, std::vector<std::string>{path("mine.plist")});

    // Both items and display mode are moved away from what was saved, so that the load has to
    // bring each of them back.
    toolbar->setItemIdentifiers({"Colors"});
    toolbar->setDisplayMode(VLDWindowToolbar::DisplayMode::iconOnly);
    ASSERT_TRUE(commands.loadToolbarWithFile(path("mine.plist"), false));
    EXPECT_EQ(toolbar->itemIdentifiers(), (std::vector<std::string>{"Zoom", "Layers", "Tools"}));
    EXPECT_EQ(toolbar->displayMode(), VLDWindowToolbar::DisplayMode::labelOnly);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ToolbarLayoutFixture, AnAppliedLayoutIsWhatTheNextLaunchShows) {
    // With autosaving on, applying a layout also stores it in the user defaults, which is where
    // the second toolbar finds it.
    toolbar->setAutosavesConfiguration(true);
    PlistDictionary record;
    record.set("TB Item Identifiers", strings({"Layers", "Tools"}));
    record.set("TB Display Mode", PlistValue::string("IconOnly"));
    ASSERT_TRUE(commands.loadToolbarWithFile(
        writeLayout("chosen.plist", PlistValue::dictionary(std::move(record))), true));
    // The next launch's drawing window makes its toolbar afresh from the saved configuration.
    const platform::Ref<VLDWindowToolbar> next = platform::make<VLDWindowToolbar>("Drawing");
    next->setItemMaker([](const std::string& identifier, bool) -> platform::Ref<VLDToolbarItem> {
        return kKnownItems.contains(identifier) ? platform::make<VLDToolbarItem>(identifier) : nullptr;
    });
    next->setAutosavesConfiguration(true);
    // These are the items to fall back on; they differ from the chosen layout, so seeing them
    // would mean that nothing was stored.
    next->loadConfiguration({"Tools", "Zoom"});
    // The defaults outlast the test, so both keys are removed, but not until loadConfiguration has
    // read them.
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(VLDWindowToolbar::configurationKey("Drawing"));
    defaults.removeObjectForKey(VLDWindowToolbar::displayModeKey("Drawing"));
    EXPECT_EQ(next->itemIdentifiers(), (std::vector<std::string>{"Layers", "Tools"}));
    EXPECT_EQ(next->displayMode(), VLDWindowToolbar::DisplayMode::iconOnly);
}

TEST_F(ToolbarLayoutFixture, WithoutADrawingWindowInFrontNothingIsSavedOrApplied) {
    // The file itself is in order, so the missing toolbar is the one reason left for the load to
    // fail.
    const std::string good = writeLayout("good.plist", config(strings({"Layers"})));
    drawingIsMain = false;
    EXPECT_FALSE(commands.saveToolbarLayoutToPath(path("none.plist")));
    EXPECT_FALSE(std::filesystem::exists(path("none.plist")));
    // The refused save tells the user by an alert, before the load is tried.
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(commands.loadToolbarWithFile(good, true));
    // The count covers both calls: the save and the load together give one beep.
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_EQ(toolbar->itemIdentifiers(), (std::vector<std::string>{"Tools", "Zoom"}));
    EXPECT_TRUE(settings.recentToolbars.empty());
}

TEST_F(ToolbarLayoutFixture, BadFilesChangeNothingAndBeep) {
    // The cases fail at different depths: text that is no property list, an array as the root, no
    // configuration, a configuration of the wrong type, no file at all, and a folder.
    const std::string cases[] = {
        writeText("text.plist", "these are not the toolbars"),
        writeText("array.plist", "(1, 2, 3)"),
        writeText("noconfig.plist", "{ ToolbarVersion = 8; }"),
        writeText("stringconfig.plist", "{ ToolbarConfig = \"Tools\"; }"),
        path("missing.plist"),
        folder.string(),
    };
    for (const std::string& file : cases) {
        // Alerts and beeps start from zero for each file, so the 1 expected below belongs to this
        // file alone.
        alerts.clear();
        platform::Sound::resetBeepCount();
        EXPECT_FALSE(commands.loadToolbarWithFile(file, true)) << file;
        EXPECT_EQ(platform::Sound::beepCount(), 1) << file;
        EXPECT_EQ(alerts.size(), 1u) << file;
        // A load that fails must do so before it touches the toolbar, so the fixture's two items
        // are still there.
        EXPECT_EQ(toolbar->itemIdentifiers(), (std::vector<std::string>{"Tools", "Zoom"})) << file;
    }
    // Having no path at all is a failure too, not a crash. The recent list is checked last, so it
    // covers all the cases above.
    EXPECT_FALSE(commands.loadToolbarWithFile(std::nullopt, true));
    EXPECT_TRUE(settings.recentToolbars.empty());
}

TEST_F(ToolbarLayoutFixture, OnlyKnownItemsOfTheRightKindAreShownAndTheUserIsTold) {
    // Of the four entries, Teleporter has no item and 4 is no string. Colors and Tools remain, in
    // their order.
    PlistArray mixed{PlistValue::string("Colors"), PlistValue::string("Teleporter"), PlistValue::integer(4),
                     PlistValue::string("Tools")};
    PlistDictionary record;
    record.set("TB Item Identifiers", PlistValue::array(mixed));
    // Neither this mode nor the "maybe" below can be understood; such values are passed over and
    // the rest of the layout still applies.
    record.set("TB Display Mode", PlistValue::string("Sideways"));
    record.set("TB Is Shown", PlistValue::string("maybe"));
    ASSERT_TRUE(
        commands.loadToolbarWithFile(writeLayout("mixed.plist", PlistValue::dictionary(record)), true));
    EXPECT_EQ(toolbar->itemIdentifiers(), (std::vector<std::string>{"Colors", "Tools"}));
    EXPECT_EQ(toolbar->displayMode(), VLDWindowToolbar::DisplayMode::iconAndLabel);
    EXPECT_TRUE(toolbar->isVisible());
    // Several values were bad, yet the user gets one alert for the whole file.
    EXPECT_EQ(alerts.size(), 1u);
    // A record whose identifiers are no list keeps the items shown.
    PlistDictionary other;
    other.set("TB Item Identifiers", PlistValue::string("Zoom"));
    // The load still counts as done: identifiers of the wrong type are left out rather than making
    // the file fail.
    ASSERT_TRUE(
        commands.loadToolbarWithFile(writeLayout("other.plist", PlistValue::dictionary(other)), true));
    EXPECT_EQ(toolbar->itemIdentifiers(), (std::vector<std::string>{"Colors", "Tools"}));
}

TEST_F(ToolbarLayoutFixture, TheOpenPanelsFirstChoiceCountsAndAFolderFails) {
    const std::string good = writeLayout("good.plist", config(strings({"Layers"})));
    // The folder is first and the good file second; the load must fail on the first and not go on
    // to the next.
    std::vector<std::filesystem::path> chosen{folder, good};
    answerSavePanelsWith([&chosen](platform::SavePanel& panel) {
        EXPECT_TRUE(panel.isOpenPanel());
        return std::optional<std::vector<std::filesystem::path>>(chosen);
    });
    commands.loadToolbarLayout();
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_EQ(toolbar->itemIdentifiers(), (std::vector<std::string>{"Tools", "Zoom"}));
    // The toolbar in front when the command was chosen takes the file, whatever is in front after the panel.
    chosen = {good, folder};
    answerSavePanelsWith([&chosen, this](platform::SavePanel&) {
        // Runs while the panel is open, so mainDrawingToolbar() gives nullptr from here on. The
        // load works only if the toolbar was fetched before the panel was shown.
        drawingIsMain = false;
        return std::optional<std::vector<std::filesystem::path>>(chosen);
    });
    commands.loadToolbarLayout();
    EXPECT_EQ(toolbar->itemIdentifiers(), std::vector<std::string>{"Layers"});
    // The folder in second place is neither loaded nor remembered, and causes no failure.
    EXPECT_EQ(settings.recentToolbars, std::vector<std::string>{good});
    EXPECT_EQ(settings.openToolbarsFile, "good.plist");
}

namespace {

// No file is opened here: loadable answers whether a path loads, and changes counts how often the
// list reports a change.
struct RecentToolbarsFixture : ::testing::Test {
    VLDAppSettings settings;
    std::set<std::string> loadable;
    int changes = 0;
    // Both callbacks use members of this fixture, which are therefore declared above it.
    RecentToolbars recent{settings, [this](const std::string& path) { return loadable.contains(path); },
                          [this] { ++changes; }};
    platform::Ref<platform::Menu> menu = platform::make<platform::Menu>("Recent Toolbars");

    RecentToolbarsFixture() {
        settings.openToolbarsDirectory = "/bars";
        recent.setMenu(menu.get());
    }
    std::vector<std::string>& list() { return settings.recentToolbars; }
    static std::string file(int i) { return "/bars/T" + std::to_string(i) + ".plist"; }
    // Both ends are included and the last one used ends up in front: use(1, 3) gives T3, T2, T1.
    void use(int first, int last) {
        for (int i = first; i <= last; ++i)
            recent.updateWithFilename(file(i));
    }
    platform::MenuItem* item(std::int64_t tag) const { return menu->itemWithTag(tag); }
};

} // namespace

TEST_F(RecentToolbarsFixture, TheLatestComesFirstWithoutKeysAndFiveMoreAreKept) {
    use(1, 12);
    // Twelve uses leave ten entries, the five shown and five more, so T1 and T2 have dropped out.
    ASSERT_EQ(list().size(), 10u);
    EXPECT_EQ(list().front(), file(12));
    EXPECT_EQ(item(RecentToolbars::kFirstRecentItemTag)->title(), "T12");
    EXPECT_TRUE(item(RecentToolbars::kFirstRecentItemTag)->keyEquivalent().empty());
    // The shown items have the tags from +0 to +4, so +5 is the first that must not be there.
    EXPECT_EQ(item(RecentToolbars::kFirstRecentItemTag + 5), nullptr);
    EXPECT_GT(changes, 0);
}

TEST_F(RecentToolbarsFixture, AFrozenFullListNeverTakesANewFile) {
    // With ten shown, fifteen uses are more than enough to fill the list before it is frozen.
    settings.nRecentToolbars = 10;
    use(1, 15);
    recent.freezeAction();
    const std::vector<std::string> before = list();
    recent.updateWithFilename("/bars/new.plist");
    EXPECT_EQ(list(), before);
    // A frozen list short of the shown count takes it at the end.
    recent.clearAction();
    EXPECT_FALSE(settings.freezeToolbarsMenu);
    use(1, 2);
    recent.freezeAction();
    // Two entries are fewer than the ten shown, so there is room, but the order is frozen: the new
    // file goes to the back, behind T2 and T1.
    recent.updateWithFilename("/bars/new.plist");
    EXPECT_EQ(list().back(), "/bars/new.plist");
    EXPECT_EQ(item(RecentToolbars::kFreezeItemTag)->state(), platform::ControlState::on);
    EXPECT_FALSE(item(RecentToolbars::kClearItemTag)->isEnabled());
}

TEST_F(RecentToolbarsFixture, AnEntryThatNoLongerLoadsDropsOutAndFewerStopsAtFive) {
    use(1, 3);
    // The list is T3, T2, T1, and T3 alone still loads.
    loadable = {file(3)};
    recent.recentAction(0);
    EXPECT_EQ(list().size(), 3u);
    // Index 1 is T2, which fails to load and is taken out; T1 moves up.
    recent.recentAction(1);
    EXPECT_EQ(list(), (std::vector<std::string>{file(3), file(1)}));
    // Past the end of the list: nothing is loaded and nothing removed.
    recent.recentAction(7);
    EXPECT_EQ(list().size(), 2u);
    EXPECT_FALSE(item(RecentToolbars::kFewerItemTag)->isEnabled());
    // One step up and two down: the extra step must not take the count below five.
    recent.moreAction();
    recent.fewerAction();
    recent.fewerAction();
    EXPECT_EQ(settings.nRecentToolbars, 5);
}
