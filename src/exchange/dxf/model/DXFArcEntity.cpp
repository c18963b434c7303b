#include "exchange/dxf/model/DXFArcEntity.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "shapes/VLDArc.h"

#include "platform/BezierPath.h"

DXFArcEntity::DXFArcEntity(const DXFLinePairList& pairs, std::size_t* mark) : DXFCircleEntity(pairs, mark) {
    loadValue(&start, 50, true);
    loadValue(&end, 51, true);
    // Counter-clockwise seen from below is clockwise seen from above: the arc runs between the mirrored
    // angles the other way, so its ends trade places.
    if (planeFacesDown()) {
        const double from = 180 - end;
        end = 180 - start;
        start = from;
    }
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
