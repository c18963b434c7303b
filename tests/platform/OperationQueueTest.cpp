/*
 * Runs OperationQueue and Operation on real worker threads and steers the timing with suspended
 * queues, gates and condition variables rather than sleeps. Work runs on the workers, while the
 * completion of a typed operation goes to the RunLoop given to the queue and runs when the test's
 * thread calls runOnce. Each test declares its loop before its queue, so that the loop outlives
 * it. The last test looks at progress and cancellation from inside long readers.
 */
#include "platform/OperationQueue.h"

#include "platform/ArchiveStream.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RunLoop.h"
#include "platform/XmlParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

TEST(OperationQueue, SerialQueueRunsTheHighestPriorityFirst) {
    RunLoop loop;
    auto queue = make<OperationQueue>(&loop);
    // With one operation at a time, the order of the names is the order in which the queue chose
    // them.
    queue->setMaxConcurrentOperationCount(1);
    // Held back until everything is added; otherwise a worker could take "normal 1" before "very
    // high" exists.
    queue->setSuspended(true);

    std::mutex mutex;
    std::vector<std::string> order;
    auto add = [&](std::string name, OperationQueuePriority priority) {
        return queue->addOperation(
            [&, name] {
                std::lock_guard lock(mutex);
                order.push_back(name);
            },
            priority);
    };
    add("normal 1", OperationQueuePriority::normal);
    add("low", OperationQueuePriority::low);
    add("very high", OperationQueuePriority::veryHigh);
    Ref<Operation> cancelled = add("cancelled", OperationQueuePriority::veryHigh);
    add("normal 2", OperationQueuePriority::normal);
    add("high", OperationQueuePriority::high);
    cancelled->cancel();
    // A cancelled operation still counts until the queue has dealt with it, so all six are here.
    EXPECT_EQ(queue->operationCount(), 6u);

    queue->setSuspended(false);
    queue->waitUntilAllOperationsAreFinished();
    // Equal priorities keep the order of adding, as the two normal ones show, and the cancelled
    // block leaves no name despite its very high priority.
    EXPECT_EQ(order, (std::vector<std::string>{"very high", "high", "normal 1", "normal 2", "low"}));
    // Cancelled work must end up finished too, or whoever waits for it would hang.
    EXPECT_TRUE(cancelled->isFinished());
    EXPECT_EQ(queue->operationCount(), 0u);
}

