/*
 * Collects the points of a mouse trail and fits a chain of cubic segments to them, one point at a
 * time. Points arrive through addTrailPoint, which also draws them as a raw polyline into
 * resultPath. bootTrail must then lay the first segment over points 0 and 1 before a fit does
 * anything. Each further point extends the last accepted segment, splits it in two or starts a new
 * one. fitEnd marks the next point to fit, resultFits holds the accepted chain, and allFits holds
 * earlier fits that a split can return to. The corner and smooth fits run the same loop with
 * different Method values.
 */
#include "geometry/VLDBrushTrail.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezSegment.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// After the first six points, a point nearer to the last one than this share of the error limit adds
// nothing to the fit and is refused.
constexpr double kMinimumStepOfLimit = 0.04;
// With an error limit of 2 the smallest accepted step is 0.04 * 2 = 0.08, tested once six points
// are held.
constexpr std::uint64_t kAlwaysKeptPoints = 6;
// Digits of the stored count, error limit, method and point coordinates.
constexpr std::int32_t kCountDigits = 2;
constexpr std::int32_t kLimitDigits = 8;
constexpr std::int32_t kMethodDigits = 1;
constexpr std::int32_t kPointDigits = 12;
// Handles shorter than this share of the trail length, or longer than the other, are reset first.
constexpr double kHandleTooShort = 0.18, kHandleTooLong = 0.6;
// Scores: a weight on the mean and largest distances.
constexpr double kScoreWeight = 0.7;
// The mean distance is taken over this middle part of the run, which leaves out the first and last
// 5 percent.
constexpr double kScoreRunStart = 0.05, kScoreRunEnd = 0.95;
constexpr double kSplitMaxWeight = 1.4;
// A split is tried only for candidates this long and a history this deep.
constexpr std::uint64_t kSplitMinimumPoints = 12;
// Counts entries of allFits, which spans the whole stroke and not just the segment being split.
constexpr std::size_t kSplitMinimumHistory = 5;
// A crossed candidate must cover at least this many points.
constexpr std::uint64_t kCrossedMinimumPoints = 4;
// The corner fit splits this many points back, its up segment covering one more.
constexpr std::uint64_t kCornerSplitBack = 5;

// These strings are the keys of the stored property list, so changing one makes existing lists
// lose that value on reading.
constexpr std::string_view kTotalPointsKey = "NTotalInputPoints";
constexpr std::string_view kControlLimitKey = "ControlLimit";
constexpr std::string_view kFitMethodKey = "FitBrushTrail";
constexpr std::string_view kPointsKey = "MouseTrailPoints";

// The 1 kinds move control 1 about the segment's start and the 2 kinds move control 2 about its
// end. An angle sweep keeps the handle's length, and a length sweep keeps its direction. A shared
// sweep turns the two handles that meet at a joint together.
enum class SweepKind { angle1, angle2, length1, length2, shared };
// Extensions sweep the one candidate; a split sweeps back, the part before the joint, and up, the
// part after it.
enum class SweepTarget { candidate, back, up };

// One entry of a sweep table. The width is in radians for angle and shared sweeps and a ratio of
// the current handle length for length sweeps.
struct SweepStep {
    SweepKind kind;
    int steps;
    double width;
    SweepTarget target = SweepTarget::candidate;
    // Only while the segment swept is the first of the stroke.
    bool firstOnly = false;
};

constexpr double kPi8 = kPi / 8, kPi4 = kPi / 4, kPi2 = kPi / 2, kPi16 = kPi / 16;
using K = SweepKind;
using T = SweepTarget;

