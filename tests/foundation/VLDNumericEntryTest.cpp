#include "foundation/VLDNumericEntry.h"

#include "foundation/VLDUnits.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

const VLDEntrySeparators kPointLocale{".", ","};
const VLDEntrySeparators kCommaLocale{",", "."};

} // namespace

// Every length entry is typed once as in a "." locale and once as in a "," locale; both mean the same.
TEST(NumericEntry, LengthEntriesInBothDecimalLocales) {
    struct Case {
        const char* pointEntry;
        const char* commaEntry;
        int32_t units;
        double result;
    };
    const Case cases[] = {
        {"12.5", "12,5", VLDUnits::kInches, 12.5},
        {"1,234.5", "1.234,5", VLDUnits::kInches, 1234.5},
        {"2+3", "2+3", VLDUnits::kInches, 5},
        {"10x2", "10x2", VLDUnits::kInches, 20},
        {"10X2", "10X2", VLDUnits::kInches, 20},
        {"-5", "-5", VLDUnits::kInches, -5},
        // The empty piece between the two operators is 0, folded left to right.
        {"2*-3", "2*-3", VLDUnits::kInches, -3},
        {"3/4", "3/4", VLDUnits::kInches, 0.75},
        {"3 1/2", "3 1/2", VLDUnits::kInches, 3.5},
        {"-3 1/2", "-3 1/2", VLDUnits::kInches, -3.5},
        {"-1/2", "-1/2", VLDUnits::kInches, -0.5},
        {"1.5/2", "1,5/2", VLDUnits::kInches, 0.75},
        {"3/0", "3/0", VLDUnits::kInches, 0},
        {"50%", "50%", VLDUnits::kInches, 50},
        {"50 %", "50 %", VLDUnits::kInches, 50},
        {"5'", "5'", VLDUnits::kInches, 60},
        {"5' 6\"", "5' 6\"", VLDUnits::kInches, 66},
        {"5'6 1/2\"", "5'6 1/2\"", VLDUnits::kInches, 66.5},
        {"1 1/2\"", "1 1/2\"", VLDUnits::kInches, 1.5},
        {"10' - 6\"", "10' - 6\"", VLDUnits::kInches, 114},
        {"2 m", "2 m", VLDUnits::kInches, 200 / 2.54},
        {"3 FT", "3 FT", VLDUnits::kInches, 36},
        {"6\"", "6\"", VLDUnits::kFeet, 0.5},
        {"2 m + 30 cm", "2 m + 30 cm", VLDUnits::kCentimeters, 230},
        {"1.5 ft", "1,5 ft", VLDUnits::kInches, 18},
        // Six separators are removed; the seventh stays and ends the number (or is its point).
        {"1,000,000,000,000,000,000,000", "1.000.000.000.000.000.000.000", VLDUnits::kInches, 1e18},
        {"1,000,000,000,000,000,000", "1.000.000.000.000.000.000", VLDUnits::kInches, 1e18},
        // Sums written with blanks are sums; the fraction binds tighter than the operators.
        {"2 + 3", "2 + 3", VLDUnits::kInches, 5},
        {"2*3/4", "2*3/4", VLDUnits::kInches, 1.5},
        {"2+1/2", "2+1/2", VLDUnits::kInches, 2.5},
        {"1 1/2 + 1", "1 1/2 + 1", VLDUnits::kInches, 2.5},
        {"  7.25", "  7,25", VLDUnits::kMillimeters, 7.25},
    };
    for (const Case& c : cases) {
        const VLDUnits units(c.units);
        const double tolerance = 1e-12 * std::max(1.0, std::fabs(c.result));
        EXPECT_NEAR(lengthValueFromEntry(c.pointEntry, units, kPointLocale), c.result, tolerance)
            << "\"" << c.pointEntry << "\" with \".\"";
        EXPECT_NEAR(lengthValueFromEntry(c.commaEntry, units, kCommaLocale), c.result, tolerance)
            << "\"" << c.commaEntry << "\" with \",\"";
    }
}

