/*
 * Reads one block record: it steps over the opening pair, then stores each pair up to the next
 * group-0 pair or the end, picking out handle and name on the way.
 */
#include "exchange/dxf/model/DXFSymbolRecord.h"

#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"

DXFSymbolRecord::DXFSymbolRecord(const DXFLinePairList& pairs, std::size_t* mark) {
    if (*mark < pairs.size())
        ++*mark;
    for (; *mark < pairs.size() && pairs[*mark]->codeLinePair() != kDXFSeparatorCode; ++*mark) {
        const platform::Ref<DXFLinePair>& pair = pairs[*mark];
        linePairs.push_back(pair);
        if (pair->codeLinePair() == kDXFHandleCode)
            parseHandleString(&handle, pair->stringLinePair(), nullptr);
        else if (pair->codeLinePair() == kDXFNameCode)
            blockName = pair->stringLinePair();
    }
}
