/*
 * Draws one period of the host's dash pattern stretched over a strip, with a handle at the end of
 * each dash and space, and turns presses on the handles and the two arrow buttons into edits. The
 * view keeps no pattern of its own: drawing and gestures read it from the host, and an edit hands
 * back a frozen changed copy after carrying the inspected pair over to it. Drags, held buttons and
 * new pairs run their own event loop until the mouse button goes up, inside one undo group.
 * Drawing and hit tests share the same geometry, which depends on addingDash while a pair is being
 * added.
 */
#include "panels/VLDDashView.h"

#include "attributes/VLDDashPattern.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDAttributeBarCells.h"
#include "panels/VLDDashFunctions.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/PropertyListSerialization.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Widths of the strokes: dashes, spaces, handle outlines.
constexpr double kDashViewDashWidth = 4;
constexpr double kDashViewSpaceWidth = 0.5;
constexpr double kDashViewHandleLineWidth = 1;
// The handle hit rectangles reach this far past the handles' bodies.
constexpr double kDashViewHitWidth = 11;
constexpr double kDashViewHitHeight = 15;
// The total-length box beside the outer box's bottom right, and its text's inset.
constexpr double kDashViewTotalWidth = 40;
constexpr double kDashViewTotalHeight = 18;
constexpr double kDashViewTotalTextInset = 4;
constexpr double kDashViewTotalTextTop = 2;
// The strip lies this far inside the inner box on each side, and is this high.
constexpr double kDashViewStripInset = 16;
constexpr double kDashViewStripHeight = 8;

struct DashViewPalette {
    Ref<const Color> outlineFill = rgb(239, 200, 200), outlineStroke = rgb(120, 86, 73);
    Ref<const Color> innerFill = rgb(235, 235, 247), innerStroke = rgb(0, 0, 225);
    Ref<const Color> disabledOutlineFill = rgb(235, 227, 227), disabledOutlineStroke = rgb(175, 160, 160);
    Ref<const Color> disabledInnerFill = rgb(210, 210, 220), disabledInnerStroke = rgb(172, 172, 215);
    Ref<const Color> dashLine = rgb(0, 0, 0), dashSpace = rgb(128, 128, 128);
    Ref<const Color> buttons = rgb(70, 70, 70);
    Ref<const Color> adjusterStroke = rgb(55, 10, 136), adjusterFill = rgb(255, 240, 112);
    Ref<const Color> totalLengthFill = rgb(86, 80, 147), totalLengthText = rgb(250, 250, 250);
    Ref<const Color> totalLengthDisabled = rgb(140, 140, 160, 0.8);

    // Takes red, green and blue from 0 to 255, but alpha from 0 to 1.
    static Ref<const Color> rgb(double r, double g, double b, double a = 1) {
        return Color::calibratedRGB(r / 255, g / 255, b / 255, a);
    }
};

const DashViewPalette& dashViewColors() {
    static const DashViewPalette palette;
    return palette;
}

double dashLengthSum(const std::vector<double>& lengths) {
    double total = 0;
    for (double length : lengths)
        total += length;
    return total;
}

// A handle: a pentagon with its tip on the line, its body above (dash) or below (space) it.
Ref<BezierPath> dashAdjusterPath(Point at, double direction, bool halfOnly) {
    // y grows downwards, so a direction of -1 puts the body above the line and 1 below it.
    const double tip = at.y + direction * VLDDashView::kAdjusterShift;
    const double shoulder = at.y + direction * (VLDDashView::kAdjusterShift + 4.5);
    const double end = at.y + direction * (VLDDashView::kAdjusterShift + VLDDashView::kAdjusterHeight);
    const double half = VLDDashView::kAdjusterWidth / 2;
    Ref<BezierPath> path = BezierPath::path();
    path->moveTo({at.x, tip});
    // The half handle is the left half only: it reaches 5 to the left and ends in a straight edge
    // at the point itself, so nothing sticks out past the end of the strip.
    path->lineTo({at.x - (halfOnly ? 5 : half), shoulder});
    path->lineTo({at.x - (halfOnly ? 5 : half), end});
    path->lineTo({halfOnly ? at.x : at.x + half, end});
    if (!halfOnly)
        path->lineTo({at.x + half, shoulder});
    path->closePath();
    path->setLineWidth(kDashViewHandleLineWidth);
    return path;
}

