/*
 * Checks three sides of VLDUnits: conversion between units, lookup of names, abbreviations and
 * marks in a text, and the number patterns it gives a formatter. Most tests walk a table of cases
 * and print the failing row, so one bad unit doesn't hide the others. The expected factors are
 * written out here and not read from the class, so a wrong factor there can't confirm itself. The
 * string table and the locale are shared by the whole process; the fixture at the end changes them
 * and resets both, because the other tests expect default texts and a decimal point.
 */
#include "foundation/VLDUnits.h"

#include "platform/Locale.h"
#include "platform/LocalizedStrings.h"
#include "platform/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using platform::Range;

namespace {

// Bound of the loops over unit indexes, which run from 0 to 15. Index 16 stays out: it still
// yields some texts of feet, but it isn't a unit of its own.
constexpr int32_t kUnitCount = 16;

} // namespace

// The tolerance is relative to the expected value. A nanometre is about 3.9e-8 inch, so a fixed
// 1e-12 would let an error of one part in 39,000 pass there, while it would be far stricter for
// miles.
TEST(VLDUnits, EachUnitConvertsToInchesByItsInternationalDefinition) {
    struct Case {
        int32_t index;
        double inchesPerUnit;
    };
    const Case cases[] = {
        {VLDUnits::kFeet, 12},
        {VLDUnits::kInches, 1},
        {VLDUnits::kYards, 36},
        {VLDUnits::kRods, 198},
        {VLDUnits::kMiles, 63360},
        {VLDUnits::kKilometers, 100000 / 2.54},
        {VLDUnits::kMeters, 100 / 2.54},
        {VLDUnits::kCentimeters, 1 / 2.54},
        {VLDUnits::kMillimeters, 1 / 25.4},
        {VLDUnits::kMicrons, 1 / 25400.0},
        {VLDUnits::kNanometers, 1 / 25400000.0},
        {VLDUnits::kMils, 0.001},
        {VLDUnits::kPoints, 1 / 72.0},
        {VLDUnits::kPicas, 1 / 6.0},
        {VLDUnits::kKyu, 0.25 / 25.4},
        {VLDUnits::kShaku, 303 / 25.4},
    };
    auto inches = VLDUnits::inches();
    for (const Case& c : cases) {
        auto unit = VLDUnits::unitsFromIndex(c.index);
        // The argument names the unit the value is in, the receiver the unit of the answer: asked
        // of inches, 1 mile gives 63360.
        EXPECT_NEAR(inches->convertDoubleFromUnits(1, *unit), c.inchesPerUnit, 1e-12 * c.inchesPerUnit)
            << "unit " << c.index;
        EXPECT_NEAR(unit->toInches(1), c.inchesPerUnit, 1e-12 * c.inchesPerUnit) << "unit " << c.index;
    }
    EXPECT_NEAR(VLDUnits::mm()->convertDoubleFromUnits(1, *inches), 25.4, 1e-12);
    // Compared exactly: ratios of whole numbers, such as 2 feet to 24 inches, have to come out
    // without rounding noise.
    EXPECT_EQ(inches->convertDoubleFromUnits(2, *VLDUnits::feet()), 24);
    EXPECT_EQ(inches->convertDoubleFromUnits(72, *VLDUnits::nativeUnits()), 1);
    EXPECT_EQ(VLDUnits::nativeUnits()->units(), VLDUnits::kPoints);
    EXPECT_EQ(VLDUnits::pointsPerInch(), 72);
}

