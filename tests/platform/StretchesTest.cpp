#include "platform/Stretches.h"

#include <gtest/gtest.h>

#include <atomic>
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
