#include "document/VLDDocumentDXF.h"

#include "document/DocumentHooks.h"
#include "document/VLDDocDataPacket.h"
#include "document/VLDDocExchangeImportOperations.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "exchange/VLDImportReport.h"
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
// Every graphic may have moved anywhere: the whole view is drawn again.
constexpr platform::Rect kEverywhere{{-1.0e9, -1.0e9}, {2.0e9, 2.0e9}};

} // namespace

void VLDDocument::clearDXFAnalysis() {
    dxfAnalysisSheet = nullptr;
    if (pagesSpec() && pagesSpec()->displayAttributesBar())
        if (GraphicController* controller = graphicController())
            controller->syncAttributesBar();
}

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
    document.clearDXFAnalysis();
    if (GraphicView* view = document.graphicView()) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplayInRect(kEverywhere);
    }
    // The rulers follow the page layout the sheet may have changed.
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

bool showDXFAnalysisAfterLoad(VLDDocument& document, const VLDDocDataPacket& packet) {
    const auto* read = dynamic_cast<const VLDDocDXFOperation*>(packet.readOperation());
    platform::Ref<VLDBoundsAnalysis> analysis = read ? read->boundsAnalysis() : nullptr;
    if (!analysis)
        return false;
    // The window shows the drawing first; the sheet comes over it from the event loop, after the notice
    // of what was left out, so that the two never stand over the window at once.
    VLDDocument* target = &document;
    platform::Ref<const VLDImportReport> report = read->importReport();
    platform::RunLoop::main().performLater(
        target, "runDXFAnalysis",
        [target, analysis, report] {
            if (report)
                VLDDocument::informImportLeftOut(*report);
            if (!target->documentWindow())
                return;
            const platform::Ref<DXFAnalysisPanel> sheet = platform::make<DXFAnalysisPanel>(target);
            target->setDXFAnalysisSheet(sheet);
            if (!sheet->runDXFAnalysisPanelWithBoundsAnalysis(analysis))
                target->clearDXFAnalysis();
        },
        0);
    return true;
}