// Each mixed number is one number wherever it stands, and an operator or sign in front of a quantity
// with several marks covers the whole quantity.
TEST(NumericEntry, MixedNumbersAndMarkedQuantitiesAreEachOneTerm) {
    struct Case {
        const char* entry;
        int32_t units;
        double result;
    };
    const Case lengths[] = {
        {"1 1/2 + 1 1/2", VLDUnits::kInches, 3},
        {"3/4 + 1 1/2", VLDUnits::kInches, 2.25},
        {"1 1/2\" + 1 1/2\"", VLDUnits::kInches, 3},
        {"-1 1/2 - 2 1/4", VLDUnits::kInches, -3.75},
        {"1 1/4 * 2 1/2 + 1/8", VLDUnits::kInches, 3.25},
        {"3  1/2 + 1", VLDUnits::kInches, 4.5},
        {"5 *3/4", VLDUnits::kInches, 3.75},
        {"-5' 6\"", VLDUnits::kInches, -66},
        {"-5' 6 1/2\"", VLDUnits::kInches, -66.5},
        {"-2 m 30 cm", VLDUnits::kCentimeters, -230},
        {"10' - 5' 6\"", VLDUnits::kInches, 54},
        {"2 * 5'6\"", VLDUnits::kInches, 132},
        {"5'6\" * 2", VLDUnits::kInches, 132},
        {"1' 1 1/2\" + 1' 1 1/2\"", VLDUnits::kInches, 27},
    };
    for (const Case& c : lengths) {
        const VLDUnits units(c.units);
        EXPECT_NEAR(lengthValueFromEntry(c.entry, units, kPointLocale), c.result, 1e-12)
            << "\"" << c.entry << "\"";
    }
    const Case arithmetic[] = {
        {"2 1/2 + 1 1/2", 0, 4},
        {"3/4 + 1 1/2", 0, 2.25},
        {"-2 1/2 - 1 1/2", 0, -4},
        {"10 - 1 1/2 x 2", 0, 17},
    };
    for (const Case& c : arithmetic)
        EXPECT_DOUBLE_EQ(evaluateArithmeticEntry(c.entry, kPointLocale), c.result) << "\"" << c.entry << "\"";
}

TEST(NumericEntry, LocaleSpecificReadings) {
    const VLDUnits inches;
    // Where "." groups digits it is removed, not read as a point.
    EXPECT_EQ(lengthValueFromEntry("3.5", inches, kCommaLocale), 35);
    // A grouping separator outside ASCII, as a no-break space.
    const VLDEntrySeparators noBreakSpace{",", "\u00A0"};
    EXPECT_EQ(lengthValueFromEntry("1\u00A0234,5", inches, noBreakSpace), 1234.5);
    EXPECT_EQ(evaluateArithmeticEntry("1\u00A0234,5", noBreakSpace), 1234.5);
    // A number handed over as a number is taken as it stands, whatever the units or locale.
    EXPECT_EQ(lengthValueFromEntry(7.0, *VLDUnits::meters()), 7);
    EXPECT_EQ(evaluateArithmeticEntry(0.5), 0.5);
}

