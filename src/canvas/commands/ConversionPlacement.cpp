#include "canvas/commands/ConversionPlacement.h"

#include "canvas/VLDDocumentView.h"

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

// Inserted one by one, the last first, new graphics took fresh tags in that order: they take them so now.
void tagAsInsertedInTurn(VLDDocument& document, const VLDDocumentView::Graphics& made) {
    for (auto piece = made.rbegin(); piece != made.rend(); ++piece)
        document.createTagForGraphic(**piece);
}

} // namespace

ConversionPlacement::ConversionPlacement(VLDDocumentView& view, std::size_t graphics)
    : view(view), crossings(view) {
    if (graphics > VLDDocument::kCheckedWithoutCensus && view.document())
        census.emplace(*view.document());
}

void ConversionPlacement::beforeLayer(const VLDLayer* layer) {
    if (layer != pending.layer)
        flush();
}

Ref<VLDGraphic> ConversionPlacement::place(const Ref<VLDGraphic>& graphic, const Ref<VLDGraphic>& text,
                                           const Graphics& made) {
    crossings.flush();
    auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
    if (graphic->isTextArea())
        textsGivingWay.insert(graphic.get());
    // Replaced one by one, each graphic would move every graphic above it in the list.
    if (layer && !text && replacesInPlace(*graphic, made, *layer)) {
        // Among those of the graphics before and after this one that take theirs at once.
        tagAsInsertedInTurn(*view.document(), made);
        pending.add(view, *layer, {{graphic}, made});
        return nullptr;
    }
    if (layer && text && textDirectlyAbove(*graphic, *text, *layer) && takesTextCopyInPlace(made))
        return waitWithTextCopy(*layer, {graphic, text}, text, made);
    // A text apart leaves in a batch of its own, unless it waits to give way to its own results.
    if (layer && text && textsGivingWay.find(text.get()) == nullptr && textApart(*graphic, *text, *layer) &&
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
        // Linked while its text is still there, the copy takes a fresh tag: starting it from the text's,
        // which the drawing holds, would go over the whole drawing to find it taken.
        textCopy->setGraphicTag(VLDDocument::kUnsetGraphicTag);
        textCopy->setGraphicTagString({});
        view.linkIDSForGraphic(*made.front(), *textCopy);
        pending.add(view, layer, {std::move(out), {made.front(), textCopy}});
        return textCopy;
    }
    // The batch keeps tags that are free. The copy of a contained text is free: it stays above the new
    // graphics, unlinked.
    tagAsInsertedInTurn(*view.document(), made);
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
    if (!textsGivingWay.empty())
        textsGivingWay = platform::AddressMap<VLDGraphic, char>();
}

bool ConversionPlacement::gather(const Ref<VLDGraphic>& graphic, const Graphics& made) {
    crossings.flush();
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
    crossings.flush();
}

void ConversionPlacement::placeInLayer(const Ref<VLDGraphic>& graphic, const Ref<VLDGraphic>& text,
                                       VLDLayer& into, const Graphics& made) {
    flush();
    if (view.document() == nullptr)
        return;
    const bool standAlone = !text && !made.empty() && piecesStandAlone(made);
    if (!standAlone || !crossings.canJoin(*graphic, into)) {
        // What is gathered goes first: the graphic may join a fresh gathering, or else is placed at once.
        crossings.flush();
        if (!standAlone || !crossings.canJoin(*graphic, into)) {
            placeNow(view, graphic, text, made);
            return;
        }
    }
    crossings.add(graphic, into, made);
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
