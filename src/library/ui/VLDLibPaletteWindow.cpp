#include "library/ui/VLDLibPaletteWindow.h"

#include "foundation/VLDLocalization.h"
#include "library/VLDLib.h"
#include "library/VLDLibElementGraphicView.h"
#include "library/VLDLibElementView.h"
#include "library/VLDLibPalette.h"
#include "library/VLDLibPresentationView.h"
#include "platform/qt/ViewHost.h"

#include "platform/Pasteboard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The palette is never narrower than one cell and the buttons.
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 240;

QString localized(const char* text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

VLDLibPaletteWindow::VLDLibPaletteWindow(platform::Ref<VLDLibPalette> libraryPalette,
                                         std::function<void()> closeRequested,
                                         std::function<void()> becameMain)
    : palette(std::move(libraryPalette)), closeRequested(std::move(closeRequested)),
      becameMain(std::move(becameMain)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(2, 2, 2, 2);
    scroll = new QScrollArea(content);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VLDLibElementView& elements = palette->libElementView();
    gridHost = new platform::qt::ViewHost(
        platform::Ref<platform::View>::retaining(&elements.elementGraphicView()), scroll);
    scroll->setWidget(gridHost);
    scroll->viewport()->installEventFilter(this);
    column->addWidget(scroll, 1);
    nameField = new QLineEdit(content);
    column->addWidget(nameField);
    auto* buttons = new QHBoxLayout();
    addButton = new QPushButton(localized("Add"), content);
    useButton = new QPushButton(localized("Use"), content);
    removeButton = new QPushButton(localized("Remove"), content);
    addButton->setToolTip(localized("Adds the selected graphics; with Shift, replaces the selected element"));
    for (QPushButton* button : {addButton, useButton, removeButton})
        buttons->addWidget(button);
    auto* more = new QToolButton(content);
    more->setText(QStringLiteral("\u2026"));
    more->setPopupMode(QToolButton::InstantPopup);
    more->setMenu(buildMainLibPopup());
    buttons->addWidget(more);
    column->addLayout(buttons);
    setCentralWidget(content);
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    const platform::Rect& frame = palette->vldLib().paletteFrameLib();
    resize(std::max(kMinimumWidth, static_cast<int>(frame.size.width)),
           std::max(kMinimumHeight, static_cast<int>(frame.size.height)));

    elements.setNameField([this] { return nameField->text().toStdString(); },
                          [this](const std::string& name) {
                              const QSignalBlocker quiet(nameField);
                              nameField->setText(QString::fromStdString(name));
                          });
    QObject::connect(nameField, &QLineEdit::textEdited, this,
                     [this] { palette->libElementView().controlTextDidChange(); });
    QObject::connect(nameField, &QLineEdit::returnPressed, this, [this] {
        palette->libElementView().elementNameTextFieldAction(nameField->text().toStdString());
    });
    QObject::connect(addButton, &QPushButton::clicked, this, [this] {
        palette->addLibElementButtonAction((QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
    });
    QObject::connect(useButton, &QPushButton::clicked, this,
                     [this] { palette->useLibElementButtonAction(); });
    QObject::connect(removeButton, &QPushButton::clicked, this, [this] { removeSelected(); });
    palette->setInvalidNameHandler([this](const std::string& reason) {
        QMessageBox* alert = new QMessageBox(
            QMessageBox::Warning, localized("Invalid Name"),
            localized(
                "An invalid name was provided for a library element.  The reason the name is invalid: ") +
                QString::fromStdString(reason) +
                localized(
                    "  The name was replaced with a valid automatically provided name, you may change or "
                    "modify the suggested name."),
            QMessageBox::Ok, this);
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->open();
    });
    palette->setChangeHandler([this] { reloadElements(); });
    palette->setButtonsHandler([this] { updateButtons(); });
    fitGrid();
    palette->syncPalette();
}

VLDLibPaletteWindow::~VLDLibPaletteWindow() {
    palette->setChangeHandler(nullptr);
    palette->setButtonsHandler(nullptr);
    palette->setInvalidNameHandler(nullptr);
    palette->libElementView().setNameField(nullptr, nullptr);
}

void VLDLibPaletteWindow::reloadElements() {
    if (reloading)
        return;
    reloading = true;
    updateButtons();
    gridHost->update();
    reloading = false;
}

void VLDLibPaletteWindow::updateButtons() {
    addButton->setEnabled(palette->addButtonEnabled());
    useButton->setEnabled(palette->useButtonEnabled());
    removeButton->setEnabled(!palette->libElementView().selectedCollectionIndices().empty() &&
                             palette->libElementView().focusElement() != nullptr);
}

void VLDLibPaletteWindow::fitGrid() {
    palette->libElementView().elementGraphicView().setAvailableWidth(scroll->viewport()->width());
    gridHost->update();
}

void VLDLibPaletteWindow::removeSelected() {
    // Library edits cannot be undone: the user confirms first.
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        this, localized("Delete"),
        localized("The selected library elements will be deleted. This cannot be undone."),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Ok)
        palette->removeLibElementButtonAction();
}

QMenu* VLDLibPaletteWindow::buildMainLibPopup() {
    using Paste = void (VLDLibPresentationView::*)(platform::Pasteboard&, std::size_t);
    auto* menu = new QMenu(this);
    const auto addPaste = [this](QMenu* to, const char* title, Paste paste) {
        QObject::connect(to->addAction(localized(title)), &QAction::triggered, this, [this, paste] {
            if (const platform::Ref<platform::Pasteboard> pasteboard =
                    platform::Pasteboard::generalPasteboard())
                (palette->currentPresentationLibView().*paste)(*pasteboard,
                                                               VLDLibPresentationView::kNotFound);
        });
    };
    QObject::connect(menu->addAction(localized("Copy")), &QAction::triggered, this, [this] {
        if (const platform::Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard())
            palette->currentPresentationLibView().copyVLDLibAction(*pasteboard);
    });
    addPaste(menu, "Paste", &VLDLibPresentationView::pasteGraphicsWithPasteboard);
    QMenu* special = menu->addMenu(localized("Paste Special"));
    addPaste(special, "Line Style", &VLDLibPresentationView::pasteSpecialLineStyleWithPasteboard);
    special->addSeparator();
    addPaste(special, "Style", &VLDLibPresentationView::pasteSpecialStyleWithPasteboard);
    addPaste(special, "Gradient", &VLDLibPresentationView::pasteSpecialGradientWithPasteboard);
    addPaste(special, "Dashes", &VLDLibPresentationView::pasteSpecialDashesWithPasteboard);
    addPaste(special, "Shadow", &VLDLibPresentationView::pasteSpecialShadowWithPasteboard);
    return menu;
}

bool VLDLibPaletteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll->viewport() && event->type() == QEvent::Resize)
        fitGrid();
    return QMainWindow::eventFilter(watched, event);
}

void VLDLibPaletteWindow::closeFromModel() {
    closedByModel = true;
    hide();
    deleteLater();
}

void VLDLibPaletteWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!closedByModel && closeRequested)
        closeRequested();
}

void VLDLibPaletteWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !closedByModel) {
        palette->syncPalette();
        if (becameMain)
            becameMain();
    }
    QMainWindow::changeEvent(event);
}

void VLDLibPaletteWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    reportFrame();
}

void VLDLibPaletteWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    reportFrame();
}

void VLDLibPaletteWindow::reportFrame() {
    const QRect shown = geometry();
    palette->setWindowFrame(platform::makeRect(shown.x(), shown.y(), shown.width(), shown.height()));
}
