/*
 * Builds the compact form of a shadow panel from rows and keeps it in step with the panel's state.
 * A table describes the number rows, and both the constructor and showPanelState walk it: the
 * first creates a slider or a field for each entry, the second writes its value. The widgets
 * array, indexed by row, links the two with placedWidgets, which pairs widgets and labels with
 * their places. Edits go to the panel's actions unless writing() says that the form itself is
 * being filled.
 */
#include "panels/ui/VLDShadowMiniWindow.h"

#include "panels/ui/VLDShadowPanelWindow.h"

#include "attributes/VLDShadow.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSlider>

#include <cmath>

namespace {

using ShadowRows = VLDShadowMini;
using ShadowState = VLDShadowPanelState;

// Room for typed values beyond the sliders' ranges; the panel's rules bound them.
constexpr double kMiniShadowEntryLimit = 100000;

// A number row: the field of the state it shows, the action it calls, and its slider's range.
struct ShadowMiniNumberRow {
    // Index into the window's widgets array; two entries with the same row would overwrite each
    // other's widget.
    ShadowRows::Row row;
    // Pointer to member, so that one loop can read any number: state.*row.shown gives the field
    // with its value, text and enabled flag.
    ShadowState::Field ShadowState::*shown;
    std::function<void(VLDShadowPanel&, double)> action;
    // The slider's range for the state; a text field's row has none.
    std::function<std::pair<double, double>(const ShadowState&, double)> range;
    // Digits after the point in a text field; setValue rounds to them, so with 0 an angle of 45.6
    // shows as 46.
    int decimals;
};

std::pair<double, double> shadowMiniRange(double low, double high) {
    return {low, high};
}

// The table is built at the first call and shared by later ones. A value appears twice, once as a
// slider and once as a text field with the same action, so both routes meet the same rules in the
// panel. An empty range, written {}, marks the text field. Ranges are functions because some
// depend on the state: the height ends at heightMax, and a coefficient's limits follow from its
// own value.
const std::vector<ShadowMiniNumberRow>& shadowMiniNumberRows() {
    using Range = std::function<std::pair<double, double>(const ShadowState&, double)>;
    const Range height = [](const ShadowState& s, double) { return shadowMiniRange(0, s.heightMax); };
    const Range blur = [](const ShadowState& s, double) { return shadowMiniRange(0, s.blurMax); };
    const Range angle = [](const ShadowState&, double) { return shadowMiniRange(0, 360); };
    const Range coefficient = [](const ShadowState&, double v) {
        return VLDShadowPanel::coefficientSliderRange(v);
    };
    const auto percent = [](double low, double high) -> Range {
        return [low, high](const ShadowState&, double) { return shadowMiniRange(low, high); };
    };
    // The index picks the coefficient and must match the state field beside it in the table: 0 is
    // m11, 1 is m12, 2 is m21 and 3 is m22.
    const auto coef = [](int index) {
        return [index](VLDShadowPanel& p, double v) { p.coefficientAction(index, v); };
    };
    static const std::vector<ShadowMiniNumberRow> rows = {
        {ShadowRows::kShadowHeightSlider, &ShadowState::height, &VLDShadowPanel::shadowHeightAction, height,
         2},
        {ShadowRows::kShadowAngleSlider, &ShadowState::angle, &VLDShadowPanel::shadowAngleAction, angle, 0},
        {ShadowRows::kShadowBlurRadiusSlider, &ShadowState::blur, &VLDShadowPanel::shadowBlurRadiusAction,
         blur, 2},
        {ShadowRows::kLinewidthOverlapSlider, &ShadowState::overlap, &VLDShadowPanel::linewidthOverlapAction,
         percent(50, 150), 1},
        {ShadowRows::kBloomPercentSlider, &ShadowState::bloom, &VLDShadowPanel::bloomPercentAction,
         percent(50, 200), 1},
        {ShadowRows::kEdgePercentSlider, &ShadowState::edge, &VLDShadowPanel::edgePercentAction,
         percent(0, 100), 1},
        {ShadowRows::kShadowHeightTextField,
         &ShadowState::height,
         &VLDShadowPanel::shadowHeightAction,
         {},
         2},
        {ShadowRows::kShadowAngleTextField, &ShadowState::angle, &VLDShadowPanel::shadowAngleAction, {}, 0},
        {ShadowRows::kShadowBlurRadiusTextField,
         &ShadowState::blur,
         &VLDShadowPanel::shadowBlurRadiusAction,
         {},
         2},
        {ShadowRows::kEdgePercentTextField, &ShadowState::edge, &VLDShadowPanel::edgePercentAction, {}, 1},
        {ShadowRows::kBloomPercentTextField, &ShadowState::bloom, &VLDShadowPanel::bloomPercentAction, {}, 1},
        {ShadowRows::kLinewidthOverlapTextField,
         &ShadowState::overlap,
         &VLDShadowPanel::linewidthOverlapAction,
         {},
         1},
        {ShadowRows::kM11Slider, &ShadowState::m11, coef(0), coefficient, 3},
        {ShadowRows::kM12Slider, &ShadowState::m12, coef(1), coefficient, 3},
        {ShadowRows::kM21Slider, &ShadowState::m21, coef(2), coefficient, 3},
        {ShadowRows::kM22Slider, &ShadowState::m22, coef(3), coefficient, 3},
        {ShadowRows::kPivotAngleSlider, &ShadowState::pivotAngle, &VLDShadowPanel::pivotAngleAction, angle,
         0},
        {ShadowRows::kPivotRadiusPercentSlider, &ShadowState::pivotRadius,
         &VLDShadowPanel::pivotRadiusPercentAction, percent(0, 130), 1},
        {ShadowRows::kM11TextField, &ShadowState::m11, coef(0), {}, 3},
        {ShadowRows::kM12TextField, &ShadowState::m12, coef(1), {}, 3},
        {ShadowRows::kM21TextField, &ShadowState::m21, coef(2), {}, 3},
        {ShadowRows::kM22TextField, &ShadowState::m22, coef(3), {}, 3},
        {ShadowRows::kPivotAngleTextField,
         &ShadowState::pivotAngle,
         &VLDShadowPanel::pivotAngleAction,
         {},
         0},
        {ShadowRows::kPivotRadiusPercentTextField,
         &ShadowState::pivotRadius,
         &VLDShadowPanel::pivotRadiusPercentAction,
         {},
         1},
    };
    return rows;
}

} // namespace

