// Whole layers from the pasteboard or a drag (a property list of the layers' dictionaries and their shared
// store) taken into a drawing as the layers drawer and a paste take them. What reads copies to the
// pasteboard and reads again with as many layers, and so does the graphic inspector's copy of layer rows.
#include "FuzzDrawing.h"

#include "document/VLDDocument.h"
#include "document/VLDDocumentFileInsertion.h"
#include "document/VLDDocumentTagRepair.h"
#include "document/VLDLayer.h"
#include "document/VLDLayersPasteboard.h"
#include "panels/VLDGInspectorPanel.h"

#include "platform/Pasteboard.h"

#include "platform/PropertyListSerialization.h"

VELONMAR_FUZZ_TARGET(layers_pasteboard) {
    fuzz::prepareGraphicReads();
    platform::PlistValue dictionary;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &dictionary, nullptr, nullptr))
        return;
    const platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    const std::vector<platform::Ref<VLDLayer>> layers =
        document->pasteData().layersFromDocumentDictionary(dictionary);
    if (const std::optional<platform::PlistData> copied = layersPasteboardData(layers)) {
        platform::PlistValue again;
        fuzz::check(
            platform::PropertyListSerialization::propertyListFromData(*copied, &again, nullptr, nullptr),
            "copied layers are a property list");
        const platform::Ref<VLDDocument> other = platform::make<VLDDocument>();
        fuzz::check(other->pasteData().layersFromDocumentDictionary(again).size() == layers.size(),
                    "copied layers paste again with as many layers");
    }
    VLDDocumentFileInsertion(*document).loadFileGraphicsWithLayers(layers);
    VLDDocumentTagRepair(*document).makeIDSUnique();
    // The graphic inspector copies layer rows as whole layers; what it copies pastes again.
    const platform::Ref<platform::Pasteboard> pasteboard = platform::make<platform::MemoryPasteboard>("fuzz");
    if (VLDGInspectorPanel::copyLayersToPasteboard(*document, layers, *pasteboard)) {
        const std::optional<platform::PlistValue> copied =
            pasteboard->dictionaryForType(kLayersPasteboardType);
        fuzz::check(copied.has_value(), "the inspector's layer copy is a dictionary");
        const platform::Ref<VLDDocument> other = platform::make<VLDDocument>();
        fuzz::check(other->pasteData().layersFromDocumentDictionary(*copied).size() == layers.size(),
                    "the inspector's layer copy pastes again with as many layers");
    }
}
