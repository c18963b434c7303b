#pragma once

#include "exchange/dxf/model/DXFEntity.h"

// A TRACE, SOLID or 3DFACE record: four corners, the first its position. TRACE and SOLID are filled
// areas whose corners run 1, 2, 4, 3 around them (a triangle when the last two meet); a 3DFACE is the
// outline of its corners in order, its edges flagged invisible (code 70) left out.
class DXFTraceEntity : public DXFEntity {
public:
    DXFTraceEntity(const DXFLinePairList& pairs, std::size_t* mark);

    bool hasPosition() const override { return true; }
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    // All four corners: the drawing's extent holds the area drawn.
    platform::Rect dxfBounds() const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;

    // The second to fourth corners.
    platform::Point corner(int index) const;

private:
    platform::Ref<VLDGraphic> filledArea() const;
    platform::Ref<VLDGraphic> faceOutline() const;

    double corners[3][3] = {};
    bool face = false;
    std::uint64_t invisibleEdges = 0;
    // The four corners in drawing points, set by the cross-link.
    platform::Point drawn[4];
};
