#include "library/VLDUserToolPalettes.h"

#include "preferences/VLDUserInterfaceTheme.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "TestTempPath.h"
#include "preferences/AppHooksFakes.h"

#include "platform/ErrorInfo.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::makeRect;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

class Window : public VLDPaletteWindow {
public:
    Rect frame() const override { return rect; }
    void setFrame(const Rect& frame, bool) override { rect = frame; }
    bool isVisible() const override { return visible; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override { visible = true; }
    void orderOut() override { visible = false; }
    Rect rect = makeRect(0, 0, 50, 50);
    bool visible = false;
};

class Drawing : public VLDPaletteDrawing {
public:
    double zoomPercent() const override { return zoom; }
    void autoZoomPercent(double percent) override { zoom = percent; }
    void zoomSelectedGraphics() override {}
    void zoomToFull() override {}
    void applyZoomToView() override {}
    double screenCalibrationZoomPercent() const override { return 100; }
    void setCalibratedZoom(double) override {}
    std::size_t selectedGraphicCount() const override { return selected; }
    std::size_t selectableGraphicCount() const override { return selected; }
    bool tapeCursorActive() const override { return false; }
    std::int32_t cursorMode() const override { return 0; }
    void clearToolbarSelection() override {}
    double zoom = 100;
    std::size_t selected = 0;
};

Ref<const VLDUserTool> tool(const char* key, const char* value) {
    PlistDictionary list;
    list.set(key, PlistValue::string(value));
    return VLDUserTool::withImmutablePropertyList(list);
}

class UserToolPalettesTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerShapeGraphicClasses();
        std::filesystem::remove_all(root);
        VLDToolsHooks& hooks = palettes.hooks();
        hooks.makeWindow = [this](VLDWindowController&) {
            auto window = std::make_unique<Window>();
            windows.push_back(window.get());
            return window;
        };
        hooks.imageNamed = [](std::string_view) {
            return platform::make<platform::Image>(platform::Size{16, 16});
        };
        hooks.mainDrawing = [this]() -> VLDPaletteDrawing* { return hasDrawing ? &drawing : nullptr; };
        hooks.mainWindowFrame = [this] { return mainWindow; };
        platform::Screen::setVisibleFramesSource([] { return std::vector{makeRect(0, 0, 1440, 900)}; });
        palettes.installUserTools(userTools.get());
    }
    void TearDown() override {
        palettes.installUserTools(nullptr);
        userTools.reset();
        platform::Screen::setVisibleFramesSource(nullptr);
        std::filesystem::remove_all(root);
    }

    // Writes a set of two columns and three rows holding tools at the given slots, on screen.
    void writeSet(const std::string& name,
                  const std::vector<std::pair<std::uint64_t, Ref<const VLDUserTool>>>& tools,
                  std::int32_t size = VLDUserTools::kSizeNormal) {
        Ref<VLDUserTools> set = platform::make<VLDUserTools>();
        set->setNameUserTools(name);
        set->setNDownUserTools(3);
        set->setSizeUserTools(size);
        set->setTopLeftCornerUserTools({600, 700});
        for (const auto& [slot, made] : tools)
            set->loadUserTool(made, slot);
        ASSERT_TRUE(userTools->saveUserToolSet(*set));
    }
    VLDUserToolsPanelWindowController& open(const std::string& name) {
        userTools->openUserToolsPanelWithName(name, nullptr);
        VLDUserToolsPanelWindowController* palette = userTools->paletteWithName(name);
        EXPECT_TRUE(palette && palette->isWindowVisible());
        return *palette;
    }
    std::vector<std::string> openNames() const {
        std::vector<std::string> names;
        const PlistValue stored = app.appStateObjectForKey(VLDUserToolPalettes::kOpenUserToolPalettesKey);
        if (const platform::PlistArray* list = stored.asArray())
            for (const PlistValue& name : *list)
                names.emplace_back(name.stringValue());
        return names;
    }
    std::unique_ptr<VLDUserToolPalettes> makeUserTools() {
        return std::make_unique<VLDUserToolPalettes>(
            root / "UserTools",
            [this](const platform::ErrorInfo& error) { errors.push_back(error.description()); });
    }

    const std::filesystem::path root = uniqueTempPath("user-tools");
    FakeAppHooks app;
    VLDToolPalettes palettes;
    std::vector<Window*> windows;
    Drawing drawing;
    bool hasDrawing = true;
    std::optional<Rect> mainWindow;
    std::vector<std::string> errors;
    std::unique_ptr<VLDUserToolPalettes> userTools = makeUserTools();
};

TEST_F(UserToolPalettesTest, HiddenMainPaletteLeavesTheOvalToAnOpenUserPalette) {
    writeSet("Shapes", {{3, tool("Class", "VLDOval")}});
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Shapes");
    std::int64_t row = -1, column = -1;
    EXPECT_EQ(palettes.toolPanel().toolControllerForClass("VLDOval", {}, &row, &column), &palette);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    // Its oval picked, the main palette answers the oval as the class to create.
    palette.toolMatrix()->selectCellAtRow(1, 1);
    EXPECT_EQ(palettes.toolPanel().currentGraphicClass(), "VLDOval");
    palettes.toolPanel().showWindow(&palettes.toolPanel());
    EXPECT_EQ(palettes.toolPanel().toolControllerForClass("VLDOval", {}, &row, &column),
              &palettes.toolPanel());
}

