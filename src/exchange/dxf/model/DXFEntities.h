#pragma once

#include "exchange/dxf/model/DXFSection.h"

#include <vector>

class DXFEntity;

// The ENTITIES section, or the entity list of a block: its records in file order, each of the class its
// name picks (any case). A block's list ends after its ENDBLK record and is named "BlockEntities".
class DXFEntities : public DXFSection {
public:
    // Reads the section at mark, then its records.
    DXFEntities(const DXFLinePairList& pairs, std::size_t* mark);
    // Reads the records of a block's pairs from their first pair.
    explicit DXFEntities(const DXFLinePairList& blockPairs);
    ~DXFEntities() override;

    const std::vector<platform::Ref<DXFEntity>>& dxfEntities() const { return entities; }
    void clearEntities() { entities.clear(); }

    // The record of the class the name pair at mark picks, read from there; mark moves past it.
    static platform::Ref<DXFEntity> entityWithLinePairs(const DXFLinePairList& pairs, std::size_t* mark);

private:
    void readEntityList(const DXFLinePairList& pairs);

    std::vector<platform::Ref<DXFEntity>> entities;
};
