#include "ToolsFixture.h"

#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

#include "app/VLDPanelStates.h"
#include "document/VLDDocument.h"

#include "platform/Menu.h"

namespace {

using platform::makeRect;

// A screen of 1440 × 900 whose main screen's visible frame tops out at 900; the zoom palette's default
// origin lies on it.
class PositionPanelTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        platform::Screen::setMainScreenVisibleFrameSource([] { return makeRect(0, 0, 1440, 900); });
    }
    void TearDown() override {
        platform::Screen::setMainScreenVisibleFrameSource(nullptr);
        ToolsFixture::TearDown();
    }
    void useScreens(std::vector<platform::Rect> screens) {
        platform::Screen::setVisibleFramesSource([screens] { return screens; });
    }
};

TEST_F(PositionPanelTest, OnScreenNeedsAllButTheSlackVisibleOnOneScreen) {
    struct Case {
        platform::Rect rect;
        bool onScreen;
    };
    const Case cases[] = {
        {makeRect(100, 100, 200, 300), true},
        {makeRect(-15, 100, 200, 300), true},   // 7 of the inset rectangle's 184 points are cut
        {makeRect(-20, 100, 200, 300), false},  // 12 are
        {makeRect(100, 630, 200, 300), true},   // 22 of the inset height cut off above
        {makeRect(100, 660, 200, 300), false},  // 52 are
        {makeRect(1300, 100, 200, 300), false}, // half on each of two screens is on neither
    };
    useScreens({makeRect(0, 0, 1440, 900), makeRect(1440, 0, 1440, 900)});
    for (const Case& c : cases)
        EXPECT_EQ(VLDWindowController::rectOnAScreen(c.rect), c.onScreen)
            << c.rect.origin.x << ", " << c.rect.origin.y;
    useScreens({});
    EXPECT_FALSE(VLDWindowController::rectOnAScreen(makeRect(100, 100, 200, 300))) << "no screens";
}

TEST_F(PositionPanelTest, AnOriginOffEveryScreenFallsBackStepByStep) {
    VLDZoomPanel& zoom = palettes->zoomPanel();
    ASSERT_TRUE(zoom.loadWindow());
    FakePaletteWindow& window = *windows.back();
    const platform::Point classDefault = VLDPanelStates::windowOriginForClass("VLDZoomPanel");

    zoom.setPanelOrigin({200, 200});
    zoom.positionPanel();
    EXPECT_EQ(window.frame().origin, platform::makePoint(200, 200)) << "the remembered origin";

    zoom.setPanelOrigin({5000, 200});
    zoom.positionPanel();
    EXPECT_EQ(window.frame().origin, classDefault) << "the class default";

    // A screen the default does not fit on: beside the main tool palette and the main window.
    useScreens({makeRect(classDefault.x + 40, 0, 800, 2000)});
    VLDToolPanel& tools = palettes->toolPanel();
    tools.showWindow(&tools);
    FakePaletteWindow& toolsWindow = *windows.back();
    toolsWindow.setFrame(makeRect(classDefault.x - 30, classDefault.y, 90, 600), false);
    zoom.positionPanel();
    EXPECT_DOUBLE_EQ(window.frame().origin.x, platform::maxX(toolsWindow.frame()) + 8);
    EXPECT_DOUBLE_EQ(window.frame().origin.y, classDefault.y) << "the y is kept";

    const platform::Rect mainWindow = makeRect(classDefault.x, classDefault.y - 50, 400, 400);
    palettes->hooks().mainWindowFrame = [mainWindow] { return mainWindow; };
    zoom.positionPanel();
    EXPECT_DOUBLE_EQ(window.frame().origin.x, platform::maxX(mainWindow) + 8);

    useScreens({makeRect(0, 0, 300, 300)});
    zoom.positionPanel();
    EXPECT_DOUBLE_EQ(window.frame().origin.x, 40) << "fits nowhere";
    EXPECT_DOUBLE_EQ(window.frame().origin.y, classDefault.y);
}

TEST_F(PositionPanelTest, ShowingFromTheRestorePlacesTheWindowAndMarksTheMenu) {
    auto viewMenu = platform::make<platform::Menu>("View");
    auto toolsItem = platform::make<platform::MenuItem>("Tools");
    toolsItem->setTag(VLDToolPanel::kMenuItemTag);
    viewMenu->addItem(toolsItem);
    auto zoomItem = platform::make<platform::MenuItem>("Zoom Tools");
    zoomItem->setTag(VLDZoomPanel::kMenuItemTag);
    viewMenu->addItem(zoomItem);
    auto viewItem = platform::make<platform::MenuItem>("View");
    viewItem->setTag(VLDToolPalettes::kViewMenuTag);
    viewItem->setSubmenu(viewMenu);
    auto mainMenu = platform::make<platform::Menu>();
    mainMenu->addItem(viewItem);
    platform::Menu::setMainMenu(mainMenu);

    VLDToolPanel& tools = palettes->toolPanel();
    tools.setPanelOrigin({300, 300});
    tools.showWindow(nullptr);
    EXPECT_EQ(windows.back()->frame().origin, platform::makePoint(300, 300));
    EXPECT_TRUE(tools.isWindowVisible());
    EXPECT_EQ(toolsItem->state(), platform::ControlState::on);
    tools.windowWillClose();
    EXPECT_EQ(toolsItem->state(), platform::ControlState::off);
    EXPECT_EQ(VLDToolPanel::toolPaletteMenuTitle(6), "Zoom Tools");
    EXPECT_EQ(VLDToolPanel::toolPaletteMenuTitle(1), "") << "no Chart item";
    EXPECT_EQ(VLDToolPanel::toolPaletteMenuTitle(7), "");
    platform::Menu::setMainMenu(nullptr);
}

TEST_F(PositionPanelTest, TheInspectedDocumentIsDroppedWhenItGoes) {
    VLDZoomPanel& zoom = palettes->zoomPanel();
    platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    zoom.setInspectingDocument(document.get());
    EXPECT_EQ(zoom.inspectingDocument(), document.get());
    document = nullptr;
    EXPECT_EQ(zoom.inspectingDocument(), nullptr);
    EXPECT_EQ(zoom.inspectingController(), nullptr);
    EXPECT_EQ(zoom.inspectingGraphicView(), nullptr);

    platform::Ref<VLDDocument> other = platform::make<VLDDocument>();
    zoom.setInspectingDocument(other.get());
    zoom.setInspectingDocument(nullptr);
    EXPECT_EQ(zoom.inspectingDocument(), nullptr);
}

TEST_F(PositionPanelTest, DividerSlotsStartUnset) {
    VLDZoomPanel& zoom = palettes->zoomPanel();
    ASSERT_TRUE(zoom.loadWindow());
    EXPECT_EQ(zoom.furlDividerSlot(), VLDWindowController::kNotFound);
    EXPECT_EQ(zoom.rollupDividerSlot(), VLDWindowController::kNotFound);
    EXPECT_EQ(zoom.shortenDividerSlot(), VLDWindowController::kNotFound);
    EXPECT_EQ(zoom.currentDividerSlot(), VLDWindowController::kNotFound);
}

} // namespace
