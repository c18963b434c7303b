#include "document/VLDDocument.h"

#include "document/VLDLayer.h"
#include "model/TagStringIndex.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"

#include "platform/PrefetchAhead.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

using platform::PlistValue;
using platform::Ref;

namespace {

// Besides the unset tag (VLDDocument::kUnsetGraphicTag), a tag that never identifies one graphic.
constexpr std::uint32_t kAllBitsGraphicTag = std::numeric_limits<std::uint32_t>::max();
// What a search by tag answers for a graphic that has none to look up.
constexpr std::uint64_t kTagNotFound = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

} // namespace

std::string VLDDocument::newGraphicTagString(std::uint32_t* tag) const {
    DocumentAppHooks* services = documentAppHooks();
    return services ? services->buildGraphicTagStringSettingTag(tag) : std::string();
}

struct VLDDocument::StepTagChecks {
    std::size_t checks = 0;
    std::optional<TagCensus> census;
};

void VLDDocument::countTagsForStepWhenChecksPileUp() {
    platform::UndoManager* undo = undoManager();
    if (tagCounts || !undo || !(undo->isUndoing() || undo->isRedoing()))
        return;
    std::shared_ptr<StepTagChecks> step = stepTagChecks.lock();
    if (!step) {
        step = std::make_shared<StepTagChecks>();
        stepTagChecks = step;
        undo->keepUntilStepEnds(step);
    }
    if (++step->checks > kCheckedWithoutCensus)
        step->census.emplace(*this);
}

bool VLDDocument::createTagForGraphic(VLDGraphic& graphic) {
    countTagsForStepWhenChecksPileUp();
    std::uint32_t tag = graphic.graphicTag();
    // A graphic whose tag is free keeps its tag and string as they are, uncopied: an undo puts many back.
    if (!graphic.graphicTagString().empty() && isUniqueTag(tag, &graphic)) {
        if (tagCounts)
            tagCounts->retag(graphic, tag);
        return true;
    }
    std::string tagString = graphic.graphicTagString();
    if (tagString.empty())
        tagString = newGraphicTagString(&tag);
    setTagStringForGraphic(graphic, tag, std::move(tagString));
    return true;
}

VLDDocument::TagCensus::TagCensus(VLDDocument& document, TagCounts::Room coming, Span span)
    : document(document) {
    if (document.tagCounts) {
        document.tagCounts->makeRoomFor(coming);
        return;
    }
    owns = true;
    document.tagCounts.emplace(span == Span::lasting ? TagCounts::Graphics::recorded
                                                     : TagCounts::Graphics::unrecorded);
    std::size_t graphics = 0;
    for (const Ref<VLDLayer>& layer : document.layerList)
        graphics += layer->layerGraphics().size();
    // Made once at the size wanted: growing it afterwards would go over every entry again.
    document.tagCounts->makeRoomFor({graphics + coming.graphics, graphics + coming.tags});
    if (span == Span::lasting)
        for (const Ref<VLDLayer>& layer : document.layerList)
            document.countTagsOfRange(layer->layerGraphics(), 0, layer->layerGraphics().size());
}

void VLDDocument::registerTagCensusForUndo(const HeldTagCensus& held) {
    undoManager()->registerUndo(this, [this, held] {
        // The steps between the two marks run in the opposite order each time: the first mark to run opens
        // the count and the second closes it.
        if (held->has_value())
            held->reset();
        else
            held->emplace(*this);
        registerTagCensusForUndo(held);
    });
}

VLDDocument::TagCensus::~TagCensus() {
    if (owns)
        document.tagCounts.reset();
}

void VLDDocument::countTags(const VLDGraphic& graphic) {
    countTagsBeside(graphic, nullptr);
}

void VLDDocument::countTagsBeside(const VLDGraphic& graphic, const CountedApart* apart) {
    if (!tagCounts)
        return;
    // A graphic counted already (or one gone whose place it took) is counted once, under its tag now.
    tagCounts->count(graphic, graphic.graphicTag());
    // The layer puts a shape's text in beside it; counting a text it left out only costs a full check.
    if (const VLDGraphic* text = graphic.textContained(); text && !(apart && apart->find(text)))
        countTagsBeside(*text, apart);
    if (const VLDGroup* group = graphic.asGroup())
        for (const Ref<VLDGraphic>& member : group->groupArray())
            countTagsBeside(*member, apart);
}

void VLDDocument::prefetchForCounting(const std::vector<Ref<VLDGraphic>>& list, std::size_t index,
                                      std::size_t bytes) const {
    platform::prefetchAhead(list, index, bytes);
    if (tagCounts)
        platform::prefetchLedAhead(list, index, [this](const VLDGraphic& ahead) { prefetchTagSlot(ahead); });
}

