/*
 * Checks the path class from its element list up to the geometry computed from it. Most tests
 * build a path through its drawing calls, then compare its element letters, its points or another
 * path with what is expected. Two conventions run through them: a close is stored with a move back
 * to its subpath's start, and copies share elements until one side changes. Flattening, bounds and
 * containment are tested against small independent formulas or against a slower way to the same
 * answer, so the fast routes must agree with the plain ones. Damaged and huge coordinates are
 * included to show that the work stays bounded.
 */
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Arc angles are given in degrees but std::cos and std::sin take radians, so the tables multiply
// by this over 180.
constexpr double kPiRadians = 3.14159265358979323846;
const double kKappa10 = 5.522847498; // quarter-circle control length for radius 10

// The enum value indexes the letters, so this depends on move, line, curve and close being 0 to 3
// in that order. A rectangle reads "MLLLZM", the last M being the move that follows a close.
std::string kinds(const BezierPath& p) {
    std::string s;
    for (int i = 0; i < p.elementCount(); ++i)
        s += "MLCZ"[static_cast<int>(p.elementAt(i))];
    return s;
}

Point cubicAt(Point p0, Point p1, Point p2, Point p3, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

double referenceDistanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // A segment of no length would divide zero by zero, so its start point is used instead.
    double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    // Clamping makes points beyond an end measure to that end, not to the endless line through the
    // segment.
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

void expectNear(Point a, Point b, double tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
}

// Rebuilds a path element by element through the public interface.
Ref<BezierPath> rebuild(const BezierPath& p) {
    Ref<BezierPath> q = BezierPath::path();
    Point pts[3];
    for (int i = 0; i < p.elementCount(); ++i) {
        switch (p.elementAt(i, pts)) {
        case PathElement::moveTo:
            // In a path that was closed, the stored move comes right after the one closePath has
            // just added to q. It replaces that move, so the rebuilt path gains no extra element.
            q->moveTo(pts[0]);
            break;
        case PathElement::lineTo:
            q->lineTo(pts[0]);
            break;
        case PathElement::curveTo:
            // elementAt gives the controls first and the end last, while curveTo takes the end
            // first.
            q->curveTo(pts[2], pts[0], pts[1]);
            break;
        case PathElement::closePath:
            q->closePath();
            break;
        }
    }
    return q;
}

} // namespace

TEST(BezierPath, ElementsRoundTripAndKeepTheirLayout) {
    Ref<BezierPath> p = BezierPath::path();
    EXPECT_TRUE(p->isEmpty());
    EXPECT_EQ(p->currentPoint(), (Point{0, 0}));
    p->moveTo({1, 2});
    p->lineTo({5, 2});
    p->curveTo({5, 8}, {7, 3}, {7, 7});
    p->closePath();
    p->moveTo({20, 20});
    p->relativeLineTo({5, 0});
    // All three offsets count from the current point (25, 20), not from one another, giving the
    // end (25, 25) and the controls (27, 20) and (27, 25).
    p->relativeCurveTo({0, 5}, {2, 0}, {2, 5});
    // A close is followed by a move back to the start; the next move takes that move's place.
    EXPECT_EQ(kinds(*p), "MLCZMLC");
    EXPECT_EQ(p->elementEndPoint(3), (Point{1, 2})) << "a close ends at its subpath's start";
    EXPECT_EQ(p->currentPoint(), (Point{25, 5 + 20}));

    Point pts[3] = {};
    ASSERT_EQ(p->elementAt(6, pts), PathElement::curveTo);
    EXPECT_EQ(pts[0], (Point{27, 20}));
    EXPECT_EQ(pts[1], (Point{27, 25}));
    EXPECT_EQ(pts[2], (Point{25, 25}));
    // A bad index is answered with closePath rather than an error, so a caller cannot tell it from
    // a real close without checking elementCount.
    EXPECT_EQ(p->elementAt(99, pts), PathElement::closePath) << "out of range";
    EXPECT_EQ(p->elementAt(-1), PathElement::closePath);

    EXPECT_TRUE(*rebuild(*p) == *p);

    const Point moved[3] = {{0, 0}, {1, 1}, {9, 9}};
    // Points go in the order elementAt returns them, controls then end, so (9, 9) becomes the end
    // of the curve.
    p->setAssociatedPoints(2, moved);
    EXPECT_EQ(p->elementAt(2, pts), PathElement::curveTo);
    EXPECT_EQ(pts[2], (Point{9, 9}));
    const Point start = {-1, -1};
    // A move has one associated point, so a single value is enough here.
    p->setAssociatedPoints(0, &start);
    EXPECT_EQ(p->elementEndPoint(3), start) << "the close follows its subpath's moved start";
    p->setAssociatedPoints(50, moved); // ignored

    // Closing twice closes once; a line on an empty path starts at the origin.
    Ref<BezierPath> q = BezierPath::path();
    q->closePath();
    EXPECT_TRUE(q->isEmpty());
    // A line needs a start, so an empty path first gains a move to (0, 0), which is the first M
    // expected below.
    q->lineTo({3, 0});
    q->lineTo({3, 3});
    q->closePath();
    // After a close the path ends in a bare move with nothing to close, so this adds nothing.
    q->closePath();
    EXPECT_EQ(kinds(*q), "MLLZM");
    EXPECT_EQ(q->elementEndPoint(0), (Point{0, 0}));

    Ref<BezierPath> r = BezierPath::pathWithRect(makeRect(0, 0, 4, 2));
    EXPECT_EQ(kinds(*r), "MLLLZM");
    // The source grows while it is being read. The trailing move gives way to the appended first
    // move, hence 11 elements and not 12.
    r->appendPath(*r);
    EXPECT_EQ(kinds(*r), "MLLLZMLLLZM");
    EXPECT_EQ(kinds(*BezierPath::pathWithOvalInRect(makeRect(0, 0, 4, 2))), "MCCCCZM");
}

