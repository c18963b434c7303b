#include "document/VLDDocument.h"

#include "document/ByLayer.h"
#include "document/VLDLayer.h"
#include "foundation/IndexedSequence.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"

#include "platform/AddressMap.h"
#include "platform/AttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/PrefetchAhead.h"
#include "platform/Timer.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

using platform::kNotFound;
using platform::Ref;

namespace {

constexpr std::string_view kSelectionDidChangeNotification = "GraphicViewSelectionDidChange";
constexpr std::string_view kPaintingOrderDidChangeNotification = "GraphicPaintingOrderDidChange";

// The graphics sorted by the layer layerOf finds them in, the layers in the order first met; graphics in
// no layer are left out.
template <typename LayerOf>
ByLayer<Ref<VLDGraphic>> byOwnLayer(const std::vector<Ref<VLDGraphic>>& graphics, LayerOf layerOf) {
    ByLayer<Ref<VLDGraphic>> sorted;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (VLDLayer* layer = graphic ? layerOf(*graphic) : nullptr)
            sorted.itemsUnder(layer).push_back(graphic);
    return sorted;
}

// Where a graphic at current lands when sent to index within its layer of count graphics: at most the last
// place, and never between a graphic and its contained text, so one further moving up onto such a graphic
// and one less moving down onto its text. containsTextAt(place) asks the graphic at a place.
template <typename ContainsTextAt>
std::size_t sendPlace(std::size_t current, std::size_t index, std::size_t count,
                      ContainsTextAt containsTextAt) {
    std::size_t place = std::min(index, count - 1);
    if (place >= current && containsTextAt(place))
        place += 1;
    else if (place < current && place > 0 && containsTextAt(place - 1))
        place -= 1;
    return place;
}

// Where a graphic sent with its text as a pair lands: the pair's lower place, at most the count less two.
std::size_t pairSendPlace(std::size_t place, std::size_t count) {
    return std::min(place, count >= 2 ? count - 2 : 0);
}

// The most graphics the runs have put in beyond those they took out, at the end of any run.
std::size_t mostMoreCountedDuring(const GraphicReplacementRuns& runs) {
    std::int64_t counted = 0;
    std::int64_t most = 0;
    for (const GraphicReplacementRuns::Lengths& lengths : runs.lengths) {
        counted += static_cast<std::int64_t>(lengths.in) - static_cast<std::int64_t>(lengths.out);
        most = std::max(most, counted);
    }
    return static_cast<std::size_t>(most);
}

} // namespace

// Shared steps

void VLDDocument::graphicChangeBroadcast(bool withDrawer) {
    LayerWindow* window = layerWindow();
    if (!window || !window->anyHoldOffSync()) {
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        center.postNotificationName(kGraphicDidChangeNotification, this);
        center.postNotificationName(kSelectionDidChangeNotification, this);
    }
    // The drawer's counts follow every insertion as they follow every removal, held off or not (an
    // undone deletion comes back while the undo holds the sync off): the drawer reads them later.
    if (withDrawer)
        queueLayersDrawerSync();
}

void VLDDocument::queueLayersDrawerSync() const {
    const GraphicController* graphics = graphicController();
    if (controller && graphics && graphics->layersDrawerState() == kDrawerStateOpen)
        controller->syncLayersDrawer();
}

void VLDDocument::queueOnScreenUpdate() const {
    if (GraphicView* view = graphicView())
        view->queueUpdateOnScreenGraphics();
}

void VLDDocument::invalidateInspectorRecordsForLayer(VLDLayer* layer) {
    if (GraphicInspector* inspector = visibleGraphicInspector())
        inspector->invalidateGRecWithDocument(this, layer, static_cast<VLDGraphic*>(nullptr), {}, true);
}

void VLDDocument::placeInLayer(const Ref<VLDGraphic>& graphic, VLDLayer* toLayer, std::size_t at) {
    toLayer->insertGraphic(graphic, at);
    graphic->copyControllerTriad(graphicController(), toLayer);
    graphic->setGraphicDocument(this);
    graphic->setTravelingScaleDictionary({});
    graphic->didChange();
    if (controller)
        controller->syncLayersDrawer();
    invalidateInspectorRecordsForLayer(toLayer);
}

void VLDDocument::carryScaleFrom(VLDGraphic& graphic, const VLDLayer& from) const {
    if (independentLayerScales() && from.vldScale())
        graphic.setTravelingScaleDictionary(from.vldScale()->propertyListRepresentation());
}

