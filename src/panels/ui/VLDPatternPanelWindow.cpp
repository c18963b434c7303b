/*
 * Builds the pattern panel's controls around a hosted pixel view, sends the user's edits to
 * VLDPatternPanel and refreshes the controls from its state. The steppers come from one factory
 * that ties a panel method to a spin box; the other controls are wired in the constructor. An
 * event filter on the editor and the tool buttons adds the tool tip for a pixel and the double
 * click. showPanelState writes the panel's values back, and the stepper handlers ignore changes
 * made while writing() is true.
 */
#include "panels/ui/VLDPatternPanelWindow.h"

#include "panels/VLDPatternView.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/ViewHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room for typed sides beyond the tile limit; the panel refuses them.
constexpr int kStepperLimit = 100000;
constexpr int kEditorSide = 160;

// The range is set before the value because setValue clamps to the range in force: if that still
// ended at 8, a new focus of 12 would stop at 8. The value is clamped while still 64 bits wide, so
// a huge one can't wrap in the cast to int.
void showStepper(QSpinBox* stepper, std::int64_t low, std::int64_t high, std::int64_t value) {
    stepper->setRange(static_cast<int>(std::max<std::int64_t>(low, -kStepperLimit)),
                      static_cast<int>(std::min<std::int64_t>(high, kStepperLimit)));
    stepper->setValue(static_cast<int>(std::clamp<std::int64_t>(value, -kStepperLimit, kStepperLimit)));
}

} // namespace

