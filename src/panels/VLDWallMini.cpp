#include "panels/VLDWallMini.h"

#include "panels/VLDControlSet.h"

namespace {

using WallRowKind = VLDMiniRowSpec::Kind;

// In the order of the control-set array; the slot is the place in the column.
constexpr VLDMiniRowSpec kWallRows[] = {
    {VLDWallMini::kThicknessRow, "Thick", WallRowKind::text, true, 1},
    {VLDWallMini::kAutoMateRow, "Mate", WallRowKind::checkbox, true, 0},
    {VLDWallMini::kDimensionRow, "Dim", WallRowKind::popUp, true, 2},
    {VLDWallMini::kStartMatchRow, "Start", WallRowKind::popUp, true, 3},
    {VLDWallMini::kNodesMatchRow, "Nodes", WallRowKind::popUp, true, 4},
    {VLDWallMini::kEndMatchRow, "End", WallRowKind::popUp, true, 5},
    {VLDWallMini::kMiterTextRow, "Miter", WallRowKind::text, true, 6},
    {VLDWallMini::kStartLeftCornerRow, "S Out", WallRowKind::popUp, true, 7},
    {VLDWallMini::kEndLeftCornerRow, "E Out", WallRowKind::popUp, true, 9},
    {VLDWallMini::kStartRightCornerRow, "S In", WallRowKind::popUp, true, 8},
    {VLDWallMini::kEndRightCornerRow, "E In", WallRowKind::popUp, true, 10},
    {VLDWallMini::kMiterSliderRow, "Miter", WallRowKind::slider, false, 11},
};

} // namespace

VLDWallMini& VLDWallMini::sharedPanelController() {
    return sharedPanelInstance<VLDWallMini>();
}

VLDWallMini::VLDWallMini() : miniRows(kWallRows) {
    if (VLDPanel* full = otherController(); full && full != this)
        setFineScale(full->fineScale());
}

VLDPanel* VLDWallMini::otherController() const {
    return &VLDWallSpecPanel::sharedPanelController();
}

void VLDWallMini::initControlSetArray() {
    setControlSetArray(miniRows.controlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
}

void VLDWallMini::windowDidLoad() {
    VLDWallSpecPanel::windowDidLoad();
    initControlSetArray();
    loadStoredControlSetArrangement();
    repositionControlSet();
}
