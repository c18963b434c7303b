#pragma once

#include "exchange/dxf/model/DXFTable.h"

// The table of layers (LAYER).
class DXFLayerTable : public DXFTable {
public:
    using DXFTable::DXFTable;
};
