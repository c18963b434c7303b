/*
 * Draws a brush's artwork fitted into the box, lays the adjustable marks of its type over it and
 * turns drags of those marks into values for the brushes panel. showBrush loads the artwork and
 * the mark values; drawing then derives the artwork bounds, the cycle points and the handle
 * rectangles from them. Hit testing and dragging read these results, so they work from the last
 * drawing. A dragged value goes to the host panel through sendMark and is not stored in the view
 * by the drag itself.
 */
#include "panels/VLDBrushInspectionBezierView.h"

#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDBrush.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "panels/VLDBrushInspectionMarks.h"
#include "panels/VLDBrushesPanel.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"

#include <cmath>
#include <numbers>

namespace marks = VLDBrushInspectionMarks;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kMarkLineWidth = 1.5;
constexpr double kPointerHalfWidth = 4;
// Pointer tips sit this far inside the lower edge of the frame or the artwork, so that most of the
// 12-high glyph hangs below that edge.
constexpr double kPointerLift = 4;
// Artwork no wider than this is not used as a divisor when a drag is converted; draggedValue takes
// the work frame instead.
constexpr double kMinReferenceWidth = 0.01;

Ref<platform::BezierPath> markPath() {
    Ref<platform::BezierPath> path = platform::make<platform::BezierPath>();
    path->setLineWidth(kMarkLineWidth);
    path->setLineJoinStyle(platform::LineJoinStyle::bevel);
    path->setLineCapStyle(platform::LineCapStyle::butt);
    return path;
}

// Strokes one open polyline through the points in the order given; the width passed replaces the
// one markPath has set.
void strokeLine(platform::GraphicsContext& context, std::initializer_list<Point> points, const platform::Color& color,
                double width = kMarkLineWidth) {
    Ref<platform::BezierPath> path = markPath();
    path->setLineWidth(width);
    bool first = true;
    for (const Point& p : points) {
        if (first)
            path->moveTo(p);
        else
            path->lineTo(p);
        first = false;
    }
    context.strokePath(*path, color);
}

} // namespace

VLDBrushInspectionBezierView::VLDBrushInspectionBezierView(const Rect& frame)
    : VLDBrushBezierView(frame), hostStyle(VLDGraphicStyle::sharedDefaultDefault()) {}

// Clears the marks of every kind before loading, so that values of the previously shown brush
// cannot linger when the type changes. At most one group is then filled, according to the type. A
// null brush leaves the view without artwork or loaded marks.
void VLDBrushInspectionBezierView::showBrush(const VLDBrush* brush) {
    clearBetweenMarks();
    clearPhaseMark();
    startCycle = endCycle = yScaleCycle = marks::kClearedCycle;
    shown = brush ? brush->brushPaths() : nullptr;
    if (!brush)
        return;
    brushStyle = brush->brushStyle();
    const std::int32_t type = brush->brushType();
    if (type == kBrushTypeStretchBetween) {
        startBetween = brush->startGuideFraction();
        endBetween = brush->endGuideFraction();
    } else if (type >= kBrushTypeInterval && type <= kBrushTypeReflectSequence) {
        phase = brush->phaseFractionBrush();
    } else if (type == kBrushTypeCycle) {
        startCycle = brush->startCycleFraction();
        endCycle = brush->endCycleFraction();
        yScaleCycle = brush->yScaleCycle();
    }
}

void VLDBrushInspectionBezierView::clearBetweenMarks() {
    startBetween = marks::kClearedStartBetween;
    endBetween = marks::kClearedEndBetween;
}

void VLDBrushInspectionBezierView::clearPhaseMark() {
    phase = marks::kClearedPhase;
}

Rect VLDBrushInspectionBezierView::workFrame() const {
    return platform::insetRect(bounds(), kWorkBorder, kWorkBorder);
}

// Measures the outlines of the whole set together and stores the result in artworkBounds. With no
// set, or fewer than two path elements, the bounds found earlier stay and are returned.
Rect VLDBrushInspectionBezierView::workPathBounds() {
    if (!shown)
        return artworkBounds;
    Ref<platform::BezierPath> joined = platform::make<platform::BezierPath>();
    for (const Ref<const VLDBrushPath>& member : shown->brushPaths())
        if (member->pathBrushPath())
            joined->appendPath(*member->pathBrushPath());
    if (joined->elementCount() < 2)
        return artworkBounds;
    // The same transform as in drawArtwork, so the bounds are in view coordinates and match what
    // is drawn.
    joined->transformUsing(fitTransform(shown->boundsBrushPaths(), workFrame()));
    artworkBounds = joined->bounds();
    return artworkBounds;
}

