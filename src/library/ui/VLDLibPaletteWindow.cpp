/*
 * Builds the window of one library palette and keeps it in step with the palette object, which
 * holds the state. Clicks, typing, moves and resizes are forwarded to the palette, and its
 * handlers call back when something changed. A change arrives in reloadElements, which picks the
 * page, takes a requested frame and refreshes names, buttons and grid. The flags settingFrame and
 * reloading tell sizes set by the program from sizes dragged by the user, and resizeEvent reads
 * both. The close box only asks; closeFromModel is what hides the window and schedules its
 * deletion.
 */
#include "library/ui/VLDLibPaletteWindow.h"

#include "foundation/VLDLocalization.h"
#include "library/VLDLib.h"
#include "library/VLDLibElementGraphicView.h"
#include "library/VLDLibElementView.h"
#include "library/VLDLibIconMatrix.h"
#include "library/VLDLibIconView.h"
#include "library/VLDLibNameView.h"
#include "library/VLDLibPalette.h"
#include "library/VLDLibPresentationView.h"
#include "library/ui/VLDLibDeleteWarningSheet.h"
#include "library/ui/VLDLibNamePage.h"
#include "platform/qt/MenuBar.h"
#include "platform/qt/ViewHost.h"
#include "platform/qt/WindowPlacement.h"

#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The palette is never narrower than one cell and the buttons.
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 240;
// The window's pages: the lists with the buttons below them, or the library as buttons; and the lists'
// pages, one per presentation.
constexpr int kListPages = 0;
constexpr int kButtonsPage = 1;
constexpr int kElementPage = 0;
constexpr int kNamePage = 1;
// After the window first shows, resizes are the user's.
constexpr int kInitialLoadMilliseconds = 500;