// A close goes back to the start of its own subpath however the path was made: copied, flattened, reversed,
// emptied, its move replaced, or appended to another.
TEST(BezierPath, CloseReturnsToItsSubpathsStartWhateverBuiltThePath) {
    // The open subpath starts at (1, 1) after a closed rectangle starting at (0, 0), so a close
    // that used the start of the whole path would be noticed.
    const auto open = [] {
        Ref<BezierPath> p = BezierPath::pathWithRect(makeRect(0, 0, 4, 2));
        p->moveTo({1, 1});
        p->curveTo({5, 1}, {2, 3}, {4, 3});
        p->lineTo({5, 6});
        return p;
    };
    struct Case {
        const char* name;
        Ref<BezierPath> path;
        Point start;
    };
    // Emptying must also forget the old start (1, 1): the line that follows begins a subpath at
    // the origin.
    Ref<BezierPath> emptied = open();
    emptied->removeAllPoints();
    emptied->lineTo({3, 0});
    // Consecutive moves collapse into the last one, so the start becomes (8, 7).
    Ref<BezierPath> movedTwice = open();
    movedTwice->moveTo({7, 7});
    movedTwice->moveTo({8, 7});
    movedTwice->lineTo({9, 9});
    // Drawing on after a close continues from the move it left behind, so the second close returns
    // to (1, 1) again.
    Ref<BezierPath> closedThenDrawn = open();
    closedThenDrawn->closePath();
    closedThenDrawn->lineTo({6, 6});
    // The appended elements land at higher positions than they had in their own path, and the
    // remembered start must follow them.
    Ref<BezierPath> appended = BezierPath::pathWithOvalInRect(makeRect(0, 0, 4, 4));
    appended->appendPath(*open());
    // The oval's elements are replaced, not added to, and the start is transformed with the rest:
    // (1, 1) becomes (11, 1).
    Ref<BezierPath> placed = BezierPath::pathWithOvalInRect(makeRect(0, 0, 4, 4));
    placed->setElementsTransformed(*open(), AffineTransform::translation(10, 0));
    const Case cases[] = {
        {"built", open(), {1, 1}},
        {"copied", open()->copy(), {1, 1}},
        {"flattened", open()->flattenedPath(0.1), {1, 1}},
        {"reversed", open()->reversedPath(), {5, 6}},
        {"emptied", emptied, {0, 0}},
        {"move replaced", movedTwice, {8, 7}},
        {"closed, then drawn on", closedThenDrawn, {1, 1}},
        {"appended", appended, {1, 1}},
        {"placed", placed, {11, 1}},
    };
    for (const Case& c : cases) {
        c.path->closePath();
        const int n = c.path->elementCount();
        // Stops before n - 2 could become negative. The close is the next to last element because
        // its move follows it.
        ASSERT_GE(n, 2) << c.name;
        EXPECT_EQ(c.path->elementAt(n - 2), PathElement::closePath) << c.name;
        EXPECT_EQ(c.path->elementEndPoint(n - 2), c.start) << c.name;
        EXPECT_EQ(c.path->currentPoint(), c.start) << c.name;
    }
}

TEST(BezierPath, CopyAndEqualityCoverSettings) {
    Ref<BezierPath> p = BezierPath::pathWithOvalInRect(makeRect(0, 0, 10, 10));
    p->setLineWidth(3);
    p->setLineCapStyle(LineCapStyle::round);
    p->setLineJoinStyle(LineJoinStyle::bevel);
    p->setMiterLimit(4);
    p->setWindingRule(WindingRule::evenOdd);
    p->setFlatness(0.1);
    p->setLineDash({4, 2}, 1);
    Ref<BezierPath> c = p->copy();
    EXPECT_TRUE(*c == *p);
    // A single differing setting is enough to make paths unequal, even with the same elements.
    c->setLineWidth(2);
    EXPECT_FALSE(*c == *p);

    struct Case {
        const char* name;
        std::vector<double> pattern;
        bool kept;
    };
    const Case dashes[] = {
        {"ordinary", {3, 1}, true},   {"with a zero", {0, 2}, true},   {"all zero", {0, 0}, false},
        {"negative", {3, -1}, false}, {"not finite", {3, NAN}, false}, {"empty", {}, false},
    };
    // The rows share one path, so a refused pattern must clear the dash rather than keep the
    // earlier one: "all zero" runs while {0, 2} is still set.
    for (const Case& d : dashes) {
        p->setLineDash(d.pattern, 0.5);
        EXPECT_EQ(p->lineDash().empty(), !d.kept) << d.name;
    }
}

// A copy reads the original's elements until either changes; a change to one never shows in the other.
TEST(BezierPath, ACopySharesItsElementsUntilEitherChanges) {
    // Builds an equal path from scratch on each call, giving an expected value that shares nothing
    // with the paths being edited.
    const auto made = [] {
        Ref<BezierPath> p = BezierPath::path();
        p->moveTo({1, 2});
        p->curveTo({9, 9}, {3, 0}, {6, 12});
        p->lineTo({0, 8});
        return p;
    };
    struct Case {
        const char* name;
        void (*edit)(BezierPath&);
    };
    const Case cases[] = {
        {"line",
         [](BezierPath& p) {
             p.lineTo({5, 5});
         }},
        {"curve",
         [](BezierPath& p) {
             p.curveTo({1, 1}, {2, 2}, {3, 3});
         }},
        {"close", [](BezierPath& p) { p.closePath(); }},
        {"move",
         [](BezierPath& p) {
             p.moveTo({7, 7});
         }},
        {"points",
         [](BezierPath& p) {
             const Point moved[1] = {{-4, -4}};
             p.setAssociatedPoints(0, moved);
         }},
        {"transform", [](BezierPath& p) { p.transformUsing(AffineTransform::translation(3, 0)); }},
        {"empty", [](BezierPath& p) { p.removeAllPoints(); }},
        {"room", [](BezierPath& p) { p.reserve(100); }},
        {"lines",
         [](BezierPath& p) {
             const Point ends[] = {{5, 5}, {6, 1}};
             p.linesTo(ends);
         }},
        {"own path", [](BezierPath& p) { p.appendPath(p); }},
    };
    for (const Case& c : cases) {
        // Either side may be the one that has to separate from the shared elements, so both
        // directions are tried.
        for (const bool editCopy : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (editCopy ? ", copy edited" : ", original edited"));
            const Ref<BezierPath> original = made();
            const Ref<BezierPath> copy = original->copy();
            // Without this the rest would also pass for a copy that duplicates everything at once.
            EXPECT_TRUE(copy->sharesElementsWith(*original));
            c.edit(editCopy ? *copy : *original);
            EXPECT_TRUE(*(editCopy ? original : copy) == *made());
            // The same edit on an unshared path gives the expected result, so separating must
            // neither lose nor repeat a change.
            const Ref<BezierPath> expected = made();
            c.edit(*expected);
            EXPECT_TRUE(*(editCopy ? copy : original) == *expected);
        }
    }
}

