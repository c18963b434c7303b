#pragma once

// The nearest free end among the ends of pieces being chained into a path: cells around the point first, a
// tree of boxes (made when first needed) when none lies near. Ties go as a walk along the pieces in order
// would decide them: the earlier piece, and of one piece its start.

#include "geometry/VLDBezBoolean.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// Hidden from the library's exports, so that the chaining loops inline these calls.
#pragma GCC visibility push(hidden)
namespace nearest_ends {

using platform::Point;

// distanceBetweenPoints, inline: asked of every end looked at.
inline double endDistance(Point a, Point b) {
    const Point d = b - a;
    return std::sqrt(dot(d, d));
}

// A found end of a piece, and how far it lies from the point asked about.
struct FoundEnd {
    std::size_t piece;
    bool atEnd;
    double distance;
};

// Whether an end at distance d comes before the best so far. Ties go as a walk along the list in order
// would decide them: the earlier piece, and of one piece its start.
inline bool endBefore(double d, std::size_t piece, bool atEnd, const FoundEnd& best) {
    if (d != best.distance)
        return d < best.distance;
    return piece != best.piece ? piece < best.piece : (!atEnd && best.atEnd);
}

// The ends of pieces in a tree of boxes, so that the nearest end is found by looking at the few boxes near
// the point rather than at every piece.
class EndTree {
public:
    using Found = FoundEnd;

    // Starts again with the ends of these pieces (start and end of each piece in turn), keeping the
    // buffers; the pieces marked gone are out already.
    void reset(std::span<const Point> points, std::span<const char> gone) {
        ends_.clear(), nodes.clear();
        positionOf.resize(points.size());
        for (std::size_t k = 0; k < points.size(); ++k)
            ends_.push_back({points[k], k / 2, k % 2 == 1, true});
        build(0, ends_.size());
        for (std::size_t k = 0; k < ends_.size(); ++k)
            positionOf[2 * ends_[k].piece + (ends_[k].atEnd ? 1 : 0)] = k;
        for (std::size_t piece = 0; piece < gone.size(); ++piece) {
            if (gone[piece])
                remove(piece);
        }
    }

    // Takes the piece out: neither of its ends is found again. The boxes on the way shrink to the ends
    // still in them: ends taken nearest first leave an emptied region that grows, and boxes still spanning
    // it would each be searched by every look-up along its edge.
    void remove(std::size_t piece) {
        for (const std::size_t k : {positionOf[2 * piece], positionOf[2 * piece + 1]}) {
            ends_[k].alive = false;
            std::size_t path[kMaxDepth];
            std::size_t depth = 0;
            std::size_t node = 0;
            while (true) {
                --nodes[node].alive;
                path[depth++] = node;
                if (nodes[node].first == kLeaf)
                    break;
                node = k < nodes[nodes[node].first].hi ? nodes[node].first : nodes[node].first + 1;
            }
            boundAliveEnds(nodes[path[--depth]]);
            while (depth > 0) {
                Node& n = nodes[path[--depth]];
                const Node &a = nodes[n.first], &b = nodes[n.first + 1];
                n.x0 = std::min(a.x0, b.x0), n.y0 = std::min(a.y0, b.y0);
                n.x1 = std::max(a.x1, b.x1), n.y1 = std::max(a.y1, b.y1);
                n.firstPiece = std::min(a.firstPiece, b.firstPiece);
            }
        }
    }

    // The end nearest to p, when any distance can be told.
    bool nearest(Point p, Found& best) const {
        best = {0, false, std::numeric_limits<double>::infinity()};
        bool any = false;
        double bestSquared = std::numeric_limits<double>::infinity();
        search(0, p, best, bestSquared, any);
        return any;
    }

private:
    static constexpr std::size_t kLeafSize = 8;
    static constexpr std::size_t kLeaf = 0;
    // Halving ranges of ends down to leaves: deeper than any list of ends memory holds.
    static constexpr std::size_t kMaxDepth = 64;

