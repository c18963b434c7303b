#include "exchange/dxf/model/DXFCircleEntity.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "shapes/VLDCircle.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::Ref;

DXFCircleEntity::DXFCircleEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFEntity(pairs, mark, true) {
    if (loadValue(&radius, 40, true))
        radius = std::fabs(radius);
    facingDown = facesDown();
    if (facingDown)
        mirrorPositionAcrossYAxis();
    readPlaneTilt(positionZ());
}

DXFCircleEntity::DXFCircleEntity(VLDGraphic& graphic, double x, double y, double circleRadius,
                                 DXFHandleRegistry& registry)
    : DXFEntity(graphic, x, y, registry), radius(circleRadius) {}

void DXFCircleEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                             const DXFHeaderSection& header,
                                             const std::vector<Ref<DXFLayer>>& layers) {
    DXFEntity::crosslinkWithLineTypes(lineTypes, header, layers);
    programRadius = std::fabs(header.vldLengthWithDXFLength(radius));
}

platform::Rect DXFCircleEntity::dxfBounds() const {
    const double r = std::fabs(radius);
    return platform::makeRect(xPosition() - r, yPosition() - r, 2 * r, 2 * r);
}

Ref<VLDGraphic> DXFCircleEntity::vldGraphicWithZone() {
    const Ref<VLDCircle> circle = platform::make<VLDCircle>();
    loadStandardStyle(*circle);
    const platform::Point at = positionPt();
    circle->bezCreateWithRect(
        platform::makeRect(at.x - programRadius, at.y - programRadius, 2 * programRadius, 2 * programRadius));
    setVLDGraphic(circle);
    return circle;
}

void DXFCircleEntity::loadEntityLinePairs() {
    DXFEntity::loadEntityLinePairs();
    static const Ref<DXFLinePair> marker = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(100, "AcDbCircle");
        made->keepForProgramLife();
        return made;
    }();
    appendPair(marker);
    loadEntityPositionLinePairs();
    appendPair(platform::make<DXFFloatLinePair>(40, radius));
}
