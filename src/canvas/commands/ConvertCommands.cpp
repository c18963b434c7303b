#include "canvas/commands/ConvertCommands.h"

#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasWindow.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/PendingReplacements.h"
#include "canvas/commands/SelectCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezPolar.h"
#include "images/VLDImage.h"
#include "model/HoldOffLevels.h"
#include "model/VLDJoin.h"
#include "shapes/PathAnnotation.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

using platform::Ref;

namespace {

// The class of the last conversion that registered Repeat; every view shares it for the whole run.
std::string& rememberedConversion() {
    static std::string className;
    return className;
}

// Repeat's title: the localised "Convert", an arrow and what the class calls itself in menus.
std::string convertRepeatName(std::string_view typeName) {
    const std::string convert = localizedAppString("Convert");
    if (convert.empty() || typeName.empty())
        return "Convert";
    return convert + " -> " + std::string(typeName);
}

std::string menuTypeNameOfClass(std::string_view className) {
    const auto graphic =
        platform::refCast<VLDGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(className));
    return graphic ? graphic->graphicTypeNameForMenu() : std::string();
}

// Straight segments of each bezier become straight cubic curves.
void makeBeziersHybrid(const VLDDocumentView::Graphics& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (auto* bezier = dynamic_cast<VLDBezier*>(graphic.get()); bezier && bezier->bezPath()) {
            const Ref<platform::BezierPath> path = bezier->bezPath()->copy();
            makeHybrid(*path);
            bezier->setBezPath(path);
        }
}

} // namespace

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

// Whether a shape and its text, directly above it, can give way in a batch replacement to made's one
// graphic, which takes text, and the text's copy, as removing the pair and inserting the new one would
// place them.
bool pairReplacesInPlace(const VLDGraphic& graphic, const VLDGraphic& text,
                         const VLDDocumentView::Graphics& made, const VLDLayer& layer) {
    if (made.size() != 1 || !made.front()->acceptsTextInsert() || made.front()->textContained())
        return false;
    return textDirectlyAbove(graphic, text, layer);
}

// Whether a shape and its text, directly above it, can give way in a batch replacement to made, which is
// not one graphic taking text, and the text's copy above it, unlinked, as removing the pair, putting the
// copy in its place and inserting made below the copy would place them. The new graphics are to have no
// tags yet, so that they can take fresh ones in the order that inserting would give them.
bool pairGivesWayBelowItsText(const VLDGraphic& graphic, const VLDGraphic& text,
                              const VLDDocumentView::Graphics& made, const VLDLayer& layer) {
    if ((made.size() == 1 && made.front()->acceptsTextInsert()) || !piecesStandAlone(made))
        return false;
    if (std::any_of(made.begin(), made.end(),
                    [](const Ref<VLDGraphic>& piece) { return !piece->graphicTagString().empty(); }))
        return false;
    return textDirectlyAbove(graphic, text, layer);
}

// A conversion that cannot wait for a batch, made at once: the graphic goes and its results come at its
// index, a copy of its text with them.
void replaceInTurn(VLDDocumentView& view, const Ref<VLDGraphic>& graphic, const Ref<VLDGraphic>& text,
                   const VLDDocumentView::Graphics& made) {
    VLDDocument& document = *view.document();
    const std::size_t index = graphic->graphicLayerIndex();
    if (!text) {
        document.removeGraphic(graphic);
        view.insertGraphics(made, index);
        return;
    }
    const Ref<VLDGraphic> textCopy = text->copy();
    if (made.size() == 1 && made.front()->acceptsTextInsert()) {
        view.linkIDSForGraphic(*made.front(), *textCopy);
        document.removeConnectedGraphicPair({graphic, text});
        document.insertConnectedGraphicPair({made.front(), textCopy}, index);
    } else {
        // The text keeps its place, unlinked, with the new graphics directly below it.
        document.removeGraphic(graphic);
        document.insertGraphic(textCopy, index);
        view.insertGraphics(made, index);
    }
}

} // namespace

