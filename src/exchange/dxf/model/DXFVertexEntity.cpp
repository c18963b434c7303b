#include "exchange/dxf/model/DXFVertexEntity.h"

#include <cmath>

namespace {

// Bulges smaller than this draw no visible arc and count as none.
constexpr double kVertexSmallestBulge = 0.001;

} // namespace

DXFVertexEntity::DXFVertexEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFEntity(pairs, mark, true) {
    loadInteger(&flags, 70, false);
    startWidthPresent = loadValue(&startWidth, 40, false);
    endWidthPresent = loadValue(&endWidth, 41, false);
    double read = 0;
    if (loadValue(&read, 42, false)) {
        bulgePresent = std::fabs(read) >= kVertexSmallestBulge;
        bulgeValue = bulgePresent ? read : 0;
    }
    loadValue(&curveFitTangent, 50, false);
}
