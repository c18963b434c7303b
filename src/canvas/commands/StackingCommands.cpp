#include "canvas/commands/StackingCommands.h"

#include "canvas/VLDDocumentView.h"

#include "canvas/MainMenuItems.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDMenuTags.h"

#include "platform/AddressMap.h"
#include "platform/Sound.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

using platform::Ref;

namespace {

using Graphics = VLDDocumentView::Graphics;

// One layer's graphics as the stacking commands move them: a shape and the text laid out inside it move
// as one unit, so no order separates them. Each command rearranges the units in one pass, and the layer
// takes the result as one step, so moving thousands of graphics costs one walk of the layer, not one per
// graphic.
class LayerUnits {
public:
    LayerUnits(VLDLayer& layer, const std::unordered_set<const VLDGraphic*>& selection) : layer(layer) {
        const Graphics& list = layer.layerGraphics();
        std::unordered_set<const VLDGraphic*> texts;
        for (const Ref<VLDGraphic>& graphic : list)
            if (const VLDGraphic* text = graphic->textContained(); text && text->graphicLayer() == &layer)
                texts.insert(text);
        for (const Ref<VLDGraphic>& graphic : list) {
            if (texts.count(graphic.get()))
                continue;
            const VLDGraphic* text = graphic->textContained();
            const bool chosen = selection.count(graphic.get()) || (text && selection.count(text));
            units.push_back({graphic, chosen});
        }
    }

    struct Unit {
        Ref<VLDGraphic> host;
        bool selected;
    };
    std::vector<Unit> units;

    // Where each graphic's unit stands, as a shape or as its text.
    std::unordered_map<const VLDGraphic*, std::size_t> positions() const {
        std::unordered_map<const VLDGraphic*, std::size_t> found;
        for (std::size_t i = 0; i < units.size(); ++i) {
            found[units[i].host.get()] = i;
            if (const VLDGraphic* text = units[i].host->textContained())
                found[text] = i;
        }
        return found;
    }

    // Hands the new order to the document, each text directly above its shape again; true when it
    // differs from the old one.
    bool apply(VLDDocument& document) const {
        Graphics order;
        order.reserve(layer.layerGraphics().size());
        for (const Unit& unit : units) {
            order.push_back(unit.host);
            if (VLDGraphic* text = unit.host->textContained(); text && text->graphicLayer() == &layer)
                order.push_back(Ref<VLDGraphic>::retaining(text));
        }
        if (order == layer.layerGraphics())
            return false;
        document.reorderLayerGraphics(layer, std::move(order));
        return true;
    }

private:
    VLDLayer& layer;
};

// The layers of the selection, bottom-most selected graphic's layer first, each once.
std::vector<VLDLayer*> layersOf(const Graphics& graphics) {
    std::vector<VLDLayer*> layers;
    platform::AddressMap<VLDLayer, char> seen;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
        if (layer && graphic->graphicLayerIndex() != platform::kNotFound && seen.insert(layer).second)
            layers.push_back(layer);
    }
    return layers;
}

std::unordered_set<const VLDGraphic*> setOf(const Graphics& graphics) {
    std::unordered_set<const VLDGraphic*> set;
    for (const Ref<VLDGraphic>& graphic : graphics)
        set.insert(graphic.get());
    return set;
}

// Runs rearrange on the units of each layer holding selected graphics; true when any graphic moved.
template <typename Rearrange>
bool rearrangeEachLayer(VLDDocument& document, const Graphics& ordered, Rearrange rearrange) {
    const std::unordered_set<const VLDGraphic*> selection = setOf(ordered);
    bool moved = false;
    for (VLDLayer* layer : layersOf(ordered)) {
        LayerUnits units(*layer, selection);
        rearrange(units.units);
        moved = units.apply(document) || moved;
    }
    return moved;
}

using Units = std::vector<LayerUnits::Unit>;

// The selected units of key's layer other than key's own leave their places and go next to it: below it in
// their order, or above it reversed (each lands directly on top of key in turn).
void gatherAtKey(VLDDocument& document, const Graphics& ordered, const VLDGraphic& key, bool above) {
    auto* layer = dynamic_cast<VLDLayer*>(key.graphicLayer());
    if (!layer || key.graphicLayerIndex() == platform::kNotFound)
        return;
    LayerUnits units(*layer, setOf(ordered));
    const auto positions = units.positions();
    const auto found = positions.find(&key);
    if (found == positions.end())
        return;
    const Ref<VLDGraphic> keyHost = units.units[found->second].host;
    Units others;
    Units result;
    for (const LayerUnits::Unit& unit : units.units)
        if (unit.selected && unit.host != keyHost)
            others.push_back(unit);
    if (above)
        std::reverse(others.begin(), others.end());
    for (const LayerUnits::Unit& unit : units.units) {
        if (unit.selected && unit.host != keyHost)
            continue;
        if (unit.host == keyHost && !above)
            result.insert(result.end(), others.begin(), others.end());
        result.push_back(unit);
        if (unit.host == keyHost && above)
            result.insert(result.end(), others.begin(), others.end());
    }
    units.units = std::move(result);
    units.apply(document);
}