TEST_F(UserToolPalettesTest, GridAndWindowFollowTheSet) {
    writeSet("Small", {{0, tool("Class", "VLDOval")}, {5, tool("Class", "VLDRectangle")}},
             VLDUserTools::kSizeSmall);
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Small");
    const VLDToolMatrix& grid = *palette.toolMatrix();
    EXPECT_EQ(grid.numberOfRows(), 3);
    EXPECT_EQ(grid.numberOfColumns(), 2);
    EXPECT_EQ(grid.cellSize(), (platform::Size{34, 34}));
    const double border = app.theme->toolPaletteBorder();
    const Rect frame = palette.window()->frame();
    EXPECT_EQ(frame.size, (platform::Size{grid.frame().size.width + 2 * border,
                                          grid.frame().size.height + 22 + 2 * border}));
    // The remembered top-left corner.
    EXPECT_EQ(frame.origin, (platform::Point{600, 700 - frame.size.height}));
    EXPECT_TRUE(grid.cellAtRow(0, 0)->userImageDraw());
    EXPECT_FALSE(palette.notificationsNeeded());
}

TEST_F(UserToolPalettesTest, OpeningTwiceClosesAndTheOpenOnesReopenInOrder) {
    writeSet("A", {{0, tool("Action", "ArrowActionTool")}});
    writeSet("B", {{0, tool("Action", "TapeActionTool")}});
    userTools->loadUserTools();
    open("B");
    open("A");
    EXPECT_EQ(openNames(), (std::vector<std::string>{"B", "A"}));
    userTools->openUserToolsPanelWithName("A", nullptr);
    EXPECT_FALSE(userTools->paletteWithName("A")->isWindowVisible());
    EXPECT_EQ(openNames(), (std::vector<std::string>{"B"}));
    open("A");

    // Quitting leaves both listed; the next launch reopens them in their order.
    userTools->userToolsSignalTerminate();
    userTools->paletteWithName("B")->windowWillClose();
    EXPECT_EQ(openNames(), (std::vector<std::string>{"B", "A"}));
    palettes.installUserTools(nullptr);
    userTools = makeUserTools();
    palettes.installUserTools(userTools.get());
    userTools->loadUserTools();
    const std::vector<VLDUserToolPalette*> reopened = userTools->userToolPalettes();
    ASSERT_EQ(reopened.size(), 2u);
    EXPECT_EQ(reopened[0], userTools->paletteWithName("B"));
    EXPECT_EQ(reopened[1], userTools->paletteWithName("A"));

    // Closing the last open palette removes the list altogether.
    userTools->openUserToolsPanelWithName("A", nullptr);
    userTools->openUserToolsPanelWithName("B", nullptr);
    EXPECT_FALSE(app.states.contains(VLDUserToolPalettes::kOpenUserToolPalettesKey));
    EXPECT_TRUE(userTools->userToolPalettes().empty());
}

TEST_F(UserToolPalettesTest, ArrowAndTapeButtonsHoldTheCurrentTool) {
    writeSet("Tools", {{0, tool("Action", "ArrowActionTool")},
                       {1, tool("Action", "TapeActionTool")},
                       {2, tool("Class", "VLDOval")},
                       {3, tool("Class", "VLDNoSuchShape")}});
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Tools");
    VLDToolMatrix& grid = *palette.toolMatrix();
    grid.performClick(0, 1);
    EXPECT_EQ(palettes.arrowOrTapeHolder(), &palette);
    EXPECT_EQ(palette.checkForArrowAndTape(), VLDToolPanel::kTapeTool);
    EXPECT_EQ(palettes.toolPanel().checkForArrowAndTape(), VLDToolPanel::kTapeTool);
    palette.resetToArrowTool("ArrowActionTool");
    EXPECT_EQ(palette.checkForArrowAndTape(), VLDToolPanel::kArrowTool);
    grid.selectCellAtRow(1, 0);
    EXPECT_EQ(palette.checkForArrowAndTape(), VLDUserToolPalette::kNeitherArrowNorTape);
    // A class the program does not have creates nothing.
    grid.selectCellAtRow(1, 1);
    std::string graphicClass = "unchanged";
    EXPECT_TRUE(palette.checkGraphicClass(&graphicClass, nullptr));
    EXPECT_EQ(graphicClass, "");
    // Closing the palette that holds the tool gives it back to the main palette's arrow.
    userTools->openUserToolsPanelWithName("Tools", nullptr);
    EXPECT_EQ(palettes.arrowOrTapeHolder(), nullptr);
    EXPECT_EQ(palettes.toolPanel().checkForArrowAndTape(), VLDToolPanel::kArrowTool);
}

