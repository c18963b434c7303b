#pragma once

// Classification: which pieces of both outlines, cut at their crossings, bound the common region.

#include "geometry/VLDBezBooleanParts.h"
#include "geometry/VLDBezBooleanRegion.h"
#include "geometry/VLDBezBooleanSplitTable.h"

#include <array>
#include <span>

#pragma GCC visibility push(hidden)
namespace bezboolean {

constexpr std::uint32_t kNoPiece = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kNoSides = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kNoCut = std::numeric_limits<std::uint32_t>::max();

// Where a piece lies, kept apart from its flags (Candidate), so that the walks over the pieces read little
// more than their flags. Its start is not kept: a piece starts where the piece before it on its edge ends,
// or the first at the edge's start (see PieceSorter::startOf), so that a piece takes 32 bytes here.
struct PieceEnds {
    Point end;
    // Where the piece ends, as a fraction of its edge.
    double to = 1;
    // Where the points of a curved piece are kept.
    std::uint32_t curveAt = 0;
    // Where the sides of a piece probed in both outlines are kept, from the first walk to the next: asked of
    // the few probed pieces only, so kept here rather than among the flags that every walk reads.
    std::uint32_t sidesAt = kNoSides;
};
static_assert(sizeof(PieceEnds) <= 32, "the pieces of large outlines are bound by the memory they take");

// A piece of an edge that may bound the common region; the whole edge when it was not cut.
struct Candidate {
    // The split of the cut where the piece ends, kNoCut at the edge's end (kNoSplit as splitAt tells it).
    // Held in 32 bits, as every index here, so that a piece takes 24 bytes: the walks over the pieces of
    // large outlines are bound by the memory they read.
    std::uint32_t cutSplit = kNoCut;
    std::uint32_t edgeIndex = 0;
    // For a piece told from the one before it across a crossing: the other outline's plain piece that ends
    // at the crossing, whose sides tell whether the other's inside changes there.
    std::uint32_t partner = kNoPiece;
    bool curved = false;
    // Whether the piece has a direction at its middle, so that its sides can be probed.
    bool directed = true;
    // Plain: on an edge that is not crowded, clear of the edges next to its own. A plain piece after a plain
    // one is told from it rather than probed.
    bool plain = false;
    // Plain in its own outline: as plain, but on an edge that only the other outline crowds. Its sides in
    // its own outline are told from the piece before it when that one is plain in its own outline too.
    bool plainOwn = false;
    bool probedOwn = false;
    bool probedOther = false;
    // Of a piece probed in the other outline: whether it lies so far beyond the other's box, or within a
    // rectangle's, that every probe of it would be settled there at once, so that it takes that answer (kept
    // in both of inOther) without being asked (settledBy); or whether it lies across a rectangle's edge, its
    // sides settled apart (settledAcross), their answers differing in inOther.
    bool settledOther = false;
    // Whether each side lies inside the piece's own outline.
    bool ownLeft = false;
    bool ownRight = false;
    // What the other outline answers for the piece's probes (one or two).
    std::array<bool, 2> inOther{};
    // Whether the other outline answers two probes (both sides) rather than one. A flag rather than a count:
    // a write through a byte-sized number may alias anything, so the walks would reload their bounds.
    bool twoOther = false;

    std::size_t splitAt() const { return cutSplit == kNoCut ? kNoSplit : cutSplit; }
};
static_assert(sizeof(Candidate) <= 24, "the walks over the pieces read them whole");

// Sorts the pieces of both outlines into those that bound the common region. The side of a piece inside
// its own outline must lie in the other; a piece of the second path must in addition lie off the first's
// outline, so an edge the two share is kept once, from the first path.
//
// Along a subpath the answers change only where something crosses or comes near, so only some pieces are
// probed: every piece that is not plain and the first of each run of plain pieces. A plain piece after a
// plain one has the sides of the one before, and lies in the other outline as the one before does, unless a
// crossing parts them, where that answer turns if the other outline's piece at the crossing has its inside
// on one side only. The probes are asked in two walks along the outlines: the first's sides of its own
// pieces together with both sides of the second's pieces; the second's own sides together with what the
// first's pieces ask of it. Only where the second's subpaths overlap are the middles of some of its pieces
// asked of the first in a third.
class PieceSorter {
public:
    // One sorter serves every operation on its thread, keeping its buffers. Each walk over the pieces is
    // flattened (see loadEdges), the sort itself not: flattened whole it made some 70 KB of code, more than
    // the instruction cache holds, which small operations paid for on every call.
    void sort(Region& firstRegion, Region& secondRegion, Margins operationMargins,
              const std::vector<Edge>& edgesA, const std::vector<Edge>& edgesB,
              const CrossingRecords& records, KeptPieces& out);

private:
    // The pieces of one outline in order along its subpaths, where each edge's and each subpath's pieces
    // start (with the end last).
    struct Pieces {
        // The edges the pieces were cut from.
        const std::vector<Edge>* edges = nullptr;
        std::vector<Candidate> pieces;
        std::vector<PieceEnds> ends;
        std::vector<platform::CubicBezier> curves;
        std::vector<std::size_t> firstOfEdge;
        std::vector<std::size_t> subpathStarts;
        // The pieces probed in the other outline, in order.
        std::vector<std::uint32_t> probedInOther;
    };

