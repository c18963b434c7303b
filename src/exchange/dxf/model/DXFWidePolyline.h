#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <vector>

namespace platform {
class BezierPath;
}

// One span of a DXF polyline that has width: from p to q in drawing points, its width running linearly
// from startWidth at p to endWidth at q (points), straight when bulge is 0, else the bulge arc of
// appendDXFBulgeArc.
struct DXFWideSpan {
    platform::Point p;
    platform::Point q;
    double startWidth = 0;
    double endWidth = 0;
    double bulge = 0;
};

// The area a polyline with varying widths covers, to be filled with the non-zero rule: a band per span,
// its corners with the next span (and the last with the first when closed) bevelled. Every piece turns
// the same way, so overlaps add up instead of cancelling.
platform::Ref<platform::BezierPath> dxfWidePolylineOutline(const std::vector<DXFWideSpan>& spans,
                                                           bool closed);