// Order matters in these tables, because each sweep starts from the control the previous one left.
// Wide sweeps come before narrow ones: pi in 20 steps tests every 9 degrees over 90 degrees to
// either side, then pi/4 in 30 steps tests every 1.5 degrees over 22.5 to either side.
const SweepStep kCornerExtension[] = {
    {K::angle1, 20, kPi},   {K::angle1, 30, kPi4}, {K::length1, 20, 0.65}, {K::length2, 20, 0.65},
    {K::angle2, 20, kPi2},  {K::angle2, 30, kPi4}, {K::angle1, 20, kPi4},  {K::length1, 20, 0.35},
    {K::length2, 20, 0.35}, {K::angle1, 30, kPi8}, {K::angle2, 30, kPi8},
};
// After the first segment control 1 keeps the incoming tangent, so joints stay smooth.
const SweepStep kSmoothExtension[] = {
    {K::angle1, 20, kPi, T::candidate, true},
    {K::angle1, 30, kPi4, T::candidate, true},
    {K::length1, 20, 0.65},
    {K::length2, 20, 0.65},
    {K::angle2, 20, kPi},
    {K::angle2, 30, kPi4},
    {K::length2, 30, 0.35},
    {K::length1, 30, 0.35},
    {K::length2, 30, 0.35},
};
// Has no shared step: the up segment's first handle turns by itself, so the joint may become a
// corner.
const SweepStep kCornerSplit[] = {
    {K::angle1, 40, kPi4, T::up},    {K::length2, 20, 0.65, T::back}, {K::length1, 20, 0.65, T::back},
    {K::length2, 40, 0.25, T::back}, {K::length1, 30, 0.25, T::back}, {K::length1, 20, 0.55, T::up},
    {K::length2, 20, 0.55, T::up},   {K::angle2, 20, kPi4, T::up},    {K::length2, 20, 0.55, T::up},
    {K::angle1, 30, kPi4, T::back},  {K::length1, 30, 0.25, T::back}, {K::length2, 30, 0.25, T::back},
};
// The handles at the joint change angle through shared steps alone, which keeps them opposite each
// other. Turning control 1 of the back segment is limited to the first segment, since a later one
// must keep the tangent it took over.
const SweepStep kSmoothSplit[] = {
    {K::shared, 25, kPi4},
    {K::length2, 20, 0.65, T::back},
    {K::length1, 20, 0.65, T::back},
    {K::length2, 40, 0.25, T::back},
    {K::length1, 30, 0.25, T::back},
    {K::length1, 20, 0.55, T::up},
    {K::length2, 20, 0.55, T::up},
    {K::angle2, 20, kPi4, T::up},
    {K::length2, 20, 0.55, T::up},
    {K::angle1, 30, kPi4, T::back, true},
    {K::length1, 30, 0.25, T::back, true},
    {K::length2, 30, 0.25, T::back, true},
    {K::shared, 25, kPi16},
    {K::length2, 20, 0.25, T::back},
    {K::length1, 20, 0.25, T::back},
    {K::angle2, 20, kPi8, T::up},
    {K::length1, 20, 0.25, T::up},
    {K::length2, 20, 0.25, T::up},
};

// The run parts sampled by each sweep: a control is judged by the part of the run it shapes most.
struct RunPart {
    // Shares of the run, from 0 at its start to 1 at its end.
    double start, end;
};
constexpr RunPart kLength1Part{0.2, 0.6}, kLength2Part{0.3, 0.7};
constexpr RunPart kAngle1Part{0.1, 0.4}, kAngle2Part{0.6, 0.9};
// Both parts lie near the joint: the late stretch of the back segment and the early stretch of the
// up segment.
constexpr RunPart kSharedBackPart{0.65, 0.925}, kSharedUpPart{0.08, 0.45};

// The flags are set after clearSegment, so they hold whatever clearing does to them.
void markSwept(VLDBezSegment& segment) {
    segment.clearSegment();
    segment.setCurved(true);
    segment.setSegValid(true);
}

// Tries width/2 below the current value to width/2 above it in steps + 1 candidates and keeps the best.
void sweepControl(VLDFitError& fitError, bool second, bool angle, double width, int steps) {
    // The fit error measures this same segment, so moving a control here changes what the next
    // fitError call answers.
    VLDBezSegment& segment = *fitError.bezSeg();
    const Point anchor = second ? segment.end() : segment.start();
    const Point original = second ? segment.control2() : segment.control1();
    const double radius = distanceBetweenPoints(anchor, original);
    const double direction = angleFromPointToPoint(anchor, original);
    const auto place = [&](double value) {
        const Point c = angle ? pointAtAngle(anchor, normalizedAngle(value), radius)
                              : pointAtAngle(anchor, direction, radius * value);
        second ? segment.setControl2(c) : segment.setControl1(c);
    };
    const RunPart part =
        angle ? (second ? kAngle2Part : kAngle1Part) : (second ? kLength2Part : kLength1Part);
    // The sample points are chosen once, before any candidate is placed, so all candidates are
    // judged against the same part of the trail.
    fitError.constructTrailPointsStartRange(part.start, part.end);
    if (steps <= 0)
        return;
    const double current = angle ? direction : 1.0;
    double best = 0, bestValue = current;
    for (int j = 0; j <= steps; ++j) {
        // For a length sweep of width 0.65 in 20 steps the factors run from 0.675 to 1.325, 0.0325
        // apart, and j = 10 tries the current length. An odd step count has no candidate at the
        // current value.
        const double value = current - width / 2 + j * (width / steps);
        place(value);
        const double error = fitError.fitError();
        if (j == 0) {
            // Nothing to improve on (or nothing measured): leave the control exactly as it was.
            if (!(error > 0)) {
                // The first candidate has already moved the control, so it must be put back. The
                // negated test above also takes this way out when the error is not a number.
                second ? segment.setControl2(original) : segment.setControl1(original);
                return;
            }
            best = error;
            bestValue = value;
        } else if (error < best) {
            best = error;
            bestValue = value;
        }
    }
    // The last candidate tried is still in place at this point, so the best one has to be set
    // again.
    place(bestValue);
    markSwept(segment);
}

