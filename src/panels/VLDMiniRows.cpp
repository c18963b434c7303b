#include "panels/VLDMiniRows.h"

#include "panels/VLDControlSet.h"
#include "panels/VLDPanel.h"
#include "panels/VLDPanelStates.h"
#include "preferences/VLDAppHooks.h"

#include "platform/View.h"

using platform::Ref;
using MiniRowKind = VLDMiniRowSpec::Kind;

namespace {

// The places' sizes, in window points: what the windows' widgets take.
constexpr platform::Size kMiniRowLabelSize{38, 16};

platform::Size miniRowControlSize(MiniRowKind kind) {
    switch (kind) {
    case MiniRowKind::checkbox:
        return {18, 18};
    case MiniRowKind::popUp:
        return {130, 22};
    case MiniRowKind::slider:
        return {130, 18};
    case MiniRowKind::text:
        return {80, 22};
    }
    return {};
}

} // namespace

VLDMiniRows::VLDMiniRows(std::span<const VLDMiniRowSpec> table) : rows(table.begin(), table.end()) {
    for (const VLDMiniRowSpec& row : rows) {
        labels.push_back(platform::make<VLDLabelControlSet>(platform::Rect{{0, 0}, kMiniRowLabelSize},
                                                            std::string(row.label)));
        controls.push_back(
            platform::make<platform::View>(platform::Rect{{0, 0}, miniRowControlSize(row.kind)}));
    }
}

std::size_t VLDMiniRows::rowWithTag(std::int32_t tag) const {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].tag == tag)
            return i;
    return rows.size();
}

VLDWindowController::ControlSets VLDMiniRows::controlSets(std::int32_t paletteTag) const {
    VLDWindowController::ControlSets sets;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        VLDLabelControlSet* label = labels[i].get();
        platform::View* view = controls[i].get();
        Ref<VLDControlSet> set;
        switch (rows[i].kind) {
        case MiniRowKind::checkbox:
            set = platform::make<VLDCheckboxControlSet>(label, paletteTag, rows[i].tag, view);
            break;
        case MiniRowKind::popUp:
            set = platform::make<VLDPopupControlSet>(label, paletteTag, rows[i].tag, view);
            break;
        case MiniRowKind::slider:
            set = platform::make<VLDSliderControlSet>(label, paletteTag, rows[i].tag, view);
            break;
        case MiniRowKind::text:
            set = platform::make<VLDTextControlSet>(label, paletteTag, rows[i].tag, view);
            break;
        }
        set->setIncludeControlSet(rows[i].included);
        set->setPanelSlotControlSet(rows[i].slot);
        label->initRepresentedControlSet(set.get());
        sets.push_back(set);
    }
    return sets;
}
