/*
 * Lays out the align-to-grid controls as five rows, three of them shown at first, and leaves the
 * behaviour behind them to the base panel. The row table feeds the control sets, which are built
 * when the window loads and then put into the user's stored arrangement.
 */
#include "panels/VLDGridRefMini.h"

#include "foundation/VLDFineScale.h"
#include "panels/VLDControlSet.h"

namespace {

using GridRefRowKind = VLDMiniRow::Kind;

// In slot order: the position and the two sliders show at first; the typed percentages on request.
constexpr VLDMiniRow kGridRefRows[] = {
    {VLDGridRefMini::kPositionRow, GridRefRowKind::popup, "Place", true, 0},
    {VLDGridRefMini::kAcrossSliderRow, GridRefRowKind::slider, "Across", true, 1},
    {VLDGridRefMini::kDownSliderRow, GridRefRowKind::slider, "Down", true, 2},
    {VLDGridRefMini::kAcrossTextRow, GridRefRowKind::text, "Across", false, 3},
    {VLDGridRefMini::kDownTextRow, GridRefRowKind::text, "Down", false, 4},
};

} // namespace

VLDGridRefMini& VLDGridRefMini::sharedPanelController() {
    return sharedPanelInstance<VLDGridRefMini>();
}

// Takes over the full panel's fine scale object, so both forms work in the same units.
VLDGridRefMini::VLDGridRefMini() : miniRows(kGridRefRows) {
    if (VLDPanel* full = otherController(); full && full != this)
        setFineScale(full->fineScale());
}

VLDPanel* VLDGridRefMini::otherController() const {
    return &VLDGridRefPanel::sharedPanelController();
}

void VLDGridRefMini::initControlSetArray() {
    setControlSetArray(miniRows.makeControlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
}

void VLDGridRefMini::windowDidLoad() {
    VLDGridRefPanel::windowDidLoad();
    // The control sets must exist before the stored arrangement is applied to them, and
    // positioning comes last because it depends on that arrangement.
    initControlSetArray();
    loadStoredControlSetArrangement();
    repositionControlSet();
}
