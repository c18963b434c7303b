#pragma once

#include "exchange/dxf/model/DXFTable.h"

// The table of block records (BLOCK_RECORD).
class DXFSymbolTable : public DXFTable {
public:
    using DXFTable::DXFTable;
};
