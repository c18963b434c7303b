/*
 * Turns the four points of a DXF linear dimension into a bottom, top, left or right dimension
 * object. The constructor picks the side, sideDimension builds the geometry and stores it with
 * setVLDDimension, and the arrow, format and style steps then work on the stored object. The text
 * size that loadDimPosition returns goes last to checkFit, which passes applyFit a maker for the
 * matching external dimension. A smaller y counts as higher throughout.
 */
#include "exchange/dxf/model/DXFLinearDimension.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDExternalDimension.h"
#include "annotations/VLDSideDimensions.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

// The arrow length comes from a second, freshly made External, so the external kind's own default
// replaces whatever the source dimension brought along.
template <class External> Ref<VLDFullDimension> externalOf(const VLDFullDimension& dimension) {
    const Ref<External> made = platform::make<External>();
    made->initWithFullDimension(dimension);
    made->setArrowLengthExternalDimension(platform::make<External>()->arrowLengthExternalDimension());
    return made;
}

Ref<VLDFullDimension> sideInstance(DXFLinearDimension::Side side) {
    switch (side) {
    case DXFLinearDimension::Side::bottom:
        return platform::make<VLDBottomDimension>();
    case DXFLinearDimension::Side::top:
        return platform::make<VLDTopDimension>();
    case DXFLinearDimension::Side::left:
        return platform::make<VLDLeftDimension>();
    case DXFLinearDimension::Side::right:
        break;
    }
    return platform::make<VLDRightDimension>();
}

} // namespace

DXFLinearDimension::DXFLinearDimension(Point left, Point right, Point dim, Point text,
                                       const DXFDimStyleRecord* dimStyle,
                                       const DXFHeaderSection* drawingHeader)
    : DXFDimension(dimStyle, drawingHeader) {
    const bool along = styleWantsAlong();
    Side side;
    std::int32_t format = VLDAnnotation::kFormatDimension;
    const auto meets = [dim](Point origin) {
        return std::fabs(dim.x - origin.x) < kAxisTolerance || std::fabs(dim.y - origin.y) < kAxisTolerance;
    };
    // Writers put the dimension line's point at the second extension line, some at the first: the second
    // is looked at first.
    const Point anchor = !meets(right) && meets(left) ? left : right;
    // Tested before the sideways case, so a point within tolerance on both axes counts as above or
    // below; with equal y it gives a bottom dimension.
    if (std::fabs(dim.x - anchor.x) < kAxisTolerance) {
        // The dimension line meets the extension line straight above or below its origin.
        side = anchor.y > dim.y ? Side::top : Side::bottom;
        if (along)
            format = side == Side::top ? VLDAnnotation::kFormatAlong : VLDAnnotation::kFormatReverse;
    } else if (std::fabs(dim.y - anchor.y) < kAxisTolerance) {
        side = anchor.x > dim.x ? Side::left : Side::right;
        if (along)
            format = VLDAnnotation::kFormatReverse;
    } else {
        // Leaves before sideDimension has stored anything, so none of the steps below may be moved
        // ahead of this return.
        return;
    }
    // The next steps use the object stored here, so this call has to come first.
    sideDimension(side, left, right, dim, text);
    applyStyleArrow();
    vldDimension()->dimension()->setAnnotationFormat(format);
    loadDimStyle();
    const platform::Size textSize = loadDimPosition(left, right);
    if (!along)
        checkFit(side, left, right, textSize);
}

void DXFLinearDimension::sideDimension(Side side, Point left, Point right, Point dim, Point text) {
    const Ref<VLDFullDimension> made = sideInstance(side);
    const bool measuresX = side == Side::bottom || side == Side::top;
    Point start = left;
    Point end = right;
    double span = 0;
    double position = 0;
    double across = 0;
    if (measuresX) {
        // Bottom dimensions run from the larger x, top ones from the smaller; the left point on a tie.
        const bool swap = side == Side::bottom ? right.x > left.x : right.x < left.x;
        if (swap)
            std::swap(start, end);
        span = std::fabs(left.x - right.x);
        // Distance of the text from the path's start, counted in the path's direction. A bottom
        // path from x 110 to x 10 with its text at x 85 gives 25.
        position = side == Side::bottom ? start.x - text.x : text.x - start.x;
        // Measured from the origin nearest the dimension line's side: for a bottom dimension with
        // origins at y 10 and 30 and the line at 50, across is 20, not 40.
        const double from = side == Side::bottom ? std::max(left.y, right.y) : std::min(left.y, right.y);
        across = std::fabs(dim.y - from);
    } else {
        // Left and right paths both run from the smaller y to the larger, so position needs no
        // case for the side.
        if (right.y < left.y)
            std::swap(start, end);
        span = std::fabs(left.y - right.y);
        position = text.y - start.y;
        const double from = side == Side::left ? std::min(left.x, right.x) : std::max(left.x, right.x);
        across = std::fabs(dim.x - from);
    }
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(start);
    path->lineTo(end);
    made->setBezPath(path);
    const double overhang = styleOverhang();
    made->setDimensionSize(across + overhang);
    made->setDimensionOverhang(overhang);
    made->setDimensionStandoff(styleStandOff());
    // The position is a percentage of the span: 25 of 100 gives 25. A very short span puts the
    // text in the middle instead of dividing by almost nothing.
    if (VLDDimension* annotation = made->dimension())
        annotation->setAnnotatePosition(span <= kShortestSpan ? 50 : position / span * 100);
    setVLDDimension(made);
}

void DXFLinearDimension::checkFit(Side side, Point left, Point right, platform::Size textSize) {
    switch (side) {
    case Side::bottom:
        applyFit(std::fabs(left.x - right.x), textSize.width, textSize.width,
                 externalOf<VLDBottomExternalDim>);
        return;
    case Side::top:
        applyFit(std::fabs(left.x - right.x), textSize.width, textSize.width, externalOf<VLDTopExternalDim>);
        return;
    case Side::left:
        // On the vertical sides the span runs along y, so the text's height is set against it and
        // the width goes separately; bottom and top pass the width for both.
        applyFit(std::fabs(left.y - right.y), textSize.height, textSize.width,
                 externalOf<VLDLeftExternalDim>);
        return;
    case Side::right:
        applyFit(std::fabs(left.y - right.y), textSize.height, textSize.width,
                 externalOf<VLDRightExternalDim>);
        return;
    }
}