QString localized(const char* text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

// The order of the steps matters. The widgets are built first, since the handlers installed
// afterwards read and change them, and syncPalette runs only once those handlers are in place, so
// that whatever it announces reaches the window.
VLDLibPaletteWindow::VLDLibPaletteWindow(platform::Ref<VLDLibPalette> libraryPalette,
                                         std::function<void()> closeRequested,
                                         std::function<void()> becameMain)
    : palette(std::move(libraryPalette)), closeRequested(std::move(closeRequested)),
      becameMain(std::move(becameMain)) {
    // Closing must not delete the window, because closeEvent turns the request over to the owner;
    // deletion comes later through deleteLater in closeFromModel.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A palette: it floats above the drawings it serves, as the tool palettes do, and a click into a
    // drawing leaves it in sight. It takes the keyboard for its name field and table.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    pages = new QStackedWidget(this);
    auto* content = new QWidget(pages);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(2, 2, 2, 2);
    list = new QStackedWidget(content);
    auto* elementsPage = new QWidget(list);
    auto* elementsColumn = new QVBoxLayout(elementsPage);
    elementsColumn->setContentsMargins(0, 0, 0, 0);
    scroll = new QScrollArea(elementsPage);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VLDLibElementView& elements = palette->libElementView();
    // The grid view belongs to the element view, so the host takes a reference of its own with
    // retaining instead of taking the view over.
    gridHost = new platform::qt::ViewHost(
        platform::Ref<platform::View>::retaining(&elements.elementGraphicView()), scroll);
    scroll->setWidget(gridHost);
    // The viewport is watched, not the window, because its width can also change when the vertical
    // scroll bar comes or goes. eventFilter answers with fitGrid.
    scroll->viewport()->installEventFilter(this);
    elementsColumn->addWidget(scroll, 1);
    nameField = new QLineEdit(elementsPage);
    elementsColumn->addWidget(nameField);
    names = new VLDLibNamePage(*palette, list);
    // The constants serve both as insertion positions here and as indexes for setCurrentIndex, so
    // the pages must go in lowest index first. The same holds for the outer stack below.
    list->insertWidget(kElementPage, elementsPage);
    list->insertWidget(kNamePage, names);
    column->addWidget(list, 1);
    auto* buttons = new QHBoxLayout();
    addButton = new QPushButton(localized("Add"), content);
    useButton = new QPushButton(localized("Use"), content);
    removeButton = new QPushButton(localized("Remove"), content);
    addButton->setToolTip(localized("Adds the selected graphics; with Shift, replaces the selected element"));
    for (QPushButton* button : {addButton, useButton, removeButton})
        buttons->addWidget(button);
    more = new QToolButton(content);
    more->setText(QStringLiteral("\u2026"));
    buttons->addWidget(more);
    column->addLayout(buttons);
    pages->insertWidget(kListPages, content);
    pages->insertWidget(kButtonsPage, buildButtonsPage());
    setCentralWidget(pages);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    warning = new VLDLibDeleteWarningSheet(*palette, this);
    // Like the other handlers given to the palette, this one captures the window, so the
    // destructor has to take it back.
    palette->setDeleteWarningHandler([this] { warning->warn(); });
    QObject::connect(more, &QToolButton::clicked, this, [this] { popUpMainLibMenu(); });

    // Positioning may leave a frame request with the palette. It is picked up by hand here,
    // because the change handler that would lead to reloadElements is not installed yet.
    palette->positionLibPalette();
    applyRequestedFrame();

    // The element view reads and writes the name through these two functions and needs to know
    // nothing of the line edit. They too are cleared in the destructor.
    elements.setNameField([this] { return nameField->text().toStdString(); },
                          [this](const std::string& name) {
                              const QSignalBlocker quiet(nameField);
                              nameField->setText(QString::fromStdString(name));
                          });
    // textEdited is sent for the user's typing but not for setText, so a name put into the field
    // by the element view is not reported back to it as an edit.
    QObject::connect(nameField, &QLineEdit::textEdited, this,
                     [this] { palette->libElementView().controlTextDidChange(); });
    QObject::connect(nameField, &QLineEdit::returnPressed, this, [this] {
        palette->libElementView().elementNameTextFieldAction(nameField->text().toStdString());
    });
    QObject::connect(addButton, &QPushButton::clicked, this, [this] {
        // Shift is read at the moment of the click and passed on as true, which asks for the
        // replacement the tool tip describes.
        palette->addLibElementButtonAction((QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
    });
    QObject::connect(useButton, &QPushButton::clicked, this,
                     [this] { palette->useLibElementButtonAction(); });
    QObject::connect(removeButton, &QPushButton::clicked, this, [this] { palette->removeLibElementButtonAction(); });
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
        // open returns at once, so the palette's call is not held up while the message is on
        // screen. The box deletes itself when it is closed, hence the allocation without an owner
        // to free it.
        alert->open();
    });
    // From here on a change in the palette rebuilds what is shown. By now the widgets
    // reloadElements touches exist, the buttons page included.
    palette->setChangeHandler([this] { reloadElements(); });
    palette->setButtonsHandler([this] { updateButtons(); });
    fitGrid();
    // The window opens with the first name selected.
    if (palette->libNameView().selectedCollectionIndices().empty())
        palette->libNameView().selectLibElement(0);
    palette->syncPalette();
    // Panels look again at whether attribute values may be dragged into libraries.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        VLDLibPalette::kDropAcceptanceCapabilityNotification, nullptr);
    // Resizes of the window's first layout are the program's, not the user's.
    QTimer::singleShot(kInitialLoadMilliseconds, this, [this] { palette->setInitialLoadInProcess(false); });
}

// The palette is reference counted and can outlive the window. A handler left behind would call
// into a destroyed object, so the handlers and both name field functions are cleared first.
VLDLibPaletteWindow::~VLDLibPaletteWindow() {
    palette->setChangeHandler(nullptr);
    palette->setButtonsHandler(nullptr);
    palette->setInvalidNameHandler(nullptr);
    palette->setDeleteWarningHandler(nullptr);
    palette->libElementView().setNameField(nullptr, nullptr);
}

// Steps taken here can make the palette report a change again, and the reloading flag turns such a
// nested call into a no-op. It also marks resizes caused on the way, for example by a larger
// minimum size, as not the user's. The page is chosen before the frame is applied, so that the
// frame is measured against that page's minimum size.
void VLDLibPaletteWindow::reloadElements() {
    if (reloading)
        return;
    reloading = true;
    showPresentation();
    applyRequestedFrame();
    names->reload();
    updateButtons();
    gridHost->update();
    reloading = false;
}

// The request is taken, so it is applied once. A missing frame or one without width or height
// leaves the window as it is. The palette speaks of the outer frame with its title bar while
// setGeometry wants the client area, hence the conversion.
void VLDLibPaletteWindow::applyRequestedFrame() {
    const std::optional<platform::Rect> frame = palette->takeRequestedWindowFrame();
    if (!frame || frame->size.width <= 0 || frame->size.height <= 0)
        return;
    settingFrame = true;
    setGeometry(platform::qt::clientGeometryFromFrame(*frame, VLDLibIconView::kTitleBarHeight));
    settingFrame = false;
}

// The menu is built anew for each click, so it reflects the palette at that moment, and it opens
// with its corner at the button's lower left.
void VLDLibPaletteWindow::popUpMainLibMenu() {
    platform::qt::popUpContextMenu(palette->buildMainLibPopup(), more->mapToGlobal(QPoint(0, more->height())),
                                   this);
}

// Needs the pages stack as parent and fills in the pointers fitButtons and showPresentation work
// with. The configuration bar is deliberately not added to the column: it is a free child of the
// page that fitButtons places over the buttons.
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
    VLDLibIconView& icons = palette->libIconView();
    buttonsHost =
        new platform::qt::ViewHost(platform::Ref<platform::View>::retaining(&icons.iconButtonMatrix()), page);
    column->addWidget(buttonsHost, 0, Qt::AlignLeft | Qt::AlignTop);
    // Each button names its element in a tip, also while a drawing is the active window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The buttons are drawn by the matrix and are not widgets with tips of their own, so the
    // host's tool tip events are caught in eventFilter.
    buttonsHost->installEventFilter(this);
    column->addStretch(1);
    QObject::connect(configStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (reloading)
            return;
        VLDLibIconView& view = palette->libIconView();
        // When the view refuses the number, the stepper goes back to the one the library holds.
        // Signals are blocked for that, or setting the old value would run this handler again.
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
        // Two presentations are told apart here: the element grid, and anything else, which gets
        // the table of names.
        const bool namesShown = palette->vldLib().presentationLib() != VLDLib::kPresentationElement;
        pages->setCurrentIndex(kListPages);
        list->setCurrentIndex(namesShown ? kNamePage : kElementPage);
        setMinimumSize(kMinimumWidth, kMinimumHeight);
        // The divider can be laid out only when the window has its real size. If the window is
        // still hidden, this is left to showEvent; firstLayoutDone makes sure that only one of the
        // two does it.
        if (namesShown && !firstLayoutDone && isVisible()) {
            firstLayoutDone = true;
            names->initialLayout();
        }
        return;
    }
    VLDLibIconView& icons = palette->libIconView();
    // A library stored as buttons opens as buttons: lay them out the first time they show.
    if (icons.iconButtonMatrix().frame().size.width <= 0)
        icons.sizePresentationLibViewSettingFrame();
    pages->setCurrentIndex(kButtonsPage);
    // The two kinds of page have different minimum sizes, so the minimum is set again whenever the
    // page is chosen.
    setMinimumSize(static_cast<int>(VLDLibIconView::kMinWindowSize.width),
                   static_cast<int>(VLDLibIconView::kMinWindowSize.height));
    configBar->setVisible(icons.matrixConfigIsShowing());
    configLabel->setText(QString::fromStdString(icons.matrixConfigText()));
    {
        // The value is being shown, not chosen, so the stepper must not send it back as a change.
        // It is capped at the stepper's upper end: a stored 2000 appears as 1025.
        const QSignalBlocker quiet(configStepper);
        configStepper->setValue(
            static_cast<int>(std::min<std::uint64_t>(palette->vldLib().nByLibButtons(), 1025)));
    }
    // Only the size of the requested frame is used; the window stays where it is. The title bar's
    // height comes off because resize sets the client area. The palette is then told the frame
    // that resulted, which can be larger than asked when the minimum size applies.
    if (const std::optional<platform::Rect> frame = icons.takeRequestedWindowFrame()) {
        settingFrame = true;
        resize(static_cast<int>(frame->size.width),
               static_cast<int>(frame->size.height - VLDLibIconView::kTitleBarHeight));
        palette->setWindowFrame(platform::qt::frameFromClientGeometry(geometry(), VLDLibIconView::kTitleBarHeight));
        settingFrame = false;
    }
    fitButtons();
}

