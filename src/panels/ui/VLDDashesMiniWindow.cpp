/*
 * Creates one widget and one label for the rows of the compact dashes form, kept in arrays indexed
 * by row. Signals call the panel's actions, and showPanelState writes the resulting state back
 * into both widgets of a number, so a stepper and its text agree after a refresh. The name pop-up
 * is wired and filled by functions shared with the full window. placedWidgets pairs the arrays
 * with the panel's rows for positioning.
 */
#include "panels/ui/VLDDashesMiniWindow.h"

#include "panels/ui/VLDDashesPanelWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QSpinBox>

#include <functional>

namespace {

using DashRows = VLDDashesMini;

// More pairs than anyone draws.
constexpr int kMaxMiniPairs = 99;

} // namespace

VLDDashesMiniWindow::VLDDashesMiniWindow(VLDDashesMini& owner) : VLDMiniFormWindow(owner), panel(owner) {
    // Labels and widgets use the same row index, and the panel must have a label for each row
    // since the pointer is dereferenced.
    for (std::size_t i = 0; i < DashRows::kRowCount; ++i)
        labels[i] = new VLDRowLabel(owner, *owner.miniRows().label(i), this);

    auto* dash = new QCheckBox(this);
    connect(dash, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.dashCheckboxAction(on);
    });
    auto* names = new QComboBox(this);
    connectDashNamePopup(*names, panel, [this] { return writing(); });
    widgets[DashRows::kDashCheckbox] = dash;
    widgets[DashRows::kDashNamePopup] = names;

    // The stepper and the text of one number call the same action, as in the full window.
    for (const DashRows::Row row : {DashRows::kDashesStepper, DashRows::kDashesText,
                                    DashRows::kSequenceStepper, DashRows::kSequenceText}) {
        auto* field = new QSpinBox(this);
        field->setRange(0, kMaxMiniPairs + 1);
        // With tracking off, typing 12 reports 12 when the entry is finished, not 1 and then 12.
        field->setKeyboardTracking(false);
        // Rows of the pairs number go to one action and the remaining two to the sequence action;
        // the flag is captured by value for the handler.
        const bool pairs = row == DashRows::kDashesStepper || row == DashRows::kDashesText;
        connect(field, &QSpinBox::valueChanged, this, [this, pairs](int value) {
            if (writing())
                return;
            if (pairs)
                panel.dashDashesAction(value);
            else
                panel.dashSequenceAction(value);
        });
        widgets[row] = field;
    }
    using Action = std::function<void(VLDDashesPanel&, double)>;
    // The actions take the panel as an argument, so one function serves both the slider and the
    // text of a number.
    const Action length = [](VLDDashesPanel& p, double v) { p.dashLengthTextAction(v); };
    const Action space = [](VLDDashesPanel& p, double v) { p.dashSpaceTextAction(v); };
    const Action start = [](VLDDashesPanel& p, double v) { p.dashStartAction(v); };
    const std::pair<DashRows::Row, Action> sliders[] = {{DashRows::kDashLengthSlider, length},
                                                        {DashRows::kDashSpaceSlider, space},
                                                        {DashRows::kDashStartSlider, start}};
    for (const auto& [row, action] : sliders) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        // The init-capture copies the function into the handler, because the loop's table ends
        // with the constructor.
        connect(slider, &QSlider::sliderReleased, this, [this, slider, action = action] {
            if (!writing())
                action(panel, slider->value() / kPanelSliderSteps);
        });
        widgets[row] = slider;
    }
    const std::pair<DashRows::Row, Action> texts[] = {{DashRows::kDashLengthText, length},
                                                      {DashRows::kDashSpaceText, space},
                                                      {DashRows::kDashStartText, start}};
    for (const auto& [row, action] : texts) {
        // Start is a percentage and stops at 100; the two lengths share the typed limit.
        QDoubleSpinBox* field = numberField(0, row == DashRows::kDashStartText ? 100 : kTypedLengthLimit, 1);
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, action = action](double value) {
            if (!writing())
                action(panel, value);
        });
        widgets[row] = field;
    }
}

// Gives two entries for each row, the control and then its label. The widget array starts out
// null, so a newly added row needs a widget made in the constructor before it is placed.
VLDMiniFormWindow::Placed VLDDashesMiniWindow::placedWidgets() const {
    Placed placed;
    for (std::size_t i = 0; i < DashRows::kRowCount; ++i) {
        placed.emplace_back(widgets[i], panel.miniRows().control(i));
        placed.emplace_back(labels[i], panel.miniRows().label(i));
    }
    return placed;
}

// The casts depend on the widget classes chosen in the constructor, so a change of class there
// must be matched here.
void VLDDashesMiniWindow::showPanelState() {
    const VLDDashesPanelState& state = panel.panelState();
    static_cast<QCheckBox*>(widgets[DashRows::kDashCheckbox])->setChecked(state.dash);
    // The window keeps its own generation count, so its list is rebuilt independently of the full
    // window's.
    showDashNamePopup(*static_cast<QComboBox*>(widgets[DashRows::kDashNamePopup]), panel,
                      &builtMenuGeneration);
    for (const DashRows::Row row : {DashRows::kDashesStepper, DashRows::kDashesText})
        static_cast<QSpinBox*>(widgets[row])->setValue(static_cast<int>(state.pairs));
    for (const DashRows::Row row : {DashRows::kSequenceStepper, DashRows::kSequenceText}) {
        static_cast<QSpinBox*>(widgets[row])->setValue(static_cast<int>(state.sequence));
        widgets[row]->setEnabled(state.sequenceEnabled);
    }
    const std::pair<DashRows::Row, double> lengths[] = {{DashRows::kDashLengthSlider, state.dashLength},
                                                        {DashRows::kDashSpaceSlider, state.spaceLength}};
    for (const auto& [row, value] : lengths) {
        auto* slider = static_cast<QSlider*>(widgets[row]);
        // The range goes first because a slider clamps its value. If the maximum rises from 50 to
        // 200 while the length becomes 120, setting the value first would leave it at the position
        // for 50.
        slider->setRange(0, panelSliderPosition(state.sliderMax));
        slider->setValue(panelSliderPosition(value));
    }
    auto* start = static_cast<QSlider*>(widgets[DashRows::kDashStartSlider]);
    // Start has a fixed scale of 0 to 100 percent and does not depend on sliderMax.
    start->setRange(0, panelSliderPosition(100));
    start->setValue(panelSliderPosition(state.startPercent));
    static_cast<QDoubleSpinBox*>(widgets[DashRows::kDashLengthText])->setValue(state.dashLength);
    static_cast<QDoubleSpinBox*>(widgets[DashRows::kDashSpaceText])->setValue(state.spaceLength);
    static_cast<QDoubleSpinBox*>(widgets[DashRows::kDashStartText])->setValue(state.startPercent);
    placeRows();
}