    struct End {
        Point p;
        std::size_t piece;
        bool atEnd;
        bool alive;
    };
    // A box of ends[lo, hi); its children are nodes first and first + 1 (first is kLeaf for a leaf, since
    // the root is never a child). The earliest piece of its ends still in it tells ties apart.
    struct Node {
        double x0, y0, x1, y1;
        std::size_t lo, hi;
        std::size_t first;
        std::size_t alive;
        std::size_t firstPiece = kNoPiece;
    };
    static constexpr std::size_t kNoPiece = std::numeric_limits<std::size_t>::max();

    // A leaf's box around its ends still in it (none: a box that holds nothing).
    void boundAliveEnds(Node& leaf) const {
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        std::size_t firstPiece = kNoPiece;
        for (std::size_t k = leaf.lo; k < leaf.hi; ++k) {
            if (!ends_[k].alive)
                continue;
            const Point p = ends_[k].p;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            firstPiece = std::min(firstPiece, ends_[k].piece);
        }
        leaf.x0 = x0, leaf.y0 = y0, leaf.x1 = x1, leaf.y1 = y1;
        leaf.firstPiece = firstPiece;
    }

    void build(std::size_t lo, std::size_t hi) {
        const std::size_t index = nodes.size();
        nodes.push_back({INFINITY, INFINITY, -INFINITY, -INFINITY, lo, hi, kLeaf, hi - lo});
        buildBelow(index);
    }

    void buildBelow(std::size_t index) {
        const std::size_t lo = nodes[index].lo, hi = nodes[index].hi;
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        std::size_t firstPiece = kNoPiece;
        for (std::size_t k = lo; k < hi; ++k) {
            const Point p = ends_[k].p;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            firstPiece = std::min(firstPiece, ends_[k].piece);
        }
        nodes[index].x0 = x0, nodes[index].y0 = y0, nodes[index].x1 = x1, nodes[index].y1 = y1;
        nodes[index].firstPiece = firstPiece;
        if (hi - lo <= kLeafSize)
            return;
        const std::size_t middle = lo + (hi - lo) / 2;
        const bool alongX = !(y1 - y0 > x1 - x0);
        std::nth_element(
            ends_.begin() + static_cast<std::ptrdiff_t>(lo),
            ends_.begin() + static_cast<std::ptrdiff_t>(middle),
            ends_.begin() + static_cast<std::ptrdiff_t>(hi),
            [alongX](const End& a, const End& b) { return alongX ? a.p.x < b.p.x : a.p.y < b.p.y; });
        const std::size_t first = nodes.size();
        nodes[index].first = first;
        nodes.push_back({0, 0, 0, 0, lo, middle, kLeaf, middle - lo});
        nodes.push_back({0, 0, 0, 0, middle, hi, kLeaf, hi - middle});
        buildBelow(first);
        buildBelow(first + 1);
    }

    // The square of a distance told apart along each axis. Boxes and ends both use it, so that a box's
    // square is never more than that of an end in it: each step rounds alike and only grows with its
    // inputs.
    static double squaredOf(double dx, double dy) { return dx * dx + dy * dy; }

    // The square of the least distance from p to the node's box (0 inside).
    static double squaredReachOf(const Node& n, Point p) {
        return squaredOf(std::max({n.x0 - p.x, 0.0, p.x - n.x1}), std::max({n.y0 - p.y, 0.0, p.y - n.y1}));
    }

