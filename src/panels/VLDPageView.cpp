/*
 * Paints the preview of one printed sheet: a backdrop, the paper, the printable page and, when a
 * drawing is inspected, the part of it on that page. No geometry is cached: a paint asks the panel
 * for its settings and works the rectangles out again. paperRect and pageRect share
 * pageViewScaleWithPaperSize, so paper and margins shrink alike, and drawDocumentPage maps one
 * page cell of the drawing onto the page rectangle.
 */
#include "panels/VLDPageView.h"

#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "document/VLDRenderingView.h"
#include "model/VLDGraphicRef.h"
#include "panels/VLDPInfoPanel.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::Color;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// The paper and page outlines sit just outside and inside their rectangles.
constexpr double kPaperGrowth = 2;
constexpr double kPageInset = 1;
// The 1.5 wide line is centred on the inset edge and reaches 0.75 past it, so it stays whole
// inside the view's bounds.
constexpr double kBackgroundInset = 2;
constexpr double kBackgroundLineWidth = 1.5;

const Color& viewBackground() {
    static const Ref<const Color> color = Color::calibratedRGB(150.0 / 255, 150.0 / 255, 140.0 / 255);
    return *color;
}
const Color& paperFill() {
    static const Ref<const Color> color = Color::calibratedRGB(239.0 / 255, 200.0 / 255, 200.0 / 255);
    return *color;
}
const Color& paperOutline() {
    static const Ref<const Color> color = Color::calibratedRGB(120.0 / 255, 86.0 / 255, 73.0 / 255);
    return *color;
}
const Color& noDocumentPageFill() {
    static const Ref<const Color> color = Color::calibratedRGB(230.0 / 255, 230.0 / 255, 235.0 / 255);
    return *color;
}
const Color& pageOutline() {
    static const Ref<const Color> color = Color::calibratedRGB(0, 0, 220.0 / 255);
    return *color;
}

void fillAndOutline(platform::GraphicsContext& context, const Rect& rect, const Color& fill,
                    const Color& line, double width = 1) {
    Ref<platform::BezierPath> path = platform::BezierPath::pathWithRect(rect);
    path->setLineWidth(width);
    context.fillPath(*path, fill);
    context.strokePath(*path, line);
}

} // namespace

VLDPageView::VLDPageView(const Rect& frame) : View(frame) {}

VLDPrintInfo* VLDPageView::pageViewPrintInfo() const {
    return controller ? controller->panelTarget() : nullptr;
}

double VLDPageView::pageViewScaleWithPaperSize(Size paper) const {
    const Rect view = bounds();
    double scale = kFillFraction;
    // Fitting divides by the paper's sides, so a zero or tiny side skips it and leaves the cap
    // below to set the scale.
    if (paper.width > kTinyPaperSide && paper.height > kTinyPaperSide)
        scale = kFillFraction * std::min(view.size.width / paper.width, view.size.height / paper.height);
    // In a 250 by 250 view the cap is 250 / 1250 = 0.2. Letter paper (612 by 792) would fit at
    // about 0.28 and is held to 0.2; a paper 1191 high fits only at about 0.19 and keeps that.
    return std::min(scale, std::min(view.size.width, view.size.height) / kCommonScaleDivisor);
}

Rect VLDPageView::paperRect() const {
    VLDPrintInfo* info = pageViewPrintInfo();
    if (!info)
        return {};
    const Size paper = info->applyOrientation(info->orientation(), info->paperSize());
    const double scale = pageViewScaleWithPaperSize(paper);
    return platform::makeRect(bounds().origin.x + kPaperOffset, bounds().origin.y + kPaperOffset,
                              paper.width * scale, paper.height * scale);
}

