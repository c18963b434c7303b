/*
 * Hands a mouse drag to the freehand fitter, with a control limit worked out from the pencil
 * settings and the zoom, and draws the recorded trail's points over the path's own handles.
 */
#include "shapes/VLDPencilBez.h"

#include "shapes/VLDFreehandCreation.h"

#include "foundation/VLDLocalization.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"

#include "platform/Color.h"

std::string VLDPencilBez::typeNameForMenu() {
    return localizedAppString("Pencil Curve");
}

platform::Ref<VLDGraphic> VLDPencilBez::makeGraphicOfSameClass() const {
    return platform::make<VLDPencilBez>();
}

int VLDPencilBez::pathConstraint() const {
    return kVLDPathConstraintFree;
}

bool VLDPencilBez::createWithEvent(const platform::Event& event, GraphicView& view) {
    GraphicDocument* document = view.graphicDocument();
    const FreehandSettings settings = freehandSettingsOf(document);
    // Without a document there is no zoom to ask for, so 100 percent is used; the limit is
    // computed once, before the drag is followed.
    const double limit = freehandControlLimit(settings.pencilFit, settings.pencilDynamic,
                                              document ? document->zoomPercent() : 100);
    return freehandCreateWithEvent(*this, event, view, limit, kFreehandCornerFit, false);
}

void VLDPencilBez::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDBezier::drawHandlesInView(context);
    drawRecordedTrailPoints(*this, context, *freehandPencilTrailColor());
}
