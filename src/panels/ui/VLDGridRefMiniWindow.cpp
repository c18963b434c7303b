/*
 * Fills a compact form with rows for the reference position and its across and down percentages,
 * and keeps them in step with the panel. The constructor routes what the user does in the rows to
 * the panel's actions; showPanelState goes the other way and copies the panel's state into the
 * same rows. Writing a row from code can look like an edit, so the slider handlers test writing()
 * and the text rows are given the same test.
 */
#include "panels/ui/VLDGridRefMiniWindow.h"

#include "panels/ui/VLDPanelWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QStandardItemModel>

#include <cmath>

namespace {

// The percentages the rows show, as the full form's fields write them.
QString percentText(double percent) {
    return QString::number(percent, 'f', 1);
}

} // namespace

VLDGridRefMiniWindow::VLDGridRefMiniWindow(VLDGridRefMini& owner) : VLDMiniFormWindow(owner), panel(owner) {
    makeRowWidgets(owner.rows());
    fillNamePopUp(popUpRow(VLDGridRefMini::kPositionRow), VLDGridRef::gridRefPositions(),
                  [this](const std::string& title) { panel.gridRefPositionAction(title); });
    const struct {
        std::int32_t slider;
        std::int32_t text;
        void (VLDGridRefPanel::*action)(double);
    } percents[] = {
        {VLDGridRefMini::kAcrossSliderRow, VLDGridRefMini::kAcrossTextRow, &VLDGridRefPanel::xGridRefPercentAction},
        {VLDGridRefMini::kDownSliderRow, VLDGridRefMini::kDownTextRow, &VLDGridRefPanel::yGridRefPercentAction},
    };
    const auto isWriting = [this] { return writing(); };
    const auto refresh = [this] { panel.queueSyncPanel(); };
    for (const auto& row : percents) {
        // Copied out of the table because percents ends with the constructor, while the handlers
        // run long after it.
        const auto action = row.action;
        QSlider* slider = sliderRow(row.slider);
        slider->setRange(0, 100);
        // A drag sends one action, when the handle is let go, not one for each value it passes.
        connect(slider, &QSlider::sliderReleased, this, [this, slider, action] {
            if (!writing())
                (panel.*action)(slider->value());
        });
        connectNumericField(
            textRow(row.text), this, isWriting, [this, action](double value) { (panel.*action)(value); },
            refresh);
    }
}

void VLDGridRefMiniWindow::showPanelState() {
    const VLDGridRefPanelState& state = panel.panelState();
    QComboBox* positions = popUpRow(VLDGridRefMini::kPositionRow);
    positions->setCurrentText(QString::fromStdString(state.positionName));
    // A combo box has no switch for a single item, so these two are greyed through its item model;
    // a title that is not found gives -1 and is passed over.
    for (const char* pathPosition : {"First Point", "Last Point"}) {
        const int index = positions->findText(localized(pathPosition));
        if (auto* model = qobject_cast<QStandardItemModel*>(positions->model()); model && index >= 0)
            model->item(index)->setEnabled(state.pathPositionsEnabled);
    }
    const struct {
        std::int32_t slider;
        std::int32_t text;
        double percent;
    } percents[] = {
        {VLDGridRefMini::kAcrossSliderRow, VLDGridRefMini::kAcrossTextRow, state.acrossPercent},
        {VLDGridRefMini::kDownSliderRow, VLDGridRefMini::kDownTextRow, state.downPercent},
    };
    for (const auto& row : percents) {
        QSlider* slider = sliderRow(row.slider);
        // The slider holds whole numbers, the text one decimal: 33.46 puts the slider at 33 and
        // the text at 33.5.
        slider->setValue(static_cast<int>(std::lround(row.percent)));
        slider->setEnabled(state.pointEnabled);
        QLineEdit* text = textRow(row.text);
        text->setText(percentText(row.percent));
        text->setEnabled(state.pointEnabled);
    }
    placeRows();
}
