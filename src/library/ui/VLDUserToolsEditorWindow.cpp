#include "library/ui/VLDUserToolsEditorWindow.h"

#include "foundation/VLDLocalization.h"
#include "library/VLDConstructUserToolsView.h"
#include "library/VLDUserTools.h"
#include "library/VLDUserToolsWindowController.h"
#include "platform/qt/ViewHost.h"
#include "tools/ToolPaletteHooks.h"
#include "tools/VLDToolPalettes.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

QString editorText(const char* text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

VLDUserToolsEditorWindow::VLDUserToolsEditorWindow(VLDUserToolsWindowController& owner)
    : QWidget(nullptr, Qt::Window), controller(owner) {
    setWindowTitle(editorText("User Tools Editor"));
    auto* column = new QVBoxLayout(this);
    auto* naming = new QHBoxLayout;
    nameField = new QLineEdit(this);
    sizePopup = new QComboBox(this);
    for (const std::int32_t size :
         {VLDUserTools::kSizeNormal, VLDUserTools::kSizeSmall, VLDUserTools::kSizeMini})
        sizePopup->addItem(QString::fromStdString(userToolSizeTitle(size, true).value_or(std::string())),
                           size);
    naming->addWidget(new QLabel(editorText("Name"), this));
    naming->addWidget(nameField, 1);
    naming->addWidget(sizePopup);
    column->addLayout(naming);
    auto* counts = new QHBoxLayout;
    acrossField = new QSpinBox(this);
    downField = new QSpinBox(this);
    for (QSpinBox* field : {acrossField, downField}) {
        // Out-of-range counts reach the controller, which refuses them with a beep.
        field->setRange(0, static_cast<int>(VLDUserToolsWindowController::kMaxSlots));
        field->setKeyboardTracking(false);
    }
    counts->addWidget(new QLabel(editorText("Across"), this));
    counts->addWidget(acrossField);
    counts->addWidget(new QLabel(editorText("Down"), this));
    counts->addWidget(downField);
    counts->addStretch(1);
    column->addLayout(counts);
    gridHost = new platform::qt::ViewHost(
        platform::Ref<platform::View>::retaining(&controller.constructUserToolsView()), this);
    gridHost->installEventFilter(this);
    gridHost->setToolTip(editorText("Drag tools here from the tool palettes or library buttons"));
    column->addWidget(gridHost, 0, Qt::AlignHCenter);
    auto* slot = new QHBoxLayout;
    toolName = new QLabel(this);
    removeButton = new QPushButton(editorText("Remove Tool"), this);
    previewBox = new QCheckBox(editorText("Preview"), this);
    slot->addWidget(toolName, 1);
    slot->addWidget(removeButton);
    slot->addWidget(previewBox);
    column->addLayout(slot);
    auto* buttons = new QHBoxLayout;
    cancelButton = new QPushButton(editorText("Cancel"), this);
    saveButton = new QPushButton(editorText("Save"), this);
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    column->addLayout(buttons);
    column->addStretch(1);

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
    QObject::connect(nameField, &QLineEdit::textEdited, this,
                     [this](const QString& text) { controller.setNameFieldText(text.toStdString()); });
    QObject::connect(nameField, &QLineEdit::returnPressed, this,
                     [this] { controller.nameUserToolsAction(nameField->text().toStdString()); });
    QObject::connect(sizePopup, &QComboBox::activated, this, [this](int index) {
        controller.sizeUserToolsAction(sizePopup->itemData(index).toInt());
    });
    QObject::connect(removeButton, &QPushButton::clicked, this, [this] { controller.removeUserTool(); });
    QObject::connect(previewBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing)
            controller.previewUserTools(on);
    });
    QObject::connect(cancelButton, &QPushButton::clicked, this,
                     [this] { controller.cancelUserToolsAction(); });
    QObject::connect(saveButton, &QPushButton::clicked, this, [this] { controller.saveUserToolsAction(); });
}

VLDUserToolsEditorWindow::~VLDUserToolsEditorWindow() = default;

platform::Rect VLDUserToolsEditorWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

void VLDUserToolsEditorWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    if (display)
        repaint();
}

void VLDUserToolsEditorWindow::orderFront() {
    show();
    raise();
    activateWindow();
}

void VLDUserToolsEditorWindow::controlsDidChange() {
    const VLDUserTools* set = controller.targetUserTools();
    syncing = true;
    {
        const QSignalBlocker quietAcross(acrossField);
        const QSignalBlocker quietDown(downField);
        acrossField->setValue(set ? static_cast<int>(set->nAcrossUserTools()) : 0);
        downField->setValue(set ? static_cast<int>(set->nDownUserTools()) : 0);
    }
    previewBox->setChecked(VLDUserToolsWindowController::userToolsEditorPreview());
    nameField->setText(QString::fromStdString(controller.nameFieldText()));
    if (set)
        sizePopup->setCurrentIndex(sizePopup->findData(set->sizeUserTools()));
    syncing = false;
    const platform::Size size = controller.constructUserToolsView().frame().size;
    gridHost->setFixedSize(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)));
    gridHost->update();
    toolName->setText(QString::fromStdString(controller.selectedToolName()));
    removeButton->setEnabled(controller.selectedSlotHoldsTool());
    // Return takes the button that ends the edit as it stands: Save once something changed.
    const bool changed = controller.userToolsChanged();
    saveButton->setDefault(changed);
    cancelButton->setDefault(!changed);
    if (set)
        setWindowTitle(editorText("User Tools Editor") + QStringLiteral(" — ") +
                       QString::fromStdString(set->nameUserTools().value_or(std::string())));
}

void VLDUserToolsEditorWindow::closeEvent(QCloseEvent* event) {
    controller.windowWillClose();
    QWidget::closeEvent(event);
}

bool VLDUserToolsEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // The view host tells its views of drags over them, not of a drag that left.
    if (watched == gridHost && event->type() == QEvent::DragLeave)
        controller.constructUserToolsView().draggingExited();
    return QWidget::eventFilter(watched, event);
}

namespace {

// The editor's window; every other window is some other maker's.
class UserToolsEditorWindowHooks final : public VLDPaletteWindowHooks {
public:
    std::unique_ptr<VLDPaletteWindow> makeWindow(VLDWindowController& controller) override {
        if (auto* editor = dynamic_cast<VLDUserToolsWindowController*>(&controller))
            return std::make_unique<VLDUserToolsEditorWindow>(*editor);
        return nullptr;
    }
    platform::Ref<platform::Image> imageNamed(std::string_view) override { return nullptr; }
};

UserToolsEditorWindowHooks userToolsEditorWindows;

} // namespace

void installUserToolsEditorWindow() {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    palettes.removeWindowHooks(&userToolsEditorWindows);
    palettes.addWindowHooks(&userToolsEditorWindows);
}

void removeUserToolsEditorWindow() {
    VLDToolPalettes::current().removeWindowHooks(&userToolsEditorWindows);
}
