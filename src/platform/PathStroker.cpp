#include "platform/PathStroker.h"

#include "platform/ArcCurves.h"
#include "platform/CubicBezier.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

namespace {

// Offset tolerance as a fraction of the line width, and its ceiling in drawing units.
constexpr double kToleranceFraction = 1e-3;
constexpr double kMaxTolerance = 0.01;
// Below this, tolerances stop meaning anything for double coordinates.
constexpr double kMinTolerance = 1e-9;
// Segments shorter than this are zero-length and skipped.
constexpr double kDegenerateLength = 1e-12;
// Offset curves are subdivided at most this deep. Only the pieces that miss the tolerance go deeper,
// so a curve that nearly stands still costs a few pieces per level, not 2^depth.
constexpr int kMaxOffsetDepth = 16;
// A dash pattern that would cut the path into more pieces than this strokes solid instead, so a
// tiny pattern on a long path cannot exhaust memory.
constexpr double kMaxDashCount = 100000;
// Turns smaller than this (radians) need no join.
constexpr double kStraightTurn = 1e-9;
// Halves of a smooth curve meet at this turn at most (rounding); more is a cusp.
constexpr double kCuspTurn = 1e-6;

// The left normal of a unit direction (a quarter turn towards increasing angles).
Point normal(Point d) {
    return {-d.y, d.x};
}

// A line (p0, p3) or a cubic (p0, p1, p2, p3).
struct Segment : CubicBezier {
    bool curve = false;

    static Segment straight(Point from, Point to) { return {{from, {}, {}, to}, false}; }
    static Segment curved(const CubicBezier& c) { return {c, true}; }

    Point at(double t) const { return curve ? pointAt(t) : lerp(p0, p3, t); }
    Point derivative(double t) const { return curve ? derivativeAt(t) : p3 - p0; }
    // Unit tangents at the ends; a control point on its end point leaves the tangent to the next one.
    Point startTangent() const {
        if (curve) {
            for (Point d : {p1 - p0, p2 - p0, p3 - p0}) {
                const double l = length(d);
                if (l > kDegenerateLength)
                    return d * (1 / l);
            }
        }
        const Point d = p3 - p0;
        const double l = length(d);
        return l > 0 ? d * (1 / l) : Point{1, 0};
    }
    Point endTangent() const {
        if (curve) {
            for (Point d : {p3 - p2, p3 - p1, p3 - p0}) {
                const double l = length(d);
                if (l > kDegenerateLength)
                    return d * (1 / l);
            }
        }
        const Point d = p3 - p0;
        const double l = length(d);
        return l > 0 ? d * (1 / l) : Point{1, 0};
    }
    Segment reversedSegment() const { return {CubicBezier::reversed(), curve}; }
    // The part between parameters t0 < t1.
    Segment partOf(double t0, double t1) const {
        return curve ? curved(CubicBezier::part(t0, t1)) : straight(at(t0), at(t1));
    }
};

bool isDegenerate(const Segment& s) {
    const double size = length(s.p3 - s.p0) + (s.curve ? length(s.p1 - s.p0) + length(s.p2 - s.p0) : 0);
    return size <= kDegenerateLength;
}

// A run of segments to stroke as one line, or a single point (a dot) when it has none.
struct Piece {
    std::vector<Segment> segments;
    bool closed = false;
    Point point;
    Point direction{1, 0}; // for the square of a dot
};

class Stroker {
public:
    Stroker(const BezierPath& path, double tolerance)
        : half(path.lineWidth() / 2), cap(path.lineCapStyle()), join(path.lineJoinStyle()),
          miterLimit(path.miterLimit()), tolerance(tolerance) {}

