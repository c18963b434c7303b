/*
 * Draws a miniature of the page grid from the layout and page aspect that the controller supplies
 * at each draw. One page size is worked out from the view's bounds, the pages are laid out row by
 * row from it, and drawRect paints them over a framed background. Size and placement depend on the
 * bounds and the arguments alone, so they can be computed without a controller. A single path
 * object is reused for all the shapes.
 */
#include "panels/VLDPagesView.h"

#include "document/VLDPagesSpec.h"
#include "panels/VLDPagesPanel.h"

#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kBoundsInset = 2;
constexpr double kOutlineWidth = 1.5;
constexpr double kSmallestHeight = 10;

const Color& pageFill() {
    static const Ref<const Color> color = Color::calibratedRGB(0.6847, 0.6847, 0.6494, 0.8);
    return *color;
}
const Color& pagesViewPageOutline() {
    static const Ref<const Color> color = Color::calibratedRGB(0.1906, 0.3635, 0.7482, 0.8);
    return *color;
}

} // namespace

VLDPagesView::VLDPagesView(const Rect& frame) : View(frame), scratch(platform::BezierPath::path()) {}

platform::Size VLDPagesView::rtnOnePageRectDrawingSizeViewForPagesAcross(std::int64_t across,
                                                                         std::int64_t down,
                                                                         double aspect) const {
    const Rect area = bounds();
    // One gap is taken off at each side, then one more per cell. Two pages across in a view 200
    // wide give (200 - 16) / 2 - 8 = 84.
    const double cellWidth =
        std::max(kSmallestWidth,
                 (area.size.width - 2 * kPageSeparation) / static_cast<double>(across) - kPageSeparation);
    const double cellHeight =
        std::max(kSmallestHeight,
                 (area.size.height - 2 * kPageSeparation) / static_cast<double>(down) - kPageSeparation);
    // The widest page at the aspect that fits the cell.
    double width = aspect > 0 ? std::min(cellWidth, cellHeight / aspect) : cellWidth;
    // The lower limit can undo the fit to the cell: a cell 10 high at aspect 2 allows a width of
    // 5, which is raised to 15 and makes the page 30 high. Pages that then overrun the view are
    // left out by pageRects.
    width = std::clamp(width, kSmallestWidth, kLargestWidth);
    return {width, width * aspect};
}

std::vector<Rect> VLDPagesView::pageRects(std::int64_t across, std::int64_t down, double aspect) const {
    std::vector<Rect> pages;
    if (across < 1 || down < 1)
        return pages;
    const platform::Size page = rtnOnePageRectDrawingSizeViewForPagesAcross(across, down, aspect);
    const Rect area = bounds();
    const double right = area.origin.x + area.size.width;
    const double bottom = area.origin.y + area.size.height;
    double y = area.origin.y + kPageSeparation;
    // The bounds end both loops as well as the counts, so a huge count costs no more than the
    // pages that fit. With pages 15 wide in a view 200 wide, x steps by 23 and the ninth page, at
    // 192, is dropped.
    for (std::int64_t row = 0; row < down && y + page.height < bottom; ++row) {
        double x = area.origin.x + kPageSeparation;
        for (std::int64_t column = 0; column < across && x + page.width < right; ++column) {
            pages.push_back(platform::makeRect(x, y, page.width, page.height));
            x += page.width + kPageSeparation;
        }
        y += page.height + kPageSeparation;
    }
    return pages;
}

void VLDPagesView::drawRect(platform::GraphicsContext& context, const Rect&) {
    if (!controller)
        return;
    const VLDPagesSpec* spec = controller->pagesTarget();
    const std::int64_t across = spec ? spec->pagesAcross() : 0;
    const std::int64_t down = spec ? spec->pagesDown() : 0;
    const Rect area = platform::insetRect(bounds(), kBoundsInset, kBoundsInset);
    scratch->removeAllPoints();
    scratch->appendRect(area);
    if (across < 1 || down < 1) {
        context.fillPath(*scratch, *Color::lightGray());
        return;
    }
    context.fillPath(*scratch, *Color::white());
    scratch->setLineWidth(kOutlineWidth);
    context.strokePath(*scratch, *Color::darkGray());
    for (const Rect& page : pageRects(across, down, controller->pageAspect())) {
        scratch->removeAllPoints();
        scratch->appendRect(page);
        // The path still carries the frame's wider line from above, so the width is set again.
        scratch->setLineWidth(1);
        context.fillPath(*scratch, pageFill());
        context.strokePath(*scratch, pagesViewPageOutline());
    }
}
