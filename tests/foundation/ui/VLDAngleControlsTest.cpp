/*
 * Loads an angle into a text field, a slider and a stepper and reads back what each shows. The
 * angle goes in as radians and the format scales it to its own unit, while the snap type sets the
 * slider's ticks and range and the stepper's value and tool tip. Both tests make a default locale
 * current through syncedFormat, because the expected texts need a decimal point, and reset it at
 * their end.
 */
#include "foundation/ui/VLDAngleControls.h"

#include "foundation/VLDAngleFormat.h"
#include "platform/Locale.h"

#include "QtApplicationEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>

#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Syncing comes last, when the locale and the angle form are both in place. The locale stays
// current after the return, so the caller has to reset it.
platform::Ref<VLDAngleFormat> syncedFormat(int32_t form) {
    platform::Locale::setCurrent(platform::Locale());
    auto format = platform::make<VLDAngleFormat>();
    format->changeAngleForm(form);
    format->syncFormatters();
    return format;
}

} // namespace

TEST(VLDAngleControls, SnapTypesSetTicksRangeAndToolTip) {
    struct Case {
        const char* name;
        int32_t form, snapAngle;
        double angle;
        const char* text;
        // With snapping, the number of snap steps in a full turn: 360 / 90 = 4, or 24 steps of
        // fifteen degrees.
        int positions; // slider maximum
        bool ticks;
        int position;
        // A full turn when snapping, but 359.9 without it. There one position is a tenth of a
        // degree, so 45 degrees sits at 450.
        double maximum;
        const char* toolTip;
    };
    const Case cases[] = {
        {"quarter turns", VLDAngleFormat::kAngleFormDegrees, VLDAngleFormat::kSnapAngle90, kPi / 2, "90.0", 4,
         true, 1, 360, "Snap: 90 Deg"},
        {"no snapping", VLDAngleFormat::kAngleFormDegrees, VLDAngleFormat::kSnapAngleNone, kPi / 4, "45.0",
         VLDAngleSlider::kFinePositions, false, 450, 359.9, "No angle snapping"},
        {"radians by fifteen", VLDAngleFormat::kAngleFormRadians, VLDAngleFormat::kSnapAngle15, kPi, "3.142",
         24, true, 12, 2 * kPi, "Snap: 0.261799387799 Rdn"},
    };
    for (const Case& c : cases) {
        const platform::Ref<VLDAngleFormat> format = syncedFormat(c.form);
        QLineEdit field;
        VLDAngleSlider slider;
        QSpinBox stepper;
        loadAngleControls(*format, &field, &slider, &stepper, c.snapAngle, c.angle);
        EXPECT_EQ(field.text().toStdString(), c.text) << c.name;
        EXPECT_EQ(slider.maximum(), c.positions) << c.name;
        EXPECT_EQ(slider.tickPosition() != QSlider::NoTicks, c.ticks) << c.name;
        EXPECT_EQ(slider.value(), c.position) << c.name;
        EXPECT_NEAR(slider.doubleMaximum(), c.maximum, 1e-12) << c.name;
        EXPECT_NEAR(slider.doubleValue(), format->scaledAngleWithRadians(c.angle), 1e-12) << c.name;
        EXPECT_EQ(stepper.value(), c.snapAngle) << c.name;
        EXPECT_EQ(stepper.minimum(), 0) << c.name;
        EXPECT_EQ(stepper.maximum(), 7) << c.name;
        EXPECT_TRUE(stepper.wrapping()) << c.name;
        EXPECT_EQ(stepper.toolTip().toStdString(), c.toolTip) << c.name;
    }
    platform::Locale::resetCurrent();
}

TEST(VLDAngleControls, ZeroKeepsASliderAtItsEndAndTheStepperWraps) {
    const platform::Ref<VLDAngleFormat> format = syncedFormat(VLDAngleFormat::kAngleFormDegrees);
    QLineEdit field;
    VLDAngleSlider slider;
    QSpinBox stepper;
    loadAngleControls(*format, &field, &slider, &stepper, VLDAngleFormat::kSnapAngle30, 2 * kPi);
    EXPECT_EQ(slider.value(), slider.maximum());
    loadAngleControls(*format, &field, &slider, &stepper, VLDAngleFormat::kSnapAngle30, 0);
    // Zero and a full turn are the same direction, so a slider already at its end isn't thrown
    // back to the start, and the field follows it with 360.0.
    EXPECT_EQ(slider.value(), slider.maximum()) << "a zero angle leaves the slider at 360";
    EXPECT_EQ(field.text().toStdString(), "360.0");
    // Position 3 of 12 is away from the end, so the next zero really moves the slider to 0.
    slider.setValue(3);
    loadAngleControls(*format, &field, &slider, &stepper, VLDAngleFormat::kSnapAngle30, 0);
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(field.text().toStdString(), "0.0");

    // The last snap type; one step further wraps round to the first, no snapping.
    stepper.setValue(VLDAngleFormat::kSnapAngle1);
    stepper.stepBy(1);
    EXPECT_EQ(stepper.value(), VLDAngleFormat::kSnapAngleNone);

    // Missing controls are left out; a value outside the range stops at its end.
    loadAngleControls(*format, nullptr, nullptr, nullptr, VLDAngleFormat::kSnapAngle90, 1);
    loadAngleControls(*format, nullptr, &slider, nullptr, VLDAngleFormat::kSnapAngleNone, 1);
    slider.setDoubleValue(1000);
    EXPECT_EQ(slider.value(), slider.maximum());
    // NaN passes comparisons against both limits unnoticed, and converting it to an integer is
    // undefined, so it needs its own answer: the first position.
    slider.setDoubleValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(slider.value(), 0);
    platform::Locale::resetCurrent();
}
