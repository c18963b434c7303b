/*
 * Builds the compact gradient fill form from a fixed table of rows. The constructor hands the
 * table to the row object, and window loading turns it into control sets, sets the dividers and
 * restores the stored arrangement. The gradient handling itself comes from the base class.
 */
#include "panels/VLDGFMini.h"

namespace {

using Kind = VLDMiniRow::Kind;

} // namespace

// The Row enumerators run in this table's order, so a new row needs both at the same place and a
// larger kRowCount. A tag less 500001 is not always the index: 500025 gives 24, its place, but
// 500029 stands at 25, not 28.
const std::array<VLDMiniRow, VLDGFMini::kRowCount>& VLDGFMini::rowTable() {
    // Tags, kinds, labels, first shown state and first slots of the rows. Start and finish share their
    // slots, so each pair lays out by the slot comparison; tags 500026 to 500028 name no row.
    static constexpr std::array<VLDMiniRow, kRowCount> table = {{
        {500001, Kind::popup, "Type", true, 2},
        {500002, Kind::color, "Start", true, 0},
        {500003, Kind::color, "End", true, 1},
        {500004, Kind::popup, "Stops", false, 3},
        {500005, Kind::color, "Stop", false, 4},
        {500006, Kind::slider, "Place", false, 5},
        {500007, Kind::text, "Place", false, 6},
        {500008, Kind::checkbox, "Add", false, 7},
        {500009, Kind::checkbox, "Drop", false, 8},
        {500010, Kind::checkbox, "Even", false, 9},
        {500011, Kind::slider, "Steps", false, 10},
        {500012, Kind::text, "Steps", false, 11},
        {500013, Kind::slider, "Overlap", false, 12},
        {500014, Kind::text, "Overlap", false, 13},
        {500015, Kind::slider, "Angle", true, 14},
        {500016, Kind::text, "Angle", false, 15},
        {500017, Kind::slider, "Radius", true, 16},
        {500018, Kind::text, "Radius", false, 17},
        {500019, Kind::slider, "Symm.", false, 18},
        {500020, Kind::text, "Symm.", false, 19},
        {500021, Kind::popup, "Conv.", true, 20},
        {500022, Kind::slider, "From", true, 21},
        {500023, Kind::text, "From", false, 22},
        {500024, Kind::slider, "To", true, 21},
        {500025, Kind::text, "To", false, 22},
        {500029, Kind::popup, "Burst", false, 23},
    }};
    return table;
}

VLDGFMini& VLDGFMini::sharedPanelController() {
    return sharedPanelInstance<VLDGFMini>();
}

bool VLDGFMini::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDGFMini::VLDGFMini() : rows(rowTable()) {
    // Both forms show numbers alike.
    setFineScale(VLDGradientFillPanel::sharedPanelController().fineScale());
}

VLDPanel* VLDGFMini::otherController() const {
    return &VLDGradientFillPanel::sharedPanelController();
}

void VLDGFMini::initControlSetArray() {
    setControlSetArray(rows.makeControlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
    setCurrentDividerSlot(kRollupSlot);
}

// The order matters: making the control sets after loading the stored arrangement would put the
// table's defaults back over it, and the layout comes last so that it places the final
// arrangement.
void VLDGFMini::windowDidLoad() {
    VLDGradientFillPanel::windowDidLoad();
    initControlSetArray();
    loadStoredControlSetArrangement();
    repositionControlSet();
}
