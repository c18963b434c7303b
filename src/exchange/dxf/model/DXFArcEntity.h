#pragma once

#include "exchange/dxf/model/DXFCircleEntity.h"

// An ARC record: a circle's codes and its start and end angles (50, 51) in degrees, counter-clockwise in
// DXF's upward y; a program arc between the mirrored angles.
class DXFArcEntity : public DXFCircleEntity {
public:
    DXFArcEntity(const DXFLinePairList& pairs, std::size_t* mark);

    platform::Ref<VLDGraphic> vldGraphicWithZone() override;

    double startAngle() const { return start; }
    double endAngle() const { return end; }

private:
    double start = 0;
    double end = 0;
};
