/*
 * Tests what palettes share through their window controller: placing a window on the available
 * screens, marking its View menu item, following the inspected document, and building the menu
 * that orders and excludes control sets. The placement tests set a remembered origin, call
 * positionPanel and read the frame of the fake window. The menu tests use a panel of their own
 * with four fake sets, run items of a menu it has filled, and read the outcome from the slots of
 * the sets and dividers.
 */
#include "ToolsFixture.h"
#include "platform/ScreenFakes.h"

#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

#include "document/VLDDocument.h"
#include "panels/VLDPanelStates.h"

#include "tools/VLDShadeControlSet.h"

#include "platform/Menu.h"

#include <string>
#include <vector>

namespace {

using platform::makeRect;

// A screen of 1440 × 900 whose main screen's visible frame tops out at 900; the zoom palette's default
// origin lies on it.
class PositionPanelTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        installFakeMainScreenVisibleFrame(makeRect(0, 0, 1440, 900));
    }
    // The hook is taken away before the base fixture goes, so that the fake frame does not reach
    // later tests.
    void TearDown() override {
        platform::installMainScreenVisibleFrameHooks(nullptr);
        ToolsFixture::TearDown();
    }
    void useScreens(std::vector<platform::Rect> screens) { installFakeVisibleFrames(screens); }
};

// The rectangle is first inset by 8 points on each side, so 200 by 300 becomes 184 by 284. At x =
// -15 the inset edge lies at -7 and 7 points are cut; at y = 630 the inset top lies at 922, 22
// above the screen. For this size the cases bracket the slack between 7 and 12 points across and
// between 22 and 52 in height.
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
    // The two frames meet at x = 1440, so the last case, from 1300 to 1500, is split between them
    // and neither share is enough.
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
    // Taken right after loading, while the zoom window is still the last in the list; showing the
    // tool palette further down adds another.
    FakePaletteWindow& window = *windows.back();
    const platform::Point classDefault = VLDPanelStates::windowOriginForClass("VLDZoomPanel");

    zoom.setPanelOrigin({200, 200});
    zoom.positionPanel();
    EXPECT_EQ(window.frame().origin, platform::makePoint(200, 200)) << "the remembered origin";

    // An x of 5000 lies far beyond the 1440 points of the screen, so the remembered origin has to
    // be given up.
    zoom.setPanelOrigin({5000, 200});
    zoom.positionPanel();
    EXPECT_EQ(window.frame().origin, classDefault) << "the class default";

    // A screen the default does not fit on: beside the main tool palette and the main window.
    useScreens({makeRect(classDefault.x + 40, 0, 800, 2000)});
    VLDToolPanel& tools = palettes->toolPanel();
    tools.showWindow(&tools);
    FakePaletteWindow& toolsWindow = *windows.back();
    // The tool palette spans from 30 points left of the default x to 60 right of it. With the gap
    // of 8 the zoom window is expected at the default plus 68, which lies on the screen that
    // begins at the default plus 40.
    toolsWindow.setFrame(makeRect(classDefault.x - 30, classDefault.y, 90, 600), false);
    zoom.positionPanel();
    EXPECT_DOUBLE_EQ(window.frame().origin.x, platform::maxX(toolsWindow.frame()) + 8);
    EXPECT_DOUBLE_EQ(window.frame().origin.y, classDefault.y) << "the y is kept";

    // The main window ends 400 points right of the default x, so the expected x moves from the
    // default plus 68 to the default plus 408, although the tool palette still stands where it
    // was.
    const platform::Rect mainWindow = makeRect(classDefault.x, classDefault.y - 50, 400, 400);
    mainWindowFrameAnswer = mainWindow;
    zoom.positionPanel();
    EXPECT_DOUBLE_EQ(window.frame().origin.x, platform::maxX(mainWindow) + 8);

    // Where it fits nowhere it goes to the left, and is kept wholly on the screen.
    useScreens({makeRect(0, 0, 300, 300)});
    zoom.positionPanel();
    // An x of 40 leaves at most 260 points of this screen for the window's width, which the
    // containment check below relies on.
    EXPECT_DOUBLE_EQ(window.frame().origin.x, 40) << "fits nowhere";
    EXPECT_TRUE(platform::containsRect(makeRect(0, 0, 300, 300), window.frame()));
}