VLDLayer* VLDDocument::layerOfGraphic(const VLDGraphic& graphic) const {
    const std::size_t place = layerPositions.positionOf(graphic.graphicLayer(), layerList);
    return place == kNotFound ? nullptr : layerList[place].get();
}

// Inserting

void VLDDocument::insertGraphic(const Ref<VLDGraphic>& graphic, std::size_t index) {
    insertGraphicIntoLayer(graphic, index, active);
}

void VLDDocument::insertGraphicIntoLayer(const Ref<VLDGraphic>& graphic, std::size_t index, VLDLayer* layer) {
    // A layer that has left the document since is no place to put the graphic back.
    if (layer && indexOfLayer(layer) == kNotFound)
        layer = active;
    if (!graphic || !layer || index == kNotFound)
        return;
    createTagForGraphic(*graphic);
    index = std::min(index, layer->layerGraphics().size());
    undoManager()->registerUndo(this, [this, graphic, index] { removeGraphic(graphic, index); });
    layer->insertGraphic(graphic, index);
    countTags(*graphic);
    graphic->setGraphicDocument(this);
    graphic->didChange();
    graphicChangeBroadcast();
    queueOnScreenUpdate();
}

Ref<VLDGraphic> VLDDocument::insertGraphicAllowSwap(const Ref<VLDGraphic>& graphic, std::size_t index) {
    if (!graphic || !active || index == kNotFound)
        return nullptr;
    createTagForGraphic(*graphic);
    index = std::min(index, active->layerGraphics().size());
    Ref<VLDGraphic> inserted = active->insertGraphicAllowSwap(graphic, index);
    if (!inserted)
        return nullptr;
    // A graphic the layer swapped for a flipped one leaves a count of the drawing's tags behind.
    if (inserted == graphic)
        countTags(*inserted);
    else
        tagCounts.reset();
    undoManager()->registerUndo(this, [this, inserted, index] { removeGraphic(inserted, index); });
    inserted->setGraphicDocument(this);
    inserted->didChange();
    graphicChangeBroadcast();
    queueOnScreenUpdate();
    return inserted;
}

void VLDDocument::addGraphic(const Ref<VLDGraphic>& graphic) {
    addGraphicAllowSwap(graphic);
}

Ref<VLDGraphic> VLDDocument::addGraphicAllowSwap(const Ref<VLDGraphic>& graphic) {
    if (!graphic || !active)
        return nullptr;
    if (graphic->isGuideLine() && active != guidesLayer() && grids) {
        grids->setSnapGuidelines(true);
        grids->setGuidesLayer(true);
        syncGuidesLayer();
        graphic->setGraphicDocument(this);
        if (VLDLayer* guides = guidesLayer()) {
            guides->addGraphic(graphic);
            // Undoing a paste or a drop takes its guide lines away with the rest.
            undoManager()->registerUndo(this, [this, graphic] { removeGraphic(graphic); });
        }
        if (DocumentAppHooks* services = documentAppHooks())
            enqueueDeferredPanelSync(services->gridPanel(), kSyncPanel);
        return graphic;
    }
    Ref<VLDGraphic> inserted = insertGraphicAllowSwap(graphic, active->layerGraphics().size());
    queueLayersDrawerSync();
    return inserted;
}

void VLDDocument::insertUngroupGraphic(const Ref<VLDGraphic>& graphic, std::size_t index) {
    if (!graphic || !active || index == kNotFound)
        return;
    undoManager()->registerUndo(this, [this, graphic, index] { removeGraphic(graphic, index); });
    active->insertGraphic(graphic, index);
    countTags(*graphic);
    graphic->setGraphicDocument(this);
    graphic->didChange();
    queueLayersDrawerSync();
}

