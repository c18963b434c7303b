#include "platform/UndoManager.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/WorkProgressRecording.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A model value whose setter registers its own inverse, the way graphics swap attribute values.
struct Model {
    UndoManager& undo;
    int value = 0;
    void setValue(int newValue) {
        const int old = value;
        value = newValue;
        undo.registerUndo(this, [this, old] { setValue(old); });
    }
};

class UndoManagerTest : public ::testing::Test {
protected:
    RunLoop loop;
    Ref<UndoManager> undo = make<UndoManager>(&loop);
    Model model{*undo};
};

} // namespace

TEST_F(UndoManagerTest, OneGroupPerEventAndRedoOfUndo) {
    model.setValue(1);
    model.setValue(2);
    undo->setActionName("Move");
    EXPECT_EQ(undo->groupingLevel(), 1);
    EXPECT_TRUE(undo->canUndo());
    loop.eventDidEnd();
    EXPECT_EQ(undo->groupingLevel(), 0);

    model.setValue(3);
    undo->setActionName("Fill");
    loop.eventDidEnd();
    ASSERT_EQ(undo->undoCount(), 2u);
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Fill");

    // Undo and redo twice over: the swap style must land on the same values every time.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(undo->undo());
        EXPECT_EQ(model.value, 2) << "round " << round;
        EXPECT_EQ(undo->redoMenuItemTitle(), "Redo Fill");
        ASSERT_TRUE(undo->undo());
        EXPECT_EQ(model.value, 0) << "both steps of the first event are undone together";
        EXPECT_FALSE(undo->canUndo());
        EXPECT_EQ(undo->redoActionName(), "Move");
        ASSERT_TRUE(undo->redo());
        EXPECT_EQ(model.value, 2);
        ASSERT_TRUE(undo->redo());
        EXPECT_EQ(model.value, 3);
        EXPECT_FALSE(undo->canRedo());
        EXPECT_EQ(undo->undoActionName(), "Fill");
    }

    // A new change discards what could be redone.
    undo->undo();
    model.setValue(7);
    loop.eventDidEnd();
    EXPECT_FALSE(undo->canRedo());
    EXPECT_EQ(undo->undoActionName(), "");
}

// What a step's actions keep for the step lives until its last action has run, before the step is told
// undone; at other times it is let go at once.
TEST_F(UndoManagerTest, WhatAStepKeepsGoesAfterItsLastAction) {
    std::vector<std::string> seen;
    struct Kept {
        explicit Kept(std::vector<std::string>& seen) : seen(seen) {}
        ~Kept() { seen.push_back("let go"); }
        std::vector<std::string>& seen;
    };
    for (int i = 1; i <= 3; ++i)
        undo->registerUndo(this, [this, &seen, i] {
            seen.push_back("action " + std::to_string(i));
            if (i == 3)
                undo->keepUntilStepEnds(std::make_shared<Kept>(seen));
        });
    loop.eventDidEnd();
    NotificationCenter::defaultCenter().addObserver(
        this, kUndoManagerDidUndoChangeNotification, undo.get(),
        [&seen](const Notification&) { seen.push_back("undone"); });
    ASSERT_TRUE(undo->undo());
    NotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(seen, (std::vector<std::string>{"action 3", "action 2", "action 1", "let go", "undone"}));
    seen.clear();
    undo->keepUntilStepEnds(std::make_shared<Kept>(seen));
    EXPECT_EQ(seen, (std::vector<std::string>{"let go"}));
}

// Taking back or redoing a large step is long work, named as the menu names it, that tells how far through
// its actions it is.
TEST_F(UndoManagerTest, UndoAndRedoTellHowFarTheyAreUnderTheMenusTitle) {
    for (int i = 1; i <= 4; ++i)
        model.setValue(i);
    undo->setActionName("Paste");
    loop.eventDidEnd();
    const WorkProgressRecording progress;
    ASSERT_TRUE(undo->undo());
    EXPECT_EQ(model.value, 0);
    ASSERT_TRUE(undo->redo());
    EXPECT_EQ(model.value, 4);
    EXPECT_EQ(progress.log, (std::vector<std::string>{"Undo Paste", "ended", "Redo Paste", "ended"}));
    EXPECT_EQ(progress.shares, (std::vector<double>{0, 0.25, 0.5, 0.75, 0, 0.25, 0.5, 0.75}));
}

TEST_F(UndoManagerTest, TrackingLoopsKeepTheEventGroupOpen) {
    model.setValue(1); // the duplicate made when an option-drag starts
    {
        RunLoop::ModeScope tracking(loop, RunLoopMode::trackingMode);
        loop.eventDidEnd(); // timers and paints inside the loop
        model.setValue(2);
    }
    model.setValue(3);
    undo->setActionName("Move");
    loop.eventDidEnd();
    ASSERT_EQ(undo->undoCount(), 1u);
    undo->undo();
    EXPECT_EQ(model.value, 0);
}

