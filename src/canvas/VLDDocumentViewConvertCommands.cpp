/*
 * Converts the selected graphics to other classes, to joined beziers, to vector graphics or from
 * annotations to outlines. Most class conversions run through convertSelectionWith, which takes
 * the selection in order, replaces each graphic at its own layer index and selects the results.
 * The bezier join builds on that: it converts first, then works on the new selection. Layer
 * switches made on the way are collected in a LayerSwitches and undone at the end, and commands
 * name their undo step after the work. The class remembered for Repeat is shared by all views.
 */
#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasHooks.h"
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

#include <algorithm>
#include <string>

using platform::Ref;

namespace {

// The class of the last conversion that registered Repeat; every view shares it for the whole run.
std::string& rememberedConversion() {
    static std::string className;
    return className;
}

// Repeat's title: the localised "Convert", an arrow and what the class calls itself in menus.
std::string convertRepeatName(std::string_view typeName) {
    // Both parts must be present for the arrow form: "Convert" and "Path" give "Convert -> Path",
    // while an empty part gives plain "Convert".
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
            // A copy is changed and then set, so the path object the bezier holds is not altered
            // behind its back.
            const Ref<platform::BezierPath> path = bezier->bezPath()->copy();
            makeHybrid(*path);
            bezier->setBezPath(path);
        }
}

} // namespace

// Runs the given conversion over the selection and returns what is selected afterwards: the new
// graphics, plus those for which the conversion gave nothing. Graphics without a layer index are
// left out of the results. With holdOff, syncing is held off through the window from before the
// deselection until the layers are restored, and the push must keep its matching pop.
VLDDocumentView::Graphics
VLDDocumentView::convertSelectionWith(const std::function<Graphics(const VLDGraphic&)>& convert, bool holdOff,
                                      bool dropsContainedText) {
    Graphics working = orderedSelectedGraphics();
    Graphics results;
    CanvasWindow* window = holdOff ? canvasWindow() : nullptr;
    if (window)
        window->pushWithUndoHoldOffSync(static_cast<int>(kHoldOffBoth));
    deselectGraphics(working);
    LayerSwitches switches;
    for (std::size_t j = 0; j < working.size(); ++j) {
        // This reference, and the one to the text below, keep both objects alive after they leave
        // the document and the working list.
        const Ref<VLDGraphic> graphic = working[j];
        switchToLayerOfGraphic(*graphic, &switches);
        const Graphics made = convert(*graphic);
        const Ref<VLDGraphic> text = Ref<VLDGraphic>::retaining(graphic->textContained());
        // The index has to be read before the removal, because it says where the replacement goes.
        const std::size_t index = graphic->graphicLayerIndex();
        if (index == platform::kNotFound || document_ == nullptr)
            continue;
        // A graphic that converts to nothing stays as it was: removing it would lose it.
        if (made.empty()) {
            results.push_back(graphic);
            continue;
        }
        if (!text) {
            document_->removeGraphic(graphic);
            insertGraphics(made, index);
        } else {
            // A copy of the text is put back, not the text itself. If the conversion made exactly
            // one graphic that can hold text, the copy is linked to it and the two go in as a
            // pair; otherwise the copy stands alone.
            const Ref<VLDGraphic> textCopy = text->copy();
            if (made.size() == 1 && made.front()->acceptsTextInsert()) {
                linkIDSForGraphic(*made.front(), *textCopy);
                document_->removeConnectedGraphicPair({graphic, text});
                document_->insertConnectedGraphicPair({made.front(), textCopy}, index);
            } else {
                // The text keeps its place, unlinked, with the new graphics directly below it.
                document_->removeGraphic(graphic);
                // The text goes in first and is pushed up by what follows: with index 4 and two
                // new graphics, these take 4 and 5 and the text ends at 6.
                document_->insertGraphic(textCopy, index);
                insertGraphics(made, index);
            }
            // The text went with its shape; converting it again would convert a copy of what is gone.
            if (dropsContainedText)
                working.erase(std::remove_if(working.begin() + static_cast<std::ptrdiff_t>(j) + 1,
                                             working.end(),
                                             [&text](const Ref<VLDGraphic>& later) { return later == text; }),
                              working.end());
        }
        // Only the new graphics count as results; a copied text is not selected with them.
        results.insert(results.end(), made.begin(), made.end());
    }
    restoreLayerStates(switches);
    if (window)
        window->popWithUndoHoldOffSync();
    selectGraphics(results);
    return results;
}

// With repeat false this converts and nothing more: the undo name, the remembered class and the
// Repeat entry stay as they were. Callers such as gatherSelectedBeziers use that to convert as a
// step of a larger command.
void VLDDocumentView::convertSelectedToClass(std::string_view className, bool repeat) {
    const std::string target(className);
    convertSelectionWith([&target](const VLDGraphic& graphic) { return graphic.convertToClass(target); },
                         true, true);
    if (!repeat)
        return;
    setUndoActionName("Convert");
    rememberedConversion() = target;
    logRepeat(
        "repeatConvert:", "convertRepeatMenuActionEnabled:", convertRepeatName(menuTypeNameOfClass(target)));
}

