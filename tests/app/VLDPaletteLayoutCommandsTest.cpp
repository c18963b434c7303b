/*
 * Checks saving, loading and hiding palette layouts against fake panels and a fake window stack. A
 * test shows some panels through the fixture, runs a command, then reads the outcome from the
 * panels, the stack, the settings and the counters in the hooks. The commands, the stacking order
 * and the arrangement are built on the same fakes, so what one of them changes the others see.
 * Layout files go to a temporary folder that lasts for one test.
 */
#include "ArrangedPanelFakes.h"
#include "TestTempPath.h"

#include "app/VLDAppSettings.h"
#include "app/VLDPaletteLayoutCommands.h"
#include "app/VLDPaletteLayoutFile.h"

#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using platform::PlistValue;
using platform::Point;
using Record = VLDPanelStates;

namespace {

// The window system over the fake panels: every loaded panel's window, stacked as shown and ordered.
class PanelWindowServer : public VLDWindowServer {
public:
    explicit PanelWindowServer(FakeArrangedPanels& panels) : panels(panels) {}
    // Lists full forms before mini forms, whatever the stacking, and leaves out a panel whose
    // window is null.
    std::vector<VLDOrderedWindow*> applicationWindows() const override {
        std::vector<VLDOrderedWindow*> all;
        for (const auto& family : {&panels.full, &panels.mini})
            for (const auto& panel : *family)
                if (VLDOrderedWindow* window = panel->orderedWindow())
                    all.push_back(window);
        return all;
    }
    // Reads the stack, not the panels. Nothing in this class removes a window when it closes, so a
    // hidden window can still be listed here.
    std::vector<std::int64_t> windowNumbersFrontToBack() const override {
        std::vector<std::int64_t> numbers;
        for (const VLDOrderedWindow* window : stack)
            numbers.push_back(window->windowNumber());
        return numbers;
    }
    void orderFront(VLDOrderedWindow& window) override {
        // Erasing first makes a window that is already stacked move instead of appearing twice.
        // For a new window the erase does nothing.
        std::erase(stack, &window);
        stack.insert(stack.begin(), &window);
    }
    // Puts the window directly behind the other one: with A, B, C front to back, ordering C below
    // A gives A, C, B. The position is looked up after the erase because erasing shifts the
    // entries. The window named by above has to be in the stack already.
    void orderBelow(VLDOrderedWindow& window, VLDOrderedWindow& above) override {
        std::erase(stack, &window);
        stack.insert(std::find(stack.begin(), stack.end(), &above) + 1, &window);
    }
    // Does nothing because the tests here count beeps through platform::Sound.
    void beep() override {}

    // Held by reference, so the panels must outlive the server.
    FakeArrangedPanels& panels;
    std::vector<VLDOrderedWindow*> stack;
};

struct LayoutCommandsFixture : ::testing::Test {
    // Members are built in the order they are declared and the later ones take the earlier ones,
    // so panels, server, order, arrangement, settings and hooks have to stay ahead of commands.
    FakeArrangedPanels panels;
    PanelWindowServer server{panels};
    VLDPaletteOrder order{server};
    VLDPanelArrangement arrangement{panels};
    VLDAppSettings settings;
    // The application's side: recordings and rearrangements counted, alerts kept, no libraries open.
    struct Hooks final : VLDPaletteLayoutHooks {
        void recordPersistentOpenDirectories() override { ++records; }
        platform::PlistValue openLibsArray() const override { return {}; }
        void alert(const platform::ErrorInfo& error) override {
            alerts.push_back(error.localizedDescription());
        }
        void enqueuePrepareMenus() override {}
        void panelsRearranged() override { ++rearranged; }
        // A fixed time of 0 makes the save date in a written layout predictable: 1970-01-01
        // 00:00:00 +0000.
        std::int64_t now() const override { return 0; }
        std::vector<std::string> alerts;
        int records = 0;
        int rearranged = 0;
    } hooks;
    // These references give the tests short names for the hooks' members, and so must be declared
    // after hooks.
    std::vector<std::string>& alerts = hooks.alerts;
    int& records = hooks.records;
    int& rearranged = hooks.rearranged;
    VLDPaletteLayoutCommands commands{order, arrangement, settings, hooks};
    std::string folder = uniqueTempPath("layouts");

    LayoutCommandsFixture() {
        std::filesystem::create_directories(folder);
        // The beep count is shared by the whole process, so beeps from an earlier test would
        // otherwise carry over.
        platform::Sound::resetBeepCount();
    }
    ~LayoutCommandsFixture() override { std::filesystem::remove_all(folder); }

