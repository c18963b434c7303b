/*
 * Builds the transform for a mirror or quarter turn about a point and applies it to the graphic
 * and its gradient fill in one call, about the centre of the hidden bounds.
 */
#include "model/VLDGraphic.h"

#include "attributes/VLDFlipSpec.h"

#include "platform/BezierPath.h"

using platform::AffineTransform;
using platform::Point;
using platform::Ref;

VLDAffineTrans VLDGraphic::flipTransformWithFlipSpec(std::int32_t flipSpec, Point center) {
    VLDAffineTrans flip;
    AffineTransform& matrix = flip.affineTransform();
    matrix.translateBy(center.x, center.y);
    switch (flipSpec) {
    case kFlipHorizontal:
        matrix.scaleBy(-1, 1);
        break;
    case kFlipVertical:
        matrix.scaleBy(1, -1);
        break;
    case kFlipPlus90:
        matrix.rotateByDegrees(90);
        flip.setPureRotation(true);
        break;
    case kFlipMinus90:
        matrix.rotateByDegrees(-90);
        flip.setPureRotation(true);
        break;
    case kFlipBoth:
        matrix.scaleBy(-1, -1);
        break;
    default:
        break;
    }
    // Added last, so it acts on points first: with centre x 10, a horizontal flip takes x 12 to 2,
    // then -2, then 8. An unlisted spec leaves the two translations cancelling out.
    matrix.translateBy(-center.x, -center.y);
    return flip;
}

Ref<VLDGraphic> VLDGraphic::flipWithFlipSpec(std::int32_t flipSpec) {
    transformGraphicAndGradientFill(flipTransformWithFlipSpec(flipSpec, nativeCenterGraphic()));
    return Ref<VLDGraphic>::retaining(this);
}
