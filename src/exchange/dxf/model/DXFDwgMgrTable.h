#pragma once

#include "exchange/dxf/model/DXFTable.h"

// The table of drawing manager entries (DWGMGR); nothing of it is read.
class DXFDwgMgrTable : public DXFTable {
public:
    using DXFTable::DXFTable;
};
