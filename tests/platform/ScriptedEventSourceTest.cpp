/*
 * Feeds a scripted queue of events to code that pulls them one at a time, as a mouse-tracking loop
 * does. Asking for an event moves the loop's test clock to that event's time, and timers that fall
 * due on the way run first. Those timers may cancel the source or change its queue, so the wait
 * has to look again after each of them. A source that is cancelled, or has nothing left to wait
 * for, returns no event, which ends the caller's loop.
 */
#include "platform/ScriptedEventSource.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The source keeps a pointer to the loop, so the loop is declared first and destroyed last.
class ScriptedEventSourceTest : public ::testing::Test {
protected:
    ScriptedEventSourceTest() { loop.setClock(clock); }

    Event mouse(EventType type, double x, double y, double at, ModifierFlags flags = 0) {
        return Event::mouseEvent(type, {x, y}, flags, t0 + at);
    }

    RunLoop loop;
    Ref<TestClock> clock = make<TestClock>(0);
    const double t0 = 0;
    ScriptedEventSource source{&loop};
};

} // namespace

TEST_F(ScriptedEventSourceTest, MasksPickEventsInTimeOrderAndLeaveTheRestQueued) {
    // Posted first although it is the latest: the source must go by the events' times and not by
    // the order of posting.
    source.post(mouse(EventType::leftMouseUp, 30, 30, 0.5));
    source.post(mouse(EventType::leftMouseDragged, 10, 12, 0.1, kShiftKeyFlag));
    source.post(Event::keyEvent(EventType::keyDown, {}, 0, 0.2, "t", "t", false, 17));
    source.post(Event::otherEvent(EventType::flagsChanged, {}, kShiftKeyFlag | kOptionKeyFlag, 0.3));
    source.post(mouse(EventType::leftMouseDragged, 20, 25, 0.4, kOptionKeyFlag));

    struct Step {
        EventType type;
        Point location;
        ModifierFlags flags;
        double time;
    };
    const Step expected[] = {
        {EventType::leftMouseDragged, {10, 12}, kShiftKeyFlag, 0.1},
        {EventType::flagsChanged, {}, kShiftKeyFlag | kOptionKeyFlag, 0.3},
        {EventType::leftMouseDragged, {20, 25}, kOptionKeyFlag, 0.4},
        {EventType::leftMouseUp, {30, 30}, 0, 0.5},
    };
    // Each event type has a bit of its own, so a mask is their union; 0x1044 has exactly three
    // bits set.
    const EventMask mask = kLeftMouseUpMask | kLeftMouseDraggedMask | kFlagsChangedMask;
    EXPECT_EQ(mask, 0x1044u) << "the mask values that loops write as numbers";
    int step = 0;
    while (auto event = source.nextEvent(mask)) {
        // Stops before the table is read past its end if too many events come.
        ASSERT_LT(step, 4);
        const Step& e = expected[step];
        EXPECT_EQ(event->type(), e.type) << "step " << step;
        EXPECT_EQ(event->locationInWindow(), e.location) << "step " << step;
        EXPECT_EQ(event->modifierFlags(), e.flags) << "step " << step;
        EXPECT_DOUBLE_EQ(loop.now(), e.time) << "the clock follows the events, step " << step;
        ++step;
        if (event->type() == EventType::leftMouseUp)
            break;
    }
    EXPECT_EQ(step, 4);
    EXPECT_EQ(source.mouseLocation(), (Point{30, 30}));

    // The key press did not match and is still waiting, in front of nothing else.
    ASSERT_EQ(source.queuedEventCount(), 1u);
    // The last argument leaves the event in the queue, so the count stays at one and the next call
    // gets the same key press.
    auto peek = source.nextEvent(kKeyDownMask, 0, false);
    ASSERT_TRUE(peek);
    EXPECT_EQ(source.queuedEventCount(), 1u);
    auto key = source.nextEvent(kKeyDownMask);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->characters(), "t");
    EXPECT_EQ(source.currentEvent()->type(), EventType::keyDown);
}

