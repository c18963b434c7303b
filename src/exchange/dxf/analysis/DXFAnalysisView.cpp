/*
 * Paints the density preview and lets the user drag the paper over it. A redraw fits drawing and
 * paper into the view, paints the density cells with their extent labels, then lays the paper and
 * its measures over them. Painting the paper also stores the display scale and the paper
 * rectangle, which the paper's labels, the cursor test, the mouse press and the drag rely on, so
 * these work from the latest redraw. A drag turns pointer movement back into drawing units and
 * keeps it as the paper's offset, which the shift for the graphics is computed from.
 */
#include "exchange/dxf/analysis/DXFAnalysisView.h"

#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "exchange/dxf/analysis/DXFAnalysisHooks.h"
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Cursor.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// Sides at most this long cannot be fitted into the preview.
constexpr double kSmallestFittedSide = 0.01;
// Coordinates beyond this magnitude are written with one decimal, smaller ones with three.
constexpr double kFineCoordinateLimit = 100;
// Cells and pages larger than these on screen are drawn inset, so neighbours stay apart.
constexpr double kInsetCellSide = 2;
constexpr double kInsetPageSide = 15;
constexpr double kExtentFontSize = 9;
constexpr double kPaperFontSize = 10;

// Measuring and drawing both lay text out here, so a label takes up the size it was measured at.
// Line padding is zero because padding would push the glyphs away from the origin that callers
// compute.
Ref<platform::LayoutManager> labelLayout(const std::string& text, double fontSize, Ref<const Color> color) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(fontSize));
    attributes.set(platform::kForegroundColorAttributeName, std::move(color));
    Ref<platform::LayoutManager> layout = platform::make<platform::LayoutManager>();
    auto container = platform::make<platform::TextContainer>();
    container->setLineFragmentPadding(0);
    layout->setAttributedString(
        platform::make<platform::AttributedString>(std::string_view(text), attributes));
    layout->addTextContainer(container);
    return layout;
}

// The colour has no influence on the measured size; black merely fills the parameter.
Size labelSize(const std::string& text, double fontSize) {
    const Ref<platform::LayoutManager> layout = labelLayout(text, fontSize, Color::black());
    return layout->usedRectForTextContainer(*layout->textContainers().front()).size;
}

// Draws upright text with its lower-left corner at the label's origin in this y-up view.
void drawLabel(platform::GraphicsContext& context, const DXFAnalysisLabel& label, double fontSize,
               const Ref<const Color>& color) {
    const Ref<platform::LayoutManager> layout = labelLayout(label.text, fontSize, color);
    context.saveGraphicsState();
    // Text layout runs downwards from its top line while this view's y grows upwards. Mirroring y
    // and then moving up by origin plus height puts the top of the layout at the top of the label:
    // with origin y 20 and height 12, layout y 0 lands at 32 and layout y 12 at 20. The saved
    // graphics state keeps the mirroring from reaching later drawing.
    platform::AffineTransform flip = platform::AffineTransform::scaling(1, -1);
    flip.appendTransform(
        platform::AffineTransform::translation(label.origin.x, label.origin.y + label.size.height));
    context.concatenate(flip);
    auto container = layout->textContainers().front();
    layout->drawGlyphsForGlyphRange(layout->glyphRangeForTextContainer(*container), {0, 0}, context);
    context.restoreGraphicsState();
}

std::string cornerText(Point p) {
    // One large coordinate switches both to one decimal, so (250.1234, 3.5) reads "x: 250.1, y:
    // 3.5". Exactly 100 still gets three decimals.
    const char* format = std::fabs(p.x) > kFineCoordinateLimit || std::fabs(p.y) > kFineCoordinateLimit
                             ? " (x: %.1f, y: %.1f)"
                             : " (x: %.3f, y: %.3f)";
    return fmt::sprintf(format, p.x, p.y);
}

// Leaves the origin at zero, because callers need the measured size to place the label. The text
// is measured before it is moved away.
DXFAnalysisLabel label(std::string text, double fontSize) {
    DXFAnalysisLabel made;
    made.size = labelSize(text, fontSize);
    made.text = std::move(text);
    return made;
}

