/*
 * Checks which progress reports reach the installed hooks and what waits while work is shown. A
 * WorkProgress object shows its work for as long as it lives, and the static calls act on
 * whichever work is shown. The hooks and the look interval are shared by the process, so the
 * fixture sets them before each test and puts them back afterwards.
 */
#include "platform/WorkProgress.h"

#include "platform/Clock.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// What the application would show: the works begun and ended, and each share told.
class RecordingHooks : public WorkProgressHooks {
public:
    void workStarted(const std::string& title) override { log.push_back("started " + title); }
    void workProgressed(double share) override { shares.push_back(share); }
    void workEnded() override { log.push_back("ended"); }

    std::vector<std::string> log;
    std::vector<double> shares;
};

class WorkProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        installWorkProgressHooks(&hooks);
        // With no interval between looks each report reaches the hooks, so the tests can compare
        // exact lists of shares.
        WorkProgress::setLookInterval(std::chrono::milliseconds(0));
    }
    void TearDown() override {
        installWorkProgressHooks(nullptr);
        WorkProgress::setLookInterval(WorkProgress::kLookInterval);
    }
    RecordingHooks hooks;
};

// The inner work adds no title and no end of its own to the log, but its 1 of 4 is told as 0.25 of
// the work already shown.
TEST_F(WorkProgressTest, OnlyTheOutermostWorkIsShownAndAnInnerOneAddsToIt) {
    {
        const WorkProgress outer("Saving the drawing…");
        EXPECT_TRUE(WorkProgress::isShown());
        {
            const WorkProgress inner("Exporting the drawing…");
            inner.advance(1, 4);
        }
        EXPECT_TRUE(WorkProgress::isShown()) << "the inner work's end ends nothing";
        outer.advance(3, 4);
    }
    EXPECT_FALSE(WorkProgress::isShown());
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"started Saving the drawing…", "ended"}));
    EXPECT_EQ(hooks.shares, (std::vector<double>{0.25, 0.75}));
}

// Steps and portions place each share within the whole; the bar never goes back, and a step that tells
// no share leaves it where it stood.
TEST_F(WorkProgressTest, StepsAndPortionsPlaceSharesWithinTheWhole) {
    {
        const WorkProgress work("Saving the drawing…");
        // A step runs from the end of the last one to the given share, here 0 to 0.4. The portion
        // narrows it to its second half, so 0.5 there is 0.75 of the step, or 0.3.
        WorkProgress::beginStep(0.4);
        {
            const WorkProgress::Portion secondLayer(0.5, 1);
            WorkProgress::reportShare(0.5);
        }
        // Without the portion this is 0.1 of the whole, so the 0.3 already reached is told again.
        WorkProgress::reportShare(0.25);
        WorkProgress::beginStep(0.8);
        // A negative share means none is known: 0.3 is repeated even though the new step starts at
        // 0.4. The next report, halfway from 0.4 to 0.8, gives 0.6.
        WorkProgress::reportShare(-1);
        WorkProgress::reportShare(0.5);
        WorkProgress::beginStep(1);
        // Shares above 1 count as 1, which fills the last step.
        WorkProgress::reportShare(2);
    }
    const std::vector<double> expected{0.3, 0.3, 0.3, 0.6, 1};
    ASSERT_EQ(hooks.shares.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(hooks.shares[i], expected[i], 1e-12) << "report " << i;
}

TEST_F(WorkProgressTest, ReportsAreThrottledAndNothingIsToldWithoutAShownWork) {
    WorkProgress::reportShare(0.5);
    WorkProgress::beginStep(0.5);
    EXPECT_TRUE(hooks.shares.empty());
    WorkProgress::setLookInterval(std::chrono::hours(1));
    {
        const WorkProgress work("Selecting all graphics…");
        for (std::size_t i = 0; i < 1000; ++i)
            work.advance(i, 1000);
    }
    EXPECT_TRUE(hooks.shares.empty()) << "no look was due within the hour";

    installWorkProgressHooks(nullptr);
    {
        const WorkProgress unseen("Saving the drawing…");
        EXPECT_FALSE(WorkProgress::isShown());
    }
    // Both entries come from the first work, its start and its end; the one made without hooks
    // left no trace.
    EXPECT_EQ(hooks.log.size(), 2u);
}

// While work is shown the run loop's timers and handed-in work wait: they could change the drawing the
// work walks. They run once it is over.
TEST_F(WorkProgressTest, TimersWaitWhileWorkIsShown) {
    RunLoop& loop = RunLoop::main();
    int fired = 0;
    loop.performLater(this, "sync", [&fired] { ++fired; });
    loop.performOnMainThread([&fired] { ++fired; });
    {
        const WorkProgress work("Converting the graphics…");
        loop.runOnce();
        EXPECT_EQ(fired, 0);
    }
    loop.runOnce();
    EXPECT_EQ(fired, 2);
}

// Given a shown work, waitFor returns once the condition holds and meanwhile reports the share its
// second function supplies. The flag is atomic because the writer thread sets it while this thread
// reads it.
TEST_F(WorkProgressTest, AWaitForWorkersPaintsOnlyWhileWorkIsShown) {
    int asked = 0;
    WorkProgress::waitFor([&asked] {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 0) << "without a shown work the caller waits by its own means";

    std::atomic<bool> done{false};
    {
        const WorkProgress work("Saving the drawing…");
        std::thread writer([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            done = true;
        });
        WorkProgress::waitFor([&done] { return done.load(); }, [] { return 0.5; });
        writer.join();
    }
    EXPECT_TRUE(done);
    ASSERT_FALSE(hooks.shares.empty());
    EXPECT_DOUBLE_EQ(hooks.shares.back(), 0.5);
}

} // namespace