TEST_F(ScriptedEventSourceTest, TimeOutsMoveTheClockAndEndWithoutAnEvent) {
    source.post(mouse(EventType::leftMouseUp, 1, 1, 1.0));
    // The event is due at 1.0, after the time-out, so the clock stops at 0.4 and the event stays
    // queued.
    EXPECT_FALSE(source.nextEvent(kLeftMouseUpMask, 0.4));
    EXPECT_DOUBLE_EQ(loop.now(), 0.4);
    EXPECT_FALSE(source.nextEvent(kLeftMouseDraggedMask, 2.0)) << "nothing matching within the time-out";
    // The second wait starts at 0.4 and lasts its full 2.0 seconds. The mouse-up it passes at 1.0
    // does not match the mask and is kept.
    EXPECT_DOUBLE_EQ(loop.now(), 2.4);
    EXPECT_FALSE(source.isCancelled());
    auto late = source.nextEvent(kLeftMouseUpMask, 0);
    ASSERT_TRUE(late) << "an overdue event is there at once";
    // The event is from 1.0, but the clock does not go back to it.
    EXPECT_DOUBLE_EQ(loop.now(), 2.4);

    // A loop waiting for ever on an empty script ends instead of hanging.
    EXPECT_FALSE(source.nextEvent(kAnyEventMask));
    EXPECT_TRUE(source.isCancelled());
}

TEST_F(ScriptedEventSourceTest, PeriodicEventsAndTimersDuringTheLoop) {
    std::vector<double> ordinary, common;
    Ref<Timer> panelSync =
        Timer::timerWithTimeInterval(0.3, false, [&](Timer&) { ordinary.push_back(loop.now()); });
    loop.addTimer(panelSync);
    Ref<Timer> blink = Timer::timerWithTimeInterval(0.5, true, [&](Timer&) { common.push_back(loop.now()); });
    loop.addTimer(blink, kCommonRunLoopModes);

    source.post(mouse(EventType::leftMouseUp, 5, 5, 1.5));
    // The first event comes after 1.1 seconds and then one every 0.12. The fourth is at 1.46, and
    // the fifth would be at 1.58, after the mouse-up at 1.5 has ended the loop.
    source.startPeriodicEvents(1.1, 0.12);
    std::vector<double> periodic;
    while (auto event = source.nextEvent(kLeftMouseUpMask | kPeriodicMask)) {
        if (event->type() == EventType::leftMouseUp)
            break;
        periodic.push_back(event->timestamp());
    }
    source.stopPeriodicEvents();
    ASSERT_EQ(periodic.size(), 4u);
    const double expected[] = {1.1, 1.22, 1.34, 1.46};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(periodic[i], expected[i], 1e-9) << "periodic event " << i;

    EXPECT_TRUE(ordinary.empty()) << "an ordinary timer fired inside the tracking loop";
    // The common-mode timer fires at 0.5, 1.0 and 1.5, the last at the very time of the mouse-up.
    EXPECT_EQ(common.size(), 3u);
    loop.runOnce();
    ASSERT_EQ(ordinary.size(), 1u);
    // Due at 0.3 but held back by the tracking, it fires in the first ordinary pass, with the
    // clock still at 1.5.
    EXPECT_DOUBLE_EQ(ordinary[0], 1.5);
    blink->invalidate();
}

TEST_F(ScriptedEventSourceTest, CancellingEndsTheLoop) {
    source.post(mouse(EventType::leftMouseDragged, 1, 1, 0.1));
    source.post(mouse(EventType::leftMouseUp, 1, 1, 0.2));
    ASSERT_TRUE(source.nextEvent(kLeftMouseDraggedMask | kLeftMouseUpMask));
    source.cancel(); // the window lost focus
    // The mouse-up is still queued, but a cancelled source hands out nothing more. Its queue can
    // still be emptied.
    EXPECT_FALSE(source.nextEvent(kLeftMouseDraggedMask | kLeftMouseUpMask));
    EXPECT_TRUE(source.isCancelled());
    source.discardEvents(kLeftMouseUpMask);
    EXPECT_EQ(source.queuedEventCount(), 0u);
}

