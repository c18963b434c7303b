/*
 * Drives the menu delegate against a menu bar built in memory, with fake drawing windows standing
 * in for real ones. The fixture installs itself and its window list as the application hooks, so
 * what a test puts in drawings is what the delegate sees. A test changes a fake's flags, calls
 * update() on a submenu as if it were about to open, then reads titles, images and check marks
 * back from the items. The hooks are set up before a test body runs and taken out when the fixture
 * goes.
 */
#include "app/VLDSystemPanelsMenu.h"
#include "app/ApplicationWindowsHooks.h"
#include "app/VLDShellWindows.h"
#include "foundation/MainWindowFullScreenHooks.h"
#include "preferences/VLDMenuTags.h"

#include "platform/ColorPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

namespace {

// The fields are open so that a test can change a window's state between two updates of the menu.
class DrawingWindowFake : public VLDShellWindow {
public:
    // The opening number may be left at 0 where the order of the list plays no part in the test.
    DrawingWindowFake(std::string name, bool fullScreen, bool main, std::uint64_t opening = 0)
        : name(std::move(name)), fullScreen(fullScreen), main(main), opening(opening) {}
    ControllerKind controllerKind() const override { return ControllerKind::documentController; }
    bool isVisible() const override { return true; }
    bool isMainWindow() const override { return main; }
    void setContentNeedsDisplay() override {}
    std::string displayName() const override { return name; }
    bool isInFullScreen() const override { return fullScreen; }
    std::uint64_t openingNumber() const override { return opening; }
    // Counts the calls, so a test can tell which window a menu item reached.
    void orderFront() override { ++frontings; }

    std::string name;
    bool fullScreen;
    bool main;
    std::uint64_t opening;
    int frontings = 0;
};

// Tag 0 serves for items that are looked up by title or position.
Ref<MenuItem> item(const char* title, std::int64_t tag = 0) {
    Ref<MenuItem> made = platform::make<MenuItem>(title);
    made->setTag(tag);
    return made;
}

// A menu bar with the shared panels' submenu under the Text menu and a Window menu.
struct SystemPanelsMenuFixture : ::testing::Test, MainWindowFullScreenHooks {
    // Holds the whole tree by Ref; panels and windows are plain pointers into it and stay good as
    // long as the bar keeps its submenus.
    Ref<Menu> bar = platform::make<Menu>("bar");
    Menu* panels = nullptr;
    Menu* windows = nullptr;
    std::vector<std::unique_ptr<DrawingWindowFake>> drawings;
    // The drawings are the application's windows.
    class DrawingWindows final : public ApplicationWindowsHooks {
    public:
        // Keeps a reference and no copy, so drawings pushed after the fixture is built are listed
        // as well.
        explicit DrawingWindows(const std::vector<std::unique_ptr<DrawingWindowFake>>& drawings)
            : drawings(drawings) {}
        // The pointers are not owned: erasing a drawing from the fixture ends the life of its
        // window at once.
        std::vector<VLDShellWindow*> applicationWindows() const override {
            std::vector<VLDShellWindow*> all;
            for (const auto& drawing : drawings)
                all.push_back(drawing.get());
            return all;
        }

    private:
        const std::vector<std::unique_ptr<DrawingWindowFake>>& drawings;
    } windowList{drawings};
    VLDSystemPanelsMenu delegate;
    int toggles = 0;

    // The bar has to be complete before the delegate gets it, since the setup puts its item into
    // the Window menu and makes itself delegate of both submenus.
    SystemPanelsMenuFixture() {
        Ref<MenuItem> text = item("Text", kTextMenuTag);
        Ref<Menu> textMenu = platform::make<Menu>("Text");
        Ref<MenuItem> panelsItem = item("Panels", kSystemPanelsSubmenuTag);
        Ref<Menu> panelsMenu = platform::make<Menu>("Panels");
        panelsMenu->addItem(item("Colors", kColorPanelItemTag));
        panelsMenu->addItem(item("Font Maps", kFontMapSystemPanelItemTag));
        panels = panelsMenu.get();
        panelsItem->setSubmenu(panelsMenu);
        textMenu->addItem(panelsItem);
        text->setSubmenu(textMenu);
        bar->addItem(text);
        Ref<MenuItem> window = item("Window", kWindowMenuTag);
        Ref<Menu> windowMenu = platform::make<Menu>("Window");
        // With two items here, "second" differs from both "first" and "last": the full screen item
        // must land between them.
        for (const char* title : {"Minimize", "Palette to Front"})
            windowMenu->addItem(item(title));
        windows = windowMenu.get();
        window->setSubmenu(windowMenu);
        bar->addItem(window);
        installApplicationWindowsHooks(&windowList);
        installMainWindowFullScreenHooks(this);
        delegate.setupSystemPanelCheckMarkChecking(*bar, [this] { ++toggles; });
    }
    // The hooks are plain pointers to this fixture and its member, so they are taken out before
    // either is destroyed.
    ~SystemPanelsMenuFixture() override {
        installApplicationWindowsHooks(nullptr);
        installMainWindowFullScreenHooks(nullptr);
    }
    // The first drawing marked main decides; with no main drawing the answer is false.
    bool mainWindowIsFullScreen() const override {
        for (const auto& drawing : drawings)
            if (drawing->main)
                return drawing->fullScreen;
        return false;
    }
    // Gives the first entry with this title, or nullptr. The update makes the list of drawings
    // anew, so fetch the item again after each one.
    MenuItem* windowItem(const char* title) const {
        for (const Ref<MenuItem>& entry : windows->items())
            if (entry->title() == title)
                return entry.get();
        return nullptr;
    }
};

} // namespace

