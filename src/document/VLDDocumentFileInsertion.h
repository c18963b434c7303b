#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <vector>

class VLDDocument;
class VLDLayer;

// Another drawing's layers inserted into a drawing: their graphics into the active layer, or the layers
// themselves as additional layers, as the user chooses. Made for one call; holds nothing of its own.
// Main thread only.
class VLDDocumentFileInsertion {
public:
    explicit VLDDocumentFileInsertion(VLDDocument& document) : document(document) {}

    // One layer's graphics go into the active layer; more layers, or none, ask the user.
    void loadFileGraphicsWithDict(const platform::PlistValue& dictionary);
    void loadFileGraphicsWithLayers(const std::optional<std::vector<platform::Ref<VLDLayer>>>& layers);
    // Asks "Additional Layers", "Active Layer" or "Cancel".
    void loadMultiLayers(const std::vector<platform::Ref<VLDLayer>>& layers);
    // From the last layer to the first, the graphics of the layers On or Active.
    void addToActiveTheseLayers(const std::vector<platform::Ref<VLDLayer>>& layers);
    void addGraphicsToActiveFromLayer(const VLDLayer& layer);

private:
    VLDDocument& document;
};
