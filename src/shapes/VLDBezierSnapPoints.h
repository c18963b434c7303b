#pragma once

#include "platform/Geometry.h"

#include <cstddef>

class VLDBezier;
class VLDGraphic;

// The families of snapping points a path graphic's classes choose from, all read from its snapping path:
// its vertices alone, the vertices with the mid-points of a closed outline's sides and its centre, or the
// vertices and segment mid-points of an open path; and the nearest of those points to a point. Made for
// one question; holds nothing of its own. Main thread only.
class VLDBezierSnapPoints {
public:
    explicit VLDBezierSnapPoints(const VLDBezier& path) : path(path) {}

    std::size_t vertexOnlyNSnappingPoints() const;
    // The origin of the hidden bounds past the last element.
    platform::Point vertexOnlySnappingPointAtIndex(std::size_t index) const;
    // The centre, the closing side's mid-point, then the vertices with the mid-points between them (the
    // closing line and close of a closed path not counted); without the centre one point fewer.
    std::size_t midPointSnappingPoints() const;
    platform::Point midPointSnappingPointAtIndex(std::size_t index, bool includeCenter = true) const;
    // The vertices of an open path and the mid-points of its segments (of curves only when long enough
    // to tell apart from their ends at the handle size).
    std::size_t midPointOpenNSnappingPoints() const;
    platform::Point midPointOpenSnappingPointAtIndex(std::size_t index) const;
    // The nearest vertex or segment mid-point (and the centre when includeCenter) to p.
    double bestPathDistanceFromPoint(platform::Point p, platform::Point* found,
                                     const platform::Rect& watchBox, const VLDGraphic* callingGraphic,
                                     bool includeCenter) const;

private:
    const VLDBezier& path;
};