    void search(std::size_t index, Point p, Found& best, double& bestSquared, bool& any) const {
        const Node& n = nodes[index];
        const double reach = squaredReachOf(n, p);
        // A box farther than the best so far holds nothing nearer; one as far may hold an earlier piece.
        if (n.alive == 0 || reach > best.distance * best.distance * (1 + kBoxRounding))
            return;
        // Every end of a box reaching no nearer than the best lies at least as far, and one of a later
        // piece loses a tie: many ends in one place are not each looked at.
        if (any && n.firstPiece > best.piece && reach >= bestSquared)
            return;
        if (n.first == kLeaf) {
            for (std::size_t k = n.lo; k < n.hi; ++k) {
                const End& e = ends_[k];
                if (!e.alive)
                    continue;
                // Surely farther than the best, told without the root: most ends looked at are.
                const double squared = squaredOf(std::fabs(e.p.x - p.x), std::fabs(e.p.y - p.y));
                if (any && squared > best.distance * best.distance * (1 + kSquareRounding))
                    continue;
                const double d = std::sqrt(squared);
                if (!(d == d))
                    continue;
                if (!any || endBefore(d, e.piece, e.atEnd, best))
                    best = {e.piece, e.atEnd, d}, bestSquared = squared, any = true;
            }
            return;
        }
        // The nearer box first; of two as near, the one holding the earlier piece.
        const std::size_t a = n.first, b = n.first + 1;
        const double ra = squaredReachOf(nodes[a], p), rb = squaredReachOf(nodes[b], p);
        const bool aFirst = ra < rb || (ra == rb && nodes[a].firstPiece <= nodes[b].firstPiece);
        search(aFirst ? a : b, p, best, bestSquared, any);
        search(aFirst ? b : a, p, best, bestSquared, any);
    }

    // Slack on a box's square against the best's: worked out as an end's is, a box's square is never larger
    // than that of an end in it, and the slack covers squaring the best's root again.
    static constexpr double kBoxRounding = 1e-12;
    // A square this much larger than the best's has a root that rounds above the best's.
    static constexpr double kSquareRounding = 1e-14;

    std::vector<End> ends_;
    std::vector<std::size_t> positionOf;
    std::vector<Node> nodes;
};

// The ends of pieces in square cells, about one end to a cell, hashed by cell. The nearest end is looked
// for in rings of cells around the point; most pieces go on from an end at or next to their own end,
// found here in a few steps. Only when the rings near the point hold nothing within the chaining's reach
// (the start of a new subpath) is the tree asked.
class EndGrid {
public:
    // Starts again with these ends, keeping the buffers; false when the ends are too spread out for cells.
    bool reset(std::span<const Point> points) {
        if (points.empty())
            return false;
        // About one end to a cell if the ends were spread over their box; the ends of pieces along outlines
        // crowd along lines, so the cells are no larger than a quarter of a piece's length: a cell then holds
        // little more than the ends that meet there. The box and the lengths are found in one pass.
        double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
        const auto hold = [&](Point p) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        };
        double along = 0;
        for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
            hold(points[k]), hold(points[k + 1]);
            along += std::fabs(points[k + 1].x - points[k].x) + std::fabs(points[k + 1].y - points[k].y);
        }
        // The ends come two to a piece.
        if (points.size() % 2 != 0)
            hold(points.back());
        along /= static_cast<double>(points.size() / 2);
        const double spread = std::sqrt((x1 - x0) * (y1 - y0) / static_cast<double>(points.size()));
        const double side = along > 0 ? std::min(spread, along / 4) : spread;
        const double wanted = std::max(
            {side, (x1 - x0) / kMaxCellsAcross, (y1 - y0) / kMaxCellsAcross, kWeldChainReach / 4096});
        if (!std::isfinite(wanted))
            return false;
        // A power of two, so that the cell of a coordinate is found without rounding.
        cell = std::exp2(std::ceil(std::log2(wanted)));
        inverse = 1 / cell;
        // Slots for twice as many cells as there are ends meeting in pairs, as the ends of pieces chained
        // into outlines mostly do; when more cells are taken than half the slots, the ends go into a table
        // twice as large, so that a look-up still meets an empty slot soon.
        std::size_t size = 16;
        while (size < points.size())
            size *= 2;
        // The cells' keys are found once, for every size of table tried.
        keys.resize(points.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            const auto at = cellOf(points[k]);
            if (!at)
                return false;
            keys[k] = keyOf(at->first, at->second);
        }
        // Every end's links are written before any is read.
        next.resize(points.size());
        previous.resize(points.size());
        slotOfEnd.resize(points.size());
        while (!fillSlots(size))
            size *= 2;
        return true;
    }

    // Takes the end out of its cell's ring: ends taken are not looked at again, so that many ends in one
    // place are not each passed over by every look-up there.
    void remove(std::size_t end) {
        const auto k = static_cast<std::uint32_t>(end);
        Slot& slot = slots[slotOfEnd[k]];
        if (next[k] == k) {
            slot.head = kNone;
            return;
        }
        next[previous[k]] = next[k];
        previous[next[k]] = previous[k];
        if (slot.head == k)
            slot.head = next[k];
    }

    // The nearest end closer to p than the chaining's reach, of the pieces not gone; false when the rings
    // of cells near p hold none. known is the place of the end that should lie at p: when it does, the ends
    // of its cell are reached from it, without looking for the cell in the table.
    bool nearestWithin(Point p, std::size_t known, std::span<const Point> points, std::span<const char> gone,
                       FoundEnd& best) const {
        // The known end's cell was found as the ends were filed: its key gives it back without rounding p
        // again.
        const bool atKnown = known < next.size() && points[known] == p;
        std::pair<std::int64_t, std::int64_t> at;
        if (atKnown) {
            at = cellOfKey(keys[known]);
        } else {
            const auto found = cellOf(p);
            if (!found)
                return false;
            at = *found;
        }
        // A known end taken already is out of its ring: the ring is entered from its cell's slot.
        const std::uint32_t first = atKnown && !gone[known / 2] ? static_cast<std::uint32_t>(known)
                                                                : firstEndIn(keyOf(at.first, at.second));
        // How far p lies inside its own cell.
        const double left = p.x - static_cast<double>(at.first) * cell,
                     top = p.y - static_cast<double>(at.second) * cell;
        const double inside = std::max(0.0, std::min({left, cell - left, top, cell - top}));
        bool any = false;
        visitFrom(first, p, points, gone, best, any, first != known);
        for (std::int64_t ring = 0; ring <= kRings; ++ring) {
            // The ring's cells; its own cell, the first ring, is visited already.
            for (std::int64_t dx = -ring; ring > 0 && dx <= ring; ++dx) {
                const bool edgeColumn = dx == -ring || dx == ring;
                for (std::int64_t dy = -ring; dy <= ring; dy += edgeColumn ? 1 : 2 * ring)
                    visitFrom(firstEndIn(keyOf(at.first + dx, at.second + dy)), p, points, gone, best, any,
                              false);
            }
            // Every end in a farther ring lies at least this far away.
            const double beyond = (static_cast<double>(ring) * cell + inside) * (1 - 1e-12);
            if (any && best.distance < beyond)
                return true;
            if (beyond >= kWeldChainReach)
                return false;
        }
        return false;
    }