void drawDashAdjuster(platform::GraphicsContext& context, Point at, double direction, bool halfOnly) {
    const Ref<BezierPath> path = dashAdjusterPath(at, direction, halfOnly);
    context.fillPath(*path, *dashViewColors().adjusterFill);
    context.strokePath(*path, *dashViewColors().adjusterStroke);
}

void strokeDashSegment(platform::GraphicsContext& context, double from, double to, double y, double width,
                       const Color& color) {
    Ref<BezierPath> path = BezierPath::path();
    path->moveTo({from, y});
    path->lineTo({to, y});
    path->setLineWidth(width);
    context.strokePath(*path, color);
}

} // namespace

// Only x and width are taken from the frame; the vertical place and the height are fixed.
VLDDashView::VLDDashView(const Rect& frame)
    : View(platform::makeRect(frame.origin.x, kInitialY, frame.size.width, kViewHeight)) {}

Ref<const VLDDashPattern> VLDDashView::hostPattern() const {
    // A pattern that is not null therefore also proves that there is a host, which the mouse
    // methods rely on when they use it unchecked.
    return host ? host->dashPanelTarget() : nullptr;
}

// ---- Geometry

Rect VLDDashView::outlineRect() const {
    const Rect b = bounds();
    // The strip left free at the bottom is where the total-length box begins, 2 below this
    // rectangle.
    return platform::makeRect(b.origin.x + kBorderWidth / 2, b.origin.y + kBorderWidth / 2,
                              b.size.width - kBorderWidth, b.size.height - kBorderWidth - kBottomStrip);
}

Rect VLDDashView::innerBoundsClipRect() const {
    const Rect b = bounds();
    return platform::makeRect(b.origin.x + kBorderWidth, b.origin.y + kBorderWidth,
                              b.size.width - 2 * kBorderWidth,
                              b.size.height - 2 * kBorderWidth - kBottomStrip);
}

Rect VLDDashView::totalLengthTextRect() const {
    const Rect outline = outlineRect();
    return platform::makeRect(platform::maxX(outline) - kDashViewTotalWidth, platform::maxY(outline) + 2,
                              kDashViewTotalWidth, kDashViewTotalHeight);
}

Rect VLDDashView::dashLineRect() const {
    const Rect inner = innerBoundsClipRect();
    // While a pair is being added the strip grows to the right by one button side, which is just
    // the room the new pair takes. The lengths already there then stay where they were on screen.
    const double widening = addingDash ? kButtonSide : 0;
    return platform::makeRect(inner.origin.x + kDashViewStripInset,
                              platform::midY(inner) - kDashViewStripHeight / 2,
                              inner.size.width - 2 * kDashViewStripInset + widening, kDashViewStripHeight);
}

Rect VLDDashView::leftTotalLengthRect() const {
    const Rect d = dashLineRect();
    return platform::makeRect(d.origin.x - kButtonSide - 2, platform::midY(d) - kButtonSide / 2, kButtonSide,
                              kButtonSide);
}

Rect VLDDashView::rightTotalLengthRect() const {
    const Rect d = dashLineRect();
    return platform::makeRect(platform::maxX(d) + 2, platform::midY(d) - kButtonSide / 2, kButtonSide,
                              kButtonSide);
}

double VLDDashView::dashLineY() const {
    const Rect d = dashLineRect();
    return d.origin.y + d.size.height * 0.5;
}

Rect VLDDashView::dashAdjusterRectAtPoint(Point p) {
    // Ends 1 below the handle's tip: it starts 14 above the tip and is 15 high.
    return platform::makeRect(p.x - kDashViewHitWidth / 2, p.y - kAdjusterShift - 14, kDashViewHitWidth,
                              kDashViewHitHeight);
}

Rect VLDDashView::spaceAdjusterRectAtPoint(Point p) {
    // Covers 3 to 18 below the line.
    return platform::makeRect(p.x - kDashViewHitWidth / 2, p.y + 3, kDashViewHitWidth, kDashViewHitHeight);
}