TEST(VLDUnits, SameUnitKeepsValuesBitForBitAndPairsRoundTrip) {
    // Values that a multiplication and division by a factor could spoil: the last bit of 1.0 / 3
    // may change, and the smallest denormal turns to zero when multiplied by a factor below one
    // half.
    const double values[] = {0.1,    1.0 / 3, -123456.789,
                             1e-300, 7e300,   std::numeric_limits<double>::denorm_min()};
    for (int32_t a = 0; a < kUnitCount; ++a) {
        // The twin is a second object with the same index, so equality of units has to be seen
        // from the index and not from the address.
        VLDUnits unit(a), twin(a);
        for (double v : values) {
            EXPECT_EQ(unit.convertDoubleFromUnits(v, twin), v) << "unit " << a;
            EXPECT_EQ(unit.convertDoubleToUnits(v, twin), v) << "unit " << a;
        }
        const platform::Rect r = platform::makeRect(0.1, -0.2, 0.3, 1.0 / 3);
        EXPECT_EQ(unit.convertRectFromUnits(r, twin), r);
        EXPECT_EQ(unit.convertRectToUnits(r, twin), r);
        for (int32_t b = 0; b < kUnitCount; ++b) {
            VLDUnits other(b);
            // For a = feet and b = inches this is 8.4. The way back is rounded again and gets a
            // tolerance, but asking the other unit for the same conversion must give the identical
            // bits.
            const double there = unit.convertDoubleToUnits(0.7, other);
            EXPECT_NEAR(unit.convertDoubleFromUnits(there, other), 0.7, 1e-12) << a << " -> " << b;
            EXPECT_EQ(other.convertDoubleFromUnits(0.7, unit), there) << a << " -> " << b;
        }
    }
}

TEST(VLDUnits, GeometryConvertsComponentWise) {
    VLDUnits inches(VLDUnits::kInches), feet(VLDUnits::kFeet);
    EXPECT_EQ(inches.convertPointFromUnits({1, 2}, feet), (platform::Point{12, 24}));
    // Despite its plain name, convertSize works in the direction of the From methods: the size is
    // in the argument's unit, so half a foot becomes 6 inches.
    EXPECT_EQ(inches.convertSize({0.5, 3}, feet), (platform::Size{6, 36}));
    // With the To methods the receiver is the source, so the roles of feet and inches are swapped
    // to get the same numbers.
    EXPECT_EQ(feet.convertPointToUnits({1, 2}, inches), (platform::Point{12, 24}));
    EXPECT_EQ(inches.convertRectFromUnits(platform::makeRect(1, 2, 3, 4), feet),
              platform::makeRect(12, 24, 36, 48));
    // An index outside the table converts with a factor of 1 point.
    EXPECT_EQ(VLDUnits(40).toInches(72), 1);
    EXPECT_EQ(VLDUnits::unitToPointsConversionFactorForIndex(-1), 1);
}

TEST(VLDUnits, NamesAbbreviationsAndAlternates) {
    EXPECT_EQ(VLDUnits::unitsIndexFromString("Meters", false), VLDUnits::kMeters);
    // An unknown name isn't reported: inches come back, and a caller can't tell that from a real
    // match. The next line shows that case counts too, since "Meters" is found and "meters" isn't.
    EXPECT_EQ(VLDUnits::unitsIndexFromString("metres", false), VLDUnits::kInches);
    EXPECT_EQ(VLDUnits::unitsIndexFromString("meters", false), VLDUnits::kInches);
    EXPECT_EQ(VLDUnits::unitsIndexFromString("Nanometer", false), VLDUnits::kNanometers);
    EXPECT_EQ(VLDUnits::unitsIndexFromString("shaku", true), VLDUnits::kShaku);

    // Index 16, one past the last unit, answers with the texts of feet, whereas 17 and -1 give
    // nothing. It has no alternate names, though, as the empty list below shows.
    EXPECT_EQ(VLDUnits::unitAbbreviationFromIndex(16), "ft");
    EXPECT_EQ(VLDUnits::unitAbbreviationFromIndex(VLDUnits::kMicrons), "\u00B5");
    EXPECT_EQ(VLDUnits::unitAbbreviationFromIndex(17), std::nullopt);
    EXPECT_EQ(VLDUnits::unitNameFromIndex(17, false), std::nullopt);
    EXPECT_EQ(VLDUnits::unitNameFromIndex(-1, true), std::nullopt);
    EXPECT_EQ(VLDUnits::unitNameFromIndex(16, false), "Feet");
    EXPECT_EQ(VLDUnits::unitNameFromIndex(VLDUnits::kKyu, false), "Kyus");
    EXPECT_EQ(VLDUnits(VLDUnits::kPicas).abbreviation(), "pc");

    EXPECT_EQ(VLDUnits::unitPunctuationFromIndex(VLDUnits::kFeet), "'");
    EXPECT_EQ(VLDUnits::unitPunctuationFromIndex(VLDUnits::kInches), "\"");
    // A unit without a punctuation sign gives no value at all, not an empty string.
    EXPECT_EQ(VLDUnits::unitPunctuationFromIndex(VLDUnits::kMeters), std::nullopt);

    // The list starts with a name of the unit and may add a singular. Its first entry needn't
    // equal the unit's name: kKyu is named "Kyus" but lists "Kyu".
    EXPECT_EQ(VLDUnits::unitAlternateNamesFromIndex(VLDUnits::kFeet),
              (std::vector<std::string>{"Feet", "foot"}));
    EXPECT_EQ(VLDUnits::unitAlternateNamesFromIndex(VLDUnits::kKyu), (std::vector<std::string>{"Kyu"}));
    EXPECT_TRUE(VLDUnits::unitAlternateNamesFromIndex(16).empty());

    const auto& names = VLDUnits::namesOfAllUnits();
    // Fatal on purpose: front() and back() below are undefined on an empty vector.
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names.front(), "Feet");
    EXPECT_EQ(names.back(), "shaku");
}

