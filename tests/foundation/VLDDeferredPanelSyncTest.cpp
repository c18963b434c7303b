/*
 * Checks a queue that collects requests, each a target with a selector, and performs them together
 * when a run loop timer fires or a flush is asked for. Targets write what they are asked to do
 * into a log shared with the after-flush callback, so one list shows both which requests ran and
 * in what order. Time moves only when a test advances the loop, which keeps the delays exact and
 * the tests fast.
 */
#include "foundation/VLDDeferredPanelSync.h"

#include "platform/Clock.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using platform::make;
using platform::Ref;
using platform::RunLoop;
using platform::TestClock;

namespace {

using Log = std::vector<std::string>;

// Logs "name.selector" for every request performed, and runs a reaction when one is set for a selector.
class Recorder : public VLDDeferredSyncTarget {
public:
    Recorder(std::string name, Log& log) : name(std::move(name)), log(log) {}
    void performDeferredSync(std::string_view selector) override {
        // Logged before the reaction runs, so whatever the reaction triggers appears after the
        // request that caused it.
        log.push_back(name + "." + std::string(selector));
        auto it = reactions.find(std::string(selector));
        if (it != reactions.end())
            it->second();
    }
    std::map<std::string, std::function<void()>> reactions;

private:
    std::string name;
    Log& log;
};

class VLDDeferredPanelSyncTest : public ::testing::Test {
public: // the scenarios of the table drive the fixture from outside
    VLDDeferredPanelSyncTest() {
        loop.setClock(clock);
        queue.setAfterFlush([this] { log.push_back("pageInfo.checkDrawPageView"); });
    }

    RunLoop loop;
    Ref<TestClock> clock = make<TestClock>(1000);
    // Declared ahead of the queue and the recorders, since the recorders keep a reference to it.
    // Members are destroyed in reverse order, so the recorders go first and the log outlives
    // everything that writes to it.
    Log log;
    VLDDeferredPanelSync queue{loop};
    std::unique_ptr<Recorder> a = std::make_unique<Recorder>("a", log);
    std::unique_ptr<Recorder> b = std::make_unique<Recorder>("b", log);
};

} // namespace

