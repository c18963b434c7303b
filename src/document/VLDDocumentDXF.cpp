#include "document/VLDDocumentDXF.h"

#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDAffineTrans.h"
#include "model/GraphicHooks.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"

#include <cmath>

namespace {

// Offsets this small are the sheet's rounding, not a move the user asked for.
constexpr double kSmallestOffset = 0.01;
// Scales this close to 1 are the sheet's rounding; scales not above the smallest are no scale at all.
constexpr double kScaleTolerance = 0.005;
constexpr double kSmallestScale = 0.000000001;
// Every graphic may have moved anywhere: the whole view is drawn again.
constexpr platform::Rect kEverywhere{{-1.0e9, -1.0e9}, {2.0e9, 2.0e9}};

} // namespace

void dxfAdjust(VLDDocument& document, platform::Point offset, double scale) {
    // An insert turned or mirrored by nothing needs no wrapper of its own.
    for (const platform::Ref<VLDLayer>& layer : document.layers())
        layer->cleanSingleElementFreeTransforms();
    const std::vector<platform::Ref<VLDGraphic>> graphics = document.graphicsForAllLayersIncludeGuides(false);
    if (std::fabs(offset.x) > kSmallestOffset || std::fabs(offset.y) > kSmallestOffset) {
        const platform::Point vector{-offset.x, -offset.y};
        for (const platform::Ref<VLDGraphic>& graphic : graphics) {
            graphic->makeBoundsValid();
            graphic->moveBy(vector);
            graphic->didMoveWithVector(vector);
        }
    }
    if (scale > kSmallestScale && std::fabs(scale - 1) > kScaleTolerance) {
        VLDAffineTrans transform{platform::AffineTransform::scaling(1 / scale, 1 / scale)};
        transform.setPureScaling(true);
        transform.setTextMorphMethod(kTextMorphFont);
        for (const platform::Ref<VLDGraphic>& graphic : graphics) {
            graphic->transformGraphicAndGradientFill(transform);
            graphic->didChange();
        }
    }
    if (GraphicView* view = document.graphicView()) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplayInRect(kEverywhere);
    }
    DocumentWindow* window = document.documentWindow();
    if (window)
        window->setRulerOn();
    document.zoomToFull();
    // A drawing brought in to scale is measured: its rulers are shown.
    VLDPagesSpec* pages = document.pagesSpec().get();
    if (pages && !pages->displayRulers()) {
        pages->setDisplayRulers(true);
        if (window)
            window->setRulerOn();
        document.updateChangeCount(platform::DocumentChange::done);
    }
}
