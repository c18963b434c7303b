#include "panels/VLDTransMorphPanel.h"

#include "canvas/VLDDocumentView.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDGraphic.h"
#include "tools/ToolPaletteHooks.h"

using platform::AffineTransform;

VLDTransMorphPanel& VLDTransMorphPanel::sharedPanelController() {
    // Kept for the run, as every shared panel is.
    static VLDTransMorphPanel* shared = platform::make<VLDTransMorphPanel>().leak();
    return *shared;
}

void VLDTransMorphPanel::performRequiredRotationConversionsWithGraphicView(VLDDocumentView& view) {
    const VLDDocumentView::Graphics graphics = view.selectedGraphics();
    view.clearSelection();
    view.performRequiredRotationConversionsWithGraphics(graphics);
}

VLDAffineTrans VLDTransMorphPanel::transformWithMorphMethod(const VLDTransMorphMethod& settings) {
    VLDAffineTrans transform;
    AffineTransform& matrix = transform.affineTransform();
    const bool scaling = settings.scaleMorphMethod();
    const bool turning = settings.rotateMorphMethod();
    if (scaling) {
        const platform::Size factor = settings.scaleFactorMorphMethod();
        matrix.scaleBy(factor.width, settings.uniformMorphMethod() ? factor.width : factor.height);
    }
    // The drawing's y axis points down: a turn counter-clockwise as seen is a negative angle there.
    if (turning)
        matrix.appendTransform(AffineTransform::rotationByDegrees(-settings.rotateDegreesMorphMethod()));
    transform.setPureScaling(scaling && !turning);
    transform.setPureRotation(turning && !scaling);
    return transform;
}

void VLDTransMorphPanel::doMorphAction() {
    auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView());
    if (view == nullptr || view->selectedGraphics().empty())
        return;
    const VLDAffineTrans transform = transformWithMorphMethod(target);
    if (transform.affineTransform().isIdentity())
        return;
    view->morphSelectedGraphicsWithTransform(transform, true);
}
