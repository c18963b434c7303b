#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

class VLDLayer;
template <typename Owner> struct VLDStoredField;

// How one layer was set up when a layer configuration was recorded: its state, lock, hide-dimensions
// flag and colour modification, found again by the layer's name.
class VLDLayerConfiguration : public platform::Object, public VLDPersistence {
public:
    // An empty record, to be loaded.
    VLDLayerConfiguration() = default;
    // The layer's name, state, flags and, when switched on, its colour modification.
    explicit VLDLayerConfiguration(const VLDLayer& layer);

    // The recorded colour modification, or switching it off when none was recorded; then the state,
    // lock and hide-dimensions flag.
    void applyToLayer(VLDLayer& layer) const;
    // Same name, state and flags, and colour modifications that draw alike (both missing match).
    bool targetMatches(const VLDLayerConfiguration& other) const;

    platform::PlistValue propertyListRepresentation() const override;
    // Keys that are missing keep their values, except the two flags, which are then off.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    const std::optional<std::string>& layerName() const { return name; }
    std::int32_t layerState() const { return state; }
    bool hideDimensions() const { return dimensionsHidden; }
    bool layerLock() const { return locked; }
    // Null when the modification was switched off.
    const platform::PlistValue& layerColorModDict() const { return colorModDict; }

private:
    static std::span<const VLDStoredField<VLDLayerConfiguration>> storedFields();

    std::optional<std::string> name;
    std::int32_t state = 0;
    bool dimensionsHidden = false;
    bool locked = false;
    platform::PlistValue colorModDict;
};
