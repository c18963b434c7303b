#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"

#include "model/VLDGraphic.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
using platform::Ref;

namespace {

// Sides at most this long count as no side when the grid is proportioned.
constexpr double kSmallestProportionedSide = 0.01;

// The cells along one side: the longer side gets its share of the shorter side's cells, never more than
// the largest count; a ratio that is no number (a flat or unmeasurable drawing) gives the minimum.
std::uint64_t longerSideBins(double longer, double shorter) {
    if (!(longer > kSmallestProportionedSide))
        return VLDBoundsAnalysis::kMinimumBins;
    const double bins = std::floor(longer / shorter * double(VLDBoundsAnalysis::kMinimumBins));
    if (!std::isfinite(bins))
        return VLDBoundsAnalysis::kMinimumBins;
    return std::clamp<std::uint64_t>(std::uint64_t(std::min(bins, double(VLDBoundsAnalysis::kMaximumBins))),
                                     VLDBoundsAnalysis::kMinimumBins, VLDBoundsAnalysis::kMaximumBins);
}

// The cell of a graphic's first sample along one side, or -1 before the grid. A sample taken before
// the grid's start by the widening of a flat graphic on the drawing's edge belongs to the first cell, and
// so does every sample when the side has no length to divide.
std::int64_t firstBinOf(double sample, double start, double cell) {
    if (!(cell > 0))
        return 0;
    const double at = std::floor((sample - start) / cell);
    if (at < 0)
        return sample >= start - VLDBoundsAnalysis::kSmallestSide ? 0 : -1;
    // Far beyond the grid: any index past its end will do.
    return std::int64_t(std::min(at, double(VLDBoundsAnalysis::kMaximumBins + 1)));
}

// How many cells a side spans, counting each started cell: one sample per cell size while the sample is
// short of the far edge, at most the grid's count.
std::uint64_t samplesOf(double from, double to, double cell, std::uint64_t bins) {
    if (!(cell > 0))
        return 1;
    std::uint64_t samples = 0;
    while (samples < bins && double(samples) * cell < to - from)
        ++samples;
    return samples;
}

// Where a side of a graphic starts and ends once it is at least the smallest side long.
void widenedSpan(double start, double length, double* from, double* to) {
    if (length < VLDBoundsAnalysis::kSmallestSide) {
        *from = start - VLDBoundsAnalysis::kSmallestSide / 2;
        *to = *from + VLDBoundsAnalysis::kSmallestSide;
    } else {
        *from = start;
        *to = start + length;
    }
}

// The rectangle spanning both. Unlike the usual union, a graphic of zero size at the origin (a point on
// the drawing's top-left corner, where imported drawings start) still counts.
Rect enclosingUnion(const Rect& a, const Rect& b) {
    const double left = std::min(a.origin.x, b.origin.x);
    const double top = std::min(a.origin.y, b.origin.y);
    const double right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const double bottom = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return platform::makeRect(left, top, right - left, bottom - top);
}

} // namespace

VLDBoundsAnalysis::VLDBoundsAnalysis(const std::vector<Ref<VLDGraphic>>& graphics) {
    if (graphics.empty())
        return;
    // Two walks: the enclosing rectangle first, then the counts of the bounds of what each graphic expands
    // to (its members, for a group). A list of those bounds for the second walk would be the largest thing
    // an open of a large drawing makes at its end, beside every graphic.
    bool first = true;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const Rect bounds = graphic->hiddenBounds();
        // Bounds that are no numbers would make the whole rectangle none: such a graphic is left out.
        if (platform::isFinite(bounds)) {
            enclosing = first ? bounds : enclosingUnion(enclosing, bounds);
            first = false;
        }
    }
    sizeGrid();
    densityOfGraphics.assign(across * down, 0);
    analyzeGraphics(graphics);
}

void VLDBoundsAnalysis::sizeGrid() {
    const double width = enclosing.size.width;
    const double height = enclosing.size.height;
    if (width > height) {
        down = kMinimumBins;
        across = longerSideBins(width, height);
    } else {
        across = kMinimumBins;
        down = longerSideBins(height, width);
    }
}

void VLDBoundsAnalysis::analyzeGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    const double cellWidth = enclosing.size.width / double(across);
    const double cellHeight = enclosing.size.height / double(down);
    if (!std::isfinite(cellWidth) || !std::isfinite(cellHeight))
        return;
    std::vector<Ref<VLDGraphic>> members;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        members.clear();
        // A graphic that is no group expands to itself.
        graphic->expandedAllGraphics(&members);
        for (const Ref<VLDGraphic>& member : members)
            if (const Rect bounds = member->hiddenBounds(); platform::isFinite(bounds))
                countBounds(bounds, cellWidth, cellHeight);
    }
}

void VLDBoundsAnalysis::countBounds(const Rect& bounds, double cellWidth, double cellHeight) {
    double fromX, toX, fromY, toY;
    widenedSpan(bounds.origin.x, bounds.size.width, &fromX, &toX);
    widenedSpan(bounds.origin.y, bounds.size.height, &fromY, &toY);
    // Sample j along a side lies j cells after the first, so its cell is found by counting, not by
    // dividing again, which would let rounding put two samples into one cell.
    const std::int64_t firstRow = firstBinOf(fromY, enclosing.origin.y, cellHeight);
    const std::int64_t firstColumn = firstBinOf(fromX, enclosing.origin.x, cellWidth);
    const std::uint64_t rows = samplesOf(fromY, toY, cellHeight, down);
    const std::uint64_t columns = samplesOf(fromX, toX, cellWidth, across);
    for (std::uint64_t i = 0; i < rows; ++i) {
        const std::int64_t row = firstRow + std::int64_t(i);
        if (row < 0 || row >= std::int64_t(down))
            continue;
        for (std::uint64_t j = 0; j < columns; ++j) {
            const std::int64_t column = firstColumn + std::int64_t(j);
            if (column >= 0 && column < std::int64_t(across))
                ++densityOfGraphics[std::uint64_t(row) * across + std::uint64_t(column)];
        }
    }
}

std::uint64_t VLDBoundsAnalysis::maxCount() const {
    return densityOfGraphics.empty() ? 0
                                     : *std::max_element(densityOfGraphics.begin(), densityOfGraphics.end());
}

std::uint64_t VLDBoundsAnalysis::countAtDown(std::uint64_t row, std::uint64_t column) const {
    if (row >= down || column >= across)
        return 0;
    if (const std::uint64_t count = rawCount(row, column))
        return count;
    // The nearest filled cell in each of the four directions; 0 as soon as one direction finds none.
    std::uint64_t lightest = 0;
    const auto look = [&](std::int64_t stepRow, std::int64_t stepColumn) {
        std::int64_t r = std::int64_t(row) + stepRow;
        std::int64_t c = std::int64_t(column) + stepColumn;
        for (; r >= 0 && c >= 0 && r < std::int64_t(down) && c < std::int64_t(across);
             r += stepRow, c += stepColumn)
            if (const std::uint64_t found = rawCount(std::uint64_t(r), std::uint64_t(c)))
                return found;
        return std::uint64_t(0);
    };
    const std::int64_t steps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (const auto& step : steps) {
        const std::uint64_t found = look(step[0], step[1]);
        if (found == 0)
            return 0;
        lightest = lightest == 0 ? found : std::min(lightest, found);
    }
    return lightest;
}
