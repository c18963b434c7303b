#include "document/VLDDocumentDXF.h"

#include "document/DocumentHooks.h"
#include "document/VLDDocDataPacket.h"
#include "document/VLDDocExchangeImportOperations.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentImportReport.h"
#include "document/VLDDocumentZoomCommands.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "exchange/VLDImportReport.h"
#include "exchange/dxf/analysis/DXFAnalysisPanel.h"
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDScale.h"
#include "model/GraphicController.h"
#include "model/GraphicView.h"
#include "model/VLDGraphic.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaMorph.h"

#include "platform/AffineTransform.h"
#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Offsets this small are the sheet's rounding, not a move the user asked for.
constexpr double kSmallestOffset = 0.01;
// Scales this close to 1 are the sheet's rounding; scales not above the smallest are no scale at all.
constexpr double kScaleTolerance = 0.005;
constexpr double kSmallestScale = 0.000000001;
// Graphics may stand this far before the pages' corner (half a wide stroke) and still count as on them.
constexpr double kPageSlack = 5;
// Page counts this close under a whole number are that number: an edge on a page break needs no more.
constexpr double kPageCountTolerance = 1e-6;
// Every graphic may have moved anywhere: the whole view is drawn again.
constexpr platform::Rect kEverywhere{{-1.0e9, -1.0e9}, {2.0e9, 2.0e9}};

// A text as it stood before the drawing was scaled.
struct TextBefore {
    platform::Ref<VLDTextArea> area;
    platform::Ref<const platform::AttributedString> contents;
    platform::Rect box;
    std::optional<platform::AffineTransform> stretch;
    double firstSize;
};

double firstFontSize(const platform::AttributedString& text) {
    const platform::Ref<const platform::Font> font = text.attributesAtIndex(0).font();
    return font ? font->pointSize() : 0;
}

std::vector<TextBefore> textsBefore(const std::vector<platform::Ref<VLDGraphic>>& graphics) {
    std::vector<platform::Ref<VLDGraphic>> expanded;
    for (const platform::Ref<VLDGraphic>& graphic : graphics)
        graphic->expandedAllGraphics(&expanded);
    std::vector<TextBefore> texts;
    for (const platform::Ref<VLDGraphic>& graphic : expanded)
        if (auto* area = dynamic_cast<VLDTextArea*>(graphic.get()); area && area->vldContents()->length() > 0)
            texts.push_back({platform::Ref<VLDTextArea>::retaining(area), area->vldContents(),
                             area->hiddenBounds(), area->combinedTransforms(),
                             firstFontSize(*area->vldContents())});
    return texts;
}

// Scaling a text by its fonts rounds them to whole points, drops its width factor and fits its box to
// what the window shows, which wraps lines the file has as one. A drawing scaled as a whole keeps its
// texts as they were, only factor times the size: unrounded fonts, the width factor, the box scaled as
// its lines are.
void keepTextsAsScaled(const std::vector<TextBefore>& texts, const VLDAffineTrans& transform, double factor) {
    for (const TextBefore& before : texts) {
        VLDTextArea& area = *before.area;
        // A text its group scales otherwise (a free transform) was not scaled by its fonts.
        if (area.vldContents()->length() == 0 || firstFontSize(*area.vldContents()) == before.firstSize)
            continue;
        const platform::Ref<platform::MutableAttributedString> scaled = before.contents->mutableCopy();
        scaleFontSizesInRange(0, scaled->length(), scaled.get(), false, factor);
        area.setVLDContentsWithMutableAttributedString(*scaled);
        area.setCombinedTransforms(before.stretch);
        // The padding beside the lines keeps its size; the lines' height scales with them.
        platform::Rect box = VLDTextAreaMorph::fontScaledBox(before.box, transform);
        box.size.height = before.box.size.height * factor;
        area.setHiddenBounds(box);
        area.invalidateBounds();
        area.makeBoundsValid();
        area.didChange();
    }
}

platform::Rect drawnExtent(const std::vector<platform::Ref<VLDGraphic>>& graphics) {
    platform::Rect extent{};
    bool first = true;
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        graphic->makeBoundsValid();
        const platform::Rect shown = graphic->visibleBounds();
        extent = first ? shown : unionRectAllowingEmpty(extent, shown);
        first = false;
    }
    return extent;
}

// The layers' drawing-scale origins go where their graphics go, so that the rulers and the export still
// read the file's own coordinates. Each layer is given a changed copy: layers may share one scale.
void carryScaleOrigins(VLDDocument& document, platform::Point vector, double divisor) {
    for (const platform::Ref<VLDLayer>& layer : document.layers()) {
        const platform::Ref<VLDScale> scale = layer->vldScale();
        if (!scale)
            continue;
        const platform::Ref<VLDScale> carried = scale->copy();
        const platform::Point origin = scale->origin();
        carried->setOrigin({(origin.x + vector.x) / divisor, (origin.y + vector.y) / divisor});
        layer->setVLDScale(carried);
    }
}

