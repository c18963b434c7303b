#pragma once

#include "exchange/dxf/model/DXFEntity.h"

// A POINT record: a circle 0.1 points across around its position.
class DXFPointEntity : public DXFEntity {
public:
    DXFPointEntity(const DXFLinePairList& pairs, std::size_t* mark) : DXFEntity(pairs, mark, true) {}

    bool hasPosition() const override { return true; }
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
};
