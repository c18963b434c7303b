#pragma once

#include "exchange/dxf/model/DXFTable.h"

// The table of line types (LTYPE).
class DXFLTypeTable : public DXFTable {
public:
    using DXFTable::DXFTable;
};
