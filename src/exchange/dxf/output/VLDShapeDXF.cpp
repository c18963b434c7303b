// The shapes whose geometry DXF has an exact entity for: lines, circles, ovals and arcs, and the spiral
// written as one spline of its own path.
#include "exchange/dxf/output/VLDGraphicDXF.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFBoundaryPath.h"
#include "exchange/dxf/model/DXFCircleEntity.h"
#include "exchange/dxf/model/DXFEdgeBoundaryPath.h"
#include "exchange/dxf/model/DXFEllipseEntity.h"
#include "exchange/dxf/model/DXFHatchEntity.h"
#include "exchange/dxf/model/DXFLineEntity.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "foundation/PlaneGeometry.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDPie.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedOval.h"
#include "shapes/VLDSpiral.h"
#include "shapes/chart/VLDPatternTicker.h"
#include "shapes/chart/VLDRectGraphic.h"
#include "shapes/parametric/VLDCorner.h"
#include "shapes/parametric/VLDMathRotRect.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

constexpr double kPi = std::numbers::pi;
// Axis factors this close to 1 draw a circle: the arc is written circular with a level axis.
constexpr double kCircularAxes = 0.01;
// A corner this close to full smoothness, with both sides above the least, is written as an ellipse.
constexpr double kQuarterEllipseSmoothness = 0.004;
constexpr double kSmallestCornerSide = 0.005;
// The knobs of a rotated rectangle in the middle of its right and its top side.
constexpr std::int64_t kRightMiddleKnob = 5;
constexpr std::int64_t kTopMiddleKnob = 2;

// An entity that is no closed outline: the line colour and line type, appended as it is.
void appendOpenEntity(const VLDGraphic& graphic, Ref<DXFEntity> entity, DXFOutput& output) {
    if (!entity)
        return;
    dxfLoadLineColor(graphic, *entity);
    dxfLoadLineType(graphic, *entity, output);
    output.appendEntity(std::move(entity));
}

Ref<DXFLineEntity> lineEntity(VLDGraphic& graphic, Point from, Point to, DXFOutput& output) {
    const Point a = output.dxfPoint(graphic, from);
    const Point b = output.dxfPoint(graphic, to);
    return platform::make<DXFLineEntity>(graphic, a.x, a.y, b.x, b.y, output.handleRegistry());
}

void lineEntities(VLDLine& line, DXFOutput& output) {
    Ref<BezierPath> path = line.bezPath();
    if (path)
        if (const Ref<const VLDArrow> arrow = line.arrow(); arrow && arrow->arrowIsOn())
            path = arrow->adjustReliefWithPath(path);
    Point first[3];
    Point second[3];
    if (!path || path->elementCount() < 2 || path->elementAt(0, first) != PathElement::moveTo ||
        path->elementAt(1, second) != PathElement::lineTo)
        return;
    DXFEntityHandles handles(line, output);
    // Written whatever the style: a line is its geometry even where its stroke is off.
    appendOpenEntity(line, lineEntity(line, first[0], second[0], output), output);
}

// A tick pattern line is its ticks: one line entity each, the line between them not drawn.
void tickEntities(VLDPatternTicker& ticker, DXFOutput& output) {
    const Ref<BezierPath> ticks = ticker.bezPathForDrawing();
    DXFEntityHandles handles(ticker, output);
    bool first = true;
    Point from[3];
    Point to[3];
    for (int i = 0; i + 1 < ticks->elementCount(); ++i) {
        if (ticks->elementAt(i, from) != PathElement::moveTo ||
            ticks->elementAt(i + 1, to) != PathElement::lineTo)
            continue;
        if (!first)
            handles.nextEntity();
        first = false;
        appendOpenEntity(ticker, lineEntity(ticker, from[0], to[0], output), output);
    }
}

