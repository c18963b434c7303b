/*
 * Draws the handles and node rings of a selected graphic and collects its nodes for selections.
 * Handle drawing goes from the whole graphic to one handle: drawHandlesInView passes on the
 * geometric bounds, the knob mask picks the knobs, and the lock draws each handle's shape. Colours
 * follow the handle theme and turn on whether the controller's window is main. A node pairs a
 * graphic's tag with a knob number, so one list can hold nodes of several graphics.
 */
#include "model/KnobGeometry.h"
#include "model/VLDGraphic.h"

#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"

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
// At a half handle width of 3 the redrawn square reaches 1.45 * 3 + 1 = 5.35 from the node's
// point.
constexpr double kNodeBoundsMargin = 1;
// Knobs whose points a selection rect catches, corners first.
constexpr std::int64_t kRectSelectOrder[] = {kKnobTopLeft,      kKnobTopRight,  kKnobBottomLeft,
                                             kKnobBottomRight,  kKnobTopCenter, kKnobRightCenter,
                                             kKnobBottomCenter, kKnobLeftCenter};

// A graphic without a controller counts as being in the main window, so its handles keep their
// full colour.
bool inMainWindow(const GraphicController* controller) {
    return !controller || controller->windowIsMain();
}

} // namespace

// Colours

Ref<const Color> VLDGraphic::graphicHandleColor() const {
    return handleThemeColor(kUIColorGraphicHandle, inMainWindow(controller));
}

Ref<const Color> VLDGraphic::graphicHandleHighlightColor() const {
    return handleThemeColor(kUIColorSecondGraphicHandle, inMainWindow(controller));
}

Ref<const Color> VLDGraphic::adjustHandleColorForMainWindow(const Color& color) const {
    Ref<const Color> own = Ref<const Color>::retaining(&color);
    if (inMainWindow(controller))
        return own;
    Ref<const Color> pale = color.blendedColorWithFraction(kBackgroundHandleWhitening, *Color::white());
    // If the blend yields no colour, the handle keeps its own one, so callers get a colour they
    // can dereference.
    return pale ? pale : own;
}

// Handles

void VLDGraphic::drawHandleAtPoint(GraphicsContext& context, Point point, const Color& color) const {
    const Rect handle = handleRectAtPoint(point);
    // A graphic without a lock borrows the shared default one, so the drawing itself needs no case
    // for a missing lock.
    const VLDLock& drawnLock = lock ? *lock : *VLDLock::sharedDefaultDefault();
    drawnLock.drawHandleRect(context, handle, color, layer && layer->layerLock());

    // A dot tells which of the graphic's snap points the snapping in effect skips.
    const bool verticesCloaked = verticesGraphicCloak();
    const bool guidelinesCloaked = guidelinesGraphicCloak();
    if (!verticesCloaked && !guidelinesCloaked)
        return;
    const GraphicGridPair* grid = graphicGridPair();
    if (!grid || grid->snappingGuidesLayer())
        return;
    // Three things must hold for a mark: the grid snaps to this kind of point, the graphic has
    // such points, and they are cloaked. A cloak that changes nothing at present draws no dot.
    const bool endsMarked = grid->snappingEnds() && guidelinePoints() > 0 && verticesCloaked;
    const bool guidelinesMarked = grid->snappingGuidelines() && orientSegments() > 0 && guidelinesCloaked;
    if (!endsMarked && !guidelinesMarked)
        return;
    const HandleColors& colors = handleColors();
    // Light gray tells that both kinds are skipped, green the ends alone, dark red the guidelines
    // alone.
    const Color& dot = endsMarked && guidelinesMarked ? *colors.lightGray
                       : endsMarked                   ? *colors.green
                                                      : *colors.darkRed;
    BezierPath path;
    path.appendOvalInRect(platform::insetRect(handle, kCloakDotInset, kCloakDotInset));
    context.fillPath(path, dot);
}

void VLDGraphic::drawHandleAtPoint(GraphicsContext& context, Point point) const {
    drawHandleAtPoint(context, point, *graphicHandleColor());
}

void VLDGraphic::drawHandlesInView(GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
}

void VLDGraphic::graphicDrawHandlesInView(GraphicsContext& context, const Rect& rect) const {
    // Bit n of the mask stands for knob n. The loop tries every number from the top left to the
    // bottom right knob, so those constants must bracket all knobs that get a handle.
    const std::uint64_t mask = knobMask();
    const Ref<const Color> color = graphicHandleColor();
    for (std::int64_t knob = kKnobTopLeft; knob <= kKnobBottomRight; ++knob) {
        if (mask & (std::uint64_t(1) << knob))
            drawHandleAtPoint(context, handlePointWithKnob(knob, rect), *color);
    }
    // The centre lock and the tracking line come after the handles, so they lie on top where they
    // overlap.
    if (lock && lock->centerLock())
        drawCenterLock(context);
    if (knobTrackingLine)
        drawKnobTrackingLine(context);
}

// Nodes

void VLDGraphic::highlightSelectedNodes(GraphicsContext& context, const std::vector<VLDNode>& nodes) const {
    const double h = graphicHalfHandleWidth();
    // Rings take the shape handles do not have, so that they stand out around them.
    const bool roundRings = handleTheme()->handleShape == kHandleShapeSquare;
    // One path serves all nodes. Its line attributes are set once here, and the loop relies on
    // removeAllPoints leaving them in place.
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

Rect VLDGraphic::selectedBoundsRectForNode(const VLDNode& node) const {
    return squareAroundPoint(pointForKnob(node.knobNode),
                             kNodeBoundsHalfSide * graphicHalfHandleWidth() + kNodeBoundsMargin);
}

// Adds the node unless the list already holds the same tag and knob, so repeated calls leave one
// entry.
void VLDGraphic::check(std::vector<VLDNode>* nodes, std::int64_t knob) const {
    if (!nodes)
        return;
    const VLDNode node{tag, knob};
    if (std::find(nodes->begin(), nodes->end(), node) == nodes->end())
        nodes->push_back(node);
}

// Adds at most one node: the first knob in kRectSelectOrder whose point lies in rect. Unlike
// check, it does not look for an entry already in the list.
void VLDGraphic::rectSelectNodes(std::vector<VLDNode>* nodes, const Rect& rect) const {
    if (!nodes)
        return;
    for (std::int64_t knob : kRectSelectOrder) {
        if (platform::pointInRect(pointForKnob(knob), rect)) {
            nodes->push_back({tag, knob});
            return;
        }
    }
}

// The answer is true in every case; a clash is told through conflict alone. It receives the first
// listed node of this graphic with another knob and stays untouched if there is none. With tag 7
// and knob 1 in the list, editing knob 3 of graphic 7 reports that node.
bool VLDGraphic::rectBoundsEditKnob(std::int64_t knob, const std::vector<VLDNode>& nodes,
                                    VLDNode* conflict) const {
    if (!conflict)
        return true;
    for (const VLDNode& node : nodes) {
        if (node.graphicTagNode == tag && node.knobNode != knob) {
            *conflict = node;
            break;
        }
    }
    return true;
}
