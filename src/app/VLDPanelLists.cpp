/*
 * Turns two fixed tables of panel codes into lists of controllers, and uses the parameter list to
 * carry settings between the panels and a VLDPanelStates record. grabAllControlSets goes from
 * panels to record; initFineScales goes the other way, for fine scales alone. Both walk the same
 * cached list, so the first call that needs it fixes which panels later calls reach.
 */
#include "app/VLDPanelLists.h"

#include "foundation/VLDFineScale.h"
#include "panels/VLDFineScaleView.h"
#include "panels/VLDPanel.h"
#include "panels/VLDPropertyDragView.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

std::vector<VLDPanel*> VLDPanelLists::listOf(std::span<const Panel> panels) const {
    std::vector<VLDPanel*> list;
    // A panel that resolves to null is left out, so users of the lists dereference the entries
    // without a test.
    for (const Panel which : panels)
        if (VLDPanel* panel = resolve ? resolve(which) : nullptr)
            list.push_back(panel);
    return list;
}

const std::vector<VLDPanel*>& VLDPanelLists::allParameterPanels() {
    // The optional tells a list not yet made from an empty one: an empty result is kept too, and
    // panels built afterwards do not join it.
    if (!parameterPanels)
        parameterPanels = listOf(kParameterPanels);
    return *parameterPanels;
}

const std::vector<VLDPanel*>& VLDPanelLists::allPanelsWithDragTarget() {
    if (!dragTargetPanels)
        dragTargetPanels = listOf(kDragTargetPanels);
    return *dragTargetPanels;
}

std::optional<std::vector<VLDPanel*>> VLDPanelLists::onScreenPanelsWithDragTarget() {
    std::vector<VLDPanel*> shown;
    std::copy_if(allPanelsWithDragTarget().begin(), allPanelsWithDragTarget().end(),
                 std::back_inserter(shown), [](const VLDPanel* panel) { return panel->windowShows(); });
    if (shown.empty())
        return std::nullopt;
    return shown;
}

void VLDPanelLists::grabAllControlSets(VLDPanelStates& record) {
    platform::PlistArray& controlSets = record.allPanelControlSets();
    platform::PlistArray& dividerSlots = record.panelDividerSlotDicts();
    // The old entries are moved out, not just cleared, because the loop still needs them for
    // panels whose windows have not loaded.
    const platform::PlistArray storedSets = std::exchange(controlSets, {});
    const platform::PlistArray storedSlots = std::exchange(dividerSlots, {});
    // No copy is kept here: scales are written again from the panels whether or not their windows
    // have loaded.
    record.panelFineScales().clear();
    for (const VLDPanel* panel : allParameterPanels()) {
        // A compact form makes its rows when its window loads: until then it would answer no rows and
        // the divider slots it starts with, so the family's stored ones are kept rather than lost.
        const std::int32_t family = panel->panelPaletteTag();
        // A panel without a palette tag goes to the other branch even when unloaded, as there is
        // no tag to find its stored entries by.
        if (family != VLDPanel::kNoPanelPaletteTag && !panel->windowHasLoaded()) {
            for (const platform::PlistValue& entry : storedSets)
                if (VLDPanel::paletteTagOfControlSetDictionary(entry) == family)
                    controlSets.push_back(entry);
            for (const platform::PlistValue& entry : storedSlots)
                if (VLDPanel::paletteTagOfDividerSlotsDictionary(entry) == family)
                    dividerSlots.push_back(entry);
        } else {
            // The rows are flattened: a panel that answers three adds three entries to the record,
            // not one nested array.
            if (const std::optional<platform::PlistValue> rows = panel->panelControlSetDictionaries())
                if (const platform::PlistArray* entries = rows->asArray())
                    controlSets.insert(controlSets.end(), entries->begin(), entries->end());
            if (std::optional<platform::PlistValue> slots = panel->dividerSlotsDictionary();
                slots && slots->isDictionary())
                dividerSlots.push_back(std::move(*slots));
        }
        // A scale is stored under its panel's name; a panel without one has none stored.
        if (const platform::Ref<VLDFineScale>& scale = panel->fineScale();
            scale && !panel->panelName().empty())
            if (platform::PlistValue stored = scale->propertyListRepresentation(); stored.isDictionary())
                record.panelFineScales().set(panel->panelName(), std::move(stored));
    }
}

void VLDPanelLists::initFineScales(const VLDPanelStates& record, bool redraw) {
    const platform::PlistDictionary& fineScales = record.panelFineScales();
    for (VLDPanel* panel : allParameterPanels()) {
        const std::string name = panel->panelName();
        // Mirrors the saving side, which stores nothing for a panel with an empty name.
        const platform::PlistValue* stored = name.empty() ? nullptr : fineScales.find(name);
        if (stored && panel->fineScale())
            panel->fineScale()->loadPropertyListRepresentation(*stored);
        // The scale is loaded before this test, so hidden panels get their values too; only the
        // redraw is limited to shown ones.
        if (!redraw || !panel->windowShows())
            continue;
        if (VLDFineScaleView* view = panel->fineScaleView())
            view->invalidate();
        if (VLDPropertyDragView* view = panel->propertyDragView())
            view->invalidate();
    }
}