// The largest rectangle of the drawing's proportions inside the available area.
Size fittedFrame(Size drawing, Size available) {
    // An empty size tells graphicsDensityRect that nothing fits, and keeps the ratios below from
    // dividing by zero.
    if (drawing.width <= kSmallestFittedSide || drawing.height <= kSmallestFittedSide)
        return {};
    if (drawing.width > drawing.height) {
        const double ratio = drawing.height / drawing.width;
        // The full width is used if the height that follows from it fits, otherwise the full
        // height. A 200 x 100 drawing becomes 300 x 150 in a 300 x 300 area, but 200 x 100 in a
        // 300 x 100 area. The tall case below does the same with the sides swapped.
        return available.height / available.width > ratio ? Size{available.width, available.width * ratio}
                                                          : Size{available.height / ratio, available.height};
    }
    const double ratio = drawing.width / drawing.height;
    return available.width / available.height > ratio ? Size{available.height * ratio, available.height}
                                                      : Size{available.width, available.width / ratio};
}

} // namespace

DXFAnalysisView::DXFAnalysisView(const Rect& frame) : View(frame), tmpPth(platform::BezierPath::path()) {}

DXFAnalysisView::~DXFAnalysisView() = default;

void DXFAnalysisView::setDXFUnits(Ref<VLDUnits> units) {
    dxfUnits = std::move(units);
}

Point DXFAnalysisView::dxfShift() const {
    const Rect enclosing = boundsAnalysis ? boundsAnalysis->fullEnclosingBounds() : Rect{};
    // The offset is kept with y growing upwards, while the drawing's y grows downwards, hence the
    // minus. With an enclosing origin of (10, 20) and the paper dragged by (5, 3), the shift is
    // (15, 17).
    return {enclosing.origin.x + dxfOriginOffsetOnVLDDrawing.x,
            enclosing.origin.y - dxfOriginOffsetOnVLDDrawing.y};
}

Size DXFAnalysisView::onePageSize() const {
    if (!pInfo || !drawingScale)
        return {};
    const Size page = pInfo->pageSize();
    // The print info gives the page in native lengths, and the scale factor turns it into the
    // drawing's size: a 612 x 792 page at factor 2 covers 1224 x 1584.
    const double factor = drawingScale->scaleScale();
    return {page.width * factor, page.height * factor};
}

Size DXFAnalysisView::drawingSize() const {
    const Size page = onePageSize();
    if (!pSpec)
        return page;
    return {page.width * double(pSpec->pagesAcross()), page.height * double(pSpec->pagesDown())};
}

Rect DXFAnalysisView::graphicsDensityRect() const {
    const Rect view = bounds();
    const Rect enclosing = boundsAnalysis ? boundsAnalysis->fullEnclosingBounds() : Rect{};
    const Size drawing = drawingSize();
    // The larger of paper and graphics on each side decides the fit, so both get the same scale.
    // The drag offset is left out, which keeps the grid still while the paper moves.
    const Size most{std::max(drawing.width, enclosing.size.width),
                    std::max(drawing.height, enclosing.size.height)};
    const Size available{view.size.width - 2 * kPreviewMargin, view.size.height - 2 * kPreviewMargin};
    const Size frame = fittedFrame(most, available);
    const Point centre{view.origin.x + kPreviewMargin + available.width / 2,
                       view.origin.y + kPreviewMargin + available.height / 2};
    // The common frame is centred, and the graphics take their share of it from its top-left
    // corner. In a 500 x 500 view, graphics of 200 x 100 and paper of 400 x 400 give a 400 x 400
    // frame, and the density rectangle is 200 x 100 at (50, 350).
    const double left = centre.x - frame.width / 2;
    const double top = centre.y + frame.height / 2;
    // A frame without a size means that a side of the fitted area may be zero, so the division is
    // skipped.
    const double width = frame.width > 0 ? enclosing.size.width / most.width * frame.width : 0;
    const double height = frame.height > 0 ? enclosing.size.height / most.height * frame.height : 0;
    return platform::makeRect(left, top - height, width, height);
}

void DXFAnalysisView::strokeRect(platform::GraphicsContext& context, const Rect& rect, double width,
                                 const Color& color) {
    // The path is shared by all strokes and fills, so the previous shape has to be cleared before
    // a new one is added.
    tmpPth->removeAllPoints();
    tmpPth->appendRect(rect);
    tmpPth->setLineWidth(width);
    context.strokePath(*tmpPth, color);
}

