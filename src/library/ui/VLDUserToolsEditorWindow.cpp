/*
 * Wraps two of the controller's views, the slot grid and the inspector, in Qt hosts and surrounds
 * them with ordinary widgets. Edits travel one way, from a widget's signal through a small handler
 * to a controller action. State travels back through controlsDidChange, which rewrites the widgets
 * from the controller and then lays them out again. The syncing flag and signal blockers keep that
 * rewrite from being taken for user input. A hooks object registered with the tool palettes makes
 * the window when it is handed a controller of the matching class.
 */
#include "library/ui/VLDUserToolsEditorWindow.h"

#include "foundation/VLDLocalization.h"
#include "library/VLDConstructUserToolsView.h"
#include "library/VLDInspectUserToolView.h"
#include "library/VLDUserTools.h"
#include "library/VLDUserToolsWindowController.h"
#include "platform/qt/ViewHost.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDPaletteWindowHooks.h"
#include "tools/VLDToolPalettes.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

QString editorText(const char* text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

// The window has no Qt parent, so whoever holds it must delete it, and the controller must outlive
// it because handlers use the reference. Controls are built before they are connected, as
// connecting needs the widgets and setting ranges should reach nobody. Values stay blank until
// controlsDidChange runs.
VLDUserToolsEditorWindow::VLDUserToolsEditorWindow(VLDUserToolsWindowController& owner)
    : QWidget(nullptr, Qt::Window), controller(owner) {
    setWindowTitle(editorText("User Tools Editor"));
    buildControls();
    connectControls();
}

// Each widget gets a strip or the window itself as parent, so Qt deletes them all and the raw
// pointers are never freed here.
void VLDUserToolsEditorWindow::buildControls() {
    topStrip = new QWidget(this);
    auto* top = new QGridLayout(topStrip);
    top->setContentsMargins(0, 0, 0, 0);
    nameField = new QLineEdit(topStrip);
    sizePopup = new QComboBox(topStrip);
    const std::vector<std::string>& titles = userToolSizeTitles();
    // The item's data holds the size's index, which the popup's handler sends to the controller
    // and controlsDidChange searches for.
    for (std::size_t size = 0; size < titles.size(); ++size)
        sizePopup->addItem(QString::fromStdString(titles[size]), static_cast<int>(size));
    acrossField = new QSpinBox(topStrip);
    downField = new QSpinBox(topStrip);
    for (QSpinBox* field : {acrossField, downField}) {
        // Counts below 1 reach the controller, which refuses them with a beep.
        field->setRange(0, std::numeric_limits<int>::max());
        // Without keyboard tracking, typing 12 reports 12 once on Return or on leaving the field,
        // instead of asking the controller for 1 first.
        field->setKeyboardTracking(false);
    }
    previewBox = new QCheckBox(editorText("Preview"), topStrip);
    top->addWidget(new QLabel(editorText("Name"), topStrip), 0, 0);
    top->addWidget(nameField, 0, 1, 1, 3);
    top->addWidget(sizePopup, 0, 4);
    top->addWidget(new QLabel(editorText("Across"), topStrip), 1, 0);
    top->addWidget(acrossField, 1, 1);
    top->addWidget(new QLabel(editorText("Down"), topStrip), 1, 2);
    top->addWidget(downField, 1, 3);
    top->addWidget(previewBox, 1, 4);

    gridHost = new platform::qt::ViewHost(
        platform::Ref<platform::View>::retaining(&controller.constructUserToolsView()), this);
    // Lets eventFilter see a drag leaving the host.
    gridHost->installEventFilter(this);
    gridHost->setToolTip(editorText("Drag tools here from the tool palettes or library buttons"));
    inspectorHost = new platform::qt::ViewHost(
        platform::Ref<platform::View>::retaining(&controller.inspectUserToolView()), this);
    inspectorHost->installEventFilter(this);

    slotFields = new QWidget(this);
    auto* fields = new QFormLayout(slotFields);
    fields->setContentsMargins(0, 0, 0, 0);
    columnField = new QSpinBox(slotFields);
    rowField = new QSpinBox(slotFields);
    for (QSpinBox* field : {columnField, rowField}) {
        // One step below 0 or past the last reaches the controller, which wraps it.
        field->setRange(-1, std::numeric_limits<int>::max());
        field->setKeyboardTracking(false);
    }
    toolName = new QLabel(slotFields);
    toolTipField = new QLineEdit(slotFields);
    fields->addRow(editorText("Column"), columnField);
    fields->addRow(editorText("Row"), rowField);
    fields->addRow(editorText("Tool"), toolName);
    fields->addRow(editorText("Tool Tip"), toolTipField);

    bottomStrip = new QWidget(this);
    auto* buttons = new QHBoxLayout(bottomStrip);
    buttons->setContentsMargins(0, 0, 0, 0);
    importButton = new QPushButton(editorText("Import..."), bottomStrip);
    exportButton = new QPushButton(editorText("Export..."), bottomStrip);
    cancelButton = new QPushButton(editorText("Cancel"), bottomStrip);
    saveButton = new QPushButton(editorText("Save"), bottomStrip);
    buttons->addWidget(importButton);
    buttons->addWidget(exportButton);
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
}

void VLDUserToolsEditorWindow::connectControls() {
    // Makes the handler for either count field; across is copied into it, since the handler
    // outlives this function. When the controller refuses a value, such as 0, controlsDidChange
    // puts the set's real count back in the field.
    const auto countChanged = [this](bool across) {
        return [this, across](int value) {
            if (syncing)
                return;
            const bool taken =
                across ? controller.nAcrossUserToolsAction(value) : controller.nDownUserToolsAction(value);
            if (!taken)
                controlsDidChange();
        };
    };
    QObject::connect(acrossField, &QSpinBox::valueChanged, this, countChanged(true));
    QObject::connect(downField, &QSpinBox::valueChanged, this, countChanged(false));
    QObject::connect(columnField, &QSpinBox::valueChanged, this, [this](int value) {
        if (!syncing)
            controller.acrossInspectorUserToolAction(value);
    });
    QObject::connect(rowField, &QSpinBox::valueChanged, this, [this](int value) {
        if (!syncing)
            controller.downInspectorUserToolAction(value);
    });
    // editingFinished can come on a mere loss of focus, so the text is compared with the stored
    // tool tip first; tabbing through the field then sends no action.
    QObject::connect(toolTipField, &QLineEdit::editingFinished, this, [this] {
        const std::string text = toolTipField->text().toStdString();
        if (!syncing && text != controller.selectedToolTip())
            controller.toolTipUserToolsAction(text);
    });
    // textEdited is sent for typing but not for setText, so no syncing check is needed. Each
    // keystroke is handed over because controlsDidChange refills this field from the controller's
    // text.
    QObject::connect(nameField, &QLineEdit::textEdited, this,
                     [this](const QString& text) { controller.setNameFieldText(text.toStdString()); });
    QObject::connect(nameField, &QLineEdit::returnPressed, this,
                     [this] { controller.nameUserToolsAction(nameField->text().toStdString()); });
    // activated comes only from a user's choice, not from setCurrentIndex, so this handler needs
    // no syncing check either.
    QObject::connect(sizePopup, &QComboBox::activated, this, [this](int index) {
        controller.sizeUserToolsAction(sizePopup->itemData(index).toInt());
    });
    // toggled is also sent by setChecked, hence the check.
    QObject::connect(previewBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing)
            controller.previewUserTools(on);
    });
    QObject::connect(importButton, &QPushButton::clicked, this,
                     [this] { controller.importUserToolsAction(); });
    QObject::connect(exportButton, &QPushButton::clicked, this,
                     [this] { controller.exportUserToolsAction(); });
    QObject::connect(cancelButton, &QPushButton::clicked, this,
                     [this] { controller.cancelUserToolsAction(); });
    QObject::connect(saveButton, &QPushButton::clicked, this, [this] { controller.saveUserToolsAction(); });
}

