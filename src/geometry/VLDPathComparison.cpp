/*
 * Tests two paths for equality within a tolerance, and makes a centred, unit-sized copy of a path,
 * so that normalising both first compares shape regardless of position and size.
 */
#include "geometry/VLDPathComparison.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A NaN coordinate fails this test, so a path holding one is unequal even to itself.
bool near(double a, double b) {
    return std::fabs(a - b) <= kPathPointEqualityTolerance;
}

bool near(Point a, Point b) {
    return near(a.x, b.x) && near(a.y, b.y);
}

int pointCount(platform::PathElement kind) {
    switch (kind) {
    case platform::PathElement::curveTo:
        return 3;
    case platform::PathElement::closePath:
        return 0;
    default:
        return 1;
    }
}

} // namespace

bool isEqualToPath(const BezierPath& path, const BezierPath& other) {
    if (path.elementCount() != other.elementCount())
        return false;
    const Rect a = path.bounds();
    const Rect b = other.bounds();
    // Widths can fail where points pass: two edges moved 0.00008 each in opposite directions
    // change the width by 0.00016.
    if (!near(a.origin, b.origin) || !near(a.size.width, b.size.width) || !near(a.size.height, b.size.height))
        return false;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        Point q[3];
        const platform::PathElement kind = path.elementAt(i, p);
        if (kind != other.elementAt(i, q))
            return false;
        for (int k = 0; k < pointCount(kind); ++k) {
            if (!near(p[k], q[k]))
                return false;
        }
    }
    return true;
}

Ref<BezierPath> normalizeAndCenter(const BezierPath& path) {
    Ref<BezierPath> result = path.copy();
    const Rect bounds = path.bounds();
    const double side = std::max(bounds.size.width, bounds.size.height);
    platform::AffineTransform transform;
    if (side >= kNormalizeMinimumSide)
        transform.scaleBy(1 / side);
    // The offset is in unscaled units, so it must act before the scale: bounds (10, 20, 4, 2)
    // shift by (-12, -21), then shrink by 4.
    transform.translateBy(-(bounds.origin.x + bounds.size.width / 2),
                          -(bounds.origin.y + bounds.size.height / 2));
    result->transformUsing(transform);
    return result;
}
