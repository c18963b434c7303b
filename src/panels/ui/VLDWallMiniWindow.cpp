/*
 * Puts the wall settings into a compact form whose row widgets come from the base class and are
 * looked up by tag. The constructor connects the rows to actions of the panel, and showPanelState
 * copies the panel's state into them. Signals that arrive while writing() is true are not passed
 * on, so filling the form does not edit the walls.
 */
#include "panels/ui/VLDWallMiniWindow.h"

#include "attributes/VLDWallSpec.h"
#include "foundation/VLDNumberStrings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <functional>
#include <string_view>

namespace {

using WallMiniForm = VLDWallMini;

// Ties the tag of a pop-up row to the function that lists its names and the panel action that
// takes the chosen name.
struct WallNamedRow {
    std::int32_t tag;
    const std::vector<std::string>& (*names)();
    void (VLDWallSpecPanel::*action)(std::string_view);
};

// On a pop-up that is not editable, a name matching none of the items leaves the former choice
// standing.
void showWallRowChoice(QComboBox* popUp, const std::string& name, bool enabled) {
    popUp->setCurrentText(QString::fromStdString(name));
    popUp->setEnabled(enabled);
}

} // namespace

VLDWallMiniWindow::VLDWallMiniWindow(VLDWallMini& owner)
    : VLDMiniFormWindow(owner, kTallFormHeight), panel(owner) {
    // The widgets must exist before anything below, since popUpRow, textRow, sliderRow and
    // checkboxRow fetch them by tag.
    makeRowWidgets(owner.rows());
    // Three rows share the match names and four share the corner names, and all the actions have
    // the same signature. A wrong pairing would still compile and would change another setting.
    const WallNamedRow named[] = {
        {WallMiniForm::kStartMatchRow, &VLDWallSpec::wallMatchStyleNameStrings,
         &VLDWallSpecPanel::startWallMatchAction},
        {WallMiniForm::kNodesMatchRow, &VLDWallSpec::wallMatchStyleNameStrings,
         &VLDWallSpecPanel::nodesWallMatchAction},
        {WallMiniForm::kEndMatchRow, &VLDWallSpec::wallMatchStyleNameStrings,
         &VLDWallSpecPanel::endWallMatchAction},
        {WallMiniForm::kDimensionRow, &VLDWallSpec::wallDimensionNameStrings,
         &VLDWallSpecPanel::dimensionWallAction},
        {WallMiniForm::kStartLeftCornerRow, &VLDWallSpec::WallCornerShapeNameStrings,
         &VLDWallSpecPanel::startLeftWallMateAction},
        {WallMiniForm::kEndLeftCornerRow, &VLDWallSpec::WallCornerShapeNameStrings,
         &VLDWallSpecPanel::endLeftWallMateAction},
        {WallMiniForm::kStartRightCornerRow, &VLDWallSpec::WallCornerShapeNameStrings,
         &VLDWallSpecPanel::startRightWallMateAction},
        {WallMiniForm::kEndRightCornerRow, &VLDWallSpec::WallCornerShapeNameStrings,
         &VLDWallSpecPanel::endRightWallMateAction},
    };
    for (const WallNamedRow& row : named) {
        // The bound callback keeps a pointer to the panel, so the panel has to outlive this
        // window's pop-ups. The cast matches the class whose members the table points to.
        fillNamePopUp(popUpRow(row.tag), row.names(),
                      std::bind_front(row.action, static_cast<VLDWallSpecPanel*>(&panel)));
    }
    QLineEdit* thickness = textRow(WallMiniForm::kThicknessRow);
    // The text goes over as typed, because the field also carries the unit name; reading the
    // number is left to the panel.
    connect(thickness, &QLineEdit::editingFinished, this, [this, thickness] {
        if (!writing())
            panel.wallThicknessAction(thickness->text().toStdString());
    });
    QLineEdit* miter = textRow(WallMiniForm::kMiterTextRow);
    connect(miter, &QLineEdit::editingFinished, this, [this, miter] {
        // An empty field or one with letters sets read to false, and no limit is sent.
        bool read = false;
        const double value = miter->text().toDouble(&read);
        if (!writing() && read)
            panel.miterLimitAction(value);
    });
    QSlider* miterSlider = sliderRow(WallMiniForm::kMiterSliderRow);
    // Dragging sends one limit, at release, and always a whole number, as a QSlider holds
    // integers.
    connect(miterSlider, &QSlider::sliderReleased, this, [this, miterSlider] {
        if (!writing())
            panel.miterLimitAction(miterSlider->value());
    });
    // toggled also fires when showPanelState calls setChecked, which is why the writing() test is
    // needed here.
    connect(checkboxRow(WallMiniForm::kAutoMateRow), &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.autoMateAction(on);
    });
}

void VLDWallMiniWindow::showPanelState() {
    const VLDWallSpecPanelState& state = panel.panelState();
    textRow(WallMiniForm::kThicknessRow)
        ->setText(
            QString::fromStdString(fieldNumberText(state.wallThickness) + " " + state.thicknessUnitName));
    textRow(WallMiniForm::kMiterTextRow)->setText(QString::fromStdString(fieldNumberText(state.miterLimit)));
    QSlider* miterSlider = sliderRow(WallMiniForm::kMiterSliderRow);
    // The range is set first because setValue clamps to it. The casts drop fractions: a limit of
    // 7.8 puts the slider at 7, while the text row is filled from the unrounded limit.
    miterSlider->setRange(static_cast<int>(state.miterSliderMin), static_cast<int>(state.miterSliderMax));
    miterSlider->setValue(static_cast<int>(state.miterLimit));
    checkboxRow(WallMiniForm::kAutoMateRow)->setChecked(state.autoMate);
    showWallRowChoice(popUpRow(WallMiniForm::kStartMatchRow), state.startMatch, state.startMatchEnabled);
    showWallRowChoice(popUpRow(WallMiniForm::kNodesMatchRow), state.nodesMatch, state.nodesMatchEnabled);
    showWallRowChoice(popUpRow(WallMiniForm::kEndMatchRow), state.endMatch, state.endMatchEnabled);
    // This choice has no flag in the state and stays enabled.
    showWallRowChoice(popUpRow(WallMiniForm::kDimensionRow), state.dimension, true);
    // Both corners at one end of the wall share a flag, so they are enabled or disabled together.
    showWallRowChoice(popUpRow(WallMiniForm::kStartLeftCornerRow), state.startLeftCorner,
                      state.startCornersEnabled);
    showWallRowChoice(popUpRow(WallMiniForm::kStartRightCornerRow), state.startRightCorner,
                      state.startCornersEnabled);
    showWallRowChoice(popUpRow(WallMiniForm::kEndLeftCornerRow), state.endLeftCorner,
                      state.endCornersEnabled);
    showWallRowChoice(popUpRow(WallMiniForm::kEndRightCornerRow), state.endRightCorner,
                      state.endCornersEnabled);
    placeRows();
}