VLDUserToolsEditorWindow::~VLDUserToolsEditorWindow() = default;

platform::Rect VLDUserToolsEditorWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

// With display set, repaint draws before returning, where update would only queue the drawing.
void VLDUserToolsEditorWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    if (display)
        repaint();
}

// show alone would leave an already open window behind others and without the keyboard, so it is
// raised and activated as well.
void VLDUserToolsEditorWindow::orderFront() {
    show();
    raise();
    activateWindow();
}

// With no target set the counts show 0, while the size popup and the title keep what they last
// showed. The order matters: values are written under syncing, the flag is cleared, and only then
// are the controls placed.
void VLDUserToolsEditorWindow::controlsDidChange() {
    const VLDUserTools* set = controller.targetUserTools();
    syncing = true;
    {
        // The blockers silence the four number fields until the closing brace; the controls set
        // after it rely on syncing instead.
        const QSignalBlocker quietAcross(acrossField);
        const QSignalBlocker quietDown(downField);
        const QSignalBlocker quietColumn(columnField);
        const QSignalBlocker quietRow(rowField);
        // Limits the count while it still has 64 bits: 3000000000 shows as 2147483647 rather than
        // turning negative in the cast.
        const auto shown = [](std::uint64_t count) {
            return static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()));
        };
        acrossField->setValue(set ? shown(set->nAcrossUserTools()) : 0);
        downField->setValue(set ? shown(set->nDownUserTools()) : 0);
        columnField->setValue(shown(static_cast<std::uint64_t>(controller.selectedColumn())));
        rowField->setValue(shown(static_cast<std::uint64_t>(controller.selectedRow())));
    }
    previewBox->setChecked(VLDUserToolsWindowController::userToolsEditorPreview());
    nameField->setText(QString::fromStdString(controller.nameFieldText()));
    // A size that no item carries makes findData answer -1, which leaves the popup with nothing
    // chosen.
    if (set)
        sizePopup->setCurrentIndex(sizePopup->findData(set->sizeUserTools()));
    toolName->setText(QString::fromStdString(controller.selectedToolName()));
    toolTipField->setText(QString::fromStdString(controller.selectedToolTip()));
    // An empty slot has no tool to carry a tip, so the field is open only when the slot holds one.
    toolTipField->setEnabled(controller.selectedSlotHoldsTool());
    syncing = false;
    // Placed on each refresh, because the controller may have moved or resized either view since
    // the last one.
    placeControls();
    gridHost->update();
    inspectorHost->update();
    // Return takes the button that ends the edit as it stands: Save once something changed.
    const bool changed = controller.userToolsChanged();
    saveButton->setDefault(changed);
    cancelButton->setDefault(!changed);
    if (set)
        setWindowTitle(editorText("User Tools Editor") + QStringLiteral(" — ") +
                       QString::fromStdString(set->nameUserTools().value_or(std::string())));
}