// Lower is better. A mean of 0.5 and a largest distance of 1 with weight 1.4 give 1.9; callers
// scale this and compare it with the error limit.
double score(VLDFitError& fitError, double maxWeight) {
    return fitError.fitErrorStartRange(kScoreRunStart, kScoreRunEnd) + maxWeight * fitError.newMaxError();
}

} // namespace

// What the corner and the smooth fit do differently.
struct VLDBrushTrail::Method {
    // The share of the trail length that a handle is set to when it falls below kHandleTooShort;
    // longHandle does the same above kHandleTooLong.
    double shortHandle;
    double longHandle;
    std::span<const SweepStep> extensionSweeps;
    double maxWeight;
    // Multiplies the score while the chain has a single segment; above 1 it makes that segment
    // harder to extend.
    double firstScoreFactor;
    double crossedChordOfLimit;
    // Selects the length limits, how many points a split gives to its up part, and whether that
    // part starts along the back segment's tangent.
    bool smooth;
    std::span<const SweepStep> splitSweeps;
    // Scales the back part's score in a split; the up part is scaled by kScoreWeight in both
    // methods.
    double backScoreWeight;
};

namespace {

// Segment length limits in error limits: a corner-fit segment, the first smooth one, later smooth ones.
constexpr double kCornerLengthLimit = 16;
// With an error limit of 2 the first smooth segment may cover a run of up to 16, and later ones up
// to 64.
constexpr double kSmoothFirstLengthLimit = 8;
constexpr double kSmoothLengthLimit = 32;
// Handles reset to these shares of the trail length when too short or too long.
constexpr double kCornerShortHandle = 0.2, kCornerLongHandle = 0.5;
// These equal the two thresholds, so the smooth fit clamps a handle to the allowed range, while
// the corner fit moves it inside, to 0.2 or 0.5.
constexpr double kSmoothShortHandle = 0.18, kSmoothLongHandle = 0.6;
// Weights of the largest distance in an extension's score; the smooth fit's first segment is judged
// more strictly, since everything after it keeps its tangent.
constexpr double kCornerMaxWeight = 1.4, kSmoothMaxWeight = 0.9;
// Together with kScoreWeight this makes 1.12, so the first segment's raw score must stay below
// about 0.89 error limits; later segments may reach about 1.43.
constexpr double kSmoothFirstScoreFactor = 1.6;
// A candidate counts as crossed only when its chord is longer than this many error limits.
constexpr double kCornerCrossedChord = 1.5, kSmoothCrossedChord = 15;

} // namespace

// The two arrays are sized to room from the start; nPoints tells how many slots are filled, and
// the rest are spare.
VLDBrushTrail::VLDBrushTrail()
    : points(kRoomStep), runLengths(kRoomStep), room(kRoomStep),
      resultFits(platform::make<VLDFitErrorList>()), allFits(platform::make<VLDFitErrorList>()),
      resultPath(BezierPath::path()) {}

VLDBrushTrail::VLDBrushTrail(Point firstPoint, int method) : VLDBrushTrail() {
    points[0] = firstPoint;
    runLengths[0] = 0;
    nPoints = 1;
    resultPath->moveTo(firstPoint);
    fitMethod = method;
}

VLDBrushTrail::~VLDBrushTrail() = default;

// A null path is replaced by an empty one, because the other methods use resultPath without
// testing it.
void VLDBrushTrail::setResultBezierPath(Ref<BezierPath> path) {
    resultPath = path ? std::move(path) : BezierPath::path();
}

// An index past the filled points answers a default point, even where the array has a spare slot.
Point VLDBrushTrail::trailPointAtIndex(std::uint64_t i) const {
    return i < nPoints ? points[i] : Point{};
}

double VLDBrushTrail::runLengthAtIndex(std::uint64_t i) const {
    return i < nPoints ? runLengths[i] : 0;
}

// Grows both arrays together so that an index valid in one is valid in the other. A smaller
// capacity is ignored, and points already held are kept.
void VLDBrushTrail::growRoom(std::uint64_t capacity) {
    if (capacity <= room)
        return;
    room = capacity;
    points.resize(room);
    runLengths.resize(room);
}

