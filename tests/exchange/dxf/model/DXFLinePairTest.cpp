/*
 * Checks how single pairs are written, measured and parsed, and how a list of them is exported.
 * The rule behind most of the tests is that a pair's length equals the number of bytes its export
 * writes, whichever constructor or setter gave it its content. That lets a list add up its
 * lengths, allocate one buffer and write the pairs one after another through a shared offset. The
 * number and handle tests cover the other direction, from text to value, with overflow and
 * malformed input.
 */
#include "CommaDecimalLocale.h"
#include "exchange/dxf/model/DXFCommentLinePair.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"

#include "exchange/dxf/model/DXFTestPairs.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

TEST(DXFLinePairWriting, WritesCodeAndValueLinesAndKnowsTheirLength) {
    struct Case {
        std::int64_t code;
        const char* value;
        const char* written;
    };
    // The length counts the text as written, not as stored: "Walls\n0\nLINE" is 12 characters, but
    // each of its two line ends grows to two, so the pair takes 2 + 14 + 1 = 17 bytes.
    const Case cases[] = {
        {0, "SECTION", "0\nSECTION\n"},
        {1000, "abc", "1000\nabc\n"},
        {999, "", "999\n\n"},
        {10, "1.5", "10\n1.5\n"},
        // Negative codes (extended entity names) take their sign into the length too.
        {-5, "x", "-5\nx\n"},
        // A line end inside a value goes out in caret form, so it cannot start pairs of its own.
        {8, "Walls\n0\nLINE", "8\nWalls^J0^JLINE\n"},
        {1, "a\r\nb", "1\na^M^Jb\n"},
    };
    for (const Case& c : cases) {
        const Ref<DXFLinePair> pair = platform::make<DXFLinePair>(c.code, c.value);
        // Three filler bytes and a matching offset show that writing starts at the offset,
        // enlarges the buffer as needed and leaves the offset just past the last byte written.
        DXFBytes buffer(3, 'x');
        std::size_t offset = 3;
        pair->exportAtOffset(buffer, &offset);
        const std::string written(buffer.begin() + 3, buffer.begin() + static_cast<std::ptrdiff_t>(offset));
        EXPECT_EQ(written, c.written) << c.code;
        EXPECT_EQ(offset - 3, std::string(c.written).size()) << c.code;
        EXPECT_EQ(pair->lengthLinePair(), std::string(c.written).size()) << c.code;
    }
}

TEST(DXFLinePairWriting, LengthEqualsBytesWrittenForEveryCodeUpTo9999) {
    // The range crosses the points where the code gains a digit, at 10, 100 and 1000. Code 0 still
    // takes one digit: it writes 5 bytes here, and code 1000 writes 8.
    for (std::int64_t code = 0; code <= 9999; ++code) {
        const Ref<DXFLinePair> pair = platform::make<DXFLinePair>(code, "ab");
        ASSERT_EQ(pair->lengthLinePair(), dxfWritten(*pair).size()) << code;
    }
}

TEST(DXFLinePairWriting, SettersKeepTheLengthInStepWithWhatIsWritten) {
    const Ref<DXFLinePair> pair = platform::make<DXFStringLinePair>(2, "0");
    // Both setters have to update the length: it goes from 4 bytes to 21, three of them from the
    // longer code.
    pair->setStringLinePair("Walls and doors");
    pair->setCodeLinePair(1000);
    EXPECT_EQ(pair->lengthLinePair(), dxfWritten(*pair).size());
    EXPECT_EQ(dxfWritten(*pair), "1000\nWalls and doors\n");
}

TEST(DXFLinePairWriting, AValueWithLineEndsReadsBackAsOnePair) {
    // Written raw, this value would read back as a layer name followed by a 0/EOF pair, which ends
    // the file early. Reading leaves the caret form as it is, so the original line ends don't come
    // back.
    const Ref<DXFLinePair> pair = platform::make<DXFStringLinePair>(8, "A\n0\nEOF\n");
    const DXFLinePairList read = dxfPairs(dxfWritten(*pair));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->codeLinePair(), 8);
    EXPECT_EQ(read[0]->stringLinePair(), "A^J0^JEOF^J");
}

// Float texts at 12 digits with a point, whatever the C library's locale says.
void expectFloatTexts(const char* locale) {
    struct Case {
        double value;
        const char* text;
    };
    // Twelve significant digits hide the binary remainder of values such as 0.1, and whole numbers
    // get no point.
    const Case cases[] = {
        {1.5, "1.5"}, {10.0, "10"}, {0.1, "0.1"}, {123.456, "123.456"}, {-2.0, "-2"}, {0.0, "0"},
    };
    for (const Case& c : cases) {
        const Ref<DXFFloatLinePair> pair = platform::make<DXFFloatLinePair>(10, c.value);
        EXPECT_EQ(pair->stringLinePair(), c.text) << c.value << " under " << locale;
        EXPECT_EQ(pair->lengthLinePair(), dxfWritten(*pair).size()) << c.value;
    }
}