VLDDocumentView::Graphics
ConvertCommands::convertSelectionWith(const std::function<Graphics(const VLDGraphic&)>& convert, bool holdOff,
                                      bool dropsContainedText) {
    const Graphics working = view.orderedSelectedGraphics();
    Graphics results;
    // Converting a large selection is long work: the windows are painted meanwhile.
    const platform::WorkProgress work(localizedAppString("Converting the graphics…"));
    CanvasWindow* window = holdOff ? view.canvasWindow() : nullptr;
    if (window)
        window->pushWithUndoHoldOffSync(static_cast<int>(kHoldOffBoth));
    view.deselectGraphics(working);
    // Each new graphic's tag is checked against the drawing's: counted once, not gone over for each.
    std::optional<VLDDocument::TagCensus> census;
    if (view.document())
        census.emplace(*view.document());
    LayerSwitches switches;
    PendingReplacements pending;
    // Texts that went with their shapes; converting one again would convert a copy of what is gone.
    std::unordered_set<const VLDGraphic*> gone;
    for (std::size_t j = 0; j < working.size(); ++j) {
        work.advance(j, working.size());
        const Ref<VLDGraphic> graphic = working[j];
        if (gone.count(graphic.get()) != 0)
            continue;
        auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
        // Each layer's replacements are made before the next layer's switch, so undo meets them in order.
        if (layer != pending.layer)
            pending.flush(view);
        view.switchToLayerOfGraphic(*graphic, &switches);
        const Graphics made = convert(*graphic);
        const Ref<VLDGraphic> text = Ref<VLDGraphic>::retaining(graphic->textContained());
        if (graphic->graphicLayerIndex() == platform::kNotFound || view.document() == nullptr)
            continue;
        // A graphic that converts to nothing stays as it was: removing it would lose it.
        if (made.empty()) {
            results.push_back(graphic);
            continue;
        }
        results.insert(results.end(), made.begin(), made.end());
        if (text && dropsContainedText)
            gone.insert(text.get());
        // Replaced one by one, each graphic would move every graphic above it in the list.
        if (layer && !text && replacesInPlace(*graphic, made, *layer)) {
            pending.add(view, *layer, {{graphic}, made});
        } else if (layer && text && pairReplacesInPlace(*graphic, *text, made, *layer)) {
            const Ref<VLDGraphic> textCopy = text->copy();
            view.linkIDSForGraphic(*made.front(), *textCopy);
            pending.add(view, *layer, {{graphic, text}, {made.front(), textCopy}});
        } else if (layer && text && pairGivesWayBelowItsText(*graphic, *text, made, *layer)) {
            // Inserted one by one, the last first, the new graphics took fresh tags in that order; they take
            // them so now, and the batch keeps tags that are free.
            for (auto piece = made.rbegin(); piece != made.rend(); ++piece)
                view.document()->createTagForGraphic(**piece);
            // The copy of a contained text is free: it stays above the new graphics, unlinked.
            Graphics in = made;
            in.push_back(text->copy());
            pending.add(view, *layer, {{graphic, text}, std::move(in)});
        } else {
            pending.flush(view);
            replaceInTurn(view, graphic, text, made);
        }
    }
    pending.flush(view);
    view.restoreLayerStates(switches);
    if (window)
        window->popWithUndoHoldOffSync();
    view.selectGraphics(results);
    return results;
}

void ConvertCommands::convertSelectedToClass(std::string_view className, bool repeat) {
    const std::string target(className);
    convertSelectionWith([&target](const VLDGraphic& graphic) { return graphic.convertToClass(target); },
                         true, true);
    if (!repeat)
        return;
    view.setUndoActionName("Convert");
    rememberedConversion() = target;
    view.logRepeat(
        "repeatConvert:", "convertRepeatMenuActionEnabled:", convertRepeatName(menuTypeNameOfClass(target)));
}

void ConvertCommands::convertToClassCommand(std::string_view className) {
    convertSelectedToClass(className, true);
    flushDeferredPanelSync();
}

