/*
 * Checks reading and writing of 16 and 32 bit big-endian numbers at byte offsets in a buffer.
 * Reads return an optional and writes a bool, so an access that does not fit is reported instead
 * of carried out.
 */
#include "foundation/ByteHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

TEST(ByteHelpers, ReadsAndWritesBigEndian) {
    const std::array<std::uint8_t, 6> bytes = {0x00, 0x00, 0x01, 0x02, 0xFF, 0xFE};
    // The bytes 00 00 01 02 give 1 * 256 + 2 = 258. The next read starts at offset 2, so offsets
    // need not be multiples of the number's size.
    EXPECT_EQ(readBigEndianUInt32(bytes, 0), 258u);
    EXPECT_EQ(readBigEndianUInt32(bytes, 2), 0x0102FFFEu);
    EXPECT_EQ(readBigEndianUInt16(bytes, 4), 0xFFFEu);

    std::array<std::uint8_t, 4> out = {9, 9, 9, 9};
    // 258 is 0x0102, so 1 goes to offset 1 and 2 to offset 2, while the nines on both sides must
    // survive.
    EXPECT_TRUE(writeBigEndianUInt16(258, out, 1));
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{9, 0x01, 0x02, 9}));
    zeroBytes(out);
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{}));
}

TEST(ByteHelpers, AccessPastTheEndIsRefused) {
    const std::array<std::uint8_t, 6> bytes = {1, 2, 3, 4, 5, 6};
    struct Case {
        const char* name;
        std::size_t offset;
        bool read32, read16;
    };
    // Catches a bounds check that adds the width to the offset: huge - 1 + 4 wraps round to 2,
    // which would seem to lie inside the six bytes.
    const std::size_t huge = std::numeric_limits<std::size_t>::max();
    const Case cases[] = {
        {"last whole word", 2, true, true}, {"one byte short", 3, false, true},
        {"last pair", 4, false, true},      {"last byte", 5, false, false},
        {"at the end", 6, false, false},    {"huge offset", huge - 1, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readBigEndianUInt32(bytes, c.offset).has_value(), c.read32) << c.name;
        EXPECT_EQ(readBigEndianUInt16(bytes, c.offset).has_value(), c.read16) << c.name;
    }
    EXPECT_FALSE(readBigEndianUInt32({}, 0).has_value()) << "an empty buffer";

    std::array<std::uint8_t, 3> out = {7, 7, 7};
    EXPECT_FALSE(writeBigEndianUInt16(0xABCD, out, 2));
    EXPECT_FALSE(writeBigEndianUInt16(0xABCD, out, huge));
    EXPECT_EQ(out, (std::array<std::uint8_t, 3>{7, 7, 7})) << "a refused write touches nothing";
}
