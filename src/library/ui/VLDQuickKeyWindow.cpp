/*
 * Shows the quick keys panel: a keyboard view above two rows of buttons, placed by hand. The
 * window keeps no key data; clicks go to the controller, which calls controlsDidChange when the
 * buttons' enabling has to be read again. The hooks object at the end connects this class to the
 * tool palettes, which ask it for a window when they have a quick key controller. Installing the
 * hooks must therefore come before such a window is wanted.
 */
#include "library/ui/VLDQuickKeyWindow.h"

#include "foundation/VLDLocalization.h"
#include "library/VLDQuickKeyController.h"
#include "library/VLDQuickKeyView.h"
#include "library/VLDQuickKeysView.h"
#include "platform/qt/EventTranslation.h"
#include "platform/qt/MenuBar.h"
#include "platform/qt/ViewHost.h"
#include "tools/VLDPaletteWindowHooks.h"
#include "tools/VLDToolPalettes.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace {

// The room under the keyboard for the two rows of buttons, the gap between buttons, and the margins.
constexpr int kQuickKeyButtonRowHeight = 34;
constexpr int kQuickKeyButtonGap = 8;
constexpr int kQuickKeyMargin = 10;
constexpr QSize kQuickKeyInitialSize(560, 250);
constexpr QSize kQuickKeyMinimumSize(380, 200);

QString quickKeysText(const char* text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

// The controller is held by reference and must outlive the window: the button handlers, the layout
// and the close event call it.
VLDQuickKeyWindow::VLDQuickKeyWindow(VLDQuickKeyController& owner)
    : QWidget(nullptr, Qt::Tool), controller(owner) {
    // The length is passed along, so the name does not have to end in a null character.
    setObjectName(QString::fromUtf8(VLDQuickKeyController::kWindowName.data(),
                                    static_cast<qsizetype>(VLDQuickKeyController::kWindowName.size())));
    setWindowTitle(quickKeysText("Quick Keys"));
    // The panel's grey backdrop.
    QPalette backdrop = palette();
    backdrop.setColor(QPalette::Window, QColor(200, 200, 200));
    setPalette(backdrop);
    setAutoFillBackground(true);
    // The keyboard view stays the controller's; the host only adds a reference to it.
    keyboardHost = new platform::qt::ViewHost(
        platform::Ref<platform::View>::retaining(&controller.quickKeysView()), this);
    keyboardHost->installEventFilter(this);
    deleteButton = new QPushButton(quickKeysText("Delete"), this);
    addButton = new QPushButton(quickKeysText("Add"), this);
    factoryButton = new QPushButton(quickKeysText("Factory"), this);
    clearButton = new QPushButton(quickKeysText("Clear"), this);
    importButton = new QPushButton(quickKeysText("Import…"), this);
    exportButton = new QPushButton(quickKeysText("Export…"), this);
    for (QPushButton* button :
         {deleteButton, addButton, factoryButton, clearButton, importButton, exportButton})
        button->setAutoDefault(false);
    QObject::connect(deleteButton, &QPushButton::clicked, this,
                     [this] { controller.deleteQuickKeysAction(); });
    // Add is the one button that does not act at once: it opens a menu of what can be added.
    QObject::connect(addButton, &QPushButton::clicked, this, [this] { popUpAddMenu(); });
    QObject::connect(factoryButton, &QPushButton::clicked, this,
                     [this] { controller.factoryQuickKeysAction(); });
    QObject::connect(clearButton, &QPushButton::clicked, this, [this] { controller.clearQuickKeysAction(); });
    QObject::connect(importButton, &QPushButton::clicked, this,
                     [this] { controller.importQuickKeysAction(); });
    QObject::connect(exportButton, &QPushButton::clicked, this,
                     [this] { controller.exportQuickKeysAction(); });
    setMinimumSize(kQuickKeyMinimumSize);
    resize(kQuickKeyInitialSize);
    // A hidden widget gets its resize event only when it is shown, so the controls are placed here
    // once to have proper positions before that.
    layOutControls();
}

VLDQuickKeyWindow::~VLDQuickKeyWindow() = default;

platform::Rect VLDQuickKeyWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

void VLDQuickKeyWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    // repaint draws at once, where update would wait for the event loop. Without display the new
    // frame is drawn whenever the next paint event comes.
    if (display)
        repaint();
}

// The window is shown first, because activating works on a visible window only.
void VLDQuickKeyWindow::orderFront() {
    show();
    raise();
    activateWindow();
}

// The enabling is read from the controller as a whole and not passed in, so calling this more
// often than needed does no harm. Import depends on none of those states and stays enabled. The
// keyboard is redrawn as well.
void VLDQuickKeyWindow::controlsDidChange() {
    const VLDQuickKeyController::ButtonStates& states = controller.buttonStates();
    factoryButton->setEnabled(states.factory);
    addButton->setEnabled(states.add);
    deleteButton->setEnabled(states.remove);
    clearButton->setEnabled(states.clear);
    exportButton->setEnabled(states.exportKeys);
    importButton->setEnabled(true);
    keyboardHost->update();
}

