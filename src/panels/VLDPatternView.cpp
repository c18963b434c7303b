/*
 * Draws the target pattern's tile as a magnified grid of cells, frames the focus pixel and builds
 * the tool tips for the cells. The tile's bitmap supplies the pixel counts that divide the bounds
 * into equal cells, with row 0 at the top although y grows upward. Small tiles are painted cell by
 * cell, others as one scaled image. The view remembers the addresses of the pattern and image last
 * drawn, and of the pattern last given tips, and compares them to decide whether work is due.
 */
#include "panels/VLDPatternView.h"

#include "attributes/VLDImageExt.h"
#include "attributes/VLDPattern.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDColorSpaces.h"
#include "panels/VLDPatternPanel.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

const Color& backgroundClearColor() {
    static const Ref<const Color> color = Color::calibratedWhite(200.0 / 255, 0.2);
    return *color;
}
const Color& borderBackgroundColor() {
    static const Ref<const Color> color = Color::calibratedWhite(200.0 / 255, 0.8);
    return *color;
}
const Color& borderLineColor() {
    static const Ref<const Color> color = Color::calibratedWhite(40.0 / 255, 1);
    return *color;
}
const Color& highlightFocusPixelLineColor() {
    static const Ref<const Color> color = Color::calibratedRGB(1, 40.0 / 255, 40.0 / 255, 1);
    return *color;
}
// The dark triangle that tells CMYK cells apart.
const Color& cornerMarkColor() {
    static const Ref<const Color> color = Color::calibratedWhite(60.0 / 255, 1);
    return *color;
}

void strokeLine(platform::GraphicsContext& context, Point from, Point to, double width, const Color& color) {
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(from);
    path->lineTo(to);
    path->setLineWidth(width);
    context.strokePath(*path, color);
}

void strokeRect(platform::GraphicsContext& context, const Rect& rect, double width, const Color& color) {
    const Ref<platform::BezierPath> path = platform::BezierPath::pathWithRect(rect);
    path->setLineWidth(width);
    context.strokePath(*path, color);
}

// The colour of one cell from its samples; null for a layout the editor does not draw.
Ref<const Color> cellColor(const platform::BitmapImageRep& bitmap, const unsigned* s) {
    const int spp = bitmap.samplesPerPixel();
    const std::string& space = bitmap.colorSpaceName();
    // Samples are read as 8-bit values: 51 becomes 0.2 and 255 becomes 1. One sample beyond the
    // colour components is taken as alpha; without it the cell is opaque.
    const auto unit = [](unsigned v) { return v / 255.0; };
    if (space == platform::kCalibratedRGBColorSpace || space == platform::kDeviceRGBColorSpace) {
        if (spp == 3 || spp == 4)
            return Color::calibratedRGB(unit(s[0]), unit(s[1]), unit(s[2]), spp == 4 ? unit(s[3]) : 1);
    } else if (space == platform::kDeviceCMYKColorSpace) {
        if (spp == 4 || spp == 5)
            return Color::deviceCMYK(unit(s[0]), unit(s[1]), unit(s[2]), unit(s[3]), spp == 5 ? unit(s[4]) : 1);
    } else if (space == platform::kCalibratedWhiteColorSpace) {
        if (spp == 1 || spp == 2)
            return Color::calibratedWhite(unit(s[0]), spp == 2 ? unit(s[1]) : 1);
    }
    return nullptr;
}

} // namespace

VLDPatternView::VLDPatternView(const Rect& frame) : View(frame), viewCursor(platform::Cursor::arrowCursor()) {}

VLDPatternView::~VLDPatternView() = default;

const VLDPattern* VLDPatternView::target() const {
    if (!panelController)
        return nullptr;
    // The cast gives null for a panel target of another type, which is then treated like no
    // target: drawRect paints just the background and the border.
    return dynamic_cast<const VLDPattern*>(panelController->panelTarget().get());
}

bool VLDPatternView::panelWindowVisible() const {
    return panelController && panelController->windowShows();
}

