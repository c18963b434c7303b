/*
 * Measures how far runs of trail points lie from a Bezier segment, and checks the numbers by which
 * the fitting judges a curve. The helpers turn a list of points into a run with its summed
 * lengths, pair it with a segment and build the error object over a range of that run. Samples are
 * taken between two fractions of the run, each is matched only with a window of the curve, and the
 * error is read from them, so sampling has to precede reading. The tests use straight segments,
 * where the distances can be worked out by hand.
 */
#include "geometry/VLDFitError.h"

#include "geometry/VLDBezSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// A straight line that is marked as curved, so it is treated as a cubic. The ends are set first
// because the linear controls are placed from them.
Ref<VLDBezSegment> straightCurve(Point a, Point b) {
    auto s = platform::make<VLDBezSegment>();
    s->setStart(a);
    s->setEnd(b);
    s->setLinearControls();
    s->setCurved(true);
    s->setSegValid(true);
    return s;
}

// The two lists run in parallel: runLengths[k] is the distance along the run from the first point
// to points[k].
struct TrailRun {
    std::vector<Point> points;
    std::vector<double> runLengths;
};

TrailRun runOf(std::vector<Point> points) {
    // The parameter is moved from here, so the loop reads run.points and not points. For (0, 0),
    // (10, 0), (10, 0) the lengths come out as 0, 10, 10.
    TrailRun run{std::move(points), {}};
    double sum = 0;
    for (std::size_t k = 0; k < run.points.size(); ++k) {
        if (k > 0)
            sum += std::hypot(run.points[k].x - run.points[k - 1].x, run.points[k].y - run.points[k - 1].y);
        run.runLengths.push_back(sum);
    }
    return run;
}

// count points evenly along x over the given length.
TrailRun straightRun(int count, double length) {
    // Needs a count of at least 2, since the spacing divides by count - 1. Five points over 16 lie
    // at 0, 4, 8, 12 and 16.
    std::vector<Point> points;
    for (int k = 0; k < count; ++k)
        points.push_back({length * k / (count - 1), 0});
    return runOf(points);
}

Ref<VLDFitError> fitErrorOver(const TrailRun& run, VLDFitRange range, double limit,
                              Ref<VLDBezSegment> segment = nullptr) {
    // Without a segment, the line joins the ends of the whole run, not of the range; the run must
    // then hold at least one point.
    if (!segment)
        segment = straightCurve(run.points.front(), run.points.back());
    return platform::make<VLDFitError>(segment, run.points, run.runLengths, range, limit);
}

} // namespace

TEST(VLDFitError, PrecisionGrowsWithTheRunLength) {
    struct Case {
        const char* name;
        double length, limit;
        std::uint64_t expected;
    };
    // The precision follows the ratio of length to limit. It does not drop below 5 for a ratio of
    // 1 or 0, and a limit of 0, where the ratio has no bound, ends at 52.
    const Case cases[] = {
        {"16 error limits", 16, 1, 7},
        {"one error limit", 1, 1, 5},
        {"zero length", 0, 1, 5},
        {"a zero limit stays bounded", 10, 0, 52},
    };
    for (const Case& c : cases) {
        const TrailRun run = straightRun(5, c.length);
        EXPECT_EQ(fitErrorOver(run, {0, 5}, c.limit)->distancePrecision(), c.expected) << c.name;
    }
}

TEST(VLDFitError, SamplesMatchTheirOwnPartOfTheCurve) {
    struct Case {
        double u, lo, hi;
    };
    // In the middle the window is the fraction plus and minus 0.15, so 0.5 gives 0.35 to 0.65.
    // Near the ends it is a fixed stretch instead: centred on 0.1 it would begin at -0.05, so 0 to
    // 0.33 is used.
    const Case cases[] = {{0.1, 0, 0.33}, {0.9, 0.66, 1}, {0.5, 0.35, 0.65}, {0.15, 0, 0.3}};
    for (const Case& c : cases) {
        // Starts outside the valid range, so an output that is never written shows up as a
        // failure.
        double lo = -1, hi = -1;
        VLDFitError::windowForFraction(c.u, &lo, &hi);
        EXPECT_NEAR(lo, c.lo, 1e-12) << c.u;
        EXPECT_NEAR(hi, c.hi, 1e-12) << c.u;
    }

    // A stroke that loops back along itself: a window-less nearest point would find the way back and
    // report no error for a straight segment that only covers the way out.
    const TrailRun loop = runOf({{0, 0}, {50, 0}, {100, 0}, {50, 0}, {0, 0}});
    auto fit = fitErrorOver(loop, {0, 5}, 1, straightCurve({0, 0}, {100, 0}));
    // The loop is 200 long, so fractions 0.6 to 0.9 run from x = 80 back to x = 20. Their windows
    // lie towards the far end of the segment, which leaves the late samples a long way from it.
    fit->constructTrailPointsStartRange(0.6, 0.9);
    EXPECT_GT(fit->fitError(), 10);
}