TEST_F(ScriptedEventSourceTest, TimersRunWhileWaitingMayEndTheLoopOrChangeTheScript) {
    const EventMask mask = kLeftMouseDraggedMask | kLeftMouseUpMask;
    {
        // The window closes while the loop waits for the next drag: the loop sees no further event.
        source.post(mouse(EventType::leftMouseDragged, 1, 1, 0.5));
        Ref<Timer> closing = Timer::timerWithTimeInterval(0.2, false, [&](Timer&) { source.cancel(); });
        // Waiting for an event holds back default-mode timers, so one that must act during the
        // wait needs the common modes.
        loop.addTimer(closing, kCommonRunLoopModes);
        EXPECT_FALSE(source.nextEvent(mask));
        EXPECT_TRUE(source.isCancelled());
        // The drag at 0.5 was never reached, as the timer cancelled at 0.2, so it is still in the
        // queue.
        EXPECT_EQ(source.queuedEventCount(), 1u);
    }
    {
        // The event waited for is replaced by a later one.
        ScriptedEventSource other(&loop);
        // The clock has already moved, so the times here are counted from now.
        const double start = loop.now();
        other.post(mouse(EventType::leftMouseUp, 2, 2, start + 0.5));
        // Runs at 0.3, while the source is waiting for the event at 0.5, which it must then forget
        // in favour of the one at 0.9.
        Ref<Timer> rewrite = Timer::timerWithTimeInterval(0.3, false, [&](Timer&) {
            other.discardEvents(kLeftMouseUpMask);
            other.post(mouse(EventType::leftMouseUp, 3, 3, start + 0.9));
        });
        loop.addTimer(rewrite, kCommonRunLoopModes);
        auto event = other.nextEvent(mask);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->locationInWindow(), (Point{3, 3}));
        EXPECT_DOUBLE_EQ(loop.now(), start + 0.9);
    }
}

TEST(ScriptedEventSourceOnTheSystemClock, EventsComeWithoutWaitingForTheirTime) {
    // A clock that moves by itself: waiting must not start over each time it has moved on.
    RunLoop loop;
    ScriptedEventSource source(&loop);
    source.post(Event::mouseEvent(EventType::leftMouseDown, {1, 1}, 0, 0));
    // An hour ahead on the real clock: the event has to come at once, or the test would hang.
    source.post(Event::mouseEvent(EventType::leftMouseUp, {2, 2}, 0, loop.now() + 3600));
    EXPECT_TRUE(source.nextEvent(kLeftMouseDownMask));
    EXPECT_TRUE(source.nextEvent(kLeftMouseUpMask));
}

TEST(Event, KeysAndFunctionKeys) {
    const Event up = Event::keyEvent(EventType::keyDown, {}, kFunctionKeyFlag | kNumericPadKeyFlag, 0,
                                     stringFromFunctionKey(kUpArrowFunctionKey),
                                     stringFromFunctionKey(kUpArrowFunctionKey), true, 126);
    // These are the UTF-8 bytes of U+F700, the private-use character for the up arrow key.
    EXPECT_EQ(up.characters(), "\xEF\x9C\x80");
    EXPECT_TRUE(up.isARepeat());
    EXPECT_TRUE(up.matches(kKeyDownMask));
    EXPECT_FALSE(up.matches(kKeyUpMask));
    EXPECT_EQ(Event::mouseEvent(EventType::rightMouseDown, {}, 0, 0).buttonNumber(), 1);
    const Event magnify = Event::magnifyEvent({3, 4}, 0, 1, 0.25, EventPhase::changed);
    EXPECT_EQ(magnify.magnification(), 0.25);
    EXPECT_EQ(magnify.phase(), EventPhase::changed);
    // The event is const, so this gives a changed copy and leaves the first one as it was.
    EXPECT_EQ(magnify.withLocation({7, 8}, 2).locationInWindow(), (Point{7, 8}));
}
