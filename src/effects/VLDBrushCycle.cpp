/*
 * Lays one repeating unit of artwork end to end along a host path, for drawing, hit tests and
 * bounds. Each of these splits the host into segments, sums their length, has the unit cut and
 * scaled for that length, then walks the pieces over and over while a map turns cycle coordinates
 * into points on the host. The pieces sit in a cache in the brush that const methods rewrite, so
 * uses of one brush must not overlap. The cut has to come before the pieces are read, since it
 * also creates the cache.
 */
#include "effects/VLDBrush.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The smallest host length and artwork size worth cycling.
constexpr double kSmallestCycleSize = 0.005;
// With sync on, hosts whose lengths differ by no more than this share one cut.
constexpr double kCycleHostSlack = 0.07;
// A y scale this close to 1 leaves heights alone.
constexpr double kCycleYScaleTolerance = 0.001;
// A stored scale or cut can leave pieces that hardly advance: the walk stops after this many pieces, or
// after a whole cycle that did not move on.
constexpr long kMostCyclePieces = 500000;

// A straight line as a cubic: controls at one third and two thirds make the curve parameter run
// evenly along it, so a fraction of the line is also a fraction of its length.
Ref<VLDBezSegment> cuttingLine(Point a, Point b) {
    const Ref<VLDBezSegment> line =
        VLDBezSegment::bezSegmentForStart(a, a + (b - a) / 3, a + 2 * (b - a) / 3, b);
    line->computeSegmentLength();
    return line;
}

// Cuts segment with line; the halves at the chosen crossing (the first, or the one farthest right) and
// its point, or nothing when the cut finds none.
struct Cut {
    SegmentPair halves;
    Point at;
};
// Overwrites the split fractions kept in segment. Fractions and intersections are read as parallel
// lists, entry i of both being the same crossing, which is why the search for the rightmost stays
// within both counts.
std::optional<Cut> cutWith(VLDBezSegment& segment, VLDBezSegment& line, double limit, const Rect& watch,
                           bool rightmost) {
    VLDIntersectionSpec spec;
    // Fractions left by an earlier cut must go first, or they would be paired with this cut's
    // intersections.
    segment.setSplitFractionsAlong({});
    segment.findCrossOverIntersections(line, limit, watch, spec, false, true);
    const std::vector<double>& splits = segment.splitFractionsAlong();
    if (spec.intersectionCount() == 0 || splits.empty())
        return std::nullopt;
    std::size_t chosen = 0;
    if (rightmost)
        for (std::size_t i = 1; i < splits.size() && static_cast<std::int64_t>(i) < spec.intersectionCount();
             ++i)
            if (spec.intersectionWithIndex(static_cast<std::int64_t>(i)).x >
                spec.intersectionWithIndex(static_cast<std::int64_t>(chosen)).x)
                chosen = i;
    SegmentPair halves = segment.divideAtFraction(splits[chosen]);
    // A division that leaves either half missing counts as no cut, so callers can use both halves
    // unchecked.
    if (!halves[0] || !halves[1])
        return std::nullopt;
    return Cut{halves, spec.intersectionWithIndex(static_cast<std::int64_t>(chosen))};
}

// A cycle point on the host: s along it, across off it to the left of its direction.
// The walk goes along the host, so each lookup goes on from the last.
struct HostMap {
    explicit HostMap(const SegmentList& host) : walk(host) {}
    // Mutable because a lookup moves the walk on, although the map is handed around as const.
    mutable SegmentWalk walk;
    // The normal is the host's direction turned by a quarter turn. On a host running right from
    // the origin, s 10 and across 3 give (10, 3).
    Point operator()(double s, double across) const {
        double direction = 0;
        const Point base = walk.pointAtLength(&direction, s);
        const double normal = normalizedAngle(direction + std::numbers::pi / 2);
        return {base.x + across * std::cos(normal), base.y + across * std::sin(normal)};
    }
};

