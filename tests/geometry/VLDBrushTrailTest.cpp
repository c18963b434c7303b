/*
 * Drives freehand trails through collecting, booting, fitting, hand-over and storage, and checks
 * the fitted Bezier segments against the points they cover. The helpers build on each other: a
 * wave goes into a trail point by point, then the trail is booted and fitted, either on the
 * calling thread or in steps on an operation queue while more points arrive. Booting has to come
 * first, since fitting an unbooted trail does nothing. Two shared checks read the result: one
 * wants chained ranges that stay near their points, the other wants two trails with equal
 * segments. The remaining tests pin point spacing, room, the stored form and the handling of bad
 * coordinates.
 */
#include "geometry/VLDBrushTrail.h"

#include "HeldRangeCases.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDBrushTrailFitOperation.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/OperationQueue.h"
#include "platform/PlistValue.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// The error limit given to the strokes the helpers collect; expectChainedAndClose scales its
// tolerance from the same value, so the two cannot drift apart.
constexpr double kLimit = 1.5;

// Samples a sine 30 high at steps of 2 in x, so neighbours are 2 to about 2.83 apart. One wave
// takes about 94 points, so 120 points hold roughly one and a quarter waves, with bends in both
// directions.
std::vector<Point> wavyStroke(int count) {
    std::vector<Point> points;
    for (int k = 0; k < count; ++k)
        points.push_back({2.0 * k, 30 * std::sin(k / 15.0)});
    return points;
}

// The constructor takes the first point, which is why the loop starts at 1; starting at 0 would
// store that point twice. The stroke must not be empty, because front() is read unconditionally.
Ref<VLDBrushTrail> collected(const std::vector<Point>& stroke, int method) {
    auto trail = platform::make<VLDBrushTrail>(stroke.front(), method);
    // Set before any point is added, so that the whole stroke is collected under one limit.
    trail->setErrorLimit(kLimit);
    for (std::size_t k = 1; k < stroke.size(); ++k)
        trail->addTrailPoint(stroke[k]);
    return trail;
}

// The reference result: all points are present before the fit starts, so nothing depends on
// timing.
Ref<VLDBrushTrail> fittedOnOneThread(const std::vector<Point>& stroke, int method) {
    auto trail = collected(stroke, method);
    trail->bootTrail();
    trail->callFitBrushTrail();
    return trail;
}

// The freehand creation's hand-over of two trails between the main thread and the queue.
Ref<VLDBrushTrail> fittedWhileCollecting(const std::vector<Point>& stroke, int method, int* swaps) {
    // Declared before the queue that is given its address, so it is destroyed after the queue.
    platform::RunLoop loop;
    auto queue = platform::make<platform::OperationQueue>(&loop);
    // With one operation at a time, two fits cannot run side by side.
    queue->setMaxConcurrentOperationCount(1);
    // Both trails start from the same first point and limit, so either can take over the other's
    // role at a swap.
    Ref<VLDBrushTrail> collecting = platform::make<VLDBrushTrail>(stroke.front(), method);
    Ref<VLDBrushTrail> other = platform::make<VLDBrushTrail>(stroke.front(), method);
    collecting->setErrorLimit(kLimit);
    other->setErrorLimit(kLimit);
    Ref<VLDBrushTrail> fitting;
    Ref<VLDBrushTrailFitOperation> operation;
    // Runs only when the previous fit has finished, because the append touches both trails and the
    // queue may not be working on one of them then.
    const auto swap = [&] {
        // The fitted trail receives the points that arrived during its fit, and in the same call
        // the collector receives the fit results and the fit's end. Afterwards both hold the whole
        // stroke so far.
        fitting->appendTailPoints(*collecting);
        // The former collector is fitted next, continuing from the results it was just given,
        // while the trail fitted before goes on collecting.
        std::swap(fitting, collecting);
        operation = platform::make<VLDBrushTrailFitOperation>(fitting);
        queue->addOperation(operation);
        ++*swaps;
    };
    // The stroke must keep at least seven points. With fewer, no operation is ever made, and the
    // wait after the loop has nothing to wait on.
    for (std::size_t k = 1; k < stroke.size(); ++k) {
        // A refused point changes nothing, so there is no reason to look at the state of the fit.
        if (!collecting->addTrailPoint(stroke[k]))
            continue;
        // The first hand-over happens once, at the seventh kept point. Later ones wait for a
        // finished fit; while a fit is running, points simply pile up in the collector.
        if (!operation && collecting->nTrailPoints() >= 7) {
            // Brings the second trail from its single point up to the same seven. This comes
            // before booting because the append also hands the receiver's fit results to its
            // argument, and the second trail has none yet; in the other order they would replace
            // the boot segment.
            other->appendTailPoints(*collecting);
            collecting->bootTrail();
            fitting = collecting;
            collecting = other;
            operation = platform::make<VLDBrushTrailFitOperation>(fitting);
            queue->addOperation(operation);
        } else if (operation && operation->isFinished()) {
            swap();
        }
    }
    // Mouse-up: one more swap once the running fit is done, then the last fit's trail is the result.
    operation->waitUntilFinished();
    // Points that arrived during the last running fit are so far only in the collector. This swap
    // makes it the trail to fit, so the returned trail covers the stroke to its end.
    swap();
    operation->waitUntilFinished();
    return fitting;
}

