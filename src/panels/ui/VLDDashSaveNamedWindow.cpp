#include "panels/ui/VLDDashSaveNamedWindow.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDDashSaveNamed.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString sheetText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// Wide enough for a name of a few words.
constexpr int kNameFieldWidth = 220;

} // namespace

VLDDashSaveNamedWindow::VLDDashSaveNamedWindow(VLDDashSaveNamed& owner)
    : sheet(owner), titleLabel(new QLabel(this)), nameField(new QLineEdit(this)),
      cancelButton(new QPushButton(sheetText("Cancel"), this)),
      saveButton(new QPushButton(sheetText("Save"), this)) {
    nameField->setMinimumWidth(kNameFieldWidth);
    // The sheet chooses the default button; Qt must not promote whichever button has focus.
    cancelButton->setAutoDefault(false);
    saveButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(titleLabel);
    column->addWidget(nameField);
    column->addLayout(buttons);

    connect(nameField, &QLineEdit::textEdited, this,
            [this](const QString& text) { sheet.controlTextDidChange(text.toStdString()); });
    connect(nameField, &QLineEdit::returnPressed, this, [this] { sheet.nameSaveNamedDashAction(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { sheet.cancelSaveNamedDashAction(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { sheet.saveSaveNamedDashAction(); });
}

platform::Rect VLDDashSaveNamedWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

void VLDDashSaveNamedWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    if (display)
        repaint();
}

void VLDDashSaveNamedWindow::orderFront() {
    VLDNamedDashSheet* host = sheet.hostDashesPanel();
    auto* parent = dynamic_cast<QWidget*>(host ? host->namedDashSheetWindow() : nullptr);
    if (!parent)
        parent = QApplication::activeWindow();
    if (parent != parentWidget())
        setParent(parent, Qt::Dialog | Qt::Sheet);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    controlsDidChange();
    open();
    nameField->setFocus();
    nameField->selectAll();
}

void VLDDashSaveNamedWindow::controlsDidChange() {
    const QString title = QString::fromStdString(sheet.titleText());
    titleLabel->setText(title);
    setWindowTitle(title);
    const QString name = QString::fromStdString(sheet.nameText());
    if (nameField->text() != name)
        nameField->setText(name);
    saveButton->setEnabled(sheet.saveEnabled());
    saveButton->setDefault(sheet.saveIsDefaultButton());
    cancelButton->setDefault(!sheet.saveIsDefaultButton());
}

void VLDDashSaveNamedWindow::reject() {
    // Escape and the close box cancel through the sheet, which hides the window.
    if (sheet.isRunning())
        sheet.cancelSaveNamedDashAction();
    else
        QDialog::reject();
}