// The pieces walked along a host: each piece's walk position, its length there, and which it is; stops
// when visit answers true, the host is used up, or the walk stops advancing.
template <typename Visit>
void walkCycle(const SegmentList& pieces, double hostLength, double smallness, const Visit& visit) {
    double pos = 0;
    double cycleStart = 0;
    for (long n = 0; n < kMostCyclePieces; ++n) {
        const std::size_t index = static_cast<std::size_t>(n) % pieces.size();
        if (index == 0 && n > 0) {
            // Written as a negation so that a position that is not a number ends the walk too.
            if (!(pos > cycleStart))
                return;
            cycleStart = pos;
        }
        const VLDBezSegment& piece = *pieces[index];
        double len = piece.end().x - piece.start().x;
        // Keeps the walk moving when a piece is tiny, vertical or runs backwards. With smallness
        // 500 and pos 1000, a piece shorter than 2 counts as 100 long. At pos 0 a piece of no
        // length keeps its 0.
        if (len < pos / smallness)
            len = pos / 10;
        if (visit(piece, pos, len))
            return;
        // Closing a subpath takes up no room on the host, so the next piece starts at the same
        // position.
        if (!piece.closeSeg())
            pos += len;
        if (!(hostLength > pos + 0.005))
            return;
    }
}

} // namespace

// Holds the last cut with the two inputs it is checked against. The cut flag is separate from the
// pieces because a cut may rightly end with none.
struct VLDBrush::CycleCache {
    SegmentList pieces;
    bool cut = false;
    bool syncCycle = false;
    double hostLength = 0;
};

// Constructor and destructor are defined here, after the cache type is complete, because the
// unique_ptr to it cannot be destroyed while the type is only declared.
VLDBrush::VLDBrush() = default;
VLDBrush::~VLDBrush() = default;

// Before the first cut this is a shared empty list. Afterwards it refers into the cache, so its
// contents change with the next cut.
const SegmentList& VLDBrush::exactCycleSegs() const {
    static const SegmentList none;
    return cycle ? cycle->pieces : none;
}

