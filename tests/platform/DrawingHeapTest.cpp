#include "platform/DrawingHeap.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdlib>
#include <thread>
#include <vector>

// The layers of a package are read side by side and each reading thread hands back what its read freed,
// the first calls at once. In a fresh process each time (the C library's allocator may not be set up yet,
// as in a process whose blocks all come from the address checker's allocator), that must neither crash
// nor upset the allocator's count of the threads on its heaps as they end.
TEST(DrawingHeapDeathTest, ReadingThreadsHandBackFreedMemoryAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int run = 0; run < 20; ++run)
        EXPECT_EXIT(
            {
                constexpr int kThreads = 8;
                std::barrier together(kThreads);
                std::vector<std::thread> readers;
                for (int i = 0; i < kThreads; ++i)
                    readers.emplace_back([&together] {
                        together.arrive_and_wait();
                        platform::returnFreedHeapMemory();
                    });
                for (std::thread& reader : readers)
                    reader.join();
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << "run " << run;
}
