/*
 * Supplies the compact dashes panel with its twelve rows, its divider slots and its link to the
 * full form, while the reading and editing of patterns stays in the base class. The constructor
 * takes the row table and the full form's fine scale. Once the window has loaded, the rows become
 * control sets, and the stored arrangement is then laid over them.
 */
#include "panels/VLDDashesMini.h"

#include "foundation/VLDFineScale.h"

namespace {

using Kind = VLDMiniRow::Kind;

} // namespace

// Entries stand in the order of the Row enum, so a new row needs the same place in both. The slots
// run from 0 to 11 without repeats: the seven rows shown at first hold 0 to 6, and the hidden ones
// start at 7, the value of kShortenSlot.
const std::array<VLDMiniRow, VLDDashesMini::kRowCount>& VLDDashesMini::rowTable() {
    // Tags, kinds, first shown state and first slots of the rows.
    static constexpr std::array<VLDMiniRow, kRowCount> table = {{
        {300001, Kind::checkbox, "Dash", true, 0},
        {300010, Kind::popup, "Pattern", true, 3},
        {300012, Kind::stepper, "Dashes", true, 4},
        {300002, Kind::slider, "Length", true, 1},
        {300003, Kind::slider, "Space", true, 2},
        {300011, Kind::stepper, "Sequence", true, 6},
        {300005, Kind::text, "Sequence", true, 5},
        {300006, Kind::slider, "Start", false, 7},
        {300004, Kind::text, "Dashes", false, 8},
        {300007, Kind::text, "Length", false, 9},
        {300008, Kind::text, "Space", false, 10},
        {300009, Kind::text, "Start", false, 11},
    }};
    return table;
}

VLDDashesMini& VLDDashesMini::sharedPanelController() {
    return sharedPanelInstance<VLDDashesMini>();
}

bool VLDDashesMini::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDDashesMini::VLDDashesMini() : rows(rowTable()) {
    // The base constructor has just set up a scale of its own; this puts the full form's in its
    // place.
    setFineScale(VLDDashesPanel::sharedPanelController().fineScale());
}

VLDPanel* VLDDashesMini::otherController() const {
    return &VLDDashesPanel::sharedPanelController();
}

void VLDDashesMini::initControlSetArray() {
    setControlSetArray(rows.makeControlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
}

void VLDDashesMini::windowDidLoad() {
    VLDDashesPanel::windowDidLoad();
    // The control sets must exist before a stored arrangement can be applied to them, and
    // repositioning comes last so that it sees the final order.
    initControlSetArray();
    loadStoredControlSetArrangement();
    repositionControlSet();
}
