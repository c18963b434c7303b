/*
 * Checks the flat records that describe the drawn pieces of a path: making them from two kinds of
 * path, turning them back into a path, and measuring, cutting and bounding them. Small helpers
 * build the paths and single records, and tables of cases hold the expected numbers. Records carry
 * their kind, their place in the subpath and the state of their cached length in one flags word,
 * so several tests compare that word as a whole. The last tests work on stroke bounds, where caps,
 * joins and the miter limit decide how far the box reaches.
 */
#include "geometry/SegmentRecord.h"

#include "platform/BezierPath.h"
#include "platform/ElementPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::ElementPath;
using platform::LineCapStyle;
using platform::LineJoinStyle;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr Point kA{0, 0}, kB{10, 0}, kC{10, 10};

// With lineBack the last line already ends at the start and the close has no length; without it
// the close has to draw the third side.
Ref<BezierPath> triangle(bool lineBack) {
    auto path = BezierPath::path();
    path->moveTo(kA);
    path->lineTo(kB);
    path->lineTo(kC);
    if (lineBack)
        path->lineTo(kA);
    path->closePath();
    return path;
}

std::vector<SegmentRecord> recordsOf(const BezierPath& path) {
    // The buffer is sized before the call, with three records to spare, and then cut to the count
    // the call returns, so unused records do not reach the checks.
    std::vector<SegmentRecord> records(static_cast<std::size_t>(path.elementCount()) + 3);
    records.resize(static_cast<std::size_t>(segmentRecordsFromBezierPath(records, &path)));
    return records;
}

SegmentRecord curveRecord(Point p0, Point c1, Point c2, Point p3) {
    SegmentRecord r;
    r.start = p0, r.control1 = c1, r.control2 = c2, r.end = p3;
    // The length is not marked valid, so the first request has to compute it.
    r.flags = kSegmentRecordUsed | kSegmentRecordCurve;
    return r;
}

SegmentRecord lineRecord(Point p0, Point p1) {
    SegmentRecord r;
    r.start = p0, r.end = p1;
    r.flags = kSegmentRecordUsed | kSegmentRecordLine;
    return r;
}

void expectRect(const Rect& r, double x0, double y0, double x1, double y1, const std::string& what) {
    EXPECT_NEAR(platform::minX(r), x0, 1e-9) << what;
    EXPECT_NEAR(platform::minY(r), y0, 1e-9) << what;
    EXPECT_NEAR(platform::maxX(r), x1, 1e-9) << what;
    EXPECT_NEAR(platform::maxY(r), y1, 1e-9) << what;
}

} // namespace

TEST(SegmentRecordTest, ClosedPathsGiveOneRecordPerDrawnPiece) {
    // The close after a separate last line becomes a record of its own; after a line back to the start
    // it only marks that line.
    const auto separate = recordsOf(*triangle(false));
    ASSERT_EQ(separate.size(), 3u);
    // The bits add up as follows: 0x1 used, 0x2 starts a subpath, 0x10 line, 0x100 closes. The
    // first side is 0x13, the second 0x11, and the side drawn by the close alone is 0x101, without
    // the line bit.
    EXPECT_EQ(separate[0].flags, 0x13u);
    EXPECT_EQ(separate[1].flags, 0x11u);
    EXPECT_EQ(separate[2].flags, 0x101u);
    EXPECT_EQ(separate[2].start, kC);
    EXPECT_EQ(separate[2].end, kA);

    const auto folded = recordsOf(*triangle(true));
    ASSERT_EQ(folded.size(), 3u);
    // Here the last line carries the closing bit itself: 0x11 and 0x100 give 0x111, and the count
    // stays at 3.
    EXPECT_EQ(folded[2].flags, 0x111u);
    EXPECT_EQ(folded[2].end, kA);
}

TEST(SegmentRecordTest, AMoveBackToTheStartOfAnOpenSubpathStartsANewPiece) {
    auto path = BezierPath::path();
    path->moveTo(kA);
    path->lineTo(kB);
    path->moveTo(kA);
    path->lineTo(kC);
    const auto records = recordsOf(*path);
    ASSERT_EQ(records.size(), 2u);
    // Coming back to the first point by a move is not a close, so the first line stays open and
    // the second one begins a subpath of its own.
    EXPECT_EQ(records[0].flags & kSegmentRecordCloses, 0u);
    EXPECT_EQ(records[1].start, kA);
    EXPECT_EQ(records[1].end, kC);
    EXPECT_EQ(records[1].flags, 0x13u);
}