// A square centred on the tip horizontally and reaching from 2 above it downwards, so it covers
// the glyph and some room around it. With a border of 10, for example, it would be 24 wide and
// span tip.y - 22 to tip.y + 2.
Rect VLDBrushInspectionBezierView::pointerHandleRect(Point tip) {
    return platform::makeRect(tip.x - (kWorkBorder + 2), tip.y - (2 * kWorkBorder + 2), 2 * kWorkBorder + 4,
                              2 * kWorkBorder + 4);
}

// An upward pointer with its point at tip: the sides slope for 6 units and then run straight down
// for 6 more, giving a glyph 8 wide and 12 high.
void VLDBrushInspectionBezierView::drawPointer(platform::GraphicsContext& context, Point tip,
                                               const platform::Color& color) const {
    Ref<platform::BezierPath> glyph = platform::make<platform::BezierPath>();
    glyph->moveTo(tip);
    glyph->lineTo({tip.x + kPointerHalfWidth, tip.y - 6});
    glyph->lineTo({tip.x + kPointerHalfWidth, tip.y - 12});
    glyph->lineTo({tip.x - kPointerHalfWidth, tip.y - 12});
    glyph->lineTo({tip.x - kPointerHalfWidth, tip.y - 6});
    glyph->closePath();
    context.fillPath(*glyph, color);
}

// The order matters beyond layering: drawArtwork sets the bounds and cycle points from which the
// guides and the cycle marks are placed afterwards.
void VLDBrushInspectionBezierView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    VLDBrushBezierView::drawRect(context, dirtyRect);
    drawArtwork(context);
    drawSpine(context);
    drawGuidesAndPhase(context);
    drawCycle(context);
}

void VLDBrushInspectionBezierView::drawArtwork(platform::GraphicsContext& context) {
    if (!shown)
        return;
    const platform::AffineTransform fit = fitTransform(shown->boundsBrushPaths(), workFrame());
    for (const Ref<const VLDBrushPath>& member : shown->brushPaths()) {
        if (!member->pathBrushPath() || member->pathBrushPath()->elementCount() <= 1)
            continue;
        // transformUsing changes a path in place, so a copy is fitted and the set's own outline
        // keeps its coordinates.
        const Ref<platform::BezierPath> outline = member->pathBrushPath()->copy();
        outline->transformUsing(fit);
        drawBrushPath(context, *outline, brushStyle, member->gStyleBrushPath().get(), hostStyle.get());
        // Overwritten for each outline, so after the loop it holds the bounds of the last one
        // drawn.
        artworkBounds = outline->bounds();
        if (startCycle < 0)
            continue;
        const Rect& r = artworkBounds;
        // The fraction is taken along the artwork's width: a left edge of 20, a width of 200 and a
        // start of 0.25 give x = 70.
        const double xs = r.origin.x + r.size.width * startCycle;
        if (const auto start = marks::cycleStartPointAtX(*outline, xs)) {
            cycleStart = start->point;
            cycleStartAngle = start->angle;
        } else {
            // With no point of the outline found at that x, the mark is placed at the artwork's
            // middle height.
            cycleStart = {xs, platform::midY(r)};
        }
        const double xe0 = r.origin.x + r.size.width * endCycle;
        // The end is looked up at the height of the start point, so cycleStart has to be settled
        // first. If nothing is found, the end stays at the x its fraction gives.
        if (const auto end = marks::cycleEndPointAtHeight(*outline, xe0, cycleStart.y)) {
            cycleEndX = end->point.x;
            cycleEndAngle = end->angle;
        } else {
            cycleEndX = xe0;
        }
    }
}

// An arrow to the right through the middle of the work frame; the two strokes of its head are
// thinner than the shaft.
void VLDBrushInspectionBezierView::drawSpine(platform::GraphicsContext& context) const {
    const Rect f = workFrame();
    const double middle = platform::midY(f);
    const double right = platform::maxX(f);
    const platform::Color& color = *colors().spine;
    strokeLine(context, {{f.origin.x, middle}, {right, middle}}, color);
    strokeLine(context, {{right, middle}, {right - 10, middle + 5}}, color, 1);
    strokeLine(context, {{right, middle}, {right - 10, middle - 5}}, color, 1);
}