TEST_F(PositionPanelTest, AnOriginThatLeavesAnEdgeOffTheScreenIsPulledOnIt) {
    VLDZoomPanel& zoom = palettes->zoomPanel();
    ASSERT_TRUE(zoom.loadWindow());
    FakePaletteWindow& window = *windows.back();
    useScreens({makeRect(0, 0, 1920, 1176)});
    // Noted before any placement, so that the loop can tell a window that was moved from one that
    // was shrunk to fit.
    const platform::Size size = window.frame().size;
    // Seen enough to count as on the screen, yet its bottom, or its title bar, lies beyond the edge.
    for (const platform::Point origin : {platform::Point{300, -20}, platform::Point{300, 1176 - size.height + 20},
                                         platform::Point{-6, 300}}) {
        // In turn the origins put the bottom edge at -20, the top edge at 1196 and the left edge
        // at -6. The check asks for containment only, not for an exact position.
        zoom.setPanelOrigin(origin);
        zoom.positionPanel();
        EXPECT_TRUE(platform::containsRect(makeRect(0, 0, 1920, 1176), window.frame()))
            << origin.x << ", " << origin.y;
        EXPECT_EQ(window.frame().size, size);
    }
}

TEST_F(PositionPanelTest, ShowingFromTheRestorePlacesTheWindowAndMarksTheMenu) {
    auto viewMenu = platform::make<platform::Menu>("View");
    auto toolsItem = platform::make<platform::MenuItem>("Tools");
    toolsItem->setTag(VLDToolPanel::kMenuItemTag);
    viewMenu->addItem(toolsItem);
    auto zoomItem = platform::make<platform::MenuItem>("Zoom Tools");
    zoomItem->setTag(VLDZoomPanel::kMenuItemTag);
    viewMenu->addItem(zoomItem);
    installViewMenu(viewMenu);

    VLDToolPanel& tools = palettes->toolPanel();
    tools.setPanelOrigin({300, 200});
    // The null sender is the restore's way of showing a palette; the window must come up at the
    // origin remembered above and not at the class default.
    tools.showWindow(nullptr);
    EXPECT_EQ(windows.back()->frame().origin, platform::makePoint(300, 200));
    EXPECT_TRUE(tools.isWindowVisible());
    EXPECT_EQ(toolsItem->state(), platform::ControlState::on);
    tools.windowWillClose();
    EXPECT_EQ(toolsItem->state(), platform::ControlState::off);
    // Number 6 finds the zoom item installed above, while 1 and 7 give an empty title instead of
    // failing.
    EXPECT_EQ(VLDToolPanel::toolPaletteMenuTitle(6), "Zoom Tools");
    EXPECT_EQ(VLDToolPanel::toolPaletteMenuTitle(1), "") << "no Chart item";
    EXPECT_EQ(VLDToolPanel::toolPaletteMenuTitle(7), "");
    // The main menu is shared by the whole process and would otherwise stay set after the test.
    platform::Menu::setMainMenu(nullptr);
}

TEST_F(PositionPanelTest, TheInspectedDocumentIsDroppedWhenItGoes) {
    VLDZoomPanel& zoom = palettes->zoomPanel();
    platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    zoom.setInspectingDocument(document.get());
    EXPECT_EQ(zoom.inspectingDocument(), document.get());
    // This drops the last reference, so the document is destroyed. The panel must not own what it
    // inspects: an owning reference would keep the document alive and the next check would fail.
    document = nullptr;
    EXPECT_EQ(zoom.inspectingDocument(), nullptr);
    EXPECT_EQ(zoom.inspectingController(), nullptr);
    EXPECT_EQ(zoom.inspectingGraphicView(), nullptr);

    platform::Ref<VLDDocument> other = platform::make<VLDDocument>();
    zoom.setInspectingDocument(other.get());
    // The second document is still alive here, so the null answer comes from the explicit reset
    // and not from its destruction.
    zoom.setInspectingDocument(nullptr);
    EXPECT_EQ(zoom.inspectingDocument(), nullptr);
}

// Unset has to be a value apart from 0, because 0 is a real position, before the first set.
TEST_F(PositionPanelTest, DividerSlotsStartUnset) {
    VLDZoomPanel& zoom = palettes->zoomPanel();
    ASSERT_TRUE(zoom.loadWindow());
    EXPECT_EQ(zoom.furlDividerSlot(), VLDWindowController::kNotFound);
    EXPECT_EQ(zoom.rollupDividerSlot(), VLDWindowController::kNotFound);
    EXPECT_EQ(zoom.shortenDividerSlot(), VLDWindowController::kNotFound);
    EXPECT_EQ(zoom.currentDividerSlot(), VLDWindowController::kNotFound);
}

