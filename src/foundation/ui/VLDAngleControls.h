#pragma once

#include <QSlider>

#include <cstdint>

class QLineEdit;
class QSpinBox;
class VLDAngleFormat;

// A slider over a range of doubles. With tick marks it stops only on them; without, it moves in
// kFinePositions equal steps (a tenth of a degree over an angle slider's range).
class VLDAngleSlider : public QSlider {
public:
    explicit VLDAngleSlider(QWidget* parent = nullptr);

    // tickMarks above 1 gives that many stops from minimum to maximum, both included.
    void setDoubleRange(double minimum, double maximum, int tickMarks);
    double doubleMinimum() const { return low; }
    double doubleMaximum() const { return high; }
    double doubleValue() const;
    // Moves to the position nearest the value, within the range.
    void setDoubleValue(double value);

    static constexpr int kFinePositions = 3599;

private:
    double low = 0;
    double high = 0;
};

// Sets up a panel's angle text field, slider and snap stepper for a snap type and an angle in radians,
// in the format's unit: the field shows the formatted angle, the slider its snap tick marks, the
// stepper (wrapping through the snap types) the type and the step as its tool tip. Any control may be
// null.
void loadAngleControls(const VLDAngleFormat& format, QLineEdit* textField, VLDAngleSlider* slider,
                       QSpinBox* stepper, int32_t snapAngle, double angle);