VLDShadowMiniWindow::VLDShadowMiniWindow(VLDShadowMini& owner) : VLDMiniFormWindow(owner), panel(owner) {
    // Each row below kRowCount needs a label in miniRows, as the pointer is dereferenced without a
    // test.
    for (std::size_t i = 0; i < ShadowRows::kRowCount; ++i)
        labels[i] = new VLDRowLabel(owner, *owner.miniRows().label(i), this);

    auto* on = new QCheckBox(this);
    connect(on, &QCheckBox::toggled, this, [this](bool checked) {
        if (!writing())
            panel.shadowOnAction(checked);
    });
    auto* affine = new QCheckBox(this);
    connect(affine, &QCheckBox::toggled, this, [this](bool checked) {
        if (!writing())
            panel.shadowAffineMatrixAction(checked);
    });
    auto* named = new QComboBox(this);
    connectNamedShadowsPopup(*named, panel, [this] { return writing(); });
    auto* method = new QComboBox(this);
    for (const std::string& name : VLDShadow::shadowMethodNameStrings())
        method->addItem(QString::fromStdString(name));
    connect(method, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.shadowMethodAction(title.toStdString());
    });
    // The order of these two items matters: showPanelState selects the graphic target as index 0
    // and the annotation target as index 1.
    auto* target = new QComboBox(this);
    for (const std::int32_t code :
         {VLDShadowPanel::kShadowTargetGraphic, VLDShadowPanel::kShadowTargetAnnotation})
        target->addItem(QString::fromStdString(VLDShadowPanel::shadowTargetName(code, true)));
    connect(target, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.shadowTargetAction(title.toStdString());
    });
    QPushButton* well = colorButton();
    connect(well, &QPushButton::clicked, this, [this] {
        // Cancelling the colour dialog returns an invalid colour, and the panel is then left
        // alone.
        const QColor picked = QColorDialog::getColor(Qt::gray, this, {}, QColorDialog::ShowAlphaChannel);
        if (picked.isValid())
            panel.shadowColorAction(platform::qt::colorFromQColor(picked));
    });
    // The array holds plain QWidget pointers, and showPanelState casts them back with static_cast,
    // so the kind of widget stored in a slot must match the cast there. Slots not set here come
    // from the number table; placedWidgets reads all kRowCount of them.
    widgets[ShadowRows::kShadowOnCheckbox] = on;
    widgets[ShadowRows::kShadowAffineCheckbox] = affine;
    widgets[ShadowRows::kNamedShadowsPopupButton] = named;
    widgets[ShadowRows::kShadowMethodPopupButton] = method;
    widgets[ShadowRows::kShadowTargetPopupButton] = target;
    widgets[ShadowRows::kShadowColorColorWell] = well;

    for (const ShadowMiniNumberRow& row : shadowMiniNumberRows()) {
        if (row.range) {
            auto* slider = new QSlider(Qt::Horizontal, this);
            // sliderReleased comes at the end of a drag, so the panel gets one action with the
            // final value instead of one for each step. A QSlider holds whole numbers, and the
            // division turns its position into the panel's value.
            connect(slider, &QSlider::sliderReleased, this, [this, slider, action = row.action] {
                if (!writing())
                    action(panel, slider->value() / kPanelSliderSteps);
            });
            widgets[row.row] = slider;
        } else {
            // The wide limits let a typed number reach the panel unclipped. The lower one,
            // -100000, also serves showPanelState as the position at which a text is shown.
            QDoubleSpinBox* field = numberField(-kMiniShadowEntryLimit, kMiniShadowEntryLimit, row.decimals);
            connect(field, &QDoubleSpinBox::valueChanged, this, [this, action = row.action](double value) {
                if (!writing())
                    action(panel, value);
            });
            widgets[row.row] = field;
        }
    }
}

