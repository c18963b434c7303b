/*
 * Lays graphic outlines over a grid of square cells and works out where their segments meet. Each
 * segment becomes a chain of records, one for each cell it is found in, and the records name their
 * neighbours by cell number. The stages in analyze build on each other: load the chains, drop
 * those doubled by another, find the meetings cell by cell, then trim the ends that lead nowhere.
 * Cells own the records, records point at segments, and segmentsHeld keeps those segments alive. A
 * cancelled run returns early and leaves the map as far as it got.
 */
#include "canvas/VLDPathCellMapAbstractFill.h"

#include "canvas/VLDGraphicBSegs.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;

namespace {

// Points this close count as one end; crossings are searched to this precision.
constexpr double kCellMatchLimit = 0.005;
// Directions or tangents this close (2 degrees) meet without crossing.
constexpr double kCellParallelAngle = 2 * std::numbers::pi / 180;
// Only the first records of a crowded cell are tested against each other.
constexpr std::size_t kCellPairRecords = 30;
// A segment is sampled at least this often, else about every half cell.
constexpr int kCellMinSamples = 10;
// A diagonal step moving less than this share of a cell inserts no cell between.
constexpr double kCellDiagonalSlack = 0.05;

// Half open, as the cells are counted: a point on a grid line belongs to the cell after it, so a meeting
// on a cell's edge is found in one cell only.
bool cellBoxHolds(const Rect& box, Point p) {
    return p.x >= box.origin.x && p.x < box.origin.x + box.size.width && p.y >= box.origin.y &&
           p.y < box.origin.y + box.size.height;
}

bool cellPointsMeet(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y) <= kCellMatchLimit;
}

// Gives the longest of the chord and the control polygon's legs, not the segment's length: a chord
// of 8 with legs 3, 4 and 3 gives 8. Loading uses it to choose the number of samples.
double segmentReach(const VLDBezSegment& segment) {
    const auto gap = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); };
    double reach = gap(segment.start(), segment.end());
    if (!segment.isLinear())
        reach =
            std::max({reach, gap(segment.start(), segment.control1()),
                      gap(segment.control1(), segment.control2()), gap(segment.control2(), segment.end())});
    return reach;
}

// In radians, and dependent on direction: the same line drawn the other way round differs by pi.
double chordAngle(const VLDBezSegment& segment) {
    return std::atan2(segment.end().y - segment.start().y, segment.end().x - segment.start().x);
}

// The parameter of the point nearest p on a straight segment's chord.
double chordParameter(const VLDBezSegment& segment, Point p) {
    const Point d = segment.end() - segment.start();
    const double length2 = d.x * d.x + d.y * d.y;
    // A segment of no length has no direction to project on, and the division below would be by
    // zero.
    if (length2 <= 0)
        return 0;
    // Projects p on the chord and keeps the result on it. From (0, 0) to (10, 0), the point (4, 3)
    // gives 40 / 100 = 0.4, and (12, 0) gives 1.2, which is cut to 1.
    return std::clamp(((p.x - segment.start().x) * d.x + (p.y - segment.start().y) * d.y) / length2, 0.0,
                      1.0);
}

// The first split of segment whose point lies in box.
// A sample of the segment; a straight one is interpolated along its chord, so a line lying on a grid line
// stays in its column or row instead of wobbling across it by rounding.
Point samplePoint(const VLDBezSegment& segment, double t) {
    if (segment.curved())
        return segment.evalAtPercentAlong(t);
    return segment.start() + (segment.end() - segment.start()) * t;
}

// Writes to split only when it returns true, so the caller's value survives a failed search.
bool splitInBox(const VLDBezSegment& segment, const Rect& box, double* split) {
    for (const double t : segment.splitFractionsAlong())
        if (cellBoxHolds(box, samplePoint(segment, t))) {
            *split = t;
            return true;
        }
    return false;
}

// The split of segment whose point lies nearest p, when it is within the crossing search's precision.
bool splitNear(const VLDBezSegment& segment, Point p, double* split) {
    // Starts at 0.01, twice the limit, because the two segments' computed points may each be off
    // by 0.005 in opposite directions. From there best only shrinks towards the nearest split.
    double best = 2 * kCellMatchLimit;
    bool found = false;
    for (const double t : segment.splitFractionsAlong()) {
        const Point q = samplePoint(segment, t);
        const double gap = std::hypot(q.x - p.x, q.y - p.y);
        if (gap <= best) {
            best = gap;
            *split = t;
            found = true;
        }
    }
    return found;
}

} // namespace

