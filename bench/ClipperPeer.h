#pragma once

// Our paths as Clipper takes them, for the benchmarks that run polygon booleans through it as a peer.
// Clipper works on integers: coordinates at 1/1000.

#ifdef VELONMAR_HAVE_CLIPPER

#include "platform/BezierPath.h"

#include <clipper.hpp>

#include <cmath>
#include <vector>

constexpr double kClipperScale = 1000;
// A grid fine enough that Clipper keeps every corner of the shapes that grow: at 1/1000, the nearly straight
// corners of a regular polygon of 1024 corners or more round onto one line, and Clipper merges them, so it
// returns fewer corners (and a slightly different area) than the shapes have.
constexpr double kFineClipperScale = 1000000;

// The polygons of the path: its moves and lines (curves are left out; the peers get polygons only).
inline ClipperLib::Paths clipperPaths(const platform::BezierPath& path, double scale = kClipperScale) {
    ClipperLib::Paths paths;
    for (int i = 0; i < path.elementCount(); ++i) {
        platform::Point pts[3];
        const platform::PathElement kind = path.elementAt(i, pts);
        if (kind == platform::PathElement::moveTo)
            paths.emplace_back();
        if (kind == platform::PathElement::moveTo || kind == platform::PathElement::lineTo)
            paths.back().push_back({static_cast<ClipperLib::cInt>(std::llround(pts[0].x * scale)),
                                    static_cast<ClipperLib::cInt>(std::llround(pts[0].y * scale))});
    }
    // The move that closing adds leaves a path of one point behind.
    std::erase_if(paths, [](const ClipperLib::Path& p) { return p.size() < 3; });
    return paths;
}

// The common region of both, under the nonzero rule.
inline ClipperLib::Paths clipperIntersection(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a, ClipperLib::ptSubject, true);
    clipper.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctIntersection, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

// The region covered by either, under the nonzero rule.
inline ClipperLib::Paths clipperUnion(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a, ClipperLib::ptSubject, true);
    clipper.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctUnion, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}
#endif
