/*
 * Reads numbers from panel controls and writes them to text fields, leaving parsing and formatting
 * to shared string functions.
 */
#include "foundation/ui/VLDNumberFields.h"

#include "foundation/VLDNumberStrings.h"

#include <QAbstractSlider>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

// Tries one control type after another. qobject_cast gives null for a null control, so that case
// falls through to 0.
double numericValueOfField(const QObject* control) {
    if (const auto* field = qobject_cast<const QLineEdit*>(control))
        return numericValueOfFieldText(field->text().toStdString());
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(control))
        return slider->value();
    if (const auto* spinBox = qobject_cast<const QDoubleSpinBox*>(control))
        return spinBox->value();
    // Tested separately, as neither Qt spin box class derives from the other.
    if (const auto* spinBox = qobject_cast<const QSpinBox*>(control))
        return spinBox->value();
    return 0;
}

void setFieldNumberValue(QLineEdit* field, double value) {
    if (field)
        field->setText(QString::fromStdString(fieldNumberText(value)));
}

void setFieldPercentValue(QLineEdit* field, double value) {
    if (field)
        field->setText(QString::fromStdString(fieldPercentText(value)));
}
