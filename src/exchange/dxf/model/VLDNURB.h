#pragma once

#include "exchange/dxf/model/DXFLinePair.h"
#include "geometry/VLDBezSegment.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {
class BezierPath;
}

// A rational B-spline curve: an order k (degree + 1), n control points with weights and n + k knots. It
// evaluates points of its curve, turns itself into cubic bezier segments, and can instead carry the
// segments of one of the program's paths so that the path can be written as a DXF spline.
class VLDNURB : public platform::Object {
public:
    // Evaluation costs grow with the square of the order; CAD files stay far below this.
    static constexpr std::size_t kLargestOrder = 26;

    // A spline of zero points and knots and unit weights; null when n < k, k is 0 or above kLargestOrder.
    static platform::Ref<VLDNURB> nurbWithOrder(std::size_t order, std::size_t numberOfPoints);
    // A spline that only carries the bezier form of a path: segment i runs from pathPoints[i - 1] with
    // the controls c1[i] and c2[i] to pathPoints[i]. The three lists have one entry per path point.
    static platform::Ref<VLDNURB> nurbWithPathPoints(const std::vector<platform::Point>& pathPoints,
                                                     const std::vector<platform::Point>& c1Points,
                                                     const std::vector<platform::Point>& c2Points);
    // The curve of a DXF spline: order degree + 1 and count control points at place(x i, y i), with the
    // knots and weights given (surplus values ignored, missing weights 1). Null when the coordinates
    // given are fewer than count or unpaired, or the order is out of range.
    static platform::Ref<VLDNURB>
    nurbWithDXFValues(std::uint64_t degree, std::uint64_t count, const std::vector<double>& knots,
                      const std::vector<double>& weights, const std::vector<double>& xs,
                      const std::vector<double>& ys,
                      const std::function<platform::Point(double, double)>& place);
    // The rectangle spanned by DXF control points; the zero rectangle for fewer than two or unpaired ones.
    static platform::Rect controlBounds(const std::vector<double>& xs, const std::vector<double>& ys);
    // Points, weights and knots; not the bezier form.
    platform::Ref<VLDNURB> copy() const;

    std::size_t order() const { return k; }
    std::size_t numPoints() const { return n; }
    const SegmentList& exportBSegs() const { return segments; }

    // Setters ignore indices beyond the spline; readers answer false (weights 1) for them.
    void setControlPoint(platform::Point point, std::size_t index);
    bool loadControlPoint(platform::Point* point, std::size_t index) const;
    void setWeight(double weight, std::size_t index);
    double weightAtIndex(std::size_t index) const;
    void setKnot(double knot, std::size_t index);
    bool loadKnot(double* knot, std::size_t index) const;

    // Whether the spline describes a curve: finite points, positive finite weights, knots finite and in
    // order, and a parameter range of some length.
    bool isEvaluable() const;
    // Inserts u once, keeping the curve; true also when u is already there k - 1 times (nothing changes).
    // False beyond the last knot or for a spline that is not evaluable.
    bool insertKnot(double u);
    // The curve at u, weights applied. Parameters before the first full span (unclamped knots) answer
    // the curve's start, those after the last its end; outside the knots false.
    bool loadValue(platform::Point* value, double u) const;

    // Replaces the bezier form by 2n cubic segments through points of the curve; false when the curve
    // cannot be evaluated (the form is then empty).
    bool loadBezSegments();
    // Empties path and fills it with the same form; false when the curve cannot be evaluated.
    bool loadBezierPath(platform::BezierPath& path) const;
    void appendSegmentsToPath(platform::BezierPath& path) const;

    // The SPLINE pairs of the bezier form (72, 73, knots along the path's length, control points);
    // nothing without segments.
    void exportLoadEntityLinePairs(DXFLinePairList& pairs) const;

    // "Order", "NumberControls", "ControlRationalPoints", "Weights" and "Knots".
    platform::PlistValue propertyListRepresentation() const;
    // Without "Order" or "NumberControls" (or with an order or count the lists cannot fill) the spline
    // is kept as it is; missing points are (0, 0), weights 1 and knots their index.
    void loadPropertyListRepresentation(const platform::PlistValue& plist);

private:
    VLDNURB(std::size_t order, std::size_t numberOfPoints);
    void buildBSegsWithPathPoints(const std::vector<platform::Point>& pathPoints,
                                  const std::vector<platform::Point>& c1Points,
                                  const std::vector<platform::Point>& c2Points);
    void resize(std::size_t order, std::size_t numberOfPoints);
    // The first and last parameter of the curve: the ends of its full spans.
    double domainStart() const { return knots[k - 1]; }
    double domainEnd() const { return knots[n]; }
    // The 6n + 1 points of the curve the bezier form passes through.
    bool sampleCurve(std::vector<platform::Point>* samples) const;
    void forget() { evaluable = -1; }

    std::size_t k = 0;
    std::size_t n = 0;
    std::vector<platform::Point> points;
    std::vector<double> knots;
    std::vector<double> weights;
    SegmentList segments;
    // Whether isEvaluable holds, worked out once per change: -1 not known yet.
    mutable int evaluable = -1;
};