Ref<platform::BitmapImageRep> VLDPatternView::bitmapImageRepWithPattern(const VLDPattern* pattern) {
    if (!pattern || !pattern->imagePattern())
        return nullptr;
    return bitmapImageRep(*pattern->imagePattern());
}

// Cells may have fractional sides: 300 points over 7 columns give about 42.86. Without a usable
// bitmap the default Grid comes back, so pixelBox and markFocusPixel test the counts first.
VLDPatternView::Grid VLDPatternView::gridForPattern(const VLDPattern* pattern) const {
    Grid grid;
    const Ref<platform::BitmapImageRep> bitmap = bitmapImageRepWithPattern(pattern);
    if (!bitmap || bitmap->pixelsWide() < 1 || bitmap->pixelsHigh() < 1)
        return grid;
    grid.columns = bitmap->pixelsWide();
    grid.rows = bitmap->pixelsHigh();
    grid.cellWidth = bounds().size.width / static_cast<double>(grid.columns);
    grid.cellHeight = bounds().size.height / static_cast<double>(grid.rows);
    return grid;
}

Rect VLDPatternView::pixelBox() const {
    const Grid grid = gridForPattern(target());
    if (grid.columns * grid.rows < 1)
        return {};
    return Rect{bounds().origin, {grid.cellWidth, grid.cellHeight}};
}

// Rows count down from the top while y counts up, hence row + 1. In bounds 300 high with 10 rows,
// row 0 starts at y 270 and row 9 at y 0.
Rect VLDPatternView::cellRect(const Grid& grid, std::int64_t column, std::int64_t row) const {
    const Rect b = bounds();
    return platform::makeRect(b.origin.x + static_cast<double>(column) * grid.cellWidth,
                              b.origin.y + b.size.height - static_cast<double>(row + 1) * grid.cellHeight,
                              grid.cellWidth, grid.cellHeight);
}

// The reverse of cellRect, cutting off fractions. In 300 by 300 bounds at the origin, with a 10 by
// 10 tile, the point (250, 290) gives 8.33 and 0.33, so column 8, row 0. Nothing is clamped here:
// a point on the right edge gives column 10, one past the last.
void VLDPatternView::pixelAtPoint(Point point, std::int64_t* column, std::int64_t* row) const {
    const VLDPattern* pattern = target();
    const platform::Size size = pattern ? pattern->imageSizePattern() : platform::Size{};
    const Rect b = bounds();
    *column = b.size.width > 0 ? static_cast<std::int64_t>((point.x - b.origin.x) / b.size.width * size.width) : 0;
    *row = b.size.height > 0
               ? static_cast<std::int64_t>((b.size.height - (point.y - b.origin.y)) / b.size.height * size.height)
               : 0;
}

// A fifth of the smaller cell side, but at most 3. In 300 by 300 bounds a 10 by 10 tile gives 30 /
// 5 = 6, cut to 3, and a 50 by 50 tile gives 1.2. A tile side that truncates to 0 can't be divided
// by, so the width is then 4.
double VLDPatternView::wideLineWidth(const Rect& bounds, platform::Size patternSize) {
    const double w = std::trunc(patternSize.width);
    const double h = std::trunc(patternSize.height);
    if (w == 0 || h == 0)
        return 4;
    return std::min(std::min(bounds.size.width / w, bounds.size.height / h) / 5, 3.0);
}

// Up to kPreciseLimit cells the size of a cell doesn't matter; up to kPreciseLargeLimit both of
// its sides must also exceed kPreciseCellSide.
bool VLDPatternView::drawsCellByCell(const VLDPattern* pattern) const {
    const Grid grid = gridForPattern(pattern);
    const std::int64_t n = grid.columns * grid.rows;
    return n <= kPreciseLimit ||
           (n <= kPreciseLargeLimit && grid.cellWidth > kPreciseCellSide && grid.cellHeight > kPreciseCellSide);
}

// ---- Drawing