// Compares without a tolerance: splitting the fit into pieces at arbitrary moments must not change
// a single coordinate.
void expectSameSegments(const VLDBrushTrail& a, const VLDBrushTrail& b) {
    const auto& x = a.resultFitErrors()->items;
    const auto& y = b.resultFitErrors()->items;
    // A failed ASSERT leaves only this helper, not the calling test, but it does keep the loop
    // from indexing past the shorter list.
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t k = 0; k < x.size(); ++k) {
        const VLDBezSegment& s = *x[k]->bezSeg();
        const VLDBezSegment& t = *y[k]->bezSeg();
        EXPECT_EQ(x[k]->fitErrorRange(), y[k]->fitErrorRange()) << k;
        const Point p[4] = {s.start(), s.control1(), s.control2(), s.end()};
        const Point q[4] = {t.start(), t.control1(), t.control2(), t.end()};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(p[i].x, q[i].x) << "segment " << k << " point " << i;
            EXPECT_EQ(p[i].y, q[i].y) << "segment " << k << " point " << i;
        }
    }
    // The handles are dereferenced so that the contents of the paths are compared; the trails own
    // separate path objects.
    EXPECT_EQ(*a.bezPath(), *b.bezPath());
}

// Segments chain point to point over the whole trail, and every one that covers more than its two ends
// stays near the points it stands for: the corner fit's score allows a largest distance of about the
// limit, the smooth fit's, weighting it 0.9 instead of 1.4, about 1.6 limits.
void expectChainedAndClose(const VLDBrushTrail& trail) {
    // With the limit of 1.5 this allows 2.4 for the smooth fit and 1.575 for the corner fit.
    const double allowed = (trail.fitBrushTrail() == kVLDBrushTrailSmoothFit ? 1.6 : 1.05) * kLimit;
    const auto& fits = trail.resultFitErrors()->items;
    ASSERT_FALSE(fits.empty());
    EXPECT_EQ(fits.front()->fitErrorRange().location, 0u);
    for (std::size_t k = 1; k < fits.size(); ++k) {
        // Neighbouring ranges share their joint point, hence the minus one: a range at 0 of length
        // 5 covers points 0 to 4, and the next has to start at 4. Starting at 5 would leave the
        // piece between 4 and 5 without a curve.
        const VLDFitRange previous = fits[k - 1]->fitErrorRange();
        EXPECT_EQ(fits[k]->fitErrorRange().location, previous.location + previous.length - 1) << k;
    }
    const VLDFitRange last = fits.back()->fitErrorRange();
    // Location plus length is one past the last covered index, so it equals the point count when
    // the final point is covered. The fit's end index counts in the same way.
    EXPECT_EQ(last.location + last.length, trail.nTrailPoints());
    EXPECT_EQ(trail.fitEndIndex(), trail.nTrailPoints());
    for (std::size_t k = 0; k < fits.size(); ++k) {
        if (fits[k]->fitErrorRange().length > 2) {
            EXPECT_LT(fits[k]->newMaxError(), allowed) << k;
        }
    }
    // The path shows a move and one curve per segment.
    EXPECT_EQ(trail.bezPath()->elementCount(), static_cast<int>(fits.size()) + 1);
}

} // namespace

