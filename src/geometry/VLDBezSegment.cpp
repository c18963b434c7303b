/*
 * Turns path elements or points into segments, measures, cuts and moves them, and writes them back
 * to paths. The shape value holds the points and flags, and most maths is passed to the cubic and
 * shape helpers. On top of it sit two caches filled by const methods, the length and the halves at
 * t = 1/2; searches by length walk down the kept halves, so repeated queries reuse earlier cuts.
 * Both caches depend on the points, so a step that moves points must also decide what happens to
 * them. Cutting leaves the receiver's points alone and returns new segments, except that a list
 * needing no cut holds the receiver itself.
 */
#include "geometry/VLDBezSegment.h"

#include "foundation/HookSlot.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/SystemHelpers.h"
#include "geometry/WallHooks.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <atomic>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Coordinates within this of the start count as on the start's line in the straightness test.
constexpr double kLinearCoordinateTolerance = 0.01;
// Slopes closer than this count as the same direction in the straightness test.
constexpr double kLinearSlopeTolerance = 0.001;
// End slopes closer than this fit a function curve with controls at the thirds.
constexpr double kFunctionSlopeSeparation = 0.1;
// Below this length a parameter cannot be found by ratio: lengths are answered by fixed parameters.
constexpr double kShortSegmentLength = 0.005;
// Pieces of equal parameter steps stop when less than this much parameter is left.
constexpr double kEqualPiecesRemainder = 0.002;
// Levels of halving are capped so that a zero or negative limit cannot build an exponential tree
// (2^12 pieces at most) or recurse without end.
constexpr int kMaxLengthHalvingLevels = 12;
// Each level halves the parameter step, so level 64 shifts the answer by at most 2^-64, far below
// what a double can hold near 1.
constexpr int kMaxParameterHalvingLevels = 64;
// Samples of a function curve when fitting its cubic.
constexpr int kFunctionSamples = 32;
// The folded-control test: the control chord may turn this far from the chord.
constexpr double kControlChordLimit = 1.413716694115407; // 81°

// Null until the walls subsystem installs its builder.
HookSlot<WallSidesHooks> installedWallSidesHooks;

// The deviation of two directions: their unsigned difference in [0, π].
double deviation(double a, double b) {
    // The wrap matters near a full turn: directions of 350° and 10° are 20° apart, not 340°.
    return std::fabs(signedAngle(normalizedAngleDifference(a, b)));
}

} // namespace

// Construction and loading

VLDBezSegment::VLDBezSegment() = default;

VLDBezSegment::VLDBezSegment(const BezierPath* path, int index) {
    loadElement(path, index);
}

VLDBezSegment::~VLDBezSegment() = default;

// Shares this object instead of copying it, and drops the const. A list that holds the result sees
// later changes to the segment, and changes made through the list reach the segment.
Ref<VLDBezSegment> VLDBezSegment::self() const {
    return Ref<VLDBezSegment>::retaining(const_cast<VLDBezSegment*>(this));
}

// Shared by the copying and loading methods. The halves are not copied, and the valid flag is left
// alone because the callers treat it differently.
void VLDBezSegment::copyFieldsFrom(const VLDBezSegment& source) {
    shape.points = source.shape.points;
    shape.curved = source.shape.curved;
    shape.close = source.shape.close;
    shape.move = source.shape.move;
    // Going through segmentLength measures the source if it has no length yet, so the source keeps
    // the result too and the target need not measure again.
    cachedLength = source.segmentLength();
    // An empty source list leaves the target's own fractions in place, which matters when an
    // existing segment is loaded again.
    if (!source.splitFractions.empty())
        splitFractions = source.splitFractions;
}

Ref<VLDBezSegment> VLDBezSegment::segmentWithBezSegment(const VLDBezSegment& source) {
    auto segment = platform::make<VLDBezSegment>();
    segment->copyFieldsFrom(source);
    return segment;
}

Ref<VLDBezSegment> VLDBezSegment::copy() const {
    return segmentWithBezSegment(*this);
}

void VLDBezSegment::loadFromSegment(const VLDBezSegment& source) {
    copyFieldsFrom(source);
    shape.valid = source.shape.valid;
}

