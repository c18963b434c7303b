/*
 * Keeps a text style's pairs as read and writes them back behind a shared opening pair, whatever
 * the release asked for.
 */
#include "exchange/dxf/model/DXFStyleRecord.h"

#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFStringLinePair.h"

DXFStyleRecord::DXFStyleRecord(const DXFLinePairList& pairs, std::size_t* mark) {
    // The opening pair is skipped unchecked and not stored, since writing supplies its own. Mark
    // ends on the next group-0 pair or at the end.
    if (*mark < pairs.size())
        ++*mark;
    for (; *mark < pairs.size() && pairs[*mark]->codeLinePair() != kDXFSeparatorCode; ++*mark)
        linePairs.push_back(pairs[*mark]);
}

const platform::Ref<DXFLinePair>& DXFStyleRecord::styleOpeningPair() {
    static const platform::Ref<DXFLinePair> pair = [] {
        platform::Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(kDXFSeparatorCode, "STYLE");
        made->keepForProgramLife();
        return made;
    }();
    return pair;
}

void DXFStyleRecord::loadStyleLinePairs(DXFLinePairList& pairs, std::int32_t) const {
    pairs.push_back(styleOpeningPair());
    pairs.insert(pairs.end(), linePairs.begin(), linePairs.end());
}
