#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"

void VLDGraphic::transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool) {
    transformGraphic(transform);
}
