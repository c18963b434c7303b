#include "document/VLDDocumentTagRepair.h"

#include "annotations/VLDConnector.h"
#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

using platform::Ref;

void VLDDocumentTagRepair::sortTags(std::vector<std::uint64_t>* tags) {
    // Tags read back in drawing order are mostly sorted already: a pivot taken from the first element
    // would make that the slowest case, so the library's sort does the work.
    std::sort(tags->begin(), tags->end());
}

std::optional<std::vector<Ref<VLDGraphic>>> VLDDocumentTagRepair::graphicsWithDuplicateTags() {
    const std::vector<Ref<VLDGraphic>> graphics =
        document.layerGraphics().graphicsForAllInstantiatedLayersIncludeGuides(true);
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

void VLDDocumentTagRepair::makeIDSUnique() {
    // Without the application's generator no graphic gets a fresh tag: the search, which sets up a list
    // and a set as long as the drawing, would change nothing.
    DocumentAppHooks* services = documentAppHooks();
    if (services == nullptr)
        return;
    const std::optional<std::vector<Ref<VLDGraphic>>> duplicates = graphicsWithDuplicateTags();
    if (!duplicates)
        return;
    for (const Ref<VLDGraphic>& graphic : *duplicates) {
        std::uint32_t tag = 0;
        graphic->setGraphicTagString(services->buildGraphicTagStringSettingTag(&tag));
        graphic->setGraphicTag(tag);
    }
}

void VLDDocumentTagRepair::establishLinks() {
    // Connector ends find their graphics by tag, across layers, once every layer is read; only then can
    // an end that no longer lies on its point be repaired. Contained texts found theirs when their layer
    // was built.
    std::vector<GraphicLayer*> linked;
    std::vector<std::vector<Ref<VLDGraphic>>> graphics;
    // Each end is looked up in its layer by tag: an index per layer keeps a drawing of many connectors
    // from searching its layer once for each.
    std::deque<VLDLayer::TagLookupBatch> batches;
    // An end on another layer is looked for in the whole drawing, through an index of it too.
    const VLDDocument::TagLookupBatch drawingBatch(document.tagLookups());
    // A connector read without a tag is given one as its ends link: with the drawing's tags counted once,
    // each fresh tag is checked against the count, not against every graphic of the drawing.
    std::optional<VLDDocument::TagCensus> census;
    if (documentAppHooks() != nullptr)
        census.emplace(document);
    for (const Ref<VLDLayer>& layer : document.layers()) {
        linked.push_back(layer.get());
        graphics.push_back(layer->layerGraphics());
        batches.emplace_back(layer->tagLookups());
    }
    linkConnectorsOfLayers(linked, graphics);
    document.queueOnScreenUpdate();
}