void VLDQuickKeyWindow::popUpAddMenu() {
    const platform::Ref<platform::Menu>& menu = controller.addPopupMenu();
    // The pop-up's one item "Add" holds the tools; the button is that item.
    const platform::MenuItem* add = menu->itemAtIndex(0);
    // A menu without a first item, or an item without a submenu, opens nothing.
    if (!add || !add->submenu())
        return;
    platform::qt::popUpContextMenu(add->submenu(), addButton->mapToGlobal(QPoint(0, addButton->height())),
                                   this);
}

// The keyboard fills the window above two rows of buttons: Delete and Add centred on the keyboard, then
// the buttons that work on every key.
void VLDQuickKeyWindow::layOutControls() {
    // At the initial height of 250 the keyboard gets 250 - 68 - 10 = 172, the first row starts at
    // 172 and the second at 206, which leaves the margin of 10 below it. Under a height of 78 the
    // result would be negative, so it stops at 0.
    const int keyboardHeight = std::max(0, height() - 2 * kQuickKeyButtonRowHeight - kQuickKeyMargin);
    // The view and its host are given the same size, so that drawing and hit testing cover the
    // same area.
    controller.quickKeysView().setFrame(platform::makeRect(0, 0, width(), keyboardHeight));
    keyboardHost->setGeometry(0, 0, width(), keyboardHeight);
    const QSize deleteSize = deleteButton->sizeHint();
    const QSize addSize = addButton->sizeHint();
    const int rowWidth = deleteSize.width() + kQuickKeyButtonGap + addSize.width();
    // With Delete 80 and Add 60 wide the row measures 148. In a window 560 wide it starts at 280 -
    // 74 = 206, and Add follows at 206 + 80 + 8 = 294.
    const int left = width() / 2 - rowWidth / 2;
    deleteButton->setGeometry(left, keyboardHeight, deleteSize.width(), deleteSize.height());
    addButton->setGeometry(left + deleteSize.width() + kQuickKeyButtonGap, keyboardHeight, addSize.width(),
                           addSize.height());
    int x = kQuickKeyMargin;
    const int y = keyboardHeight + kQuickKeyButtonRowHeight;
    for (QPushButton* button : {factoryButton, clearButton}) {
        const QSize size = button->sizeHint();
        button->setGeometry(x, y, size.width(), size.height());
        x += size.width() + kQuickKeyButtonGap;
    }
    // This pair is laid out from the right edge inwards, which is why Export comes first and ends
    // up outermost. In a window 560 wide, with both buttons 80 wide, Export starts at 470 and
    // Import at 382.
    int right = width() - kQuickKeyMargin;
    for (QPushButton* button : {exportButton, importButton}) {
        const QSize size = button->sizeHint();
        right -= size.width();
        button->setGeometry(right, y, size.width(), size.height());
        right -= kQuickKeyButtonGap;
    }
}

void VLDQuickKeyWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutControls();
}

// The controller is told while the window still exists and is visible; the base class then lets
// the close go ahead.
void VLDQuickKeyWindow::closeEvent(QCloseEvent* event) {
    controller.windowWillClose();
    QWidget::closeEvent(event);
}

bool VLDQuickKeyWindow::eventFilter(QObject* watched, QEvent* event) {
    // The keys are views of the host, so the host shows the tip of the key under the pointer.
    if (watched == keyboardHost && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The event's position is in the host widget's coordinates and is translated to window
        // coordinates, which the view's hit test is given.
        platform::View* hit = controller.quickKeysView().hitTest(
            platform::qt::windowPointFromWidget(*keyboardHost, QPointF(help->pos())));
        // The cast gives null both when nothing was hit and when the view hit is not a key, so in
        // either case an old tip is taken down.
        if (const auto* key = dynamic_cast<const VLDQuickKeyView*>(hit))
            QToolTip::showText(help->globalPos(), QString::fromStdString(key->toolTip()), keyboardHost);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// Answers the tool palettes for one kind of controller only and has no images to offer.
class QuickKeyWindowHooks final : public VLDPaletteWindowHooks {
public:
    // The pointer form of the cast yields null for another kind of controller instead of throwing,
    // and the caller then gets no window from these hooks. A window that is made belongs to the
    // caller.
    std::unique_ptr<VLDPaletteWindow> makeWindow(VLDWindowController& controller) override {
        if (auto* keys = dynamic_cast<VLDQuickKeyController*>(&controller))
            return std::make_unique<VLDQuickKeyWindow>(*keys);
        return nullptr;
    }
    platform::Ref<platform::Image> imageNamed(std::string_view) override { return nullptr; }
};

// One object for the whole run of the program: the palettes are handed its address, and removal
// has to name the same address as installation.
QuickKeyWindowHooks quickKeyWindows;

} // namespace

// Removing first keeps a repeated call from registering the same hooks twice.
void installQuickKeyWindow() {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    palettes.removeWindowHooks(&quickKeyWindows);
    palettes.addWindowHooks(&quickKeyWindows);
}

void removeQuickKeyWindow() {
    VLDToolPalettes::current().removeWindowHooks(&quickKeyWindows);
}
