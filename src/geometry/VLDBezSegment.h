#pragma once

#include "geometry/SegmentShape.h"
#include "platform/CubicBezier.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace platform {
class BezierPath;
enum class PathElement;
} // namespace platform

class VLDBezSegment;
enum class CrossingFinder;
class VLDIntersectionSpec;
class WallInteriorAppending;

// Segments in path order; a list owns its segments.
using SegmentList = std::vector<platform::Ref<VLDBezSegment>>;
// Two pieces of one segment: [head, tail] or [left half, right half].
using SegmentPair = std::array<platform::Ref<VLDBezSegment>, 2>;

// One straight or cubic piece of a path, cut out of a path by element index or built from points.
// Parameter t runs from 0 at the start to 1 at the end. A curved segment is the cubic through its four
// points; a straight one is the line from start to end, and its control points are used only by the
// operations that always take the cubic formula. The points and flags are a SegmentShape value, and the
// maths is the value layer's (platform::CubicBezier, SegmentShape.h); the object adds the cached length,
// the kept halves and the split fractions.
class VLDBezSegment : public platform::Object {
public:
    VLDBezSegment();
    // The segment that starts at the end point of element index; not valid when the index is outside the
    // path or the path is null.
    VLDBezSegment(const platform::BezierPath* path, int index);
    ~VLDBezSegment() override;

    // A copy of the points, the curved, close and move flags, the length (computed in the source first)
    // and the split fractions; the copy starts not valid.
    static platform::Ref<VLDBezSegment> segmentWithBezSegment(const VLDBezSegment& source);
    // The same fields as segmentWithBezSegment, in a new object of the receiver's class.
    virtual platform::Ref<VLDBezSegment> copy() const;
    // Copies what segmentWithBezSegment copies and the valid flag; split fractions only when the source
    // has some.
    void loadFromSegment(const VLDBezSegment& source);

    // Reloads the segment that starts at the end point of element index. The close flag, split fractions
    // and halves are left alone (clearSegment drops them); a move element after the first marks the
    // segment as a move.
    virtual void loadFromPath(const platform::BezierPath* path, int index);
    // Loads the far end from element index + 1.
    void loadToFromBezier(const platform::BezierPath* path, int index);
    // Loads the far end of the segment that starts at the close element index.
    void loadCloseFromBezier(const platform::BezierPath* path, int index);

    // The cubic through p0 at t = 0, pa at 1/3, pb at 2/3 and p3 at 1; valid, not move, not close, and
    // left straight: callers set the curved flag.
    static platform::Ref<VLDBezSegment> bezSegmentForStart(platform::Point p0, platform::Point pa,
                                                           platform::Point pb, platform::Point p3);
    static platform::Ref<VLDBezSegment> bezSegmentForPoints(std::span<const platform::Point, 4> onCurve);
    // Sets the same four points as bezSegmentForStart; no flag is touched.
    void loadBezSegmentForStart(platform::Point p0, platform::Point pa, platform::Point pb,
                                platform::Point p3);
    void loadBezSegmentForPoints(std::span<const platform::Point, 4> onCurve);
    // Control points on the chord at one and two thirds.
    void setLinearControls();
    // The cubic from start to end with the given end slopes that passes through the function's point
    // halfway along its length; curved and valid.
    void loadWithFunction(const std::function<double(double)>& function, platform::Point startPoint,
                          platform::Point endPoint, double startSlope, double endSlope);

    // Points to zero, flags off, caches dropped.
    virtual void cleanSegment();
    // Caches and split fractions dropped; points and flags kept.
    void clearSegment();

    platform::Point start() const { return shape.points.p0; }
    void setStart(platform::Point p) { shape.points.p0 = p; }
    platform::Point control1() const { return shape.points.p1; }
    void setControl1(platform::Point p) { shape.points.p1 = p; }
    platform::Point control2() const { return shape.points.p2; }
    void setControl2(platform::Point p) { shape.points.p2 = p; }
    platform::Point end() const { return shape.points.p3; }
    void setEnd(platform::Point p) { shape.points.p3 = p; }
    // The four points as a cubic, whatever the curved flag.
    const platform::CubicBezier& bezier() const { return shape.points; }
    void setBezier(const platform::CubicBezier& cubic) { shape.points = cubic; }
    // The points and flags as a value.
    const SegmentShape& segmentShape() const { return shape; }
    bool curved() const { return shape.curved; }
    void setCurved(bool flag) { shape.curved = flag; }
    void setCurvedFromBezierElement(platform::PathElement kind);
    bool segValid() const { return shape.valid; }
    void setSegValid(bool flag) { shape.valid = flag; }
    bool closeSeg() const { return shape.close; }
    void setCloseSeg(bool flag) { shape.close = flag; }
    bool moveSeg() const { return shape.move; }
    void setMoveSeg(bool flag) { shape.move = flag; }