// Finds the piece at the start fraction, adds pieces up to the end fraction, then scales them so
// the unit starts at x 0. Unusable artwork, fractions or scale leave the list empty, and callers
// take that as nothing to lay.
void VLDBrush::loadExactCycleSegsWithHostLength(double hostLength) const {
    if (!cycle)
        cycle = std::make_unique<CycleCache>();
    CycleCache& c = *cycle;
    // With sync off the scale does not depend on the host, so one cut serves every length. With
    // sync on, the length is compared with that of the cut, not of the last call, so small changes
    // cannot add up: after a cut at 100, 100.05 reuses it and 100.1 cuts again. Other settings are
    // not compared, so changing one calls for a fresh cache.
    if (c.cut && sync == c.syncCycle && (!sync || std::fabs(hostLength - c.hostLength) <= kCycleHostSlack))
        return;
    c.pieces.clear();
    // Marked before the checks below, so artwork that yields no pieces is not examined again on
    // every call.
    c.cut = true;
    c.syncCycle = sync;
    c.hostLength = hostLength;
    const VLDBrushPath* first = paths ? paths->brushPathWithIndex(0) : nullptr;
    if (!first || !first->pathBrushPath())
        return;
    const Rect r = first->pathBrushPath()->bounds();
    const double w = r.size.width, h = r.size.height;
    // The negated comparison turns away sizes that are not numbers; infinite ones pass it and need
    // the second test.
    if (!(w > kSmallestCycleSize && h > kSmallestCycleSize) || !std::isfinite(w) || !std::isfinite(h))
        return;
    if (!(startCycle >= 0 && startCycle < endCycle && endCycle <= 1))
        return;
    BezierPath work;
    work.appendPath(*first->pathBrushPath());
    // Puts the left edge at x 0 and the horizontal centre line at y 0, so that y becomes the
    // offset across the host. Only the copy moves.
    work.transformUsing(platform::AffineTransform::translation(-r.origin.x, -(r.origin.y + h * 0.5)));
    const Rect watch{{0, -h / 2}, {w, h}};
    const SegmentList segments = segmentsOfPath(&work);
    const std::size_t n = segments.size();
    const double tol = h * 0.001;

    // Where the cycle starts: the first segment that begins, ends or crosses at the start fraction.
    const double xs = startCycle * w;
    double yRef = 0;
    // Index of the first whole segment after the opening piece; the end search copies from here.
    std::size_t next = 0;
    for (std::size_t k = 0; c.pieces.empty() && k < n; ++k) {
        VLDBezSegment& g = *segments[k];
        // Three cases: a segment starting at xs is taken whole, one ending there hands over to its
        // successor, and one crossing it from left to right is cut and its right half kept. With
        // width 40 and start fraction 0.25, xs is 10, and a segment from 0 to 30 opens the cycle
        // with its part from 10 to 30.
        if (std::fabs(g.start().x - xs) < tol) {
            c.pieces.push_back(segments[k]);
            yRef = g.start().y;
            next = k + 1;
        } else if (std::fabs(g.end().x - xs) < tol) {
            if (k + 1 < n)
                c.pieces.push_back(segments[k + 1]);
            yRef = g.end().y;
            next = k + 2;
            ++k;
        } else if (g.start().x < xs && xs < g.end().x) {
            const Ref<VLDBezSegment> line = cuttingLine({xs, -h / 2}, {xs, h / 2});
            if (const std::optional<Cut> cut = cutWith(g, *line, tol, watch, false)) {
                c.pieces.push_back(cut->halves[1]);
                yRef = cut->at.y;
            }
            next = k + 1;
        }
    }
    // Where it ends: the last place at or left of the end fraction where the artwork is back at the
    // height the cycle began at.
    if (c.pieces.size() == 1) {
        const double xe = endCycle * w;
        // Searches from the last segment back, and adding pieces ends the loop. If no segment
        // crosses the starting height, the opening piece alone is the cycle.
        for (std::size_t idx = n; idx-- > 0 && c.pieces.size() == 1;) {
            VLDBezSegment& g = *segments[idx];
            if (!(g.start().x < xe))
                continue;
            // The line lies at the starting height and stops at xe, so crossings beyond the end
            // fraction are not found. Ending at that height lets one repetition join the next
            // without a step.
            const Ref<VLDBezSegment> line = cuttingLine({xe, yRef}, {g.start().x, yRef});
            if (const std::optional<Cut> cut = cutWith(g, *line, tol, watch, true)) {
                for (std::size_t k = next; k < idx; ++k)
                    c.pieces.push_back(segments[k]);
                c.pieces.push_back(cut->halves[0]);
            }
        }
    }
    if (c.pieces.empty())
        return;
    // Scaled along (fitted to a whole number of cycles with sync on) and across.
    const double cycleWidth = c.pieces.back()->end().x - c.pieces.front()->start().x;
    const double x0 = c.pieces.front()->start().x;
    double sx = xScale;
    if (!(cycleWidth > 0) || !(sx > 0) || !std::isfinite(cycleWidth * sx)) {
        // A cycle that does not run forward (or a scale of nothing) cannot be laid along a path.
        c.pieces.clear();
        return;
    }
    // Rounds to the nearest whole number of cycles, at least one, and stretches the unit to fill
    // the host exactly. A width of 10 at scale 2 on a host of 110 gives trunc(120 / 20) = 6 cycles
    // and a new scale of about 1.83.
    if (sync) {
        double cycles = std::trunc((0.5 * cycleWidth * sx + hostLength) / (cycleWidth * sx));
        if (!(cycles >= 1))
            cycles = 1;
        sx = hostLength / cycles / cycleWidth;
    }
    const double sy = std::fabs(yScale - 1) <= kCycleYScaleTolerance ? 1 : yScale;
    // Lengths are scaled from the start of the unit, heights about the centre line: with x0 10 and
    // sx 2, x 13 becomes 6.
    const auto scaled = [&](Point p) { return Point{(p.x - x0) * sx, p.y * sy}; };
    for (Ref<VLDBezSegment>& piece : c.pieces) {
        // Scaling works on a copy, so the segment a piece was taken from keeps its coordinates.
        piece = VLDBezSegment::segmentWithBezSegment(*piece);
        piece->setStart(scaled(piece->start()));
        piece->setEnd(scaled(piece->end()));
        piece->setControl1(scaled(piece->control1()));
        piece->setControl2(scaled(piece->control2()));
        piece->clearSegment();
    }
}