VLDPathCellMapAbstractFill::VLDPathCellMapAbstractFill(const Rect& area, double cellSize,
                                                       std::function<bool()> cancelled)
    : bounds(area), side(cellSize > 0 ? cellSize : 1), cancelQuery(std::move(cancelled)) {
    // One more than the whole cells that fit, so the far edge has a cell too: a length of 100 with
    // side 10 gives 11. A zero or negative length still gives 1.
    const auto count = [this](double length) {
        return static_cast<std::uint64_t>(std::floor(std::max(0.0, length) / side)) + 1;
    };
    // A large area at a small handle size would need more cells than the identities allow: the cells
    // grow instead, so the whole visible area is still analysed.
    while (count(bounds.size.width) * count(bounds.size.height) > kMaxCells) {
        const double excess =
            double(count(bounds.size.width) * count(bounds.size.height)) / double(kMaxCells);
        // The root shares the excess between both directions: four times too many cells doubles
        // the side. The factor of at least 1.01 makes sure each round grows the cells, so the loop
        // ends even when the added cell per direction keeps the count just over the limit.
        side *= std::max(1.01, std::sqrt(excess));
    }
    columns = static_cast<std::uint32_t>(count(bounds.size.width));
    rows = static_cast<std::uint32_t>(count(bounds.size.height));
    // Widened before multiplying, so the product is not formed in 32 bits.
    cells.resize(std::size_t{columns} * rows);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i].word = i & kCellIndexMask;
}

VLDPathCellMapAbstractFill::~VLDPathCellMapAbstractFill() = default;

// Left of the origin the numbers start at -1, so no point there shares column 0 with points
// inside. With origin 0 and side 10, 25 lies in column 2 and -5 in column -1. Plain truncation
// would put both -5 and 5 in column 0.
std::int64_t VLDPathCellMapAbstractFill::columnOf(double x) const {
    const double o = bounds.origin.x;
    if (x > o)
        return static_cast<std::int64_t>(std::floor((x - o) / side));
    if (x < o)
        return -static_cast<std::int64_t>(std::floor((o - x) / side)) - 1;
    return 0;
}

std::int64_t VLDPathCellMapAbstractFill::rowOf(double y) const {
    const double o = bounds.origin.y;
    if (y > o)
        return static_cast<std::int64_t>(std::floor((y - o) / side));
    if (y < o)
        return -static_cast<std::int64_t>(std::floor((o - y) / side)) - 1;
    return 0;
}

std::uint32_t VLDPathCellMapAbstractFill::cellMapOffsetForAcross(std::int64_t across,
                                                                 std::int64_t down) const {
    // Keeps a margin around the map: of 12 columns, 2 to 10 are accepted. Comparing in signed 64
    // bits lets negative positions fail properly and keeps columns - 2 from wrapping on a map one
    // cell wide.
    if (across < 2 || down < 2 || across > std::int64_t{columns} - 2 || down > std::int64_t{rows} - 2)
        return kCellNotFound;
    // Cells are numbered row by row: across 3, down 2 on 12 columns gives 27, and cellRect turns
    // 27 back into column 3 and row 2.
    return static_cast<std::uint32_t>(across + down * std::int64_t{columns});
}

Rect VLDPathCellMapAbstractFill::cellRect(std::uint32_t cell) const {
    const std::uint32_t i = cell % columns, j = cell / columns;
    return platform::makeRect(bounds.origin.x + i * side, bounds.origin.y + j * side, side, side);
}

// ---- Loading

VLDCellContentSegInfo* VLDPathCellMapAbstractFill::addRecord(std::uint32_t cell, VLDBezSegment* segment,
                                                             std::uint64_t tag, std::uint64_t index,
                                                             Record* previous) {
    Cell& target = cells[cell];
    // Records are held through unique_ptr, so the pointers kept in previous and in intersections
    // stay good when this vector grows.
    target.contents.push_back(std::make_unique<Record>(segment, tag, index, cell,
                                                       previous ? previous->offsetToSelf() : kCellNotFound));
    target.word |= kCellHoldsSegments;
    // Sets the forward link of the earlier record while the new one received its backward link on
    // construction. linkedNeighbour relies on both being there.
    if (previous)
        previous->setOffsetToNext(cell);
    return target.contents.back().get();
}