void VLDBezSegment::loadFromPath(const BezierPath* path, int index) {
    // Reset before loading, because loading does nothing when the element does not exist; without
    // this the old points and flags would pass for the new segment.
    shape.points = {};
    shape.curved = shape.valid = shape.move = false;
    cachedLength = -1;
    loadElement(path, index);
    // Index 0 is left out because a path opens with a move, which would otherwise mark its first
    // segment as a gap.
    if (path && index > 0 && index < path->elementCount() && path->elementAt(index) == PathElement::moveTo)
        shape.move = true;
}

void VLDBezSegment::loadElement(const BezierPath* path, int index) {
    loadShapeFromElement(shape, path, index);
}

void VLDBezSegment::loadToFromBezier(const BezierPath* path, int index) {
    loadShapeEnd(shape, path, index);
}

void VLDBezSegment::loadCloseFromBezier(const BezierPath* path, int index) {
    loadShapeCloseEnd(shape, path, index);
}

// The valid flag is set here and not in the loader, so that reloading an existing segment from
// four points keeps whatever flag it had.
Ref<VLDBezSegment> VLDBezSegment::bezSegmentForStart(Point p0, Point pa, Point pb, Point p3) {
    auto segment = platform::make<VLDBezSegment>();
    segment->loadBezSegmentForStart(p0, pa, pb, p3);
    segment->shape.valid = true;
    return segment;
}

Ref<VLDBezSegment> VLDBezSegment::bezSegmentForPoints(std::span<const Point, 4> onCurve) {
    return bezSegmentForStart(onCurve[0], onCurve[1], onCurve[2], onCurve[3]);
}

void VLDBezSegment::loadBezSegmentForStart(Point p0, Point pa, Point pb, Point p3) {
    // pa and pb lie on the curve, so the controls are solved for and not copied. The two agree
    // only in special cases, such as evenly spaced points on a line: 0, 1, 2, 3 gives controls 1
    // and 2.
    shape.points = platform::CubicBezier::through(p0, pa, pb, p3);
}

void VLDBezSegment::loadBezSegmentForPoints(std::span<const Point, 4> onCurve) {
    loadBezSegmentForStart(onCurve[0], onCurve[1], onCurve[2], onCurve[3]);
}

void VLDBezSegment::setLinearControls() {
    // With the controls at the thirds the cubic runs along the chord at even speed, so the cubic
    // formula at t gives the same point as the straight line at t.
    shape.points = platform::CubicBezier::line(shape.points.p0, shape.points.p3);
}

void VLDBezSegment::loadWithFunction(const std::function<double(double)>& function, Point from, Point to,
                                     double e, double f) {
    // e and f are the slopes dy/dx at the start and the end. The method walks the function in 32
    // equal x steps, finds the x halfway along that walk, and solves for controls that bring the
    // cubic's midpoint there.
    const double x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    const double dx = (x1 - x0) / kFunctionSamples;
    double lengths[kFunctionSamples];
    double previous = y0;
    for (int k = 1; k <= kFunctionSamples; ++k) {
        // The walk starts from the given start point, not from the function's value there, so the
        // first step also covers any gap between the two.
        const double y = function(x0 + k * dx);
        lengths[k - 1] = std::sqrt((y - previous) * (y - previous) + dx * dx);
        previous = y;
    }
    const double total = totalLengthWithIntervalValues(lengths);
    // The result counts steps, fractions included, so multiplying by dx turns it into a distance
    // in x. A walk symmetric about its middle gives 16, half of the 32 steps.
    const double xm = x0 + dx * intervalForPercent(0.5, lengths, total);
    const double ym = function(xm);
    // u and v put the cubic's midpoint at (xm, ym) with the given end slopes.
    double u;
    // The division by e - f needs slopes that differ. For x(1 - x) from (0, 0) to (1, 0), the
    // slopes are 1 and -1 and the midpoint is (0.5, 0.25), which gives u = 1/3, v = 2/3 and both
    // controls at height 1/3. With nearly equal slopes u is set to the first third, and ym plays
    // no part.
    if (std::fabs(e - f) > kFunctionSlopeSeparation)
        u = (4 * f * x1 / 3 + (f / 3 + e) * x0 + 8 * ym / 3 - 4 * y0 / 3 - 4 * y1 / 3 - 8 * f * xm / 3) /
            (e - f);
    else
        u = (2 * x0 + x1) / 3;
    // A cubic's midpoint is (p0 + 3 p1 + 3 p2 + p3) / 8; solving its x part for the second control
    // gives this line, whichever way u was chosen.
    const double v = 8 * xm / 3 - x0 / 3 - x1 / 3 - u;
    shape.points.p1 = {u, y0 + e * (u - x0)};
    shape.points.p2 = {v, y1 + f * (v - x1)};
    shape.points.p0 = from;
    shape.points.p3 = to;
    shape.curved = true;
    shape.valid = true;
}

