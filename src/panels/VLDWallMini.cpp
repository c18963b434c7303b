/*
 * Builds the compact walls panel out of a table of rows, while the edits and the values shown come
 * from the full panel class it derives from. The constructor takes over the full form's scale;
 * once the window has loaded, the rows become control sets and the stored arrangement is applied
 * to them.
 */
#include "panels/VLDWallMini.h"

#include "foundation/VLDFineScale.h"
#include "panels/VLDControlSet.h"

namespace {

using WallRowKind = VLDMiniRow::Kind;

// In the order of the control-set array; the slot is the place in the column.
constexpr VLDMiniRow kWallRows[] = {
    {VLDWallMini::kThicknessRow, WallRowKind::text, "Thick", true, 1},
    {VLDWallMini::kAutoMateRow, WallRowKind::checkbox, "Mate", true, 0},
    {VLDWallMini::kDimensionRow, WallRowKind::popup, "Dim", true, 2},
    {VLDWallMini::kStartMatchRow, WallRowKind::popup, "Start", true, 3},
    {VLDWallMini::kNodesMatchRow, WallRowKind::popup, "Nodes", true, 4},
    {VLDWallMini::kEndMatchRow, WallRowKind::popup, "End", true, 5},
    {VLDWallMini::kMiterTextRow, WallRowKind::text, "Miter", true, 6},
    {VLDWallMini::kStartLeftCornerRow, WallRowKind::popup, "S Out", true, 7},
    {VLDWallMini::kEndLeftCornerRow, WallRowKind::popup, "E Out", true, 9},
    {VLDWallMini::kStartRightCornerRow, WallRowKind::popup, "S In", true, 8},
    {VLDWallMini::kEndRightCornerRow, WallRowKind::popup, "E In", true, 10},
    {VLDWallMini::kMiterSliderRow, WallRowKind::slider, "Miter", false, 11},
};

} // namespace

VLDWallMini& VLDWallMini::sharedPanelController() {
    return sharedPanelInstance<VLDWallMini>();
}

VLDWallMini::VLDWallMini() : miniRows(kWallRows, VLDMiniFormRows::kNarrowLabelWidth) {
    // The base constructor has already set up a scale of its own; it is replaced so that both
    // forms work in the same units.
    if (VLDPanel* full = otherController(); full && full != this)
        setFineScale(full->fineScale());
}

VLDPanel* VLDWallMini::otherController() const {
    return &VLDWallSpecPanel::sharedPanelController();
}

void VLDWallMini::initControlSetArray() {
    setControlSetArray(miniRows.makeControlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
}

// The order matters: the stored arrangement needs the control sets to exist, and the layout comes
// last so that it places the rows as arranged.
void VLDWallMini::windowDidLoad() {
    VLDWallSpecPanel::windowDidLoad();
    initControlSetArray();
    loadStoredControlSetArrangement();
    repositionControlSet();
}
