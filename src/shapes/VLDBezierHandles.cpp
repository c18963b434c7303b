/*
 * Draws the handles of a path being edited and keeps the vertex highlights that recolour them.
 * drawHandlesInView sets the order: underlays first, then control lines and handles element by
 * element, then the annotation's knob, and highlighted vertices last. Control lines and the brush
 * underlay share one cached path, controlLinePath, so each use sets it up afresh. Highlights live
 * in the seldom-used values, which setting or clearing an empty list does not create.
 */
#include "shapes/VLDBezier.h"

#include "attributes/VLDHandleTheme.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::BezierPath;
using platform::Color;
using platform::GraphicsContext;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Control lines are this share of a half handle wide, times the theme's control-line size.
constexpr double kControlLineWidthFactor = 0.4;
// The brush's host path: its width as a share of a half handle; dashes and gaps are 4 widths.
constexpr double kBrushHostWidthFactor = 0.45;
// With a half handle of 4 the path is 1.8 wide and its dashes and gaps are 7.2 long.
constexpr double kBrushHostDashFactor = 4;
// The dashed link between subpaths: width as a share of a half handle; dashes 6 widths, gaps 6 / 1.75.
constexpr double kSubpathLinkWidthFactor = 0.4;
constexpr double kSubpathLinkDash = 6;
// With a half handle of 4 the link is 1.6 wide, its dashes are 9.6 long and its gaps about 5.5.
constexpr double kSubpathLinkGapDivisor = 1.75;

// Without a controller the handles take the main-window colours.
bool handlesInMainWindow(const GraphicController* controller) {
    return !controller || controller->windowIsMain();
}

// The vertex of the last line or curve before index, looking back over moves and closes and never
// reaching element 0; none when there is none.
std::optional<Point> lastDrawnVertexBefore(const BezierPath& path, int index) {
    // A line's vertex is its first point, a curve's its third, after the two controls.
    for (int i = index - 1; i > 0; --i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        if (kind == PathElement::lineTo)
            return points[0];
        if (kind == PathElement::curveTo)
            return points[2];
    }
    return std::nullopt;
}

} // namespace

// Colours

Ref<const Color> VLDBezier::controlHandleColor() const {
    return handleThemeColor(kUIColorControlHandle, handlesInMainWindow(graphicController()));
}

Ref<const Color> VLDBezier::graphicHandleColorForIndex(std::int64_t index) const {
    const VLDHighlighter* highlighter = VLDBezierHighlights(*this).highlighterForVertex(index, true);
    return highlighter && highlighter->hVertex ? graphicHandleHighlightColor() : graphicHandleColor();
}

// Highlights

void VLDBezier::setHighlightVertices(std::vector<VLDHighlighter> value) {
    // An empty list still has to go through when the values exist, since it replaces the
    // highlights held there.
    if (!value.empty() || seldomPathValues)
        seldomHeldPathValues().highlighters = std::move(value);
}

void VLDBezier::clearAllHighlighters() {
    if (seldomPathValues)
        seldomPathValues->highlighters.clear();
}

void VLDBezier::addHighlighter(const VLDHighlighter& highlighter) {
    std::vector<VLDHighlighter>& highlighters = seldomHeldPathValues().highlighters;
    // Keeps one highlighter per index: a new one for vertex 3 replaces the old one and goes to the
    // end of the list.
    std::erase_if(highlighters,
                  [&](const VLDHighlighter& held) { return held.hIndex == highlighter.hIndex; });
    highlighters.push_back(highlighter);
}

// Drawing

void VLDBezier::drawControlLineFromPoint(GraphicsContext& context, Point from, Point to,
                                         const Color& color) const {
    if (!controlLinePath)
        controlLinePath = BezierPath::path();
    BezierPath& line = *controlLinePath;
    line.removeAllPoints();
    // The cached path may still carry the dashes drawHandleUnderlays gave it, so points and dash
    // are cleared before each line.
    line.setLineDash({}, 0);
    line.setLineWidth(graphicHalfHandleWidth() * kControlLineWidthFactor *
                      handleThemeSize(kUISizeRoleBezierControlLine));
    line.setLineCapStyle(platform::LineCapStyle::round);
    line.moveTo(from);
    line.lineTo(to);
    context.strokePath(line, color);
}

void VLDBezier::drawTrackingLinkForKnob(GraphicsContext& context, std::int64_t knob) const {
    const std::int64_t n = path->elementCount();
    // After the offset of 9, knobs come in three runs of n: vertices, first controls, second
    // controls. With n = 5, knob 16 gives k = 7, the first control of element 2, and knob 21 gives
    // k = 12, its second control. Vertices have no link and return here.
    const std::int64_t k = knob - 9;
    if (n <= 0 || k < n || k >= 3 * n)
        return;
    const int j = static_cast<int>(k % n);
    Point points[3];
    if (path->elementAt(j, points) != PathElement::curveTo)
        return;
    const Ref<const Color> color =
        handleThemeColor(kUIColorControlLine, handlesInMainWindow(graphicController()));
    if (k < 2 * n) {
        // A first control belongs to the point where the curve starts, the end of the element
        // before, which element 0 lacks. A second control is linked to the curve's own end point.
        if (j > 0)
            drawControlLineFromPoint(context, points[0], screenPointAtIndex(j - 1), *color);
    } else {
        drawControlLineFromPoint(context, points[1], points[2], *color);
    }
}