TEST(DXFFloatLinePair, WritesShortestTwelveDigitTextWithAPoint) {
    expectFloatTexts("C");
}

TEST(DXFFloatLinePair, WritesAPointUnderACommaDecimalLocale) {
    const CommaDecimalLocale comma;
    // Which locales are installed depends on the machine, so lacking one skips the test and
    // doesn't fail it.
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma could be set";
    // Makes sure the C library really uses a comma now; otherwise the texts below would pass
    // without proving anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // With a null name, setlocale just returns the current locale and changes nothing.
    expectFloatTexts(std::setlocale(LC_NUMERIC, nullptr));
}

TEST(DXFNumberPairs, ReadTheLeadingNumberOfTheirText) {
    struct Case {
        const char* text;
        double real;
        std::int64_t integer;
    };
    // The table keeps a bare pointer into this string, so it has to outlive the cases.
    const std::string manyDigits(10000, '9');
    // A real that overflows, or is not finite, reads as 0, while an integer is held at the 32-bit
    // limit. "1e999" shows the difference: the real overflows to 0, and the integer stops at the
    // "e" and gives 1.
    const Case cases[] = {
        {"  2.5", 2.5, 2},
        {"+7", 7, 7},
        {"-7x", -7, -7},
        {"abc", 0, 0},
        {"", 0, 0},
        {"1e999", 0, 1},
        {"nan", 0, 0},
        {"-inf", 0, 0},
        {manyDigits.c_str(), 0, std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", -99999999999.0, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::make<DXFFloatLinePair>(40, c.text, 9)->floatLinePair(), c.real) << c.text;
        EXPECT_EQ(platform::make<DXFIntegerLinePair>(70, c.text, 9)->integerLinePair(), c.integer) << c.text;
    }
}

// Short decimals take a quicker parse than the rest: both must give the very double the standard parse
// gives, edge of rounding and sign of zero included.
TEST(DXFNumberPairs, ReadEveryDecimalAsTheStandardParseDoes) {
    const auto standard = [](std::string text) {
        std::string_view view(text);
        // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed
        // first, as the pair's own reading allows them.
        while (!view.empty() && (view.front() == ' ' || view.front() == '\t'))
            view.remove_prefix(1);
        if (!view.empty() && view.front() == '+')
            view.remove_prefix(1);
        double value = 0;
        const auto [end, status] = std::from_chars(view.data(), view.data() + view.size(), value);
        // An overflow is reported through the status, but "nan" and "inf" parse without error, so
        // the result must be tested for being finite as well.
        return status == std::errc() && std::isfinite(value) ? value : 0.0;
    };
    // The fixed texts sit at the edges: 15 against 16 digits, 9007199254740993, which lies halfway
    // between two doubles, zeros with a sign, and points with no digit on one side.
    std::vector<std::string> texts = {"0.1",
                                      "0.3",
                                      "2.675",
                                      "1.005",
                                      "-0",
                                      "-0.0",
                                      "5.",
                                      ".5",
                                      "-.5",
                                      "1e5",
                                      "1.5e-3",
                                      "123456789012345",
                                      "1234567890123456",
                                      "9007199254740993",
                                      "0.000000000000001",
                                      "999999999999999.9",
                                      "3.14159265358979",
                                      " +2.5 ",
                                      "7.25x",
                                      "1.2.3",
                                      "00012.5000",
                                      "-999999999.999999"};
    // The fixed seed gives the same texts on every run, and plain remainders are used because the
    // standard's distributions may differ between libraries.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 18);
        // A point position of 0 or of the full digit count writes no point, so whole numbers turn
        // up too. Three digits with position 1 give a text like "4.07".
        const int point = static_cast<int>(random() % (digits + 1));
        std::string text = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0)
                text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const double read = platform::make<DXFFloatLinePair>(10, text, 9)->floatLinePair();
        const double expected = standard(text);
        // Compares bytes because == holds 0.0 and -0.0 equal, which would hide a lost sign.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << " " << read << " " << expected;
    }
}

TEST(DXFIntegerLinePair, WritesDecimalAndLowerCaseHex) {
    EXPECT_EQ(platform::make<DXFIntegerLinePair>(70, -12)->stringLinePair(), "-12");
    const Ref<DXFIntegerLinePair> hex = DXFIntegerLinePair::initWithCodeValueHex(420, 255);
    // The hexadecimal form has neither prefix nor padding, and the length follows that text, not
    // the decimal one.
    EXPECT_EQ(hex->stringLinePair(), "ff");
    EXPECT_EQ(hex->lengthLinePair(), dxfWritten(*hex).size());
}