    // Brings the panel to the front last, so the most recently shown one leads the stack: showing
    // grid, chart and zoom gives zoom, chart, grid.
    void show(Record::Panel which, Point origin) {
        FakeArrangedPanel& panel = panels.live(which);
        panel.showWindow();
        panel.moveFrameOrigin(origin);
        server.orderFront(*panel.orderedWindow());
    }
    // Binary mode keeps the text byte for byte. The stream is a temporary that closes at the end
    // of its statement, so the file is complete before its path is returned.
    std::string write(const std::string& name, std::string_view text) {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::vector<VLDOrderedWindow*> frontToBack() const { return server.stack; }
};

std::string fixture(const char* name) {
    return std::string(VELONMAR_FIXTURES_DIR) + "/app/" + name;
}

} // namespace

TEST_F(LayoutCommandsFixture, SavingAndLoadingThreePanelsRestoresPlacesAndStacking) {
    show(Record::kGridPanel, {10, 10});
    show(Record::kChartPanel, {200, 10});
    show(Record::kZoomPanel, {400, 10});
    const std::string path = folder + "/three.plist";
    ASSERT_TRUE(commands.savePalettesLayoutToPath(path));
    // The open layout is kept by its file name alone, while the recent list keeps the full path.
    EXPECT_EQ(settings.openPalettesFile, "three.plist");
    EXPECT_EQ(settings.recentPaletteLayouts, std::vector<std::string>{path});
    PlistValue root;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile(path, &root, nullptr, nullptr));
    EXPECT_EQ(root["PaletteLayoutVersion"].stringValue(), "8.0");
    EXPECT_EQ(root["PaletteLayoutSaveDate"].stringValue(), "1970-01-01 00:00:00 +0000");

    const std::vector<VLDOrderedWindow*> saved = frontToBack();
    // Rearranged and restacked, then loaded back.
    panels.live(Record::kGridPanel).moveFrameOrigin({600, 600});
    panels.live(Record::kChartPanel).close();
    // With the grid moved and brought to the front and the chart closed, the load has to undo a
    // change of place, of visibility and of stacking.
    server.orderFront(*panels.live(Record::kGridPanel).orderedWindow());
    ASSERT_TRUE(commands.loadPalettesLayoutWithFile(path, false));
    // One in total, so the save before did not count as a rearrangement.
    EXPECT_EQ(rearranged, 1);
    EXPECT_EQ(panels.live(Record::kGridPanel).frameOrigin(), (Point{10, 10}));
    EXPECT_TRUE(panels.live(Record::kChartPanel).isVisible());
    EXPECT_EQ(frontToBack(), saved);
}

TEST_F(LayoutCommandsFixture, AHandWrittenLayoutShowsItsPanelsAndIgnoresAHiddenOrder) {
    ASSERT_TRUE(commands.loadPalettesLayoutWithFile(fixture("palette-layout-grid-and-zoom.plist"), true));
    EXPECT_EQ(panels.live(Record::kGridPanel).frameOrigin(), (Point{300, 400}));
    EXPECT_EQ(panels.live(Record::kGridPanel).window.windowFrame.size.height, 90);
    EXPECT_EQ(panels.live(Record::kGridPanel).tab, 2);
    EXPECT_FALSE(panels.live(Record::kArrangePalette).isVisible());
    // The stack starts empty here, so this order comes from the file alone: zoom in front of grid.
    EXPECT_EQ(frontToBack(),
              (std::vector<VLDOrderedWindow*>{panels.live(Record::kZoomPanel).orderedWindow(),
                                              panels.live(Record::kGridPanel).orderedWindow()}));
    EXPECT_EQ(settings.recentPaletteLayouts.size(), 1u);
}

TEST_F(LayoutCommandsFixture, ValuesOfTheWrongKindReadAsMissing) {
    panels.live(Record::kGridPanel).setPanelOrigin({5, 5});
    ASSERT_TRUE(commands.loadPalettesLayoutWithFile(fixture("palette-layout-wrong-types.plist"), false));
    // "Visible" must be the text YES: a boolean is not.
    EXPECT_FALSE(panels.live(Record::kGridPanel).isVisible());
    EXPECT_FALSE(panels.live(Record::kZoomPanel).isVisible());
    // The tool palette shows; its origin beyond every number is refused and the default kept.
    const platform::Ref<Record> fresh = platform::make<Record>();
    EXPECT_TRUE(panels.live(Record::kToolPanel).isVisible());
    EXPECT_EQ(panels.live(Record::kToolPanel).frameOrigin(), fresh->panelState(Record::kToolPanel).topLeft);
}