void VLDDocument::prefetchTagSlot(const VLDGraphic& graphic) const {
    if (tagCounts)
        tagCounts->prefetch(graphic, graphic.graphicTag());
}

void VLDDocument::countTagsOfRange(const std::vector<Ref<VLDGraphic>>& list, std::size_t begin,
                                   std::size_t end, const CountedApart* apart) {
    for (std::size_t i = begin; i < end; ++i) {
        // Counting reads a graphic's tag and links, among its fields as a graphic, not its class's own.
        prefetchForCounting(list, i, sizeof(VLDGraphic));
        countTagsBeside(*list[i], apart);
    }
}

void VLDDocument::countTagsBesidePlaced(const VLDLayer& layer, const GraphicReplacementRuns& placed,
                                        const CountedApart* apart) {
    for (const Ref<VLDLayer>& other : layerList)
        if (other.get() != &layer)
            countTagsOfRange(other->layerGraphics(), 0, other->layerGraphics().size(), apart);
    // The runs stand in the list in order, each at the place the replacement noted.
    const std::vector<Ref<VLDGraphic>>& list = layer.layerGraphics();
    std::size_t at = 0;
    for (const GraphicReplacementRuns::Lengths& lengths : placed.lengths) {
        // Not noted: the rest is counted, placed graphics too, which only costs their tags a full check.
        if (lengths.place == GraphicReplacementRuns::kPlaceUnknown || lengths.place < at)
            break;
        countTagsOfRange(list, at, lengths.place, apart);
        at = std::min<std::size_t>(lengths.place + std::size_t{lengths.out}, list.size());
    }
    countTagsOfRange(list, at, list.size(), apart);
}

void VLDDocument::uncountTags(const VLDGraphic& graphic) {
    if (!tagCounts)
        return;
    tagCounts->uncount(graphic);
    if (const VLDGroup* group = graphic.asGroup())
        for (const Ref<VLDGraphic>& member : group->groupArray())
            uncountTags(*member);
}

bool VLDDocument::isUniqueTag(std::uint32_t tag, const VLDGraphic* skippingGraphic) const {
    if (tag == kUnsetGraphicTag || tag == kAllBitsGraphicTag)
        return false;
    // No counted graphic holds the tag, or the graphic skipped alone does: none other of the drawing does.
    if (tagCounts &&
        (!tagCounts->held(tag) || (skippingGraphic && tagCounts->heldOnlyBy(*skippingGraphic, tag))))
        return true;
    for (const Ref<VLDLayer>& layer : layerList)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (graphic.get() != skippingGraphic && graphic->matchTag(tag, skippingGraphic))
                return false;
    return true;
}

void VLDDocument::setTagStringForGraphic(VLDGraphic& graphic, std::uint32_t tag, std::string tagString) {
    // Without the application's generator no fresh tag can be had; the graphic keeps what it was given.
    while (!isUniqueTag(tag, &graphic) && documentAppHooks()) {
        std::uint32_t fresh = kUnsetGraphicTag;
        tagString = newGraphicTagString(&fresh);
        tag = fresh;
    }
    if (tagCounts)
        tagCounts->retag(graphic, tag);
    graphic.setGraphicTag(tag);
    graphic.setGraphicTagString(std::move(tagString));
}

void VLDDocument::withTagsCounted(std::size_t graphics, const std::function<void()>& work) {
    std::optional<TagCensus> census;
    if (graphics > kCheckedWithoutCensus)
        census.emplace(*this);
    work();
}

VLDGraphic* VLDDocument::graphicWithTag(std::uint64_t tag, const std::vector<Ref<VLDGraphic>>& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (VLDGraphic* found = graphic->graphicWithTag(tag))
            return found;
    return nullptr;
}

VLDGraphic* VLDDocument::graphicWithTagString(const std::string& tagString,
                                              const std::vector<Ref<VLDGraphic>>& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (VLDGraphic* found = graphic->graphicWithTagString(tagString))
            return found;
    return nullptr;
}