void VLDDocumentView::convertToClassCommand(std::string_view className) {
    convertSelectedToClass(className, true);
    flushDeferredPanelSync();
}

// The class name is checked again here because nothing is remembered until a conversion has
// registered Repeat.
void VLDDocumentView::repeatConvert() {
    const std::string& className = rememberedConversion();
    if (!className.empty() && VLDArchiveClassRegistry::isGraphicClass(className))
        convertSelectedToClass(className, false);
}

void VLDDocumentView::convertRepeatMenuActionEnabled(std::vector<bool>* answers) const {
    const std::string& className = rememberedConversion();
    // The cheap tests come first, so the registry and the selected graphics are asked only when
    // there is a class to convert to and something selected.
    answerValidator(answers, !className.empty() && !selectedGraphics().empty() &&
                                 VLDArchiveClassRegistry::isGraphicClass(className) &&
                                 allSelectedCanConvertTo(className));
}

void VLDDocumentView::convertToHybridPath() {
    convertSelectionWith(
        [](const VLDGraphic& graphic) {
            Graphics made = graphic.convertToClass(VLDBezier::kClassName);
            makeBeziersHybrid(made);
            return made;
        },
        true, true);
    setUndoActionName("Convert");
    flushDeferredPanelSync();
}

// Converts the selection to beziers, then fills the caller's join with them through buildGroup.
// The returned bezier is set up from the first converted graphic and is not yet in the document;
// the caller gives it the joined path. Null means that nothing was left to join, or that there is
// no document.
Ref<VLDBezier> VLDDocumentView::gatherSelectedBeziers(const Ref<VLDJoin>& join, LayerSwitches* switches) {
    convertSelectedToClass(VLDBezier::kClassName, false);
    // The conversion leaves its results selected, so reading the selection again yields the
    // converted graphics.
    const Graphics converted = orderedSelectedGraphics();
    if (converted.empty() || document_ == nullptr)
        return nullptr;
    const Ref<VLDGraphic> first = converted.front();
    if (first->graphicLayer() != document_->activeLayer()) {
        // The selection is saved and set again around the switch, so changing the active layer
        // cannot cost the converted graphics their place in it.
        const Graphics kept = selectedGraphics();
        switchToLayerOfGraphic(*first, switches);
        selectGraphics(kept);
    }
    const Ref<VLDBezier> result = platform::make<VLDBezier>();
    if (const auto* bezier = dynamic_cast<const VLDBezier*>(first.get()))
        result->vldinitWithVLDBez(*bezier);
    else
        result->loadWithVLDGraphic(*first);
    buildGroup(join, &VLDGraphic::acceptsJoin);
    return result;
}

// The join is only a go-between: gatherSelectedBeziers groups the beziers in it, its combined path
// moves to the single result, and the result takes its index in the layer. If the join has no
// index or no members, it is not replaced and no Repeat is logged.
void VLDDocumentView::convertToBezierJoin() {
    const Ref<VLDJoin> join = platform::make<VLDJoin>();
    LayerSwitches switches;
    const Ref<VLDBezier> joined = gatherSelectedBeziers(join, &switches);
    if (!joined)
        return;
    const std::size_t index = join->graphicLayerIndex();
    bool inserted = false;
    if (index != platform::kNotFound && !join->groupArray().empty()) {
        // The path is taken while the join still holds its members, before it is removed.
        joined->setBezPath(join->bezPathJoined());
        document_->removeGraphic(join);
        document_->insertGraphic(joined, index);
        restoreLayerStates(switches);
        deselectAll();
        selectGraphics({joined});
        setUndoActionName("Joined Bezier");
        inserted = true;
    }
    flushDeferredPanelSync();
    if (inserted)
        logRepeat("convertToBezierJoin:", "convertToBezierJoinRepeatMenuActionEnabled:",
                  convertRepeatName(localizedAppString("Joined Bezier")));
}

void VLDDocumentView::convertToBezierJoinRepeatMenuActionEnabled(std::vector<bool>* answers) const {
    answerValidator(answers, !selectedGraphics().empty() && allSelectedCanWeld());
}