TEST(VLDFitError, SamplingStepsAndCounts) {
    struct Case {
        const char* name;
        double length, limit;
        std::size_t expectedCount;
        double expectedStep;
    };
    // Over the range of 0.41, steps of 1/160 make 65.6 and round up to 66 samples; steps of 0.0125
    // make 32.8 and give 33. The step 0.0125 is 0.05, which is 5 % of the limit, divided by the
    // length 4. Neither quotient is near a whole number, so rounding errors cannot tip the count.
    const Case cases[] = {
        {"long run: sixteen per piece", 100, 1, 66, 1.0 / 160},
        {"short run: 5 % of the limit", 4, 1, 33, 0.0125},
    };
    for (const Case& c : cases) {
        auto fit = fitErrorOver(straightRun(10, c.length), {0, 10}, c.limit);
        fit->constructTrailPointsStartRange(0.2, 0.61);
        const auto fractions = fit->interpPathFractions();
        ASSERT_EQ(fractions.size(), c.expectedCount) << c.name;
        EXPECT_NEAR(fractions[1] - fractions[0], c.expectedStep, 1e-12) << c.name;
        EXPECT_NEAR(fit->interpTrailPoints()[0].x, 0.2 * c.length, 1e-9) << c.name;
    }
    // More samples than the first blocks hold still fit.
    auto many = fitErrorOver(straightRun(200, 1000), {0, 200}, 1);
    many->constructTrailPointsStartRange(0, 1);
    // Sixteen for each of 200 points. The end fraction 1 is not sampled itself, otherwise there
    // would be 3201.
    EXPECT_EQ(many->interpTrailPoints().size(), 3200u);
}

// Callers must expect NaN where there is nothing to measure: before any sampling, for equal bounds
// and for reversed ones. NaN makes every ordered comparison false, so such an error never counts
// as smaller.
TEST(VLDFitError, EmptySamplesAreNotANumber) {
    auto fit = fitErrorOver(straightRun(10, 10), {0, 10}, 1);
    EXPECT_TRUE(std::isnan(fit->fitError()));
    EXPECT_TRUE(std::isnan(fit->fitErrorStartRange(0.5, 0.5)));
    EXPECT_TRUE(std::isnan(fit->fitErrorStartRange(0.7, 0.2)));
    fit->constructTrailPointsStartRange(0.6, 0.3);
    EXPECT_TRUE(std::isnan(fit->fitError()));
    // Malformed bounds take no samples instead of running on.
    EXPECT_TRUE(std::isnan(fit->fitErrorStartRange(1e300, 1e301)));
    EXPECT_TRUE(std::isnan(fit->fitErrorStartRange(0, INFINITY)));
}

TEST(VLDFitError, ErrorsOfAnOffsetRun) {
    // Points 3 above the segment, the first point 5 above its start.
    const TrailRun run = runOf({{0, 5}, {2, 3}, {4, 3}, {6, 3}, {8, 3}, {10, 3}});
    auto fit = fitErrorOver(run, {0, 6}, 1, straightCurve({0, 0}, {10, 0}));
    // The largest error looks at the trail points themselves and needs no samples. It finds the
    // first point, 5 above the start.
    EXPECT_NEAR(fit->newMaxError(), 5, 1e-9);
    // The first piece is about 2.83 of 10.83 long, so fraction 0.3 already lies beyond it and the
    // samples are all 3 above the segment.
    EXPECT_NEAR(fit->fitErrorStartRange(0.3, 0.9), 3, 0.05);
    fit->constructTrailPointsStartRange(0.3, 0.9);
    EXPECT_DOUBLE_EQ(fit->fitError(), fit->fitErrorStartRange(0.3, 0.9));
}

TEST(VLDFitError, PointsAlongTheRun) {
    // A run inside a longer trail, with a zero-length piece in it.
    const TrailRun trail = runOf({{-5, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}, {20, 10}});
    // The range starts at index 1 and holds four points, so the run is 10 + 0 + 10 = 20 long. The
    // outer points (-5, 0) and (20, 10) must not influence it.
    auto fit = fitErrorOver(trail, {1, 4}, 1, straightCurve({0, 0}, {10, 10}));
    EXPECT_EQ(fit->segLength(), 20);
    struct Case {
        double f;
        Point expected;
    };
    // Fractions below 0 and above 1 are held at the ends. Fraction 0.5 falls on the repeated
    // point, where the piece has no length to divide by, and 0.75 is 15 along, which is 5 up the
    // last piece.
    const Case cases[] = {{-1, {0, 0}},   {0, {0, 0}},     {0.25, {5, 0}},
                          {0.5, {10, 0}}, {0.75, {10, 5}}, {2, {10, 10}}};
    for (const Case& c : cases) {
        const Point p = fit->trailPointAtFractionAlong(c.f);
        EXPECT_NEAR(p.x, c.expected.x, 1e-12) << c.f;
        EXPECT_NEAR(p.y, c.expected.y, 1e-12) << c.f;
    }
    // Indices count from the start of the range and may be fractional: 0.5 is halfway through the
    // first piece, 5 of 20, and 2.5 is halfway up the last one.
    EXPECT_NEAR(fit->exactPercentAlong(0.5), 0.25, 1e-12);
    EXPECT_NEAR(fit->exactTrailPoint(2.5).y, 5, 1e-12);
    // Indices outside the run stay on its points.
    EXPECT_NEAR(fit->exactTrailPoint(50).y, 10 + 10 * 47.0, 1e-9);
    // Beyond the run its end pieces are extended in a straight line. Index 50 is 47 pieces past
    // the last point, index 4 below zero is four pieces of 10 before the first.
    EXPECT_NEAR(fit->exactTrailPoint(-4).x, 0 - 40.0, 1e-9);
}

// A range is cut to the points there are: from index 2 of four points only two remain, at 20 and
// 30. A start past the end gives an empty range, which answers with zeros instead of reading
// points.
TEST(VLDFitError, RangePastTheTrailIsCut) {
    const TrailRun run = straightRun(4, 30);
    auto fit = fitErrorOver(run, {2, 100}, 1);
    EXPECT_EQ(fit->fitErrorRange(), (VLDFitRange{2, 2}));
    EXPECT_EQ(fit->segLength(), 10);
    auto beyond = fitErrorOver(run, {10, 3}, 1);
    EXPECT_EQ(beyond->fitErrorRange().length, 0u);
    EXPECT_EQ(beyond->newMaxError(), 0);
    EXPECT_EQ(beyond->trailPointAtFractionAlong(0.5).x, 0);
}
