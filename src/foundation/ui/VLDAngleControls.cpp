/*
 * Maps a range of doubles onto the integer positions of a Qt slider and fills a panel's angle
 * controls from computed settings. The slider keeps its two ends as doubles and derives the value
 * from the position, so the range has to be set before the value.
 */
#include "foundation/ui/VLDAngleControls.h"

#include "foundation/VLDAngleFormat.h"

#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

VLDAngleSlider::VLDAngleSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(0, 0);
}

void VLDAngleSlider::setDoubleRange(double minimum, double maximum, int tickMarks) {
    low = minimum;
    high = maximum;
    if (tickMarks > 1) {
        // Five tick marks give the positions 0 to 4, hence one less.
        setRange(0, tickMarks - 1);
        setTickInterval(1);
        setTickPosition(QSlider::TicksBelow);
        setPageStep(1);
    } else {
        setRange(0, kFinePositions);
        setTickPosition(QSlider::NoTicks);
        setPageStep(std::max(1, kFinePositions / 36));
    }
    setSingleStep(1);
}

double VLDAngleSlider::doubleValue() const {
    // Avoids a division by zero while the slider has a single position.
    if (maximum() <= 0)
        return low;
    return low + (high - low) * value() / maximum();
}

void VLDAngleSlider::setDoubleValue(double v) {
    if (maximum() <= 0 || !(high > low) || !std::isfinite(v)) {
        setValue(0);
        return;
    }
    // Over 0 to 90 with positions 0 to 4, 50 lies at 2.22 and rounds to 2, which reads back as 45.
    const double position = std::clamp((v - low) / (high - low), 0.0, 1.0) * maximum();
    setValue(static_cast<int>(std::lround(position)));
}

void loadAngleControls(const VLDAngleFormat& format, QLineEdit* textField, VLDAngleSlider* slider,
                       QSpinBox* stepper, int32_t snapAngle, double angle) {
    // The slider is read here, before setDoubleRange() changes its scale.
    const VLDAngleControlSettings settings =
        format.angleControlSettings(snapAngle, angle, slider ? slider->doubleValue() : 0);
    if (textField)
        textField->setText(QString::fromStdString(settings.text));
    if (slider) {
        slider->setDoubleRange(settings.sliderMinimum, settings.sliderMaximum, settings.tickMarks);
        slider->setDoubleValue(settings.sliderValue);
    }
    if (stepper) {
        // Comes before setValue(), which Qt limits to the current range.
        stepper->setRange(settings.stepperMinimum, settings.stepperMaximum);
        stepper->setSingleStep(1);
        stepper->setWrapping(true);
        stepper->setValue(settings.stepperValue);
        stepper->setToolTip(QString::fromStdString(settings.stepperToolTip));
    }
}
