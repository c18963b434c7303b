/*
 * Keeps the document's ordered list of layers, in which index 0 is the front-most, and its one
 * active layer, and decides which layers are shown or selectable. Changes of the active layer pass
 * through activate, which puts the old one On and the new one Active. Inserting, removing and
 * moving register their inverse with the undo manager, and code that alters the list also
 * invalidates the position lookup behind indexForLayer. The visibility queries combine the select
 * mode, the layer states and the position relative to the active layer.
 */
#include "document/VLDDocument.h"
#include "document/VLDDocumentLayerNames.h"

#include "document/LayerSelectModes.h"
#include "document/VLDLayer.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>

using platform::kNotFound;
using platform::Ref;

// The list and its active layer

void VLDDocument::setLayers(std::vector<Ref<VLDLayer>> layers) {
    // Null entries go first, as the code below dereferences each element.
    std::erase(layers, nullptr);
    VLDLayer* chosen = nullptr;
    for (const Ref<VLDLayer>& layer : layers) {
        layer->setLayerDoc(this);
        if (!layer->layerIsActive())
            continue;
        // The first layer marked Active wins and later ones go On: states On, Active, Active
        // become On, Active, On. With none marked, the front layer is chosen.
        if (chosen)
            layer->setLayerState(VLDLayer::kLayerStateOn);
        else
            chosen = layer.get();
    }
    if (!chosen && !layers.empty())
        chosen = layers.front().get();
    // Before the list changes, so that the old active layer goes On even when it leaves.
    if (chosen)
        activate(*chosen);
    // An empty list is refused, so the document keeps its present layers and active layer.
    if (layers.empty())
        return;
    layerList = std::move(layers);
    layerPositions.invalidate();
    // The activation above rebuilt the window's layer menu from the old list: a drawing read after its
    // window opened would list only the layer it was shown with until then.
    if (controller)
        controller->syncLayersMenu();
}

void VLDDocument::swapWithUndoNewLayers(std::vector<Ref<VLDLayer>> newLayers,
                                        std::vector<Ref<VLDLayer>> oldLayers) {
    // The step copies both lists before newLayers is moved from below. It calls this method with
    // the lists exchanged, which registers the redo in turn.
    undoManager()->registerUndo(
        this, [this, newLayers, oldLayers] { swapWithUndoNewLayers(oldLayers, newLayers); });
    setLayers(std::move(newLayers));
    invalidateInspectorRecords();
    refreshView();
    undoManager()->setActionName(localizedAppString("Re-order Layers"));
}

void VLDDocument::setActiveLayer(VLDLayer* layer) {
    // A layer outside the list would be left behind as a dangling active layer.
    if (layer && indexForLayer(layer) != kNotFound)
        activate(*layer);
}

// Makes no check that the layer is in the list: setLayers calls this before its new list is
// installed. Other callers with an unchecked layer should use setActiveLayer. The pointer kept in
// active owns nothing, so the list must hold the layer.
void VLDDocument::activate(VLDLayer& layer) {
    // The old layer is set On before the new one is set Active. When both are the same layer, this
    // order leaves it Active; the reverse would leave it On.
    if (active)
        active->setLayerState(VLDLayer::kLayerStateOn);
    active = &layer;
    layer.setLayerState(VLDLayer::kLayerStateActive);
    if (controller) {
        controller->clearSelection();
        if (GraphicView* view = graphicView())
            view->queueUpdateOnScreenGraphics();
        controller->syncLayersMenu();
    }
    // The scale panel, the scale notification and the rulers matter only when layers have scales
    // of their own, since only then can the switch change the scale in force.
    if (!independentLayerScales())
        return;
    setScalePanelInspectingLayerName(std::nullopt);
    if (LayerAppHooks* services = layerAppHooks())
        enqueueDeferredPanelSync(services->scalePanel(), kSyncPanel);
    platform::NotificationCenter::defaultCenter().postNotificationName(kVLDScaleChangedNotification, nullptr);
    if (LayerWindow* window = layerWindow(); window && window->isRulerOn())
        window->invalidateGraphicRulers();
}

std::vector<Ref<VLDLayer>> VLDDocument::onLayers() const {
    std::vector<Ref<VLDLayer>> found;
    std::copy_if(layerList.begin(), layerList.end(), std::back_inserter(found),
                 [](const Ref<VLDLayer>& layer) { return layer->layerIsOn() || layer->layerIsActive(); });
    return found;
}