// A control set with its own slot, inclusion and titles.
class FakeControlSet : public VLDShadeControlSet {
public:
    FakeControlSet(std::string title, std::int64_t slot) : title(std::move(title)), slot(slot) {}
    std::int64_t panelSlotControlSet() const override { return slot; }
    // Menu moves arrive here, so a test can read the new order straight from the slot field.
    void setPanelSlotControlSet(std::int64_t value) override { slot = value; }
    bool includeControlSet() const override { return included; }
    void setIncludeControlSet(bool include) override { included = include; }
    std::string menuTitle() const override { return title; }
    std::string labelToolTip() const override { return title + " tip"; }
    double heightControlSet() const override { return 20; }
    std::string title;
    std::int64_t slot;
    bool included = true;
};

// A compact panel form of four control sets, created in an order other than their slots, that counts its
// relayouts.
class ShadePanel : public VLDWindowController {
public:
    // The list keeps creation order, Stroke, Fill, Text, Shadow, with slots 2, 0, 3, 1. Later
    // index and slot checks depend on it: sets[2] is Text.
    ShadePanel() {
        for (const auto& [title, slot] :
             {std::pair<const char*, int>{"Stroke", 2}, {"Fill", 0}, {"Text", 3}, {"Shadow", 1}})
            sets.push_back(platform::make<FakeControlSet>(title, slot));
        // The controller gets references to the same objects, so what a menu item changes shows in
        // the list above.
        setControlSetArray(ControlSets(sets.begin(), sets.end()));
    }
    // Replaces the layout by a count, so a test can tell how often an action asked for one.
    void repositionControlSet() override { ++relayouts; }
    std::vector<platform::Ref<FakeControlSet>> sets;
    int relayouts = 0;
};

std::vector<std::string> titles(const platform::Menu& menu) {
    std::vector<std::string> all;
    for (const platform::Ref<platform::MenuItem>& item : menu.items())
        all.push_back(item->isSeparatorItem() ? "-" : item->image() ? "divider" : item->title());
    return all;
}

// A miss is recorded as a failure and answered with the first item, so that the caller's chained
// call still has an object. The menu must therefore hold at least one item.
platform::MenuItem& itemTitled(const platform::Menu& menu, const std::string& title) {
    for (const platform::Ref<platform::MenuItem>& item : menu.items())
        if (item->title() == title)
            return *item;
    ADD_FAILURE() << "no item " << title;
    return *menu.items().front();
}

TEST(ControlSetMenu, ListsTheSetsInSlotOrderWithOneDividerBeforeASet) {
    const platform::Ref<ShadePanel> panel = platform::make<ShadePanel>();
    panel->sets[2]->included = false;
    // Furl and rollup share slot 2 and yield a single divider before Stroke, the set in slot 2;
    // shorten at 3 yields the one before Text.
    panel->setFurlDividerSlot(2);
    panel->setRollupDividerSlot(2);
    panel->setShortenDividerSlot(3);
    const platform::Ref<platform::Menu> menu = platform::make<platform::Menu>("Shade");
    panel->appendControlSetMenu(*menu);
    EXPECT_EQ(titles(*menu),
              (std::vector<std::string>{"-", "Fill", "Shadow", "divider", "Stroke", "divider", "Text"}));
    // An excluded set stays listed with its mark off, so it can be included again from the menu.
    EXPECT_EQ(itemTitled(*menu, "Text").state(), platform::ControlState::off);
    EXPECT_EQ(itemTitled(*menu, "Fill").state(), platform::ControlState::on);
    EXPECT_EQ(itemTitled(*menu, "Fill").toolTip(), "Fill tip");

    // Without control sets, or with unset dividers, nothing of either is added.
    const platform::Ref<platform::Menu> empty = platform::make<platform::Menu>("Shade");
    platform::make<ShadePanel>()->appendControlSetMenu(*empty);
    EXPECT_EQ(titles(*empty), (std::vector<std::string>{"-", "Fill", "Shadow", "Stroke", "Text"}));
    const platform::Ref<ShadePanel> none = platform::make<ShadePanel>();
    // With no array at all not even the leading separator is appended, so the count stays at the
    // five items added before.
    none->setControlSetArray(std::nullopt);
    none->appendControlSetMenu(*empty);
    EXPECT_EQ(empty->items().size(), 5u);
}