// Turns the y axis over: in a window 400 high, a frame at y 50 and 200 high gets its top at 400 -
// 50 - 200 = 150.
QPoint VLDUserToolsEditorWindow::clientOrigin(const platform::Rect& frame) const {
    // Frames count y upward from the window frame's bottom, which is the client area's bottom too.
    return {static_cast<int>(std::lround(frame.origin.x)),
            static_cast<int>(std::lround(height() - frame.origin.y - frame.size.height))};
}

// Reads the window's width and height at the time of the call, so the window must have its size by
// then.
void VLDUserToolsEditorWindow::placeControls() {
    constexpr int kMargin = 10;
    constexpr int kStripHeight = 64;
    constexpr int kButtonsHeight = 32;
    constexpr int kFieldsHeight = 120;
    const auto place = [this](platform::qt::ViewHost* host, const platform::Rect& frame) {
        // Sizes are rounded up so that a fractional view is not cut off: a width of 200.4 gives a
        // host 201 wide.
        host->setFixedSize(static_cast<int>(std::ceil(frame.size.width)),
                           static_cast<int>(std::ceil(frame.size.height)));
        host->move(clientOrigin(frame));
    };
    // The hosts move their views' frames along with them: the places come from the controller's layout.
    const platform::Rect gridFrame{controller.gridOrigin(), controller.constructUserToolsView().frame().size};
    const platform::Rect inspectorFrame{controller.inspectorOrigin(),
                                        controller.inspectUserToolView().frame().size};
    // Both frames were read before this first call, since placing a host changes its view's frame.
    place(gridHost, gridFrame);
    place(inspectorHost, inspectorFrame);
    topStrip->setGeometry(kMargin, 6, width() - 2 * kMargin, kStripHeight);
    bottomStrip->setGeometry(kMargin, height() - kButtonsHeight - 6, width() - 2 * kMargin, kButtonsHeight);
    const QPoint inspectorAt = clientOrigin(inspectorFrame);
    const int inspectorWidth = static_cast<int>(inspectorFrame.size.width);
    // Beside the grid the fields stand under the inspector; under the grid, between the names and the grid.
    if (inspectorAt.x() > static_cast<int>(platform::maxX(gridFrame)))
        slotFields->setGeometry(inspectorAt.x(),
                                inspectorAt.y() + static_cast<int>(inspectorFrame.size.height) + 6,
                                inspectorWidth, kFieldsHeight);
    else
        slotFields->setGeometry(kMargin, kStripHeight + 10, width() - 2 * kMargin, kFieldsHeight);
}

