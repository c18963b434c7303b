#include "document/VLDLayer.h"

#include "foundation/HookSlot.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDScale.h"
#include "model/ImageTiling.h"
#include "model/VLDBoundsIndex.h"
#include "model/VLDFontConversionRecord.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"

#include "platform/AddressMap.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/PrefetchAhead.h"

#include <algorithm>

using platform::Color;
using platform::Ref;

namespace {

constexpr VLDCodeName kLayerStateNames[] = {
    {VLDLayer::kLayerStateOn, "On"},
    {VLDLayer::kLayerStateOff, "Off"},
    {VLDLayer::kLayerStateActive, "Active"},
};
constexpr VLDCodeNameTable kLayerStateTable(kLayerStateNames, VLDLayer::kLayerStateOn);

// Whether a page background counts as light; nothing for a colour of another model.
std::optional<bool> backgroundIsLight(const Color& background) {
    const std::string& name = background.colorSpaceName();
    if (platform::isRGBColorSpaceName(name))
        return background.redComponent() + background.greenComponent() + background.blueComponent() >
               VLDLayer::kLightRGBSum;
    if (platform::isWhiteColorSpaceName(name))
        return background.whiteComponent() > 0.5;
    if (name == platform::kDeviceCMYKColorSpace)
        return background.blackComponent() < 0.5 &&
               background.cyanComponent() + background.magentaComponent() + background.yellowComponent() <
                   1.5;
    return std::nullopt;
}

} // namespace

// Services

namespace {

HookSlot<LayerAppHooks> installedServices;

} // namespace

void installLayerAppHooks(LayerAppHooks* services) {
    installedServices.install(services);
}

LayerAppHooks* layerAppHooks() {
    return installedServices.installed();
}

// Creation and special layers

VLDLayer::VLDLayer() : colorMod(platform::make<VLDColorModification>()), scale(platform::make<VLDScale>()) {}

VLDLayer::~VLDLayer() = default;

Ref<VLDLayer> VLDLayer::paperLayer() {
    Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setLayerName(std::string(kPaperLayerName));
    return layer;
}

Ref<VLDLayer> VLDLayer::nuGuidesLayer() {
    Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setLayerName(std::string(kGuidesLayerName));
    return layer;
}

bool VLDLayer::isGuidesLayer() const {
    return name == kGuidesLayerName;
}

bool VLDLayer::isAppIconsetLayer() const {
    return name == kIconsetLayerName;
}

bool VLDLayer::guidelinesLayerCloakIsOn() const {
    if (document && document->snappingGuidesLayer())
        return !isGuidesLayer();
    return guidelinesCloak;
}

void VLDLayer::setVLDScale(Ref<VLDScale> value) {
    if (value)
        scale = std::move(value);
}

std::string VLDLayer::getLayerTagString() {
    if (!tagString) {
        if (LayerAppHooks* services = layerAppHooks())
            tagString = services->newLayerTagString();
    }
    return tagString.value_or(std::string());
}

// State names

std::optional<std::string> VLDLayer::nameForLayerState(std::int32_t layerState, bool localize) {
    return kLayerStateTable.name(layerState, localize);
}

std::int32_t VLDLayer::layerStateFromName(std::string_view stateName, bool localize) {
    return static_cast<std::int32_t>(kLayerStateTable.fromString(stateName, localize));
}

std::optional<std::string> VLDLayer::layerStateNameLocalize(bool localize) const {
    return nameForLayerState(state, localize);
}

void VLDLayer::setLayerStateByName(std::string_view stateName, bool localize) {
    state = layerStateFromName(stateName, localize);
}

std::vector<std::string> VLDLayer::allLayerStateNames() {
    std::vector<std::string> names;
    for (std::int32_t code : {kLayerStateActive, kLayerStateOn, kLayerStateOff})
        names.push_back(*nameForLayerState(code, true));
    return names;
}

// Graphics list

