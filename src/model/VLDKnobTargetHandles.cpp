#include "model/VLDKnobTarget.h"

#include "model/KnobGeometry.h"
#include "model/VLDGraphic.h"

#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::BezierPath;
using platform::Color;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Outside the main window handles are paler by this much white.
constexpr double kBackgroundHandleWhitening = 0.6;
// The dot that marks cloaked snap points sits this far inside its handle.
constexpr double kCloakDotInset = 1.5;
// Node rings: half their side and their line width, in half handle widths.
constexpr double kNodeRingHalfSide = 1.45;
constexpr double kNodeRingLineWidth = 0.18;
// The area redrawn around a node: a ring of half side 1.35 h grown by 0.1 h, then by 1 for antialiasing.
constexpr double kNodeBoundsHalfSide = 1.35 + 0.1;
constexpr double kNodeBoundsMargin = 1;
// Knobs whose points a selection rect catches, corners first.
constexpr std::int64_t kRectSelectOrder[] = {kKnobTopLeft,      kKnobTopRight,  kKnobBottomLeft,
                                             kKnobBottomRight,  kKnobTopCenter, kKnobRightCenter,
                                             kKnobBottomCenter, kKnobLeftCenter};

// The knob-tracking line: dash length in half handle widths (gaps are as long), and line width as a
// share of the dash length.
constexpr double kTrackingDashFactor = 1.4;
constexpr double kTrackingLineWidthFactor = 0.35;
// A step whose x is below this share of the dash runs straight up or down: its dashes are anchored in y,
// as anchoring in x would divide by next to nothing.
constexpr double kVerticalStepShare = 1e-9;

// Fades in over the first third of the dashes, holds, and fades out over the last; fewer than three
// dashes are opaque.
double trackingDashAlpha(int index, int count) {
    const double fade = static_cast<double>(count / 3);
    if (fade <= 0)
        return 1;
    double alpha = 1;
    if (index < count / 3)
        alpha = index / fade;
    else if (index >= 2 * count / 3)
        alpha = 1 - (index - 2.0 * count / 3.0) / fade;
    return std::clamp(alpha, 0.0, 1.0);
}

bool inMainWindow(const GraphicController* controller) {
    return !controller || controller->windowIsMain();
}

} // namespace

// Colours

Ref<const Color> VLDKnobTarget::graphicHandleColor() const {
    return handleThemeColor(kUIColorGraphicHandle, inMainWindow(ownerGraphic().graphicController()));
}

Ref<const Color> VLDKnobTarget::graphicHandleHighlightColor() const {
    return handleThemeColor(kUIColorSecondGraphicHandle, inMainWindow(ownerGraphic().graphicController()));
}

Ref<const Color> VLDKnobTarget::adjustHandleColorForMainWindow(const Color& color) const {
    Ref<const Color> own = Ref<const Color>::retaining(&color);
    if (inMainWindow(ownerGraphic().graphicController()))
        return own;
    Ref<const Color> pale = color.blendedColorWithFraction(kBackgroundHandleWhitening, *Color::white());
    return pale ? pale : own;
}

// Handles

void VLDKnobTarget::drawHandleAtPoint(GraphicsContext& context, Point point, const Color& color) const {
    const VLDGraphic& owner = ownerGraphic();
    const Rect handle = handleRectAtPoint(point);
    const VLDLock& drawnLock = owner.lock ? *owner.lock : *VLDLock::sharedDefaultDefault();
    drawnLock.drawHandleRect(context, handle, color,
                             owner.graphicLayer() && owner.graphicLayer()->layerLock());

    // A dot tells which of the graphic's snap points the snapping in effect skips.
    const bool verticesCloaked = owner.verticesGraphicCloak();
    const bool guidelinesCloaked = owner.guidelinesGraphicCloak();
    if (!verticesCloaked && !guidelinesCloaked)
        return;
    const GraphicGridPair* grid = owner.graphicGridPair();
    if (!grid || grid->snappingGuidesLayer())
        return;
    const bool endsMarked = grid->snappingEnds() && owner.guidelinePoints() > 0 && verticesCloaked;
    const bool guidelinesMarked =
        grid->snappingGuidelines() && owner.orientSegments() > 0 && guidelinesCloaked;
    if (!endsMarked && !guidelinesMarked)
        return;
    const VLDGraphic::HandleColors& colors = VLDGraphic::handleColors();
    const Color& dot = endsMarked && guidelinesMarked ? *colors.lightGray
                       : endsMarked                   ? *colors.green
                                                      : *colors.darkRed;
    BezierPath path;
    path.appendOvalInRect(platform::insetRect(handle, kCloakDotInset, kCloakDotInset));
    context.fillPath(path, dot);
}

void VLDKnobTarget::drawHandleAtPoint(GraphicsContext& context, Point point) const {
    drawHandleAtPoint(context, point, *graphicHandleColor());
}

void VLDKnobTarget::drawHandlesInView(GraphicsContext& context) const {
    graphicDrawHandlesInView(context, ownerGraphic().hiddenBounds());
}

void VLDKnobTarget::graphicDrawHandlesInView(GraphicsContext& context, const Rect& rect) const {
    const std::uint64_t mask = knobMask();
    const Ref<const Color> color = graphicHandleColor();
    for (std::int64_t knob = kKnobTopLeft; knob <= kKnobBottomRight; ++knob) {
        if (mask & (std::uint64_t(1) << knob))
            drawHandleAtPoint(context, handlePointWithKnob(knob, rect), *color);
    }
    const VLDGraphic& owner = ownerGraphic();
    if (owner.lock && owner.lock->centerLock())
        owner.drawCenterLock(context);
    if (knobTrackingLine)
        drawKnobTrackingLine(context);
}

