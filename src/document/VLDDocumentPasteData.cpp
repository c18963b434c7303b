#include "document/VLDDocument.h"

#include "annotations/VLDConnector.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "document/VLDPathPasteboardRecord.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include "platform/ArchiveStream.h"
#include "platform/PropertyListSerialization.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

using platform::PlistArray;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kPasteGraphicsListKey = "GraphicsList";
// Bytes that pasted PDF image graphics name by tag.
constexpr std::string_view kPasteSharedDataKey = "SharedDataArchiveArray";
// The thinnest line a dragged path is given, so a hairline still shows where it is dropped.
constexpr double kDraggedPathMinLineWidth = 0.25;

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

PlistValue VLDDocument::dictionaryForGraphics(const std::vector<Ref<VLDGraphic>>& graphics,
                                              bool withScale) const {
    PlistValue dictionary = PlistValue::dictionary();
    if (reverseCompatible() != kReverseCompatibleDefault) {
        const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        dictionary.set(platform::PlistKey::constant(kPasteGraphicsListKey),
                       PlistValue::array(dictionariesForGraphics(graphics, withScale, store.get())));
        dictionary.set(platform::PlistKey::constant(kDocDictArchiveMatchStoreKey),
                       store->propertyListRepresentation());
    } else {
        dictionary.set(platform::PlistKey::constant(kPasteGraphicsListKey),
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

std::optional<platform::PlistData>
VLDDocument::NSBezierDataForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const VLDBezier* bezier = dynamic_cast<const VLDBezier*>(graphic.get());
        const Ref<platform::BezierPath> drawn = bezier ? bezier->bezPathForDrawing() : nullptr;
        if (!drawn || drawn->elementCount() <= 1)
            continue;
        const Ref<platform::BezierPath> path = drawn->copy();
        const Ref<const VLDGraphicStyle> style = bezier->graphicStyle();
        if (style)
            style->applyStyleToBezier(*path, kDraggedPathMinLineWidth);
        if (bezier->dashPattern())
            bezier->dashPattern()->setDashPatternInBezier(*path);
        platform::PlistData pathData;
        if (!platform::archivedDataWithObject(path.get(), &pathData, nullptr))
            return std::nullopt;
        PlistValue dictionary = PlistValue::dictionary();
        dictionary.set(platform::PlistKey::constant(kDraggedPathKey), PlistValue::data(std::move(pathData)));
        platform::PlistData colorData;
        if (style && style->lineColor() &&
            platform::archivedDataWithObject(style->lineColor().get(), &colorData, nullptr))
            dictionary.set(platform::PlistKey::constant(kDraggedPathColorKey),
                           PlistValue::data(std::move(colorData)));
        platform::PlistData data;
        if (!platform::archivedDataWithValue(dictionary, &data, nullptr))
            return std::nullopt;
        return data;
    }
    return std::nullopt;
}

std::optional<platform::PlistData>
VLDDocument::iconImageDataForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    platform::PlistArray entries;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (graphic->graphicTagString().empty()) {
            std::uint32_t tag = graphic->graphicTag();
            graphic->setGraphicTagString(newGraphicTagString(&tag));
            graphic->setGraphicTag(tag);
        }
        // A copy on the pasteboard stands for the drawing's graphic of that tag, which is drawn in place.
        const VLDGraphic* own = graphicWithTag(graphic->graphicTag());
        const std::vector<Ref<VLDGraphic>> images =
            (own ? *own : *graphic).convertToClass(kVLDImageClassName);
        if (images.size() != 1)
            continue;
        entries.push_back(PlistValue::dictionary(
            {{"VLDTagIconImage", images.front()->propertyListRepresentation()},
             {"VLDImageIconImageKey", PlistValue::string(graphic->graphicTagString())}}));
    }
    platform::PlistData data;
    if (entries.empty() ||
        !platform::archivedDataWithValue(PlistValue::array(std::move(entries)), &data, nullptr))
        return std::nullopt;
    return data;
}

// Data to graphics