// The limit divides distances in addTrailPoint and scales the score and length tests of the fit,
// so it has to be a usable length; the current value is passed along with the new one.
void VLDBrushTrail::setErrorLimit(double limit) {
    errorLimitValue = vld_stored::heldLength(limit, errorLimitValue);
}

// Answers whether the point was taken. The first point opens the path with a move and later ones
// add lines, so the path shows the raw trail until a fit replaces it.
bool VLDBrushTrail::addTrailPoint(Point p) {
    // A point that is no place would poison every run length and fit after it.
    if (!platform::isFinite(p))
        return false;
    if (room < nPoints + 2)
        growRoom(room + kRoomStep);
    if (nPoints == 0) {
        points[0] = p;
        runLengths[0] = 0;
        nPoints = 1;
        resultPath->moveTo(p);
        return true;
    }
    const double d = distanceBetweenPoints(points[nPoints - 1], p);
    if (nPoints >= kAlwaysKeptPoints && d / errorLimitValue < kMinimumStepOfLimit)
        return false;
    points[nPoints] = p;
    // Run lengths are cumulative, so the length of trail between two points is a single
    // subtraction.
    runLengths[nPoints] = runLengths[nPoints - 1] + d;
    ++nPoints;
    resultPath->lineTo(p);
    return true;
}

// Copies this trail's points from index i to the same indexes of the receiver's array and draws
// them on the receiver's path. It stops at the end of the block, so the caller must make room
// first.
void VLDBrushTrail::loadTailFrom(std::uint64_t i, std::vector<Point>& block, BezierPath& path) const {
    const std::uint64_t end = std::min<std::uint64_t>(nPoints, block.size());
    for (std::uint64_t k = i; k < end; ++k) {
        block[k] = points[k];
        path.lineTo(points[k]);
    }
}

void VLDBrushTrail::loadTrailDistancesFrom(std::uint64_t i, std::vector<double>& block) const {
    const std::uint64_t end = std::min<std::uint64_t>(nPoints, block.size());
    for (std::uint64_t k = i; k < end; ++k)
        block[k] = runLengths[k];
}

// Fit state and points travel in opposite directions: other gets this trail's fit lists and
// fitEnd, and this trail gets the points that other holds beyond its own. Points already held are
// neither compared nor replaced.
void VLDBrushTrail::appendTailPoints(VLDBrushTrail& other) {
    other.resultFits = resultFits;
    other.allFits = allFits;
    other.fitEnd = fitEnd;
    // Must come before the loads below, which drop whatever does not fit in the arrays.
    growRoom(std::max(other.room, other.nPoints));
    if (other.nPoints <= nPoints)
        return;
    other.loadTailFrom(nPoints, points, *resultPath);
    other.loadTrailDistancesFrom(nPoints, runLengths);
    nPoints = other.nPoints;
}

// The spans stop at nPoints, so a fit cannot take spare slots for trail points. The range gives
// the first point and the number of points covered.
Ref<VLDFitError> VLDBrushTrail::makeFitError(Ref<VLDBezSegment> segment, VLDFitRange range) const {
    return platform::make<VLDFitError>(std::move(segment), std::span<const Point>(points.data(), nPoints),
                                       std::span<const double>(runLengths.data(), nPoints), range,
                                       errorLimitValue);
}

// Lays a straight segment over the first two points, with controls a third of the way in from each
// end: for (0,0) and (3,0) they are (1,0) and (2,0). With fewer than two points nothing happens,
// and a later fit then has nothing to extend.
void VLDBrushTrail::bootTrail() {
    if (nPoints < 2)
        return;
    const Point p0 = points[0], p1 = points[1];
    Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    segment->setStart(p0);
    segment->setEnd(p1);
    segment->setControl1(lerp(p0, p1, 1.0 / 3));
    segment->setControl2(lerp(p1, p0, 1.0 / 3));
    segment->computeSegmentLength();
    segment->setCurved(true);
    segment->setSegValid(true);
    // Points 0 and 1 are now covered, so from a fitEnd of 0 the fit goes on at index 2.
    fitEnd += 2;
    resultFits->items.push_back(makeFitError(segment, {0, 2}));
}

// This and the next three sweeps differ in two flags: which control moves, and whether it turns or
// changes length.
void VLDBrushTrail::sweepLengthControl1(double width, int steps, VLDFitError& fitError) {
    sweepControl(fitError, false, false, width, steps);
}

