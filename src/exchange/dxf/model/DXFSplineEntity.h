#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <cstdint>
#include <vector>

class VLDNURB;
namespace platform {
class BezierPath;
}

// A SPLINE record: its flags (70), degree (71), knot and control-point counts (72, 73), knots (40),
// weights (41) and control points (10, 20), or, written without control points, its fit points (11, 21)
// and end tangents (12, 22 and 13, 23). The cross-link makes its curve, which becomes a path; made from
// a path's bezier form it writes that form as a clamped cubic spline.
class DXFSplineEntity : public DXFEntity {
public:
    DXFSplineEntity(const DXFLinePairList& pairs, std::size_t* mark);
    // The record an export makes for graphic, writing the bezier form nurb carries.
    DXFSplineEntity(VLDGraphic& graphic, platform::Ref<VLDNURB> nurb, DXFHandleRegistry& registry);
    ~DXFSplineEntity() override;

    std::optional<std::string> entityType() const override { return "SPLINE"; }
    // Nothing at all, not even the layer, without control points or fit points, or with unpaired
    // coordinates.
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    void loadEntityLinePairs() override;

    VLDNURB* vldNurb() const { return nurb.get(); }
    std::uint64_t flagsSpline() const { return flags; }
    std::uint64_t splineDegree() const { return degree; }
    std::uint64_t nKnots() const { return knotCount; }
    std::uint64_t nControlPoints() const { return controlCount; }
    const std::vector<double>& knots() const { return knotValues; }
    const std::vector<double>& weights() const { return weightValues; }
    const std::vector<double>& xControls() const { return xs; }
    const std::vector<double>& yControls() const { return ys; }

private:
    std::uint64_t flags = 0;
    std::uint64_t degree = 0;
    std::uint64_t knotCount = 0;
    std::uint64_t controlCount = 0;
    std::vector<double> knotValues;
    std::vector<double> weightValues;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> xFits;
    std::vector<double> yFits;
    std::optional<platform::Point> startTangent;
    std::optional<platform::Point> endTangent;
    platform::Ref<VLDNURB> nurb;
    // The curve through the fit points, in drawing points, for a record without control points.
    platform::Ref<platform::BezierPath> fitCurve;
};
