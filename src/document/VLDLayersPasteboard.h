#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <string_view>
#include <vector>

class LayerDocument;
class VLDGraphic;
class VLDLayer;

// Whole layers with their settings and graphics, as they move between documents through the pasteboard
// and drags: a binary property list of the layers' full dictionaries under "VLDLayersList", and, when the
// stored-form setting is not 0, the one archive store of their shared values under "ArchiveMatchStore".

// The pasteboard and drag type of whole layers.
inline constexpr std::string_view kLayersPasteboardType = "com.tobrenn.velonmar.layer.pasteboard";

// Nothing for no layers or when the data cannot be written.
std::optional<platform::PlistData> layersPasteboardData(const std::vector<platform::Ref<VLDLayer>>& layers);
// The top-level graphics of the layers: the first layer's in painting order, then the next layer's.
std::vector<platform::Ref<VLDGraphic>> graphicsOfLayers(const std::vector<platform::Ref<VLDLayer>>& layers);

// New loaded layers of document built from a dictionary holding "VLDLayersList" and, when present,
// "ArchiveMatchStore": each is loaded with the store as the document's loading store, its graphics
// linked to the document, and marked loaded. Entries that are not dictionaries are skipped.
std::vector<platform::Ref<VLDLayer>> layersFromDocumentDictionary(const platform::PlistValue& dictionary,
                                                                  LayerDocument& document);
