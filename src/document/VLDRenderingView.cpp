/*
 * Draws a document's graphics for paged output and works out which canvas rectangle each page
 * covers. Drawing sets up the mirror transform first, then fills the background, then draws the
 * grid and graphics in the order the grid settings ask for. With page layers, the page count, page
 * rectangle and drawing steps share state: knowsPageRange() stores the pages per layer,
 * rectForPage() uses that to choose the current layer, and drawing reads the choice. They must
 * therefore run in that order for each page to show its own layer.
 */
#include "document/VLDRenderingView.h"

#include "document/DocumentOutputHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"

#include "foundation/VLDColorModification.h"
#include "model/VLDGraphic.h"
#include "text/VLDLoadedText.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <cmath>

using platform::GraphicsContext;
using platform::Rect;
using platform::Ref;

namespace {

// A canvas short of a whole page by less than this fraction of a page still counts that page.
constexpr double kPartialPageAllowance = 0.01;

// Gives null both for a graphic without a layer and for one whose layer is some other type, so
// callers treat the two alike.
const VLDLayer* layerOf(const VLDGraphic& graphic) {
    return dynamic_cast<const VLDLayer*>(graphic.graphicLayer());
}

// Prints and exports show the stamps' text as the drawing view would: brought up to date before drawing.
void reloadLoadedTextsBeforeDrawing(const std::vector<Ref<VLDGraphic>>& graphics,
                                    const std::vector<std::vector<Ref<VLDGraphic>>>& pages) {
    VLDLoadedText::reloadLoadedTexts(graphics);
    for (const std::vector<Ref<VLDGraphic>>& page : pages)
        VLDLoadedText::reloadLoadedTexts(page);
}

} // namespace

// The graphics list stays empty here, so with no page layers either, only the master graphics are
// drawn. The document is held as a plain pointer and may be null, but when given it must outlive
// the view.
VLDRenderingView::VLDRenderingView(const Rect& frame, std::vector<Ref<VLDGraphic>> master,
                                   std::vector<std::vector<Ref<VLDGraphic>>> pageLayers,
                                   VLDDocument* document)
    : platform::View(frame), graphicDocument(document), pageLayerGraphics(std::move(pageLayers)),
      renderingViewFillPath(platform::make<platform::BezierPath>()) {
    if (!master.empty())
        masterLayerGraphics = std::move(master);
    // Works on the members, since the parameters have been moved from by now. The view does this
    // only at construction, so later text changes are not picked up by its drawing.
    reloadLoadedTextsBeforeDrawing(masterLayerGraphics, pageLayerGraphics);
}

// Leaves the master and page layer lists empty, so drawing uses the single list and the page count
// is not multiplied.
VLDRenderingView::VLDRenderingView(const Rect& frame, std::vector<Ref<VLDGraphic>> list,
                                   VLDDocument* document)
    : platform::View(frame), graphicDocument(document), graphics(std::move(list)),
      renderingViewFillPath(platform::make<platform::BezierPath>()) {
    reloadLoadedTextsBeforeDrawing(graphics, {});
}

VLDRenderingView::~VLDRenderingView() = default;

// Skips graphics whose drawing bounds miss rect. Without a document there is no active layer, so
// guides layers are left out altogether.
void VLDRenderingView::drawGraphic(GraphicsContext& context, const VLDGraphic& graphic, const Rect& rect,
                                   bool markCenter) const {
    if (!platform::intersectsRect(graphic.drawingBounds(), rect))
        return;
    const VLDLayer* layer = layerOf(graphic);
    // A guides layer prints only while the user works on it.
    if (layer != nullptr && layer->isGuidesLayer() &&
        (graphicDocument == nullptr || graphicDocument->activeLayer() != layer))
        return;
    graphic.drawWithRect(context, rect,
                         layer != nullptr ? layer->layerColorMod() : VLDColorModification::noColorMod());
    // Centre marks need the caller's consent, which master graphics do not get, as well as the
    // graphic's own flag. A guides layer never shows them, even while active, nor does a layer
    // that hides its dimensions.
    if (markCenter && (layer == nullptr || !layer->isGuidesLayer()) && graphic.markCenter() &&
        (layer == nullptr || !layer->hideDimensions()))
        const_cast<VLDGraphic&>(graphic).drawMarkCenter(context);
}

void VLDRenderingView::drawGraphicsInRect(GraphicsContext& context, const Rect& rect) {
    for (const Ref<VLDGraphic>& graphic : masterLayerGraphics)
        drawGraphic(context, *graphic, rect, false);
    const std::vector<Ref<VLDGraphic>>* list = &graphics;
    // The index is clamped to the last page layer, so a page number past the end draws that layer
    // again. The list is known not to be empty here, so the subtraction cannot wrap.
    if (hasPageLayers())
        list = &pageLayerGraphics[std::min<std::size_t>(currLayer, pageLayerGraphics.size() - 1)];
    for (const Ref<VLDGraphic>& graphic : *list)
        drawGraphic(context, *graphic, rect, true);
}

