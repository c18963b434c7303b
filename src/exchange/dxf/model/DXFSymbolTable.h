#pragma once

#include "exchange/dxf/model/DXFTable.h"

#include <vector>

class DXFSymbolRecord;

// The table of block records (BLOCK_RECORD): the block name of each record handle, which dimension
// styles name their arrow blocks by.
class DXFSymbolTable : public DXFTable {
public:
    DXFSymbolTable(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFSymbolTable() override;

    const std::vector<platform::Ref<DXFSymbolRecord>>& symbolRecords() const { return records; }
    // The handle of the table's header (its first group-5 pair before any record).
    std::uint64_t symbolTableHandle() const { return headerHandle; }
    // The first record with that handle; null when none has it.
    DXFSymbolRecord* symbolRecordWithHandle(std::uint64_t handle) const;

private:
    std::vector<platform::Ref<DXFSymbolRecord>> records;
    std::uint64_t headerHandle = 0;
};
