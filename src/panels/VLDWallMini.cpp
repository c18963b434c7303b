#include "panels/VLDWallMini.h"

#include "panels/VLDControlSet.h"

namespace {

using Kind = VLDMiniRowSpec::Kind;

// In the order of the control-set array; the slot is the place in the column.
constexpr VLDMiniRowSpec kWallRows[] = {
    {VLDWallMini::kThicknessRow, "Thick", Kind::text, true, 1},
    {VLDWallMini::kAutoMateRow, "Mate", Kind::checkbox, true, 0},
    {VLDWallMini::kDimensionRow, "Dim", Kind::popUp, true, 2},
    {VLDWallMini::kStartMatchRow, "Start", Kind::popUp, true, 3},
    {VLDWallMini::kNodesMatchRow, "Nodes", Kind::popUp, true, 4},
    {VLDWallMini::kEndMatchRow, "End", Kind::popUp, true, 5},
    {VLDWallMini::kMiterTextRow, "Miter", Kind::text, true, 6},
    {VLDWallMini::kStartLeftCornerRow, "S Out", Kind::popUp, true, 7},
    {VLDWallMini::kEndLeftCornerRow, "E Out", Kind::popUp, true, 9},
    {VLDWallMini::kStartRightCornerRow, "S In", Kind::popUp, true, 8},
    {VLDWallMini::kEndRightCornerRow, "E In", Kind::popUp, true, 10},
    {VLDWallMini::kMiterSliderRow, "Miter", Kind::slider, false, 11},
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
    VLDMiniRows::loadStoredArrangement(*this);
    repositionControlSet();
}
