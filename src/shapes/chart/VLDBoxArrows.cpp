#include "shapes/chart/VLDBoxArrows.h"

#include "geometry/VLDBezExtensions.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The vertices of a box arrow's outline, then its close.
constexpr std::size_t kBoxArrowVertices = 5;
constexpr std::size_t kBoxArrowTriangleVertices = 3;

// The element pairs whose ends are the two sides meeting at the tip: segment 0 and 1 of the box, then of
// the triangle drawn when the box does not fit. An element index at the close stands for the first vertex.
struct BoxArrowTipSides {
    std::int64_t box[2][2];
    std::int64_t triangle[2][2];
};

// In facing order: right, left, up, down.
constexpr BoxArrowTipSides kTipSides[] = {{{{1, 2}, {2, 3}}, {{0, 1}, {1, 2}}},
                                          {{{0, 4}, {3, 4}}, {{2, 0}, {1, 2}}},
                                          {{{0, 1}, {4, 5}}, {{0, 1}, {2, 0}}},
                                          {{{2, 3}, {3, 4}}, {{1, 2}, {2, 3}}}};

} // namespace

bool box_arrow::drawsBox(ChartFacing facing, const Rect& r) {
    if (facing == ChartFacing::up || facing == ChartFacing::down)
        return r.size.height - r.size.width / 2 > 0;
    return r.size.width - r.size.height / 2 > 0;
}

std::optional<std::vector<Point>> box_arrow::outline(ChartFacing facing, const Rect& r, Point tip) {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const bool box = drawsBox(facing, r);
    switch (facing) {
    case ChartFacing::down:
        if (!box)
            return std::nullopt;
        return std::vector<Point>{{x, y}, {x + w, y}, {x + w, y + h - w / 2}, tip, {x, y + h - w / 2}};
    case ChartFacing::up:
        // The up arrow draws its triangle from the tip too, as its tip sides count the vertices.
        if (!box)
            return std::vector<Point>{tip, {x + w, y + h}, {x, y + h}};
        return std::vector<Point>{tip, {x + w, y + w / 2}, {x + w, y + h}, {x, y + h}, {x, y + w / 2}};
    case ChartFacing::left:
        if (!box)
            return std::nullopt;
        return std::vector<Point>{{x + h / 2, y}, {x + w, y}, {x + w, y + h}, {x + h / 2, y + h}, tip};
    case ChartFacing::right:
        if (!box)
            return std::nullopt;
        return std::vector<Point>{{x, y}, {x + w - h / 2, y}, tip, {x + w - h / 2, y + h}, {x, y + h}};
    }
    return std::nullopt;
}

void box_arrow::snappingLine(const VLDBezier& arrow, bool box, std::size_t index, Point* a, Point* b) {
    const Ref<platform::BezierPath> snapping = arrow.bezPathForSnapping();
    if (!snapping || snapping->isEmpty()) {
        *a = *b = arrow.hiddenBounds().origin;
        return;
    }
    const std::size_t sides = box ? kBoxArrowVertices : kBoxArrowTriangleVertices;
    if (index >= sides) {
        *a = *b = pointAtBezierIndex(*snapping, 0);
        return;
    }
    *a = pointAtBezierIndex(*snapping, static_cast<std::int64_t>(index));
    *b = pointAtBezierIndex(*snapping, static_cast<std::int64_t>(index + 1));
}

bool box_arrow::tipSide(const VLDBezier& arrow, bool box, ChartFacing facing, std::size_t index, Point* a,
                        Point* b) {
    const BoxArrowTipSides& sides = kTipSides[facingIndex(facing)];
    const Ref<platform::BezierPath> snapping = arrow.bezPathForSnapping();
    if (index > 1 || !snapping || snapping->isEmpty())
        return false;
    const std::int64_t(&pair)[2] = box ? sides.box[index] : sides.triangle[index];
    *a = pointAtBezierIndex(*snapping, pair[0]);
    *b = pointAtBezierIndex(*snapping, pair[1]);
    return true;
}

