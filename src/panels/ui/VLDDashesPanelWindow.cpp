#include "panels/ui/VLDDashesPanelWindow.h"

#include "panels/VLDDashesPanel.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace {

// More pairs than anyone draws.
constexpr int kMaxPairs = 99;

} // namespace

VLDDashesPanelWindow::VLDDashesPanelWindow(VLDDashesPanel& owner)
    : VLDPanelWindow(owner), panel(owner), dashBox(new QCheckBox(localized("Dash"), this)),
      namePopup(new QComboBox(this)), pairsField(new QSpinBox(this)), sequenceField(new QSpinBox(this)),
      lengthField(numberField(0, kTypedLengthLimit, 1)), spaceField(numberField(0, kTypedLengthLimit, 1)),
      startField(numberField(0, 100, 0)), spaceColorBox(new QCheckBox(localized("Color Spaces"), this)),
      spaceColorWell(colorButton()) {
    pairsField->setRange(1, kMaxPairs);
    pairsField->setKeyboardTracking(false);
    sequenceField->setRange(0, kMaxPairs + 1);
    sequenceField->setKeyboardTracking(false);
    startField->setSuffix(QStringLiteral(" %"));

    auto* form = new QFormLayout(this);
    form->addRow(dashBox);
    form->addRow(localized("Pattern:"), namePopup);
    form->addRow(localized("Dashes:"), pairsField);
    form->addRow(localized("Sequence:"), sequenceField);
    form->addRow(localized("Length:"), lengthField);
    form->addRow(localized("Space:"), spaceField);
    form->addRow(localized("Start:"), startField);
    form->addRow(spaceColorBox, spaceColorWell);
    connectControls();
}

void VLDDashesPanelWindow::connectControls() {
    connect(dashBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.dashCheckboxAction(on);
    });
    connect(namePopup, &QComboBox::activated, this, [this](int index) {
        if (writing())
            return;
        if (index == kNoneItem)
            panel.turnOffDashAction();
        else if (index == kCustomItem)
            panel.turnOnDashAction();
        else if (index >= kFirstNameItem)
            panel.setNamedPattern(namePopup->itemData(index).toString().toStdString());
    });
    connect(pairsField, &QSpinBox::valueChanged, this, [this](int pairs) {
        if (!writing())
            panel.dashDashesAction(pairs);
    });
    connect(sequenceField, &QSpinBox::valueChanged, this, [this](int sequence) {
        if (!writing())
            panel.dashSequenceAction(sequence);
    });
    connect(lengthField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.dashLengthTextAction(value);
    });
    connect(spaceField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.dashSpaceTextAction(value);
    });
    connect(startField, &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        if (!writing())
            panel.dashStartAction(percent);
    });
    connect(spaceColorBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.useSpaceColorAction(on);
    });
    connect(spaceColorWell, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(Qt::gray, this, {}, QColorDialog::ShowAlphaChannel);
        if (picked.isValid())
            panel.spaceColorAction(platform::qt::colorFromQColor(picked));
    });
}

void VLDDashesPanelWindow::showPanelState() {
    const VLDDashesPanelState& state = panel.panelState();
    dashBox->setChecked(state.dash);
    namePopup->clear();
    namePopup->addItem(localized("None"));
    namePopup->addItem(localized("Custom"));
    namePopup->insertSeparator(kFirstNameItem - 1);
    for (const std::string& name : state.names)
        namePopup->addItem(localized(name), QString::fromStdString(name));
    switch (state.nameChoice) {
    case VLDDashesPanelState::NameChoice::none:
        namePopup->setCurrentIndex(kNoneItem);
        break;
    case VLDDashesPanelState::NameChoice::custom:
        namePopup->setCurrentIndex(kCustomItem);
        break;
    case VLDDashesPanelState::NameChoice::named:
        namePopup->setCurrentIndex(kFirstNameItem + static_cast<int>(state.namedIndex));
        break;
    }
    pairsField->setValue(static_cast<int>(state.pairs));
    sequenceField->setValue(static_cast<int>(state.sequence));
    sequenceField->setEnabled(state.sequenceEnabled);
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    for (QDoubleSpinBox* field : {lengthField, spaceField}) {
        field->setDecimals(state.precision);
        field->setSuffix(unit);
    }
    lengthField->setValue(state.dashLength);
    spaceField->setValue(state.spaceLength);
    startField->setValue(state.startPercent);
    spaceColorBox->setChecked(state.useSpaceColor);
    showColor(spaceColorWell, state.spaceColor.get());
}