Rect VLDDashView::halfSpaceAdjusterRectAtPoint(Point p) {
    // Covers 9.5 to 24.5 below the line, so it starts 6.5 lower than the rectangle of a full space
    // handle. It reaches 5.5 to both sides of the strip's end, although the half handle is drawn
    // on the left only.
    return platform::makeRect(p.x - kDashViewHitWidth / 2, p.y + 9.5, kDashViewHitWidth, kDashViewHitHeight);
}

std::vector<double> VLDDashView::lengthEnds(const VLDDashPattern& pattern) const {
    const std::vector<double>& lengths = pattern.patternDash();
    // The ends are running sums scaled to the strip. For {16, 4, 4, 16} on a strip 200 wide that
    // starts at 0, the total is 40 and the ends are 80, 100, 120 and 200.
    const double total = dashLengthSum(lengths);
    std::vector<double> ends;
    // Too small a total gives no ends instead of a division by almost nothing; the callers then
    // draw no segments and find no handles.
    if (total <= kMinTotalLength)
        return ends;
    const Rect d = dashLineRect();
    double run = 0;
    for (double length : lengths) {
        run += length;
        ends.push_back(d.origin.x + run / total * d.size.width);
    }
    return ends;
}

Point VLDDashView::pointInView(const platform::Event& event) const {
    return convertPointFromView(event.locationInWindow(), nullptr);
}

// ---- Drawing

void VLDDashView::drawRect(platform::GraphicsContext& context, const Rect&) {
    const Ref<const VLDDashPattern> pattern = hostPattern();
    const bool dashed = pattern && pattern->dash();
    // The boxes come first, as the strip, handles and buttons are painted over them. Without a
    // pattern they are all that is drawn; a pattern that is not dashed also gets the greyed total
    // box.
    borderDrawDashesViewDisabled(context, !dashed);
    if (!pattern)
        return;
    if (dashed) {
        drawDashDashesView(context, *pattern);
        drawButtons(context);
    }
    drawTotalLengthDisabled(context, !dashed);
}

void VLDDashView::borderDrawDashesViewDisabled(platform::GraphicsContext& context, bool disabled) {
    const DashViewPalette& c = dashViewColors();
    const Ref<BezierPath> outline = BezierPath::pathWithRect(outlineRect());
    const Ref<BezierPath> inner = BezierPath::pathWithRect(innerBoundsClipRect());
    context.fillPath(*outline, disabled ? *c.disabledOutlineFill : *c.outlineFill);
    context.strokePath(*outline, disabled ? *c.disabledOutlineStroke : *c.outlineStroke);
    context.fillPath(*inner, disabled ? *c.disabledInnerFill : *c.innerFill);
    context.strokePath(*inner, disabled ? *c.disabledInnerStroke : *c.innerStroke);
}

void VLDDashView::drawTotalLengthDisabled(platform::GraphicsContext& context, bool disabled) {
    const Rect box = totalLengthTextRect();
    const Ref<BezierPath> path = BezierPath::pathWithRect(box);
    // The disabled box is filled but shows no number.
    if (disabled) {
        context.fillPath(*path, *dashViewColors().totalLengthDisabled);
        return;
    }
    context.fillPath(*path, *dashViewColors().totalLengthFill);
    const Ref<const VLDDashPattern> pattern = hostPattern();
    if (!pattern || !host)
        return;
    const std::string text = host->dashHostLengthText(pattern->totalDashLength());
    const platform::Size size = attributeBarLabelSize(text);
    // The measured width sets the text against the right edge, so lengths of different widths line
    // up there.
    drawAttributeBarLabel(
        context, text,
        {platform::maxX(box) - size.width - kDashViewTotalTextInset, box.origin.y + kDashViewTotalTextTop},
        *dashViewColors().totalLengthText);
}

void VLDDashView::drawDashDashesView(platform::GraphicsContext& context, const VLDDashPattern& pattern) {
    const std::vector<double> ends = lengthEnds(pattern);
    const double y = dashLineY();
    double x = dashLineRect().origin.x;
    // Walks whole pairs. A single length left at the end is not drawn, although it counts in the
    // total that scales the others.
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
        const double dashEnd = ends[i];
        const double spaceEnd = ends[i + 1];
        strokeDashSegment(context, x, dashEnd, y, kDashViewDashWidth, *dashViewColors().dashLine);
        strokeDashSegment(context, dashEnd, spaceEnd, y, kDashViewSpaceWidth, *dashViewColors().dashSpace);
        drawDashAdjuster(context, {dashEnd, y}, -1, false);
        // The end of the last space is the end of the period and cannot be dragged; its half
        // handle adds a pair instead. It is left out while a pair is being added.
        const bool last = i + 2 >= ends.size();
        if (!last)
            drawDashAdjuster(context, {spaceEnd, y}, 1, false);
        else if (!addingDash)
            drawDashAdjuster(context, {spaceEnd, y}, 1, true);
        x = spaceEnd;
    }
}

