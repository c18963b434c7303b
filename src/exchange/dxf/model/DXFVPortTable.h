#pragma once

#include "exchange/dxf/model/DXFTable.h"

// The table of viewports (VPORT).
class DXFVPortTable : public DXFTable {
public:
    using DXFTable::DXFTable;
};
