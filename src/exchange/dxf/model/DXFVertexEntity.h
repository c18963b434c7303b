#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <cstdint>

// A VERTEX record of a POLYLINE: its position and bulge; flags, widths and the curve-fit tangent are
// read and kept.
class DXFVertexEntity : public DXFEntity {
public:
    DXFVertexEntity(const DXFLinePairList& pairs, std::size_t* mark);

    bool hasPosition() const override { return true; }
    double bulge() const { return bulgeValue; }
    bool hasBulge() const { return bulgePresent; }
    std::uint64_t flagsVertex() const { return flags; }

private:
    std::uint64_t flags = 0;
    double startWidth = 1.0;
    double endWidth = 1.0;
    double bulgeValue = 1.0;
    bool bulgePresent = false;
    double curveFitTangent = 1.0;
};
