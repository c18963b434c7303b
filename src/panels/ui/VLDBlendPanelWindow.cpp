/*
 * Builds the blend panel's window and moves values between its controls and the panel. The
 * constructor and intervalRow create the controls and hook them to panel actions; showPanelState
 * goes the other way and writes a VLDBlendPanelState into them. The settings before and after the
 * position are alike, so one pair of methods, intervalRow and showInterval, serves both
 * IntervalControls, with isBefore picking the action. Handlers of signals that a refresh can also
 * raise test writing() first, or showing a value would count as editing it.
 */
#include "panels/ui/VLDBlendPanelWindow.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace {

// Room for stepper values beyond what the panel takes; the panel's rules bound them.
constexpr int kStepperLimit = 100000;

void showPopUp(QComboBox* popUp, const std::string& title, bool enabled) {
    popUp->setCurrentText(QString::fromStdString(title));
    popUp->setEnabled(enabled);
}

// The state's numbers have 64 bits and QSpinBox works in int, so they are cut to the stepper's
// limit before the casts: a high of 250000 becomes 100000, and so does a value of 250000. The
// range is set before the value because QSpinBox moves a value outside its current range to the
// nearest end.
void showStepper(QSpinBox* stepper, std::int64_t low, std::int64_t high, std::int64_t value, bool enabled) {
    stepper->setRange(static_cast<int>(std::max<std::int64_t>(low, -kStepperLimit)),
                      static_cast<int>(std::min<std::int64_t>(high, kStepperLimit)));
    stepper->setValue(static_cast<int>(std::clamp<std::int64_t>(value, -kStepperLimit, kStepperLimit)));
    stepper->setEnabled(enabled);
}

} // namespace

VLDBlendPanelWindow::VLDBlendPanelWindow(VLDBlendPanel& owner)
    : VLDPanelWindow(owner), panel(owner), position(new QSpinBox(this)), positionColor(colorButton()),
      widthSlider(new QSlider(Qt::Horizontal, this)), widthField(new QLineEdit(this)),
      start(new QSpinBox(this)), scopePopUp(new QComboBox(this)), orderPopUp(new QComboBox(this)) {
    setWindowTitle(QString::fromStdString(panel.panelNameForMenu()));
    auto* form = new QFormLayout(this);

    auto* beforeBox = new QGroupBox(localized("Before"), this);
    // intervalRow creates the controls of before as well as the layout, so it has to run before
    // anything is shown in them. The layout comes back without a parent, and setLayout gives it to
    // the group box.
    beforeBox->setLayout(intervalRow(before, true));
    form->addRow(beforeBox);

    auto* member = new QGroupBox(localized("Position"), this);
    auto* memberForm = new QFormLayout(member);
    auto* positionLine = new QHBoxLayout();
    positionLine->addWidget(position);
    positionLine->addWidget(positionColor);
    memberForm->addRow(localized("Member:"), positionLine);
    auto* widthLine = new QHBoxLayout();
    widthLine->addWidget(widthSlider);
    widthLine->addWidget(widthField);
    memberForm->addRow(localized("Width:"), widthLine);
    memberForm->addRow(localized("Start:"), start);
    form->addRow(member);

    auto* afterBox = new QGroupBox(localized("After"), this);
    afterBox->setLayout(intervalRow(after, false));
    form->addRow(afterBox);

    fillNamePopUp(scopePopUp, VLDBlendPanel::scopeTitles(),
                  [this](const std::string& title) { panel.scopePopupAction(title); });
    fillNamePopUp(orderPopUp, VLDBlendPanel::orderTitles(),
                  [this](const std::string& title) { panel.orderPopupAction(title); });
    form->addRow(localized("Scope:"), scopePopUp);
    form->addRow(localized("Order:"), orderPopUp);
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setFixedWidth(28);
    form->addRow(help);
    connect(help, &QPushButton::clicked, this, [this] { panel.blendHelpAction(); });

    // QSpinBox emits valueChanged for setRange and setValue too when they change the number; the
    // writing check keeps showStepper from starting an action.
    connect(position, &QSpinBox::valueChanged, this, [this](int value) {
        if (!writing())
            panel.positionAction(value);
    });
    connect(start, &QSpinBox::valueChanged, this, [this](int value) {
        if (!writing())
            panel.positionStartAction(value);
    });
    connectColorWell(positionColor, &VLDBlendPanel::positionColorAction);
    connectNumericField(
        widthField, this, [this] { return writing(); },
        [this](double value) { panel.positionLineWidthAction(value); }, [this] { controlsDidChange(); });
    // The slider acts when it is let go, so one drag makes one change of width. Its position is
    // divided by kPanelSliderSteps to give a width, while the number read from the field is passed
    // on as it is.
    connect(widthSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.positionLineWidthAction(widthSlider->value() / kPanelSliderSteps);
    });
}

