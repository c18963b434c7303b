/*
 * Takes a snapshot of one layer's settings, compares it with another snapshot, puts it back on a
 * layer, and stores it as a property list. Writing and reading both run through the single table
 * in storedFields(), so a setting's key and its handling in both directions sit in one entry. A
 * null colour modification stands for "switched off" throughout: in the constructor, when applied
 * and when stored.
 */
#include "document/VLDLayerConfiguration.h"

#include "attributes/VLDAttributePlists.h"
#include "document/VLDLayer.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDStoredFields.h"

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

constexpr std::string_view kLayerNameKey = "LayerName";
constexpr std::string_view kLayerStateKey = "LayerState";
constexpr std::string_view kLayerColorModKey = "LayerColorMod";
constexpr std::string_view kHideDimensionsKey = "HideDimensions";
constexpr std::string_view kLayerLockKey = "LayerLock";

// A state is valid exactly when VLDLayer has a name for it, the same lookup that storedFields()
// uses to write it.
bool isLayerState(std::int32_t state) {
    return VLDLayer::nameForLayerState(state, false).has_value();
}

using LayerConfigurationField = VLDStoredField<VLDLayerConfiguration>;

// A flag written only while on; a record without it has it off.
template <auto Member> constexpr LayerConfigurationField onlyWhileOn(std::string_view key) {
    return LayerConfigurationField::flag(key, Member)
        .writtenWhen([](const VLDLayerConfiguration& record) { return record.*Member; })
        .readWith([](VLDLayerConfiguration& record, const PlistValue& list, std::string_view name) {
            // Cleared first, so that loading into a record whose flag was already on still ends
            // with it off when the key is missing.
            record.*Member = false;
            readYesNo(list, name, &(record.*Member));
        });
}

} // namespace

VLDLayerConfiguration::VLDLayerConfiguration(const VLDLayer& layer)
    : name(layer.layerName()), state(layer.layerState()), dimensionsHidden(layer.hideDimensions()),
      locked(layer.layerLock()) {
    // The settings of a switched-off modification are not recorded, so applying such a record only
    // turns the layer's modification off.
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
    // Both flags are set unconditionally: a stored record without LayerLock loads as unlocked, and
    // applying it unlocks a locked layer.
    layer.setLayerLock(locked);
    layer.setHideDimensions(dimensionsHidden);
}

bool VLDLayerConfiguration::targetMatches(const VLDLayerConfiguration& other) const {
    if (&other == this)
        return true;
    // The property lists are compared last, only once the plain fields agree. Two missing names
    // are equal, but a missing name differs from an empty one.
    return state == other.state && dimensionsHidden == other.dimensionsHidden && locked == other.locked &&
           name == other.name && colorModificationPropertyListsMatch(colorModDict, other.colorModDict);
}

std::span<const VLDStoredField<VLDLayerConfiguration>> VLDLayerConfiguration::storedFields() {
    using V = VLDLayerConfiguration;
    using Field = VLDStoredField<V>;
    // Static, so the returned span stays valid after the call; the entries refer to members, not
    // to a record, so one table serves all records.
    static constexpr Field fields[] = {
        Field::optionalText<&V::name>(kLayerNameKey),
        Field::namedCode<&V::state>(
            kLayerStateKey,
            [](std::int64_t code) {
                return VLDLayer::nameForLayerState(static_cast<std::int32_t>(code), false);
            },
            [](std::string_view text) -> std::int64_t { return VLDLayer::layerStateFromName(text, false); }),
        // The layer's colour modification as it wrote itself, kept whole for the layer to read.
        Field::custom(
            kLayerColorModKey,
            [](const V& record, PlistDictionary& list, std::string_view key) {
                if (!record.colorModDict.isNull())
                    list.set(std::string(key), record.colorModDict);
            },
            [](V& record, const PlistValue& list, std::string_view key) {
                // Anything but a dictionary is passed over, so a newly made record stays null,
                // which means off.
                if (const PlistValue value = list[key]; value.isDictionary())
                    record.colorModDict = value;
            }),
        onlyWhileOn<&V::dimensionsHidden>(kHideDimensionsKey),
        onlyWhileOn<&V::locked>(kLayerLockKey),
    };
    return fields;
}

// For a locked record with dimensions shown and no colour modification, LayerLock is written while
// HideDimensions and LayerColorMod are left out.
PlistValue VLDLayerConfiguration::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDLayerConfiguration::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