PlistValue VLDDocument::copeePasteDictionaryFromData(const platform::PlistData* data) {
    PlistValue dictionary;
    if (data == nullptr || !platform::unarchiveValue(*data, &dictionary, nullptr) ||
        !dictionary.isDictionary())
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
    sharedRecords.resolvePastedSharedData(graphics, dictionary[kPasteSharedDataKey]);
    return graphics;
}

std::vector<Ref<VLDLayer>> VLDDocument::layersFromDocumentDictionary(const PlistValue& dictionary) {
    std::vector<Ref<VLDLayer>> layers;
    const PlistArray* lists = dictionary[kDocDictLayersListKey].asArray();
    if (lists == nullptr)
        return layers;
    const Ref<VLDArchiveStore> store = archiveStoreOfDictionary(dictionary);
    for (const PlistValue& list : *lists) {
        if (!list.isDictionary())
            continue;
        // The graphics resolve their values through the dictionary's own store, handed to them directly:
        // the document's loading store may be in use by builds of a drawing still loading.
        Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerDoc(this);
        layer->setArchiveStore(store.get());
        layer->loadSkeletonPropertyListRepresentation(list);
        layer->loadLayerGraphicsFromDictionaries(list["GraphicsList"], store.get());
        layer->setDocumentForAllGraphic(this);
        layer->setLayerLoaded(true);
        layer->setArchiveStore(nullptr);
        layers.push_back(std::move(layer));
    }
    return layers;
}

// Tag repair

void VLDDocument::sortTags(std::vector<std::uint64_t>* tags) {
    // Tags read back in drawing order are mostly sorted already: a pivot taken from the first element
    // would make that the slowest case, so the library's sort does the work.
    std::sort(tags->begin(), tags->end());
}

std::optional<std::vector<Ref<VLDGraphic>>> VLDDocument::graphicsWithDuplicateTags() {
    const std::vector<Ref<VLDGraphic>> graphics =
        layerGraphics().graphicsForAllInstantiatedLayersIncludeGuides(true);
    if (graphics.size() < 2)
        return std::nullopt;
    std::vector<Ref<VLDGraphic>> flattened;
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->addIndividualGraphicsToMutableArray(&flattened);
    std::vector<std::uint64_t> tags;
    tags.reserve(flattened.size());
    DocumentAppHooks* services = documentAppHooks();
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
    DocumentAppHooks* services = documentAppHooks();
    if (!duplicates || services == nullptr)
        return;
    for (const Ref<VLDGraphic>& graphic : *duplicates) {
        std::uint32_t tag = 0;
        graphic->setGraphicTagString(services->buildGraphicTagStringSettingTag(&tag));
        graphic->setGraphicTag(tag);
    }
}

void VLDDocument::establishLinks() {
    // Connector ends find their graphics by tag, across layers, once every layer is read; only then can
    // an end that no longer lies on its point be repaired. Contained texts found theirs when their layer
    // was built.
    std::vector<GraphicLayer*> linked;
    std::vector<std::vector<Ref<VLDGraphic>>> graphics;
    for (const Ref<VLDLayer>& layer : layers()) {
        linked.push_back(layer.get());
        graphics.push_back(layer->layerGraphics());
    }
    linkConnectorsOfLayers(linked, graphics);
    queueOnScreenUpdate();
}

namespace {

// Whether a graphic of the layers drawn answers true, the first such graphic ending the scan.
bool anyDrawnGraphic(const VLDDocument& document, bool (VLDGraphic::*answers)() const) {
    std::vector<Ref<VLDLayer>> visible;
    document.loadVisibleLayers(&visible);
    for (const Ref<VLDLayer>& layer : visible)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (((*graphic).*answers)())
                return true;
    return false;
}

} // namespace

bool VLDDocument::anyHighlights() const {
    return anyDrawnGraphic(*this, &VLDGraphic::anyHighlights);
}

bool VLDDocument::anySpellingHighlights() const {
    return anyDrawnGraphic(*this, &VLDGraphic::anySpellingHighlights);
}
