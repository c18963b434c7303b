/*
 * Turns a stroked path into graphics that fill the line's shape in the line colour and draw no
 * line themselves. One route hands a styled copy of the drawn path to the platform stroker;
 * another loads the style into a wall generator and takes its band. Both end in
 * filledOutlineGraphic, which wraps the outline in a fresh graphic. The third, entered through
 * loadInsideShape, walks a closed path and leaves each corner of its two offset outlines to
 * appendOffsetCorner. Results go to the caller's list or outlines.
 */
#include "shapes/VLDBezierFilledShapes.h"

#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/DrawingHelpers.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezArcs.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDWallPath.h"

#include "platform/BezierPath.h"
#include "platform/PathStroker.h"

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Thinner lines draw as hairlines, which the stroker would not outline.
constexpr double kHairlineWidth = 0.001;
// Offset edges whose directions lie this close meet without a corner of their own.
constexpr double kStraightInnerCorner = 0.02;
// The limit for outer round corners: 0.09 radians is about 5 degrees, a turn so slight that the
// chord stands in for the arc.
constexpr double kStraightRoundCorner = 0.09;

Point direction(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

// One corner of the offset outline at V, between the edge from Q and the edge to N, offset to side s.
void appendOffsetCorner(BezierPath& outline, Point q, Point v, Point n, double h, double s,
                        VLDBezierFilledShapes::OffsetCorner kind, double miterLimit) {
    const double tIn = angleFromPointToPoint(q, v);
    const double tOut = angleFromPointToPoint(v, n);
    const double turn = normalizedAngleDifference(tOut, tIn);
    const double fIn = normalizedAngle(tIn + s);
    const double fOut = normalizedAngle(tOut + s);
    // The incoming offset edge ends at a and the outgoing one starts at b, both h away from v.
    // With q (0,0), v (10,0), n (10,10), h 1 and s -pi/2, a is (10,-1) and b is (11,0).
    const Point a = v + direction(fIn) * h;
    const Point b = v + direction(fOut) * h;
    const Point qOffset = q + direction(fIn) * h;
    const Point nOffset = n + direction(fOut) * h;
    // On the inner side the offset edges cross; on the outer side they leave a gap that a bevel,
    // miter or arc has to fill. In the example above s = -pi/2 is the outer side and s = +pi/2 the
    // inner one, whose edges cross at (9,1).
    const bool inner = (s < 0 && turn > std::numbers::pi) || (s >= 0 && turn < std::numbers::pi);
    const auto bevel = [&] {
        outline.lineTo(a);
        outline.lineTo(b);
    };
    if (inner) {
        // Nearly parallel edges have no dependable crossing, but then a and b almost coincide and
        // can both be used.
        if (anglesAreClose(fOut, fIn, kStraightInnerCorner)) {
            bevel();
            return;
        }
        bool found = false, outsideIncoming = false, outsideOutgoing = false;
        Point x{}, unused{};
        lineIntersection(&found, &outsideIncoming, &x, qOffset, a, b, nOffset);
        if (!found) {
            outline.lineTo(a);
            return;
        }
        // The crossing is known by now; the call is repeated with the edges swapped for its flag
        // alone, so its point is thrown away.
        lineIntersection(&found, &outsideOutgoing, &unused, b, nOffset, qOffset, a);
        // Edges that overlap past each other leave the corner out.
        if (!outsideIncoming && !outsideOutgoing)
            outline.lineTo(x);
        return;
    }
    switch (kind) {
    case VLDBezierFilledShapes::OffsetCorner::bevel:
        bevel();
        return;
    case VLDBezierFilledShapes::OffsetCorner::miter: {
        bool found = false, outside = false;
        Point x{};
        lineIntersection(&found, &outside, &x, qOffset, a, b, nOffset);
        // The reach of the corner is measured in half widths. A right angle puts x at 1.41 h from
        // v, so a limit of 10 keeps the point and a limit of 1 falls back to the bevel, as do
        // edges without a crossing.
        if (found && platform::length(x - v) / h <= miterLimit)
            outline.lineTo(x);
        else
            bevel();
        return;
    }
    case VLDBezierFilledShapes::OffsetCorner::round:
        if (anglesAreClose(fOut, fIn, kStraightRoundCorner)) {
            bevel();
            return;
        }
        // The arc helper takes degrees, and its direction flag changes with the side, so that the
        // arc runs around the corner from a to b.
        outline.lineTo(a);
        vldAppendBezierPathWithArcWithCenter(outline, v, h, radiansToDegrees(fIn), radiansToDegrees(fOut),
                                             s >= 0);
        return;
    }
}

// A path graphic with factory attributes that fills outline in colour and draws no line.
Ref<VLDBezier> filledOutlineGraphic(Ref<BezierPath> outline, const Ref<const platform::Color>& colour,
                                    GraphicDocument* document) {
    const Ref<VLDBezier> shape = platform::make<VLDBezier>();
    // Loading the factory properties comes first because the next statement dereferences the
    // graphic's style. That style is changed through a mutable copy and then set as a whole.
    shape->loadNullProperties();
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsFill(true);
    style->setDrawsLine(false);
    style->setFillColor(colour);
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->setBezPath(std::move(outline));
    shape->setGraphicDocument(document);
    shape->invalidateBounds();
    return shape;
}

// Any join other than bevel and round, unknown values included, becomes a miter.
std::int32_t wallJoinForLineJoin(unsigned join) {
    switch (join) {
    case kLineJoinBevel:
        return kWallJoinBevel;
    case kLineJoinRound:
        return kWallJoinRound;
    default:
        return kWallJoinMiter;
    }
}

std::int32_t wallCornerForLineCap(unsigned cap) {
    switch (cap) {
    case kLineCapRound:
        return kWallCornerRound;
    case kLineCapSquare:
        return kWallCornerHalfForward;
    default:
        return kWallCornerClosed;
    }
}

} // namespace