    void strokePiece(const Piece& piece, BezierPath& out) const {
        if (piece.segments.empty()) {
            dotAt(piece, out);
            return;
        }
        const std::vector<Segment>& forward = piece.segments;
        std::vector<Segment> backward;
        backward.reserve(forward.size());
        for (auto it = forward.rbegin(); it != forward.rend(); ++it)
            backward.push_back(it->reversedSegment());
        if (piece.closed) {
            // Two loops of opposite sense: the band between them fills, the inside does not.
            side(forward, true, false, out);
            out.closePath();
            side(backward, true, false, out);
            out.closePath();
            return;
        }
        side(forward, false, false, out);
        capAt(forward.back().p3, forward.back().endTangent(), out);
        side(backward, false, true, out);
        capAt(backward.back().p3, backward.back().endTangent(), out);
        out.closePath();
    }

private:
    // The offset on the left of the segments, with joins between them (and back to the first when
    // closed). Begins a subpath, or continues the current one (after a cap).
    void side(const std::vector<Segment>& segments, bool closed, bool continues, BezierPath& out) const {
        const Segment& first = segments.front();
        const Point start = first.p0 + normal(first.startTangent()) * half;
        if (!continues)
            out.moveTo(start);
        else if (!(out.currentPoint() == start))
            out.lineTo(start);
        for (size_t i = 0; i < segments.size(); ++i) {
            offsetSegment(segments[i], out);
            if (i + 1 < segments.size())
                joinAt(segments[i], segments[i + 1], out);
            else if (closed)
                joinAt(segments[i], first, out);
        }
    }

    void joinAt(const Segment& in, const Segment& next, BezierPath& out) const {
        joinAt(in.p3, in.endTangent(), next.startTangent(), join, out);
    }

    // From the left offset of the incoming direction a at vertex to that of the outgoing b.
    void joinAt(Point vertex, Point a, Point b, LineJoinStyle style, BezierPath& out) const {
        const Point na = normal(a), nb = normal(b);
        const Point target = vertex + nb * half;
        const double turnCross = cross(a, b), turnDot = dot(a, b);
        // A straight reversal counts as a right turn, so the left side wraps round the end.
        const double turn =
            (turnCross == 0 && turnDot < 0) ? -std::numbers::pi : std::atan2(turnCross, turnDot);
        if (std::fabs(turn) <= kStraightTurn || !std::isfinite(turn)) {
            if (!(out.currentPoint() == target))
                out.lineTo(target);
            return;
        }
        if (turn > 0) {
            // Left is the inner side: through the vertex, so the overlap of the two offsets stays filled.
            out.lineTo(vertex);
            out.lineTo(target);
            return;
        }
        switch (style) {
        case LineJoinStyle::round:
            appendCircularArc(out, vertex, na * half, turn);
            return;
        case LineJoinStyle::miter: {
            // The miter is 1/cos(turn/2) line widths long; beyond the limit it falls back to a bevel.
            const double cosHalf = std::cos(turn / 2);
            if (cosHalf > 0 && 1 / cosHalf <= miterLimit) {
                out.lineTo(vertex + (na + nb) * (half / (1 + turnDot)));
            }
            out.lineTo(target);
            return;
        }
        case LineJoinStyle::bevel:
            out.lineTo(target);
            return;
        }
    }

    // From the left offset of the end point (the current point) round to its right offset.
    void capAt(Point end, Point direction, BezierPath& out) const {
        const Point n = normal(direction);
        switch (cap) {
        case LineCapStyle::butt:
            out.lineTo(end - n * half);
            return;
        case LineCapStyle::square:
            out.lineTo(end + n * half + direction * half);
            out.lineTo(end - n * half + direction * half);
            out.lineTo(end - n * half);
            return;
        case LineCapStyle::round:
            appendCircularArc(out, end, n * half, -std::numbers::pi);
            return;
        }
    }

    void dotAt(const Piece& piece, BezierPath& out) const {
        const Point c = piece.point, d = piece.direction, n = normal(d);
        switch (cap) {
        case LineCapStyle::butt:
            return;
        case LineCapStyle::square:
            out.moveTo(c - d * half - n * half);
            out.lineTo(c + d * half - n * half);
            out.lineTo(c + d * half + n * half);
            out.lineTo(c - d * half + n * half);
            out.closePath();
            return;
        case LineCapStyle::round:
            out.moveTo(c + d * half);
            appendCircularArc(out, c, d * half, 2 * std::numbers::pi);
            out.closePath();
            return;
        }
    }

