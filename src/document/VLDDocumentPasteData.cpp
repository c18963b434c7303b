/*
 * Turns graphics into property lists and archived data, and builds graphics and layers from such
 * dictionaries again. Writing runs from one list per graphic to a dictionary, which is then
 * encoded as a binary property list or as an archive stream; dragged paths and icon images build
 * dictionaries of their own. Reading starts from a decoded dictionary, whose archive store, if it
 * has one, is loaded before the entries that need it. The graphics are changed for a moment while
 * they are written, so the set and clear calls around each list belong together.
 */
#include "document/VLDDocumentPasteData.h"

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
#include "platform/WorkProgress.h"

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

// Null means the dictionary was written without a store. The callers pass that null on, and the
// graphics are then read from their own lists alone.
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

PlistArray VLDDocumentPasteData::dictionariesForGraphics(const std::vector<Ref<VLDGraphic>>& graphics,
                                                         bool withScale, VLDArchiveStore* store) const {
    PlistArray lists;
    lists.reserve(graphics.size());
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        // A copy of a large selection is long work that tells how far it is.
        platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(i, graphics.size()));
        const Ref<VLDGraphic>& graphic = graphics[i];
        // The graphic writes its list through this store, so the reference has to be set before
        // the list is asked for and is taken away again before the next graphic's turn.
        if (store != nullptr)
            graphic->setArchiveStoreRef(store);
        // The layer stays null when no scale is wanted or when the graphic is not on a VLDLayer.
        // The same null check guards both setting and clearing the scale, so the two always pair
        // up.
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

PlistValue VLDDocumentPasteData::dictionaryForGraphics(const std::vector<Ref<VLDGraphic>>& graphics,
                                                       bool withScale) const {
    PlistValue dictionary = PlistValue::dictionary();
    if (reverseCompatible() != kReverseCompatibleDefault) {
        const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        // The list must be built before the store is written out: writing the graphics is what
        // hands them the store, so a representation taken earlier would lack whatever they put
        // there.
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
VLDDocumentPasteData::documentDataForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    platform::PlistData data;
    if (!platform::PropertyListSerialization::dataFromPropertyList(
            dictionaryForGraphics(graphics, false), platform::PropertyListFormat::binary, &data, nullptr))
        return std::nullopt;
    return data;
}

std::optional<platform::PlistData>
VLDDocumentPasteData::documentCopeePasteDataForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    platform::PlistData data;
    // The scale goes along here, unlike in documentDataForGraphics, and the two encodings differ
    // as well, so a reader has to know which method made its data.
    if (!platform::archivedDataWithValue(dictionaryForGraphics(graphics, true), &data, nullptr))
        return std::nullopt;
    return data;
}

std::optional<platform::PlistData>
VLDDocumentPasteData::NSBezierDataForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    // Looks for the first graphic that can be dragged as a path and returns from inside the loop.
    // Later graphics are tried only while earlier ones are unsuitable; a failure to archive the
    // chosen path ends the search with no result.
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const VLDBezier* bezier = dynamic_cast<const VLDBezier*>(graphic.get());
        const Ref<platform::BezierPath> drawn = bezier ? bezier->bezPathForDrawing() : nullptr;
        // A path with a single element, such as a lone move, has no segment to draw, so it is
        // passed over like a graphic that is no path at all.
        if (!drawn || drawn->elementCount() <= 1)
            continue;
        // Style and dashes are applied to a copy, so the path obtained from the graphic keeps its
        // own line settings.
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
        // The colour is optional: with no style, no line colour or a failed archive the key is
        // left out, and the path still travels.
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
VLDDocumentPasteData::iconImageDataForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    platform::PlistArray entries;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        // Each entry names its graphic by tag string, so a graphic without one is given one here,
        // which changes the graphic itself. The numeric tag goes in by address and is stored back
        // afterwards, since the call may alter it; the lookup below then uses the stored value.
        if (graphic->graphicTagString().empty()) {
            std::uint32_t tag = graphic->graphicTag();
            graphic->setGraphicTagString(document.newGraphicTagString(&tag));
            graphic->setGraphicTag(tag);
        }
        // A copy on the pasteboard stands for the drawing's graphic of that tag, which is drawn in place.
        const VLDGraphic* own = document.graphicWithTag(graphic->graphicTag());
        const std::vector<Ref<VLDGraphic>> images =
            (own ? *own : *graphic).convertToClass(kVLDImageClassName);
        // An entry holds exactly one image. A graphic that converts to none or to several is left
        // out, and the others still go through.
        if (images.size() != 1)
            continue;
        entries.push_back(PlistValue::dictionary(
            {{"VLDTagIconImage", images.front()->propertyListRepresentation()},
             {"VLDImageIconImageKey", PlistValue::string(graphic->graphicTagString())}}));
    }
    platform::PlistData data;
    // An empty list gives no data rather than an archive of nothing, so callers can tell that
    // there are no icons.
    if (entries.empty() ||
        !platform::archivedDataWithValue(PlistValue::array(std::move(entries)), &data, nullptr))
        return std::nullopt;
    return data;
}

// Data to graphics

PlistValue VLDDocumentPasteData::copeePasteDictionaryFromData(const platform::PlistData* data) {
    PlistValue dictionary;
    // The checks run in this order because the value is filled in by the decoding. Data that
    // decodes to something else, such as an array, gives the same null value as no data.
    if (data == nullptr || !platform::unarchiveValue(*data, &dictionary, nullptr) ||
        !dictionary.isDictionary())
        return {};
    return dictionary;
}

std::vector<Ref<VLDGraphic>>
VLDDocumentPasteData::graphicsFromDocumentDictionary(const PlistValue& dictionary) const {
    std::vector<Ref<VLDGraphic>> graphics;
    const PlistArray* lists = dictionary[kPasteGraphicsListKey].asArray();
    if (lists == nullptr)
        return graphics;
    // One store serves the whole list, because graphics written together shared one.
    const Ref<VLDArchiveStore> store = archiveStoreOfDictionary(dictionary);
    for (std::size_t i = 0; i < lists->size(); ++i) {
        platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(i, lists->size()));
        const PlistValue& list = (*lists)[i];
        if (!list.isDictionary())
            continue;
        if (Ref<VLDGraphic> graphic = VLDGraphic::graphicWithPropertyListRepresentation(list, store.get()))
            graphics.push_back(std::move(graphic));
    }
    // Runs once, after the loop, because it takes the finished graphics together with the shared
    // data that came in the same dictionary.
    document.sharedData().resolvePastedSharedData(graphics, dictionary[kPasteSharedDataKey]);
    return graphics;
}

std::vector<Ref<VLDLayer>>
VLDDocumentPasteData::layersFromDocumentDictionary(const PlistValue& dictionary) const {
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
        // The layers are made for this document, which they then hold as theirs.
        VLDDocument& owner = const_cast<VLDDocument&>(document);
        // The order matters: the layer gets its document and store before its skeleton is read,
        // and its graphics are loaded before the document is set on all of them. It is marked as
        // loaded once its contents are in place.
        layer->setLayerDoc(&owner);
        layer->setArchiveStore(store.get());
        layer->loadSkeletonPropertyListRepresentation(list);
        layer->loadLayerGraphicsFromDictionaries(list["GraphicsList"], store.get());
        layer->setDocumentForAllGraphic(&owner);
        layer->setLayerLoaded(true);
        // The store belongs to this call, so the layer's link to it is cut before the layer is
        // handed out.
        layer->setArchiveStore(nullptr);
        layers.push_back(std::move(layer));
    }
    return layers;
}
