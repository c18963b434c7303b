#include "panels/ui/VLDArrowMiniWindow.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDNumberStrings.h"
#include "panels/VLDControlSet.h"
#include "panels/ui/VLDArrowPanelWindow.h"
#include "panels/ui/VLDWillPopUpComboBox.h"

#include "platform/Color.h"
#include "platform/View.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <cmath>

namespace {

using Mini = VLDArrowMini;

} // namespace

VLDArrowMiniWindow::VLDArrowMiniWindow(VLDArrowMini& owner)
    : VLDMiniFormWindow(owner, kTallFormHeight), panel(owner) {
    widgets[Mini::kStartCheckbox] = checkbox(&VLDArrowPanel::arrowAtStartCheckboxAction);
    widgets[Mini::kEndCheckbox] = checkbox(&VLDArrowPanel::arrowAtEndCheckboxAction);
    widgets[Mini::kFromCurveCheckbox] = checkbox(&VLDArrowPanel::arrowUseCurveColorsCheckBoxAction);
    widgets[Mini::kFillCheckbox] = checkbox(&VLDArrowPanel::arrowFillCheckboxAction);
    widgets[Mini::kOutlineCheckbox] = checkbox(&VLDArrowPanel::arrowOutlineCheckboxAction);
    widgets[Mini::kEachSegmentCheckbox] = checkbox(&VLDArrowPanel::arrowForEachSegmentCheckboxAction);
    widgets[Mini::kOffsetSlider] = slider(&VLDArrowPanel::arrowOffsetAction);
    widgets[Mini::kSizeSlider] = slider(&VLDArrowPanel::arrowSizeTextFieldAction);
    widgets[Mini::kAngleSlider] = slider(&VLDArrowPanel::arrowAngleTextFieldAction);
    widgets[Mini::kStrokeWidthSlider] = slider(&VLDArrowPanel::arrowStrokeWidthTextFieldAction);
    widgets[Mini::kOffsetTextField] = field(&VLDArrowPanel::arrowOffsetAction);
    widgets[Mini::kSizeTextField] = field(&VLDArrowPanel::arrowSizeTextFieldAction);
    widgets[Mini::kAngleTextField] = field(&VLDArrowPanel::arrowAngleTextFieldAction);
    widgets[Mini::kStrokeWidthTextField] = field(&VLDArrowPanel::arrowStrokeWidthTextFieldAction);
    auto* form = new VLDWillPopUpComboBox(this, [this] {
        if (panel.arrowMenusBuilt())
            return;
        panel.buildArrowMenus();
        controlsDidChange();
    });
    auto* join = new QComboBox(this);
    widgets[Mini::kFormPopUp] = form;
    widgets[Mini::kJoinPopUp] = join;
    const auto writes = [this] { return writing(); };
    connectArrowPopUp(*this, panel, form, &VLDArrowPanel::arrowFormPopupAction, writes);
    connectArrowPopUp(*this, panel, join, &VLDArrowPanel::arrowJoinPopupAction, writes);
    for (const bool fill : {true, false}) {
        QPushButton* well = colorButton();
        well->setFixedWidth(
            static_cast<int>(owner.miniRows()
                                 .colorWell(fill ? Mini::kFillCheckbox : Mini::kOutlineCheckbox)
                                 ->frame()
                                 .size.width));
        (fill ? fillWell : lineWell) = well;
        connectArrowColorWell(*this, panel, well, fill);
    }
    for (std::size_t i = 0; i < Mini::kRowCount; ++i)
        labelWidgets[i] = new VLDRowLabel(owner, *owner.miniRows().label(i), this);
}

VLDMiniFormWindow::Placed VLDArrowMiniWindow::placedWidgets() const {
    Placed placed;
    for (std::size_t i = 0; i < Mini::kRowCount; ++i) {
        placed.emplace_back(widgets[i], panel.miniRows().control(i));
        placed.emplace_back(labelWidgets[i], panel.miniRows().label(i));
    }
    placed.emplace_back(fillWell, panel.miniRows().colorWell(Mini::kFillCheckbox));
    placed.emplace_back(lineWell, panel.miniRows().colorWell(Mini::kOutlineCheckbox));
    return placed;
}

