/*
 * Runs the spelling commands against a fake panel and checks the panel's layout, the menu marks
 * and the refreshing of a second panel. The fixture is itself the hooks object that the commands
 * call, so it can note each mark and hold the queued syncs. A queued sync runs only when flushSync
 * is called, which lets the tests tell an immediate refresh from a deferred one.
 */
#include "app/VLDSpellingCommands.h"
#include "app/VLDAppSettings.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "preferences/VLDShellActionRouter.h"

#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

struct FakeSpellingPanel : VLDSpellingCommands::Panel {
    bool shown = false;
    Rect panelFrame{{100, 100}, {400, 450}};
    Rect content{{0, 0}, {400, 300}};
    Rect accessory{{0, 0}, {200, 40}};
    // Counts the calls, so that a second move shows even if it sets the same frame.
    int contentMoves = 0;
    std::function<void()> didResize;
    std::function<void()> willClose;

    void makeKeyAndOrderFront() override { shown = true; }
    void close() override { shown = false; }
    Rect frame() const override { return panelFrame; }
    Rect contentFrame() const override { return content; }
    void setContentFrame(const Rect& frame) override {
        content = frame;
        ++contentMoves;
    }
    Rect accessoryFrame() const override { return accessory; }
    void setAccessoryFrame(const Rect& frame) override { accessory = frame; }
    // Replaces both callbacks together, so passing empty functions ends the watching.
    void observe(std::function<void()> resized, std::function<void()> closing) override {
        didResize = std::move(resized);
        willClose = std::move(closing);
    }
    // The user closes it with its close button.
    void closeByHand() {
        // Works on a copy because the hook may call observe, which would overwrite willClose while
        // it is still running.
        if (const std::function<void()> hook = willClose)
            hook();
        shown = false;
    }
};

struct CountingPanel : VLDDeferredSyncTarget {
    int syncs = 0;
    void performDeferredSync(std::string_view) override { ++syncs; }
};

// The window side: the fake panel, its menu marks and syncs kept; the syncs queued run at the flush.
struct SpellingFixture : ::testing::Test, VLDSpellingCommands::Hooks {
    VLDAppSettings settings;
    FakeSpellingPanel panel;
    CountingPanel annotations;
    std::vector<VLDDeferredSyncTarget*> queued;
    std::vector<bool> markShown;
    // Declared last, so the settings and the panel exist before the commands are built and outlive
    // them.
    VLDSpellingCommands commands{settings, *this};

    VLDSpellingCommands::Panel* spellingPanel() override { return &panel; }
    // Asks for the state at the moment of the call, so the commands have to update it before they
    // have the menus prepared.
    void prepareTextSpellingMenus() override { markShown.push_back(commands.showingSpellingPanel()); }
    VLDDeferredSyncTarget* switchesPanel() override { return &annotations; }
    void enqueueSync(VLDDeferredSyncTarget* target) override { queued.push_back(target); }
    void flushSync() override {
        for (VLDDeferredSyncTarget* target : queued)
            target->performDeferredSync(kSyncPanel);
        queued.clear();
    }
    void switchesChanged() override {}
};

} // namespace

TEST_F(SpellingFixture, ThePanelGetsTheAccessoryBandOnceAndKeepsItThroughLaterResizes) {
    // 150 points taller than its content: short of the band.
    commands.showSpellingPanel();
    // The content now starts at 156 and is 300 - 156 = 144 high, so its far edge stays at 300. The
    // accessory is centred: (400 - 200) / 2 = 100.
    EXPECT_EQ(panel.content, (Rect{{0, 156}, {400, 144}}));
    EXPECT_EQ(panel.accessory, (Rect{{100, 0}, {200, 40}}));
    // The panel is now 520 - 144 = 376 points taller than its content, and the resize must not
    // move the content a second time.
    panel.panelFrame.size.height = 520;
    panel.didResize();
    EXPECT_EQ(panel.contentMoves, 1);
}

TEST_F(SpellingFixture, ClosingByTheCloseButtonClearsTheMarkAndTheNextCommandOpensAgain) {
    commands.showSpellingPanel();
    EXPECT_TRUE(panel.shown);
    EXPECT_EQ(markShown.back(), true);
    panel.closeByHand();
    EXPECT_FALSE(commands.showingSpellingPanel());
    EXPECT_EQ(markShown.back(), false);
    // The callbacks are dropped on closing, and opening the panel again sets them anew.
    EXPECT_FALSE(panel.willClose);
    commands.showSpellingPanel();
    EXPECT_TRUE(panel.shown);
    // The same command closes the panel when it is already showing.
    commands.showSpellingPanel();
    EXPECT_FALSE(panel.shown);
    EXPECT_FALSE(panel.didResize);
}

TEST_F(SpellingFixture, SpellingWhileTypingRefreshesThePanelAtOnceGrammarAtTheNextFlush) {
    commands.toggleContinuousSpellChecking();
    EXPECT_TRUE(settings.checkSpellingAsYouType);
    EXPECT_EQ(annotations.syncs, 1);
    commands.toggleGrammarCheckingAction();
    EXPECT_TRUE(settings.checkGrammar);
    EXPECT_EQ(annotations.syncs, 1);
    // Only the grammar sync is still waiting, and the count above stays at 1 because nothing has
    // flushed it.
    EXPECT_EQ(queued.size(), 1u);
}

TEST_F(SpellingFixture, TheTextMenuSwitchesRunTheCommandsThemselves) {
    VLDShellActionRouter router;
    installSpellingCommands(router, commands);
    const auto choose = [&router](const char* action) {
        const platform::Ref<platform::MenuItem> item = platform::make<platform::MenuItem>("Switch");
        item->setActionName(action);
        router.performAction(*item);
    };
    choose("toggleContinuousSpellChecking:");
    EXPECT_TRUE(settings.checkSpellingAsYouType);
    EXPECT_EQ(annotations.syncs, 1);
    // One switch prepares the spelling menus once.
    EXPECT_EQ(markShown.size(), 1u);
    choose("toggleGrammarCheckingAction:");
    EXPECT_TRUE(settings.checkGrammar);
    EXPECT_EQ(queued.size(), 1u);
}
