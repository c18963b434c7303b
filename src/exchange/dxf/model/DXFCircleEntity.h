#pragma once

#include "exchange/dxf/model/DXFEntity.h"

// A CIRCLE record: a centre and a radius (40, its sign dropped); a centre in a plane seen from below is taken
// into the drawing's axes, and a circle in a tilted plane is the ellipse it shows as from above.
class DXFCircleEntity : public DXFEntity {
public:
    DXFCircleEntity(const DXFLinePairList& pairs, std::size_t* mark);
    // The record an export makes for graphic, centre and radius in DXF units.
    DXFCircleEntity(VLDGraphic& graphic, double x, double y, double radius, DXFHandleRegistry& registry);

    bool hasPosition() const override { return true; }
    std::optional<std::string> entityType() const override { return "CIRCLE"; }
    std::string namePositionEntity() const override { return "Center"; }
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    bool readsAllPairsWhenMade() const override { return true; }
    void loadEntityLinePairs() override;

    double dxfRadius() const { return radius; }
    double vldRadius() const { return programRadius; }

protected:
    // Whether the record lies in a plane seen from below (DXFEntity::facesDown), as read.
    bool planeFacesDown() const { return facingDown; }

private:
    // The ellipse a circle in a tilted plane shows as through view, the plane's map in drawing points.
    platform::Ref<VLDGraphic> tiltedEllipse(const platform::AffineTransform& view);

    double radius = 0;
    double programRadius = 0;
    bool facingDown = false;
};