// Builds the whole run as one path and draws it once, in the style of brush path 0, the one the
// cycle is cut from.
void VLDBrush::applyCycleBrushWithBezier(platform::GraphicsContext& context, const BezierPath& path,
                                         const VLDGraphicStyle& hostStyle) const {
    const SegmentList host = segmentsOfPath(&path);
    if (host.empty() || !paths || paths->nBrushPaths() == 0)
        return;
    const double hostLength = totalLengthOfSegments(host);
    if (!std::isfinite(hostLength))
        return;
    loadExactCycleSegsWithHostLength(hostLength);
    // The load has created the cache even when it cut nothing, so this dereference needs no check.
    const SegmentList& pieces = cycle->pieces;
    if (pieces.empty())
        return;
    const HostMap map(host);
    BezierPath drawn;
    drawn.moveTo(map(0, pieces.front()->start().y));
    if (hostLength > kSmallestCycleSize)
        walkCycle(pieces, hostLength, 5000, [&](const VLDBezSegment& piece, double pos, double len) {
            // Shifts a piece from its place in the unit to its place in the walk: one starting at
            // 5 and reached at pos 45 is moved by 40.
            const double offset = pos - piece.start().x;
            if (piece.moveSeg()) {
                drawn.moveTo(map(pos + len, piece.end().y));
            } else if (piece.closeSeg()) {
                drawn.closePath();
            } else if (piece.curved()) {
                Ref<VLDBezSegment> laid = VLDBezSegment::segmentWithBezSegment(piece);
                if (pos + len > hostLength) {
                    // The last curve stops where the host does.
                    const Rect q = laid->quickSegBounds();
                    const Rect grown = platform::insetRect(q, -q.size.width, -q.size.height);
                    // The cut falls where the remaining host length runs out: at pos 95 on a host
                    // of 100, a piece starting at 10 is cut at x 15. The line spans the enlarged
                    // bounds so that it passes right through the curve. If no crossing is found,
                    // the curve is laid whole.
                    const double x = piece.start().x + (hostLength - pos);
                    const Ref<VLDBezSegment> line =
                        cuttingLine({x, grown.origin.y + grown.size.height}, {x, grown.origin.y});
                    if (const std::optional<Cut> cut =
                            cutWith(*laid, *line, (q.size.width + q.size.height) * 0.0005, grown, false))
                        laid = cut->halves[0];
                }
                // The end point comes first, then the controls. Only these points are bent onto
                // the host, so a long curve follows a sharp bend loosely.
                drawn.curveTo(map(laid->end().x + offset, laid->end().y),
                              map(laid->control1().x + offset, laid->control1().y),
                              map(laid->control2().x + offset, laid->control2().y));
            } else if (pos + len <= hostLength) {
                drawn.lineTo(map(pos + len, piece.end().y));
            } else {
                // Takes the height at the share of the line that still fits: pos 90 and len 20 on
                // a host of 100 give 0.5. The walk only gets here with host left over, so len is
                // above zero.
                const double y = piece.evalAtPercentAlong((len - (pos + len - hostLength)) / len).y;
                drawn.lineTo(map(hostLength, y));
            }
            return false;
        });
    const VLDBrushPath& first = *paths->brushPathWithIndex(0);
    drawBrushPath(context, drawn, style, first.gStyleBrushPath().get(), &hostStyle);
}

