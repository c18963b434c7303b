#include "exchange/dxf/model/DXFBlocksSection.h"

#include "exchange/dxf/model/DXFBlock.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"

using platform::Ref;

namespace {

// A section needs more than its end pair and a name to hold a block.
constexpr std::size_t kPairsOfEmptySection = 3;

} // namespace

DXFBlocksSection::DXFBlocksSection(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFSection(pairs, mark) {
    setNameSection("BlocksSection");
    const DXFLinePairList& own = linePairsSection();
    if (own.size() <= kPairsOfEmptySection)
        return;
    std::size_t at = 0;
    // Reading stops at the first pair that opens no block; the blocks after it are not read.
    while (at + 1 < own.size() && dynamic_cast<const DXFBlockLinePair*>(own[at].get())) {
        Ref<DXFBlock> block = platform::make<DXFBlock>(own, &at);
        if (!block->nameBlock().empty())
            byName.try_emplace(block->nameBlock(), block.get());
        blocks.push_back(std::move(block));
    }
}

DXFBlocksSection::~DXFBlocksSection() = default;

DXFBlock* DXFBlocksSection::blockWithName(const std::string& name) const {
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}
