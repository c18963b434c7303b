#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <array>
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
    // drawing's (seen from above or from below) and for a normal that is no direction. A plane standing
    // upright is seen edge on: its view from above is a line (seenEdgeOn).
    static std::optional<DXFPlaneTilt> ofNormal(double normalX, double normalY, double normalZ,
                                                double elevation);
    // The plane of a record laid out along a direction in it (a multiline text's lines, an ellipse's major
    // axis): the direction is given in world coordinates and kept to the plane, or without one is the
    // turn of turnDegrees from the plane's own x axis, and the record's second axis is the normal crossed
    // with it. Seen from above that is the record laid out face up at anchor along the direction's view
    // (shownDegrees), then mirrored, squashed or sheared about anchor. Nothing for a record that shows as
    // laid out (a plane facing up), for one seen edge on and for a normal or direction that is no
    // direction.
    struct DirectedFrame {
        double normal[3];
        std::optional<std::array<double, 3>> direction;
        double turnDegrees = 0;
        platform::Point anchor;
    };
    static std::optional<DXFPlaneTilt> ofDirectedFrame(const DirectedFrame& frame, double* shownDegrees);

    // Where the plane's point (x, y) shows, in DXF units.
    platform::Point planPoint(double x, double y) const;
    // The extent of what lies within rect of the plane.
    platform::Rect planBounds(const platform::Rect& rect) const;
    // The turn seen from above of the plane's direction at degrees from its own x axis, in degrees;
    // nothing where that direction shows as a point.
    std::optional<double> shownDegrees(double degrees) const;
    // As shownDegrees, but for a direction that shows as a point the plane's own x axis' turn (0 when that
    // too shows as a point): what a text running that way stands along.
    double shownTurnDegrees(double degrees) const;
    // Whether the plane stands upright, so that its view from above has no area and can be drawn through no
    // transform: what lies in it shows as its outline laid flat onto a line.
    bool seenEdgeOn() const { return edgeOn; }
    // The same map in drawing points, for a graphic made at the plane's coordinates as the header places
    // the drawing's.
    platform::AffineTransformStruct drawingTransform(const DXFHeaderSection& header) const;

private:
    DXFPlaneTilt() = default;

    // The plane's point (x, y) as seen from above, in DXF units: its axes and the normal's offset at the
    // elevation.
    platform::AffineTransformStruct plan;
    bool edgeOn = false;
};
