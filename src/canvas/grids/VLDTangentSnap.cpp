/*
 * Turns a dragged segment about its start until it touches a curve of another graphic, along the
 * curve's direction or turned from it by adder. snapCheckTangent screens each curved segment at
 * six sample fractions, has touchingFraction refine the promising ones, and leaves the found angle
 * and touching point in pair. holdTangent reads both back to keep later drags on that line, so it
 * needs a find made before it.
 */
#include "canvas/grids/VLDSnapEngine.h"

#include "canvas/grids/VLDGridPair.h"
#include "canvas/grids/VLDSnap.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSegment.h"
#include "model/VLDGraphic.h"
#include "platform/BezierPath.h"

#include <array>
#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::array<double, 6> kSampleFractions{0, 0.2, 0.4, 0.6, 0.8, 1.0};
constexpr double kSignTolerance = 5e-5;
constexpr double kConvergence = 1.5e-4;
constexpr double kFallback = 3.75e-4;
constexpr int kRefinementSteps = 7;
// The touching point must lie this many snap radii from the dragged segment's line at most.
constexpr double kReachShare = 1.5;

// Returns the difference that compareAnglesWithTolerance writes out, and passes on its sign result
// to callers that watch for a change between samples.
double foldedDifference(double a, double b, int* sign = nullptr) {
    double difference = 0;
    const int s = compareAnglesWithTolerance(a, b, kSignTolerance, &difference);
    if (sign)
        *sign = s;
    return difference;
}

double directionTo(Point from, Point to) {
    return normalizedAngle(std::atan2(to.y - from.y, to.x - from.x));
}

// The foot and the outside flag are dropped, as the callers compare the distance alone.
double distanceToLine(Point q, Point a, Point b) {
    Point foot;
    bool outside = false;
    return distanceToLineWithFoot(&foot, &outside, q, a, b);
}

// Whether one of the probes at f − 0.1, f − 0.2 and f lies near the dragged segment's line.
bool probesNearLine(const VLDBezSegment& curve, double f, Point a, Point b, double reach) {
    // The probes are the middle, the start and the end of the sample interval that ends at f: for
    // f = 0.6 they are 0.5, 0.4 and 0.6.
    for (const double t : {f - 0.1, f - 0.2, f})
        if (t >= 0 && distanceToLine(curve.evalAtPercentAlong(t), a, b) < reach)
            return true;
    return false;
}

// The fraction where the direction from a to the curve matches the curve's own direction (turned by
// adder, and reversed when asked); negative when there is none.
double touchingFraction(const VLDBezSegment& curve, Point a, double adder, bool reverse) {
    // D is zero where the line from a meets the curve in the wanted direction, so the search below
    // is for a zero of D.
    const auto D = [&](double t) {
        double tangent = 0;
        curve.loadTangent(&tangent, t);
        const double comparison = normalizedAngle(tangent + adder + (reverse ? std::numbers::pi : 0));
        return foldedDifference(directionTo(a, curve.evalAtPercentAlong(t)), comparison);
    };
    for (std::size_t k = 0; k + 1 < kSampleFractions.size(); ++k) {
        double lo = kSampleFractions[k];
        double hi = kSampleFractions[k + 1];
        double dLo = D(lo);
        double dHi = D(hi);
        if (std::abs(dLo) < kConvergence)
            return lo;
        if (std::abs(dHi) < kConvergence)
            return hi;
        // With equal signs at both ends the interval shows no crossing, and the next one is tried.
        if ((dLo < 0) == (dHi < 0))
            continue;
        for (int step = 0; step < kRefinementSteps; ++step) {
            const double width = hi - lo;
            // Divides the bracket in proportion to the differences at its ends. With lo = 0.2, hi
            // = 0.4, dLo = -0.1 and dHi = 0.3, t is 0.2 + 0.2 * 0.1 / 0.4 = 0.25, which step 0
            // then nudges to 0.26.
            double t = lo + width * std::abs(dLo) / (std::abs(dLo) + std::abs(dHi));
            // Nudged both ways first, so that a bracket end stuck in place does not stall the search.
            if (step == 0)
                t += 0.05 * width;
            else if (step == 1)
                t -= 0.05 * width;
            const double dT = D(t);
            // The two nudged steps only move the bracket; a match is accepted from the third step
            // on.
            if (step >= 2 && std::abs(dT) < kConvergence)
                return t;
            // The end that shares t's sign moves to t, so lo and hi keep opposite signs.
            if ((dT < 0) == (dLo < 0)) {
                lo = t;
                dLo = dT;
            } else {
                hi = t;
                dHi = dT;
            }
        }
        // When the steps run out, the better end is taken under a looser bound. A sign change that
        // came from a jump in D leaves both ends large and is passed over.
        const bool loBetter = std::abs(dLo) <= std::abs(dHi);
        if (std::min(std::abs(dLo), std::abs(dHi)) < kFallback)
            return loBetter ? lo : hi;
    }
    return -1;
}

} // namespace

