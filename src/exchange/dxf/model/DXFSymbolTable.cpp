/*
 * Cuts the pairs that the base class gathered for a BLOCK_RECORD table into records and finds them
 * by handle. The header's handle is read on the way to the first record.
 */
#include "exchange/dxf/model/DXFSymbolTable.h"

#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFSymbolRecord.h"

#include <strings.h>

namespace {

// The table's opening, name and header pairs need more than this to hold any record.
constexpr std::size_t kPairsOfEmptySymbolTable = 3;

} // namespace

DXFSymbolTable::DXFSymbolTable(const DXFLinePairList& pairs, std::size_t* mark) : DXFTable(pairs, mark) {
    const DXFLinePairList& own = linePairsTable();
    if (own.size() <= kPairsOfEmptySymbolTable)
        return;
    std::size_t at = 1;
    for (; at < own.size() && own[at]->codeLinePair() != kDXFSeparatorCode; ++at)
        if (own[at]->codeLinePair() == kDXFHandleCode)
            parseHandleString(&headerHandle, own[at]->stringLinePair(), nullptr);
    // Each record's constructor leaves at on the next group-0 pair or at the end, so the loop
    // moves on; a group-0 pair with another text ends it.
    while (at + 1 < own.size() && strcasecmp(own[at]->stringLinePair().c_str(), "BLOCK_RECORD") == 0)
        records.push_back(platform::make<DXFSymbolRecord>(own, &at));
}

DXFSymbolTable::~DXFSymbolTable() = default;

// Searches in file order, so the first of several equal handles wins.
DXFSymbolRecord* DXFSymbolTable::symbolRecordWithHandle(std::uint64_t handle) const {
    for (const platform::Ref<DXFSymbolRecord>& record : records)
        if (record->handleSymbolRecord() == handle)
            return record.get();
    return nullptr;
}