void ConvertCommands::repeatConvert() {
    const std::string& className = rememberedConversion();
    if (!className.empty() && VLDArchiveClassRegistry::isGraphicClass(className))
        convertSelectedToClass(className, false);
}

void ConvertCommands::convertRepeatMenuActionEnabled(const VLDDocumentView& view,
                                                     std::vector<bool>* answers) {
    const std::string& className = rememberedConversion();
    view.answerValidator(answers, !className.empty() && !view.selectedGraphics().empty() &&
                                      VLDArchiveClassRegistry::isGraphicClass(className) &&
                                      MenuValidation::allSelectedCanConvertTo(view, className));
}

void ConvertCommands::convertToHybridPath() {
    convertSelectionWith(
        [](const VLDGraphic& graphic) {
            Graphics made = graphic.convertToClass(VLDBezier::kClassName);
            makeBeziersHybrid(made);
            return made;
        },
        true, true);
    view.setUndoActionName("Convert");
    flushDeferredPanelSync();
}

Ref<VLDBezier> ConvertCommands::gatherSelectedBeziers(const Ref<VLDJoin>& join, LayerSwitches* switches) {
    convertSelectedToClass(VLDBezier::kClassName, false);
    const Graphics converted = view.orderedSelectedGraphics();
    if (converted.empty() || view.document() == nullptr)
        return nullptr;
    const Ref<VLDGraphic> first = converted.front();
    if (first->graphicLayer() != view.document()->activeLayer()) {
        const Graphics kept = view.selectedGraphics();
        view.switchToLayerOfGraphic(*first, switches);
        view.selectGraphics(kept);
    }
    const Ref<VLDBezier> result = platform::make<VLDBezier>();
    if (const auto* bezier = dynamic_cast<const VLDBezier*>(first.get()))
        result->vldinitWithVLDBez(*bezier);
    else
        result->loadWithVLDGraphic(*first);
    GroupCommands(view).buildGroup(join, &VLDGraphic::acceptsJoin);
    return result;
}

void ConvertCommands::convertToBezierJoin() {
    const Ref<VLDJoin> join = platform::make<VLDJoin>();
    LayerSwitches switches;
    const Ref<VLDBezier> joined = gatherSelectedBeziers(join, &switches);
    if (!joined)
        return;
    const std::size_t index = join->graphicLayerIndex();
    bool inserted = false;
    if (index != platform::kNotFound && !join->groupArray().empty()) {
        joined->setBezPath(join->bezPathJoined());
        view.document()->removeGraphic(join);
        view.document()->insertGraphic(joined, index);
        view.restoreLayerStates(switches);
        SelectCommands(view).deselectAll();
        view.selectGraphics({joined});
        view.setUndoActionName("Joined Bezier");
        inserted = true;
    }
    flushDeferredPanelSync();
    if (inserted)
        view.logRepeat("convertToBezierJoin:", "convertToBezierJoinRepeatMenuActionEnabled:",
                       convertRepeatName(localizedAppString("Joined Bezier")));
}

void ConvertCommands::convertToBezierJoinRepeatMenuActionEnabled(const VLDDocumentView& view,
                                                                 std::vector<bool>* answers) {
    view.answerValidator(answers,
                         !view.selectedGraphics().empty() && MenuValidation::allSelectedCanWeld(view));
}

