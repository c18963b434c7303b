/*
 * Compresses a long text of numbered rows and expects the same bytes back, then expects no result
 * for data that is cut short, larger than the cap, not gzip at all or empty.
 */
#include "platform/GzipData.h"

#include <gtest/gtest.h>

#include <string>

using platform::gzipCompressData;
using platform::gzipExpandData;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

TEST(GzipData, ExpandsWhatWasCompressedAndRefusesTheRest) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "row " + std::to_string(i) + "\n";
    const std::vector<std::uint8_t> plain = bytesOf(text);
    const std::vector<std::uint8_t> packed = gzipCompressData(plain).value();
    // The cap is exactly the expanded length and must still pass; one byte less is refused below.
    EXPECT_EQ(gzipExpandData(packed, plain.size()), plain);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        std::size_t cap;
    };
    const Case refused[] = {
        {"cut short", {packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2)}, plain.size()},
        {"beyond the cap", packed, plain.size() - 1},
        {"no gzip", plain, plain.size()},
        {"empty", {}, 100},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(gzipExpandData(c.data, c.cap)) << c.name;
}
