#include "panels/VLDMiniFormRows.h"

#include "panels/VLDControlSet.h"
#include "panels/VLDPanel.h"
#include "panels/VLDPanelStates.h"
#include "preferences/VLDAppHooks.h"

#include "platform/View.h"

using platform::Ref;

namespace {

// The places' sizes, in window points: what the window's widgets take.
constexpr platform::Size kLabelSize{44, 16};

platform::Size placeSize(VLDMiniRow::Kind kind) {
    switch (kind) {
    case VLDMiniRow::Kind::checkbox:
        return {18, 18};
    case VLDMiniRow::Kind::popup:
        return {130, 22};
    case VLDMiniRow::Kind::slider:
        return {130, 18};
    case VLDMiniRow::Kind::color:
        return {44, 20};
    case VLDMiniRow::Kind::text:
    case VLDMiniRow::Kind::stepper:
        break;
    }
    return {80, 22};
}

} // namespace

VLDMiniFormRows::VLDMiniFormRows(std::span<const VLDMiniRow> rows) : table(rows) {
    for (const VLDMiniRow& row : rows) {
        labels.push_back(
            platform::make<VLDLabelControlSet>(platform::Rect{{0, 0}, kLabelSize}, std::string(row.label)));
        controls.push_back(platform::make<platform::View>(platform::Rect{{0, 0}, placeSize(row.kind)}));
    }
}

VLDWindowController::ControlSets VLDMiniFormRows::makeControlSets(std::int32_t paletteTag) const {
    VLDWindowController::ControlSets sets;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const VLDMiniRow& row = table[i];
        VLDLabelControlSet* name = labels[i].get();
        platform::View* view = controls[i].get();
        Ref<VLDControlSet> set;
        switch (row.kind) {
        case VLDMiniRow::Kind::checkbox:
            set = platform::make<VLDCheckboxControlSet>(name, paletteTag, row.tag, view);
            break;
        case VLDMiniRow::Kind::popup:
            set = platform::make<VLDPopupControlSet>(name, paletteTag, row.tag, view);
            break;
        case VLDMiniRow::Kind::slider:
            set = platform::make<VLDSliderControlSet>(name, paletteTag, row.tag, view);
            break;
        case VLDMiniRow::Kind::text:
            set = platform::make<VLDTextControlSet>(name, paletteTag, row.tag, view);
            break;
        case VLDMiniRow::Kind::color:
            set = platform::make<VLDColorControlSet>(name, paletteTag, row.tag, view);
            break;
        case VLDMiniRow::Kind::stepper:
            set = platform::make<VLDStepperControlSet>(name, paletteTag, row.tag, view);
            break;
        }
        set->setPanelSlotControlSet(row.slot);
        set->setIncludeControlSet(row.shown);
        name->initRepresentedControlSet(set.get());
        sets.push_back(std::move(set));
    }
    return sets;
}