    // One walk round each subpath, from its first probed piece to the piece before it: take(piece) for each
    // probed piece and tell(piece, what the piece before it holds) for the others, each giving what the
    // piece then holds. That is carried from piece to piece rather than read back from the one before, so
    // that no step waits on the store of the step before. The probed pieces of a subpath all lie from its
    // first probed one on, so they are taken in the order of the pieces, which is the order their probes
    // were asked in. A subpath without a probed piece is left as it is. done(piece) follows for each piece
    // once what it holds is final, in the order of the pieces: at once where a subpath's first piece is
    // probed, as most are, so that the piece is still at hand; else once its subpath is walked.
    template <class Probed, class Take, class Tell, class Done>
    static void walkSubpaths(Pieces& own, Probed probed, Take take, Tell tell, Done done);

    // Marks the plain pieces of edge i (from first on, the last pieces made): on an edge that is not
    // crowded, with a direction, between straight edges, the middle clear of both. A piece of a tame curve is
    // plain in its own outline when its middle is clear of the edges next to its own, and plain when in
    // addition its curve is not crowded and the stretches where the other outline comes near leave it
    // clear.
    void markPlain(const std::vector<Edge>& edges, std::size_t i, Pieces& own, std::size_t first) const;

    // markPlain for the pieces of a straight edge. Whether the edge lies between straight edges and what
    // their clearance needs are settled once for all its pieces.
    static void markPlainStraight(const Edge& edge, const Edge& before, const Edge& after, Pieces& own,
                                  std::size_t first, double clear);

    // markPlain for the pieces of a curve.
    void markPlainCurved(const Edge& edge, const Edge& before, const Edge& after, Pieces& own,
                         std::size_t first, double clear) const;

    // Unmarks the plain pieces (begin to end, of one curve) that the stretch reaches, but for those beside
    // its crossing whose middle it leaves clear: the probes of those see the one crossing between them.
    static void unmarkNear(const NearStretch& stretch, Pieces& own, std::size_t begin, std::size_t end);

    // Whether p lies at least clear from the edge: from a straight one as clearOf tells, from a curve when it
    // lies twice as far from the box of its control points.
    static bool clearOfAny(Point p, const Edge& edge, double clear);

    // Whether points lie at least clear from a straight edge. A point twice as far from the box of the
    // edge's ends is clear however the nearest point's rounding falls: that rounding is far below the probes.
    // The box is found once for the many pieces asked about.
    struct Clearance {
        Point a, b;
        double x0, x1, y0, y1;
        double clear;
        // The box widened by twice clear: a point beyond it along either axis is that far from the box, which
        // the test below would find clear too, or else find the point clear by the nearest point: rounding
        // cannot bring a point so far within clear of the edge.
        double farX0, farX1, farY0, farY1;

        Clearance(const Edge& edge, double clear)
            : a(edge.shape.points.p0), b(edge.shape.points.p3), x0(std::min(a.x, b.x)),
              x1(std::max(a.x, b.x)), y0(std::min(a.y, b.y)), y1(std::max(a.y, b.y)), clear(clear),
              farX0(x0 - 2 * clear), farX1(x1 + 2 * clear), farY0(y0 - 2 * clear), farY1(y1 + 2 * clear) {}

        // Always inlined: it is asked twice for every straight piece, and a call cost as much as its quick
        // test.
        [[gnu::always_inline]] bool holds(Point p) const {
            if (p.x < farX0 || p.x > farX1 || p.y < farY0 || p.y > farY1)
                return true;
            const double outX = std::max(std::max(x0 - p.x, 0.0), p.x - x1);
            const double outY = std::max(std::max(y0 - p.y, 0.0), p.y - y1);
            if (outX * outX + outY * outY >= 4 * clear * clear)
                return true;
            const Point d = p - platform::nearestPointOnSegment(p, a, b);
            return dot(d, d) >= clear * clear;
        }
    };
    static bool clearOf(Point p, const Edge& edge, double clear) { return Clearance(edge, clear).holds(p); }

