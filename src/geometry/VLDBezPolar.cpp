/*
 * Describes a path by angles and distances around a center, cuts it where rays cross it, and
 * rescales or straightens it. The ray functions share one scheme: a two-point ray sized from the
 * path's bounds is given to a VLDIntersect, segmentIntersectWithPath runs the search, and the
 * crossing is then read back from that same object. Its line must therefore be set before the
 * search, and its results read before the next one. Inserting vertices and normalising return
 * paths and leave their input as it was, while makeHybrid rewrites its argument.
 */
#include "geometry/VLDBezPolar.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDBezSolve.h"
#include "geometry/VLDIntersect.h"
#include "geometry/VLDPolar.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Paths no larger than this are only moved by normalising, never blown up.
constexpr double kNormalizeMinimumSize = 1e-5;

// Entries follow the order of the elements, and a curve's controls come before its end. Move,
// line, curve, close gives 3 entries without controls and 5 with them; a close adds none, because
// its vertex is already listed as the subpath's start.
std::vector<Ref<VLDPolar>> polarVertices(const BezierPath& path, Point center, bool withControls) {
    std::vector<Ref<VLDPolar>> polars;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        Point pts[3];
        switch (path.elementAt(i, pts)) {
        case PathElement::moveTo:
            // The move back to the start that closing adds at the end is part of the close.
            if (i + 1 == count && i > 0 && path.elementAt(i - 1) == PathElement::closePath)
                break;
            polars.push_back(VLDPolar::polarWithPoint(pts[0], center));
            break;
        case PathElement::lineTo:
            polars.push_back(VLDPolar::polarWithPoint(pts[0], center));
            break;
        case PathElement::curveTo:
            if (withControls) {
                polars.push_back(VLDPolar::polarWithPoint(pts[0], center));
                polars.push_back(VLDPolar::polarWithPoint(pts[1], center));
            }
            polars.push_back(VLDPolar::polarWithPoint(pts[2], center));
            break;
        case PathElement::closePath:
            break;
        }
    }
    return polars;
}

// The ray from point at angle, long enough to leave a path of the given bounds.
void loadRay(BezierPath& ray, Point point, double angle, double length) {
    // Callers reuse one ray path for many angles, so the last ray is removed first.
    ray.removeAllPoints();
    ray.moveTo(point);
    ray.lineTo(pointAtAngle(point, angle, length));
}

double rayLength(const BezierPath& path) {
    // Twice the longer side exceeds the diagonal, which is at most about 1.42 times that side, so
    // a ray from inside the bounds gets out at every angle. Bounds of 300 by 400 give 800 against
    // a diagonal of 500. From a point far outside, the ray may end before it reaches the path.
    const Rect bounds = path.bounds();
    return 2 * std::max(bounds.size.width, bounds.size.height);
}

} // namespace

std::vector<Ref<VLDPolar>> polarCoordinateVerticesWithCenter(const BezierPath& path, Point center) {
    return polarVertices(path, center, false);
}

std::vector<Ref<VLDPolar>> polarCoordinateVerticesAndControlsWithCenter(const BezierPath& path,
                                                                        Point center) {
    return polarVertices(path, center, true);
}

Point pointAtAngle(const BezierPath& path, double angle, Point point) {
    if (path.isEmpty())
        return point;
    const Ref<BezierPath> ray = BezierPath::path();
    loadRay(*ray, point, angle, rayLength(path));
    const Ref<VLDIntersect> knife = platform::make<VLDIntersect>();
    knife->setIntersectLine(*ray);
    // A miss returns the starting point itself, so callers see a distance of 0 and no separate
    // failure.
    if (knife->segmentIntersectWithPath(path) == platform::kNotFound)
        return point;
    return knife->intersection();
}

void computeRAtAngles(const BezierPath& path, const std::vector<Ref<VLDPolar>>& polars, Point center) {
    for (const Ref<VLDPolar>& polar : polars) {
        // Only the radius is replaced, in the caller's own objects; the angle is the input. Where
        // the ray misses the path the radius becomes 0.
        if (polar)
            polar->setRPolar(distanceBetweenPoints(pointAtAngle(path, polar->angleRdn(), center), center));
    }
}

Ref<BezierPath> insertVerticesAtAngles(const Ref<BezierPath>& path, const std::vector<Ref<VLDPolar>>& polars,
                                       Point center) {
    if (!path || path->isEmpty())
        return path;
    const Ref<VLDIntersect> knife = platform::make<VLDIntersect>();
    const Ref<BezierPath> ray = BezierPath::path();
    // Measured once: the inserted vertices lie on the path and cannot grow it.
    const double length = rayLength(*path);
    Ref<BezierPath> current = path;
    for (const Ref<VLDPolar>& polar : polars) {
        if (!polar)
            continue;
        loadRay(*ray, center, polar->angleRdn(), length);
        // The knife is shared by all angles, so the crossing of the ray before is cleared before
        // the new line is set.
        knife->clearIntersect();
        knife->setIntersectLine(*ray);
        // Each cut works on the result of the one before, so vertex indexes shift as vertices are
        // added and the search has to run anew for every angle.
        current = addVertexWithIntersect(current, *knife);
    }
    return current;
}