void circleEntities(VLDCircle& circle, DXFOutput& output) {
    const platform::Rect bounds = circle.hiddenBounds();
    const double w = bounds.size.width;
    const Point centre = output.dxfPoint(circle, {bounds.origin.x + w / 2, bounds.origin.y + w / 2});
    DXFEntityHandles handles(circle, output);
    dxfFinishOutlineEntity(circle,
                           platform::make<DXFCircleEntity>(circle, centre.x, centre.y,
                                                           output.dxfLength(circle, w / 2),
                                                           output.handleRegistry()),
                           output, handles);
}

void ovalEntities(VLDOval& oval, DXFOutput& output) {
    const platform::Rect bounds = oval.hiddenBounds();
    const double w = bounds.size.width;
    const double h = bounds.size.height;
    if (!(w > 0) || !(h > 0))
        return;
    const Point centre = output.dxfPoint(oval, {bounds.origin.x + w / 2, bounds.origin.y + h / 2});
    const bool wide = w >= h;
    const double ratio = wide ? h / w : w / h;
    const Point major =
        wide ? Point{output.dxfLength(oval, w / 2), 0} : Point{0, output.dxfLength(oval, h / 2)};
    DXFEntityHandles handles(oval, output);
    dxfFinishOutlineEntity(oval,
                           platform::make<DXFEllipseEntity>(oval, centre.x, centre.y, major.x, major.y, ratio,
                                                            0, 2 * kPi, output.handleRegistry()),
                           output, handles);
}

void rotatedOvalEntities(VLDRotatedOval& oval, DXFOutput& output) {
    const double a = oval.widthRotatedRect() / 2;
    const double b = oval.heightRotatedRect() / 2;
    if (!(a > 0) || !(b > 0))
        return;
    const bool wide = a > b;
    const Point centre = output.dxfPoint(oval, oval.centerRotatedRect());
    const Point axis = output.dxfPoint(oval, oval.pointForKnob(wide ? kRightMiddleKnob : kTopMiddleKnob));
    DXFEntityHandles handles(oval, output);
    dxfFinishOutlineEntity(oval,
                           platform::make<DXFEllipseEntity>(oval, centre.x, centre.y, axis.x - centre.x,
                                                            axis.y - centre.y, wide ? b / a : a / b, 0,
                                                            2 * kPi, output.handleRegistry()),
                           output, handles);
}

Ref<DXFEllipseEntity> arcEllipse(VLDArc& arc, DXFOutput& output) {
    const Point centre = output.dxfPoint(arc, arc.centerArc());
    const double r = arc.radiusArc();
    const Point axes = arc.axesArc();
    double theta = 0;
    double rotation = 0;
    double ratio = 1;
    double length = r;
    const bool nearlyCircular =
        std::fabs(1 - axes.x) < kCircularAxes && std::fabs(1 - axes.y) < kCircularAxes;
    // A nearly circular arc is drawn turned by its orientation, its angles measured from its turned axis:
    // written with a level axis it would come out turned back. Only an exact circle ignores it.
    if (nearlyCircular && !arc.isCircularArc())
        theta = output.dxfAngle(arc, arc.orientationArc());
    if (!nearlyCircular) {
        theta = output.dxfAngle(arc, arc.orientationArc());
        if (axes.x > axes.y) {
            ratio = axes.y / axes.x;
            length = r * axes.x;
        } else {
            theta = normalizedAngle(theta + kPi / 2);
            rotation = -kPi / 2;
            ratio = axes.x / axes.y;
            length = r * axes.y;
        }
    }
    if (!(ratio > 0) || !(length > 0))
        return nullptr;
    const bool clockwise = output.dxfClockwise(arc, arc.clockwiseArc());
    const double a0 = output.dxfAngle(arc, clockwise ? arc.startAngleArc() : arc.endAngleArc());
    const double a1 = output.dxfAngle(arc, clockwise ? arc.endAngleArc() : arc.startAngleArc());
    // The layer's angle conversion already mirrors a leftward x; turning the parameters by a further pi
    // would write the arc on the far side of its centre.
    const double start = normalizedAngle(a0 + rotation);
    const double end = normalizedAngle(a1 + rotation);
    return platform::make<DXFEllipseEntity>(
        arc, centre.x, centre.y, output.dxfLength(arc, std::cos(theta) * length),
        output.dxfLength(arc, std::sin(theta) * length), ratio, start, end, output.handleRegistry());
}

