#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

class VLDGraphic;

// How densely imported graphics cover the rectangle that encloses them: a grid of at most 75 × 75
// cells, each counting the graphics (groups by their members) whose bounds touch it. Made once per DXF
// reading, on the reading thread, and only read afterwards, so it needs no lock.
class VLDBoundsAnalysis : public platform::Object {
public:
    // The shorter side of the grid has this many cells, the longer one at most the largest count.
    static constexpr std::uint64_t kMinimumBins = 15;
    static constexpr std::uint64_t kMaximumBins = 75;
    // Bounds narrower than this are widened to it around their start, so lines and points count.
    static constexpr double kSmallestSide = 0.01;

    // No graphics: no grid and a zero rectangle.
    explicit VLDBoundsAnalysis(const std::vector<platform::Ref<VLDGraphic>>& graphics);

    std::uint64_t binsAcross() const { return across; }
    std::uint64_t binsDown() const { return down; }
    // The union of the graphics' bounds in drawing points; row 0 holds its smallest y.
    const platform::Rect& fullEnclosingBounds() const { return enclosing; }
    void setFullEnclosingBounds(const platform::Rect& bounds) { enclosing = bounds; }
    // The largest count of any cell; 0 without cells.
    std::uint64_t maxCount() const;
    // A cell's count; an empty cell shows the smallest count found looking right, left, up and down its
    // row and column, or 0 when any of those looks reaches the grid's edge without finding one, so holes
    // inside a drawing are shaded like their lightest neighbour while open space stays black.
    std::uint64_t countAtDown(std::uint64_t row, std::uint64_t column) const;

private:
    void sizeGrid();
    // Counts the bounds of the graphics with groups expanded to their members.
    void analyzeGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    void countBounds(const platform::Rect& bounds, double cellWidth, double cellHeight);
    std::uint64_t rawCount(std::uint64_t row, std::uint64_t column) const {
        return densityOfGraphics[row * across + column];
    }

    // Row by row: the count of row r, column c is element r × across + c.
    std::vector<std::uint64_t> densityOfGraphics;
    std::uint64_t across = 0;
    std::uint64_t down = 0;
    platform::Rect enclosing;
};