private:
    static constexpr std::uint64_t kEmpty = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    // Cells are numbered within this many either side of the origin, and a row holds at most this many.
    static constexpr double kCellRange = 1 << 30;
    static constexpr double kMaxCellsAcross = 1 << 20;
    // The rings of cells looked at around a point before the tree is asked.
    static constexpr std::int64_t kRings = 3;

    // Looks at the ends of one cell, from any of them round its ring. From the ring's head they come in
    // their order, so that once an end lies at p itself none after it can come first: copies piled in one
    // place are not each looked at by every look-up there.
    void visitFrom(std::uint32_t first, Point p, std::span<const Point> points, std::span<const char> gone,
                   FoundEnd& best, bool& any, bool fromHead) const {
        if (first == kNone)
            return;
        std::uint32_t k = first;
        do {
            const std::size_t piece = k / 2;
            if (!gone[piece]) {
                const double d = endDistance(p, points[k]);
                if (d < kWeldChainReach && (!any || endBefore(d, piece, k % 2 == 1, best)))
                    best = {piece, k % 2 == 1, d}, any = true;
                if (fromHead && any && best.distance == 0)
                    return;
            }
            k = next[k];
        } while (k != first);
    }

    std::optional<std::pair<std::int64_t, std::int64_t>> cellOf(Point p) const {
        // The cell's row and column, rounded down, numbered within kCellRange either side of the origin
        // (strictly); not numbers fall outside.
        const double x = p.x * inverse, y = p.y * inverse;
        if (!(x >= 1 - kCellRange && x < kCellRange && y >= 1 - kCellRange && y < kCellRange))
            return std::nullopt;
        const auto down = [](double v) {
            const auto whole = static_cast<std::int64_t>(v);
            return static_cast<double>(whole) > v ? whole - 1 : whole;
        };
        return std::pair{down(x), down(y)};
    }
    // The row and column that keyOf packed.
    static std::pair<std::int64_t, std::int64_t> cellOfKey(std::uint64_t key) {
        return {static_cast<std::int64_t>(key >> 32) - (std::int64_t{1} << 31),
                static_cast<std::int64_t>(key & 0xFFFFFFFFu) - (std::int64_t{1} << 31)};
    }
    static std::uint64_t keyOf(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x + (std::int64_t{1} << 31)) << 32) |
               static_cast<std::uint64_t>(y + (std::int64_t{1} << 31));
    }
    // The top bits of the product, which every bit of the key stirs: the low bits hang on the row alone.
    std::size_t firstSlot(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
    }
    // How many ends ahead the slot of an end is fetched: the slots of ends that follow each other lie
    // anywhere in the table, and looked up one after another each waited for memory.
    static constexpr std::size_t kFetchAhead = 8;
    // Puts the ends into a table of size slots; false when it takes more cells than half the slots.
    bool fillSlots(std::size_t size) {
        mask = size - 1;
        shift = 64 - static_cast<int>(std::bit_width(mask));
        slots.assign(size, Slot{});
        std::size_t taken = 0;
        // A piece's end and the next piece's start mostly meet in one cell: its slot is looked up once.
        std::uint64_t lastKey = kEmpty;
        std::size_t lastSlot = 0;
        const std::size_t count = keys.size();
        for (std::size_t k = 0; k < count; ++k) {
            if (k + kFetchAhead < count)
                __builtin_prefetch(&slots[firstSlot(keys[k + kFetchAhead])], 1);
            const std::uint64_t key = keys[k];
            if (key != lastKey)
                lastKey = key, lastSlot = slotFor(key);
            Slot& slot = slots[lastSlot];
            const auto end = static_cast<std::uint32_t>(k);
            slotOfEnd[end] = lastSlot;
            if (slot.head != kNone) {
                // After the ring's last end: a ring lists its ends in their order, from its head.
                const std::uint32_t last = previous[slot.head];
                next[last] = end, previous[end] = last;
                next[end] = slot.head, previous[slot.head] = end;
            } else {
                if (++taken > size / 2)
                    return false;
                slot.head = next[end] = previous[end] = end;
            }
        }
        return true;
    }
    // The key's slot, taken when it is new.
    std::size_t slotFor(std::uint64_t key) {
        std::size_t slot = firstSlot(key);
        while (slots[slot].key != key && slots[slot].key != kEmpty)
            slot = (slot + 1) & mask;
        slots[slot].key = key;
        return slot;
    }
    // The first end in the key's cell; kNone when none lies there.
    std::uint32_t firstEndIn(std::uint64_t key) const {
        for (std::size_t slot = firstSlot(key);; slot = (slot + 1) & mask) {
            if (slots[slot].key == key)
                return slots[slot].head;
            if (slots[slot].key == kEmpty)
                return kNone;
        }
    }

    double cell = 1;
    // 1 / cell, exactly: a coordinate times it is the coordinate over cell, rounded the same.
    double inverse = 1;
    std::size_t mask = 0;
    // 64 less the bits of a slot's number.
    int shift = 63;
    // A cell's key and its first end, side by side: a look-up reads one place.
    struct Slot {
        std::uint64_t key = kEmpty;
        std::uint32_t head = kNone;
    };
    std::vector<Slot> slots;
    // The key of each end's cell.
    std::vector<std::uint64_t> keys;
    // The ends of a cell in a ring: each links to the next, the last back to the first, and back to the one
    // before; and the slot of each end's cell.
    std::vector<std::uint32_t> next;
    std::vector<std::uint32_t> previous;
    std::vector<std::size_t> slotOfEnd;
};

