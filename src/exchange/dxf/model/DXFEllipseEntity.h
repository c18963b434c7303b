#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <optional>

// An ELLIPSE record: a centre, the end of its major axis relative to the centre (11, 21), the ratio of
// the minor axis to the major (40) and start and end parameters in radians (41, 42). A part of an
// ellipse becomes a program arc, a whole one turned off the axes a rotated oval, any other an oval; one in
// a plane tilted away from the drawing's (210, 220, 230) shows as seen from above.
class DXFEllipseEntity : public DXFEntity {
public:
    DXFEllipseEntity(const DXFLinePairList& pairs, std::size_t* mark);
    // The record an export makes for graphic; values in DXF units and radians.
    DXFEllipseEntity(VLDGraphic& graphic, double x, double y, double xMajor, double yMajor, double ratio,
                     double startParameter, double endParameter, DXFHandleRegistry& registry);

    bool hasPosition() const override { return true; }
    std::optional<std::string> entityType() const override { return "ELLIPSE"; }
    std::string namePositionEntity() const override { return "Center"; }
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    // Nothing for a ratio outside (0, 1]: DXF allows no other, and such a shape would be flat or endless.
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    void loadEntityLinePairs() override;

    double xRelativeEndMajorAxis() const { return majorX; }
    double yRelativeEndMajorAxis() const { return majorY; }
    double ratioMinorToMajor() const { return ratio; }
    double startAngle() const { return start; }
    double endAngle() const { return end; }
    bool isArcEllipse() const { return isArc; }
    bool isRotatedEllipse() const { return isRotated; }
    double rotationAngle() const { return rotation; }

private:
    // An ellipse in a plane tilted away from the drawing's (not one seen from below, whose axes are the
    // drawing's mirrored) is a face-up ellipse of its own size seen through the plane's view; one in a
    // plane standing upright shows as the line its axes' views span (edgeOnMinor).
    void readTiltedPlane();
    // Seen edge on: the ellipse's points seen from above, its parameters' path laid flat.
    platform::Ref<VLDGraphic> laidFlatGraphic();

    double majorX = 0;
    double majorY = 0;
    double ratio = 1;
    double start = 0;
    double end;
    bool isArc = false;
    bool isRotated = false;
    double rotation = 0;
    platform::Point endMajorAxis;
    // In a plane standing upright: the minor axis seen from above, relative to the centre in DXF units,
    // and the end of it in the drawing.
    std::optional<platform::Point> edgeOnMinor;
    platform::Point endMinorAxis;
};