// Collects the graphics in front of the text that it may have to flow around, in the order they
// are scanned. Only layers that are On or Active count, so a text on an Off layer gets an empty
// result.
std::vector<Ref<VLDGraphic>> VLDDocument::flowAroundGraphicsForText(const VLDGraphic& text,
                                                                    const GraphicLayer* layer,
                                                                    const platform::Rect& bounds) const {
    std::vector<Ref<VLDGraphic>> found;
    const std::vector<Ref<VLDLayer>> on = onLayers();
    // Index 0 is the front-most layer: from the text's layer on toward the front.
    for (std::size_t i = on.size(); i-- > 0;) {
        if (static_cast<const GraphicLayer*>(on[i].get()) != layer)
            continue;
        // In the text's own layer the scan depends on the text's tag; the layers nearer the front
        // are passed 0 instead. With shown layers A, B, C and the text in B, B is scanned first,
        // then A, and C is left out as it lies behind.
        flowAroundGraphicsInFrontOfTag(&found, on[i]->layerGraphics(), text.graphicTag(), bounds);
        for (std::size_t front = i; front-- > 0;)
            flowAroundGraphicsInFrontOfTag(&found, on[front]->layerGraphics(), 0, bounds);
        break;
    }
    return found;
}

std::vector<Ref<VLDLayer>> VLDDocument::offLayers() const {
    std::vector<Ref<VLDLayer>> found;
    std::copy_if(layerList.begin(), layerList.end(), std::back_inserter(found),
                 [](const Ref<VLDLayer>& layer) { return layer->layerState() == VLDLayer::kLayerStateOff; });
    return found;
}

std::size_t VLDDocument::indexOfLayerWithName(const std::optional<std::string>& name) const {
    // Without this test a missing name would compare equal to that of a nameless layer.
    if (!name)
        return kNotFound;
    // Searching from the back makes the last of several namesakes win. Restoring recorded layer
    // states follows the same rule, so the two must change together.
    for (std::size_t i = layerList.size(); i-- > 0;) {
        if (layerList[i]->layerName() == name)
            return i;
    }
    return kNotFound;
}

VLDLayer* VLDDocument::layerWithName(const std::optional<std::string>& name) const {
    const std::size_t index = indexOfLayerWithName(name);
    return index == kNotFound ? nullptr : layerList[index].get();
}

// The lookup is only right if layerPositions was invalidated after the latest change to layerList;
// new code that alters the list must do so too. Gives kNotFound for a layer outside the list.
std::size_t VLDDocument::indexForLayer(const VLDLayer* layer) const {
    return layerPositions.positionOf(layer, layerList);
}

// Insertion, removal and moves

void VLDDocument::invalidateInspectorRecords() {
    if (GraphicInspector* inspector = visibleGraphicInspector())
        inspector->invalidateGRecWithDocument(this, nullptr, static_cast<VLDGraphic*>(nullptr), {}, true);
}

