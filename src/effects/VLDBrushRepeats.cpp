/*
 * Lays copies of a repeating brush's paths along a host path. repeatPlan reduces the brush type
 * and its settings to a spacing, a cycle length and a reflect flag, or to nothing when they can't
 * be drawn on that length. forEachRepeatCopy then walks the host by that spacing and hands the
 * placed members to a visitor, which ends the walk by returning true.
 */
#include "effects/VLDBrush.h"

#include "foundation/VLDAffineTrans.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Point;
using platform::Rect;

namespace {

// The smallest host length worth laying copies along.
constexpr double kSmallestRepeatHost = 0.005;
// At most this many copies: the interval must exceed the host length over it.
constexpr double kMostRepeatCopies = 5000;
// Sequences of more copies than this are not drawn.
constexpr unsigned kLargestSequenceCount = 9999;
// An interval this many times the host length or more lays nothing.
constexpr double kLargestIntervalRatio = 10000;

bool transformIsOn(const std::optional<platform::AffineTransformStruct>& transform) {
    return transform && transformIsNotIdentity(*transform);
}

} // namespace

bool VLDBrush::isRepeatBrush() const {
    // Relies on the repeating types having adjoining codes, with Interval first and
    // ReflectSequence last.
    return type >= kBrushTypeInterval && type <= kBrushTypeReflectSequence;
}

std::optional<VLDBrush::RepeatPlan> VLDBrush::repeatPlan(double totalLength) const {
    // The negated comparison refuses a NaN length too.
    if (!(totalLength > kSmallestRepeatHost) || !std::isfinite(totalLength))
        return std::nullopt;
    const unsigned steps = countSequenceBrush();
    const bool countUsable = steps >= 1 && steps <= kLargestSequenceCount;
    const bool intervalUsable = interval / totalLength < kLargestIntervalRatio;
    switch (type) {
    case kBrushTypeInterval:
        // A cycle of -1 never restarts, so the sequence transform builds up to the end of the
        // host.
        return intervalUsable ? std::optional(RepeatPlan{interval, -1, false}) : std::nullopt;
    case kBrushTypeSequence:
        // The count is spread over the host: 4 copies on a length of 100 stand 25 apart.
        return countUsable ? std::optional(RepeatPlan{totalLength / steps, -1, false}) : std::nullopt;
    case kBrushTypeRepeatSequence:
    case kBrushTypeReflectSequence:
        if (!countUsable || !intervalUsable)
            return std::nullopt;
        return RepeatPlan{interval, static_cast<int>(steps), type == kBrushTypeReflectSequence};
    default:
        return std::nullopt;
    }
}

bool VLDBrush::forEachRepeatCopy(
    const SegmentList& host, double totalLength, const RepeatPlan& plan,
    const std::function<bool(const BezierPath&, const VLDBrushPath&)>& visit) const {
    if (!paths || paths->nBrushPaths() == 0 || host.empty())
        return false;
    const double step = plan.interval;
    const double phaseDistance = phaseFractionBrush() * step;
    // On a host of 100 the step must exceed 0.02, and the phase must leave more than 0.005 of the
    // length.
    if (!(step > 0) || !(step > totalLength / kMostRepeatCopies) || !(totalLength > phaseDistance + 0.005))
        return false;
    const Rect bounds = paths->boundsBrushPaths();
    const Point centre{bounds.origin.x + bounds.size.width * 0.5, bounds.origin.y + bounds.size.height * 0.5};
    const bool brushOn = transformIsOn(transform);
    const bool sequenceOn = transformIsOn(sequenceTransform);
    const AffineTransform start = brushOn ? AffineTransform(*transform) : AffineTransform();
    AffineTransform sequenceStep = sequenceOn ? AffineTransform(*sequenceTransform) : AffineTransform();
    AffineTransform work = start;
    SegmentWalk walk(host);
    BezierPath copy;
    int steps = 0;
    // A phase far before the start would place copies without end; no more than the host can hold.
    double placed = 0;
    for (double along = phaseDistance; placed <= kMostRepeatCopies; along += step, ++placed) {
        double direction = 0;
        const Point place = walk.pointAtLength(&direction, along);
        // The set's centre goes to the origin first, so that the transforms and the turn along the
        // host act about it before the move to its place.
        AffineTransform laid = AffineTransform::translation(-centre.x, -centre.y);
        if (brushOn || sequenceOn)
            laid.appendTransform(work);
        laid.appendTransform(AffineTransform::rotationByRadians(direction));
        laid.appendTransform(AffineTransform::translation(place.x, place.y));
        for (const platform::Ref<const VLDBrushPath>& member : paths->brushPaths()) {
            if (!member->pathBrushPath())
                continue;
            // One path object is refilled for each member, so a visitor that needs it later must
            // copy it.
            copy.setElementsTransformed(*member->pathBrushPath(), laid);
            if (visit(copy, *member))
                return true;
        }
        if (sequenceOn)
            work.appendTransform(sequenceStep);
        // With a cycle of 3, repeating applies the sequence step 0, 1, 2, 0, 1, 2 times to
        // successive copies. Reflecting inverts the step instead, which gives 0, 1, 2, 3, 2, 1, 0.
        if (plan.cycle > 0 && ++steps >= plan.cycle) {
            if (plan.reflect)
                sequenceStep.invert();
            else
                work = start;
            steps = 0;
        }
        // A copy at the very end is left out: a length of 90 at a step of 30 gets copies at 0, 30
        // and 60, so on a closed host none lands on the first.
        if (!(totalLength > along + step + 0.005))
            break;
    }
    return false;
}
