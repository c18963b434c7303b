/*
 * Lays out the tablet settings as slider and field pairs with a pen action pop-up and two
 * switches, and ties them to the panel. connectPair sends either control of a pair to one action,
 * and showPanelState copies the panel's state back into every control. No control writes to its
 * partner directly: the state is what keeps a pair in step. Each handler asks writing() first, so
 * a refresh does not come back as an edit.
 */
#include "panels/ui/VLDTabletPanelWindow.h"

#include "attributes/VLDTablet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSlider>

#include <cmath>
#include <initializer_list>

namespace {

// Sets the range before the value, because a slider clamps its value to the range it has at that
// moment; in the other order a new value could be cut to the old limits.
void setSlider(QSlider* slider, double low, double high, double value) {
    slider->setRange(panelSliderPosition(low), panelSliderPosition(high));
    slider->setValue(panelSliderPosition(value));
}

} // namespace

VLDTabletPanelWindow::VLDTabletPanelWindow(VLDTabletPanel& owner)
    : VLDPanelWindow(owner), panel(owner), actionPopup(new QComboBox(this)),
      minSlider(new QSlider(Qt::Horizontal, this)), minField(numberField(0, kTypedLengthLimit, 1)),
      maxSlider(new QSlider(Qt::Horizontal, this)), maxField(numberField(0, kTypedLengthLimit, 1)),
      pressureSlider(new QSlider(Qt::Horizontal, this)), pressureField(numberField(0, 10, 2)),
      pencilSlider(new QSlider(Qt::Horizontal, this)), pencilField(numberField(0, kTypedLengthLimit, 1)),
      pencilDynamicBox(new QCheckBox(localized("Dynamic"), this)),
      brushSlider(new QSlider(Qt::Horizontal, this)), brushField(numberField(0, kTypedLengthLimit, 1)),
      brushDynamicBox(new QCheckBox(localized("Dynamic"), this)) {
    for (const std::string& name : VLDTablet::penActionNameStrings())
        actionPopup->addItem(QString::fromStdString(name));

    auto* form = new QFormLayout(this);
    const auto row = [form](const char* label, QWidget* first, QWidget* second) {
        auto* line = new QHBoxLayout();
        line->addWidget(first);
        if (second)
            line->addWidget(second);
        form->addRow(localized(label), line);
    };
    form->addRow(localized("Pen Action:"), actionPopup);
    row("Pen Min:", minSlider, minField);
    row("Pen Max:", maxSlider, maxField);
    row("Pressure:", pressureSlider, pressureField);
    row("Pencil Fit:", pencilSlider, pencilField);
    // An empty label puts the switch in the field column, under the pair it belongs to.
    form->addRow({}, pencilDynamicBox);
    row("Brush Fit:", brushSlider, brushField);
    form->addRow({}, brushDynamicBox);

    connect(actionPopup, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.penActionPopUpAction(title.toStdString());
    });
    connectPair(minSlider, minField, [](VLDTabletPanel& p, double v) { p.penMinAction(v); });
    connectPair(maxSlider, maxField, [](VLDTabletPanel& p, double v) { p.penMaxAction(v); });
    connectPair(pressureSlider, pressureField, [](VLDTabletPanel& p, double v) { p.penPressureAction(v); });
    connectPair(pencilSlider, pencilField, [](VLDTabletPanel& p, double v) { p.pencilFitAction(v); });
    connectPair(brushSlider, brushField, [](VLDTabletPanel& p, double v) { p.brushFitAction(v); });
    connect(pencilDynamicBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.pencilDynamicAction(on);
    });
    connect(brushDynamicBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.brushDynamicAction(on);
    });
}

// Both handlers call the same action but at different times: the field on each change of value,
// the slider once, on release, so dragging does not run the action at each step. Each handler
// holds its own copy of action, which therefore outlives this call.
void VLDTabletPanelWindow::connectPair(QSlider* slider, QDoubleSpinBox* field,
                                       std::function<void(VLDTabletPanel&, double)> action) {
    connect(field, &QDoubleSpinBox::valueChanged, this, [this, action](double value) {
        if (!writing())
            action(panel, value);
    });
    connect(slider, &QSlider::sliderReleased, this, [this, slider, action] {
        if (!writing())
            action(panel, slider->value() / kPanelSliderSteps);
    });
}

void VLDTabletPanelWindow::showPanelState() {
    const VLDTabletPanelState& state = panel.panelState();
    // If no item has this text, the pop-up keeps its present one.
    actionPopup->setCurrentText(QString::fromStdString(state.penAction));
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    // The pressure field is left out, as it takes no length unit. Decimals are set before the
    // values below, because a field rounds its value to the decimals it has.
    for (QDoubleSpinBox* field : {minField, maxField, pencilField, brushField}) {
        field->setDecimals(state.precision);
        field->setSuffix(unit);
    }
    setSlider(minSlider, state.penMinSliderMin, state.penMinSliderMax, state.penMin);
    minField->setValue(state.penMin);
    setSlider(maxSlider, state.penMaxSliderMin, state.penMaxSliderMax, state.penMax);
    maxField->setValue(state.penMax);
    // The slider covers pressures from 0 to 1 and the field goes up to 10, so 2.5 shows in the
    // field while the slider stops at 1.
    setSlider(pressureSlider, 0, 1, state.penPressure);
    pressureField->setValue(state.penPressure);
    setSlider(pencilSlider, state.fitSliderMin, state.fitSliderMax, state.pencilFit);
    pencilField->setValue(state.pencilFit);
    setSlider(brushSlider, state.fitSliderMin, state.fitSliderMax, state.brushFit);
    brushField->setValue(state.brushFit);
    pencilDynamicBox->setChecked(state.pencilDynamic);
    brushDynamicBox->setChecked(state.brushDynamic);
}
