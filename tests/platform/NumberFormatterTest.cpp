/*
 * Checks a formatter that turns doubles into text by a pattern and reads such text back. The
 * pattern sets digit counts, grouping and style, the separators are set apart from it, and setters
 * can change the counts afterwards. Formatting rounds half to even on the decimal digits; reading
 * answers an optional that is empty unless the whole text is a number in the current format.
 */
#include "platform/NumberFormatter.h"

#include "platform/Locale.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Sets both separators itself, because a new formatter takes them from the current locale and the
// expected texts would vary with it. A refused pattern is recorded as a failure, but the formatter
// is returned all the same.
NumberFormatter formatterWith(const char* pattern, const char* decimal = ".",
                              const char* groupingText = ",") {
    NumberFormatter formatter;
    EXPECT_TRUE(formatter.setFormat(pattern)) << pattern;
    formatter.setDecimalSeparator(decimal);
    formatter.setGroupingSeparator(groupingText);
    return formatter;
}

} // namespace

TEST(NumberFormatter, PatternsSetDigitCountsAndGrouping) {
    struct Case {
        const char* pattern;
        int minInteger, minFraction, maxFraction;
        bool grouping;
        NumberFormatter::Style style;
    };
    // A 0 stands for a digit that is always shown, a # for one shown when needed. So "00.0#" gives
    // at least two integer digits, at least one decimal and at most two; "#.##" requires none at
    // all.
    const Case cases[] = {
        {"###0", 1, 0, 0, false, NumberFormatter::Style::decimal},
        {"###0.000", 1, 3, 3, false, NumberFormatter::Style::decimal},
        {"#,##0.###", 1, 0, 3, true, NumberFormatter::Style::decimal},
        {"00.0#", 2, 1, 2, false, NumberFormatter::Style::decimal},
        {"#.##", 0, 0, 2, false, NumberFormatter::Style::decimal},
        {"#,##0%", 1, 0, 0, true, NumberFormatter::Style::percent},
    };
    for (const Case& c : cases) {
        NumberFormatter formatter;
        ASSERT_TRUE(formatter.setFormat(c.pattern)) << c.pattern;
        EXPECT_EQ(formatter.format(), c.pattern);
        EXPECT_EQ(formatter.minimumIntegerDigits(), c.minInteger) << c.pattern;
        EXPECT_EQ(formatter.minimumFractionDigits(), c.minFraction) << c.pattern;
        EXPECT_EQ(formatter.maximumFractionDigits(), c.maxFraction) << c.pattern;
        EXPECT_EQ(formatter.usesGroupingSeparator(), c.grouping) << c.pattern;
        EXPECT_EQ(formatter.numberStyle(), c.style) << c.pattern;
    }
}

TEST(NumberFormatter, RefusesPatternsOutsideTheSubset) {
    // Among the refused shapes are a # after a 0 in the integer part, a 0 after a # in the
    // fraction, misplaced grouping, a second decimal point, and text around the digits.
    const char* const bad[] = {
        "",    "%",     ".00", "0#", "#,", "#,##0,", ",##0", "0.#0", "0.0.0", "$0.00", "0.000000000000000000",
        "0 %", "#0.0e3"};
    for (const char* pattern : bad) {
        // Starts from an accepted pattern, since a refusal must leave the former one in force: 1.5
        // still comes out with two decimals.
        NumberFormatter formatter = formatterWith("###0.00");
        EXPECT_FALSE(formatter.setFormat(pattern)) << pattern;
        EXPECT_EQ(formatter.format(), "###0.00") << pattern;
        EXPECT_EQ(formatter.stringFromNumber(1.5), "1.50") << pattern;
    }
    NumberFormatter formatter;
    EXPECT_FALSE(formatter.setFormat(std::string(65, '0'))) << "huge zero padding";
}