void VLDDashView::drawButtons(platform::GraphicsContext& context) {
    const Rect l = leftTotalLengthRect();
    Ref<BezierPath> left = BezierPath::path();
    // The tip is on the left for the button that shrinks the period; the one that grows it points
    // right.
    left->moveTo({l.origin.x, platform::midY(l)});
    left->lineTo({platform::maxX(l), l.origin.y});
    left->lineTo({platform::maxX(l), platform::maxY(l)});
    left->closePath();
    context.fillPath(*left, *dashViewColors().buttons);
    // The widened strip now runs into the place of the right button.
    if (addingDash)
        return;
    const Rect r = rightTotalLengthRect();
    Ref<BezierPath> right = BezierPath::path();
    right->moveTo({r.origin.x, r.origin.y});
    right->lineTo({platform::maxX(r), platform::midY(r)});
    right->lineTo({r.origin.x, platform::maxY(r)});
    right->closePath();
    context.fillPath(*right, *dashViewColors().buttons);
}

// ---- Mouse

void VLDDashView::mouseDown(const platform::Event& event) {
    const Ref<const VLDDashPattern> pattern = hostPattern();
    // A pattern that is switched off shows no handles or buttons, so it takes no presses either.
    if (!pattern || !pattern->dash())
        return;
    const Point p = pointInView(event);
    // Parts of a handle's hit rectangle that reach outside the inner box do not respond.
    if (!platform::pointInRect(p, innerBoundsClipRect()))
        return;
    // The buttons are tested before the handles and win where the two overlap, as they can at the
    // right end of the strip.
    if (platform::pointInRect(p, leftTotalLengthRect()))
        resizeTotalLengthWithFraction(kShrinkFactor);
    else if (platform::pointInRect(p, rightTotalLengthRect()))
        resizeTotalLengthWithFraction(kGrowFactor);
    else
        checkResizeDashWithEvent(event);
}

void VLDDashView::resizeTotalLengthWithFraction(double fraction) {
    // The group makes one undo step of all repeats while the button is held. Nothing returns
    // between its beginning and its end, so the two stay balanced.
    platform::UndoManager* undo = host->dashHostUndoManager();
    if (undo)
        undo->beginUndoGrouping();
    platform::EventSource* source = eventSource();
    // Periodic events keep the scaling going while the mouse rests, when no other event would
    // arrive.
    if (source)
        source->startPeriodicEvents(kScaleRepeatDelay, kScaleRepeatPeriod);
    const auto scaleOnce = [this, fraction] {
        // Read again for each step, since the step before replaced the host's pattern; scaling a
        // kept one would apply the factor to the same lengths each time.
        const Ref<const VLDDashPattern> pattern = hostPattern();
        if (!pattern)
            return;
        const std::vector<double>& lengths = pattern->patternDash();
        const double shortest = lengths.empty() ? 0 : *std::min_element(lengths.begin(), lengths.end());
        // A step that would shrink a length to nothing or blow the total up is skipped.
        if (shortest * fraction < kMinScaledLength || pattern->totalDashLength() * fraction > kMaxScaledTotal)
            return;
        Ref<VLDMutableDashPattern> scaled = VLDMutableDashPattern::withDashPattern(*pattern);
        scaled->applyScale(fraction);
        const Ref<const VLDDashPattern> frozen = VLDDashPattern::withDashPattern(*scaled);
        // The pair is looked up under the old pattern and recorded for the new one before the host
        // gets it, so the panel goes on showing the same pair.
        setInspectedDashSequenceIndex(inspectedDashSequenceIndex(pattern.get()), frozen);
        host->applyDashPattern(frozen);
        setNeedsDisplay(true);
    };
    // The press itself counts as one step, also when there is no event source and the loop does
    // not run.
    scaleOnce();
    while (source) {
        const std::optional<platform::Event> next =
            source->nextEvent(platform::kPeriodicMask | platform::kLeftMouseUpMask);
        if (!next || next->type() == platform::EventType::leftMouseUp)
            break;
        scaleOnce();
    }
    if (source)
        source->stopPeriodicEvents();
    if (undo) {
        undo->endUndoGrouping();
        undo->setActionName(localizedAppString("Change Dash Period"));
    }
}