TEST(ControlSetMenu, SetSubmenusIncludeAndMoveWithinTheSlots) {
    const platform::Ref<ShadePanel> panel = platform::make<ShadePanel>();
    const auto slots = [&panel] {
        std::vector<std::int64_t> all;
        for (const auto& set : panel->sets)
            all.push_back(set->slot);
        return all;
    };
    const auto submenuOf = [&panel](const char* title) {
        const platform::Ref<platform::Menu> menu = platform::make<platform::Menu>("Shade");
        panel->appendControlSetMenu(*menu);
        return itemTitled(*menu, title).submenu();
    };
    // The first entry is Include or Exclude and stays enabled. Fill, in slot 0, has entries 1 and
    // 3 disabled; Text, in slot 3, has entries 2 and 4 disabled.
    const auto enabled = [](const platform::Menu& submenu) {
        std::vector<bool> all;
        for (const auto& item : submenu.items())
            all.push_back(item->isEnabled());
        return all;
    };
    // The top set cannot move up, the bottom one not down.
    EXPECT_EQ(enabled(*submenuOf("Fill")), (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(enabled(*submenuOf("Text")), (std::vector<bool>{true, true, false, true, false}));

    itemTitled(*submenuOf("Text"), "Exclude").performAction();
    EXPECT_FALSE(panel->sets[2]->included);
    EXPECT_EQ(submenuOf("Text")->items().front()->title(), "Include");
    // Shadow in slot 1 trades places with Fill in slot 0, so 2, 0, 3, 1 becomes 2, 1, 3, 0. Text
    // keeps slot 3 although it was just excluded.
    itemTitled(*submenuOf("Shadow"), "Move Up").performAction();
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{2, 1, 3, 0}));
    itemTitled(*submenuOf("Shadow"), "Move Down").performAction();
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{2, 0, 3, 1}));
    // Text goes from slot 3 to 0 and the other three each move down by one: Stroke to 3, Fill to
    // 1, Shadow to 2.
    itemTitled(*submenuOf("Text"), "Move Top").performAction();
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{3, 1, 0, 2}));
    itemTitled(*submenuOf("Text"), "Move Bottom").performAction();
    EXPECT_EQ(slots(), (std::vector<std::int64_t>{2, 0, 3, 1}));
    // One relayout for each of the five actions above, the exclusion among them.
    EXPECT_EQ(panel->relayouts, 5);
}

TEST(ControlSetMenu, DividerSubmenusMoveTheirOwnDivider) {
    const platform::Ref<ShadePanel> panel = platform::make<ShadePanel>();
    panel->setFurlDividerSlot(1);
    panel->setShortenDividerSlot(2);
    const auto dividerMenus = [&panel] {
        const platform::Ref<platform::Menu> menu = platform::make<platform::Menu>("Shade");
        panel->appendControlSetMenu(*menu);
        std::vector<platform::Ref<platform::Menu>> found;
        for (const auto& item : menu->items())
            if (item->image())
                found.push_back(item->submenu());
        return std::pair(menu, found);
    };
    // The menu is returned along with the submenus so that it stays alive while their items run.
    // The dividers come in slot order: furl at 1 first, then shorten at 2; the unset rollup adds
    // none.
    auto [menu, dividers] = dividerMenus();
    ASSERT_EQ(dividers.size(), 2u);
    // Slot 2 of four: Move Down would put the divider before the last set.
    EXPECT_TRUE(dividers[1]->items()[0]->isEnabled());
    EXPECT_FALSE(dividers[1]->items()[1]->isEnabled());
    // Shorten moves from 2 to 1 and lands on the furl divider's slot without pushing it away.
    dividers[1]->items()[0]->performAction();
    EXPECT_EQ(panel->shortenDividerSlot(), 1u);
    EXPECT_EQ(panel->furlDividerSlot(), 1u);
    // Both dividers now share slot 1, yet this submenu still moves furl alone, from 1 to 0.
    dividers[0]->items()[0]->performAction();
    EXPECT_EQ(panel->furlDividerSlot(), 0u);
    EXPECT_EQ(panel->rollupDividerSlot(), VLDWindowController::kNotFound);
    // An item outside a divider's submenu moves nothing.
    const platform::Ref<platform::MenuItem> loose = platform::make<platform::MenuItem>("Move Up");
    panel->moveWindowShadeSlotUp(*loose);
    EXPECT_EQ(panel->furlDividerSlot(), 0u);
    EXPECT_EQ(panel->shortenDividerSlot(), 1u);
}

} // namespace
