#include "document/VLDDocument.h"

#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"

#include "platform/ArchiveStream.h"
#include "platform/PropertyListSerialization.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kPasteGraphicsListKey = "GraphicsList";

Ref<VLDArchiveStore> archiveStoreOfDictionary(const PlistValue& dictionary) {
    const PlistValue list = dictionary[kDocDictArchiveMatchStoreKey];
    if (list.isNull())
        return nullptr;
    Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    store->loadPropertyListRepresentation(list);
    return store;
}

} // namespace

// Graphics to data

PlistArray VLDDocument::dictionariesForGraphics(const std::vector<Ref<VLDGraphic>>& graphics, bool withScale,
                                                VLDArchiveStore* store) const {
    PlistArray lists;
    lists.reserve(graphics.size());
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (store != nullptr)
            graphic->setArchiveStoreRef(store);
        const VLDLayer* layer = withScale ? dynamic_cast<const VLDLayer*>(graphic->graphicLayer()) : nullptr;
        // The scale travels only for the time of this list, so the receiving layer can refit the copy.
        if (layer != nullptr)
            graphic->setTravelingScaleDictionary(layer->vldScale()->propertyListRepresentation());
        lists.push_back(graphic->propertyListRepresentation());
        if (layer != nullptr)
            graphic->setTravelingScaleDictionary({});
        if (store != nullptr)
            graphic->setArchiveStoreRef(nullptr);
    }
    return lists;
}

PlistValue VLDDocument::dictionaryForGraphics(const std::vector<Ref<VLDGraphic>>& graphics, bool withScale) const {
    PlistValue dictionary = PlistValue::dictionary();
    if (reverseCompatible() != kReverseCompatibleDefault) {
        const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        dictionary.set(std::string(kPasteGraphicsListKey),
                       PlistValue::array(dictionariesForGraphics(graphics, withScale, store.get())));
        dictionary.set(std::string(kDocDictArchiveMatchStoreKey), store->propertyListRepresentation());
    } else {
        dictionary.set(std::string(kPasteGraphicsListKey),
                       PlistValue::array(dictionariesForGraphics(graphics, withScale, nullptr)));
    }
    return dictionary;
}

std::optional<platform::PlistData>
VLDDocument::documentDataForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    platform::PlistData data;
    if (!platform::PropertyListSerialization::dataFromPropertyList(
            dictionaryForGraphics(graphics, false), platform::PropertyListFormat::binary, &data, nullptr))
        return std::nullopt;
    return data;
}

std::optional<platform::PlistData>
VLDDocument::documentCopeePasteDataForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    platform::PlistData data;
    if (!platform::archivedDataWithValue(dictionaryForGraphics(graphics, true), &data, nullptr))
        return std::nullopt;
    return data;
}

// Data to graphics

PlistValue VLDDocument::copeePasteDictionaryFromData(const platform::PlistData* data) {
    PlistValue dictionary;
    if (data == nullptr || !platform::unarchiveValue(*data, &dictionary, nullptr) || !dictionary.isDictionary())
        return {};
    return dictionary;
}

std::vector<Ref<VLDGraphic>> VLDDocument::graphicsFromDocumentDictionary(const PlistValue& dictionary) const {
    std::vector<Ref<VLDGraphic>> graphics;
    const PlistArray* lists = dictionary[kPasteGraphicsListKey].asArray();
    if (lists == nullptr)
        return graphics;
    const Ref<VLDArchiveStore> store = archiveStoreOfDictionary(dictionary);
    for (const PlistValue& list : *lists) {
        if (!list.isDictionary())
            continue;
        if (Ref<VLDGraphic> graphic = VLDGraphic::graphicWithPropertyListRepresentation(list, store.get()))
            graphics.push_back(std::move(graphic));
    }
    return graphics;
}

