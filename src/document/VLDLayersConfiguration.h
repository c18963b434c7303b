#pragma once

#include "document/VLDLayerConfiguration.h"
#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class LayerDocument;
template <typename Owner> struct VLDStoredField;

// A named snapshot of how a document's layers are set up: one record per layer in the document's layer
// order, and the document's layer-select mode. Recorded and applied from the layers drawer, kept in the
// document dictionary.
class VLDLayersConfiguration : public platform::Object, public VLDPersistence {
public:
    // An empty configuration, to be loaded.
    VLDLayersConfiguration() = default;
    // Records document's layers and mode under name (none for a snapshot made only for comparing).
    VLDLayersConfiguration(std::optional<std::string> name, const LayerDocument& document);

    // Applies each record to the first layer of its name and gives the matched layers the places matched
    // layers held, in the recorded order; layers without a record keep their settings and places. Then
    // the recorded mode. No undo and no notification: the caller names and announces the step.
    void applyToDocument(LayerDocument& document) const;
    // Same mode and records that match one by one; the names of the configurations are not compared.
    bool targetMatches(const VLDLayersConfiguration& other) const;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    const std::optional<std::string>& nameLayersConfiguration() const { return name; }
    std::int32_t layerSelect() const { return mode; }
    const std::vector<platform::Ref<VLDLayerConfiguration>>& layersConfigurations() const { return records; }

private:
    static std::span<const VLDStoredField<VLDLayersConfiguration>> storedFields();

    std::optional<std::string> name;
    std::int32_t mode = 0;
    std::vector<platform::Ref<VLDLayerConfiguration>> records;
};