void DXFAnalysisView::fillRect(platform::GraphicsContext& context, const Rect& rect, const Color& color) {
    tmpPth->removeAllPoints();
    tmpPth->appendRect(rect);
    context.fillPath(*tmpPth, color);
}

void DXFAnalysisView::drawBackground(platform::GraphicsContext& context) {
    fillRect(context, bounds(), *Color::black());
}

void DXFAnalysisView::drawGraphicsDensity(platform::GraphicsContext& context, const Rect& density) {
    const std::uint64_t columns = boundsAnalysis->binsAcross();
    const std::uint64_t rows = boundsAnalysis->binsDown();
    const double most = double(boundsAnalysis->maxCount());
    // A grid without cells or counts skips the cells, which also keeps the divisions below from
    // having a zero divisor; the outline is still drawn.
    if (columns > 0 && rows > 0 && most > 0) {
        const double cellWidth = density.size.width / double(columns);
        const double cellHeight = density.size.height / double(rows);
        const bool inset = cellWidth > kInsetCellSide && cellHeight > kInsetCellSide;
        for (std::uint64_t i = 0; i < rows; ++i)
            for (std::uint64_t j = 0; j < columns; ++j) {
                // An empty cell with filled cells in all four directions reports the smallest of
                // the nearest ones, so the inside of an outlined shape shows as grey rather than
                // black.
                const std::uint64_t count = boundsAnalysis->countAtDown(i, j);
                if (count == 0)
                    continue; // the background is black already
                Rect cell =
                    platform::makeRect(density.origin.x + double(j) * cellWidth,
                                       density.origin.y + density.size.height - double(i + 1) * cellHeight,
                                       cellWidth, cellHeight);
                if (inset)
                    cell = platform::insetRect(cell, 0.5, 0.5);
                // The 0.2 base keeps sparse cells visible against the black. With a highest count
                // of 4, a count of 1 gives 0.4 and a count of 4 gives full white.
                fillRect(context, cell, *Color::calibratedWhite(double(count) / most * 0.8 + 0.2));
            }
    }
    // The negative inset widens the outline by 2 on all sides, so it surrounds the cells instead
    // of covering them.
    strokeRect(context, platform::insetRect(density, -2, -2), 1.2, *Color::calibratedRGB(0.7, 0.08, 0.08));
}

std::vector<DXFAnalysisLabel> DXFAnalysisView::dxfExtentLabels(const Rect& density) const {
    const Rect enclosing = boundsAnalysis ? boundsAnalysis->fullEnclosingBounds() : Rect{};
    const Ref<VLDUnits> units = dxfUnits ? dxfUnits : VLDUnits::inches();
    const Ref<VLDUnits> native = VLDUnits::nativeUnits();
    const Point first = units->convertPointFromUnits(enclosing.origin, *native);
    const Point far = units->convertPointFromUnits(
        {enclosing.origin.x + enclosing.size.width, enclosing.origin.y + enclosing.size.height}, *native);
    const Size size = units->convertSize(enclosing.size, *native);
    const std::string unitName = fmt::sprintf(localizedAppString("[ DXF: %s ]"),
                                              VLDUnits::unitNameFromIndex(units->units(), true).value_or(""));
    const double top = density.origin.y + density.size.height + 6;

    // The enclosing origin has the smallest y and is therefore written above the grid at the left,
    // with the opposite corner below it at the right. Both reach 25 beyond the grid's side. The
    // unit name goes on the outer side of its corner text: above the first, below the far one.
    DXFAnalysisLabel firstCorner = label(cornerText(first), kExtentFontSize);
    firstCorner.origin = {density.origin.x - 25, top};
    DXFAnalysisLabel firstUnits = label(unitName, kExtentFontSize);
    firstUnits.origin = {firstCorner.origin.x, top + firstCorner.size.height};
    DXFAnalysisLabel farCorner = label(cornerText(far), kExtentFontSize);
    farCorner.origin = {density.origin.x + density.size.width - farCorner.size.width + 25,
                        density.origin.y - farCorner.size.height - 4};
    DXFAnalysisLabel farUnits = label(unitName, kExtentFontSize);
    farUnits.origin = {farCorner.origin.x + 8, farCorner.origin.y - farUnits.size.height};
    DXFAnalysisLabel width =
        label(fmt::sprintf(localizedAppString("Width: %.1f"), size.width), kExtentFontSize);
    width.origin = {density.origin.x + density.size.width - width.size.width + 15, top};
    DXFAnalysisLabel height =
        label(fmt::sprintf(localizedAppString("Height: %.1f"), size.height), kExtentFontSize);
    height.origin = {density.origin.x - 15, density.origin.y - height.size.height - 4};
    return {firstCorner, firstUnits, farCorner, farUnits, width, height};
}

