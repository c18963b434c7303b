/*
 * Turns DXF text into pairs and checks the class made for each group code, the treatment of line
 * ends and blanks, and the report given for broken text. A result holds the pairs read before the
 * stop, together with the kind of failure, its line and whether the text ended inside a pair.
 * Lengths taken from a file may exceed what the pair would write, but must not fall below it.
 */
#include "exchange/dxf/model/DXFCommentLinePair.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"

#include "exchange/dxf/model/DXFTestPairs.h"

#include <typeinfo>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// The span views the caller's bytes without a copy, so the text has to live through the call.
DXFLinePairReader::Result readText(std::string_view text) {
    return DXFLinePairReader::read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                   nullptr);
}

TEST(DXFLinePairReader, MakesThePairClassOfEachGroupCode) {
    struct Case {
        std::int64_t code;
        const char* value;
        const std::type_info& kind;
    };
    // Code 0 picks its class by the value, without regard to case, and a value with no class of
    // its own, such as LINE, becomes a plain file separator. Codes 290 and -1 get the base class.
    const Case cases[] = {
        {0, "section", typeid(DXFSectionLinePair)},
        {0, "EOF", typeid(DXFEndOfFileLinePair)},
        {0, "ENDSEC", typeid(DXFEndOfSectionLinePair)},
        {0, "Table", typeid(DXFTableLinePair)},
        {0, "ENDTAB", typeid(DXFEndOfTableLinePair)},
        {0, "BLOCK", typeid(DXFBlockLinePair)},
        {0, "endblk", typeid(DXFEndBlockLinePair)},
        {0, "LINE", typeid(DXFFileSeparatorLinePair)},
        {2, "HEADER", typeid(DXFStringLinePair)},
        {8, "0", typeid(DXFStringLinePair)},
        {5, "1F", typeid(DXFHandleLinePair)},
        {105, "1F", typeid(DXFHandleLinePair)},
        {10, "1.5", typeid(DXFFloatLinePair)},
        {210, "0", typeid(DXFFloatLinePair)},
        {70, "1", typeid(DXFIntegerLinePair)},
        {421, "255", typeid(DXFIntegerLinePair)},
        {999, "note", typeid(DXFCommentLinePair)},
        {1000, "name", typeid(DXFStringLinePair)},
        {1001, "ACAD", typeid(DXFStringLinePair)},
        {1010, "2.5", typeid(DXFFloatLinePair)},
        {1071, "3", typeid(DXFIntegerLinePair)},
        {290, "1", typeid(DXFLinePair)},
        {-1, "x", typeid(DXFLinePair)},
    };
    for (const Case& c : cases) {
        const Ref<DXFLinePair> pair = DXFLinePairReader::linePairWithCode(c.code, c.value, 9, nullptr);
        // typeid gives the dynamic class when applied to the object itself; applied to the Ref it
        // would name the pointer type.
        const auto& made = *pair;
        EXPECT_EQ(typeid(made), c.kind) << c.code << " " << c.value;
        // The length passed in is kept as it is, not worked out again: EOF would write 6 bytes and
        // still reports 9.
        EXPECT_EQ(pair->lengthLinePair(), 9u);
    }
}

TEST(DXFLinePairReader, ReadsLineEndsBlanksAndKeepsTheLengthsOfTheFile) {
    const DXFLinePairReader::Result lf = readText("0\nSECTION\n2\nHEADER\n0\nEOF\n0\nAFTER\n");
    // Mixes CR LF with lone CR ends, and pads one code with blanks.
    const DXFLinePairReader::Result crlf = readText("0\r\nSECTION\r\n  2\r\nHEADER\r\n0\rEOF\r");
    ASSERT_EQ(lf.pairs.size(), 3u) << "reading ends at EOF";
    EXPECT_TRUE(lf.sawEndOfFile);
    ASSERT_EQ(crlf.pairs.size(), 3u);
    for (std::size_t i = 0; i < lf.pairs.size(); ++i) {
        EXPECT_EQ(crlf.pairs[i]->codeLinePair(), lf.pairs[i]->codeLinePair()) << i;
        EXPECT_EQ(crlf.pairs[i]->stringLinePair(), lf.pairs[i]->stringLinePair()) << i;
    }
    // "2" and its end take 2 bytes, "HEADER" and its end 7, which makes 9. The two blanks in the
    // other text raise that to 11.
    EXPECT_EQ(lf.pairs[1]->lengthLinePair(), 9u);
    EXPECT_EQ(crlf.pairs[1]->lengthLinePair(), 11u) << "the code's blanks count; a CR LF counts once";
    const DXFLinePairReader::Result valueBlanks = readText("1\n  text \n");
    EXPECT_EQ(valueBlanks.pairs.at(0)->stringLinePair(), "  text ") << "values are kept byte for byte";
}

TEST(DXFLinePairReader, RefusesOrStopsAtBrokenText) {
    using Failure = DXFLinePairReader::Failure;
    // Lines count from 1, and 0 means there is nothing to report. Text that ends before a pair's
    // value is no failure: it sets endedInsidePair and names the line where the code stands or the
    // value was due.
    struct Case {
        const char* name;
        std::string text;
        Failure failure;
        std::size_t line;
        bool endedInsidePair;
        std::size_t pairs;
    };
    const std::string code253(253, '7');
    const std::string value4093(4093, 'v');
    const Case cases[] = {
        {"empty", "", Failure::none, 0, false, 0},
        {"a word for a code", "SECTION\n0\n", Failure::codeNotANumber, 1, false, 0},
        {"an empty code line", "0\nA\n\nB\n", Failure::codeNotANumber, 3, false, 1},
        {"a code with a fraction", "0\nA\n1.5\nB\n", Failure::codeNotANumber, 3, false, 1},
        {"a code of 200 digits", std::string(200, '9') + "\nB\n", Failure::codeNotANumber, 1, false, 0},
        {"a code line of 253 bytes", "0\nA\n" + std::string(250, ' ') + "999\nB\n", Failure::none, 0, false,
         2},
        {"a code line of 254 bytes", code253 + "7\nB\n", Failure::tooLong, 1, false, 0},
        {"a code line of 10,000 digits", std::string(10000, '1') + "\nB\n", Failure::tooLong, 1, false, 0},
        {"a value of 4093 bytes", "1\n" + value4093 + "\n", Failure::none, 0, false, 1},
        {"a value of 4094 bytes", "0\nA\n1\n" + value4093 + "v\n", Failure::tooLong, 4, false, 1},
        {"ends inside a code line", "0\nSECTION\n2", Failure::none, 3, true, 1},
        {"ends after a code line", "0\nSECTION\n2\n", Failure::none, 3, true, 1},
        {"a last value without its line end", "0\nSECTION\n2\nHEAD", Failure::none, 0, false, 2},
    };
    for (const Case& c : cases) {
        const DXFLinePairReader::Result read = readText(c.text);
        EXPECT_EQ(read.failure, c.failure) << c.name;
        EXPECT_EQ(read.line, c.line) << c.name;
        EXPECT_EQ(read.endedInsidePair, c.endedInsidePair) << c.name;
        EXPECT_EQ(read.pairs.size(), c.pairs) << c.name;
        // Export sizes its buffer from these lengths, so too small a value would matter. The last
        // value without a line end shows it: 6 bytes are left in the text, yet the pair writes 7,
        // so the missing end has to be counted.
        for (const Ref<DXFLinePair>& pair : read.pairs)
            EXPECT_GE(pair->lengthLinePair(), dxfWritten(*pair).size()) << c.name;
    }
}

} // namespace