void VLDRenderingView::drawRect(GraphicsContext& context, const Rect& rect) {
    if (rect == Rect{})
        return;
    context.saveGraphicsState();
    if (graphicDocument != nullptr && graphicDocument->honorPrintMirror() &&
        graphicDocument->vldPrintInfo()) {
        const VLDPrintInfo& print = *graphicDocument->vldPrintInfo();
        if (print.xPrintMirror() || print.yPrintMirror()) {
            const double sx = print.xPrintMirror() ? -1 : 1;
            const double sy = print.yPrintMirror() ? -1 : 1;
            const double cx = platform::midX(rect);
            const double cy = platform::midY(rect);
            // Flips about the centre of rect, so the page stays in place. With cx 300 and sx -1
            // the offset is 600, and x 100 lands at 500 while 300 stays put. An axis that is not
            // mirrored gets scale 1 and offset 0.
            context.concatenate(platform::AffineTransform({sx, 0, 0, sy, cx * (1 - sx), cy * (1 - sy)}));
        }
    }
    const VLDPagesSpec* pages = graphicDocument != nullptr ? graphicDocument->pagesSpec().get() : nullptr;
    if (pages != nullptr && pages->printBackground() && pages->backgroundColor()) {
        // The path is kept between calls, so the previous rectangle has to be removed or it would
        // be filled again.
        renderingViewFillPath->removeAllPoints();
        renderingViewFillPath->appendRect(rect);
        context.fillPath(*renderingViewFillPath, *pages->backgroundColor());
    }
    DocumentGridPair* pair = graphicDocument != nullptr ? graphicDocument->gridPair() : nullptr;
    DocumentGrids* grids = pair != nullptr ? pair->grids() : nullptr;
    // Either of the two grids is enough to go on. This exit must restore the graphics state
    // itself, or the mirror would carry over into later drawing. Past it the document is known not
    // to be null, because grids came from it.
    if (grids == nullptr || !(grids->printsGrid(true) || grids->printsGrid(false))) {
        drawGraphicsInRect(context, rect);
        context.restoreGraphicsState();
        return;
    }
    DocumentWindow* window = graphicDocument->documentWindow();
    // The origin must be set before either branch draws the grid. Without a window or zoom window
    // the grids keep the origin they had.
    if (DocumentZoomWindow* zoom = window != nullptr ? window->zoomWindow() : nullptr)
        grids->setGridOrigin(zoom->originForGrid());
    if (grids->gridAboveGraphics()) {
        drawGraphicsInRect(context, rect);
        grids->drawGridPairInRect(context, rect, true);
    } else {
        grids->drawGridPairInRect(context, rect, true);
        drawGraphicsInRect(context, rect);
    }
    context.restoreGraphicsState();
}

// Also stores the page count of one layer, which rectForPage() needs; until this has run, that
// count is 0 and no page layer is selected. Two across, two down and three page layers give 12
// pages, with 4 stored.
std::int64_t VLDRenderingView::knowsPageRange() {
    const VLDPagesSpec* pages = graphicDocument != nullptr ? graphicDocument->pagesSpec().get() : nullptr;
    const std::int64_t geometric = pages != nullptr ? pages->pagesAcross() * pages->pagesDown() : 1;
    geometricNPages = static_cast<std::uint64_t>(std::max<std::int64_t>(0, geometric));
    if (hasPageLayers())
        return geometric * static_cast<std::int64_t>(pageLayerGraphics.size());
    return geometric;
}

// Counts columns and rows from the view's bounds less the margins, not from the page layout's own
// numbers.
Rect VLDRenderingView::rectForPage(std::int64_t page) {
    const platform::Size pageSize =
        graphicDocument != nullptr ? graphicDocument->pageSize() : platform::Size{};
    const VLDPagesSpec* pages = graphicDocument != nullptr ? graphicDocument->pagesSpec().get() : nullptr;
    const double margin = pages != nullptr ? pages->canvasMargin() : 0;
    const Rect area = bounds();
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    if (pageSize.width > 0 && pageSize.height > 0) {
        // The allowance absorbs small shortfalls. With pages 600 wide and no margin, a width of
        // 1195 gives 1201 / 600, so 2 columns, while 1190 gives 1196 / 600, so 1.
        columns = static_cast<std::int64_t>(std::floor(
            (area.size.width - 2 * margin + kPartialPageAllowance * pageSize.width) / pageSize.width));
        rows = static_cast<std::int64_t>(std::floor(
            (area.size.height - 2 * margin + kPartialPageAllowance * pageSize.height) / pageSize.height));
    }
    if (hasPageLayers() && geometricNPages > 0) {
        const auto n = static_cast<std::int64_t>(geometricNPages);
        // With 4 pages per layer, page 6 selects layer index 1 and becomes page 2 within it. The
        // layer must be computed first, because the next line overwrites page.
        currLayer = static_cast<std::uint64_t>(std::max<std::int64_t>(0, (page - 1) / n));
        page = ((page - 1) % n) + 1;
    }
    platform::Point origin;
    // The upper bound also keeps the divisions below from dividing by zero: when columns or rows
    // is 0 the product is 0 and no page passes.
    if (page >= 1 && page <= columns * rows) {
        const std::int64_t k = page - 1;
        const bool acrossFirst = pages == nullptr || pages->numberAcrossFirst();
        // With 3 columns and 2 rows, page 4 has k 3: numbering across first puts it in column 0,
        // row 1, and numbering down first in column 1, row 1.
        const std::int64_t column = acrossFirst ? k % columns : k / rows;
        const std::int64_t row = acrossFirst ? k / columns : k % rows;
        origin = {margin + static_cast<double>(column) * pageSize.width,
                  margin + static_cast<double>(row) * pageSize.height};
    }
    return Rect{origin, pageSize};
}
