// The bucket fill's press: the flood over the grid, the border it meets, the trace from meeting to
// meeting and the path made of the traced pieces.
#include "canvas/VLDPathCellMapAbstractFill.h"

#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cstddef>
#include <utility>

using platform::Point;
using platform::Ref;

namespace {

// One trace attempt gives up after this many steps.
constexpr int kTraceStepLimit = 2499;

// Whether the turned-to piece meets a further segment inside this same cell, ahead of its meeting with
// the corner in the walk's direction (0 along the segment, 1 back): that meeting is the next corner.
bool meetsAheadInCell(const VLDCellContentSegInfo& turn, const VLDCellContentSegInfo& corner, int direction) {
    const VLDCellContentIntersection* back = turn.intersectionWithSeg(corner);
    if (!back)
        return false;
    return std::any_of(turn.cellIntersections().begin(), turn.cellIntersections().end(),
                       [&](const VLDCellContentIntersection& meeting) {
                           if (!meeting.bContentSegInfo || meeting.bContentSegInfo->matches(corner))
                               return false;
                           return direction == 0 ? meeting.aSplit > back->aSplit
                                                 : meeting.aSplit < back->aSplit;
                       });
}

} // namespace

// ---- The flood

void VLDPathCellMapAbstractFill::floodCell(std::int64_t across, std::int64_t down,
                                           std::vector<std::pair<std::int64_t, std::int64_t>>& pending) {
    const bool rim =
        across <= 0 || down <= 0 || across >= std::int64_t{columns} - 1 || down >= std::int64_t{rows} - 1;
    if (across < 0 || down < 0 || across >= columns || down >= rows) {
        // Outside the analysed area: the region is open.
        escaped = true;
        return;
    }
    const auto cell = static_cast<std::uint32_t>(across + down * std::int64_t{columns});
    std::uint64_t& word = cells[cell].word;
    if (word & (kCellVisited | kCellBorder))
        return;
    if (word & kCellHoldsSegments) {
        markBorderOfCell(cell);
        return;
    }
    word |= kCellVisited;
    if (rim) {
        // The rim never holds segments: a region reaching it is open toward the edge of the area.
        escaped = true;
        return;
    }
    pending.emplace_back(across - 1, down);
    pending.emplace_back(across + 1, down);
    pending.emplace_back(across, down - 1);
    pending.emplace_back(across, down + 1);
}

void VLDPathCellMapAbstractFill::floodFillFromHitPoint(Point point) {
    // Pending cells wait in a list, so a region as large as the grid needs no deep nesting of calls.
    std::vector<std::pair<std::int64_t, std::int64_t>> pending{{columnOf(point.x), rowOf(point.y)}};
    while (!pending.empty() && !escaped) {
        const auto [across, down] = pending.back();
        pending.pop_back();
        floodCell(across, down, pending);
    }
}

void VLDPathCellMapAbstractFill::markBorderOfCell(std::uint32_t cell) {
    // Marking may not change the cell's records, but copy the keys: marking reads other cells.
    std::vector<Record*> keys;
    for (const std::unique_ptr<Record>& held : cells[cell].contents)
        keys.push_back(held.get());
    for (Record* key : keys)
        markBorderFrom(cell, *key);
}

void VLDPathCellMapAbstractFill::markBorderFrom(std::uint32_t start, const Record& key) {
    // Along the key's segment both ways from the cell the flood touched, up to and including the first
    // piece on each side that meets another segment.
    Record* touched = firstMatch(start, key);
    if (!touched || touched->floodFillBorder())
        return;
    markBorderPiece(*touched);
    // A piece alone in the touched cell, or one of the two pieces of a joint alone there, surely bounds
    // the region, and so does its outline on through joints of its segments up to the next crossing: near
    // a narrow tip the flood reaches no cell beside the last pieces, and the trace walks border pieces
    // only. A piece sharing the cell otherwise may lie beyond the one that bounds the region, so it is
    // followed only to its segment's first meeting.
    const std::size_t held = cells[start].contents.size();
    if (touched->isOutlineJoint()) {
        if (held == 2)
            markBorderAlong(touched, touched->cellIntersections().front().aSplit > 0.5 ? 1 : 0, true);
        return;
    }
    if (touched->hasIntersection())
        return;
    markBorderAlong(touched, 0, held == 1);
    markBorderAlong(touched, 1, held == 1);
}