void VLDDocument::insertPreparedGraphics(const std::vector<Ref<VLDGraphic>>& graphics, std::size_t index) {
    if (index == kNotFound || graphics.empty() || !active)
        return;
    tagCounts.reset();
    // The guides layer is looked for when the first guide line comes: a command putting graphics into
    // each of many layers would otherwise go over every layer for each.
    std::optional<VLDLayer*> guides;
    std::vector<Ref<VLDGraphic>> run;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const Ref<VLDGraphic>& graphic = *it;
        if (!graphic)
            continue;
        if (graphic->isGuideLine() && !guides)
            guides = guidesLayer();
        if (graphic->isGuideLine() && *guides) {
            VLDLayer* former = active;
            setActiveLayer(*guides);
            (*guides)->addGraphic(graphic);
            setActiveLayer(former);
            graphic->setGraphicDocument(this);
        } else {
            run.push_back(graphic);
        }
    }
    std::reverse(run.begin(), run.end());
    active->preparedInsertGraphics(run, index);
    for (const Ref<VLDGraphic>& graphic : run)
        graphic->setGraphicDocument(this);
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic)
            continue;
        graphic->didChange();
        graphic->generateAllBounds();
    }
    undoManager()->registerUndo(this, [this, graphics, index] { removePreparedGraphics(graphics, index); });
    graphicChangeBroadcast();
    queueOnScreenUpdate();
    invalidateInspectorRecordsForLayer(active);
}

void VLDDocument::removePreparedGraphics(const std::vector<Ref<VLDGraphic>>& graphics, std::size_t index) {
    if (index == kNotFound)
        return;
    GraphicView* view = graphicView();
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (graphic && view)
            view->setNeedsDisplayInRect(graphic->selectedBounds());
    // The graphics' own layers, so a guide line that went to the guides layer leaves it from there.
    for (const auto& [layer, leaving] :
         byOwnLayer(graphics, [this](const VLDGraphic& graphic) { return layerOfGraphic(graphic); }))
        layer->preparedRemoveGraphics(leaving);
    undoManager()->registerUndo(this, [this, graphics, index] { insertPreparedGraphics(graphics, index); });
    graphicChangeBroadcast();
    queueOnScreenUpdate();
}

void VLDDocument::replacePreparedGraphics(VLDLayer& layer, GraphicReplacementRuns runs) {
    if (runs.lengths.empty() || indexOfLayer(&layer) == kNotFound)
        return;
    if (GraphicView* view = graphicView())
        for (const Ref<VLDGraphic>& graphic : runs.out)
            view->setNeedsDisplayInRect(graphic->selectedBounds());
    GraphicReplacementRuns inverse = layer.preparedReplaceGraphics(std::move(runs));
    if (inverse.lengths.empty())
        return;
    for (const Ref<VLDGraphic>& graphic : inverse.out) {
        // A count of the drawing's tags goes on: those that came in are counted, and those that left stay
        // counted, which only costs their tags a full check.
        countTags(*graphic);
        graphic->setGraphicDocument(this);
        graphic->didChange();
        graphic->generateAllBounds();
    }
    const Ref<VLDLayer> home = Ref<VLDLayer>::retaining(&layer);
    undoManager()->registerUndo(this, [this, home, inverse = std::move(inverse)]() mutable {
        replacePreparedGraphics(*home, std::move(inverse));
    });
    graphicChangeBroadcast();
    queueOnScreenUpdate();
    invalidateInspectorRecordsForLayer(&layer);
}

// Removing

void VLDDocument::removeGraphic(const Ref<VLDGraphic>& graphic) {
    if (graphic)
        removeGraphic(graphic, graphic->graphicLayerIndex());
}

void VLDDocument::removeGraphic(const Ref<VLDGraphic>& graphic, std::size_t index) {
    if (!graphic || index == kNotFound)
        return;
    VLDLayer* layer = layerOfGraphic(*graphic);
    if (!layer || layer->layerGraphics().empty())
        return;
    const std::vector<Ref<VLDGraphic>>& list = layer->layerGraphics();
    if (index >= list.size() ||
        (list[index].get() != graphic.get() && graphic->graphicLayerIndex() != index)) {
        recoverRemoveGraphicWithIndex(index, layer);
    } else {
        if (GraphicView* view = graphicView())
            view->graphicWillLeaveDocument(*graphic);
        if (VLDGraphic* text = graphic->textContained()) {
            removeConnectedGraphicPair({graphic, Ref<VLDGraphic>::retaining(text)});
        } else {
            if (GraphicView* view = graphicView())
                view->invalidateGraphic(*graphic);
            const std::size_t at = layer->placeOfGraphic(*graphic);
            if (at == kNotFound)
                return;
            layer->removeGraphicAtIndex(at);
            uncountTags(*graphic);
            // Undo puts the graphic back into its own layer, whichever layer is active by then.
            const Ref<VLDLayer> home = Ref<VLDLayer>::retaining(layer);
            undoManager()->registerUndo(
                this, [this, graphic, at, home] { insertGraphicIntoLayer(graphic, at, home.get()); });
        }
        graphic->setGraphicDocument(nullptr);
        graphicChangeBroadcast(false);
    }
    queueLayersDrawerSync();
    invalidateInspectorRecordsForLayer(layer);
    queueOnScreenUpdate();
}