TEST(BezierPath, LinesToDrawsALineToEachPointInTurn) {
    const Point ends[] = {{3, 0}, {3, 4}, {-1, 2}};
    // An empty path needs its starting move added by the first line, which linesTo must do just as
    // lineTo does.
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "on an empty path" : "after a curve");
        const auto start = [empty] {
            Ref<BezierPath> p = BezierPath::path();
            if (!empty)
                p->moveTo({1, 1}), p->curveTo({2, 2}, {1, 2}, {2, 1});
            return p;
        };
        Ref<BezierPath> oneByOne = start(), together = start();
        for (const Point p : ends)
            oneByOne->lineTo(p);
        together->linesTo(ends);
        // An empty list must leave the path alone, without even a move.
        together->linesTo({});
        EXPECT_TRUE(*together == *oneByOne);
        // Many short runs grow the list as single lines do, and keep every point.
        for (int k = 0; k < 1000; ++k)
            together->linesTo(std::span(ends).first(1));
        // The thousand calls add one point apiece, so the count rises by exactly 1000 with no
        // extra moves.
        EXPECT_EQ(together->elementCount(), oneByOne->elementCount() + 1000);
        EXPECT_EQ(together->currentPoint(), ends[0]);
    }
}

TEST(BezierPath, ArcsHaveTheDocumentedLayout) {
    struct Case {
        const char* name;
        double start, end;
        bool clockwise;
        bool afterLine; // the path already holds M(0,0) L(10,0)
        const char* kinds;
        std::vector<Point> ends; // end point of every appended element
    };
    // Arcs are cut into quarter turns with any remainder last: 100 degrees is 90 + 10, so two
    // curves. Clockwise from 0 to 90 goes the long way, 270 degrees, so three. Going from 350 to
    // 10 crosses zero and sweeps 20 degrees, so one. A sweep beyond one turn stops at four curves,
    // and equal angles leave only the starting point.
    const Case cases[] = {
        {"quarter", 0, 90, false, false, "MC", {{10, 0}, {0, 10}}},
        {"quarter the other way round", 0, 90, true, false, "MCCC", {{10, 0}, {0, -10}, {-10, 0}, {0, 10}}},
        {"half clockwise", 0, 180, true, false, "MCC", {{10, 0}, {0, -10}, {-10, 0}}},
        {"quarters then the rest",
         0,
         100,
         false,
         false,
         "MCC",
         {{10, 0}, {0, 10}, {10 * std::cos(100 * kPiRadians / 180), 10 * std::sin(100 * kPiRadians / 180)}}},
        {"across zero",
         350,
         10,
         false,
         false,
         "MC",
         {{10 * std::cos(-10 * kPiRadians / 180), 10 * std::sin(-10 * kPiRadians / 180)},
          {10 * std::cos(10 * kPiRadians / 180), 10 * std::sin(10 * kPiRadians / 180)}}},
        {"full circle", 0, 360, false, false, "MCCCC", {{10, 0}, {0, 10}, {-10, 0}, {0, -10}, {10, 0}}},
        {"full circle clockwise",
         90,
         -270,
         true,
         false,
         "MCCCC",
         {{0, 10}, {10, 0}, {0, -10}, {-10, 0}, {0, 10}}},
        {"two turns is one", 0, 720, false, false, "MCCCC", {{10, 0}, {0, 10}, {-10, 0}, {0, -10}, {10, 0}}},
        {"equal angles", 30, 30, false, false, "M", {{10 * std::cos(kPiRadians / 6), 5}}},
        {"equal angles clockwise", 180, 180, true, false, "M", {{-10, 0}}},
        {"joined by a line", 0, 90, false, true, "MLLC", {{0, 0}, {10, 0}, {10, 0}, {0, 10}}},
    };
    for (const Case& c : cases) {
        Ref<BezierPath> p = BezierPath::path();
        // With a current point present, the arc is joined to it by a line instead of a move. That
        // line is added even when it has no length, which is why (10, 0) appears twice.
        if (c.afterLine) {
            p->moveTo({0, 0});
            p->lineTo({10, 0});
        }
        p->appendArc({0, 0}, 10, c.start, c.end, c.clockwise);
        EXPECT_EQ(kinds(*p), c.kinds) << c.name;
        // The mismatch has already been reported through the letters; going on would index past
        // the expected ends.
        if (p->elementCount() != static_cast<int>(c.ends.size()))
            continue;
        for (int i = 0; i < p->elementCount(); ++i)
            expectNear(p->elementEndPoint(i), c.ends[static_cast<size_t>(i)], 1e-12,
                       std::string(c.name) + " element " + std::to_string(i));
        // Every piece stays on the circle: its midpoint within the cubic's known error.
        Point pts[3];
        for (int i = 1; i < p->elementCount(); ++i) {
            if (p->elementAt(i, pts) != PathElement::curveTo)
                continue;
            // A curve stores no start of its own; it begins where the previous element ended.
            const Point mid = cubicAt(p->elementEndPoint(i - 1), pts[0], pts[1], pts[2], 0.5);
            // A quarter circle drawn as one cubic strays from the true radius by at most about
            // 2.7e-4 of it, so 3e-4 is just enough room.
            EXPECT_NEAR(std::hypot(mid.x, mid.y), 10, 10 * 3e-4) << c.name << " element " << i;
        }
    }

    // The quarter uses the standard control length, with controls along the tangents.
    Ref<BezierPath> q = BezierPath::path();
    q->appendArc({0, 0}, 10, 0, 90);
    Point pts[3];
    q->elementAt(1, pts);
    expectNear(pts[0], {10, kKappa10}, 1e-9, "first control");
    expectNear(pts[1], {kKappa10, 10}, 1e-9, "second control");
}