void VLDPathCellMapAbstractFill::markBorderPiece(Record& piece) {
    cells[piece.offsetToSelf()].word |= kCellBorder;
    piece.setFloodFillBorder(true);
}

void VLDPathCellMapAbstractFill::markBorderAlong(Record* piece, int direction, bool throughJoints) {
    // Along the links, so a segment that passes a cell twice is followed piece by piece.
    for (std::size_t guard = 0; guard <= cells.size(); ++guard) {
        Record* next = linkedNeighbour(*piece, direction);
        if (!next && throughJoints && piece->isOutlineJoint()) {
            // On along the next segment of the outline, away from the joint.
            const VLDCellContentIntersection& joint = piece->cellIntersections().front();
            next = joint.bContentSegInfo;
            direction = joint.bSplit > 0.5 ? 1 : 0;
        }
        if (!next)
            return;
        // A joint already marked from a cell the flood touched still leads on to the next segment.
        const bool passJoint = throughJoints && next->isOutlineJoint();
        if (next->floodFillBorder() && !passJoint)
            return;
        markBorderPiece(*next);
        if (next->hasIntersection() && !passJoint)
            return;
        piece = next;
    }
}

// ---- The trace

bool VLDPathCellMapAbstractFill::findNodeFromCell(std::uint32_t* cell, Record** record, int direction) {
    const std::uint32_t startCell = *cell;
    std::size_t steps = std::size_t{columns} * rows;
    if (steps == 0)
        return false;
    for (;;) {
        for (Record* next = nextBorderCellRecord(**record, direction); next;
             next = nextBorderCellRecord(**record, direction)) {
            if (steps-- == 0)
                return false;
            *record = next;
            *cell = next->offsetToSelf();
        }
        if ((*record)->hasIntersection())
            return true;
        bool moved = false;
        for (Record* back = nextBorderCellRecord(**record, 1 - direction); back;
             back = nextBorderCellRecord(**record, 1 - direction)) {
            if (steps-- == 0)
                return false;
            moved = true;
            *record = back;
            *cell = back->offsetToSelf();
            if (*cell == startCell)
                return false;
            if (back->hasIntersection())
                return true;
        }
        if (!moved)
            return false;
    }
}

