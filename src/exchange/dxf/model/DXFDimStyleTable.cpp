/*
 * Collects the table's dimension style records in one pass of its constructor over the table's own
 * pairs, sharing one index that the record constructors move forward, and finds a record by a
 * linear search.
 */
#include "exchange/dxf/model/DXFDimStyleTable.h"

#include "exchange/dxf/model/DXFDimStyleRecord.h"
#include "exchange/dxf/model/DXFGroupCodes.h"

#include <strings.h>

namespace {

// The table's opening, name and header pairs need more than this to hold any record.
constexpr std::size_t kPairsOfEmptyDimStyleTable = 3;

} // namespace

DXFDimStyleTable::DXFDimStyleTable(const DXFLinePairList& pairs, std::size_t* mark) : DXFTable(pairs, mark) {
    const DXFLinePairList& own = linePairsTable();
    if (own.size() <= kPairsOfEmptyDimStyleTable)
        return;
    // The pairs before the first separator belong to the table itself and are skipped.
    std::size_t at = 1;
    while (at + 1 < own.size() && own[at]->codeLinePair() != kDXFSeparatorCode)
        ++at;
    while (at + 1 < own.size() && strcasecmp(own[at]->stringLinePair().c_str(), "DIMSTYLE") == 0) {
        const std::size_t before = at;
        records.push_back(platform::make<DXFDimStyleRecord>(own, &at));
        // A record that leaves the index where it was would be read again for ever, so reading
        // ends there.
        if (at == before)
            break;
    }
}

DXFDimStyleTable::~DXFDimStyleTable() = default;

DXFDimStyleRecord* DXFDimStyleTable::dimStyleRecordWithName(const std::string& name) const {
    for (const platform::Ref<DXFDimStyleRecord>& record : records)
        if (record->dimStyleName() == name)
            return record.get();
    return nullptr;
}
