/*
 * Lays out the arrow panel's controls as a compact form and ties them to the panel. The
 * constructor creates one widget per row and connects it to an action; showPanelState copies the
 * panel's state into the widgets and then places the rows. The widgets array, indexed by the
 * ArrowMini row, links the steps: its entries are stored as plain widgets and cast back to their
 * real type when shown. The form pop-up differs from the rest in that its menu is built when first
 * needed.
 */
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

using ArrowMini = VLDArrowMini;

} // namespace

VLDArrowMiniWindow::VLDArrowMiniWindow(VLDArrowMini& owner)
    : VLDMiniFormWindow(owner, kTallFormHeight), panel(owner) {
    // The kind of widget stored under a row is fixed by showPanelState, which uses static_cast to
    // get it back: a check-box row must hold a QCheckBox, a slider row a QSlider, a text-field row
    // a QLineEdit and a pop-up row a QComboBox. Changing a kind here means changing the cast
    // there.
    widgets[ArrowMini::kStartCheckbox] = checkbox(&VLDArrowPanel::arrowAtStartCheckboxAction);
    widgets[ArrowMini::kEndCheckbox] = checkbox(&VLDArrowPanel::arrowAtEndCheckboxAction);
    widgets[ArrowMini::kFromCurveCheckbox] = checkbox(&VLDArrowPanel::arrowUseCurveColorsCheckBoxAction);
    widgets[ArrowMini::kFillCheckbox] = checkbox(&VLDArrowPanel::arrowFillCheckboxAction);
    widgets[ArrowMini::kOutlineCheckbox] = checkbox(&VLDArrowPanel::arrowOutlineCheckboxAction);
    widgets[ArrowMini::kEachSegmentCheckbox] = checkbox(&VLDArrowPanel::arrowForEachSegmentCheckboxAction);
    // Each number has a slider and a text field that call the same action, so either way of
    // entering it ends in the same panel code.
    widgets[ArrowMini::kOffsetSlider] = slider(&VLDArrowPanel::arrowOffsetAction);
    widgets[ArrowMini::kSizeSlider] = slider(&VLDArrowPanel::arrowSizeTextFieldAction);
    widgets[ArrowMini::kAngleSlider] = slider(&VLDArrowPanel::arrowAngleTextFieldAction);
    widgets[ArrowMini::kStrokeWidthSlider] = slider(&VLDArrowPanel::arrowStrokeWidthTextFieldAction);
    widgets[ArrowMini::kOffsetTextField] = field(&VLDArrowPanel::arrowOffsetAction);
    widgets[ArrowMini::kSizeTextField] = field(&VLDArrowPanel::arrowSizeTextFieldAction);
    widgets[ArrowMini::kAngleTextField] = field(&VLDArrowPanel::arrowAngleTextFieldAction);
    widgets[ArrowMini::kStrokeWidthTextField] = field(&VLDArrowPanel::arrowStrokeWidthTextFieldAction);
    // The arrow menus are built when this pop-up is about to be used, not with the window. Once
    // arrowMenusBuilt() is true, later openings return at once.
    auto* form = new VLDWillPopUpComboBox(this, [this] {
        if (panel.arrowMenusBuilt())
            return;
        panel.buildArrowMenus();
        controlsDidChange();
    });
    // Left empty here; showPanelState fills in the join names the first time it runs.
    auto* join = new QComboBox(this);
    widgets[ArrowMini::kFormPopUp] = form;
    widgets[ArrowMini::kJoinPopUp] = join;
    const auto writes = [this] { return writing(); };
    connectArrowPopUp(*this, panel, form, &VLDArrowPanel::arrowFormPopupAction, writes);
    connectArrowPopUp(*this, panel, join, &VLDArrowPanel::arrowJoinPopupAction, writes);
    // The first pass makes the fill well, the second the outline well. Each takes its width from
    // the colour well that miniRows() keeps for the matching check-box row.
    for (const bool fill : {true, false}) {
        QPushButton* well = colorButton();
        well->setFixedWidth(
            static_cast<int>(owner.miniRows()
                                 .colorWell(fill ? ArrowMini::kFillCheckbox : ArrowMini::kOutlineCheckbox)
                                 ->frame()
                                 .size.width));
        (fill ? fillWell : lineWell) = well;
        connectArrowColorWell(*this, panel, well, fill);
    }
    for (std::size_t i = 0; i < ArrowMini::kRowCount; ++i)
        labelWidgets[i] = new VLDRowLabel(owner, *owner.miniRows().label(i), this);
}

// Pairs each Qt widget with the view of the panel's miniRows() that it stands for, so both must
// use the same row index. The colour wells come after the loop because they have no row of their
// own: they are found through the row of their check box.
VLDMiniFormWindow::Placed VLDArrowMiniWindow::placedWidgets() const {
    Placed placed;
    for (std::size_t i = 0; i < ArrowMini::kRowCount; ++i) {
        placed.emplace_back(widgets[i], panel.miniRows().control(i));
        placed.emplace_back(labelWidgets[i], panel.miniRows().label(i));
    }
    placed.emplace_back(fillWell, panel.miniRows().colorWell(ArrowMini::kFillCheckbox));
    placed.emplace_back(lineWell, panel.miniRows().colorWell(ArrowMini::kOutlineCheckbox));
    return placed;
}