void VLDBezSegment::cleanSegment() {
    shape.points = {};
    shape.curved = shape.valid = shape.close = shape.move = false;
    clearSegment();
}

void VLDBezSegment::clearSegment() {
    // The length and the halves are derived from the points and the curved flag. The inline
    // setters leave both caches as they are, so this is the call that makes the next length query
    // measure afresh; it costs the split fractions as well.
    cachedLength = -1;
    splitFractions.clear();
    halves = {};
}

void VLDBezSegment::setCurvedFromBezierElement(PathElement kind) {
    shape.curved = kind == PathElement::curveTo;
}

// Evaluation and direction

Point VLDBezSegment::evalAtPercentAlong(double t) const {
    return segmentPointAt(shape.points, shape.curved, t);
}

void VLDBezSegment::divideBy(std::span<Point> results) const {
    const std::size_t n = results.size();
    // Leaving out the end lets joined segments be sampled one after another without repeating the
    // joint. Four results fall at 0, 0.25, 0.5 and 0.75; an empty span never reaches the division.
    for (std::size_t k = 0; k < n; ++k)
        results[k] = evalAtPercentAlong(static_cast<double>(k) / static_cast<double>(n));
}

void VLDBezSegment::computeTangentAtFractionAlong(double t, double* dx, double* dy) const {
    const Point d = shape.points.derivativeAt(t);
    if (dx)
        *dx = d.x;
    if (dy)
        *dy = d.y;
}

void VLDBezSegment::loadTangent(double* angle, double t) const {
    if (!angle)
        return;
    // A straight segment takes the chord because its controls may hold nothing useful:
    // splitToLeft, for one, leaves them at zero, and the derivative would then point the wrong
    // way.
    if (!shape.curved) {
        *angle = angleFromPointToPoint(shape.points.p0, shape.points.p3);
        return;
    }
    tangentAtFractionAlong(t, angle);
}

void VLDBezSegment::tangentAtFractionAlong(double t, double* angle) const {
    if (!angle)
        return;
    double dx = 0, dy = 0;
    computeTangentAtFractionAlong(t, &dx, &dy);
    *angle = angleOfVector(dx, dy);
}

bool VLDBezSegment::isLinear() const {
    if (!shape.curved)
        return true;
    const Point s = shape.points.p0, e = shape.points.p3;
    const Point controls[2] = {shape.points.p1, shape.points.p2};
    // The slope is taken as x over y when the ends differ enough in y, and as y over x otherwise,
    // so the divisor is larger than the tolerance in either case. From (0, 0) to (10, 10) the
    // slope is 1: a control at (3, 3) passes, while one at (3, 3.1) gives about 0.968 and fails.
    if (std::fabs(e.y - s.y) > kLinearCoordinateTolerance) {
        const double slope = (e.x - s.x) / (e.y - s.y);
        for (const Point& c : controls) {
            // Besides deciding the case, this keeps the division below away from a divisor near
            // zero.
            if (std::fabs(c.y - s.y) <= kLinearCoordinateTolerance)
                return false;
            // Written as a negated less-than so that a NaN slope also ends in false.
            if (!(std::fabs((c.x - s.x) / (c.y - s.y) - slope) < kLinearSlopeTolerance))
                return false;
        }
        return true;
    }
    if (std::fabs(e.x - s.x) <= kLinearCoordinateTolerance)
        return true;
    const double slope = (e.y - s.y) / (e.x - s.x);
    for (const Point& c : controls) {
        if (std::fabs(c.x - s.x) <= kLinearCoordinateTolerance)
            return false;
        if (!(std::fabs((c.y - s.y) / (c.x - s.x) - slope) < kLinearSlopeTolerance))
            return false;
    }
    return true;
}

