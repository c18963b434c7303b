#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>

// The plainest figure a shape's outline is, in the drawing's numbers, for writers of formats that have a
// figure of their own for rectangles, ellipses, circles, lines and straight-sided outlines. Anything else
// is its path.
struct VLDOutlineFigure {
    enum class Kind : std::uint8_t { path, polyline, polygon, rect, ellipse, circle, line };
    // A turn of the figure about the drawing's origin, by its cosine and sine.
    struct Turn {
        double cosine = 1;
        double sine = 0;
    };

    Kind kind = Kind::path;
    // path: the outline itself; polyline, polygon: the outline written when the vertices hold a curve.
    platform::Ref<platform::BezierPath> outline;
    // polyline, polygon: the path whose vertices are the figure's.
    platform::Ref<platform::BezierPath> vertices;
    // rect: its corner and size; ellipse, circle: the centre and the radii (a circle's in width);
    // line: its two ends, from `origin` to `end`.
    platform::Point origin;
    platform::Point end;
    platform::Size size;
    // rect: the radius of rounded corners, both ways.
    std::optional<double> cornerRadius;
    std::optional<Turn> turn;
};
