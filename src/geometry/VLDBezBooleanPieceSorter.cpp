#include "geometry/VLDBezBooleanPieceSorter.h"

#pragma GCC visibility push(hidden)
namespace bezboolean {

namespace {

// The middle of a piece told from its neighbours lies this many probe distances from the edges next to its
// own: a sharp corner then does not reach its probes.
constexpr double kPlainInProbes = 4;

// Whether every point of the piece lies within reach of its start. A straight piece lies between its ends,
// whatever its controls.
bool pointLike(const platform::CubicBezier& c, bool curved, double reach) {
    if (!curved)
        return withinReach(c.p0, c.p3, reach);
    return distanceOf(c.p0, c.p1) <= reach && distanceOf(c.p0, c.p2) <= reach &&
           distanceOf(c.p0, c.p3) <= reach;
}

} // namespace

void PieceSorter::sort(Region& firstRegion, Region& secondRegion, Margins operationMargins,
                       const std::vector<Edge>& edgesA, const std::vector<Edge>& edgesB,
                       const CrossingRecords& records, KeptPieces& out) {
    first = &firstRegion, second = &secondRegion, margins = operationMargins;
    stretches = &records.stretches;
    this->records = &records;
    // Kept ends are numbered in 32 bits: with more pieces than that, no crossing is followed.
    ends = edgesA.size() + edgesB.size() + records.first.size() + records.second.size() < kNoEnd / 2
               ? std::min<std::size_t>(records.first.size(), kNoCrossing)
               : 0;
    out.ends.assign(ends, CrossingEnds{kNoEnd, kNoEnd, kNoEnd, kNoEnd});
    placedSides.clear();
    collectPieces(edgesA, records.first, a);
    collectPieces(edgesB, records.second, b);
    // The own sides are gathered as the probed pieces are chosen: the first's for the first walk, the
    // second's to open the second walk.
    firstProbes.clear();
    probes.clear();
    chooseProbed(edgesA, records.first, a, b, firstProbes);
    chooseProbed(edgesB, records.second, b, a, probes);
    const std::size_t ownOfA = firstProbes.size(), ownOfB = probes.size();
    // What the second's pieces ask of the first depends on their own sides, which only the second walk
    // tells; both sides of each are asked in the first walk, so that the first outline is walked once.
    addSecondsProbes(b, firstProbes);

    const std::span<bool> inA = answersA.of(firstProbes.size());
    first->containsAll(firstProbes, inA);
    takeOwn(a, inA.first(ownOfA));

    // The second outline's walk: its own sides, then what the first's pieces ask of it.
    addOtherProbes(a);
    const std::span<bool> inB = answersB.of(probes.size());
    second->containsAll(probes, inB);
    takeOwn(b, inB.first(ownOfB));
    // The kept pieces are taken as the last walk of each outline passes them, the first's before the
    // second's.
    out.pieces.reserve(a.pieces.size() + b.pieces.size());
    takeOther(a, inB.subspan(ownOfB), b, out);
    // The middles of the second's pieces that turn out to have their own inside on both sides or neither, a
    // few where its subpaths overlap, are asked in a walk of their own, when some piece has: a piece has the
    // own answers of a probed one (itself, or one with a direction, as every piece before a told one is).
    probes.clear();
    if (anyAlike(inB.first(ownOfB)))
        addSecondsMiddles(b);
    const std::span<bool> middles = answersC.of(probes.size());
    if (!probes.empty())
        first->containsAll(probes, middles);
    takeSecondsOther(b, inA.subspan(ownOfA), middles, a, out);
}

template <class Probed, class Take, class Tell, class Done>
void PieceSorter::walkSubpaths(Pieces& own, Probed probed, Take take, Tell tell, Done done) {
    // Through pointers of its own: each piece's flags, written a byte at a time, may alias any memory, so
    // the lists' bounds would be read again for every piece.
    Candidate* const pieces = own.pieces.data();
    const std::span<const std::size_t> starts(own.subpathStarts);
    for (std::size_t s = 0; s + 1 < starts.size(); ++s) {
        const std::size_t begin = starts[s], end = starts[s + 1];
        std::size_t start = begin;
        while (start < end && !probed(pieces[start]))
            ++start;
        if (start < end) {
            const bool inOrder = start == begin;
            auto held = take(pieces[start]);
            if (inOrder)
                done(start);
            for (std::size_t k = start + 1; k < end; ++k) {
                held = probed(pieces[k]) ? take(pieces[k]) : tell(pieces[k], held);
                if (inOrder)
                    done(k);
            }
            if (inOrder)
                continue;
            for (std::size_t k = begin; k < start; ++k)
                held = tell(pieces[k], held);
        }
        for (std::size_t k = begin; k < end; ++k)
            done(k);
    }
}

void PieceSorter::markPlain(const std::vector<Edge>& edges, std::size_t i, Pieces& own,
                            std::size_t first) const {
    const double clear = kPlainInProbes * margins.probe;
    const Edge& edge = edges[i];
    const Edge& before = edges[edge.previous];
    const Edge& after = edges[edge.next];
    if (edge.shape.curved)
        markPlainCurved(edge, before, after, own, first, clear);
    else
        markPlainStraight(edge, before, after, own, first, clear);
}

// Out of line, as the cutting of curves (addCurvedPieces): the walks that cut and mark the pieces stay small
// where the outlines are polygons.
[[gnu::noinline]] void PieceSorter::markPlainCurved(const Edge& edge, const Edge& before, const Edge& after,
                                                    Pieces& own, std::size_t first, double clear) const {
    for (std::size_t q = first, count = own.pieces.size(); q < count; ++q) {
        Candidate& piece = own.pieces[q];
        piece.plain = false;
        if (edge.crowdedByOwn)
            continue;
        const platform::CubicBezier& points = own.curves[own.ends[q].curveAt];
        const Point direction = points.derivativeAt(0.5);
        const double size = dot(direction, direction);
        const Point middle = points.pointAt(0.5);
        piece.plainOwn = size > 0 && std::isfinite(size) && clearOfAny(middle, before, clear) &&
                         clearOfAny(middle, after, clear);
        piece.plain = piece.plainOwn && !edge.crowded;
    }
    for (const NearStretch& stretch : stretches->of(edge))
        unmarkNear(stretch, own, first, own.pieces.size());
}

void PieceSorter::markPlainStraight(const Edge& edge, const Edge& before, const Edge& after, Pieces& own,
                                    std::size_t first, double clear) {
    // As collectPieces counts them.
    const std::size_t count = own.ends.size();
    if (edge.crowdedByOwn || before.shape.curved || after.shape.curved) {
        for (std::size_t q = first; q < count; ++q)
            own.pieces[q].plainOwn = own.pieces[q].plain = false;
        return;
    }
    const Clearance clearOfBefore(before, clear), clearOfAfter(after, clear);
    const bool crowded = edge.crowded;
    Candidate* const pieces = own.pieces.data();
    const PieceEnds* const ends = own.ends.data();
    // The first piece starts at the edge's start, each next one where the one before ends.
    Point start = edge.shape.points.p0;
    for (std::size_t q = first; q < count; start = ends[q].end, ++q) {
        Candidate& piece = pieces[q];
        const Point end = ends[q].end;
        const Point direction = end - start;
        const double size = dot(direction, direction);
        // The middle as segmentPointAt gives it for a straight piece.
        const Point middle = lerp(start, end, 0.5);
        piece.plainOwn =
            size > 0 && std::isfinite(size) && clearOfBefore.holds(middle) && clearOfAfter.holds(middle);
        piece.plain = piece.plainOwn && !crowded;
    }
}

void PieceSorter::unmarkNear(const NearStretch& stretch, Pieces& own, std::size_t begin, std::size_t end) {
    for (std::size_t q = firstEndingFrom(own, begin, end, stretch.lo); q < end; ++q) {
        Candidate& piece = own.pieces[q];
        const double from = q == begin ? 0 : own.ends[q - 1].to;
        if (from > stretch.hi)
            break;
        const std::size_t splitBefore = q == begin ? kNoSplit : own.pieces[q - 1].splitAt();
        const double middle = (from + own.ends[q].to) / 2;
        const bool clearBeside =
            stretch.split != kNoSplit && ((piece.splitAt() == stretch.split && middle < stretch.lo) ||
                                          (splitBefore == stretch.split && stretch.hi < middle));
        if (!clearBeside)
            piece.plain = false;
    }
}

bool PieceSorter::clearOfAny(Point p, const Edge& edge, double clear) {
    if (!edge.shape.curved)
        return clearOf(p, edge, clear);
    const platform::CubicBezier& c = edge.shape.points;
    const double x0 = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x}),
                 x1 = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
    const double y0 = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y}),
                 y1 = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
    const double outX = std::max({x0 - p.x, 0.0, p.x - x1}), outY = std::max({y0 - p.y, 0.0, p.y - y1});
    return outX * outX + outY * outY >= 4 * clear * clear;
}