void DXFAnalysisView::drawDXFExtentLables(platform::GraphicsContext& context, const Rect& density) {
    const Ref<const Color> color = Color::calibratedRGB(100 / 255.0, 180 / 255.0, 100 / 255.0);
    for (const DXFAnalysisLabel& shown : dxfExtentLabels(density))
        drawLabel(context, shown, kExtentFontSize, color);
}

void DXFAnalysisView::drawVLDPaperExtent(platform::GraphicsContext& context, const Rect& density) {
    const Rect enclosing = boundsAnalysis->fullEnclosingBounds();
    // The longer side gives the scale in view units per drawing unit, so a flat drawing still has
    // a usable one: 200 units shown 400 wide give 2. If the longer side is 0.01 or less, the
    // earlier value stays.
    if (enclosing.size.width > enclosing.size.height && enclosing.size.width > kSmallestFittedSide)
        toDisplayScl = density.size.width / enclosing.size.width;
    else if (enclosing.size.width <= enclosing.size.height && enclosing.size.height > kSmallestFittedSide)
        toDisplayScl = density.size.height / enclosing.size.height;
    const Size page = onePageSize();
    const double pageWidth = page.width * toDisplayScl;
    const double pageHeight = page.height * toDisplayScl;
    const std::int64_t across = pSpec ? pSpec->pagesAcross() : 1;
    const std::int64_t down = pSpec ? pSpec->pagesDown() : 1;
    const double paperWidth = pageWidth * double(across);
    const double paperHeight = pageHeight * double(down);
    // With no offset, the paper's top-left corner meets that of the density rectangle. The offset
    // is held in drawing units and has to be scaled for display.
    paperRectangle = platform::makeRect(density.origin.x + toDisplayScl * dxfOriginOffsetOnVLDDrawing.x,
                                        density.origin.y + density.size.height - paperHeight +
                                            toDisplayScl * dxfOriginOffsetOnVLDDrawing.y,
                                        paperWidth, paperHeight);
    strokeRect(context, paperRectangle, 2, *Color::calibratedRGB(0.1, 0.08, 0.8));
    fillRect(context, paperRectangle, *Color::calibratedRGB(0.4, 0.4, 0.7, 0.3));
    if (across < 1 || down < 1 || (across < 2 && down < 2))
        return;
    // Rows count up from the bottom here, unlike the density rows. The page outlines are all
    // alike, so their order makes no difference.
    const bool inset = pageWidth > kInsetPageSide && pageHeight > kInsetPageSide;
    for (std::int64_t row = 0; row < down; ++row)
        for (std::int64_t column = 0; column < across; ++column) {
            Rect cell =
                platform::makeRect(paperRectangle.origin.x + double(column) * pageWidth,
                                   paperRectangle.origin.y + double(row) * pageHeight, pageWidth, pageHeight);
            if (inset)
                cell = platform::insetRect(cell, 2, 2);
            strokeRect(context, cell, 0.9, *Color::white());
        }
}

std::vector<DXFAnalysisLabel> DXFAnalysisView::paperExtentLabels(const Rect& paper) const {
    if (!pInfo || !drawingScale)
        return {};
    const Size page = pInfo->pageSize();
    const std::int64_t across = pSpec ? pSpec->pagesAcross() : 1;
    const std::int64_t down = pSpec ? pSpec->pagesDown() : 1;
    const std::optional<std::string> unitName =
        drawingScale->units() ? VLDUnits::unitNameFromIndex(drawingScale->units()->units(), true)
                              : std::nullopt;
    const std::string unit = unitName ? *unitName : std::string(" ");
    DXFAnalysisLabel width =
        label(fmt::sprintf(localizedAppString("Width: %.2f %s"),
                           drawingScale->scaleLengthFromNativeLength(page.width * double(across)), unit),
              kPaperFontSize);
    width.origin = {paper.origin.x + 5, paper.origin.y + paper.size.height / 2 + 3};
    DXFAnalysisLabel height =
        label(fmt::sprintf(localizedAppString("Height: %.2f %s"),
                           drawingScale->scaleLengthFromNativeLength(page.height * double(down)), unit),
              kPaperFontSize);
    height.origin = {paper.origin.x + 5, paper.origin.y + paper.size.height / 2 - height.size.height};
    return {width, height};
}