    // Evaluation and direction
    platform::Point evalAtPercentAlong(double t) const;
    // Points at t = 0, 1/n, …, (n − 1)/n with n the number of results; the end point is not written.
    void divideBy(std::span<platform::Point> results) const;
    // Direction of the derivative (curved) or of the chord (straight).
    void loadTangent(double* angle, double t) const;
    // The derivative of the cubic through the four points, whatever the curved flag.
    void computeTangentAtFractionAlong(double t, double* dx, double* dy) const;
    void tangentAtFractionAlong(double t, double* angle) const;
    bool isLinear() const;

    // Cutting
    // Halves at t = 1/2 by de Casteljau into two given segments.
    void splitToLeft(VLDBezSegment& left, VLDBezSegment& right) const;
    SegmentPair split() const;
    // [head on [0, t], tail on [t, 1]], two new segments with the receiver's curved and move flags.
    virtual SegmentPair divideAtFraction(double t) const;
    // The halves at 1/2, made on the first call and kept.
    const SegmentPair& getHalvesSegments() const;
    // n pieces of equal parameter steps.
    SegmentList splitIntoSegments(int n) const;
    void addSplit(double t);
    const std::vector<double>& splitFractionsAlong() const { return splitFractions; }
    void setSplitFractionsAlong(std::vector<double> fractions) { splitFractions = std::move(fractions); }
    // The pieces between the split fractions; the segment itself when it has none.
    SegmentList splitAtFractions() const;

    // Length and positions by length
    double segmentLength() const;
    void setSegmentLength(double length) { cachedLength = length; }
    // The arc length (the chord of a straight segment), cached.
    double computeSegmentLength() const;
    // The arc length, the curve halved recursively over levels while its control polygon exceeds its chord
    // by more than the limit; every level keeps its halves and their lengths cached.
    double computeSegmentLengthWithDelLimit(double limit, int levels) const;
    // The parameter at which the given length along the segment is reached.
    double bezFractForLength(double length, double limit, int levels) const;
    // The point at a fraction of the length; the parameter goes to t.
    platform::Point evalAtLengthFractionAlong(double fraction, double* t, double limit) const;

    // Bounds
    // The box of the end points and, for a curve, the controls; never flat (a thin axis gets 0.5 each side).
    virtual platform::Rect quickSegBounds() const;
    // The box of the end points widened by the halves wherever a control point sticks out of it.
    platform::Rect segBounds() const;
    platform::Rect segBoundsWithRecursionDepth(int depth) const;
    bool boundsIntersect(const VLDBezSegment* other) const;

    // Intersection
    // The whole number of halving levels, 0 to 12, after which the control polygon's second differences
    // are within limit: 0 for a straight segment.
    double intersectionDepthWithMatchLimit(double limit) const;
    // Each finder appends the crossings of the receiver with other (points on the receiver) to spec and,
    // with loadSplits, adds the parameters as split fractions. blockEndStart leaves out the joint where the
    // receiver's end meets other's start. Two straight segments are solved directly: this finder takes
    // other as its infinite line and the watch box is optional; the other two want the crossing on both
    // segments and a watch box.
    void findIntersections(VLDBezSegment& other, double limit, const platform::Rect* watchBox,
                           VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits);
    // Straight pairs give a split fraction to the receiver only.
    void findCrossOverIntersections(VLDBezSegment& other, double limit, const platform::Rect& watchBox,
                                    VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits);
    void findCombineIntersections(VLDBezSegment& other, double limit, const platform::Rect& watchBox,
                                  VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits);