// Limit 10 puts the least spacing between 0.39 and 0.41: a point 0.39 from the last kept one is
// refused, one 0.41 away is accepted. The first six points skip this check, so even exact repeats
// of the start are stored.
TEST(VLDBrushTrail, CollectingKeepsTheFirstSixPoints) {
    VLDBrushTrail trail({1, 1}, kVLDBrushTrailCornerFit);
    trail.setErrorLimit(10);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(trail.addTrailPoint({1, 1})) << k;
    EXPECT_EQ(trail.nTrailPoints(), 6u);
    EXPECT_FALSE(trail.addTrailPoint({1.39, 1}));
    EXPECT_EQ(trail.nTrailPoints(), 6u);
    // One path element per kept point; the refused point has left no trace in the path.
    EXPECT_EQ(trail.bezPath()->elementCount(), 6);
    EXPECT_TRUE(trail.addTrailPoint({1.41, 1}));
    // The repeated points add no length, and the distance is measured from the last kept point at
    // x = 1, not from the refused one at 1.39.
    EXPECT_NEAR(trail.runLengthAtIndex(6), 0.41, 1e-12);

    VLDBrushTrail growing({0, 0}, kVLDBrushTrailCornerFit);
    growing.setErrorLimit(1);
    // Together with the constructor's point this makes 255 points, one below the room of 256.
    for (int k = 1; k < 255; ++k)
        growing.addTrailPoint({k * 1.0, 0});
    EXPECT_EQ(growing.roomTrailPoints(), 256u);
    // The 256th point fills the room, and the room doubles at once rather than at the 257th, so a
    // slot stays free after the addition. The run length of 255 shows that the sums continue
    // across the growth.
    growing.addTrailPoint({255, 0});
    EXPECT_EQ(growing.nTrailPoints(), 256u);
    EXPECT_EQ(growing.roomTrailPoints(), 512u);
    EXPECT_EQ(growing.runLengthAtIndex(255), 255);
}

// Booting joins the first two points with a segment marked as curved whose controls lie at the
// thirds: from (0, 0) to (9, 3), control 1 has x = 3 and control 2 has y = 2. The range {0, 2} and
// the end index 2 say that both points are covered.
TEST(VLDBrushTrail, BootMakesTheFirstSegment) {
    VLDBrushTrail trail({0, 0}, kVLDBrushTrailCornerFit);
    trail.setErrorLimit(1);
    trail.addTrailPoint({9, 3});
    trail.bootTrail();
    EXPECT_EQ(trail.fitEndIndex(), 2u);
    ASSERT_EQ(trail.resultFitErrors()->items.size(), 1u);
    const VLDFitError& fit = *trail.resultFitErrors()->items[0];
    EXPECT_EQ(fit.fitErrorRange(), (VLDFitRange{0, 2}));
    EXPECT_DOUBLE_EQ(fit.bezSeg()->control1().x, 3);
    EXPECT_DOUBLE_EQ(fit.bezSeg()->control2().y, 2);
    EXPECT_TRUE(fit.bezSeg()->curved());

    // Fewer than two points: nothing to boot, and a fit of an unbooted trail does nothing.
    VLDBrushTrail lone({0, 0}, kVLDBrushTrailSmoothFit);
    lone.bootTrail();
    lone.callFitBrushTrail();
    EXPECT_TRUE(lone.resultFitErrors()->items.empty());
    EXPECT_EQ(lone.fitEndIndex(), 0u);
}