    void offsetSegment(const Segment& s, BezierPath& out) const {
        if (!s.curve) {
            out.lineTo(s.p3 + normal(s.endTangent()) * half);
            return;
        }
        offsetCubic(s, 0, out);
    }

    // One cubic for the offset of s when it is close enough, else the offsets of its halves.
    void offsetCubic(const Segment& s, int depth, BezierPath& out) const {
        const Point t0 = s.startTangent(), t3 = s.endTangent();
        const Point q0 = s.p0 + normal(t0) * half, q3 = s.p3 + normal(t3) * half;
        Segment approximation = meetingLegsOffset(s, t0, t3, q0, q3);
        bool close = closeToOffset(s, approximation);
        if (!close) {
            // Where the curve bends tighter than the half width the offset runs backwards, which the
            // meeting legs cannot follow; matching the offset's own end derivatives can.
            Segment matched;
            if (matchedDerivativeOffset(s, q0, q3, matched)) {
                approximation = matched;
                close = closeToOffset(s, approximation);
            }
        }
        if (!close && depth < kMaxOffsetDepth) {
            const auto [leftHalf, rightHalf] = s.halves();
            const Segment left = Segment::curved(leftHalf), right = Segment::curved(rightHalf);
            offsetCubic(left, depth + 1, out);
            // At a cusp the direction turns round within the curve: the pen sweeps round the point.
            const Point a = left.endTangent(), b = right.startTangent();
            if (std::fabs(std::atan2(cross(a, b), dot(a, b))) > kCuspTurn)
                joinAt(left.p3, a, b, LineJoinStyle::round, out);
            offsetCubic(right, depth + 1, out);
            return;
        }
        if (!close) {
            // Still no cubic follows the offset this deep (the curve stands still here and the offset
            // jumps sides): the straight line between two exact offset points crosses the stroke.
            out.lineTo(q3);
            return;
        }
        // Pieces of one cubic meet at the same offset point, so no join is needed between them.
        out.curveTo(q3, approximation.p1, approximation.p2);
    }

    // Controls of the offset by moving each leg of the control polygon sideways and meeting the
    // moved legs; control lengths kept when the legs are (nearly) parallel.
    Segment meetingLegsOffset(const Segment& s, Point t0, Point t3, Point q0, Point q3) const {
        Point q1 = q0 + (s.p1 - s.p0);
        Point q2 = q3 + (s.p2 - s.p3);
        const Point middle = s.p2 - s.p1;
        const double middleLength = length(middle);
        if (middleLength > kDegenerateLength) {
            const Point dm = middle * (1 / middleLength);
            const Point m = s.p1 + normal(dm) * half;
            Point hit;
            const double chord = length(s.p3 - s.p0) + length(s.p1 - s.p0) + length(s.p2 - s.p3) + 4 * half;
            if (meet(q0, t0, m, dm, hit) && dot(hit - q0, t0) >= 0 && length(hit - q0) <= 2 * chord)
                q1 = hit;
            if (meet(q3, t3, m, dm, hit) && dot(hit - q3, t3) <= 0 && length(hit - q3) <= 2 * chord)
                q2 = hit;
        }
        return Segment::curved({q0, q1, q2, q3});
    }

    // The cubic with the offset's own ends and end derivatives: the offset of c moves at
    // c'·(1 − half·curvature), backwards where the curve bends tighter than the half width. False
    // when an end leg has no length (no curvature to scale it by).
    bool matchedDerivativeOffset(const Segment& s, Point q0, Point q3, Segment& matched) const {
        if (length(s.p1 - s.p0) <= kDegenerateLength || length(s.p3 - s.p2) <= kDegenerateLength)
            return false;
        const double start = 1 - half * s.curvatureAt(0), end = 1 - half * s.curvatureAt(1);
        if (!std::isfinite(start) || !std::isfinite(end))
            return false;
        matched = Segment::curved({q0, q0 + (s.p1 - s.p0) * start, q3 + (s.p2 - s.p3) * end, q3});
        return true;
    }