Rect VLDPageView::pageRect() const {
    VLDPrintInfo* info = pageViewPrintInfo();
    if (!info)
        return {};
    const Rect paper = paperRect();
    const double scale =
        pageViewScaleWithPaperSize(info->applyOrientation(info->orientation(), info->paperSize()));
    // A virtual printer's page is the whole paper.
    const bool margins = !info->virtualPrinter();
    // Margins apply to the paper after it is turned, so left is the left of the sheet as shown.
    // The view is flipped, which is why the top margin is added to y below.
    const double left = margins ? info->leftMargin() * scale : 0;
    const double right = margins ? info->rightMargin() * scale : 0;
    const double top = margins ? info->topMargin() * scale : 0;
    const double bottom = margins ? info->bottomMargin() * scale : 0;
    // Margins that together exceed the paper give a page of zero size, not a negative one.
    return platform::makeRect(paper.origin.x + left, paper.origin.y + top,
                              std::max(0.0, paper.size.width - left - right),
                              std::max(0.0, paper.size.height - top - bottom));
}

void VLDPageView::drawRect(platform::GraphicsContext& context, const Rect&) {
    Ref<platform::BezierPath> frame =
        platform::BezierPath::pathWithRect(platform::insetRect(bounds(), kBackgroundInset, kBackgroundInset));
    frame->setLineWidth(kBackgroundLineWidth);
    context.fillPath(*frame, viewBackground());
    context.strokePath(*frame, *Color::darkGray());
    if (!pageViewPrintInfo())
        return;
    const Rect paper = platform::insetRect(paperRect(), -kPaperGrowth, -kPaperGrowth);
    const Rect page = platform::insetRect(pageRect(), kPageInset, kPageInset);
    fillAndOutline(context, paper, paperFill(), paperOutline());
    VLDDocument* document = controller ? controller->inspectedDocument() : nullptr;
    if (!document) {
        fillAndOutline(context, page, noDocumentPageFill(), pageOutline());
        return;
    }
    const VLDPagesSpec* layout = document->pagesSpec().get();
    const bool background = layout && layout->printBackground() && layout->backgroundColor();
    // The colour shows only when it would print; with no layout, no colour or printing off, the
    // page is white.
    fillAndOutline(context, page, background ? *layout->backgroundColor() : *Color::white(), pageOutline());
    drawDocumentPage(context, page);
}

// Needs a panel with settings and an inspected drawing, neither of which is checked here; drawRect
// returns before the call when one is missing.
void VLDPageView::drawDocumentPage(platform::GraphicsContext& context, const Rect& page) {
    VLDDocument& document = *controller->inspectedDocument();
    const std::int64_t count = controller->numPagesPInfoPanel();
    // The upper bound is at least 1 because std::clamp needs ordered bounds: with 6 pages a stored
    // 9 becomes 6, and with a count of 0 the result is 1. Page numbers start at 1, indexes at 0.
    const std::int64_t number = std::clamp<std::int64_t>(pageViewPrintInfo()->previewPageNumber(), 1,
                                                         std::max<std::int64_t>(count, 1));
    // The cell of the drawing that the preview page covers, in the document's numbering order.
    const Rect cell = document.boundsOfPage(static_cast<std::size_t>(number - 1));
    // The scaling below divides by the cell's sides, so an empty cell has to leave here.
    if (platform::isEmptyRect(cell) || platform::isEmptyRect(page))
        return;
    const Size canvas = document.canvasSize();
    VLDRenderingView drawing(platform::makeRect(0, 0, canvas.width, canvas.height),
                             document.printGraphicsForVisibleLayers(), &document);
    context.saveGraphicsState();
    // The page is in view coordinates, so the clip is set before the drawing's transform is added.
    context.clipToRect(page);
    // The steps run in order: the cell's corner goes to zero, the cell is stretched to the page,
    // then moved to the page's corner. A cell at (612, 0) with a page at (20, 20) puts the point
    // (612, 0) at (20, 20).
    platform::AffineTransform place = platform::AffineTransform::translation(-cell.origin.x, -cell.origin.y);
    place.appendTransform(platform::AffineTransform::scaling(page.size.width / cell.size.width,
                                                             page.size.height / cell.size.height));
    place.appendTransform(platform::AffineTransform::translation(page.origin.x, page.origin.y));
    context.concatenate(place);
    drawing.drawRect(context, cell);
    context.restoreGraphicsState();
}
