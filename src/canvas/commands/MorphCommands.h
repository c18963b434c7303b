#pragma once

#include "canvas/VLDDocumentView.h"

// Transforms of the selected graphics of the view it acts on about a pivot or their centres, attribute
// scaling and the angle entries. Holds nothing but the view: make one where a command runs.
class MorphCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit MorphCommands(VLDDocumentView& view) : view(view) {}

    // Transforms the selected graphics by transform about pivot, as one undo step "Transform" whose undo
    // runs the inverse about the same pivot. Texts are left alone unless includeText, which also brings in
    // the texts laid out in selected shapes. A transform with no inverse changes nothing, since its undo
    // could not give the shapes back.
    void morphSelectedGraphicsWithTransform(const VLDAffineTrans& transform, platform::Point pivot,
                                            bool includeText);
    // The same about each graphic's own centre; nothing at all with an empty selection.
    void morphSelectedGraphicsWithTransform(const VLDAffineTrans& transform, bool includeText);
    // Each list of graphics by its own transform about pivot, texts included, as one step "Transform": as
    // the first form with includeText transforms each list selected in turn (those lists' transforms
    // without an inverse leave them alone), without selecting them.
    void morphGraphicsWithTransforms(const std::vector<Graphics>& lists,
                                     const std::vector<VLDAffineTrans>& transforms, platform::Point pivot);
    // Scales the attributes (line widths, dashes, arrows) of the selected graphics and the texts inside
    // them by method, as one step "Scale Attributes" whose undo applies the inverse method; whether some
    // graphic changed. A zero or non-finite factor changes nothing, since it could not be undone.
    bool applyMorphMethod(const VLDTransMorphMethod& method);
    // Angle entries of the details drawer and the rotate slider, in radians, on the first selected graphic
    // when it is a pivot group, a text area or a rotated rectangle; each is one step "Change Angle" whose
    // undo runs the same entry with the old angle. Another first graphic or a non-finite angle: nothing.
    void rotatePivotToRadians(double radians);
    void rotateTextAreaToRadians(double radians);
    void rotRectAngleTextFieldAction(double radians);

private:
    // Transforms each graphic by its own composite as one step "Transform"; undo runs the inverses on the
    // same graphics, whatever is selected by then. The composites must all be invertible.
    void morphGraphics(const Graphics& graphics, const std::vector<VLDAffineTrans>& composites);
    VLDDocumentView& view;
};
