/*
 * Lays out the connector settings as one form and ties each control to a panel action. Edits go to
 * the panel, and showPanelState writes the resulting state back into the controls. The two numeric
 * settings share numberRow, which makes a field and a slider drive the same action.
 */
#include "panels/ui/VLDConnectorPanelWindow.h"

#include "attributes/VLDConnectorSpec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

VLDConnectorPanelWindow::VLDConnectorPanelWindow(VLDConnectorPanel& owner)
    : VLDPanelWindow(owner), panel(owner), rangeField(new QLineEdit(this)),
      rangeSlider(new QSlider(Qt::Horizontal, this)), dynamicBox(new QCheckBox(localized("Dynamic"), this)),
      resolutionPopUp(new QComboBox(this)), centerBox(new QCheckBox(localized("Connect Center"), this)),
      joinPopUp(new QComboBox(this)), joinRadiusField(new QLineEdit(this)),
      joinRadiusSlider(new QSlider(Qt::Horizontal, this)) {
    setWindowTitle(QString::fromStdString(panel.panelNameForMenu()));
    // The list of names comes from VLDConnectorSpec, and the chosen title itself is the value sent
    // to the panel.
    fillNamePopUp(resolutionPopUp, VLDConnectorSpec::allNamesForConnectionResolution(),
                  [this](const std::string& title) { panel.connectorResolutionPopupAction(title); });
    fillNamePopUp(joinPopUp, VLDConnectorSpec::allNamesForOrthogonalJoin(),
                  [this](const std::string& title) { panel.orthogonalJoinPopupAction(title); });

    auto* form = new QFormLayout(this);
    form->addRow(localized("Range:"),
                 numberRow(rangeField, rangeSlider, &VLDConnectorPanel::connectorRangeAction));
    form->addRow(dynamicBox);
    form->addRow(localized("Resolution:"), resolutionPopUp);
    form->addRow(centerBox);
    form->addRow(localized("Corner:"), joinPopUp);
    form->addRow(localized("Radius:"),
                 numberRow(joinRadiusField, joinRadiusSlider, &VLDConnectorPanel::joinRadiusAction));
    auto* help = new QPushButton(localized("Help"), this);
    connect(help, &QPushButton::clicked, this, [this] { panel.connectorHelpAction(); });
    form->addRow(help);

    // toggled also fires when showPanelState sets the box, so without the writing() test a refresh
    // would send the state back as an edit.
    connect(dynamicBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.dynamicTargetAction(on);
    });
    connect(centerBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.connectCenterAction(on);
    });
}

// Puts a slider and its field on one line, both calling the same action. The action takes the
// panel as its first argument, so a pointer to a panel method can be passed directly. The handlers
// keep their own copies of it, as the parameter ends with this call. The returned layout has no
// parent until the form adds it.
QLayout* VLDConnectorPanelWindow::numberRow(QLineEdit* field, QSlider* slider,
                                            std::function<void(VLDConnectorPanel&, double)> action) {
    auto* line = new QHBoxLayout();
    line->addWidget(slider);
    line->addWidget(field);
    connectNumericField(
        field, this, [this] { return writing(); }, [this, action](double value) { action(panel, value); },
        [this] { controlsDidChange(); });
    // Sends one value per drag, when the handle is released, scaled down from slider steps.
    connect(slider, &QSlider::sliderReleased, this, [this, slider, action] {
        if (!writing())
            action(panel, slider->value() / kPanelSliderSteps);
    });
    return line;
}

void VLDConnectorPanelWindow::showPanelState() {
    const VLDConnectorPanelState& state = panel.panelState();
    showFieldWithSlider(rangeField, rangeSlider, state.range);
    dynamicBox->setChecked(state.dynamicTarget);
    resolutionPopUp->setCurrentText(QString::fromStdString(state.resolution));
    centerBox->setChecked(state.connectCenter);
    // Unlike the corner controls below, this box shows the state's value even while it is
    // disabled.
    centerBox->setEnabled(state.connectCenterEnabled);
    // Disabled corner controls keep what they last showed.
    if (state.joinEnabled)
        joinPopUp->setCurrentText(QString::fromStdString(state.orthogonalJoin));
    joinPopUp->setEnabled(state.joinEnabled);
    // With joins off, the field and slider are only disabled, so a radius shown earlier stays
    // readable; showFieldWithSlider would replace it with the state's value.
    if (state.joinEnabled) {
        showFieldWithSlider(joinRadiusField, joinRadiusSlider, state.joinRadius);
    } else {
        joinRadiusField->setEnabled(false);
        joinRadiusSlider->setEnabled(false);
    }
}
