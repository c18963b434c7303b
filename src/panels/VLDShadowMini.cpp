/*
 * Supplies the compact shadow form with its row table and window setup, while shadow state and
 * editing come from the base class. The constructor fills the row object from the table; once the
 * window loads, those rows become control sets, the stored arrangement is read and the result is
 * laid out. Each form names the other's shared instance as its counterpart.
 */
#include "panels/VLDShadowMini.h"

#include "foundation/VLDFineScale.h"

#include "platform/Color.h"

namespace {

using Kind = VLDMiniRow::Kind;

} // namespace

// Entries stand in the order of the Row enum: kShadowColorColorWell is 6, and so is the slot of
// the Color row. A new row goes into both at the same place and raises kRowCount.
const std::array<VLDMiniRow, VLDShadowMini::kRowCount>& VLDShadowMini::rowTable() {
    // Tags, kinds and first shown state of the rows; the slots are the first order.
    static constexpr std::array<VLDMiniRow, kRowCount> table = {{
        {1000004, Kind::checkbox, "On", true, 0},
        {1000003, Kind::popup, "Named", true, 1},
        {1000002, Kind::popup, "Method", true, 2},
        {1000007, Kind::slider, "Height", true, 3},
        {1000009, Kind::slider, "Angle", true, 4},
        {1000011, Kind::slider, "Blur", true, 5},
        {1000006, Kind::color, "Color", true, 6},
        {1000001, Kind::popup, "Target", false, 7},
        {1000017, Kind::slider, "Overlap", false, 8},
        {1000013, Kind::slider, "Bloom", false, 9},
        {1000015, Kind::slider, "Edge", false, 10},
        {1000008, Kind::text, "Height", false, 11},
        {1000010, Kind::text, "Angle", false, 12},
        {1000012, Kind::text, "Blur", false, 13},
        {1000016, Kind::text, "Edge", false, 14},
        {1000014, Kind::text, "Bloom", false, 15},
        {1000018, Kind::text, "Overlap", false, 16},
        {1000005, Kind::checkbox, "Affine", false, 17},
        {1000019, Kind::slider, "m11", false, 18},
        {1000021, Kind::slider, "m12", false, 19},
        {1000023, Kind::slider, "m21", false, 20},
        {1000025, Kind::slider, "m22", false, 21},
        {1000027, Kind::slider, "Pivot", false, 22},
        {1000029, Kind::slider, "Radius", false, 23},
        {1000020, Kind::text, "m11", false, 24},
        {1000022, Kind::text, "m12", false, 25},
        {1000024, Kind::text, "m21", false, 26},
        {1000026, Kind::text, "m22", false, 27},
        {1000028, Kind::text, "Pivot", false, 28},
        // Eight digits where the others have seven: the stored panel states know the row by it.
        {10000030, Kind::text, "Radius", false, 29},
    }};
    return table;
}

VLDShadowMini& VLDShadowMini::sharedPanelController() {
    return sharedPanelInstance<VLDShadowMini>();
}

bool VLDShadowMini::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDShadowMini::VLDShadowMini() : rows(rowTable()) {
    // Both forms show the same units.
    setFineScale(VLDShadowPanel::sharedPanelController().fineScale());
}

VLDPanel* VLDShadowMini::otherController() const {
    return &VLDShadowPanel::sharedPanelController();
}

// The current divider starts at kShortenSlot, 6, which is the slot of Color, the last of the seven
// rows shown at first.
void VLDShadowMini::initControlSetArray() {
    setControlSetArray(rows.makeControlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
    setCurrentDividerSlot(kShortenSlot);
}

void VLDShadowMini::windowDidLoad() {
    VLDShadowPanel::windowDidLoad();
    // The control sets must be in place before the stored arrangement is read, and positions are
    // worked out last so that they follow it.
    initControlSetArray();
    loadStoredControlSetArrangement();
    repositionControlSet();
}
