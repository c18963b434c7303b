/*
 * Keeps a straight edge twice: as the file's coordinates, which bounds and mirroring use, and as
 * points, which path building and export use. The cross-link derives the points from the
 * coordinates, so a mirror has to come before it to show in the path.
 */
#include "exchange/dxf/model/DXFLineEdge.h"

#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

DXFLineEdge::DXFLineEdge(const DXFLinePairList& pairs, std::size_t* mark) : DXFEdge(pairs, mark, 4) {
    loadValue(&xStart, 10, true);
    loadValue(&yStart, 20, true);
    loadValue(&xEnd, 11, true);
    loadValue(&yEnd, 21, true);
}

// Both sets get the same values, so an exported edge can be written without a cross-link, which
// would convert its points.
DXFLineEdge::DXFLineEdge(platform::Point startPoint, platform::Point endPoint)
    : xStart(startPoint.x), yStart(startPoint.y), xEnd(endPoint.x), yEnd(endPoint.y), start(startPoint),
      end(endPoint) {}

void DXFLineEdge::loadEdgeLinePairs(DXFLinePairList& pairs) const {
    pairs.push_back(platform::make<DXFIntegerLinePair>(72, kLineEdge));
    pairs.push_back(platform::make<DXFFloatLinePair>(10, start.x));
    pairs.push_back(platform::make<DXFFloatLinePair>(20, start.y));
    pairs.push_back(platform::make<DXFFloatLinePair>(11, end.x));
    pairs.push_back(platform::make<DXFFloatLinePair>(21, end.y));
}

void DXFLineEdge::appendEdgeToBezier(platform::BezierPath& path) const {
    if (path.isEmpty())
        path.moveTo(start);
    else
        path.lineTo(start);
    path.lineTo(end);
}

void DXFLineEdge::crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>&,
                                         const DXFHeaderSection& header,
                                         const std::vector<platform::Ref<DXFLayer>>&) {
    start = header.vldPointWithDXFX(xStart, yStart);
    end = header.vldPointWithDXFX(xEnd, yEnd);
}

platform::Rect DXFLineEdge::dxfBounds() const {
    // The smaller coordinates and absolute differences allow for either direction: (5, 1) to (2,
    // 4) gives origin (2, 1) and size 3 by 3.
    return platform::makeRect(std::min(xStart, xEnd), std::min(yStart, yEnd), std::fabs(xEnd - xStart),
                              std::fabs(yEnd - yStart));
}

void DXFLineEdge::mirrorAcrossYAxis() {
    // Only the file's coordinates change sign; start and end keep their old values until the next
    // cross-link.
    xStart = -xStart;
    xEnd = -xEnd;
}
