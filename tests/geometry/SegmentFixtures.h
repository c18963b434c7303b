#pragma once

#include "geometry/VLDBezSegment.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

// Segments built point by point, and the Bernstein form written out as an independent reference.
namespace segment_fixtures {

inline platform::Ref<VLDBezSegment> curve(platform::Point p0, platform::Point p1, platform::Point p2,
                                          platform::Point p3) {
    auto s = platform::make<VLDBezSegment>();
    s->setStart(p0), s->setControl1(p1), s->setControl2(p2), s->setEnd(p3);
    s->setCurved(true);
    s->setSegValid(true);
    return s;
}

inline platform::Ref<VLDBezSegment> line(platform::Point p0, platform::Point p3) {
    auto s = platform::make<VLDBezSegment>();
    s->setStart(p0), s->setEnd(p3);
    s->setLinearControls();
    s->setSegValid(true);
    return s;
}

inline platform::Point bernstein(const VLDBezSegment& s, double t) {
    const double u = 1 - t;
    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    const platform::Point p[4] = {s.start(), s.control1(), s.control2(), s.end()};
    platform::Point r{};
    for (int i = 0; i < 4; ++i)
        r.x += w[i] * p[i].x, r.y += w[i] * p[i].y;
    return r;
}

} // namespace segment_fixtures
