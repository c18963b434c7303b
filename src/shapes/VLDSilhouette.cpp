/*
 * Fits a pencil trail into a freehand path while the mouse is dragged, then leaves the path's
 * handles to VLDBezier and adds only the recorded trail points to them.
 */
#include "shapes/VLDSilhouette.h"

#include "shapes/VLDFreehandCreation.h"

#include "foundation/VLDLocalization.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"

#include "platform/Color.h"

std::string VLDSilhouette::typeNameForMenu() {
    return localizedAppString("Silhouette");
}

platform::Ref<VLDGraphic> VLDSilhouette::makeGraphicOfSameClass() const {
    return platform::make<VLDSilhouette>();
}

int VLDSilhouette::pathConstraint() const {
    return kVLDPathConstraintFree;
}

bool VLDSilhouette::createWithEvent(const platform::Event& event, GraphicView& view) {
    GraphicDocument* document = view.graphicDocument();
    const FreehandSettings settings = freehandSettingsOf(document);
    // Silhouettes are drawn stroke after stroke, each combining with the last: the tool stays selected.
    if (FreehandHooks* hooks = freehandHooks())
        hooks->holdTool();
    // The allowed deviation depends on the zoom, so it is worked out afresh for each stroke;
    // without a document, 100 percent is assumed.
    const double limit = freehandControlLimit(settings.pencilFit, settings.pencilDynamic,
                                              document ? document->zoomPercent() : 100);
    return freehandCreateWithEvent(*this, event, view, limit, kFreehandCornerFit, true);
}

void VLDSilhouette::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDBezier::drawHandlesInView(context);
    // Comes after the path's own handles, so trail points that coincide with them are painted on
    // top.
    drawRecordedTrailPoints(*this, context, *freehandPencilTrailColor());
}
