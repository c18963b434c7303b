#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <array>

// A SOLID record an export writes where the release has no HATCH (R12): a filled four-cornered piece,
// its corners (DXF units) given in order around it. Reading SOLID records is DXFTraceEntity's.
class DXFSolidEntity : public DXFEntity {
public:
    DXFSolidEntity(VLDGraphic& graphic, const std::array<platform::Point, 4>& around,
                   DXFHandleRegistry& registry);

    bool hasPosition() const override { return true; }
    std::optional<std::string> entityType() const override { return "SOLID"; }
    platform::Rect dxfBounds() const override;
    void loadEntityLinePairs() override;

    const std::array<platform::Point, 4>& cornersAround() const { return corners; }

private:
    std::array<platform::Point, 4> corners;
};
