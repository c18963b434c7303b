/*
 * Drives panels through menu actions the way the program does: the command table is installed on a
 * router with a function that turns a panel name into a target, and a menu item carrying an action
 * name is then performed. The other route calls perform directly with a command kind, which leaves
 * the router out and isolates the order of steps. Both routes end in FakePanel, whose flags and
 * step list are what the tests compare.
 */
#include "app/VLDPanelCommandTable.h"
#include "preferences/VLDShellActionRouter.h"

#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using CommandKind = VLDPanelCommandKind;

namespace {

// A panel that records what the commands did to it.
struct FakePanel : VLDPanelCommandTarget {
    bool loaded = false;
    bool visible = false;
    bool sheet = false;
    int fronted = 0;
    // Whole step lists are compared, so an extra, missing or swapped call fails a test even when
    // the final flags are right.
    std::vector<std::string> steps;

    bool windowHasLoaded() const override { return loaded; }
    bool isWindowVisible() const override {
        // Asking a window that has not loaded loads it, as a window controller does.
        const_cast<FakePanel*>(this)->loaded = true;
        return visible;
    }
    void showWindow() override {
        loaded = visible = true;
        steps.push_back("show");
    }
    void close() override {
        visible = false;
        // The text depends on whether the sheet is still running, which lets the step list tell a
        // close made after endSheet from one made too early.
        steps.push_back(sheet ? "close over a sheet" : "close");
    }
    void orderFront() override {
        ++fronted;
        steps.push_back("front");
    }
    bool sheetRunning() const override { return sheet; }
    void endSheet() override {
        sheet = false;
        steps.push_back("end sheet");
    }
};

} // namespace

TEST(VLDPanelCommandTableTest, EveryCommandTwiceTogglesOrFocusesItsPanel) {
    // Map nodes stay where they are when others are inserted, so a pointer handed to the router
    // remains good while the loop adds panels.
    std::map<std::string, FakePanel, std::less<>> panels;
    VLDShellActionRouter router;
    VLDPanelCommandTable::install(router, [&panels](std::string_view panel) { return &panels[std::string(panel)]; });
    std::set<std::string_view> actions;
    for (const VLDPanelCommand& command : VLDPanelCommandTable::commands()) {
        EXPECT_TRUE(actions.insert(command.action).second) << "listed twice: " << command.action;
        FakePanel& panel = panels[std::string(command.panel)];
        // Several actions may name the same panel. Resetting it in place clears what an earlier
        // action left and keeps its address.
        panel = FakePanel();
        const platform::Ref<platform::MenuItem> item = platform::make<platform::MenuItem>("Panel");
        item->setActionName(std::string(command.action));
        ASSERT_TRUE(router.respondsToAction(std::string(command.action))) << command.action;
        router.performAction(*item);
        EXPECT_TRUE(panel.visible) << command.action;
        router.performAction(*item);
        // The first action shows the panel in either case. The second brings a focus panel forward
        // once and leaves it visible, while a toggle panel is hidden and not fronted.
        const bool focus = command.kind == CommandKind::focus || command.kind == CommandKind::focusEndingSheet;
        EXPECT_EQ(panel.visible, focus) << command.action;
        EXPECT_EQ(panel.fronted, focus ? 1 : 0) << command.action;
    }
    for (const char* renamed : {"showVLDParagraphAction:", "showVLDTabsAction:", "showVLDTabAction:"})
        EXPECT_TRUE(actions.contains(renamed)) << renamed;
}

TEST(VLDPanelCommandTableTest, APanelWithARunningSheetEndsItBeforeClosingOrComingForward) {
    struct Case {
        CommandKind kind;
        bool visible;
        std::vector<std::string> steps;
    };
    // A hidden panel is just shown, even with its sheet flag set; plain toggle closes without
    // ending the sheet.
    const Case cases[] = {
        {CommandKind::toggleEndingSheet, true, {"end sheet", "close"}},
        {CommandKind::toggleEndingSheet, false, {"show"}},
        {CommandKind::focusEndingSheet, true, {"end sheet", "front"}},
        {CommandKind::toggle, true, {"close over a sheet"}},
    };
    for (const Case& c : cases) {
        FakePanel panel;
        panel.loaded = true;
        panel.visible = c.visible;
        panel.sheet = true;
        VLDPanelCommandTable::perform(c.kind, panel);
        EXPECT_EQ(panel.steps, c.steps) << static_cast<int>(c.kind) << " " << c.visible;
    }
}

TEST(VLDPanelCommandTableTest, TheFontMapPaletteShowsOnFirstUseWithoutTestingAnUnloadedWindow) {
    FakePanel panel;
    VLDPanelCommandTable::perform(CommandKind::toggleLoadedWindow, panel);
    EXPECT_EQ(panel.steps, std::vector<std::string>{"show"});
    // Now the window is loaded and visible, so the same command closes it.
    VLDPanelCommandTable::perform(CommandKind::toggleLoadedWindow, panel);
    EXPECT_FALSE(panel.visible);
}

TEST(VLDPanelCommandTableTest, CommandsOfPanelsTheProgramLacksAreLeftAlone) {
    VLDShellActionRouter router;
    bool kept = false;
    router.setAction("showVLDHatchAction:", [&kept] { kept = true; });
    FakePanel style;
    // A null answer means there is no such panel: install then adds no action for it and leaves a
    // handler set earlier in place, as the hatch action shows.
    VLDPanelCommandTable::install(router, [&style](std::string_view panel) -> VLDPanelCommandTarget* {
        return panel == "VLDStylePanel" ? &style : nullptr;
    });
    EXPECT_TRUE(router.respondsToAction("focusVLDStyleAction:"));
    EXPECT_FALSE(router.respondsToAction("showVLDPatternAction:"));
    const platform::Ref<platform::MenuItem> hatch = platform::make<platform::MenuItem>("Hatch");
    hatch->setActionName("showVLDHatchAction:");
    router.performAction(*hatch);
    EXPECT_TRUE(kept);
}