namespace {

// What one batch removal took out of one layer.
struct LayerRemoval {
    Ref<VLDLayer> layer;
    std::vector<VLDLayer::PlacedGraphic> placed;
};

// Undo of a batch removal: every graphic back at its place in its own layer (the active one when that
// layer has left the document), with one redo that removes them all again.
void restoreRemovedGraphics(VLDDocument& document, const std::vector<LayerRemoval>& removals) {
    std::size_t coming = 0;
    for (const LayerRemoval& removal : removals)
        coming += removal.placed.size();
    // Each tag coming back is checked against a count of the drawing's, not against the whole drawing.
    std::optional<VLDDocument::TagCensus> census;
    if (coming > VLDDocument::kCheckedWithoutCensus)
        census.emplace(document, TagCounts::Room{coming, coming});
    std::vector<Ref<VLDGraphic>> restored;
    restored.reserve(coming);
    // Each graphic keeps its tag when no graphic of the drawing holds it, nor one that came back before it,
    // which the layers do not hold yet; the others take fresh tags once all are back, checked against them
    // too, as when each came back on its own (the later bearer of a tag taking a fresh one).
    std::unordered_set<std::uint32_t> taken;
    std::vector<VLDGraphic*> retagged;
    // The layer emptied last goes back first, so that every place is counted as it was.
    for (auto removal = removals.rbegin(); removal != removals.rend(); ++removal) {
        VLDLayer* layer = document.indexOfLayer(removal->layer.get()) == kNotFound ? document.activeLayer()
                                                                                   : removal->layer.get();
        if (!layer)
            continue;
        for (const VLDLayer::PlacedGraphic& place : removal->placed) {
            VLDGraphic& graphic = *place.graphic;
            const std::uint32_t tag = graphic.graphicTag();
            if (taken.count(tag) != 0 || graphic.graphicTagString().empty() ||
                !document.isUniqueTag(tag, &graphic)) {
                retagged.push_back(&graphic);
            } else {
                // Counted as it comes back, as the layer's own insertion counts it.
                document.countTags(graphic);
            }
            taken.insert(tag);
        }
        layer->preparedRestoreGraphics(removal->placed);
        for (const VLDLayer::PlacedGraphic& place : removal->placed) {
            place.graphic->setGraphicDocument(&document);
            place.graphic->didChange();
            restored.push_back(place.graphic);
        }
    }
    for (VLDGraphic* graphic : retagged) {
        graphic->setGraphicTag(VLDDocument::kUnsetGraphicTag);
        document.createTagForGraphic(*graphic);
    }
    document.undoManager()->registerUndo(&document,
                                         [&document, restored] { document.removeGraphics(restored); });
    document.graphicChangeBroadcast();
    if (GraphicView* view = document.graphicView())
        view->queueUpdateOnScreenGraphics();
}

} // namespace

