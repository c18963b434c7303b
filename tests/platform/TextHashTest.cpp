#include "platform/TextHash.h"

#include <string>

#include <gtest/gtest.h>

using namespace platform;

// Every byte must reach the hash, or texts that differ only there fall into one slot of a table: each byte
// of each length up to a few words is changed in turn, and texts that differ only in their length of zeros
// stay apart.
TEST(TextHash, EveryByteAndTheLengthChangeTheHash) {
    for (std::size_t length = 1; length <= 40; ++length) {
        const std::string text(length, 'k');
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = text;
            changed[at] = 'q';
            EXPECT_NE(textHash(text), textHash(changed)) << "length " << length << ", byte " << at;
        }
        EXPECT_NE(textHash(std::string(length, '\0')), textHash(std::string(length - 1, '\0')))
            << "length " << length;
    }
    EXPECT_EQ(textHash("VLDLayersList"), textHash(std::string("VLDLayersList")));
}