TEST(SegmentRecordTest, RecordsAppendBackToTheSamePath) {
    auto path = BezierPath::path();
    path->moveTo(kA);
    path->curveTo(kB, {0, 5}, {5, 5});
    path->lineTo(kC);
    path->closePath();
    // The second subpath is open and starts away from the first, so the way back has to restore
    // its move and must not add a close.
    path->moveTo({20, 20});
    path->lineTo({30, 20});
    const auto records = recordsOf(*path);
    auto rebuilt = BezierPath::path();
    appendSegmentRecordsToPath(*rebuilt, records);
    EXPECT_TRUE(*rebuilt == *path);
}

TEST(SegmentRecordTest, DrawingContextPathsKeepQuadraticsAsCubicsAndFoldNearCloses) {
    auto cg = ElementPath::path();
    cg->moveTo(kA);
    // Both controls take the quadratic's own control point, (5, 5). The usual raising to a cubic
    // would put them two thirds of the way towards it, at about (3.33, 3.33) and (6.67, 3.33).
    cg->quadCurveTo({5, 5}, kB);
    cg->lineTo({0.005, 0.005}); // within 0.01 of the start: the close folds
    cg->closePath();
    cg->moveTo({20, 0});
    cg->lineTo({30, 0});
    std::vector<SegmentRecord> records;
    // Six elements give three records: the curve, the line that absorbs the close, and the line of
    // the second subpath.
    ASSERT_EQ(segmentRecordsFromCGPath(records, cg.get()), 3);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].flags, 0x23u);
    EXPECT_EQ(records[0].control1, (Point{5, 5}));
    EXPECT_EQ(records[0].control2, (Point{5, 5}));
    EXPECT_EQ(records[1].flags, 0x111u);
    EXPECT_EQ(records[2].flags, 0x13u);

    // Buffers grow past their first 20 records.
    auto longPath = ElementPath::path();
    longPath->moveTo(kA);
    for (int i = 1; i <= 45; ++i)
        longPath->lineTo({double(i), 0});
    // The vector still holds the three records from before; the call replaces them and sets the
    // size to the new count.
    EXPECT_EQ(segmentRecordsFromCGPath(records, longPath.get()), 45);
    EXPECT_EQ(records.size(), 45u);
    EXPECT_EQ(records[44].end, (Point{45, 0}));

    // A null path gives no records, and an empty path gives a null path in return rather than an
    // empty one, so callers must be ready for null.
    EXPECT_EQ(segmentRecordsFromCGPath(records, nullptr), 0);
    EXPECT_EQ(cgPathFromBezierPath(BezierPath::path().get()), nullptr);
}

TEST(SegmentRecordTest, Bounds) {
    struct Case {
        const char* name;
        SegmentRecord record;
        double x0, y0, x1, y1;
    };
    // A box that is too thin is widened by 0.5 on both sides: the vertical line spans x from -0.5
    // to 0.5, and the curve of height 0.2 spans y from -0.5 to 0.7. The box of a curve covers its
    // controls, so the third case reaches y = 10 although the curve itself stops at 7.5.
    const Case cases[] = {
        {"vertical line", lineRecord({0, 0}, {0, 10}), -0.5, 0, 0.5, 10},
        {"diagonal line", lineRecord({0, 0}, {4, 3}), 0, 0, 4, 3},
        {"curve takes controls", curveRecord({0, 0}, {0, 10}, {10, 10}, {10, 0}), 0, 0, 10, 10},
        {"thin curve widened", curveRecord({0, 0}, {3, 0.2}, {6, 0.2}, {9, 0}), 0, -0.5, 9, 0.7},
    };
    for (const Case& c : cases)
        expectRect(segmentRecordBounds(c.record), c.x0, c.y0, c.x1, c.y1, c.name);
}

