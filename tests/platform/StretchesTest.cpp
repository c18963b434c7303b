#include "platform/Stretches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

// A task that throws on a thread of its own would end the program; the caller gets the first in order
// instead, once every other task has run.
TEST(Stretches, WhatTasksThrowReachesTheCallerOnceAllHaveRun) {
    std::atomic<int> ran{0};
    try {
        runOnThreads(6, [&](std::size_t k) {
            if (k == 4 || k == 2)
                throw std::runtime_error("task " + std::to_string(k));
            ++ran;
        });
        FAIL() << "nothing was thrown";
    } catch (const std::runtime_error& thrown) {
        EXPECT_STREQ(thrown.what(), "task 2");
    }
    EXPECT_EQ(ran.load(), 4);
}

// Batches share the process's helper threads: every task runs once even when there are more tasks than
// threads, a task may share out work of its own, and however many batches run, no more threads take part
// than the machine's stretches.
TEST(Stretches, BatchesShareAFewThreadsAndEveryTaskRunsOnce) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    for (int batch = 0; batch < 20; ++batch) {
        std::vector<std::atomic<int>> runs(40);
        runOnThreads(runs.size(), [&](std::size_t k) {
            runOnThreads(3, [&](std::size_t) {
                const std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            });
            ++runs[k];
        });
        for (std::size_t k = 0; k < runs.size(); ++k)
            ASSERT_EQ(runs[k].load(), 1) << "batch " << batch << " task " << k;
    }
    EXPECT_LE(threads.size(), stretchesForThisMachine());
}

TEST(Stretches, ARunIsBuiltInOneStretchForEachStretchedRunOfItems) {
    const std::size_t machine = stretchesForThisMachine();
    struct Case {
        std::size_t items, stretches;
    };
    for (const Case& c : {Case{0, 1}, Case{kStretchedRunItems - 1, 1}, Case{2 * kStretchedRunItems, 2},
                          Case{1000 * kStretchedRunItems, machine}})
        EXPECT_EQ(stretchesForItems(c.items), std::min(c.stretches, machine)) << c.items;
}

// Holders beside each other never hold more than the machine's stretches at once, a holder of more than
// the machine has holds all of them, and every holder gets its turn.
TEST(Stretches, HoldersTogetherNeverHoldMoreThanTheMachinesStretches) {
    const std::size_t machine = stretchesForThisMachine();
    std::atomic<std::size_t> holding{0}, most{0};
    std::atomic<int> done{0};
    std::vector<std::thread> holders;
    for (const std::size_t asked : {1, 3, 1000, 2, 1, 4, 1, 1, 2, 3, 1, 1}) {
        holders.emplace_back([&, asked] {
            const HeldStretches held(asked);
            const std::size_t now = holding += std::min(asked, machine);
            for (std::size_t seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            // Long enough for the others to try to hold theirs meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            holding -= std::min(asked, machine);
            ++done;
        });
    }
    for (std::thread& holder : holders)
        holder.join();
    EXPECT_EQ(done.load(), static_cast<int>(holders.size()));
    EXPECT_LE(most.load(), machine);
    EXPECT_GE(most.load(), std::size_t{1});
}
