#include "canvas/commands/ConversionPlacement.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/InsertionsInTurn.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"

#include <algorithm>

using platform::Ref;

namespace {

// Whether none of made brings a text along or pairs with one: inserted one by one, such a pair would go in
// together.
bool piecesStandAlone(const VLDDocumentView::Graphics& made) {
    return std::none_of(made.begin(), made.end(), [](const Ref<VLDGraphic>& piece) {
        return piece->textContained() ||
               (piece->isTextArea() && !piece->containingGraphicTagString().empty());
    });
}

// Whether graphic's text stands directly above it in layer's list.
bool textDirectlyAbove(const VLDGraphic& graphic, const VLDGraphic& text, const VLDLayer& layer) {
    const std::vector<Ref<VLDGraphic>>& list = layer.layerGraphics();
    const std::size_t above = graphic.graphicLayerIndex() + 1;
    return above < list.size() && list[above].get() == &text;
}

// Whether made can take graphic's place in a batch replacement, as removing graphic and inserting made at
// its index would place them: neither brings a text along or pairs with one, and no text laid out inside
// a shape sits directly above graphic (new graphics would go in above that text).
bool replacesInPlace(const VLDGraphic& graphic, const VLDDocumentView::Graphics& made,
                     const VLDLayer& layer) {
    if (made.empty() || graphic.textContained() || !piecesStandAlone(made))
        return false;
    const std::vector<Ref<VLDGraphic>>& list = layer.layerGraphics();
    const std::size_t above = graphic.graphicLayerIndex() + 1;
    return above >= list.size() || !list[above]->isTextArea() || !list[above]->containingGraphic();
}

// Whether made's one graphic takes text, so that a shape's text goes over to it.
bool takesText(const VLDDocumentView::Graphics& made) {
    return made.size() == 1 && made.front()->acceptsTextInsert();
}

// Whether made can take a shape's place in a batch replacement together with the copy of its text: made's
// one graphic taking the text holds none yet, or else the pieces stand alone with no tags yet (so that
// they can take fresh ones in the order that inserting would give them) and the copy goes above them,
// unlinked. They come where the shape stood, as removing it and its text and inserting them would place
// them.
bool takesTextCopyInPlace(const VLDDocumentView::Graphics& made) {
    if (takesText(made))
        return !made.front()->textContained();
    return piecesStandAlone(made) && std::none_of(made.begin(), made.end(), [](const Ref<VLDGraphic>& piece) {
               return !piece->graphicTagString().empty();
           });
}

// Whether text stands in layer's list elsewhere than directly above graphic, its shape.
bool textApart(const VLDGraphic& graphic, const VLDGraphic& text, const VLDLayer& layer) {
    const std::vector<Ref<VLDGraphic>>& list = layer.layerGraphics();
    const std::size_t at = text.graphicLayerIndex();
    return at < list.size() && list[at].get() == &text && !textDirectlyAbove(graphic, text, layer);
}

} // namespace

ConversionPlacement::ConversionPlacement(VLDDocumentView& view) : view(view) {}

ConversionPlacement::~ConversionPlacement() = default;

void ConversionPlacement::beforeLayer(const VLDLayer* layer) {
    if (layer != pending.layer)
        flush();
}

Ref<VLDGraphic> ConversionPlacement::place(const Ref<VLDGraphic>& graphic, const Ref<VLDGraphic>& text,
                                           const Graphics& made) {
    flushCrossings();
    auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
    if (graphic->isTextArea())
        textsGivingWay.insert(graphic.get());
    // Replaced one by one, each graphic would move every graphic above it in the list.
    if (layer && !text && replacesInPlace(*graphic, made, *layer)) {
        pending.add(view, *layer, {{graphic}, made});
        return nullptr;
    }
    if (layer && text && textDirectlyAbove(*graphic, *text, *layer) && takesTextCopyInPlace(made))
        return waitWithTextCopy(*layer, {graphic, text}, text, made);
    // A text apart leaves in a batch of its own, unless it waits to give way to its own results.
    if (layer && text && textsGivingWay.count(text.get()) == 0 && textApart(*graphic, *text, *layer) &&
        takesTextCopyInPlace(made)) {
        beforeLayer(layer);
        textsLeaving.push_back(text);
        return waitWithTextCopy(*layer, {graphic}, text, made);
    }
    flush();
    return placeNow(view, graphic, text, made);
}

Ref<VLDGraphic> ConversionPlacement::waitWithTextCopy(VLDLayer& layer, Graphics out,
                                                      const Ref<VLDGraphic>& text, const Graphics& made) {
    const Ref<VLDGraphic> textCopy = text->copy();
    if (takesText(made)) {
        view.linkIDSForGraphic(*made.front(), *textCopy);
        pending.add(view, layer, {std::move(out), {made.front(), textCopy}});
        return textCopy;
    }
    // Inserted one by one, the last first, the new graphics took fresh tags in that order; they take them
    // so now, and the batch keeps tags that are free. The copy of a contained text is free: it stays above
    // the new graphics, unlinked.
    for (auto piece = made.rbegin(); piece != made.rend(); ++piece)
        view.document()->createTagForGraphic(**piece);
    Graphics in = made;
    in.push_back(textCopy);
    pending.add(view, layer, {std::move(out), std::move(in)});
    return nullptr;
}