void VLDPatternView::drawRect(platform::GraphicsContext& context, const Rect&) {
    if (!mustDisplay && !panelWindowVisible())
        return;
    const Rect b = bounds();
    context.fillRect(b, backgroundClearColor());
    strokeRect(context,
               platform::makeRect(b.origin.x + kBorderWidth / 2, b.origin.y + kBorderWidth / 2,
                                  b.size.width - kBorderWidth, b.size.height - kBorderWidth),
               kBorderWidth / 2, borderLineColor());
    const VLDPattern* pattern = target();
    if (pattern) {
        drawPixels(context, *pattern);
        const Rect box = pixelBox();
        // Borders need cells wider and higher than 2 points: 300 points over 200 columns give 1.5,
        // so that tile is shown without lines.
        if (box.size.width > 2 && box.size.height > 2)
            drawPixelBorders(context, *pattern);
        markFocusPixel(context, *pattern);
    }
    // A draw made while the window is hidden keeps the request, so hidden draws go on working
    // until one happens in the visible window.
    if (panelWindowVisible())
        mustDisplay = false;
    lastPatternDisplayed = pattern;
    lastImageDisplayed = pattern ? pattern->imagePattern().get() : nullptr;
}

void VLDPatternView::drawPixels(platform::GraphicsContext& context, const VLDPattern& pattern) {
    const Ref<platform::BitmapImageRep> bitmap = bitmapImageRepWithPattern(&pattern);
    if (!bitmap)
        return;
    if (drawsCellByCell(&pattern))
        preciseDrawPixels(context, *bitmap);
    else if (pattern.imagePattern())
        context.drawImage(*pattern.imagePattern(), bounds(), Rect{}, platform::CompositingOperation::sourceOver, 1);
}

void VLDPatternView::preciseDrawPixels(platform::GraphicsContext& context, const platform::BitmapImageRep& bitmap) {
    const Grid grid{bitmap.pixelsWide(), bitmap.pixelsHigh(), bounds().size.width / bitmap.pixelsWide(),
                    bounds().size.height / bitmap.pixelsHigh()};
    const bool cmyk = bitmap.colorSpaceName() == platform::kDeviceCMYKColorSpace;
    unsigned samples[8] = {};
    for (std::int64_t row = 0; row < grid.rows; ++row) {
        for (std::int64_t column = 0; column < grid.columns; ++column) {
            bitmap.getPixel(static_cast<int>(column), static_cast<int>(row), samples);
            const Ref<const Color> color = cellColor(bitmap, samples);
            // The layout belongs to the whole bitmap, so if one cell has no colour, none has and
            // the loop can end.
            if (!color)
                return;
            const Rect cell = cellRect(grid, column, row);
            context.fillRect(cell, *color);
            if (!cmyk)
                continue;
            // The mark fills the top right corner with legs of a fifth of the cell's width: a cell
            // from 0 to 30 both ways gets the points (30, 30), (30, 24) and (24, 30).
            const double t = grid.cellWidth * 0.2;
            const Point corner{cell.origin.x + cell.size.width, cell.origin.y + cell.size.height};
            const Ref<platform::BezierPath> mark = platform::BezierPath::path();
            mark->moveTo(corner);
            mark->lineTo({corner.x, corner.y - t});
            mark->lineTo({corner.x - t, corner.y});
            mark->closePath();
            context.fillPath(*mark, cornerMarkColor());
            strokeLine(context, {corner.x, corner.y - t}, {corner.x - t, corner.y}, 0.5, *Color::black());
        }
    }
}

void VLDPatternView::drawPixelBorders(platform::GraphicsContext& context, const VLDPattern& pattern) {
    const Grid grid = gridForPattern(&pattern);
    const double wide = wideLineWidth(bounds(), pattern.imageSizePattern());
    const double w = bounds().size.width, h = bounds().size.height;
    // Each line is stroked twice, first as a light band and then as a dark core a third as wide:
    // at width 3 the core is 1. In the other order the band would be painted over the core.
    const auto line = [&](Point from, Point to) {
        strokeLine(context, from, to, wide, borderBackgroundColor());
        strokeLine(context, from, to, wide / 3, borderLineColor());
    };
    for (std::int64_t k = 0; k <= grid.columns; ++k) {
        const double x = wide / 2 + static_cast<double>(k) * grid.cellWidth;
        line({x, 0}, {x, h});
    }
    for (std::int64_t k = 0; k <= grid.rows; ++k) {
        const double y = wide / 2 + static_cast<double>(k) * grid.cellHeight;
        line({0, y}, {w, y});
    }
}