void VLDBezier::drawHandleUnderlays(GraphicsContext& context) const {
    const double h = graphicHalfHandleWidth();
    const bool main = handlesInMainWindow(graphicController());
    if (brushIsOn()) {
        // Two colours in alternating dashes show the host path under any brush artwork.
        controlLinePath = path->copy();
        BezierPath& host = *controlLinePath;
        const double w = h * kBrushHostWidthFactor;
        host.setLineWidth(w);
        host.setLineCapStyle(platform::LineCapStyle::butt);
        host.setLineDash({kBrushHostDashFactor * w, kBrushHostDashFactor * w}, 0);
        context.strokePath(host, *handleThemeColor(kUIColorBrushHostPath, main));
        // The phase of one dash shifts the white dashes into the gaps of the first stroke. Butt
        // caps keep the two colours from running into each other.
        host.setLineDash({kBrushHostDashFactor * w, kBrushHostDashFactor * w}, kBrushHostDashFactor * w);
        context.strokePath(host, *Color::white());
        // The copy has been stroked, so its points need not stay in the cache.
        host.removeAllPoints();
    }
    if (noteTrackingKnob() != kNoKnob)
        drawTrackingLinkForKnob(context, noteTrackingKnob());
}

void VLDBezier::drawHandlesInView(GraphicsContext& context) const {
    drawHandleUnderlays(context);
    const int n = path->elementCount();
    for (int i = 0; i < n; ++i) {
        Point points[3];
        const PathElement kind = path->elementAt(i, points);
        if (kind == PathElement::moveTo && i + 1 < n)
            drawSubpathLinkToMove(context, i);
        if (kind == PathElement::moveTo || kind == PathElement::lineTo) {
            drawHandleAtPoint(context, points[0], *graphicHandleColorForIndex(i));
        } else if (kind == PathElement::curveTo) {
            // Drawn before the handles, so the line between the two controls ends beneath them.
            drawControlLineFromPoint(context, points[0], points[1], *controlHandleColor());
            drawHandleAtPoint(context, points[0], *VLDBezierHighlights(*this).control1HandleColorForIndex(i));
            drawHandleAtPoint(context, points[1], *VLDBezierHighlights(*this).control2HandleColorForIndex(i));
            drawHandleAtPoint(context, points[2], *graphicHandleColorForIndex(i));
        }
    }
    // The annotation's knob, where its text is anchored on the path.
    if (annotationValue && annotationValue->annotationInUse() && annotationValue->drawsHookupHandle())
        drawHandleAtPoint(
            context, annotationValue->cursorPointForAnnotate(),
            *handleThemeColor(kUIColorAnnotateHookupLine, handlesInMainWindow(graphicController())));
    // Highlighted vertices come out on top of any handle drawn over them.
    if (!graphicDocument() || !graphicDocument()->highlightersOn())
        return;
    for (const VLDHighlighter& highlighter : VLDBezierHighlights(*this).highlightVertices()) {
        // An index may lie outside the present path, so it is checked before the element is looked
        // up.
        if (!highlighter.hVertex || highlighter.hIndex < 0 || highlighter.hIndex >= n)
            continue;
        if (path->elementAt(static_cast<int>(highlighter.hIndex)) == PathElement::closePath)
            continue;
        drawHandleAtPoint(context, screenPointAtIndex(highlighter.hIndex), *graphicHandleHighlightColor());
    }
}

void VLDBezier::drawSubpathLinkToMove(GraphicsContext& context, int index) const {
    // The search stops before element 0, so a move needs at least element 1 drawn ahead of it to
    // have something to link from.
    if (index < 2)
        return;
    const std::optional<Point> from = lastDrawnVertexBefore(*path, index);
    if (!from)
        return;
    const Point to = path->elementEndPoint(index);
    const double w = graphicHalfHandleWidth() * kSubpathLinkWidthFactor;
    // A path of its own, so the dashes do not end up in the cached control line.
    BezierPath link;
    link.setLineWidth(w);
    link.setLineCapStyle(platform::LineCapStyle::round);
    link.setLineDash({kSubpathLinkDash * w, kSubpathLinkDash * w / kSubpathLinkGapDivisor}, 0);
    link.moveTo(*from);
    link.lineTo(to);
    context.strokePath(link, *VLDBezierHighlights(*this).bezierHandleColor());
}
