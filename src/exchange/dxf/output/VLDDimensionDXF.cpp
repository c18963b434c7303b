/*
 * Writes dimensions and auto lines as LINE and polyline records, and arrowheads as separate paths.
 * dxfDimensionEntities picks a routine by the graphic's class; that routine opens a
 * DXFEntityHandles scope, so the first record takes the graphic's own handle and nextEntity must
 * run before each further one. Straight dimension lines may be shortened under their arrowheads
 * and cut around their text before appendLine converts the ends to DXF coordinates. Centre and
 * diameter dimensions write their leader as a polyline and, when glued to an outline, add to it
 * after the scope has closed.
 */
#include "exchange/dxf/output/VLDDimensionDXF.h"

#include "annotations/VLDAutoConnector.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDExternalDimension.h"
#include "annotations/VLDFullDimension.h"
#include "annotations/VLDReportDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFLineEntity.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "exchange/dxf/output/VLDGraphicDXF.h"
#include "foundation/VLDPathMeasuring.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"

#include "platform/BezierPath.h"

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// Reads element 0 without looking at the count, so the path must have at least one element.
Point firstPoint(const BezierPath& path) {
    Point points[3];
    path.elementAt(0, points);
    return points[0];
}

// Walks back over closing elements, which carry no point of their own. A closed path therefore
// yields its last drawn vertex, not the start it returns to, and a path without any point yields a
// default Point.
Point lastPoint(const BezierPath& path) {
    Point points[3];
    for (int i = path.elementCount() - 1; i >= 0; --i) {
        const platform::PathElement kind = path.elementAt(i, points);
        if (kind == platform::PathElement::curveTo)
            return points[2];
        if (kind != platform::PathElement::closePath)
            return points[0];
    }
    return {};
}

Ref<BezierPath> straightPath(Point from, Point to) {
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo(from);
    line->lineTo(to);
    return line;
}

// One LINE of the graphic in its line colour and dashes.
void appendLine(VLDGraphic& graphic, Point from, Point to, DXFOutput& output) {
    const Point a = output.dxfPoint(graphic, from);
    const Point b = output.dxfPoint(graphic, to);
    // The record takes its handle from the graphic's current tag, so the caller's scope must
    // already hold the handle meant for this line.
    const Ref<DXFLineEntity> line =
        platform::make<DXFLineEntity>(graphic, a.x, a.y, b.x, b.y, output.handleRegistry());
    dxfLoadLineColor(graphic, *line);
    dxfLoadLineType(graphic, *line, output);
    output.appendEntity(line);
}

// The path shortened under the graphic's arrowheads when its arrow is on.
Ref<BezierPath> relievedPath(const VLDGraphic& graphic, const Ref<BezierPath>& path) {
    const Ref<const VLDArrow> arrow = graphic.arrow();
    // Without an arrow, or with it switched off, the caller gets back the very path it passed in,
    // not a copy.
    return arrow && arrow->arrowIsOn() ? arrow->adjustReliefWithPath(path) : path;
}

// The text box the dimension line opens around: the text's rectangle grown by the void (twice it when
// the box is stroked); nothing when the text is not set into the line or leaves no gap.
std::optional<platform::Rect> textGap(const VLDDimension* text) {
    if (!text || text->annotationFormat() != VLDAnnotation::kFormatDimension || !(text->dimensionVoid() > 0))
        return std::nullopt;
    const platform::Rect box = text->exactEnclosingRect();
    if (!(box.size.width > 0 && box.size.height > 0))
        return std::nullopt;
    const Ref<const VLDGraphicStyle>& boxStyle = text->dimensionBoxStyle();
    const double grow = text->dimensionVoid() * (boxStyle && boxStyle->drawsLine() ? 2 : 1);
    // Negative insets enlarge the box on all four sides: with a void of 2 and a stroked box, a
    // text of 20 by 10 is grown by 4 each way to 28 by 18.
    return platform::insetRect(box, -grow, -grow);
}

// The dimension line from start to end, cut where crossed (a path the crossings are looked for on)
// passes the text box twice: the first piece with the graphic's own handle, the second with a fresh one.
void appendCutLine(VLDGraphic& graphic, Point start, Point end, const BezierPath& crossed,
                   const VLDDimension* text, DXFOutput& output, DXFEntityHandles& handles) {
    Point first;
    Point second;
    const std::optional<platform::Rect> gap = textGap(text);
    // Only two crossings give a piece on each side of the text: a line from 0 to 100 with a gap
    // from 40 to 60 becomes 0 to 40 and 60 to 100. With any other count, as when an end lies
    // inside the box, the line is written whole.
    if (gap && pathRectIntersections(crossed, &first, &second, *gap) == 2) {
        appendLine(graphic, start, first, output);
        handles.nextEntity();
        appendLine(graphic, second, end, output);
        return;
    }
    appendLine(graphic, start, end, output);
}

