#include "exchange/dxf/output/VLDGraphicDXF.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFEdgeBoundaryPath.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHatchEntity.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLTypeTable.h"
#include "exchange/dxf/model/DXFLWPolyLineEntity.h"
#include "exchange/dxf/model/DXFLineEntity.h"
#include "exchange/dxf/model/DXFSplineEntity.h"
#include "exchange/dxf/model/VLDNURB.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "exchange/dxf/output/VLDAnnotationDXF.h"
#include "exchange/dxf/output/VLDDimensionDXF.h"
#include "exchange/dxf/output/VLDGradientFillDXF.h"
#include "exchange/dxf/output/VLDGroupDXFOutput.h"
#include "exchange/dxf/output/VLDTextAreaDXF.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezPolar.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDBezWelding.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

bool finitePoint(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool finitePath(const BezierPath& path) {
    Point points[3];
    for (int i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i, points);
        const int count = kind == PathElement::curveTo ? 3 : kind == PathElement::closePath ? 0 : 1;
        for (int p = 0; p < count; ++p)
            if (!finitePoint(points[p]))
                return false;
    }
    return true;
}

bool finiteGraphic(const VLDGraphic& graphic) {
    if (const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic))
        if (const Ref<BezierPath> path = bezier->bezPath(); path && !finitePath(*path))
            return false;
    const platform::Rect bounds = graphic.hiddenBounds();
    return finitePoint(bounds.origin) && std::isfinite(bounds.size.width) &&
           std::isfinite(bounds.size.height);
}

// The element index where the subpath that starts at index ends: its close, the next move or the end.
int subpathEnd(const BezierPath& path, int index) {
    int end = index + 1;
    while (end < path.elementCount()) {
        const PathElement kind = path.elementAt(end);
        if (kind == PathElement::moveTo || kind == PathElement::closePath)
            break;
        ++end;
    }
    return end;
}

bool straightSubpath(const BezierPath& path, int index, int end) {
    for (int i = index + 1; i < end; ++i)
        if (path.elementAt(i) == PathElement::curveTo && !VLDBezSegment(&path, i - 1).isLinear())
            return false;
    return true;
}

// The subpath from the move at index through its close (when it has one) as a path of its own.
Ref<BezierPath> subpathCopy(const BezierPath& path, int index) {
    const Ref<BezierPath> copy = BezierPath::path();
    Point points[3];
    for (int i = index; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i, points);
        if (i > index && kind == PathElement::moveTo)
            break;
        copy->appendElement(kind, points);
        if (kind == PathElement::closePath)
            break;
    }
    return copy;
}

bool drawsStroke(const VLDGraphic& graphic) {
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    return style && style->drawsLine();
}

// The HATCH of the graphic's fill; null for none (an image pattern alone, a solid fill without colour).
Ref<DXFHatchEntity> hatchForGraphic(VLDGraphic& graphic, DXFOutput& output) {
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    if (!style || output.oldEntitiesOnly())
        return nullptr;
    const bool pattern = graphic.patternIsOn();
    const bool gradient = graphic.gradientFillIsOn();
    if (!pattern && !gradient && style->drawsFill()) {
        if (!style->fillColor())
            return nullptr;
        return platform::make<DXFHatchEntity>(graphic, style->fillColor(), style->vldWindingRule(),
                                              output.handleRegistry());
    }
    if (!pattern && gradient) {
        const Ref<const VLDGradientFill> fill = graphic.gradientFill();
        if (!fill)
            return nullptr;
        const Ref<DXFHatchEntity> hatch = platform::make<DXFHatchEntity>(
            graphic, nullptr, style->vldWindingRule(), output.handleRegistry());
        loadDXFHatch(*fill, *hatch, output.layerOf(graphic));
        return hatch;
    }
    if (graphic.hatchIsOn())
        if (const Ref<const VLDHatch> hatch = graphic.graphicHatch())
            return platform::make<DXFHatchEntity>(graphic, *hatch, style->vldWindingRule(), Point{0, 0},
                                                  output.handleRegistry());
    return nullptr;
}

// The path rule: the outline entity itself bounds the fill.
void bezLoadBoundaries(DXFHatchEntity& hatch, const DXFEntity& outline) {
    if (const auto* polyline = dynamic_cast<const DXFLWPolyLineEntity*>(&outline))
        hatch.addBoundary(platform::make<DXFEdgeBoundaryPath>(*polyline));
    else if (const auto* spline = dynamic_cast<const DXFSplineEntity*>(&outline))
        hatch.addBoundary(platform::make<DXFEdgeBoundaryPath>(*spline));
}

