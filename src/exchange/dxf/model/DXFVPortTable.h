#pragma once

#include "exchange/dxf/model/DXFTable.h"

#include <vector>

class DXFVPort;

// The table of viewports (VPORT), read into its records.
class DXFVPortTable : public DXFTable {
public:
    DXFVPortTable(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFVPortTable() override;

    const std::vector<platform::Ref<DXFVPort>>& dxfVPorts() const { return vports; }

private:
    std::vector<platform::Ref<DXFVPort>> vports;
};
