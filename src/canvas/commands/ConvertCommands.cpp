#include "canvas/commands/ConvertCommands.h"

#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasWindow.h"
#include "canvas/commands/ConversionPlacement.h"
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

#include "platform/AddressMap.h"
#include "platform/BezierPath.h"
#include "platform/UndoManager.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <optional>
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
    ConversionPlacement placement(view);
    // Texts that went with their shapes; converting one again would convert a copy of what is gone.
    platform::AddressMap<VLDGraphic, char> gone;
    // Converts graphic in its place, its text along when its results replace it.
    const auto convertOne = [&](const Ref<VLDGraphic>& graphic) {
        placement.beforeLayer(dynamic_cast<VLDLayer*>(graphic->graphicLayer()));
        view.switchToLayerOfGraphic(*graphic, &switches);
        const Graphics made = convert(*graphic);
        const Ref<VLDGraphic> text = Ref<VLDGraphic>::retaining(graphic->textContained());
        if (graphic->graphicLayerIndex() == platform::kNotFound || view.document() == nullptr)
            return;
        // A graphic that converts to nothing stays as it was: removing it would lose it.
        if (made.empty()) {
            results.push_back(graphic);
            return;
        }
        results.insert(results.end(), made.begin(), made.end());
        if (text && dropsContainedText)
            gone.insert(text.get());
        placement.place(graphic, text, made);
    };
    // A selected text below its selected shape waits for the shape, which takes it along, and is converted
    // on its own only when the shape does not.
    platform::AddressMap<VLDGraphic, char> unreached;
    if (dropsContainedText) {
        platform::AddressMap<VLDGraphic, char> holders;
        for (const Ref<VLDGraphic>& graphic : working)
            if (const VLDGraphic* holder = graphic->containingGraphic())
                holders.insert(holder);
        if (!holders.empty())
            for (const Ref<VLDGraphic>& graphic : working)
                if (holders.find(graphic.get()) != nullptr)
                    unreached.insert(graphic.get());
    }
    platform::AddressMap<VLDGraphic, Ref<VLDGraphic>> waiting;
    for (std::size_t j = 0; j < working.size(); ++j) {
        work.advance(j, working.size());
        const Ref<VLDGraphic>& graphic = working[j];
        unreached.erase(graphic.get());
        if (gone.find(graphic.get()) != nullptr)
            continue;
        if (const VLDGraphic* holder = graphic->containingGraphic();
            holder && unreached.find(holder) != nullptr) {
            waiting.insert(holder, graphic);
            continue;
        }
        convertOne(graphic);
        if (Ref<VLDGraphic>* text = waiting.find(graphic.get())) {
            const Ref<VLDGraphic> held = *text;
            waiting.erase(graphic.get());
            if (gone.find(held.get()) == nullptr)
                convertOne(held);
        }
    }
    placement.finish();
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
    ConversionPlacement placement(view);
    for (const Ref<VLDGraphic>& graphic : working) {
        const auto* image = dynamic_cast<const VLDImage*>(graphic.get());
        if (image == nullptr || view.document() == nullptr)
            continue;
        const Ref<VLDGraphic>& source = image->sourceGraphic();
        const VLDGraphic& owner = source && source->graphicLayer() ? *source : *graphic;
        placement.beforeLayer(dynamic_cast<VLDLayer*>(graphic->graphicLayer()));
        view.switchToLayerOfGraphic(owner, &switches);
        const Graphics made = graphic->convertToClass(source ? source->className() : "VLDGroup");
        // An image that gives nothing back stays, unselected.
        if (graphic->graphicLayerIndex() == platform::kNotFound || made.empty())
            continue;
        results.insert(results.end(), made.begin(), made.end());
        // A text the image holds goes along, as a shape's does when it is converted: taking the image out
        // would take the text with it.
        const Ref<VLDGraphic> text = Ref<VLDGraphic>::retaining(graphic->textContained());
        // The results go to the layer of what the image was made from: in one pass only when that is its own.
        if (graphic->graphicLayer() == owner.graphicLayer()) {
            placement.place(graphic, text, made);
            continue;
        }
        if (VLDLayer* into = view.document()->activeLayer())
            placement.placeInLayer(graphic, text, *into, made);
    }
    placement.finish();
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

ConvertCommands::Graphics ConvertCommands::gatherAnnotationOutlines(const Ref<VLDGraphic>& graphic,
                                                                    PendingReplacements& pending) {
    auto* path = dynamic_cast<VLDBezier*>(graphic.get());
    PathAnnotation* annotation = path ? annotationInUse(*path) : nullptr;
    auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
    if (!annotation || view.document() == nullptr || layer == nullptr)
        return {};
    const std::vector<Ref<VLDBezier>> outlines = annotation->annotationOutlineGraphics(*path);
    Graphics made(outlines.begin(), outlines.end());
    if (graphic->graphicLayerIndex() == platform::kNotFound || made.empty())
        return {};
    // Put in at the path's index one by one, the last first, the outlines took fresh tags in that order;
    // they take them so now, and come directly below the path in its layer's one pass.
    for (auto piece = made.rbegin(); piece != made.rend(); ++piece)
        view.document()->createTagForGraphic(**piece);
    // A path without a tag of its own took one next, as it did.
    if (graphic->graphicTagString().empty())
        view.document()->createTagForGraphic(*graphic);
    Graphics in = made;
    in.push_back(graphic);
    pending.add(view, *layer, {{graphic}, std::move(in)});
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
    return made;
}

void ConvertCommands::convertAnnotationToBezier() {
    const Graphics working = view.selectedGraphics();
    Graphics annotated;
    for (const Ref<VLDGraphic>& graphic : working)
        if (annotationInUse(*graphic))
            annotated.push_back(graphic);
    // One deselection for all, and each layer's outlines put in in one pass: one by one, each path's would
    // move every graphic above it in the list.
    view.deselectGraphics(annotated);
    PendingReplacements pending;
    Graphics made;
    // The outlines' fresh tags are checked against one count of the drawing, not against it all for each.
    std::optional<VLDDocument::TagCensus> census;
    if (!annotated.empty() && view.document())
        census.emplace(*view.document());
    for (const Ref<VLDGraphic>& graphic : annotated) {
        const Graphics outlines = gatherAnnotationOutlines(graphic, pending);
        made.insert(made.end(), outlines.begin(), outlines.end());
    }
    census.reset();
    pending.flush(view);
    if (!made.empty()) {
        view.selectGraphics(made);
        view.setUndoActionName("Convert Annotation to Bezier");
    }
    flushDeferredPanelSync();
}