[[gnu::always_inline]] inline const Sides& PieceSorter::sidesOfPiece(std::size_t q, Pieces& own) {
    PieceEnds& ends = own.ends[q];
    if (ends.sidesAt != kNoSides)
        return placedSides[ends.sidesAt];
    Sides* sides = &unplacedSides;
    if (placedSides.size() < kNoSides) {
        ends.sidesAt = static_cast<std::uint32_t>(placedSides.size());
        sides = &placedSides.emplace_back();
    }
    findSides(q, own, *sides);
    return *sides;
}

[[gnu::always_inline]] inline const Sides& PieceSorter::sidesOnce(std::size_t q, const Pieces& own) {
    const std::uint32_t sidesAt = own.ends[q].sidesAt;
    if (sidesAt != kNoSides)
        return placedSides[sidesAt];
    findSides(q, own, unplacedSides);
    return unplacedSides;
}

[[gnu::always_inline]] inline void PieceSorter::findSides(std::size_t q, const Pieces& own,
                                                          Sides& into) const {
    // As sidesOf and straightSides find them; a straight piece's from its ends, which are all it keeps.
    if (own.pieces[q].curved) {
        const platform::CubicBezier& c = own.curves[own.ends[q].curveAt];
        placeSidesAlong(into, c.pointAt(0.5), c.derivativeAt(0.5), margins.probe);
    } else {
        const Point start = startOf(q, own), end = own.ends[q].end;
        placeSidesAlong(into, lerp(start, end, 0.5), end - start, margins.probe);
    }
}