void arcEntities(VLDArc& arc, DXFOutput& output) {
    DXFEntityHandles handles(arc, output);
    appendOpenEntity(arc, arcEllipse(arc, output), output);
}

// The pie's arc and its two radii; a pie writes no fill.
void pieEntities(VLDPie& pie, DXFOutput& output) {
    DXFEntityHandles handles(pie, output);
    appendOpenEntity(pie, arcEllipse(pie, output), output);
    handles.nextEntity();
    appendOpenEntity(pie, lineEntity(pie, pie.centerArc(), pie.startKnobPoint(), output), output);
    handles.nextEntity();
    appendOpenEntity(pie, lineEntity(pie, pie.centerArc(), pie.endKnob(), output), output);
}

// A path shape written as one spline of its path with every line made a straight cubic, the graphic's
// own path put back afterwards.
void splineOfOwnPath(VLDBezier& shape, DXFOutput& output) {
    const Ref<BezierPath> kept = shape.bezPath();
    if (!kept)
        return;
    shape.setBezPath(kept->copy());
    VLDBezierLineForms::newBezFromOldLines(shape);
    const Ref<BezierPath> curved = shape.bezPath();
    {
        DXFEntityHandles handles(shape, output);
        if (curved && curved->elementCount() >= 2)
            dxfSplineWithPath(shape, *curved, 0, output, handles);
    }
    shape.setBezPath(kept);
}

// A corner of full smoothness, unframed and not flat, is a quarter of the ellipse about knob 3: an
// ELLIPSE arc with the line type but no colour. Any other is the spline of its path.
void cornerEntities(VLDCorner& corner, DXFOutput& output) {
    const double w = corner.widthRotatedRect(), h = corner.heightRotatedRect();
    const bool quarterEllipse = std::fabs(corner.yShiftExpMath() - 1) < kQuarterEllipseSmoothness &&
                                h > kSmallestCornerSide && w > kSmallestCornerSide && !corner.frameCorner();
    if (corner.frameCorner()) {
        splineOfOwnPath(corner, output);
        return;
    }
    if (!quarterEllipse) {
        const Ref<BezierPath> path = corner.bezPath();
        DXFEntityHandles handles(corner, output);
        if (path && path->elementCount() >= 2)
            dxfSplineWithPath(corner, *path, 0, output, handles);
        return;
    }
    const Point centre = output.dxfPoint(corner, corner.pointForKnob(3));
    const bool clockwise = output.dxfClockwise(corner, true);
    double theta = output.dxfAngle(corner, corner.angleRotatedRect());
    const double s0 = output.dxfAngle(corner, clockwise ? kPi / 2 : kPi);
    const double e0 = output.dxfAngle(corner, clockwise ? kPi : kPi / 2);
    double rotation = 0, ratio = h / w, length = w;
    if (!(w > h)) {
        theta = normalizedAngle(theta + kPi / 2);
        rotation = -kPi / 2;
        ratio = w / h;
        length = h;
    }
    DXFEntityHandles handles(corner, output);
    Ref<DXFEntity> ellipse = platform::make<DXFEllipseEntity>(
        corner, centre.x, centre.y, output.dxfLength(corner, std::cos(theta) * length),
        output.dxfLength(corner, std::sin(theta) * length), ratio, normalizedAngle(s0 + rotation),
        normalizedAngle(e0 + rotation), output.handleRegistry());
    dxfLoadLineType(corner, *ellipse, output);
    output.appendEntity(std::move(ellipse));
}

