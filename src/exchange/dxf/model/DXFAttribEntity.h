#pragma once

#include "exchange/dxf/model/DXFTextEntity.h"

// An ATTRIB record (the value of a block attribute, after its INSERT) or an ATTDEF record (the
// definition in a block that inserts fill in): a line of text read as TEXT is, with flags (70) of which
// bit 1 hides it. A hidden one has no extent and no graphic; blocks pass over their definitions.
class DXFAttribEntity : public DXFTextEntity {
public:
    DXFAttribEntity(const DXFLinePairList& pairs, std::size_t* mark);

    bool invisibleAttribute() const { return invisible; }
    platform::Rect dxfBounds() const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;

private:
    bool invisible = false;
};
