#pragma once

#include "exchange/dxf/model/DXFEntity.h"

// A TRACE or SOLID record: four corners, the first its position. It counts in the drawing's extent by its
// first corner and makes no graphic.
class DXFTraceEntity : public DXFEntity {
public:
    DXFTraceEntity(const DXFLinePairList& pairs, std::size_t* mark);

    bool hasPosition() const override { return true; }
    // The second to fourth corners.
    platform::Point corner(int index) const;

private:
    double corners[3][3] = {};
};