std::uint32_t VLDPathCellMapAbstractFill::cellBetweenSamples(const VLDBezSegment& segment, double t0,
                                                             double t1, std::int64_t column0,
                                                             std::int64_t row0, std::int64_t column1,
                                                             std::int64_t row1) const {
    const Point p0 = samplePoint(segment, t0);
    const Point p1 = samplePoint(segment, t1);
    const double dx = std::fabs(p1.x - p0.x), dy = std::fabs(p1.y - p0.y);
    // Such a short step cuts a cell corner so closely that the cell between is not worth a record.
    if (std::max(dx, dy) <= kCellDiagonalSlack * side)
        return kCellNotFound;
    // Works along the longer direction. After the check above that difference is greater than
    // zero, so the division below is sound.
    if (dx >= dy) {
        // Where the segment crosses the grid line between the two columns: still in the first row, the
        // cell between is the next column's; otherwise the next row's.
        const double line = bounds.origin.x + std::max(column0, column1) * side;
        // Estimates the parameter at the grid line by proportion between the two samples, clamped
        // to stay between them; on a curve this is an approximation.
        const double t = t0 + (t1 - t0) * std::clamp((line - p0.x) / (p1.x - p0.x), 0.0, 1.0);
        const Point crossing = samplePoint(segment, t);
        return rowOf(crossing.y) == row0 ? cellMapOffsetForAcross(column1, row0)
                                         : cellMapOffsetForAcross(column0, row1);
    }
    // The same with rows and columns exchanged. The larger of the two rows names the line between
    // them whichever way the segment runs: from 4 to 5 or from 5 to 4 it is the upper bound of row
    // 4.
    const double line = bounds.origin.y + std::max(row0, row1) * side;
    const double t = t0 + (t1 - t0) * std::clamp((line - p0.y) / (p1.y - p0.y), 0.0, 1.0);
    const Point crossing = samplePoint(segment, t);
    return columnOf(crossing.x) == column0 ? cellMapOffsetForAcross(column0, row1)
                                           : cellMapOffsetForAcross(column1, row0);
}

void VLDPathCellMapAbstractFill::loadGraphicBSegs(const VLDGraphicBSegs& graphic) {
    const std::vector<platform::Ref<VLDBezSegment>>& segments = graphic.bSegsForGraphic();
    // Records match by outline and segment index; the outline's place in the loading order tells outlines
    // apart even where graphics share a tag (graphics not yet tagged all have 0).
    const std::uint64_t outline = ++outlinesLoaded;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        VLDBezSegment& segment = *segments[i];
        // Skipping leaves i counting, so a record's index is still the segment's place in its
        // outline.
        if (!segment.segValid())
            continue;
        // Records hold bare pointers to the segments; this reference keeps them valid once the
        // caller lets go of its own list.
        segmentsHeld.push_back(segments[i]);
        // With side 5, a reach of 100 gives 2 * 100 / 5 + 1 = 41 samples, while a reach of 10
        // gives 5 and is raised to 10.
        const int samples = std::max(kCellMinSamples, static_cast<int>(2 * segmentReach(segment) / side + 1));
        const double step = 1.0 / samples;
        Record* previous = nullptr;
        std::int64_t previousColumn = 0, previousRow = 0;
        for (int k = 0; k <= samples; ++k) {
            const double t = k * step;
            const Point p = samplePoint(segment, t);
            const std::int64_t column = columnOf(p.x), row = rowOf(p.y);
            const std::uint32_t cell = cellMapOffsetForAcross(column, row);
            // Samples in the same cell as the last record, or outside the accepted cells, add
            // nothing. previous stays as it is, so the next record is linked to the last one
            // really added.
            if (cell == kCellNotFound || (previous && cell == previous->offsetToSelf()))
                continue;
            // Both column and row changed, so the two cells touch at a corner at best.
            if (previous && column != previousColumn && row != previousRow) {
                // Chains stay edge-connected, so a flood cannot slip between two diagonal cells.
                const std::uint32_t between =
                    cellBetweenSamples(segment, t - step, t, previousColumn, previousRow, column, row);
                // The cell between must exist and be neither end of the step, or the chain would
                // hold the same cell twice in a row. When it is added it becomes previous, and the
                // sampled cell links to it.
                if (between != kCellNotFound && between != previous->offsetToSelf() && between != cell)
                    previous = addRecord(between, &segment, outline, i, previous);
            }
            previous = addRecord(cell, &segment, outline, i, previous);
            previousColumn = column;
            previousRow = row;
        }
    }
}

// ---- Walking the chains