// The bare insertion: it registers no undo, leaves the name alone and does not refresh the view.
// insertLayer adds those steps.
void VLDDocument::rawInsertLayer(const Ref<VLDLayer>& layer, std::size_t index) {
    if (!layer)
        return;
    index = std::min(index, layerList.size());
    layerList.insert(layerList.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layerPositions.invalidate();
    invalidateInspectorRecords();
}

void VLDDocument::insertLayer(const Ref<VLDLayer>& layer, std::size_t index) {
    if (!layer)
        return;
    // Clamped here as well as in rawInsertLayer, because the undo step needs the real position.
    // For index 10 in a list of 3 the layer lands at 3 and undo removes 3; with 10,
    // removeLayerAtIndex would return without removing it.
    index = std::min(index, layerList.size());
    VLDDocumentLayerNames(*this).insureDistinctNameForLayer(*layer);
    undoManager()->registerUndo(this, [this, index] { removeLayerAtIndex(index); });
    rawInsertLayer(layer, index);
    refreshView();
}

void VLDDocument::addLayer(const Ref<VLDLayer>& layer) {
    if (!layer)
        return;
    // An added layer never takes over as the active one, so it must not bring a second Active
    // state into the list.
    if (layer->layerIsActive())
        layer->setLayerState(VLDLayer::kLayerStateOn);
    insertLayer(layer, layerList.size());
    if (GraphicView* view = graphicView())
        view->queueUpdateOnScreenGraphics();
}

void VLDDocument::addLayers(const std::vector<Ref<VLDLayer>>& layers) {
    for (const Ref<VLDLayer>& layer : layers)
        addLayer(layer);
    if (GraphicView* view = graphicView())
        view->queueUpdateOnScreenGraphics();
}

void VLDDocument::removeLayerAtIndex(std::size_t index) {
    // The last remaining layer cannot be removed, which also guarantees a neighbour to activate
    // below. The range test also turns away the kNotFound that removeLayer passes for an unknown
    // layer.
    if (index >= layerList.size() || layerList.size() < 2)
        return;
    // This reference keeps the layer alive past the erase, until the undo step holds it.
    const Ref<VLDLayer> layer = layerList[index];
    if (layer->layerName() == VLDLayer::kPaperLayerName)
        return;
    // The grid setting is switched off with the layer; left on, the next syncGuidesLayer would
    // create a new guides layer.
    if (layer->isGuidesLayer()) {
        if (grids)
            grids->setGuidesLayer(false);
        if (DocumentAppHooks* services = documentAppHooks())
            enqueueDeferredPanelSync(services->gridPanel(), kSyncPanel);
    }
    // The layer in front takes over, or the one behind when the front layer goes. This runs before
    // the erase, while the indices still hold, and leaves the removed layer On, so that undo does
    // not bring back a second Active layer.
    if (layer.get() == active)
        activate(*layerList[index == 0 ? 1 : index - 1]);
    layerList.erase(layerList.begin() + static_cast<std::ptrdiff_t>(index));
    layerPositions.invalidate();
    // The undo step keeps the layer alive.
    undoManager()->registerUndo(this, [this, layer, index] { insertLayer(layer, index); });
    refreshView();
    invalidateInspectorRecords();
}

void VLDDocument::removeLayer(const VLDLayer* layer) {
    removeLayerAtIndex(indexForLayer(layer));
}

// The index is the place the layer has after the move. Moving A to 2 in A, B, C, D first gives B,
// C, D and then B, C, A, D. An index past the end is refused, not clamped as in insertLayer.
void VLDDocument::moveLayer(const Ref<VLDLayer>& layer, std::size_t index) {
    const std::size_t from = indexForLayer(layer.get());
    if (from == kNotFound || from == index || index >= layerList.size())
        return;
    undoManager()->registerUndo(this, [this, layer, from] { moveLayer(layer, from); });
    layerList.erase(layerList.begin() + static_cast<std::ptrdiff_t>(from));
    layerList.insert(layerList.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layerPositions.invalidate();
    refreshView();
}

// Which layers are shown and selectable

bool VLDDocument::modeShowsLayerAt(std::size_t index, std::size_t activeIndex) const {
    const VLDLayer& layer = *layerList[index];
    switch (selectMode) {
    case kLayerSelectUnknown:
    case kLayerSelectActiveOnly:
        return layer.layerIsActive();
    case kLayerSelectShowOthers:
    case kLayerSelectSelectOthers:
        return layer.layerIsOn() || layer.layerIsActive();
    case kLayerSelectShowAll:
    case kLayerSelectSelectAll:
        return true;
    case kLayerSelectShowAbove:
    case kLayerSelectSelectAbove:
        return index == activeIndex || (index < activeIndex && layer.layerIsOn());
    case kLayerSelectShowBelow:
    case kLayerSelectSelectBelow:
        return index == activeIndex || (index > activeIndex && layer.layerIsOn());
    case kLayerSelectShowAllAbove:
    case kLayerSelectSelectAllAbove:
        return index <= activeIndex;
    case kLayerSelectShowAllBelow:
    case kLayerSelectSelectAllBelow:
        return index >= activeIndex;
    default:
        return false;
    }
}

// Appends to the caller's vector without clearing it. Nothing is added before the skeleton layers
// are installed.
void VLDDocument::loadVisibleLayers(std::vector<Ref<VLDLayer>>* visible) const {
    if (!visible || loadPhase < kDocLoadPhaseSkeletonInstalled)
        return;
    const std::size_t first = visible->size();
    // A sole layer is shown whatever its state and the select mode.
    if (layerList.size() == 1) {
        visible->push_back(layerList.front());
        return;
    }
    const bool guidesSnapping = snappingGuidesLayer();
    if (selectMode == kLayerSelectActiveOnly && !guidesSnapping) {
        if (active)
            visible->push_back(Ref<VLDLayer>::retaining(active));
    } else if (selectMode == kLayerSelectShowAll || selectMode == kLayerSelectSelectAll) {
        visible->insert(visible->end(), layerList.begin(), layerList.end());
    } else {
        const std::size_t activeIndex = indexForLayer(active);
        for (std::size_t i = 0; i < layerList.size(); ++i) {
            // While guides are snapping, the guides layer is included even if the mode or its
            // state would hide it.
            if ((guidesSnapping && layerList[i]->isGuidesLayer()) || modeShowsLayerAt(i, activeIndex))
                visible->push_back(layerList[i]);
        }
    }
    // Drawn last, the active layer comes out on top.
    if (activeAbove && active) {
        // The search and the rotation start at first, so entries the caller already had stay in
        // place. The others keep their order: A, B, C with C active becomes C, A, B.
        const auto found = std::find_if(visible->begin() + static_cast<std::ptrdiff_t>(first), visible->end(),
                                        [this](const Ref<VLDLayer>& layer) { return layer.get() == active; });
        if (found != visible->end())
            std::rotate(visible->begin() + static_cast<std::ptrdiff_t>(first), found, found + 1);
    }
}

bool VLDDocument::visibleLayer(const VLDLayer* layer) const {
    if (!layer)
        return false;
    // The active layer is answered here for every mode, which is why the position comparisons
    // below are strict.
    if (layer->layerIsActive())
        return true;
    const std::size_t index = indexForLayer(layer);
    const std::size_t activeIndex = indexForLayer(active);
    // kNotFound is no position, so a layer outside the list, or a missing active layer, must not
    // enter the comparisons.
    const bool placed = index != kNotFound && activeIndex != kNotFound;
    switch (selectMode) {
    case kLayerSelectShowOthers:
    case kLayerSelectSelectOthers:
        return layer->layerIsOn();
    case kLayerSelectShowAll:
    case kLayerSelectSelectAll:
        return true;
    case kLayerSelectShowAbove:
    case kLayerSelectSelectAbove:
        return placed && layer->layerIsOn() && index < activeIndex;
    case kLayerSelectShowBelow:
    case kLayerSelectSelectBelow:
        return placed && layer->layerIsOn() && index > activeIndex;
    case kLayerSelectShowAllAbove:
    case kLayerSelectSelectAllAbove:
        return placed && index < activeIndex;
    case kLayerSelectShowAllBelow:
    case kLayerSelectSelectAllBelow:
        return placed && index > activeIndex;
    default:
        return false;
    }
}

bool VLDDocument::selectableLayer(const VLDLayer* layer) const {
    if (!layer)
        return false;
    // The select modes let select from exactly the layers they show.
    switch (selectMode) {
    case kLayerSelectSelectOthers:
    case kLayerSelectSelectAll:
    case kLayerSelectSelectAbove:
    case kLayerSelectSelectBelow:
    case kLayerSelectSelectAllAbove:
    case kLayerSelectSelectAllBelow:
        return visibleLayer(layer);
    default:
        return layer->layerIsActive();
    }
}

// Guides layer

VLDLayer* VLDDocument::guidesLayer() const {
    // A sole layer is never reported as the guides layer, even if it is marked as one.
    if (layerList.size() < 2)
        return nullptr;
    const auto found = std::find_if(layerList.begin(), layerList.end(),
                                    [](const Ref<VLDLayer>& layer) { return layer->isGuidesLayer(); });
    return found == layerList.end() ? nullptr : found->get();
}

// Brings the guides layer into line with the grid setting. Turned on, a missing layer is created
// at the back of the list and no undo is registered; turned off, the layer stays in the list and
// only goes Off, unless it is active.
void VLDDocument::syncGuidesLayer() {
    VLDLayer* guides = guidesLayer();
    if (grids && grids->guidesLayer()) {
        if (!guides) {
            const Ref<VLDLayer> created = VLDLayer::nuGuidesLayer();
            if (active)
                created->setVLDScale(active->vldScale()->copy());
            created->setLayerDoc(this);
            layerList.push_back(created);
            layerPositions.invalidate();
            // The new layer has no stored content to wait for; unmarked, checkNeedLayer would try
            // to build it from the file.
            created->setLayerLoaded(true);
            guides = created.get();
        }
        // The active layer stays the one layer in state Active.
        if (guides != active)
            guides->setLayerState(VLDLayer::kLayerStateOn);
        grids->setSnapGuidelines(true);
    } else if (guides && guides != active) {
        guides->setLayerState(VLDLayer::kLayerStateOff);
    }
    if (controller)
        controller->syncLayersDrawer();
}

void VLDDocument::invalidateGuides() {
    VLDLayer* guides = guidesLayer();
    if (!guides)
        return;
    for (const Ref<VLDGraphic>& graphic : guides->layerGraphics()) {
        if (graphic->isGuideLine())
            graphic->invalidateBounds();
    }
}

namespace {

// Whether a graphic of the layers drawn answers true, the first such graphic ending the scan.
bool anyDrawnGraphic(const VLDDocument& document, bool (VLDGraphic::*answers)() const) {
    std::vector<Ref<VLDLayer>> visible;
    // Going through loadVisibleLayers applies the select mode, so graphics on layers that are not
    // shown do not count, and the answer is false until the skeleton layers are in.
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