void DXFAnalysisView::vldPaperExtentLable(platform::GraphicsContext& context, const Rect& paper) {
    // At such a scale the paper has no visible extent for the measures to sit in.
    if (std::fabs(toDisplayScl) <= kSmallestDisplayScale)
        return;
    const Ref<const Color> color = Color::calibratedRGB(230 / 255.0, 230 / 255.0, 1);
    for (const DXFAnalysisLabel& shown : paperExtentLabels(paper))
        drawLabel(context, shown, kPaperFontSize, color);
}

void DXFAnalysisView::drawRect(platform::GraphicsContext& context, const Rect&) {
    // The density and paper steps use the analysis without testing it, so they depend on this
    // check. Without an analysis not even the background is painted.
    if (!boundsAnalysis)
        return;
    const Rect density = graphicsDensityRect();
    drawBackground(context);
    drawGraphicsDensity(context, density);
    drawDXFExtentLables(context, density);
    drawVLDPaperExtent(context, density);
    // Has to follow drawVLDPaperExtent, which sets both the rectangle passed here and the scale
    // tested inside.
    vldPaperExtentLable(context, paperRectangle);
}

Ref<const platform::Cursor> DXFAnalysisView::cursorForPoint(Point point) const {
    // The hand stays during a drag even when the pointer leaves the paper rectangle of the last
    // redraw.
    if (dragging || (boundsAnalysis && platform::pointInRect(point, paperRectangle))) {
        DXFAnalysisHooks* hooks = dxfAnalysisHooks();
        Ref<const platform::Cursor> hand = hooks ? hooks->handCursor() : nullptr;
        return hand ? hand : platform::Cursor::openHandCursor();
    }
    return View::cursorForPoint(point);
}

void DXFAnalysisView::mouseDown(const platform::Event& event) {
    const Point at = convertPointFromView(event.locationInWindow(), nullptr);
    if (!boundsAnalysis || !platform::pointInRect(at, paperRectangle))
        return;
    // The drag runs its own event loop and returns when it ends, so the flag covers exactly that
    // time.
    dragging = true;
    dragPaperRectWithEvent(event);
    dragging = false;
}

void DXFAnalysisView::dragPaperRectWithEvent(const platform::Event& event) {
    platform::EventSource* source = eventSource();
    // The scale is a divisor below, so one near zero cannot be used. A mouse-up as the starting
    // event means the button is already released, and the loop would wait for a release that has
    // passed.
    if (!source || std::fabs(toDisplayScl) <= kSmallestDisplayScale ||
        event.type() == platform::EventType::leftMouseUp)
        return;
    const Point start = convertPointFromView(event.locationInWindow(), nullptr);
    const Point startOffset = dxfOriginOffsetOnVLDDrawing;
    Point last = start;
    const platform::EventMask mask = platform::eventMaskFromType(platform::EventType::leftMouseDragged) |
                                     platform::eventMaskFromType(platform::EventType::leftMouseUp);
    while (std::optional<platform::Event> next = source->nextEvent(mask)) {
        if (next->type() == platform::EventType::leftMouseUp) {
            setNeedsDisplay(true);
            break;
        }
        const Point pointer = convertPointFromView(next->locationInWindow(), nullptr);
        if (pointer.x != last.x || pointer.y != last.y) {
            // The offset is computed from the press position, not from the previous event, so
            // rounding does not add up along the way. At scale 2, moving 30 to the right from a
            // starting offset of 10 gives 25.
            dxfOriginOffsetOnVLDDrawing = {startOffset.x + (pointer.x - start.x) / toDisplayScl,
                                           startOffset.y + (pointer.y - start.y) / toDisplayScl};
            last = pointer;
        }
        setNeedsDisplay(true);
    }
}