void VLDDocument::removeGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    // A graphic carrying a text leaves with it: in the batch, when the text lies in the graphic's own
    // layer (each put back at its own place by the one undo), else as a pair on its own.
    std::vector<Ref<VLDGraphic>> plain;
    platform::AddressMap<VLDGraphic, char> listed(graphics.size());
    const auto add = [&plain, &listed](const Ref<VLDGraphic>& graphic) {
        if (listed.insert(graphic.get()).second)
            plain.push_back(graphic);
    };
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic)
            continue;
        VLDGraphic* text = graphic->textContained();
        if (!text) {
            add(graphic);
        } else if (VLDLayer* layer = layerOfGraphic(*graphic);
                   layer && layerOfGraphic(*text) == layer && layer->placeOfGraphic(*text) != kNotFound) {
            add(graphic);
            add(Ref<VLDGraphic>::retaining(text));
        } else {
            removeGraphic(graphic);
        }
    }
    const auto byLayer =
        byOwnLayer(plain, [this](const VLDGraphic& graphic) { return layerOfGraphic(graphic); });
    if (byLayer.empty())
        return;
    // Every graphic is redrawn before any leaves: the view's lists are then worked out once, not once per
    // graphic.
    if (GraphicView* view = graphicView()) {
        // One deselection for the batch, with one inverse, where each graphic's own posted its notice and
        // registered its undo. Listed last first: the inverse selects them again in the list's order, so undo
        // selects them in the order the inverses one by one did (a deletion takes the selection from the
        // top, and undo gives it back from the bottom, the lowest graphic the selection's first).
        std::vector<Ref<VLDGraphic>> leaving;
        leaving.reserve(plain.size());
        for (auto entry = byLayer.rbegin(); entry != byLayer.rend(); ++entry)
            leaving.insert(leaving.end(), entry->second.rbegin(), entry->second.rend());
        view->graphicsWillLeaveDocument(leaving);
        for (const auto& entry : byLayer)
            for (const Ref<VLDGraphic>& graphic : entry.second)
                view->invalidateGraphic(*graphic);
    }
    std::vector<LayerRemoval> removals;
    for (const auto& [layer, leaving] : byLayer)
        removals.push_back({Ref<VLDLayer>::retaining(layer), layer->preparedRemoveGraphics(leaving)});
    undoManager()->registerUndo(this, [this, removals] { restoreRemovedGraphics(*this, removals); });
    for (const LayerRemoval& removal : removals)
        for (const VLDLayer::PlacedGraphic& place : removal.placed) {
            // As removeGraphic does: a tag gone from the drawing is free again for a census in force.
            uncountTags(*place.graphic);
            place.graphic->setGraphicDocument(nullptr);
        }
    graphicChangeBroadcast(false);
    queueLayersDrawerSync();
    for (const LayerRemoval& removal : removals)
        invalidateInspectorRecordsForLayer(removal.layer.get());
    queueOnScreenUpdate();
}

void VLDDocument::replaceGraphics(VLDLayer& layer, const std::vector<GraphicReplacement>& replacements) {
    if (!replacements.empty())
        replaceGraphicRuns(layer, GraphicReplacementRuns::of(replacements));
}

void VLDDocument::replaceGraphicRuns(VLDLayer& layer, GraphicReplacementRuns runs) {
    if (runs.lengths.empty() || indexOfLayer(&layer) == kNotFound)
        return;
    // Undo and redo come here too: the tags of many graphics put in are checked against a count of the
    // drawing's, not against the whole drawing for each; a few are cheaper checked than counting.
    // The graphics coming back bring their tags along, next to those of the graphics leaving; as each
    // run's graphics leave the count before those taking their place come, the count grows only by what
    // the runs put in beyond what they took out.
    const TagCounts::Room coming{mostMoreCountedDuring(runs), runs.in.size()};
    // A census made here lasts for this replacement alone. Its graphics leaving are counted as the layer
    // lets go of them, and the rest of the drawing once they are out: a large drawing's graphics are not
    // gone over once more for it.
    std::optional<TagCensus> census;
    if (runs.in.size() > kCheckedWithoutCensus)
        census.emplace(*this, coming, TagCensus::Span::oneReplacement);
    else if (tagCounts)
        tagCounts->makeRoomFor(coming);
    const bool counting = census && census->ownsCount();
    const bool returning = runs.returning;
    // Each run replaced, out and in swapped: what puts the list back.
    VLDLayer::EachLeaving countLeaving;
    VLDLayer::EachLeaving aheadOfLeaving;
    // A count of this replacement alone cannot say who holds a tag (see CountedApart).
    std::optional<CountedApart> apart;
    if (counting) {
        apart.emplace(runs.in.size() + runs.out.size());
        for (const std::vector<Ref<VLDGraphic>>* side : {&runs.in, &runs.out})
            for (const Ref<VLDGraphic>& graphic : *side)
                apart->insert(graphic.get());
        countLeaving = [this, &apart](const VLDGraphic& leaving) { countTagsBeside(leaving, &*apart); };
        // Each tag's slot lies anywhere in the count: it starts loading while the rewrite is a few
        // graphics behind.
        aheadOfLeaving = [this](const VLDGraphic& ahead) { prefetchTagSlot(ahead); };
    }
    GraphicReplacementRuns inverse =
        layer.preparedReplaceGraphics(std::move(runs), countLeaving, aheadOfLeaving);
    if (inverse.lengths.empty())
        return;
    if (counting)
        countTagsBesidePlaced(layer, inverse, &*apart);
    inverse.returning = true;
    GraphicView* view = graphicView();
    if (view)
        view->graphicsWillLeaveDocument(inverse.in);
    // In order, each run's tags leave the count before those taking its place are chosen, as when the
    // graphics go out and in one by one.
    auto gone = inverse.in.begin();
    auto placed = inverse.out.begin();
    for (const GraphicReplacementRuns::Lengths& lengths : inverse.lengths) {
        for (const auto goneEnd = gone + lengths.in; gone != goneEnd; ++gone) {
            prefetchForCounting(inverse.in, static_cast<std::size_t>(gone - inverse.in.begin()),
                                platform::kObjectBytesFetched);
            if (view)
                view->invalidateGraphic(**gone);
            uncountTags(**gone);
            (*gone)->setGraphicDocument(nullptr);
        }
        for (const auto placedEnd = placed + lengths.out; placed != placedEnd; ++placed) {
            prefetchForCounting(inverse.out, static_cast<std::size_t>(placed - inverse.out.begin()),
                                platform::kObjectBytesFetched);
            createTagForGraphic(**placed);
            countTagsBeside(**placed, apart ? &*apart : nullptr);
            (*placed)->setGraphicDocument(this);
            // A graphic coming back out of one that left (a wrap undone) lost its layer with it.
            if ((*placed)->graphicLayer() == nullptr)
                (*placed)->setGraphicLayer(&layer);
            // A travelling scale may have been fitted to the layer again as the graphic was put in.
            if (returning && (*placed)->travelingScaleDictionary().isNull())
                (*placed)->didReturnUntouched();
            else
                (*placed)->didChange();
        }
    }
    const Ref<VLDLayer> home = Ref<VLDLayer>::retaining(&layer);
    // The record is moved into the undo step and, as the step runs only once, handed on from there: a large
    // conversion's holds every graphic twice, and copying it would go over them all again.
    undoManager()->registerUndo(this, [this, home, inverse = std::move(inverse)]() mutable {
        replaceGraphicRuns(*home, std::move(inverse));
    });
    graphicChangeBroadcast();
    invalidateInspectorRecordsForLayer(&layer);
    queueOnScreenUpdate();
}