// Follows the same walk as drawing but measures each mapped piece against the point and stops at
// the first hit. Host and artwork too small to cycle give no hit.
bool VLDBrush::cyclePathPointIsClose(const BezierPath& path, Point point, double tolerance) const {
    const SegmentList host = segmentsOfPath(&path);
    if (host.empty())
        return false;
    const double hostLength = totalLengthOfSegments(host);
    if (!std::isfinite(hostLength))
        return {};
    loadExactCycleSegsWithHostLength(hostLength);
    const SegmentList& pieces = cycle->pieces;
    if (pieces.empty() || !(hostLength > kSmallestCycleSize))
        return false;
    const HostMap map(host);
    Point previous = map(0, pieces.front()->start().y);
    // Where a close returns to; each move resets it.
    Point subpathStart = previous;
    VLDBezSegment scratch;
    BezierPath curve;
    bool hit = false;
    // Whether the point lies in the square of the tolerance round the previous point, grown to the
    // piece's mapped points: only then is the distance measured.
    const auto near = [&](std::initializer_list<Point> reached) {
        Rect box{{previous.x - tolerance, previous.y - tolerance}, {2 * tolerance, 2 * tolerance}};
        for (const Point p : reached)
            box = rectExpandedToPoint(box, p);
        return platform::pointInRect(point, box);
    };
    walkCycle(pieces, hostLength, 500, [&](const VLDBezSegment& piece, double pos, double len) {
        const double offset = pos - piece.start().x;
        if (piece.moveSeg()) {
            previous = subpathStart = map(pos + len, piece.end().y);
        } else if (piece.closeSeg()) {
            hit = near({subpathStart}) && distanceFromPointToLine(point, subpathStart, previous) < tolerance;
            // After a close the pen is back at the subpath's start, and the next piece is measured
            // from there.
            previous = subpathStart;
        } else if (piece.curved()) {
            const Point c1 = map(piece.control1().x + offset, piece.control1().y);
            const Point c2 = map(piece.control2().x + offset, piece.control2().y);
            const Point end = map(pos + len, piece.end().y);
            if (near({c1, c2, end})) {
                curve.removeAllPoints();
                curve.moveTo(previous);
                curve.curveTo(end, c1, c2);
                hit = minimumDistanceToPoint(curve, point, scratch) <= tolerance;
            }
            // Updated whether or not the box test passed, since the next piece starts here either
            // way.
            previous = end;
        } else {
            const Point end = map(pos + len, piece.end().y);
            hit = near({end}) && distanceFromPointToLine(point, end, previous) < tolerance;
            previous = end;
        }
        return hit;
    });
    return hit;
}

// Joins the laid cycle with the host's own points, so a brush that yields no pieces still gives
// the host's box. No line width is added here.
Rect VLDBrush::cycleBrushBoundsWithBezier(const BezierPath& path) const {
    const SegmentList host = segmentsOfPath(&path);
    if (host.empty())
        return {};
    const double hostLength = totalLengthOfSegments(host);
    if (!std::isfinite(hostLength))
        return {};
    loadExactCycleSegsWithHostLength(hostLength);
    const SegmentList& pieces = cycle->pieces;
    const HostMap map(host);
    std::optional<Rect> covered;
    const auto grow = [&covered](Point p) {
        covered = covered ? rectExpandedToPoint(*covered, p) : Rect{p, {0, 0}};
    };
    if (!pieces.empty()) {
        const Point start = map(0, pieces.front()->start().y);
        // Starts with a box of 2 by 2 around the first point, so even a flat cycle has some
        // extent: a start at (10, 5) covers (9, 4) to (11, 6).
        covered = Rect{{start.x - 1, start.y - 1}, {2, 2}};
        if (hostLength > kSmallestCycleSize)
            walkCycle(pieces, hostLength, 500, [&](const VLDBezSegment& piece, double pos, double len) {
                const double offset = pos - piece.start().x;
                // A close only returns to a point already covered.
                if (piece.closeSeg())
                    return false;
                if (piece.curved() && !piece.moveSeg()) {
                    // A cubic stays within the hull of its end points and controls, so including
                    // the controls is enough to contain it, though the box may be larger than the
                    // curve.
                    grow(map(piece.control1().x + offset, piece.control1().y));
                    grow(map(piece.control2().x + offset, piece.control2().y));
                }
                grow(map(pos + len, piece.end().y));
                return false;
            });
    }
    for (const Ref<VLDBezSegment>& segment : host) {
        grow(segment->start());
        grow(segment->end());
        if (segment->curved()) {
            grow(segment->control1());
            grow(segment->control2());
        }
    }
    return covered.value_or(Rect{});
}
