/*
 * Builds a program dimension from the points of an aligned DIMENSION, all within the constructor.
 * The two measured points are first put in order so that the dimension line point lies across from
 * right; size, path direction and text position are then reckoned from that order. The new
 * dimension is stored in the base class before the arrow, text and fit steps, which carry on from
 * there.
 */
#include "exchange/dxf/model/DXFAlignedDimension.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDExternalDimension.h"
#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <utility>

using platform::Point;
using platform::Ref;

namespace {

// Given to applyFit as its way to make an external dimension. The arrow length is reset to that of
// a newly made one, whatever initWithFullDimension left there.
Ref<VLDFullDimension> alignedExternal(const VLDFullDimension& dimension) {
    const Ref<VLDExternalDimension> made = platform::make<VLDExternalDimension>();
    made->initWithFullDimension(dimension);
    made->setArrowLengthExternalDimension(
        platform::make<VLDExternalDimension>()->arrowLengthExternalDimension());
    return made;
}

} // namespace

DXFAlignedDimension::DXFAlignedDimension(Point left, Point right, Point dim, Point text,
                                         const DXFDimStyleRecord* dimStyle,
                                         const DXFHeaderSection* drawingHeader)
    : DXFDimension(dimStyle, drawingHeader) {
    // Writers put the dimension line's point across from the second extension line, some across from the
    // first: the first is then taken as the second, which describes the same dimension.
    const double span0 = distanceBetweenPoints(left, right);
    if (span0 > kShortestSpan) {
        const Point unit{(right.x - left.x) / span0, (right.y - left.y) / span0};
        const auto along = [&](Point origin) {
            return std::fabs((dim.x - origin.x) * unit.x + (dim.y - origin.y) * unit.y);
        };
        // With left (0, 0), right (100, 0) and dim (0, 30) the distances along the line are 0 and
        // 100, so the points trade places.
        if (along(left) < along(right))
            std::swap(left, right);
    }
    if (distanceBetweenPoints(right, dim) <= kShortestSize)
        return;
    const Ref<VLDFullDimension> made = platform::make<VLDFullDimension>();
    const double overhang = styleOverhang();
    const int quadrant = quadrantOfAngle(
        normalizedAngleDifference(angleFromPointToPoint(right, dim), angleFromPointToPoint(left, right)));
    const double span = distanceBetweenPoints(left, right);
    // The text's distance from dim in percent of the span; measured points that nearly coincide
    // get the middle instead of a division by almost nothing.
    double position = span <= kShortestSpan ? 50 : distanceBetweenPoints(dim, text) / span * 100;
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    double direction = 0;
    if (quadrant == 0 || quadrant == 1) {
        path->moveTo(right);
        path->lineTo(left);
        direction = angleFromPointToPoint(right, left);
    } else {
        path->moveTo(left);
        path->lineTo(right);
        direction = angleFromPointToPoint(left, right);
        // This path starts at the far end from dim: with a span of 200 and text 50 from dim, 25
        // becomes 75.
        position = 100 - position;
    }
    made->setBezPath(path);
    made->setDimensionSize(distanceBetweenPoints(right, dim) + overhang);
    made->setDimensionOverhang(overhang);
    made->setDimensionStandoff(styleStandOff());
    setVLDDimension(made);
    applyStyleArrow();
    VLDDimension* annotation = made->dimension();
    // Without an annotation the dimension stays stored with its path and arrow, but no text or fit
    // is applied.
    if (!annotation)
        return;
    annotation->setAnnotatePosition(position);
    const bool along = styleWantsAlong();
    const int pointing = quadrantOfAngle(direction);
    annotation->setAnnotationFormat(!along                           ? VLDAnnotation::kFormatDimension
                                    : pointing == 1 || pointing == 2 ? VLDAnnotation::kFormatReverse
                                                                     : VLDAnnotation::kFormatAlong);
    loadDimStyle();
    const platform::Size textSize = loadDimPosition(left, right);
    if (!along)
        applyFit(span, textSize.width, textSize.width, alignedExternal);
}