// Nodes

void VLDKnobTarget::highlightSelectedNodes(GraphicsContext& context,
                                           const std::vector<VLDNode>& nodes) const {
    const double h = ownerGraphic().graphicHalfHandleWidth();
    // Rings take the shape handles do not have, so that they stand out around them.
    const bool roundRings = handleTheme()->handleShape == kHandleShapeSquare;
    BezierPath ring;
    ring.setLineWidth(kNodeRingLineWidth * h);
    ring.setLineDash({}, 0);
    ring.setLineCapStyle(platform::LineCapStyle::butt);
    ring.setLineJoinStyle(platform::LineJoinStyle::miter);
    for (const VLDNode& node : nodes) {
        ring.removeAllPoints();
        const Rect square = squareAroundPoint(pointForKnob(node.knobNode),
                                              kNodeRingHalfSide * nodeRingScale(node.knobNode) * h);
        if (roundRings)
            ring.appendOvalInRect(square);
        else
            ring.appendRect(square);
        context.strokePath(ring, *Color::black());
    }
}

Rect VLDKnobTarget::selectedBoundsRectForNode(const VLDNode& node) const {
    return squareAroundPoint(pointForKnob(node.knobNode),
                             kNodeBoundsHalfSide * ownerGraphic().graphicHalfHandleWidth() +
                                 kNodeBoundsMargin);
}

void VLDKnobTarget::check(std::vector<VLDNode>* nodes, std::int64_t knob) const {
    if (!nodes)
        return;
    const VLDNode node{ownerGraphic().graphicTag(), knob};
    if (std::find(nodes->begin(), nodes->end(), node) == nodes->end())
        nodes->push_back(node);
}

void VLDKnobTarget::rectSelectNodes(std::vector<VLDNode>* nodes, const Rect& rect) const {
    if (!nodes)
        return;
    for (std::int64_t knob : kRectSelectOrder) {
        if (platform::pointInRect(pointForKnob(knob), rect)) {
            nodes->push_back({ownerGraphic().graphicTag(), knob});
            return;
        }
    }
}

bool VLDKnobTarget::rectBoundsEditKnob(std::int64_t knob, const std::vector<VLDNode>& nodes,
                                       VLDNode* conflict) const {
    if (!conflict)
        return true;
    for (const VLDNode& node : nodes) {
        if (node.graphicTagNode == ownerGraphic().graphicTag() && node.knobNode != knob) {
            *conflict = node;
            break;
        }
    }
    return true;
}

// The knob-tracking line

void VLDKnobTarget::knobTrackingStart(Point* start, Point* end) const {
    const Rect bounds = ownerGraphic().hiddenBounds();
    const double x = bounds.origin.x, y = bounds.origin.y, w = bounds.size.width, h = bounds.size.height;
    Point s{x, y}, e{x, y};
    if (trackingKnob == kKnobTopLeft || trackingKnob == kKnobBottomRight) {
        s = {x - w, y - h};
        e = {x + 2 * w, y + 2 * h};
    } else if (trackingKnob == kKnobTopRight || trackingKnob == kKnobBottomLeft) {
        s = {x - w, y + 2 * h};
        e = {x + 2 * w, y - h};
    }
    if (start)
        *start = s;
    if (end)
        *end = e;
}

void VLDKnobTarget::drawKnobTrackingLine(platform::GraphicsContext& context) const {
    if (!isCornerKnob(trackingKnob))
        return;
    const double dash = kTrackingDashFactor * ownerGraphic().graphicHalfHandleWidth();
    Point start, end;
    knobTrackingStart(&start, &end);
    const double angle = angleFromPointToPoint(start, end);
    const int count = dash > 0 ? static_cast<int>(distanceBetweenPoints(start, end) / (2 * dash)) : 0;
    if (count <= 0)
        return;
    const Point step{dash * std::cos(angle), dash * std::sin(angle)};

    // The dashes start on whole multiples of two steps in x when the step's x exceeds its y, else in y, so
    // they keep their places on the canvas while the line moves with the knob.
    if (step.x > step.y && std::fabs(step.x) > kVerticalStepShare * dash) {
        const double anchoredX = 2 * std::floor(start.x / (2 * step.x)) * step.x;
        start = {anchoredX, start.y + (anchoredX - start.x) * step.y / step.x};
    } else if (step.y != 0) {
        const double anchoredY = 2 * std::floor(start.y / (2 * step.y)) * step.y;
        start = {start.x + (anchoredY - start.y) * step.x / step.y, anchoredY};
    }

    const Ref<const platform::Color> color = graphicHandleColor();
    platform::BezierPath path;
    path.setLineCapStyle(platform::LineCapStyle::butt);
    path.setLineWidth(kTrackingLineWidthFactor * dash);
    for (int i = 0; i < count; ++i) {
        path.removeAllPoints();
        path.moveTo(start + step * (2.0 * i));
        path.lineTo(start + step * (2.0 * i + 1));
        const Ref<const platform::Color> faded = color->colorWithAlphaComponent(trackingDashAlpha(i, count));
        context.strokePath(path, faded ? *faded : *color);
    }
}