TEST_F(SystemPanelsMenuFixture, TheFullScreenItemIsAddedOnceSecondInTheWindowMenu) {
    // The constructor has already done the setup once. Two items plus one added make 3; a second
    // insertion would make 4.
    delegate.setupSystemPanelCheckMarkChecking(*bar);
    ASSERT_EQ(windows->numberOfItems(), 3u);
    MenuItem* fullScreen = windows->itemAtIndex(1);
    EXPECT_EQ(fullScreen->tag(), VLDSystemPanelsMenu::kFullScreenItemTag);
    EXPECT_EQ(fullScreen->title(), "Enter Full Screen");
    EXPECT_EQ(fullScreen->keyEquivalent(), "f");
    EXPECT_EQ(fullScreen->keyEquivalentModifierMask(), platform::kCommandKeyFlag | platform::kOptionKeyFlag);
    EXPECT_EQ(windows->itemAtIndex(2)->title(), "Palette to Front");
    EXPECT_EQ(windows->delegate(), &delegate);
    EXPECT_EQ(panels->delegate(), &delegate);
    // The second setup passed no callback, yet the one from the constructor still runs, and runs
    // once.
    fullScreen->performAction();
    EXPECT_EQ(toggles, 1);
}

TEST_F(SystemPanelsMenuFixture, OnlyTheDrawingInFullScreenGetsTheIconAndTheItemFollowsTheMainOne) {
    // Full screen and main are split between the two drawings, so the icon must come from each
    // window's own state and the item's title from the main one.
    drawings.push_back(std::make_unique<DrawingWindowFake>("Plan A", true, false));
    drawings.push_back(std::make_unique<DrawingWindowFake>("Plan B", false, true));
    windows->update();
    EXPECT_NE(windowItem("Plan A")->image(), nullptr);
    EXPECT_EQ(windowItem("Plan B")->image(), nullptr);
    EXPECT_EQ(windows->itemWithTag(VLDSystemPanelsMenu::kFullScreenItemTag)->title(), "Enter Full Screen");

    // Both flags change before the update, as mainWindowIsFullScreen() stops at the first main
    // drawing it meets.
    drawings[0]->main = true;
    drawings[1]->main = false;
    windows->update();
    EXPECT_EQ(windows->itemWithTag(VLDSystemPanelsMenu::kFullScreenItemTag)->title(), "Exit Full Screen");
    // The drawing leaves full screen: its icon goes.
    drawings[0]->fullScreen = false;
    windows->update();
    EXPECT_EQ(windowItem("Plan A")->image(), nullptr);
    EXPECT_EQ(windows->itemWithTag(VLDSystemPanelsMenu::kFullScreenItemTag)->title(), "Enter Full Screen");
}

TEST_F(SystemPanelsMenuFixture, TheWindowMenuListsTheOpenDrawingsInTheOrderTheyOpenedTheMainOneChecked) {
    windows->update();
    EXPECT_EQ(windows->numberOfItems(), 3u) << "no drawing, no list";
    // Pushed in the reverse of their opening numbers, 2 before 1, so a list in window order would
    // fail.
    drawings.push_back(std::make_unique<DrawingWindowFake>("Untitled 2", false, true, 2));
    drawings.push_back(std::make_unique<DrawingWindowFake>("Plan.vmdraw", false, false, 1));
    // Shown twice: the list is made anew, never added twice.
    windows->update();
    windows->update();
    std::vector<std::string> titles;
    for (const Ref<MenuItem>& entry : windows->items())
        titles.push_back(entry->isSeparatorItem() ? "---" : entry->title());
    // Three fixed items, one separator and two drawings. The separator comes with the list:
    // without drawings there are 3 items and no line.
    EXPECT_EQ(titles, (std::vector<std::string>{"Minimize", "Enter Full Screen", "Palette to Front", "---",
                                                "Plan.vmdraw", "Untitled 2"}));
    EXPECT_EQ(windowItem("Untitled 2")->state(), platform::ControlState::on);
    EXPECT_EQ(windowItem("Plan.vmdraw")->state(), platform::ControlState::off);
    // Plan.vmdraw is first in the menu but second in drawings, so the item must lead to its own
    // window and not to a position.
    windowItem("Plan.vmdraw")->performAction();
    EXPECT_EQ(drawings[1]->frontings, 1);
    EXPECT_EQ(drawings[0]->frontings, 0);
    // A drawing closed while the menu was open is not reached.
    MenuItem* closing = windowItem("Untitled 2");
    // This destroys the window while its item is still in the menu; the action must find that out
    // without touching the window.
    drawings.erase(drawings.begin());
    closing->performAction();
    drawings.clear();
    windows->update();
    EXPECT_EQ(windows->numberOfItems(), 3u);
}

TEST_F(SystemPanelsMenuFixture, APanelNeverMadeLeavesItsItemAsItWas) {
    // The shared panel belongs to the whole process, so the test stops here if something has
    // already made it.
    ASSERT_FALSE(platform::ColorPanel::sharedColorPanelExists());
    MenuItem* colors = panels->itemWithTag(kColorPanelItemTag);
    // Set to on because a panel that is not there might be taken for a hidden one, which would
    // turn the mark off.
    colors->setState(platform::ControlState::on);
    panels->update();
    EXPECT_EQ(colors->state(), platform::ControlState::on);
}

TEST_F(SystemPanelsMenuFixture, TheFontMapItemIsCheckedOnlyWhileItsPanelShows) {
    MenuItem* fontMaps = panels->itemWithTag(kFontMapSystemPanelItemTag);
    // Starts as on, so that the off below can come from nothing but the update; the panel is not
    // shown here.
    fontMaps->setState(platform::ControlState::on);
    panels->update();
    EXPECT_EQ(fontMaps->state(), platform::ControlState::off);
}