void VLDDashView::checkResizeDashWithEvent(const platform::Event& event) {
    // mouseDown has checked that there is a dashed pattern, so it is used here without another
    // test.
    const Ref<const VLDDashPattern> pattern = hostPattern();
    const std::vector<double> ends = lengthEnds(*pattern);
    const Point p = pointInView(event);
    const double y = dashLineY();
    // Pairs are tested from left to right, the dash before the space, and the first handle hit
    // ends the search. Where handles crowd together the leftmost pair therefore wins.
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
        // The index of the length whose end is grabbed: even for a dash, odd for a space. The end
        // of the last space is never chosen, so a length always follows k.
        std::optional<std::size_t> k;
        const bool last = i + 2 >= ends.size();
        if (platform::pointInRect(p, dashAdjusterRectAtPoint({ends[i], y})))
            k = i;
        else if (last && platform::pointInRect(p, halfSpaceAdjusterRectAtPoint({ends[i + 1], y}))) {
            newDashWithEvent(event);
            return;
        } else if (!last && platform::pointInRect(p, spaceAdjusterRectAtPoint({ends[i + 1], y})))
            k = i + 1;
        if (!k)
            continue;
        if (event.clickCount() < 2)
            resizeDash(*k, event);
        else
            doubleClickDash(*k, event);
        return;
    }
}

std::optional<VLDDashView::DragStep> VLDDashView::dragLengthEnd(const std::vector<double>& lengths,
                                                                std::size_t k, double delta,
                                                                double stripWidth, double margin) {
    const std::size_t c = lengths.size();
    const double total = dashLengthSum(lengths);
    // Refuses the end of the last length, which has no neighbour to trade with, and sizes that
    // would make the scale useless.
    if (c < 2 || k + 1 >= c || total <= kMinTotalLength || stripWidth <= 0)
        return std::nullopt;
    // Turns view distance into pattern length: a total of 40 on a strip 200 wide gives 0.2, so a
    // drag of 10 moves 2.
    const double scale = total / stripWidth;
    double d = delta * scale;
    DragStep step{lengths};
    std::vector<double>& len = step.lengths;
    bool mergeRight = false, mergeLeft = false;
    if (d > 0) {
        if (k + 2 == c) {
            // The end of the last dash: the last space keeps its margin.
            if (len[k + 1] - d < margin * scale) {
                // The limit is a distance on screen, converted to length. With a scale of 0.2, a
                // margin of 5 is a length of 1, so a last space of 16 gives up at most 15. The
                // bound of 0 keeps a space already below the margin from being pushed the other
                // way.
                d = std::max(0.0, len[k + 1] - margin * scale);
                step.held = true;
            }
        } else if (d > len[k + 1]) {
            // The neighbour is used up exactly, not beyond, so no length goes negative before the
            // merge.
            d = len[k + 1];
            mergeRight = true;
        }
    } else {
        if (k == 0) {
            // The end of the first dash: the first dash keeps its margin.
            if (len[0] + d < margin * scale) {
                d = std::min(0.0, margin * scale - len[0]);
                step.held = true;
            }
        } else if (-d > len[k]) {
            d = -len[k];
            mergeLeft = true;
        }
    }
    // What one length gains the next one loses, so the total and the other ends on the strip stay
    // put.
    len[k] += d;
    len[k + 1] -= d;
    const auto at = [&len](std::size_t i) { return len.begin() + static_cast<std::ptrdiff_t>(i); };
    if (mergeRight) {
        // The emptied length separated two of the same kind, which now become one. In {16, 4, 4,
        // 16}, moving the first end right by 6 is cut to 4, giving {20, 0, 4, 16} and then {24,
        // 16}. Two entries go at once, so dashes and spaces still alternate.
        len[k] += len[k + 2];
        len.erase(at(k + 1), at(k + 3));
    } else if (mergeLeft) {
        // The same towards the left: the emptied length k goes, and the one after it is added to
        // the one before.
        len[k - 1] += len[k + 1];
        len.erase(at(k), at(k + 2));
    }
    step.merged = mergeRight || mergeLeft;
    return step;
}

