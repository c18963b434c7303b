#pragma once

#include "exchange/dxf/model/DXFEntity.h"

// A LINE (or 3DLINE) record: from its position to its end (11, 21; 31 ignored), a program line.
class DXFLineEntity : public DXFEntity {
public:
    DXFLineEntity(const DXFLinePairList& pairs, std::size_t* mark);
    // The record an export makes for graphic, from (x, y) to (xEnd, yEnd) in DXF units.
    DXFLineEntity(VLDGraphic& graphic, double x, double y, double xEnd, double yEnd,
                  DXFHandleRegistry& registry);

    bool hasPosition() const override { return true; }
    std::optional<std::string> entityType() const override { return "LINE"; }
    std::string namePositionEntity() const override { return "Start"; }
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    bool readsAllPairsWhenMade() const override { return true; }
    void loadEntityLinePairs() override;

    double xEnd() const { return endX; }
    double yEnd() const { return endY; }
    platform::Point endPt() const { return end; }

private:
    double endX = 0;
    double endY = 0;
    double endZ = 0;
    platform::Point end;
};