// The pixel-size flag of a shape's own boundary: kept for solid and gradient fills, dropped for hatches.
void markBoundaryFill(const VLDGraphic& graphic, DXFBoundaryPath& boundary) {
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    const bool pattern = graphic.patternIsOn();
    if (!pattern && ((style && style->drawsFill()) || graphic.gradientFillIsOn()))
        boundary.setShouldDo47(true);
    else if (graphic.hatchIsOn())
        boundary.setShouldDo47(false);
}

} // namespace

bool dxfShapeEntities(VLDGraphic& graphic, DXFOutput& output) {
    if (auto* ticker = dynamic_cast<VLDPatternTicker*>(&graphic)) {
        tickEntities(*ticker, output);
        return true;
    }
    if (auto* line = dynamic_cast<VLDLine*>(&graphic)) {
        lineEntities(*line, output);
        return true;
    }
    if (auto* circle = dynamic_cast<VLDCircle*>(&graphic)) {
        circleEntities(*circle, output);
        return true;
    }
    // R12 has no ELLIPSE: the other shapes are written as their flattened paths.
    if (output.oldEntitiesOnly())
        return false;
    if (auto* oval = dynamic_cast<VLDOval*>(&graphic)) {
        ovalEntities(*oval, output);
        return true;
    }
    // The corner and the function curves are rotated ovals only by their frame: their outline is a curve.
    if (auto* corner = dynamic_cast<VLDCorner*>(&graphic)) {
        cornerEntities(*corner, output);
        return true;
    }
    if (auto* curve = dynamic_cast<VLDMathRotRect*>(&graphic)) {
        splineOfOwnPath(*curve, output);
        return true;
    }
    if (auto* rotated = dynamic_cast<VLDRotatedOval*>(&graphic)) {
        rotatedOvalEntities(*rotated, output);
        return true;
    }
    if (auto* spiral = dynamic_cast<VLDSpiral*>(&graphic)) {
        splineOfOwnPath(*spiral, output);
        return true;
    }
    if (auto* pie = dynamic_cast<VLDPie*>(&graphic)) {
        pieEntities(*pie, output);
        return true;
    }
    if (auto* arc = dynamic_cast<VLDArc*>(&graphic)) {
        arcEntities(*arc, output);
        return true;
    }
    return false;
}

bool dxfShapeLoadBoundaries(VLDGraphic& graphic, DXFHatchEntity& hatch, const DXFEntity& outline,
                            const DXFOutput& output) {
    Ref<DXFBoundaryPath> boundary;
    if (dynamic_cast<VLDCircle*>(&graphic)) {
        if (const auto* circle = dynamic_cast<const DXFCircleEntity*>(&outline))
            boundary = platform::make<DXFEdgeBoundaryPath>(*circle);
    } else if (dynamic_cast<VLDMathRotRect*>(&graphic)) {
        return false;
    } else if (dynamic_cast<VLDOval*>(&graphic) || dynamic_cast<VLDRotatedOval*>(&graphic)) {
        if (const auto* ellipse = dynamic_cast<const DXFEllipseEntity*>(&outline))
            boundary = platform::make<DXFEdgeBoundaryPath>(*ellipse);
    } else if (dynamic_cast<VLDRectangle*>(&graphic) && !dynamic_cast<VLDRectGraphic*>(&graphic)) {
        // A rectangle's fill is bounded by its bounds, whatever its outline is written as.
        const platform::Rect bounds = graphic.hiddenBounds();
        const Point a = output.dxfPoint(graphic, bounds.origin);
        const Point b = output.dxfPoint(graphic, {platform::maxX(bounds), platform::maxY(bounds)});
        boundary = platform::make<DXFEdgeBoundaryPath>(platform::makeRect(
            std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
    } else {
        return false;
    }
    if (boundary) {
        markBoundaryFill(graphic, *boundary);
        hatch.addBoundary(boundary);
    }
    return true;
}