TEST(OperationQueue, ResultsAreBuiltOnWorkersAndCollectedOnTheMainThread) {
    RunLoop loop;
    auto queue = make<OperationQueue>(&loop);
    const auto mainThread = std::this_thread::get_id();

    std::atomic<int> onMain{0};
    std::vector<int> collected;
    for (int i = 0; i < 8; ++i) {
        queue->addOperation<std::vector<int>>(
            [i, mainThread] {
                EXPECT_NE(std::this_thread::get_id(), mainThread);
                // The size tells which operation a result came from: i = 3 gives {3, 3, 3}, of
                // size 3.
                return std::vector<int>(static_cast<std::size_t>(i), i);
            },
            [&, mainThread](std::vector<int> result) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                ++onMain;
                // Needs no lock, because completions touch the vector on the main thread alone.
                collected.push_back(static_cast<int>(result.size()));
            });
    }
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(onMain, 0) << "completions must wait for the main run loop";

    loop.runOnce();
    EXPECT_EQ(onMain, 8);
    // Workers may finish in any order, so the results are sorted before they are compared.
    std::sort(collected.begin(), collected.end());
    EXPECT_EQ(collected, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(OperationQueue, CancelledWorkAndDestructionLeaveNothingBehind) {
    RunLoop loop;
    int delivered = 0;
    // Declared outside the block so that the operation can be examined after its queue is gone.
    Ref<Operation> waiting;
    {
        auto queue = make<OperationQueue>(&loop);
        queue->setSuspended(true);
        queue->addOperation<int>([] { return 1; }, [&](int) { ++delivered; });
        waiting = queue->addOperation([] {});
        queue->cancelAllOperations();
        queue->setSuspended(false);
        // Returns although neither block ran, since cancelled operations leave the queue as
        // finished ones.
        queue->waitUntilAllOperationsAreFinished();

        queue->setSuspended(true);
        // This one is not cancelled by hand; it is still waiting in a suspended queue when the
        // queue is destroyed.
        queue->addOperation<int>([] { return 2; }, [&](int) { ++delivered; });
    } // the queue goes away with work still waiting
    // Gives a completion posted by mistake the chance to run and raise the count.
    loop.runOnce();
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(waiting->isCancelled());
    waiting->waitUntilFinished();
}

TEST(OperationQueue, AnOperationRunsOnceWhereverItIsAdded) {
    RunLoop loop;
    auto first = make<OperationQueue>(&loop);
    auto second = make<OperationQueue>(&loop);
    // Keeps the operation waiting in the first queue while the further attempts to add it are
    // made.
    first->setSuspended(true);
    std::atomic<int> runs{0};
    Ref<Operation> operation = Operation::withBlock([&] { ++runs; });

    EXPECT_TRUE(first->addOperation(operation));
    EXPECT_FALSE(first->addOperation(operation)) << "waiting";
    EXPECT_FALSE(second->addOperation(operation)) << "waiting in another queue";
    // The refused attempts must leave no entry behind in either queue.
    EXPECT_EQ(first->operationCount() + second->operationCount(), 1u);
    first->setSuspended(false);
    operation->waitUntilFinished();
    EXPECT_FALSE(second->addOperation(operation)) << "finished";
    first->waitUntilAllOperationsAreFinished();
    second->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(runs, 1);
}

TEST(OperationQueue, AQueueMayGoFromInsideItsOwnOperation) {
    RunLoop loop;
    // Opened only after the block below has dropped its own reference to the queue, which makes
    // the one in the slot the last.
    std::promise<void> callerLetGo;
    std::shared_future<void> gate = callerLetGo.get_future().share();
    // Shared between the test and the operation. The queue holds the operation, the operation the
    // slot and the slot the queue, a cycle that the reset breaks.
    auto slot = std::make_shared<Ref<OperationQueue>>();
    Ref<Operation> operation;
    {
        Ref<OperationQueue> queue = make<OperationQueue>(&loop);
        *slot = queue;
        // The operation holds the last reference once the caller has let go; dropping it must not make
        // the queue wait for the thread it runs on.
        operation = queue->addOperation([slot, gate] {
            gate.wait();
            // The queue's destructor runs here, on one of its own worker threads.
            slot->reset();
        });
    }
    callerLetGo.set_value();
    operation->waitUntilFinished();
    EXPECT_TRUE(operation->isFinished());
}

TEST(OperationQueue, RaisingTheLimitPutsWaitingWorkToWorkAtOnce) {
    RunLoop loop;
    auto queue = make<OperationQueue>(&loop);
    queue->setMaxConcurrentOperationCount(1);
    constexpr int kCount = 3;
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    bool release = false;
    for (int i = 0; i < kCount; ++i) {
        // Each operation stays blocked until release is set, so the count reaches three only if
        // three of them run at the same time.
        queue->addOperation([&] {
            std::unique_lock lock(mutex);
            ++started;
            changed.notify_all();
            // Waiting gives up the mutex, which lets the next operation in to count itself.
            changed.wait(lock, [&] { return release; });
        });
    }
    // Nothing is added after this, so the change of limit itself has to set the waiting operations
    // going.
    queue->setMaxConcurrentOperationCount(kCount);
    bool allRunning;
    {
        std::unique_lock lock(mutex);
        // Only a guard against hanging: before the limit was raised, one operation ran at a time.
        allRunning = changed.wait_for(lock, std::chrono::seconds(10), [&] { return started == kCount; });
        // Set even after a timeout; otherwise the blocked operations would never return and the
        // wait below would hang.
        release = true;
    }
    changed.notify_all();
    // The operations refer to the mutex and the flags on this stack frame, so they must end before
    // it does.
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(allRunning) << started << " of " << kCount << " running together";
}

TEST(OperationQueue, OneRunLoopPassAfterWaitingDeliversTheCompletion) {
    RunLoop loop;
    auto queue = make<OperationQueue>(&loop);
    // Repeated because the order under test, completion posted before the operation counts as
    // finished, would fail only now and then if it were wrong.
    for (int round = 0; round < 200; ++round) {
        bool delivered = false;
        Ref<Operation> operation =
            queue->addOperation<int>([round] { return round; }, [&](int) { delivered = true; });
        operation->waitUntilFinished();
        // A single pass, with no second try: the completion must already be in the loop when the
        // wait returns.
        loop.runOnce();
        ASSERT_TRUE(delivered) << "round " << round;
    }
}

namespace {

// Accepts every element and does nothing, so the outcome of a parse depends on the parser alone.
class IgnoringXmlDelegate : public XmlParserDelegate {
public:
    void didStartElement(std::string_view, const Attributes&) override {}
    void didEndElement(std::string_view) override {}
};

} // namespace

// The readers of long files, run by an operation, tell it the share read and stop once it is cancelled;
// outside an operation the report does nothing.
TEST(Operation, ReadersTellTheShareReadAndStopWhenCancelled) {
    // A reader can stop only where it reports, so the input has to be long enough for a report to
    // come before the end.
    constexpr int kItems = 20000;
    PlistArray items;
    std::string svg = "<svg>";
    for (int i = 0; i < kItems; ++i) {
        items.push_back(PlistValue::string("item " + std::to_string(i)));
        svg += "<rect/>";
    }
    svg += "</svg>";
    const PlistValue list = PlistValue::array(std::move(items));
    PlistData xml, archive;
    ASSERT_TRUE(
        PropertyListSerialization::dataFromPropertyList(list, PropertyListFormat::xml, &xml, nullptr));
    ASSERT_TRUE(archivedDataWithValue(list, &archive, nullptr));
    struct Case {
        const char* name;
        std::function<bool()> read;
    };
    // Each closure starts from a fresh value or parser, because it is called twice, once to the
    // end and once cancelled.
    const Case cases[] = {
        {"XML property list",
         [&] {
             PlistValue value;
             return PropertyListSerialization::propertyListFromData(xml, &value, nullptr, nullptr);
         }},
        {"typed archive",
         [&] {
             PlistValue value;
             return unarchiveValue(archive, &value, nullptr);
         }},
        {"XML elements",
         [&] {
             IgnoringXmlDelegate delegate;
             XmlParser parser(PlistData(svg.begin(), svg.end()), &delegate);
             return parser.parse();
         }},
    };
    RunLoop loop;
    const auto queue = make<OperationQueue>(&loop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool read = false;
        const Ref<Operation> whole = Operation::withBlock([&] { read = c.read(); });
        queue->addOperation(whole);
        whole->waitUntilFinished();
        EXPECT_TRUE(read);
        // Not compared with 1, as the last report may come a little before the end of the data.
        EXPECT_GT(whole->progress(), 0.9);
        // Cancelled while it runs, as the user's stop comes: the reader stops at its next report.
        Operation* running = nullptr;
        // Cancels from inside its own block, when the operation is certain to be running.
        // Cancelled any earlier, the block would be skipped and read would keep the true of the
        // first pass.
        const Ref<Operation> stopped = Operation::withBlock([&] {
            running->cancel();
            read = c.read();
        });
        // Must be set before the operation is added, since a worker may start the block at once.
        running = stopped.get();
        queue->addOperation(stopped);
        stopped->waitUntilFinished();
        EXPECT_FALSE(read);
    }
    // True means carry on, so a reader used outside a queue is never stopped.
    EXPECT_TRUE(Operation::reportProgress(1, 2)) << "no operation runs on the test's thread";
}