TEST(VLDUnits, AlternateAndMetricFollowTheTable) {
    struct Case {
        int32_t index;
        // The relation isn't mutual. Feet and metres point at each other, but points lead to
        // inches and inches to centimetres, and shaku is its own alternate.
        int32_t alternate;
        // A flag of the table, not a statement about the metric system: points and shaku expect
        // true.
        bool metric;
    };
    const Case cases[] = {
        {VLDUnits::kFeet, VLDUnits::kMeters, false},       {VLDUnits::kInches, VLDUnits::kCentimeters, false},
        {VLDUnits::kRods, VLDUnits::kYards, false},        {VLDUnits::kMiles, VLDUnits::kKilometers, false},
        {VLDUnits::kMeters, VLDUnits::kFeet, true},        {VLDUnits::kMillimeters, VLDUnits::kMils, true},
        {VLDUnits::kPoints, VLDUnits::kInches, true},      {VLDUnits::kShaku, VLDUnits::kShaku, true},
        {VLDUnits::kNoMarkFound, VLDUnits::kMeters, true},
    };
    for (const Case& c : cases) {
        VLDUnits unit(c.index);
        // Stops the test before the next line would dereference an empty result.
        ASSERT_TRUE(unit.alternateUnits()) << "unit " << c.index;
        EXPECT_EQ(unit.alternateUnits()->units(), c.alternate) << "unit " << c.index;
        EXPECT_EQ(unit.metricUnits(), c.metric) << "unit " << c.index;
    }
    // An index without an entry has no alternate and isn't metric, while kNoMarkFound does have an
    // entry, with metres and true.
    EXPECT_FALSE(VLDUnits(17).alternateUnits());
    EXPECT_FALSE(VLDUnits(17).metricUnits());
}

// The step may lie above the interval asked for (0.8 gives 1, 990 gives 1000) or below it (7 gives
// 5). It isn't simply the nearest one: 2 is itself a step, yet 2 and 2.1 both give 1, and only 3
// gives 2.
TEST(VLDUnits, DisplayIntervalsStepOneTwoFive) {
    struct Case {
        double actual;
        double display;
    };
    const Case cases[] = {
        {0.8, 1}, {1.5, 1}, {2, 1},   {0.5, 0.5}, {0.3, 0.2},      {0.1, 0.1},      {0.05, 0.05}, {3, 2},
        {7, 5},   {15, 10}, {30, 20}, {70, 50},   {0.0045, 0.005}, {0.0021, 0.002}, {2.1, 1},     {990, 1000},
    };
    VLDUnits units;
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(units.displayIntervalForActualInterval(c.actual), c.display)
            << "interval " << c.actual;
    // No step is zero or negative, whatever is asked; a negative interval used to search forever.
    EXPECT_EQ(units.displayIntervalForActualInterval(0), 1);
    EXPECT_EQ(units.displayIntervalForActualInterval(-3), 1);
    // NaN compares false with everything, so a guard that only asks for "zero or less" would let
    // it through.
    EXPECT_EQ(units.displayIntervalForActualInterval(std::nan("")), 1);
}

