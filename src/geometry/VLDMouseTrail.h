#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform {
class BezierPath;
}
class VLDBezSegment;

// How the last element of a path being drawn follows the mouse; each graphic class answers its code.
enum VLDPathConstraint : int {
    // The last leg turns through one right-angle corner.
    kVLDPathConstraintOrthogonal = 9831,
    // The last element is a straight line to the mouse.
    kVLDPathConstraintLinear = 9832,
    // As linear, the start mirrored about the point where the mouse went down.
    kVLDPathConstraintLinearCentered = 9833,
    // Free fit, then the joint with the previous curve made smooth.
    kVLDPathConstraintContinuous = 9834,
    // The last element is a cubic fitted to the trail.
    kVLDPathConstraintFree = 9835,
    // The last element is a horizontal or a vertical line.
    kVLDPathConstraintHorizontalVertical = 9836,
};

// The mouse positions of the path segment being drawn. After every new position it reshapes the last
// element of the graphic's path under the graphic's path constraint. Main thread only.
class VLDMouseTrail : public platform::Object {
public:
    static constexpr std::int64_t kBufferMouseTrailPoints = 512;

    VLDMouseTrail();
    ~VLDMouseTrail() override;

    // Error of the L-shaped route a → (b.x, a.y) → b against the trail.
    double orthogonalFitErrorWithPoint(platform::Point a, platform::Point b) const;
    // Mean distance of the interior trail points from the segment.
    double fitErrorForBezSeg(const VLDBezSegment& segment) const;
    std::int64_t bufferMouseTrailPoints() const { return kBufferMouseTrailPoints; }
    void clear();
    void setPathConstraint(int constraint) { pathConstraint = constraint; }
    std::int64_t nMouseTrailPoints() const { return nPoints; }
    std::int64_t nTotalInputMouseTrailPoints() const { return nTotalInput; }
    platform::Rect mouseTrailBounds() const { return bounds; }
    // The resampling size for a total input count, or −1 when the count calls for none.
    static std::int64_t rebuildCountForCount(std::int64_t total);
    void checkRebuildMouseTrailWithBezSegment(const VLDBezSegment& segment);
    // Halves the buffer into midpoints of pairs.
    void compressMouseTrail();
    void addMouseTrailPoint(platform::Point p);
    // Indices are clamped into the trail; an empty trail answers the zero point.
    platform::Point mouseTrailPointAtIndex(std::int64_t i) const;
    // Puts the segment's first handle and the incoming handle at control on one line through the start.
    static void makeSegment(VLDBezSegment& segment, platform::Point* control);
    // Grid searches over handle lengths and handle angles (degrees) that keep the best fit.
    void sweepRadii(double fraction, int steps, VLDBezSegment& segment) const;
    void sweepDegrees(double degrees, double step, VLDBezSegment& segment) const;
    // A straight cubic from the first to the last trail point.
    void buildBezSeg();
    // The largest distance of any point added since clear from the working segment.
    double largestInputDistance() const;
    // Fits the working segment again to every point added since clear when the sweeps left one farther
    // than kFreeFitTolerance, keeping the better of the two.
    void refitWhenOverTolerance();

    // The free fit keeps every mouse point within this distance wherever one cubic can.
    static constexpr double kFreeFitTolerance = 1;

    void loadTrailingSegmentOfPath(platform::BezierPath& path);
    void loadTrailingSegmentOfOrthogonalPath(platform::BezierPath& path, platform::Point p);
    void loadTrailingSegmentOfContinuousPath(platform::BezierPath& path);
    void loadTrailingSegmentOfLinearCenteredPath(platform::BezierPath& path, platform::Point p);
    void loadTrailingSegmentOfLinearPath(platform::BezierPath& path, platform::Point p);
    void loadTrailingSegmentOfHorizontalVerticalPath(platform::BezierPath& path, platform::Point p);
    // Buffers the point, then reshapes the path's last element under the current constraint.
    void addPoint(platform::Point p, platform::BezierPath& path);

private:
    std::array<platform::Point, kBufferMouseTrailPoints> points{};
    std::int64_t nPoints = 0;
    std::int64_t nTotalInput = 0;
    platform::Rect bounds{};
    platform::Ref<VLDBezSegment> workingSegment;
    int pathConstraint = 0;
    // Every point added since clear: compression and resampling replace the buffer by stand-ins, so the
    // check of the free fit measures against what was drawn.
    std::vector<platform::Point> inputs;
};