TEST(VLDBrushTrail, ShortGentleStrokeIsOneSegment) {
    struct Case {
        const char* name;
        int method;
    };
    // Both fitting methods run on the same arc, so a change in one cannot hide behind the other.
    const Case cases[] = {{"corner", kVLDBrushTrailCornerFit}, {"smooth", kVLDBrushTrailSmoothFit}};
    // The arc is 0.5 high at its ends and 0 in the middle. With the limit at 1.5 such a bend gives
    // no cause to split it.
    for (const Case& c : cases) {
        // 10 long: within 8 error limits.
        std::vector<Point> arc;
        for (int k = 0; k <= 10; ++k)
            arc.push_back({k * 1.0, 0.02 * (k - 5) * (k - 5)});
        auto trail = fittedOnOneThread(arc, c.method);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trail->resultFitErrors()->items.size(), 1u);
        expectChainedAndClose(*trail);
    }
}

TEST(VLDBrushTrail, LongStrokeIsFittedWithinTheLimit) {
    const std::vector<Point> stroke = wavyStroke(120);
    for (const int method : {kVLDBrushTrailCornerFit, kVLDBrushTrailSmoothFit}) {
        SCOPED_TRACE(method);
        auto trail = fittedOnOneThread(stroke, method);
        // The wave turns too often for a few curves; more than three segments shows that the fit
        // really splits, so the chain check has joints to look at.
        EXPECT_GT(trail->resultFitErrors()->items.size(), 3u);
        expectChainedAndClose(*trail);
    }
}

// Compares the direction in which one segment arrives with the direction in which the next one
// leaves. The corner fit is left out, since it may turn at a joint.
TEST(VLDBrushTrail, SmoothFitKeepsJointsTangent) {
    auto trail = fittedOnOneThread(wavyStroke(120), kVLDBrushTrailSmoothFit);
    const auto& fits = trail->resultFitErrors()->items;
    int checked = 0;
    for (std::size_t k = 1; k < fits.size(); ++k) {
        // A segment started afresh at a joint is straight until it has been extended.
        if (fits[k]->fitErrorRange().length <= 2)
            continue;
        const VLDBezSegment& in = *fits[k - 1]->bezSeg();
        const VLDBezSegment& out = *fits[k]->bezSeg();
        const double a = angleFromPointToPoint(in.control2(), in.end());
        const double b = angleFromPointToPoint(out.start(), out.control1());
        // The difference is normalised and given a sign before its size is taken, so that two
        // nearly equal directions on either side of angle zero do not read as almost a full turn
        // apart.
        EXPECT_LT(std::fabs(signedAngle(normalizedAngleDifference(a, b))), 1e-6) << "joint " << k;
        ++checked;
    }
    // Fails if every joint was skipped; otherwise the loop could pass without comparing anything.
    EXPECT_GT(checked, 0);
}

// How often the trails are swapped depends on how fast the queue runs, so only a lower bound is
// checked. The segments may not depend on it and are compared exactly.
TEST(VLDBrushTrail, FitOnTheQueueEqualsTheSingleThreadFit) {
    const std::vector<Point> stroke = wavyStroke(120);
    for (const int method : {kVLDBrushTrailCornerFit, kVLDBrushTrailSmoothFit}) {
        SCOPED_TRACE(method);
        int swaps = 0;
        auto threaded = fittedWhileCollecting(stroke, method, &swaps);
        auto single = fittedOnOneThread(stroke, method);
        EXPECT_GE(swaps, 1);
        EXPECT_EQ(threaded->nTrailPoints(), single->nTrailPoints());
        expectSameSegments(*threaded, *single);
    }
}