void VLDBrushTrail::sweepLengthControl2(double width, int steps, VLDFitError& fitError) {
    sweepControl(fitError, true, false, width, steps);
}

void VLDBrushTrail::sweepAngleControl1(double width, int steps, VLDFitError& fitError) {
    sweepControl(fitError, false, true, width, steps);
}

void VLDBrushTrail::sweepAngleControl2(double width, int steps, VLDFitError& fitError) {
    sweepControl(fitError, true, true, width, steps);
}

// Turns the two handles at the joint as one straight bar, each keeping its own length. The
// starting direction comes from the back handle, and the up handle is placed opposite it, whatever
// direction it had before.
void VLDBrushTrail::sweepSharedAngle(double width, int steps, VLDFitError& back, VLDFitError& up) {
    VLDBezSegment& backSegment = *back.bezSeg();
    VLDBezSegment& upSegment = *up.bezSeg();
    const Point joint = backSegment.end();
    const Point backOriginal = backSegment.control2();
    const Point upOriginal = upSegment.control1();
    const double backRadius = distanceBetweenPoints(joint, backOriginal);
    const double upRadius = distanceBetweenPoints(upSegment.start(), upOriginal);
    const double direction = angleFromPointToPoint(joint, backOriginal);
    const auto place = [&](double theta) {
        backSegment.setControl2(pointAtAngle(joint, normalizedAngle(theta), backRadius));
        upSegment.setControl1(pointAtAngle(upSegment.start(), normalizedAngle(theta + kPi), upRadius));
    };
    back.constructTrailPointsStartRange(kSharedBackPart.start, kSharedBackPart.end);
    up.constructTrailPointsStartRange(kSharedUpPart.start, kSharedUpPart.end);
    if (steps <= 0)
        return;
    double best = 0, bestValue = direction;
    for (int j = 0; j <= steps; ++j) {
        const double value = direction - width / 2 + j * (width / steps);
        place(value);
        const double backError = back.fitError();
        const double upError = up.fitError();
        if (j == 0) {
            // If either side has no positive error at the first candidate, both handles return to
            // where they were, so the joint is not half changed.
            if (!(backError > 0) || !(upError > 0)) {
                backSegment.setControl2(backOriginal);
                upSegment.setControl1(upOriginal);
                return;
            }
            // The sum is minimised, so one side may get worse when the other gains more.
            best = backError + upError;
            bestValue = value;
        } else if (backError + upError < best) {
            best = backError + upError;
            bestValue = value;
        }
    }
    place(bestValue);
    markSwept(backSegment);
    markSwept(upSegment);
}

namespace {

// Runs a table in order. The caller must pass each fit that the table's steps target: the
// extension tables use candidate alone, the split tables use back and up, and the others may be
// null.
void runSweeps(std::span<const SweepStep> steps, bool first, VLDFitError* candidate, VLDFitError* back,
               VLDFitError* up) {
    for (const SweepStep& step : steps) {
        if (step.firstOnly && !first)
            continue;
        if (step.kind == SweepKind::shared) {
            VLDBrushTrail::sweepSharedAngle(step.width, step.steps, *back, *up);
            continue;
        }
        VLDFitError& target = step.target == SweepTarget::candidate ? *candidate
                              : step.target == SweepTarget::back    ? *back
                                                                    : *up;
        const bool second = step.kind == SweepKind::angle2 || step.kind == SweepKind::length2;
        const bool angle = step.kind == SweepKind::angle1 || step.kind == SweepKind::angle2;
        sweepControl(target, second, angle, step.width, step.steps);
    }
}

// Gives the segment four evenly spaced points; from (0,0) to (3,0) these lie at x = 0, 1, 2 and 3.
Ref<VLDBezSegment> straightSegment(Point a, Point b) {
    const std::array<Point, 4> through = {a, lerp(a, b, 1.0 / 3), lerp(a, b, 2.0 / 3), b};
    Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    segment->loadBezSegmentForPoints(through);
    segment->setCurved(true);
    segment->setSegValid(true);
    return segment;
}

} // namespace