TEST(BezierPath, TangentArcAndRoundedRect) {
    Ref<BezierPath> p = BezierPath::path();
    p->moveTo({0, 0});
    // The corner is at (10, 0) and turns by a right angle, so the tangent points lie one radius
    // from it along each side: (8, 0) and (10, 2).
    p->appendArcFromPoint({10, 0}, {10, 10}, 2);
    ASSERT_EQ(kinds(*p), "MLC");
    expectNear(p->elementEndPoint(1), {8, 0}, 1e-12, "first tangent point");
    expectNear(p->elementEndPoint(2), {10, 2}, 1e-12, "second tangent point");
    Point pts[3];
    p->elementAt(2, pts);
    expectNear(pts[0], {8 + 2 * 0.5522847498, 0}, 1e-9, "control along the incoming line");

    Ref<BezierPath> collinear = BezierPath::path();
    collinear->moveTo({0, 0});
    // The two lines run straight on, so there is no corner to round and just a line is drawn.
    collinear->appendArcFromPoint({5, 0}, {10, 0}, 2);
    EXPECT_EQ(kinds(*collinear), "ML");

    Ref<BezierPath> r = BezierPath::pathWithRoundedRect(makeRect(0, 0, 20, 10), 2, 3);
    EXPECT_EQ(kinds(*r), "MLCLCLCLCZM");
    EXPECT_EQ(r->bounds(), makeRect(0, 0, 20, 10));
    // The corner ellipse is centred on (2, 3) with radii 2 and 3. For (0.2, 0.2) the sum 0.9² +
    // 0.933² is about 1.68, above 1, so the point is outside.
    EXPECT_FALSE(r->containsPoint({0.2, 0.2})) << "the corner is cut";
    EXPECT_TRUE(r->containsPoint({1, 3}));
    EXPECT_EQ(kinds(*BezierPath::pathWithRoundedRect(makeRect(0, 0, 20, 10), 0, 3)), "MLLLZM");
    // Radii of 50 are cut to 5, which leaves no straight sides. Lines of no length are left out,
    // so the letters match those of an oval.
    EXPECT_EQ(kinds(*BezierPath::pathWithRoundedRect(makeRect(0, 0, 10, 10), 50, 50)), "MCCCCZM")
        << "radii clamped to half the sides";
}