void VLDDocument::recoverRemoveGraphicWithIndex(std::size_t index, VLDLayer* layer) {
    if (index == kNotFound || !layer || layer->layerGraphics().empty())
        return;
    const std::vector<Ref<VLDGraphic>>& list = layer->layerGraphics();
    Ref<VLDGraphic> stale;
    std::size_t at = kNotFound;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->graphicLayerIndex() == index) {
            stale = list[i];
            at = i;
            break;
        }
    }
    if (stale) {
        stale->setGraphicLayerIndex(at);
        removeGraphic(stale, at);
    }
    for (std::size_t i = 0; i < layer->layerGraphics().size(); ++i)
        layer->layerGraphics()[i]->setGraphicLayerIndex(i);
}

// Connected pairs

void VLDDocument::insertConnectedGraphicPair(const std::vector<Ref<VLDGraphic>>& pair, std::size_t index,
                                             std::size_t upperIndex, VLDLayer* into) {
    VLDLayer* layer = into ? into : active;
    if (pair.size() != 2 || !pair[0] || !pair[1] || !layer || index == kNotFound)
        return;
    undoManager()->registerUndo(this, [this, pair] { removeConnectedGraphicPair(pair); });
    if (upperIndex != kNotFound && upperIndex > index) {
        layer->preparedInsertGraphic(pair[0], index);
        layer->preparedInsertGraphic(pair[1], upperIndex);
    } else {
        layer->preparedInsertGraphic(pair[1], index);
        layer->preparedInsertGraphic(pair[0], index);
    }
    countTags(*pair[0]);
    countTags(*pair[1]);
    for (const Ref<VLDGraphic>& graphic : pair) {
        graphic->setGraphicDocument(this);
        graphic->didChange();
    }
    queueLayersDrawerSync();
    queueOnScreenUpdate();
}