namespace {

// The lists a search by tag goes through, in its order, read in place: what may be selected, the active
// layer, the On layers, the Off layers.
VLDDocumentLayerGraphics::GraphicLists listsSearchedByTag(const VLDDocumentLayerGraphics& layers) {
    VLDDocumentLayerGraphics::GraphicLists lists = layers.listsForSelectionCheckIncludeGuides(true);
    lists.push_back(&layers.graphicsForActiveLayer());
    for (const VLDDocumentLayerGraphics::GraphicLists& more :
         {layers.listsForOnLayersIncludeGuides(true), layers.listsForOffLayersIncludeGuides(true)})
        lists.insert(lists.end(), more.begin(), more.end());
    return lists;
}

bool isSearchableTag(std::uint64_t tag) {
    return tag != VLDDocument::kUnsetGraphicTag && tag != kTagNotFound;
}

// Notes graphic, then its members depth first (as a group's search by tag goes), under each wanted tag
// not found yet; false once none is left to find.
bool noteWantedTags(VLDGraphic& graphic, std::unordered_map<std::uint64_t, VLDGraphic*>& wanted,
                    std::size_t& left) {
    if (const auto found = wanted.find(graphic.graphicTag()); found != wanted.end() && !found->second) {
        found->second = &graphic;
        if (--left == 0)
            return false;
    }
    if (const VLDGroup* group = graphic.asGroup())
        for (const Ref<VLDGraphic>& member : group->groupArray())
            if (!noteWantedTags(*member, wanted, left))
                return false;
    return true;
}

// The graphic noted under each of tags; null for none.
std::vector<VLDGraphic*> notedFor(const std::vector<std::uint64_t>& tags,
                                  const std::unordered_map<std::uint64_t, VLDGraphic*>& wanted) {
    std::vector<VLDGraphic*> found;
    found.reserve(tags.size());
    for (std::uint64_t tag : tags) {
        const auto entry = wanted.find(tag);
        found.push_back(entry == wanted.end() ? nullptr : entry->second);
    }
    return found;
}

} // namespace

VLDGraphic* VLDDocument::graphicWithTag(std::uint64_t tag) const {
    if (!isSearchableTag(tag))
        return nullptr;
    for (const std::vector<Ref<VLDGraphic>>* list : listsSearchedByTag(layerGraphics()))
        if (VLDGraphic* found = graphicWithTag(tag, *list))
            return found;
    return nullptr;
}

std::vector<VLDGraphic*> VLDDocument::graphicsWithTags(const std::vector<std::uint64_t>& tags) const {
    std::unordered_map<std::uint64_t, VLDGraphic*> wanted;
    for (std::uint64_t tag : tags)
        if (isSearchableTag(tag))
            wanted.emplace(tag, nullptr);
    std::size_t left = wanted.size();
    if (left > 0) {
        bool searching = true;
        for (const std::vector<Ref<VLDGraphic>>* list : listsSearchedByTag(layerGraphics()))
            for (auto graphic = list->begin(); searching && graphic != list->end(); ++graphic)
                searching = noteWantedTags(**graphic, wanted, left);
    }
    return notedFor(tags, wanted);
}

std::vector<VLDGraphic*> VLDDocument::graphicsWithTags(const std::vector<std::uint64_t>& tags,
                                                       const std::vector<Ref<VLDGraphic>>& graphics) {
    std::unordered_map<std::uint64_t, VLDGraphic*> wanted;
    for (std::uint64_t tag : tags)
        wanted.emplace(tag, nullptr);
    std::size_t left = wanted.size();
    for (auto graphic = graphics.begin(); left > 0 && graphic != graphics.end(); ++graphic)
        if (!noteWantedTags(**graphic, wanted, left))
            break;
    return notedFor(tags, wanted);
}

VLDGraphic* VLDDocument::graphicWithTagString(const std::string& tagString) const {
    if (tagString.empty())
        return nullptr;
    if (lookups.batched()) {
        // The lists in the order the search goes through them: the first bearer of a tag keeps it.
        return lookups.graphicWithTagString(tagString, [this] {
            std::vector<Ref<VLDGraphic>> searched =
                layerGraphics().graphicsForSelectionCheckIncludeGuides(true);
            for (const std::vector<Ref<VLDGraphic>>& more :
                 {layerGraphics().graphicsForActiveLayer(),
                  layerGraphics().graphicsForOnLayersIncludeGuides(true),
                  layerGraphics().graphicsForOffLayersIncludeGuides(true)})
                searched.insert(searched.end(), more.begin(), more.end());
            return searched;
        });
    }
    if (VLDGraphic* found =
            graphicWithTagString(tagString, layerGraphics().graphicsForSelectionCheckIncludeGuides(true)))
        return found;
    if (VLDGraphic* found = graphicWithTagString(tagString, layerGraphics().graphicsForActiveLayer()))
        return found;
    if (VLDGraphic* found =
            graphicWithTagString(tagString, layerGraphics().graphicsForOnLayersIncludeGuides(true)))
        return found;
    return graphicWithTagString(tagString, layerGraphics().graphicsForOffLayersIncludeGuides(true));
}

std::string VLDDocument::getDocumentTagString() {
    if (!docTagString)
        setDocumentTagString(newGraphicTagString(nullptr));
    return *docTagString;
}
