/*
 * Forwards typing and buttons of the save-name dialog to its sheet, which makes the decisions, and
 * redraws the controls from the sheet's answers in controlsDidChange.
 */
#include "panels/ui/VLDDashSaveNamedWindow.h"

#include "panels/VLDDashSaveNamed.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VLDDashSaveNamedWindow::VLDDashSaveNamedWindow(VLDDashSaveNamed& owner)
    : VLDNameSheetWindow("Save"), sheet(owner) {
    // The sheet chooses the default button; Qt must not promote whichever button has focus.
    cancelButton->setAutoDefault(false);
    confirmButton->setAutoDefault(false);
    // textEdited reports typing but not setText, so a name written by the program does not return
    // to the sheet as an edit.
    connect(nameField, &QLineEdit::textEdited, this,
            [this](const QString& text) { sheet.controlTextDidChange(text.toStdString()); });
    connect(nameField, &QLineEdit::returnPressed, this, [this] { sheet.nameSaveNamedDashAction(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { sheet.cancelSaveNamedDashAction(); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { sheet.saveSaveNamedDashAction(); });
}

void VLDDashSaveNamedWindow::orderFront() {
    VLDNamedDashSheet* host = sheet.hostDashesPanel();
    // A missing host, or a host window that is not a QWidget, gives a null parent here.
    runAsSheetOf(dynamic_cast<QWidget*>(host ? host->namedDashSheetWindow() : nullptr));
}

void VLDDashSaveNamedWindow::controlsDidChange() {
    const QString title = QString::fromStdString(sheet.titleText());
    promptLabel->setText(title);
    setWindowTitle(title);
    showName(sheet.nameText());
    confirmButton->setEnabled(sheet.saveEnabled());
    // The two calls use opposite values of one answer, so exactly one button is asked to be the
    // default.
    confirmButton->setDefault(sheet.saveIsDefaultButton());
    cancelButton->setDefault(!sheet.saveIsDefaultButton());
}

void VLDDashSaveNamedWindow::reject() {
    // Escape and the close box cancel through the sheet, which hides the window.
    if (sheet.isRunning())
        sheet.cancelSaveNamedDashAction();
    else
        QDialog::reject();
}