void dxfBezierEntities(VLDBezier& bezier, DXFOutput& output) {
    Ref<BezierPath> path = bezier.bezPathForDrawing();
    if (!path || path->elementCount() < 2)
        return;
    // The heads are the arrow's own entities; the line stops under them as it does on the canvas.
    if (const Ref<const VLDArrow> arrow = bezier.arrow(); arrow && arrow->arrowIsOn())
        path = arrow->adjustReliefWithPath(path);
    dxfBezierEntitiesWithPath(bezier, path, output);
}

} // namespace

void dxfLoadLineColor(const VLDGraphic& graphic, DXFEntity& entity) {
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    if (style && style->drawsLine() && style->lineColor())
        entity.setDXFColor(DXFColor::withNSColor(*style->lineColor()));
}

void dxfLoadLineType(const VLDGraphic& graphic, DXFEntity& entity, const DXFOutput& output) {
    const Ref<const VLDDashPattern> dashes = graphic.dashPattern();
    if (!dashes || !dashes->dash() || !output.lineTypeTable())
        return;
    if (DXFLType* lineType = output.lineTypeTable()->lineTypeWithVLDDash(*dashes))
        entity.setNameAndLineType(Ref<DXFLType>::retaining(lineType));
}

void dxfEntityLoadHatch(VLDGraphic& graphic, DXFEntity* outline, DXFOutput& output,
                        DXFEntityHandles& handles) {
    if (outline)
        dxfLoadLineColor(graphic, *outline);
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    if (!outline || !style || !(graphic.graphicIsOpaque() || style->drawsFill()))
        return;
    handles.nextEntity();
    const Ref<DXFHatchEntity> hatch = hatchForGraphic(graphic, output);
    if (!hatch)
        return;
    // Only an outline that is written can own the hatch; a fill-only shape's HATCH stands alone.
    if (style->drawsLine())
        if (const std::optional<std::uint64_t> handle = outline->entityHandle())
            hatch->setAssociatedTagString(DXFIntegerLinePair::hexString(*handle));
    if (DXFHandleLinePair* own = hatch->handleEntity())
        outline->addReactor(Ref<DXFHandleLinePair>::retaining(own));
    if (!dxfShapeLoadBoundaries(graphic, *hatch, *outline, output))
        bezLoadBoundaries(*hatch, *outline);
    output.appendEntity(hatch);
}

void dxfFinishOutlineEntity(VLDGraphic& graphic, Ref<DXFEntity> outline, DXFOutput& output,
                            DXFEntityHandles& handles) {
    if (!outline)
        return;
    dxfLoadLineType(graphic, *outline, output);
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    const bool stroked = drawsStroke(graphic);
    const bool behind = style && style->strokePosition() == kStrokePositionBack;
    if (stroked && behind)
        output.appendEntity(outline);
    dxfEntityLoadHatch(graphic, outline.get(), output, handles);
    if (stroked && !behind)
        output.appendEntity(outline);
}

void dxfLinearLWPolylineWithPath(VLDGraphic& graphic, const BezierPath& path, bool closed, int index,
                                 DXFOutput& output, DXFEntityHandles& handles) {
    if (path.elementAt(index) != PathElement::moveTo || index + 1 >= path.elementCount())
        return;
    std::vector<double> xs;
    std::vector<double> ys;
    Point points[3];
    for (int i = index; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i, points);
        if ((i > index && kind == PathElement::moveTo) || kind == PathElement::closePath)
            break;
        const Point dxf = output.dxfPoint(graphic, kind == PathElement::curveTo ? points[2] : points[0]);
        xs.push_back(dxf.x);
        ys.push_back(dxf.y);
    }
    if (xs.size() < 2)
        return;
    dxfFinishOutlineEntity(graphic,
                           platform::make<DXFLWPolyLineEntity>(graphic, std::move(xs), std::move(ys), closed,
                                                               output.handleRegistry()),
                           output, handles);
}