void VLDLayer::renumberFrom(std::size_t index) {
    for (std::size_t i = index; i < graphics.size(); ++i)
        graphics[i]->setGraphicLayerIndex(i);
}

namespace {

// Whether graphic is a group that holds member, at any depth.
bool groupHoldsMember(const VLDGraphic& graphic, const VLDGraphic& member) {
    const auto* group = dynamic_cast<const VLDGroup*>(&graphic);
    if (!group)
        return false;
    return std::any_of(group->groupArray().begin(), group->groupArray().end(),
                       [&](const Ref<VLDGraphic>& held) {
                           return held.get() == &member || groupHoldsMember(*held, member);
                       });
}

} // namespace

void VLDLayer::placeGraphic(const Ref<VLDGraphic>& graphic, std::size_t index) {
    boundsIndex.reset();
    graphics.insert(graphics.begin() + static_cast<std::ptrdiff_t>(index), graphic);
    graphic->setGraphicLayer(this);
}

void VLDLayer::invalidateInspector() {
    if (LayerAppHooks* services = layerAppHooks())
        services->invalidateInspectorLayer(document, *this);
}

Ref<VLDGraphic> VLDLayer::insertGraphicMatching(const Ref<VLDGraphic>& graphic, std::size_t index,
                                                bool allowSwap) {
    if (!graphic)
        return nullptr;
    index = std::min(index, graphics.size());
    // The text goes in first, so that the shape lands directly below it; a group holding the shape holds
    // its text too.
    if (VLDGraphic* text = graphic->textContained(); text && !groupHoldsMember(*graphic, *text))
        placeGraphic(Ref<VLDGraphic>::retaining(text), index);
    placeGraphic(graphic, index);
    renumberFrom(index);
    Ref<VLDGraphic> inserted = graphic;
    if (!graphic->travelingScaleDictionary().isNull())
        inserted = matchScale(graphic, allowSwap);
    invalidateInspector();
    displayCountValid = false;
    return inserted;
}

void VLDLayer::insertGraphic(const Ref<VLDGraphic>& graphic, std::size_t index) {
    insertGraphicMatching(graphic, index, false);
}

Ref<VLDGraphic> VLDLayer::insertGraphicAllowSwap(const Ref<VLDGraphic>& graphic, std::size_t index) {
    return insertGraphicMatching(graphic, index, true);
}

void VLDLayer::preparedInsertGraphic(const Ref<VLDGraphic>& graphic, std::size_t index) {
    if (!graphic)
        return;
    index = std::min(index, graphics.size());
    placeGraphic(graphic, index);
    renumberFrom(index);
    if (!graphic->travelingScaleDictionary().isNull())
        matchScale(graphic, false);
    displayCountValid = false;
}

void VLDLayer::addGraphic(const Ref<VLDGraphic>& graphic) {
    if (!graphic)
        return;
    insertGraphic(graphic, graphics.size());
    graphic->setGraphicLayer(this);
}

void VLDLayer::takeOutGraphicAtIndex(std::size_t index) {
    const Ref<VLDGraphic> graphic = graphics[index];
    boundsIndex.reset();
    graphics.erase(graphics.begin() + static_cast<std::ptrdiff_t>(index));
    graphic->setGraphicLayer(nullptr);
    graphic->setGraphicLayerIndex(platform::kNotFound);
}

void VLDLayer::removeGraphicAtIndex(std::size_t index) {
    displayCountValid = false;
    if (index >= graphics.size())
        return;
    const Ref<VLDGraphic> graphic = graphics[index];
    takeOutGraphicAtIndex(index);
    // The text goes along only from its usual slot, directly above the shape in this layer; a text kept
    // elsewhere (or a stale index of another layer's text) leaves the graphic now in that slot alone.
    if (VLDGraphic* text = graphic->textContained()) {
        if (text->graphicLayer() == this && text->graphicLayerIndex() == index + 1 &&
            index < graphics.size() && graphics[index].get() == text)
            takeOutGraphicAtIndex(index);
    }
    renumberFrom(index);
}

