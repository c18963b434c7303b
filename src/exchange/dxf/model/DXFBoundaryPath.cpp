/*
 * Supplies the neutral defaults of a boundary path: no pairs written, no graphic, nothing to
 * cross-link and zero bounds, until a subclass overrides them.
 */
#include "exchange/dxf/model/DXFBoundaryPath.h"


DXFBoundaryPath::~DXFBoundaryPath() = default;

void DXFBoundaryPath::loadBoundaryLinePairs(DXFLinePairList&) const {}

platform::Ref<VLDGraphic> DXFBoundaryPath::vldGraphicWithZone() {
    return nullptr;
}

void DXFBoundaryPath::crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>&,
                                             const DXFHeaderSection&,
                                             const std::vector<platform::Ref<DXFLayer>>&) {}

platform::Rect DXFBoundaryPath::dxfBounds() const {
    return platform::makeRect(0, 0, 0, 0);
}

// 92 opens the next path; 75 (hatch style) and 76 (pattern type) follow the last one.
bool DXFBoundaryPath::endsBoundaryPaths(std::int64_t code) {
    return code == 92 || code == 75 || code == 76;
}