    // The sides of a probed piece, placed once for both outlines' walks. Always inlined: where outlines
    // crowd each other (shared edges) most pieces are probed, and as a call it cost more than a straight
    // piece's sides. Found straight into their place: sides built aside and copied there were read back
    // whole just after being written in parts, which stalled every probed piece.
    [[gnu::always_inline]] const Sides& sidesOfPiece(std::size_t q, Pieces& own);
    // The sides of a probed piece for one use: as placed, or else found for the moment without placing them.
    // The pieces probed in the other outline alone are asked once (the second's middles, asked again of a
    // few, are found again alike), and placing them cost more than finding them.
    [[gnu::always_inline]] const Sides& sidesOnce(std::size_t q, const Pieces& own);
    // Finds the sides of piece q into into.
    [[gnu::always_inline]] void findSides(std::size_t q, const Pieces& own, Sides& into) const;

    // The first of the pieces begin to end (of one edge, ending at rising fractions) that does not end before
    // fraction f, or end. Most edges have a piece or two, which are looked at in turn.
    static std::size_t firstEndingFrom(const Pieces& own, std::size_t begin, std::size_t end, double f);

    // The other outline's plain piece that ends where this edge's crossing of the given split lies, when the
    // piece after it there is plain too; kNoPiece otherwise.
    static std::uint32_t partnerAt(const Edge& edge, const SplitTable& splits, std::size_t split,
                                   const Pieces& other);

    // Chooses the pieces that are probed: in the own outline, every piece that is not plain there or
    // follows one that is not; in the other, every piece that is not plain or follows one that is not, and a
    // plain piece after a crossing whose other side cannot be told. On a subpath where no piece is probed in
    // one outline, its first piece is. The sides of the pieces probed in their own outline go to ownProbes
    // as they are chosen, in the order of the pieces.
    void chooseProbed(const std::vector<Edge>& edges, const SplitTable& splits, Pieces& own,
                      const Pieces& other, std::vector<Point>& ownProbes);

    // The sides of a piece probed in its own outline, which also tell whether it has a direction.
    void addOwnSides(std::size_t q, Pieces& own, std::vector<Point>& into);

    // The answers of the own outline for the probed pieces; the others have the sides of the piece before.
    static void takeOwn(Pieces& own, std::span<const bool> inOwn);

    // Whether the own answers for the sides of some probed piece agree: its own inside on both sides or
    // neither.
    static bool anyAlike(std::span<const bool> inOwn);

    // Whether the piece bounds its own outline, its inside on one side only.
    static bool bounding(const Candidate& piece) { return piece.directed && piece.ownLeft != piece.ownRight; }

    // Whether the other outline's answer for the middle of a piece is known: settled by the box, its
    // answers alike (settledBy), and not across an edge, where they differ (settledAcross).
    static bool middleSettled(const Candidate& piece) {
        return piece.settledOther && piece.inOther[0] == piece.inOther[1];
    }

    // Marks piece q settled by the other outline's box (settledOther) when it is straight and its middle lies
    // beyond the other region's far box by Margins::farBy, or within its inside box (of a rectangle): then
    // every probe beside it lies beyond or within that box too, which the region answers as outside or inside
    // without its outline, and the probe distance is relative to the coordinates, so neither the probes nor
    // their rounding bring them back. Where outlines lie on each other every piece of theirs is probed, and
    // those away from the shared stretches mostly lie so.
    // The middle it tests goes to middle, and where it is found from the piece's ends (no sides placed), the
    // piece's start to start, for settledAcross.
    bool settledBy(std::size_t q, Pieces& own, const Region& other, Point& start, Point& middle) const;

    // Marks piece q settled across the edge of the other outline (settledOther) when that outline is a
    // rectangle whose boxes settle the piece's probes asked here: the side inside its own outline (bothSides
    // false, of a piece that bounds it), or both sides, which must then differ. So lies a piece on one of the
    // rectangle's edges, its side towards the rectangle within the inner box and the other beyond the outer
    // box; where outlines share edges these are the last pieces probed. The sides are those placed for the
    // piece's own outline or, of a straight piece lying level or upright, found as they would be placed
    // (axisSides), and are settled as the region settles them, so the answers are the probes' own. Of both
    // sides, the middle (on the edge) is still asked when it is wanted.
    // start and middle: as settledBy gave them.
    bool settledAcross(std::size_t q, Pieces& own, const Region& other, bool bothSides, Point start,
                       Point middle) const;

