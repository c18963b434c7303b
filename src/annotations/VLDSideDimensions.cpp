#include "annotations/VLDSideDimensions.h"

#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

VLDFullDimension::WitnessLayout VLDDimensionSide::layout(Point p0, Point p1, double size, double standoff,
                                                         double overhang) const {
    const double outer = std::max(outwardOf(p0), outwardOf(p1)) + size;
    const auto endFrom = [&](Point p) { return p + outward * (outer - outwardOf(p)); };
    const Point aEnd = endFrom(p0);
    const Point bEnd = endFrom(p1);
    return {p0 + outward * standoff, aEnd, aEnd - outward * overhang,
            p1 + outward * standoff, bEnd, bEnd - outward * overhang};
}

double VLDDimensionSide::measure(Point p0, Point p1) const {
    return std::fabs(alongOf(p0) - alongOf(p1));
}

double VLDDimensionSide::sizeAt(Point knob, Point p0, Point p1) const {
    return outwardOf(knob) - std::max(outwardOf(p0), outwardOf(p1));
}

const VLDDimensionSide& VLDDimensionSide::top() {
    static const VLDDimensionSide side{{0, -1}, {1, 0}};
    return side;
}

const VLDDimensionSide& VLDDimensionSide::bottom() {
    static const VLDDimensionSide side{{0, 1}, {1, 0}};
    return side;
}

const VLDDimensionSide& VLDDimensionSide::left() {
    static const VLDDimensionSide side{{-1, 0}, {0, 1}};
    return side;
}

const VLDDimensionSide& VLDDimensionSide::right() {
    static const VLDDimensionSide side{{1, 0}, {0, 1}};
    return side;
}

const VLDDimensionSide& VLDDimensionSide::of(VLDDimensionSideKind kind) {
    switch (kind) {
    case VLDDimensionSideKind::top:
        return top();
    case VLDDimensionSideKind::bottom:
        return bottom();
    case VLDDimensionSideKind::left:
        return left();
    case VLDDimensionSideKind::right:
        break;
    }
    return right();
}

std::pair<Point, Point> sideDimensionDefaultEnds(VLDDimensionSideKind kind, const Rect& bounds,
                                                 platform::Size defaultSize) {
    Rect r = bounds;
    if (r.size.width == 0)
        r.size = defaultSize;
    const Point origin = r.origin;
    switch (kind) {
    case VLDDimensionSideKind::top:
        return {{origin.x, origin.y + r.size.height}, {origin.x + r.size.width, origin.y + r.size.height}};
    case VLDDimensionSideKind::bottom:
        return {origin, {origin.x + r.size.width, origin.y}};
    case VLDDimensionSideKind::left:
        return {{origin.x + r.size.width, origin.y}, {origin.x + r.size.width, origin.y + r.size.height}};
    case VLDDimensionSideKind::right:
        break;
    }
    return {origin, {origin.x, origin.y + r.size.height}};
}
