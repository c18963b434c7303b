#pragma once

#include "exchange/dxf/model/DXFLinePairBase.h"

#include "platform/Geometry.h"

#include <cstddef>
#include <vector>

namespace platform {
class BezierPath;
}
class DXFHeaderSection;
class DXFLType;
class DXFLayer;

// One edge of an edge-defined boundary path of a HATCH: a line, circular arc, elliptic arc or spline
// (group code 72: 1 to 4). Read from the pairs after its 72 pair, converted to drawing coordinates by the
// cross-link, appended to the boundary's path; built from program geometry, it writes its pairs.
class DXFEdge : public DXFLinePairBase {
public:
    // The edge types of group code 72.
    enum : std::int64_t { kLineEdge = 1, kCircularEdge = 2, kElipticEdge = 3, kSplineEdge = 4 };

    ~DXFEdge() override;

    virtual void loadEdgeLinePairs(DXFLinePairList& pairs) const;
    virtual void appendEdgeToBezier(platform::BezierPath& path) const;
    // Only the header is used: it places points and scales lengths.
    virtual void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                        const DXFHeaderSection& header,
                                        const std::vector<platform::Ref<DXFLayer>>& layers);
    // In DXF units; the zero rectangle here.
    virtual platform::Rect dxfBounds() const;
    // Takes the edge, read in a plane seen from below, into the drawing's axes: x the other way, its turn
    // reversed. Nothing to take here.
    virtual void mirrorAcrossYAxis() {}

protected:
    // Whether an angle in degrees lies within 0.01 of 0 or 360: a pair of them makes a whole turn.
    static bool isWholeTurnAngle(double degrees);
    // An edge built for an export.
    DXFEdge();
    // Takes the count pairs at mark (fewer at the end of the list) as the edge's own and moves mark past
    // them; mark stands after the edge's 72 pair.
    DXFEdge(const DXFLinePairList& pairs, std::size_t* mark, std::size_t count);
};
