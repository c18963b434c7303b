// How a dimension writes a measured value in each form, precision, units text and area form, and what
// it does with values no form can write.
#include "annotations/VLDDimension.h"

#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicFakes.h"
#include "model/GraphicReports.h"

#include "platform/LocalizedStrings.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Ref;

namespace {

// A foot is twelve inches of 72 points, and 12 * 72 is 864. The tests multiply by this to give
// lengths in points, and by its square to give areas.
constexpr double kPointsPerFoot = 864;

// A layer at real size in feet.
class FeetLayer : public FakeLayer {
public:
    // The scale already exists here, because its member initializer runs before the constructor
    // body. The units and the unit length have to agree: the scale says feet, and one unit
    // measures 864 points, so a report of 1728 points reads as 2 ft.
    FeetLayer() {
        scale->setUnits(VLDUnits::feet());
        unitLength = kPointsPerFoot;
    }
    // The pointer is borrowed from the Ref below, so it must not be used after the layer is gone.
    const VLDScale* layerScale() const override { return scale.get(); }
    Ref<VLDScale> scale = VLDScale::initDefaultDefault();
};

Ref<VLDScale> scaleIn(std::int32_t unitIndex) {
    const Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->setUnits(VLDUnits::unitsFromIndex(unitIndex));
    return scale;
}

// The leading zero defaults to on, so the tests that are not about it can leave the last argument
// out.
Ref<VLDDimension> dimension(std::int32_t form, std::int32_t units, std::int64_t precision, bool leadingZero = true) {
    const Ref<VLDDimension> made = VLDDimension::initDefaultDefault();
    made->setDimensionForm(form);
    made->setDimensionUnits(units);
    made->setDimensionPrecision(precision);
    made->setLeadingZero(leadingZero);
    return made;
}

// Sets nothing but the report code. A test that goes through stringForReportInfo must fill in
// reportValue itself, while dimStringForValue is handed the value as an argument.
VLDReportInfo report(std::int32_t code) {
    VLDReportInfo info;
    info.dimensionReport = code;
    return info;
}

} // namespace