std::size_t PieceSorter::firstEndingFrom(const Pieces& own, std::size_t begin, std::size_t end, double f) {
    constexpr std::size_t kFewPieces = 8;
    if (end - begin > kFewPieces) {
        const auto from = own.ends.begin();
        return static_cast<std::size_t>(
            std::lower_bound(from + static_cast<std::ptrdiff_t>(begin),
                             from + static_cast<std::ptrdiff_t>(end), f,
                             [](const PieceEnds& piece, double t) { return piece.to < t; }) -
            from);
    }
    while (begin < end && own.ends[begin].to < f)
        ++begin;
    return begin;
}

std::uint32_t PieceSorter::partnerAt(const Edge& edge, const SplitTable& splits, std::size_t split,
                                     const Pieces& other) {
    if (split == kNoSplit)
        return kNoPiece;
    const Partner partner = splits.of(edge)[split].partner;
    if (partner.edge == kNoEdge)
        return kNoPiece;
    // Its last piece ends at no crossing.
    const std::size_t last = other.firstOfEdge[partner.edge + 1] - 1;
    const std::size_t q = firstEndingFrom(other, other.firstOfEdge[partner.edge], last, partner.fraction);
    if (q == last || other.ends[q].to != partner.fraction)
        return kNoPiece;
    return other.pieces[q].plain && other.pieces[q + 1].plain && q < kNoPiece ? static_cast<std::uint32_t>(q)
                                                                              : kNoPiece;
}

