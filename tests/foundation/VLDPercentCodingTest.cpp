/*
 * Runs one table through percent encoding and back, so a coded form must decode to the very text
 * it came from, and expects cut-short, non-hex and invalid UTF-8 escapes to be refused.
 */
#include "foundation/VLDPercentCoding.h"

#include <gtest/gtest.h>

TEST(VLDPercentCodingTest, EncodesOutsideTheUserPartAndDecodesBack) {
    struct Case {
        const char* text;
        const char* coded;
    } const cases[] = {
        {"abc-._~!$&'*+,;=", "abc-._~!$&'*+,;="},
        {"a b%c", "a%20b%25c"},
        {"(x)\\", "%28x%29%5C"},
        {"é", "%C3%A9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentEncodedUserString(c.text), c.coded) << c.text;
        EXPECT_EQ(percentDecodedString(c.coded), c.text) << c.coded;
    }
    for (const char* bad : {"%", "%4", "%zz", "%C3", "%FF"})
        EXPECT_FALSE(percentDecodedString(bad)) << bad;
}