QCheckBox* VLDArrowMiniWindow::checkbox(void (VLDArrowPanel::*action)(bool)) {
    auto* box = new QCheckBox(this);
    connectArrowCheckbox(*this, panel, box, action, [this] { return writing(); });
    return box;
}

QSlider* VLDArrowMiniWindow::slider(std::function<void(VLDArrowPanel&, double)> action) {
    auto* bar = new QSlider(Qt::Horizontal, this);
    connect(bar, &QSlider::sliderReleased, this,
            [this, bar, action] { action(panel, bar->value() / kPanelSliderSteps); });
    return bar;
}

QLineEdit* VLDArrowMiniWindow::field(std::function<void(VLDArrowPanel&, double)> action) {
    auto* line = new QLineEdit(this);
    connectNumericField(
        line, this, [this] { return writing(); }, [this, action](double value) { action(panel, value); },
        [this] { controlsDidChange(); });
    return line;
}

void VLDArrowMiniWindow::showPanelState() {
    const VLDArrowPanelState& state = panel.panelState();
    const auto showBox = [this](Mini::Row which, bool enabled, bool on) {
        auto* box = static_cast<QCheckBox*>(widgets[which]);
        box->setEnabled(enabled);
        box->setChecked(on);
    };
    showBox(Mini::kStartCheckbox, state.startEnabled, state.start);
    showBox(Mini::kEndCheckbox, state.endEnabled, state.end);
    showBox(Mini::kFromCurveCheckbox, state.fromCurveEnabled, state.fromCurve);
    showBox(Mini::kFillCheckbox, state.fillEnabled, state.fill);
    showBox(Mini::kOutlineCheckbox, state.lineEnabled, state.line);
    showBox(Mini::kEachSegmentCheckbox, state.eachSegmentEnabled, state.eachSegment);
    const auto showNumber = [this](Mini::Row bar, Mini::Row text, const VLDArrowPanelState::NumberRow& row) {
        auto* slider = static_cast<QSlider*>(widgets[bar]);
        slider->setEnabled(row.enabled);
        slider->setRange(panelSliderPosition(row.min), panelSliderPosition(row.max));
        slider->setValue(panelSliderPosition(row.value));
        auto* field = static_cast<QLineEdit*>(widgets[text]);
        field->setEnabled(row.enabled);
        field->setText(QString::fromStdString(row.text));
        field->setModified(false);
    };
    showNumber(Mini::kOffsetSlider, Mini::kOffsetTextField, state.offset);
    showNumber(Mini::kSizeSlider, Mini::kSizeTextField, state.size);
    showNumber(Mini::kAngleSlider, Mini::kAngleTextField, state.angle);
    showNumber(Mini::kStrokeWidthSlider, Mini::kStrokeWidthTextField, state.width);
    auto* form = static_cast<QComboBox*>(widgets[Mini::kFormPopUp]);
    if (form->count() != static_cast<int>(state.formItems.size())) {
        form->clear();
        for (const std::string& title : state.formItems)
            if (title.empty())
                form->insertSeparator(form->count());
            else
                form->addItem(QString::fromStdString(title));
    }
    form->setCurrentText(QString::fromStdString(state.form));
    form->setEnabled(state.formEnabled);
    auto* join = static_cast<QComboBox*>(widgets[Mini::kJoinPopUp]);
    if (join->count() == 0)
        for (const std::string& name : VLDGraphicStyle::lineJoinNameStrings())
            join->addItem(QString::fromStdString(name));
    join->setCurrentText(QString::fromStdString(state.join));
    join->setEnabled(state.joinEnabled);
    for (const bool fill : {true, false}) {
        const VLDArrowPanelState::ColorWell& well = fill ? state.fillWell : state.lineWell;
        QPushButton* button = wellOf(fill);
        button->setEnabled(well.enabled);
        showColor(button, well.color.get());
        button->setToolTip(QString::fromStdString(well.toolTip));
    }
    placeRows();
}
