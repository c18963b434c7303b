/*
 * Drives a run loop with a clock that stands still until the test moves it, so firing times are
 * exact and no test waits. Timers, delayed requests and work from other threads all end up in
 * passes of the loop, and each test looks at what ran, when and in which order. The loop's current
 * mode decides what may run: a tracking mode holds back ordinary timers and handed-in work until
 * it is left. The last tests use the process-wide main loop and its tie to a thread.
 */
#include "platform/RunLoop.h"
#include "platform/Clock.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// The sizes are compared first, and a mismatch returns from here, so the indexing below stays in
// bounds. The tolerance allows for rounding, since an interval such as 0.3 has no exact binary
// value.
void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "firing " << i;
}

// Gives each test its own loop and clock. Times in the tests are seconds after start, which must
// equal the clock's first value for the recorded differences to come out right.
class RunLoopTest : public ::testing::Test {
protected:
    // The body runs once all members are built, so the clock exists here although it is declared
    // after the loop.
    RunLoopTest() { loop.setClock(clock); }

    Ref<Timer> schedule(double interval, bool repeats, RunLoopModes modes = kDefaultRunLoopModes) {
        // The action records the loop's time at the firing, not the planned date, so a late firing
        // shows up as late.
        Ref<Timer> timer = Timer::timerWithTimeInterval(
            interval, repeats, [this](Timer&) { fired.push_back(loop.now() - start); });
        loop.addTimer(timer, modes);
        return timer;
    }

    RunLoop loop;
    Ref<TestClock> clock = make<TestClock>(1000);
    const double start = 1000;
    std::vector<double> fired;
};

} // namespace

TEST_F(RunLoopTest, OneShotAndRepeatingTimersFireAtTheirDates) {
    Ref<Timer> once = schedule(0.5, false);
    Ref<Timer> repeating = schedule(0.3, true);

    loop.advance(1.0);
    // The next date of the repeating timer, 1.2, lies beyond the advance. The one-shot timer
    // becomes invalid by firing and leaves the loop, so one timer is counted.
    expectTimes(fired, {0.3, 0.5, 0.6, 0.9});
    EXPECT_FALSE(once->isValid());
    EXPECT_TRUE(repeating->isValid());
    EXPECT_EQ(loop.timerCount(), 1u);

    repeating->invalidate();
    fired.clear();
    loop.advance(1.0);
    // The second advance ends at 2.0 and passes 1.2, 1.5 and 1.8, none of which may fire now.
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(RunLoopTest, ActionsMayInvalidateTheirTimerAndFireDatesMayMove) {
    int count = 0;
    // The timer is invalidated from inside its own action, so the loop must check it again before
    // planning the next firing. Unchecked, it would go on every 0.1 up to 2 seconds.
    Ref<Timer> selfStopping = Timer::timerWithTimeInterval(0.1, true, [&](Timer& timer) {
        if (++count == 3)
            timer.invalidate();
    });
    loop.addTimer(selfStopping);
    Ref<Timer> moved = schedule(10, false);
    // The timer is already in the loop with a date 10 seconds ahead, so the loop has to notice the
    // new date by itself.
    moved->setFireDate(loop.now() + 0.25);

    loop.advance(2);
    EXPECT_EQ(count, 3);
    expectTimes(fired, {0.25});
}

TEST_F(RunLoopTest, OrdinaryTimersWaitWhileTrackingAndFireOnceAfterwards) {
    Ref<Timer> ordinary = schedule(0.1, true);
    std::vector<double> common;
    Ref<Timer> always =
        Timer::timerWithTimeInterval(0.25, true, [&](Timer&) { common.push_back(loop.now() - start); });
    loop.addTimer(always, kCommonRunLoopModes);

    {
        // The mode lasts as long as this object, so the closing brace puts the default mode back
        // before the pass below.
        RunLoop::ModeScope tracking(loop, RunLoopMode::trackingMode);
        EXPECT_EQ(loop.currentMode(), RunLoopMode::trackingMode);
        loop.advance(1.0);
    }
    EXPECT_TRUE(fired.empty()) << "a default-mode timer fired inside a tracking loop";
    expectTimes(common, {0.25, 0.5, 0.75, 1.0});

    // Back in the default mode the late timer fires once, not ten times, and keeps its rhythm.
    loop.runOnce();
    expectTimes(fired, {1.0});
    // This ends at 1.15: the next date, 1.1, is reached and 1.2 is not.
    loop.advance(0.15);
    expectTimes(fired, {1.0, 1.1});
}

TEST_F(RunLoopTest, PerformRequestsAreCancelledByTheirTarget) {
    // An object that withdraws its requests as it dies, since their actions may use it. Requests
    // are matched by address alone, so the loop needs no knowledge of the target's type.
    struct Target {
        RunLoop& loop;
        std::vector<std::string>& log;
        ~Target() { loop.cancelPerformRequests(this); }
    };
    std::vector<std::string> log;
    // The temporary Target is destroyed as well and cancels under its own address, where nothing
    // was requested.
    auto staying = std::make_unique<Target>(Target{loop, log});
    auto leaving = std::make_unique<Target>(Target{loop, log});
    loop.performLater(
        staying.get(), "syncDrawers", [&] { log.push_back("syncDrawers"); }, 0.01);
    loop.performLater(
        staying.get(), "recordStates", [&] { log.push_back("recordStates"); }, 0.3);
    // A second request under the same target and name does not replace the first, and the one
    // cancel by name must remove both.
    loop.performLater(
        staying.get(), "recordStates", [&] { log.push_back("recordStates again"); }, 0.3);
    loop.performLater(leaving.get(), "syncDrawers", [&] { log.push_back("from a dead target"); });

    EXPECT_TRUE(loop.hasPerformRequest(staying.get(), "recordStates"));
    loop.cancelPerformRequests(staying.get(), "recordStates");
    EXPECT_FALSE(loop.hasPerformRequest(staying.get(), "recordStates"));
    // Cancels the request of this target only; the other target's "syncDrawers" has the same name
    // and must still run.
    leaving.reset();

    loop.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"syncDrawers"}));
}

