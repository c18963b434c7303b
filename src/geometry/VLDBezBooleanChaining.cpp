// Chaining: the kept pieces, each next one the nearest by either end, into a path.

#include "geometry/NearestEnds.h"
#include "geometry/VLDBezBoolean.h"
#include "geometry/VLDBezBooleanParts.h"
#include "geometry/VLDBezSegment.h"

#include <span>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

#pragma GCC visibility push(hidden)
namespace bezboolean {

namespace {

using nearest_ends::FoundEnd;
using nearest_ends::NearestEnds;

// How near the end found at a crossing must lie to the end the chaining goes on from: the least of the probe
// distances (kSideProbe), below which the two cuts of a clean crossing lie and well below the clearance
// (kClearInProbes of them) that keeps every other end away.
constexpr double kFollowReach = kSideProbe;

// What the chaining needs of a piece, for segment objects and for the boolean operation's kept pieces.
struct SegmentAccess {
    static Point start(const Ref<VLDBezSegment>& s) { return s->start(); }
    static Point end(const Ref<VLDBezSegment>& s) { return s->end(); }
    static bool curved(const Ref<VLDBezSegment>& s) { return s->curved(); }
    static void reverse(Ref<VLDBezSegment>& s) { s->reverseSegment(); }
    static void append(const Ref<VLDBezSegment>& s, BezierPath& path) { s->appendToPath(path); }
    static void flush(BezierPath&) {}
    static bool closeLines(BezierPath&) { return false; }
    // Segments name no crossings: every next one is searched for.
    static constexpr bool kFollows = false;
    static bool follow(std::size_t, bool, Point, FoundEnd&) { return false; }
    static void take(std::size_t) {}
};
// A kept piece is drawn as appendShapeToPath draws its shape, on a path that has its move already. The
// lines wait in the kept pieces' lines until something else is drawn or the path is asked its elements
// (flush): added together, the path's list is made its own and grown once rather than for every line.
struct KeptAccess {
    KeptPieces& kept;

    static Point start(const KeptPiece& s) { return s.start; }
    static Point end(const KeptPiece& s) { return s.end; }
    static bool curved(const KeptPiece& s) { return s.curve != kNoCurve; }
    void reverse(KeptPiece& s) const {
        std::swap(s.start, s.end);
        if (curved(s))
            kept.curves[s.curve] = kept.curves[s.curve].reversed();
    }
    void append(const KeptPiece& s, BezierPath& path) const {
        if (!curved(s)) {
            kept.lines.push_back(s.end);
            return;
        }
        flush(path);
        const platform::CubicBezier& c = kept.curves[s.curve];
        path.curveTo(c.p3, c.p1, c.p2);
    }
    void flush(BezierPath& path) const {
        path.linesTo(kept.lines);
        kept.lines.clear();
    }
    // flush followed by closePath, when lines wait: the path is grown once for them and the close.
    bool closeLines(BezierPath& path) const {
        if (kept.lines.empty())
            return false;
        path.linesToAndClose(kept.lines);
        kept.lines.clear();
        return true;
    }

    // The kept pieces may be followed across the crossings they name.
    static constexpr bool kFollows = true;

