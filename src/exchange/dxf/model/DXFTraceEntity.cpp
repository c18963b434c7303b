/*
 * Reads a four-cornered record and turns it into a filled polygon or an outline path. The
 * constructor keeps the corners in the file's units and settles the plane of records that are not
 * faces. The cross-link then converts them to drawing points, the only corners filledArea and
 * faceOutline use, so it has to run before vldGraphicWithZone.
 */
#include "exchange/dxf/model/DXFTraceEntity.h"

#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "foundation/PlaneGeometry.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDPolygon.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

using platform::Point;
using platform::Ref;

namespace {

constexpr std::int64_t kEdgeFlagsCode = 70;
// Corners this close (drawing points) are one: a SOLID of three corners repeats its third.
constexpr double kSameCorner = 1e-6;

bool sameCorner(Point a, Point b) {
    return std::fabs(a.x - b.x) < kSameCorner && std::fabs(a.y - b.y) < kSameCorner;
}

} // namespace

DXFTraceEntity::DXFTraceEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFEntity(pairs, mark, true), face(strcasecmp(name().c_str(), "3DFACE") == 0) {
    // With i = 1 this reads codes 12, 22 and 32 into corners[1], the record's third corner.
    for (int i = 0; i < 3; ++i) {
        loadValue(&corners[i][0], 11 + i, true);
        loadValue(&corners[i][1], 21 + i, true);
        loadValue(&corners[i][2], 31 + i, false);
    }
    if (face) {
        loadInteger(&invisibleEdges, kEdgeFlagsCode, false);
    } else if (facesDown()) {
        // A TRACE or SOLID lies in its own plane (a 3DFACE's corners are the drawing's): seen from below,
        // its x runs the other way.
        mirrorPositionAcrossYAxis();
        // The call above covers the position alone, so the other three corners need the same flip
        // to keep the shape whole: an x of 5 becomes -5.
        for (double(&corner)[3] : corners)
            corner[0] = -corner[0];
    } else {
        readPlaneTilt(positionZ());
    }
}

platform::Point DXFTraceEntity::corner(int index) const {
    // An index out of range takes the nearest corner: -1 gives the second, 7 the fourth.
    const int at = std::clamp(index, 0, 2);
    return {corners[at][0], corners[at][1]};
}

void DXFTraceEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                            const DXFHeaderSection& header,
                                            const std::vector<Ref<DXFLayer>>& layers) {
    DXFEntity::crosslinkWithLineTypes(lineTypes, header, layers);
    drawn[0] = positionPt();
    for (int i = 0; i < 3; ++i)
        drawn[i + 1] = header.vldPointWithDXFX(corners[i][0], corners[i][1]);
}

platform::Rect DXFTraceEntity::dxfBounds() const {
    // Each corner is a rectangle without size, so the union has to be one that counts empty
    // rectangles.
    platform::Rect all = platform::makeRect(xPosition(), yPosition(), 0, 0);
    for (int i = 0; i < 3; ++i)
        all = unionRectAllowingEmpty(all, platform::makeRect(corners[i][0], corners[i][1], 0, 0));
    return all;
}

// The result is null for a face whose four edges are all invisible, and that null is stored as
// well.
Ref<VLDGraphic> DXFTraceEntity::vldGraphicWithZone() {
    Ref<VLDGraphic> made = face ? faceOutline() : filledArea();
    setVLDGraphic(made);
    return made;
}

Ref<VLDGraphic> DXFTraceEntity::filledArea() const {
    // Corners stored as (0,0), (1,0), (0,1), (1,1) are walked as (0,0), (1,0), (1,1), (0,1). In
    // stored order the sides would cross like a bow tie.
    std::vector<Point> around{drawn[0], drawn[1], drawn[3]};
    if (!sameCorner(drawn[2], drawn[3]))
        around.push_back(drawn[2]);
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->appendPoints(around);
    path->closePath();
    const Ref<VLDPolygon> polygon = platform::make<VLDPolygon>();
    // This comes before the fill is set, because the style below starts as a copy of the one
    // loaded here.
    loadStandardStyle(*polygon);
    // The area is its fill alone, in the colour a hatch fill of the same number shows.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*polygon->graphicStyle());
    style->setDrawsLine(false);
    style->setDrawsFill(true);
    style->setFillColor(dxfColor() ? dxfColor()->nscolorAllowWhite(true)
                                   : platform::Color::calibratedRGB(0, 0, 0));
    polygon->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    polygon->setBezPath(path);
    return polygon;
}

Ref<VLDGraphic> DXFTraceEntity::faceOutline() const {
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    constexpr std::uint64_t kAllEdges = 15;
    // Bits above the lowest four name no edge and are masked off, so a value of 16 still gives the
    // closed outline.
    if ((invisibleEdges & kAllEdges) == 0) {
        path->appendPoints(std::vector<Point>(std::begin(drawn), std::end(drawn)));
        path->closePath();
    } else {
        // Tells whether the path already ends at this edge's first corner. Flags of 5 hide edges 0
        // and 2, giving two separate strokes, 1 to 2 and 3 to 0; flags of 1 give one stroke
        // through 1, 2, 3 and 0.
        bool open = false;
        for (int edge = 0; edge < 4; ++edge) {
            if (invisibleEdges & (std::uint64_t(1) << edge)) {
                open = false;
                continue;
            }
            if (!open)
                path->moveTo(drawn[edge]);
            path->lineTo(drawn[(edge + 1) % 4]);
            open = true;
        }
        if (path->elementCount() == 0)
            return nullptr;
    }
    const Ref<VLDPath> graphic = platform::make<VLDPath>();
    loadStandardStyle(*graphic);
    graphic->setBezPath(path);
    return graphic;
}