TEST_F(LayoutCommandsFixture, AFileThatHoldsNoLayoutBeepsShowsWhyAndKeepsTheArrangement) {
    show(Record::kGridPanel, {10, 10});
    struct Case {
        const char* name;
        std::string text;
    };
    // The cases run from text that does not parse to well-formed lists without a usable layout.
    // The last one would parse, but its padding alone is kMaxFileBytes long, so the markup before
    // it takes the file past the limit.
    const Case cases[] = {
        {"not a property list", "Grid = visible"},
        {"empty", ""},
        {"root is an array", "<plist version=\"1.0\"><array/></plist>"},
        {"no layout",
         "<plist version=\"1.0\"><dict><key>PaletteLayoutVersion</key><string>8</string></dict></plist>"},
        {"layout is text",
         "<plist version=\"1.0\"><dict><key>PaletteLayoutInformation</key><string>x</string>"
         "</dict></plist>"},
        {"truncated", "<plist version=\"1.0\"><dict><key>PaletteLayoutInformation</key><dict>"},
        {"too large",
         "<plist version=\"1.0\"><dict><key>PaletteLayoutInformation</key><dict/></dict></plist>" +
             std::string(VLDPaletteLayoutFile::kMaxFileBytes, ' ')},
    };
    for (const Case& c : cases) {
        // Counts are taken before each load and compared after it, so each case must add exactly
        // one beep and one alert of its own. The same bad.plist is overwritten each time.
        const std::size_t shown = alerts.size();
        const int beeps = platform::Sound::beepCount();
        EXPECT_FALSE(commands.loadPalettesLayoutWithFile(write("bad.plist", c.text), true)) << c.name;
        EXPECT_EQ(platform::Sound::beepCount(), beeps + 1) << c.name;
        EXPECT_EQ(alerts.size(), shown + 1) << c.name;
        EXPECT_TRUE(panels.live(Record::kGridPanel).isVisible()) << c.name;
        // A rejected file must leave the shown grid where it was, so a load may not close or move
        // panels before it knows that the file holds a layout.
        EXPECT_EQ(panels.live(Record::kGridPanel).frameOrigin(), (Point{10, 10})) << c.name;
    }
    EXPECT_TRUE(settings.recentPaletteLayouts.empty());
    // No path at all is also reported as a failed load.
    EXPECT_FALSE(commands.loadPalettesLayoutWithFile(std::nullopt, true));
}

TEST_F(LayoutCommandsFixture, ASaveThatCannotBeWrittenShowsTheErrorAndChangesNoRecentEntry) {
    show(Record::kGridPanel, {10, 10});
    // The parent folders do not exist, so the file cannot be created. The settings may change only
    // after a successful write, which is why both the recent list and the open file stay unset.
    EXPECT_FALSE(commands.savePalettesLayoutToPath(folder + "/missing/folder/x.plist"));
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(settings.recentPaletteLayouts.empty());
    EXPECT_FALSE(settings.openPalettesFile);
}

TEST_F(LayoutCommandsFixture, SavingAListedLayoutMovesItToTheFrontAndADeletedOneDropsOut) {
    show(Record::kGridPanel, {10, 10});
    const std::string first = folder + "/first.plist";
    const std::string second = folder + "/second.plist";
    ASSERT_TRUE(commands.savePalettesLayoutToPath(first));
    ASSERT_TRUE(commands.savePalettesLayoutToPath(second));
    // Saving first again moves its entry instead of adding a third: second, first becomes first,
    // second.
    ASSERT_TRUE(commands.savePalettesLayoutToPath(first));
    EXPECT_EQ(settings.recentPaletteLayouts, (std::vector<std::string>{first, second}));
    std::filesystem::remove(second);
    const int beeps = platform::Sound::beepCount();
    // Entry 1 is second.plist, whose file was just removed. Choosing it beeps once and takes it
    // off the list, leaving the entry for first.plist.
    commands.recentLayouts().recentAction(1);
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
    EXPECT_EQ(settings.recentPaletteLayouts, std::vector<std::string>{first});
}

TEST_F(LayoutCommandsFixture, HidingTwiceBringsBackThePalettesWhereAndAsTheyWere) {
    show(Record::kGridPanel, {10, 10});
    show(Record::kZoomPanel, {400, 10});
    const std::vector<VLDOrderedWindow*> before = frontToBack();
    commands.hidePalettesAction();
    EXPECT_TRUE(commands.hiddenPalettes());
    EXPECT_FALSE(panels.live(Record::kGridPanel).isVisible());
    EXPECT_FALSE(panels.live(Record::kZoomPanel).isVisible());
    // The same action works as a switch: the first call hides and the second restores, with
    // hiddenPalettes() telling which state holds.
    commands.hidePalettesAction();
    EXPECT_FALSE(commands.hiddenPalettes());
    EXPECT_TRUE(panels.live(Record::kGridPanel).isVisible());
    EXPECT_EQ(panels.live(Record::kZoomPanel).frameOrigin(), (Point{400, 10}));
    EXPECT_EQ(frontToBack(), before);
}