    // The nearest end to p, the end (turned: the start) of piece pending, when the crossing there tells it:
    // the nearest of the ends there not taken yet, ties going as NearestEnds breaks them. False when p lies
    // at no such crossing or none of its ends is left; then the chaining searches.
    bool follow(std::size_t pending, bool turned, Point p, FoundEnd& best) const {
        const KeptPiece& piece = kept.pieces[pending];
        const std::uint32_t crossing = turned ? piece.startCrossing : piece.endCrossing;
        if (crossing == kNoCrossing || kept.overfull)
            return false;
        bool any = false;
        for (const std::uint32_t end : kept.ends[crossing]) {
            if (end == kNoEnd || taken(end / 2))
                continue;
            const std::size_t other = end / 2;
            const bool atEnd = end % 2 == 1;
            // The ends as the chaining took them in: a piece not taken yet is not turned yet.
            const double d =
                nearest_ends::endDistance(p, atEnd ? kept.pieces[other].end : kept.pieces[other].start);
            if (!(d == d))
                return false;
            if (!any || nearest_ends::endBefore(d, other, atEnd, best))
                best = {other, atEnd, d}, any = true;
        }
        // The crossing's ends lie within the rounding of its point; any other end lies many probe distances
        // away (see KeptPieces::ends), so farther than this.
        return any && best.distance < kFollowReach;
    }
    // Which pieces the chaining has taken, none at its start.
    void takeNone(std::size_t pieces) const { kept.chained.assign(pieces, 0); }
    bool taken(std::size_t piece) const { return kept.chained[piece] != 0; }
    void take(std::size_t piece) const { kept.chained[piece] = 1; }
};

// The ends of the chaining, kept per thread between chainings as the boolean operation keeps its buffers.
// Handed out by a call of its own: in a shared library each naming of a thread's own variable costs a call
// to find it, which the compiler repeats at every use in the chaining's loop.
[[gnu::noinline]] NearestEnds& keptEnds() {
    thread_local NearestEnds ends;
    return ends;
}

// Chains the pieces, each next one the nearest by either end, into a path and empties the list. Where the
// pieces name the crossing they end at, the next is found there; the ends are filed for the search only
// when it is first needed. Flattened (see loadEdges).
template <class Access, class Piece>
[[gnu::flatten]] Ref<BezierPath> weld(std::vector<Piece>& pieces, const Access& access, bool* polygonResult,
                                      bool* trulyClosed) {
    bool polygon = true, closed = false;
    if (pieces.empty()) {
        if (polygonResult)
            *polygonResult = polygon;
        if (trulyClosed)
            *trulyClosed = closed;
        return nullptr;
    }
    Ref<BezierPath> path = BezierPath::path();
    // A move, one element per piece, a close and a move: the elements of one subpath; more subpaths grow
    // the path as they come.
    path->reserve(
        static_cast<int>(std::min<std::size_t>(pieces.size() + 3, std::numeric_limits<int>::max())));
    NearestEnds& left = keptEnds();
    // The last piece chained, turned to run on from the one before. As the last of a subpath it waits: a
    // straight one that returns to the start is replaced by the close. Pieces are turned where they lie,
    // since each is chained once.
    std::size_t pending = 0;
    bool turned = false;
    bool filed = false;
    // Files the ends of the pieces for the search, as they were taken in: the pending piece unturned. The
    // pieces chained so far are out.
    const auto file = [&] {
        left.resetWith(pieces.size(), [&](std::size_t i, bool atEnd) {
            return atEnd != (i == pending && turned) ? Access::end(pieces[i]) : Access::start(pieces[i]);
        });
        if constexpr (Access::kFollows) {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                if (access.taken(i))
                    left.remove(i);
            }
        }
        filed = true;
    };
    if constexpr (Access::kFollows)
        access.takeNone(pieces.size());
    else
        file();
    std::size_t remaining = pieces.size();
    const auto take = [&](std::size_t piece) {
        access.take(piece);
        if (filed)
            left.remove(piece);
        --remaining;
    };
    take(0);
    path->moveTo(Access::start(pieces.front()));
    Point subpathStart = Access::start(pieces.front());
    bool firstSubpath = true;
    if (Access::curved(pieces.front()))
        polygon = false;
    auto finishSubpath = [&] {
        const Piece& last = pieces[pending];
        const bool returns = distanceOf(Access::end(last), subpathStart) < kWeldChainReach;
        // A straight last piece is replaced by the close; lines waiting leave more than the move drawn.
        if (returns && !Access::curved(last) && access.closeLines(*path)) {
            if (firstSubpath)
                closed = true;
            return;
        }
        access.flush(*path);
        if (returns && path->elementCount() > 1) {
            if (Access::curved(last))
                access.append(last, *path);
            path->closePath();
            if (firstSubpath)
                closed = true;
        } else {
            access.append(last, *path);
            access.flush(*path);
        }
    };
    while (remaining > 0) {
        // The pending piece's end as the ends were taken in: its start when it was turned.
        const Point from = Access::end(pieces[pending]);
        NearestEnds::Found best{0, false, 0};
        if (!access.follow(pending, turned, from, best)) {
            if (!filed)
                file();
            best = left.nearest(from, 2 * pending + (turned ? 0 : 1));
        }
        Piece& next = pieces[best.piece];
        take(best.piece);
        if (best.distance >= kWeldChainReach) {
            polygon = false;
            finishSubpath();
            firstSubpath = false;
            path->moveTo(Access::start(next));
            subpathStart = Access::start(next);
        } else {
            access.append(pieces[pending], *path);
            if (Access::curved(next))
                polygon = false;
            if (best.atEnd)
                access.reverse(next);
        }
        pending = best.piece;
        turned = best.atEnd && best.distance < kWeldChainReach;
    }
    finishSubpath();
    pieces.clear();
    if (polygonResult)
        *polygonResult = polygon;
    if (trulyClosed)
        *trulyClosed = closed;
    return path;
}

} // namespace

Ref<BezierPath> weldKept(KeptPieces& kept) {
    kept.lines.clear();
    Ref<BezierPath> path = weld(kept.pieces, KeptAccess{kept}, nullptr, nullptr);
    kept.curves.clear();
    return path;
}

} // namespace bezboolean
#pragma GCC visibility pop

Ref<BezierPath> bezWeldSegments(std::vector<Ref<VLDBezSegment>>& segments, bool* polygonResult,
                                bool* trulyClosed) {
    return bezboolean::weld(segments, bezboolean::SegmentAccess{}, polygonResult, trulyClosed);
}