TEST(SegmentRecordTest, LengthIsCachedAndConverges) {
    // A quarter circle of radius 10.
    SegmentRecord quarter = curveRecord({10, 0}, {10, 5.5228475}, {5.5228475, 10}, {0, 10});
    const double length = segmentRecordLength(quarter);
    double fine = 0;
    Point last = quarter.start;
    // The reference adds up 100000 short chords, which come to just under the true length of the
    // curve.
    for (int i = 1; i <= 100000; ++i) {
        const Point p = segmentRecordPointAtParameter(quarter, i / 100000.0);
        fine += std::hypot(p.x - last.x, p.y - last.y);
        last = p;
    }
    EXPECT_NEAR(length, fine, 1e-5);
    EXPECT_TRUE(quarter.flags & kSegmentRecordLengthValid);
    quarter.length = 99; // a valid cache is not recomputed
    // The false length of 99 is returned as it stands, so code that changes a record's points has
    // to clear the valid bit as well.
    EXPECT_EQ(segmentRecordLength(quarter), 99);

    SegmentRecord line = lineRecord({0, 0}, {3, 4});
    EXPECT_EQ(segmentRecordLength(line), 5);
}

TEST(SegmentRecordTest, CuttingKeepsThePiecesOnTheCurve) {
    const SegmentRecord curve = curveRecord({0, 0}, {0, 10}, {10, 10}, {10, 0});
    SegmentRecord head, tail;
    tail.flags = kSegmentRecordLengthValid; // a reused destination must not keep a stale length
    tail.length = 1234;
    // Parameter u on the head stands for 0.25u on the source, and u on the tail for 0.25 + 0.75u.
    // For u = 0.3 these are 0.075 and 0.475.
    segmentRecordSplitAt(curve, head, tail, 0.25);
    for (double u : {0.0, 0.3, 0.7, 1.0}) {
        const Point h = segmentRecordPointAtParameter(head, u);
        const Point hc = segmentRecordPointAtParameter(curve, 0.25 * u);
        EXPECT_NEAR(h.x, hc.x, 1e-9) << u;
        EXPECT_NEAR(h.y, hc.y, 1e-9) << u;
        const Point t = segmentRecordPointAtParameter(tail, u);
        const Point tc = segmentRecordPointAtParameter(curve, 0.25 + 0.75 * u);
        EXPECT_NEAR(t.x, tc.x, 1e-9) << u;
        EXPECT_NEAR(t.y, tc.y, 1e-9) << u;
    }
    EXPECT_FALSE(tail.flags & kSegmentRecordLengthValid);

    SegmentRecord line = lineRecord({0, 0}, {8, 0});
    line.flags |= kSegmentRecordStartsSubpath;
    // Called for its side effect: it stores the length 8 and sets the valid bit, which the cut
    // below then passes on to both parts.
    segmentRecordLength(line);
    // The source has to be read before the head is written, or the tail would be cut from a line
    // that is already shortened.
    segmentRecordSplitAt(line, line, tail, 0.25); // head written over its own source
    EXPECT_EQ(line.end, (Point{2, 0}));
    // The 0x1000 bit marks a valid length. Both parts have it, with 8 shared out as 2 and 6, but
    // only the head keeps the bit for the start of a subpath; a second one in the tail would break
    // the subpath in two.
    EXPECT_EQ(line.flags, 0x1013u);
    EXPECT_EQ(line.length, 2);
    EXPECT_EQ(tail.start, (Point{2, 0}));
    EXPECT_EQ(tail.end, (Point{8, 0}));
    EXPECT_EQ(tail.flags, 0x1011u);
    EXPECT_EQ(tail.length, 6);
}

