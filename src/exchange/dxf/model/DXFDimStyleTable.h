#pragma once

#include "exchange/dxf/model/DXFTable.h"

// The table of dimension styles (DIMSTYLE).
class DXFDimStyleTable : public DXFTable {
public:
    using DXFTable::DXFTable;
};
