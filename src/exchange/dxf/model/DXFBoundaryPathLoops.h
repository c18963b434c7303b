#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {
class BezierPath;
}

// The edges of one edge boundary path walked as outlines. Files store the edges of a path in any order
// and each in either direction, and one path may hold an outline together with its holes: each edge's own
// piece of path (drawing coordinates) is followed by the unused piece one of whose ends lies nearest its
// end, within the tolerance, turned round where needed, until the walk comes back to where it began. A
// walk that cannot go on forward is grown backward from its start as well. The ends are found through a
// grid of tolerance-sized cells, so a path of many edges costs about as much as its edges.
class DXFBoundaryPathLoops {
public:
    struct Step {
        std::size_t piece;
        bool reversed;
    };
    struct Loop {
        std::vector<Step> steps;
        bool closed = false;
    };

    // pieces: one path per edge, in the path's order; empty ones (edges that draw nothing) take no part.
    DXFBoundaryPathLoops(std::vector<platform::Ref<platform::BezierPath>> pieces, double tolerance);
    ~DXFBoundaryPathLoops();

    const std::vector<Loop>& loops() const { return walks; }
    // Every loop as one subpath, pieces joined where they meet. Subpaths are left open, as the edges
    // leave them: a fill closes them all the same.
    platform::Ref<platform::BezierPath> joinedPath() const;

private:
    void chain();
    platform::Point endOf(std::size_t piece, bool start) const;

    std::vector<platform::Ref<platform::BezierPath>> paths;
    double tolerance;
    std::vector<Loop> walks;
};