    static bool meet(Point p, Point d, Point q, Point e, Point& hit) {
        const double denominator = cross(d, e);
        if (std::fabs(denominator) < 1e-6)
            return false;
        hit = p + d * (cross(q - p, e) / denominator);
        return true;
    }

    bool closeToOffset(const Segment& s, const Segment& approximation) const {
        for (double t : {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875}) {
            const Point d = s.derivative(t);
            const double l = length(d);
            if (l <= kDegenerateLength)
                return false; // a cusp: only subdivision isolates it
            const Point exact = s.at(t) + normal(d * (1 / l)) * half;
            if (length(approximation.at(t) - exact) > tolerance)
                return false;
        }
        return true;
    }

    double half;
    LineCapStyle cap;
    LineJoinStyle join;
    double miterLimit;
    double tolerance;
};

// Subpaths as runs of non-degenerate segments.
std::vector<Piece> subpathsOf(const BezierPath& path) {
    std::vector<Piece> pieces;
    Piece current;
    bool open = false;
    bool draws = false; // a move alone draws nothing, not even a dot
    Point position, start;
    auto finish = [&](bool closed) {
        if (!open || !(draws || closed)) {
            open = false;
            return;
        }
        current.closed = closed;
        if (closed && !current.segments.empty()) {
            const Segment closing = Segment::straight(position, start);
            if (!isDegenerate(closing))
                current.segments.push_back(closing);
        }
        if (!current.segments.empty())
            current.direction = current.segments.front().startTangent();
        pieces.push_back(current);
        current = Piece{};
        open = draws = false;
    };
    Point pts[3];
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        switch (path.elementAt(i, pts)) {
        case PathElement::moveTo:
            finish(false);
            start = position = pts[0];
            current.point = start;
            open = true;
            break;
        case PathElement::lineTo:
        case PathElement::curveTo: {
            const bool curve = path.elementAt(i) == PathElement::curveTo;
            const Segment s = curve ? Segment::curved({position, pts[0], pts[1], pts[2]})
                                    : Segment::straight(position, pts[0]);
            if (!open) {
                start = position;
                current.point = start;
                open = true;
            }
            draws = true;
            if (!isDegenerate(s))
                current.segments.push_back(s);
            position = s.p3;
            break;
        }
        case PathElement::closePath:
            finish(true);
            position = start;
            break;
        }
    }
    finish(false);
    return pieces;
}

// Lengths along one segment, as (parameter, length so far) pairs fine enough to cut dashes by.
struct LengthTable {
    std::vector<std::pair<double, double>> rows;

    LengthTable(const Segment& s, double tolerance) {
        rows.push_back({0, 0});
        if (!s.curve) {
            rows.push_back({1, length(s.p3 - s.p0)});
            return;
        }
        add(s, 0, 1, tolerance, 0);
    }
    void add(const Segment& s, double t0, double t1, double tolerance, int depth) {
        const Segment piece = s.partOf(t0, t1);
        const double chord = length(piece.p3 - piece.p0);
        const double polygon =
            length(piece.p1 - piece.p0) + length(piece.p2 - piece.p1) + length(piece.p3 - piece.p2);
        if (depth >= 12 || polygon - chord <= tolerance) {
            rows.push_back({t1, rows.back().second + (chord + polygon) / 2});
            return;
        }
        const double tm = (t0 + t1) / 2;
        add(s, t0, tm, tolerance, depth + 1);
        add(s, tm, t1, tolerance, depth + 1);
    }
    double total() const { return rows.back().second; }
    double parameterAt(double along) const {
        const auto it =
            std::lower_bound(rows.begin() + 1, rows.end(), along,
                             [](const std::pair<double, double>& row, double l) { return row.second < l; });
        if (it == rows.end())
            return 1;
        const auto& before = *(it - 1);
        const double span = it->second - before.second;
        const double f = span > 0 ? (along - before.second) / span : 0;
        return before.first + (it->first - before.first) * f;
    }
};

