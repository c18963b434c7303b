#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <cstdint>

// A VERTEX record of a POLYLINE: its position, bulge and widths; flags and the curve-fit tangent are read
// and kept.
class DXFVertexEntity : public DXFEntity {
public:
    DXFVertexEntity(const DXFLinePairList& pairs, std::size_t* mark);

    bool hasPosition() const override { return true; }
    double bulge() const { return bulgeValue; }
    bool hasBulge() const { return bulgePresent; }
    std::uint64_t flagsVertex() const { return flags; }
    // The vertex's own width (40, 41), else the polyline's default.
    double startWidthOr(double polylineDefault) const {
        return startWidthPresent ? startWidth : polylineDefault;
    }
    double endWidthOr(double polylineDefault) const { return endWidthPresent ? endWidth : polylineDefault; }

private:
    std::uint64_t flags = 0;
    double startWidth = 1.0;
    double endWidth = 1.0;
    bool startWidthPresent = false;
    bool endWidthPresent = false;
    double bulgeValue = 1.0;
    bool bulgePresent = false;
    double curveFitTangent = 1.0;
};
