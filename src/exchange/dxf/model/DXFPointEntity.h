#pragma once

#include "exchange/dxf/model/DXFEntity.h"

// A POINT record: a dot around its position, filled in its colour, as small as a mark can be and still
// show at any zoom.
class DXFPointEntity : public DXFEntity {
public:
    DXFPointEntity(const DXFLinePairList& pairs, std::size_t* mark) : DXFEntity(pairs, mark, true) {}

    bool hasPosition() const override { return true; }
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    bool readsAllPairsWhenMade() const override { return true; }
};
