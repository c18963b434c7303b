#pragma once

#include "canvas/VLDDocumentView.h"

class ConversionPlacement;

// Turning the selected texts of the view it acts on into annotated lines, and annotations back into texts.
// Holds nothing but the view: make one where a command runs.
class AnnotationConversionCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit AnnotationConversionCommands(VLDDocumentView& view) : view(view) {}

    // Each selected text becomes a line without stroke carrying its text as an annotation; named
    // "Convert Text to Annotation". Only the new lines stay selected.
    void convertTextToAnnotation();
    // Each selected path whose annotation is in use becomes a text of that text, in a box at the path's
    // place at least 100 by 20 wide before it fits its text; named "Convert Annotation to Text". Only the
    // new texts stay selected.
    void convertAnnotationToText();

    // The walk of the annotation conversions: convert replaces one graphic on its layer and answers what
    // replaced it (nothing leaves it unchanged and unselected); the layers, the name and the new selection
    // follow.
    // Converts one graphic, its replacement gathered by the placement where it can be.
    using AnnotationConversion =
        std::function<Graphics(const platform::Ref<VLDGraphic>&, LayerSwitches&, ConversionPlacement&)>;

private:
    void convertSelectedAnnotations(const AnnotationConversion& convert, std::string_view undoName);
    VLDDocumentView& view;
};
