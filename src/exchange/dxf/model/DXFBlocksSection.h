#pragma once

#include "exchange/dxf/model/DXFSection.h"

#include <string>
#include <unordered_map>
#include <vector>

class DXFBlock;

// The BLOCKS section: its blocks in file order, found by name (exactly).
class DXFBlocksSection : public DXFSection {
public:
    DXFBlocksSection(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFBlocksSection() override;

    const std::vector<platform::Ref<DXFBlock>>& blocksBlockSection() const { return blocks; }
    // The first block of that name; null when there is none.
    DXFBlock* blockWithName(const std::string& name) const;

private:
    std::vector<platform::Ref<DXFBlock>> blocks;
    std::unordered_map<std::string, DXFBlock*> byName;
};