// On a find it returns the turned end, updates *vector and sets *snapped; otherwise it returns
// fromPoint + *vector and leaves both alone. The first curve that passes wins, in the order of
// graphics, not the nearest one. If *snapped is already true on entry, nothing is searched.
Point VLDSnapEngine::snapCheckTangent(Point* vector, Point fromPoint, VLDGraphic& graphic,
                                      const std::vector<Ref<VLDGraphic>>& graphics, bool* snapped,
                                      double adder) {
    const Point candidate = fromPoint + *vector;
    if (!graphic.acceptsTangentSnapRefine() || graphics.empty())
        return candidate;
    const double reach = kReachShare * radius;
    // Negative insets grow the box by reach, so that graphics lying just beside the dragged one
    // are still looked at.
    const Rect searchBox = platform::insetRect(graphic.hiddenBounds(), -reach, -reach);
    for (std::int64_t which = 0; which < 2 && !*snapped; ++which) {
        double alpha = 0;
        VLDBezSegment dragged;
        const double segments = graphic.loadTangentCheckAngle(&alpha, &dragged, candidate, which, fromPoint);
        if (segments == 0)
            break;
        const Point a = dragged.start();
        const Point b = dragged.end();
        // Clears the angle of an earlier find, so that a search without result does not leave it
        // behind.
        pair.setCAngle(0);
        for (const Ref<VLDGraphic>& other : graphics) {
            if (other.get() == &graphic || !platform::intersectsRect(other->hiddenBounds(), searchBox))
                continue;
            std::vector<Ref<platform::BezierPath>> paths;
            other->loadPathsForTangentCheck(&paths);
            for (const Ref<platform::BezierPath>& path : paths) {
                SegmentList curves;
                VLDBezSegment::loadCurvedSegments(curves, path.get(), searchBox);
                for (const Ref<VLDBezSegment>& curve : curves) {
                    // The cheap stage: the curve's direction crosses the dragged one near the line.
                    bool forward = false;
                    bool reverse = false;
                    int reference = 0;
                    int reverseReference = 0;
                    for (const double f : kSampleFractions) {
                        double tangent = 0;
                        curve->loadTangent(&tangent, f);
                        const double theta = normalizedAngle(tangent + adder);
                        int sign = 0;
                        int reverseSign = 0;
                        const double delta = foldedDifference(alpha, theta, &sign);
                        const double reverseDelta =
                            foldedDifference(alpha, normalizedAngle(theta + std::numbers::pi), &reverseSign);
                        // The start of the curve only supplies the signs to compare with; later
                        // samples are held against these, not against their neighbours.
                        if (f == 0) {
                            reference = sign;
                            reverseReference = reverseSign;
                            continue;
                        }
                        // A sign change counts only while the directions are less than a quarter
                        // turn apart, so a flip between nearly opposite directions is not taken
                        // for a crossing.
                        if (!forward && sign != reference && std::abs(delta) < std::numbers::pi / 2)
                            forward = probesNearLine(*curve, f, a, b, reach);
                        if (!reverse && reverseSign != reverseReference &&
                            std::abs(reverseDelta) < std::numbers::pi / 2)
                            reverse = probesNearLine(*curve, f, a, b, reach);
                    }
                    if (!forward && !reverse)
                        continue;
                    // Forward has precedence: the reversed direction is refined only when the
                    // forward one did not pass the cheap stage.
                    const double t = touchingFraction(*curve, a, adder, !forward);
                    if (t < 0 || t > 1)
                        continue;
                    const Point touching = curve->evalAtPercentAlong(t);
                    // The refined point can lie away from the probes that let the curve through,
                    // so its distance is tested again.
                    if (distanceToLine(touching, a, b) >= reach)
                        continue;
                    const double angle = directionTo(a, touching);
                    // The segment keeps its length and only turns about a: from a = (0, 0) and b =
                    // (3, 4), an angle of 0 gives (5, 0).
                    const Point turned =
                        a + Point{std::cos(angle), std::sin(angle)} * platform::length(b - a);
                    // holdTangent slides along this angle and places its mark on this point.
                    pair.setCAngle(angle);
                    pair.setTangentSnapPoint(touching);
                    *vector = turned - fromPoint;
                    *snapped = true;
                    if (scene.vertexIndicator) {
                        // The mark's line ends here, 0.75 snap radii from the touching point and
                        // at a right angle to the found direction.
                        const double side = normalizedAngle(angle + std::numbers::pi / 2);
                        scene.vertexIndicator->setSnapReference(
                            touching + Point{std::cos(side), std::sin(side)} * (0.75 * radius));
                    }
                    showVertex(touching, adder == 0 ? kSnapKindTangent : kSnapKindNormal);
                    return turned;
                }
            }
        }
        // With a single segment to check there is no second pass to make.
        if (segments == 1)
            break;
    }
    return candidate;
}

Point VLDSnapEngine::holdTangent(Point* vector, Point fromPoint) {
    const double angle = pair.cAngle();
    // Projects the drag onto the found direction: a vector of (3, 4) with an angle of 0 gives 5 *
    // cos(0.927) = 3. A drag against the direction gives a negative value and slides backwards.
    const double along = platform::length(*vector) * std::cos(directionTo({}, *vector) - angle);
    const Point slid = fromPoint + Point{std::cos(angle), std::sin(angle)} * along;
    Point result = slid;
    std::int32_t kind = pair.lookForTangent() == 2 ? kSnapKindNormal : kSnapKindTangent;
    // Within one snap radius of the touching point the end locks onto it and is marked as a vertex
    // find.
    if (platform::length(slid - pair.tangentSnapPoint()) < radius) {
        result = pair.tangentSnapPoint();
        kind = kSnapKindVertex;
    }
    *vector = result - fromPoint;
    // The mark stays on the touching point even when the dragged end has slid elsewhere along the
    // line.
    showVertex(pair.tangentSnapPoint(), kind);
    return result;
}
