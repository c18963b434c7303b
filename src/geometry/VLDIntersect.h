#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <array>
#include <cstddef>

namespace platform {
class BezierPath;
}

// Outcomes of the cutting line's search. Callers test for found only.
enum class VLDIntersectCode : int {
    notConverged = 321, // the iteration limit was reached
    none = 322,         // no sign change, or the crossing lies off the knife or off the segment
    found = 323,        // intersection and uCut hold the crossing
    notLoaded = 324,    // the segment cannot be loaded
};

// One estimate of the search: the curve parameter, the signed error there and its sign state.
struct VLDEstimate {
    double u = 0;
    double e = 0;
    int s = 125;
};

// The search state: a bracket and the guess inside it.
struct VLDEstimatePair {
    VLDEstimate start;
    VLDEstimate guess;
    VLDEstimate end;
};

// A straight knife line that finds where it crosses one segment of a path, line or cubic: a bracketed
// false-position search for the curve parameter where the curve meets the knife's infinite line, kept
// only when the point lies within the knife's extent. Each object holds its own search state.
class VLDIntersect : public platform::Object {
public:
    // Sign states of an estimate.
    static constexpr int kPositive = 123;
    static constexpr int kNotPositive = 124;
    static constexpr int kNotEvaluated = 125;

    VLDIntersect();

    // Back to the state of a new object.
    void clearIntersect();
    // The knife from a move and a line at the start of the path; fewer than two elements change nothing.
    void setIntersectLine(const platform::BezierPath& path);

    double xOfCurveAtU(double u) const;
    double yOfCurveAtU(double u) const;
    double yKnifeLineAtX(double x) const;
    // The signed offset of the curve point at u from the knife line (along x for a vertical knife).
    double errorAtU(double u) const;

    void evalAnEstimate(VLDEstimate& estimate) const;
    // Evaluates what is not evaluated yet and makes the false-position guess.
    void evalEstimateRange(VLDEstimatePair& range) const;
    // Narrows a range without a sign change to the half nearer the knife's middle.
    void pickBestRangeRange(VLDEstimatePair& range) const;
    // One step of the search: a false-position step, and a bisection when that did not halve the bracket.
    void nextEstimateRange(VLDEstimatePair& range) const;
    void initEstimateRange(VLDEstimatePair& range) const;
    VLDIntersectCode convergeStateForEstimate(VLDEstimatePair& range) const;
    // Whether the guess lies on the segment and its point within the knife's extent; sets intersection.
    VLDIntersectCode verifyIntersection();
    double uCut() const { return estimates.guess.u; }
    // The crossing of the loaded segment with the knife: each stretch of the segment on which its offset
    // from the line only rises or only falls is searched, and of the crossings within the knife's extent
    // the one nearest its middle is the answer.
    VLDIntersectCode intersectsWithCurve();
    platform::Point intersection() const { return crossing; }

    // Loads the segment that starts at the end of element index; false for a segment that does not
    // exist, is a move, is shorter than the load tolerance or starts or ends on a knife end.
    bool loadControlsForPath(const platform::BezierPath& path, int index);
    // Snaps the intersection to the nearest of the segment's points at simple fractions.
    void adjustToEvenCutWithPath(const platform::BezierPath& path, int index);
    VLDIntersectCode intersectsWithPath(const platform::BezierPath& path, int index);
    // The first segment that the knife cuts, or platform::kNotFound.
    std::size_t segmentIntersectWithPath(const platform::BezierPath& path);

    platform::Point knifeLineP1() const { return knifeP1; }
    platform::Point knifeLineP2() const { return knifeP2; }
    bool verticalKnifeLine() const { return vertical; }
    bool horizontalKnifeLine() const { return horizontal; }
    double knifeSlope() const { return slope; }
    double yKnifeIntercept() const { return intercept; }
    bool segmentIsCurved() const { return curved; }
    const std::array<platform::Point, 4>& controls() const { return points; }
    const VLDEstimatePair& estimateRange() const { return estimates; }

private:
    // The loaded segment's point at u: the cubic, or the chord of a straight segment.
    platform::Point curveAtU(double u) const;
    // The search on [u0, u1], until the guess lies within the error limit of the line.
    VLDIntersectCode searchStretch(VLDEstimatePair& range, double u0, double u1) const;
    // The parameters, in order, where the segment's offset from the knife line turns, into cuts; answers
    // the number of stretches between them (one more).
    int monotoneStretches(double (&cuts)[4]) const;

    std::array<platform::Point, 4> points{};
    platform::Point knifeP1;
    platform::Point knifeP2;
    bool vertical = false;
    bool horizontal = false;
    platform::Point crossing;
    double slope = 0;
    double intercept = 0;
    double errorLimit = 0;
    VLDEstimatePair estimates;
    bool curved = false;
};