void VLDDocument::removeConnectedGraphicPair(const std::vector<Ref<VLDGraphic>>& pair) {
    if (pair.size() != 2 || !pair[0] || !pair[1])
        return;
    if (pair[0]->graphicLayerIndex() == kNotFound || pair[1]->graphicLayerIndex() == kNotFound)
        return;
    // Both leave the layer that holds them, which need not be the active one.
    VLDLayer* layer = layerOfGraphic(*pair[0]);
    if (!layer || layer != layerOfGraphic(*pair[1]))
        return;
    const bool firstLower = pair[0]->graphicLayerIndex() < pair[1]->graphicLayerIndex();
    const Ref<VLDGraphic>& lower = firstLower ? pair[0] : pair[1];
    const Ref<VLDGraphic>& upper = firstLower ? pair[1] : pair[0];
    const std::vector<Ref<VLDGraphic>> ordered = {lower, upper};
    // Undo puts each back at its own place: a text need not stand directly above its shape.
    const std::size_t lowerIndex = lower->graphicLayerIndex();
    const std::size_t upperIndex = upper->graphicLayerIndex();
    // Back into the layer it left, whichever layer is active by then.
    const Ref<VLDLayer> home = Ref<VLDLayer>::retaining(layer);
    undoManager()->registerUndo(this, [this, ordered, lowerIndex, upperIndex, home] {
        insertConnectedGraphicPair(ordered, lowerIndex, upperIndex, home.get());
    });
    if (GraphicView* view = graphicView()) {
        view->invalidateGraphic(*lower);
        view->invalidateGraphic(*upper);
    }
    for (const Ref<VLDGraphic>& graphic : {upper, lower}) {
        const std::size_t at = layer->placeOfGraphic(*graphic);
        if (at != kNotFound) {
            layer->preparedRemoveGraphicAtIndex(at);
            uncountTags(*graphic);
        }
    }
    lower->setGraphicDocument(nullptr);
    upper->setGraphicDocument(nullptr);
    queueLayersDrawerSync();
    queueOnScreenUpdate();
}

// Moving

void VLDDocument::placeGraphic(const Ref<VLDGraphic>& graphic, VLDLayer* toLayer, std::int64_t index,
                               VLDLayer* fromLayer) {
    if (!graphic || !toLayer)
        return;
    const std::size_t count = toLayer->layerGraphics().size();
    // A negative index counts as the not-found index: the bottom of the layer.
    const std::size_t at = index < 0 || static_cast<std::uint64_t>(index) == kNotFound
                               ? 0
                               : std::min(static_cast<std::size_t>(index), count);
    undoManager()->registerUndo(this, [this, graphic] { removeGraphic(graphic); });
    if (fromLayer)
        carryScaleFrom(*graphic, *fromLayer);
    placeInLayer(graphic, toLayer, at);
}

void VLDDocument::moveGraphic(const Ref<VLDGraphic>& graphic, VLDLayer* toLayer, std::int64_t index) {
    if (!graphic || !toLayer)
        return;
    VLDLayer* fromLayer = layerOfGraphic(*graphic);
    const std::size_t toPosition = indexForLayer(toLayer);
    if (!fromLayer || fromLayer == toLayer || toPosition == kNotFound)
        return;
    const std::size_t oldIndex = fromLayer->placeOfGraphic(*graphic);
    if (oldIndex == kNotFound)
        return;
    undoManager()->registerUndo(this, [this, graphic, fromLayer, oldIndex] {
        moveGraphic(graphic, fromLayer, static_cast<std::int64_t>(oldIndex));
    });
    carryScaleFrom(*graphic, *fromLayer);
    if (GraphicView* view = graphicView())
        view->invalidateGraphic(*graphic);
    fromLayer->removeGraphic(*graphic);
    const std::size_t count = toLayer->layerGraphics().size();
    std::size_t at = 0;
    if (index >= 0 && static_cast<std::uint64_t>(index) <= count)
        at = static_cast<std::size_t>(index);
    else
        // Towards the old layer: a layer above (a lower list index) puts it on top.
        at = indexForLayer(fromLayer) < toPosition ? count : 0;
    placeInLayer(graphic, toLayer, at);
    invalidateInspectorRecordsForLayer(fromLayer);
}

void VLDDocument::sendGraphic(const Ref<VLDGraphic>& graphic, std::size_t index) {
    if (!graphic || graphic->graphicLayerIndex() == kNotFound || index == kNotFound)
        return;
    if (VLDLayer* layer = layerOfGraphic(*graphic); layer && replaySends(*layer, {graphic}, index))
        if (GraphicView* view = graphicView())
            view->setNeedsDisplayInRect(graphic->selectedBounds());
}

void VLDDocument::sendGraphicsInTurn(const std::vector<Ref<VLDGraphic>>& graphics, std::size_t index) {
    if (index == kNotFound)
        return;
    // The layers are apart: each one's sends are replayed on their own.
    for (const auto& [layer, sent] :
         byOwnLayer(graphics, [this](const VLDGraphic& graphic) { return layerOfGraphic(graphic); }))
        replaySends(*layer, sent, index);
}

