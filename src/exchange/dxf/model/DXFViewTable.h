#pragma once

#include "exchange/dxf/model/DXFTable.h"

// The table of named views (VIEW); nothing of it is read.
class DXFViewTable : public DXFTable {
public:
    using DXFTable::DXFTable;
};
