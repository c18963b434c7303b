#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <optional>

class DXFHeaderSection;

// The plane a record of a CAD program's 3D drawing lies in, tilted away from the drawing's own, and how it
// shows seen from above: the record's coordinates are in the plane's own axes (DXF's arbitrary axis rule
// from its extrusion, 210, 220 and 230), so that its point (x, y) at its elevation stands in the drawing
// at x times the plane's x axis plus y times its y axis plus the elevation along the normal, of which the
// view from above keeps x and y. That keeps lines straight and parallels parallel: an affine map of the
// plane onto the drawing's, under which a circle shows as an ellipse.
class DXFPlaneTilt {
public:
    // The tilt of the plane with that normal; nothing for a plane within DXF's own tolerance of the
    // drawing's (seen from above or from below), for a plane seen edge on, which would show as a line,
    // and for a normal that is no direction.
    static std::optional<DXFPlaneTilt> ofNormal(double normalX, double normalY, double normalZ,
                                                double elevation);

    // Where the plane's point (x, y) shows, in DXF units.
    platform::Point planPoint(double x, double y) const;
    // The extent of what lies within rect of the plane.
    platform::Rect planBounds(const platform::Rect& rect) const;
    // The same map in drawing points, for a graphic made at the plane's coordinates as the header places
    // the drawing's.
    platform::AffineTransformStruct drawingTransform(const DXFHeaderSection& header) const;

private:
    DXFPlaneTilt() = default;

    // The plane's point (x, y) as seen from above, in DXF units: its axes and the normal's offset at the
    // elevation.
    platform::AffineTransformStruct plan;
};
