#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <string>

// A SHAPE record: a shape of a shape file by name, size and angles. It is kept and makes no graphic.
class DXFShapeEntity : public DXFEntity {
public:
    DXFShapeEntity(const DXFLinePairList& pairs, std::size_t* mark);

    bool hasPosition() const override { return true; }
    double sizeShape() const { return size; }
    double rotationAngleShape() const { return rotation; }
    double relativeXScaleShape() const { return xScale; }
    double obliqueAngleShape() const { return oblique; }
    const std::string& nameShape() const { return shapeName; }

private:
    double size = 0;
    double rotation = 0;
    double xScale = 1;
    double oblique = 0;
    std::string shapeName;
};