[[gnu::flatten]] void PieceSorter::chooseProbed(const std::vector<Edge>& edges, const SplitTable& splits,
                                                Pieces& own, const Pieces& other,
                                                std::vector<Point>& ownProbes) {
    own.probedInOther.clear();
    // Through pointers of its own, as walkSubpaths.
    Candidate* const pieces = own.pieces.data();
    const Edge* const edgeAt = edges.data();
    const std::span<const std::size_t> starts(own.subpathStarts);
    for (std::size_t s = 0; s + 1 < starts.size(); ++s) {
        const std::size_t begin = starts[s], end = starts[s + 1];
        bool anyOwn = false, anyOther = false;
        for (std::size_t k = begin; k < end; ++k) {
            Candidate& piece = pieces[k];
            const Candidate& before = pieces[k == begin ? end - 1 : k - 1];
            piece.probedOwn = !piece.plainOwn || !before.plainOwn;
            if (piece.probedOwn)
                addOwnSides(k, own, ownProbes);
            const bool told = piece.plain && before.plain;
            piece.partner = kNoPiece;
            if (told && before.edgeIndex == piece.edgeIndex)
                piece.partner = partnerAt(edgeAt[piece.edgeIndex], splits, before.splitAt(), other);
            piece.probedOther = !told || (before.edgeIndex == piece.edgeIndex && piece.partner == kNoPiece);
            if (piece.probedOther)
                own.probedInOther.push_back(static_cast<std::uint32_t>(k));
            anyOwn = anyOwn || piece.probedOwn;
            anyOther = anyOther || piece.probedOther;
        }
        // No other piece of the subpath added its sides, so the first one's still come in order.
        if (!anyOwn && end > begin) {
            pieces[begin].probedOwn = true;
            addOwnSides(begin, own, ownProbes);
        }
        // The subpath added none to the list, so the first piece still comes in order.
        if (!anyOther && end > begin) {
            pieces[begin].probedOther = true;
            own.probedInOther.push_back(static_cast<std::uint32_t>(begin));
        }
    }
}

void PieceSorter::addOwnSides(std::size_t q, Pieces& own, std::vector<Point>& into) {
    const Sides& sides = sidesOfPiece(q, own);
    own.pieces[q].directed = sides.valid;
    if (sides.valid) {
        into.push_back(sides.left);
        into.push_back(sides.right);
    }
}

[[gnu::flatten]] void PieceSorter::takeOwn(Pieces& own, std::span<const bool> inOwn) {
    std::size_t k = 0;
    walkSubpaths(
        own, [](const Candidate& piece) { return piece.probedOwn; },
        [&](Candidate& piece) {
            piece.ownLeft = piece.directed && inOwn[k];
            piece.ownRight = piece.directed && inOwn[k + 1];
            k += piece.directed ? 2 : 0;
            return std::pair{piece.ownLeft, piece.ownRight};
        },
        [](Candidate& piece, std::pair<bool, bool> before) {
            piece.ownLeft = before.first, piece.ownRight = before.second;
            return before;
        },
        [](std::size_t) {});
}

bool PieceSorter::anyAlike(std::span<const bool> inOwn) {
    for (std::size_t k = 0; k + 1 < inOwn.size(); k += 2) {
        if (inOwn[k] == inOwn[k + 1])
            return true;
    }
    return false;
}

bool PieceSorter::settledBy(std::size_t q, Pieces& own, const Region& other, Point& start,
                            Point& middle) const {
    Candidate& piece = own.pieces[q];
    if (piece.curved)
        return false;
    // The middle as sidesOfPiece finds it, or found it for the piece's own outline.
    const std::uint32_t sidesAt = own.ends[q].sidesAt;
    if (sidesAt != kNoSides) {
        middle = placedSides[sidesAt].middle;
    } else {
        start = startOf(q, own);
        middle = lerp(start, own.ends[q].end, 0.5);
    }
    const bool inside = other.insideBox().within(middle);
    piece.inOther = {inside, inside};
    piece.settledOther = inside || other.farBox().beyond(middle);
    return piece.settledOther;
}

