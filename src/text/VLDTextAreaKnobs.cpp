// The text area's geometry on the canvas: the turned box and its bounds, the fourteen knobs and handles
// (box knobs, stretch arrows, rotation knob with its arc, link handles), how they are drawn and hit, and
// node selection of the rotation knob. Sizes derive from hw, the window's half handle width.

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaTurn.h"

#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicController.h"
#include "model/GraphicView.h"
#include "text/VLDTextAreaHandles.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::BezierPath;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// The rotation knob's arc line, in half handle widths.
constexpr double kArcLineWidth = 0.4;
// Hit testing grows the box by this many half handle widths beyond half the hit distance.
constexpr double kHitMargin = 3;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const platform::Color& handleFrameColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(90.0 / 255, 90.0 / 255, 80.0 / 255, 1);
    return *color;
}

// Goes a along r and b along d from origin. With origin (100, 100), r (0, 1) and d (-1, 0), which
// is a quarter turn, a = 50 and b = -20 lead to (120, 150).
Point along(Point origin, Point r, double a, Point d, double b) {
    return {origin.x + a * r.x + b * d.x, origin.y + a * r.y + b * d.y};
}

Rect pathBounds(const BezierPath& path) {
    return path.isEmpty() ? Rect{} : path.bounds();
}

// No controller counts as a main window, the same rule as VLDTextAreaHandles::drawnInMainWindow,
// so the rotation knob and the other handles agree on their colours.
bool windowIsMainOf(const GraphicController* controller) {
    return !controller || controller->windowIsMain();
}

} // namespace

// The corners are taken already turned and in order round the box, so the path needs no transform.
// Each call makes a new path that the caller may change without touching the area.
Ref<BezierPath> VLDTextArea::bezPath() const {
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(rotatedPointForKnob(kKnobTopLeft));
    path->lineTo(rotatedPointForKnob(kKnobTopRight));
    path->lineTo(rotatedPointForKnob(kKnobBottomRight));
    path->lineTo(rotatedPointForKnob(kKnobBottomLeft));
    path->closePath();
    return path;
}

void VLDTextArea::generateBezPathForRubberbandSelect() const {
    Ref<BezierPath>& outline = rubberBandPathCache();
    if (!outline)
        outline = BezierPath::path();
    // The cached path object is used again, so the old corners must go first or each call would
    // add another outline to it.
    outline->removeAllPoints();
    outline->moveTo(rotatedPointForKnob(kKnobTopLeft));
    outline->lineTo(rotatedPointForKnob(kKnobTopRight));
    outline->lineTo(rotatedPointForKnob(kKnobBottomRight));
    outline->lineTo(rotatedPointForKnob(kKnobBottomLeft));
    outline->lineTo(rotatedPointForKnob(kKnobTopLeft));
}

// For a turned box this is the upright rect round its four corners: a 100 by 50 box turned a
// quarter aligns as 50 by 100 about the same centre.
Rect VLDTextArea::alignmentBounds() const {
    if (!VLDTextAreaTurn(*this).isTurned())
        return hiddenBounds();
    return pathBounds(*bezPath());
}

Ref<BezierPath> VLDTextArea::flowAroundPathFilled(bool* filled) const {
    if (filled)
        *filled = true;
    return bezPath();
}

double VLDTextArea::adjustCompositeFractionForMainWindow() const {
    const GraphicView* view = graphicView();
    // A missing view gives the lower fraction even though a missing controller alone counts as a
    // main window.
    return view && windowIsMainOf(graphicController()) ? 0.6 : 0.3;
}

// ---- Bounds