VLDCellContentSegInfo* VLDPathCellMapAbstractFill::firstMatch(std::uint32_t cell,
                                                              const Record& record) const {
    // Also covers kCellNotFound, so callers can pass a link without testing it first.
    if (cell == kCellNotFound || cell >= cells.size())
        return nullptr;
    for (const std::unique_ptr<Record>& candidate : cells[cell].contents)
        if (candidate->matches(record))
            return candidate.get();
    return nullptr;
}

VLDCellContentSegInfo* VLDPathCellMapAbstractFill::linkedNeighbour(const Record& record,
                                                                   int direction) const {
    // Direction 0 follows the chain forward, any other value backward.
    const std::uint32_t link = direction == 0 ? record.offsetToNext() : record.offsetToPrevious();
    if (link == kCellNotFound || link >= cells.size() || !(cells[link].word & kCellHoldsSegments))
        return nullptr;
    for (const std::unique_ptr<Record>& candidate : cells[link].contents) {
        // Links name a cell, not a record, and that cell may hold several pieces of the same
        // segment. The right one is the piece whose opposite link leads back to this record's
        // cell.
        const std::uint32_t back = direction == 0 ? candidate->offsetToPrevious() : candidate->offsetToNext();
        if (candidate->matches(record) && back == record.offsetToSelf())
            return candidate.get();
    }
    return nullptr;
}

VLDCellContentSegInfo* VLDPathCellMapAbstractFill::borderNeighbour(const Record& record,
                                                                   int direction) const {
    Record* neighbour = linkedNeighbour(record, direction);
    // A neighbour the flood has not marked as its border ends the walk just as a missing one does.
    return neighbour && neighbour->floodFillBorder() ? neighbour : nullptr;
}

VLDCellContentSegInfo* VLDPathCellMapAbstractFill::nextBorderCellRecord(const Record& record,
                                                                        int direction) const {
    // The linked piece rather than the cell's first match: a segment may pass one cell twice.
    return borderNeighbour(record, direction);
}

// Frees the record, so pointers to it, including those in other records' intersections, must be
// gone or no longer used. Neighbours keep their links; trimLooseEnd cuts them itself.
void VLDPathCellMapAbstractFill::removeRecord(std::uint32_t cell, const Record* record) {
    Cell& target = cells[cell];
    std::erase_if(target.contents,
                  [record](const std::unique_ptr<Record>& held) { return held.get() == record; });
    // An emptied cell goes back to its bare index, which drops kCellHoldsSegments and whatever
    // other flags were set.
    if (target.contents.empty())
        target.word = cell & kCellIndexMask;
}

void VLDPathCellMapAbstractFill::removeChainFrom(Record* start) {
    // The chain is collected in full before anything is removed, since following a link needs the
    // record that holds it. start must be the first record, because only forward links are
    // followed.
    std::vector<Record*> chain{start};
    // Bounds the walk, so links that happen to run in a circle can't keep it going forever.
    const std::size_t limit = cells.size();
    for (Record* next = linkedNeighbour(*start, 0); next && chain.size() <= limit;
         next = linkedNeighbour(*next, 0))
        chain.push_back(next);
    for (Record* record : chain)
        removeRecord(record->offsetToSelf(), record);
}

// ---- The analysis

void VLDPathCellMapAbstractFill::removeRedundantSegments() {
    const std::size_t walkLimit = 4 * (std::size_t{columns} + rows);
    for (std::uint32_t cell = 0; cell < cells.size(); ++cell) {
        std::vector<std::unique_ptr<Record>>& contents = cells[cell].contents;
        for (std::size_t i = 0; i < contents.size(); ++i) {
            Record* start = contents[i].get();
            // Takes each chain at its first record only. A chain that starts in a cell of its own
            // has nothing running beside it there and can't be redundant.
            if (start->offsetToPrevious() != kCellNotFound || contents.size() < 2)
                continue;
            std::vector<Record*> candidates;
            // The list includes the chain's own record, so two or more candidates mean that at
            // least one other segment still keeps up.
            for (const std::unique_ptr<Record>& held : contents)
                candidates.push_back(held.get());
            bool stays = false;
            const Record* walker = start;
            for (std::size_t steps = 0; candidates.size() >= 2 && steps < walkLimit; ++steps) {
                const Record* next = linkedNeighbour(*walker, 0);
                if (!next)
                    break;
                const std::uint32_t nextCell = next->offsetToSelf();
                // The chain is alone in this cell, so dropping it would leave the cell without any
                // segment.
                if (cells[nextCell].contents.size() < 2) {
                    stays = true;
                    break;
                }
                // Keeps those segments that are in the next cell as well. The chain itself always
                // is, so a single survivor below means that no other segment follows it all the
                // way.
                std::erase_if(candidates,
                              [&](const Record* candidate) { return !firstMatch(nextCell, *candidate); });
                if (candidates.size() == 1) {
                    stays = true;
                    break;
                }
                walker = next;
            }
            if (stays || candidates.size() < 2)
                continue;
            // Another segment runs through every cell of this one: drop this one.
            removeChainFrom(start);
            // The removal took entry i out of this same vector and the next one moved into its
            // place. At i = 0 the unsigned value wraps, and the loop's increment brings it back to
            // 0.
            --i;
        }
    }
}

