#include "platform/Stretches.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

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