// "5 mm" shows the longest mark winning, as "m" starts at the same place. "4 km" shows the
// earliest winning, as "m" also occurs one byte later.
TEST(VLDUnits, MarksAreFoundEarliestThenLongestInAnyCase) {
    struct Case {
        const char* text;
        const char* mark; // null when nothing is found
        int32_t index;
        // Start and length in bytes, not characters: the micro sign takes two bytes in UTF-8,
        // hence {2, 2}. When nothing is found the range keeps what was passed in, {0, 2} for "12".
        Range range;
    };
    const Case cases[] = {
        {"5 mm", "mm", VLDUnits::kMillimeters, {2, 2}},
        {"4 km", "km", VLDUnits::kKilometers, {2, 2}},
        {"1 mil", "mil", VLDUnits::kMils, {2, 3}},
        {"6 Points", "Points", VLDUnits::kPoints, {2, 6}},
        {"3'", "'", VLDUnits::kFeet, {1, 1}},
        {"12 ft", "ft", VLDUnits::kFeet, {3, 2}},
        {"3 FEET", "FEET", VLDUnits::kFeet, {2, 4}},
        {"2 yards", "yards", VLDUnits::kYards, {2, 5}},
        {"7 \u00B5", "\u00B5", VLDUnits::kMicrons, {2, 2}},
        {"9 inch", "inch", VLDUnits::kInches, {2, 4}},
        {"5' 6\"", "'", VLDUnits::kFeet, {1, 1}},
        {"12", nullptr, VLDUnits::kNoMarkFound, {0, 2}},
    };
    for (const Case& c : cases) {
        // The range works both ways: it goes in as the part to search and comes back as the place
        // of the mark.
        Range range{0, std::strlen(c.text)};
        // No unit has the index -1, so a call that finds a mark but forgets to write the index
        // fails below.
        int32_t index = -1;
        const auto mark = VLDUnits::unitsMark(c.text, &range, &index);
        EXPECT_EQ(mark.has_value(), c.mark != nullptr) << c.text;
        // A mismatch has been reported by now; this only keeps an empty result or a null text from
        // being used.
        if (mark && c.mark) {
            EXPECT_EQ(*mark, c.mark) << c.text;
        }
        EXPECT_EQ(index, c.index) << c.text;
        EXPECT_EQ(range, c.range) << c.text;
    }
}

TEST(VLDUnits, MarkSearchKeepsToItsRange) {
    Range range{3, 3}; // "6\"" of "5' 6\""
    EXPECT_EQ(VLDUnits::unitsMark("5' 6\"", &range), "\"");
    // The place counts from the start of the text, not of the searched part: the sign is at 4,
    // although the search began at 3.
    EXPECT_EQ(range, (Range{4, 1}));

    // A range past the end is cut to the text instead of reading beyond it.
    range = {2, 100};
    int32_t index = -1;
    EXPECT_EQ(VLDUnits::unitsMark("5 cm", &range, &index), "cm");
    EXPECT_EQ(index, VLDUnits::kCentimeters);

    // Empty text leaves both outputs untouched. That differs from a search that runs and finds
    // nothing, which sets the index to kNoMarkFound.
    range = {7, 9};
    index = -1;
    EXPECT_FALSE(VLDUnits::unitsMark("", &range, &index));
    EXPECT_EQ(range, (Range{7, 9}));
    EXPECT_EQ(index, -1);

    ASSERT_TRUE(VLDUnits::unitsFromMark("12 ft"));
    EXPECT_EQ(VLDUnits::unitsFromMark("12 ft")->units(), VLDUnits::kFeet);
    EXPECT_EQ(VLDUnits::unitsFromMark("3 FEET")->units(), VLDUnits::kFeet);
    // Without a mark there is no unit, in contrast to the lookup by name, which falls back to
    // inches.
    EXPECT_FALSE(VLDUnits::unitsFromMark("12"));
    EXPECT_FALSE(VLDUnits::unitsFromMark(""));
}