void VLDLibPaletteWindow::fitButtons() {
    // The layout would give the host its own size; it takes the matrix's.
    const platform::Size size = palette->libIconView().iconButtonMatrix().frame().size;
    // Rounded up so that a fraction of a pixel is not cut off: a matrix 120.4 wide gets a host 121
    // wide.
    buttonsHost->setFixedSize(static_cast<int>(std::ceil(size.width)),
                              static_cast<int>(std::ceil(size.height)));
    buttonsHost->update();
    // The bar lies over the top edge of the buttons, which keep the whole page below the menus.
    configBar->setGeometry(0, 0, pages->width(), configBar->sizeHint().height());
    // The bar overlaps its sibling, the buttons host, and has to be on top to be seen and clicked.
    configBar->raise();
}

void VLDLibPaletteWindow::updateButtons() {
    addButton->setEnabled(palette->addButtonEnabled());
    useButton->setEnabled(palette->useButtonEnabled());
    VLDLibPresentationView& shown = palette->currentPresentationLibView();
    // Removing needs both a selection and a focus element in the presentation on show; either one
    // alone leaves the button disabled.
    removeButton->setEnabled(!shown.selectedCollectionIndices().empty() && shown.focusElement() != nullptr);
}

// The grid is laid out for the width inside the scroll area, so this has to run whenever that
// width changes; the horizontal scroll bar is switched off.
void VLDLibPaletteWindow::fitGrid() {
    palette->libElementView().elementGraphicView().setAvailableWidth(scroll->viewport()->width());
    gridHost->update();
}