void VLDDashView::applyLengths(const VLDDashPattern& pattern, std::vector<double> lengths) {
    Ref<VLDMutableDashPattern> changed = VLDMutableDashPattern::withDashPattern(pattern);
    const auto count = static_cast<std::int64_t>(lengths.size());
    const std::vector<double> stored = pattern.storedDashLengths();
    // Lengths stored past the count in use are put back behind the new ones, so raising the number
    // of pairs later still finds them. With 6 stored and 4 in use, a merge down to 2 stores 4
    // lengths and uses 2. The minimum keeps the start within the stored lengths.
    lengths.insert(lengths.end(),
                   stored.begin() + std::min<std::ptrdiff_t>(pattern.countDash(), stored.size()),
                   stored.end());
    changed->setStoredDashLengths(std::move(lengths), count);
    changed->setNameDash(std::nullopt);
    const Ref<const VLDDashPattern> frozen = VLDDashPattern::withDashPattern(*changed);
    setInspectedDashSequenceIndex(inspectedDashSequenceIndex(&pattern), frozen);
    host->applyDashPattern(frozen);
    setNeedsDisplay(true);
}

void VLDDashView::resizeDash(std::size_t k, const platform::Event& event) {
    platform::UndoManager* undo = host->dashHostUndoManager();
    if (undo)
        undo->beginUndoGrouping();
    bool inspectedChanged = false, changed = false;
    const Ref<const VLDDashPattern> start = hostPattern();
    const auto pair = static_cast<std::int64_t>(k / 2);
    if (pair != inspectedDashSequenceIndex(start.get())) {
        // The panel shows the pair being dragged.
        setInspectedDashSequenceIndex(pair, start);
        // Passes the same pattern back unchanged, so the host takes notice of the newly inspected
        // pair.
        host->applyDashPattern(start);
        inspectedChanged = true;
    }
    double anchor = pointInView(event).x;
    platform::EventSource* source = eventSource();
    // The condition looks at the press that began the drag and does not change inside the loop;
    // the breaks below end it.
    while (source && event.type() != platform::EventType::leftMouseUp) {
        const std::optional<platform::Event> next =
            source->nextEvent(platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask);
        if (!next)
            break;
        bool merged = false;
        const double x = pointInView(*next).x;
        // Each step works on the pattern the last one left behind, so the distance must be
        // measured from the last step, not from the press.
        const Ref<const VLDDashPattern> pattern = hostPattern();
        if (next->type() == platform::EventType::leftMouseDragged && pattern &&
            std::fabs(x - anchor) > kDragSlop) {
            const std::optional<DragStep> step = dragLengthEnd(pattern->patternDash(), k, x - anchor,
                                                               dashLineRect().size.width, endLimitMargin());
            if (step) {
                applyLengths(*pattern, step->lengths);
                changed = true;
                merged = step->merged;
                // At a limit the anchor stays where the pointer last moved the end freely. The end
                // moves back only when the pointer has passed that point again, not as soon as it
                // turns round.
                if (!step->held)
                    anchor = x;
            }
        }
        // Control does not go back to the caller until the button is up, so pending panel updates
        // are carried out on each event here.
        flushDeferredPanelSync();
        // A merge removes two lengths, after which k would point at a different end; the drag
        // stops instead of going on with the wrong one.
        if (merged || next->type() == platform::EventType::leftMouseUp)
            break;
    }
    if (!undo)
        return;
    undo->endUndoGrouping();
    // A change of lengths names the step even if the press also switched the inspected pair.
    if (changed)
        undo->setActionName(localizedAppString("Change Dash Pattern"));
    else if (inspectedChanged)
        undo->setActionName(localizedAppString("Change Inspecting Dash Sequence"));
}