bool PieceSorter::settledAcross(std::size_t q, Pieces& own, const Region& other, bool bothSides, Point start,
                                Point middle) const {
    Candidate& piece = own.pieces[q];
    if (!other.isRectangle())
        return false;
    // The sides as placed for the piece's own outline, else as they would be placed.
    Point left, right;
    const std::uint32_t sidesAt = own.ends[q].sidesAt;
    if (sidesAt != kNoSides) {
        const Sides& sides = placedSides[sidesAt];
        if (!sides.valid)
            return false;
        left = sides.left, right = sides.right;
    } else if (piece.curved || !axisSides(start, own.ends[q].end, middle, margins.probe, left, right)) {
        return false;
    }
    bool inLeft = false, inRight = false;
    if (bothSides) {
        if (!other.settles(left, inLeft) || !other.settles(right, inRight) || inLeft == inRight)
            return false;
    } else {
        if (!other.settles(piece.ownLeft ? left : right, inLeft))
            return false;
        inRight = inLeft;
    }
    piece.inOther = {inLeft, inRight};
    piece.settledOther = true;
    return true;
}

[[gnu::flatten]] void PieceSorter::addOtherProbes(Pieces& own) {
    for (const std::uint32_t q : own.probedInOther) {
        Point start, middle;
        if (settledBy(q, own, *second, start, middle))
            continue;
        const Candidate& piece = own.pieces[q];
        if (bounding(piece) && settledAcross(q, own, *second, false, start, middle))
            continue;
        const Sides& sides = sidesOnce(q, own);
        probes.push_back(bounding(piece) ? (piece.ownLeft ? sides.left : sides.right) : sides.middle);
    }
}

[[gnu::flatten]] void PieceSorter::addSecondsProbes(Pieces& own, std::vector<Point>& into) {
    for (const std::uint32_t q : own.probedInOther) {
        Point start, middle;
        if (settledBy(q, own, *first, start, middle) ||
            (own.pieces[q].directed && settledAcross(q, own, *first, true, start, middle)))
            continue;
        const Sides& sides = sidesOnce(q, own);
        if (own.pieces[q].directed) {
            into.push_back(sides.left);
            into.push_back(sides.right);
        } else {
            into.push_back(sides.middle);
        }
    }
}

[[gnu::flatten]] void PieceSorter::addSecondsMiddles(Pieces& own) {
    for (const std::uint32_t q : own.probedInOther) {
        const Candidate& piece = own.pieces[q];
        if (piece.directed && !bounding(piece) && !middleSettled(piece))
            probes.push_back(sidesOnce(q, own).middle);
    }
}

[[gnu::flatten]] void PieceSorter::takeOther(Pieces& own, std::span<const bool> inOther, const Pieces& other,
                                             KeptPieces& out) const {
    std::size_t k = 0;
    walkSubpaths(
        own, [](const Candidate& piece) { return piece.probedOther; },
        [&](Candidate& piece) {
            // Its second answer, never asked, stays as it was.
            if (piece.settledOther)
                return piece.inOther;
            piece.inOther[0] = inOther[k++];
            if (piece.twoOther)
                piece.inOther[1] = inOther[k++];
            return piece.inOther;
        },
        [&other](Candidate& piece, std::array<bool, 2> before) {
            const bool turns = piece.partner != kNoPiece && bounding(other.pieces[piece.partner]);
            piece.inOther = {before[0] != turns, before[1] != turns};
            return piece.inOther;
        },
        [&](std::size_t q) { keepIfBounding(q, own, out); });
}