void VLDBrushInspectionBezierView::drawGuidesAndPhase(platform::GraphicsContext& context) {
    // Emptied on each drawing so that markAt cannot hit a guide or phase mark that is no longer
    // shown.
    startBetweenHandle = endBetweenHandle = phaseHandle = Rect{};
    const Rect f = workFrame();
    const Rect& r = artworkBounds;
    const double tipY = f.origin.y + kPointerLift;
    if (marks::betweenGuidesShown(startBetween, endBetween)) {
        const platform::Color& color = *colors().between;
        for (const double mark : {startBetween, endBetween}) {
            const double x = r.origin.x + r.size.width * mark;
            // The guide starts at the top edge of the view, since adding the border undoes the
            // inset of the work frame.
            strokeLine(context, {{x, platform::maxY(f) + kWorkBorder}, {x, tipY}}, color);
            drawPointer(context, {x, tipY}, color);
            (mark == startBetween ? startBetweenHandle : endBetweenHandle) = pointerHandleRect({x, tipY});
        }
    }
    // A negative phase means no phase mark. The clamped value is written back, so a drag starts
    // from the phase that is drawn.
    if (phase >= 0) {
        phase = marks::clampedPhase(phase);
        // Placed within the work frame, unlike the guides, which follow the artwork's bounds.
        const double p = marks::phaseMarkX(f, phase);
        const platform::Color& color = *colors().phase;
        strokeLine(context, {{p + 4, f.origin.y + kWorkBorder}, {p, f.origin.y + kWorkBorder}, {p, tipY}}, color);
        drawPointer(context, {p, tipY}, color);
        phaseHandle = pointerHandleRect({p, tipY});
    }
}

void VLDBrushInspectionBezierView::drawCycle(platform::GraphicsContext& context) {
    cycleWarned = false;
    if (startCycle < 0)
        return;
    const Rect f = workFrame();
    const Rect& r = artworkBounds;
    const double xs = cycleStart.x;
    const double ys = cycleStart.y;
    const double xe0 = r.origin.x + r.size.width * endCycle;
    const double tipY = r.origin.y + kPointerLift;
    // Compares the x positions of the two cycle points. The colour chosen here carries over to the
    // end mark unless the angle check changes it.
    cycleWarned = marks::cycleMarksWarn(xs, cycleEndX);
    const platform::Color* color = cycleWarned ? colors().cycleWarning.get() : colors().cycle.get();
    strokeLine(context, {{xs - 4, ys}, {xs, ys}, {xs, tipY}}, *color);
    drawPointer(context, {xs, tipY}, *color);
    startCycleHandle = pointerHandleRect({xs, tipY});
    // Start and end directions further apart than a tolerance of 45 degrees turn the end mark to
    // the warning colour; cycleWarned keeps the result of the position check alone.
    if (compareAnglesWithTolerance(cycleStartAngle, cycleEndAngle, std::numbers::pi / 4, nullptr) != 0)
        color = colors().cycleWarning.get();
    // Runs from the point found on the outline to the x given by the end fraction, then down to
    // the pointer, so a gap between the two becomes visible as a horizontal stretch.
    strokeLine(context, {{cycleEndX, ys}, {xe0, ys}, {xe0, tipY}}, *color);
    drawPointer(context, {xe0, tipY}, *color);
    endCycleHandle = pointerHandleRect({xe0, tipY});
    if (yScaleCycle <= 0)
        return;
    yScaleCycle = marks::clampedScale(yScaleCycle);
    const double y = marks::scaleMarkY(f, yScaleCycle);
    const double fx = f.origin.x;
    Ref<platform::BezierPath> glyph = platform::make<platform::BezierPath>();
    // Points right across the frame's left edge, from 8 outside to 4 inside, with its tip at the
    // height that stands for the scale.
    glyph->moveTo({fx - 8, y - 4});
    glyph->lineTo({fx, y - 4});
    glyph->lineTo({fx + 4, y});
    glyph->lineTo({fx, y + 4});
    glyph->lineTo({fx - 8, y + 4});
    glyph->closePath();
    context.fillPath(*glyph, *colors().cycle);
    // The hit area is 20 by 20 around a glyph of 12 by 8, which makes the small mark easier to
    // grab.
    yScaleHandle = platform::makeRect(fx - 8, y - 10, 20, 20);
}

// Where handles overlap, the first test wins: the start guide before the end guide, and the
// cycle's start before its end.
std::optional<VLDBrushInspectionBezierView::Mark> VLDBrushInspectionBezierView::markAt(Point point) const {
    if (startBetweenHandle.size.width > 0 && endBetweenHandle.size.width > 0) {
        if (platform::pointInRect(point, startBetweenHandle))
            return Mark::startBetween;
        if (platform::pointInRect(point, endBetweenHandle))
            return Mark::endBetween;
    }
    if (!platform::isEmptyRect(phaseHandle) && platform::pointInRect(point, phaseHandle))
        return Mark::phase;
    // The cycle handles are not emptied when drawCycle returns early, so this check is what keeps
    // old rectangles from being hit.
    if (startCycle >= 0) {
        if (platform::pointInRect(point, startCycleHandle))
            return Mark::startCycle;
        if (platform::pointInRect(point, endCycleHandle))
            return Mark::endCycle;
        if (platform::pointInRect(point, yScaleHandle))
            return Mark::yScale;
    }
    return std::nullopt;
}

