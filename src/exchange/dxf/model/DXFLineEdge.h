#pragma once

#include "exchange/dxf/model/DXFEdge.h"

// A straight edge from (10, 20) to (11, 21).
class DXFLineEdge : public DXFEdge {
public:
    DXFLineEdge(const DXFLinePairList& pairs, std::size_t* mark);
    // An edge an export writes as given, in DXF units.
    DXFLineEdge(platform::Point start, platform::Point end);

    void loadEdgeLinePairs(DXFLinePairList& pairs) const override;
    // A move to the start on an empty path, else a line to it; then a line to the end.
    void appendEdgeToBezier(platform::BezierPath& path) const override;
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    void mirrorAcrossYAxis() override;

    platform::Point startPoint() const { return start; }
    platform::Point endPoint() const { return end; }

private:
    double xStart = 0, yStart = 0, xEnd = 0, yEnd = 0;
    platform::Point start;
    platform::Point end;
};