// Tries to replace the last accepted segment by two that meet at point a, the second ending at the
// new point i. On failure the accepted chain is unchanged, though entries may already have been
// dropped from the history.
bool VLDBrushTrail::trySplit(const Method& method, std::uint64_t i, const VLDFitError& candidate) {
    const double e = errorLimitValue;
    // Both ends count. A corner split at i = 20 takes 6 points, so a = 15 and the up part covers
    // 15 to 20. A smooth split of a 15-point candidate takes 5.
    const std::uint64_t upPoints =
        method.smooth ? candidate.fitErrorRange().length / 3 : kCornerSplitBack + 1;
    // Also keeps the unsigned subtraction below from wrapping around.
    if (upPoints < 2 || i + 1 < upPoints)
        return false;
    const std::uint64_t a = i + 1 - upPoints;
    std::vector<Ref<VLDFitError>>& history = allFits->items;
    // Entries straddling the split point belong to extensions past it; drop them.
    while (!history.empty()) {
        const VLDFitRange r = history.back()->fitErrorRange();
        // With a = 15, a range of 20 points from 0 ends at 19 and is dropped; one of 16 points
        // ends at 15 and is kept.
        if (!(r.location < a && r.location + r.length - 1 > a))
            break;
        history.pop_back();
    }
    if (history.empty())
        return false;
    const VLDFitRange backRange = history.back()->fitErrorRange();
    // The back fit must end exactly on the split point, or the two parts would not meet there.
    if (backRange.location + backRange.length != a + 1)
        return false;
    // The sweeps move controls, so they work on a new segment built from the history entry.
    Ref<VLDFitError> back =
        makeFitError(VLDBezSegment::segmentWithBezSegment(*history.back()->bezSeg()), backRange);
    const Point pa = points[a], pi = points[i];
    Ref<VLDBezSegment> upSegment;
    if (method.smooth) {
        // The up segment leaves along the back segment's end tangent, so the joint starts smooth.
        const VLDBezSegment& backSegment = *back->bezSeg();
        // The direction from control 2 to the end is the way the back segment is heading at the
        // joint. The up segment's first handle follows it for a third of the chord.
        const double tangent = angleFromPointToPoint(backSegment.control2(), backSegment.end());
        const std::array<Point, 4> through = {
            pa, pointAtAngle(pa, tangent, distanceBetweenPoints(pa, pi) / 3), lerp(pa, pi, 2.0 / 3), pi};
        upSegment = platform::make<VLDBezSegment>();
        upSegment->loadBezSegmentForPoints(through);
        upSegment->setCurved(true);
        upSegment->setSegValid(true);
    } else {
        upSegment = straightSegment(pa, pi);
    }
    Ref<VLDFitError> up = makeFitError(upSegment, {a, upPoints});
    // The back part will take the place of the last accepted segment, so it is the first of the
    // stroke when the chain holds just one.
    const bool backIsFirst = resultFits->items.size() < 2;
    runSweeps(method.splitSweeps, backIsFirst, nullptr, back.get(), up.get());
    const double backScore = method.backScoreWeight * score(*back, kSplitMaxWeight);
    const double upScore = kScoreWeight * score(*up, kSplitMaxWeight);
    const bool backCrossed = backScore < e && back->bezSeg()->crossedControls();
    const bool upCrossed = upScore < e && up->bezSeg()->crossedControls();
    // Both parts must pass; one good half is not enough. The negated comparisons also turn away a
    // score that is not a number.
    if (backCrossed || upCrossed || !(backScore < e) || !(upScore < e))
        return false;
    // The accepted chain is changed from here on, after every test has passed.
    resultFits->items.back() = back;
    resultFits->items.push_back(up);
    // The up part is what the next point will extend, and a later split may need it as its back
    // part.
    history.push_back(up);
    return true;
}