void VLDBrushInspectionBezierView::mouseDown(const platform::Event& event) {
    // A mark takes the press first; a press elsewhere goes to the base view, which may drag the
    // artwork out.
    if (shown)
        if (const std::optional<Mark> mark = markAt(pointInView(event))) {
            trackMark(*mark, event);
            return;
        }
    VLDBrushBezierView::mouseDown(event);
}

// Computes the value from the press position and the value held then, not from the previous event,
// so rounding and snapping do not add up over a drag. On artwork 200 wide, a mark at 0.25 dragged
// 50 to the right gives 0.5.
double VLDBrushInspectionBezierView::draggedValue(Mark mark, double atPress, Point press, Point point,
                                                  platform::ModifierFlags flags) const {
    const Rect f = workFrame();
    const Rect& r = artworkBounds;
    const double w = r.size.width > kMinReferenceWidth ? r.size.width : f.size.width;
    const bool shift = (flags & platform::kShiftKeyFlag) != 0;
    switch (mark) {
    case Mark::phase:
        // Moving by kPhaseSpan times the frame's width changes the phase by 1, whatever the width
        // of the artwork.
        return atPress + (point.x - press.x) / (marks::kPhaseSpan * f.size.width);
    case Mark::startCycle: {
        const double value = atPress + (point.x - press.x) / w;
        return shift ? marks::snappedStartCycle(value) : value;
    }
    case Mark::yScale: {
        const double h = r.size.width > kMinReferenceWidth ? r.size.height : f.size.height;
        // The movement is added to the mark's position along its scale, and the sum is converted
        // back to a scale value.
        const double value = marks::scaleAtPosition(marks::scalePosition(atPress) + (point.y - press.y) / h);
        return shift ? marks::snappedScale(value) : value;
    }
    default:
        return atPress + (point.x - press.x) / w;
    }
}

// A guide value is sent on condition that it passes the check against the other guide; a refused
// one is dropped and the panel keeps what it has.
void VLDBrushInspectionBezierView::sendMark(Mark mark, double value) const {
    VLDBrushesPanel* panel = hostPanel();
    if (!panel)
        return;
    switch (mark) {
    case Mark::startBetween:
        if (marks::startGuideValueSent(value, endBetween))
            panel->setStartBetweenFraction(value);
        break;
    case Mark::endBetween:
        if (marks::endGuideValueSent(value, startBetween))
            panel->setEndBetweenFraction(value);
        break;
    case Mark::phase:
        panel->setPhaseFraction(value);
        break;
    case Mark::startCycle:
        panel->setStartCycleFraction(value);
        break;
    case Mark::endCycle:
        panel->setEndCycleFraction(value);
        break;
    case Mark::yScale:
        panel->setYSCaleCycleFraction(value);
        break;
    }
}

void VLDBrushInspectionBezierView::trackMark(Mark mark, const platform::Event& event) {
    // Clamped before the values are collected, so the drag starts from a scale within range.
    if (mark == Mark::yScale)
        yScaleCycle = marks::clampedScale(yScaleCycle);
    // Indexed by the mark, so the order here has to match the order of the Mark enumerators.
    const double values[] = {startBetween, endBetween, phase, startCycle, endCycle, yScaleCycle};
    const double atPress = values[static_cast<int>(mark)];
    const Point press = pointInView(event);
    // The cycle's start and scale follow every drag event; the others ignore jitter.
    const bool everyEvent = mark == Mark::startCycle || mark == Mark::yScale;
    double lastX = press.x;
    platform::EventSource* events = eventSource();
    while (std::optional<platform::Event> next =
               events ? events->nextEvent(platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask)
                      : std::nullopt) {
        if (next->type() == platform::EventType::leftMouseDragged) {
            const Point point = pointInView(*next);
            // lastX moves on when a value is sent and not on skipped events, so a slow drag adds
            // up until it passes the slop.
            if (everyEvent || std::fabs(point.x - lastX) > marks::kTrackSlop) {
                lastX = point.x;
                // The modifiers come from the current event, so Shift can be pressed or released
                // in the middle of a drag.
                sendMark(mark, draggedValue(mark, atPress, press, point, next->modifierFlags()));
                // This loop fetches the events itself, so the queued panel sync is run by hand to
                // keep the panel in step during the drag.
                flushDeferredPanelSync();
                setNeedsDisplay(true);
                continue;
            }
        }
        // Reached on release and on skipped drag events, so a sync still waiting is carried out
        // before the loop ends or goes on.
        flushDeferredPanelSync();
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }
}
