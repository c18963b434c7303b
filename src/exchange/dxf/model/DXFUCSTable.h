#pragma once

#include "exchange/dxf/model/DXFTable.h"

// The table of user coordinate systems (UCS); nothing of it is read.
class DXFUCSTable : public DXFTable {
public:
    using DXFTable::DXFTable;
};