// Precisions 0 to 9 give that many decimals; 10 and -1 lie outside and get two. The overload
// without a precision takes the pattern from the unit: two decimals for centimetres, none for
// mils.
TEST(VLDUnits, FormattersTakeThePatternOfPrecisionOrUnit) {
    struct Case {
        int32_t precision;
        const char* format;
        const char* shown; // 1234.5678
    };
    const Case cases[] = {{0, "###0", "1235"},
                          {1, "###0.0", "1234.6"},
                          {2, "###0.00", "1234.57"},
                          {3, "###0.000", "1234.568"},
                          {6, "###0.000000", "1234.567800"},
                          {9, "###0.000000000", "1234.567800000"},
                          {10, "###0.00", "1234.57"},
                          {-1, "###0.00", "1234.57"}};
    for (const Case& c : cases) {
        platform::NumberFormatter formatter;
        // Starts from a pattern with grouping, so the checks below prove that the update replaces
        // it and turns grouping off.
        ASSERT_TRUE(formatter.setFormat("#,##0.#"));
        VLDUnits::updateFormatter(formatter, c.precision);
        EXPECT_EQ(formatter.format(), c.format) << "precision " << c.precision;
        EXPECT_FALSE(formatter.usesGroupingSeparator());
        EXPECT_EQ(formatter.stringFromNumber(1234.5678), c.shown) << "precision " << c.precision;
    }

    platform::NumberFormatter formatter;
    formatter.setUsesGroupingSeparator(true);
    VLDUnits(VLDUnits::kCentimeters).updateFormatter(formatter);
    EXPECT_EQ(formatter.format(), "###0.00");
    EXPECT_FALSE(formatter.usesGroupingSeparator());
    // The same formatter goes on being used, which leaves a known pattern, "###0", for the index
    // outside the table to preserve.
    VLDUnits(VLDUnits::kMils).updateFormatter(formatter);
    EXPECT_EQ(formatter.format(), "###0");
    // Outside the table the pattern is left alone.
    VLDUnits(99).updateFormatter(formatter);
    EXPECT_EQ(formatter.format(), "###0");
}

TEST(VLDUnits, CopyIsIndependent) {
    auto meters = VLDUnits::meters();
    auto copy = meters->copy();
    // If the copy shared its state, the original would now read feet.
    copy->setUnits(VLDUnits::kFeet);
    EXPECT_EQ(meters->units(), VLDUnits::kMeters);
    EXPECT_EQ(VLDUnits().units(), VLDUnits::kInches);
}

class VLDUnitsLocalized : public ::testing::Test {
protected:
    // Runs even when a fatal assertion ends the test early, so the installed strings and locale
    // don't reach later tests.
    void TearDown() override {
        platform::LocalizedStrings::reset();
        platform::Locale::resetCurrent();
    }
};

TEST_F(VLDUnitsLocalized, ShownTextsAreLocalisedStoredNamesAndTheMicroSignAreNot) {
    platform::LocalizedStrings::install({{"Meters", "Meter"}, {"m", "M"}, {"Microns", "Mikrometer"}}, true);
    EXPECT_EQ(VLDUnits::unitNameFromIndex(VLDUnits::kMeters, true), "Meter");
    EXPECT_EQ(VLDUnits::unitNameFromIndex(VLDUnits::kMeters, false), "Meters");
    EXPECT_EQ(VLDUnits::unitAbbreviationFromIndex(VLDUnits::kMeters), "M");
    EXPECT_EQ(VLDUnits::unitAbbreviationFromIndex(VLDUnits::kMicrons), "\u00B5");
    // The flag chooses which names are compared. "Meter" exists only among the localised ones
    // here, so the stored names don't match and the answer falls back to inches.
    EXPECT_EQ(VLDUnits::unitsIndexFromString("Meter", true), VLDUnits::kMeters);
    EXPECT_EQ(VLDUnits::unitsIndexFromString("Meter", false), VLDUnits::kInches);

    platform::Locale locale;
    locale.setDecimalSeparator(",");
    // Has to happen before the updates below, which take the decimal separator from the current
    // locale and overwrite the one the formatter had.
    platform::Locale::setCurrent(locale);
    platform::NumberFormatter formatter;
    formatter.setDecimalSeparator(".");
    VLDUnits::updateFormatter(formatter, 3);
    EXPECT_EQ(formatter.stringFromNumber(2.5), "2,500");
    // Put back to a point so that the second overload must set the comma itself; the one left by
    // the first would hide a failure.
    formatter.setDecimalSeparator(".");
    VLDUnits::meters()->updateFormatter(formatter);
    EXPECT_EQ(formatter.decimalSeparator(), ",");
}