void VLDLayer::preparedRemoveGraphicAtIndex(std::size_t index) {
    displayCountValid = false;
    if (index >= graphics.size())
        return;
    takeOutGraphicAtIndex(index);
    renumberFrom(index);
}

void VLDLayer::preparedInsertGraphics(const std::vector<Ref<VLDGraphic>>& run, std::size_t index) {
    if (run.empty())
        return;
    index = std::min(index, graphics.size());
    boundsIndex.reset();
    graphics.insert(graphics.begin() + static_cast<std::ptrdiff_t>(index), run.begin(), run.end());
    for (const Ref<VLDGraphic>& graphic : run)
        graphic->setGraphicLayer(this);
    renumberFrom(index);
    for (const Ref<VLDGraphic>& graphic : run)
        if (!graphic->travelingScaleDictionary().isNull())
            matchScale(graphic, false);
    displayCountValid = false;
}

std::vector<VLDLayer::PlacedGraphic>
VLDLayer::preparedRemoveGraphics(const std::vector<Ref<VLDGraphic>>& leaving) {
    platform::AddressMap<VLDGraphic, char> wanted(leaving.size());
    for (const Ref<VLDGraphic>& graphic : leaving)
        wanted.insert(graphic.get());
    std::vector<PlacedGraphic> taken;
    std::vector<Ref<VLDGraphic>> staying;
    staying.reserve(graphics.size());
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        if (wanted.find(graphics[i].get()) != nullptr)
            taken.push_back({graphics[i], i});
        else
            staying.push_back(graphics[i]);
    }
    if (taken.empty())
        return taken;
    boundsIndex.reset();
    displayCountValid = false;
    graphics = std::move(staying);
    for (const PlacedGraphic& place : taken) {
        place.graphic->setGraphicLayer(nullptr);
        place.graphic->setGraphicLayerIndex(platform::kNotFound);
    }
    renumberFrom(taken.front().index);
    return taken;
}

void VLDLayer::preparedRestoreGraphics(const std::vector<PlacedGraphic>& placed) {
    if (placed.empty())
        return;
    const std::size_t lowest = std::min(placed.front().index, graphics.size());
    // A merge: each graphic lands at its old place once those below it are back.
    std::vector<Ref<VLDGraphic>> merged;
    merged.reserve(graphics.size() + placed.size());
    std::size_t kept = 0;
    for (const PlacedGraphic& place : placed) {
        while (merged.size() < place.index && kept < graphics.size())
            merged.push_back(graphics[kept++]);
        merged.push_back(place.graphic);
        place.graphic->setGraphicLayer(this);
    }
    merged.insert(merged.end(), graphics.begin() + static_cast<std::ptrdiff_t>(kept), graphics.end());
    boundsIndex.reset();
    graphics = std::move(merged);
    renumberFrom(lowest);
    for (const PlacedGraphic& place : placed)
        if (!place.graphic->travelingScaleDictionary().isNull())
            matchScale(place.graphic, false);
    invalidateInspector();
    displayCountValid = false;
}

