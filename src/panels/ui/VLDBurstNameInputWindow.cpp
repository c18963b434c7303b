/*
 * Connects the rename dialog's controls to its sheet object, which holds the name and decides what
 * confirming or cancelling does. Typing is sent on at each edit, so the sheet has the current text
 * before OK or Return confirms it.
 */
#include "panels/ui/VLDBurstNameInputWindow.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDBurstNameInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VLDBurstNameInputWindow::VLDBurstNameInputWindow(VLDBurstNameInput& owner)
    : VLDNameSheetWindow("OK"), sheet(owner) {
    // An auto-default Cancel would become the default button on gaining focus and take Return away
    // from OK.
    cancelButton->setAutoDefault(false);
    confirmButton->setDefault(true);
    connect(nameField, &QLineEdit::textEdited, this,
            [this](const QString& text) { sheet.setNewNameText(text.toStdString()); });
    connect(nameField, &QLineEdit::returnPressed, this, [this] { sheet.newBurstNameAction(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { sheet.cancelBurstRenameAction(); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { sheet.newBurstNameAction(); });
}

void VLDBurstNameInputWindow::orderFront() {
    VLDBurstNameInputHost* host = sheet.responseTarget();
    // Null is passed when there is no host or its window is not a QWidget.
    runAsSheetOf(dynamic_cast<QWidget*>(host ? host->burstNameSheetWindow() : nullptr));
}

void VLDBurstNameInputWindow::controlsDidChange() {
    promptLabel->setText(QString::fromStdString(sheet.promptText()));
    setWindowTitle(QString::fromStdString(localizedAppString("Rename")));
    showName(sheet.newNameText());
}

void VLDBurstNameInputWindow::reject() {
    // While the sheet runs, closing must go through its cancel action; the dialog closes itself
    // only otherwise.
    if (sheet.isRunning())
        sheet.cancelBurstRenameAction();
    else
        QDialog::reject();
}
