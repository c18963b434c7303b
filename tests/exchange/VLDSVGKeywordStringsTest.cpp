/*
 * Checks that setting up the shared keyword strings twice leaves the same object and string
 * storage in place, then compares a sample of the strings with their exact spelling, spaces
 * included.
 */
#include "exchange/svg/VLDSVGKeywordStrings.h"

#include <gtest/gtest.h>

TEST(VLDSVGKeywordStrings, SetUpOnceAndSpeltForTheWriter) {
    setUpSVGKeywordStrings();
    const VLDSVGKeywordStrings* first = &svgKeywordStrings();
    const char* indent = first->token.indentStep.data();
    setUpSVGKeywordStrings();
    EXPECT_EQ(&svgKeywordStrings(), first) << "a second set-up makes no new set";
    EXPECT_EQ(svgKeywordStrings().token.indentStep.data(), indent) << "nor new strings";

    struct Case {
        // Bound by reference, so the table reads the shared set's own strings.
        const std::string& word;
        const char* text;
    };
    const Case cases[] = {
        {first->token.indentStep, "   "},    {first->token.attributeSeparator, "="},
        {first->token.readerSeparator, "="}, {first->entity.space, "&#x20;"},
        {first->xml.commentClose, " -->"},   {first->attribute.xlinkHref, "xlink:href"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.word, c.text) << c.text;
    // Only the two ends are compared, leaving the text between the parentheses free to vary. The
    // closing line feeds belong to the string.
    EXPECT_TRUE(first->headerComment.starts_with("<!-- Created with Velonmar for Mac ( "));
    EXPECT_TRUE(first->headerComment.ends_with(" ) -->\n\n"));
}
