#include "panels/VLDTransferMini.h"

namespace {

using TransferRowKind = VLDMiniRowSpec::Kind;

// In the order of the control-set array; the slot is the place in the column.
constexpr VLDMiniRowSpec kTransferRows[] = {
    {VLDTransferMini::kUseInstructionsRow, "Use", TransferRowKind::checkbox, true, 0},
    {VLDTransferMini::kReferenceRow, "Ref", TransferRowKind::popUp, true, 1},
    {VLDTransferMini::kPositionRow, "Pos", TransferRowKind::popUp, true, 2},
    {VLDTransferMini::kSizeRow, "Size", TransferRowKind::popUp, true, 3},
    {VLDTransferMini::kFormatRow, "Form", TransferRowKind::popUp, true, 4},
    {VLDTransferMini::kInteractionRow, "Edit", TransferRowKind::popUp, true, 5},
    {VLDTransferMini::kGraphicScopeRow, "Whole", TransferRowKind::checkbox, false, 6},
    {VLDTransferMini::kColorAndStyleRow, "Style", TransferRowKind::checkbox, false, 7},
    {VLDTransferMini::kGradientRow, "Grad", TransferRowKind::checkbox, false, 8},
    {VLDTransferMini::kPatternRow, "Patt", TransferRowKind::checkbox, false, 9},
    {VLDTransferMini::kDashesRow, "Dash", TransferRowKind::checkbox, false, 10},
    {VLDTransferMini::kArrowsRow, "Arrow", TransferRowKind::checkbox, false, 11},
    {VLDTransferMini::kShadowRow, "Shad", TransferRowKind::checkbox, false, 12},
    {VLDTransferMini::kAnnotationRow, "Note", TransferRowKind::checkbox, false, 13},
    {VLDTransferMini::kDimensionRow, "Dim", TransferRowKind::checkbox, false, 14},
    {VLDTransferMini::kTargetRow, "From", TransferRowKind::popUp, false, 15},
    {VLDTransferMini::kCrossOverRow, "Cross", TransferRowKind::checkbox, false, 16},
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
    loadStoredControlSetArrangement();
    repositionControlSet();
}
