#pragma once

#include "exchange/dxf/model/DXFEdge.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>

class VLDBezSegment;
class VLDNURB;

// A spline edge: degree (94), rational and periodic flags (73, 74), knot and control-point counts (95,
// 96), knots (40), weights (42) and control points (10, 20), then its fit data (97): fit points (11, 21)
// and end tangents (12, 22 and 13, 23). Its curve is made by the cross-link, through the fit points when
// the edge has no control points.
class DXFSplineEdge : public DXFEdge {
public:
    DXFSplineEdge(const DXFLinePairList& pairs, std::size_t* mark);
    // The clamped cubic that is segment, in DXF units, for an export.
    explicit DXFSplineEdge(const VLDBezSegment& segment);
    ~DXFSplineEdge() override;

    void loadEdgeLinePairs(DXFLinePairList& pairs) const override;
    void appendEdgeToBezier(platform::BezierPath& path) const override;
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    void mirrorAcrossYAxis() override;

    VLDNURB* vldNurb() const { return nurb.get(); }
    std::uint64_t splineDegree() const { return degree; }
    const std::vector<double>& knots() const { return knotValues; }
    const std::vector<double>& xControls() const { return xs; }
    const std::vector<double>& yControls() const { return ys; }

private:
    std::uint64_t rationalSpline = 0;
    std::uint64_t periodicSpline = 0;
    std::uint64_t degree = 0;
    std::uint64_t nKnots = 0;
    std::uint64_t nControlPoints = 0;
    std::vector<double> knotValues;
    std::vector<double> weights;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> xFits;
    std::vector<double> yFits;
    std::optional<platform::Point> startTangent;
    std::optional<platform::Point> endTangent;
    platform::Ref<VLDNURB> nurb;
    platform::Ref<platform::BezierPath> fitCurve;
};
