#pragma once

class QObject;
class QLineEdit;

// Numbers in the panels' text fields, through the locale's decimal separator.

// The number a control shows: a text field's typed number (signs, digits and the decimal separator kept,
// everything else dropped), a slider's or spin box's value, 0 for any other control or none.
double numericValueOfField(const QObject* control);

// Shows value in a text field: whole numbers without decimals, others with one.
void setFieldNumberValue(QLineEdit* field, double value);
// The same followed by a percent sign ("12.5%").
void setFieldPercentValue(QLineEdit* field, double value);
