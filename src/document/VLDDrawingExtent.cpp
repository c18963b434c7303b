#include "document/VLDDrawingExtent.h"

#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"

using platform::Rect;
using platform::Ref;

namespace {

// A graphic off the canvas gets this much canvas around it, in points, so that its knobs show and take a
// press.
constexpr double kOffCanvasRoom = 24;

} // namespace

Rect drawingExtent(const VLDDocument& document) {
    const platform::Size canvas = document.canvasSize();
    return drawingExtent(document, platform::makeRect(0, 0, canvas.width, canvas.height));
}

Rect drawingExtent(const VLDDocument& document, const Rect& canvas) {
    Rect extent = canvas;
    for (const Ref<VLDGraphic>& graphic : document.layerGraphics().graphicsForAllLayersIncludeGuides(false)) {
        const Rect drawn = graphic->drawingBounds();
        if (!platform::isFinite(drawn) || platform::containsRect(extent, drawn))
            continue;
        extent = platform::unionRect(extent, platform::insetRect(drawn, -kOffCanvasRoom, -kOffCanvasRoom));
    }
    return extent;
}