    // What the second outline must answer for each probed piece of the first: the inside side of a piece
    // that bounds its own outline, else the middle (of an open or degenerate outline, which has no inside of
    // its own). A piece far from it is marked so and asks nothing.
    void addOtherProbes(Pieces& own);

    // What the first outline is asked for a probed piece of the second (own) before the second's own sides
    // are known: both sides of a piece with a direction, which a piece that bounds the second needs, else the
    // middle. A piece far from the first is marked so and asks nothing.
    void addSecondsProbes(Pieces& own, std::vector<Point>& into);

    // The middles of the second's probed pieces that have a direction but do not bound it, once its own
    // sides are known: the first outline is asked these too.
    void addSecondsMiddles(Pieces& own);

    // The answers of the other outline for the pieces probed in it, one or two each; the others are told
    // from the piece before, turned where a crossing with a piece of the other's boundary parts them. The
    // other outline's own sides must be known.
    // Each piece's answers are final as the walk passes it, which then keeps it when it bounds the common
    // region (see keepIfBounding), so that the pieces are not read again.
    void takeOther(Pieces& own, std::span<const bool> inOther, const Pieces& other, KeptPieces& out) const;

    // takeOther for the second outline's pieces, from the answers to addSecondsProbes (inOther) and to
    // addSecondsMiddles (middles): both sides of a piece that bounds its own outline, else the middle. Its
    // own sides must be known.
    void takeSecondsOther(Pieces& own, std::span<const bool> inOther, std::span<const bool> middles,
                          const Pieces& other, KeptPieces& out) const;

    // Adds piece q when its probes the other outline answered as the common region needs. A piece of no
    // length (an edge of no length in the input) bounds nothing, nor does one with its own outline's inside
    // on both sides (a subpath inside another that turns the same way, under the nonzero rule).
    void keepIfBounding(std::size_t q, const Pieces& own, KeptPieces& out) const;

    // The crossing (numbered by the first outline's split) at the cut of the given split of own's edge, when
    // the chaining may follow it without a search: both edges straight and not crowded. kNoCrossing
    // otherwise, and at an edge's end (kNoCut).
    std::uint32_t crossingAt(const Pieces& own, std::uint32_t edgeIndex, std::uint32_t cutSplit) const;

    // The pieces between each edge's crossings, each edge's marked plain or not as soon as they are made.
    void collectPieces(const std::vector<Edge>& edges, const SplitTable& splits, Pieces& into);

    // Adds a piece of edge edgeIndex that lies at ends, at the cut of split splitAt (kNoSplit at the edge's
    // end).
    static Candidate& addPiece(Pieces& into, const PieceEnds& ends, std::size_t splitAt,
                               std::size_t edgeIndex);

    // Adds a curved piece, that ends at fraction to of its edge, and its points.
    static void addCurvedPiece(Pieces& into, const platform::CubicBezier& points, double to,
                               std::size_t splitAt, std::size_t edgeIndex);

    // Cut as segmentPieces cuts a straight segment, at the evaluated points. Only the ends of a straight
    // piece are ever read.
    void addStraightPieces(Pieces& into, Point from, Point to, std::size_t edgeIndex) const;

    void addCurvedPieces(Pieces& into, platform::CubicBezier remainder, std::size_t edgeIndex) const;

    // Where a straight piece starts: where the piece before it ends, or for the first of its edge, the edge's
    // start. The pieces of one edge come together, cut at the points where they meet.
    static Point startOf(std::size_t q, const Pieces& own) {
        const std::uint32_t edge = own.pieces[q].edgeIndex;
        return q > 0 && own.pieces[q - 1].edgeIndex == edge ? own.ends[q - 1].end
                                                            : (*own.edges)[edge].shape.points.p0;
    }

    // The points of a piece. A straight piece that was cut is drawn as a line from end to end and its
    // controls are never read, so they are left at its ends.
    static platform::CubicBezier pointsOf(std::size_t q, const Pieces& own);

    Region* first = nullptr;
    Region* second = nullptr;
    // The near stretches of the operation's curves.
    const NearStretches* stretches = nullptr;
    const CrossingRecords* records = nullptr;
    // How many crossings the chaining may follow: none when the kept ends are too many to number in 32 bits.
    std::size_t ends = 0;
    Margins margins{};
    std::vector<std::size_t> order;
    std::vector<Cut> cuts;
    Pieces a;
    Pieces b;
    std::vector<Point> firstProbes;
    std::vector<Point> probes;
    std::vector<Sides> placedSides;
    // The sides of a piece found when no more can be placed.
    Sides unplacedSides;
    Answers answersA;
    Answers answersB;
    Answers answersC;
};

} // namespace bezboolean
#pragma GCC visibility pop