void ConvertCommands::convertSelectedToVectorGraphics() {
    const Graphics working = view.orderedSelectedGraphics();
    Graphics results;
    view.deselectGraphics(working);
    std::optional<VLDDocument::TagCensus> census;
    if (view.document())
        census.emplace(*view.document());
    LayerSwitches switches;
    PendingReplacements pending;
    for (const Ref<VLDGraphic>& graphic : working) {
        const auto* image = dynamic_cast<const VLDImage*>(graphic.get());
        if (image == nullptr || view.document() == nullptr)
            continue;
        const Ref<VLDGraphic>& source = image->sourceGraphic();
        const VLDGraphic& owner = source && source->graphicLayer() ? *source : *graphic;
        auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
        if (layer != pending.layer)
            pending.flush(view);
        view.switchToLayerOfGraphic(owner, &switches);
        const Graphics made = graphic->convertToClass(source ? source->className() : "VLDGroup");
        // An image that gives nothing back stays, unselected.
        if (graphic->graphicLayerIndex() == platform::kNotFound || made.empty())
            continue;
        results.insert(results.end(), made.begin(), made.end());
        // The results go to the layer of what the image was made from: in one pass only when that is its own.
        if (layer && layer == owner.graphicLayer() && replacesInPlace(*graphic, made, *layer)) {
            pending.add(view, *layer, {{graphic}, made});
            continue;
        }
        pending.flush(view);
        const std::size_t index = graphic->graphicLayerIndex();
        view.document()->removeGraphic(graphic);
        view.insertGraphics(made, index);
    }
    pending.flush(view);
    view.restoreLayerStates(switches);
    view.setUndoActionName("Convert To Vector Graphic(s)");
    view.selectGraphics(results);
    flushDeferredPanelSync();
}

void ConvertCommands::convertToVectorGraphic() {
    convertSelectedToVectorGraphics();
}

void ConvertCommands::ungroupPDFAction() {
    convertSelectedToVectorGraphics();
    view.setUndoActionName("Ungroup PDF");
    flushDeferredPanelSync();
}

void ConvertCommands::ungroupEPSAction() {
    convertSelectedToVectorGraphics();
    view.setUndoActionName("Ungroup EPS");
    flushDeferredPanelSync();
}

namespace {

// The annotation of a path that draws it, or nothing.
PathAnnotation* annotationInUse(const VLDGraphic& graphic) {
    if (!graphic.acceptsAnnotation())
        return nullptr;
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    PathAnnotation* annotation = path ? path->annotation().get() : nullptr;
    return annotation && annotation->annotationInUse() ? annotation : nullptr;
}

} // namespace

bool ConvertCommands::anyHaveAnnotation(const VLDDocumentView& view) {
    const Graphics& graphics = view.selectedGraphics();
    return std::any_of(graphics.begin(), graphics.end(),
                       [](const Ref<VLDGraphic>& graphic) { return annotationInUse(*graphic) != nullptr; });
}

void ConvertCommands::convertAnnotationToBezierWithGraphic(const Ref<VLDGraphic>& graphic) {
    auto* path = dynamic_cast<VLDBezier*>(graphic.get());
    PathAnnotation* annotation = path ? annotationInUse(*path) : nullptr;
    view.deselectGraphic(graphic);
    if (!annotation || view.document() == nullptr)
        return;
    const std::vector<Ref<VLDBezier>> outlines = annotation->annotationOutlineGraphics(*path);
    const Graphics made(outlines.begin(), outlines.end());
    const std::size_t index = graphic->graphicLayerIndex();
    if (index == platform::kNotFound || made.empty())
        return;
    view.insertGraphics(made, index, dynamic_cast<VLDLayer*>(graphic->graphicLayer()));
    // The annotation is hidden, not removed: undo shows it again.
    const Ref<PathAnnotation> shown = path->annotation();
    const Ref<PathAnnotation> hidden = shown->copyAnnotation();
    if (hidden) {
        hidden->hideAnnotation();
        const Ref<VLDBezier> host = Ref<VLDBezier>::retaining(path);
        const auto swap = [](const Ref<VLDBezier>& target, const Ref<PathAnnotation>& annotation) {
            target->setAnnotation(annotation);
            annotation->setHostVLDBezier(target.get());
            target->invalidateBounds();
            target->didChange();
        };
        swap(host, hidden);
        view.document()->undoManager()->registerUndo(view.document(),
                                                     [host, shown, swap] { swap(host, shown); });
    }
    view.selectGraphics(made);
    view.setUndoActionName("Convert Annotation to Bezier");
}

void ConvertCommands::convertAnnotationToBezier() {
    const Graphics working = view.selectedGraphics();
    for (const Ref<VLDGraphic>& graphic : working)
        if (annotationInUse(*graphic))
            convertAnnotationToBezierWithGraphic(graphic);
    flushDeferredPanelSync();
}