// Each handle may turn up to 90° from the chord seen from its own end, while the line between the
// controls, and the line from each end to the opposite control, may turn up to 81°. With ends at 0
// and 10 on a line and controls at 8 and then 2, the control line points backwards by 180°, so the
// result is true.
bool VLDBezSegment::crossedControls() const {
    const double chord = angleFromPointToPoint(shape.points.p0, shape.points.p3);
    const double backChord = angleFromPointToPoint(shape.points.p3, shape.points.p0);
    return deviation(angleFromPointToPoint(shape.points.p1, shape.points.p2), chord) > kControlChordLimit ||
           deviation(angleFromPointToPoint(shape.points.p0, shape.points.p1), chord) > kHalfPi ||
           deviation(angleFromPointToPoint(shape.points.p3, shape.points.p2), backChord) > kHalfPi ||
           deviation(angleFromPointToPoint(shape.points.p0, shape.points.p2), chord) > kControlChordLimit ||
           deviation(angleFromPointToPoint(shape.points.p3, shape.points.p1), backChord) > kControlChordLimit;
}

// Cutting

void VLDBezSegment::splitToLeft(VLDBezSegment& left, VLDBezSegment& right) const {
    if (shape.curved) {
        const auto [head, tail] = shape.points.halves();
        left.shape.points = head, right.shape.points = tail;
    } else {
        // Only the ends of a straight segment count; its halves get no controls.
        const Point from = shape.points.p0, to = shape.points.p3, m = lerp(from, to, 0.5);
        left.shape.points = {from, {}, {}, m};
        right.shape.points = {m, {}, {}, to};
    }
    // The targets may be segments in use, so the flags are set outright and the old length is
    // dropped. Their move flag stays as it was, unlike in divideAtFraction, which passes the
    // receiver's on.
    for (VLDBezSegment* half : {&left, &right}) {
        half->shape.curved = shape.curved;
        half->shape.valid = true;
        half->shape.close = false;
        half->cachedLength = -1;
    }
}

SegmentPair VLDBezSegment::split() const {
    SegmentPair pair = {platform::make<VLDBezSegment>(), platform::make<VLDBezSegment>()};
    splitToLeft(*pair[0], *pair[1]);
    return pair;
}

SegmentPair VLDBezSegment::divideAtFraction(double t) const {
    // The pieces a cutter makes (VLDBezSolve), made here directly: no cutter outlives its cut.
    const auto [head, tail] = segmentPieces(shape.points, shape.curved, t);
    SegmentPair pieces = {platform::make<VLDBezSegment>(), platform::make<VLDBezSegment>()};
    pieces[0]->shape.points = head;
    pieces[1]->shape.points = tail;
    for (const Ref<VLDBezSegment>& piece : pieces) {
        piece->shape.curved = shape.curved;
        piece->shape.valid = true;
        piece->shape.move = shape.move;
        piece->shape.close = false;
    }
    return pieces;
}

// The returned reference is to the kept pair, so a later translate, reverse or clear of this
// segment empties what the caller sees. Copy the pair to hold on to the pieces.
const SegmentPair& VLDBezSegment::getHalvesSegments() const {
    if (!halves[0] || !halves[1])
        halves = divideAtFraction(0.5);
    return halves;
}

