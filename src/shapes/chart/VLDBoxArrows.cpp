#include "shapes/chart/VLDBoxArrows.h"

#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr VLDRectGraphic::FlipSiblings kDownBoxArrowFlips = {{{},
                                                              VLDUpBoxArrow::kClassName,
                                                              VLDLeftBoxArrow::kClassName,
                                                              VLDRightBoxArrow::kClassName,
                                                              VLDUpBoxArrow::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kUpBoxArrowFlips = {{{},
                                                            VLDDownBoxArrow::kClassName,
                                                            VLDRightBoxArrow::kClassName,
                                                            VLDLeftBoxArrow::kClassName,
                                                            VLDDownBoxArrow::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kLeftBoxArrowFlips = {{VLDRightBoxArrow::kClassName,
                                                              {},
                                                              VLDUpBoxArrow::kClassName,
                                                              VLDDownBoxArrow::kClassName,
                                                              VLDRightBoxArrow::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kRightBoxArrowFlips = {{VLDLeftBoxArrow::kClassName,
                                                               {},
                                                               VLDDownBoxArrow::kClassName,
                                                               VLDUpBoxArrow::kClassName,
                                                               VLDLeftBoxArrow::kClassName}};

// The vertices of a box arrow's outline, then its close.
constexpr std::size_t kBoxArrowVertices = 5;
constexpr std::size_t kBoxArrowTriangleVertices = 3;

// The element pairs whose ends are the two sides meeting at the tip: segment 0 and 1 of the box, then of
// the triangle drawn when the box does not fit. An element index at the close stands for the first vertex.
struct BoxArrowTipSides {
    std::int64_t box[2][2];
    std::int64_t triangle[2][2];
};

constexpr BoxArrowTipSides kDownBoxArrowTipSides = {{{2, 3}, {3, 4}}, {{1, 2}, {2, 3}}};
constexpr BoxArrowTipSides kUpBoxArrowTipSides = {{{0, 1}, {4, 5}}, {{0, 1}, {2, 0}}};
constexpr BoxArrowTipSides kLeftBoxArrowTipSides = {{{0, 4}, {3, 4}}, {{2, 0}, {1, 2}}};
constexpr BoxArrowTipSides kRightBoxArrowTipSides = {{{1, 2}, {2, 3}}, {{0, 1}, {1, 2}}};

// Line index of the outline's vertices: vertex index to the next, the last back to the first; past the
// sides the outline has, no line.
void boxArrowSnappingLine(const VLDBezier& arrow, bool box, std::size_t index, Point* a, Point* b) {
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

bool boxArrowTipSide(const VLDBezier& arrow, bool box, const BoxArrowTipSides& sides, std::size_t index,
                     Point* a, Point* b) {
    const Ref<platform::BezierPath> snapping = arrow.bezPathForSnapping();
    if (index > 1 || !snapping || snapping->isEmpty())
        return false;
    const std::int64_t(&pair)[2] = box ? sides.box[index] : sides.triangle[index];
    *a = pointAtBezierIndex(*snapping, pair[0]);
    *b = pointAtBezierIndex(*snapping, pair[1]);
    return true;
}

} // namespace

// Down

Ref<VLDGraphic> VLDDownBoxArrow::makeGraphicOfSameClass() const {
    return platform::make<VLDDownBoxArrow>();
}

std::string VLDDownBoxArrow::typeNameForMenu() {
    return localizedAppString("Down Box Arrow");
}

std::string_view VLDDownBoxArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kDownBoxArrowFlips, flipSpec);
}

bool VLDDownBoxArrow::drawsBox(const Rect& r) {
    return r.size.height - r.size.width / 2 > 0;
}

std::vector<Point> VLDDownBoxArrow::triangleOutline(const Rect& r) const {
    if (!drawsBox(r))
        return VLDTriangleDown::triangleOutline(r);
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, d = w / 2;
    return {{x, y}, {x + w, y}, {x + w, y + h - d}, triangleSides(r).tip, {x, y + h - d}};
}

void VLDDownBoxArrow::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    boxArrowSnappingLine(*this, drawsBox(snappingBounds()), index, a, b);
}

bool VLDDownBoxArrow::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    return boxArrowTipSide(*this, drawsBox(snappingBounds()), kDownBoxArrowTipSides, index, a, b);
}