bool VLDBezier::acceptsConvertToFilledShape() const {
    return !brushIsOn() && strokesPlainLine();
}

// An arrow that is switched on or a dash pattern with dashes rules the path out, because the
// conversions here reproduce a continuous line only. Without a style the answer is false.
bool VLDBezier::strokesPlainLine() const {
    if ((arrow() && arrow()->arrowIsOn()) || (dashPattern() && dashPattern()->dash()))
        return false;
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    return style && style->drawsLine();
}

// Unlike the base class, this one does not ask about the brush.
bool VLDPath::acceptsConvertToFilledShape() const {
    return strokesPlainLine();
}

void VLDBezier::convertToFilledShapes(std::vector<Ref<VLDGraphic>>* shapes) {
    VLDBezierFilledShapes(*this).coreConvertToFilledShapes(shapes);
}

void VLDBezierFilledShapes::coreConvertToFilledShapes(std::vector<Ref<VLDGraphic>>* shapes) const {
    const Ref<const VLDGraphicStyle> style = bezier.graphicStyle();
    const Ref<BezierPath> drawn = bezier.bezPathForDrawing();
    if (!shapes || !style || !drawn)
        return;
    // The copy takes the stroke settings, so the path used for drawing keeps its own.
    const Ref<BezierPath> stroke = drawn->copy();
    // A width of 0.0005 is outlined as 1, while 0.001 and above are used as they are.
    stroke->setLineWidth(style->lineWidth() < kHairlineWidth ? 1.0 : style->lineWidth());
    stroke->setLineCapStyle(cgLineCapFromCapStyle(style->lineCapStyle()));
    stroke->setLineJoinStyle(cgLineJoinFromJoinStyle(style->lineJoinStyle()));
    stroke->setMiterLimit(style->miterLimit());
    stroke->setLineDash({}, 0);
    Ref<BezierPath> outline = platform::strokedOutline(*stroke);
    if (!outline || outline->isEmpty())
        return;
    shapes->push_back(filledOutlineGraphic(std::move(outline), style->lineColor(), bezier.graphicDocument()));
}

