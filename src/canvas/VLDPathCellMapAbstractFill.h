#pragma once

#include "canvas/VLDCellContentSegInfo.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class VLDBezSegment;
class VLDGraphicBSegs;
namespace platform {
class BezierPath;
}

// The bucket fill's grid over the analysed area: each small square cell records the pieces of the
// graphics' outline segments that pass through it. The analysis (load, drop coincident segments, find
// where segments meet in each cell, trim dangling pieces) runs on a background thread; the flood from a
// click, the tracing of the region's border from meeting to meeting and the path made from it run on
// the main thread once the analysis has finished. Every grid keeps its own state, so grids of several
// windows never share a buffer.
class VLDPathCellMapAbstractFill {
public:
    // The most cells a grid holds: the cells' identities are 20 bits wide.
    static constexpr std::uint64_t kMaxCells = std::uint64_t{1} << 20;
    // Cell word flags.
    static constexpr std::uint64_t kCellIndexMask = 0xFFFFF;
    static constexpr std::uint64_t kCellHoldsSegments = 0x1000000;
    static constexpr std::uint64_t kCellVisited = 0x8000000;
    static constexpr std::uint64_t kCellBorder = 0x10000000;

    // A grid over bounds with cells of cellSize; a cell size that would give more than kMaxCells cells is
    // grown until the grid fits. cancelled, when given, is asked between graphics and between cells.
    VLDPathCellMapAbstractFill(const platform::Rect& bounds, double cellSize,
                               std::function<bool()> cancelled = {});
    ~VLDPathCellMapAbstractFill();
    VLDPathCellMapAbstractFill(const VLDPathCellMapAbstractFill&) = delete;
    VLDPathCellMapAbstractFill& operator=(const VLDPathCellMapAbstractFill&) = delete;

    std::uint32_t rowWidth() const { return columns; }
    std::uint32_t nRows() const { return rows; }
    double cellSize() const { return side; }
    const platform::Rect& mapBounds() const { return bounds; }

    // The index of cell (across, down); kCellNotFound outside the cells that take segments (columns and
    // rows 0 and 1 and the last column and row stay empty).
    std::uint32_t cellMapOffsetForAcross(std::int64_t across, std::int64_t down) const;
    // The column or row of a coordinate against the grid's origin on that axis.
    std::int64_t columnOf(double x) const;
    std::int64_t rowOf(double y) const;
    std::uint64_t cellWord(std::uint32_t cell) const { return cells[cell].word; }
    const std::vector<std::unique_ptr<VLDCellContentSegInfo>>& cellContents(std::uint32_t cell) const {
        return cells[cell].contents;
    }

    // The analysis, in this order, each skipped once cancelled.
    void loadGraphicBSegs(const VLDGraphicBSegs& graphic);
    void removeRedundantSegments();
    void analyzeCells();
    void cleanLooseEnds();
    // All of the above over the graphics.
    void analyze(const std::vector<VLDGraphicBSegs>& graphics);

    // The press: floods the region around point, marks the segment pieces at its rim as border and traces
    // them into a closed path; null when the region is open, has no border or no closed boundary can be
    // traced. A grid is flooded once.
    platform::Ref<platform::BezierPath> abstractPathWithHitPoint(platform::Point point);

    void floodFillFromHitPoint(platform::Point point);
    bool floodEscaped() const { return escaped; }
    platform::Ref<platform::BezierPath> assembleAbstractFillPath();
    // The boundary nodes found by the trace, in order.
    const std::vector<VLDCellContentSegInfo*>& nodeSegInfos() const { return nodes; }

private:
    struct Cell {
        std::uint64_t word = 0;
        std::vector<std::unique_ptr<VLDCellContentSegInfo>> contents;
    };
    using Record = VLDCellContentSegInfo;

    bool isCancelled() const { return cancelQuery && cancelQuery(); }
    // Loading: one record more in a segment's chain.
    Record* addRecord(std::uint32_t cell, VLDBezSegment* segment, std::uint64_t tag, std::uint64_t index,
                      Record* previous);
    // The cell a segment passes through between two samples that step diagonally.
    std::uint32_t cellBetweenSamples(const VLDBezSegment& segment, double t0, double t1, std::int64_t column0,
                                     std::int64_t row0, std::int64_t column1, std::int64_t row1) const;
    // The first record of cell that matches record; null for none.
    Record* firstMatch(std::uint32_t cell, const Record& record) const;
    // Along record's chain in direction (0 forward, 1 backward): the record in the linked cell that matches
    // and links back; null at the chain's end.
    Record* linkedNeighbour(const Record& record, int direction) const;
    Record* borderNeighbour(const Record& record, int direction) const;
    // The first matching record of the linked cell when it is border (the next border cell's record).
    Record* nextBorderCellRecord(const Record& record, int direction) const;
    void removeRecord(std::uint32_t cell, const Record* record);
    void removeChainFrom(Record* start);
    void analyzeCell(std::uint32_t cell);
    void analyzeIntersections(Record& a, Record& b, const platform::Rect& watchBox);
    void trimLooseEnd(Record* record, int direction);
    platform::Rect cellRect(std::uint32_t cell) const;

    // The flood and the trace.
    void floodCell(std::int64_t across, std::int64_t down,
                   std::vector<std::pair<std::int64_t, std::int64_t>>& pending);
    void markBorderOfCell(std::uint32_t cell);
    void markBorderFrom(std::uint32_t cell, const Record& key);
    void markBorderPiece(Record& piece);
    void markBorderAlong(Record* piece, int direction, bool throughJoints);
    bool loadNodeSegInfosWithOffset(std::uint32_t cell);
    bool findNodeFromCell(std::uint32_t* cell, Record** record, int direction);
    bool trace(int option);
    platform::Ref<platform::BezierPath> abstractPath() const;

    platform::Rect bounds;
    double side;
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    std::vector<Cell> cells;
    // The segments the records point at, kept for as long as the grid.
    std::vector<platform::Ref<VLDBezSegment>> segmentsHeld;
    std::uint64_t outlinesLoaded = 0;
    std::function<bool()> cancelQuery;
    std::vector<Record*> nodes;
    bool escaped = false;
    bool flooded = false;
    int traceSteps = 0;
};