VLDMiniFormWindow::Placed VLDShadowMiniWindow::placedWidgets() const {
    Placed placed;
    for (std::size_t i = 0; i < ShadowRows::kRowCount; ++i) {
        placed.emplace_back(widgets[i], panel.miniRows().control(i));
        placed.emplace_back(labels[i], panel.miniRows().label(i));
    }
    return placed;
}

// Needs writing() to be true throughout, since setChecked and setValue emit the signals that the
// constructor connected to the panel's actions.
void VLDShadowMiniWindow::showPanelState() {
    const ShadowState& state = panel.panelState();
    static_cast<QCheckBox*>(widgets[ShadowRows::kShadowOnCheckbox])->setChecked(state.on);
    auto* affine = static_cast<QCheckBox*>(widgets[ShadowRows::kShadowAffineCheckbox]);
    affine->setEnabled(state.affineEnabled);
    affine->setChecked(state.affineOn);
    showNamedShadowsPopup(*static_cast<QComboBox*>(widgets[ShadowRows::kNamedShadowsPopupButton]), state,
                          &builtNamedGeneration);
    auto* method = static_cast<QComboBox*>(widgets[ShadowRows::kShadowMethodPopupButton]);
    method->setEnabled(state.methodEnabled);
    // A method code without a name leaves the pop-up on its former item.
    if (const std::optional<std::string> name = VLDShadow::shadowMethodName(state.method, true))
        method->setCurrentText(QString::fromStdString(*name));
    auto* target = static_cast<QComboBox*>(widgets[ShadowRows::kShadowTargetPopupButton]);
    target->setEnabled(state.targetEnabled);
    target->setCurrentIndex(state.target == VLDShadowPanel::kShadowTargetAnnotation ? 1 : 0);
    auto* well = static_cast<QPushButton*>(widgets[ShadowRows::kShadowColorColorWell]);
    well->setEnabled(state.colorEnabled);
    showColor(well, state.color.get());
    for (const ShadowMiniNumberRow& row : shadowMiniNumberRows()) {
        const ShadowState::Field& value = state.*row.shown;
        QWidget* widget = widgets[row.row];
        widget->setEnabled(value.enabled);
        if (row.range) {
            auto* slider = static_cast<QSlider*>(widget);
            const auto [low, high] = row.range(state, value.value);
            // The range must come before the value, because setValue clips to the range in force.
            // If the maximum height grew from 20 to 50, a height of 30 set first would stop at 20.
            // A value outside the range leaves the knob at the end: an overlap of 180 stands at
            // 150.
            slider->setRange(panelSliderPosition(low), panelSliderPosition(high));
            slider->setValue(panelSliderPosition(value.value));
            continue;
        }
        auto* field = static_cast<QDoubleSpinBox*>(widget);
        // Qt shows the special text whenever the value equals the minimum, so a text left from the
        // last refresh is removed before the number is written.
        field->setSpecialValueText({});
        field->setValue(value.value);
        // A number that does not apply shows its text instead.
        if (!value.text.empty()) {
            field->setSpecialValueText(QString::fromStdString(value.text));
            // Going to the minimum makes Qt display the text in place of -100000. This emits
            // valueChanged with -100000, which the writing() test has to hold back from the panel.
            field->setValue(field->minimum());
        }
    }
    placeRows();
}