SegmentList VLDBezSegment::splitIntoSegments(int n) const {
    if (n < 2)
        return {self()};
    SegmentList pieces;
    Ref<VLDBezSegment> remainder = self();
    const double step = 1.0 / n;
    double sum = 0;
    for (int cuts = 0; cuts < n - 1 && 1 - sum > kEqualPiecesRemainder; ++cuts) {
        // The cut is a parameter of what is left, not of the whole. For n = 4 the cuts are 1/4,
        // then 0.25 / 0.75 = 1/3, then 0.25 / 0.5 = 1/2, each taking a quarter of the original.
        // From about n = 1000 the remainder test ends the loop early, so the list can be shorter
        // than n.
        SegmentPair pair = remainder->divideAtFraction(step / (1 - sum));
        pieces.push_back(pair[0]);
        remainder = pair[1];
        sum += step;
    }
    pieces.push_back(remainder);
    return pieces;
}

void VLDBezSegment::addSplit(double t) {
    splitFractions.push_back(t);
}

SegmentList VLDBezSegment::splitAtFractions() const {
    SegmentList pieces;
    Ref<VLDBezSegment> remainder = self();
    std::vector<double> cuts;
    cutsForSplitFractions(splitFractions, cuts);
    for (const double cut : cuts) {
        // Like the equal pieces, each cut is relative to the remainder: splits at 0.2 and 0.6 need
        // cuts at 0.2 and then 0.4 / 0.8 = 0.5.
        SegmentPair pair = remainder->divideAtFraction(cut);
        pieces.push_back(pair[0]);
        remainder = pair[1];
    }
    pieces.push_back(remainder);
    return pieces;
}

// Length and positions by length

double VLDBezSegment::segmentLength() const {
    // Only a negative value means not measured, so a segment of length zero is cached like any
    // other.
    if (cachedLength < 0)
        return computeSegmentLength();
    return cachedLength;
}

double VLDBezSegment::computeSegmentLength() const {
    cachedLength =
        shape.curved ? shape.points.arcLength() : distanceBetweenPoints(shape.points.p0, shape.points.p3);
    return cachedLength;
}

double VLDBezSegment::computeSegmentLengthWithDelLimit(double limit, int levels) const {
    levels = std::min(levels, kMaxLengthHalvingLevels);
    const platform::CubicBezier& c = shape.points;
    // The length lies between the chord and the control polygon, so their difference bounds what any
    // estimate can miss; quarter points alone can lie on the chord of a curve that runs back over itself.
    const double chord = distanceBetweenPoints(c.p0, c.p3);
    const double polygon = distanceBetweenPoints(c.p0, c.p1) + distanceBetweenPoints(c.p1, c.p2) +
                           distanceBetweenPoints(c.p2, c.p3);
    double length = 0;
    // A polygon of 12 over a chord of 10 is halved for a limit of 0.5, but measured in one go for
    // a limit of 3. Straight segments and exhausted levels also end here.
    if (shape.curved && levels > 0 && polygon - chord > limit) {
        const SegmentPair& h = getHalvesSegments();
        length = h[0]->computeSegmentLengthWithDelLimit(limit, levels - 1) +
                 h[1]->computeSegmentLengthWithDelLimit(limit, levels - 1);
    } else {
        length = computeSegmentLength();
    }
    // The sum replaces any earlier length, so segmentLength and the searches by length use it from
    // now on.
    cachedLength = length;
    return length;
}

// Walks down the halves, keeping the one that holds the wanted length. If the halves measure 6 and
// 4, a length of 8 lies 2 into the second; with one level left the next call answers 2 / 4, and
// the result is 0.5 + 0.5 · 0.5 = 0.75.
double VLDBezSegment::bezFractForLength(double s, double limit, int levels) const {
    const double length = segmentLength();
    // Close to either end the plain ratio is near enough, about 0 at the start and about 1 at the
    // end.
    if (s <= limit || std::fabs(length - s) < limit)
        return length > kShortSegmentLength ? s / length : 0;
    // With no levels left the ratio stands in for the search. If the piece is too short to divide
    // by its length, the middle is at most half of that piece's parameter range off.
    if (levels <= 0)
        return length > kShortSegmentLength ? s / length : 0.5;
    levels = std::min(levels, kMaxParameterHalvingLevels);
    const SegmentPair& h = getHalvesSegments();
    const double firstLength = h[0]->segmentLength();
    if (s < firstLength)
        return 0.5 * h[0]->bezFractForLength(s, limit, levels - 1);
    return 0.5 + 0.5 * h[1]->bezFractForLength(s - firstLength, limit, levels - 1);
}