void VLDPathCellMapAbstractFill::analyzeIntersections(Record& a, Record& b, const Rect& watchBox) {
    VLDBezSegment& first = *a.bSegRef();
    VLDBezSegment& second = *b.bSegRef();
    int kind = VLDCellContentIntersection::none;
    double aSplit = 0, bSplit = 0;
    // Ends that meet are tried before crossings, with split 0 for a segment's start and 1 for its
    // end. Only an end inside this cell counts, so the pair's other shared cells don't report it
    // again.
    if (cellBoxHolds(watchBox, first.start())) {
        if (cellPointsMeet(first.start(), second.start()))
            kind = VLDCellContentIntersection::endSnap, aSplit = 0, bSplit = 0;
        else if (cellPointsMeet(first.start(), second.end()))
            kind = VLDCellContentIntersection::endSnap, aSplit = 0, bSplit = 1;
    } else if (cellBoxHolds(watchBox, first.end())) {
        if (cellPointsMeet(first.end(), second.start()))
            kind = VLDCellContentIntersection::endSnap, aSplit = 1, bSplit = 0;
        else if (cellPointsMeet(first.end(), second.end()))
            kind = VLDCellContentIntersection::endSnap, aSplit = 1, bSplit = 1;
    }
    if (kind == VLDCellContentIntersection::none) {
        const bool firstLinear = first.isLinear(), secondLinear = second.isLinear();
        // The largest number of meetings taken as usable: one for two lines, two for a line and a
        // curve, four for two curves. If the search finds more, no crossing is recorded.
        const std::int64_t most = firstLinear && secondLinear ? 1 : firstLinear || secondLinear ? 2 : 4;
        // The splits live on the segments, which are shared by all records of a chain. They are
        // cleared before the search so that old ones aren't read, and again afterwards so that
        // none are left for the next pair.
        first.setSplitFractionsAlong({});
        second.setSplitFractionsAlong({});
        const platform::Ref<VLDIntersectionSpec> spec = platform::make<VLDIntersectionSpec>();
        first.findIntersections(second, kCellMatchLimit, &watchBox, *spec, false, true);
        const std::int64_t found = spec->intersectionCount();
        if (found >= 1 && found <= most && splitInBox(first, watchBox, &aSplit)) {
            // A crossing on a cell's edge has its two computed points a rounding apart, maybe on either
            // side: the first segment's point decides the cell, and the second's split there goes with it.
            bool haveB = splitInBox(second, watchBox, &bSplit) ||
                         splitNear(second, samplePoint(first, aSplit), &bSplit);
            if (!haveB && secondLinear) {
                // The straight finder may cut only the receiver: the other side's parameter is where the
                // crossing lies along its chord.
                bSplit = chordParameter(second, samplePoint(first, aSplit));
                // The nearest point on the chord may lie outside the cell, in which case the
                // meeting isn't recorded here.
                haveB = cellBoxHolds(watchBox, samplePoint(second, bSplit));
            }
            if (haveB) {
                bool crosses = true;
                if (firstLinear && secondLinear) {
                    // Two nearly parallel lines run along each other rather than across, so their
                    // common point is no crossing.
                    crosses = !anglesAreClose(chordAngle(first), chordAngle(second), kCellParallelAngle);
                } else if (found >= 2) {
                    // With two or more meetings a curve may only touch the other segment, so the
                    // tangents at this one decide. A single meeting involving a curve is accepted
                    // without this test.
                    double angleA = 0, angleB = 0;
                    first.tangentAtFractionAlong(aSplit, &angleA);
                    second.tangentAtFractionAlong(bSplit, &angleB);
                    crosses = !anglesAreClose(angleA, angleB, kCellParallelAngle);
                }
                if (crosses)
                    kind = VLDCellContentIntersection::crossing;
            }
        }
        first.setSplitFractionsAlong({});
        second.setSplitFractionsAlong({});
    }
    if (kind == VLDCellContentIntersection::none)
        return;
    // Each record gets the meeting seen from its own side, itself and its own split first, so
    // either can be used without knowing which was a.
    a.addIntersection({&a, &b, aSplit, bSplit, kind});
    b.addIntersection({&b, &a, bSplit, aSplit, kind});
}

