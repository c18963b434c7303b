/*
 * Checks the controller's stack of hold-off levels, which tells other code to skip syncing
 * attributes, size or both for a while. Pushes and pops bracket a change, reading a level older
 * than two seconds lets one sync through, and a bottom entry that holds nothing stays whatever is
 * popped. The undo variants also register their opposites, so that undo and redo run inside a
 * bracket of their own. A depth of 1 therefore means that every bracket has been closed.
 */
#include "window/WindowFixture.h"

#include "window/VLDDocumentWindow.h"

#include "platform/UndoManager.h"

#include <functional>

namespace {

class HoldOffSync : public WindowFixture {};

TEST_F(HoldOffSync, EachLevelHoldsItsOwnKindOfSync) {
    struct Case {
        std::int64_t level;
        bool attributes;
        bool size;
        bool any;
    };
    const Case cases[] = {
        {kHoldOffNothing, false, false, false},
        {kHoldOffAttributes, true, false, true},
        {kHoldOffSize, false, true, true},
        {kHoldOffBoth, true, true, true},
    };
    EXPECT_EQ(controller->holdOffSync(), 0) << "a new controller holds nothing";
    for (const Case& c : cases) {
        controller->pushHoldOffSync(c.level);
        EXPECT_EQ(controller->attributesHoldOffSync(), c.attributes) << "level " << c.level;
        EXPECT_EQ(controller->sizeHoldOffSync(), c.size) << "level " << c.level;
        EXPECT_EQ(controller->anyHoldOffSync(), c.any) << "level " << c.level;
        controller->popHoldOffSync();
        EXPECT_FALSE(controller->anyHoldOffSync()) << "popped level " << c.level;
    }
}

// Reading the level has a side effect. The first read after more than two seconds returns nothing
// held and restarts the clock, so the next read holds again. A read before the limit does not
// extend it: after the restart at 2.1 seconds, the read at 4.0 still holds and the one at 4.2 lets
// a sync pass.
TEST_F(HoldOffSync, ALevelOlderThanTwoSecondsLetsOneSyncThroughAndRestarts) {
    controller->pushHoldOffSync(kHoldOffBoth);
    advance(1.9);
    EXPECT_EQ(controller->holdOffSync(), kHoldOffBoth);
    advance(0.2);
    EXPECT_EQ(controller->holdOffSync(), kHoldOffNothing) << "past two seconds: one sync passes";
    EXPECT_EQ(controller->holdOffSync(), kHoldOffBoth) << "and the two seconds start again";
    advance(1.9);
    EXPECT_TRUE(controller->sizeHoldOffSync());
    advance(0.2);
    EXPECT_FALSE(controller->sizeHoldOffSync());
    EXPECT_EQ(controller->holdOffDepth(), 2u) << "expiry never pops the level";
}

TEST_F(HoldOffSync, TheBottomEntrySurvivesEveryPop) {
    controller->popHoldOffSync();
    EXPECT_EQ(controller->holdOffDepth(), 1u);
    controller->pushHoldOffSync(kHoldOffAttributes);
    controller->pushWithUndoHoldOffSync(kHoldOffSize);
    // Two pushes on top of the bottom entry make a depth of 3, and the eight pops of both kinds
    // that follow are far more than needed to empty the stack.
    for (int i = 0; i < 4; ++i) {
        controller->popHoldOffSync();
        controller->popWithUndoHoldOffSync();
    }
    EXPECT_EQ(controller->holdOffDepth(), 1u);
    EXPECT_EQ(controller->holdOffSync(), kHoldOffNothing);
}

TEST_F(HoldOffSync, UndoOfABracketedChangeOnAnEditedDocumentRunsInsideLevelOne) {
    platform::UndoManager& undo = *document->undoManager();
    undo.setGroupsByEvent(false);
    // The document has to count as edited before the push, since the bracket is registered with
    // the undo manager only for an edited document.
    document->updateChangeCount(platform::DocumentChange::done);
    std::vector<std::int64_t> levelsSeen;

    undo.beginUndoGrouping();
    controller->pushWithUndoHoldOffSync(kHoldOffBoth);
    // Undo runs the group backwards: the action registered by the pop pushes its level first, then
    // this closure runs, then the action registered by the push pops again. That is why the
    // closure sees kHoldOffAttributes although kHoldOffBoth was pushed.
    undo.registerUndo(this, [&] { levelsSeen.push_back(controller->holdOffSync()); });
    controller->popWithUndoHoldOffSync();
    undo.endUndoGrouping();
    EXPECT_EQ(controller->holdOffDepth(), 1u);

    ASSERT_TRUE(undo.undo());
    ASSERT_EQ(levelsSeen.size(), 1u);
    EXPECT_EQ(levelsSeen[0], kHoldOffAttributes) << "the undo runs under the level the pop registered";
    EXPECT_EQ(controller->holdOffDepth(), 1u) << "the push's registered pop closes the bracket again";

    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(controller->holdOffDepth(), 1u) << "redo is bracketed the same way";
}

TEST_F(HoldOffSync, AnUneditedDocumentRegistersNoBracket) {
    platform::UndoManager& undo = *document->undoManager();
    undo.setGroupsByEvent(false);
    undo.beginUndoGrouping();
    controller->pushWithUndoHoldOffSync(kHoldOffBoth);
    controller->popWithUndoHoldOffSync();
    undo.endUndoGrouping();
    EXPECT_FALSE(undo.canUndo());
}

// The first change of a fresh drawing (a creation) opens its bracket before the drawing is edited and
// closes it after: undoing and redoing it must leave no level behind, or selections made afterwards are
// not shown in the attribute bar.
TEST_F(HoldOffSync, UndoAndRedoOfTheFirstChangeLeaveNoLevelBehind) {
    platform::UndoManager& undo = *document->undoManager();
    undo.setGroupsByEvent(false);
    ASSERT_FALSE(document->isDocumentEdited());
    // A change that registers itself as its own inverse, so it can be undone and redone.
    std::function<void()> change = [&] { undo.registerUndo(this, change); };
    undo.beginUndoGrouping();
    controller->pushWithUndoHoldOffSync(kHoldOffAttributes);
    change();
    // The document becomes edited between push and pop, so the two calls see different states. A
    // pop that registered its level without a matching entry from the push would leave a depth of
    // 2 after undo.
    document->updateChangeCount(platform::DocumentChange::done);
    controller->popWithUndoHoldOffSync();
    undo.endUndoGrouping();
    ASSERT_EQ(controller->holdOffDepth(), 1u);

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(controller->holdOffDepth(), 1u) << "undo";
    EXPECT_FALSE(controller->anyHoldOffSync()) << "undo";
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(controller->holdOffDepth(), 1u) << "redo";
    EXPECT_FALSE(controller->anyHoldOffSync()) << "redo";
}

TEST_F(HoldOffSync, TheWindowBecomingMainClearsEveryLevel) {
    controller->windowDidLoad(platform::makeRect(100, 100, 800, 600));
    VLDDocumentWindow& window = *controller->window();
    controller->pushHoldOffSync(kHoldOffBoth);
    controller->pushHoldOffSync(kHoldOffSize);

    VLDDocumentWindow other(platform::makeRect(0, 0, 300, 300));
    other.hostDidChangeMain(true);
    // The bottom entry and the two pushes make 3; the controller reacts to its own window alone.
    EXPECT_EQ(controller->holdOffDepth(), 3u) << "another window becoming main changes nothing";

    window.hostDidChangeMain(true);
    EXPECT_TRUE(controller->windowIsMain());
    EXPECT_EQ(controller->holdOffDepth(), 1u);
    EXPECT_EQ(controller->holdOffSync(), kHoldOffNothing);

    other.hostDidChangeMain(false);
    window.hostDidChangeMain(false);
    EXPECT_FALSE(controller->windowIsMain());
}

} // namespace
