/*
 * Pairs a slider and a text field with each free transform number, adds the flip pop-up, and
 * stores them by row index. User input runs through the member function pointers listed in
 * freeTransformNumbers() to the panel, and showPanelState brings the panel's values back. The
 * writing() test keeps such a refresh from being taken for user input.
 */
#include "panels/ui/VLDMiniFreeTransformWindow.h"

#include "panels/ui/VLDFreeTransformPanelWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

using FreeTransformRows = VLDMiniFreeTransform;

// Each number's slider row and text row, by the index of the number in freeTransformNumbers().
struct FreeTransformNumberRows {
    FreeTransformRows::Row slider;
    FreeTransformRows::Row text;
};
// The order must follow freeTransformNumbers(), and there must be an entry for each number,
// because the loops below run over that list and index this table with the same i. Index 1, for
// instance, joins the rotate slider to the rotate text.
constexpr FreeTransformNumberRows kFreeTransformNumberRows[] = {
    {FreeTransformRows::kScaleSlider, FreeTransformRows::kScaleText},
    {FreeTransformRows::kRotateSlider, FreeTransformRows::kRotateText},
    {FreeTransformRows::kM11Slider, FreeTransformRows::kM11Text},
    {FreeTransformRows::kM12Slider, FreeTransformRows::kM12Text},
    {FreeTransformRows::kM21Slider, FreeTransformRows::kM21Text},
    {FreeTransformRows::kM22Slider, FreeTransformRows::kM22Text},
};

} // namespace

VLDMiniFreeTransformWindow::VLDMiniFreeTransformWindow(VLDMiniFreeTransform& owner)
    : VLDMiniFormWindow(owner), panel(owner) {
    for (std::size_t i = 0; i < FreeTransformRows::kRowCount; ++i)
        labels[i] = new VLDRowLabel(owner, *owner.miniRows().label(i), this);
    for (std::size_t i = 0; i < freeTransformNumbers().size(); ++i) {
        const VLDFreeTransformNumber& number = freeTransformNumbers()[i];
        auto* slider = new QSlider(Qt::Horizontal, this);
        // sliderReleased comes once at the end of a drag, so the action runs once and not at every
        // step. The slider's whole-number position is divided by kPanelSliderSteps to get the
        // action's value.
        connect(slider, &QSlider::sliderReleased, this, [this, slider, action = number.sliderAction] {
            if (!writing())
                (panel.*action)(slider->value() / kPanelSliderSteps);
        });
        auto* field = new QLineEdit(this);
        connectNumericField(
            field, this, [this] { return writing(); },
            [this, action = number.fieldAction](double value) { (panel.*action)(value); },
            [this] { panel.queueSyncPanel(); });
        widgets[kFreeTransformNumberRows[i].slider] = slider;
        widgets[kFreeTransformNumberRows[i].text] = field;
    }
    // This row belongs to no number, so the loop above does not fill it.
    widgets[FreeTransformRows::kStandardFlipPopup] = makeFreeTransformPopUp(this);
}

// Replaces the inherited list because this form fills its own arrays and does not call
// makeRowWidgets. Both arrays share the row index with miniRows().
VLDMiniFormWindow::Placed VLDMiniFreeTransformWindow::placedWidgets() const {
    Placed placed;
    for (std::size_t i = 0; i < FreeTransformRows::kRowCount; ++i) {
        placed.emplace_back(widgets[i], panel.miniRows().control(i));
        placed.emplace_back(labels[i], panel.miniRows().label(i));
    }
    return placed;
}

void VLDMiniFreeTransformWindow::showPanelState() {
    const VLDFreeTransformPanelState& state = panel.panelState();
    // The static casts hold because the constructor put a QLineEdit in each text row and a QSlider
    // in each slider row; change them together.
    for (std::size_t i = 0; i < freeTransformNumbers().size(); ++i)
        showFieldWithSlider(static_cast<QLineEdit*>(widgets[kFreeTransformNumberRows[i].text]),
                            static_cast<QSlider*>(widgets[kFreeTransformNumberRows[i].slider]),
                            state.*freeTransformNumbers()[i].shown);
    showFreeTransformPopUp(*static_cast<QPushButton*>(widgets[FreeTransformRows::kStandardFlipPopup]), panel);
    placeRows();
}