// The "on" stretches of the dash pattern along each subpath; the pattern starts afresh on each.
std::vector<Piece> dashed(const std::vector<Piece>& subpaths, const std::vector<double>& pattern,
                          double phase, double tolerance) {
    double period = 0;
    for (double d : pattern)
        period += d;
    std::vector<Piece> result;
    for (const Piece& subpath : subpaths) {
        if (subpath.segments.empty()) {
            result.push_back(subpath);
            continue;
        }
        std::vector<LengthTable> tables;
        double total = 0;
        for (const Segment& s : subpath.segments) {
            tables.emplace_back(s, tolerance);
            total += tables.back().total();
        }
        if (!(total / period <= kMaxDashCount)) { // too many, or a length that is not finite
            result.push_back(subpath);
            continue;
        }
        // Where in the pattern the subpath starts.
        double offset = std::fmod(phase, period);
        if (offset < 0)
            offset += period;
        size_t index = 0;
        while (offset > 0 && offset >= pattern[index]) {
            offset -= pattern[index];
            index = (index + 1) % pattern.size();
        }
        double left = pattern[index] - offset; // of the current dash or gap
        bool on = index % 2 == 0;
        const bool startsOn = on;
        const size_t firstDash = result.size();
        bool ended = false; // some dash or gap ended inside the subpath
        Piece dash;
        dash.point = subpath.segments.front().p0;
        dash.direction = subpath.segments.front().startTangent();
        for (size_t k = 0; k < subpath.segments.size(); ++k) {
            const Segment& s = subpath.segments[k];
            const LengthTable& table = tables[k];
            const double segmentLength = table.total();
            double at = 0;
            while (at < segmentLength || left <= 0) {
                const double step = std::min(left, segmentLength - at);
                if (on && step > 0) {
                    const double t0 = table.parameterAt(at), t1 = table.parameterAt(at + step);
                    if (t1 > t0)
                        dash.segments.push_back(s.partOf(t0, t1));
                }
                at += step;
                left -= step;
                if (left > 0)
                    break; // the segment is used up, the dash or gap goes on
                ended = true;
                if (on) {
                    // A dash of zero length still shows as a dot under round and square caps.
                    result.push_back(dash);
                    dash = Piece{};
                } else {
                    const double t = table.parameterAt(at);
                    const Point d = s.derivative(t);
                    dash.point = s.at(t);
                    dash.direction = length(d) > 0 ? d * (1 / length(d)) : s.endTangent();
                }
                index = (index + 1) % pattern.size();
                left = pattern[index];
                on = !on;
            }
        }
        if (!ended && on) {
            result.push_back(subpath); // one dash covers it all
            continue;
        }
        if (!on || dash.segments.empty())
            continue;
        if (subpath.closed && startsOn && firstDash < result.size()) {
            // The last dash runs on into the first across the closing point.
            Piece& first = result[firstDash];
            dash.segments.insert(dash.segments.end(), first.segments.begin(), first.segments.end());
            first = dash;
            continue;
        }
        result.push_back(dash);
    }
    return result;
}

} // namespace

Ref<BezierPath> strokedOutline(const BezierPath& path, double tolerance) {
    Ref<BezierPath> out = BezierPath::path();
    out->setWindingRule(WindingRule::nonZero);
    const double width = path.lineWidth();
    if (!(width > 0) || !std::isfinite(width))
        return out;
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        tolerance = std::min(kMaxTolerance, width * kToleranceFraction);
    tolerance = std::max(tolerance, kMinTolerance);

    std::vector<Piece> pieces = subpathsOf(path);
    if (!path.lineDash().empty())
        pieces = dashed(pieces, path.lineDash(), path.lineDashPhase(), tolerance);
    const Stroker stroker(path, tolerance);
    for (const Piece& piece : pieces)
        stroker.strokePiece(piece, *out);
    return out;
}

} // namespace platform