// The ends of the pieces that the chaining has not taken yet. The nearest is looked for among the cells
// around the point first, and in the tree of boxes (made when first needed) when none lies within reach.
class NearestEnds {
public:
    using Found = FoundEnd;

    // Starts again with these pieces (start and end of each, in list order), keeping the buffers.
    template <class Access, class Piece> void reset(std::span<const Piece> pieces) {
        resetWith(pieces.size(), [&](std::size_t i, bool atEnd) {
            return atEnd ? Access::end(pieces[i]) : Access::start(pieces[i]);
        });
    }
    // The same for count pieces whose ends endOf(piece, atEnd) gives.
    template <class EndOf> void resetWith(std::size_t count, EndOf endOf) {
        points.resize(2 * count);
        for (std::size_t i = 0; i < count; ++i)
            points[2 * i] = endOf(i, false), points[2 * i + 1] = endOf(i, true);
        gone.assign(count, 0);
        remaining = count;
        firstAlive = 0;
        treeMade = false;
        scanned = count <= kScannedPieces;
        gridUsable = !scanned && points.size() < kNone && grid.reset(points);
    }

    bool empty() const { return remaining == 0; }
    // The first piece not taken out yet. Moved on only when asked: the chaining takes out every piece but
    // asks this only where no distance can be told.
    std::size_t firstLeft() {
        while (firstAlive < gone.size() && gone[firstAlive])
            ++firstAlive;
        return firstAlive;
    }