std::vector<Ref<VLDLayer>> VLDDocument::layersFromDocumentDictionary(const PlistValue& dictionary) {
    std::vector<Ref<VLDLayer>> layers;
    const PlistArray* lists = dictionary[kDocDictLayersListKey].asArray();
    if (lists == nullptr)
        return layers;
    const Ref<VLDArchiveStore> store = archiveStoreOfDictionary(dictionary);
    // The document's own loading store is lent for the time of these layers only.
    const Ref<VLDArchiveStore> loading = loadingStore;
    for (const PlistValue& list : *lists) {
        if (!list.isDictionary())
            continue;
        Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setArchiveStore(store.get());
        setDocLoadingArchiveStore(store.get());
        layer->loadLayerPropertyListRepresentation(list, this);
        layer->setDocumentForAllGraphic(this);
        layer->setLayerDoc(this);
        layer->setLayerLoaded(true);
        layer->setArchiveStore(nullptr);
        layers.push_back(std::move(layer));
    }
    setDocLoadingArchiveStore(loading.get());
    return layers;
}

// Tag repair

void VLDDocument::sortTags(std::vector<std::uint64_t>* tags) {
    // Tags read back in drawing order are mostly sorted already: a pivot taken from the first element
    // would make that the slowest case, so the library's sort does the work.
    std::sort(tags->begin(), tags->end());
}

std::optional<std::vector<Ref<VLDGraphic>>> VLDDocument::graphicsWithDuplicateTags() {
    const std::vector<Ref<VLDGraphic>> graphics = graphicsForAllInstantiatedLayersIncludeGuides(true);
    if (graphics.size() < 2)
        return std::nullopt;
    std::vector<Ref<VLDGraphic>> flattened;
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->addIndividualGraphicsToMutableArray(&flattened);
    std::vector<std::uint64_t> tags;
    tags.reserve(flattened.size());
    DocumentServices* services = documentServices();
    for (const Ref<VLDGraphic>& graphic : flattened) {
        if (graphic->graphicTag() == 0 && services != nullptr) {
            std::uint32_t tag = 0;
            graphic->setGraphicTagString(services->buildGraphicTagStringSettingTag(&tag));
            graphic->setGraphicTag(tag);
        }
        tags.push_back(graphic->graphicTag());
    }
    sortTags(&tags);
    std::unordered_set<std::uint64_t> duplicated;
    for (std::size_t i = 1; i < tags.size(); ++i)
        if (tags[i] == tags[i - 1])
            duplicated.insert(tags[i]);
    if (duplicated.empty())
        return std::nullopt;
    // Grouped by tag, in the order each duplicated tag first appears in the sorted tags; each graphic once.
    std::unordered_map<std::uint64_t, std::vector<Ref<VLDGraphic>>> holders;
    std::unordered_set<const VLDGraphic*> seen;
    for (const Ref<VLDGraphic>& graphic : flattened)
        if (duplicated.count(graphic->graphicTag()) != 0 && seen.insert(graphic.get()).second)
            holders[graphic->graphicTag()].push_back(graphic);
    std::vector<Ref<VLDGraphic>> result;
    std::uint64_t previous = 0;
    bool first = true;
    for (std::uint64_t tag : tags) {
        if ((!first && tag == previous) || duplicated.count(tag) == 0) {
            previous = tag;
            first = false;
            continue;
        }
        previous = tag;
        first = false;
        for (Ref<VLDGraphic>& graphic : holders[tag])
            result.push_back(std::move(graphic));
    }
    return result;
}

void VLDDocument::makeIDSUnique() {
    const std::optional<std::vector<Ref<VLDGraphic>>> duplicates = graphicsWithDuplicateTags();
    DocumentServices* services = documentServices();
    if (!duplicates || services == nullptr)
        return;
    for (const Ref<VLDGraphic>& graphic : *duplicates) {
        std::uint32_t tag = 0;
        graphic->setGraphicTagString(services->buildGraphicTagStringSettingTag(&tag));
        graphic->setGraphicTag(tag);
    }
}

void VLDDocument::establishLinks() {
    // Graphics that connect to others by tag (connectors, dimensions, linked text) find their partners
    // when they are built; what remains here is to show the drawing as linked.
    queueOnScreenUpdate();
}

bool VLDDocument::anyHighlights() const {
    std::vector<Ref<VLDLayer>> visible;
    loadVisibleLayers(&visible);
    for (const Ref<VLDLayer>& layer : visible)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (graphic->anyHighlights())
                return true;
    return false;
}

bool VLDDocument::anySpellingHighlights() const {
    std::vector<Ref<VLDLayer>> visible;
    loadVisibleLayers(&visible);
    for (const Ref<VLDLayer>& layer : visible)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (graphic->anySpellingHighlights())
                return true;
    return false;
}
