/*
 * Checks a percent format that holds a form, ratio or percent, and a number of decimals. Changing
 * the form moves the decimals by two so that the shown digits stay the same, and the form also
 * decides whether a ratio is scaled by 100 when it is shown and read. The last test carries both
 * values through form names, a property list and a copy.
 */
#include "foundation/VLDPercentFormat.h"

#include <gtest/gtest.h>

TEST(VLDPercentFormat, ChangingTheFormKeepsTheShownDigits) {
    struct Case {
        const char* name;
        int32_t startForm;
        int64_t startPrecision;
        int32_t newForm;
        int64_t expectedPrecision;
    };
    // Percent to ratio adds two decimals and ratio to percent takes two away, held within 0 to 6:
    // 5 + 2 = 7 becomes 6, and 1 - 2 = -1 becomes 0. From a form that is neither, no shift
    // applies, so 9 is merely cut to 6.
    const Case cases[] = {
        {"new ratio to percent", VLDPercentFormat::kPercentFormRatio, 2,
         VLDPercentFormat::kPercentFormPercent, 0},
        {"percent back to ratio", VLDPercentFormat::kPercentFormPercent, 0,
         VLDPercentFormat::kPercentFormRatio, 2},
        {"details setting to ratio", VLDPercentFormat::kPercentFormPercent, 1,
         VLDPercentFormat::kPercentFormRatio, 3},
        {"clamped at six", VLDPercentFormat::kPercentFormPercent, 5, VLDPercentFormat::kPercentFormRatio, 6},
        {"clamped at zero", VLDPercentFormat::kPercentFormRatio, 1, VLDPercentFormat::kPercentFormPercent, 0},
        {"same form changes nothing", VLDPercentFormat::kPercentFormRatio, 9,
         VLDPercentFormat::kPercentFormRatio, 9},
        {"unknown form only clamps", 1234, 9, VLDPercentFormat::kPercentFormRatio, 6},
    };
    for (const Case& c : cases) {
        VLDPercentFormat format;
        format.setPercentForm(c.startForm);
        // The setter does not clamp, since the case with an unchanged form starts at 9 and must
        // still show 9; the clamp belongs to a change of form.
        format.setPrecisionPercent(c.startPrecision);
        format.changePercentForm(c.newForm);
        EXPECT_EQ(format.precisionPercent(), c.expectedPrecision) << c.name;
        EXPECT_EQ(format.percentForm(), c.newForm) << c.name;
    }

    // A fresh format is a ratio with two decimals, so the steps give 0, 2, 0 and 2 without a clamp
    // that would lose digits.
    VLDPercentFormat format;
    format.changePercentForm(VLDPercentFormat::kPercentFormPercent);
    format.changePercentForm(VLDPercentFormat::kPercentFormRatio);
    format.changePercentForm(VLDPercentFormat::kPercentFormPercent);
    format.changePercentForm(VLDPercentFormat::kPercentFormRatio);
    EXPECT_EQ(format.precisionPercent(), 2) << "back and forth returns to the start";
}

TEST(VLDPercentFormat, ShowsAndReadsRatios) {
    VLDPercentFormat format;
    EXPECT_DOUBLE_EQ(format.valueWithRatio(0.25), 0.25);
    EXPECT_DOUBLE_EQ(format.ratioWithValue("0.5"), 0.5);
    format.changePercentForm(VLDPercentFormat::kPercentFormPercent);
    EXPECT_DOUBLE_EQ(format.valueWithRatio(0.25), 25);
    EXPECT_DOUBLE_EQ(format.ratioWithValue("12.5"), 0.125);
    EXPECT_DOUBLE_EQ(format.ratioWithValue("12.5 %"), 0.125);
    // Text without a number reads as 0 rather than as an error.
    EXPECT_DOUBLE_EQ(format.ratioWithValue("garbage"), 0);
}

TEST(VLDPercentFormat, NamesAndStoredForm) {
    struct Case {
        const char* text;
        int32_t form;
    };
    const Case cases[] = {
        {"Percent", VLDPercentFormat::kPercentFormPercent},
        {"Ratio", VLDPercentFormat::kPercentFormRatio},
        {"percent", VLDPercentFormat::kPercentFormRatio},
        {"", VLDPercentFormat::kPercentFormRatio},
    };
    // Names match by exact case, and an unknown name falls back to the ratio form, so this lookup
    // does not report a failure.
    for (const Case& c : cases)
        EXPECT_EQ(VLDPercentFormat::percentFormWithName(c.text, false), c.form) << c.text;
    EXPECT_EQ(VLDPercentFormat::nameWithPercentForm(VLDPercentFormat::kPercentFormPercent, false), "Percent");
    EXPECT_FALSE(VLDPercentFormat::nameWithPercentForm(700, false).has_value());
    ASSERT_EQ(VLDPercentFormat::percentFormNames().size(), 2u);
    EXPECT_EQ(VLDPercentFormat::percentFormNames()[0], "Percent");

    VLDPercentFormat format;
    format.changePercentForm(VLDPercentFormat::kPercentFormPercent);
    format.setPrecisionPercent(4);
    const platform::PlistValue plist = format.propertyListRepresentation();
    EXPECT_EQ(plist["PercentForm"].stringValue(), "Percent");
    EXPECT_EQ(plist["PrecisionPercents"].stringValue(), "4");

    VLDPercentFormat read;
    read.loadPropertyListRepresentation(plist);
    EXPECT_EQ(read.percentForm(), VLDPercentFormat::kPercentFormPercent);
    EXPECT_EQ(read.precisionPercent(), 4);

    VLDPercentFormat untouched;
    untouched.loadPropertyListRepresentation(platform::PlistValue::dictionary());
    EXPECT_EQ(untouched.percentForm(), VLDPercentFormat::kPercentFormRatio) << "missing keys change nothing";
    EXPECT_EQ(untouched.precisionPercent(), 2);

    const platform::Ref<VLDPercentFormat> copy = format.copy();
    EXPECT_EQ(copy->percentForm(), format.percentForm());
    EXPECT_EQ(copy->precisionPercent(), 4);
}
