#include "exchange/dxf/model/DXFLinePairList.h"

void addLinePairLengths(const DXFLinePairList& pairs, std::uint64_t* length) {
    for (const platform::Ref<DXFLinePair>& pair : pairs)
        *length += pair->lengthLinePair();
}

void exportLinePairs(const DXFLinePairList& pairs, DXFBytes& buffer, std::size_t* offset) {
    for (const platform::Ref<DXFLinePair>& pair : pairs)
        pair->exportAtOffset(buffer, offset);
}

std::size_t logLinePairs(const DXFLinePairList& pairs, std::ostream& out) {
    for (std::size_t i = 0; i < pairs.size(); ++i)
        out << i << ": " << pairs[i]->codeLinePair() << " " << pairs[i]->stringLinePair() << "\n";
    return pairs.size();
}
