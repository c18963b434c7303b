#pragma once

#include "exchange/dxf/model/DXFEdge.h"

class DXFEllipseEntity;

// An elliptic arc edge: centre (10, 20), end of the major axis relative to it (11, 21), the minor axis
// as a ratio of the major (40), start and end angles in degrees measured in the ellipse's own frame (50,
// 51) and the counter-clockwise flag (73), clockwise angles stored as 360 minus the angle.
class DXFElipticEdge : public DXFEdge {
public:
    DXFElipticEdge(const DXFLinePairList& pairs, std::size_t* mark);
    // The whole ellipse of an entity, counter-clockwise, for an export.
    explicit DXFElipticEdge(const DXFEllipseEntity& ellipse);

    void loadEdgeLinePairs(DXFLinePairList& pairs) const override;
    // The arc as curves, joined to the path by a line as every other edge is.
    void appendEdgeToBezier(platform::BezierPath& path) const override;
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    void mirrorAcrossYAxis() override;

    // Both angles within 0.01 degrees of 0 or 360.
    bool isElipse() const;
    // Both components of the major axis at least 0.01 long (DXF units).
    bool isRotatedElipse() const;
    // Drawing coordinates: the centre, the end of the major axis and half the minor axis.
    platform::Point centerElipse() const { return center; }
    platform::Point endMajorAxisElipse() const { return endMajorAxis; }
    double lengthMinorAxisElipse() const { return halfMinor; }

private:
    // The arc in drawing coordinates; null for an ellipse with no shape.
    platform::Ref<platform::BezierPath> drawnArc(const DXFHeaderSection& header) const;

    double xCenter = 0, yCenter = 0, xEndMajorAxis = 0, yEndMajorAxis = 0, lengthMinorAxis = 0;
    double startAngle = 0, endAngle = 0;
    bool counterclockwise = false;
    platform::Point center;
    platform::Point endMajorAxis;
    double halfMinor = 0;
    platform::Ref<platform::BezierPath> arc;
};