// Up

Ref<VLDGraphic> VLDUpBoxArrow::makeGraphicOfSameClass() const {
    return platform::make<VLDUpBoxArrow>();
}

std::string VLDUpBoxArrow::typeNameForMenu() {
    return localizedAppString("Up Box Arrow");
}

std::string_view VLDUpBoxArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kUpBoxArrowFlips, flipSpec);
}

bool VLDUpBoxArrow::drawsBox(const Rect& r) {
    return r.size.height - r.size.width / 2 > 0;
}

std::vector<Point> VLDUpBoxArrow::triangleOutline(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, d = w / 2;
    const Point tip = triangleSides(r).tip;
    if (!drawsBox(r))
        return {tip, {x + w, y + h}, {x, y + h}};
    return {tip, {x + w, y + d}, {x + w, y + h}, {x, y + h}, {x, y + d}};
}

void VLDUpBoxArrow::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    boxArrowSnappingLine(*this, drawsBox(snappingBounds()), index, a, b);
}

bool VLDUpBoxArrow::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    return boxArrowTipSide(*this, drawsBox(snappingBounds()), kUpBoxArrowTipSides, index, a, b);
}

// Left

Ref<VLDGraphic> VLDLeftBoxArrow::makeGraphicOfSameClass() const {
    return platform::make<VLDLeftBoxArrow>();
}

std::string VLDLeftBoxArrow::typeNameForMenu() {
    return localizedAppString("Left Box Arrow");
}

std::string_view VLDLeftBoxArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kLeftBoxArrowFlips, flipSpec);
}

bool VLDLeftBoxArrow::drawsBox(const Rect& r) {
    return r.size.width - r.size.height / 2 > 0;
}

std::vector<Point> VLDLeftBoxArrow::triangleOutline(const Rect& r) const {
    if (!drawsBox(r))
        return VLDTriangleLeft::triangleOutline(r);
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, d = h / 2;
    return {{x + d, y}, {x + w, y}, {x + w, y + h}, {x + d, y + h}, triangleSides(r).tip};
}

void VLDLeftBoxArrow::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    boxArrowSnappingLine(*this, drawsBox(snappingBounds()), index, a, b);
}

bool VLDLeftBoxArrow::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    return boxArrowTipSide(*this, drawsBox(snappingBounds()), kLeftBoxArrowTipSides, index, a, b);
}

// Right

Ref<VLDGraphic> VLDRightBoxArrow::makeGraphicOfSameClass() const {
    return platform::make<VLDRightBoxArrow>();
}

std::string VLDRightBoxArrow::typeNameForMenu() {
    return localizedAppString("Right Box Arrow");
}

std::string_view VLDRightBoxArrow::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kRightBoxArrowFlips, flipSpec);
}

bool VLDRightBoxArrow::drawsBox(const Rect& r) {
    return r.size.width - r.size.height / 2 > 0;
}

std::vector<Point> VLDRightBoxArrow::triangleOutline(const Rect& r) const {
    if (!drawsBox(r))
        return VLDTriangleRight::triangleOutline(r);
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, d = h / 2;
    return {{x, y}, {x + w - d, y}, triangleSides(r).tip, {x + w - d, y + h}, {x, y + h}};
}

void VLDRightBoxArrow::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    boxArrowSnappingLine(*this, drawsBox(snappingBounds()), index, a, b);
}

bool VLDRightBoxArrow::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    return boxArrowTipSide(*this, drawsBox(snappingBounds()), kRightBoxArrowTipSides, index, a, b);
}