TEST_F(VLDDeferredPanelSyncTest, Scenarios) {
    struct Case {
        const char* name;
        std::function<void(VLDDeferredPanelSyncTest&)> script;
        Log expected;
    };
    using T = VLDDeferredPanelSyncTest;
    // Requests are merged by target and selector, and a merged request keeps the place of its
    // first appearance. The page check comes once at the end of a flush, even an empty one.
    // Requests made while a flush is running are performed on the spot, which is why both nested
    // calls show up before the b.syncPalette that was already waiting.
    const Case cases[] = {
        {"five requests of one pair run once when the timer fires",
         [](T& t) {
             for (int i = 0; i < 5; ++i)
                 t.queue.enqueue(t.a.get(), "syncPanel");
             t.loop.advance(0.02);
         },
         {"a.syncPanel", "pageInfo.checkDrawPageView"}},
        {"two targets with one selector run in the order queued",
         [](T& t) {
             t.queue.enqueue(t.b.get(), "syncPanel");
             t.queue.enqueue(t.a.get(), "syncPanel");
             t.queue.enqueue(t.b.get(), "syncPanel");
             t.loop.advance(0.02);
         },
         {"b.syncPanel", "a.syncPanel", "pageInfo.checkDrawPageView"}},
        {"pairs are told apart by selector and keep the order of their first request",
         [](T& t) {
             t.queue.enqueue(t.a.get(), "syncPanel");
             t.queue.enqueue(t.a.get(), "syncPalette");
             t.queue.enqueue(t.a.get(), "syncPanel");
             t.queue.flush();
         },
         {"a.syncPanel", "a.syncPalette", "pageInfo.checkDrawPageView"}},
        {"a request made during a flush runs at once, inside it, without de-duplication",
         [](T& t) {
             t.a->reactions["syncPanel"] = [&t] {
                 t.queue.enqueue(t.b.get(), "syncLayersDrawer");
                 t.queue.enqueue(t.b.get(), "syncLayersDrawer");
             };
             t.queue.enqueue(t.a.get(), "syncPanel");
             t.queue.enqueue(t.b.get(), "syncPalette");
             t.queue.flush();
         },
         {"a.syncPanel", "b.syncLayersDrawer", "b.syncLayersDrawer", "b.syncPalette",
          "pageInfo.checkDrawPageView"}},
        {"a flush asked for by a request returns at once",
         [](T& t) {
             // The inner flush must do nothing: if it ran the rest of the queue, the page check
             // would appear twice.
             t.a->reactions["syncPanel"] = [&t] { t.queue.flush(); };
             t.queue.enqueue(t.a.get(), "syncPanel");
             t.queue.enqueue(t.b.get(), "syncPanel");
             t.queue.flush();
         },
         {"a.syncPanel", "b.syncPanel", "pageInfo.checkDrawPageView"}},
        {"an empty flush still checks the page preview",
         [](T& t) { t.queue.flush(); },
         {"pageInfo.checkDrawPageView"}},
        {"an explicit flush disarms the timer",
         [](T& t) {
             t.queue.enqueue(t.a.get(), "syncPanel");
             t.queue.flush();
             // Goes well past the delay; a timer still armed would add a second page check to the
             // log.
             t.loop.advance(0.05);
         },
         {"a.syncPanel", "pageInfo.checkDrawPageView"}},
        {"nothing runs before the delay is over",
         [](T& t) {
             t.queue.enqueue(t.a.get(), "syncPanel");
             t.loop.advance(0.005);
             // Marks the point between the two steps. Nothing may run by 0.005 s, and the request
             // must have run by 0.011 s, so the delay lies between these two.
             t.log.push_back("--");
             t.loop.advance(0.006);
         },
         {"--", "a.syncPanel", "pageInfo.checkDrawPageView"}},
        {"a null target is ignored and arms nothing",
         [](T& t) {
             t.queue.enqueue(nullptr, "syncPanel");
             t.loop.advance(0.05);
         },
         {}},
        {"a target gone before the flush is never called",
         [](T& t) {
             t.queue.enqueue(t.a.get(), "syncPanel");
             t.queue.enqueue(t.b.get(), "syncPanel");
             // The request for b still runs, so a dead target costs only its own entry and not the
             // whole flush.
             t.a.reset();
             t.loop.advance(0.02);
         },
         {"b.syncPanel", "pageInfo.checkDrawPageView"}},
        {"a target closed by an earlier request of the same flush is skipped",
         [](T& t) {
             // Here the target dies while the flush is already under way, so whether it is alive
             // has to be checked right before each call and not once at the start.
             t.a->reactions["syncPanel"] = [&t] { t.b.reset(); };
             t.queue.enqueue(t.a.get(), "syncPanel");
             t.queue.enqueue(t.b.get(), "syncPanel");
             t.queue.flush();
         },
         {"a.syncPanel", "pageInfo.checkDrawPageView"}},
        {"later requests after a flush start a new round",
         [](T& t) {
             t.queue.enqueue(t.a.get(), "syncPanel");
             t.loop.advance(0.02);
             t.queue.enqueue(t.a.get(), "syncPanel");
             t.loop.advance(0.02);
         },
         {"a.syncPanel", "pageInfo.checkDrawPageView", "a.syncPanel", "pageInfo.checkDrawPageView"}},
    };
    for (const Case& c : cases) {
        VLDDeferredPanelSyncTest* t = this;
        // Loop, clock and queue carry on from row to row. The log is emptied and both recorders
        // are replaced, so that no reaction set by an earlier script can fire in a later one.
        t->log.clear();
        t->a = std::make_unique<Recorder>("a", log);
        t->b = std::make_unique<Recorder>("b", log);
        c.script(*t);
        EXPECT_EQ(log, c.expected) << c.name;
        // Besides checking the row itself, this shows that no pending timer reaches into the next
        // one.
        EXPECT_EQ(loop.timerCount(), 0u) << c.name << ": no timer left armed";
    }
}

TEST_F(VLDDeferredPanelSyncTest, RequestsFromAnotherThreadRunOnTheQueuesThread) {
    // A default id equals that of no running thread, so the last check also fails if the reaction
    // never ran.
    std::thread::id performedOn;
    a->reactions["syncPanel"] = [&] { performedOn = std::this_thread::get_id(); };
    std::thread worker([&] { queue.enqueue(a.get(), "syncPanel"); });
    // Joining before the log is read rules out a race with the worker and makes sure the request
    // has been queued by then.
    worker.join();
    EXPECT_TRUE(log.empty()) << "nothing runs on the worker";
    // The loop is advanced on the test's own thread, and this is where the request is performed.
    loop.advance(0.02);
    EXPECT_EQ(log, (Log{"a.syncPanel", "pageInfo.checkDrawPageView"}));
    EXPECT_EQ(performedOn, std::this_thread::get_id());
}
