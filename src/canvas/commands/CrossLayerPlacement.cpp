#include "canvas/commands/CrossLayerPlacement.h"

#include "canvas/commands/InsertionsInTurn.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"

#include <algorithm>

using platform::Ref;

CrossLayerPlacement::CrossLayerPlacement(VLDDocumentView& view) : view(view) {}

CrossLayerPlacement::~CrossLayerPlacement() = default;

bool CrossLayerPlacement::canJoin(const VLDGraphic& graphic, const VLDLayer& into) const {
    const auto* layer = dynamic_cast<const VLDLayer*>(graphic.graphicLayer());
    if (!layer || layer == &into || graphic.textContained())
        return false;
    const std::size_t index = graphic.graphicLayerIndex();
    if (index >= layer->layerGraphics().size() || layer->layerGraphics()[index].get() != &graphic)
        return false;
    // A layer both giving and taking would renumber the list the other's places were read from.
    if (taking.count(layer) != 0 || left.count(&into) != 0)
        return false;
    // Each graphic leaving its layer stands above the last that left it, so that its index once those
    // left is its own less their count.
    if (const auto found = left.find(layer); found != left.end() && index <= found->second.lastIndex)
        return false;
    // The results go in next to the layer's graphics, which a layer taking its first must have.
    return taking.count(&into) != 0 || !into.layerGraphics().empty();
}

void CrossLayerPlacement::add(const Ref<VLDGraphic>& graphic, VLDLayer& into, const Graphics& made) {
    Left& giving = left[dynamic_cast<const VLDLayer*>(graphic->graphicLayer())];
    const std::size_t index = graphic->graphicLayerIndex() - giving.count;
    ++giving.count;
    giving.lastIndex = graphic->graphicLayerIndex();
    std::unique_ptr<InsertionsInTurn>& places = taking[&into];
    if (!places) {
        places = std::make_unique<InsertionsInTurn>(into.layerGraphics());
        takingLayers.push_back(&into);
    }
    std::size_t at = std::min(index, places->size());
    // As inserting them would: new graphics never come between a shape and the text laid out inside it.
    if (at < places->size() && places->at(at).isTextArea() && places->at(at).containingGraphic())
        ++at;
    // Inserted one by one, the last first, new graphics took fresh tags in that order; they take them so
    // now. Those bringing tags along keep them where free, as the layer's pass finds them.
    if (VLDDocument* document = view.document())
        for (auto piece = made.rbegin(); piece != made.rend(); ++piece)
            if ((*piece)->graphicTagString().empty())
                document->createTagForGraphic(**piece);
    blocks.push_back(made);
    places->insert(at, blocks.back());
    leaving.push_back(graphic);
}

void CrossLayerPlacement::flush() {
    if (leaving.empty())
        return;
    std::vector<std::vector<GraphicReplacement>> runs;
    for (const VLDLayer* layer : takingLayers)
        runs.push_back(taking.at(layer)->replacements());
    if (VLDDocument* document = view.document()) {
        document->removeGraphics(leaving);
        for (std::size_t i = 0; i < runs.size(); ++i)
            view.replaceGraphics(*takingLayers[i], runs[i]);
    }
    leaving.clear();
    left.clear();
    takingLayers.clear();
    taking.clear();
    blocks.clear();
}
