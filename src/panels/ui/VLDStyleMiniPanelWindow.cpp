/*
 * Runs the compact style form: it creates one widget for each control place and one label for each
 * row, and passes edits to the style panel's actions. The fill, line and pop-up controls are wired
 * and refreshed by connectStyleControls and showStyleControls, while width and miter limit, each
 * with a slider and a field, are handled here. The slider and the field of a pair call the same
 * panel action. showPanelState writes the state into the widgets and then places the rows.
 */
#include "panels/ui/VLDStyleMiniPanelWindow.h"

#include "panels/ui/VLDStylePanelWindow.h"

#include "attributes/VLDGraphicStyle.h"
#include "panels/VLDControlSet.h"

#include "platform/Color.h"
#include "platform/View.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

using StyleMini = VLDStyleMiniPanel;

} // namespace

VLDStyleMiniPanelWindow::VLDStyleMiniPanelWindow(VLDStyleMiniPanel& owner)
    : VLDMiniFormWindow(owner), panel(owner), fillBox(new QCheckBox(this)), fillWell(colorButton()),
      lineBox(new QCheckBox(this)), lineWell(colorButton()), widthSlider(new QSlider(Qt::Horizontal, this)),
      windingPopup(new QComboBox(this)), joinPopup(new QComboBox(this)), capPopup(new QComboBox(this)),
      positionPopup(new QComboBox(this)), widthField(numberField(0, kTypedLengthLimit, 2)),
      miterSlider(new QSlider(Qt::Horizontal, this)), miterField(numberField(0, 1000, 0)) {
    // The order must match the Control enum, because controlWidget and placedWidgets index this
    // array by its values.
    widgets = {fillBox,   fillWell, lineBox,       lineWell,   widthSlider, windingPopup,
               joinPopup, capPopup, positionPopup, widthField, miterSlider, miterField};
    for (int i = 0; i < StyleMini::kRowCount; ++i)
        labelWidgets[i] = new VLDRowLabel(owner, *owner.rowLabel(i), this);
    // The wells take the width of their places in the panel's form, with fractions cut off, so
    // those places must exist before the window is built.
    fillWell->setFixedWidth(static_cast<int>(owner.control(StyleMini::kFillColorWell)->frame().size.width));
    lineWell->setFixedWidth(static_cast<int>(owner.control(StyleMini::kLineColorWell)->frame().size.width));

    connectStyleControls(
        *this, panel,
        {fillBox, fillWell, lineBox, lineWell, joinPopup, capPopup, positionPopup, windingPopup},
        [this] { return writing(); });
    // sliderReleased comes once at the end of a drag, so a drag makes one width change instead of
    // one for each step.
    connect(widthSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.lineWidthTextFieldAction(widthSlider->value() / kPanelSliderSteps);
    });
    connect(widthField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.lineWidthTextFieldAction(value);
    });
    // The miter slider counts in whole units of the limit, so its position needs no scaling.
    connect(miterSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.miterLimitTextFieldAction(miterSlider->value());
    });
    connect(miterField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.miterLimitTextFieldAction(value);
    });
}

VLDMiniFormWindow::Placed VLDStyleMiniPanelWindow::placedWidgets() const {
    Placed placed;
    // Pairs each widget with the panel's control of the same index, then each label with its row.
    for (int i = 0; i < StyleMini::kControlCount; ++i)
        placed.emplace_back(widgets[i], panel.control(static_cast<StyleMini::Control>(i)));
    for (int i = 0; i < StyleMini::kRowCount; ++i)
        placed.emplace_back(labelWidgets[i], panel.rowLabel(i));
    return placed;
}

void VLDStyleMiniPanelWindow::showPanelState() {
    const VLDStylePanelState& state = panel.panelState();
    showStyleControls(
        {fillBox, fillWell, lineBox, lineWell, joinPopup, capPopup, positionPopup, windingPopup}, state);
    widthSlider->setEnabled(state.lineWidthEnabled);
    // The range is set before the value, since a slider clamps its value to the range it has at
    // that moment.
    widthSlider->setRange(panelSliderPosition(state.lineWidthMin), panelSliderPosition(state.lineWidthMax));
    widthSlider->setValue(panelSliderPosition(state.lineWidth));
    widthField->setDecimals(state.precision);
    widthField->setSuffix(QStringLiteral(" ") + QString::fromStdString(state.unitName));
    widthField->setEnabled(state.lineWidthEnabled);
    widthField->setValue(state.lineWidth);
    miterSlider->setEnabled(state.miterLimitEnabled);
    miterSlider->setRange(static_cast<int>(VLDStylePanel::kMinMiterLimit),
                          static_cast<int>(VLDStylePanel::kMiterLimitSliderMax));
    // The slider drops the fraction, so 10.7 stands at 10. A limit outside its range rests at the
    // nearer end.
    miterSlider->setValue(static_cast<int>(state.miterLimit));
    miterField->setEnabled(state.miterLimitEnabled);
    miterField->setValue(state.miterLimit);
    placeRows();
}
