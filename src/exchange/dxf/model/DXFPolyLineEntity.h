#pragma once

#include "exchange/dxf/model/DXFLWPolyLineEntity.h"

class DXFSeqEndEntity;
class DXFVertexEntity;

// A POLYLINE record with the VERTEX records that follow it up to its SEQEND, which it consumes; records
// of other kinds met among them are kept aside and add no vertex. Converts as an LWPOLYLINE.
class DXFPolyLineEntity : public DXFLWPolyLineEntity {
public:
    DXFPolyLineEntity(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFPolyLineEntity() override;

    std::optional<std::string> entityType() const override { return std::nullopt; }
    const std::vector<platform::Ref<DXFVertexEntity>>& verticesPolyLine() const { return vertices; }
    const std::vector<platform::Ref<DXFEntity>>& unsupportedEntitiesPolyLine() const { return unsupported; }
    DXFSeqEndEntity* seqEndEntity() const { return seqEnd.get(); }

private:
    std::vector<platform::Ref<DXFVertexEntity>> vertices;
    std::vector<platform::Ref<DXFEntity>> unsupported;
    platform::Ref<DXFSeqEndEntity> seqEnd;
};
