/*
 * Sets up the compact tab panel: a fixed table describes its rows, and loading the window turns
 * them into control sets that are then arranged. Targets and edits are left to the inherited full
 * form, from whose shared instance the units come.
 */
#include "panels/VLDTabPanelMini.h"

#include "foundation/VLDFineScale.h"

#include "platform/Color.h"

namespace {

using Kind = VLDMiniRow::Kind;

} // namespace

// Entries must stay in the order of Row. A tag is the palette tag plus the index plus one:
// kArrowPopUp is 8, so its tag is 1300009.
const std::array<VLDMiniRow, VLDTabPanelMini::kRowCount>& VLDTabPanelMini::rowTable() {
    // Tags, kinds, first shown state and first slots of the rows.
    static constexpr std::array<VLDMiniRow, kRowCount> table = {{
        {1300001, Kind::table, "Tabs", true, 0},
        {1300002, Kind::checkbox, "Show", false, 1},
        {1300003, Kind::popup, "Align", true, 2},
        {1300004, Kind::popup, "Leader", true, 3},
        {1300005, Kind::text, "Shift", false, 4},
        {1300006, Kind::slider, "Shift", true, 5},
        {1300007, Kind::text, "Weight", false, 6},
        {1300008, Kind::slider, "Weight", true, 7},
        {1300009, Kind::popup, "Arrows", true, 8},
        {1300010, Kind::text, "Run", false, 9},
        {1300011, Kind::color, "Color", false, 10},
        {1300012, Kind::color, "Alt", false, 11},
        {1300013, Kind::checkbox, "Text", false, 12},
        {1300014, Kind::checkbox, "Use Alt", false, 13},
    }};
    return table;
}

VLDTabPanelMini& VLDTabPanelMini::sharedPanelController() {
    return sharedPanelInstance<VLDTabPanelMini>();
}

bool VLDTabPanelMini::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

// The base constructor has already set up a scale; this puts the full form's in its place.
VLDTabPanelMini::VLDTabPanelMini() : rows(rowTable()) {
    setFineScale(VLDTabPanel::sharedPanelController().fineScale());
}

VLDPanel* VLDTabPanelMini::otherController() const {
    return &VLDTabPanel::sharedPanelController();
}

void VLDTabPanelMini::initControlSetArray() {
    setControlSetArray(rows.makeControlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
}

void VLDTabPanelMini::windowDidLoad() {
    // The order matters: the control sets must exist before the stored arrangement is applied to
    // them, and the layout follows from that arrangement.
    VLDTabPanel::windowDidLoad();
    initControlSetArray();
    loadStoredControlSetArrangement();
    repositionControlSet();
}
