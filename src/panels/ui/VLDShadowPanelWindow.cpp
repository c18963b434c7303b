#include "panels/ui/VLDShadowPanelWindow.h"

#include "attributes/VLDShadow.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>

#include <functional>

namespace {

// Room for typed values beyond the sliders' ranges; the panel's rules bound them.
constexpr double kShadowEntryLimit = 100000;

} // namespace

VLDShadowPanelWindow::VLDShadowPanelWindow(VLDShadowPanel& owner)
    : VLDPanelWindow(owner), panel(owner), onBox(new QCheckBox(localized("Shadow"), this)),
      methodPopup(new QComboBox(this)), targetPopup(new QComboBox(this)), colorWell(colorButton()),
      affineBox(new QCheckBox(localized("Affine"), this)) {
    for (const std::string& name : VLDShadow::shadowMethodNameStrings())
        methodPopup->addItem(QString::fromStdString(name));
    for (const std::int32_t target :
         {VLDShadowPanel::kShadowTargetGraphic, VLDShadowPanel::kShadowTargetAnnotation})
        targetPopup->addItem(QString::fromStdString(VLDShadowPanel::shadowTargetName(target, true)));

    auto* form = new QFormLayout(this);
    form->addRow(onBox);
    form->addRow(localized("Target:"), targetPopup);
    form->addRow(localized("Method:"), methodPopup);
    form->addRow(localized("Color:"), colorWell);

    using State = VLDShadowPanelState;
    struct Row {
        const char* title;
        State::Field State::*shown;
        int decimals;
        std::function<void(VLDShadowPanel&, double)> action;
    };
    const Row rows[] = {
        {"Height:", &State::height, 2, &VLDShadowPanel::shadowHeightAction},
        {"Angle:", &State::angle, 0, &VLDShadowPanel::shadowAngleAction},
        {"Blur:", &State::blur, 2, &VLDShadowPanel::shadowBlurRadiusAction},
        {"Bloom:", &State::bloom, 1, &VLDShadowPanel::bloomPercentAction},
        {"Edge:", &State::edge, 1, &VLDShadowPanel::edgePercentAction},
        {"Overlap:", &State::overlap, 1, &VLDShadowPanel::linewidthOverlapAction},
        {"m11:", &State::m11, 3, [](VLDShadowPanel& p, double v) { p.coefficientAction(0, v); }},
        {"m12:", &State::m12, 3, [](VLDShadowPanel& p, double v) { p.coefficientAction(1, v); }},
        {"m21:", &State::m21, 3, [](VLDShadowPanel& p, double v) { p.coefficientAction(2, v); }},
        {"m22:", &State::m22, 3, [](VLDShadowPanel& p, double v) { p.coefficientAction(3, v); }},
        {"Pivot Angle:", &State::pivotAngle, 0, &VLDShadowPanel::pivotAngleAction},
        {"Pivot Radius:", &State::pivotRadius, 1, &VLDShadowPanel::pivotRadiusPercentAction},
    };
    for (const Row& row : rows) {
        if (row.shown == &State::m11)
            form->addRow(affineBox);
        QDoubleSpinBox* field = numberField(-kShadowEntryLimit, kShadowEntryLimit, row.decimals);
        form->addRow(localized(row.title), field);
        fields.push_back({field, row.shown});
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, action = row.action](double value) {
            if (!writing())
                action(panel, value);
        });
    }
    for (const State::Field State::*percent :
         {&State::bloom, &State::edge, &State::overlap, &State::pivotRadius})
        for (const NumberRow& row : fields)
            if (row.shown == percent)
                row.field->setSuffix(QStringLiteral(" %"));

    connect(onBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.shadowOnAction(on);
    });
    connect(affineBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.shadowAffineMatrixAction(on);
    });
    connect(methodPopup, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.shadowMethodAction(title.toStdString());
    });
    connect(colorWell, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(Qt::gray, this, {}, QColorDialog::ShowAlphaChannel);
        if (picked.isValid())
            panel.shadowColorAction(platform::qt::colorFromQColor(picked));
    });
}

void VLDShadowPanelWindow::showPanelState() {
    const VLDShadowPanelState& state = panel.panelState();
    onBox->setChecked(state.on);
    targetPopup->setEnabled(state.targetEnabled);
    targetPopup->setCurrentIndex(state.target == VLDShadowPanel::kShadowTargetAnnotation ? 1 : 0);
    methodPopup->setEnabled(state.methodEnabled);
    if (const std::optional<std::string> name = VLDShadow::shadowMethodName(state.method, true))
        methodPopup->setCurrentText(QString::fromStdString(*name));
    colorWell->setEnabled(state.colorEnabled);
    showColor(colorWell, state.color.get());
    affineBox->setEnabled(state.affineEnabled);
    affineBox->setChecked(state.affineOn);
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    for (const NumberRow& row : fields) {
        const VLDShadowPanelState::Field& value = state.*row.shown;
        if (row.shown == &VLDShadowPanelState::height || row.shown == &VLDShadowPanelState::blur) {
            row.field->setDecimals(state.precision);
            row.field->setSuffix(unit);
        }
        row.field->setEnabled(value.enabled);
        row.field->setSpecialValueText({});
        row.field->setValue(value.value);
        // A number that does not apply shows its text instead.
        if (!value.text.empty()) {
            row.field->setSpecialValueText(QString::fromStdString(value.text));
            row.field->setValue(row.field->minimum());
        }
    }
}