namespace {

// A run with the place it starts at in the layer's list and where its graphics lie in the flat lists.
struct PlacedRun {
    std::size_t index = 0;
    std::size_t outAt = 0;
    std::size_t inAt = 0;
    GraphicReplacementRuns::Lengths lengths;
};

// Where the run starting with first stands: at the place the record kept when the list holds it there
// (the list read, not the graphic, which a large drawing's pass would wait for), else where the layer
// finds it.
std::size_t placeOfRun(const VLDLayer& layer, const Ref<VLDGraphic>& first, std::uint32_t kept) {
    const std::vector<Ref<VLDGraphic>>& list = layer.layerGraphics();
    if (kept < list.size() && list[kept] == first)
        return kept;
    return layer.placeOfGraphic(*first);
}

// The runs standing whole in list, lowest first, none overlapping one below it.
std::vector<PlacedRun> placeRuns(const VLDLayer& layer, const GraphicReplacementRuns& runs) {
    const std::vector<Ref<VLDGraphic>>& list = layer.layerGraphics();
    std::vector<PlacedRun> placed;
    placed.reserve(runs.lengths.size());
    std::size_t outAt = 0;
    std::size_t inAt = 0;
    for (const GraphicReplacementRuns::Lengths& lengths : runs.lengths) {
        const PlacedRun run{0, outAt, inAt, lengths};
        outAt += lengths.out;
        inAt += lengths.in;
        if (lengths.out == 0 || lengths.in == 0)
            continue;
        const std::size_t index = placeOfRun(layer, runs.out[run.outAt], lengths.place);
        if (index == platform::kNotFound || list.size() - index < lengths.out)
            continue;
        bool whole = true;
        for (std::size_t i = 1; whole && i < lengths.out; ++i)
            whole = list[index + i] == runs.out[run.outAt + i];
        if (whole) {
            placed.push_back(run);
            placed.back().index = index;
        }
    }
    // Given in painting order as a rule; sorted only when not.
    const auto lower = [](const PlacedRun& a, const PlacedRun& b) { return a.index < b.index; };
    if (!std::is_sorted(placed.begin(), placed.end(), lower))
        std::stable_sort(placed.begin(), placed.end(), lower);
    std::size_t free = 0;
    std::erase_if(placed, [&free](const PlacedRun& run) {
        if (run.index < free)
            return true;
        free = run.index + run.lengths.out;
        return false;
    });
    return placed;
}

// The list the runs leave, and the inverse so far: the graphics gone with the runs' lengths swapped; the
// graphics put in are added as they are numbered.
struct RewrittenList {
    std::vector<Ref<VLDGraphic>> list;
    GraphicReplacementRuns inverse;
};

// The run's graphics taken out of list (and out of the layer, each let go of while it is at hand), the
// inverse taking the run's own references to them.
void takeOutRun(std::vector<Ref<VLDGraphic>>& list, GraphicReplacementRuns& runs, const PlacedRun& run,
                const VLDLayer::EachLeaving& eachLeaving, const VLDLayer::EachLeaving& aheadOfLeaving,
                RewrittenList& rewritten) {
    for (std::size_t i = 0; i < run.lengths.out; ++i) {
        // What letting go of a graphic reads lies among its fields as a graphic, not its class's own.
        platform::prefetchAhead(list, run.index + i, sizeof(VLDGraphic));
        if (aheadOfLeaving)
            platform::prefetchLedAhead(list, run.index + i, aheadOfLeaving);
        const Ref<VLDGraphic> leaving = std::move(list[run.index + i]);
        if (eachLeaving)
            eachLeaving(*leaving);
        leaving->setGraphicLayer(nullptr);
        leaving->setGraphicLayerIndex(platform::kNotFound);
        rewritten.inverse.in.push_back(std::move(runs.out[run.outAt + i]));
    }
}

// The runs when each keeps its length: each run's graphics change places in list with those it puts in,
// the rest of the list left as it stands; the inverse as rewriteForRuns makes it, the list answered empty.
RewrittenList replaceRunsInPlace(std::vector<Ref<VLDGraphic>>& list, GraphicReplacementRuns& runs,
                                 const std::vector<PlacedRun>& placed,
                                 const VLDLayer::EachLeaving& eachLeaving) {
    RewrittenList rewritten;
    rewritten.inverse.lengths.reserve(placed.size());
    for (const PlacedRun& run : placed) {
        // Those going out first, as rewriteForRuns takes them.
        takeOutRun(list, runs, run, eachLeaving, nullptr, rewritten);
        for (std::size_t i = 0; i < run.lengths.in; ++i)
            list[run.index + i] = std::move(runs.in[run.inAt + i]);
        rewritten.inverse.lengths.push_back({run.lengths.in, run.lengths.out});
    }
    return rewritten;
}

// The list rewritten by moving its references and the runs', each graphic leaving taken out of the layer
// and let go of while it is at hand: a large drawing's graphics are each gone over as few times as may
// be, since at that size every pass over them waits on memory.
RewrittenList rewriteForRuns(std::vector<Ref<VLDGraphic>>& list, GraphicReplacementRuns& runs,
                             const std::vector<PlacedRun>& placed, const VLDLayer::EachLeaving& eachLeaving,
                             const VLDLayer::EachLeaving& aheadOfLeaving) {
    std::size_t outs = 0;
    std::size_t ins = 0;
    for (const PlacedRun& run : placed) {
        outs += run.lengths.out;
        ins += run.lengths.in;
    }
    RewrittenList rewritten;
    rewritten.list.reserve(list.size() - outs + ins);
    rewritten.inverse.out.reserve(ins);
    rewritten.inverse.in.reserve(outs);
    rewritten.inverse.lengths.reserve(placed.size());
    const auto moveKept = [&list, &rewritten](std::size_t from, std::size_t to) {
        rewritten.list.insert(rewritten.list.end(),
                              std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(from)),
                              std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(to)));
    };
    std::size_t kept = 0;
    for (const PlacedRun& run : placed) {
        moveKept(kept, run.index);
        // Those going out first: a graphic both leaving one run and entering another ends in the list.
        takeOutRun(list, runs, run, eachLeaving, aheadOfLeaving, rewritten);
        const auto inBegin = runs.in.begin() + static_cast<std::ptrdiff_t>(run.inAt);
        rewritten.list.insert(rewritten.list.end(), std::make_move_iterator(inBegin),
                              std::make_move_iterator(inBegin + static_cast<std::ptrdiff_t>(run.lengths.in)));
        kept = run.index + run.lengths.out;
        rewritten.inverse.lengths.push_back({run.lengths.in, run.lengths.out});
    }
    moveKept(kept, list.size());
    return rewritten;
}

} // namespace