TEST(NumberFormatter, FormatsWithSeparatorsAndHalfEvenRounding) {
    struct Case {
        const char* pattern;
        const char* decimal;
        const char* grouping;
        double value;
        const char* text;
    };
    // The double nearest 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. Rounding its shortest decimal digits sees a tie, and the odd 7 goes up to 8. With
    // 0.125 the 2 is even and stays. Percent scales before it rounds: 0.125 becomes 12.5, a tie
    // that goes to 12, and 0.1256 becomes 12.56, shown as 12,6.
    const Case cases[] = {
        {"###0", ".", ",", 1234.5, "1234"}, // half to even
        {"###0", ".", ",", 1235.5, "1236"},
        {"###0", ".", ",", 0.4, "0"},
        {"###0.00", ".", ",", 2.675, "2.68"}, // the digits the user sees, not the binary value
        {"###0.00", ".", ",", 0.125, "0.12"},
        {"###0.00", ",", ".", 1234.5, "1234,50"},
        {"###0.00", ".", ",", 9.999, "10.00"}, // carry into a new integer digit
        {"###0.0", ".", ",", -0.04, "0.0"},    // no sign on a shown zero
        {"###0.0", ".", ",", -2.25, "-2.2"},
        {"#,##0.###", ".", ",", 1234567.8915, "1,234,567.892"},
        {"#,##0.###", ",", "\u202F", -1234.5, "-1\u202F234,5"},
        {"#,##0.###", ".", ",", 100, "100"},
        {"0.0#", ".", ",", 3, "3.0"},
        {"#.##", ".", ",", 0.5, ".5"},
        {"#.##", ".", ",", 0, "0"},
        {"000", ".", ",", 7, "007"},
        {"###0", ".", ",", 1e20, "100000000000000000000"},
        {"###0.000", ".", ",", 5e-324, "0.000"},
        {"#,##0%", ".", ",", 0.125, "12%"},
        {"###0.0%", ",", ".", 0.1256, "12,6%"},
    };
    for (const Case& c : cases) {
        const NumberFormatter formatter = formatterWith(c.pattern, c.decimal, c.grouping);
        EXPECT_EQ(formatter.stringFromNumber(c.value), c.text) << c.pattern << " " << c.value;
    }

    const NumberFormatter formatter = formatterWith("###0.00");
    EXPECT_EQ(formatter.stringFromNumber(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(formatter.stringFromNumber(-std::numeric_limits<double>::infinity()), "-\u221E");
    // The largest double has 309 integer digits; the point and two decimals make 312, with no
    // grouping in this pattern.
    EXPECT_EQ(formatter.stringFromNumber(std::numeric_limits<double>::max()).size(), 312u);
}

TEST(NumberFormatter, FractionDigitSettersKeepMinimumBelowMaximum) {
    NumberFormatter formatter = formatterWith("###0.000");
    formatter.setMaximumFractionDigits(1);
    // Lowering the maximum to 1 pulls the minimum down from 3 with it; otherwise three decimals
    // would be required where one is allowed.
    EXPECT_EQ(formatter.minimumFractionDigits(), 1);
    EXPECT_EQ(formatter.stringFromNumber(2.25), "2.2");
    formatter.setMinimumFractionDigits(4);
    // The other way round, raising the minimum to 4 lifts the maximum from 1.
    EXPECT_EQ(formatter.maximumFractionDigits(), 4);
    EXPECT_EQ(formatter.stringFromNumber(2.25), "2.2500");
    // Values out of range are clamped, not refused: 1000 ends at the upper limit, and -3 below
    // ends at 0.
    formatter.setMaximumFractionDigits(1000);
    EXPECT_EQ(formatter.maximumFractionDigits(), NumberFormatter::kMaxFractionDigits);
    formatter.setMinimumFractionDigits(-3);
    EXPECT_EQ(formatter.minimumFractionDigits(), 0);
}

TEST(NumberFormatter, PercentStyleShowsAHundredfoldAndReadsBack) {
    NumberFormatter formatter = formatterWith("###0");
    formatter.setNumberStyle(NumberFormatter::Style::percent);
    formatter.setUsesGroupingSeparator(false);
    formatter.setMaximumFractionDigits(2);
    EXPECT_EQ(formatter.stringFromNumber(12.3456), "1234.56%");
    // Reading divides by a hundred, which may miss the original by a last binary digit, so this
    // comparison allows a few units in the last place. A failed read would show up as 0.
    EXPECT_DOUBLE_EQ(formatter.numberFromString("1234.56%").value_or(0), 12.3456);
    EXPECT_EQ(formatter.numberFromString(" 12.5 % "), 0.125);
    EXPECT_EQ(formatter.numberFromString("50"), 0.5) << "the sign may be left out";
    formatter.setNumberStyle(NumberFormatter::Style::decimal);
    EXPECT_EQ(formatter.stringFromNumber(0.5), "0.5");
    // Back in decimal style the percent sign is foreign text, and the read is refused instead of
    // dropping the sign.
    EXPECT_FALSE(formatter.numberFromString("50%"));
}

TEST(NumberFormatter, ReadsOnlyWholeNumbersInItsFormat) {
    struct Case {
        const char* pattern;
        const char* decimal;
        const char* grouping;
        const char* text;
        std::optional<double> value;
    };
    // Grouping separators are accepted only if the pattern groups, and only before the decimal
    // separator: "1,234.5,6" fails for that. "1,2,3" fails because the comma is the decimal
    // separator there and occurs twice. Exponents, inf and nan, which the C library's number
    // reading would take, are refused too.
    const Case cases[] = {
        {"###0.00", ".", ",", "12.5", 12.5},
        {"###0.00", ".", ",", "  -12.5\t", -12.5},
        {"###0.00", ".", ",", "+3", 3},
        {"###0.00", ".", ",", ".5", 0.5},
        {"###0.00", ".", ",", "5.", 5},
        {"###0.00", ",", ".", "12,5", 12.5},
        {"###0.00", ",", ".", "12.5", std::nullopt}, // grouping is off
        {"#,##0.###", ",", ".", "1.234,5", 1234.5},
        {"#,##0.###", ",", ".", "1,2,3", std::nullopt},
        {"#,##0.###", ".", ",", "1,234.5,6", std::nullopt},
        {"###0.00", ".", ",", "", std::nullopt},
        {"###0.00", ".", ",", "-", std::nullopt},
        {"###0.00", ".", ",", ".", std::nullopt},
        {"###0.00", ".", ",", "12 mm", std::nullopt},
        {"###0.00", ".", ",", "1e5", std::nullopt},
        {"###0.00", ".", ",", "inf", std::nullopt},
        {"###0.00", ".", ",", "nan", std::nullopt},
        {"###0.00", ".", ",", "--1", std::nullopt},
        {"###0.00", ".", ",", "1.2.3", std::nullopt},
        {"###0.00", ".", ",", "12%", std::nullopt},
    };
    for (const Case& c : cases) {
        const NumberFormatter formatter = formatterWith(c.pattern, c.decimal, c.grouping);
        // Compares whole optionals, so a refused text must answer nothing and a zero would not
        // pass for it.
        EXPECT_EQ(formatter.numberFromString(c.text), c.value) << c.pattern << " '" << c.text << "'";
    }
    const NumberFormatter formatter = formatterWith("###0");
    // Four hundred nines are near 1e400, while a double ends near 1.8e308; the answer is nothing,
    // not infinity.
    EXPECT_FALSE(formatter.numberFromString(std::string(400, '9'))) << "beyond the double range";
    // Length by itself is no reason to refuse: five thousand leading zeros add nothing to the
    // value.
    EXPECT_EQ(formatter.numberFromString(std::string(5000, '0') + "1"), 1);
}

TEST(NumberFormatter, ShownTextReadsBackWithinItsDecimals) {
    // Includes 1e-7, which is below half a unit at each precision tried and so shows as zero, and
    // 359.95, which carries into the integer part when one decimal or none is shown.
    const double values[] = {0, 1, -1, 0.1, 123.456789, -98765.4321, 1e-7, 359.95, 6.283185307179586};
    for (int digits = 0; digits <= 6; ++digits) {
        // The no-break space takes two bytes in UTF-8, so reading back has to skip a separator
        // longer than one char.
        NumberFormatter formatter = formatterWith("#,##0", ",", "\u00A0");
        formatter.setMaximumFractionDigits(digits);
        for (double value : values) {
            const std::string text = formatter.stringFromNumber(value);
            const std::optional<double> back = formatter.numberFromString(text);
            ASSERT_TRUE(back) << text;
            // Rounding moves a value by at most half a unit of the last shown decimal: with two
            // digits 6.283185 shows as 6,28, off by about 0.0032 where 0.005 is allowed. The 1e-12
            // covers binary error when a value sits right at the half, such as 359.95 with one
            // digit.
            EXPECT_LE(std::fabs(*back - value), 0.5 * std::pow(10.0, -digits) + 1e-12) << text;
        }
    }
}

TEST(NumberFormatter, StartsWithTheLocaleSeparatorsAndRefusesAnEmptyDecimal) {
    Locale german;
    german.setDecimalSeparator(",");
    german.setGroupingSeparator(".");
    Locale::setCurrent(german);
    NumberFormatter formatter;
    // Reset before anything is formatted: the German separators still appear below, so the
    // formatter took them when it was constructed. It also keeps the locale from reaching later
    // tests.
    Locale::resetCurrent();
    EXPECT_EQ(formatter.stringFromNumber(1234.5), "1.234,5");
    formatter.setDecimalSeparator("");
    EXPECT_EQ(formatter.decimalSeparator(), ",");
}
