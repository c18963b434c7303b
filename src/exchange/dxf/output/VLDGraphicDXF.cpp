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
#include "exchange/dxf/output/DXFSolidFill.h"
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
#include "model/VLDJoin.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <optional>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// A cubic whose two ends meet its chord at angles this far apart (radians) is no circular arc.
constexpr double kArcAngleSlack = 1e-4;
// Handles this share of the chord off an arc's are no arc's; the reader's arcs are exact far below it.
constexpr double kArcSlack = 1e-4;
// One cubic draws at most a half turn of a circle faithfully.
constexpr double kMostArcHalfTurn = 1.5707963267948966 + 1e-6;
// Bulges below this draw no visible arc; the reader takes them as straight.
constexpr double kLeastBulge = 0.001;
// A closing vertex this close to the first repeats it.
constexpr double kRepeatedVertex = 1e-9;

bool finiteGraphic(const VLDGraphic& graphic) {
    if (const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic))
        if (const Ref<BezierPath> path = bezier->bezPath(); path && !path->hasOnlyFinitePoints())
            return false;
    return platform::isFinite(graphic.hiddenBounds());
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

// The bulge of the circular arc a cubic draws, its points in DXF coordinates (y upward, so a positive
// bulge turns counter-clockwise); none when the cubic is no such arc. An arc read from a bulge comes back
// as cubics of at most a quarter turn, their handles a fixed share of the radius.
std::optional<double> arcBulge(Point p0, Point c1, Point c2, Point p3) {
    const Point chord = p3 - p0;
    const Point leaving = c1 - p0;
    const Point arriving = p3 - c2;
    const double length = platform::length(chord);
    if (!(length > 0) || !(platform::length(leaving) > 0) || !(platform::length(arriving) > 0))
        return std::nullopt;
    // An arc meets its chord at half its turn, at both ends alike.
    const double half = std::atan2(platform::cross(leaving, chord), platform::dot(leaving, chord));
    const double halfAtEnd = std::atan2(platform::cross(chord, arriving), platform::dot(chord, arriving));
    if (std::fabs(half - halfAtEnd) > kArcAngleSlack || std::fabs(half) > kMostArcHalfTurn)
        return std::nullopt;
    const double radius = length / (2 * std::sin(std::fabs(half)));
    const double handle = 4.0 / 3.0 * std::tan(std::fabs(half) / 2) * radius;
    if (std::fabs(platform::length(leaving) - handle) > kArcSlack * length ||
        std::fabs(platform::length(arriving) - handle) > kArcSlack * length)
        return std::nullopt;
    return std::tan(half / 2);
}

