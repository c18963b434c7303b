/*
 * Collects the pairs of one table up to its ENDTAB and writes them back with a shared ENDTAB pair.
 * Subclasses cut the stored pairs into records in their own constructors, after this one has run.
 */
#include "exchange/dxf/model/DXFTable.h"

#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFLinePairList.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"

namespace {

const platform::Ref<DXFLinePair>& sharedEndOfTablePair() {
    static const platform::Ref<DXFLinePair> pair = [] {
        platform::Ref<DXFLinePair> made = platform::make<DXFEndOfTableLinePair>();
        made->keepForProgramLife();
        return made;
    }();
    return pair;
}

} // namespace

DXFTable::DXFTable(const DXFLinePairList& pairs, std::size_t* mark) {
    for (int opening = 0; opening < 2 && *mark < pairs.size(); ++opening, ++*mark)
        linePairs.push_back(pairs[*mark]);
    if (linePairs.size() == 2)
        name = linePairs[1]->stringLinePair();
    bool handleRead = false;
    for (; *mark < pairs.size(); ++*mark) {
        const platform::Ref<DXFLinePair>& pair = pairs[*mark];
        // The end is known by the pair's class, not its text. It is not stored, since the export
        // adds its own.
        if (dynamic_cast<const DXFEndOfTableLinePair*>(pair.get())) {
            ++*mark;
            endFound = true;
            return;
        }
        linePairs.push_back(pair);
        // The flag is set before parsing, so a later group-5 pair, such as a record's, never
        // replaces the table's even when the first fails to parse.
        if (!handleRead && pair->codeLinePair() == kDXFHandleCode) {
            handleRead = true;
            parseHandleString(&handle, pair->stringLinePair(), nullptr);
        }
    }
}

// Must count the same pairs that exportContent writes.
void DXFTable::computeExportContentLength(std::uint64_t* length) const {
    addLinePairLengths(linePairs, length);
    *length += sharedEndOfTablePair()->lengthLinePair();
}

void DXFTable::exportContent(DXFBytes& buffer, std::size_t* offset) const {
    exportLinePairs(linePairs, buffer, offset);
    sharedEndOfTablePair()->exportAtOffset(buffer, offset);
}
