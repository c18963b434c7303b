#include "exchange/dxf/model/DXFCircularEdge.h"

#include "exchange/dxf/model/DXFCircleEntity.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezArcs.h"

#include "platform/BezierPath.h"

#include <cmath>

DXFCircularEdge::DXFCircularEdge(const DXFLinePairList& pairs, std::size_t* mark) : DXFEdge(pairs, mark, 6) {
    loadValue(&xCenter, 10, true);
    loadValue(&yCenter, 20, true);
    loadValue(&radius, 40, true);
    loadValue(&startAngle, 50, true);
    loadValue(&endAngle, 51, true);
    signed char flag = 0;
    loadFlag(&flag, 0, 73, true);
    counterclockwise = flag != 0;
}

DXFCircularEdge::DXFCircularEdge(const DXFCircleEntity& circle)
    : xCenter(circle.xPosition()), yCenter(circle.yPosition()), radius(circle.dxfRadius()), startAngle(0),
      endAngle(360), counterclockwise(true) {}

void DXFCircularEdge::loadEdgeLinePairs(DXFLinePairList& pairs) const {
    // A path of one edge writes no count of its own, so the edge gives it.
    pairs.push_back(platform::make<DXFIntegerLinePair>(93, 1));
    pairs.push_back(platform::make<DXFIntegerLinePair>(72, kCircularEdge));
    pairs.push_back(platform::make<DXFFloatLinePair>(10, xCenter));
    pairs.push_back(platform::make<DXFFloatLinePair>(20, yCenter));
    pairs.push_back(platform::make<DXFFloatLinePair>(40, radius));
    pairs.push_back(platform::make<DXFFloatLinePair>(50, startAngle));
    pairs.push_back(platform::make<DXFFloatLinePair>(51, endAngle));
    pairs.push_back(platform::make<DXFIntegerLinePair>(73, counterclockwise ? 1 : 0));
}

void DXFCircularEdge::crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>&,
                                             const DXFHeaderSection& header,
                                             const std::vector<platform::Ref<DXFLayer>>&) {
    const double s = degreesToRadians(startAngle);
    const double e = degreesToRadians(endAngle);
    // Mirroring y turns the file's counter-clockwise arc from s to e into the drawing's from -e to -s.
    // A clockwise arc's stored angles already are 360 minus its true ones, so they stand as they are.
    startCircle = counterclockwise ? reflectedAngle(e) : normalizedAngle(s);
    endCircle = counterclockwise ? reflectedAngle(s) : normalizedAngle(e);
    center = header.vldPointWithDXFX(xCenter, yCenter);
    programRadius = header.vldLengthWithDXFLength(radius);
}

void DXFCircularEdge::appendEdgeToBezier(platform::BezierPath& path) const {
    double from = radiansToDegrees(startCircle);
    double to = radiansToDegrees(endCircle);
    if (isCircle())
        to = from + 360;
    // The boundary walks a counter-clockwise file arc from its start, which is the drawing arc's end.
    if (counterclockwise)
        vldAppendBezierPathWithArcWithCenter(path, center, programRadius, to, from, true);
    else
        vldAppendBezierPathWithArcWithCenter(path, center, programRadius, from, to, false);
}

platform::Rect DXFCircularEdge::dxfBounds() const {
    return platform::makeRect(xCenter - radius, yCenter - radius, 2 * radius, 2 * radius);
}

bool DXFCircularEdge::isCircle() const {
    return isWholeTurnAngle(startAngle) && isWholeTurnAngle(endAngle);
}

platform::Rect DXFCircularEdge::boundsCircle() const {
    return platform::makeRect(center.x - programRadius, center.y - programRadius, 2 * programRadius,
                              2 * programRadius);
}

void DXFCircularEdge::mirrorAcrossYAxis() {
    xCenter = -xCenter;
    // An angle a mirrors to 180 - a and the arc turns the other way; as a clockwise arc stores 360 minus
    // its angles (and a counter-clockwise one its own), either way the stored angles move on by 180. A
    // whole circle keeps its angles, which mark it as one.
    if (!isCircle()) {
        startAngle += 180;
        endAngle += 180;
    }
    counterclockwise = !counterclockwise;
}