// The bulge of each vertex's segment when every piece of the subpath is straight or a circular arc;
// none when a curve is neither, so that it is written as a spline.
std::optional<std::vector<double>> subpathBulges(const VLDGraphic& graphic, const BezierPath& path, int index,
                                                 int end, const DXFOutput& output) {
    std::vector<double> bulges;
    Point points[3];
    path.elementAt(index, points);
    Point previous = points[0];
    for (int i = index + 1; i < end; ++i) {
        const PathElement kind = path.elementAt(i, points);
        double bulge = 0;
        if (kind == PathElement::curveTo && !VLDBezSegment(&path, i - 1).isLinear()) {
            const std::optional<double> arc =
                arcBulge(output.dxfPoint(graphic, previous), output.dxfPoint(graphic, points[0]),
                         output.dxfPoint(graphic, points[1]), output.dxfPoint(graphic, points[2]));
            if (!arc)
                return std::nullopt;
            bulge = std::fabs(*arc) < kLeastBulge ? 0 : *arc;
        }
        bulges.push_back(bulge);
        previous = kind == PathElement::curveTo ? points[2] : points[0];
    }
    return bulges;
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

namespace {

// Graphics of one style share its colour object, and an entity's colour is only read once made: each thread
// hands out its last colour again while the graphics' colour is the same, rather than one for every entity of
// a large export.
Ref<DXFColor> exportLineColor(const Ref<const platform::Color>& line) {
    thread_local Ref<const platform::Color> from;
    thread_local Ref<DXFColor> made;
    if (!made || from != line) {
        from = line;
        made = DXFColor::withNSColor(*line);
    }
    return made;
}

} // namespace

void dxfLoadLineColor(const VLDGraphic& graphic, DXFEntity& entity) {
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    if (style && style->drawsLine() && style->lineColor())
        entity.setDXFColor(exportLineColor(style->lineColor()));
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
    // R12 has no HATCH: a solid fill goes as SOLID pieces.
    if (output.oldEntitiesOnly()) {
        dxfAppendSolidFill(graphic, output);
        return;
    }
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

namespace {

// The LWPOLYLINE of the subpath that starts at the move at index, its arcs as bulges when bulges are
// given; null for an index that is no move or a move with nothing after it.
Ref<DXFEntity> lwpolylineOfSubpath(VLDGraphic& graphic, const BezierPath& path, bool closed, int index,
                                   const std::vector<double>* bulges, DXFOutput& output) {
    if (path.elementAt(index) != PathElement::moveTo || index + 1 >= path.elementCount())
        return nullptr;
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
    std::vector<double> vertexBulges;
    if (bulges) {
        // The bulge of the piece that ends at vertex i + 1 belongs to vertex i.
        vertexBulges = *bulges;
        vertexBulges.resize(xs.size(), 0);
        // A closed outline that comes back onto its start says so by its flag, not by a repeated vertex.
        if (closed && xs.size() > 2 && std::fabs(xs.back() - xs.front()) < kRepeatedVertex &&
            std::fabs(ys.back() - ys.front()) < kRepeatedVertex) {
            xs.pop_back();
            ys.pop_back();
            vertexBulges.pop_back();
        }
    }
    if (xs.size() < 2)
        return nullptr;
    const Ref<DXFLWPolyLineEntity> polyline = platform::make<DXFLWPolyLineEntity>(
        graphic, std::move(xs), std::move(ys), closed, output.handleRegistry());
    if (bulges)
        polyline->setVertexBulges(vertexBulges);
    return polyline;
}

Ref<DXFEntity> splineOfSubpath(VLDGraphic& graphic, const BezierPath& path, int index, DXFOutput& output) {
    Ref<BezierPath> subpath = subpathCopy(path, index);
    if (anyRedundantPoints(*subpath)) {
        subpath = cleanRedundantPoints(*subpath);
        if (!subpath)
            return nullptr;
    }
    // A spline is all curves: its straight pieces become straight cubics.
    if (anyLineToElements(*subpath))
        subpath = promoteToCurved(subpath);
    if (subpath->elementCount() < 2 || subpath->elementAt(0) != PathElement::moveTo)
        return nullptr;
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
        return nullptr;
    const Ref<VLDNURB> nurb = VLDNURB::nurbWithPathPoints(ends, c1, c2);
    if (!nurb)
        return nullptr;
    return platform::make<DXFSplineEntity>(graphic, nurb, output.handleRegistry());
}

// The outlines of one graphic's subpaths and their one fill: a HATCH with a boundary for each outline,
// so that the inner outlines cut holes as they do on the canvas.
void finishOutlineEntities(VLDGraphic& graphic, const std::vector<Ref<DXFEntity>>& outlines,
                           DXFOutput& output, DXFEntityHandles& handles) {
    if (outlines.empty())
        return;
    if (outlines.size() == 1) {
        dxfFinishOutlineEntity(graphic, outlines.front(), output, handles);
        return;
    }
    for (const Ref<DXFEntity>& outline : outlines) {
        dxfLoadLineType(graphic, *outline, output);
        dxfLoadLineColor(graphic, *outline);
    }
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    const bool stroked = drawsStroke(graphic);
    const bool behind = style && style->strokePosition() == kStrokePositionBack;
    if (stroked && behind)
        for (const Ref<DXFEntity>& outline : outlines)
            output.appendEntity(outline);
    if (style && (graphic.graphicIsOpaque() || style->drawsFill()) && output.oldEntitiesOnly()) {
        dxfAppendSolidFill(graphic, output);
    } else if (style && (graphic.graphicIsOpaque() || style->drawsFill())) {
        handles.nextEntity();
        // The HATCH bounded by several outlines is associated with none of them.
        if (const Ref<DXFHatchEntity> hatch = hatchForGraphic(graphic, output)) {
            for (const Ref<DXFEntity>& outline : outlines)
                bezLoadBoundaries(*hatch, *outline);
            output.appendEntity(hatch);
        }
    }
    if (stroked && !behind)
        for (const Ref<DXFEntity>& outline : outlines)
            output.appendEntity(outline);
}

} // namespace

void dxfLinearLWPolylineWithPath(VLDGraphic& graphic, const BezierPath& path, bool closed, int index,
                                 DXFOutput& output, DXFEntityHandles& handles) {
    dxfFinishOutlineEntity(graphic, lwpolylineOfSubpath(graphic, path, closed, index, nullptr, output),
                           output, handles);
}

void dxfSplineWithPath(VLDGraphic& graphic, const BezierPath& path, int index, DXFOutput& output,
                       DXFEntityHandles& handles) {
    dxfFinishOutlineEntity(graphic, splineOfSubpath(graphic, path, index, output), output, handles);
}

void dxfBezierEntitiesWithPath(VLDGraphic& graphic, const Ref<BezierPath>& given, DXFOutput& output) {
    if (!given || given->elementCount() < 2 || given->elementAt(0) != PathElement::moveTo)
        return;
    const Ref<BezierPath> path = output.oldEntitiesOnly() ? given->flattenedPath() : given;
    DXFEntityHandles handles(graphic, output);
    std::vector<Ref<DXFEntity>> outlines;
    bool first = true;
    for (int index = 0; index < path->elementCount();) {
        const int end = subpathEnd(*path, index);
        if (path->elementAt(index) == PathElement::moveTo && end > index + 1) {
            if (!first)
                handles.nextEntity();
            first = false;
            const bool closed = end < path->elementCount() && path->elementAt(end) == PathElement::closePath;
            // Straight pieces and circular arcs make a polyline, as a CAD program draws them; any other
            // curve a spline.
            Ref<DXFEntity> outline;
            if (straightSubpath(*path, index, end))
                outline = lwpolylineOfSubpath(graphic, *path, closed, index, nullptr, output);
            else if (const std::optional<std::vector<double>> bulges =
                         subpathBulges(graphic, *path, index, end, output))
                outline = lwpolylineOfSubpath(graphic, *path, closed, index, &*bulges, output);
            else
                outline = splineOfSubpath(graphic, *path, index, output);
            if (outline)
                outlines.push_back(std::move(outline));
        }
        index = end < path->elementCount() && path->elementAt(end) == PathElement::closePath ? end + 1 : end;
    }
    finishOutlineEntities(graphic, outlines, output, handles);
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
    // A join is drawn as one path in its lead's style: written so, its inner outlines stay holes.
    if (auto* join = dynamic_cast<VLDJoin*>(&graphic)) {
        if (finiteGraphic(graphic))
            dxfBezierEntitiesWithPath(*join, join->bezPathForDrawing(), output);
        return;
    }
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
