/*
 * Reads a shape's fields from its pairs, with size and name loaded as required and the rest as
 * optional.
 */
#include "exchange/dxf/model/DXFShapeEntity.h"

DXFShapeEntity::DXFShapeEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFEntity(pairs, mark, true) {
    loadValue(&size, 40, true);
    loadValue(&rotation, 50, false);
    loadValue(&xScale, 41, false);
    loadValue(&oblique, 51, false);
    loadString(&shapeName, 2, true);
}