std::int64_t pagesToHold(double far, double page) {
    const double count = std::ceil(far / page - kPageCountTolerance);
    return static_cast<std::int64_t>(
        std::clamp(count, 1.0, static_cast<double>(VLDPagesSpec::kMaxPagesPerSide)));
}

} // namespace

bool dxfFitPagesToDrawing(VLDDocument& document, bool moveOntoPage) {
    const std::vector<platform::Ref<VLDGraphic>> graphics =
        document.layerGraphics().graphicsForAllLayersIncludeGuides(false);
    if (graphics.empty())
        return false;
    // A drawing read without page settings of its own gets the defaults the analysis sheet starts from.
    if (!document.pagesSpec())
        document.setPagesSpec(platform::make<VLDPagesSpec>());
    if (!document.vldPrintInfo())
        document.setVLDPrintInfo(platform::make<VLDPrintInfo>());
    VLDPagesSpec& pages = *document.pagesSpec();
    const platform::Size page = document.pageSize();
    if (!(page.width > 0) || !(page.height > 0))
        return false;
    platform::Rect extent = drawnExtent(graphics);
    if (!platform::isFinite(extent))
        return false;
    const bool offPage = extent.origin.x < -kPageSlack || extent.origin.y < -kPageSlack ||
                         extent.origin.x >= page.width || extent.origin.y >= page.height;
    const bool move = moveOntoPage && offPage;
    if (move) {
        const platform::Point vector{-extent.origin.x, -extent.origin.y};
        for (const platform::Ref<VLDGraphic>& graphic : graphics) {
            graphic->moveBy(vector);
            graphic->didMoveWithVector(vector);
        }
        carryScaleOrigins(document, vector, 1);
        extent.origin = {0, 0};
    }
    pages.setPagesAcross(
        std::max(pages.pagesAcross(), pagesToHold(extent.origin.x + extent.size.width, page.width)));
    pages.setPagesDown(
        std::max(pages.pagesDown(), pagesToHold(extent.origin.y + extent.size.height, page.height)));
    return move;
}

void VLDDocument::clearDXFAnalysis() {
    dxfAnalysisSheet = nullptr;
    if (pagesSpec() && pagesSpec()->displayAttributesBar())
        if (GraphicController* controller = graphicController())
            controller->syncAttributesBar();
}

void dxfAdjust(VLDDocument& document, platform::Point offset, double scale, bool holdWhole) {
    // An insert turned or mirrored by nothing needs no wrapper of its own.
    for (const platform::Ref<VLDLayer>& layer : document.layers())
        layer->cleanSingleElementFreeTransforms();
    const std::vector<platform::Ref<VLDGraphic>> graphics =
        document.layerGraphics().graphicsForAllLayersIncludeGuides(false);
    if (std::fabs(offset.x) > kSmallestOffset || std::fabs(offset.y) > kSmallestOffset) {
        const platform::Point vector{-offset.x, -offset.y};
        for (const platform::Ref<VLDGraphic>& graphic : graphics) {
            graphic->makeBoundsValid();
            graphic->moveBy(vector);
            graphic->didMoveWithVector(vector);
        }
        carryScaleOrigins(document, vector, 1);
    }
    if (scale > kSmallestScale && std::fabs(scale - 1) > kScaleTolerance) {
        carryScaleOrigins(document, {0, 0}, scale);
        const std::vector<TextBefore> texts = textsBefore(graphics);
        VLDAffineTrans transform{platform::AffineTransform::scaling(1 / scale, 1 / scale)};
        transform.setPureScaling(true);
        transform.setTextMorphMethod(kTextMorphFont);
        for (const platform::Ref<VLDGraphic>& graphic : graphics) {
            graphic->transformGraphicAndGradientFill(transform);
            graphic->didChange();
        }
        keepTextsAsScaled(texts, transform, 1 / scale);
    }
    if (holdWhole)
        dxfFitPagesToDrawing(document, false);
    document.clearDXFAnalysis();
    if (GraphicView* view = document.graphicView()) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplayInRect(kEverywhere);
    }
    // The rulers follow the page layout the sheet may have changed.
    DocumentWindow* window = document.documentWindow();
    if (window)
        window->setRulerOn();
    VLDDocumentZoomCommands(document).zoomToFull();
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
    // The drawing lands on pages that hold it, whether the user accepts it as read or adjusts it; the
    // analysis follows graphics that moved.
    if (dxfFitPagesToDrawing(document, true))
        analysis = platform::make<VLDBoundsAnalysis>(
            document.layerGraphics().graphicsForAllLayersIncludeGuides(false));
    // The window shows the drawing first; the sheet comes over it from the event loop, after the notice
    // of what was left out, so that the two never stand over the window at once.
    VLDDocument* target = &document;
    platform::Ref<const VLDImportReport> report = read->importReport();
    platform::RunLoop::main().performLater(
        target, "runDXFAnalysis",
        [target, analysis, report] {
            if (report)
                informImportLeftOut(*report);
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
