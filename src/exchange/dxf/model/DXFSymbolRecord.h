#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// One record of the BLOCK_RECORD table: its handle (group 5) and the name of its block (group 2).
class DXFSymbolRecord : public platform::Object {
public:
    // Takes every pair after the opening pair at mark up to the next group-0 pair, where mark is left.
    DXFSymbolRecord(const DXFLinePairList& pairs, std::size_t* mark);

    const DXFLinePairList& linePairsSymbolRecord() const { return linePairs; }
    std::uint64_t handleSymbolRecord() const { return handle; }
    const std::optional<std::string>& symbolBlockName() const { return blockName; }

private:
    DXFLinePairList linePairs;
    std::uint64_t handle = 0;
    std::optional<std::string> blockName;
};
