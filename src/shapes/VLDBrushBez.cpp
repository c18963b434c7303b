/*
 * Creates the brush path from a mouse drag, with a fitting limit worked out from the document's
 * brush settings and zoom, and draws the recorded trail along with the handles.
 */
#include "shapes/VLDBrushBez.h"

#include "shapes/VLDFreehandCreation.h"

#include "foundation/VLDLocalization.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"

#include "platform/Color.h"

std::string VLDBrushBez::typeNameForMenu() {
    return localizedAppString("Brush Path");
}

platform::Ref<VLDGraphic> VLDBrushBez::makeGraphicOfSameClass() const {
    return platform::make<VLDBrushBez>();
}

int VLDBrushBez::pathConstraint() const {
    return kVLDPathConstraintContinuous;
}

bool VLDBrushBez::createWithEvent(const platform::Event& event, GraphicView& view) {
    GraphicDocument* document = view.graphicDocument();
    const FreehandSettings settings = freehandSettingsOf(document);
    // Without a document the zoom counts as 100 percent.
    const double limit = freehandControlLimit(settings.brushFit, settings.brushDynamic,
                                              document ? document->zoomPercent() : 100);
    return freehandCreateWithEvent(*this, event, view, limit, kFreehandSmoothFit, false);
}

void VLDBrushBez::drawHandlesInView(platform::GraphicsContext& context) const {
    // The trail is drawn after the handles, so its points lie on top where the two overlap.
    VLDContinuousBezier::drawHandlesInView(context);
    drawRecordedTrailPoints(*this, context, *freehandBrushTrailColor());
}