    // Takes the piece out: neither of its ends is found again.
    void remove(std::size_t piece) {
        gone[piece] = 1;
        if (gridUsable)
            grid.remove(2 * piece), grid.remove(2 * piece + 1);
        if (treeMade)
            tree.remove(piece);
        --remaining;
    }

    // The end nearest to p; the first piece left, at its start, when no distance can be told. known is the
    // place of the end that should lie at p (2 × piece + 1 for a piece's end).
    Found nearest(Point p, std::size_t known) {
        // Every way out returns best itself, which is then found where the caller keeps it: a copy of it
        // was read back whole just after being written in parts, which stalled every step of the chaining.
        Found best{0, false, std::numeric_limits<double>::infinity()};
        if (scanned) {
            best = nearestOfAll(p);
            return best;
        }
        if (gridUsable && grid.nearestWithin(p, known, points, gone, best))
            return best;
        if (!treeMade) {
            tree.reset(points, gone);
            treeMade = true;
        }
        if (!tree.nearest(p, best))
            best = {firstLeft(), false, std::numeric_limits<double>::infinity()};
        return best;
    }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::uint32_t>::max();
    // Up to this many pieces, every end left is looked at: cheaper than filling the cells, which most
    // operations (a few pieces) would pay for a handful of questions.
    static constexpr std::size_t kScannedPieces = 16;
    // Sums of squares further apart than this factor have roots that round apart too.
    static constexpr double kRootOrder = 1 + 1e-12;

    // The end nearest to p of all left, as the cells and the tree tell it: ends at a distance that is not a
    // number are passed over, ties go to the earlier piece and to its start.
    Found nearestOfAll(Point p) {
        Found best{firstLeft(), false, std::numeric_limits<double>::infinity()};
        bool any = false;
        double bestSquared = 0;
        // The pieces before the first left are all taken out; each piece's two ends in turn.
        for (std::size_t piece = firstAlive; piece < gone.size(); ++piece) {
            if (gone[piece])
                continue;
            for (std::size_t k = 2 * piece; k < 2 * piece + 2; ++k) {
                const Point d = points[k] - p;
                const double squared = dot(d, d);
                // A sum of squares this far above the best one's has the larger root however both round,
                // so it cannot come first: passed over without the root.
                if (any && squared > bestSquared * kRootOrder)
                    continue;
                const double distance = std::sqrt(squared);
                if (distance == distance && (!any || endBefore(distance, piece, k % 2 == 1, best)))
                    best = {piece, k % 2 == 1, distance}, any = true, bestSquared = squared;
            }
        }
        return best;
    }

    std::vector<Point> points;
    std::vector<char> gone;
    EndGrid grid;
    EndTree tree;
    bool scanned = false;
    bool gridUsable = false;
    bool treeMade = false;
    std::size_t remaining = 0;
    std::size_t firstAlive = 0;
};

} // namespace nearest_ends
#pragma GCC visibility pop
