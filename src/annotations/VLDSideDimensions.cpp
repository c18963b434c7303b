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

namespace {

// A rect of width 0 takes the given size; nothing else changes.
Rect sizedForDefault(const Rect& bounds, double width, double height) {
    Rect rect = bounds;
    if (rect.size.width == 0)
        rect.size = {width, height};
    return rect;
}

} // namespace

std::string VLDTopDimension::typeNameForMenu() {
    return localizedAppString("Top Dimension");
}

Ref<VLDGraphic> VLDTopDimension::defaultGraphicWithBounds(const Rect& bounds) {
    const Rect r = sizedForDefault(bounds, 140, 75);
    const double y = r.origin.y + r.size.height;
    return dimensionFromPointToPoint<VLDTopDimension>({r.origin.x, y}, {r.origin.x + r.size.width, y});
}

Ref<VLDGraphic> VLDTopDimension::makeGraphicOfSameClass() const {
    return platform::make<VLDTopDimension>();
}

std::string VLDBottomDimension::typeNameForMenu() {
    return localizedAppString("Bottom Dimension");
}

Ref<VLDGraphic> VLDBottomDimension::defaultGraphicWithBounds(const Rect& bounds) {
    const Rect r = sizedForDefault(bounds, 140, bounds.size.height);
    return dimensionFromPointToPoint<VLDBottomDimension>(r.origin, {r.origin.x + r.size.width, r.origin.y});
}

Ref<VLDGraphic> VLDBottomDimension::makeGraphicOfSameClass() const {
    return platform::make<VLDBottomDimension>();
}

std::string VLDLeftDimension::typeNameForMenu() {
    return localizedAppString("Left Dimension");
}

Ref<VLDGraphic> VLDLeftDimension::defaultGraphicWithBounds(const Rect& bounds) {
    const Rect r = sizedForDefault(bounds, 140, 75);
    const double x = r.origin.x + r.size.width;
    return dimensionFromPointToPoint<VLDLeftDimension>({x, r.origin.y}, {x, r.origin.y + r.size.height});
}

Ref<VLDGraphic> VLDLeftDimension::makeGraphicOfSameClass() const {
    return platform::make<VLDLeftDimension>();
}

std::string VLDRightDimension::typeNameForMenu() {
    return localizedAppString("Right Dimension");
}

Ref<VLDGraphic> VLDRightDimension::defaultGraphicWithBounds(const Rect& bounds) {
    const Rect r = sizedForDefault(bounds, 0, 75);
    return dimensionFromPointToPoint<VLDRightDimension>(r.origin, {r.origin.x, r.origin.y + r.size.height});
}

Ref<VLDGraphic> VLDRightDimension::makeGraphicOfSameClass() const {
    return platform::make<VLDRightDimension>();
}
