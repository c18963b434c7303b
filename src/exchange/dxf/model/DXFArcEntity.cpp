#include "exchange/dxf/model/DXFArcEntity.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "shapes/VLDArc.h"

#include "platform/BezierPath.h"

DXFArcEntity::DXFArcEntity(const DXFLinePairList& pairs, std::size_t* mark) : DXFCircleEntity(pairs, mark) {
    loadValue(&start, 50, true);
    loadValue(&end, 51, true);
}

platform::Ref<VLDGraphic> DXFArcEntity::vldGraphicWithZone() {
    const platform::Ref<VLDArc> arc = platform::make<VLDArc>();
    loadStandardStyle(*arc);
    arc->setCenterArc(positionPt());
    arc->setRadiusArc(vldRadius());
    arc->setClockwiseArc(false);
    arc->setStartAngleArc(reflectedRadians(start));
    arc->setEndAngleArc(reflectedRadians(end));
    arc->bezCreate();
    setVLDGraphic(arc);
    return arc;
}
