#pragma once

#include "canvas/VLDDocumentView.h"

struct PendingReplacements;

// Converting the selected graphics of the view it acts on to other classes, to beziers joined end to end, and
// images to vector graphics. Holds nothing but the view: make one where a command runs.
class ConvertCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit ConvertCommands(VLDDocumentView& view) : view(view) {}

    // Convert To Vector Graphic(s): every selected image graphic becomes the graphics it was made from,
    // carrying what was done to the image since, or its content as native graphics; other graphics leave
    // the selection, and an image that gives nothing back stays as it is. One undo step.
    void convertToVectorGraphic();
    void convertSelectedToVectorGraphics();

    // Replaces each selected graphic, in painting order, by what it converts to, in its own layer and
    // place; a shape's text goes with a single result that takes text, else stays in place above the
    // results, unlinked. A graphic that converts to nothing stays. The results end selected. With repeat,
    // named "Convert" and registered for Repeat as "Convert -> <type>".
    void convertSelectedToClass(std::string_view className, bool repeat);
    // A Convert submenu item: the conversion with repeat, then the panels catch up.
    void convertToClassCommand(std::string_view className);
    // Repeat: the last repeatable conversion again, naming nothing.
    void repeatConvert();
    static void convertRepeatMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    // To beziers whose straight segments become straight curves; named "Convert", not repeatable.
    void convertToHybridPath();
    // The selection as beziers, joined end to end into one bezier: "Joined Bezier", repeatable.
    void convertToBezierJoin();
    // The selection converted to beziers and gathered into join on the first one's layer (switched to,
    // kept in switches), with a new bezier that starts as that first one; null with nothing to gather.
    platform::Ref<VLDBezier> gatherSelectedBeziers(const platform::Ref<VLDJoin>& join,
                                                   LayerSwitches* switches);
    static void convertToBezierJoinRepeatMenuActionEnabled(const VLDDocumentView& view,
                                                           std::vector<bool>* answers);
    // Ungroup PDF and Ungroup EPS: Convert To Vector Graphic(s) under their own undo names.
    void ungroupPDFAction();
    void ungroupEPSAction();
    // The text of each selected path's annotation in use becomes filled outlines directly below the path,
    // and the annotation is hidden; the path stays. One step "Convert Annotation to Bezier".
    void convertAnnotationToBezier();
    static bool anyHaveAnnotation(const VLDDocumentView& view);

private:
    // graphic's annotation outlines, with fresh tags, gathered in pending to come directly below it, its
    // annotation hidden with undo; nothing for a graphic without an annotation in use.
    Graphics gatherAnnotationOutlines(const platform::Ref<VLDGraphic>& graphic, PendingReplacements& pending);
    // The walk of the class conversions: each selected graphic replaced by what convert makes of it (see
    // convertSelectedToClass); holdOff brackets it in one hold-off-sync level, dropsContainedText takes a
    // converted shape's text out of the walk. Answers the results, which it selects.
    Graphics convertSelectionWith(const std::function<Graphics(const VLDGraphic&)>& convert, bool holdOff,
                                  bool dropsContainedText);
    VLDDocumentView& view;
};
