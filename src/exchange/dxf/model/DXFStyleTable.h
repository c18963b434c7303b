#pragma once

#include "exchange/dxf/model/DXFTable.h"

// The table of text styles (STYLE).
class DXFStyleTable : public DXFTable {
public:
    using DXFTable::DXFTable;
};