TEST(VLDBrushTrail, SweepWithNothingToImproveLeavesTheControl) {
    // Every point of the run where the segment starts: the first candidate measures exactly 0.
    const std::vector<Point> still(8, Point{0, 0});
    const std::vector<double> none(8, 0.0);
    // The fit errors below hold this same segment, so the handles a sweep moves can be read back
    // here.
    auto segment = platform::make<VLDBezSegment>();
    segment->setStart({0, 0});
    segment->setEnd({7, 0});
    segment->setControl1({2.3, 0.7});
    segment->setControl2({4.9, -0.3});
    segment->setCurved(true);
    VLDFitError fit(segment, still, none, {0, 8}, 1);
    VLDBrushTrail::sweepAngleControl1(kPi, 20, fit);
    // Compared exactly: with an error of 0 from the start no candidate is better, and the handle
    // must keep its very bits instead of being recomputed to nearly the same place.
    EXPECT_EQ(segment->control1().x, 2.3);
    EXPECT_EQ(segment->control1().y, 0.7);
    EXPECT_FALSE(segment->segValid());

    // One unit per point, counted along x and not along the bend, so fraction 0.1 stands for
    // length 0.7 of 7.
    std::vector<double> runs;
    for (int k = 0; k < 8; ++k)
        runs.push_back(k);
    // A bent run pulls a length sweep to a better handle.
    std::vector<Point> bent;
    // A parabola hanging below the chord, with its lowest points at k = 3 and k = 4, where y is
    // -3.
    for (int k = 0; k < 8; ++k)
        bent.push_back({k * 1.0, -0.25 * k * (7 - k)});
    VLDFitError curvedFit(segment, bent, runs, {0, 8}, 1);
    segment->setControl1({1, -1});
    // The samples have to be taken before the error is read. Without them fitError is not a
    // number, and the comparison after the sweep would fail whatever the sweep did.
    curvedFit.constructTrailPointsStartRange(0.1, 0.4);
    const double before = curvedFit.fitError();
    VLDBrushTrail::sweepAngleControl1(kPi / 2, 20, curvedFit);
    EXPECT_LT(curvedFit.fitError(), before);
    EXPECT_TRUE(segment->segValid());
}

// Numbers are stored as text with a limited count of digits, so the limit and 1/3 come back only
// nearly equal. Writing the read trail again must give the same text, so repeated saving does not
// drift.
TEST(VLDBrushTrail, StoredTrailRoundTrips) {
    VLDBrushTrail trail({1.25, -2}, kVLDBrushTrailCornerFit);
    trail.setErrorLimit(0.123456789);
    trail.addTrailPoint({3, 4.5});
    trail.addTrailPoint({1.0 / 3, 7});
    const PlistValue plist = trail.propertyListRepresentation();
    EXPECT_EQ(plist["NTotalInputPoints"].stringValue(), "3");
    EXPECT_EQ(plist["FitBrushTrail"].stringValue(), "1");
    EXPECT_EQ(plist["MouseTrailPoints"].at(0).stringValue(), "{1.25, -2}");

    VLDBrushTrail read;
    read.loadPropertyListRepresentation(plist);
    EXPECT_EQ(read.nTrailPoints(), 3u);
    EXPECT_EQ(read.fitBrushTrail(), 1);
    EXPECT_NEAR(read.errorLimit(), 0.123456789, 1e-9);
    EXPECT_NEAR(read.trailPointAtIndex(2).x, 1.0 / 3, 1e-11);
    EXPECT_EQ(read.propertyListRepresentation(), plist);
    // A stored trail is for display and writing back: nothing is fitted.
    EXPECT_TRUE(read.resultFitErrors()->items.empty());
}