void ConversionPlacement::flush() {
    // The texts leave first, so that their copies coming in find their tags free; the shapes' runs are
    // found by their indexes, which the removal renumbers.
    if (!textsLeaving.empty() && view.document())
        view.document()->removeGraphics(textsLeaving);
    textsLeaving.clear();
    pending.flush(view);
    textsGivingWay.clear();
}

bool ConversionPlacement::gather(const Ref<VLDGraphic>& graphic, const Graphics& made) {
    flushCrossings();
    auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
    beforeLayer(layer);
    if (layer && graphic->graphicLayerIndex() != platform::kNotFound &&
        replacesInPlace(*graphic, made, *layer)) {
        if (graphic->isTextArea())
            textsGivingWay.insert(graphic.get());
        pending.add(view, *layer, {{graphic}, made});
        return true;
    }
    flush();
    return false;
}

void ConversionPlacement::finish() {
    flush();
    flushCrossings();
}

bool ConversionPlacement::canCross(const VLDGraphic& graphic, const VLDLayer& into,
                                   const Graphics& made) const {
    const auto* layer = dynamic_cast<const VLDLayer*>(graphic.graphicLayer());
    if (!layer || layer == &into || graphic.textContained() || made.empty() || !piecesStandAlone(made))
        return false;
    const std::size_t index = graphic.graphicLayerIndex();
    if (index >= layer->layerGraphics().size() || layer->layerGraphics()[index].get() != &graphic)
        return false;
    // A layer both giving and taking would renumber the list the other's places were read from.
    if (crossings.taking.count(layer) != 0 || crossings.left.count(&into) != 0)
        return false;
    // Each graphic leaving its layer stands above the last that left it, so that its index once those
    // left is its own less their count.
    if (const auto found = crossings.left.find(layer); found != crossings.left.end())
        if (index <= found->second.lastIndex)
            return false;
    // The results go in next to the layer's graphics, which a layer taking its first must have.
    return crossings.taking.count(&into) != 0 || !into.layerGraphics().empty();
}

void ConversionPlacement::placeInLayer(const Ref<VLDGraphic>& graphic, VLDLayer& into, const Graphics& made) {
    flush();
    if (view.document() == nullptr)
        return;
    if (!canCross(*graphic, into, made)) {
        flushCrossings();
        if (!canCross(*graphic, into, made)) {
            placeNow(view, graphic, nullptr, made);
            return;
        }
    }
    Crossings::Left& left = crossings.left[dynamic_cast<const VLDLayer*>(graphic->graphicLayer())];
    const std::size_t index = graphic->graphicLayerIndex() - left.count;
    ++left.count;
    left.lastIndex = graphic->graphicLayerIndex();
    std::unique_ptr<InsertionsInTurn>& places = crossings.taking[&into];
    if (!places) {
        places = std::make_unique<InsertionsInTurn>(into.layerGraphics());
        crossings.takingLayers.push_back(&into);
    }
    std::size_t at = std::min(index, places->size());
    // As inserting them would: new graphics never come between a shape and the text laid out inside it.
    if (at < places->size() && places->at(at).isTextArea() && places->at(at).containingGraphic())
        ++at;
    // Inserted one by one, the last first, new graphics took fresh tags in that order; they take them so
    // now. Those bringing tags along keep them where free, as the layer's pass finds them.
    for (auto piece = made.rbegin(); piece != made.rend(); ++piece)
        if ((*piece)->graphicTagString().empty())
            view.document()->createTagForGraphic(**piece);
    crossings.blocks.push_back(made);
    places->insert(at, crossings.blocks.back());
    crossings.leaving.push_back(graphic);
}

void ConversionPlacement::flushCrossings() {
    if (crossings.leaving.empty())
        return;
    std::vector<std::vector<GraphicReplacement>> runs;
    for (const VLDLayer* layer : crossings.takingLayers)
        runs.push_back(crossings.taking.at(layer)->replacements());
    if (VLDDocument* document = view.document()) {
        document->removeGraphics(crossings.leaving);
        for (std::size_t i = 0; i < runs.size(); ++i)
            view.replaceGraphics(*crossings.takingLayers[i], runs[i]);
    }
    crossings = {};
}

Ref<VLDGraphic> ConversionPlacement::placeNow(VLDDocumentView& view, const Ref<VLDGraphic>& graphic,
                                              const Ref<VLDGraphic>& text, const Graphics& made) {
    VLDDocument& document = *view.document();
    const std::size_t index = graphic->graphicLayerIndex();
    if (!text) {
        document.removeGraphic(graphic);
        view.insertGraphics(made, index);
        return nullptr;
    }
    const Ref<VLDGraphic> textCopy = text->copy();
    if (made.size() == 1 && made.front()->acceptsTextInsert()) {
        view.linkIDSForGraphic(*made.front(), *textCopy);
        document.removeConnectedGraphicPair({graphic, text});
        document.insertConnectedGraphicPair({made.front(), textCopy}, index);
        return textCopy;
    }
    // The text keeps its place, unlinked, with the new graphics directly below it.
    document.removeGraphic(graphic);
    document.insertGraphic(textCopy, index);
    view.insertGraphics(made, index);
    return nullptr;
}