TEST(SegmentRecordTest, ParametersAndPointsByLength) {
    SegmentRecord tiny = curveRecord({0, 0}, {0.001, 0}, {0.003, 0}, {0.004, 0});
    // The wanted length of 0.0001 is below the tolerance of 0.001, and the answer is exactly 0.
    EXPECT_EQ(segmentRecordParameterForLength(tiny, 8, 0.0001, 0.001), 0);
    // An unreachable length with a huge depth still ends.
    const SegmentRecord arc = curveRecord({0, 0}, {0, 10}, {10, 10}, {10, 0});
    // The arc is far shorter than 1000, so the result settles at the end of the curve. A search
    // that used the full depth of 1 << 30 without another way to stop would not finish in useful
    // time.
    EXPECT_NEAR(segmentRecordParameterForLength(arc, 1 << 30, 1000, 0.001), 1, 1e-6);

    // On a straight cubic with evenly spaced controls the parameter is the length fraction.
    const SegmentRecord even = curveRecord({0, 0}, {10, 0}, {20, 0}, {30, 0});
    double t = -1;
    // Here x is 30t, so the fraction 0.4 gives x = 12. An error of 0.001 in t moves x by 0.03,
    // which is the tolerance of the last check.
    const Point p = segmentRecordPointAtLengthFraction(even, &t, 0.4, 0.001);
    EXPECT_NEAR(t, 0.4, 1e-3);
    EXPECT_NEAR(p.x, 12, 0.03);

    std::vector<SegmentRecord> records = {lineRecord({0, 0}, {10, 0}), lineRecord({10, 0}, {10, 10})};
    EXPECT_NEAR(segmentRecordsTotalLength(records), 20, 1e-12);
    struct Case {
        double distance;
        Point point;
        double angle;
    };
    // The distance 10 falls on the joint and counts as the end of the first line, so the angle is
    // still 0. Distances of -1 and 25 are held at the two ends.
    const Case cases[] = {
        {-1, {0, 0}, 0}, {5, {5, 0}, 0}, {10, {10, 0}, 0}, {15, {10, 5}, M_PI / 2}, {25, {10, 10}, M_PI / 2},
    };
    for (const Case& c : cases) {
        double angle = -1;
        const Point q = segmentRecordsPointAtLength(records, &angle, c.distance);
        EXPECT_NEAR(q.x, c.point.x, 1e-9) << c.distance;
        EXPECT_NEAR(q.y, c.point.y, 1e-9) << c.distance;
        EXPECT_NEAR(angle, c.angle, 1e-9) << c.distance;
    }
    EXPECT_EQ(segmentRecordsPointAtLength({}, nullptr, 3), (Point{}));
}

TEST(SegmentRecordTest, CubicExtremesReachTheCurveNotItsControls) {
    double top = 0;
    // The value passed in is a running maximum that the call may raise. The curve peaks at 7.5 for
    // t = 0.5, as 3/8 of 10 counted twice, and the result lies the passed 0.05 above that, well
    // short of the controls at 10.
    curveCoordinateMaximum(&top, 0, 10, 10, 0, 0.05);
    EXPECT_NEAR(top, 7.55, 1e-9);
    double bottom = 0;
    curveCoordinateMinimum(&bottom, 0, -10, -10, 0, 0.05);
    EXPECT_NEAR(bottom, -7.55, 1e-9);
    double unchanged = 0;
    // The curve stays at or above its ends at 0, so the running minimum is left alone and no
    // margin is added to it.
    curveCoordinateMinimum(&unchanged, 0, 5, 5, 0, 0.05);
    EXPECT_EQ(unchanged, 0);
    // A zero tolerance still ends.
    double exact = 0;
    curveCoordinateMaximum(&exact, 0, 7, 2, 1, 0);
    // The peak is about 3.66, near t = 0.4, so the check leaves room for a search that ends early
    // but not for one that looks at the ends alone.
    EXPECT_GT(exact, 3);
    // A negative tolerance counts as zero rather than searching every piece.
    double negative = 0;
    curveCoordinateMaximum(&negative, 0, 7, 2, 1, -5);
    EXPECT_NEAR(negative, exact, 1e-6);
}

TEST(SegmentRecordTest, StrokeBounds) {
    auto line = [](Point a, Point b) {
        auto path = BezierPath::path();
        path->moveTo(a);
        path->lineTo(b);
        return path;
    };
    auto square = [] {
        auto path = BezierPath::path();
        path->appendPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        path->closePath();
        return path;
    };
    auto arch = [] {
        auto path = BezierPath::path();
        path->moveTo({0, 0});
        path->curveTo({10, 0}, {0, 10}, {10, 10});
        return path;
    };
    struct Case {
        const char* name;
        Ref<BezierPath> path;
        bool drawsLine;
        LineCapStyle cap;
        LineJoinStyle join;
        double halfWidth, miterLimit;
        double x0, y0, x1, y1;
    };
    const auto butt = LineCapStyle::butt, squareCap = LineCapStyle::square;
    const auto miter = LineJoinStyle::miter;
    // The numbers follow from half width plus margin: a square cap of half width 2 takes the line
    // from 0..10 to -2.05..12.05. The short line has length 5, direction (0.6, 0.8) and cap
    // corners at (-7, -1), (1, -7), (10, 5) and (2, 11); its expected box lies 0.125 outside them.
    // The last case draws no line, so the half width drops out and the curve's peak of 7.5 gives
    // 7.55.
    const Case cases[] = {
        {"butt line", line({0, 0}, {10, 0}), true, butt, miter, 2, 10, 0, -2.05, 10.05, 2.05},
        {"square line", line({0, 0}, {10, 0}), true, squareCap, miter, 2, 10, -2.05, -2.05, 12.05, 2.05},
        {"reversed butt line", line({10, 0}, {0, 0}), true, butt, miter, 2, 10, -0.05, -2.05, 10.05, 2.05},
        // Shorter than the half width: its square caps' corners reach up to √2 half widths out.
        {"short square line", line({0, 0}, {3, 4}), true, squareCap, miter, 5, 10, -7.125, -7.125, 10.125,
         11.125},
        {"square, round joins", square(), true, butt, LineJoinStyle::round, 1, 10, -1.05, -1.05, 11.05,
         11.05},
        {"square, bevel joins", square(), true, butt, LineJoinStyle::bevel, 1, 10, -1.05, -1.05, 11.05,
         11.05},
        {"square, miter joins", square(), true, butt, miter, 1, 10, -1.05, -1.05, 11.05, 11.05},
        {"curve, no line", arch(), false, butt, miter, 2, 10, 0, -0.05, 10.05, 7.55},
    };
    for (const Case& c : cases) {
        auto records = recordsOf(*c.path);
        // The box grows from an empty rectangle at the first point. One at the origin would pull
        // the origin into the bounds of paths that lie elsewhere.
        const Rect initial{records[0].start, {}};
        expectRect(segmentRecordsStrokeBounds(records, c.drawsLine, c.cap, c.join, c.halfWidth, c.miterLimit,
                                              kStrokeBoundsMargin, initial),
                   c.x0, c.y0, c.x1, c.y1, c.name);
    }
}

