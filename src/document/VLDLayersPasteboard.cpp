#include "document/VLDLayersPasteboard.h"

#include "document/VLDLayer.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "model/VLDGraphicRef.h"

#include "platform/BezierPath.h"
#include "platform/PropertyListSerialization.h"

using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kLayersListKey = "VLDLayersList";
constexpr std::string_view kArchiveMatchStoreKey = "ArchiveMatchStore";

} // namespace

std::optional<platform::PlistData> layersPasteboardData(const std::vector<Ref<VLDLayer>>& layers) {
    if (layers.empty())
        return std::nullopt;
    PlistValue lists = PlistValue::array();
    PlistValue data = PlistValue::dictionary();
    if (reverseCompatible() != kReverseCompatibleDefault) {
        // One store for the whole copy, as in a saved document: each shared value is written once.
        const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        for (const Ref<VLDLayer>& layer : layers) {
            layer->setArchiveStore(store.get());
            lists.append(layer->propertyListRepresentation());
            layer->setArchiveStore(nullptr);
        }
        if (PlistValue stored = store->propertyListRepresentation(); !stored.isNull())
            data.set(platform::PlistKey::constant(kArchiveMatchStoreKey), std::move(stored));
    } else {
        for (const Ref<VLDLayer>& layer : layers)
            lists.append(layer->propertyListRepresentation());
    }
    data.set(platform::PlistKey::constant(kLayersListKey), std::move(lists));
    platform::PlistData bytes;
    if (!platform::PropertyListSerialization::dataFromPropertyList(data, platform::PropertyListFormat::binary,
                                                                   &bytes, nullptr))
        return std::nullopt;
    return bytes;
}

std::vector<Ref<VLDGraphic>> graphicsOfLayers(const std::vector<Ref<VLDLayer>>& layers) {
    std::vector<Ref<VLDGraphic>> graphics;
    for (const Ref<VLDLayer>& layer : layers)
        graphics.insert(graphics.end(), layer->layerGraphics().begin(), layer->layerGraphics().end());
    return graphics;
}

std::vector<Ref<VLDLayer>> layersFromDocumentDictionary(const PlistValue& dictionary,
                                                        LayerDocument& document) {
    std::vector<Ref<VLDLayer>> layers;
    const platform::PlistArray* lists = dictionary[kLayersListKey].asArray();
    if (!lists)
        return layers;
    const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    if (const PlistValue stored = dictionary[kArchiveMatchStoreKey]; !stored.isNull())
        store->loadPropertyListRepresentation(stored);
    for (const PlistValue& list : *lists) {
        if (!list.isDictionary())
            continue;
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setArchiveStore(store.get());
        document.setDocLoadingArchiveStore(store.get());
        layer->loadLayerPropertyListRepresentation(list, &document);
        layer->setDocumentForAllGraphic(&document);
        layer->setLayerLoaded(true);
        layer->setArchiveStore(nullptr);
        document.setDocLoadingArchiveStore(nullptr);
        layers.push_back(layer);
    }
    // Shared entries that expanded past their bound built empty graphics: nothing is pasted.
    if (store->expansionError())
        return {};
    return layers;
}
