/*
 * Lays the transfer palette out as a column of short-labelled rows described by one constant
 * table, while targets, actions and syncing stay with the base class. The constructor hands the
 * table to the row helper and takes the full form's fine scale, so that both forms show numbers in
 * the same units. When the window loads, the rows become control sets before the stored
 * arrangement is read, and the layout comes last.
 */
#include "panels/VLDTransferMini.h"

#include "foundation/VLDFineScale.h"

namespace {

using TransferRowKind = VLDMiniRow::Kind;

// In the order of the control-set array; the slot is the place in the column.
constexpr VLDMiniRow kTransferRows[] = {
    {VLDTransferMini::kUseInstructionsRow, TransferRowKind::checkbox, "Use", true, 0},
    {VLDTransferMini::kReferenceRow, TransferRowKind::popup, "Ref", true, 1},
    {VLDTransferMini::kPositionRow, TransferRowKind::popup, "Pos", true, 2},
    {VLDTransferMini::kSizeRow, TransferRowKind::popup, "Size", true, 3},
    {VLDTransferMini::kFormatRow, TransferRowKind::popup, "Form", true, 4},
    {VLDTransferMini::kInteractionRow, TransferRowKind::popup, "Edit", true, 5},
    {VLDTransferMini::kGraphicScopeRow, TransferRowKind::checkbox, "Whole", false, 6},
    {VLDTransferMini::kColorAndStyleRow, TransferRowKind::checkbox, "Style", false, 7},
    {VLDTransferMini::kGradientRow, TransferRowKind::checkbox, "Grad", false, 8},
    {VLDTransferMini::kPatternRow, TransferRowKind::checkbox, "Patt", false, 9},
    {VLDTransferMini::kDashesRow, TransferRowKind::checkbox, "Dash", false, 10},
    {VLDTransferMini::kArrowsRow, TransferRowKind::checkbox, "Arrow", false, 11},
    {VLDTransferMini::kShadowRow, TransferRowKind::checkbox, "Shad", false, 12},
    {VLDTransferMini::kAnnotationRow, TransferRowKind::checkbox, "Note", false, 13},
    {VLDTransferMini::kDimensionRow, TransferRowKind::checkbox, "Dim", false, 14},
    {VLDTransferMini::kTargetRow, TransferRowKind::popup, "From", false, 15},
    {VLDTransferMini::kCrossOverRow, TransferRowKind::checkbox, "Cross", false, 16},
};

} // namespace

VLDTransferMini& VLDTransferMini::sharedPanelController() {
    return sharedPanelInstance<VLDTransferMini>();
}

VLDTransferMini::VLDTransferMini() : miniRows(kTransferRows, VLDMiniFormRows::kNarrowLabelWidth) {
    // The full form's units are already set here, since its constructor has run by the time
    // otherController() returns it.
    if (VLDPanel* full = otherController(); full && full != this)
        setFineScale(full->fineScale());
}

VLDPanel* VLDTransferMini::otherController() const {
    return &VLDTransferPalette::sharedPanelController();
}

// Counted by the slots of the table, the furl divider stands at 2 (Pos), the roll-up divider at 4
// (Form) and the shorten divider at 7 (Style).
void VLDTransferMini::initControlSetArray() {
    setControlSetArray(miniRows.makeControlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
}

void VLDTransferMini::windowDidLoad() {
    VLDTransferPalette::windowDidLoad();
    // Starts from the table's order and default dividers, so that an arrangement loaded next has
    // the last word.
    initControlSetArray();
    loadStoredControlSetArrangement();
    repositionControlSet();
}