Rect VLDTextArea::generateVisibleBounds() const {
    // For a turned text everything is gathered in the unturned box's coordinates first and spun
    // once at the end; mixing in a rect that is already turned would turn it twice.
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    Rect rect;
    if (VLDTextAreaTurn(*this).isTurned()) {
        rect = hiddenBounds();
        if (style && style->drawsLine())
            rect = platform::insetRect(rect, -style->lineWidth() / 2, -style->lineWidth() / 2);
    } else {
        rect = VLDGraphic::generateVisibleBounds();
    }
    if (shadowIsOn()) {
        const Ref<const VLDShadow> shadow = graphicShadow();
        // A blurred shadow spreads beyond the text it follows.
        const double blur =
            shadow->shadowMethod() == kShadowMethodBitmap ? 2 * shadow->shadowBlurRadius() : 0;
        // Negative insets widen the rect: a bitmap shadow with a blur radius of 5 gains 10 on each
        // side, other shadow methods gain nothing.
        const Rect shadowRect = platform::insetRect(shadow->shadowBoundsForText(*this), -blur, -blur);
        // An empty rect is replaced rather than united, so that its origin cannot stretch the
        // result.
        rect = platform::isEmptyRect(rect) ? shadowRect : platform::unionRect(rect, shadowRect);
    }
    // The spin comes after line and shadow are added, so both are covered where they lie once
    // turned.
    if (VLDTextAreaTurn(*this).isTurned())
        rect = VLDTextAreaTurn(*this).spinBoundsWithRect(adjustBoundsRect(rect));
    cacheVisibleBounds(rect);
    // The rubber-band outline follows the visible bounds.
    invalidateBezPathForRubberbandSelect();
    return rect;
}

// Starts from what the text itself covers, adds room for the box knobs, then the link handles and
// connectors. The result is cached before it is returned, so it must be the finished rect.
Rect VLDTextArea::generateSelectedBounds() const {
    const GraphicController* controller = graphicController();
    const double hbw = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    Rect rect;
    if (VLDTextAreaTurn(*this).isTurned()) {
        const Rect box = hiddenBounds();
        const Ref<const VLDGraphicStyle> style = graphicStyle();
        const double halfLine = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
        // The union of the two widened boxes amounts to widening by the larger amount: with 5 for
        // the handles and 2 for half the line, the box grows by 5.
        rect = platform::unionRect(platform::insetRect(box, -hbw, -hbw),
                                   platform::insetRect(box, -halfLine, -halfLine));
        if (shadowIsOn())
            rect = platform::unionRect(rect, graphicShadow()->shadowBoundsForText(*this));
        rect = VLDTextAreaTurn(*this).spinBoundsWithRect(adjustBoundsRect(rect));
    } else {
        // The visible bounds already hold line and shadow here, so only the handles and half the
        // editing frame's line are added.
        const double grow = hbw + chain.editingBoxLineWidth() / 2;
        rect = platform::insetRect(visibleBounds(), -grow, -grow);
    }
    // The link handles sit outside the box and their rects come back already turned, so they may
    // only be added after the spin above.
    if (allowLink) {
        const VLDTextAreaHandles handles(*this);
        Rect handle;
        handles.drawLinkHandleAtPoint(VLDTextAreaHandles::kKnobInLink,
                                      rotatedPointForKnob(VLDTextAreaHandles::kKnobInLink), 0, nullptr,
                                      &handle);
        rect = platform::unionRect(rect, handle);
        handles.drawLinkHandleAtPoint(VLDTextAreaHandles::kKnobOutLink,
                                      rotatedPointForKnob(VLDTextAreaHandles::kKnobOutLink), std::numbers::pi,
                                      nullptr, &handle);
        rect = platform::unionRect(rect, handle);
        // Connectors can run far from the box, which makes these bounds much larger than the text;
        // graphicIsUnderPoint allows for that.
        for (const Ref<VLDGraphic>& link : chain.linkedTextConnectors())
            rect = platform::unionRect(rect, link->visibleBounds());
    }
    rect = adjustBoundsRect(rect);
    cacheSelectedBounds(rect);
    return rect;
}

// ---- Hit testing