void VLDPathCellMapAbstractFill::analyzeCell(std::uint32_t cell) {
    const Rect box = cellRect(cell);
    std::vector<std::unique_ptr<Record>>& contents = cells[cell].contents;
    // Thirty records make at most 30 * 29 / 2 = 435 pairs, which bounds the work in a crowded
    // cell. Later records get no intersections from it.
    const std::size_t n = std::min(contents.size(), kCellPairRecords);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            analyzeIntersections(*contents[i], *contents[j], box);
}

void VLDPathCellMapAbstractFill::analyzeCells() {
    for (std::uint32_t cell = 0; cell < cells.size(); ++cell) {
        if (cells[cell].contents.size() <= 1)
            continue;
        analyzeCell(cell);
        // Asked once for each cell with something to compare, so cancelling takes effect within
        // one cell's work.
        if (isCancelled())
            return;
    }
}

// Removes records from a loose end inwards until the chain is held by a meeting. The direction
// leads away from the end: 1 walks to previous records, 0 to next ones.
void VLDPathCellMapAbstractFill::trimLooseEnd(Record* record, int direction) {
    for (std::size_t guard = 0; record && guard <= cells.size(); ++guard) {
        const std::uint32_t cell = record->offsetToSelf();
        // Fetched before the removal below, which frees the record and its links.
        Record* neighbour = linkedNeighbour(*record, direction);
        std::vector<std::unique_ptr<Record>>& contents = cells[cell].contents;
        const std::size_t held = contents.size();
        // Intersections point at both records, so those in this cell are cleared before one of the
        // records goes; otherwise its partners would keep a pointer to freed memory.
        if (held > 1)
            for (const std::unique_ptr<Record>& other : contents)
                other->clearIntersections();
        removeRecord(cell, record);
        // With three or more held, at least two remain and may still meet, so their cleared
        // intersections are worked out again. With two held, the one left over has nothing to
        // meet.
        if (held >= 3)
            analyzeCell(cell);
        if (!neighbour)
            return;
        // Cuts the neighbour's link to the removed record, which makes the neighbour the new loose
        // end.
        if (direction == 1)
            neighbour->setOffsetToNext(kCellNotFound);
        else
            neighbour->setOffsetToPrevious(kCellNotFound);
        // Stops at a meeting only if the chain goes on behind it. A neighbour with a meeting but
        // no further record is removed too.
        if (neighbour->hasIntersection() && linkedNeighbour(*neighbour, direction))
            return;
        record = neighbour;
    }
}

void VLDPathCellMapAbstractFill::cleanLooseEnds() {
    for (std::uint32_t cell = 0; cell < cells.size(); ++cell) {
        // Trimming changes the vector being looped over, so after each trim the inner loop is left
        // and the cell is searched again from the start, until a pass trims nothing.
        for (bool trimmed = true; trimmed && !cells[cell].contents.empty();) {
            trimmed = false;
            for (const std::unique_ptr<Record>& held : cells[cell].contents) {
                Record* record = held.get();
                if (record->hasIntersection())
                    continue;
                // Without a next record the chain ends here and is trimmed backward; without a
                // previous one it starts here and is trimmed forward. Records linked on both sides
                // are left alone.
                if (record->offsetToNext() == kCellNotFound)
                    trimLooseEnd(record, 1);
                else if (record->offsetToPrevious() == kCellNotFound)
                    trimLooseEnd(record, 0);
                else
                    continue;
                trimmed = true;
                break;
            }
        }
    }
}

void VLDPathCellMapAbstractFill::analyze(const std::vector<VLDGraphicBSegs>& graphics) {
    for (const VLDGraphicBSegs& graphic : graphics) {
        loadGraphicBSegs(graphic);
        if (isCancelled())
            return;
    }
    // Has to come before the cells are analysed: it removes records without clearing
    // intersections, which would then point at freed ones.
    removeRedundantSegments();
    if (isCancelled())
        return;
    analyzeCells();
    if (isCancelled())
        return;
    // Has to come last. Before the meetings are known no record has an intersection, and each open
    // chain would be trimmed away from end to end.
    cleanLooseEnds();
}