void VLDBezierFilledShapes::convertToFilledWallShapes(std::vector<Ref<VLDGraphic>>* shapes,
                                                      VLDWallPath& generator) const {
    const Ref<const VLDGraphicStyle> style = bezier.graphicStyle();
    if (!shapes || !style)
        return;
    // The fill goes into the list before the band, and it stays there even when the generator
    // yields no band.
    if (bezier.gradientFillIsOn() || bezier.patternIsOn() || style->drawsFill()) {
        const Ref<VLDBezier> fill = bezier.copyAsClass(bezier.className());
        const Ref<VLDMutableGraphicStyle> lineOff = VLDMutableGraphicStyle::withGraphicStyle(*style);
        lineOff->setDrawsLine(false);
        fill->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*lineOff));
        fill->setGraphicDocument(bezier.graphicDocument());
        fill->invalidateBounds();
        shapes->push_back(fill);
    }
    // Starts from the generator's present settings, so whatever is not set below carries over. The
    // generator keeps the changed settings after the call. Its wallThickness is the full line
    // width, unlike the half width the offset outlines use.
    VLDWallSpec::Settings settings = generator.wallSpec()->settings();
    settings.wallThickness = style->lineWidth();
    settings.nodesWallJoinStyle = wallJoinForLineJoin(style->lineJoinStyle());
    if (settings.nodesWallJoinStyle == kWallJoinMiter)
        settings.miterLimit = style->miterLimit();
    settings.autoMate = false;
    const std::int32_t corner = wallCornerForLineCap(style->lineCapStyle());
    settings.startLeftWallCornerShape = settings.endLeftWallCornerShape = corner;
    settings.startRightWallCornerShape = settings.endRightWallCornerShape = corner;
    generator.wallSpec()->setSettings(settings);
    Ref<BezierPath> band = generator.wallFillPath();
    if (!band)
        return;
    shapes->push_back(filledOutlineGraphic(std::move(band), style->lineColor(), bezier.graphicDocument()));
}

// Needs a source whose first subpath ends in a closePath element: the corners at its last point
// and at p0 are added there, and the walk stops at it.
void VLDBezierFilledShapes::appendClosedWallPath(BezierPath& outline, double halfThickness, double side,
                                                 OffsetCorner kind, double miterLimit) const {
    const BezierPath& source = *bezier.bezPath();
    const int n = source.elementCount();
    if (n < 3)
        return;
    const Point p0 = source.elementEndPoint(0);
    const Point p1 = source.elementEndPoint(1);
    const double t0 = angleFromPointToPoint(p0, p1);
    const Point middle = p0 + direction(t0) * (platform::length(p1 - p0) / 2);
    // Starting halfway along the first edge leaves the corners at both its ends to the walk. For
    // the square (0,0), (10,0), (10,10), (0,10) with half thickness 1 and side -pi/2 the outline
    // starts at (5,-1); mitred, it then visits (11,-1), (11,11), (-1,11) and (-1,-1).
    outline.moveTo(middle + direction(t0 + side) * halfThickness);
    Point q = p0, v = p1;
    for (int i = 2; i < n; ++i) {
        if (source.elementAt(i) == PathElement::closePath) {
            // The edge back to the start, then the corner at the start itself.
            appendOffsetCorner(outline, q, v, p0, halfThickness, side, kind, miterLimit);
            appendOffsetCorner(outline, v, p0, p1, halfThickness, side, kind, miterLimit);
            break;
        }
        const Point next = source.elementEndPoint(i);
        appendOffsetCorner(outline, q, v, next, halfThickness, side, kind, miterLimit);
        q = v;
        v = next;
    }
    outline.closePath();
}

void VLDBezierFilledShapes::bevelClosedWallPath(BezierPath& outline, double halfThickness,
                                                double side) const {
    appendClosedWallPath(outline, halfThickness, side, OffsetCorner::bevel, 0);
}

void VLDBezierFilledShapes::roundClosedWallPath(BezierPath& outline, double halfThickness,
                                                double side) const {
    appendClosedWallPath(outline, halfThickness, side, OffsetCorner::round, 0);
}

void VLDBezierFilledShapes::miterClosedWallPath(BezierPath& outline, double halfThickness, double side,
                                                double miterLimit) const {
    appendClosedWallPath(outline, halfThickness, side, OffsetCorner::miter, miterLimit);
}

// Mind the order: inside comes first in the parameters, outside is filled first. A line width of 2
// moves the square above by 1 each way. Without a style, or with an unknown join, both outlines
// stay as they were.
void VLDBezierFilledShapes::loadInsideShape(BezierPath& inside, BezierPath& outside) const {
    const Ref<const VLDGraphicStyle> style = bezier.graphicStyle();
    if (!style)
        return;
    const double h = style->lineWidth() / 2;
    const double outward = -std::numbers::pi / 2, inward = std::numbers::pi / 2;
    switch (style->lineJoinStyle()) {
    case kLineJoinBevel:
        bevelClosedWallPath(outside, h, outward);
        bevelClosedWallPath(inside, h, inward);
        break;
    case kLineJoinRound:
        roundClosedWallPath(outside, h, outward);
        roundClosedWallPath(inside, h, inward);
        break;
    case kLineJoinMiter:
        miterClosedWallPath(outside, h, outward, style->miterLimit());
        miterClosedWallPath(inside, h, inward, style->miterLimit());
        break;
    default:
        break;
    }
}