TEST_F(UndoManagerTest, ExplicitGroupsNestInsideTheEventAndUndoClosesOnlyTheEventGroup) {
    undo->beginUndoGrouping();
    model.setValue(1);
    undo->beginUndoGrouping();
    model.setValue(2);
    undo->endUndoGrouping();
    EXPECT_EQ(undo->groupingLevel(), 2) << "the event's group and the explicit one";
    EXPECT_FALSE(undo->undo()) << "undo with an explicit group open";
    undo->endUndoGrouping();
    undo->setActionName("Group");

    // Undo during the same event first closes the event's group.
    EXPECT_TRUE(undo->undo());
    EXPECT_EQ(model.value, 0);
    EXPECT_EQ(undo->redoActionName(), "Group");

    undo->setGroupsByEvent(false);
    undo->redo();
    undo->beginUndoGrouping();
    model.setValue(5);
    undo->endUndoGrouping();
    undo->setActionName("Five");
    model.setValue(6); // a lone registration is a step of its own
    EXPECT_EQ(undo->undoCount(), 3u);
    EXPECT_EQ(undo->undoActionName(), "");
    undo->undo();
    EXPECT_EQ(undo->undoActionName(), "Five");
}

TEST_F(UndoManagerTest, ActionNamesWithoutRegistrationsDoNotRenameThePreviousStep) {
    model.setValue(1);
    undo->setActionName("Move");
    loop.eventDidEnd();

    undo->setActionName("Combine"); // nothing was combined
    loop.eventDidEnd();
    EXPECT_EQ(undo->undoActionName(), "Move");

    undo->setActionName("Fillet"); // named before the change is registered
    model.setValue(2);
    loop.eventDidEnd();
    EXPECT_EQ(undo->undoActionName(), "Fillet");
    EXPECT_EQ(undo->undoCount(), 2u);
}

TEST_F(UndoManagerTest, StepNamesListTheNextStepFirstTheEventsOpenStepIncluded) {
    for (const char* name : {"Move", "Align Left"}) {
        model.setValue(model.value + 1);
        undo->setActionName(name);
        loop.eventDidEnd();
    }
    // The event's step is open and has recorded a change: it is the next undo.
    model.setValue(9);
    undo->setActionName("Group");
    EXPECT_EQ(undo->undoActionNames(), (std::vector<std::string>{"Group", "Align Left", "Move"}));
    loop.eventDidEnd();
    ASSERT_TRUE(undo->undo());
    ASSERT_TRUE(undo->undo());
    EXPECT_EQ(undo->undoActionNames(), std::vector<std::string>{"Move"});
    EXPECT_EQ(undo->redoActionNames(), (std::vector<std::string>{"Align Left", "Group"}));
    EXPECT_EQ(undo->redoActionNames().front(), undo->redoActionName());
}

TEST_F(UndoManagerTest, DisablingRemovingLevelsAndNotifications) {
    std::vector<std::string> posted;
    int owner = 0;
    NotificationCenter::defaultCenter().addObserver(&owner, "", undo.get(),
                                                    [&](const Notification& n) { posted.push_back(n.name); });
    undo->disableUndoRegistration();
    undo->disableUndoRegistration();
    model.setValue(1);
    undo->enableUndoRegistration();
    model.setValue(2);
    EXPECT_FALSE(undo->canUndo());
    undo->enableUndoRegistration();
    EXPECT_TRUE(undo->isUndoRegistrationEnabled());

    Model other{*undo};
    model.setValue(3);
    other.setValue(4);
    loop.eventDidEnd();
    undo->undo();
    EXPECT_EQ(posted, (std::vector<std::string>{"UndoManagerDidOpenUndoGroup", "UndoManagerDidCloseUndoGroup",
                                                "UndoManagerWillUndoChange", "UndoManagerDidUndoChange"}));
    NotificationCenter::defaultCenter().removeObserver(&owner);
    undo->redo();

    // A target going away takes its actions along; groups left empty disappear.
    undo->removeAllActionsWithTarget(&model);
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_EQ(model.value, 3);
    EXPECT_EQ(other.value, 0);
    undo->removeAllActionsWithTarget(&other);
    EXPECT_FALSE(undo->canRedo());

    undo->setLevelsOfUndo(2);
    for (int i = 10; i < 15; ++i) {
        model.setValue(i);
        loop.eventDidEnd();
    }
    EXPECT_EQ(undo->undoCount(), 2u);
    undo->removeAllActions();
    EXPECT_FALSE(undo->canUndo());
}

