#include "exchange/dxf/model/DXFPointEntity.h"

#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFColor.h"
#include "shapes/VLDCircle.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

namespace {

// A point has no size in DXF; a dot this wide (points) is what a plot of it shows.
constexpr double kPointDiameter = 1.5;

} // namespace

platform::Ref<VLDGraphic> DXFPointEntity::vldGraphicWithZone() {
    const platform::Ref<VLDCircle> circle = platform::make<VLDCircle>();
    loadStandardStyle(*circle);
    const platform::Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*circle->graphicStyle());
    style->setDrawsLine(false);
    style->setDrawsFill(true);
    style->setFillColor(style->lineColor());
    circle->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    const platform::Point at = positionPt();
    circle->bezCreateWithRect(platform::makeRect(at.x - kPointDiameter / 2, at.y - kPointDiameter / 2,
                                                 kPointDiameter, kPointDiameter));
    setVLDGraphic(circle);
    return circle;
}
