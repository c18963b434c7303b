#include "model/GraphicShadowCasting.h"

#include "attributes/VLDArrow.h"
#include "foundation/VLDColorModification.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/VLDGraphic.h"

using platform::Ref;

namespace {

// The thinnest line drawn when no window says what shows at its zoom.
constexpr double kDefaultMinLineWidth = 0.5;

} // namespace

double graphicMinLineWidth(const VLDGraphic& graphic) {
    const GraphicController* controller = graphic.graphicController();
    return controller ? controller->minLineWidth() : kDefaultMinLineWidth;
}

VLDShadowHost graphicShadowHost(const VLDGraphic& graphic, const platform::BezierPath& hostPath,
                                const VLDGraphicStyle& hostStyle) {
    VLDShadowHost host;
    host.path = &hostPath;
    host.center = graphic.nativeCenterGraphic();
    host.style = &hostStyle;
    // The graphic holds its arrow, so the pointer outlives the temporary reference.
    host.arrow = graphic.arrow().get();
    host.gradientFillIsOn = graphic.gradientFillIsOn();
    host.patternIsOn = graphic.patternIsOn();
    if (const GraphicController* controller = graphic.graphicController())
        host.minLineWidth = controller->minLineWidth();
    if (const GraphicDocument* document = graphic.graphicDocument())
        host.zoomPercent = document->zoomPercent();
    return host;
}

bool castGraphicShadow(platform::GraphicsContext& context, const VLDShadow& shadow, const VLDShadowHost& host,
                       const VLDColorModification& colorModification, bool toImage) {
    const Ref<const VLDShadow> own = Ref<const VLDShadow>::retaining(&shadow);
    // A bitmap shadow modifies its own colour as it is put in force; modifying it here as well would dim
    // it twice.
    const Ref<const VLDShadow> cast =
        shadow.shadowMethod() == kShadowMethodBitmap ? own : colorModification.modifyShadow(own);
    return cast && cast->applyShadowToGraphic(context, host, colorModification, toImage);
}
