/*
 * Sets up the compact crossover panel: a fixed table of rows goes to a row holder at construction,
 * and once the window has loaded those rows become control sets with divider slots, a stored
 * arrangement and a layout. Edits and refreshes are inherited from the full panel class, so this
 * code adds just the table, the start-up order and the link to the full form.
 */
#include "panels/VLDCrossOverMini.h"

#include "foundation/VLDFineScale.h"
#include "panels/VLDControlSet.h"

namespace {

using CrossOverRowKind = VLDMiniRow::Kind;

// In slot order: the on switch, the style, the position mode and its slider show at first.
constexpr VLDMiniRow kCrossOverRows[] = {
    {VLDCrossOverMini::kActiveRow, CrossOverRowKind::checkbox, "On", true, 0},
    {VLDCrossOverMini::kStyleRow, CrossOverRowKind::popup, "Style", true, 1},
    {VLDCrossOverMini::kPositionModeRow, CrossOverRowKind::popup, "Place", true, 2},
    {VLDCrossOverMini::kPositionSliderRow, CrossOverRowKind::slider, "Along", true, 3},
    {VLDCrossOverMini::kDirectionRow, CrossOverRowKind::popup, "Dir", false, 4},
    {VLDCrossOverMini::kPositionTextRow, CrossOverRowKind::text, "Along", false, 5},
    {VLDCrossOverMini::kLengthTextRow, CrossOverRowKind::text, "Length", false, 6},
    {VLDCrossOverMini::kLengthSliderRow, CrossOverRowKind::slider, "Length", false, 7},
    {VLDCrossOverMini::kIncludeOtherLayersRow, CrossOverRowKind::checkbox, "Layers", false, 8},
    {VLDCrossOverMini::kHeightTextRow, CrossOverRowKind::text, "Height", false, 9},
    {VLDCrossOverMini::kHeightSliderRow, CrossOverRowKind::slider, "Height", false, 10},
};

} // namespace

VLDCrossOverMini& VLDCrossOverMini::sharedPanelController() {
    return sharedPanelInstance<VLDCrossOverMini>();
}

VLDCrossOverMini::VLDCrossOverMini() : miniRows(kCrossOverRows) {
    // Inside a constructor this call resolves to the override below, so the scale adopted is the
    // full form's and both forms show lengths in the same units.
    if (VLDPanel* full = otherController(); full && full != this)
        setFineScale(full->fineScale());
}

VLDPanel* VLDCrossOverMini::otherController() const {
    return &VLDCrossOverPanel::sharedPanelController();
}

void VLDCrossOverMini::initControlSetArray() {
    setControlSetArray(miniRows.makeControlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
}

// Order matters: the stored arrangement is loaded onto sets that must exist already, and the
// layout runs last to reflect it.
void VLDCrossOverMini::windowDidLoad() {
    VLDCrossOverPanel::windowDidLoad();
    initControlSetArray();
    loadStoredControlSetArrangement();
    repositionControlSet();
}
