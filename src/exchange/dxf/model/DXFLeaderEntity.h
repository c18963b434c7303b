#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <vector>

namespace platform {
class BezierPath;
}

// A LEADER record: a line through its vertices (10, 20 repeated), straight or, with path type 1 (72), a
// smooth curve through them, with an arrowhead at its first vertex unless code 71 is 0. The head is the
// program's default arrow at the drawing's arrow size ("$DIMASZ" times "$DIMSCALE").
class DXFLeaderEntity : public DXFEntity {
public:
    // The arrow size of a drawing that sets none, in drawing units.
    static constexpr double kDefaultArrowSize = 0.18;

    DXFLeaderEntity(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFLeaderEntity() override;

    bool hasPosition() const override { return true; }
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;

private:
    std::vector<double> xs;
    std::vector<double> ys;
    bool arrowhead = true;
    bool curved = false;
    platform::Ref<platform::BezierPath> path;
    // The head's size in points, set by the cross-link.
    double arrowSize = 0;
};