// Selected graphics of other layers than key's go, one after another, to place in their own layers.
void sendOthersToPlace(VLDDocument& document, const Graphics& ordered, const VLDGraphic& key,
                       std::size_t place) {
    Graphics others;
    for (const Ref<VLDGraphic>& graphic : ordered)
        if (graphic.get() != &key && graphic->graphicLayer() != key.graphicLayer())
            others.push_back(graphic);
    if (!others.empty())
        document.sendGraphicsInTurn(others, place);
}

// key's place, less one unless it is the bottom one.
std::size_t placeBelow(const VLDGraphic& key) {
    const std::size_t place = key.graphicLayerIndex();
    return place == platform::kNotFound || place == 0 ? place : place - 1;
}

// key's place, and one more unless it is the top one of its layer.
std::size_t placeAbove(const VLDGraphic& key) {
    const std::size_t place = key.graphicLayerIndex();
    const VLDLayer* layer = dynamic_cast<const VLDLayer*>(key.graphicLayer());
    if (place == platform::kNotFound || !layer)
        return platform::kNotFound;
    return place + 1 < layer->layerGraphics().size() ? place + 1 : place;
}

} // namespace

void StackingCommands::finishStacking(std::string_view name, std::string_view action,
                                      std::string_view enableQuery, bool named) {
    if (named) {
        view.setUndoActionName(name);
        view.logRepeat(action, enableQuery, name);
    }
    flushDeferredPanelSync();
    // The stacking items must show the new order at once, not after the selection has settled.
    view.menuState().prepareBezierCheck();
}

void StackingCommands::sendToFront() {
    // Each graphic goes to the top of its own layer: counting the active layer's graphics instead would
    // leave graphics of a larger inactive layer somewhere in its middle.
    if (view.document() &&
        !rearrangeEachLayer(*view.document(), view.orderedSelectedGraphics(), [](Units& units) {
            std::stable_partition(units.begin(), units.end(),
                                  [](const LayerUnits::Unit& unit) { return !unit.selected; });
        }))
        view.keepUnchangedStep();
    finishStacking("Send To Front", "sendToFront:", "sendFrontMenuActionEnabled:", true);
}

void StackingCommands::sendToBack() {
    if (view.document() &&
        !rearrangeEachLayer(*view.document(), view.orderedSelectedGraphics(), [](Units& units) {
            std::stable_partition(units.begin(), units.end(),
                                  [](const LayerUnits::Unit& unit) { return unit.selected; });
        }))
        view.keepUnchangedStep();
    finishStacking("Send To Back", "sendToBack:", "sendBackMenuActionEnabled:", true);
}

void StackingCommands::sendForward() {
    // From the top down each selected graphic trades places with the one above it; the top one of its own
    // layer stays, so two selected at the top swap. A swap touches only places above the ones still to
    // come, so one pass does it.
    if (view.document() &&
        !rearrangeEachLayer(*view.document(), view.orderedSelectedGraphics(), [](Units& units) {
            for (std::size_t p = units.size(); p-- > 0;)
                if (units[p].selected && p + 1 < units.size())
                    std::swap(units[p], units[p + 1]);
        }))
        view.keepUnchangedStep();
    finishStacking("Send Forward", "sendForward:", "sendForwardMenuActionEnabled:", true);
}

void StackingCommands::sendBackward() {
    if (view.document() &&
        !rearrangeEachLayer(*view.document(), view.orderedSelectedGraphics(), [](Units& units) {
            for (std::size_t p = 0; p < units.size(); ++p)
                if (units[p].selected && p > 0)
                    std::swap(units[p], units[p - 1]);
        }))
        view.keepUnchangedStep();
    finishStacking("Send Backward", "sendBackward:", "sendBackwardMenuActionEnabled:", true);
}

bool StackingCommands::canSendSelectionRelative(const VLDDocumentView& view) {
    if (view.document() && view.orderedSelectedGraphics().size() >= 2)
        return true;
    platform::Sound::beep();
    return false;
}

void StackingCommands::sendSelectionFront() {
    const bool enough = canSendSelectionRelative(view);
    if (enough) {
        const Ref<VLDGraphic> top = view.orderedSelectedGraphics().back();
        // The other layers lie below top's and come first, so they read top's place before its own
        // layer's graphics move.
        sendOthersToPlace(*view.document(), view.orderedSelectedGraphics(), *top, placeBelow(*top));
        gatherAtKey(*view.document(), view.orderedSelectedGraphics(), *top, false);
    }
    finishStacking("Send Selection Front",
                   "sendSelectionFront:", "sendSelectionFrontMenuActionEnabled:", enough);
}

void StackingCommands::sendSelectionBack() {
    const bool enough = canSendSelectionRelative(view);
    if (enough) {
        const Ref<VLDGraphic> bottom = view.orderedSelectedGraphics().front();
        // The other layers lie above bottom's and come after its own layer's graphics.
        gatherAtKey(*view.document(), view.orderedSelectedGraphics(), *bottom, true);
        sendOthersToPlace(*view.document(), view.orderedSelectedGraphics(), *bottom, placeAbove(*bottom));
    }
    finishStacking("Send Selection Back",
                   "sendSelectionBack:", "sendSelectionBackMenuActionEnabled:", enough);
}

