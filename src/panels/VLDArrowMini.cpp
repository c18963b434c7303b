/*
 * Gives the compact arrows form its fixed table of rows and its shared instance, while target,
 * state and actions come from the base class. The constructor copies the row table and takes over
 * the full form's scale. Once the window loads, the control sets are built from the rows and then
 * put into the stored arrangement.
 */
#include "panels/VLDArrowMini.h"

#include "foundation/VLDFineScale.h"

namespace {

using Kind = VLDMiniRow::Kind;

} // namespace

// The table's order must match the Row enum, and the last number of a row equals its index, so a
// new row has to be added at the same place in both.
const std::array<VLDMiniRow, VLDArrowMini::kRowCount>& VLDArrowMini::rowTable() {
    // Tags, kinds and first shown state of the rows: the first six show; the slots are the first order.
    static constexpr std::array<VLDMiniRow, kRowCount> table = {{
        {400001, Kind::checkbox, "Start", true, 0},
        {400002, Kind::checkbox, "End", true, 1},
        {400003, Kind::slider, "Offset", true, 2},
        {400004, Kind::popup, "Form", true, 3},
        {400005, Kind::slider, "Size", true, 4},
        {400006, Kind::slider, "Angle", true, 5},
        {400007, Kind::checkbox, "Curve", false, 6},
        {400008, Kind::colorCheckbox, "Fill", false, 7},
        {400009, Kind::colorCheckbox, "Line", false, 8},
        {400010, Kind::slider, "Width", false, 9},
        {400011, Kind::popup, "Join", false, 10},
        {400012, Kind::checkbox, "Segs", false, 11},
        {400013, Kind::text, "Offset", false, 12},
        {400014, Kind::text, "Size", false, 13},
        {400015, Kind::text, "Angle", false, 14},
        {400016, Kind::text, "Width", false, 15},
    }};
    return table;
}

VLDArrowMini& VLDArrowMini::sharedPanelController() {
    return sharedPanelInstance<VLDArrowMini>();
}

bool VLDArrowMini::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDArrowMini::VLDArrowMini() : rows(rowTable()) {
    // Both forms, and the attribute bar that changes them, show the same units.
    if (VLDPanel* full = otherController(); full && full != this)
        setFineScale(full->fineScale());
}

// Overrides the base, whose counterpart is this compact form, so that each form leads to the
// other.
VLDPanel* VLDArrowMini::otherController() const {
    return &VLDArrowPanel::sharedPanelController();
}

void VLDArrowMini::initControlSetArray() {
    setControlSetArray(rows.makeControlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
}

void VLDArrowMini::windowDidLoad() {
    VLDArrowPanel::windowDidLoad();
    // The control sets have to exist before the stored arrangement can reorder, show or hide them.
    initControlSetArray();
    loadStoredControlSetArrangement();
}