[[gnu::flatten]] void PieceSorter::takeSecondsOther(Pieces& own, std::span<const bool> inOther,
                                                    std::span<const bool> middles, const Pieces& other,
                                                    KeptPieces& out) const {
    std::size_t k = 0, m = 0;
    walkSubpaths(
        own, [](const Candidate& piece) { return piece.probedOther; },
        [&](Candidate& piece) {
            // The answers for its left and right sides, or for its middle alone when it has no direction.
            const bool twoSides = bounding(piece);
            piece.twoOther = twoSides;
            // The settled answers, the second as it was when only the middle is asked: the one settled with
            // every probe, or else asked in the walk of the middles.
            if (piece.settledOther) {
                if (!twoSides)
                    piece.inOther = {middleSettled(piece) ? piece.inOther[0] : middles[m++], false};
                return piece.inOther;
            }
            if (twoSides)
                piece.inOther = {inOther[k], inOther[k + 1]};
            else
                piece.inOther[0] = piece.directed ? middles[m++] : inOther[k];
            k += piece.directed ? 2 : 1;
            return piece.inOther;
        },
        [&other](Candidate& piece, std::array<bool, 2> before) {
            piece.twoOther = bounding(piece);
            const bool turns = piece.partner != kNoPiece && bounding(other.pieces[piece.partner]);
            piece.inOther = {before[0] != turns, before[1] != turns};
            return piece.inOther;
        },
        [&](std::size_t q) { keepIfBounding(q, own, out); });
}

void PieceSorter::keepIfBounding(std::size_t q, const Pieces& own, KeptPieces& out) const {
    const Candidate& piece = own.pieces[q];
    if (!piece.inOther[0] || (piece.twoOther && !piece.inOther[1]) || (piece.ownLeft && piece.ownRight))
        return;
    // An edge that was not cut stays itself, a piece as divideAtFraction makes its pieces. No edge is a
    // move, which draws nothing, so neither is a piece.
    const platform::CubicBezier points = pointsOf(q, own);
    if (pointLike(points, piece.curved, margins.reach))
        return;
    // Written field by field where it lies: a piece built aside was copied whole, its number read back as
    // eight bytes just after four were written, which stalled the copy on every kept piece.
    const auto index = static_cast<std::uint32_t>(out.pieces.size());
    KeptPiece& kept = out.pieces.emplace_back();
    kept.start = points.p0;
    kept.end = points.p3;
    if (piece.curved) {
        kept.curve = static_cast<std::uint32_t>(out.curves.size());
        out.curves.push_back(points);
        return;
    }
    // A straight piece starts at the cut of the piece before it on its edge, and ends at its own.
    const bool after = q > 0 && own.pieces[q - 1].edgeIndex == piece.edgeIndex;
    kept.startCrossing = after ? crossingAt(own, piece.edgeIndex, own.pieces[q - 1].cutSplit) : kNoCrossing;
    kept.endCrossing = crossingAt(own, piece.edgeIndex, piece.cutSplit);
    if (kept.startCrossing != kNoCrossing)
        out.addEnd(kept.startCrossing, 2 * index);
    if (kept.endCrossing != kNoCrossing)
        out.addEnd(kept.endCrossing, 2 * index + 1);
}

std::uint32_t PieceSorter::crossingAt(const Pieces& own, std::uint32_t edgeIndex,
                                      std::uint32_t cutSplit) const {
    if (cutSplit == kNoCut)
        return kNoCrossing;
    const bool ofFirst = &own == &a;
    const Edge& edge = (*own.edges)[edgeIndex];
    const SplitTable& splits = ofFirst ? records->first : records->second;
    const std::uint32_t crossing = splits.crossingOf(edge, cutSplit);
    // Only crossings of two straight edges are numbered.
    if (crossing >= ends || edge.crowded)
        return kNoCrossing;
    const Partner partner = splits.of(edge)[cutSplit].partner;
    return (*(ofFirst ? b : a).edges)[partner.edge].crowded ? kNoCrossing : crossing;
}