// The writing() test goes along because setChecked in showPanelState makes a check box signal a
// change just as a click does.
QCheckBox* VLDArrowMiniWindow::checkbox(void (VLDArrowPanel::*action)(bool)) {
    auto* box = new QCheckBox(this);
    connectArrowCheckbox(*this, panel, box, action, [this] { return writing(); });
    return box;
}

// This needs no writing() test: sliderReleased comes from the user letting go of the handle, not
// from the setRange and setValue calls of showPanelState. The action is captured by value, as it
// has to outlive this call.
QSlider* VLDArrowMiniWindow::slider(std::function<void(VLDArrowPanel&, double)> action) {
    auto* bar = new QSlider(Qt::Horizontal, this);
    connect(bar, &QSlider::sliderReleased, this,
            [this, bar, action] { action(panel, bar->value() / kPanelSliderSteps); });
    return bar;
}

// The value reaches the action as a number; connectNumericField stands between the typed text and
// the panel.
QLineEdit* VLDArrowMiniWindow::field(std::function<void(VLDArrowPanel&, double)> action) {
    auto* line = new QLineEdit(this);
    connectNumericField(
        line, this, [this] { return writing(); }, [this, action](double value) { action(panel, value); },
        [this] { controlsDidChange(); });
    return line;
}

void VLDArrowMiniWindow::showPanelState() {
    const VLDArrowPanelState& state = panel.panelState();
    const auto showBox = [this](ArrowMini::Row which, bool enabled, bool on) {
        auto* box = static_cast<QCheckBox*>(widgets[which]);
        box->setEnabled(enabled);
        box->setChecked(on);
    };
    showBox(ArrowMini::kStartCheckbox, state.startEnabled, state.start);
    showBox(ArrowMini::kEndCheckbox, state.endEnabled, state.end);
    showBox(ArrowMini::kFromCurveCheckbox, state.fromCurveEnabled, state.fromCurve);
    showBox(ArrowMini::kFillCheckbox, state.fillEnabled, state.fill);
    showBox(ArrowMini::kOutlineCheckbox, state.lineEnabled, state.line);
    showBox(ArrowMini::kEachSegmentCheckbox, state.eachSegmentEnabled, state.eachSegment);
    // Shows one number in both of its widgets. The two rows passed must belong to the same number
    // and come in the order slider, text field, because each is cast to its type unchecked.
    const auto showNumber = [this](ArrowMini::Row bar, ArrowMini::Row text,
                                   const VLDArrowPanelState::NumberRow& row) {
        auto* slider = static_cast<QSlider*>(widgets[bar]);
        slider->setEnabled(row.enabled);
        // The range goes first because setValue clamps to the range in force: with 0 to 50 still
        // set, a new position of 80 would end up as 50.
        slider->setRange(panelSliderPosition(row.min), panelSliderPosition(row.max));
        slider->setValue(panelSliderPosition(row.value));
        auto* field = static_cast<QLineEdit*>(widgets[text]);
        field->setEnabled(row.enabled);
        field->setText(QString::fromStdString(row.text));
        field->setModified(false);
    };
    showNumber(ArrowMini::kOffsetSlider, ArrowMini::kOffsetTextField, state.offset);
    showNumber(ArrowMini::kSizeSlider, ArrowMini::kSizeTextField, state.size);
    showNumber(ArrowMini::kAngleSlider, ArrowMini::kAngleTextField, state.angle);
    showNumber(ArrowMini::kStrokeWidthSlider, ArrowMini::kStrokeWidthTextField, state.width);
    auto* form = static_cast<QComboBox*>(widgets[ArrowMini::kFormPopUp]);
    // Filled again only when the number of entries differs, so an ordinary refresh does not
    // rebuild the list. Separators count on both sides: the items "A", "" and "B" make three
    // entries in the pop-up, and the next call finds 3 equal to 3.
    if (form->count() != static_cast<int>(state.formItems.size())) {
        form->clear();
        // An empty title stands for a separator. Inserting at count() puts it at the end, which
        // keeps the entries in the order of formItems.
        for (const std::string& title : state.formItems)
            if (title.empty())
                form->insertSeparator(form->count());
            else
                form->addItem(QString::fromStdString(title));
    }
    // Has to follow the filling, since clear() drops the current entry and setCurrentText can
    // select only a title already in the list; a title that is not there leaves the selection
    // alone.
    form->setCurrentText(QString::fromStdString(state.form));
    form->setEnabled(state.formEnabled);
    auto* join = static_cast<QComboBox*>(widgets[ArrowMini::kJoinPopUp]);
    // The join names come from VLDGraphicStyle and not from the panel's state, so filling the list
    // once is enough.
    if (join->count() == 0)
        for (const std::string& name : VLDGraphicStyle::lineJoinNameStrings())
            join->addItem(QString::fromStdString(name));
    join->setCurrentText(QString::fromStdString(state.join));
    join->setEnabled(state.joinEnabled);
    // Uses the same true-for-fill convention as the constructor, so the state of each well reaches
    // the button that was made for it.
    for (const bool fill : {true, false}) {
        const VLDArrowPanelState::ColorWell& well = fill ? state.fillWell : state.lineWell;
        QPushButton* button = wellOf(fill);
        button->setEnabled(well.enabled);
        showColor(button, well.color.get());
        button->setToolTip(QString::fromStdString(well.toolTip));
    }
    placeRows();
}
