/*
 * Walks the table's own pairs from separator to separator, building a record at each one that
 * opens with VPORT and stopping at the first that does not.
 */
#include "exchange/dxf/model/DXFVPortTable.h"

#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "exchange/dxf/model/DXFVPort.h"

#include <strings.h>

namespace {

// The table's opening, name and header pairs need more than this to hold any record.
constexpr std::size_t kPairsOfEmptyVPortTable = 3;

bool opensVPort(const DXFLinePair& pair) {
    return dynamic_cast<const DXFStringLinePair*>(&pair) &&
           strcasecmp(pair.stringLinePair().c_str(), "VPORT") == 0;
}

} // namespace

DXFVPortTable::DXFVPortTable(const DXFLinePairList& pairs, std::size_t* mark) : DXFTable(pairs, mark) {
    const DXFLinePairList& own = linePairsTable();
    if (own.size() <= kPairsOfEmptyVPortTable)
        return;
    std::size_t at = 1;
    while (true) {
        // Stopping one short of the end means a separator in the last pair never starts a record.
        while (at + 1 < own.size() && own[at]->codeLinePair() != kDXFSeparatorCode)
            ++at;
        if (at + 1 >= own.size() || !opensVPort(*own[at]))
            return;
        // The constructor has to move at past the opening pair, or the same record would be read
        // again.
        vports.push_back(platform::make<DXFVPort>(own, &at));
    }
}

DXFVPortTable::~DXFVPortTable() = default;
