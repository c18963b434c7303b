#pragma once

#include "exchange/dxf/model/DXFBoundaryPath.h"

#include <cstdint>

class DXFLWPolyLineEntity;
class VLDBezier;

// A polyline boundary path: has-bulge and closed flags (72, 73), the vertex count (93) and the vertices
// (10, 20) with their bulges (42). It becomes a polygon, or a bezier graphic with arcs where bulges are.
class DXFPolylineBoundaryPath : public DXFBoundaryPath {
public:
    // mark stands after the path's 92 pair; it is left on the first pair after the vertices.
    DXFPolylineBoundaryPath(const DXFLinePairList& pairs, std::size_t* mark);
    // The outline of an entity for an export: its vertices when it has more than two, no bulges.
    explicit DXFPolylineBoundaryPath(const DXFLWPolyLineEntity& polyline);

    // Written as the one entry of an edge path: 72 0, 73 1, 93 n and the vertices, for n above 2 only.
    void loadEdgeLinePairs(DXFLinePairList& pairs) const;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    platform::Ref<VLDBezier> bulgeBezierWithZone();
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    void mirrorAcrossYAxis() override;

    std::uint64_t isClosedFlag() const { return closedFlag; }
    const std::vector<double>& xPositions() const { return xs; }
    const std::vector<double>& yPositions() const { return ys; }
    // The bulge of the span that starts at each vertex; 0 where the file gives none.
    const std::vector<double>& buldges() const { return bulges; }
    const std::vector<platform::Point>& pointsPolyLine() const { return points; }

private:
    bool hasVertices() const {
        return xs.size() >= 3 && xs.size() == ys.size() && points.size() == xs.size();
    }

    std::uint64_t hasBulgeFlag = 0;
    std::uint64_t closedFlag = 0;
    std::int64_t numberOfPolylineVertices = 0;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> bulges;
    bool anyBulge = false;
    std::vector<platform::Point> points;
};
