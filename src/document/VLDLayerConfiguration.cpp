#include "document/VLDLayerConfiguration.h"

#include "attributes/VLDAttributePlists.h"
#include "document/VLDLayer.h"
#include "foundation/VLDColorModification.h"

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

constexpr std::string_view kLayerNameKey = "LayerName";
constexpr std::string_view kLayerStateKey = "LayerState";
constexpr std::string_view kLayerColorModKey = "LayerColorMod";
constexpr std::string_view kHideDimensionsKey = "HideDimensions";
constexpr std::string_view kLayerLockKey = "LayerLock";

bool isLayerState(std::int32_t state) {
    return VLDLayer::nameForLayerState(state, false).has_value();
}

} // namespace

VLDLayerConfiguration::VLDLayerConfiguration(const VLDLayer& layer)
    : name(layer.layerName()), state(layer.layerState()), dimensionsHidden(layer.hideDimensions()),
      locked(layer.layerLock()) {
    if (layer.layerColorMod().onColorMod())
        colorModDict = layer.layerColorMod().propertyListRepresentation();
}

void VLDLayerConfiguration::applyToLayer(VLDLayer& layer) const {
    if (colorModDict.isNull())
        layer.layerColorMod().setOnColorMod(false);
    else
        layer.layerColorMod().loadPropertyListRepresentation(colorModDict);
    // A record without a state (only a hand-made file has one) leaves the layer's state as it is.
    if (isLayerState(state))
        layer.setLayerState(state);
    layer.setLayerLock(locked);
    layer.setHideDimensions(dimensionsHidden);
}

bool VLDLayerConfiguration::targetMatches(const VLDLayerConfiguration& other) const {
    if (&other == this)
        return true;
    return state == other.state && dimensionsHidden == other.dimensionsHidden && locked == other.locked &&
           name == other.name && colorModificationPropertyListsMatch(colorModDict, other.colorModDict);
}

PlistValue VLDLayerConfiguration::propertyListRepresentation() const {
    PlistDictionary list;
    if (name)
        list.set(platform::PlistKey::constant(kLayerNameKey), PlistValue::string(*name));
    if (const std::optional<std::string> stateName = VLDLayer::nameForLayerState(state, false))
        list.set(platform::PlistKey::constant(kLayerStateKey), PlistValue::string(*stateName));
    if (!colorModDict.isNull())
        list.set(platform::PlistKey::constant(kLayerColorModKey), colorModDict);
    if (dimensionsHidden)
        list.set(platform::PlistKey::constant(kHideDimensionsKey), yesNoPropertyValue(true));
    if (locked)
        list.set(platform::PlistKey::constant(kLayerLockKey), yesNoPropertyValue(true));
    return PlistValue::dictionary(std::move(list));
}

void VLDLayerConfiguration::loadPropertyListRepresentation(const PlistValue& list) {
    if (const PlistValue value = list[kLayerNameKey]; value.isString())
        name = std::string(value.stringValue());
    if (const PlistValue value = list[kLayerStateKey]; !value.isNull())
        state = VLDLayer::layerStateFromName(value.stringValue(), false);
    if (const PlistValue value = list[kLayerColorModKey]; value.isDictionary())
        colorModDict = value;
    dimensionsHidden = false;
    locked = false;
    readYesNo(list, kHideDimensionsKey, &dimensionsHidden);
    readYesNo(list, kLayerLockKey, &locked);
}
