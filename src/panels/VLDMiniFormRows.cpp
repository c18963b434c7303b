#include "panels/VLDMiniFormRows.h"

#include "panels/VLDControlSet.h"
#include "panels/VLDPanel.h"
#include "panels/VLDPanelStates.h"
#include "preferences/VLDAppHooks.h"

#include "platform/View.h"

using platform::Ref;

namespace {

// The places' sizes, in window points: what the window's widgets take.
constexpr double kLabelHeight = 16;
constexpr platform::Size kWellSize{44, 20};
constexpr platform::Size kTableButtonSize{60, 20};

platform::Size placeSize(VLDMiniRow::Kind kind) {
    switch (kind) {
    case VLDMiniRow::Kind::checkbox:
    case VLDMiniRow::Kind::colorCheckbox:
        return {18, 18};
    case VLDMiniRow::Kind::popup:
        return {130, 22};
    case VLDMiniRow::Kind::slider:
        return {130, 18};
    case VLDMiniRow::Kind::color:
        return kWellSize;
    case VLDMiniRow::Kind::table:
        return {180, 96};
    case VLDMiniRow::Kind::text:
    case VLDMiniRow::Kind::stepper:
        break;
    }
    return {80, 22};
}

} // namespace

VLDMiniFormRows::VLDMiniFormRows(std::span<const VLDMiniRow> rows, double labelWidth) : table(rows) {
    const platform::Size labelSize{labelWidth, kLabelHeight};
    for (const VLDMiniRow& row : rows) {
        labels.push_back(
            platform::make<VLDLabelControlSet>(platform::Rect{{0, 0}, labelSize}, std::string(row.label)));
        controls.push_back(platform::make<platform::View>(platform::Rect{{0, 0}, placeSize(row.kind)}));
        wells.push_back(row.kind == VLDMiniRow::Kind::colorCheckbox
                            ? platform::make<platform::View>(platform::Rect{{0, 0}, kWellSize})
                            : platform::Ref<platform::View>());
        const bool table = row.kind == VLDMiniRow::Kind::table;
        const auto button = [table] {
            return table ? platform::make<platform::View>(platform::Rect{{0, 0}, kTableButtonSize})
                         : platform::Ref<platform::View>();
        };
        adds.push_back(button());
        removes.push_back(button());
    }
}

std::size_t VLDMiniFormRows::rowWithTag(std::int32_t tag) const {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].tag == tag)
            return i;
    return table.size();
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
        case VLDMiniRow::Kind::colorCheckbox:
            set = platform::make<VLDColorCheckboxControlSet>(name, paletteTag, row.tag, view, wells[i].get());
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
        case VLDMiniRow::Kind::table:
            set = platform::make<VLDTableViewControlSet>(name, paletteTag, row.tag, view, adds[i].get(),
                                                         removes[i].get());
            break;
        }
        set->setPanelSlotControlSet(row.slot);
        set->setIncludeControlSet(row.shown);
        name->initRepresentedControlSet(set.get());
        sets.push_back(std::move(set));
    }
    return sets;
}