TEST(DimensionFormats, EachFormWritesItsValue) {
    using D = VLDDimension;
    struct Case {
        // Printed when the row fails, since the loop gives every row the same source line.
        const char* name;
        std::int32_t form;
        std::int32_t units;
        std::int64_t precision;
        bool leadingZero;
        std::int32_t unitIndex;
        // The degree, minute and second rows carry kReportDegrees; every other row passes 540.
        std::int32_t report;
        double value;
        const char* expected;
    };
    // Some rows sit on a rounding edge. 1/128 + 1/64 is 1.5 sixty-fourths, which rounds up to 2/64
    // and is reduced to 1/32. 5.9999 feet leaves 11.9988 inches, which round to 12 and become a
    // sixth foot instead of "5 feet, 12 inches". 10.5125 degrees leaves 30.75 minutes, hence 30
    // minutes and 45 seconds. 10.99999 leaves 59 minutes and 59.964 seconds; at one decimal that
    // is 60.0, so the carry runs through the minutes into the degrees.
    const Case cases[] = {
        {"decimal without leading zero", D::kFormDecimal, D::kUnitsNothing, 2, false, VLDUnits::kInches, 540, 0.25, ".25"},
        {"a negative keeps its zero", D::kFormDecimal, D::kUnitsNothing, 2, false, VLDUnits::kInches, 540, -0.25, "-0.25"},
        {"no minus on a zero", D::kFormDecimal, D::kUnitsNothing, 2, true, VLDUnits::kInches, 540, -0.001, "0.00"},
        {"precision 13 writes two decimals", D::kFormDecimal, D::kUnitsNothing, 13, true, VLDUnits::kInches, 540, 1.23456, "1.23"},
        {"abbreviated unit", D::kFormDecimal, D::kUnitsAbbreviate, 1, true, VLDUnits::kFeet, 540, 3, "3.0 ft"},
        {"a half", D::kFormFractions, D::kUnitsNothing, 4, true, VLDUnits::kInches, 540, 2.5, "2 1/2"},
        {"a fraction alone leads with a space", D::kFormFractions, D::kUnitsNothing, 4, true, VLDUnits::kInches, 540, 0.75, " 3/4"},
        {"rounds up to the whole", D::kFormFractions, D::kUnitsNothing, 4, true, VLDUnits::kInches, 540, 2.97, "3"},
        {"negative fraction below one", D::kFormFractions, D::kUnitsNothing, 4, true, VLDUnits::kInches, 540, -0.5, "-0 1/2"},
        {"whole numbers, halves up", D::kFormFractions, D::kUnitsNothing, 0, true, VLDUnits::kInches, 540, 2.5, "3"},
        {"sixty-fourths at most", D::kFormFractions, D::kUnitsNothing, 14, true, VLDUnits::kInches, 540, 1.0 / 128 + 1.0 / 64, " 1/32"},
        {"feet and inches, abbreviated", D::kFormFeetInches, D::kUnitsAbbreviate, 2, true, VLDUnits::kFeet, 540, 5.5, "5 ft 6.00 in"},
        {"feet and inches, marks", D::kFormFeetInches, D::kUnitsPunctuation, 2, true, VLDUnits::kFeet, 540, 5.5, "5' 6.00\""},
        {"inches alone", D::kFormFeetInches, D::kUnitsAbbreviate, 2, true, VLDUnits::kFeet, 540, 0.5, "6.00 in"},
        {"feet and fractional inches", D::kFormFractionFeetInches, D::kUnitsFull, 4, true, VLDUnits::kFeet, 540, 5.5, "5 feet, 6 inches"},
        {"the remainder rounds to a foot", D::kFormFractionFeetInches, D::kUnitsFull, 4, true, VLDUnits::kFeet, 540, 5.9999, "6 feet"},
        {"remainders under a foot dropped", D::kFormYardsFeet, D::kUnitsFull, 2, true, VLDUnits::kFeet, 540, 6.5, "2 yards"},
        {"one foot over", D::kFormYardsFeet, D::kUnitsFull, 2, true, VLDUnits::kFeet, 540, 7, "2 yards, 1 foot"},
        {"degrees, minutes, seconds", D::kFormDegMinSec, D::kUnitsAbbreviate, 1, true, VLDUnits::kInches, kReportDegrees, 10.5125, "10 deg 30 min 45.0 sec"},
        {"minutes alone", D::kFormDegMinSec, D::kUnitsAbbreviate, 1, true, VLDUnits::kInches, kReportDegrees, 0.5, "30 minutes 0.0 sec"},
        {"seconds of 60.0 carry", D::kFormDegMinSec, D::kUnitsAbbreviate, 1, true, VLDUnits::kInches, kReportDegrees, 10.99999, "11 deg 0 min 0.0 sec"},
        {"no minus on zero degrees", D::kFormDegMinSec, D::kUnitsAbbreviate, 1, true, VLDUnits::kInches, kReportDegrees, -0.0, "0 minutes 0.0 sec"},
        {"degrees marks", D::kFormDegMinSec, D::kUnitsPunctuation, 1, true, VLDUnits::kInches, kReportDegrees, 10.5125, "10\u00B0 30' 45.0\""},
        {"form Nothing", D::kFormNothing, D::kUnitsFull, 2, true, VLDUnits::kInches, 540, 12, " "},
        {"infinite", D::kFormFractions, D::kUnitsNothing, 4, true, VLDUnits::kInches, 540, std::numeric_limits<double>::infinity(), "NA"},
        {"minus infinite", D::kFormFeetInches, D::kUnitsFull, 2, true, VLDUnits::kFeet, 540, -std::numeric_limits<double>::infinity(), "NA"},
        {"not a number", D::kFormYardsFeet, D::kUnitsFull, 2, true, VLDUnits::kFeet, 540, std::nan(""), "NA"},
    };
    for (const Case& c : cases) {
        const Ref<VLDDimension> made = dimension(c.form, c.units, c.precision, c.leadingZero);
        // The temporary scale lives until the end of this full expression, so the reference stays
        // valid during the call. EXPECT_EQ lets the remaining rows run after a mismatch.
        EXPECT_EQ(made->dimStringForValue(c.value, *scaleIn(c.unitIndex), report(c.report)), c.expected) << c.name;
    }
}

TEST(DimensionFormats, AreasTakeTheirUnitFromTheAreaForm) {
    using D = VLDDimension;
    const FeetLayer layer;
    // An acre is 43560 square feet. The side of such a square, about 208.71 feet, is turned into
    // points and then squared, because a reported area is in square points. Any floating-point
    // residue is far below the two decimals written.
    const double acre = std::pow(std::sqrt(43560.0) * kPointsPerFoot, 2);
    struct Case {
        const char* name;
        std::int32_t areaForm;
        std::int32_t units;
        double squarePoints;
        const char* expected;
    };
    // The last row shows that leaving out the units text does not undo the conversion: the value
    // is still 1.00 and not 43560.00. The natural form follows the layer, so 9 * 864 * 864 square
    // points read as 9.00 square feet.
    const Case cases[] = {
        {"an acre", D::kAreaAcres, D::kUnitsAbbreviate, acre, "1.00Acre"},
        {"square feet", D::kAreaSquareFeet, D::kUnitsAbbreviate, 4 * kPointsPerFoot * kPointsPerFoot, "4.00 ft**2"},
        {"the layer's units", D::kAreaNatural, D::kUnitsNothing, 9 * kPointsPerFoot * kPointsPerFoot, "9.00"},
        {"no units text asked for", D::kAreaAcres, D::kUnitsNothing, acre, "1.00"},
    };
    for (const Case& c : cases) {
        const Ref<VLDDimension> made = dimension(D::kFormDecimal, c.units, 2);
        made->setDimensionAreaForm(c.areaForm);
        VLDReportInfo info = report(kReportArea);
        info.reportValue = c.squarePoints;
        // Here the value travels inside the report and the layer stands in for the scale, unlike
        // the direct calls to dimStringForValue.
        EXPECT_EQ(made->stringForReportInfo(info, &layer), c.expected) << c.name;
    }
}

