/*
 * Carries a line between the file and the program in both directions. On import the end is read in
 * DXF units, converted by the cross-link beside the base entity's own linking, and joined to the
 * position in a two-point path. On export the end is given in DXF units already and is written
 * unconverted after the base's pairs.
 */
#include "exchange/dxf/model/DXFLineEntity.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "shapes/VLDLine.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

DXFLineEntity::DXFLineEntity(const DXFLinePairList& pairs, std::size_t* mark) : DXFEntity(pairs, mark, true) {
    loadValue(&endX, 11, true);
    loadValue(&endY, 21, true);
    loadValue(&endZ, 31, false);
}

// The converted end is left unset here, as writing the record uses only endX and endY.
DXFLineEntity::DXFLineEntity(VLDGraphic& graphic, double x, double y, double xEnd, double yEnd,
                             DXFHandleRegistry& registry)
    : DXFEntity(graphic, x, y, registry), endX(xEnd), endY(yEnd) {}

void DXFLineEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                           const DXFHeaderSection& header,
                                           const std::vector<Ref<DXFLayer>>& layers) {
    DXFEntity::crosslinkWithLineTypes(lineTypes, header, layers);
    end = header.vldPointWithDXFX(endX, endY);
}

platform::Rect DXFLineEntity::dxfBounds() const {
    // Works in DXF units on position and end, whichever lies further left or lower, so width and
    // height are never negative; a horizontal line has height 0.
    return platform::makeRect(std::min(xPosition(), endX), std::min(yPosition(), endY),
                              std::fabs(endX - xPosition()), std::fabs(endY - yPosition()));
}

Ref<VLDGraphic> DXFLineEntity::vldGraphicWithZone() {
    const Ref<VLDLine> line = platform::make<VLDLine>();
    loadStandardStyle(*line);
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(positionPt());
    // This end is the converted one, so the cross-link must have run; before it, the line would
    // run to a default point.
    path->lineTo(end);
    line->setBezPath(path);
    setVLDGraphic(line);
    return line;
}

void DXFLineEntity::loadEntityLinePairs() {
    DXFEntity::loadEntityLinePairs();
    // One marker pair is made on first use and shared by every exported line, hence kept for the
    // program's life.
    static const Ref<DXFLinePair> marker = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(100, "AcDbLine");
        made->keepForProgramLife();
        return made;
    }();
    appendPair(marker);
    // The order matters: the subclass marker precedes the coordinates it introduces, and the start
    // precedes the end.
    loadEntityPositionLinePairs();
    appendPair(platform::make<DXFFloatLinePair>(11, endX));
    appendPair(platform::make<DXFFloatLinePair>(21, endY));
    // Exported lines are flat, so the end's height is written as 0 rather than taken from endZ.
    appendPair(platform::make<DXFFloatLinePair>(31, 0.0));
}
