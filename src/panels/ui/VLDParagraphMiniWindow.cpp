/*
 * Builds one control for each row of the compact paragraph form and keeps it in step with the
 * panel's state. The constructor makes the labels, the alignment pop-up and the number rows,
 * storing each control in an array indexed by its row. User edits go from these controls to the
 * panel, while showPanelState carries values back from the panel's state. Both directions walk the
 * same constant table, so a row's control kind and its length field can't disagree between them.
 */
#include "panels/ui/VLDParagraphMiniWindow.h"

#include "panels/ui/VLDParagraphPanelWindow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSlider>

#include <functional>

namespace {

using ParagraphRows = VLDParagraphMini;
using LengthField = VLDParagraphPanelWindow::Field;

// The mini form's number rows: the field each shows and whether it is a slider.
struct ParagraphMiniNumberRow {
    ParagraphRows::Row row;
    LengthField field;
    bool slider;
};

// Each length field appears twice, once as text and once as a slider. A new number row needs an
// entry here, or its slot in widgets stays null and placedWidgets hands that null on.
constexpr ParagraphMiniNumberRow kParagraphMiniNumberRows[] = {
    {ParagraphRows::kLineSpacingText, VLDParagraphPanelWindow::kLineSpacing, false},
    {ParagraphRows::kFirstIndentText, VLDParagraphPanelWindow::kFirstIndent, false},
    {ParagraphRows::kBodyIndentText, VLDParagraphPanelWindow::kBodyIndent, false},
    {ParagraphRows::kRightIndentText, VLDParagraphPanelWindow::kRightIndent, false},
    {ParagraphRows::kSpaceAboveText, VLDParagraphPanelWindow::kSpaceAbove, false},
    {ParagraphRows::kSpaceBelowText, VLDParagraphPanelWindow::kSpaceBelow, false},
    {ParagraphRows::kLineSpacingSlider, VLDParagraphPanelWindow::kLineSpacing, true},
    {ParagraphRows::kFirstIndentSlider, VLDParagraphPanelWindow::kFirstIndent, true},
    {ParagraphRows::kBodyIndentSlider, VLDParagraphPanelWindow::kBodyIndent, true},
    {ParagraphRows::kRightIndentSlider, VLDParagraphPanelWindow::kRightIndent, true},
    {ParagraphRows::kSpaceAboveSlider, VLDParagraphPanelWindow::kSpaceAbove, true},
    {ParagraphRows::kSpaceBelowSlider, VLDParagraphPanelWindow::kSpaceBelow, true},
};

} // namespace

VLDParagraphMiniWindow::VLDParagraphMiniWindow(VLDParagraphMini& owner)
    : VLDMiniFormWindow(owner), panel(owner) {
    for (std::size_t i = 0; i < ParagraphRows::kRowCount; ++i)
        labels[i] = new VLDRowLabel(owner, *owner.miniRows().label(i), this);
    auto* align = new QComboBox(this);
    VLDParagraphPanelWindow::fillAlignmentPopup(*align);
    // The guard is passed as a function, not a value, because writing() has to be asked when a
    // signal arrives.
    VLDParagraphPanelWindow::connectAlignmentPopup(*align, panel, [this] { return writing(); });
    widgets[ParagraphRows::kAlignPopUp] = align;
    for (const ParagraphMiniNumberRow& number : kParagraphMiniNumberRows) {
        const VLDParagraphPanelWindow::LengthRow& row = VLDParagraphPanelWindow::lengthRows()[number.field];
        if (number.slider) {
            auto* slider = new QSlider(Qt::Horizontal, this);
            const std::function<void(double)> apply = std::bind_front(row.action, &panel);
            // The action runs once, when the drag ends, rather than at each step of it. Positions
            // are hundredths, so 125 reaches the action as 1.25; the divisor is a double, which
            // keeps the fraction.
            connect(slider, &QSlider::sliderReleased, this, [this, slider, apply] {
                if (!writing())
                    apply(slider->value() / kPanelSliderSteps);
            });
            widgets[number.row] = slider;
        } else {
            QDoubleSpinBox* field = numberField(-kTypedLengthLimit, kTypedLengthLimit, 1);
            VLDParagraphPanelWindow::connectLengthField(*field, row, panel, [this] { return writing(); });
            widgets[number.row] = field;
        }
    }
}

VLDMiniFormWindow::Placed VLDParagraphMiniWindow::placedWidgets() const {
    Placed placed;
    for (std::size_t i = 0; i < ParagraphRows::kRowCount; ++i) {
        placed.emplace_back(widgets[i], panel.miniRows().control(i));
        placed.emplace_back(labels[i], panel.miniRows().label(i));
    }
    return placed;
}

void VLDParagraphMiniWindow::showPanelState() {
    const VLDParagraphPanelState& state = panel.panelState();
    VLDParagraphPanelWindow::showAlignmentPopup(*static_cast<QComboBox*>(widgets[ParagraphRows::kAlignPopUp]),
                                                state);
    for (const ParagraphMiniNumberRow& number : kParagraphMiniNumberRows) {
        const VLDParagraphPanelWindow::LengthRow& row = VLDParagraphPanelWindow::lengthRows()[number.field];
        if (!number.slider) {
            // The cast holds because the constructor chose the control's type from this same
            // slider flag.
            VLDParagraphPanelWindow::showLengthField(*static_cast<QDoubleSpinBox*>(widgets[number.row]), row,
                                                     state);
            continue;
        }
        const VLDParagraphPanelState::Length& length = state.*row.shown;
        auto* slider = static_cast<QSlider*>(widgets[number.row]);
        // The range goes first because QSlider clamps a value to its current range: with an old
        // maximum of 100, a new value of 2.5 (position 250) would stick at 100.
        slider->setRange(panelSliderPosition(length.minimum), panelSliderPosition(length.maximum));
        slider->setValue(panelSliderPosition(length.value));
    }
    placeRows();
}
