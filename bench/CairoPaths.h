#pragma once

// Our paths handed to Cairo as they stand, for the benchmarks that draw the same paths straight through
// Cairo beside our own drawing.

#include "platform/BezierPath.h"

#include <cairo.h>

inline void appendToCairo(cairo_t* cr, const platform::BezierPath& path) {
    platform::Point points[3];
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i, points)) {
        case platform::PathElement::moveTo:
            cairo_move_to(cr, points[0].x, points[0].y);
            break;
        case platform::PathElement::lineTo:
            cairo_line_to(cr, points[0].x, points[0].y);
            break;
        case platform::PathElement::curveTo:
            cairo_curve_to(cr, points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y);
            break;
        case platform::PathElement::closePath:
            cairo_close_path(cr);
            break;
        }
    }
}