// The prefix and suffix are joined on exactly as given, so the space before "max" comes from the
// suffix itself.
TEST(DimensionFormats, AReportIsWrittenWithItsPrefixAndSuffixThroughTheLayer) {
    const FeetLayer layer;
    const Ref<VLDDimension> made = dimension(VLDDimension::kFormDecimal, VLDDimension::kUnitsAbbreviate, 1);
    VLDReportInfo info = report(kReportLength);
    info.reportValue = 2 * kPointsPerFoot;
    info.reportPrefix = "L=";
    info.reportSuffix = " max";
    EXPECT_EQ(made->stringForReportInfo(info, &layer), "L=2.0 ft max");
    // A slope is a plain ratio: its value is written as it is, without units.
    info.dimensionReport = kReportSlope;
    // Converted as a length, 2 points would be 2/864 of a foot and print as 0.0, so 2.0 shows that
    // no conversion took place. The prefix and suffix are still set from the first half.
    info.reportValue = 2;
    EXPECT_EQ(made->stringForReportInfo(info, &layer), "L=2.0 max");
}

TEST(DimensionFormats, TheAlternateFormLeavesTheScaleAndTheReportAsTheyWere) {
    const Ref<VLDScale> scale = scaleIn(VLDUnits::kInches);
    const Ref<VLDDimension> made = dimension(VLDDimension::kFormAlternate, VLDDimension::kUnitsAbbreviate, 2);
    const VLDReportInfo info = report(kReportLength);
    // A missing result becomes an empty string, which substr(0, 10) accepts, so the comparison
    // below fails cleanly with the text shown.
    const std::string text = made->dimStringForValue(1, *scale, info).value_or("");
    // Ten characters reach just past the parenthesis to the first digit of the alternate value.
    // The rest of that value and its unit are left unchecked.
    EXPECT_EQ(text.substr(0, 10), "1.00 in (2") << text;
    // The caller's scale is passed in by reference, so units changed for the alternate value and
    // left that way would alter whatever is written with the scale next.
    EXPECT_EQ(scale->units()->units(), VLDUnits::kInches);
    EXPECT_EQ(info.dimensionReport, kReportLength);
}

// The current locale and the installed translations are global state. Resetting them in TearDown,
// which also runs after a failed expectation, keeps the comma and the translated texts out of
// later tests.
class DimensionFormatsLocale : public ::testing::Test {
protected:
    void TearDown() override {
        platform::Locale::resetCurrent();
        platform::LocalizedStrings::reset();
    }
};

TEST_F(DimensionFormatsLocale, ACommaLocaleWritesACommaAndABadTranslationFallsBackToEnglish) {
    platform::Locale locale;
    locale.setDecimalSeparator(",");
    platform::Locale::setCurrent(locale);
    EXPECT_EQ(dimension(VLDDimension::kFormDecimal, VLDDimension::kUnitsNothing, 2)
                  ->dimStringForValue(0.25, *scaleIn(VLDUnits::kInches), report(540)),
              "0,25");

    // One translation swaps its placeholders, the other keeps them.
    platform::LocalizedStrings::install({{"%ld ft %@ in", "%@ po %ld pi"}, {"%ld feet", "%ld pieds"}}, true);
    const Ref<VLDScale> feet = scaleIn(VLDUnits::kFeet);
    // 5.5 feet needs the two-part text, whose translation is refused, so the English wording is
    // expected. The inches are expected with a point although the comma locale is still current.
    EXPECT_EQ(dimension(VLDDimension::kFormFeetInches, VLDDimension::kUnitsAbbreviate, 2)
                  ->dimStringForValue(5.5, *feet, report(540)),
              "5 ft 6.00 in");
    // Exactly 6 feet has no inches left over, so the feet-only text is looked up. Getting "pieds"
    // shows that one bad translation does not discard the others installed with it.
    EXPECT_EQ(dimension(VLDDimension::kFormFractionFeetInches, VLDDimension::kUnitsFull, 4)
                  ->dimStringForValue(6, *feet, report(540)),
              "6 pieds");
}
