#include "document/VLDDocument.h"

#include "document/ByLayer.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"

#include "platform/UndoManager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using platform::kNotFound;
using platform::Ref;

namespace {

// The moves leaving or entering each layer, the layers in the order first met.
template <typename LayerOf>
ByLayer<const VLDDocument::LayerMove*> movesByLayer(const std::vector<VLDDocument::LayerMove>& moves,
                                                    LayerOf layerOf) {
    ByLayer<const VLDDocument::LayerMove*> byLayer;
    for (const VLDDocument::LayerMove& move : moves)
        byLayer.itemsUnder(layerOf(move)).push_back(&move);
    return byLayer;
}

bool partOfShapeAndText(const VLDGraphic& graphic) {
    return graphic.textContained() != nullptr || graphic.containingGraphic() != nullptr;
}

} // namespace

bool VLDDocument::moveGraphics(const std::vector<Ref<VLDGraphic>>& graphics, VLDLayer* toLayer) {
    const std::size_t toPosition = toLayer ? indexForLayer(toLayer) : kNotFound;
    if (toPosition == kNotFound)
        return false;
    // A shape and the text inside it move as a pair, as moveGraphic takes them; a few graphics cost less
    // moved one by one than gathered.
    const bool oneByOne = graphics.size() <= kCheckedWithoutCensus ||
                          std::any_of(graphics.begin(), graphics.end(), [](const Ref<VLDGraphic>& graphic) {
                              return graphic && partOfShapeAndText(*graphic);
                          });
    if (oneByOne) {
        bool moved = false;
        for (const Ref<VLDGraphic>& graphic : graphics) {
            const GraphicLayer* was = graphic ? graphic->graphicLayer() : nullptr;
            moveGraphic(graphic, toLayer, -1);
            moved = moved || (graphic && graphic->graphicLayer() != was);
        }
        return moved;
    }
    // Those from layers above the target go on top of it in turn; those from below, each under the ones
    // before it.
    std::vector<LayerMove> moves;
    std::vector<bool> under;
    std::unordered_set<const VLDGraphic*> taken;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        VLDLayer* from = graphic ? layerOfGraphic(*graphic) : nullptr;
        if (!from || from == toLayer || from->placeOfGraphic(*graphic) == kNotFound ||
            !taken.insert(graphic.get()).second)
            continue;
        under.push_back(indexForLayer(from) > toPosition);
        moves.push_back({graphic, from, toLayer, 0});
    }
    if (moves.empty())
        return false;
    const std::size_t underneath = static_cast<std::size_t>(std::count(under.begin(), under.end(), true));
    const std::size_t onTop = underneath + toLayer->layerGraphics().size();
    std::size_t below = underneath;
    std::size_t above = 0;
    for (std::size_t i = 0; i < moves.size(); ++i)
        moves[i].toPlace = under[i] ? --below : onTop + above++;
    applyLayerMoves(moves);
    return true;
}

void VLDDocument::applyLayerMoves(const std::vector<LayerMove>& moves) {
    GraphicView* view = graphicView();
    for (const LayerMove& move : moves) {
        carryScaleFrom(*move.graphic, *move.from);
        if (view)
            view->invalidateGraphic(*move.graphic);
    }
    // The way back: each graphic to the place it leaves.
    std::unordered_map<const VLDGraphic*, VLDLayer*> going;
    going.reserve(moves.size());
    for (const LayerMove& move : moves)
        going.emplace(move.graphic.get(), move.to);
    const auto leavingByLayer = movesByLayer(moves, [](const LayerMove& move) { return move.from; });
    const auto enteringByLayer = movesByLayer(moves, [](const LayerMove& move) { return move.to; });
    std::vector<LayerMove> back;
    back.reserve(moves.size());
    for (const auto& [layer, leaving] : leavingByLayer) {
        std::vector<Ref<VLDGraphic>> list;
        list.reserve(leaving.size());
        for (const LayerMove* move : leaving)
            list.push_back(move->graphic);
        for (const VLDLayer::PlacedGraphic& placed : layer->preparedRemoveGraphics(list))
            back.push_back({placed.graphic, going.at(placed.graphic.get()), layer, placed.index});
    }
    for (const auto& [layer, entering] : enteringByLayer) {
        std::vector<VLDLayer::PlacedGraphic> placed;
        placed.reserve(entering.size());
        for (const LayerMove* move : entering)
            placed.push_back({move->graphic, move->toPlace});
        std::sort(placed.begin(), placed.end(),
                  [](const VLDLayer::PlacedGraphic& a, const VLDLayer::PlacedGraphic& b) {
                      return a.index < b.index;
                  });
        layer->preparedRestoreGraphics(placed);
    }
    for (const LayerMove& move : moves) {
        move.graphic->copyControllerTriad(graphicController(), move.to);
        move.graphic->setGraphicDocument(this);
        move.graphic->setTravelingScaleDictionary({});
        move.graphic->didChange();
    }
    if (controller)
        controller->syncLayersDrawer();
    for (const auto* byLayer : {&leavingByLayer, &enteringByLayer})
        for (const auto& [layer, unused] : *byLayer)
            invalidateInspectorRecordsForLayer(layer);
    undoManager()->registerUndo(this, [this, back = std::move(back)] { applyLayerMoves(back); });
}