bool VLDTextArea::graphicIsUnderPoint(Point point) const {
    // A turned text without a shadow is tested against its turned box, everything else against
    // upright rects. Angles within kHitTurnedAngle of zero or of a full turn count as unturned.
    const GraphicController* controller = graphicController();
    const double tolerance = controller ? controller->graphicHitDistance() / 2 : 0;
    const double margin = kHitMargin * graphicHalfHandleWidth();
    const bool turnedForHits =
        std::fabs(rotation) > VLDTextAreaTurn::kHitTurnedAngle &&
        std::fabs(rotation - 2 * std::numbers::pi) > VLDTextAreaTurn::kHitTurnedAngle && !shadowIsOn();
    if (turnedForHits) {
        // With a hit distance of 6 and a half handle width of 4 the box grows by 3 + 12 = 15 on
        // each side. It is widened before it is turned, so the margin follows the box's own sides.
        const Rect grown = platform::insetRect(hiddenBounds(), -(tolerance + margin), -(tolerance + margin));
        const Ref<BezierPath> polygon = BezierPath::pathWithRect(grown);
        polygon->transformUsing(VLDTextAreaTurn(*this).rotateTransform());
        return polygon->containsPoint(point);
    }
    Rect rect = visibleBounds();
    // A selected text also answers on its handles. With connectors attached, the selected bounds
    // can take in the connectors' whole extent, and a click far from the text would hit it, so the
    // visible bounds with a margin stand in for them.
    if (selected())
        rect = chain.linkedTextConnectors().empty() ? selectedBounds()
                                                    : platform::insetRect(rect, -margin, -margin);
    return platform::pointInRect(point, platform::insetRect(rect, -tolerance, -tolerance));
}

bool VLDTextArea::graphicHitPoint(Point point, double tolerance) const {
    // The point is taken back into the unturned box while the box counts as turned for hits.
    Point p = point;
    if (std::fabs(rotation) > VLDTextAreaTurn::kHitTurnedAngle &&
        std::fabs(rotation - 2 * std::numbers::pi) > VLDTextAreaTurn::kHitTurnedAngle) {
        // Turning the point back allows a plain rect test on the unturned box. Should the
        // transform have no inverse, the point is tested as it came.
        AffineTransform back = VLDTextAreaTurn(*this).rotateTransform();
        if (back.invert())
            p = back.transformPoint(point);
    }
    return platform::pointInRect(p, platform::insetRect(hiddenBounds(), -tolerance, -tolerance));
}

// ---- Knobs

Point VLDTextArea::rotatedPointForKnob(std::int64_t knob) const {
    // Every knob is placed from the centre along the box's own axes, so one set of offsets serves
    // any rotation. Hit testing, drawing, dragging and the bounds all read positions here, and a
    // changed offset shows in all of them.
    const Rect box = hiddenBounds();
    const double w = box.size.width;
    const double h = box.size.height;
    const double hw = graphicHalfHandleWidth();
    const Point c = VLDTextAreaTurn(*this).centerTextArea();
    // r is one unit along the width and d one unit along the height, a quarter turn on from r.
    // Unturned they are (1, 0) and (0, 1), so a positive b leads towards the bottom knobs.
    const Point r{std::cos(rotation), std::sin(rotation)};
    const Point d{-r.y, r.x};
    const VLDTextAreaHandles handles(*this);
    const Size arrow = handles.stretchHandleSize();
    const double link = handles.linkHandleSideLength();
    switch (knob) {
    case kKnobTopLeft:
        return along(c, r, -w / 2, d, -h / 2);
    case kKnobTopCenter:
        return along(c, r, 0, d, -h / 2);
    case kKnobTopRight:
        return along(c, r, w / 2, d, -h / 2);
    case kKnobLeftCenter:
        return along(c, r, -w / 2, d, 0);
    case kKnobRightCenter:
        return along(c, r, w / 2, d, 0);
    case kKnobBottomLeft:
        return along(c, r, -w / 2, d, h / 2);
    case kKnobBottomCenter:
        return along(c, r, 0, d, h / 2);
    case kKnobBottomRight:
        return along(c, r, w / 2, d, h / 2);
    case VLDTextAreaHandles::kKnobStretchX:
        // The point is the arrow's inner tip, set so the outer one stops a half handle width short
        // of the right edge: for a width of 200 and a half handle width of 4 it lies 83.84 from
        // the centre and the arrow ends at 96.
        return along(c, r, w / 2 - hw - arrow.width, d, h / 4);
    case VLDTextAreaHandles::kKnobStretchY:
        return along(c, r, 0.3 * w, d, h / 2 - hw - arrow.height);
    case VLDTextAreaHandles::kKnobStretchCorner:
        return along(c, r, w / 2 - hw - arrow.width, d, h / 2 - hw - arrow.height);
    case VLDTextAreaHandles::kKnobRotate:
        return along(c, r, VLDTextAreaHandles::kRotateKnobShare * w, d, 0);
    case VLDTextAreaHandles::kKnobInLink:
        // The point is the middle of the handle's height, so half the side is taken off to put the
        // outer edge at 0.375h. For h = 100 and a side of 9.6 the in link sits 32.7 above the
        // centre and reaches up to 37.5; the out link mirrors it through the centre.
        return along(c, r, -(w / 2 + link), d, -(0.375 * h - link / 2));
    case VLDTextAreaHandles::kKnobOutLink:
        return along(c, r, w / 2 + link, d, 0.375 * h - link / 2);
    default:
        // A number that is no knob gives the centre rather than failing, so callers have to check
        // the knob themselves if that matters.
        return c;
    }
}