void VLDDashView::newDashWithEvent(const platform::Event& event) {
    const Ref<const VLDDashPattern> previous = hostPattern();
    std::vector<double> lengths = previous->patternDash();
    // Each new length is half a button side wide at the present scale. The strip width must be
    // read before addingDash is set, as the strip is then wider. Total and strip grow in the same
    // proportion, so the scale stays the same.
    const double added = dashLengthSum(lengths) / dashLineRect().size.width * (kButtonSide / 2);
    lengths.push_back(added);
    lengths.push_back(added);
    platform::UndoManager* undo = host->dashHostUndoManager();
    if (undo)
        undo->beginUndoGrouping();
    addingDash = true;
    Ref<VLDMutableDashPattern> grown = VLDMutableDashPattern::withDashPattern(*previous);
    grown->setPatternDash(lengths);
    grown->setNameDash(std::nullopt);
    const Ref<const VLDDashPattern> frozen = VLDDashPattern::withDashPattern(*grown);
    // Selects the new pair: 4 lengths become 6, and 6 / 2 - 1 is index 2.
    setInspectedDashSequenceIndex(static_cast<std::int64_t>(lengths.size() / 2) - 1, frozen);
    host->applyDashPattern(frozen);
    setNeedsDisplay(true);
    // The new pair keeps its size: the press only shows it until the button goes up.
    const double anchor = pointInView(event).x;
    platform::EventSource* source = eventSource();
    while (source && event.type() != platform::EventType::leftMouseUp) {
        const std::optional<platform::Event> next =
            source->nextEvent(platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask);
        if (!next || next->type() == platform::EventType::leftMouseUp)
            break;
        if (std::fabs(pointInView(*next).x - anchor) > kDragSlop)
            setNeedsDisplay(true);
    }
    if (undo) {
        undo->endUndoGrouping();
        undo->setActionName(localizedAppString("Add Dash Sequence"));
    }
    // The strip goes back to its normal width, and the redraw squeezes all pairs, the new one
    // included, into it.
    addingDash = false;
    setNeedsDisplay(true);
}

void VLDDashView::doubleClickDash(std::size_t k, const platform::Event& event) {
    const Ref<const VLDDashPattern> pattern = hostPattern();
    std::vector<double> lengths = pattern->patternDash();
    const auto at = [&lengths](std::size_t i) { return lengths.begin() + static_cast<std::ptrdiff_t>(i); };
    if (event.modifierFlags() & platform::kShiftKeyFlag) {
        // At least one pair has to remain.
        if (lengths.size() < 4)
            return;
        // Removing two neighbours keeps the order of dash and space even from a space handle: with
        // k 1, {16, 4, 4, 8} becomes {16, 8}.
        lengths.erase(at(k), at(k + 2));
    } else {
        // Copied out first, because the insertion may move the vector's storage. From {16, 4, 4,
        // 8}, k 0 gives {16, 4, 16, 4, 4, 8} and k 1 gives {16, 4, 4, 4, 4, 8}. Unlike a drag,
        // this changes the total.
        const double first = lengths[k], second = lengths[k + 1];
        lengths.insert(at(k + 2), {first, second});
    }
    applyLengths(*pattern, std::move(lengths));
    if (platform::UndoManager* undo = host->dashHostUndoManager())
        undo->setActionName(localizedAppString("Insert Dash Sequence"));
}

// ---- Drops

platform::DragOperation VLDDashView::dragOperationForData(const platform::PlistData* data,
                                                          bool fromThisView) const {
    // A pattern dragged out of this view is refused when it comes back to it.
    if (fromThisView || !data || !host)
        return platform::DragOperation::none;
    platform::PlistValue list;
    if (!platform::PropertyListSerialization::propertyListFromData(*data, &list, nullptr, nullptr) ||
        !list.isDictionary())
        return platform::DragOperation::none;
    const Ref<const VLDDashPattern> pattern = VLDDashPattern::withImmutablePropertyList(list);
    return pattern->dash() && pattern->countDash() > 1 ? platform::DragOperation::copy
                                                       : platform::DragOperation::none;
}

void VLDDashView::concludeDragOperation(const platform::PlistData& data) {
    // The data is tested again at the drop, which also makes sure there is a host. The host gets
    // the dropped dictionary itself, not a pattern made from it.
    if (dragOperationForData(&data, false) == platform::DragOperation::none)
        return;
    platform::PlistValue list;
    if (platform::PropertyListSerialization::propertyListFromData(data, &list, nullptr, nullptr))
        host->pasteDashesDict(list);
}
