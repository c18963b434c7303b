#pragma once

#include "exchange/dxf/model/DXFTable.h"

#include <string>
#include <vector>

class DXFDimStyleRecord;

// The table of dimension styles (DIMSTYLE): its records in file order.
class DXFDimStyleTable : public DXFTable {
public:
    // Reads the table at mark, then its records; a table of three pairs or fewer has none.
    DXFDimStyleTable(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFDimStyleTable() override;

    const std::vector<platform::Ref<DXFDimStyleRecord>>& dimStyleRecords() const { return records; }
    // The first record of exactly that name (letter case counts); null when none has it.
    DXFDimStyleRecord* dimStyleRecordWithName(const std::string& name) const;

private:
    std::vector<platform::Ref<DXFDimStyleRecord>> records;
};
