#pragma once

#include "shapes/chart/VLDFacingShape.h"
#include "shapes/chart/VLDTriangles.h"

#include <optional>
#include <type_traits>
#include <vector>

class VLDBezier;

// The four box arrows: a box with a point at one end, as deep as half the box's cross dimension, its tip
// sliding along the end side as a triangle's does. A rect too short for a box (its length along the arrow
// not more than the point's depth) draws the plain triangle of the parent class. Each snapping line joins
// two consecutive vertices of the outline; the triangle's three sides leave the last two lines without a
// side, and those answer no line (both ends at the first vertex), which the snap engine skips.

inline constexpr ChartFacingNames kBoxArrowNames{
    {"VLDRightBoxArrow", "VLDLeftBoxArrow", "VLDUpBoxArrow", "VLDDownBoxArrow"},
    {"Right Box Arrow", "Left Box Arrow", "Up Box Arrow", "Down Box Arrow"}};

// The geometry the four share, by the way the arrow points.
namespace box_arrow {

// Whether rect is long enough along the arrow for the box.
bool drawsBox(ChartFacing facing, const platform::Rect& rect);
// The outline with its tip at tip; nothing where the parent triangle's own outline stands.
std::optional<std::vector<platform::Point>> outline(ChartFacing facing, const platform::Rect& rect,
                                                    platform::Point tip);
// Line index of the outline's vertices: vertex index to the next, the last back to the first; past the
// sides the outline has, no line.
void snappingLine(const VLDBezier& arrow, bool box, std::size_t index, platform::Point* a, platform::Point* b);
// The two sides meeting at the tip.
bool tipSide(const VLDBezier& arrow, bool box, ChartFacing facing, std::size_t index, platform::Point* a,
             platform::Point* b);

template <ChartFacing Facing>
using Triangle = std::conditional_t<
    Facing == ChartFacing::right, VLDTriangleRight,
    std::conditional_t<Facing == ChartFacing::left, VLDTriangleLeft,
                       std::conditional_t<Facing == ChartFacing::up, VLDTriangleUp, VLDTriangleDown>>>;

} // namespace box_arrow

template <ChartFacing Facing>
class VLDFacingBoxArrow : public VLDFacingShape<VLDFacingBoxArrow<Facing>, box_arrow::Triangle<Facing>,
                                                kBoxArrowNames, Facing> {
public:
    static bool drawsBox(const platform::Rect& rect) { return box_arrow::drawsBox(Facing, rect); }
    std::vector<platform::Point> triangleOutline(const platform::Rect& rect) const override {
        if (std::optional<std::vector<platform::Point>> box =
                box_arrow::outline(Facing, rect, this->triangleSides(rect).tip))
            return *std::move(box);
        return box_arrow::Triangle<Facing>::triangleOutline(rect);
    }
    std::size_t nSnappingLines() const override { return 5; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        box_arrow::snappingLine(*this, drawsBox(this->snappingBounds()), index, a, b);
    }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        return box_arrow::tipSide(*this, drawsBox(this->snappingBounds()), Facing, index, a, b);
    }
};

using VLDRightBoxArrow = VLDFacingBoxArrow<ChartFacing::right>;
using VLDLeftBoxArrow = VLDFacingBoxArrow<ChartFacing::left>;
using VLDUpBoxArrow = VLDFacingBoxArrow<ChartFacing::up>;
using VLDDownBoxArrow = VLDFacingBoxArrow<ChartFacing::down>;