Point VLDBezSegment::evalAtLengthFractionAlong(double fraction, double* t, double limit) const {
    double parameter = fraction;
    // On a straight line length and parameter grow together, so the fraction is already the
    // parameter. A curve gets eight halvings, after which a piece spans 1/256 of the parameter
    // range and the ratio covers the rest.
    if (shape.curved)
        parameter = bezFractForLength(fraction * segmentLength(), limit, 8);
    if (t)
        *t = parameter;
    return evalAtPercentAlong(parameter);
}

// Bounds

Rect VLDBezSegment::quickSegBounds() const {
    return quickSegmentBounds(shape.points, shape.curved);
}

Rect VLDBezSegment::segBounds() const {
    return segBoundsWithRecursionDepth(0);
}

// The box the halving recursion converges to: the end shape.points' box, widened where a control point sticks
// out of it by the curve's own turning shape.points. Halving a fixed number of levels instead would leave out
// the tip of a bulge, giving a box that does not hold the curve.
Rect VLDBezSegment::segBoundsWithRecursionDepth(int) const {
    return shape.curved ? shape.points.bounds() : platform::rectFromPoints(shape.points.p0, shape.points.p3);
}

bool VLDBezSegment::boundsIntersect(const VLDBezSegment* other) const {
    return platform::intersectsRect(quickSegBounds(), other ? other->quickSegBounds() : Rect{});
}

// Moving, reversing, output

void VLDBezSegment::translateSegmentByVector(Point v) {
    // All four points move, the controls of a straight segment included, so that the cubic formula
    // still fits if it is used on them.
    for (Point* p : {&shape.points.p0, &shape.points.p1, &shape.points.p2, &shape.points.p3})
        *p += v;
    // The length still holds; the kept halves would lie where the segment was.
    halves = {};
}

void VLDBezSegment::reverseSegment() {
    std::swap(shape.points.p0, shape.points.p3);
    std::swap(shape.points.p1, shape.points.p2);
    // The kept halves would run the old way round, with their lengths in the wrong order.
    halves = {};
    // Reversing the order and then mirroring each value keeps an ascending list ascending: 0.2 and
    // 0.5 become 0.5 and 0.8.
    std::reverse(splitFractions.begin(), splitFractions.end());
    for (double& f : splitFractions)
        f = 1 - f;
}

void VLDBezSegment::appendToPath(BezierPath& path) const {
    appendShapeToPath(shape, path);
}

void VLDBezSegment::skipPath(BezierPath& path) const {
    // Moves the pen to the end without drawing, leaving a gap where the segment would be while the
    // next segment still starts in the right place.
    path.moveTo(shape.points.p3);
}

// The element at index holds a segment's far end. A line or curve segment loaded with index i
// starts at element i and ends at i + 1, so i + 1 is the index that writes it back.
void VLDBezSegment::loadBezier(BezierPath& path, int index) const {
    if (path.isEmpty() || index < 0 || index >= path.elementCount())
        return;
    // Three shape.points always, so an element whose kind does not match reads no further than the array.
    const Point curvePoints[3] = {shape.points.p1, shape.points.p2, shape.points.p3};
    const Point linePoints[3] = {shape.points.p3, shape.points.p3, shape.points.p3};
    path.setAssociatedPoints(index, shape.curved ? curvePoints : linePoints);
}

void VLDBezSegment::appendToPath(BezierPath& path, WallInteriorAppending& spec) const {
    spec.appendSegment(*this, path);
}

void VLDBezSegment::buildWallSegments(VLDBezSegment* left, VLDBezSegment* right, double thickness) const {
    if (WallSidesHooks* hooks = wallSidesHooks())
        hooks->buildWallSides(*this, left, right, thickness);
}

void installWallSidesHooks(WallSidesHooks* hooks) {
    installedWallSidesHooks.install(hooks);
}

