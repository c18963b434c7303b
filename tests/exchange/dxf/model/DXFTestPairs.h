#pragma once

#include "exchange/dxf/model/DXFLinePair.h"
#include "exchange/dxf/model/DXFLinePairList.h"
#include "exchange/dxf/model/DXFLinePairReader.h"

#include <span>
#include <string>
#include <string_view>

class DXFHandleRegistry;

// The pairs of DXF text, as the reader makes them.
inline DXFLinePairList dxfPairs(std::string_view text, DXFHandleRegistry* registry = nullptr) {
    return DXFLinePairReader::read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                   registry)
        .pairs;
}

// What something with an exportAtOffset writes, from offset 0 into an empty buffer.
template <typename Writer> std::string dxfWritten(const Writer& writer) {
    DXFBytes buffer;
    std::size_t offset = 0;
    writer.exportAtOffset(buffer, &offset);
    return std::string(reinterpret_cast<const char*>(buffer.data()), offset);
}

// What pairs from index from on write.
inline std::string dxfWrittenPairs(const DXFLinePairList& pairs, std::size_t from = 0) {
    DXFBytes buffer;
    std::size_t offset = 0;
    exportLinePairs(DXFLinePairList(pairs.begin() + static_cast<std::ptrdiff_t>(from), pairs.end()), buffer,
                    &offset);
    return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(offset));
}