void VLDPatternView::markFocusPixel(platform::GraphicsContext& context, const VLDPattern& pattern) {
    const Grid grid = gridForPattern(&pattern);
    if (grid.columns < 1 || grid.rows < 1)
        return;
    std::uint64_t x = 0, y = 0;
    focusPixelForPattern(&pattern, &x, &y);
    std::int64_t column = static_cast<std::int64_t>(x), row = static_cast<std::int64_t>(y);
    // An anchor takes the place of the stored focus pixel; -1 in either coordinate means there is
    // none.
    if (anchorX != -1 && anchorY != -1) {
        column = anchorX;
        row = anchorY;
    }
    const double t = grid.cellWidth < 5 || grid.cellHeight < 5 ? 1.5 : 3.5;
    const Rect cell = cellRect(grid, column, row);
    const Rect frame = platform::makeRect(cell.origin.x + t / 2, cell.origin.y + t / 2, grid.cellWidth, grid.cellHeight);
    strokeRect(context, frame, t, *Color::calibratedRGB(0.5, 0, 0.5));
    strokeRect(context,
               platform::makeRect(frame.origin.x - t / 2, frame.origin.y - t / 2, frame.size.width + t,
                                  frame.size.height + t),
               1, highlightFocusPixelLineColor());
}

// Clearing the pointers makes needsDisplayWithPattern answer true, and the flag lets drawRect work
// even in a hidden window.
void VLDPatternView::setMustDisplay() {
    lastPatternDisplayed = nullptr;
    lastImageDisplayed = nullptr;
    mustDisplay = true;
}

bool VLDPatternView::needsDisplayWithPattern(const VLDPattern* pattern) const {
    if (!lastPatternDisplayed)
        return true;
    // Compares addresses, not contents, so a change that keeps both the pattern and the image
    // object needs setMustDisplay to be noticed.
    return pattern != lastPatternDisplayed ||
           (pattern && pattern->imagePattern().get() != lastImageDisplayed);
}

// ---- Tool tips

void VLDPatternView::generateToolTip() {
    const VLDPattern* pattern = target();
    if (!pattern)
        return;
    const Rect b = bounds();
    // The size is compared with that of the last build, so small steps add up: tips built at 300
    // wide stay at 302 and are rebuilt at 303.
    if (pattern == lastPatternTooltipped && std::abs(b.size.width - lastToolTippedBounds.size.width) <= 2 &&
        std::abs(b.size.height - lastToolTippedBounds.size.height) <= 2)
        return;
    lastPatternTooltipped = pattern;
    lastToolTippedBounds = b;
    tips.clear();
    const Ref<platform::BitmapImageRep> bitmap = bitmapImageRepWithPattern(pattern);
    if (!bitmap)
        return;
    const std::string header = "Image: " + colorSpaceShortName(bitmap->colorSpaceName()) + "\n";
    const Grid grid = gridForPattern(pattern);
    // toolTipAtPoint walks the whole list, so its length is bounded: past the limit one tip covers
    // the view and names just the colour space.
    if (grid.columns * grid.rows > kToolTipLimit) {
        tips.push_back({b, header});
        return;
    }
    for (std::int64_t row = 0; row < grid.rows; ++row)
        for (std::int64_t column = 0; column < grid.columns; ++column) {
            const Ref<const Color> color = bitmap->colorAt(static_cast<int>(column), static_cast<int>(row));
            tips.push_back({cellRect(grid, column, row), header + colorDescription(color.get())});
        }
}

std::string VLDPatternView::toolTipAtPoint(Point point) const {
    for (const ToolTip& tip : tips)
        if (platform::pointInRect(point, tip.rect))
            return tip.text;
    // Reached for a point outside every rectangle and also while the list is empty.
    return "No tip.";
}