[[gnu::flatten]] void PieceSorter::collectPieces(const std::vector<Edge>& edges, const SplitTable& splits,
                                                 Pieces& into) {
    into.edges = &edges;
    std::vector<Candidate>& pieces = into.pieces;
    pieces.clear();
    into.ends.clear();
    into.curves.clear();
    into.firstOfEdge.clear();
    into.subpathStarts.clear();
    // A piece for each edge and one more for each split.
    const std::size_t count = edges.size() + splits.size();
    pieces.reserve(count);
    into.ends.reserve(count);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Edge& edge = edges[i];
        // The count of pieces as their ends tell it: the two lists grow together, and the size of the ends,
        // 32 bytes each, takes a shift where that of the pieces, 24 bytes each, took a division.
        into.firstOfEdge.push_back(into.ends.size());
        if (i == 0 || edge.previous != i - 1)
            into.subpathStarts.push_back(into.ends.size());
        const bool cut = edge.splitCount > 0;
        if (cut)
            crossingCuts(edge, splits.of(edge), margins.reach, order, cuts);
        if ((!cut || cuts.empty()) && edge.shape.curved)
            addCurvedPiece(into, edge.shape.points, 1, kNoSplit, i);
        else if (!cut || cuts.empty())
            addPiece(into, {edge.shape.points.p3}, kNoSplit, i);
        else if (edge.shape.curved)
            addCurvedPieces(into, edge.shape.points, i);
        else
            addStraightPieces(into, edge.shape.points.p0, edge.shape.points.p3, i);
        markPlain(edges, i, into, into.firstOfEdge.back());
    }
    into.firstOfEdge.push_back(pieces.size());
    into.subpathStarts.push_back(pieces.size());
}

Candidate& PieceSorter::addPiece(Pieces& into, const PieceEnds& ends, std::size_t splitAt,
                                 std::size_t edgeIndex) {
    into.ends.push_back(ends);
    Candidate& piece = into.pieces.emplace_back();
    // A split index always fits: an edge has far fewer crossings.
    piece.cutSplit = splitAt == kNoSplit ? kNoCut : static_cast<std::uint32_t>(splitAt);
    piece.edgeIndex = static_cast<std::uint32_t>(edgeIndex);
    return piece;
}

[[gnu::noinline]] void PieceSorter::addCurvedPiece(Pieces& into, const platform::CubicBezier& points,
                                                   double to, std::size_t splitAt, std::size_t edgeIndex) {
    const auto curveAt = static_cast<std::uint32_t>(into.curves.size());
    addPiece(into, {points.p3, to, curveAt}, splitAt, edgeIndex).curved = true;
    into.curves.push_back(points);
}

void PieceSorter::addStraightPieces(Pieces& into, Point from, Point to, std::size_t edgeIndex) const {
    for (const Cut& cut : cuts) {
        const Point joint = lerp(from, to, cut.parameter);
        addPiece(into, {joint, cut.at}, cut.split, edgeIndex);
        from = joint;
    }
    addPiece(into, {to}, kNoSplit, edgeIndex);
}

[[gnu::noinline]] void PieceSorter::addCurvedPieces(Pieces& into, platform::CubicBezier remainder,
                                                    std::size_t edgeIndex) const {
    for (const Cut& cut : cuts) {
        const auto [head, tail] = segmentPieces(remainder, true, cut.parameter);
        addCurvedPiece(into, head, cut.at, cut.split, edgeIndex);
        remainder = tail;
    }
    addCurvedPiece(into, remainder, 1, kNoSplit, edgeIndex);
}

platform::CubicBezier PieceSorter::pointsOf(std::size_t q, const Pieces& own) {
    const Candidate& piece = own.pieces[q];
    const PieceEnds& ends = own.ends[q];
    if (piece.curved)
        return own.curves[ends.curveAt];
    const Point start = startOf(q, own);
    return platform::CubicBezier{start, start, ends.end, ends.end};
}

} // namespace bezboolean
#pragma GCC visibility pop