// A contained text leaves its knobs to its container: the cursor point, the mask and
// knobUnderPoint all pass on to it.
Point VLDTextArea::cursorPointForKnob(std::int64_t knob) const {
    if (container)
        return container->cursorPointForKnob(knob);
    return rotatedPointForKnob(knob);
}

std::uint64_t VLDTextArea::knobMask() const {
    return container ? container->knobMask() : VLDGraphic::knobMask();
}

// This is also the highest knob number in use: 12, or 14 when the two link handles are there.
std::int64_t VLDTextArea::nKnobs() const {
    return allowLink ? VLDTextAreaHandles::kKnobOutLink : VLDTextAreaHandles::kKnobRotate;
}

// Bit n of the mask stands for knob n, and a knob whose bit is clear cannot be hit. The box knobs
// are tried first, so they win where a small box crowds them against the stretch arrows; the mask
// does not govern the arrows or link handles.
std::int64_t VLDTextArea::textBoxKnobUnderPoint(Point point) const {
    const std::uint64_t mask = knobMask();
    for (std::int64_t knob = kKnobTopLeft; knob <= kKnobBottomRight; ++knob)
        if ((mask & (std::uint64_t(1) << knob)) &&
            platform::pointInRect(point, handleHitRectAtPoint(rotatedPointForKnob(knob))))
            return knob;
    return VLDTextAreaHandles(*this).handleUnderPoint(point);
}

std::int64_t VLDTextArea::knobUnderPoint(Point point) const {
    if (container)
        return container->knobUnderPoint(point);
    // The rotation knob comes last and is found only where no other knob or handle lies.
    const std::int64_t knob = textBoxKnobUnderPoint(point);
    return knob != kNoKnob ? knob : VLDTextAreaHandles(*this).rotateKnobUnderPoint(point);
}

Point VLDTextArea::pointForConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec) const {
    // Only text links attach to the link handles; other connectors use the inherited points. For a
    // text link, an index that is neither in nor out gives the zero point.
    if (spec.connectorResolution() != kConnectorResolutionTextLink)
        return VLDGraphic::pointForConnectionIndex(index, spec);
    if (index == kInLinkConnectionIndex)
        return rotatedPointForKnob(VLDTextAreaHandles::kKnobInLink);
    if (index == kOutLinkConnectionIndex)
        return rotatedPointForKnob(VLDTextAreaHandles::kKnobOutLink);
    return {};
}