    // Distance to a point
    // Nearest distance and its parameter (required): the chord rule for a straight segment, else a search
    // that subdivides where the curve is longer than 8 half widths and refines to 0.3 half widths.
    double distanceToPoint2(platform::Point p, double* closestPercentAlong, double handleHalfWidth) const;
    // The curved search on [r1, r2] over a copy of the points.
    double distanceToPoint2(platform::Point p, double* closestPercentAlong, double handleHalfWidth, double r1,
                            double r2, const std::array<platform::Point, 4>& points) const;
    // A bracket shrunk to two thirds n times (curved) or the chord rule (straight): 0 for n < 1 on a curve.
    double distanceToPoint(platform::Point p, int n) const;
    // Bisection on the end distances, n steps (curved; the parameter may be null) or the chord rule.
    double distanceToPoint(platform::Point p, int n, double* closestPercentAlong) const;
    // Bisection on the end distances inside [uMin, uMax] by the cubic, whatever the curved flag.
    double distanceToPoint(platform::Point p, int n, double* closestPercentAlong, double uMin,
                           double uMax) const;
    // The largest distance between points of equal parameter on the two segments.
    double maxDistanceToSeg(const VLDBezSegment& other, int n) const;

    // Corners
    // Type 0: [first leg, two arc halves, last leg] rounding the corner between the receiver and next
    // with radius r, the circle's centre to circleCenter; type 1: the chamfer. Empty when the lines do not
    // meet, the corner is degenerate or the type is unknown. A flip flag lets a leg keep its far end
    // when that lies farther from the corner.
    SegmentList filletWithSegment(const VLDBezSegment& next, double radius, bool allowFlip,
                                  bool allowOtherFlip, std::int32_t type,
                                  platform::Point* circleCenter) const;
    // [first leg, cut, last leg], the cut joining where a fillet of the radius would touch; empty when the
    // lines do not meet or the corner is degenerate.
    SegmentList chamferWithSegment(const VLDBezSegment& next, double radius) const;
    // Whether the control polygon bends back against the chord.
    bool crossedControls() const;

    // Trimming
    // Shortens the end so that it lies length away from q, a point at or near the end.
    bool peelBack(double length, platform::Point q);
    // Shortens the start so that it lies length away from q, a point at or near the start.
    bool peelForward(double length, platform::Point q);

    // Moving, reversing, output
    virtual void translateSegmentByVector(platform::Point v);
    void reverseSegment();
    // Appends a move (an empty path first gets a move to the start), a line or a curve.
    virtual void appendToPath(platform::BezierPath& path) const;
    void skipPath(platform::BezierPath& path) const;
    // Appends the segment, or its pieces between split fractions, leaving out (as moves) what the wall
    // interior spec calls interior; the spec does the work.
    void appendToPath(platform::BezierPath& path, WallInteriorAppending& spec) const;
    // Writes the points into element index, whose kind stays as it is.
    void loadBezier(platform::BezierPath& path, int index) const;
    // Builds the wall sides through the builder the walls subsystem installs; nothing while none is.
    virtual void buildWallSegments(VLDBezSegment* left, VLDBezSegment* right, double thickness) const;

    // Interval tables
    static double totalLengthWithIntervalValues(std::span<const double> values);
    // The position p · total expressed in interval units.
    static double intervalForPercent(double p, std::span<const double> values, double total);

    // Paths
    static int numSegmentsForPath(const platform::BezierPath* path);
    static bool pathEffectivelyClosed(const platform::BezierPath* path);
    // Every non-move segment of the path, straight ones with linear controls.
    static SegmentList segmentsWithControlsForPath(const platform::BezierPath* path);
    // Only the segments whose quick bounds meet the box.
    static SegmentList segmentsWithControlsForPath(const platform::BezierPath* path,
                                                   const platform::Rect& watchBox);
    // Every segment, moves included; a closed path's list starts at segment k.
    static SegmentList segmentsWithControlsForPath(const platform::BezierPath* path, int k);
    static void loadCurvedSegments(SegmentList& segments, const platform::BezierPath* path,
                                   const platform::Rect& watchBox);
    // Elements k … count − 1, then 0 … k − 1.
    static SegmentList orderSegments(const SegmentList& segments, int k);

protected:
    // Copies the fields a copy takes, the valid flag left to the caller.
    void copyFieldsFrom(const VLDBezSegment& source);

private:
    void findWith(CrossingFinder finder, VLDBezSegment& other, double limit, const platform::Rect* watchBox,
                  VLDIntersectionSpec& spec, bool blockEndStart, bool loadSplits);
    // Start point, end and controls from element index and the element after it; nothing when there is
    // no such element.
    void loadElement(const platform::BezierPath* path, int index);
    platform::Ref<VLDBezSegment> self() const;

    SegmentShape shape;
    // Negative: not computed yet.
    mutable double cachedLength = -1;
    std::vector<double> splitFractions;
    mutable SegmentPair halves;
};