std::vector<GraphicReplacement>
VLDLayer::preparedReplaceGraphics(const std::vector<GraphicReplacement>& replacements) {
    return preparedReplaceGraphics(GraphicReplacementRuns::of(replacements)).split();
}

GraphicReplacementRuns VLDLayer::preparedReplaceGraphics(GraphicReplacementRuns runs,
                                                         const EachLeaving& eachLeaving,
                                                         const EachLeaving& aheadOfLeaving) {
    const std::vector<PlacedRun> placed = placeRuns(*this, runs);
    if (placed.empty())
        return {};
    // Runs that each keep their length (a graphic giving way to one turned copy) change their own places
    // alone: rewriting the list and numbering every graphic above the lowest run, for each of many small
    // replacements (one at each switch between two layers), grew with the square of the layer.
    const bool inPlace = std::all_of(placed.begin(), placed.end(),
                                     [](const PlacedRun& run) { return run.lengths.in == run.lengths.out; });
    RewrittenList rewritten = inPlace ? replaceRunsInPlace(graphics, runs, placed, eachLeaving)
                                      : rewriteForRuns(graphics, runs, placed, eachLeaving, aheadOfLeaving);
    boundsIndex.reset();
    displayCountValid = false;
    if (!inPlace)
        graphics = std::move(rewritten.list);
    GraphicReplacementRuns& made = rewritten.inverse;
    // One pass from the lowest place changed: every graphic gets its index, each one put in its layer as
    // well, the inverse takes it, and those carrying a travelling scale are noted to be fitted once all
    // are numbered.
    std::vector<Ref<VLDGraphic>> scaled;
    std::size_t at = placed.front().index;
    // How far the runs below have moved the list's graphics up (down where they took more out than in).
    std::ptrdiff_t shift = 0;
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const PlacedRun& run = placed[k];
        const std::size_t landing = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(run.index) + shift);
        if (landing < GraphicReplacementRuns::kPlaceUnknown)
            made.lengths[k].place = static_cast<std::uint32_t>(landing);
        // In place, the graphics between the runs keep their indexes.
        for (at = inPlace ? landing : at; at < landing; ++at)
            graphics[at]->setGraphicLayerIndex(at);
        for (const std::size_t end = at + run.lengths.in; at < end; ++at) {
            platform::prefetchAhead(graphics, at, sizeof(VLDGraphic));
            const Ref<VLDGraphic>& graphic = graphics[at];
            graphic->setGraphicLayer(this);
            graphic->setGraphicLayerIndex(at);
            made.out.push_back(graphic);
            if (!graphic->travelingScaleDictionary().isNull())
                scaled.push_back(graphic);
        }
        shift += static_cast<std::ptrdiff_t>(run.lengths.in) - static_cast<std::ptrdiff_t>(run.lengths.out);
    }
    for (at = inPlace ? graphics.size() : at; at < graphics.size(); ++at)
        graphics[at]->setGraphicLayerIndex(at);
    for (const Ref<VLDGraphic>& graphic : scaled)
        matchScale(graphic, false);
    invalidateInspector();
    return std::move(made);
}