TEST_F(UndoManagerTest, ClearingTheHistoryFromInsideAnUndoActionEndsTheStepCleanly) {
    struct Case {
        const char* name;
        bool registersAfterClearing;
    };
    const Case cases[] = {{"revert", false}, {"revert that records its own inverse", true}};
    for (const Case& c : cases) {
        undo->removeAllActions();
        undo->registerUndo(&model, [&] {
            // What a revert run as an undo step does: record, then throw the whole history away.
            model.setValue(5);
            undo->removeAllActions();
            if (c.registersAfterClearing)
                undo->registerUndo(&model, [&] { model.value = 7; });
        });
        undo->setActionName("Revert");
        loop.eventDidEnd();

        ASSERT_TRUE(undo->undo()) << c.name;
        EXPECT_EQ(model.value, 5) << c.name;
        EXPECT_EQ(undo->groupingLevel(), 0) << c.name;
        EXPECT_FALSE(undo->canUndo()) << c.name;
        ASSERT_EQ(undo->canRedo(), c.registersAfterClearing) << c.name;
        if (c.registersAfterClearing) {
            EXPECT_EQ(undo->redoCount(), 1u) << c.name;
            ASSERT_TRUE(undo->redo()) << c.name;
            EXPECT_EQ(model.value, 7) << c.name;
        }

        // The manager keeps working afterwards.
        model.setValue(9);
        loop.eventDidEnd();
        ASSERT_TRUE(undo->undo()) << c.name;
        EXPECT_EQ(model.value, c.registersAfterClearing ? 7 : 5) << c.name;
    }
}

TEST_F(UndoManagerTest, CoalescedEventsAreOneStepUntilSomethingComesBetween) {
    int typing = 0;
    int other = 0;
    // One event of a run: it asks to continue the last step under key, then changes the value.
    const auto step = [&](const void* key, int value) {
        undo->coalesceWithLastStep(key);
        model.setValue(value);
        loop.eventDidEnd();
    };
    struct Case {
        const char* name;
        std::function<void()> between; // what happens after the first two events of the run
        std::size_t steps;             // steps on the stack after the third
    };
    const Case cases[] = {
        {"nothing between", [] {}, 1},
        {"a break", [&] { undo->breakCoalescing(); }, 2},
        {"another step", [&] { step(&other, 50); }, 3},
        {"an uncoalesced step", [&] { step(nullptr, 50); }, 3},
        {"an undo and redo", [&] { undo->undo(), undo->redo(); }, 2},
        {"an event that registers nothing", [&] { undo->coalesceWithLastStep(&typing), loop.eventDidEnd(); },
         1},
    };
    for (const Case& c : cases) {
        undo->removeAllActions();
        model.value = 0;
        int changes = 0;
        int owner = 0;
        NotificationCenter::defaultCenter().addObserver(&owner, kUndoManagerDidCloseUndoGroupNotification,
                                                        undo.get(), [&](const Notification&) { ++changes; });
        step(&typing, 1);
        undo->setActionName("Typing");
        step(&typing, 2);
        c.between();
        step(&typing, 3);
        NotificationCenter::defaultCenter().removeObserver(&owner);
        EXPECT_EQ(undo->undoCount(), c.steps) << c.name;
        // A continued step is one change for the document, not one per event.
        EXPECT_EQ(changes, static_cast<int>(c.steps)) << c.name;
        if (c.steps == 1) {
            EXPECT_EQ(undo->undoActionName(), "Typing") << c.name << ": the run keeps its first name";
        }
        while (undo->canUndo())
            undo->undo();
        EXPECT_EQ(model.value, 0) << c.name << ": undone to the start, last change first";
        while (undo->canRedo())
            undo->redo();
        EXPECT_EQ(model.value, 3) << c.name;
    }
}

TEST_F(UndoManagerTest, CoalescingInsideExplicitGroupsWithoutEventGrouping) {
    undo->setGroupsByEvent(false);
    const int key = 0;
    for (int value = 1; value <= 3; ++value) {
        undo->beginUndoGrouping();
        undo->coalesceWithLastStep(&key);
        model.setValue(value);
        undo->endUndoGrouping();
    }
    EXPECT_EQ(undo->undoCount(), 1u);
    // A lone registration outside any group has no step of its own to continue with.
    undo->coalesceWithLastStep(&key);
    model.setValue(4);
    EXPECT_EQ(undo->undoCount(), 2u);
    undo->undo();
    EXPECT_EQ(model.value, 3);
    undo->undo();
    EXPECT_EQ(model.value, 0);
}
