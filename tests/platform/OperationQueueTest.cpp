#include "platform/OperationQueue.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

TEST(OperationQueue, SerialQueueRunsTheHighestPriorityFirst) {
    RunLoop loop;
    auto queue = make<OperationQueue>(&loop);
    queue->setMaxConcurrentOperationCount(1);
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
    EXPECT_EQ(queue->operationCount(), 6u);

    queue->setSuspended(false);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(order, (std::vector<std::string>{"very high", "high", "normal 1", "normal 2", "low"}));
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
                return std::vector<int>(static_cast<std::size_t>(i), i);
            },
            [&, mainThread](std::vector<int> result) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                ++onMain;
                collected.push_back(static_cast<int>(result.size()));
            });
    }
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(onMain, 0) << "completions must wait for the main run loop";

    loop.runOnce();
    EXPECT_EQ(onMain, 8);
    std::sort(collected.begin(), collected.end());
    EXPECT_EQ(collected, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(OperationQueue, CancelledWorkAndDestructionLeaveNothingBehind) {
    RunLoop loop;
    int delivered = 0;
    Ref<Operation> waiting;
    {
        auto queue = make<OperationQueue>(&loop);
        queue->setSuspended(true);
        queue->addOperation<int>([] { return 1; }, [&](int) { ++delivered; });
        waiting = queue->addOperation([] {});
        queue->cancelAllOperations();
        queue->setSuspended(false);
        queue->waitUntilAllOperationsAreFinished();

        queue->setSuspended(true);
        queue->addOperation<int>([] { return 2; }, [&](int) { ++delivered; });
    } // the queue goes away with work still waiting
    loop.runOnce();
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(waiting->isCancelled());
    waiting->waitUntilFinished();
}
