#include "platform/Utf8Check.h"

#include <string>

#include <gtest/gtest.h>

using namespace platform;

// ASCII is passed over a word at a time: each bad or good sequence is tried at every place before, across
// and after the first words, so a fault hidden behind a run of ASCII shows.
TEST(Utf8Check, JudgesEachSequenceWhereverAsciiRunsPutIt) {
    struct Case {
        const char* name;
        std::string sequence;
        bool valid;
    };
    const Case cases[] = {
        {"two-byte", "\xC3\xA9", true},
        {"three-byte", "\xE2\x80\x99", true},
        {"four-byte", "\xF0\x9F\x98\x80", true},
        {"lone continuation", "\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"bad continuation", "\xE2\x28\xA1", false},
        {"byte FF", "\xFF", false},
    };
    for (const Case& c : cases)
        for (std::size_t before = 0; before <= 17; ++before) {
            const std::string ascii(before, 'a');
            EXPECT_EQ(isValidUtf8(ascii + c.sequence), c.valid) << c.name << " after " << before;
            EXPECT_EQ(isValidUtf8(ascii + c.sequence + "0123456789abcdef"), c.valid)
                << c.name << " between, after " << before;
            // Cut short at the very end: a lead byte without all its continuations.
            if (c.valid) {
                EXPECT_FALSE(isValidUtf8(ascii + c.sequence.substr(0, c.sequence.size() - 1)))
                    << c.name << " cut, after " << before;
            }
        }
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("{{12.5, 30}, {40.25, 50}}"));
    EXPECT_FALSE(isValidUtf8(std::string("{{12.5, 30}, {40.25, 50}}") + '\x80'));
}

// Short texts are gathered in overlapping words: a high byte at any place of any length must show.
TEST(Utf8Check, FindsAHighByteAtEveryPlaceOfEveryLength) {
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string ascii(length, 'a');
        EXPECT_TRUE(isAscii(ascii)) << "length " << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string text = ascii;
            text[at] = '\x80';
            EXPECT_FALSE(isAscii(text)) << "length " << length << ", high byte at " << at;
            EXPECT_FALSE(isValidUtf8(text)) << "length " << length << ", lone continuation at " << at;
        }
    }
}
