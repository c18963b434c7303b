#pragma once

#include "platform/PrintInfo.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace platform {
class Object;
class PrintPanel;
} // namespace platform

namespace platform::qt {

// The print panel as a Qt dialog: printer, copies and collation, all pages or a range, reverse order,
// and the application's page of options below them.
class PrintDialog : public QDialog {
public:
    explicit PrintDialog(PrintPanel& panel, QWidget* parent = nullptr);

    // Writes the choices shown into info.
    void readChoices(PrintInfo* info) const;

    QComboBox* printerBox() const { return printers; }
    QSpinBox* copiesBox() const { return copies; }
    QCheckBox* collateBox() const { return collate; }
    QRadioButton* allPagesButton() const { return allPages; }
    QRadioButton* rangeButton() const { return range; }
    QSpinBox* fromBox() const { return from; }
    QSpinBox* toBox() const { return to; }
    QCheckBox* reverseBox() const { return reverse; }
    QPushButton* printButton() const { return print; }
    // The application's page; null when it gave none the dialog can show.
    QWidget* accessoryView() const { return accessory; }

private:
    QComboBox* printers;
    QSpinBox* copies;
    QCheckBox* collate;
    QRadioButton* allPages;
    QRadioButton* range;
    QSpinBox* from;
    QSpinBox* to;
    QCheckBox* reverse;
    QPushButton* print;
    QWidget* accessory = nullptr;
};

// Shows print panels as this dialog, modal to the active window.
void installPrintPanelPresenter();

} // namespace platform::qt
