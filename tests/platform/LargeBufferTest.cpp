#include "platform/LargeBuffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace platform;

namespace {

std::uint8_t patternByte(std::size_t i) {
    return static_cast<std::uint8_t>(i * 31 % 251);
}

} // namespace

// A large buffer moves into memory of its own before its bytes are copied over: none may be lost or
// shifted, whether the buffer stays small, becomes large, or grows past what the heap hands out itself.
TEST(LargeBuffer, ReservingKeepsEveryByte) {
    struct Case {
        std::size_t filled;
        std::size_t reserved;
    };
    const Case cases[] = {
        {1000, 4096},
        {0, std::size_t{9} << 20},
        {(std::size_t{3} << 20) + 7, std::size_t{9} << 20},
        {(std::size_t{9} << 20) + 1, std::size_t{40} << 20},
        {std::size_t{5} << 20, std::size_t{1} << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.filled << " bytes, " << c.reserved << " reserved");
        std::vector<std::uint8_t> bytes(c.filled);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = patternByte(i);
        reserveLargeBuffer(&bytes, c.reserved);
        EXPECT_GE(bytes.capacity(), c.reserved);
        ASSERT_EQ(bytes.size(), c.filled);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            wrong += bytes[i] != patternByte(i);
        EXPECT_EQ(wrong, 0u);
    }
}

// Appending runs of bytes through the size where buffers become large keeps them in order.
TEST(LargeBuffer, GrowingByAppendsKeepsTheOrder) {
    constexpr std::size_t kRun = 4099;
    constexpr std::size_t kBytes = (std::size_t{17} << 20) + 3;
    std::vector<std::uint8_t> run(kRun);
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < kBytes) {
        for (std::size_t i = 0; i < kRun; ++i)
            run[i] = patternByte(bytes.size() + i);
        growLargeBuffer(&bytes, kRun);
        bytes.insert(bytes.end(), run.begin(), run.end());
    }
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        wrong += bytes[i] != patternByte(i);
    EXPECT_EQ(wrong, 0u);
}
