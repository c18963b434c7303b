/*
 * Supplies what the edge kinds share: taking their pairs from the list, a test for whole turns,
 * and virtual methods that do nothing for kinds that do not override them.
 */
#include "exchange/dxf/model/DXFEdge.h"

#include <cmath>

namespace {

constexpr double kWholeTurnTolerance = 0.01;

} // namespace

DXFEdge::DXFEdge() = default;

DXFEdge::DXFEdge(const DXFLinePairList& pairs, std::size_t* mark, std::size_t count) {
    for (std::size_t taken = 0; taken < count && *mark < pairs.size(); ++taken, ++*mark)
        linePairsBase().push_back(pairs[*mark]);
}

DXFEdge::~DXFEdge() = default;

void DXFEdge::loadEdgeLinePairs(DXFLinePairList&) const {}

void DXFEdge::appendEdgeToBezier(platform::BezierPath&) const {}

void DXFEdge::crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>&, const DXFHeaderSection&,
                                     const std::vector<platform::Ref<DXFLayer>>&) {}

platform::Rect DXFEdge::dxfBounds() const {
    return platform::makeRect(0, 0, 0, 0);
}

// In degrees: 359.995 passes, being 0.005 from 360, while 720 and -360 do not, as turns are not
// reduced first.
bool DXFEdge::isWholeTurnAngle(double degrees) {
    return std::fabs(degrees) < kWholeTurnTolerance || std::fabs(degrees - 360) < kWholeTurnTolerance;
}