bool VLDDocument::replaySends(VLDLayer& layer, const std::vector<Ref<VLDGraphic>>& sent, std::size_t index) {
    const std::vector<Ref<VLDGraphic>>& list = layer.layerGraphics();
    const std::size_t count = list.size();
    // The layer's graphics by their places in the list as it stands.
    IndexedSequence order(count);
    const auto containsTextAt = [&list, &order](std::size_t place) {
        return list[order.itemAt(place)]->graphicContainsText();
    };
    for (const Ref<VLDGraphic>& graphic : sent) {
        const std::size_t item = layer.placeOfGraphic(*graphic);
        if (item == kNotFound)
            continue;
        const std::size_t place = sendPlace(order.placeOf(item), index, count, containsTextAt);
        order.remove(item);
        // A text kept in another layer stays there: its host goes alone.
        const VLDGraphic* text = graphic->textContained();
        const std::size_t textItem = text ? layer.placeOfGraphic(*text) : kNotFound;
        if (textItem != kNotFound && textItem != item) {
            order.remove(textItem);
            order.insert(textItem, pairSendPlace(place, count));
            order.insert(item, pairSendPlace(place, count));
        } else {
            order.insert(item, place);
        }
    }
    std::vector<Ref<VLDGraphic>> result;
    result.reserve(count);
    for (const std::size_t item : order.order())
        result.push_back(list[item]);
    if (result == list)
        return false;
    reorderLayerGraphics(layer, std::move(result));
    return true;
}

void VLDDocument::reorderLayerGraphics(VLDLayer& layer, std::vector<Ref<VLDGraphic>> order) {
    if (order.size() != layer.layerGraphics().size() || order == layer.layerGraphics())
        return;
    std::vector<Ref<VLDGraphic>> former = layer.layerGraphics();
    // The layer is held: undo may run after the layer has left the document and come back.
    const Ref<VLDLayer> target = Ref<VLDLayer>::retaining(&layer);
    undoManager()->registerUndo(this, [this, target, former] { reorderLayerGraphics(*target, former); });
    layer.reorderGraphics(std::move(order));
    paintingOrderChanged(nullptr);
}

void VLDDocument::paintingOrderChanged(const VLDGraphic* moved) {
    if (GraphicView* view = graphicView()) {
        for (const Ref<VLDGraphic>& shown : layerGraphics().graphicsForVisibleLayersIncludeGuides(false))
            view->invalidateGraphic(*shown);
        if (moved)
            view->setNeedsDisplayInRect(moved->selectedBounds());
        view->queueUpdateOnScreenGraphics();
    }
    if (const GraphicController* graphics = graphicController())
        if (GraphicDetailsDrawer* drawer = graphics->graphicDetailsDrawer())
            drawer->performDeferredSync(kSyncGDetailsDrawer);
    platform::NotificationCenter::defaultCenter().postNotificationName(kPaintingOrderDidChangeNotification,
                                                                       this);
}

// Empty texts

namespace {

// How long an emptied text waits, so typing that refills it at once keeps it.
constexpr double kEmptyTextCheckDelay = 2.0;

} // namespace

void VLDDocument::markEmptyTextForRemoval(const Ref<VLDGraphic>& text) {
    if (!text || goingAway)
        return;
    emptyTextCheck.push_back(text);
    if (!checkEmptyTextTimer)
        checkEmptyTextTimer = platform::Timer::scheduledTimer(
            kEmptyTextCheckDelay, false, [this](platform::Timer&) { checkForEmptyText(); });
}

void VLDDocument::checkForEmptyText() {
    if (checkEmptyTextTimer)
        checkEmptyTextTimer->invalidate();
    checkEmptyTextTimer = nullptr;
    const std::vector<Ref<VLDGraphic>> waiting = std::move(emptyTextCheck);
    emptyTextCheck.clear();
    for (const Ref<VLDGraphic>& text : waiting) {
        const Ref<const platform::AttributedString> contents = text->vldContents();
        if ((contents && contents->length() > 0) || text->preLinkTextConnector() ||
            text->postLinkTextConnector())
            continue;
        removeGraphic(text);
        undoManager()->setActionName(localizedAppString("Delete Empty Text"));
    }
}