// ---- Handles

void VLDTextArea::drawHandlesInView(GraphicsContext& context) const {
    if (container) {
        // A contained text shows its container's handles, and nothing while the container is selected.
        if (!container->selected())
            container->drawHandlesInView(context);
        return;
    }
    const double hw = graphicHalfHandleWidth();
    const Ref<const platform::Color> rotateColor =
        handleThemeColor(kUIColorTextRotateHandle, windowIsMainOf(graphicController()));
    // From here until the pop, everything is given in unturned coordinates and the context does
    // the turning. That is why the knobs come from graphicPointForKnob; rotatedPointForKnob would
    // turn them a second time.
    VLDTextAreaTurn(*this).pushRotateTransform(context);
    const Ref<BezierPath> box = textBoxPath();
    box->setLineWidth(chain.editingBoxLineWidth() / 2);
    context.strokePath(*box, handleFrameColor());
    const Ref<const platform::Color> handleColor = graphicHandleColor();
    for (std::int64_t knob = kKnobTopLeft; knob <= kKnobBottomRight; ++knob)
        drawHandleAtPoint(context, graphicPointForKnob(knob), *handleColor);
    // The rotation knob, drawn on the unturned box: its arc about the centre through the knob.
    const Point c = VLDTextAreaTurn(*this).centerTextArea();
    const VLDTextAreaHandles handles(*this);
    const double distance = handles.angleHandlePointDistance();
    const double span = handles.angleHandleSpanDegrees();
    // A span of 0 means the box is too low for an arc, and the knob is then drawn alone.
    if (span > 0) {
        const Ref<BezierPath> arc = BezierPath::path();
        // The arc runs from span down to -span, the short way through angle 0 where the knob sits;
        // with the direction flag reversed it would go round the rest of the circle.
        arc->appendArc(c, distance, span, -span, true);
        arc->setLineWidth(kArcLineWidth * hw);
        context.strokePath(*arc, *rotateColor);
    }
    // Once turned by the context, this is the point rotatedPointForKnob gives for the rotation
    // knob, which is where the knob is hit.
    drawHandleAtPoint(context, {c.x + distance, c.y}, *rotateColor);
    // The pop has to come before the stretch and link handles, whose paths already contain the
    // rotation.
    VLDTextAreaTurn(*this).popRotateTransform(context);
    handles.drawStretchHandlesInView(context);
    handles.drawLinkHandlesInView(context);
}

// ---- Nodes

void VLDTextArea::selectNodes(std::vector<VLDNode>* nodes, const Rect& rect) {
    if (!nodes)
        return;
    // A text that already has a node in the list adds nothing more, so repeated calls do not pile
    // up entries for it.
    for (const VLDNode& node : *nodes)
        if (node.graphicTagNode == graphicTag())
            return;
    // The rotation knob goes before the box knobs: if rect covers it, it alone is selected, and
    // rectSelectNodes is asked only otherwise.
    if (platform::pointInRect(rotatedPointForKnob(VLDTextAreaHandles::kKnobRotate), rect)) {
        nodes->push_back({graphicTag(), VLDTextAreaHandles::kKnobRotate});
        return;
    }
    rectSelectNodes(nodes, rect);
}

bool VLDTextArea::editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const {
    switch (knob) {
    // Stretch arrows and link handles cannot be edited as nodes. The rotation knob is not refused
    // here and goes on to rectBoundsEditKnob with the box knobs; conflict is left untouched on a
    // refusal.
    case VLDTextAreaHandles::kKnobStretchX:
    case VLDTextAreaHandles::kKnobStretchY:
    case VLDTextAreaHandles::kKnobStretchCorner:
    case VLDTextAreaHandles::kKnobInLink:
    case VLDTextAreaHandles::kKnobOutLink:
        return false;
    default:
        return rectBoundsEditKnob(knob, nodes, conflict);
    }
}

// ---- Redisplay
