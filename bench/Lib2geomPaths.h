/*
 * Translates a platform path element by element into a lib2geom path vector, starting a new
 * Geom::Path at each move and returning only those that hold a segment. Without
 * VELONMAR_HAVE_LIB2GEOM the header declares nothing.
 */
#pragma once

#ifdef VELONMAR_HAVE_LIB2GEOM

#include "platform/BezierPath.h"

#include <2geom/path.h>
#include <2geom/pathvector.h>

// One of our paths as lib2geom's, so that a benchmark hands its peer the same curves.
inline Geom::PathVector geomPaths(const platform::BezierPath& path) {
    Geom::PathVector paths;
    Geom::Path* current = nullptr;
    for (int i = 0; i < path.elementCount(); ++i) {
        platform::Point pts[3];
        switch (path.elementAt(i, pts)) {
        case platform::PathElement::moveTo:
            paths.push_back(Geom::Path(Geom::Point(pts[0].x, pts[0].y)));
            // push_back may reallocate the vector and invalidate earlier pointers, so current is
            // taken afresh after each one.
            current = &paths.back();
            break;
        case platform::PathElement::lineTo:
            if (current)
                current->appendNew<Geom::LineSegment>(Geom::Point(pts[0].x, pts[0].y));
            break;
        case platform::PathElement::curveTo:
            if (current)
                current->appendNew<Geom::CubicBezier>(Geom::Point(pts[0].x, pts[0].y),
                                                      Geom::Point(pts[1].x, pts[1].y),
                                                      Geom::Point(pts[2].x, pts[2].y));
            break;
        case platform::PathElement::closePath:
            if (current)
                current->close(true);
            // Until the next move, lines and curves have no path to join and are skipped.
            current = nullptr;
            break;
        }
    }
    // The move that closing adds leaves an empty path behind.
    Geom::PathVector drawn;
    // A move with nothing drawn after it is dropped here too: move, move, line gives one path.
    for (const Geom::Path& p : paths) {
        if (!p.empty())
            drawn.push_back(p);
    }
    return drawn;
}

#endif