std::size_t VLDLayer::placeOfGraphic(const VLDGraphic& graphic) const {
    const std::size_t index = graphic.graphicLayerIndex();
    if (index < graphics.size() && graphics[index].get() == &graphic)
        return index;
    const auto found = std::find_if(graphics.begin(), graphics.end(),
                                    [&graphic](const Ref<VLDGraphic>& g) { return g.get() == &graphic; });
    return found == graphics.end() ? platform::kNotFound : static_cast<std::size_t>(found - graphics.begin());
}

void VLDLayer::removeGraphic(VLDGraphic& graphic) {
    if (graphic.graphicLayerIndex() == platform::kNotFound)
        return;
    // A stale index must not take out whichever graphic now sits there.
    if (const std::size_t index = placeOfGraphic(graphic); index != platform::kNotFound)
        removeGraphicAtIndex(index);
}

void VLDLayer::imageTilingCheck() {
    std::vector<Ref<VLDGraphic>> images;
    for (const Ref<VLDGraphic>& graphic : std::vector<Ref<VLDGraphic>>(graphics)) {
        if (graphic->isImage())
            images.push_back(graphic);
        else if (graphic->className() == VLDGroup::kClassName)
            graphic->asGroup()->imageTilingCheck();
    }
    joinAbuttingImageGraphics(images, [this](VLDGraphic& tile) { removeGraphic(tile); });
}

void VLDLayer::cleanSingleElementFreeTransforms() {
    std::vector<Ref<VLDGraphic>> list;
    list.reserve(graphics.size());
    bool replaced = false;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        std::vector<Ref<VLDGraphic>> replacements;
        graphic->replacementsForSingleElementFreeTransforms(&replacements);
        if (replacements.empty()) {
            list.push_back(graphic);
            continue;
        }
        replaced = true;
        for (Ref<VLDGraphic>& replacement : replacements) {
            replacement->setGraphicLayer(this);
            list.push_back(std::move(replacement));
        }
    }
    if (!replaced)
        return;
    reorderGraphics(std::move(list));
    displayCountValid = false;
}

void VLDLayer::removeAllGraphics() {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        graphic->setGraphicLayerIndex(platform::kNotFound);
        graphic->setGraphicDocument(nullptr);
    }
    boundsIndex.reset();
    graphics.clear();
    displayCountValid = false;
}

void VLDLayer::setLayerGraphics(std::vector<Ref<VLDGraphic>> list) {
    boundsIndex.reset();
    graphics = std::move(list);
    displayCountValid = false;
}

void VLDLayer::reorderGraphics(std::vector<Ref<VLDGraphic>> order) {
    boundsIndex.reset();
    graphics = std::move(order);
    renumberFrom(0);
}

std::vector<Ref<VLDGraphic>> VLDLayer::layerGraphicsMeetingRect(const platform::Rect& rect,
                                                                const VLDGraphic* upTo) const {
    if (!boundsIndex)
        boundsIndex = std::make_unique<VLDBoundsIndex>(graphics);
    return boundsIndex->graphicsMeetingRect(rect, upTo);
}