TEST_F(UserToolPalettesTest, ButtonsNeedingADrawingOrASelection) {
    writeSet("Acts", {{0, tool("Action", "Zoom100ActionTool")},
                      {1, tool("Action", "ZoomInActionTool")},
                      {2, tool("Action", "AlignLeft")},
                      {3, tool("Action", "DistributeTops")},
                      {4, tool("Action", "ZoomSelectActionTool")}});
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Acts");
    EXPECT_TRUE(palette.notificationsNeeded());
    const VLDToolMatrix& grid = *palette.toolMatrix();
    struct Case {
        bool drawing;
        double zoom;
        std::size_t selected;
        bool zoom100, zoomIn, align, distribute, zoomSelection;
    };
    const Case cases[] = {
        {true, 100.5, 0, false, true, false, false, false},
        {true, 101.5, 2, true, true, true, false, true},
        {true, 100, 3, false, true, true, true, true},
        {false, 200, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        hasDrawing = c.drawing;
        drawing.zoom = c.zoom;
        drawing.selected = c.selected;
        userTools->reloadUserToolEnables();
        EXPECT_EQ(grid.cellAtRow(0, 0)->isEnabled(), c.zoom100);
        EXPECT_EQ(grid.cellAtRow(0, 1)->isEnabled(), c.zoomIn);
        EXPECT_EQ(grid.cellAtRow(1, 0)->isEnabled(), c.align);
        EXPECT_EQ(grid.cellAtRow(1, 1)->isEnabled(), c.distribute);
        EXPECT_EQ(grid.cellAtRow(2, 0)->isEnabled(), c.zoomSelection);
    }
}

TEST_F(UserToolPalettesTest, MovingRewritesTheSetFile) {
    writeSet("Moved", {{0, tool("Class", "VLDOval")}});
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Moved");
    Rect frame = palette.window()->frame();
    frame.origin = {200, 300};
    palette.window()->setFrame(frame, false);
    palette.windowDidMove();
    PlistValue stored;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile((root / "UserTools" / "Moved.plist").string(),
                                                              &stored, nullptr, nullptr));
    EXPECT_EQ(stored["TopLeftCorner"].stringValue(),
              "{200, " + std::to_string(static_cast<int>(platform::maxY(frame))) + "}");
}

TEST_F(UserToolPalettesTest, PlacementAwayFromTheMainWindow) {
    Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    set->setTopLeftCornerUserTools({-500, 700});
    Ref<VLDUserToolsPanelWindowController> palette = VLDUserToolsPanelWindowController::make(set, {});
    const Rect size = makeRect(0, 0, 100, 200);
    struct Case {
        const char* name;
        platform::Point corner;
        std::optional<Rect> main;
        platform::Point origin;
    };
    const Case cases[] = {
        {"remembered corner on a screen", {300, 700}, makeRect(0, 0, 800, 800), {300, 500}},
        {"off screen over the main window", {-50, 700}, makeRect(-100, 300, 600, 500), {508, 500}},
        {"nowhere to go", {-50, 2000}, makeRect(-100, 1500, 600, 500), {-130, 1220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set->setTopLeftCornerUserTools(c.corner);
        mainWindow = c.main;
        EXPECT_EQ(palette->positionPanelWithFrame(size).origin, c.origin);
    }
}

TEST_F(UserToolPalettesTest, SetNamesStayInsideTheFolder) {
    for (const char* name : {"../outside", "a/b", ".hidden"}) {
        SCOPED_TRACE(name);
        Ref<VLDUserTools> set = platform::make<VLDUserTools>();
        set->setNameUserTools(std::string(name));
        EXPECT_FALSE(userTools->saveUserToolSet(*set));
    }
    EXPECT_FALSE(std::filesystem::exists(root / "outside.plist"));
    // The catalogue's error is shown once a run.
    EXPECT_LE(errors.size(), 1u);
}

TEST_F(UserToolPalettesTest, MenuListsTheSetFiles) {
    const auto titles = [](const platform::Menu& menu) {
        std::vector<std::string> list;
        for (const auto& item : menu.items())
            list.push_back(item->isSeparatorItem() ? "-" : item->title());
        return list;
    };
    platform::Menu menu;
    userTools->prepareUserToolsMenu(menu);
    EXPECT_EQ(titles(menu), (std::vector<std::string>{"New..."}));
    writeSet("Shapes", {{0, tool("Class", "VLDOval")}});
    userTools->loadUserTools();
    userTools->prepareUserToolsMenu(menu);
    EXPECT_EQ(titles(menu), (std::vector<std::string>{"Shapes", "-", "New...", "Remove", "Edit"}));
    menu.itemAtIndex(0)->performAction();
    EXPECT_TRUE(userTools->paletteWithName("Shapes")->isWindowVisible());
    userTools->prepareUserToolsMenu(menu);
    EXPECT_EQ(menu.itemAtIndex(0)->state(), platform::ControlState::on);
}

} // namespace
