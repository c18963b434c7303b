#include "exchange/dxf/model/DXFPointEntity.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "shapes/VLDCircle.h"

#include "platform/BezierPath.h"

namespace {

constexpr double kPointDiameter = 0.1;

} // namespace

platform::Ref<VLDGraphic> DXFPointEntity::vldGraphicWithZone() {
    const platform::Ref<VLDCircle> circle = platform::make<VLDCircle>();
    loadStandardStyle(*circle);
    const platform::Point at = positionPt();
    circle->bezCreateWithRect(platform::makeRect(at.x - kPointDiameter / 2, at.y - kPointDiameter / 2,
                                                 kPointDiameter, kPointDiameter));
    setVLDGraphic(circle);
    return circle;
}
