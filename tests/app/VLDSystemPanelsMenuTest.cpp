#include "app/VLDShellWindows.h"
#include "app/VLDSystemPanelsMenu.h"
#include "foundation/VLDMainWindowFullScreen.h"
#include "preferences/VLDMenuTags.h"

#include "platform/ColorPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

namespace {

class DrawingWindowFake : public VLDShellWindow {
public:
    DrawingWindowFake(std::string name, bool fullScreen, bool main)
        : name(std::move(name)), fullScreen(fullScreen), main(main) {}
    ControllerKind controllerKind() const override { return ControllerKind::documentController; }
    bool isVisible() const override { return true; }
    bool isMainWindow() const override { return main; }
    void setContentNeedsDisplay() override {}
    std::string displayName() const override { return name; }
    bool isInFullScreen() const override { return fullScreen; }

    std::string name;
    bool fullScreen;
    bool main;
};

Ref<MenuItem> item(const char* title, std::int64_t tag = 0) {
    Ref<MenuItem> made = platform::make<MenuItem>(title);
    made->setTag(tag);
    return made;
}

// A menu bar with the shared panels' submenu under the Text menu and a Window menu listing two drawings.
struct SystemPanelsMenuFixture : ::testing::Test {
    Ref<Menu> bar = platform::make<Menu>("bar");
    Menu* panels = nullptr;
    Menu* windows = nullptr;
    std::vector<std::unique_ptr<DrawingWindowFake>> drawings;
    VLDSystemPanelsMenu delegate;
    int toggles = 0;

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
        for (const char* title : {"Minimize", "Plan A", "Plan B"})
            windowMenu->addItem(item(title));
        windows = windowMenu.get();
        window->setSubmenu(windowMenu);
        bar->addItem(window);
        setApplicationWindowsSource([this] {
            std::vector<VLDShellWindow*> all;
            for (const auto& drawing : drawings)
                all.push_back(drawing.get());
            return all;
        });
        setMainWindowFullScreenSource([this] {
            for (const auto& drawing : drawings)
                if (drawing->main)
                    return drawing->fullScreen;
            return false;
        });
        delegate.setupSystemPanelCheckMarkChecking(*bar, [this] { ++toggles; });
    }
    ~SystemPanelsMenuFixture() override {
        setApplicationWindowsSource({});
        setMainWindowFullScreenSource({});
    }
    MenuItem* windowItem(const char* title) const {
        for (const Ref<MenuItem>& entry : windows->items())
            if (entry->title() == title)
                return entry.get();
        return nullptr;
    }
};

} // namespace

TEST_F(SystemPanelsMenuFixture, TheFullScreenItemIsAddedOnceSecondInTheWindowMenu) {
    delegate.setupSystemPanelCheckMarkChecking(*bar);
    ASSERT_EQ(windows->numberOfItems(), 4u);
    MenuItem* fullScreen = windows->itemAtIndex(1);
    EXPECT_EQ(fullScreen->tag(), VLDSystemPanelsMenu::kFullScreenItemTag);
    EXPECT_EQ(fullScreen->title(), "Enter Full Screen");
    EXPECT_EQ(fullScreen->keyEquivalent(), "f");
    EXPECT_EQ(fullScreen->keyEquivalentModifierMask(), platform::kCommandKeyFlag | platform::kOptionKeyFlag);
    EXPECT_EQ(windows->itemAtIndex(2)->title(), "Plan A");
    EXPECT_EQ(windows->delegate(), &delegate);
    EXPECT_EQ(panels->delegate(), &delegate);
    fullScreen->performAction();
    EXPECT_EQ(toggles, 1);
}

TEST_F(SystemPanelsMenuFixture, OnlyTheDrawingInFullScreenGetsTheIconAndTheItemFollowsTheMainOne) {
    drawings.push_back(std::make_unique<DrawingWindowFake>("Plan A", true, false));
    drawings.push_back(std::make_unique<DrawingWindowFake>("Plan B", false, true));
    windows->update();
    EXPECT_NE(windowItem("Plan A")->image(), nullptr);
    EXPECT_EQ(windowItem("Plan B")->image(), nullptr);
    EXPECT_EQ(windows->itemWithTag(VLDSystemPanelsMenu::kFullScreenItemTag)->title(), "Enter Full Screen");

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

TEST_F(SystemPanelsMenuFixture, APanelNeverMadeLeavesItsItemAsItWas) {
    ASSERT_FALSE(platform::ColorPanel::sharedColorPanelExists());
    MenuItem* colors = panels->itemWithTag(kColorPanelItemTag);
    colors->setState(platform::ControlState::on);
    panels->update();
    EXPECT_EQ(colors->state(), platform::ControlState::on);
}

TEST_F(SystemPanelsMenuFixture, TheFontMapItemIsCheckedOnlyWhileItsPanelShows) {
    MenuItem* fontMaps = panels->itemWithTag(kFontMapSystemPanelItemTag);
    fontMaps->setState(platform::ControlState::on);
    panels->update();
    EXPECT_EQ(fontMaps->state(), platform::ControlState::off);
}