bool VLDLibPaletteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll->viewport() && event->type() == QEvent::Resize)
        fitGrid();
    if (watched == buttonsHost && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::string tip = palette->libIconView().iconButtonMatrix().toolTipAtWindowPoint(
            platform::makePoint(help->pos().x(), help->pos().y()));
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(tip), buttonsHost);
        // The tip has been shown or hidden, so the event ends here. The viewport's resize, in
        // contrast, goes on to the base class.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The flag goes up before hide, since hiding can bring a change of activation, and neither that
// nor a late close event may call back to the owner now. deleteLater waits for the event loop, so
// the caller can still be inside one of the window's own handlers.
void VLDLibPaletteWindow::closeFromModel() {
    closedByModel = true;
    hide();
    deleteLater();
}

// The event is refused in every case, so the window stays until the owner answers by calling
// closeFromModel.
void VLDLibPaletteWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!closedByModel && closeRequested)
        closeRequested();
}

void VLDLibPaletteWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !closedByModel) {
        // The palette is brought up to date before the owner hears of the activation, so
        // becameMain finds it current.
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

void VLDLibPaletteWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The stored size may be smaller than the window can be: what it grew by stays on the screen.
    settingFrame = true;
    platform::qt::keepWindowOnScreen(*this);
    settingFrame = false;
    // Covers a library that opens with its names on show, for which showPresentation could not do
    // the first layout while the window was hidden.
    if (!firstLayoutDone && !palette->showsButtons() &&
        palette->vldLib().presentationLib() != VLDLib::kPresentationElement) {
        firstLayoutDone = true;
        names->initialLayout();
    }
}

void VLDLibPaletteWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The frame is reported first because the lines below read it back from the palette;
    // paletteResize is handed the value dereferenced.
    reportFrame();
    if (!settingFrame && !reloading && isVisible())
        palette->paletteResize(*palette->windowFrame());
    if (!settingFrame && !reloading && palette->showsButtons()) {
        const QSize shown = pages->size();
        // The icon view reckons in frame heights, so the title bar is added to the page's height,
        // the reverse of what showPresentation does. The matrix may have a new size afterwards,
        // and fitButtons gives it to the host.
        palette->libIconView().resizePresentationLibView(
            {static_cast<double>(shown.width()), shown.height() + VLDLibIconView::kTitleBarHeight});
        fitButtons();
    }
}

void VLDLibPaletteWindow::reportFrame() {
    palette->setWindowFrame(platform::qt::frameFromClientGeometry(geometry(), VLDLibIconView::kTitleBarHeight));
    // The library keeps where its window is, for its next opening; moving it is no edit.
    if (isVisible())
        palette->updateFrame();
}