QLayout* VLDBlendPanelWindow::intervalRow(IntervalControls& controls, bool isBefore) {
    controls.colorWell = colorButton();
    controls.stepsLabel = new QLabel(this);
    controls.stepsField = new QLineEdit(this);
    controls.stepsStepper = new QSpinBox(this);
    controls.spacingPopUp = new QComboBox(this);
    controls.matchPopUp = new QComboBox(this);
    auto* grid = new QFormLayout();
    auto* stepsLine = new QHBoxLayout();
    stepsLine->addWidget(controls.colorWell);
    stepsLine->addWidget(controls.stepsField);
    stepsLine->addWidget(controls.stepsStepper);
    grid->addRow(controls.stepsLabel, stepsLine);
    grid->addRow(localized("Spacing:"), controls.spacingPopUp);
    grid->addRow(localized("Match:"), controls.matchPopUp);

    // Shared by the field and the stepper, which edit the same step count. isBefore is copied into
    // the handlers, so each side keeps calling its own action after this method has returned.
    const auto steps = [this, isBefore](double value) {
        if (isBefore)
            panel.beforeStepsAction(value);
        else
            panel.afterStepsAction(value);
    };
    connectNumericField(
        controls.stepsField, this, [this] { return writing(); }, steps, [this] { controlsDidChange(); });
    connect(controls.stepsStepper, &QSpinBox::valueChanged, this, [this, steps](int value) {
        if (!writing())
            steps(value);
    });
    fillNamePopUp(controls.spacingPopUp, VLDBlendPanel::spacingTitles(),
                  [this, isBefore](const std::string& t) {
                      if (isBefore)
                          panel.beforeBlendSpacingButtonAction(t);
                      else
                          panel.afterBlendSpacingPopupAction(t);
                  });
    fillNamePopUp(controls.matchPopUp, VLDBlendPanel::matchTitles(), [this, isBefore](const std::string& t) {
        if (isBefore)
            panel.beforeBlendMatchPopupAction(t);
        else
            panel.afterBlendMatchPopupAction(t);
    });
    connectColorWell(controls.colorWell,
                     isBefore ? &VLDBlendPanel::beforeColorAction : &VLDBlendPanel::afterColorAction);
    return grid;
}

// The dialog starts from the button's own palette colour rather than from the panel's state. If it
// is cancelled the colour is invalid and no action is called.
void VLDBlendPanelWindow::connectColorWell(QPushButton* well, ColorAction action) {
    connect(well, &QPushButton::clicked, this, [this, well, action] {
        const QColor picked = QColorDialog::getColor(well->palette().button().color(), this, {},
                                                     QColorDialog::ShowAlphaChannel);
        if (picked.isValid())
            action(panel, platform::qt::colorFromQColor(picked));
    });
}

void VLDBlendPanelWindow::showInterval(const IntervalControls& controls,
                                       const VLDBlendPanelState::Interval& shown) {
    controls.colorWell->setEnabled(shown.colorEnabled);
    showColor(controls.colorWell, shown.color.get());
    controls.stepsLabel->setText(QString::fromStdString(shown.label));
    controls.stepsField->setText(QString::fromStdString(shown.steps));
    controls.stepsField->setEnabled(shown.stepsEnabled);
    // Field and stepper are enabled by one flag, and the stepper cannot go below 0: a stepper
    // value of -1 would show as 0.
    showStepper(controls.stepsStepper, 0, kStepperLimit, shown.stepper, shown.stepsEnabled);
    showPopUp(controls.spacingPopUp, shown.spacing, shown.spacingEnabled);
    showPopUp(controls.matchPopUp, shown.match, shown.matchEnabled);
}

void VLDBlendPanelWindow::showPanelState() {
    const VLDBlendPanelState& state = panel.panelState();
    showInterval(before, state.before);
    showInterval(after, state.after);
    showStepper(position, state.positionLow, state.positionHigh, state.position, state.positionEnabled);
    positionColor->setEnabled(state.colorEnabled);
    showColor(positionColor, state.color.get());
    // The width's lower bound is fixed at 0; the upper one comes with the state.
    showFieldWithSlider(widthField, widthSlider, state.widthText, state.widthEnabled, 0, state.widthHigh,
                        state.width);
    showStepper(start, state.startLow, state.startHigh, state.start, state.startEnabled);
    // The scope and order pop-ups stay enabled whatever the state holds, so their flag is the
    // constant true.
    showPopUp(scopePopUp, state.scope, true);
    showPopUp(orderPopUp, state.order, true);
}