TEST(SegmentRecordTest, MiterTipsStopAtTheLimit) {
    // An open 45° corner at (10, 0), half width 1: the miter tip lies cot(π/8) beyond the vertex in x;
    // past the limit (or with a limit of 1, a bevel) only the leaving line's perpendicular extent counts.
    auto corner = BezierPath::path();
    corner->appendPoints({{0, 0}, {10, 0}, {0, 10}});
    const double tip = 10 + 1 / std::tan(M_PI / 8) + 0.05;
    const double flat = 10 + std::sqrt(0.5) + 0.05;
    struct Case {
        LineJoinStyle join;
        double miterLimit;
        double x1;
    };
    // The miter length at this corner is 1/sin(22.5°), about 2.61 half widths. A limit of 10 lets
    // the tip through, while 2.5 is just too small and cuts it. The round join reaches one half
    // width in every direction, so it gives 10 + 1 + 0.05.
    const Case cases[] = {
        {LineJoinStyle::miter, 10, tip},  {LineJoinStyle::miter, 2.5, flat}, {LineJoinStyle::miter, 1, flat},
        {LineJoinStyle::bevel, 10, flat}, {LineJoinStyle::round, 10, 11.05},
    };
    for (const Case& c : cases) {
        auto records = recordsOf(*corner);
        const Rect r = segmentRecordsStrokeBounds(records, true, LineCapStyle::butt, c.join, 1, c.miterLimit,
                                                  kStrokeBoundsMargin, {records[0].start, {}});
        EXPECT_NEAR(platform::maxX(r), c.x1, 1e-9) << static_cast<int>(c.join) << " limit " << c.miterLimit;
    }

    // A sharp angle shows the difference: within the limit the tip reaches far beyond the lines.
    auto sharp = BezierPath::path();
    // The lines meet at a half angle whose tangent is 1/20, so the miter length is about 20.02
    // half widths. The limit of 100 allows it and the box reaches about 40.07; the limit of 4 does
    // not, and the box stays close to the vertex at x = 20.
    sharp->appendPoints({{0, 0}, {20, 1}, {0, 2}});
    auto records = recordsOf(*sharp);
    const Rect wide = segmentRecordsStrokeBounds(records, true, LineCapStyle::butt, LineJoinStyle::miter, 1,
                                                 100, kStrokeBoundsMargin, {records[0].start, {}});
    const Rect cut = segmentRecordsStrokeBounds(records, true, LineCapStyle::butt, LineJoinStyle::miter, 1, 4,
                                                kStrokeBoundsMargin, {records[0].start, {}});
    // 1/sin(φ) with tan φ = 1/20: the tip lies about 20 past the vertex.
    EXPECT_NEAR(platform::maxX(wide), 20 + 1 / std::sin(std::atan(1.0 / 20)) + 0.05, 1e-6);
    EXPECT_LT(platform::maxX(cut), 21.2);
}
