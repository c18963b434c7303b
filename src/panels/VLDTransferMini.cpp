#include "panels/VLDTransferMini.h"

namespace {

using Kind = VLDMiniRowSpec::Kind;

// In the order of the control-set array; the slot is the place in the column.
constexpr VLDMiniRowSpec kTransferRows[] = {
    {VLDTransferMini::kUseInstructionsRow, "Use", Kind::checkbox, true, 0},
    {VLDTransferMini::kReferenceRow, "Ref", Kind::popUp, true, 1},
    {VLDTransferMini::kPositionRow, "Pos", Kind::popUp, true, 2},
    {VLDTransferMini::kSizeRow, "Size", Kind::popUp, true, 3},
    {VLDTransferMini::kFormatRow, "Form", Kind::popUp, true, 4},
    {VLDTransferMini::kInteractionRow, "Edit", Kind::popUp, true, 5},
    {VLDTransferMini::kGraphicScopeRow, "Whole", Kind::checkbox, false, 6},
    {VLDTransferMini::kColorAndStyleRow, "Style", Kind::checkbox, false, 7},
    {VLDTransferMini::kGradientRow, "Grad", Kind::checkbox, false, 8},
    {VLDTransferMini::kPatternRow, "Patt", Kind::checkbox, false, 9},
    {VLDTransferMini::kDashesRow, "Dash", Kind::checkbox, false, 10},
    {VLDTransferMini::kArrowsRow, "Arrow", Kind::checkbox, false, 11},
    {VLDTransferMini::kShadowRow, "Shad", Kind::checkbox, false, 12},
    {VLDTransferMini::kAnnotationRow, "Note", Kind::checkbox, false, 13},
    {VLDTransferMini::kDimensionRow, "Dim", Kind::checkbox, false, 14},
    {VLDTransferMini::kTargetRow, "From", Kind::popUp, false, 15},
    {VLDTransferMini::kCrossOverRow, "Cross", Kind::checkbox, false, 16},
};

} // namespace

VLDTransferMini& VLDTransferMini::sharedPanelController() {
    return sharedPanelInstance<VLDTransferMini>();
}

VLDTransferMini::VLDTransferMini() : miniRows(kTransferRows) {
    if (VLDPanel* full = otherController(); full && full != this)
        setFineScale(full->fineScale());
}

VLDPanel* VLDTransferMini::otherController() const {
    return &VLDTransferPalette::sharedPanelController();
}

void VLDTransferMini::initControlSetArray() {
    setControlSetArray(miniRows.controlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
}

void VLDTransferMini::windowDidLoad() {
    VLDTransferPalette::windowDidLoad();
    initControlSetArray();
    VLDMiniRows::loadStoredArrangement(*this);
    repositionControlSet();
}