// Unlike convertSelectionWith, this skips everything but images, does not carry contained text
// over and selects only the new graphics. Graphics that were skipped therefore end up unselected.
void VLDDocumentView::convertSelectedToVectorGraphics() {
    const Graphics working = orderedSelectedGraphics();
    Graphics results;
    deselectGraphics(working);
    LayerSwitches switches;
    for (const Ref<VLDGraphic>& graphic : working) {
        const auto* image = dynamic_cast<const VLDImage*>(graphic.get());
        if (image == nullptr || document_ == nullptr)
            continue;
        const Ref<VLDGraphic>& source = image->sourceGraphic();
        // The layer of the source graphic wins when it has one; otherwise the image's own layer is
        // made active.
        const VLDGraphic& owner = source && source->graphicLayer() ? *source : *graphic;
        switchToLayerOfGraphic(owner, &switches);
        // An image with a source goes back to that source's class; one without becomes a VLDGroup.
        const Graphics made = graphic->convertToClass(source ? source->className() : "VLDGroup");
        const std::size_t index = graphic->graphicLayerIndex();
        // An image that gives nothing back stays, unselected.
        if (index == platform::kNotFound || made.empty())
            continue;
        document_->removeGraphic(graphic);
        insertGraphics(made, index);
        results.insert(results.end(), made.begin(), made.end());
    }
    restoreLayerStates(switches);
    setUndoActionName("Convert To Vector Graphic(s)");
    selectGraphics(results);
    flushDeferredPanelSync();
}

void VLDDocumentView::convertToVectorGraphic() {
    convertSelectedToVectorGraphics();
}

void VLDDocumentView::ungroupPDFAction() {
    convertSelectedToVectorGraphics();
    // Set after the conversion, so this name replaces the general one the shared method has just
    // given.
    setUndoActionName("Ungroup PDF");
    flushDeferredPanelSync();
}

void VLDDocumentView::ungroupEPSAction() {
    convertSelectedToVectorGraphics();
    setUndoActionName("Ungroup EPS");
    flushDeferredPanelSync();
}

namespace {

// The annotation of a path that draws it, or nothing.
PathAnnotation* annotationInUse(const VLDGraphic& graphic) {
    // Three things must hold: the graphic accepts annotations, it is a VLDBezier, and its
    // annotation is in use. The menu check and the commands below share this test, so they agree
    // on what can be converted.
    if (!graphic.acceptsAnnotation())
        return nullptr;
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    PathAnnotation* annotation = path ? path->annotation().get() : nullptr;
    return annotation && annotation->annotationInUse() ? annotation : nullptr;
}

} // namespace

bool VLDDocumentView::anyHaveAnnotation() const {
    const Graphics& graphics = selectedGraphics();
    return std::any_of(graphics.begin(), graphics.end(),
                       [](const Ref<VLDGraphic>& graphic) { return annotationInUse(*graphic) != nullptr; });
}

// Adds the annotation's outlines as graphics of their own directly below the path, and swaps the
// annotation for a hidden copy. The path leaves the selection first, even when there turns out to
// be nothing to convert.
void VLDDocumentView::convertAnnotationToBezierWithGraphic(const Ref<VLDGraphic>& graphic) {
    auto* path = dynamic_cast<VLDBezier*>(graphic.get());
    PathAnnotation* annotation = path ? annotationInUse(*path) : nullptr;
    deselectGraphic(graphic);
    if (!annotation || document_ == nullptr)
        return;
    const std::vector<Ref<VLDBezier>> outlines = annotation->annotationOutlineGraphics(*path);
    const Graphics made(outlines.begin(), outlines.end());
    const std::size_t index = graphic->graphicLayerIndex();
    if (index == platform::kNotFound || made.empty())
        return;
    // Passing the path's layer lets the insertion switch there and back by itself. With the path
    // at index 3 and two outlines, these take 3 and 4 and the path moves up to 5.
    insertGraphics(made, index, dynamic_cast<VLDLayer*>(graphic->graphicLayer()));
    // The annotation is hidden, not removed: undo shows it again.
    const Ref<PathAnnotation> shown = path->annotation();
    // Only the copy is hidden; the shown annotation stays unchanged, so undo can set that very
    // object again.
    const Ref<PathAnnotation> hidden = shown->copyAnnotation();
    if (hidden) {
        hidden->hideAnnotation();
        const Ref<VLDBezier> host = Ref<VLDBezier>::retaining(path);
        // The annotation must also be told its host, so both directions of the swap go through the
        // same steps. Undo holds references to the path and the annotation, which keeps them alive
        // while the step exists.
        const auto swap = [](const Ref<VLDBezier>& target, const Ref<PathAnnotation>& annotation) {
            target->setAnnotation(annotation);
            annotation->setHostVLDBezier(target.get());
            target->invalidateBounds();
            target->didChange();
        };
        swap(host, hidden);
        document_->undoManager()->registerUndo(document_, [host, shown, swap] { swap(host, shown); });
    }
    selectGraphics(made);
    setUndoActionName("Convert Annotation to Bezier");
}

void VLDDocumentView::convertAnnotationToBezier() {
    // A copy of the selection is needed, because each conversion deselects its path and selects
    // the outlines while the loop runs.
    const Graphics working = selectedGraphics();
    for (const Ref<VLDGraphic>& graphic : working)
        if (annotationInUse(*graphic))
            convertAnnotationToBezierWithGraphic(graphic);
    flushDeferredPanelSync();
}