void dxfSplineWithPath(VLDGraphic& graphic, const BezierPath& path, int index, DXFOutput& output,
                       DXFEntityHandles& handles) {
    Ref<BezierPath> subpath = subpathCopy(path, index);
    if (anyRedundantPoints(*subpath)) {
        subpath = cleanRedundantPoints(*subpath);
        if (!subpath)
            return;
    }
    // A spline is all curves: its straight pieces become straight cubics.
    if (anyLineToElements(*subpath))
        subpath = promoteToCurved(subpath);
    if (subpath->elementCount() < 2 || subpath->elementAt(0) != PathElement::moveTo)
        return;
    std::vector<Point> ends;
    std::vector<Point> c1;
    std::vector<Point> c2;
    Point points[3];
    Point previous;
    for (int i = 0; i < subpath->elementCount(); ++i) {
        const PathElement kind = subpath->elementAt(i, points);
        if ((i > 0 && kind == PathElement::moveTo) || kind == PathElement::closePath)
            break;
        const Point end = kind == PathElement::curveTo ? points[2] : points[0];
        const Point first = kind == PathElement::curveTo  ? points[0]
                            : kind == PathElement::lineTo ? previous
                                                          : end;
        const Point second = kind == PathElement::curveTo ? points[1] : end;
        ends.push_back(output.dxfPoint(graphic, end));
        c1.push_back(output.dxfPoint(graphic, first));
        c2.push_back(output.dxfPoint(graphic, second));
        previous = end;
    }
    if (ends.size() < 2)
        return;
    const Ref<VLDNURB> nurb = VLDNURB::nurbWithPathPoints(ends, c1, c2);
    if (!nurb)
        return;
    dxfFinishOutlineEntity(graphic, platform::make<DXFSplineEntity>(graphic, nurb, output.handleRegistry()),
                           output, handles);
}

void dxfBezierEntitiesWithPath(VLDGraphic& graphic, const Ref<BezierPath>& given, DXFOutput& output) {
    if (!given || given->elementCount() < 2 || given->elementAt(0) != PathElement::moveTo)
        return;
    const Ref<BezierPath> path = output.oldEntitiesOnly() ? given->flattenedPath() : given;
    DXFEntityHandles handles(graphic, output);
    bool first = true;
    for (int index = 0; index < path->elementCount();) {
        const int end = subpathEnd(*path, index);
        if (path->elementAt(index) == PathElement::moveTo && end > index + 1) {
            if (!first)
                handles.nextEntity();
            first = false;
            const bool closed = end < path->elementCount() && path->elementAt(end) == PathElement::closePath;
            if (straightSubpath(*path, index, end))
                dxfLinearLWPolylineWithPath(graphic, *path, closed, index, output, handles);
            else
                dxfSplineWithPath(graphic, *path, index, output, handles);
        }
        index = end < path->elementCount() && path->elementAt(end) == PathElement::closePath ? end + 1 : end;
    }
}

void dxfCenterMarkAtPoint(VLDGraphic& graphic, Point centre, double length, DXFOutput& output) {
    const double x = centre.x;
    const double y = centre.y;
    const double l = length;
    const std::pair<Point, Point> arms[] = {
        {{x - l, y}, {x - l / 2, y}}, {{x - l / 4, y}, {x + l / 4, y}}, {{x + l / 2, y}, {x + l, y}},
        {{x, y - l}, {x, y - l / 2}}, {{x, y - l / 4}, {x, y + l / 4}}, {{x, y + l / 2}, {x, y + l}},
    };
    DXFEntityHandles handles(graphic, output);
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    for (const auto& [from, to] : arms) {
        handles.nextEntity();
        const Point a = output.dxfPoint(graphic, from);
        const Point b = output.dxfPoint(graphic, to);
        const Ref<DXFLineEntity> line =
            platform::make<DXFLineEntity>(graphic, a.x, a.y, b.x, b.y, output.handleRegistry());
        // The mark is drawn in the line colour whether or not the graphic's own line shows.
        if (style && style->lineColor())
            line->setDXFColor(DXFColor::withNSColor(*style->lineColor()));
        output.appendEntity(line);
    }
}

void dxfEntitiesWithGraphic(VLDGraphic& graphic, DXFOutput& output) {
    if (auto* group = dynamic_cast<VLDGroup*>(&graphic)) {
        dxfGroupEntities(*group, output);
        return;
    }
    if (!finiteGraphic(graphic))
        return;
    if (auto* text = dynamic_cast<VLDTextArea*>(&graphic)) {
        dxfTextAreaEntities(*text, output);
        return;
    }
    if (!dxfDimensionEntities(graphic, output) && !dxfShapeEntities(graphic, output)) {
        if (auto* bezier = dynamic_cast<VLDBezier*>(&graphic))
            dxfBezierEntities(*bezier, output);
    }
    // The heads right after what they end, so a group lists them with their member.
    dxfArrowEntitiesWithHost(graphic, output);
}

void dxfLayerGraphicEntities(VLDGraphic& graphic, DXFOutput& output) {
    dxfEntitiesWithGraphic(graphic, output);
    if (!finiteGraphic(graphic))
        return;
    // An annotation follows its host's entities; a group member's is not written.
    if (auto* bezier = dynamic_cast<VLDBezier*>(&graphic))
        dxfHostAnnotationEntities(*bezier, output);
}