// The stored count is only a claim; the points present in the list decide how many are read. Each
// case loads into a new trail and then writes it back.
TEST(VLDBrushTrail, StoredTrailsOfEveryShapeAreReadSafely) {
    const auto points = [](std::vector<const char*> texts) {
        PlistValue list = PlistValue::array();
        for (const char* t : texts)
            list.append(PlistValue::string(t));
        return list;
    };
    struct Case {
        const char* name;
        PlistValue plist;
        std::uint64_t expectedCount;
        // Left empty where no points are expected, so that no run length is asked of a trail
        // without points.
        std::vector<double> expectedRuns;
    };
    // In the first case the distance from (0, 0) to (3, 4) is 5 and the repeated point adds 0,
    // giving 0, 5, 5. In the garbage case neither the integer 7 nor the broken text is a point;
    // both become (0, 0) but still count.
    const Case cases[] = {
        {"run lengths are recomputed",
         PlistValue::dictionary({{"NTotalInputPoints", PlistValue::string("3")},
                                 {"MouseTrailPoints", points({"{0, 0}", "{3, 4}", "{3, 4}"})}}),
         3,
         {0, 5, 5}},
        {"a count past the list is clamped",
         PlistValue::dictionary({{"NTotalInputPoints", PlistValue::string("100000")},
                                 {"MouseTrailPoints", points({"{0, 0}", "{3, 4}"})}}),
         2,
         {0, 5}},
        {"a count without a list reads no points",
         PlistValue::dictionary({{"NTotalInputPoints", PlistValue::string("9000")}}),
         0,
         {}},
        {"a negative count",
         PlistValue::dictionary({{"NTotalInputPoints", PlistValue::string("-4")}}),
         0,
         {}},
        {"garbage points read as zero",
         PlistValue::dictionary(
             {{"NTotalInputPoints", PlistValue::string("2")},
              {"MouseTrailPoints", PlistValue::array({PlistValue::integer(7), PlistValue::string("{x")})}}),
         2,
         {0, 0}},
        {"not a dictionary", PlistValue::string("RecordedMouseTrail"), 0, {}},
    };
    for (const Case& c : cases) {
        VLDBrushTrail trail;
        trail.loadPropertyListRepresentation(c.plist);
        EXPECT_EQ(trail.nTrailPoints(), c.expectedCount) << c.name;
        for (std::size_t k = 0; k < c.expectedRuns.size(); ++k)
            EXPECT_EQ(trail.runLengthAtIndex(k), c.expectedRuns[k]) << c.name << " point " << k;
        // Writing back reads only the points held.
        EXPECT_EQ(trail.propertyListRepresentation()["MouseTrailPoints"].count(), c.expectedCount) << c.name;
    }
    // A trail that held points keeps no more than them when the stored count is larger.
    VLDBrushTrail holding({0, 0}, kVLDBrushTrailCornerFit);
    holding.setErrorLimit(1);
    holding.addTrailPoint({1, 0});
    // The dictionary has a count but no list, so 500 is cut to the two points already held, which
    // stay.
    holding.loadPropertyListRepresentation(
        PlistValue::dictionary({{"NTotalInputPoints", PlistValue::string("500")}}));
    EXPECT_EQ(holding.nTrailPoints(), 2u);
}

// The receiver gains the points it lacks, and the argument gains the receiver's fit. The collector
// is ahead by 292 points, more than the first 256 places can take, so the append also has to
// enlarge the room.
TEST(VLDBrushTrail, HandOverGivesTheNewerPoints) {
    VLDBrushTrail fitted({0, 0}, kVLDBrushTrailCornerFit);
    VLDBrushTrail collector({0, 0}, kVLDBrushTrailCornerFit);
    fitted.setErrorLimit(1);
    collector.setErrorLimit(1);
    for (int k = 1; k < 8; ++k) {
        fitted.addTrailPoint({k * 2.0, 0});
        collector.addTrailPoint({k * 2.0, 0});
    }
    for (int k = 8; k < 300; ++k)
        collector.addTrailPoint({k * 2.0, 0});
    fitted.bootTrail();
    fitted.fitTrail();
    fitted.appendTailPoints(collector);
    // The handles themselves are compared, without dereferencing: after the hand-over both trails
    // refer to the same results.
    EXPECT_EQ(collector.resultFitErrors(), fitted.resultFitErrors());
    EXPECT_EQ(collector.fitEndIndex(), 8u);
    EXPECT_EQ(fitted.nTrailPoints(), 300u);
    EXPECT_EQ(fitted.roomTrailPoints(), 512u);
    // Point 299 lies at x = 598 on a straight line from 0, so the length continues correctly from
    // the fitted trail's eighth point.
    EXPECT_EQ(fitted.runLengthAtIndex(299), 598);
    // The fitted curve, then a line to each newer point.
    const int curves = static_cast<int>(fitted.resultFitErrors()->items.size());
    // 300 points less the 8 fitted ones leave 292 lines, after one move and the curves.
    EXPECT_EQ(fitted.bezPath()->elementCount(), 1 + curves + 292);
    EXPECT_EQ(fitted.bezPath()->elementAt(fitted.bezPath()->elementCount() - 1), PathElement::lineTo);
}

