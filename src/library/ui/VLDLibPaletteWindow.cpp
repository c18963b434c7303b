#include "library/ui/VLDLibPaletteWindow.h"

#include "foundation/VLDLocalization.h"
#include "library/VLDLib.h"
#include "library/VLDLibElementGraphicView.h"
#include "library/VLDLibElementView.h"
#include "library/VLDLibIconMatrix.h"
#include "library/VLDLibIconView.h"
#include "library/VLDLibPalette.h"
#include "library/VLDLibPresentationView.h"
#include "platform/qt/ViewHost.h"

#include "platform/Pasteboard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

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
    pages = new QStackedWidget(this);
    auto* content = new QWidget(pages);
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
    pages->addWidget(content);
    pages->addWidget(buildButtonsPage());
    setCentralWidget(pages);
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
    showPresentation();
    updateButtons();
    gridHost->update();
    reloading = false;
}

QWidget* VLDLibPaletteWindow::buildButtonsPage() {
    auto* page = new QWidget(pages);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    configBar = new QWidget(page);
    configBar->setAutoFillBackground(true);
    QPalette barColours = configBar->palette();
    barColours.setColor(QPalette::Window, QColor::fromRgbF(0.8294, 0.8294, 0.7941));
    configBar->setPalette(barColours);
    auto* bar = new QHBoxLayout(configBar);
    bar->setContentsMargins(4, 2, 4, 2);
    configLabel = new QLabel(configBar);
    configStepper = new QSpinBox(configBar);
    configStepper->setRange(0, 1025);
    auto* ok = new QPushButton(localized("OK"), configBar);
    bar->addWidget(configLabel);
    bar->addWidget(configStepper);
    bar->addStretch(1);
    bar->addWidget(ok);
    column->addWidget(configBar);
    VLDLibIconView& icons = palette->libIconView();
    buttonsHost =
        new platform::qt::ViewHost(platform::Ref<platform::View>::retaining(&icons.iconButtonMatrix()), page);
    column->addWidget(buttonsHost, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addStretch(1);
    QObject::connect(configStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (reloading)
            return;
        VLDLibIconView& view = palette->libIconView();
        if (!view.columnsMatrixConfig(value)) {
            const QSignalBlocker quiet(configStepper);
            configStepper->setValue(static_cast<int>(palette->vldLib().nByLibButtons()));
        }
    });
    QObject::connect(ok, &QPushButton::clicked, this, [this] { palette->libIconView().okMatrixConfig(); });
    return page;
}

void VLDLibPaletteWindow::showPresentation() {
    if (!palette->showsButtons()) {
        pages->setCurrentIndex(0);
        setMinimumSize(kMinimumWidth, kMinimumHeight);
        return;
    }
    VLDLibIconView& icons = palette->libIconView();
    // A library stored as buttons opens as buttons: lay them out the first time they show.
    if (icons.iconButtonMatrix().frame().size.width <= 0)
        icons.sizePresentationLibViewSettingFrame();
    pages->setCurrentIndex(1);
    setMinimumSize(static_cast<int>(VLDLibIconView::kMinWindowSize.width),
                   static_cast<int>(VLDLibIconView::kMinWindowSize.height));
    configBar->setVisible(icons.matrixConfigIsShowing());
    configLabel->setText(QString::fromStdString(icons.matrixConfigText()));
    {
        const QSignalBlocker quiet(configStepper);
        configStepper->setValue(
            static_cast<int>(std::min<std::uint64_t>(palette->vldLib().nByLibButtons(), 1025)));
    }
    if (const std::optional<platform::Rect> frame = icons.takeRequestedWindowFrame()) {
        settingFrame = true;
        const int barHeight = icons.matrixConfigIsShowing() ? configBar->sizeHint().height() : 0;
        resize(static_cast<int>(frame->size.width),
               static_cast<int>(frame->size.height - VLDLibIconView::kTitleBarHeight) + barHeight);
        settingFrame = false;
    }
    fitButtons();
}

void VLDLibPaletteWindow::fitButtons() {
    // The layout would give the host its own size; it takes the matrix's.
    const platform::Size size = palette->libIconView().iconButtonMatrix().frame().size;
    buttonsHost->setFixedSize(static_cast<int>(std::ceil(size.width)),
                              static_cast<int>(std::ceil(size.height)));
    buttonsHost->update();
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
    menu->addSeparator();
    // The library as a tool palette of buttons; its last button brings the list back.
    QObject::connect(menu->addAction(localized("Show as Buttons")), &QAction::triggered, this,
                     [this] { palette->switchToButtons(); });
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
    if (!settingFrame && !reloading && palette->showsButtons()) {
        const QSize shown = pages->size();
        palette->libIconView().resizePresentationLibView(
            {static_cast<double>(shown.width()), shown.height() + VLDLibIconView::kTitleBarHeight});
        fitButtons();
    }
}

void VLDLibPaletteWindow::reportFrame() {
    const QRect shown = geometry();
    palette->setWindowFrame(platform::makeRect(shown.x(), shown.y(), shown.width(), shown.height()));
}
