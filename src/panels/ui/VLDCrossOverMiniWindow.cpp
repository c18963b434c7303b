/*
 * Builds a compact crossover form from the owner's row list and ties its widgets to the panel's
 * actions. An edit travels from a widget's signal to an action on the panel, and the panel's state
 * comes back through showPanelState. The writing() test in the handlers keeps the second path from
 * starting the first again. Style titles and pop-up display are borrowed from
 * VLDCrossOverPanelWindow, so both forms list and show styles alike.
 */
#include "panels/ui/VLDCrossOverMiniWindow.h"

#include "panels/ui/VLDCrossOverPanelWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

using CrossOverMiniForm = VLDCrossOverMini;

// The window keeps a plain reference to the owner, so the owner must outlive it.
VLDCrossOverMiniWindow::VLDCrossOverMiniWindow(VLDCrossOverMini& owner)
    : VLDMiniFormWindow(owner, kTallFormHeight), panel(owner) {
    // The widgets must exist before the lookups by row tag that follow.
    makeRowWidgets(owner.rows());
    QComboBox* style = popUpRow(CrossOverMiniForm::kStyleRow);
    VLDCrossOverPanelWindow::fillStylePopUp(style);
    connect(style, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.styleCrossOverPopupAction(title.toStdString());
    });
    fillNamePopUp(popUpRow(CrossOverMiniForm::kDirectionRow), VLDCrossOver::allNamesDirectionCrossOver(),
                  [this](const std::string& title) { panel.directionCrossOverPopupAction(title); });
    fillNamePopUp(popUpRow(CrossOverMiniForm::kPositionModeRow), VLDCrossOver::allNamesPositionCrossOver(),
                  [this](const std::string& title) { panel.positionCrossOverPopupAction(title); });
    // setChecked emits toggled as well as a click does, so writing() is what tells a refresh from
    // the user.
    connect(checkboxRow(CrossOverMiniForm::kActiveRow), &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.activeCrossOverCheckboxAction(on);
    });
    connect(checkboxRow(CrossOverMiniForm::kIncludeOtherLayersRow), &QCheckBox::toggled, this,
            [this](bool on) {
                if (!writing())
                    panel.includeOtherLayersCrossOverCheckboxAction(on);
            });
    // This field hands its raw text to the panel, while its slider hands over a number through a
    // different action.
    QLineEdit* across = textRow(CrossOverMiniForm::kPositionTextRow);
    connect(across, &QLineEdit::editingFinished, this, [this, across] {
        // editingFinished can come on Return and again when focus leaves. After typing 40 and
        // Return the flag is set, so "40" is sent once; leaving the field then finds the flag
        // cleared and sends nothing.
        if (!writing() && across->isModified()) {
            across->setModified(false);
            panel.acrossPositionCrossOverValueAction(across->text().toStdString());
        }
    });
    const auto refresh = [this] { panel.queueSyncPanel(); };
    const auto isWriting = [this] { return writing(); };
    connectNumericField(
        textRow(CrossOverMiniForm::kLengthTextRow), this, isWriting,
        [this](double v) { panel.lengthSizeCrossOverValueAction(v); }, refresh);
    connectNumericField(
        textRow(CrossOverMiniForm::kHeightTextRow), this, isWriting,
        [this](double v) { panel.heightSizeCrossOverValueAction(v); }, refresh);
    // Length and height use the same action for slider and field; only the position slider has its
    // own. The pointers name members of the base panel and are applied to the compact one.
    const struct {
        std::int32_t tag;
        void (VLDCrossOverPanel::*action)(double);
    } sliders[] = {
        {CrossOverMiniForm::kPositionSliderRow, &VLDCrossOverPanel::acrossPositionCrossOverSliderAction},
        {CrossOverMiniForm::kLengthSliderRow, &VLDCrossOverPanel::lengthSizeCrossOverValueAction},
        {CrossOverMiniForm::kHeightSliderRow, &VLDCrossOverPanel::heightSizeCrossOverValueAction},
    };
    for (const auto& row : sliders) {
        QSlider* slider = sliderRow(row.tag);
        // Copied out of the local table, which is gone by the time the slider is released.
        const auto action = row.action;
        // Acting on release gives the panel one change for a whole drag instead of one for each
        // step.
        connect(slider, &QSlider::sliderReleased, this, [this, slider, action] {
            if (!writing())
                (panel.*action)(slider->value() / kPanelSliderSteps);
        });
    }
}

void VLDCrossOverMiniWindow::showPanelState() {
    const VLDCrossOverPanelState& state = panel.panelState();
    QCheckBox* active = checkboxRow(CrossOverMiniForm::kActiveRow);
    active->setChecked(state.active);
    active->setEnabled(state.activeEnabled);
    QCheckBox* include = checkboxRow(CrossOverMiniForm::kIncludeOtherLayersRow);
    include->setChecked(state.include);
    include->setEnabled(state.includeEnabled);
    VLDCrossOverPanelWindow::showCrossOverChoice(popUpRow(CrossOverMiniForm::kStyleRow), state.style, true);
    VLDCrossOverPanelWindow::showCrossOverChoice(popUpRow(CrossOverMiniForm::kDirectionRow), state.direction,
                                                 state.directionEnabled);
    VLDCrossOverPanelWindow::showCrossOverChoice(popUpRow(CrossOverMiniForm::kPositionModeRow),
                                                 state.position, state.positionEnabled);
    showFieldWithSlider(textRow(CrossOverMiniForm::kPositionTextRow),
                        sliderRow(CrossOverMiniForm::kPositionSliderRow), state.across);
    showFieldWithSlider(textRow(CrossOverMiniForm::kLengthTextRow),
                        sliderRow(CrossOverMiniForm::kLengthSliderRow), state.length);
    showFieldWithSlider(textRow(CrossOverMiniForm::kHeightTextRow),
                        sliderRow(CrossOverMiniForm::kHeightSliderRow), state.height);
    // Rows are placed last, after the controls have taken their new contents and enabling.
    placeRows();
}
