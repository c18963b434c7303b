/*
 * Replaces selected graphics by their converted form, texts by annotated lines or annotated paths
 * by texts. Both commands pass a lambda for one graphic to a shared walk, which owns what spans
 * the whole command: the ordered list, the record of switched layers, the placement that gathers
 * replacements, the undo name and the new selection. The lambda answers the graphics it made, and
 * an empty answer means that the graphic was left alone.
 */
#include "canvas/commands/AnnotationConversionCommands.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ConversionPlacement.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "shapes/PathAnnotation.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "text/VLDTextArea.h"

#include <algorithm>

using platform::Ref;

namespace {

// The smallest box a text taken from an annotation starts from, before it is fitted to its text.
constexpr double kAnnotationTextMinWidth = 100;
constexpr double kAnnotationTextMinHeight = 20;

// Null for a graphic that is no path, a path without an annotation, or one whose annotation is not
// in use. The pointer is borrowed, so it must not outlive the annotation.
const PathAnnotation* annotationInUseOf(const VLDGraphic& graphic) {
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    const PathAnnotation* annotation = path ? path->annotation().get() : nullptr;
    return annotation && annotation->annotationInUse() ? annotation : nullptr;
}

} // namespace

void AnnotationConversionCommands::convertSelectedAnnotations(const AnnotationConversion& convert,
                                                              std::string_view undoName) {
    if (view.document() == nullptr)
        return;
    // The list is taken before the deselection, which would otherwise leave nothing to walk.
    const Graphics ordered = view.orderedSelectedGraphics();
    view.deselectGraphics(ordered);
    Graphics result;
    LayerSwitches switches;
    // Each new graphic's tag is checked against the drawing's: counted once, not gone over for each.
    const VLDDocument::TagCensus census(*view.document());
    // Each graphic gives way in its layer's one pass where it can: one by one, each would move every
    // graphic above it in the list.
    ConversionPlacement placement(view);
    for (const Ref<VLDGraphic>& graphic : ordered) {
        // Graphics the command does not change drop out of the selection.
        Graphics made = convert(graphic, switches, placement);
        result.insert(result.end(), made.begin(), made.end());
    }
    // Finished before the layer states are restored and the results selected, so both steps find
    // the replacements in place.
    placement.finish();
    view.restoreLayerStates(switches);
    view.setUndoActionName(undoName);
    view.selectGraphics(result);
    flushDeferredPanelSync();
}

void AnnotationConversionCommands::convertTextToAnnotation() {
    convertSelectedAnnotations(
        [&view = view](const Ref<VLDGraphic>& graphic, LayerSwitches& switches,
                       ConversionPlacement& placement) {
            if (!dynamic_cast<VLDTextArea*>(graphic.get()))
                return Graphics();
            placement.beforeLayer(dynamic_cast<VLDLayer*>(graphic->graphicLayer()));
            if (graphic->graphicLayer())
                view.switchToLayerOfGraphic(*graphic, &switches);
            // A graphic that its layer does not list cannot be replaced there. The layer switch
            // made above is still taken back, since the walk restores whatever is recorded in
            // switches.
            const std::size_t index = graphic->graphicLayerIndex();
            if (index == platform::kNotFound)
                return Graphics();
            const Graphics lines = graphic->convertToClass(VLDLine::kClassName);
            if (lines.empty())
                return Graphics();
            placement.place(graphic, nullptr, lines);
            return lines;
        },
        "Convert Text to Annotation");
}

void AnnotationConversionCommands::convertAnnotationToText() {
    convertSelectedAnnotations(
        [&view = view](const Ref<VLDGraphic>& graphic, LayerSwitches& switches,
                       ConversionPlacement& placement) {
            const PathAnnotation* annotation = annotationInUseOf(*graphic);
            if (!annotation)
                return Graphics();
            placement.beforeLayer(dynamic_cast<VLDLayer*>(graphic->graphicLayer()));
            if (graphic->graphicLayer())
                view.switchToLayerOfGraphic(*graphic, &switches);
            const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
            text->setGraphicDocument(view.document());
            text->setVLDContents(annotation->annotateText());
            platform::Rect box = graphic->hiddenBounds();
            box.size.width = std::max(box.size.width, kAnnotationTextMinWidth);
            box.size.height = std::max(box.size.height, kAnnotationTextMinHeight);
            text->setHiddenBounds(box);
            text->makeBoundsValid();
            const platform::Size fitted = text->requiredSize(box.size.width);
            text->setHiddenBounds({box.origin, fitted});
            text->makeBoundsValid();
            // When the placement cannot gather this graphic, it is replaced at once on its own, so
            // it gives way exactly once in either case.
            if (!placement.gather(graphic, {text}))
                view.replaceGraphic(graphic, text);
            return Graphics{text};
        },
        "Convert Annotation to Text");
}
