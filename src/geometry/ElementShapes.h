#pragma once

// The drawn segments of a path read straight from its elements, where that gives what ShapeWalk loads: a
// walk that the compiler folds into the caller's loop, rather than a call into the segment walk for each
// segment. Loops over many segments (the boolean operations' loading) take this way when they may.

#include "geometry/SegmentShape.h"
#include "platform/BezierPath.h"

// Whether every segment of the path below count is one that ShapeWalk loads from its two elements alone:
// each close followed by a move, each close after a move. Then forEachElementShape reads them.
inline bool shapesLoadInOrder(const platform::BezierPath& path, int count) {
    using platform::PathElement;
    bool moved = false;
    for (int i = 0; i < count; ++i) {
        const PathElement kind = path.elementAt(i), next = path.elementAt(i + 1);
        moved = moved || kind == PathElement::moveTo;
        if ((kind == PathElement::closePath && next != PathElement::moveTo) ||
            (next == PathElement::closePath && !moved))
            return false;
    }
    return true;
}

// forEachShapeWithControls for the first count segments of a path that shapesLoadInOrder: the drawn segments
// as ShapeWalk loads them.
template <class Visit> void forEachElementShape(const platform::BezierPath& path, int count, Visit&& visit) {
    using platform::PathElement;
    using platform::Point;
    Point lastMove{}, held[3];
    PathElement heldKind = path.elementAt(0, held);
    for (int i = 0; i < count; ++i) {
        const PathElement startKind = heldKind;
        const Point penAfter = startKind == PathElement::curveTo ? held[2] : held[0];
        if (startKind == PathElement::moveTo)
            lastMove = held[0];
        Point end[3];
        const PathElement endKind = path.elementAt(i + 1, end);
        held[0] = end[0];
        if (endKind == PathElement::curveTo)
            held[1] = end[1], held[2] = end[2];
        heldKind = endKind;
        // A close starts only a move segment, as does a move; neither draws.
        if (startKind == PathElement::closePath || endKind == PathElement::moveTo)
            continue;
        SegmentShape shape;
        shape.valid = true;
        if (endKind == PathElement::curveTo) {
            shape.points = {penAfter, end[0], end[1], end[2]};
            shape.curved = true;
        } else {
            shape.close = endKind == PathElement::closePath;
            shape.points = platform::CubicBezier::line(penAfter, shape.close ? lastMove : end[0]);
        }
        visit(shape);
    }
}

// forEachShapeWithControls, through the elements where the path allows it.
template <class Visit> void forEachDrawnShape(const platform::BezierPath& path, Visit&& visit) {
    const int segments = segmentCountOfPath(&path);
    if (segments > 0 && shapesLoadInOrder(path, segments))
        forEachElementShape(path, segments, visit);
    else
        forEachShapeWithControls(&path, visit);
}