// The two witness lines, each with a fresh handle.
void appendWitnessLines(VLDFullDimension& dimension, DXFOutput& output, DXFEntityHandles& handles) {
    for (const Ref<BezierPath>& witness : {dimension.aRefPath(), dimension.bRefPath()}) {
        if (!witness || witness->elementCount() < 2)
            continue;
        // Taken only once the witness is known to be drawable, so a missing one uses up no handle.
        // Just the path's two ends count; the result is one straight LINE.
        handles.nextEntity();
        appendLine(dimension, firstPoint(*witness), lastPoint(*witness), output);
    }
}

void fullDimensionEntities(VLDFullDimension& dimension, DXFOutput& output) {
    const Ref<BezierPath> drawn = dimension.dimensionPathForDrawing();
    if (!drawn || drawn->elementCount() < 2)
        return;
    // The drawn path is first reduced to the straight line between its ends, so the shortening for
    // arrowheads works on that line and not on the original elements.
    const Ref<BezierPath> line = relievedPath(dimension, straightPath(firstPoint(*drawn), lastPoint(*drawn)));
    // Opened after the early return, so a dimension with nothing to draw asks for no handle here.
    DXFEntityHandles handles(dimension, output);
    appendCutLine(dimension, firstPoint(*line), lastPoint(*line), *line, dimension.dimension(), output,
                  handles);
    appendWitnessLines(dimension, output, handles);
}

// The dimension line consists of two separate strokes, one on each side, each running from a
// reference point to its arrow tail. Neither is shortened or cut around text, unlike the line of a
// full dimension.
void externalDimensionEntities(VLDExternalDimension& dimension, DXFOutput& output) {
    DXFEntityHandles handles(dimension, output);
    appendLine(dimension, dimension.aRefPoint(), dimension.aArrowTail(), output);
    handles.nextEntity();
    appendLine(dimension, dimension.bRefPoint(), dimension.bArrowTail(), output);
    appendWitnessLines(dimension, output, handles);
}

void autoLineEntities(VLDAutoLine& line, DXFOutput& output) {
    const Ref<BezierPath> path = line.bezPath();
    if (!path || path->elementCount() < 2)
        return;
    const Ref<BezierPath> relieved = relievedPath(line, path);
    DXFEntityHandles handles(line, output);
    // The line ends where the shortened path ends, but the text gap is looked for on the full
    // path. Only the two ends are written, so the result is straight whatever lies between them.
    appendCutLine(line, firstPoint(*relieved), lastPoint(*relieved), *path, line.dimension(), output,
                  handles);
}

void openPolyline(VLDGraphic& graphic, const Ref<BezierPath>& path, DXFOutput& output,
                  DXFEntityHandles& handles) {
    if (path && path->elementCount() >= 2)
        dxfLinearLWPolylineWithPath(graphic, *path, false, 0, output, handles);
}

// A centre or diameter dimension glued to a graphic whose outline holds the centre and not the hinge.
bool outlineCase(const VLDCenterDimension& dimension, VLDCenterDimension::Outline* found) {
    *found = dimension.outline();
    // The outline is handed back even when this returns false; centerDimensionEntities still needs
    // its graphic and centre then.
    return found->graphic && found->outlineCase;
}

void centerDimensionEntities(VLDCenterDimension& dimension, DXFOutput& output) {
    VLDCenterDimension::Outline found;
    const bool inside = outlineCase(dimension, &found);
    {
        // The inner block ends the scope before the centre mark is made, so dxfCenterMarkAtPoint
        // sees the dimension with its own tag restored.
        DXFEntityHandles handles(dimension, output);
        openPolyline(dimension, inside ? dimension.outlineLeaderPath(found) : dimension.bezPathForDrawing(),
                     output, handles);
    }
    // Asks only for a glued graphic, not for the outline case, so a dimension drawn with its
    // ordinary path also gets its mark.
    if (found.graphic)
        dxfCenterMarkAtPoint(dimension, found.center, dimension.centerMarkLength(), output);
}

