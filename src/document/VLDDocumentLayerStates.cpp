/*
 * Saves and restores the states of a document's layers, both as property-list records and as the
 * small before-picture of a switch of the active layer. A record is one flat array with a fixed
 * run of entries per layer, and restoring matches layers by name. Both restoring methods register
 * their own inverse before they change anything, so undo and redo run through the same code. In
 * both, the active layer is switched first and the single states are set afterwards.
 */
#include "document/VLDDocument.h"

#include "document/VLDLayer.h"
#include "foundation/VLDColorModification.h"

#include "platform/UndoManager.h"

#include <string_view>
#include <unordered_map>

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

// Entries per layer in a record of layer states: name, state, colour modification, hide-dimensions.
constexpr std::size_t kLayerRecordEntries = 4;

} // namespace

// Records of layer states

PlistArray VLDDocument::recordLayerStates(const std::vector<Ref<VLDLayer>>& layers) {
    PlistArray record;
    record.reserve(layers.size() * kLayerRecordEntries);
    for (const Ref<VLDLayer>& layer : layers) {
        // A nameless layer writes a null here, which keeps the later runs aligned; restoring skips
        // such a run.
        record.push_back(layer->layerName() ? PlistValue::string(*layer->layerName()) : PlistValue());
        record.push_back(PlistValue::integer(layer->layerState()));
        record.push_back(layer->layerColorMod().propertyListRepresentation());
        record.push_back(PlistValue::boolean(layer->hideDimensions()));
    }
    return record;
}

void VLDDocument::setValuesForLayersWithRecordArray(const PlistArray& record) {
    undoManager()->registerUndo(
        this, [this, current = recordLayerStates(layerList)] { setValuesForLayersWithRecordArray(current); });
    struct Group {
        VLDLayer* layer;
        std::size_t at;
    };
    std::vector<Group> groups;
    VLDLayer* newActive = nullptr;
    // Each name is found once in a table, not by a search of every layer: the last layer of a name, as
    // layerWithName answers.
    std::unordered_map<std::string_view, VLDLayer*> named;
    named.reserve(layerList.size());
    for (const Ref<VLDLayer>& layer : layerList)
        if (layer->layerName())
            named[*layer->layerName()] = layer.get();
    // An incomplete run at the end is ignored: with 9 entries the loop reads those at 0 and 4 and
    // stops, since 8 + 4 exceeds 9.
    for (std::size_t i = 0; i + kLayerRecordEntries <= record.size(); i += kLayerRecordEntries) {
        const PlistValue& name = record[i];
        const auto found = name.isString() ? named.find(name.stringValue()) : named.end();
        if (found == named.end())
            continue;
        VLDLayer* layer = found->second;
        groups.push_back({layer, i});
        // If this stays unset, setActiveLayer receives null and leaves the active layer as it is.
        if (record[i + 1].integerValue() == VLDLayer::kLayerStateActive && layer != active)
            newActive = layer;
    }
    // The active layer changes first: it sets the old one On, which its recorded state then overrides.
    setActiveLayer(newActive);
    for (const Group& group : groups) {
        group.layer->setLayerState(static_cast<std::int32_t>(record[group.at + 1].integerValue()));
        group.layer->layerColorMod().loadPropertyListRepresentation(record[group.at + 2]);
        group.layer->setHideDimensions(record[group.at + 3].boolValue());
    }
}

// Layer switches

VLDDocument::LayerSwitchBack VLDDocument::switchActiveLayer(VLDLayer& layer) {
    // Both states are taken before the switch, because activating changes both layers. No undo is
    // registered here; the caller holds the result for returnFromLayerSwitch.
    LayerSwitchBack back{Ref<VLDLayer>::retaining(active),
                         {{Ref<VLDLayer>::retaining(active), active ? active->layerState() : 0},
                          {Ref<VLDLayer>::retaining(&layer), layer.layerState()}}};
    setActiveLayer(&layer);
    return back;
}

void VLDDocument::returnFromLayerSwitch(const LayerSwitchBack& back) {
    LayerSwitchBack forward{Ref<VLDLayer>::retaining(active), {}};
    for (std::size_t i = 0; i < 2; ++i)
        if (const Ref<VLDLayer>& layer = back.states[i].first)
            forward.states[i] = {layer, layer->layerState()};
    undoManager()->registerUndo(this, [this, forward] { returnFromLayerSwitch(forward); });
    if (back.active)
        setActiveLayer(back.active.get());
    // The record's references keep a removed layer alive, so its place in the list is checked
    // before its state is touched.
    for (const auto& [layer, state] : back.states)
        if (layer && indexForLayer(layer.get()) != platform::kNotFound)
            layer->setLayerState(state);
}
