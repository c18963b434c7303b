#pragma once

#include "exchange/dxf/model/DXFLinePairBase.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class VLDGraphic;

// The record of one entity of the ENTITIES section or of a block: its pairs and handle, and the graphic
// made from it (import) or that it was made from (export).
class DXFEntity : public DXFLinePairBase {
public:
    // Reads the record whose group-0 name pair is at mark and moves mark to the next group-0 pair.
    DXFEntity(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFEntity() override;

    VLDGraphic* vldGraphic() const { return graphic.get(); }
    void setVLDGraphic(platform::Ref<VLDGraphic> newGraphic);
    // The number of the record's handle; nothing when it has no handle pair or its text does not parse.
    std::optional<std::uint64_t> entityHandle() const;

private:
    platform::Ref<VLDGraphic> graphic;
};