TEST(BezierPath, ContainmentUnderBothRulesWithAHole) {
    // Outer square 0..10 and inner square 3..7, the inner one drawn either the same way or reversed.
    Ref<BezierPath> same = BezierPath::pathWithRect(makeRect(0, 0, 10, 10));
    same->appendRect(makeRect(3, 3, 4, 4));
    Ref<BezierPath> reversed = BezierPath::pathWithRect(makeRect(0, 0, 10, 10));
    // In the hole the windings are 1 + 1 = 2 when both squares run the same way and 1 - 1 = 0 when
    // the inner one is reversed. Non-zero therefore fills the hole in the first case only, and
    // even-odd leaves it empty in both.
    reversed->appendPath(*BezierPath::pathWithRect(makeRect(3, 3, 4, 4))->reversedPath());

    struct Case {
        const char* name;
        Point p;
        bool sameNonZero, sameEvenOdd, reversedNonZero, reversedEvenOdd;
    };
    // Points on an edge count as inside, the hole's edges included, under either rule. The point
    // (-1, 3) is level with corners of the inner square, where counting a shared corner wrongly
    // could upset the winding.
    const Case cases[] = {
        {"in the ring", {1, 5}, true, true, true, true},
        {"in the hole", {5, 5}, true, false, false, false},
        {"outside", {11, 5}, false, false, false, false},
        {"just outside", {10.000001, 5}, false, false, false, false},
        {"on the outer edge", {0, 5}, true, true, true, true},
        {"on the far outer edge", {10, 5}, true, true, true, true},
        {"on an outer corner", {10, 10}, true, true, true, true},
        {"on the hole's edge", {3, 5}, true, true, true, true},
        {"on the hole's far edge", {5, 7}, true, true, true, true},
        {"level with a vertex", {-1, 3}, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The rule is a setting read at query time, so it is switched on the same path before each
        // question.
        same->setWindingRule(WindingRule::nonZero);
        EXPECT_EQ(same->containsPoint(c.p), c.sameNonZero) << c.name << " same, non-zero";
        same->setWindingRule(WindingRule::evenOdd);
        EXPECT_EQ(same->containsPoint(c.p), c.sameEvenOdd) << c.name << " same, even-odd";
        reversed->setWindingRule(WindingRule::nonZero);
        EXPECT_EQ(reversed->containsPoint(c.p), c.reversedNonZero) << c.name << " reversed, non-zero";
        reversed->setWindingRule(WindingRule::evenOdd);
        EXPECT_EQ(reversed->containsPoint(c.p), c.reversedEvenOdd) << c.name << " reversed, even-odd";
    }

    // Curves are followed closely, not at the drawing flatness.
    Ref<BezierPath> circle = BezierPath::pathWithOvalInRect(makeRect(-10, -10, 20, 20));
    // A flatness of 2 on a radius of 10 would misplace the outline badly, so the close answers
    // below show that containment does not use it.
    circle->setFlatness(2);
    const Point onCurve = cubicAt({10, 0}, {10, kKappa10}, {kKappa10, 10}, {0, 10}, 0.37);
    EXPECT_TRUE(circle->containsPoint(onCurve)) << "a point on the curve";
    // The factor moves the point outwards by about 1e-4, far less than the flatness set above.
    EXPECT_FALSE(circle->containsPoint({onCurve.x * 1.00001, onCurve.y * 1.00001}));
    EXPECT_TRUE(circle->containsPoint({onCurve.x * 0.99999, onCurve.y * 0.99999}));
    EXPECT_TRUE(circle->containsPoint({0, 0}));

    // An open subpath counts as closed.
    Ref<BezierPath> open = BezierPath::path();
    // The missing side runs from (10, 10) back to (0, 0), so (7, 3) is inside, (5, 5) is on it and
    // (3, 7) is beyond it.
    open->moveTo({0, 0});
    open->lineTo({10, 0});
    open->lineTo({10, 10});
    EXPECT_TRUE(open->containsPoint({7, 3}));
    EXPECT_TRUE(open->containsPoint({5, 5})) << "on the implied closing edge";
    EXPECT_FALSE(open->containsPoint({3, 7}));
    // An empty path reports (0, 0) as its current point but does not contain it.
    EXPECT_FALSE(BezierPath::path()->containsPoint({0, 0}));

    // A lone move, after a closed subpath or last, is the point it stands on.
    Ref<BezierPath> lone = BezierPath::pathWithRect(makeRect(0, 0, 10, 10));
    // This takes the place of the move left by the rectangle's close, so no stray point remains at
    // the rectangle's start.
    lone->moveTo({20, 5});
    lone->lineTo({30, 5});
    lone->moveTo({50, 10});
    EXPECT_TRUE(lone->containsPoint({50, 10})) << "on the lone move";
    EXPECT_FALSE(lone->containsPoint({50.001, 10}));
    EXPECT_FALSE(lone->containsPoint({50, 9.999})) << "level with nothing that winds";
    EXPECT_FALSE(lone->containsPoint({-0.001, 5})) << "beyond the square's closing side";
}

TEST(BezierPath, ManyPointsAnswerAsEachAlone) {
    // A ring with a curved outside, an open subpath, a lone point, and a path with a point that is not a
    // number, whose broken outline must answer as before.
    Ref<BezierPath> ring = BezierPath::pathWithOvalInRect(makeRect(0, 0, 20, 20));
    ring->appendPath(*BezierPath::pathWithRect(makeRect(5, 5, 10, 10))->reversedPath());
    ring->moveTo({30, 30});
    ring->lineTo({40, 30});
    ring->lineTo({40, 40});
    ring->moveTo({50, 10});
    Ref<BezierPath> broken = BezierPath::pathWithRect(makeRect(0, 0, 20, 20));
    // The line starts from the move after the close, so the NaN spoils a second subpath while the
    // square stays whole.
    broken->lineTo({NAN, 3});
    broken->lineTo({10, 25});
    // Enough elements that many points are swept against them by rows or, where the zigzag's teeth crowd
    // the rows, by columns: a zigzag whose corners and level edges lie on the grid of points below, around a
    // curved hole and a second ring.
    Ref<BezierPath> zigzag = BezierPath::path();
    // Corners alternate between y = 5 and y = 0 at steps of 1.25, the same step as the grid of
    // query points, so many queries fall exactly on corners.
    zigzag->moveTo({-1.25, 40});
    for (int k = 0; k <= 40; ++k)
        zigzag->lineTo({k * 1.25, k % 2 ? 0.0 : 5.0});
    zigzag->lineTo({50, 40});
    zigzag->closePath();
    zigzag->appendPath(*BezierPath::pathWithOvalInRect(makeRect(10, 12, 20, 17.5))->reversedPath());
    zigzag->appendPath(*ring);
    // A row of arches, so that the points level with them are counted by columns through curves, some of
    // them on the arches' feet.
    Ref<BezierPath> arches = BezierPath::path();
    // The controls at y = -4 pull the curves to -3 at their middle, three quarters of the way, so
    // the grid rows at -2.5 and -1.25 cut through the arches.
    arches->moveTo({0, 40});
    for (int k = 0; k < 20; ++k)
        arches->lineTo({k * 2.5, 0}), arches->curveTo({k * 2.5 + 2.5, 0}, {k * 2.5, -4}, {k * 2.5 + 2.5, -4});
    arches->lineTo({50, 40});
    arches->closePath();
    for (const Ref<BezierPath>& path : {ring, broken, zigzag, arches}) {
        for (const WindingRule rule : {WindingRule::nonZero, WindingRule::evenOdd}) {
            path->setWindingRule(rule);
            // The first points pick out the shapes of the ring path, and the last two are not
            // finite. With the 38 by 46 grid this makes 1754 points, enough to bring in the bulk
            // method.
            std::vector<Point> points = {{5, 10}, {50, 10}, {35, 31}, {40, 35}, {NAN, 1}, {INFINITY, 2}};
            for (double y = -2.5; y < 45; y += 1.25)
                for (double x = -2.5; x < 55; x += 1.25)
                    points.push_back({x, y});
            // std::vector<bool> packs its values into bits and cannot supply a span of bool, so a
            // plain array holds the answers.
            const auto inside = std::make_unique<bool[]>(points.size());
            path->containsPoints(points, std::span(inside.get(), points.size()));
            // Built after the rule is set, and again for each rule, so that it answers under the
            // rule being tested.
            const BezierPath::Containment placed(*path);
            for (std::size_t i = 0; i < points.size(); ++i) {
                // The single-point query is the reference that both bulk answers are held to.
                EXPECT_EQ(inside[i], path->containsPoint(points[i])) << points[i].x << ", " << points[i].y;
                EXPECT_EQ(placed.contains(points[i]), inside[i])
                    << "placed: " << points[i].x << ", " << points[i].y;
            }
        }
    }
    // A placed outline answers for the outline it was made from.
    const BezierPath::Containment ofZigzag(*zigzag);
    // The path is emptied on purpose: the placed outline must not read from it afterwards. The
    // point asked about lies beyond the oval hole, which ends at y = 29.5, and within the outer
    // side at 40.
    zigzag->removeAllPoints();
    EXPECT_TRUE(ofZigzag.contains({20, 35}));
    EXPECT_TRUE(ring->hasOnlyFinitePoints());
    EXPECT_FALSE(broken->hasOnlyFinitePoints());

    // A star of long slanted teeth, each reaching across many rows and columns of the sweep, asked about
    // points on its edges, within the edge tolerance of them and just beyond it, on both sides.
    Ref<BezierPath> star = BezierPath::path();
    const int teeth = 300;
    std::vector<Point> corners;
    for (int k = 0; k < teeth; ++k) {
        // Even corners lie at radius 90 and odd ones at 110, so every edge slants between the two
        // circles.
        const double a = 2 * std::numbers::pi * k / teeth, r = k % 2 ? 110 : 90;
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    star->appendPoints(corners);
    star->closePath();
    std::vector<Point> near;
    std::vector<bool> onEdge;
    for (int k = 0; k < teeth; ++k) {
        // The remainder takes the last corner back to the first, covering the edge that closePath
        // draws.
        const Point a = corners[static_cast<std::size_t>(k)],
                    b = corners[static_cast<std::size_t>((k + 1) % teeth)];
        // Dividing by the length makes the normal one unit long, so the offsets below are true
        // distances from the edge.
        const Point d = b - a, normal = Point{-d.y, d.x} / length(d);
        for (const double along : {0.0, 0.3, 0.5})
            for (const double off : {0.0, 5e-10, -5e-10, 1e-9, 2e-9, -2e-9, 1e-6, -1e-6}) {
                near.push_back(lerp(a, b, along) + normal * off);
                // Offsets of 0 and 5e-10 are certain to count as on the edge. At 1e-9 rounding may
                // fall either way, so from there on the three answers need only agree with one
                // another.
                onEdge.push_back(std::fabs(off) < 1e-9);
            }
    }
    const auto inside = std::make_unique<bool[]>(near.size());
    star->containsPoints(near, std::span(inside.get(), near.size()));
    const BezierPath::Containment placedStar(*star);
    for (std::size_t i = 0; i < near.size(); ++i) {
        EXPECT_EQ(inside[i], star->containsPoint(near[i])) << near[i].x << ", " << near[i].y;
        EXPECT_EQ(placedStar.contains(near[i]), inside[i]) << "placed: " << near[i].x << ", " << near[i].y;
        // Within the edge tolerance a point lies on the outline, which holds it.
        if (onEdge[i]) {
            // Nothing is demanded of the other points, since those on the inner side of an edge
            // are rightly inside as well.
            EXPECT_TRUE(inside[i]) << near[i].x << ", " << near[i].y;
        }
    }
}

TEST(BezierPath, FlatteningStaysWithinTheFlatness) {
    struct Case {
        const char* name;
        Point p0, p1, p2, p3;
    };
    // The shapes cover cases where a simple flatness test is easily fooled: a curve crossing
    // itself, a sharp turn, and controls in line with the ends but beyond them, which lie on the
    // chord's line while the curve overshoots it.
    const Case curves[] = {
        {"arch", {0, 0}, {0, 100}, {100, 100}, {100, 0}},
        {"s-curve", {0, 0}, {100, 0}, {0, 100}, {100, 100}},
        {"loop", {0, 0}, {150, 100}, {-50, 100}, {100, 0}},
        {"cusp", {0, 0}, {100, 100}, {0, 100}, {100, 0}},
        {"controls beyond the ends", {0, 0}, {-40, 0}, {140, 0}, {100, 0}},
        {"tiny", {0, 0}, {0.001, 0.002}, {0.003, 0.001}, {0.004, 0}},
    };
    for (const Case& c : curves) {
        for (double flatness : {2.0, 0.6, 0.05, 0.001}) {
            Ref<BezierPath> p = BezierPath::path();
            p->moveTo(c.p0);
            p->curveTo(c.p3, c.p1, c.p2);
            const Ref<BezierPath> flat = p->flattenedPath(flatness);
            // The path is one open subpath, so its end points in order are the vertices of the
            // flattened line.
            std::vector<Point> poly;
            for (int i = 0; i < flat->elementCount(); ++i) {
                ASSERT_NE(flat->elementAt(i), PathElement::curveTo) << c.name;
                poly.push_back(flat->elementEndPoint(i));
            }
            // The end must be met exactly, or the next element would start from a slightly
            // different point.
            EXPECT_EQ(poly.back(), c.p3) << c.name;
            double worst = 0;
            // Samples the true curve at 4001 places, takes the distance from each to its nearest
            // segment and keeps the largest. A segment that strays where the curve does not go
            // would not show up here.
            for (int s = 0; s <= 4000; ++s) {
                const Point q = cubicAt(c.p0, c.p1, c.p2, c.p3, s / 4000.0);
                double best = INFINITY;
                for (size_t k = 1; k < poly.size(); ++k)
                    best = std::fmin(best, referenceDistanceToSegment(q, poly[k - 1], poly[k]));
                worst = std::fmax(worst, best);
            }
            EXPECT_LE(worst, flatness) << c.name << " at flatness " << flatness;
        }
    }

    // The path's own flatness applies when none is given, and lines and closes are kept.
    Ref<BezierPath> circle = BezierPath::pathWithOvalInRect(makeRect(0, 0, 100, 100));
    // The flatness is changed between the two calls on one path, so the differing counts show that
    // it is read when flattening.
    circle->setFlatness(0.01);
    const Ref<BezierPath> fine = circle->flattenedPath();
    circle->setFlatness(1);
    const Ref<BezierPath> coarse = circle->flattenedPath();
    EXPECT_GT(fine->elementCount(), coarse->elementCount());
    EXPECT_EQ(kinds(*fine).substr(static_cast<size_t>(fine->elementCount()) - 2), "ZM");
    // The circle has been set to 1 since, so this also shows that the flattened path holds its own
    // copy of the setting.
    EXPECT_EQ(fine->flatness(), 0.01) << "settings are kept";
}

TEST(BezierPath, BoundsFollowCurveExtrema) {
    struct Case {
        const char* name;
        Point p0, p1, p2, p3;
        Rect tight;
        Rect controls;
    };
    // In the arch, y is 30t(1 - t), which peaks at 7.5 for t = 0.5 although the controls reach 10.
    // Its derivative is 30 - 60t, with no square term, so a plain quadratic formula would divide
    // by zero. The overshoot row turns twice, at x = 5 ± 4√10, which gives -7.649 and a width of
    // 25.298.
    const Case cases[] = {
        {"arch", {0, 0}, {0, 10}, {10, 10}, {10, 0}, makeRect(0, 0, 10, 7.5), makeRect(0, 0, 10, 10)},
        {"overshoot both ways",
         {0, 0},
         {-30, 0},
         {40, 0},
         {10, 0},
         makeRect(-7.649110640673518, 0, 25.29822128134704, 0),
         makeRect(-30, 0, 70, 0)},
        {"straight", {0, 0}, {1, 1}, {2, 2}, {3, 3}, makeRect(0, 0, 3, 3), makeRect(0, 0, 3, 3)},
        {"double root", {0, 0}, {5, 10}, {5, 10}, {10, 0}, makeRect(0, 0, 10, 7.5), makeRect(0, 0, 10, 10)},
    };
    for (const Case& c : cases) {
        Ref<BezierPath> p = BezierPath::path();
        p->moveTo(c.p0);
        p->curveTo(c.p3, c.p1, c.p2);
        const Rect b = p->bounds();
        // These four checks keep the box from being too large or too small at its sides; the
        // sampling below confirms separately that the curve stays within it.
        EXPECT_NEAR(minX(b), minX(c.tight), 1e-9) << c.name;
        EXPECT_NEAR(minY(b), minY(c.tight), 1e-9) << c.name;
        EXPECT_NEAR(maxX(b), maxX(c.tight), 1e-9) << c.name;
        EXPECT_NEAR(maxY(b), maxY(c.tight), 1e-9) << c.name;
        EXPECT_EQ(p->controlPointBounds(), c.controls) << c.name;
        // No sample of the curve lies outside.
        for (int s = 0; s <= 1000; ++s) {
            const Point q = cubicAt(c.p0, c.p1, c.p2, c.p3, s / 1000.0);
            EXPECT_TRUE(q.x >= minX(b) - 1e-9 && q.x <= maxX(b) + 1e-9 && q.y >= minY(b) - 1e-9 &&
                        q.y <= maxY(b) + 1e-9)
                << c.name << " sample " << s;
        }
    }
    const Rect oval = BezierPath::pathWithOvalInRect(makeRect(1, 2, 30, 20))->bounds();
    EXPECT_NEAR(minX(oval), 1, 1e-12);
    EXPECT_NEAR(maxY(oval), 22, 1e-12);
    // With no points there is no smallest or largest value, and a zero rectangle is returned
    // instead.
    EXPECT_EQ(BezierPath::path()->bounds(), Rect{});
}

TEST(BezierPath, TransformAndReverse) {
    Ref<BezierPath> p = BezierPath::pathWithRect(makeRect(0, 0, 4, 2));
    p->moveTo({10, 10});
    p->curveTo({20, 10}, {12, 15}, {18, 15});
    AffineTransform t = AffineTransform::rotationByDegrees(90);
    // Appending puts the move after the turn: (4, 2) turns to (-2, 4) and then moves to (98, 4).
    // In the other order it would end at (-2, 104).
    t.appendTransform(AffineTransform::translation(100, 0));
    p->transformUsing(t);
    EXPECT_EQ(p->elementEndPoint(2), (Point{98, 4})) << "(4, 2) turned and moved";
    EXPECT_EQ(p->elementEndPoint(4), (Point{100, 0})) << "the close's start moves too";
    Point pts[3];
    ASSERT_EQ(p->elementAt(6, pts), PathElement::curveTo);
    // Controls are transformed like ends: (12, 15) turns to (-15, 12) and moves to (85, 12).
    EXPECT_EQ(pts[0], (Point{85, 12}));
    EXPECT_EQ(pts[2], (Point{90, 20}));

    // A plain move shifts every point, curve controls and the close's start included.
    const auto built = [](Point at) {
        const Ref<BezierPath> path = BezierPath::path();
        path->moveTo(at);
        path->curveTo({at.x + 10, at.y}, {at.x + 3, at.y - 4}, {at.x + 7, at.y + 12});
        path->closePath();
        // Drawing after the close keeps its trailing move in use, so that stored point has to be
        // shifted too.
        path->lineTo({at.x - 1, at.y + 2});
        return path;
    };
    const Ref<BezierPath> moved = built({0, 8});
    moved->transformUsing(AffineTransform::translation(-2.5, 40));
    EXPECT_TRUE(*moved == *built({-2.5, 48}));
    EXPECT_EQ(moved->elementEndPoint(2), (Point{-2.5, 48})) << "the close's start";

    // An outline placed into another path gives what a transformed copy gives; the outline, and a copy
    // that shared the other path's old elements, are left as they were.
    const Ref<BezierPath> outline = BezierPath::pathWithRect(makeRect(0, 0, 4, 2));
    const Ref<BezierPath> placed = BezierPath::pathWithOvalInRect(makeRect(0, 0, 9, 9));
    // Taken before the placing, while it still shares the oval's elements, so overwriting them in
    // place would show up here.
    const Ref<BezierPath> sharer = placed->copy();
    placed->setElementsTransformed(*outline, t);
    const Ref<BezierPath> transformed = outline->copy();
    transformed->transformUsing(t);
    EXPECT_TRUE(*placed == *transformed);
    EXPECT_TRUE(*outline == *BezierPath::pathWithRect(makeRect(0, 0, 4, 2)));
    EXPECT_TRUE(*sharer == *BezierPath::pathWithOvalInRect(makeRect(0, 0, 9, 9)));

    // Reversing keeps both subpaths, the close of the first, and the curve's controls swapped.
    Ref<BezierPath> q = BezierPath::path();
    q->moveTo({0, 0});
    q->lineTo({4, 0});
    q->lineTo({4, 3});
    q->closePath();
    q->moveTo({10, 0});
    q->curveTo({20, 0}, {12, 5}, {18, 5});
    q->lineTo({20, 8});
    const Ref<BezierPath> r = q->reversedPath();
    // Subpaths keep their order and are reversed one by one. The first now runs from (4, 3) to (0,
    // 0) and is still closed; the second begins with the line that used to be last.
    EXPECT_EQ(kinds(*r), "MLLZMLC");
    EXPECT_EQ(r->elementEndPoint(0), (Point{4, 3}));
    EXPECT_EQ(r->elementEndPoint(2), (Point{0, 0}));
    EXPECT_EQ(r->elementEndPoint(4), (Point{20, 8}));
    r->elementAt(6, pts);
    // Going backwards, the control nearest the old end comes first, so (18, 5) and (12, 5) change
    // places.
    EXPECT_EQ(pts[0], (Point{18, 5}));
    EXPECT_EQ(pts[1], (Point{12, 5}));
    EXPECT_EQ(pts[2], (Point{10, 0}));
    EXPECT_TRUE(*r->reversedPath() == *q) << "reversing twice gives the path back";

    const Ref<BezierPath> oval = BezierPath::pathWithOvalInRect(makeRect(0, 0, 10, 10));
    EXPECT_TRUE(*oval->reversedPath()->reversedPath() == *oval);
    EXPECT_EQ(kinds(*oval->reversedPath()), "MCCCCZM");
}

TEST(BezierPath, NonFinitePointsEndQuickly) {
    // Geometry from damaged files must not send subdivision into endless depth.
    const double bad[] = {NAN, INFINITY, -INFINITY, 1e308};
    for (double v : bad) {
        Ref<BezierPath> p = BezierPath::path();
        p->moveTo({0, 0});
        p->curveTo({10, 0}, {v, 5}, {5, v});
        p->curveTo({v, v}, {3, 3}, {4, 4});
        p->closePath();
        // The answers are ignored here and below; what matters is that the calls return.
        p->containsPoint({5, 1});
        p->containsPoint({0, 0});
        // The limit is 262144 elements for two curves, so subdivision must stop at a fixed depth
        // even when its flatness test can never succeed.
        EXPECT_LE(p->flattenedPath(0.001)->elementCount(), 4 << 16) << v;
        p->bounds();
        p->reversedPath();
        // Radius, centre and end angle are all bad at once, so a loop stepping through quarter
        // turns must not depend on the angle being finite.
        p->appendArc({v, 0}, v, 0, v);
    }
}

// Flattened within a window, a path has the edges of its whole flattening that meet the window, in order,
// and a huge curve asked about a small window gives few.
TEST(BezierPath, FlattenedWithinAWindowKeepsTheEdgesThatMeetIt) {
    // An edge is dropped when both its ends lie beyond the same side of the window. This compares
    // bounding boxes, so a slanted edge passing near a corner may be kept without touching the
    // window; both paths are filtered alike, so that does no harm.
    const auto edgesMeeting = [](const BezierPath& flat, const platform::Rect& window) {
        std::vector<std::pair<Point, Point>> edges;
        Point current;
        for (int i = 0; i < flat.elementCount(); ++i) {
            const Point end = flat.elementEndPoint(i);
            // A move draws nothing, but its point is still recorded below as the start of the next
            // edge.
            if (flat.elementAt(i) != PathElement::moveTo &&
                !(std::max(current.x, end.x) < platform::minX(window) ||
                  std::min(current.x, end.x) > platform::maxX(window) ||
                  std::max(current.y, end.y) < platform::minY(window) ||
                  std::min(current.y, end.y) > platform::maxY(window)))
                edges.emplace_back(current, end);
            current = end;
        }
        return edges;
    };
    struct Case {
        const char* name;
        Point p1, p2, p3;
        platform::Rect window;
    };
    const Case cases[] = {
        {"a band across an arch", {0, 100}, {100, 100}, {100, 0}, platform::makeRect(-10, 40, 120, 5)},
        {"a corner of a loop", {150, 100}, {-50, 100}, {100, 0}, platform::makeRect(60, 50, 20, 20)},
        {"a window the curve misses", {0, 100}, {100, 100}, {100, 0}, platform::makeRect(300, 300, 5, 5)},
        {"a huge curve through a band", {120, 4e70}, {60, 60}, {90, 90}, platform::makeRect(0, 20, 130, 15)},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> p = BezierPath::path();
        p->moveTo({0, 0});
        p->curveTo(c.p3, c.p1, c.p2);
        const Ref<BezierPath> whole = p->flattenedPath(0.1);
        const Ref<BezierPath> within = p->flattenedPathWithin(0.1, c.window);
        // The edges are compared end for end, so flattening within a window must divide the curve
        // at the same places as the whole flattening does.
        EXPECT_EQ(edgesMeeting(*within, c.window), edgesMeeting(*whole, c.window)) << c.name;
        // Even a window the curve misses must leave the path at the curve's end, so that whatever
        // is drawn next starts correctly.
        EXPECT_EQ(within->elementEndPoint(within->elementCount() - 1), c.p3) << c.name;
    }
    const Ref<BezierPath> huge = BezierPath::path();
    huge->moveTo({0, 0});
    huge->curveTo({90, 90}, {120, 4e70}, {60, 60});
    // The control at 4e70 makes the whole curve enormous, so a low count shows that parts outside
    // the window are skipped rather than divided and then thrown away.
    EXPECT_LT(huge->flattenedPathWithin(0.1, platform::makeRect(0, 20, 130, 15))->elementCount(), 200);
}