// Outside the outline case this is a single polyline. In the outline case the leader comes first,
// followed by a temporary line for the diameter, which goes through the general graphic output.
void diameterDimensionEntities(VLDDiameterDimension& dimension, DXFOutput& output) {
    VLDCenterDimension::Outline found;
    if (!outlineCase(dimension, &found)) {
        DXFEntityHandles handles(dimension, output);
        openPolyline(dimension, dimension.bezPathForDrawing(), output, handles);
        return;
    }
    {
        DXFEntityHandles handles(dimension, output);
        openPolyline(dimension, dimension.outlineLeaderPath(found), output, handles);
    }
    // The diameter itself: a line across the outline through the centre, heads at both ends.
    Point intersect;
    // Fills intersect with one end of the diameter; the call after it finds the other end on the
    // far side of the centre.
    dimension.tipPointForGraphicCenter(found.center, found.hinge, found.path.get(), &intersect);
    const Point opposite =
        dimension.oppositePointForGraphicCenter(found.center, found.hinge, found.path.get());
    const Ref<VLDLine> across = platform::make<VLDLine>();
    across->loadNullProperties();
    if (const Ref<const VLDArrow> arrow = dimension.arrow()) {
        const Ref<VLDMutableArrow> heads = VLDMutableArrow::withArrow(*arrow);
        // Heads are forced on at both ends whatever the dimension's arrow says, and the
        // per-segment setting is cleared. The changes go into a mutable arrow made from the
        // dimension's.
        heads->setArrowAtFrontEnd(true);
        heads->setArrowAtBackEnd(true);
        heads->setArrowForEachSegment(false);
        across->setArrow(VLDArrow::withArrow(*heads));
    }
    across->setGraphicStyle(dimension.graphicStyle());
    across->setGraphicDocument(dimension.graphicDocument());
    // Must be set before the line is written: positions are converted through the graphic's layer,
    // and without one layerOf would fall back to the default layer and its scale.
    across->setGraphicLayer(dimension.graphicLayer());
    across->setBezPath(straightPath(intersect, opposite));
    dxfEntitiesWithGraphic(*across, output);
    across->setGraphicLayer(nullptr);
    across->setGraphicDocument(nullptr);
}

} // namespace

// The order of the tests matters. A diameter dimension is also a centre dimension, and an external
// one is also a full dimension, so the derived class has to be tried first or its base would claim
// it. True means the class was recognised, even if its path was missing and nothing was written;
// false means the graphic is none of these kinds.
bool dxfDimensionEntities(VLDGraphic& graphic, DXFOutput& output) {
    if (auto* diameter = dynamic_cast<VLDDiameterDimension*>(&graphic))
        diameterDimensionEntities(*diameter, output);
    else if (auto* center = dynamic_cast<VLDCenterDimension*>(&graphic))
        centerDimensionEntities(*center, output);
    else if (auto* external = dynamic_cast<VLDExternalDimension*>(&graphic))
        externalDimensionEntities(*external, output);
    else if (auto* full = dynamic_cast<VLDFullDimension*>(&graphic))
        fullDimensionEntities(*full, output);
    else if (auto* autoLine = dynamic_cast<VLDAutoLine*>(&graphic))
        autoLineEntities(*autoLine, output);
    else
        return false;
    return true;
}

void dxfArrowEntitiesWithHost(VLDGraphic& host, DXFOutput& output) {
    const Ref<const VLDArrow> arrow = host.arrow();
    auto* path = dynamic_cast<VLDBezier*>(&host);
    const Ref<const VLDGraphicStyle> hostStyle = host.graphicStyle();
    // All four are needed: an arrow that is switched on, a host that is a VLDBezier to supply the
    // path the heads sit on, and a style to derive theirs from.
    if (!arrow || !arrow->arrowIsOn() || !path || !hostStyle)
        return;
    const Ref<BezierPath> along = path->bezPathForArrows();
    if (!along || along->elementCount() < 2)
        return;
    // Each head is written as a path of its own in the heads' plain style: no gradient, hatch or image
    // fill of the host, and no dashes.
    for (const Ref<VLDBezier>& head : arrow->arrowsAsVLDBeziersForPath<VLDBezier>(*along, *hostStyle)) {
        const Ref<const VLDGraphicStyle> style = head->graphicStyle();
        if (!style || (!style->drawsFill() && !style->drawsLine()))
            return;
        // The head borrows the host's layer while it is written, so that its points go through the
        // same scale and mirroring as the host's line and meet it.
        head->setGraphicLayer(host.graphicLayer());
        dxfBezierEntitiesWithPath(*head, head->bezPath(), output);
        head->setGraphicLayer(nullptr);
    }
}