void StackingCommands::sendSelectionForward() {
    const bool enough = canSendSelectionRelative(view);
    if (enough) {
        const Ref<VLDGraphic> top = view.orderedSelectedGraphics().back();
        sendOthersToPlace(*view.document(), view.orderedSelectedGraphics(), *top, top->graphicLayerIndex());
        gatherAtKey(*view.document(), view.orderedSelectedGraphics(), *top, true);
    }
    finishStacking("Send Selection Forward",
                   "sendSelectionForward:", "sendSelectionForwardMenuActionEnabled:", enough);
}

void StackingCommands::sendSelectionBackward() {
    const bool enough = canSendSelectionRelative(view);
    if (enough) {
        const Ref<VLDGraphic> bottom = view.orderedSelectedGraphics().front();
        gatherAtKey(*view.document(), view.orderedSelectedGraphics(), *bottom, false);
        sendOthersToPlace(*view.document(), view.orderedSelectedGraphics(), *bottom,
                          bottom->graphicLayerIndex());
    }
    finishStacking("Send Selection Backward",
                   "sendSelectionBackward:", "sendSelectionBackwardMenuActionEnabled:", enough);
}

void StackingCommands::sendReverseOrder() {
    const Graphics ordered = view.orderedSelectedGraphics();
    const std::size_t n = ordered.size();
    if (view.document() && n >= 2) {
        const std::unordered_set<const VLDGraphic*> selection = setOf(ordered);
        // The pairs of each layer, the outer ones first, inwards; a pair split over two layers stays as
        // it is.
        platform::AddressMap<GraphicLayer, std::vector<std::size_t>> pairs;
        for (std::size_t i = 0; i < n - 1 - i; ++i)
            if (GraphicLayer* layer = ordered[i]->graphicLayer();
                layer && layer == ordered[n - 1 - i]->graphicLayer())
                pairs.insert(layer).first->push_back(i);
        const std::vector<std::size_t> none;
        for (VLDLayer* layer : layersOf(ordered)) {
            const std::vector<std::size_t>* inLayer = pairs.find(layer);
            LayerUnits units(*layer, selection);
            auto position = units.positions();
            for (const std::size_t i : inLayer ? *inLayer : none) {
                const VLDGraphic& lower = *ordered[i];
                const VLDGraphic& upper = *ordered[n - 1 - i];
                const std::size_t a = position[&lower];
                const std::size_t b = position[&upper];
                if (a == b)
                    continue;
                std::swap(units.units[a], units.units[b]);
                for (const std::size_t at : {a, b}) {
                    position[units.units[at].host.get()] = at;
                    if (const VLDGraphic* text = units.units[at].host->textContained())
                        position[text] = at;
                }
            }
            units.apply(*view.document());
        }
    }
    view.refreshViewMenuAction();
    flushDeferredPanelSync();
    view.menuState().prepareBezierCheck();
    const std::string name =
        mainMenuTitle(kStackingSubmenuTag) + " -> " + mainMenuTitle(kReverseOrderItemTag);
    view.logRepeat("sendReverseOrder:", "reverseOrderMenuActionEnabled:", name);
}

void StackingCommands::sendFrontMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers) {
    view.answerValidator(answers, view.menuState().menuFlags().canSendFront);
}
void StackingCommands::sendBackMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers) {
    view.answerValidator(answers, view.menuState().menuFlags().canSendBack);
}
void StackingCommands::sendForwardMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers) {
    view.answerValidator(answers, view.menuState().menuFlags().canSendForward);
}
void StackingCommands::sendBackwardMenuActionEnabled(const VLDDocumentView& view,
                                                     std::vector<bool>* answers) {
    view.answerValidator(answers, view.menuState().menuFlags().canSendBackward);
}
void StackingCommands::sendSelectionFrontMenuActionEnabled(const VLDDocumentView& view,
                                                           std::vector<bool>* answers) {
    view.answerValidator(answers, view.menuState().menuFlags().canSendSelectionFront);
}
void StackingCommands::sendSelectionBackMenuActionEnabled(const VLDDocumentView& view,
                                                          std::vector<bool>* answers) {
    view.answerValidator(answers, view.menuState().menuFlags().canSendSelectionBack);
}
void StackingCommands::sendSelectionForwardMenuActionEnabled(const VLDDocumentView& view,
                                                             std::vector<bool>* answers) {
    view.answerValidator(answers, view.menuState().menuFlags().canSendSelectionForward);
}
void StackingCommands::sendSelectionBackwardMenuActionEnabled(const VLDDocumentView& view,
                                                              std::vector<bool>* answers) {
    view.answerValidator(answers, view.menuState().menuFlags().canSendSelectionBackward);
}
void StackingCommands::reverseOrderMenuActionEnabled(const VLDDocumentView& view,
                                                     std::vector<bool>* answers) {
    view.answerValidator(answers, view.selectedGraphics().size() > 1);
}
