#include "panels/VLDMiniFreeTransform.h"

#include "foundation/VLDFineScale.h"

namespace {

using Kind = VLDMiniRow::Kind;

} // namespace

const std::array<VLDMiniRow, VLDMiniFreeTransform::kRowCount>& VLDMiniFreeTransform::rowTable() {
    // Tags, kinds, first shown state and first slots: the six sliders show, rotate first.
    static constexpr std::array<VLDMiniRow, kRowCount> table = {{
        {900006, Kind::text, "Rotate", false, 7},
        {900005, Kind::slider, "Rotate", true, 0},
        {900009, Kind::slider, "Across", true, 2},
        {900011, Kind::slider, "Pitch", true, 3},
        {900013, Kind::slider, "Tilt", true, 4},
        {900015, Kind::slider, "Down", true, 5},
        {900010, Kind::text, "Across", false, 9},
        {900012, Kind::text, "Pitch", false, 10},
        {900014, Kind::text, "Tilt", false, 11},
        {900016, Kind::text, "Down", false, 12},
        {900007, Kind::slider, "Size", true, 1},
        {900008, Kind::text, "Size", false, 8},
        {900017, Kind::popup, "Flips", false, 6},
    }};
    return table;
}

VLDMiniFreeTransform& VLDMiniFreeTransform::sharedPanelController() {
    return sharedPanelInstance<VLDMiniFreeTransform>();
}

VLDMiniFreeTransform::VLDMiniFreeTransform() : rows(rowTable()) {
    setFineScale(VLDFreeTransformPanel::sharedPanelController().fineScale());
}

VLDPanel* VLDMiniFreeTransform::otherController() const {
    return &VLDFreeTransformPanel::sharedPanelController();
}

void VLDMiniFreeTransform::initControlSetArray() {
    setControlSetArray(rows.makeControlSets(kPanelPaletteTag));
    setFurlDividerSlot(kFurlSlot);
    setRollupDividerSlot(kRollupSlot);
    setShortenDividerSlot(kShortenSlot);
}

void VLDMiniFreeTransform::windowDidLoad() {
    VLDFreeTransformPanel::windowDidLoad();
    initControlSetArray();
    loadStoredControlSetArrangement();
    repositionControlSet();
}
