/*
 * Pins down the exact text that the number formatters produce and the values that the readers take
 * back from it. The stored forms go through decimalStringWithPrecision and its buffer twin
 * writeDecimalWithPrecision, and are held against fixed tables, against printf and against strtod.
 * The display forms, such as groupedNumberString and fieldNumberText, take their separators from
 * the current platform::Locale, so their tests use the NumberDisplay fixture, which installs
 * separators before a call and resets the locale afterwards. The count of digits used when none is
 * passed is a per-thread setting, and one test covers its scoping.
 */
#include "foundation/VLDNumberStrings.h"

#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Runs the buffer twin and hands its text back as a string. The returned length must exclude the
// terminator, which is why buffer[length] is expected to be the null character.
std::string written(std::int32_t digits, double value) {
    char buffer[kDecimalBufferSize];
    const std::size_t length = writeDecimalWithPrecision(buffer, digits, value);
    EXPECT_EQ(buffer[length], '\0');
    // Building from the length instead of from the terminator keeps a stray null inside the text
    // visible to the caller's comparison.
    return std::string(buffer, length);
}

} // namespace

TEST(VLDNumberStrings, StoredNumbersAreExactToTheCharacter) {
    // Two expected texts are needed because the two writers part ways once the integer digits use
    // up the count.
    struct Case {
        std::int32_t digits;
        double value;
        const char* decimal; // decimalStringWithPrecision
        const char* buffer;  // writeDecimalWithPrecision
    };
    // The count covers integer digits too once the value passes 10: 123.456 at 12 leaves 12 - 3 =
    // 9 decimals. For 12345.678 at 3, 3 - 5 is negative, so the string form falls back to 12
    // decimals and shows "12345.678", while the buffer form keeps two and shows "12345.68". Values
    // that round to zero keep their sign here ("-0"), and a NaN shows none.
    const Case cases[] = {
        {12, 0.5, "0.5", "0.5"},
        {12, 1.0 / 3.0, "0.333333333333", "0.333333333333"},
        {12, 123.456, "123.456", "123.456"},
        {12, 10, "10", "10"},
        {12, 10.25, "10.25", "10.25"},
        {12, 1e-13, "0", "0"},
        {12, -1e-13, "-0", "-0"},
        {12, -0.0, "-0", "-0"},
        {12, 0, "0", "0"},
        {12, 25000000000000, "25000000000000", "25000000000000"},
        {12, -2, "-2", "-2"},
        {12, 99.125, "99.125", "99.125"},
        {12, 1000.5, "1000.5", "1000.5"},
        {0, 7.6, "8", "8"},
        // 0 - 2 wraps to 12 decimals; the buffer twin keeps 2.
        {0, 15.3, "15.3", "15.3"},
        {0, 15.347, "15.347", "15.35"},
        {3, 12345.678, "12345.678", "12345.68"},
        {2, 3.14159, "3.14", "3.14"},
        {6, 0.1234567, "0.123457", "0.123457"},
        // Counts below 0 and above 11 mean 12 decimals.
        {-1, 0.25, "0.25", "0.25"},
        {20, 1.0 / 3.0, "0.333333333333", "0.333333333333"},
        {std::numeric_limits<std::int32_t>::min(), 123456.5, "123456.5", "123456.5"},
        // Twelve integer digits leave no decimal; thirteen wrap to 12 decimals again.
        {12, 123456789012.4, "123456789012", "123456789012.4"},
        {12, 1234567890123.25, "1234567890123.25", "1234567890123.25"},
        {12, kNaN, "nan", "nan"},
        {12, -kNaN, "nan", "nan"},
        {12, kInf, "inf", "inf"},
        {12, -kInf, "-inf", "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decimalStringWithPrecision(c.digits, c.value), c.decimal)
            << "decimal, digits " << c.digits << " value " << c.value;
        EXPECT_EQ(written(c.digits, c.value), c.buffer)
            << "buffer, digits " << c.digits << " value " << c.value;
    }
}

// Up to 10 in magnitude a count of digits is the count of decimals, so "%.<digits>f" with its trailing
// zeros trimmed is the stored text.
std::string trimmedPrintf(std::int32_t digits, double value) {
    // The longest text a finite double can give here is a sign, 309 integer digits, a point and 12
    // decimals, 323 characters. It must fit, because snprintf returns the untruncated length and
    // that length is used to build the string.
    char buffer[400];
    std::string text(buffer, static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.*f", digits, value)));
    // Only a text with a point may be trimmed. At 0 digits, 10 prints as "10", and its last zero
    // is part of the number.
    if (text.find('.') != std::string::npos) {
        // The point itself stops the search, so integer digits are never erased: "3.00" becomes
        // "3." and then "3", while "0.50" becomes "0.5".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

TEST(VLDNumberStrings, StoredNumbersRoundTheExactValueAsPrintfDoes) {
    // The fixed seed makes a failing value come back on the next run with the same standard
    // library.
    std::mt19937_64 random(20261214);
    // Both ranges stay within 10 in magnitude, since whole is divided by 1000000 below. Beyond
    // that the integer digits would reduce the decimals and trimmedPrintf would no longer be the
    // right reference.
    std::uniform_real_distribution<double> anywhere(-10, 10);
    std::uniform_int_distribution<std::int64_t> whole(-10000000, 10000000);
    std::uniform_int_distribution<std::int32_t> digitCounts(0, 11);
    struct Case {
        std::int32_t digits;
        double value;
    };
    std::vector<Case> cases;
    // Hand-picked edges: exact halves, values just under 10 that may round up to it, and tiny or
    // negative-zero values whose sign must survive. Each is tried at 0 to 12 digits.
    for (const double value : {0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1.0 / 128, 0.15, 9.9999999999995,
                               9.999999999999999, 1e-300, -1e-300, 5e-324, -0.0})
        for (std::int32_t digits = 0; digits <= 12; ++digits)
            cases.push_back({digits, value});
    for (int k = 0; k < 20000; ++k) {
        const std::int32_t digits = digitCounts(random);
        cases.push_back({digits, anywhere(random)});
        // Values a user types: a few decimals, stored inexactly.
        cases.push_back({digits, static_cast<double>(whole(random)) / 1000000});
        // (2j + 1) / 2^(digits + 1) lies exactly halfway at that many decimals: the even digit wins.
        const double halfway = static_cast<double>(2 * (whole(random) % (1 << digits)) + 1);
        // ldexp changes only the exponent, so the tie stays exact. With 2 digits and a remainder
        // of 2, halfway is 5 and the value 5/8 = 0.625, midway between 0.62 and 0.63; the expected
        // text is "0.62".
        cases.push_back({digits, std::ldexp(halfway, -(digits + 1))});
    }
    for (const Case& c : cases) {
        // ASSERT stops at the first mismatch, so one broken rounding rule does not print tens of
        // thousands of failures.
        ASSERT_EQ(decimalStringWithPrecision(c.digits, c.value), trimmedPrintf(c.digits, c.value))
            << "digits " << c.digits << " value " << c.value;
        ASSERT_EQ(decimalStringWithPrecision(12, c.value), trimmedPrintf(12, c.value)) << "value " << c.value;
    }
}

// decimalValueWithPrecision has to give the number that writing and re-reading would give, or
// decline with an empty optional. The loop therefore checks two things: that it declines where it
// must, and that an answer it does give is exact.
TEST(VLDNumberStrings, DecimalValueIsWhatTheWrittenTextReadsBack) {
    std::mt19937_64 random(256);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    // Exponents from -16 to 17 cover values that vanish at 12 decimals as well as values on both
    // sides of the 1e16 limit checked below.
    std::uniform_int_distribution<int> magnitude(-16, 17);
    std::uniform_int_distribution<std::int32_t> digitCounts(0, 14);
    std::vector<double> values{0.5e-12, -0.5e-12, 1.5e-12, -1e-13, -0.0, 0.0, 99.995, 1e15, 1e-280, 5e-324,
                               1e300, kInf, kNaN};
    for (int k = 0; k < 20000; ++k)
        values.push_back(mantissa(random) * std::pow(10.0, magnitude(random)));
    for (const double value : values) {
        const std::int32_t digits = digitCounts(random);
        const std::string text = written(digits, value);
        const std::optional<double> read = decimalValueWithPrecision(digits, value);
        // For these values an answer is forbidden. Below 1e16 declining is allowed, so the test
        // demands no answer there.
        if (!std::isfinite(value) || std::fabs(value) >= 1e16) {
            EXPECT_FALSE(read) << value;
        }
        if (!read)
            continue;
        // The reader's value, the sign included ("-0" reads as negative zero).
        const double expected = std::strtod(text.c_str(), nullptr);
        // Comparing bits instead of values is what catches a lost sign, because -0.0 == 0.0 is
        // true.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected))
            << "digits " << digits << " value " << value << " text " << text;
    }
}

TEST(VLDNumberStrings, HugeMagnitudesStayInsideTheBufferAndReadBack) {
    for (double value : {1e240, -1e300, std::numeric_limits<double>::max(), 1e239}) {
        const std::string text = decimalStringWithPrecision(12, value);
        // One byte of the buffer goes to the terminator, and the limit of size - 2 asks for one
        // more to stay free.
        EXPECT_LE(text.size(), kDecimalBufferSize - 2) << value;
        // Exact equality means the text carries enough significant digits to identify the double,
        // even for the largest finite one.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        EXPECT_EQ(written(12, value), text) << value;
    }
}

TEST(VLDNumberStrings, BracketedForms) {
    // Each number inside the braces follows the stored-number rules, so 1e-13 in the next check
    // becomes "0" at 12 decimals.
    EXPECT_EQ(pointStringWithPrecision(12, {1.5, -2}), "{1.5, -2}");
    EXPECT_EQ(sizeStringWithPrecision(12, {0.25, 1e-13}), "{0.25, 0}");
    EXPECT_EQ(rectStringWithPrecision(12, platform::makeRect(0, 0, 100, 50)), "{{0, 0}, {100, 50}}");
    // Each number goes through the buffer twin, which keeps two decimals above 10.
    EXPECT_EQ(pointStringWithPrecision(3, {12345.678, -0.0001}), "{12345.68, -0}");
    // Numbers this large appear in exponent form, which keeps a rectangle of four of them short
    // instead of running to 301 digits each.
    const double big = 1e300;
    EXPECT_EQ(rectStringWithPrecision(12, platform::makeRect(big, -big, big, big)),
              "{{1e+300, -1e+300}, {1e+300, 1e+300}}");
}

TEST(VLDNumberStrings, PrecisionIsPerThreadAndScoped) {
    EXPECT_EQ(numberStringPrecision(), kDefaultNumberStringPrecision);
    {
        // The scope object sets the count for this thread until it is destroyed, so its lifetime
        // is the block's.
        NumberStringPrecisionScope shadowField(3);
        EXPECT_EQ(numberStringPrecision(), 3);
        std::int32_t seenByWriter = 0;
        // The thread starts while this one holds 3, which shows that the setting is not inherited.
        // The join must come before seenByWriter is read, since the lambda writes it by reference.
        std::thread writer([&] { seenByWriter = numberStringPrecision(); });
        writer.join();
        EXPECT_EQ(seenByWriter, kDefaultNumberStringPrecision) << "a background writer keeps its own count";
        {
            NumberStringPrecisionScope library(12);
            EXPECT_EQ(numberStringPrecision(), 12);
        }
        // Leaving the inner scope brings back the 3 of the enclosing scope, not the default, so
        // scopes can nest.
        EXPECT_EQ(numberStringPrecision(), 3);
    }
    EXPECT_EQ(numberStringPrecision(), kDefaultNumberStringPrecision);
}

TEST(VLDNumberStrings, DimensionTrims) {
    struct Case {
        const char* text;
        const char* beforeSpace;
        const char* negativeZero;
        const char* beforePoint;
    };
    // Each column is one trim applied to the same text. "0 3/4" loses its zero but keeps the
    // blank, whereas "0 " has nothing after the blank and stays. A minus goes only when the digits
    // are all zero, so "-0.01" keeps it. "0." stays because no digit follows the point, and "10.5"
    // because its zero is not the leading digit.
    const Case cases[] = {
        {"0 3/4", " 3/4", "0 3/4", "0 3/4"},
        {"0 ", "0 ", "0 ", "0 "},
        {"-0.00", "-0.00", "0.00", "-0.00"},
        {"-0", "-0", "0", "-0"},
        {"-0.01", "-0.01", "-0.01", "-0.01"},
        {"-", "-", "-", "-"},
        {"--0", "--0", "--0", "--0"},
        {"0.5", "0.5", "0.5", ".5"},
        {"0.", "0.", "0.", "0."},
        {"10.5", "10.5", "10.5", "10.5"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stripLeadingZeroBeforeSpace(c.text), c.beforeSpace) << c.text;
        EXPECT_EQ(stripNegativeZeroSign(c.text), c.negativeZero) << c.text;
        EXPECT_EQ(stripLeadingZeroBeforePoint(c.text), c.beforePoint) << c.text;
    }
}

TEST(VLDNumberStrings, KeepCharactersInSetWorksOnCodePoints) {
    // The separator U+202F takes three bytes in UTF-8 and must be dropped as a whole, along with
    // the blank and the unit.
    EXPECT_EQ(keepCharactersInSet("1\u202f234,5 mm", "0123456789,"), "1234,5");
    EXPECT_EQ(keepCharactersInSet("a\u00e9b\u00e9", "\u00e9"), "\u00e9\u00e9");
    EXPECT_EQ(keepCharactersInSet("abc", ""), "");
    // A stray continuation byte is not mistaken for a character of the set.
    EXPECT_EQ(keepCharactersInSet("\x80\xff"
                                  "1",
                                  "1"),
              "1");
}

namespace {

// Installs locale facts for one test and puts the environment's back afterwards.
class NumberDisplay : public ::testing::Test {
protected:
    // Starts from a default Locale and replaces just the two separators. The formatters under test
    // take no separators as arguments, so this must run before they are called.
    void useSeparators(std::string_view decimal, std::string_view grouping) {
        platform::Locale locale;
        locale.setDecimalSeparator(decimal);
        locale.setGroupingSeparator(grouping);
        platform::Locale::setCurrent(locale);
    }
    // GoogleTest runs this after a failed assertion as well, so one test's separators do not reach
    // the next.
    void TearDown() override { platform::Locale::resetCurrent(); }
};

// Holds bare pointers, so the texts must outlive the struct; the constants below use string
// literals.
struct Separators {
    const char* decimal;
    const char* grouping;
};
const Separators kPoint{".", ","};
const Separators kComma{",", "."};
const Separators kFrench{",", "\u202f"};

} // namespace

TEST_F(NumberDisplay, GroupedNumbers) {
    struct Case {
        Separators separators;
        unsigned fractionDigits;
        double value;
        const char* text;
    };
    // The fraction count is fixed, so zeros stay ("1,000,000.00"). Exact halves round away from
    // zero, 2.5 to "3" and -0.25 to "-0.3", unlike the stored form, which picks the even digit. At
    // most two grouping separators are placed, counted from the right, so ten digits give
    // "1234,567,890". Decimals are capped at 17.
    const Case cases[] = {
        {kPoint, 1, 12345.67, "12,345.7"},
        {kPoint, 2, 1.05, "1.05"},
        {kPoint, 0, 4321, "4,321"},
        {kPoint, 1, 12.97, "13.0"},
        {kPoint, 1, 12045.5, "12,045.5"},
        {kPoint, 1, -3.04, "-3.0"},
        {kPoint, 0, 1234567890, "1234,567,890"},
        {kPoint, 0, 0.5, "1"},
        {kPoint, 0, 2.5, "3"},
        {kPoint, 0, 999.5, "1,000"},
        {kPoint, 3, 0.0005, "0.001"},
        {kPoint, 2, 1000000, "1,000,000.00"},
        {kPoint, 2, 1001.05, "1,001.05"},
        // What shows as zero has no sign.
        {kPoint, 1, -0.01, "0.0"},
        {kPoint, 0, -0.4, "0"},
        {kPoint, 2, -0.0, "0.00"},
        {kPoint, 2, -0.006, "-0.01"},
        // The stored value is rounded, not its scaled copy: 1.115 is 1.11499…, 0.125 an exact half.
        {kPoint, 2, 1.115, "1.11"},
        {kPoint, 2, -1.115, "-1.11"},
        {kPoint, 2, 1.005, "1.00"},
        {kPoint, 2, 0.125, "0.13"},
        {kPoint, 1, -0.25, "-0.3"},
        {kPoint, 2, 999999.995, "999,999.99"},
        {kPoint, 0, 9999999.5, "10,000,000"},
        {kPoint, 3, 0.0009999, "0.001"},
        {kPoint, 17, 5e-324, "0.00000000000000000"},
        {kPoint, 0, 1e22, "10000000000000000,000,000"},
        {kPoint, 1000000, 0.5, "0.50000000000000000"}, // an absurd count is capped, not allocated
        {kComma, 1, 12345.67, "12.345,7"},
        {kComma, 0, 4321, "4.321"},
        {kFrench, 2, 1234567.891, "1\u202f234\u202f567,89"},
    };
    for (const Case& c : cases) {
        useSeparators(c.separators.decimal, c.separators.grouping);
        EXPECT_EQ(groupedNumberString(c.fractionDigits, c.value), c.text)
            << c.fractionDigits << " digits of " << c.value << " with " << c.separators.decimal;
    }

    // The largest values keep every integer digit of the stored value, grouped as any other.
    useSeparators(".", ",");
    struct Large {
        double value;
        const char* leadingDigits; // of the stored value
        const char* ending;
    };
    const Large large[] = {
        {1.7e308, "169999999999999993883079578865998174333346074304075874502773", ",589,632.00"},
        {-std::numeric_limits<double>::max(), "-179769313486231570814527423731704356798070567525844996598917",
         ",858,368.00"},
    };
    for (const Large& c : large) {
        const std::string text = groupedNumberString(2, c.value);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(text.rfind(c.leadingDigits, 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - 11), c.ending) << text;
        // 1.7e308 has 309 integer digits, which makes 314 characters in all; the negative maximum
        // has one more for its sign.
        EXPECT_EQ(text.size(), (c.value < 0 ? 1u : 0u) + 309 + 2 + 3)
            << text; // digits, two separators, ".00"
    }
}

TEST_F(NumberDisplay, DecimalSeparatorSwaps) {
    struct Case {
        Separators separators;
        const char* text;
        const char* localized;
        const char* delocalized;
    };
    // Only the first separator is swapped: with a comma locale "1.2.3" becomes "1,2.3", and
    // "1,2,3" goes back to "1.2,3".
    const Case cases[] = {
        {kPoint, "1.5", "1.5", "1.5"},       {kPoint, "1,5", "1,5", "1,5"},
        {kComma, "1.5", "1,5", "1.5"},       {kComma, "1.2.3", "1,2.3", "1.2.3"},
        {kComma, "1,2,3", "1,2,3", "1.2,3"}, {kComma, "", "", ""},
    };
    for (const Case& c : cases) {
        useSeparators(c.separators.decimal, c.separators.grouping);
        EXPECT_EQ(localizeDecimalSeparator(c.text), c.localized)
            << c.text << " with " << c.separators.decimal;
        EXPECT_EQ(delocalizeDecimalSeparator(c.text), c.delocalized)
            << c.text << " with " << c.separators.decimal;
    }
}

TEST_F(NumberDisplay, ReadingTypedNumbers) {
    struct Case {
        Separators separators;
        const char* text;
        double value;
    };
    // Far beyond the range of a double, so it must read as 0 and not as infinity. The string has
    // to outlive the table, which keeps its c_str pointer.
    const std::string tooLong(400, '9');
    // Grouping separators and units are dropped first, then reading stops at the first character
    // that cannot continue the number: "-3-4" gives -3 and "1.2.3" gives 1.2. A text with no
    // number at its start, such as "+-3", gives 0.
    const Case cases[] = {
        {kPoint, "abc", 0},
        {kPoint, "", 0},
        {kPoint, "1,234.5 mm", 1234.5},
        {kPoint, "-3-4", -3},
        {kPoint, "+2.5", 2.5},
        {kPoint, "1.2.3", 1.2},
        {kPoint, ".5in", 0.5},
        {kPoint, "-", 0},
        {kPoint, "+-3", 0},
        {kPoint, "12 %", 12},
        {kPoint, tooLong.c_str(), 0},
        {kComma, "1.234,5 mm", 1234.5},
        {kComma, "-0,75", -0.75},
        {kComma, "2,5,1", 2.5},
        {kFrench, "1\u202f234,5", 1234.5},
    };
    for (const Case& c : cases) {
        useSeparators(c.separators.decimal, c.separators.grouping);
        EXPECT_EQ(numericValueOfFieldText(c.text), c.value) << c.text << " with " << c.separators.decimal;
    }
    // Set again because the last row of the loop left the French separators installed.
    useSeparators(",", ".");
    EXPECT_EQ(filterSignedDecimalCharacters("a-1.234,5 x"), "-1234,5");
}

TEST_F(NumberDisplay, FieldTexts) {
    struct Case {
        Separators separators;
        double value;
        const char* number;
        const char* percent;
    };
    // One decimal is shown unless the value is practically a whole number: 2.999 is 0.001 from 3
    // and shows "3", but 2.989 is 0.011 away and shows "3.0". Negative whole numbers keep the
    // decimal, as in "-3.0". The percent text appends the sign without scaling, so 50 gives "50%".
    const Case cases[] = {
        {kPoint, 2.999, "3", "3%"},
        {kPoint, 2.5, "2.5", "2.5%"},
        {kPoint, 2.989, "3.0", "3.0%"},
        {kPoint, -3, "-3.0", "-3.0%"},
        {kPoint, -0.5, "-0.5", "-0.5%"},
        {kPoint, 0, "0", "0%"},
        {kPoint, 3.005, "3", "3%"},
        {kPoint, 12.5, "12.5", "12.5%"},
        {kPoint, kNaN, "nan", "nan%"},
        {kComma, 2.5, "2,5", "2,5%"},
        {kComma, -3, "-3,0", "-3,0%"},
        {kComma, 50, "50", "50%"},
        // What shows as zero has no sign.
        {kPoint, -0.0, "0", "0%"},
        {kPoint, -0.004, "0", "0%"},
        {kPoint, -0.04, "0.0", "0.0%"},
        {kComma, -0.02, "0,0", "0,0%"},
        {kPoint, -0.06, "-0.1", "-0.1%"},
    };
    for (const Case& c : cases) {
        useSeparators(c.separators.decimal, c.separators.grouping);
        EXPECT_EQ(fieldNumberText(c.value), c.number) << c.value << " with " << c.separators.decimal;
        EXPECT_EQ(fieldPercentText(c.value), c.percent) << c.value << " with " << c.separators.decimal;
    }
}
