#include "document/VLDDocumentDXF.h"

#include "document/DocumentHooks.h"
#include "document/VLDDocDataPacket.h"
#include "document/VLDDocExchangeImportOperations.h"
#include "document/VLDDocument.h"
#include "exchange/dxf/analysis/DXFAnalysisPanel.h"
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"
#include "foundation/VLDAffineTrans.h"
#include "model/GraphicHooks.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"
#include "platform/RunLoop.h"

#include <cmath>

namespace {

// Offsets this small are the sheet's rounding, not a move the user asked for.
constexpr double kSmallestOffset = 0.01;
// Scales this close to 1 are the sheet's rounding; scales not above the smallest are no scale at all.
constexpr double kScaleTolerance = 0.005;
constexpr double kSmallestScale = 0.000000001;
// Every graphic may have moved.
constexpr platform::Rect kRedrawEverywhere{{-1.0e9, -1.0e9}, {2.0e9, 2.0e9}};

} // namespace

void dxfAdjust(VLDDocument& document, platform::Point offset, double scale) {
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
    document.clearDXFAnalysis();
    if (GraphicView* view = document.graphicView())
        view->setNeedsDisplayInRect(kRedrawEverywhere);
    // The rulers follow the page layout the sheet may have changed.
    if (DocumentWindow* window = document.documentWindow())
        window->setRulerOn();
    document.zoomToFull();
}

void showDXFAnalysisAfterLoad(VLDDocument& document, const VLDDocDataPacket& packet) {
    const auto* read = dynamic_cast<const VLDDocDXFOperation*>(packet.readOperation());
    platform::Ref<VLDBoundsAnalysis> analysis = read ? read->boundsAnalysis() : nullptr;
    if (!analysis)
        return;
    // The window shows the drawing first; the sheet comes over it from the event loop.
    VLDDocument* target = &document;
    platform::RunLoop::main().performLater(
        target, "runDXFAnalysis",
        [target, analysis] {
            if (!target->documentWindow())
                return;
            const platform::Ref<DXFAnalysisPanel> sheet = platform::make<DXFAnalysisPanel>(target);
            target->setDXFAnalysisSheet(sheet);
            if (!sheet->runDXFAnalysisPanelWithBoundsAnalysis(analysis))
                target->clearDXFAnalysis();
        },
        0);
}