// Requests are looked for and cancelled by target and name among many targets' (a large drawing's texts
// each keep one): one that ran or was cancelled is no longer there, a cancelled one can be made again, and
// an action let go of as its request is cancelled may make a request of its own for the same target.
TEST_F(RunLoopTest, PerformRequestsOfManyTargetsAreFoundAndCancelledByTargetAndName) {
    constexpr int kTargets = 2000;
    std::vector<int> targets(kTargets);
    std::vector<int> ran;
    // The delays go round 0, 0.1 and 0.2, so neighbouring targets are not neighbours by date.
    for (int i = 0; i < kTargets; ++i)
        loop.performLater(
            &targets[i], i % 2 ? "odd" : "even", [&ran, i] { ran.push_back(i); }, 0.1 * (i % 3));
    for (int i = 0; i < kTargets; ++i) {
        ASSERT_TRUE(loop.hasPerformRequest(&targets[i], i % 2 ? "odd" : "even")) << i;
        ASSERT_FALSE(loop.hasPerformRequest(&targets[i], i % 2 ? "even" : "odd")) << i;
    }
    for (int i = 0; i < kTargets; i += 4)
        loop.cancelPerformRequests(&targets[i], "even");
    loop.cancelPerformRequests(&targets[1]);
    // Target 3 only has an "odd" request, so this cancel must find nothing and leave that one
    // alone.
    loop.cancelPerformRequests(&targets[3], "even");
    EXPECT_FALSE(loop.hasPerformRequest(&targets[4], "even"));
    EXPECT_TRUE(loop.hasPerformRequest(&targets[2], "even"));
    EXPECT_FALSE(loop.hasPerformRequest(&targets[1], "odd"));
    EXPECT_TRUE(loop.hasPerformRequest(&targets[3], "odd"));
    loop.performLater(
        &targets[4], "even", [&ran] { ran.push_back(-4); }, 0.5);
    EXPECT_TRUE(loop.hasPerformRequest(&targets[4], "even"));

    // Cancelled, the first request lets go of its action, which asks for the second.
    struct Rearms {
        RunLoop& loop;
        const void* target;
        std::vector<int>& ran;
        ~Rearms() {
            // The capture refers to the vector itself, because this object is gone by the time the
            // action runs.
            loop.performLater(target, "again", [&ran = ran] { ran.push_back(-1); });
        }
    };
    // The shared pointer lets copies of the action share one Rearms, so its destructor runs once,
    // when the last copy goes. The temporary it is made from also requests "again" as it is
    // destroyed. The cancel below removes that request along with "first", and only the one made
    // during the cancel survives, which is why a single -1 is expected.
    loop.performLater(&ran, "first", [rearms = std::make_shared<Rearms>(Rearms{loop, &ran, ran})] {});
    loop.cancelPerformRequests(&ran);
    EXPECT_TRUE(loop.hasPerformRequest(&ran, "again"));

    loop.advance(1.0);
    for (int i = 0; i < kTargets; ++i)
        ASSERT_FALSE(loop.hasPerformRequest(&targets[i], i % 2 ? "odd" : "even")) << "ran " << i;
    // Of 2000 requests, 500 were cancelled by name and one by target, leaving 1499, plus the -1
    // and the -4 of the requests made later.
    std::vector<int> expected{-1};
    for (int i = 0; i < kTargets; ++i)
        if (i % 4 != 0 && i != 1)
            expected.push_back(i);
    expected.push_back(-4);
    // Only what ran is compared here, not the order.
    std::sort(ran.begin(), ran.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(loop.timerCount(), 0u);
}

// As a long step re-arms one settling timer for each of many graphics before any pass runs: the timers it
// invalidated are dropped as more come, and those still valid, set before or among them, keep their dates
// and their order.
TEST_F(RunLoopTest, ManyTimersReArmedBeforeAnyPassLeaveTheValidOnesToFireInOrder) {
    Ref<Timer> repeating = schedule(0.4, true);
    Ref<Timer> settling;
    for (int i = 0; i < 1000; ++i) {
        // Each round but the first invalidates the timer of the round before, so 999 of the 1000
        // are dead when the loop first runs.
        if (settling)
            settling->invalidate();
        settling = schedule(0.25, false);
        if (i == 500)
            schedule(0.1, false);
        if (i == 700)
            loop.performLater(
                this, "late", [this] { fired.push_back(-1); }, 0.6);
    }
    // The repeating timer, the last settling one, the one at 0.1 and the delayed request, which
    // counts as a timer too.
    EXPECT_EQ(loop.timerCount(), 4u);
    EXPECT_TRUE(loop.hasPerformRequest(this, "late"));
    loop.advance(1.0);
    // The request marks its place at 0.6 with a -1. The repeating timer fires at 0.4 and 0.8 and
    // is the one left.
    expectTimes(fired, {0.1, 0.25, 0.4, -1, 0.8});
    EXPECT_EQ(loop.timerCount(), 1u);
}

// Many timers due in one pass fire by date, then by the order they were added; what a firing does to the
// others is seen within the same pass: one invalidated or moved later does not fire, one moved due or
// given the running mode does, in its place by date.
TEST_F(RunLoopTest, TimersDueTogetherFireInOrderAndFollowWhatEarlierFiringsDo) {
    std::vector<std::string> order;
    std::vector<Ref<Timer>> made;
    const auto add = [&](const std::string& name, double interval, RunLoopModes modes,
                         std::function<void()> also = {}) {
        // The name is logged before the extra work runs, so the order shows when a timer fired,
        // whatever it then does to others.
        made.push_back(Timer::timerWithTimeInterval(interval, false, [&order, name, also](Timer&) {
            order.push_back(name);
            if (also)
                also();
        }));
        loop.addTimer(made.back(), modes);
        return made.back();
    };
    for (int i = 0; i < 200; ++i)
        add("plain" + std::to_string(i), 0.5, kDefaultRunLoopModes);
    Ref<Timer> invalidated = add("invalidated", 0.7, kDefaultRunLoopModes);
    Ref<Timer> movedLater = add("moved later", 0.7, kDefaultRunLoopModes);
    Ref<Timer> movedDue = add("moved due", 50, kDefaultRunLoopModes);
    Ref<Timer> tracking = add("given the mode", 0.8, modeBit(RunLoopMode::trackingMode));
    add("mover", 0.6, kDefaultRunLoopModes, [&] {
        invalidated->invalidate();
        movedLater->setFireDate(loop.now() + 5);
        // 0.65 lies after the mover's own date and before 0.8, so this timer must fire next
        // although it was set for 50.
        movedDue->setFireDate(start + 0.65);
        // Adding a timer the loop already holds gives it a further mode. Its date of 0.8 has
        // passed, so it can fire in this same pass.
        loop.addTimer(tracking, kDefaultRunLoopModes);
    });
    add("first", 0.2, kDefaultRunLoopModes);
    // Only the clock moves here, unlike with advance, so everything up to 1.0 is overdue when the
    // single pass starts.
    clock->setNow(start + 1);
    loop.runOnce();
    std::vector<std::string> expected{"first"};
    for (int i = 0; i < 200; ++i)
        expected.push_back("plain" + std::to_string(i));
    expected.insert(expected.end(), {"mover", "moved due", "given the mode"});
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(movedLater->isValid());
}

TEST_F(RunLoopTest, WorkHandedInFromOtherThreadsRunsOnTheMainThreadOutsideTracking) {
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        loop.performOnMainThread([&] { ranOn.push_back(std::this_thread::get_id()); });
        loop.performOnMainThread([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
    // Joining first means both pieces of work are handed in and no other thread touches the vector
    // any more. Nothing may have run yet, as handing in only queues.
    worker.join();
    EXPECT_TRUE(ranOn.empty());

    loop.pushMode(RunLoopMode::trackingMode);
    // No date is given while tracking, because the waiting work cannot run in this mode and waking
    // up for it would achieve nothing.
    EXPECT_EQ(loop.nextFireDate(), std::nullopt);
    loop.runOnce();
    EXPECT_TRUE(ranOn.empty());
    loop.popMode();

    // Back in the default mode the queued work counts as due at once. One pass runs both pieces,
    // and the next reports that it had nothing to do.
    EXPECT_EQ(loop.nextFireDate(), loop.now());
    EXPECT_TRUE(loop.runOnce());
    ASSERT_EQ(ranOn.size(), 2u);
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
    EXPECT_FALSE(loop.runOnce());
}

TEST_F(RunLoopTest, WakeUpAndEndOfEventObservers) {
    int wakeUps = 0;
    loop.setWakeUpHandler([&] { ++wakeUps; });
    schedule(1, false);
    EXPECT_EQ(wakeUps, 1);

    int ends = 0;
    int owner = 0;
    loop.addEventEndObserver(&owner, [&] { ++ends; });
    // The same owner may register more than once; both observers are called, and one removal takes
    // both away.
    loop.addEventEndObserver(&owner, [&] { ++ends; });
    loop.pushMode(RunLoopMode::trackingMode);
    loop.eventDidEnd();
    EXPECT_EQ(ends, 0);
    loop.popMode();
    EXPECT_EQ(wakeUps, 2);
    loop.eventDidEnd();
    // Two calls, one for each observer: the event that ended during tracking is not made up for.
    EXPECT_EQ(ends, 2);
    loop.removeEventEndObservers(&owner);
    loop.eventDidEnd();
    EXPECT_EQ(ends, 2);
}

TEST(RunLoopMain, ScheduledTimersUseTheMainLoop) {
    auto clock = make<TestClock>(50);
    RunLoop::main().setClock(clock);
    // The main loop is shared by the whole process, so the test clock is put in first and the
    // timer's half second is counted on it.
    int count = 0;
    Ref<Timer> timer = Timer::scheduledTimer(0.5, false, [&](Timer&) { ++count; });
    RunLoop::main().advance(0.4);
    EXPECT_EQ(count, 0);
    RunLoop::main().advance(0.1);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(RunLoop::main().isMainThread());
}

TEST_F(RunLoopTest, ARequestThatReArmsItselfWithNoDelayWaitsForTheNextPass) {
    int owner = 0;
    int count = 0;
    // The action refers to this variable and requests itself again on each run, so a request is
    // still pending after the last pass. The cancel below removes it before the variable goes.
    std::function<void()> again = [&] {
        ++count;
        loop.performLater(&owner, "again", again);
    };
    loop.performLater(&owner, "again", again);
    // A request made during a pass with no delay is already due; if the same pass took it up, the
    // pass would never end.
    for (int pass = 1; pass <= 3; ++pass) {
        EXPECT_TRUE(loop.runOnce());
        EXPECT_EQ(count, pass);
    }
    loop.cancelPerformRequests(&owner);
    EXPECT_FALSE(loop.runOnce());
    EXPECT_EQ(count, 3);
}

TEST(RunLoopMainDeathTest, TheMainLoopBelongsToTheStartingThreadWhoeverAsksFirst) {
    // A fresh process, so that no test before has made the main loop.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if all four answers are right: the worker that asks first is not
    // main, the starting thread is, and after the binding these two have changed places. Each
    // thread is joined before its answer is read.
    EXPECT_EXIT(
        {
            bool workerIsMain = true;
            std::thread([&] { workerIsMain = RunLoop::main().isMainThread(); }).join();
            const bool startingIsMain = RunLoop::main().isMainThread();
            // A host that loads the program's code on another thread binds the loop there.
            bool boundWorkerIsMain = false;
            std::thread([&] {
                RunLoop::bindMainThread();
                boundWorkerIsMain = RunLoop::main().isMainThread();
            }).join();
            std::exit(!workerIsMain && startingIsMain && boundWorkerIsMain && !RunLoop::main().isMainThread()
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
