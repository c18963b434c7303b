/*
 * Records a document's layer select mode and one record for each layer, and can later put both
 * back. Records find their layers by name, and their order also restores the order of the layers.
 * The same contents can be compared with another configuration, or written to and read from a
 * property list through one table of stored fields.
 */
#include "document/VLDLayersConfiguration.h"

#include "document/LayerHooks.h"
#include "document/LayerSelectModes.h"
#include "document/VLDLayer.h"
#include "foundation/VLDStoredFields.h"

#include <algorithm>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// Writing and reading share these keys, so changing one leaves values in lists already stored
// under the old key unfound.
constexpr std::string_view kNameKey = "NameLayersConfig";
constexpr std::string_view kLayerSelectKey = "LayerSelect";
constexpr std::string_view kRecordsKey = "LayerConfigurations";

} // namespace

VLDLayersConfiguration::VLDLayersConfiguration(std::optional<std::string> configurationName,
                                               const LayerDocument& document)
    : name(std::move(configurationName)), mode(document.layerSelect()) {
    // Records follow the document's layer order, which applyToDocument relies on to restore it.
    for (const Ref<VLDLayer>& layer : document.layers())
        records.push_back(platform::make<VLDLayerConfiguration>(*layer));
}

void VLDLayersConfiguration::applyToDocument(LayerDocument& document) const {
    const std::vector<Ref<VLDLayer>> layers = document.layers();
    // The matched layers in the recorded order, each once even when a hand-made file names it twice.
    std::vector<Ref<VLDLayer>> matched;
    for (const Ref<VLDLayerConfiguration>& record : records) {
        // A record without a name is passed over before the search, so it is never matched to a
        // layer.
        if (!record->layerName())
            continue;
        // The first layer with the name wins; a second layer of the same name gets no record and
        // keeps its place.
        const auto found = std::find_if(layers.begin(), layers.end(), [&record](const Ref<VLDLayer>& layer) {
            return layer->layerName() == record->layerName();
        });
        if (found == layers.end())
            continue;
        record->applyToLayer(**found);
        if (std::find(matched.begin(), matched.end(), *found) == matched.end())
            matched.push_back(*found);
    }
    // Layers without a record keep their places; the places of matched layers take the matched layers in
    // the recorded order.
    std::vector<Ref<VLDLayer>> ordered;
    ordered.reserve(layers.size());
    // There are as many matched places as matched layers, so this iterator does not run past the
    // end. With layers A, B, C, D and records D, X, A, the matched list is D, A and the result is
    // D, B, C, A.
    auto next = matched.begin();
    for (const Ref<VLDLayer>& layer : layers) {
        const bool isMatched = std::find(matched.begin(), matched.end(), layer) != matched.end();
        ordered.push_back(isMatched ? *next++ : layer);
    }
    if (!layers.empty())
        document.setLayers(std::move(ordered));
    document.setLayerSelect(mode);
}

bool VLDLayersConfiguration::targetMatches(const VLDLayersConfiguration& other) const {
    if (&other == this)
        return true;
    // Equal counts must be settled first, because the loop uses one index for both lists. Records
    // are compared in order, and the configuration's own name plays no part.
    if (mode != other.mode || records.size() != other.records.size())
        return false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i]->targetMatches(*other.records[i]))
            return false;
    }
    return true;
}

std::span<const VLDStoredField<VLDLayersConfiguration>> VLDLayersConfiguration::storedFields() {
    using V = VLDLayersConfiguration;
    using Field = VLDStoredField<V>;
    // Static, so the span returned stays valid after the call.
    static constexpr Field fields[] = {
        Field::optionalText<&V::name>(kNameKey),
        Field::namedCode<&V::mode>(
            kLayerSelectKey,
            [](std::int64_t code) { return nameForLayerSelect(static_cast<std::int32_t>(code), false); },
            [](std::string_view stored) -> std::int64_t { return layerSelectForName(stored, false); }),
        // The records as a list of their own lists; a missing or empty list keeps the records held.
        Field::custom(
            kRecordsKey,
            [](const V& configuration, PlistDictionary& list, std::string_view key) {
                PlistValue recordLists = PlistValue::array();
                for (const Ref<VLDLayerConfiguration>& record : configuration.records)
                    recordLists.append(record->propertyListRepresentation());
                list.set(std::string(key), std::move(recordLists));
            },
            [](V& configuration, const PlistValue& list, std::string_view key) {
                const platform::PlistArray* recordLists = list[key].asArray();
                if (!recordLists || recordLists->empty())
                    return;
                // Cleared only once the stored list is known to have entries, so that loading
                // replaces the held records instead of adding to them.
                configuration.records.clear();
                for (const PlistValue& recordList : *recordLists) {
                    const Ref<VLDLayerConfiguration> record = platform::make<VLDLayerConfiguration>();
                    record->loadPropertyListRepresentation(recordList);
                    configuration.records.push_back(record);
                }
            }),
    };
    return fields;
}

PlistValue VLDLayersConfiguration::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDLayersConfiguration::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