bool VLDPathCellMapAbstractFill::trace(int option) {
    if (++traceSteps > kTraceStepLimit || nodes.empty())
        return false;
    const std::size_t position = nodes.size() - 1;
    Record* corner = nodes.back();
    if (!corner->hasIntersection())
        return false;
    const std::vector<VLDCellContentIntersection>& meetings = corner->cellIntersections();
    const std::size_t count = meetings.size();
    const std::size_t k = static_cast<std::size_t>(option / 2);
    const int direction = option % 2;
    Record* turn = k < count ? meetings[k].bContentSegInfo : k == count ? corner : nullptr;

    bool success = false;
    if (turn && turn->floodFillBorder()) {
        Record* reached = turn;
        if (turn == corner || !meetsAheadInCell(*turn, *corner, direction)) {
            std::size_t guard = 0;
            do {
                reached = borderNeighbour(*reached, direction);
            } while (reached && !reached->hasIntersection() && ++guard <= cells.size());
        }
        if (reached && reached->hasIntersection()) {
            const std::uint32_t cell = reached->offsetToSelf();
            if (cell == nodes.front()->offsetToSelf()) {
                success = nodes.size() > 2 && reached->matches(*nodes.front());
                // Back at the first corner on a segment that meets it there: that meeting closes the loop.
                if (!success && nodes.size() > 2 && reached->intersectionWithSeg(*nodes.front())) {
                    nodes.push_back(reached);
                    success = true;
                }
            } else if (nodes.size() > 2 &&
                       std::any_of(nodes.begin() + 1, nodes.end() - 1,
                                   [cell](const Record* node) { return node->offsetToSelf() == cell; })) {
                success = false;
            } else {
                nodes.push_back(reached);
                success = trace(0);
                if (!success)
                    nodes.pop_back();
            }
        }
    }
    if (direction == 1 || success)
        return success;
    const bool backward = trace(option + 1);
    if (backward || k >= count)
        return backward;
    const std::size_t before = nodes.size();
    if (!trace(static_cast<int>(2 * k + 2)))
        return false;
    // Going on along the corner's own segment makes it no corner.
    if (k + 1 == count && before > 1 && nodes.size() > before)
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

bool VLDPathCellMapAbstractFill::loadNodeSegInfosWithOffset(std::uint32_t cell) {
    std::vector<Record*> keys;
    for (const std::unique_ptr<Record>& held : cells[cell].contents)
        keys.push_back(held.get());
    for (Record* key : keys) {
        if (!key->floodFillBorder())
            continue;
        for (const int direction : {1, 0}) {
            traceSteps = 0;
            std::uint32_t found = cell;
            Record* node = key;
            if (!findNodeFromCell(&found, &node, direction) || !node->hasIntersection())
                continue;
            nodes.assign(1, node);
            traceSteps = 0;
            if (trace(0))
                return true;
        }
    }
    return false;
}

Ref<platform::BezierPath> VLDPathCellMapAbstractFill::abstractPath() const {
    const std::size_t n = nodes.size();
    if (n < 2)
        return nullptr;
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    bool opened = false;
    for (std::size_t j = 0; j < n; ++j) {
        const Record* previous = nodes[j];
        const Record* current = nodes[(j + 1) % n];
        const Record* next = nodes[(j + 2) % n];
        const VLDCellContentIntersection* entry = previous->intersectionWithSeg(*current);
        double f = 0;
        if (entry) {
            f = entry->bSplit;
        } else {
            const Record* same = firstMatch(previous->offsetToSelf(), *current);
            entry = same && same->hasIntersection() ? &same->cellIntersections().front() : nullptr;
            f = entry ? entry->aSplit : 0;
        }
        const VLDCellContentIntersection* exit = current->intersectionWithSeg(*next);
        if (!exit && current->hasIntersection())
            exit = &current->cellIntersections().front();
        if (!exit || !entry)
            continue;
        const double h = exit->aSplit;
        Ref<VLDBezSegment> piece = platform::make<VLDBezSegment>();
        piece->loadFromSegment(*current->bSegRef());
        piece->setSplitFractionsAlong({});
        piece->addSplit(f);
        piece->addSplit(h);
        if (h < f)
            piece->reverseSegment();
        if (!(entry->cellIntersection == VLDCellContentIntersection::endSnap &&
              exit->cellIntersection == VLDCellContentIntersection::endSnap)) {
            const SegmentList pieces = piece->splitAtFractions();
            if (pieces.size() == 1)
                piece = pieces[0];
            else if (pieces.size() == 2)
                piece = (h > f && f < 1 - h) || (f > 1 - h && h < f) ? pieces[0] : pieces[1];
            else if (pieces.size() == 3)
                piece = pieces[1];
        }
        if (!opened) {
            path->moveTo(piece->start());
            opened = true;
        }
        if (piece->curved())
            path->curveTo(piece->end(), piece->control1(), piece->control2());
        else
            path->lineTo(piece->end());
    }
    if (!opened)
        return nullptr;
    path->closePath();
    return path;
}

Ref<platform::BezierPath> VLDPathCellMapAbstractFill::assembleAbstractFillPath() {
    if (escaped)
        return nullptr;
    for (std::uint32_t cell = columns + 1; cell < cells.size(); ++cell) {
        if (!(cells[cell].word & kCellBorder))
            continue;
        if (!loadNodeSegInfosWithOffset(cell))
            return nullptr;
        return abstractPath();
    }
    return nullptr;
}

Ref<platform::BezierPath> VLDPathCellMapAbstractFill::abstractPathWithHitPoint(Point point) {
    if (flooded)
        return nullptr;
    flooded = true;
    floodFillFromHitPoint(point);
    return assembleAbstractFillPath();
}
