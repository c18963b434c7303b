#pragma once

#include "exchange/dxf/model/DXFEdge.h"

class DXFCircleEntity;

// A circular arc edge: centre (10, 20), radius (40), start and end angles in degrees (50, 51) and the
// counter-clockwise flag (73). Clockwise arcs store their angles as 360 minus the angle, as DXF writers
// do; the arc is drawn in the direction the boundary walks it.
class DXFCircularEdge : public DXFEdge {
public:
    DXFCircularEdge(const DXFLinePairList& pairs, std::size_t* mark);
    // The whole circle of an entity, counter-clockwise, for an export.
    explicit DXFCircularEdge(const DXFCircleEntity& circle);

    void loadEdgeLinePairs(DXFLinePairList& pairs) const override;
    void appendEdgeToBezier(platform::BezierPath& path) const override;
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    void mirrorAcrossYAxis() override;

    // Both angles within 0.01 degrees of 0 or 360.
    bool isCircle() const;
    // The circle's square in drawing coordinates.
    platform::Rect boundsCircle() const;

    bool isCounterclockwise() const { return counterclockwise; }
    platform::Point centerCircle() const { return center; }
    double radiusCircle() const { return programRadius; }
    // In drawing coordinates and radians: the arc covers start to end counter-clockwise on the drawing.
    double startAngleCircle() const { return startCircle; }
    double endAngleCircle() const { return endCircle; }

private:
    double xCenter = 0, yCenter = 0, radius = 0, startAngle = 0, endAngle = 0;
    bool counterclockwise = false;
    platform::Point center;
    double programRadius = 0;
    double startCircle = 0;
    double endCircle = 0;
};