Ref<BezierPath> addVertexWithIntersect(const Ref<BezierPath>& path, VLDIntersect& knife) {
    if (!path || path->elementCount() < 2)
        return path;
    const std::size_t found = knife.segmentIntersectWithPath(*path);
    if (found == platform::kNotFound)
        return path;
    const int i = static_cast<int>(found);
    const int n = path->elementCount();
    const Point cut = knife.intersection();
    Ref<BezierPath> result = BezierPath::path();
    // The crossing lies on segment i, between vertices i and i + 1. Elements up to i are kept,
    // element i + 1 is replaced by two pieces, and the rest follows.
    for (int k = 0; k <= i; ++k) {
        Point pts[3];
        const PathElement kind = path->elementAt(k, pts);
        result->appendElement(k == 0 ? PathElement::moveTo : kind, pts);
    }
    int next = i + 1;
    if (next < n) {
        const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>(path.get(), i);
        if (segment->segValid() && segment->curved()) {
            const Ref<VLDBezSolve> solve = platform::make<VLDBezSolve>(segment.get());
            // The solver holds one part at a time: the controls of the part before the cut must be
            // appended before the second call replaces them with those of the part after it.
            solve->cutAtPercentAlong(knife.uCut(), true);
            result->curveTo(cut, solve->control1(), solve->control2());
            solve->cutAtPercentAlong(knife.uCut(), false);
            result->curveTo(solve->end(), solve->control1(), solve->control2());
        } else {
            // Straight segments come here, the closing line among them; its second piece runs to
            // the subpath's start.
            result->lineTo(cut);
            result->lineTo(segment->end());
        }
        // The split closing segment ends at the start point in place of the close.
        if (path->elementAt(next) == PathElement::closePath && next + 1 < n &&
            path->elementAt(next + 1) == PathElement::moveTo)
            ++next;
        // Steps past the element that the two pieces replace, so the copying below does not draw
        // it again.
        ++next;
    }
    // Every later element is kept, later subpaths included.
    for (int k = next; k < n; ++k) {
        Point pts[3];
        result->appendElement(path->elementAt(k, pts), pts);
    }
    return result;
}

Ref<BezierPath> normalizeAndCenter(const Ref<BezierPath>& path) {
    if (!path || path->isEmpty())
        return path;
    const Rect bounds = path->bounds();
    const double size = std::max(bounds.size.width, bounds.size.height);
    // Tiny or empty bounds keep a scale of 1, which also avoids a division by zero.
    const double scale = size <= kNormalizeMinimumSize ? 1 : 1 / size;
    platform::AffineTransform transform =
        platform::AffineTransform::translation(-platform::midX(bounds), -platform::midY(bounds));
    // The scaling must come after the move to the origin, or the center would not end up there.
    // Bounds of 200 by 100 around (110, 70) become 1 by 0.5 around (0, 0).
    transform.appendTransform(platform::AffineTransform::scaling(scale, scale));
    Ref<BezierPath> result = path->copy();
    result->transformUsing(transform);
    return result;
}

bool isHybrid(const BezierPath& path) {
    const int n = path.elementCount();
    if (n < 2)
        return false;
    const Ref<VLDBezSegment> scratch = platform::make<VLDBezSegment>();
    // Segment i needs vertex i + 1, so the last one starts at n - 2.
    for (int i = 0; i <= n - 2; ++i) {
        scratch->loadFromPath(&path, i);
        if (scratch->curved() && scratch->isLinear())
            return true;
    }
    return false;
}

bool anyLineToElements(const BezierPath& path) {
    const int n = path.elementCount();
    // Looks at the elements strictly between the first and the last.
    for (int i = 1; i <= n - 2; ++i)
        if (path.elementAt(i) == PathElement::lineTo)
            return true;
    return false;
}

void makeHybrid(BezierPath& path) {
    // The straightness test needs the whole curve with its start point, so it reads this copy
    // while the path is refilled.
    const Ref<BezierPath> source = path.copy();
    path.removeAllPoints();
    const Ref<VLDBezSegment> scratch = platform::make<VLDBezSegment>();
    for (int i = 0; i < source->elementCount(); ++i) {
        Point pts[3];
        const PathElement kind = source->elementAt(i, pts);
        if (i > 0 && kind == PathElement::curveTo) {
            // Segment i - 1 draws element i. When it is straight, the line keeps the curve's end
            // point and drops both controls, so the number of elements and the vertices stay the
            // same.
            scratch->loadFromPath(source.get(), i - 1);
            if (scratch->isLinear()) {
                path.lineTo(pts[2]);
                continue;
            }
        }
        path.appendElement(kind, pts);
    }
}
