#include "geometry/VLDBezBooleanCrossings.h"

#include "geometry/VLDBezBoolean.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezIntersection.h"

#include <array>
#include <span>

#pragma GCC visibility push(hidden)
namespace bezboolean {

namespace {

// A curve crossing a straight edge of the other outline is clean when they cross at least this steeply (the
// sine of their angle), and the curve keeps clear of the edge beyond this many near reaches over that sine
// from the crossing: there it runs so nearly straight that offsets of either at a probe's distance cross the
// other once.
constexpr double kCurveCrossingSine = 0.25;
constexpr double kStretchInReaches = 16;
// Newton steps that place a curve's crossing with a line more closely than the crossing search does.
constexpr int kBezBooleanCrossingsNewtonSteps = 3;
// Halvings of a curve tried in telling whether it keeps clear of a straight edge, and in finding where an
// edge that does not cross it comes near.
constexpr int kApartHalvings = 3;
constexpr int kNearHalvings = 8;

// Whether the curve keeps reach from the straight edge, as the control points of it or of its halves tell.
bool curveApart(const platform::CubicBezier& c, const SegmentShape& line, double reach, int halvings) {
    if (controlsApart({c, true, true}, line, reach))
        return true;
    if (halvings == 0)
        return false;
    const auto [head, tail] = c.halves();
    return curveApart(head, line, reach, halvings - 1) && curveApart(tail, line, reach, halvings - 1);
}

// Adds to into the stretches of the curve (parameters t0 to t1 of its edge) where the straight edge may come
// within reach.
void addNearStretches(const platform::CubicBezier& c, double t0, double t1, const SegmentShape& line,
                      double reach, int halvings, std::vector<NearStretch>& into) {
    if (controlsApart({c, true, true}, line, reach))
        return;
    if (halvings == 0) {
        if (!into.empty() && into.back().split == kNoSplit && into.back().hi == t0)
            into.back().hi = t1;
        else
            into.push_back({t0, t1, kNoSplit});
        return;
    }
    const auto [head, tail] = c.halves();
    const double middle = (t0 + t1) / 2;
    addNearStretches(head, t0, middle, line, reach, halvings - 1, into);
    addNearStretches(tail, middle, t1, line, reach, halvings - 1, into);
}

struct CrossingStretch {
    double lo, hi;
    double sine;
    double slack;
};

// Where a curve that crosses a straight edge once, found at fraction f of the curve and at of the edge, comes
// within reach of the edge: a stretch around the crossing, short against the curve's bend, across which
// it runs steeply; beyond the stretch it keeps reach from the edge. None when that cannot be shown. The
// slack is how far the found splits lie from the crossing.
std::optional<CrossingStretch> crossingStretch(const platform::CubicBezier& c, double f,
                                               const SegmentShape& line, double at, double reach) {
    const Point from = line.points.p0, along = line.points.p3 - line.points.p0;
    double t = f;
    for (int step = 0; step < kBezBooleanCrossingsNewtonSteps; ++step)
        t -= cross(along, c.pointAt(t) - from) / cross(along, c.derivativeAt(t));
    const double alongLength = length(along);
    const Point crossing = c.pointAt(t), tangent = c.derivativeAt(t);
    if (!(t >= 0 && t <= 1 && std::fabs(cross(along, crossing - from)) <= reach * alongLength))
        return std::nullopt;
    const double sine = std::fabs(cross(tangent, along)) / (length(tangent) * alongLength);
    const auto bend = slopeAndChange(c);
    if (!bend || !(sine >= kCurveCrossingSine))
        return std::nullopt;
    // Within radius of the crossing the curve turns by at most radius over the radius of its bend: no more
    // than a quarter of the sine.
    const double radius = kStretchInReaches * reach / sine;
    if (!(4 * radius * bend->second <= sine * bend->first * bend->first))
        return std::nullopt;
    // No step of the parameter moves the point faster than three times the longest leg.
    const double speed = 3 * std::max({length(c.p1 - c.p0), length(c.p2 - c.p1), length(c.p3 - c.p2)});
    // The split lies in the stretch too, so that the pieces beside it are those beside the crossing.
    const double lo = t - radius / speed, hi = t + radius / speed;
    if (!(lo < t && t < hi && lo <= f && f <= hi) || !std::isfinite(hi - lo))
        return std::nullopt;
    if ((lo > 0 && !curveApart(c.part(0, lo), line, reach, kApartHalvings)) ||
        (hi < 1 && !curveApart(c.part(hi, 1), line, reach, kApartHalvings)))
        return std::nullopt;
    const double slack = std::max(distanceOf(crossing, c.pointAt(f)),
                                  distanceOf(crossing, segmentPointAt(line.points, false, at)));
    return CrossingStretch{std::max(lo, 0.0), std::min(hi, 1.0), sine, slack};
}

// Settles a curve against a straight edge of the other outline once the search found their crossings (found
// of them, recorded last in the split tables). A single crossing that the curve passes cleanly leaves its
// stretch on the curve; without a crossing, the edge is crowded and the curve keeps the stretches where the
// edge may come near, unless the two lie apart. Other crossings are left to crowdUncleanCrossings, which
// crowds both.
void settleCurveAndLine(Edge& curve, SplitTable& curveSplits, Edge& line, SplitTable& lineSplits,
                        std::size_t found, double reach, std::vector<CurveCrossing>& curveCrossings,
                        NearStretches& stretches) {
    if (found == 1 && curveSplits.last().partner.edge != kNoEdge) {
        const auto stretch = crossingStretch(curve.shape.points, curveSplits.last().fraction, line.shape,
                                             lineSplits.last().fraction, reach);
        if (stretch) {
            stretches.of(curve).push_back({stretch->lo, stretch->hi, curve.splitCount - std::size_t{1}});
            const auto entry = static_cast<std::uint32_t>(curveCrossings.size());
            curveCrossings.push_back({stretch->sine, stretch->slack});
            curveSplits.last().partner.curveCrossing = lineSplits.last().partner.curveCrossing = entry;
        }
        return;
    }
    if (found > 0 || controlsApart(curve.shape, line.shape, reach))
        return;
    line.crowded = true;
    addNearStretches(curve.shape.points, 0, 1, line.shape, reach, kNearHalvings, stretches.of(curve));
}

// A clean crossing lies this many probe distances over the sine of its angle from the ends and the other
// crossings of both its edges: the outline that crosses then passes at least half as far from the middles of
// the pieces beside the crossing, and their probes see that one crossing only.
constexpr double kClearInProbes = 8;

// Coordinates up to this size square without overflow, so that the nearest points of straightApart stay
// within rounding (far below any reach) of the ends on the other edge.
constexpr double kSquarableCoordinate = 1e150;

// Whether the straight edges a0→a1 and b0→b1, their coordinates within kSquarableCoordinate, lie on one level
// or one upright line and their spans along it overlap, ends included. squarable: every coordinate of the
// operation is known to lie within, so that they need not be looked at one by one.
bool overlapOnAxis(Point a0, Point a1, Point b0, Point b1, bool squarable) {
    const auto spansMeet = [](double a0, double a1, double b0, double b1) {
        return std::max(std::min(a0, a1), std::min(b0, b1)) <= std::min(std::max(a0, a1), std::max(b0, b1));
    };
    const bool level = a0.y == a1.y && b0.y == a0.y && b1.y == a0.y;
    const bool upright = a0.x == a1.x && b0.x == a0.x && b1.x == a0.x;
    if (!level && !upright)
        return false;
    if (!squarable) {
        for (const Point p : {a0, a1, b0, b1}) {
            if (!(std::fabs(p.x) <= kSquarableCoordinate && std::fabs(p.y) <= kSquarableCoordinate))
                return false;
        }
    }
    return level ? spansMeet(a0.x, a1.x, b0.x, b1.x) : spansMeet(a0.y, a1.y, b0.y, b1.y);
}

// Whether both edges are straight and lie at least reach apart.
bool straightApart(const Edge& a, const Edge& b, double reach, bool squarable) {
    if (a.shape.curved || b.shape.curved)
        return false;
    const Point a0 = a.shape.points.p0, a1 = a.shape.points.p3, b0 = b.shape.points.p0,
                b1 = b.shape.points.p3;
    // Level or upright edges on one line whose spans overlap (shared edges of rectangles and grids): an end
    // of one lies on the other, as the nearest points below would find, without measuring them.
    if (overlapOnAxis(a0, a1, b0, b1, squarable))
        return false;
    // One edge wholly on one side of the other's line, twice reach from it or more: however the distances
    // below round, they come out at least reach. Edges that lie so do not cross, so b's side of a's line is
    // asked first: of the many near pairs that long parallel edges make, it settles most.
    const auto beyond = [reach](double side0, double side1, Point d) {
        const double least = std::min(std::fabs(side0), std::fabs(side1)),
                     wanted = 4 * reach * reach * dot(d, d);
        return ((side0 > 0 && side1 > 0) || (side0 < 0 && side1 < 0)) && std::isfinite(least * least) &&
               std::isfinite(wanted) && least * least >= wanted;
    };
    const double sideB0 = cross(a1 - a0, b0 - a0), sideB1 = cross(a1 - a0, b1 - a0);
    if (beyond(sideB0, sideB1, a1 - a0))
        return true;
    const double sideA0 = cross(b1 - b0, a0 - b0), sideA1 = cross(b1 - b0, a1 - b0);
    // Each one's ends on either side of the other's line: they cross.
    if (((sideB0 < 0 && sideB1 > 0) || (sideB0 > 0 && sideB1 < 0)) &&
        ((sideA0 < 0 && sideA1 > 0) || (sideA0 > 0 && sideA1 < 0)))
        return false;
    if (beyond(sideA0, sideA1, b1 - b0))
        return true;
    // The sums of squares lie within a few units in the last place of the squared distances, so away from
    // reach they settle the answer without a square root; near it, or with numbers that are not finite, the
    // distances are taken.
    const auto squaredTo = [](Point p, Point from, Point to) {
        const Point d = p - platform::nearestPointOnSegment(p, from, to);
        return dot(d, d);
    };
    // An end well within reach settles it at once, as it would settle the least of the distances: edges that
    // lie on each other (shared edges) meet so.
    const std::pair<Point, std::pair<Point, Point>> ends[] = {
        {a0, {b0, b1}}, {a1, {b0, b1}}, {b0, {a0, a1}}, {b1, {a0, a1}}};
    double squared[4];
    for (std::size_t k = 0; k < 4; ++k) {
        squared[k] = squaredTo(ends[k].first, ends[k].second.first, ends[k].second.second);
        if (squared[k] * kSquaredRounding < reach * reach)
            return false;
    }
    const double least = std::min({squared[0], squared[1], squared[2], squared[3]});
    if (std::all_of(std::begin(squared), std::end(squared), [](double d) { return std::isfinite(d); }) &&
        least > reach * reach * kSquaredRounding)
        return true;
    return std::min({platform::distanceToSegment(a0, b0, b1), platform::distanceToSegment(a1, b0, b1),
                     platform::distanceToSegment(b0, a0, a1), platform::distanceToSegment(b1, a0, a1)}) >=
           reach;
}

// Crowds two edges of one outline that come near each other, unless they are neighbours around their
// subpath: there its inside may change from one piece to the next.
void crowdIfNear(Edge& a, Edge& b, std::size_t indexA, std::size_t indexB, double nearReach, bool squarable) {
    if (a.next == indexB || b.next == indexA)
        return;
    const bool apart = a.shape.curved || b.shape.curved ? controlsApart(a.shape, b.shape, nearReach)
                                                        : straightApart(a, b, nearReach, squarable);
    if (!apart)
        a.crowded = b.crowded = a.crowdedByOwn = b.crowdedByOwn = true;
}

// The length of the edge's chord, found where a crossing asks it rather than kept on every edge.
double chordOf(const Edge& edge) {
    return quickLength(edge.shape.points.p3 - edge.shape.points.p0);
}

// Whether the split at fraction f of a straight edge this long lies at least clear from the edge's ends and
// from the edge's other splits.
bool isolated(std::span<const Split> splits, double f, double edgeLength, double clear) {
    if (!(f * edgeLength >= clear && (1 - f) * edgeLength >= clear))
        return false;
    bool itself = false;
    for (const Split& split : splits) {
        const double g = split.fraction;
        if (g == f && !itself) {
            itself = true;
            continue;
        }
        if (!(std::fabs(g - f) * edgeLength >= clear))
            return false;
    }
    return true;
}

// Whether the crossing at u on a (whose splits are splitsA and whose chord is chordA long), with partner on
// b, is clean: the crossing clear of the ends and the other crossings of both edges, at an angle, and for a
// curve crossing a straight edge, passed cleanly (one of curveCrossings), clear on the straight edge.
bool cleanCrossing(const Edge& a, std::span<const Split> splitsA, double chordA, double u,
                   const Partner& partner, const Edge& b, std::span<const Split> splitsB,
                   std::span<const CurveCrossing> curveCrossings, double probe) {
    if (a.shape.curved || b.shape.curved) {
        if (partner.curveCrossing == kNoCurveCrossing)
            return false;
        const CurveCrossing passed = curveCrossings[partner.curveCrossing];
        if (!(passed.sine > 0))
            return false;
        const bool lineFirst = !a.shape.curved;
        return isolated(lineFirst ? splitsA : splitsB, lineFirst ? u : partner.fraction,
                        lineFirst ? chordA : chordOf(b),
                        kClearInProbes * probe / passed.sine + 2 * passed.slack);
    }
    const double v = partner.fraction;
    const Point da = a.shape.points.p3 - a.shape.points.p0, db = b.shape.points.p3 - b.shape.points.p0;
    const double lengthA = chordA, lengthB = chordOf(b);
    const double sine = std::fabs(cross(da, db)) / (lengthA * lengthB);
    if (!(sine > 0))
        return false;
    const double clear = kClearInProbes * probe / sine;
    return isolated(splitsA, u, lengthA, clear) && isolated(splitsB, v, lengthB, clear);
}

// Whether the boxes come within margin of each other, as the sweep over boxes tells it.
bool boxesMeet(const Rect& a, const Rect& b, double margin) {
    return platform::minX(a) <= platform::maxX(b) + margin &&
           platform::minX(b) <= platform::maxX(a) + margin &&
           platform::minY(a) <= platform::maxY(b) + margin && platform::minY(b) <= platform::maxY(a) + margin;
}

// Records the splits that a crossing search found on both edges (the indexA-th and indexB-th of their
// outlines), the count of crossings. When the counts differ the crossings cannot be paired: both edges are
// crowded. Flattened, as recordStraightCrossing.
[[gnu::flatten]] std::size_t recordPartners(Edge& a, std::size_t indexA, Edge& b, std::size_t indexB,
                                            CrossingRecords& records) {
    const std::vector<double>&foundA = records.foundFirst, &foundB = records.foundSecond;
    const bool paired = foundA.size() == foundB.size();
    for (std::size_t k = 0; k < foundA.size(); ++k)
        records.first.record(
            a, indexA,
            {foundA[k], paired ? Partner{foundB[k], static_cast<std::uint32_t>(indexB)} : Partner{}});
    for (std::size_t k = 0; k < foundB.size(); ++k)
        records.second.record(
            b, indexB,
            {foundB[k], paired ? Partner{foundA[k], static_cast<std::uint32_t>(indexA)} : Partner{}});
    if (!paired)
        a.crowded = b.crowded = true;
    return std::max(foundA.size(), foundB.size());
}

// Records the crossing of two straight edges a and b (the indexA-th and indexB-th of their outlines): one
// split each, partners of each other. Always inlined, so that the lists grow in place: the search records a
// crossing for every few pairs it tries, and the call cost more than the growing.
[[gnu::always_inline]] inline void recordStraightCrossing(Edge& a, std::size_t indexA, Edge& b,
                                                          std::size_t indexB, ParameterPair crossing,
                                                          CrossingRecords& records) {
    // Numbered as the first outline's split: both tables give it the same number.
    const auto number =
        static_cast<std::uint32_t>(std::min<std::size_t>(records.first.recorded(), kNoCrossing));
    records.first.record(a, indexA, {crossing.u, {crossing.v, static_cast<std::uint32_t>(indexB)}}, number);
    records.second.record(b, indexB, {crossing.v, {crossing.u, static_cast<std::uint32_t>(indexA)}}, number);
}

// Crowds both edges of every crossing that is not clean. The split tables must be filed.
void crowdUncleanCrossings(std::vector<Edge>& edgesA, std::vector<Edge>& edgesB,
                           const CrossingRecords& records, double probe) {
    for (Edge& a : edgesA) {
        const std::span<const Split> splits = records.first.of(a);
        if (splits.empty())
            continue;
        const double chordA = chordOf(a);
        for (const Split& split : splits) {
            const Partner partner = split.partner;
            Edge* b = partner.edge == kNoEdge ? nullptr : &edgesB[partner.edge];
            // Edges crowded already gain nothing from the test: where outlines lie on each other, most are.
            if (a.crowded && (!b || b->crowded))
                continue;
            if (!b || !cleanCrossing(a, splits, chordA, split.fraction, partner, *b, records.second.of(*b),
                                     records.curveCrossings, probe)) {
                a.crowded = true;
                if (b)
                    b->crowded = true;
            }
        }
    }
}

// Whether the boxes are so many and so wide that a sweep over x would find tens of them open at each step,
// as along the teeth of a comb or a star: more open, on the whole, than this.
constexpr double kOpenInSweep = 16;

// Up to this many edges in both outlines together, every pair of them is tried rather than swept.
constexpr std::size_t kFewBoxes = 20;

bool crowdedAlongX(const BoxSpread& spread) {
    return spread.any && spread.widths > kOpenInSweep * (spread.x1 - spread.x0);
}

} // namespace

std::size_t CrossingSearch::run(std::vector<Edge>& edgesA, std::vector<Edge>& edgesB,
                                const EdgeBoxes& edgeBoxes, bool finite, std::array<bool, 2> ownApart,
                                const Margins& margins, const Rect& watchBox, CrossingRecords& records) {
    records.clear();
    // Only edges whose boxes meet can cross (within the reach the finder allows), and only near the watch
    // box. One sweep over the boxes of both outlines finds those pairs without trying every one; it looks a
    // little farther, for the straight edges that the other outline or their own passes near without
    // crossing, which are crowded.
    const double nearReach = kNearInProbes * margins.probe;
    const std::vector<Watched>& watched = edgeBoxes.watched;
    // Only the count of the crossings is read here; their parameters go to the edges' split fractions. The
    // crossings of two straight edges are only counted: no point of theirs is read.
    VLDIntersectionSpec& crossings = *this->crossings;
    crossings.setIntersectionCount(0);
    std::size_t straightCrossings = 0;
    const std::size_t countA = edgesA.size();
    const std::optional<double> straightMargin = sharedCrossingMargin(margins.reach, edgeBoxes.farthest);
    // Every coordinate within kSquarableCoordinate, as the farthest side of a box tells with room for the
    // rounding of the boxes' far sides.
    const bool squarable = finite && edgeBoxes.farthest <= kSquarableCoordinate / 2;
    const auto crossPair = [&](std::size_t i, std::size_t indexB) {
        const std::size_t j = countA + indexB;
        if (watched[i] == Watched::no || watched[j] == Watched::no)
            return;
        Edge& a = edgesA[i];
        Edge& b = edgesB[indexB];
        const Rect& boxA = edgeBoxes.boxes[i];
        const Rect& boxB = edgeBoxes.boxes[j];
        std::size_t found = 0;
        if (watched[i] == Watched::withinReach && watched[j] == Watched::withinReach &&
            boxesMeet(boxA, boxB, margins.reach)) {
            if (a.shape.curved || b.shape.curved) {
                records.foundFirst.clear(), records.foundSecond.clear();
                findCrossings(CrossingFinder::combine, {a.shape, boxA, &records.foundFirst},
                              {b.shape, boxB, &records.foundSecond}, kBooleanIntersectionLimit, &watchBox,
                              crossings, false, true, margins.reach);
                found = recordPartners(a, i, b, indexB, records);
            } else if (const auto crossing =
                           straightMargin ? crossStraightSegmentsWithin({a.shape, boxA}, {b.shape, boxB},
                                                                        &watchBox, *straightMargin)
                                          : crossStraightSegments({a.shape, boxA}, {b.shape, boxB}, &watchBox,
                                                                  margins.reach)) {
                recordStraightCrossing(a, i, b, indexB, *crossing, records);
                ++straightCrossings;
                found = 1;
            }
        }
        if (a.shape.curved != b.shape.curved) {
            if (a.shape.curved)
                settleCurveAndLine(a, records.first, b, records.second, found, nearReach,
                                   records.curveCrossings, records.stretches);
            else
                settleCurveAndLine(b, records.second, a, records.first, found, nearReach,
                                   records.curveCrossings, records.stretches);
        } else if (found == 0 && !straightApart(a, b, nearReach, squarable)) {
            a.crowded = b.crowded = true;
        }
    };
    const std::span<const Rect> all(edgeBoxes.boxes);
    const bool crowdedA = crowdedAlongX(edgeBoxes.spreads[0]), crowdedB = crowdedAlongX(edgeBoxes.spreads[1]);
    if (finite && (crowdedA || crowdedB)) {
        // The edges of a crowded outline are paired in its tree, those of an outline whose own pairs can be
        // passed over not at all; the pairs between the outlines are swept.
        for (const bool first : {true, false}) {
            if (ownApart[first ? 0 : 1])
                continue;
            std::vector<Edge>& edges = first ? edgesA : edgesB;
            const auto crowd = [&edges, nearReach, squarable](std::size_t i, std::size_t j) {
                crowdIfNear(edges[i], edges[j], i, j, nearReach, squarable);
            };
            if (first ? crowdedA : crowdedB)
                tree.forEachNearPair(edges, first ? all.first(countA) : all.subspan(countA), nearReach,
                                     crowd);
            else
                forEachMeetingPairWithin(first ? all.first(countA) : all.subspan(countA), nearReach, sweep,
                                         crowd);
        }
        forEachMeetingPair(all.first(countA), all.subspan(countA), nearReach, sweep, crossPair);
    } else if (finite && all.size() <= kFewBoxes) {
        // Few edges: every pair is tried, by the sweep's own test of their boxes, but the pairs within an
        // outline whose own pairs are passed over. Sorting the boxes for a sweep takes more steps than there
        // are pairs; the pairs met are the sweep's, in another order, which changes only how the crossings
        // are numbered.
        forEachTriedPair(all.first(countA), all.subspan(countA), nearReach, sweep, crossPair);
        for (const bool first : {true, false}) {
            if (ownApart[first ? 0 : 1])
                continue;
            std::vector<Edge>& edges = first ? edgesA : edgesB;
            forEachTriedPairWithin(first ? all.first(countA) : all.subspan(countA), nearReach, sweep,
                                   [&edges, nearReach, squarable](std::size_t i, std::size_t j) {
                                       crowdIfNear(edges[i], edges[j], i, j, nearReach, squarable);
                                   });
        }
    } else {
        // One sweep over both outlines. A point that is not a number leaves the boxes without an order, which
        // this sweep has always met so; the edges of such an outline are all crowded already.
        forEachMeetingPairWithin(edgeBoxes.boxes, nearReach, sweep, [&](std::size_t i, std::size_t j) {
            if (j < countA || i >= countA) {
                std::vector<Edge>& edges = j < countA ? edgesA : edgesB;
                const std::size_t first = i < countA ? i : i - countA, second = j < countA ? j : j - countA;
                crowdIfNear(edges[first], edges[second], first, second, nearReach, squarable);
                return;
            }
            crossPair(i, j - countA);
        });
    }
    records.first.file(edgesA);
    records.second.file(edgesB);
    crowdUncleanCrossings(edgesA, edgesB, records, margins.probe);
    return straightCrossings + static_cast<std::size_t>(crossings.intersectionCount());
}

} // namespace bezboolean
#pragma GCC visibility pop