// Handles one new point per pass and keeps its place in fitEnd, so a later call goes on with the
// points added since.
void VLDBrushTrail::fitWithMethod(const Method& method) {
    const double e = errorLimitValue;
    std::vector<Ref<VLDFitError>>& accepted = resultFits->items;
    // A trail that was never booted has no segment to extend.
    while (fitEnd < nPoints && !accepted.empty()) {
        const std::uint64_t i = fitEnd;
        const Point p = points[i];
        const VLDFitRange last = accepted.back()->fitErrorRange();
        const VLDFitRange range = {last.location, last.length + 1};
        const bool first = accepted.size() < 2;
        Ref<VLDBezSegment> segment = VLDBezSegment::segmentWithBezSegment(*accepted.back()->bezSeg());
        const std::uint64_t lastIndex =
            std::min<std::uint64_t>(range.location + range.length - 1, nPoints - 1);
        // Length along the trail, not along the curve; the handle shares and the segment length
        // limits are measured against it.
        const double length = runLengths[lastIndex] - runLengths[std::min(range.location, lastIndex)];

        // Control 2 moves by the same offset as the end, so the end handle keeps its length and
        // direction.
        const Point offset = p - segment->end();
        segment->setEnd(p);
        segment->setControl2(segment->control2() + offset);

        // The first segment starts out along its chord. Later ones take over the end direction of
        // the segment before; the corner sweeps may then turn away from it, while the smooth table
        // leaves it alone.
        double direction = angleFromPointToPoint(segment->start(), segment->end());
        if (!first) {
            const VLDBezSegment& previous = *accepted[accepted.size() - 2]->bezSeg();
            direction = angleFromPointToPoint(previous.control2(), previous.end());
        }
        // For a run of 10, a handle under 1.8 becomes 2 in the corner fit and 1.8 in the smooth
        // fit; one over 6 becomes 5 or 6.
        double handle1 = distanceBetweenPoints(segment->start(), segment->control1());
        if (handle1 / length < kHandleTooShort)
            handle1 = method.shortHandle * length;
        if (handle1 / length > kHandleTooLong)
            handle1 = method.longHandle * length;
        segment->setControl1(pointAtAngle(segment->start(), direction, handle1));
        const double handle2 = distanceBetweenPoints(segment->end(), segment->control2());
        // Unlike control 1, control 2 keeps its own direction and has just its length corrected.
        const double direction2 = angleFromPointToPoint(segment->end(), segment->control2());
        if (handle2 / length < kHandleTooShort)
            segment->setControl2(pointAtAngle(segment->end(), direction2, method.shortHandle * length));
        else if (handle2 / length > kHandleTooLong)
            segment->setControl2(pointAtAngle(segment->end(), direction2, method.longHandle * length));
        segment->clearSegment();
        segment->setSegValid(true);
        Ref<VLDFitError> candidate = makeFitError(segment, range);

        runSweeps(method.extensionSweeps, first, candidate.get(), nullptr, nullptr);
        const double w =
            kScoreWeight * score(*candidate, method.maxWeight) * (first ? method.firstScoreFactor : 1);
        // The crossing test applies to candidates that score well, cover enough points and have a
        // long enough chord; a short segment with crossed controls is let through.
        const bool crossed =
            w < e && range.length >= kCrossedMinimumPoints &&
            distanceBetweenPoints(segment->start(), segment->end()) > method.crossedChordOfLimit * e &&
            segment->crossedControls();
        // With an error limit of 2, a corner-fit segment must cover a run of less than 32. The
        // smooth limits include their end value.
        const bool shortEnough = method.smooth
                                     ? length <= (first ? kSmoothFirstLengthLimit : kSmoothLengthLimit) * e
                                     : length < kCornerLengthLimit * e;
        if (w < e && !crossed && shortEnough) {
            // The extended fit replaces the one it grew from. The history keeps each accepted
            // stage, which is how a split finds a fit ending at an earlier point.
            accepted.back() = candidate;
            allFits->items.push_back(candidate);
        } else if (!(range.length >= kSplitMinimumPoints && allFits->items.size() >= kSplitMinimumHistory &&
                     trySplit(method, i, *candidate))) {
            // Start a new segment at the last point the accepted one covers.
            const std::uint64_t from = last.location + last.length - 1;
            // The two segments share that point: if the last covers 0 to 9 and the new point is
            // 10, the new range starts at 9 with length 2.
            accepted.push_back(makeFitError(straightSegment(points[from], p), {from, 2}));
        }
        // Advances whatever the outcome, since an extension, a split and a new segment all cover
        // point i.
        ++fitEnd;
    }
    loadResultPath();
}

// Replaces the raw polyline with the fitted segments in chain order. With no fits the path is left
// as it is.
void VLDBrushTrail::loadResultPath() {
    if (resultFits->items.empty())
        return;
    resultPath->removeAllPoints();
    for (const Ref<VLDFitError>& fit : resultFits->items)
        fit->bezSeg()->appendToPath(*resultPath);
}

void VLDBrushTrail::fitTrail() {
    // The values follow the field order of Method, so reordering its fields means reordering both
    // of these lists.
    static const Method corner = {kCornerShortHandle,
                                  kCornerLongHandle,
                                  kCornerExtension,
                                  kCornerMaxWeight,
                                  1.0,
                                  kCornerCrossedChord,
                                  false,
                                  kCornerSplit,
                                  1.0};
    fitWithMethod(corner);
}

void VLDBrushTrail::smoothFitTrail() {
    static const Method smooth = {kSmoothShortHandle,
                                  kSmoothLongHandle,
                                  kSmoothExtension,
                                  kSmoothMaxWeight,
                                  kSmoothFirstScoreFactor,
                                  kSmoothCrossedChord,
                                  true,
                                  kSmoothSplit,
                                  kScoreWeight};
    fitWithMethod(smooth);
}

