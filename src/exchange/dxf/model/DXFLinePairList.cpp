/*
 * Measures and writes whole lists of pairs, each pair telling its own length and writing itself at
 * an offset they share.
 */
#include "exchange/dxf/model/DXFLinePairList.h"

// Adds to what length already holds, so the caller sets its starting value.
void addLinePairLengths(const DXFLinePairList& pairs, std::uint64_t* length) {
    for (const platform::Ref<DXFLinePair>& pair : pairs)
        *length += pair->lengthLinePair();
}

void exportLinePairs(const DXFLinePairList& pairs, DXFBytes& buffer, std::size_t* offset) {
    for (const platform::Ref<DXFLinePair>& pair : pairs)
        pair->exportAtOffset(buffer, offset);
}

DXFBytes writtenLinePairs(const DXFLinePairList& pairs) {
    std::uint64_t length = 0;
    addLinePairLengths(pairs, &length);
    // Pairs telling 12 and 10 bytes but writing 11 and 9 get 22 bytes here, and the buffer ends at
    // 20.
    DXFBytes buffer(static_cast<std::size_t>(length));
    std::size_t offset = 0;
    exportLinePairs(pairs, buffer, &offset);
    // A read pair's length is at least what it writes; the rest is cut off again.
    buffer.resize(offset);
    return buffer;
}

std::size_t logLinePairs(const DXFLinePairList& pairs, std::ostream& out) {
    for (std::size_t i = 0; i < pairs.size(); ++i)
        out << i << ": " << pairs[i]->codeLinePair() << " " << pairs[i]->stringLinePair() << "\n";
    return pairs.size();
}