TEST(VLDBrushTrail, DebugDrawingMarksEveryPoint) {
    VLDBrushTrail trail({10, 20}, kVLDBrushTrailCornerFit);
    trail.setErrorLimit(1);
    trail.addTrailPoint({14, 20});
    auto context = platform::RecordingGraphicsContext::context();
    trail.debugDrawWithHandleSize(*context, 4, *platform::Color::deviceRGB(1, 0, 0));
    // One entry per point. The ASSERT guards the two index accesses below.
    ASSERT_EQ(context->log().size(), 2u);
    // The handle is centred on its point: size 4 around (10, 20) starts at (8, 18).
    EXPECT_NE(context->log()[0].find("{{8, 18}, {4, 4}}"), std::string::npos) << context->log()[0];
    EXPECT_NE(context->log()[1].find("{{12, 18}, {4, 4}}"), std::string::npos) << context->log()[1];
}

// Adding and loading treat bad coordinates differently. An added point with a NaN or infinite
// coordinate is refused outright, while a stored one is clamped, so the stored count still
// matches.
TEST(VLDBrushTrail, SettersAndStoredTrailsHoldTheStoredRanges) {
    using T = VLDBrushTrail;
    const HeldRange<T> fields[] = {
        {"ControlLimit", [](T& t, double v) { t.setErrorLimit(v); },
         [](const T& t) { return t.errorLimit(); }, 0},
    };
    expectHeldRanges<T>(fields, [] { return platform::make<T>(); });

    // A point that is no place is never kept: added, it is refused; stored, its coordinates are brought to
    // the nearest a drawing holds.
    VLDBrushTrail trail({1, 2}, kVLDBrushTrailCornerFit);
    trail.setErrorLimit(1);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The trail holds a single point here, so the free pass for the first six points does not
    // extend to coordinates that are not finite.
    for (const Point given : {Point{kNaN, 5}, Point{5, kInf}, Point{-kInf, -kInf}})
        EXPECT_FALSE(trail.addTrailPoint(given)) << given.x << ", " << given.y;
    EXPECT_EQ(trail.nTrailPoints(), 1u);
    trail.loadPropertyListRepresentation(PlistValue::dictionary(
        {{"NTotalInputPoints", PlistValue::string("2")},
         {"MouseTrailPoints",
          PlistValue::array({PlistValue::string("{-1e300, 2}"), PlistValue::string("{1e300, 4}")})}}));
    ASSERT_EQ(trail.nTrailPoints(), 2u);
    EXPECT_EQ(trail.trailPointAtIndex(0), (Point{-vld_stored::kMaxStoredCoordinate, 2}));
    EXPECT_EQ(trail.trailPointAtIndex(1), (Point{vld_stored::kMaxStoredCoordinate, 4}));
    // Clamping both ends also keeps the distance between them from overflowing; with the raw
    // values of 1e300 the run would be far outside the range of a drawing.
    EXPECT_TRUE(std::isfinite(trail.runLengthAtIndex(1)));
}