// Any method number other than the smooth one gives the corner fit, including an unknown number
// read from a stored list.
void VLDBrushTrail::callFitBrushTrail() {
    if (fitMethod != kVLDBrushTrailSmoothFit)
        fitTrail();
    else
        smoothFitTrail();
}

// One table drives both writing and reading, so the two cannot drift apart in keys or precision.
std::span<const VLDStoredField<VLDBrushTrail>> VLDBrushTrail::storedFields() {
    using T = VLDBrushTrail;
    using Field = VLDStoredField<T>;
    static constexpr Field fields[] = {
        // Read with the points, which it may not outnumber.
        Field::custom(
            kTotalPointsKey,
            [](const T& trail, platform::PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::string(decimalStringWithPrecision(
                                               kCountDigits, static_cast<double>(trail.nPoints))));
            },
            nullptr),
        Field::real(kControlLimitKey, &T::errorLimitValue).withPrecision(kLimitDigits).asLength(),
        Field::custom(
            kFitMethodKey,
            [](const T& trail, platform::PlistDictionary& list, std::string_view key) {
                list.set(std::string(key),
                         PlistValue::string(decimalStringWithPrecision(kMethodDigits, trail.fitMethod)));
            },
            [](T& trail, const PlistValue& list, std::string_view key) {
                // A missing key leaves the method as it was; a number too large for an int is
                // clamped before the cast.
                if (const PlistValue value = list[key]; !value.isNull())
                    trail.fitMethod = static_cast<int>(
                        std::clamp<std::int64_t>(value.integerValue(), INT32_MIN, INT32_MAX));
            }),
        // A coordinate past the largest a drawing stores reads as the nearest, so run lengths stay finite.
        Field::custom(
            kPointsKey,
            [](const T& trail, platform::PlistDictionary& list, std::string_view key) {
                PlistValue stored = PlistValue::array();
                // Writes the filled points and leaves out the spare slots.
                for (std::uint64_t k = 0; k < trail.nPoints; ++k)
                    stored.append(
                        PlistValue::string(pointStringWithPrecision(kPointDigits, trail.points[k])));
                list.set(std::string(key), std::move(stored));
            },
            [](T& trail, const PlistValue& plist, std::string_view key) {
                // held is how many points the arrays really provide and count is how many the list
                // claims. A missing or empty point list keeps the present points, though the
                // stored count can still shorten the trail.
                std::uint64_t held = trail.nPoints;
                std::uint64_t count = trail.nPoints;
                // A negative count becomes 0 before the unsigned cast, which would otherwise make
                // it huge.
                if (const PlistValue value = plist[kTotalPointsKey]; !value.isNull())
                    count = static_cast<std::uint64_t>(std::max<std::int64_t>(0, value.integerValue()));
                if (const PlistValue list = plist[key]; list.isArray() && list.count() > 0) {
                    held = list.count();
                    trail.points.assign(held, Point{});
                    trail.runLengths.assign(held, 0);
                    for (std::uint64_t k = 0; k < held; ++k) {
                        const Point read = platform::pointFromString(list.at(k).stringValue());
                        trail.points[k] = {vld_stored::heldReal(read.x, 0), vld_stored::heldReal(read.y, 0)};
                        // Run lengths are not stored; they are rebuilt from the coordinates as
                        // read.
                        trail.runLengths[k] =
                            k == 0 ? 0
                                   : trail.runLengths[k - 1] +
                                         distanceBetweenPoints(trail.points[k - 1], trail.points[k]);
                    }
                    // room must match the new array sizes, or addTrailPoint would misjudge when to
                    // grow.
                    trail.room = held;
                }
                // A stored count never makes the trail read past the points it holds.
                trail.nPoints = std::min(count, held);
            }),
    };
    return fields;
}

PlistValue VLDBrushTrail::propertyListRepresentation() const {
    platform::PlistDictionary plist;
    writeStoredFields(storedFields(), *this, plist);
    return PlistValue::dictionary(std::move(plist));
}

// Anything but a dictionary leaves the trail unchanged. Reading does not touch the fits, fitEnd or
// resultPath.
void VLDBrushTrail::loadPropertyListRepresentation(const PlistValue& plist) {
    if (plist.isDictionary())
        readStoredFields(storedFields(), plist, *this);
}

void VLDBrushTrail::debugDrawWithHandleSize(platform::GraphicsContext& context, double handleSize,
                                            const platform::Color& color) const {
    // Draws a square centred on each collected point, not on the fitted curve.
    for (std::uint64_t k = 0; k < nPoints; ++k)
        context.fillRect(platform::makeRect(points[k].x - handleSize / 2, points[k].y - handleSize / 2,
                                            handleSize, handleSize),
                         color);
}
