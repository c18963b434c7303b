/*
 * Turns the found bits and the two reference rects into at most one vertical and one horizontal
 * line, and draws or invalidates them. The rects and bits must be set before the mark is shown,
 * since drawing and redrawing both work out the line positions afresh from them.
 */
#include "canvas/grids/VLDSnapDrawing.h"

#include "platform/GraphicsContext.h"

#include <cmath>

namespace {

constexpr std::int32_t kXBits = kDrawingSnapCenterX | kDrawingSnapMinX | kDrawingSnapMaxX;
constexpr std::int32_t kYBits = kDrawingSnapCenterY | kDrawingSnapMinY | kDrawingSnapMaxY;
// An edge this close to the drawing's own edge is drawn inside the drawing.
constexpr double kEdgeNear = 1;
constexpr double kLineUnitShare = 0.9;
constexpr double kWhiteWidthShare = 0.8;
constexpr double kColorWidthShare = 0.4;

// Where the line along one axis stands, given the reference's and the drawing's extents on it.
double lineAt(std::int32_t found, std::int32_t center, std::int32_t max, std::int32_t min, double low,
              double length, double drawingLow, double drawingLength, double width) {
    // Centre wins over the far edge and the far edge over the near one when several bits of an
    // axis are set. For a page and drawing both from 0 to 600 and a width of 12, the far edge
    // gives 594 and the near edge 6, while an edge inside the drawing stays where it is.
    if (found & center)
        return low + length / 2;
    if (found & max) {
        const double at = low + length;
        return std::fabs(at - (drawingLow + drawingLength)) < kEdgeNear ? at - width / 2 : at;
    }
    if (found & min)
        return std::fabs(low - drawingLow) < kEdgeNear ? low + width / 2 : low;
    return 0;
}

} // namespace

double VLDSnapDrawing::xDrawingSnap() const {
    return lineAt(snapFound(), kDrawingSnapCenterX, kDrawingSnapMaxX, kDrawingSnapMinX, pageRect.origin.x,
                  pageRect.size.width, fullDrawingRect.origin.x, fullDrawingRect.size.width,
                  drawingGuideLineWidth());
}

double VLDSnapDrawing::yDrawingSnap() const {
    return lineAt(snapFound(), kDrawingSnapCenterY, kDrawingSnapMaxY, kDrawingSnapMinY, pageRect.origin.y,
                  pageRect.size.height, fullDrawingRect.origin.y, fullDrawingRect.size.height,
                  drawingGuideLineWidth());
}

void VLDSnapDrawing::drawSnap(platform::GraphicsContext& context) {
    const double c = kLineUnitShare * halfHandle();
    const auto drawLine = [&](platform::Point a, platform::Point b) {
        snapPath->removeAllPoints();
        snapPath->moveTo(a);
        snapPath->lineTo(b);
        snapPath->setLineWidth(kWhiteWidthShare * c);
        // This stroke leaves the path in place for the coloured one, which is half as wide, so
        // white shows on both sides. With a half handle of 10 the widths are 7.2 and 3.6.
        context.strokePath(*snapPath, *platform::Color::calibratedWhite(1));
        strokeSnapPath(context, *roleColor(kSnapRoleDrawing), kColorWidthShare * c);
    };
    const platform::Rect& r = pageRect;
    if (snapFound() & kXBits) {
        const double x = xDrawingSnap();
        drawLine({x, r.origin.y}, {x, r.origin.y + r.size.height});
    }
    if (snapFound() & kYBits) {
        const double y = yDrawingSnap();
        drawLine({r.origin.x, y}, {r.origin.x + r.size.width, y});
    }
}

void VLDSnapDrawing::snapSnap(bool show) {
    if (show != showSnap() && graphicView) {
        const double w = drawingGuideLineWidth();
        const platform::Rect& r = pageRect;
        // The bands follow from the current bits and rect, so a shown mark has to be hidden before
        // either changes; otherwise its old line is not redrawn.
        if (snapFound() & kXBits)
            graphicView->setNeedsDisplayInRect(
                platform::makeRect(xDrawingSnap() - w, r.origin.y, 2 * w, r.size.height));
        if (snapFound() & kYBits)
            graphicView->setNeedsDisplayInRect(
                platform::makeRect(r.origin.x, yDrawingSnap() - w, r.size.width, 2 * w));
    }
    setShowSnap(show);
}
