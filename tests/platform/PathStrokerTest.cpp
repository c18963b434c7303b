/*
 * Checks strokedOutline by measuring the outline it returns instead of comparing its elements, so
 * the tests hold for any construction that covers the right region. One group of helpers flattens
 * the outline into directed edges and sums the area it covers. Another samples paths into points,
 * from which lengths and distances to the centre line follow. The expected values come from plain
 * geometry, mostly with strokes 2 wide, so that a half width is 1.
 */
#include "platform/PathStroker.h"

#include "platform/CubicBezier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace platform;

namespace {

constexpr double kPathStrokerPi = 3.14159265358979323846;

// Directed from a to b; the direction gives the sign of the winding in nonZeroArea.
struct Edge {
    Point a, b;
};

// The outline's edges, curves flattened finely, every subpath closed.
std::vector<Edge> edgesOf(const BezierPath& path) {
    // Flattening leaves only lines besides moves and closes, so the first point of an element is
    // its end.
    const Ref<BezierPath> flat = path.flattenedPath(1e-4);
    std::vector<Edge> edges;
    Point start, current;
    bool open = false;
    Point pts[3];
    for (int i = 0; i < flat->elementCount(); ++i) {
        const PathElement kind = flat->elementAt(i, pts);
        if (kind == PathElement::moveTo || kind == PathElement::closePath) {
            // A move or a close ends the subpath before it, and the edge back to its start is
            // added here. Clearing the flag keeps a move that follows a close from adding that
            // edge twice.
            if (open)
                edges.push_back({current, start});
            open = false;
            if (kind == PathElement::moveTo) {
                start = current = pts[0];
                open = true;
            }
        } else {
            edges.push_back({current, pts[0]});
            current = pts[0];
        }
    }
    // The last subpath may end without a close and still needs its closing edge.
    if (open)
        edges.push_back({current, start});
    return edges;
}

// Area covered under the non-zero rule, measured exactly along dense horizontal scanlines.
double nonZeroArea(const BezierPath& path) {
    const std::vector<Edge> edges = edgesOf(path);
    const Rect b = path.controlPointBounds();
    const double dy = 0.002;
    double area = 0;
    std::vector<std::pair<double, int>> crossings;
    // Lines run through the middle of each step, so an outline 12 high gets 6000 of them, the
    // first 0.001 above its lower edge.
    for (double y = minY(b) + dy / 2; y < maxY(b); y += dy) {
        crossings.clear();
        for (const Edge& e : edges) {
            // An edge counts when exactly one end is at or below the line. Horizontal edges
            // therefore drop out, which also keeps the division below from having a zero divisor,
            // and a corner shared by two rising edges counts once.
            if ((e.a.y <= y) == (e.b.y <= y))
                continue;
            const double x = e.a.x + (y - e.a.y) / (e.b.y - e.a.y) * (e.b.x - e.a.x);
            crossings.push_back({x, e.b.y > e.a.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t i = 0; i < crossings.size(); ++i) {
            // The winding is 0 at the first crossing, so the index i - 1 is never used with i = 0.
            // For the square of side 10 stroked 2 wide, the line at y = 5 adds the spans from -1
            // to 1 and from 9 to 11, 4 in all, and leaves out the hole.
            if (winding != 0)
                area += (crossings[i].first - crossings[i - 1].first) * dy;
            winding += crossings[i].second;
        }
    }
    return area;
}

// Weights the four points by the Bernstein polynomials, which sum to 1: t = 0 gives p0, t = 1
// gives p3, and t = 0.5 gives the weights 1/8, 3/8, 3/8 and 1/8.
Point pathStrokerCubicAt(Point p0, Point p1, Point p2, Point p3, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// Dense points along the path's curves and lines (one subpath).
std::vector<Point> samplesOf(const BezierPath& path, int perElement) {
    std::vector<Point> samples;
    Point pts[3];
    for (int i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i, pts);
        // Elements hold no starting point of their own; it is the end of the element before.
        const Point from = i > 0 ? path.elementEndPoint(i - 1) : Point{};
        // Both ends are included, so a point between two elements appears twice. Moves and closes
        // add no samples, which means that a caller with a closed path has to add the closing edge
        // itself.
        for (int s = 0; s <= perElement; ++s) {
            const double t = static_cast<double>(s) / perElement;
            if (kind == PathElement::curveTo)
                samples.push_back(pathStrokerCubicAt(from, pts[0], pts[1], pts[2], t));
            else if (kind == PathElement::lineTo)
                samples.push_back({from.x + (pts[0].x - from.x) * t, from.y + (pts[0].y - from.y) * t});
        }
    }
    return samples;
}

// Sums the chords between neighbouring points. Repeated points add 0, and fewer than two points
// give 0.
double lengthOf(const std::vector<Point>& polyline) {
    double l = 0;
    for (size_t i = 1; i < polyline.size(); ++i)
        l += std::hypot(polyline[i].x - polyline[i - 1].x, polyline[i].y - polyline[i - 1].y);
    return l;
}

void expectBounds(const Rect& actual, const Rect& expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(minX(actual), minX(expected), tolerance) << what;
    EXPECT_NEAR(minY(actual), minY(expected), tolerance) << what;
    EXPECT_NEAR(maxX(actual), maxX(expected), tolerance) << what;
    EXPECT_NEAR(maxY(actual), maxY(expected), tolerance) << what;
}

} // namespace

TEST(PathStroker, SquareJoinsAndMiterLimit) {
    struct Case {
        const char* name;
        LineJoinStyle join;
        double miterLimit;
        double area;
    };
    // A square of side 10 stroked 2 wide: 12² − 8², less a corner triangle of ½ per bevel, less
    // 1 − π/4 per round corner. The miter of a right angle is √2 widths long.
    const Case cases[] = {
        {"miter", LineJoinStyle::miter, 10, 80},
        {"bevel", LineJoinStyle::bevel, 10, 78},
        {"round", LineJoinStyle::round, 10, 76 + kPathStrokerPi},
        {"miter under the limit", LineJoinStyle::miter, 1.415, 80},
        {"miter over the limit falls back to bevel", LineJoinStyle::miter, 1.414, 78},
    };
    // Reversing the square swaps the outer and the inner side of the stroke, so joins are tested
    // on both.
    for (bool clockwise : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (clockwise ? ", drawn the other way" : "");
            Ref<BezierPath> square = BezierPath::pathWithRect(makeRect(0, 0, 10, 10));
            if (clockwise)
                square = square->reversedPath();
            square->setLineWidth(2);
            square->setLineJoinStyle(c.join);
            square->setMiterLimit(c.miterLimit);
            square->setLineCapStyle(LineCapStyle::round); // closed: no caps whatever the style
            const Ref<BezierPath> outline = strokedOutline(*square);
            EXPECT_NEAR(nonZeroArea(*outline), c.area, 0.01) << name;
            // The same for every join, since the straight sides reach the full half width even
            // where a corner is cut.
            expectBounds(outline->bounds(), makeRect(-1, -1, 12, 12), 1e-9, name);
            EXPECT_EQ(outline->windingRule(), WindingRule::nonZero);
            EXPECT_FALSE(outline->containsPoint({5, 5})) << name << ": the inside stays empty";
            EXPECT_TRUE(outline->containsPoint({-0.5, 5})) << name;
            // The inner edge runs along x = 1, between this point and the next.
            EXPECT_TRUE(outline->containsPoint({0.9, 5})) << name;
            EXPECT_FALSE(outline->containsPoint({1.1, 5})) << name;
            // This point is about 1.27 from the corner, beyond a round join and beyond a bevel, so
            // only a full miter covers it. An area of 80 marks those cases.
            EXPECT_EQ(outline->containsPoint({-0.9, -0.9}), c.area == 80) << name << ": the corner";
        }
    }
}

TEST(PathStroker, MiterTipOfASharpCorner) {
    // A 60 degree corner at (10, 0): its miter is 2 half widths long, along the outer bisector.
    struct Case {
        const char* name;
        LineJoinStyle join;
        double miterLimit;
        double maxX;
    };
    // The outer bisector points along (√3/2, -½), so the miter tip, 2 away from the corner, is at
    // (10 + √3, -1). A bevel ends at the outer offset of the second line, at x = 10 + √3/2, and a
    // round join at 10 + 1.
    const double s3 = std::sqrt(3.0);
    // The limits 2.01 and 1.99 lie on either side of this corner's miter ratio of 2.
    const Case cases[] = {
        {"miter", LineJoinStyle::miter, 2.01, 10 + s3},
        {"miter over the limit", LineJoinStyle::miter, 1.99, 10 + s3 / 2},
        {"bevel", LineJoinStyle::bevel, 10, 10 + s3 / 2},
        {"round", LineJoinStyle::round, 10, 11},
    };
    for (const Case& c : cases) {
        Ref<BezierPath> v = BezierPath::path();
        v->moveTo({0, 0});
        v->lineTo({10, 0});
        v->lineTo({5, 5 * s3});
        v->setLineWidth(2);
        v->setLineJoinStyle(c.join);
        v->setMiterLimit(c.miterLimit);
        const Rect b = strokedOutline(*v)->bounds();
        EXPECT_NEAR(maxX(b), c.maxX, 1e-9) << c.name;
        EXPECT_NEAR(minY(b), -1, 1e-9) << c.name << ": the butt start and the tip both reach y = -1";
    }
}

TEST(PathStroker, CapsOnAnOpenLine) {
    struct Case {
        const char* name;
        LineCapStyle cap;
        double area;
        Rect bounds;
    };
    // The line covers 10 × 2 = 20. Two square caps add 1 × 2 each, and two half discs add π.
    const Case cases[] = {
        {"butt", LineCapStyle::butt, 20, makeRect(0, -1, 10, 2)},
        {"square", LineCapStyle::square, 24, makeRect(-1, -1, 12, 2)},
        {"round", LineCapStyle::round, 20 + kPathStrokerPi, makeRect(-1, -1, 12, 2)},
    };
    for (const Case& c : cases) {
        // A zero-length line and a zero-size curve in the middle are skipped.
        Ref<BezierPath> line = BezierPath::path();
        line->moveTo({0, 0});
        line->lineTo({4, 0});
        // A piece without length has no direction, so it must not bring a join or a cap into the
        // middle of the line.
        line->lineTo({4, 0});
        line->curveTo({4, 0}, {4, 0}, {4, 0});
        line->lineTo({10, 0});
        line->setLineWidth(2);
        line->setLineCapStyle(c.cap);
        const Ref<BezierPath> outline = strokedOutline(*line);
        EXPECT_NEAR(nonZeroArea(*outline), c.area, 0.01) << c.name;
        expectBounds(outline->bounds(), c.bounds, 1e-9, c.name);
    }
}

TEST(PathStroker, CurvesStayCurvesWithinTolerance) {
    struct Case {
        const char* name;
        Ref<BezierPath> path;
        LineCapStyle cap;
        Rect bounds; // of the outline, empty when not checked
    };
    Ref<BezierPath> half = BezierPath::path();
    // The radius of 10 grows to 11 outside, and the round caps reach down to y = -1, which gives
    // the bounds expected below.
    half->appendArc({0, 0}, 10, 0, 180);
    Ref<BezierPath> wave = BezierPath::path();
    wave->moveTo({0, 0});
    // The end point comes first and the two control points after it.
    wave->curveTo({30, 0}, {10, 12}, {20, -12});
    Ref<BezierPath> sharp = BezierPath::path();
    sharp->moveTo({0, 0});
    sharp->curveTo({40, 0}, {0, 30}, {40, 30});
    const Case cases[] = {
        {"half circle, round caps", half, LineCapStyle::round, makeRect(-11, -1, 22, 12)},
        {"wave, butt caps", wave, LineCapStyle::butt, Rect{}},
        {"arch, square caps", sharp, LineCapStyle::square, Rect{}},
    };
    for (const Case& c : cases) {
        c.path->setLineWidth(2);
        c.path->setLineCapStyle(c.cap);
        const Ref<BezierPath> outline = strokedOutline(*c.path);
        // Counted because an outline broken into many short lines could pass the checks of
        // distance and area.
        int curves = 0;
        for (int i = 0; i < outline->elementCount(); ++i)
            curves += outline->elementAt(i) == PathElement::curveTo;
        EXPECT_GT(curves, 0) << c.name;

        // Every point of the outline lies a half width from the centre line, round caps included;
        // the straight caps are left out.
        const std::vector<Point> centre = samplesOf(*c.path, 4000);
        const Point ends[2] = {centre.front(), centre.back()};
        for (const Point& q : samplesOf(*outline, 40)) {
            // Measures to the nearest sample, not to the curve itself. With samples 0.01 apart
            // this adds about 0.0000125 at a distance of 1, far below the tolerance of 0.003.
            double nearest = INFINITY;
            for (const Point& p : centre)
                nearest = std::min(nearest, std::hypot(q.x - p.x, q.y - p.y));
            // The corners of a square cap are √2, about 1.414, from the end of the path, so a
            // radius of 1.5 leaves out the whole cap.
            const bool onStraightCap =
                c.cap != LineCapStyle::round && std::min(std::hypot(q.x - ends[0].x, q.y - ends[0].y),
                                                         std::hypot(q.x - ends[1].x, q.y - ends[1].y)) < 1.5;
            if (onStraightCap)
                continue;
            // Stops at the first bad point, where an EXPECT could report thousands.
            ASSERT_NEAR(nearest, 1, 0.003) << c.name << " at (" << q.x << ", " << q.y << ")";
        }

        // Without overlap the stroke covers width × length, plus the caps.
        const double capArea = c.cap == LineCapStyle::round ? kPathStrokerPi : c.cap == LineCapStyle::square ? 4 : 0;
        // For the half circle this is 2 × 10π for the stroke and π for the caps, about 65.97.
        EXPECT_NEAR(nonZeroArea(*outline), 2 * lengthOf(centre) + capArea, 0.02) << c.name;
        if (!isEmptyRect(c.bounds))
            expectBounds(outline->bounds(), c.bounds, 0.005, c.name);
    }
}

TEST(PathStroker, TightCurvesStayWithinTheStroke) {
    // Where a curve bends tighter than the half width, its inner offset runs backwards and folds;
    // the outline must follow it there rather than bulge out past the stroke's edge.
    struct Case {
        const char* name;
        CubicBezier curve;
        double width;
        double minX; // the stroke's true left edge
    };
    const Case cases[] = {
        {"tight turn, butt caps",
         {{49.352, 3.907}, {-49.915, -35.526}, {-25.538, -39.707}, {2.183, -5.753}},
         1.7,
         -23.098},
    };
    for (const Case& c : cases) {
        // The reversed curve covers the same region, so it has the same left edge, but its inner
        // fold is on the other side of the path.
        for (bool reversed : {false, true}) {
            const CubicBezier curve = reversed ? c.curve.reversed() : c.curve;
            const std::string name = std::string(c.name) + (reversed ? ", drawn the other way" : "");
            Ref<BezierPath> p = BezierPath::path();
            p->moveTo(curve.p0);
            p->curveTo(curve.p3, curve.p1, curve.p2);
            p->setLineWidth(c.width);
            const Ref<BezierPath> outline = strokedOutline(*p);
            const double tolerance = c.width * 1e-3;
            // The expected edge is given to three decimals, and the extra 5e-4 allows for that
            // rounding.
            EXPECT_NEAR(minX(outline->bounds()), c.minX, tolerance + 5e-4) << name;
            // No outline point lies further than a half width from the centre line.
            const std::vector<Point> centre = samplesOf(*p, 20000);
            for (const Point& q : samplesOf(*outline, 40)) {
                double nearest = INFINITY;
                for (const Point& e : centre)
                    nearest = std::min(nearest, std::hypot(q.x - e.x, q.y - e.y));
                // Only an upper bound: where the inner offset folds, points of the outline may lie
                // closer to the curve than a half width.
                ASSERT_LE(nearest, c.width / 2 + tolerance) << name << " at (" << q.x << ", " << q.y << ")";
            }
        }
    }
}

TEST(PathStroker, RoundStrokeCoversExactlyThePointsWithinHalfTheWidth) {
    // With round joins and caps the stroke is every point within a half width of the path, which
    // checks the outline where offsets fold over: tight curves, cusps, loops and sharp zigzags.
    struct Case {
        const char* name;
        std::vector<Point> points; // a move, then cubics (three points each) or, when lines, lines
        bool lines;
        bool closed;
    };
    const Case cases[] = {
        {"tight s-curve", {{0, 0}, {6, 0}, {-2, 4}, {4, 4}}, false, false},
        {"cusp", {{0, 0}, {10, 8}, {0, 8}, {10, 0}}, false, false},
        {"loop", {{0, 0}, {15, 10}, {-5, 10}, {10, 0}}, false, false},
        {"zigzag", {{0, 0}, {3, 6}, {6, 0}, {6.5, 6}, {7, 0}, {12, 1}}, true, false},
        {"closed narrow triangle", {{0, 0}, {12, 1}, {0, 2}}, true, true},
        {"hairpin", {{0, 0}, {10, 0}, {0, 0.5}}, true, false},
    };
    for (const Case& c : cases) {
        Ref<BezierPath> p = BezierPath::path();
        p->moveTo(c.points[0]);
        // Lines use one point per step and cubics three, two controls and the end. With four
        // points the only cubic takes 1 and 2 as controls and 3 as its end.
        for (size_t i = 1; i < c.points.size(); i += c.lines ? 1 : 3) {
            if (c.lines)
                p->lineTo(c.points[i]);
            else
                p->curveTo(c.points[i + 2], c.points[i], c.points[i + 1]);
        }
        if (c.closed)
            p->closePath();
        p->setLineWidth(3);
        p->setLineCapStyle(LineCapStyle::round);
        p->setLineJoinStyle(LineJoinStyle::round);
        const Ref<BezierPath> outline = strokedOutline(*p);
        std::vector<Point> centre = samplesOf(*p, 1000);
        // The samples leave out the closing edge, so returning to the first point adds it as one
        // long segment.
        if (c.closed)
            centre.push_back(centre.front());
        // The negative inset grows the box by 2 on each side, more than the half width of 1.5, so
        // the grid also tests points outside the stroke.
        const Rect b = insetRect(p->bounds(), -2, -2);
        int wrong = 0;
        for (int i = 0; i <= 80; ++i) {
            for (int j = 0; j <= 80; ++j) {
                const Point q = {minX(b) + width(b) * i / 80.0, minY(b) + height(b) * j / 80.0};
                double nearest = INFINITY;
                // Measures to the segments between samples, so long straight edges need no dense
                // sampling.
                for (size_t k = 1; k < centre.size(); ++k) {
                    const Point a = centre[k - 1], e = centre[k];
                    const double dx = e.x - a.x, dy = e.y - a.y, l2 = dx * dx + dy * dy;
                    // The position of the nearest point along the segment, held between its ends.
                    // Repeated samples make a segment of length 0, where the start is taken to
                    // avoid dividing by zero.
                    const double t =
                        l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
                    nearest = std::min(nearest, std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy));
                }
                // Points this close to the edge may fall on either side within the tolerance of
                // the outline, so they decide nothing.
                if (std::fabs(nearest - 1.5) < 0.01)
                    continue;
                // The count goes up only on a mismatch, thanks to the short circuit. All
                // mismatches are counted, but only the first five are reported.
                if (outline->containsPoint(q) != (nearest < 1.5) && ++wrong <= 5)
                    ADD_FAILURE() << c.name << " at (" << q.x << ", " << q.y << "), " << nearest << " away";
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(PathStroker, DotsAndDegenerateInput) {
    struct Case {
        const char* name;
        LineCapStyle cap;
        bool line, closed;
        double area;
    };
    // A dot has no direction and yet takes its cap: a disc of radius 1 covers π and a square of
    // side 2 covers 4. It needs a line or a close after the move, as the last case shows.
    const Case cases[] = {
        {"round dot", LineCapStyle::round, true, false, kPathStrokerPi},
        {"square dot", LineCapStyle::square, true, false, 4},
        {"butt draws nothing", LineCapStyle::butt, true, false, 0},
        {"closed round dot", LineCapStyle::round, false, true, kPathStrokerPi},
        {"a move alone draws nothing", LineCapStyle::round, false, false, 0},
    };
    for (const Case& c : cases) {
        Ref<BezierPath> p = BezierPath::path();
        p->moveTo({5, 5});
        if (c.line)
            p->lineTo({5, 5});
        if (c.closed)
            p->closePath();
        p->setLineWidth(2);
        p->setLineCapStyle(c.cap);
        const Ref<BezierPath> outline = strokedOutline(*p);
        // An empty outline counts as area 0 without being scanned.
        EXPECT_NEAR(outline->isEmpty() ? 0 : nonZeroArea(*outline), c.area, 0.01) << c.name;
        if (c.area > 0) {
            EXPECT_TRUE(outline->containsPoint({5, 5})) << c.name;
        }
    }

    Ref<BezierPath> line = BezierPath::path();
    line->moveTo({0, 0});
    line->lineTo({10, 0});
    // A width that is not positive and finite gives an empty outline, not an error.
    for (double width : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        line->setLineWidth(width);
        EXPECT_TRUE(strokedOutline(*line)->isEmpty()) << "width " << width;
    }
    EXPECT_TRUE(strokedOutline(*BezierPath::path())->isEmpty());

    // Damaged geometry ends quickly, dashed or not.
    for (double v : {double(NAN), double(INFINITY), 1e308}) {
        // The value 1e308 is finite itself, but squaring it overflows to infinity, so a check of
        // the input alone would not catch it.
        Ref<BezierPath> bad = BezierPath::path();
        bad->moveTo({0, 0});
        bad->curveTo({10, 0}, {v, 5}, {5, v});
        bad->lineTo({v, 1});
        bad->closePath();
        bad->setLineWidth(2);
        bad->setLineJoinStyle(LineJoinStyle::round);
        // The result is ignored; the test passes if the call returns at all.
        strokedOutline(*bad);
        bad->setLineDash({1, 1}, 0);
        strokedOutline(*bad);
    }
}

TEST(PathStroker, Dashes) {
    struct Case {
        const char* name;
        bool square; // the closed square of side 10 instead of the line from (0,0) to (10,0)
        std::vector<double> pattern;
        double phase;
        LineCapStyle cap;
        double area;
    };
    // The first pattern draws 0 to 2, 4 to 6 and 8 to 10, a length of 6 and an area of 12. Phase 1
    // draws 0 to 1, 3 to 5 and 7 to 9, giving 10. Phase -3 is the same as 1, because the pattern
    // repeats every 4. The dots of {0, 5} sit at 0, 5 and 10.
    const Case cases[] = {
        {"three dashes", false, {2, 2}, 0, LineCapStyle::butt, 12},
        {"phase shortens the first dash", false, {2, 2}, 1, LineCapStyle::butt, 10},
        {"negative phase", false, {2, 2}, -3, LineCapStyle::butt, 10},
        {"zero-length dashes are dots", false, {0, 5}, 0, LineCapStyle::round, 3 * kPathStrokerPi},
        {"one dash round two corners", true, {30, 10}, 0, LineCapStyle::butt, 60},
        // Starting inside the first dash, the last dash runs on into it with a mitred corner.
        {"a dash across the closing point", true, {30, 10}, 5, LineCapStyle::butt, 60},
        {"a dash longer than the square", true, {50, 10}, 0, LineCapStyle::butt, 80},
    };
    // At a mitred corner the outer gain equals the inner overlap, so area stays width × length: a
    // dash of 30 gives 60. With phase 5 that length is 25 at the start plus 5 before the closing
    // point; left unjoined there, the two butt ends would overlap and cover 59.
    for (const Case& c : cases) {
        Ref<BezierPath> p = BezierPath::path();
        if (c.square) {
            p->appendRect(makeRect(0, 0, 10, 10));
        } else {
            p->moveTo({0, 0});
            p->lineTo({10, 0});
        }
        p->setLineWidth(2);
        p->setLineCapStyle(c.cap);
        p->setLineDash(c.pattern, c.phase);
        EXPECT_NEAR(nonZeroArea(*strokedOutline(*p)), c.area, 0.02) << c.name;
    }

    // A pattern far too fine for the path strokes solid rather than exhausting memory.
    Ref<BezierPath> fine = BezierPath::path();
    fine->moveTo({0, 0});
    fine->lineTo({1e6, 0});
    // The line would take 1e6 / 0.002 = 500 million dashes.
    fine->setLineDash({1e-3, 1e-3}, 0);
    const Ref<BezierPath> solid = strokedOutline(*fine);
    // A handful of elements shows that the pattern was dropped. The area of 1e6 over a length of
    // 1e6 also relies on the default line width being 1.
    EXPECT_LT(solid->elementCount(), 10);
    EXPECT_NEAR(nonZeroArea(*solid), 1e6, 1);
}