std::uint64_t VLDLayer::displayGraphicsCount() {
    if (!displayCountValid) {
        std::uint64_t count = 0;
        for (const Ref<VLDGraphic>& graphic : graphics)
            count += static_cast<std::uint64_t>(std::max<std::int64_t>(graphic->graphicCount(), 0));
        displayCount = count;
        displayCountValid = true;
    }
    return displayCount;
}

// Queries over the list

std::vector<Ref<VLDGraphic>> VLDLayer::layerGraphicsRespectingHideDimensions() const {
    if (!dimensionsHidden)
        return graphics;
    std::vector<Ref<VLDGraphic>> shown;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic->isDimension())
            shown.push_back(graphic);
    }
    return shown;
}

void VLDLayer::loadVisibleGraphics(std::vector<Ref<VLDGraphic>>* found, const platform::Rect& bounds) const {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (platform::intersectsRect(graphic->visibleBounds(), bounds))
            found->push_back(graphic);
    }
}

bool VLDLayer::possibleIconSetLayer() const {
    return !graphics.empty() && std::all_of(graphics.begin(), graphics.end(), [](const Ref<VLDGraphic>& g) {
        return g->possibleIconSetSpecifier();
    });
}

void VLDLayer::loadIconImageSets(std::vector<Ref<VLDGraphic>>* found) const {
    if (possibleIconSetLayer())
        found->insert(found->end(), graphics.begin(), graphics.end());
}

VLDGraphic* VLDLayer::iconsetWithName(std::string_view iconSetName) const {
    if (!possibleIconSetLayer())
        return nullptr;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const Ref<const platform::AttributedString> setName = graphic->nameIconSet();
        if (setName && setName->utf8String() == iconSetName)
            return graphic.get();
    }
    return nullptr;
}

// Document link and repairs

void VLDLayer::setDocumentForAllGraphic(LayerDocument* layerDocument) {
    GraphicDocument* graphicDocument = layerDocument ? layerDocument->graphicDocument() : nullptr;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        graphics[i]->setGraphicDocument(graphicDocument);
        graphics[i]->setGraphicLayer(this);
        graphics[i]->setGraphicLayerIndex(i);
    }
}

void VLDLayer::setArchiveStore(VLDArchiveStore* store) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->setArchiveStoreRef(store);
}

void VLDLayer::cleanControllerTriad() {
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->cleanControllerTriad();
    document = nullptr;
}

void VLDLayer::loadFontConversionInfo(std::vector<Ref<VLDFontConversionRecord>>* records) const {
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->loadFontConversionInfo(records);
}

void VLDLayer::fitTextBox() {
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->fitTextBox();
}

// Drawing

VLDColorModification& VLDLayer::layerColorModForDrawing() {
    const bool documentOutlines = document && document->outlineDrawing();
    if (!documentOutlines && !outline) {
        colorMod->setOutlineColorMod(false);
        return *colorMod;
    }
    colorMod->setBackgroundColorColorMod(nullptr);
    colorMod->setContrastColorColorMod(nullptr);
    Ref<const Color> background = document ? document->pageBackgroundColor() : nullptr;
    if (!background)
        background = Color::white();
    if (const std::optional<bool> light = backgroundIsLight(*background)) {
        colorMod->setBackgroundColorColorMod(background);
        colorMod->setContrastColorColorMod(Color::deviceWhite(*light ? 0 : 1, 1));
    }
    GraphicDocument* graphicDocument = document ? document->graphicDocument() : nullptr;
    GraphicController* controller = graphicDocument ? graphicDocument->graphicController() : nullptr;
    const double halfHandleWidth = controller ? controller->graphicHalfHandleWidth() : 0;
    const double fraction = document ? document->outlineLinewidthFraction() : 0;
    colorMod->setOutlineColorMod(true);
    colorMod->setOutlineLineWidth(halfHandleWidth * fraction * kOutlineWidthScale);
    return *colorMod;
}
