/*
 * Checks the conversions between numbers and hexadecimal text: single digits, 64-bit integers, and
 * the eight-digit graphic tags, which put the lowest digit first. The readers report bad text as
 * 0, so a caller cannot tell it from a real zero.
 */
#include "foundation/VLDHexStrings.h"

#include <gtest/gtest.h>

#include <utility>

// Out-of-range input has its own marker in each direction: a zero character for 16 and -1 for a
// letter that is no digit. Integers are written in upper case without leading zeros, and each text
// must read back as the same value.
TEST(VLDHexStrings, DigitsAndIntegers) {
    EXPECT_EQ(hexDigitCharacter(0), '0');
    EXPECT_EQ(hexDigitCharacter(10), 'A');
    EXPECT_EQ(hexDigitCharacter(15), 'F');
    EXPECT_EQ(hexDigitCharacter(16), '\0');
    const std::pair<char, int> digits[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'g', -1}, {'x', -1}};
    for (const auto& [digit, value] : digits)
        EXPECT_EQ(hexDigitValue(digit), value) << digit;

    struct Case {
        std::uint64_t value;
        const char* text;
    };
    const Case cases[] = {{0, "0"},
                          {255, "FF"},
                          {0x1F, "1F"},
                          {0xABCDEF0123456789ULL, "ABCDEF0123456789"},
                          {UINT64_MAX, "FFFFFFFFFFFFFFFF"}};
    for (const Case& c : cases) {
        EXPECT_EQ(hexStringFromInteger(c.value), c.text) << c.value;
        EXPECT_EQ(integerFromHexString(c.text), c.value) << c.text;
    }
}

// One bad character anywhere, even a trailing space, makes the whole text 0. Prefixes may repeat:
// "X0x0Xff" loses X, 0x and 0X and reads as ff, 255.
TEST(VLDHexStrings, ReadingHexText) {
    struct Case {
        const char* text;
        std::uint64_t value;
    };
    const Case cases[] = {
        {"0x1f", 31},
        {"00", 0},
        {"1G", 0},
        {"", 0},
        {"x", 0},
        {"X0x0Xff", 255},
        {"ff", 255},
        {"0xff ", 0},
        {"-1", 0},
        {"\u00ff", 0},
        {"0x0000000000000000000000001", 1}, // leading zeros do not count
        {"1FFFFFFFFFFFFFFFF", 0},           // more than 64 bits is not a number
    };
    for (const Case& c : cases)
        EXPECT_EQ(integerFromHexString(c.text), c.value) << c.text;
}

TEST(VLDHexStrings, GraphicTagStrings) {
    struct Case {
        const char* text;
        std::uint32_t tag;
    };
    // Digits run from lowest to highest: "DCBA0000" is 13 + 12 * 16 + 11 * 256 + 10 * 4096 =
    // 43981. Exactly eight digits are required, and no prefix is taken, so the x in "0x000000"
    // spoils it.
    const Case cases[] = {
        {"DCBA0000", 43981}, {"dcba0000", 43981}, {"10000000", 1}, {"FFFFFFFF", UINT32_MAX}, {"DCBA000", 0},
        {"DCBA00000", 0},    {"DCBA000G", 0},     {"", 0},         {"0x000000", 0},          {"DCBA 000", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphicTagFromString(c.text), c.tag) << c.text;
}
