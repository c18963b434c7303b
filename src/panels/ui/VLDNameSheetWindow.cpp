/*
 * Lays out a name prompt and runs it as a modal sheet. Derived windows wire the controls and fill
 * them in controlsDidChange, which runAsSheetOf calls before the sheet opens.
 */
#include "panels/ui/VLDNameSheetWindow.h"

#include "foundation/VLDLocalization.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString nameSheetText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// Wide enough for a name of a few words.
constexpr int kNameFieldWidth = 220;

} // namespace

VLDNameSheetWindow::VLDNameSheetWindow(std::string_view confirmTitle)
    : promptLabel(new QLabel(this)), nameField(new QLineEdit(this)),
      cancelButton(new QPushButton(nameSheetText("Cancel"), this)),
      confirmButton(new QPushButton(nameSheetText(confirmTitle), this)) {
    nameField->setMinimumWidth(kNameFieldWidth);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(confirmButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(promptLabel);
    column->addWidget(nameField);
    column->addLayout(buttons);
}

platform::Rect VLDNameSheetWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

void VLDNameSheetWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    if (display)
        repaint();
}

void VLDNameSheetWindow::runAsSheetOf(QWidget* host) {
    QWidget* parent = host ? host : QApplication::activeWindow();
    // setParent hides a window and resets its flags, so it is called just when the parent changes,
    // with the sheet flags given anew.
    if (parent != parentWidget())
        setParent(parent, Qt::Dialog | Qt::Sheet);
    // With neither a host nor an active window there is no window to block, so the whole
    // application is blocked instead.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // The controls are filled before the name is selected below; text set afterwards would lose
    // the selection.
    controlsDidChange();
    open();
    nameField->setFocus();
    nameField->selectAll();
}

void VLDNameSheetWindow::showName(const std::string& name) {
    const QString shown = QString::fromStdString(name);
    // setText moves the cursor to the end, which would disturb typing in the middle of a name.
    if (nameField->text() != shown)
        nameField->setText(shown);
}