// The controller hears of the close before Qt carries it out and has no say in it here. orderOut
// only hides the window, which sends no close event and so does not come through here.
void VLDUserToolsEditorWindow::closeEvent(QCloseEvent* event) {
    controller.windowWillClose();
    QWidget::closeEvent(event);
}

// Moves that arrive while the window is hidden, as when it is positioned before being shown, are
// not reported.
void VLDUserToolsEditorWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible())
        controller.windowDidMove();
}

// Only watches: the base class's answer lets the event go on to the host, which still handles it.
bool VLDUserToolsEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // The view host tells its views of drags over them, not of a drag that left.
    if (watched == gridHost && event->type() == QEvent::DragLeave)
        controller.constructUserToolsView().draggingExited();
    if (watched == inspectorHost && event->type() == QEvent::DragLeave)
        controller.inspectUserToolView().draggingExited();
    return QWidget::eventFilter(watched, event);
}

namespace {

// The editor's window; every other window is some other maker's.
class UserToolsEditorWindowHooks final : public VLDPaletteWindowHooks {
public:
    // The cast picks out the one controller class served here; null means this maker has no window
    // for the controller.
    std::unique_ptr<VLDPaletteWindow> makeWindow(VLDWindowController& controller) override {
        if (auto* editor = dynamic_cast<VLDUserToolsWindowController*>(&controller))
            return std::make_unique<VLDUserToolsEditorWindow>(*editor);
        return nullptr;
    }
    platform::Ref<platform::Image> imageNamed(std::string_view) override { return nullptr; }
};

// Registered by address, so it has static lifetime, and installing and removing must name this
// same object.
UserToolsEditorWindowHooks userToolsEditorWindows;

} // namespace

// Removing first keeps a repeated call from registering the hooks twice.
void installUserToolsEditorWindow() {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    palettes.removeWindowHooks(&userToolsEditorWindows);
    palettes.addWindowHooks(&userToolsEditorWindows);
}

void removeUserToolsEditorWindow() {
    VLDToolPalettes::current().removeWindowHooks(&userToolsEditorWindows);
}
