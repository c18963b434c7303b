/*
 * Builds the compact paragraph panel by laying the full form's controls out as rows. Editing and
 * refreshing are inherited; this code supplies the row table, the divider slots and the loading
 * order. Each form names the other's shared controller as its counterpart.
 */
#include "panels/VLDParagraphMini.h"

#include "foundation/VLDFineScale.h"

namespace {

using Kind = VLDMiniRow::Kind;

} // namespace

// Entries must follow the Row enum, with tags counting up from kPanelPaletteTag + 1. Slots are
// independent of that order: First is row 2 in slot 3, Body is row 3 in slot 2.
const std::array<VLDMiniRow, VLDParagraphMini::kRowCount>& VLDParagraphMini::rowTable() {
    // Tags, kinds, first shown state and first slots of the rows.
    static constexpr std::array<VLDMiniRow, kRowCount> table = {{
        {600001, Kind::popup, "Align", true, 0},
        {600002, Kind::text, "Line", true, 1},
        {600003, Kind::text, "First", true, 3},
        {600004, Kind::text, "Body", true, 2},
        {600005, Kind::text, "Right", true, 4},
        {600006, Kind::text, "Above", false, 5},
        {600007, Kind::text, "Below", true, 6},
        {600008, Kind::slider, "Line", false, 7},
        {600009, Kind::slider, "First", false, 8},
        {600010, Kind::slider, "Body", false, 9},
        {600011, Kind::slider, "Right", false, 10},
        {600012, Kind::slider, "Above", false, 11},
        {600013, Kind::slider, "Below", false, 12},
    }};
    return table;
}

VLDParagraphMini& VLDParagraphMini::sharedPanelController() {
    return sharedPanelInstance<VLDParagraphMini>();
}

bool VLDParagraphMini::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

// Replaces the fine scale set up by the base constructor with the full form's, creating that
// controller if needed.
VLDParagraphMini::VLDParagraphMini() : rows(rowTable(), VLDMiniFormRows::kNarrowLabelWidth) {
    setFineScale(VLDParagraphPanel::sharedPanelController().fineScale());
}

VLDPanel* VLDParagraphMini::otherController() const {
    return &VLDParagraphPanel::sharedPanelController();
}

void VLDParagraphMini::initControlSetArray() {
    setControlSetArray(rows.makeControlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
}

// The control sets must exist before a stored arrangement is loaded, and positioning comes last to
// reflect it.
void VLDParagraphMini::windowDidLoad() {
    VLDParagraphPanel::windowDidLoad();
    initControlSetArray();
    loadStoredControlSetArrangement();
    repositionControlSet();
}