VLDPatternPanelWindow::VLDPatternPanelWindow(VLDPatternPanel& owner)
    : VLDPanelWindow(owner), panel(owner),
      editor(new platform::qt::ViewHost(platform::Ref<platform::View>::retaining(&owner.patternView()), this)),
      paint(colorButton()), focusColor(colorButton()), fill(new QCheckBox(localized("Fill"), this)),
      overlay(new QCheckBox(localized("Overlay"), this)), transparency(new QCheckBox(localized("Transparency"), this)),
      width(stepper(&VLDPatternPanel::pixelsWidePatternAction)),
      height(stepper(&VLDPatternPanel::pixelsHighPatternAction)),
      focusX(stepper(&VLDPatternPanel::xFocusDisplayPatternAction)),
      focusY(stepper(&VLDPatternPanel::yFocusDisplayPatternAction)),
      phaseX(stepper(&VLDPatternPanel::xPhaseStartPatternAction)),
      phaseY(stepper(&VLDPatternPanel::yPhaseStartPatternAction)), colorSpace(new QComboBox(this)),
      access(new QComboBox(this)), openButton(new QPushButton(localized("Open"), this)),
      saveButton(new QPushButton(localized("Save"), this)) {
    setWindowTitle(QString::fromStdString(panel.panelNameForMenu()));
    editor->setObjectName(QStringLiteral("patternPixelEditor"));
    // The editor keeps its size: the cells are what the user aims at.
    editor->setFixedSize(kEditorSide, kEditorSide);
    editor->installEventFilter(this);
    auto* form = new QFormLayout(this);
    auto* top = new QHBoxLayout();
    top->addWidget(editor);

    auto* toolGrid = new QGridLayout();
    // Has to follow the order of VLDPatternPanel::Tool: the index becomes the button's id, which
    // is cast to Tool when the button is clicked.
    const char* names[] = {"Arrow", "Hand", "Pencil", "Rectangle"};
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < tools.size(); ++i) {
        QToolButton* button = new QToolButton(this);
        button->setText(localized(names[i]));
        button->setToolTip(localized(names[i]));
        button->setCheckable(true);
        button->installEventFilter(this);
        group->addButton(button, static_cast<int>(i));
        // Two to a row: index 2 lands in row 1, column 0.
        toolGrid->addWidget(button, static_cast<int>(i / 2), static_cast<int>(i % 2));
        tools[i] = button;
    }
    tools[0]->setChecked(true);
    // idClicked answers clicks and not setChecked, so showPanelState can check a tool without
    // calling the action.
    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { panel.buttonsPatternAction(static_cast<VLDPatternPanel::Tool>(id)); });
    auto* wells = new QFormLayout();
    wells->addRow(localized("Paint:"), paint);
    wells->addRow(localized("Pixel:"), focusColor);
    auto* side = new QVBoxLayout();
    side->addLayout(toolGrid);
    side->addLayout(wells);
    side->addWidget(fill);
    side->addWidget(overlay);
    side->addWidget(transparency);
    side->addStretch();
    top->addLayout(side);
    form->addRow(top);

    const auto pair = [](QSpinBox* a, QSpinBox* b) {
        auto* line = new QHBoxLayout();
        line->addWidget(a);
        line->addWidget(b);
        return line;
    };
    form->addRow(localized("Size:"), pair(width, height));
    form->addRow(localized("Focus:"), pair(focusX, focusY));
    form->addRow(localized("Start:"), pair(phaseX, phaseY));
    fillNamePopUp(colorSpace, VLDPatternPanel::colorSpaceTitles(),
                  [this](const std::string& title) { panel.colorSpacePatternPopupAction(title); });
    form->addRow(localized("Image:"), colorSpace);
    fillNamePopUp(access, VLDPatternPanel::accessTitles(),
                  [this](const std::string& title) { panel.accessPatternPopupAction(title); });
    form->addRow(localized("Access:"), access);
    auto* files = new QHBoxLayout();
    files->addWidget(openButton);
    files->addWidget(saveButton);
    form->addRow(files);
    connect(openButton, &QPushButton::clicked, this, [this] { panel.openPatternAction(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { panel.savePatternAction(); });
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setFixedWidth(28);
    form->addRow(help);
    connect(help, &QPushButton::clicked, this, [this] { panel.helpPatternAction(); });

    // clicked, unlike toggled, is not raised by the setChecked calls in showPanelState.
    connect(fill, &QCheckBox::clicked, this, [this](bool on) {
        if (!writing())
            panel.setFillPattern(on);
    });
    connect(overlay, &QCheckBox::clicked, this, [this](bool on) {
        if (!writing())
            panel.setOverlayPattern(on);
    });
    connect(transparency, &QCheckBox::clicked, this, [this](bool on) {
        if (!writing())
            panel.transparencyPatternCheckboxAction(on);
    });
    // The action is a pointer to a panel method, which lets both wells share this code. getColor
    // blocks until its dialog closes and returns an invalid colour on cancel, so nothing is sent
    // then. It opens on the well's button colour as it stands at the click.
    const auto pick = [this](QPushButton* well, auto action) {
        connect(well, &QPushButton::clicked, this, [this, well, action] {
            const QColor picked = QColorDialog::getColor(well->palette().button().color(), this, {},
                                                         QColorDialog::ShowAlphaChannel);
            if (picked.isValid())
                (panel.*action)(platform::qt::colorFromQColor(picked));
        });
    };
    pick(paint, &VLDPatternPanel::paintColorWellAction);
    pick(focusColor, &VLDPatternPanel::focusPixelPatternColorWellAction);
}

// The std::function calls the given panel method with the panel and the value widened to 64 bits.
// The range set here is a starting one; showPanelState replaces it, for instance with one that
// begins at 0 for the size.
QSpinBox* VLDPatternPanelWindow::stepper(std::function<void(VLDPatternPanel&, std::int64_t)> action) {
    auto* box = new QSpinBox(this);
    box->setRange(-1, kStepperLimit);
    connect(box, &QSpinBox::valueChanged, this, [this, action](int value) {
        if (!writing())
            action(panel, value);
    });
    return box;
}

bool VLDPatternPanelWindow::eventFilter(QObject* watched, QEvent* event) {
    // The pixel under the pointer names its colour.
    if (watched == editor && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Qt counts y down from the top, while the point passed on is measured up from the bottom
        // edge: 40 below the top of the 160 high editor becomes 120.
        const platform::Point point{static_cast<double>(help->pos().x()),
                                    static_cast<double>(editor->height() - help->pos().y())};
        // An empty text hides a tool tip that is already showing.
        QToolTip::showText(help->globalPos(),
                           QString::fromStdString(panel.patternView().toolTipAtPoint(point)), editor);
        return true;
    }
    // A double click on a tool keeps it chosen after each use.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (QToolButton* button : tools)
            if (watched == button) {
                // setChecked doesn't fire idClicked, so the tool is passed to the panel by hand
                // before the double click action runs.
                button->setChecked(true);
                panel.buttonsPatternAction(
                    static_cast<VLDPatternPanel::Tool>(std::find(tools.begin(), tools.end(), button) - tools.begin()));
                panel.doubleClickPatternToolAction();
                // Taking the event keeps the button from seeing the second press, so the release
                // after it makes no further click and buttonsPatternAction isn't called once more.
                return true;
            }
    return VLDPanelWindow::eventFilter(watched, event);
}

void VLDPatternPanelWindow::showPanelState() {
    const VLDPatternPanelState& state = panel.panelState();
    // The buttons' group is exclusive, so checking one unchecks the others.
    tools[static_cast<std::size_t>(panel.patternTool())]->setChecked(true);
    fill->setEnabled(state.fillEnabled);
    fill->setChecked(state.fill);
    overlay->setEnabled(state.overlayEnabled);
    overlay->setChecked(state.overlay);
    transparency->setChecked(state.transparency);
    showColor(paint, panel.paintPatternColor().get());
    paint->setToolTip(QString::fromStdString(state.paintColorTip));
    showColor(focusColor, state.focusColor.get());
    focusColor->setToolTip(QString::fromStdString(state.focusColorTip));
    showStepper(width, 0, kStepperLimit, state.width);
    showStepper(height, 0, kStepperLimit, state.height);
    // The focus and phase ranges reach from -1 to the size itself: for a tile 8 wide, -1 to 8. A
    // step past either end of the tile thus gets to the panel's action instead of being stopped
    // here.
    showStepper(focusX, -1, state.width, state.focusX);
    showStepper(focusY, -1, state.height, state.focusY);
    showStepper(phaseX, -1, state.width, state.xPhase);
    showStepper(phaseY, -1, state.height, state.yPhase);
    // An empty name leaves the pop-up as it was; setCurrentText also changes nothing when no item
    // matches.
    if (!state.colorSpace.empty())
        colorSpace->setCurrentText(QString::fromStdString(state.colorSpace));
    access->setCurrentText(QString::fromStdString(state.access));
    // The pixels are drawn by the hosted view, so it needs a repaint request of its own.
    editor->update();
}
