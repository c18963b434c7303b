/*
 * Reads numbers out of several kinds of controls and writes numbers and percentages into a text
 * field, with either a point or a comma as decimal separator. The separators come from the
 * process-wide current locale, which each table row sets before using the field and each test
 * resets after its table.
 */
#include "foundation/ui/VLDNumberFields.h"

#include "platform/Locale.h"

#include "QtApplicationEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// The grouping separator is always chosen to differ from the decimal one; if both were equal,
// "1.234,5" couldn't be read clearly.
void useDecimalSeparator(const char* decimal) {
    platform::Locale locale;
    locale.setDecimalSeparator(decimal);
    locale.setGroupingSeparator(decimal[0] == '.' ? "," : ".");
    platform::Locale::setCurrent(locale);
}

} // namespace

TEST(VLDNumberFields, ReadsWhatTheControlShows) {
    struct Case {
        const char* decimal;
        // Grouping signs and a unit behind the number are skipped, so "1.234,5 mm" reads as 1234.5
        // with a decimal comma. Text without a number gives 0.
        const char* text;
        double value;
    };
    const Case cases[] = {
        {".", "abc", 0},
        {".", "1,234.5 mm", 1234.5},
        {",", "1.234,5 mm", 1234.5},
        {",", "-0,25", -0.25},
    };
    QLineEdit field;
    for (const Case& c : cases) {
        useDecimalSeparator(c.decimal);
        field.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(numericValueOfField(&field), c.value) << c.text << " with " << c.decimal;
    }
    platform::Locale::resetCurrent();

    QSlider slider;
    slider.setRange(0, 100);
    slider.setValue(42);
    EXPECT_EQ(numericValueOfField(&slider), 42);
    QDoubleSpinBox spinBox;
    spinBox.setValue(2.5);
    EXPECT_EQ(numericValueOfField(&spinBox), 2.5);
    // The caption looks like a number, but a button's text isn't read.
    QPushButton button("7");
    EXPECT_EQ(numericValueOfField(&button), 0) << "a control without a number";
    EXPECT_EQ(numericValueOfField(nullptr), 0);
}

TEST(VLDNumberFields, ShowsNumbersAndPercentages) {
    struct Case {
        const char* decimal;
        double value;
        // Rounded to two decimals: 2.999 shows as "3". What rounds to zero loses its minus sign,
        // as -0.004 does.
        const char* number;
        // The value is already a percentage and isn't multiplied by 100: 2.5 gives "2.5%".
        const char* percent;
    };
    const Case cases[] = {
        {".", 2.999, "3", "3%"},      {".", 2.5, "2.5", "2.5%"}, {".", -3, "-3.0", "-3.0%"},
        {",", 12.5, "12,5", "12,5%"}, {".", -0.0, "0", "0%"},    {".", -0.004, "0", "0%"},
    };
    QLineEdit field;
    for (const Case& c : cases) {
        useDecimalSeparator(c.decimal);
        setFieldNumberValue(&field, c.value);
        EXPECT_EQ(field.text().toStdString(), c.number) << c.value;
        setFieldPercentValue(&field, c.value);
        EXPECT_EQ(field.text().toStdString(), c.percent) << c.value;
    }
    platform::Locale::resetCurrent();
    setFieldNumberValue(nullptr, 1); // no field: nothing to do
}