TEST(DXFHandleLinePair, ParsesHexadecimalHandleTexts) {
    struct Case {
        std::string text;
        bool valid;
        std::uint64_t handle;
    };
    // Sixteen digits fill 64 bits exactly. A seventeenth makes the handle invalid; it is neither
    // cut off nor wrapped round.
    const Case cases[] = {
        {"1F", true, 31},
        {"1f", true, 31},
        {" 1F", true, 31},
        // A trailing blank is no digit: "1F " names the same record as "1F".
        {"1F ", true, 31},
        {"1G", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"1 F", false, 0},
        // Nine digits are kept whole, not folded onto the low 32 bits (which would read 15).
        {"10000000F", true, 0x10000000F},
        {"FFFFFFFFFFFFFFFF", true, 0xFFFFFFFFFFFFFFFF},
        {"10000000000000000", false, 0},
        {std::string(10000, 'A'), false, 0},
    };
    for (const Case& c : cases) {
        const Ref<DXFHandleLinePair> pair = platform::make<DXFHandleLinePair>(5, c.text, nullptr);
        EXPECT_EQ(pair->handleValid(), c.valid) << c.text.substr(0, 20);
        if (c.valid) {
            EXPECT_EQ(pair->handleHandleLinePair(), c.handle) << c.text;
            EXPECT_TRUE(pair->matchesTargetHandle(c.handle)) << c.text;
            EXPECT_FALSE(pair->matchesTargetHandle(15)) << c.text;
        } else {
            // An invalid handle must match no target, zero included; otherwise a malformed text
            // could be taken for a reference to handle 0.
            for (const std::uint64_t target : {std::uint64_t(0), std::uint64_t(15), std::uint64_t(31)})
                EXPECT_FALSE(pair->matchesTargetHandle(target)) << c.text.substr(0, 20) << " " << target;
        }
    }
}

TEST(DXFHandleLinePair, ANewHandleComesFromTheExportsRegistry) {
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    const Ref<DXFHandleLinePair> pair = platform::make<DXFHandleLinePair>(5, registry);
    EXPECT_EQ(pair->stringLinePair(), "60000");
    EXPECT_TRUE(pair->handleValid());
    EXPECT_EQ(pair->lengthLinePair(), dxfWritten(*pair).size());
    // After a reset without a new start the registry gives no usable handle. The pair is still
    // made, so callers have to ask handleValid before they rely on it.
    registry.resetHandleRegistry();
    const Ref<DXFHandleLinePair> refused = platform::make<DXFHandleLinePair>(5, registry);
    EXPECT_FALSE(refused->handleValid());
    EXPECT_FALSE(refused->matchesTargetHandle(0));
}

TEST(DXFSeparatorLinePairs, CarryTheirFixedCodesValuesAndLengths) {
    struct Case {
        Ref<DXFLinePair> pair;
        std::int64_t code;
        const char* value;
        std::uint64_t length;
    };
    // Each length is the value's length plus 3, for the one-digit code and two line ends: EOF
    // gives 6 and ENTITIES gives 11.
    const Case cases[] = {
        {platform::make<DXFEndOfFileLinePair>(), 0, "EOF", 6},
        {platform::make<DXFEndOfSectionLinePair>(), 0, "ENDSEC", 9},
        {platform::make<DXFSectionLinePair>(), 0, "SECTION", 10},
        {platform::make<DXFTableLinePair>(), 0, "TABLE", 8},
        {platform::make<DXFEndOfTableLinePair>(), 0, "ENDTAB", 9},
        {platform::make<DXFTablesLinePair>(), 2, "TABLES", 9},
        {platform::make<DXFBlocksLinePair>(), 2, "BLOCKS", 9},
        {platform::make<DXFHeaderLinePair>(), 2, "HEADER", 9},
        {platform::make<DXFClassesLinePair>(), 2, "CLASSES", 10},
        {platform::make<DXFEntitiesLinePair>(), 2, "ENTITIES", 11},
        {platform::make<DXFObjectsLinePair>(), 2, "OBJECTS", 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pair->codeLinePair(), c.code) << c.value;
        EXPECT_EQ(c.pair->stringLinePair(), c.value);
        EXPECT_EQ(c.pair->lengthLinePair(), c.length) << c.value;
        EXPECT_EQ(dxfWritten(*c.pair).size(), c.length) << c.value;
    }
}

TEST(DXFLinePairList, AddsLengthsAndWritesInOrderIntoOneSizedBuffer) {
    const DXFLinePairList pairs{platform::make<DXFSectionLinePair>(), platform::make<DXFHeaderLinePair>(),
                                platform::make<DXFFloatLinePair>(40, 2.5),
                                platform::make<DXFCommentLinePair>(999, "note"),
                                platform::make<DXFEndOfSectionLinePair>()};
    // The total starts at zero and becomes 10 + 9 + 7 + 9 + 9 = 44. The buffer is allocated at
    // that size, and the offset has to end on the same number.
    std::uint64_t length = 0;
    addLinePairLengths(pairs, &length);
    DXFBytes buffer(length);
    std::size_t offset = 0;
    exportLinePairs(pairs, buffer, &offset);
    EXPECT_EQ(offset, length);
    EXPECT_EQ(buffer.size(), length) << "a buffer sized from the lengths never grows";
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()),
              "0\nSECTION\n2\nHEADER\n40\n2.5\n999\nnote\n0\nENDSEC\n");
}

} // namespace