TEST(NumericEntry, ArithmeticEntriesInBothDecimalLocales) {
    struct Case {
        const char* pointEntry;
        const char* commaEntry;
        double result;
    };
    const Case cases[] = {
        {"90", "90", 90},
        {"45+45", "45+45", 90},
        {"3 1/2", "3 1/2", 3.5},
        // The fraction path reads integers.
        {"1.5/2", "1,5/2", 0.5},
        {"-1/2", "-1/2", -0.5},
        {"2.5x4", "2,5x4", 10},
        {"10-2-3", "10-2-3", 5},
        {"2+3*4", "2+3*4", 20},
        // A mixed number keeps its blank: one and a half plus one.
        {"1 1/2+1", "1 1/2+1", 2.5},
        {"-3 1/2", "-3 1/2", -3.5},
        // Pieces are not normalised twice: the point put in for "," stays a point.
        {"1.5+2", "1,5+2", 3.5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(evaluateArithmeticEntry(c.pointEntry, kPointLocale), c.result)
            << "\"" << c.pointEntry << "\" with \".\"";
        EXPECT_DOUBLE_EQ(evaluateArithmeticEntry(c.commaEntry, kCommaLocale), c.result)
            << "\"" << c.commaEntry << "\" with \",\"";
    }
    // Commas are not removed from arithmetic entries: the number stops at the comma.
    EXPECT_EQ(evaluateArithmeticEntry("1,5", kPointLocale), 1);
}

TEST(NumericEntry, GarbageReadsAsZeroAndNeverAsInfinity) {
    const char* entries[] = {"",    "abc",  "--",    "/",           "'",           "nan",
                             "inf", "-inf", "1e999", "1e200*1e200", "1e308+1e308", "x",
                             "%",   "\"\"", "ft",    "1/0x5",       "\xff\xfe",    "1e999 ft"};
    const VLDUnits inches;
    for (const char* entry : entries) {
        const double length = lengthValueFromEntry(entry, inches, kPointLocale);
        const double plain = evaluateArithmeticEntry(entry, kPointLocale);
        EXPECT_TRUE(std::isfinite(length)) << "\"" << entry << "\"";
        EXPECT_TRUE(std::isfinite(plain)) << "\"" << entry << "\"";
    }
    EXPECT_EQ(lengthValueFromEntry("abc", inches, kPointLocale), 0);
    EXPECT_EQ(lengthValueFromEntry("1e999", inches, kPointLocale), 0);
    EXPECT_EQ(lengthValueFromEntry("1e200*1e200", inches, kPointLocale), 0);
    EXPECT_EQ(evaluateArithmeticEntry("nan", kPointLocale), 0);
    EXPECT_EQ(lengthValueFromEntry(std::numeric_limits<double>::infinity(), inches), 0);

    // A length entry reads at most twenty pieces; an arithmetic entry reads them all.
    std::string ones;
    for (int i = 0; i < 30; ++i)
        ones += "1+";
    EXPECT_EQ(lengthValueFromEntry(ones, inches, kPointLocale), 20);
    EXPECT_EQ(evaluateArithmeticEntry(ones, kPointLocale), 30);
}

TEST(NumericEntry, MixedFractionConversion) {
    struct Case {
        const char* text;
        const char* converted;
    };
    const Case cases[] = {
        {"3 1/2", "3.500000"},
        {"5'6 1/2\"", "5'6.500000\""},
        {"3\t1/4+1", "3.250000+1"},
        {" 1/2", ".500000"},
        {"1/2", "1/2"},       // the slash too near the start
        {"12/16", "12/16"},   // no blank before it
        {"a 1/2", "a 1/2"},   // no digit before the blank
        {"3 5/4", "3 5/4"},   // not a proper fraction
        {"3 1/0", "3 1/0"},   // no denominator
        {"3 1/", "3 1/"},     // the slash last
        {"3 -1/2", "3 -1/2"}, // a negative numerator would lose its sign
        {"5 *3/4", "5 *3/4"}, // an operator in front of the numerator: a product, not a mixed number
        {"3  1/2", "3.500000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertFirstMixedFraction(c.text), c.converted) << "\"" << c.text << "\"";

    const Case every[] = {
        {"1 1/2 + 1 1/2", "1.500000 + 1.500000"},
        {"3/4 + 1 1/2", "3/4 + 1.500000"},
        {"5'6 1/2\" - 1 3/4\"", "5'6.500000\" - 1.750000\""},
        {"1 1/2 3/4", "1.500000 3/4"}, // the second whole part would be the first denominator
        {"2+3/4", "2+3/4"},
    };
    for (const Case& c : every)
        EXPECT_EQ(convertMixedFractions(c.text), c.converted) << "\"" << c.text << "\"";
}

TEST(NumericEntry, ReplacementsStopAfterSix) {
    EXPECT_EQ(removeCharactersInSet("a,b,c,d,e,f,g,h", ","), "abcdefg,h");
    EXPECT_EQ(replaceCharactersInSet("1,5", ",", "."), "1.5");
    EXPECT_EQ(replaceCharactersInSet("x\u00A0y", "\u00A0", "_"), "x_y");
    EXPECT_EQ(removeBlanksAndPercent(" 1\t2 % "), "12");
    EXPECT_EQ(filterNumericInputCharacters("1'2\" + 3/4 mm, 5.6x7X8*9-0"), "1'2\" + 3/4  5.6x7X8*9-0");
}

TEST(NumericEntry, FoldIsStrictlyLeftToRight) {
    EXPECT_EQ(evaluateTermsLeftToRight({}, {}), 0);
    EXPECT_EQ(evaluateTermsLeftToRight({4}, {'+'}), 4);
    EXPECT_EQ(evaluateTermsLeftToRight({2, 3, 4}, {'+', '*'}), 20);
    EXPECT_EQ(evaluateTermsLeftToRight({8, 2}, {'/'}), 4);
    // Dividing by something this small is skipped instead of blowing the value up.
    EXPECT_EQ(evaluateTermsLeftToRight({8, 1e-6}, {'/'}), 8);
    EXPECT_EQ(evaluateTermsLeftToRight({8, 3}, {'?'}), 8);

    std::vector<double> numbers;
    std::vector<char> operators;
    splitEntryIntoTermsWithUnits("10'-6\"", numbers, operators, VLDUnits(VLDUnits::kInches), false);
    EXPECT_EQ(numbers, (std::vector<double>{120, 6}));
    EXPECT_EQ(operators, (std::vector<char>{'-'}));

    numbers.clear();
    operators.clear();
    splitEntryIntoTermsWithUnits("-5'6\"", numbers, operators, VLDUnits(VLDUnits::kInches), false);
    EXPECT_EQ(numbers, (std::vector<double>{0, 66}));
    EXPECT_EQ(operators, (std::vector<char>{'-'}));

    numbers.clear();
    operators.clear();
    splitArithmeticEntryIntoTerms("2+", numbers, operators);
    EXPECT_EQ(numbers, (std::vector<double>{2}));
    EXPECT_EQ(operators, (std::vector<char>{'+'}));
}

class NumericEntryInLocale : public ::testing::Test {
protected:
    void useSeparators(const char* decimal, const char* grouping) {
        platform::Locale locale;
        locale.setDecimalSeparator(decimal);
        locale.setGroupingSeparator(grouping);
        platform::Locale::setCurrent(locale);
    }
    void TearDown() override { platform::Locale::resetCurrent(); }
};

TEST_F(NumericEntryInLocale, EntriesReadTheCurrentLocaleUnlessGivenSeparators) {
    const VLDUnits inches;
    useSeparators(",", ".");
    EXPECT_EQ(lengthValueFromEntry("1.234,5", inches), 1234.5);
    EXPECT_EQ(evaluateArithmeticEntry("2,5x2"), 5);
    EXPECT_EQ(lengthValueFromEntry("1,234.5", inches, kPointLocale), 1234.5);
    useSeparators(".", ",");
    EXPECT_EQ(lengthValueFromEntry("1,234.5", inches), 1234.5);
    EXPECT_EQ(evaluateArithmeticEntry("2.5x2"), 5);
}

// The readers pass over a division by zero and read an overflowing number as 0; fields that must not
// take such an entry ask first.
TEST(NumericEntry, UnreadableNumbersAreFound) {
    struct Case {
        const char* entry;
        bool unreadable;
    };
    const Case cases[] = {
        {"1/0", true},          {"1e400", true},  {"2 + 1/ 0.0", true}, {"3 1/0\"", true},
        {"1e4000000000", true}, {"3 1/2", false}, {"10/4", false},      {"2' 6 1/4\"", false},
        {"1e30", false},        {"0", false},     {"0/5", false},       {"2 m + 30 cm", false},
        {"1/ 2", false},        {"e400", false},  {"", false},          {"5/x0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entryHasUnreadableNumber(c.entry), c.unreadable) << c.entry;
}