WallSidesHooks* wallSidesHooks() {
    return installedWallSidesHooks.installed();
}

// Interval tables

double VLDBezSegment::totalLengthWithIntervalValues(std::span<const double> values) {
    double total = 0;
    for (const double v : values)
        total += v;
    return total;
}

double VLDBezSegment::intervalForPercent(double p, std::span<const double> values, double total) {
    const double target = p * total;
    double sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        // Steps back from the end of interval i by the share that overshoots the target. For
        // values 1, 1, 2 and p = 0.75 the target is 3; the sum passes it at 4, which gives 3 - 1 /
        // 2 = 2.5. An empty table yields 0.
        if (sum > target)
            return static_cast<double>(i + 1) - (sum - target) / values[i];
    }
    return 0;
}

// Paths

int VLDBezSegment::numSegmentsForPath(const BezierPath* path) {
    return segmentCountOfPath(path);
}

bool VLDBezSegment::pathEffectivelyClosed(const BezierPath* path) {
    const int n = path ? path->elementCount() : 0;
    if (n < 2)
        return false;
    // Closing a path adds a move back to the start, so the close is the last element but one.
    if (path->elementAt(n - 2) == PathElement::closePath)
        return true;
    // An open path counts as closed when its ends are nearer than half the line width: with a
    // width of 2, a gap of 0.8 closes and a gap of 1 does not. A width of zero leaves only the
    // explicit close.
    return distanceBetweenPoints(penPointAfter(*path, n - 1), penPointAfter(*path, 0)) <
           path->lineWidth() / 2;
}

SegmentList VLDBezSegment::segmentsWithControlsForPath(const BezierPath* path) {
    SegmentList segments;
    forEachShapeWithControls(path, [&](const SegmentShape& shape) {
        auto segment = platform::make<VLDBezSegment>();
        segment->shape = shape;
        segments.push_back(std::move(segment));
    });
    return segments;
}

SegmentList VLDBezSegment::segmentsWithControlsForPath(const BezierPath* path, const Rect& watchBox) {
    SegmentList segments;
    for (Ref<VLDBezSegment>& segment : segmentsWithControlsForPath(path)) {
        // The quick box of a curve includes its controls, and a cubic stays within the hull of its
        // four points. A segment can therefore be kept although its curve misses the box, but one
        // whose curve enters the box is not dropped.
        if (platform::intersectsRect(segment->quickSegBounds(), watchBox))
            segments.push_back(std::move(segment));
    }
    return segments;
}

SegmentList VLDBezSegment::segmentsWithControlsForPath(const BezierPath* path, int k) {
    SegmentList segments;
    const int count = segmentCountOfPath(path);
    for (int i = 0; i < count; ++i) {
        auto segment = platform::make<VLDBezSegment>(path, i);
        if (!segment->shape.curved)
            segment->setLinearControls();
        segments.push_back(std::move(segment));
    }
    // Only a closed path can start elsewhere and still run on without a break; rotating an open
    // one would put its gap in the middle of the list.
    if (k != 0 && pathEffectivelyClosed(path))
        return orderSegments(segments, k);
    return segments;
}

void VLDBezSegment::loadCurvedSegments(SegmentList& segments, const BezierPath* path, const Rect& watchBox) {
    segments.clear();
    const int count = segmentCountOfPath(path);
    for (int i = 0; i < count; ++i) {
        auto segment = platform::make<VLDBezSegment>(path, i);
        if (segment->shape.curved && !segment->shape.move &&
            platform::intersectsRect(segment->quickSegBounds(), watchBox))
            segments.push_back(std::move(segment));
    }
}

SegmentList VLDBezSegment::orderSegments(const SegmentList& segments, int k) {
    // A k of zero or less, or past the last segment, leaves the order alone. Otherwise k = 2 turns
    // a, b, c, d into c, d, a, b; both lists share the same segment objects.
    if (k <= 0 || static_cast<std::size_t>(k) >= segments.size())
        return segments;
    SegmentList ordered(segments.begin() + k, segments.end());
    ordered.insert(ordered.end(), segments.begin(), segments.begin() + k);
    return ordered;
}
