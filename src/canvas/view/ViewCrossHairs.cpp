/*
 * Draws cross-hair cursors on a drawing view and follows the mouse for them, for snap guides and
 * for the tape. These three uses share one tracking state, so each of them stops tracking only
 * when the others it checks no longer need it. Mouse events and scrolling move the stored cursor
 * points and mark strips of the view for redrawing; the lines themselves appear when vldDrawCursor
 * runs. The tape can be paused and resumed, and its point can drop a short tangent or normal line
 * on a path.
 */
#include "canvas/view/ViewCrossHairs.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "canvas/grids/VLDSnapSearches.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"
#include "model/VLDSnapTarget.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDCursorSettings.h"
#include "shapes/VLDLine.h"

#include "platform/Color.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The window points whose width, in view units, sizes the cross-hairs.
constexpr double kCursorScaleWindowPoints = 16;
// A line with width factor 1 is 16 * 0.08 = 1.28 window points wide, whatever the zoom.
constexpr double kCursorLineFraction = 0.08;
// Half the side of the hole left around the mouse for a shaped pointer, in units of the scale.
constexpr double kCrossHairGapHalf = 0.35;
constexpr double kCrossHairContrastFactor = 1.5;
// Ruler-edge marks and to-ruler overhangs, in half handle widths.
constexpr double kCrossHairRulerEdgeLength = 4;
constexpr double kCrossHairToRulerOverhang = 2;
// In half handle widths to each side of the point, so a dropped line is 20 of them long.
constexpr double kDropLineHalfLength = 10;
// Seconds between resuming the tape and loading its first point.
constexpr double kTapeResumeDelay = 0.3;

// Asked for anew at each use, so nothing here holds on to old settings. The factory settings are
// built once, on first need, and then shared.
Ref<VLDCursorSettings> crossHairSettings() {
    VLDAppHooks* hooks = appHooks();
    if (Ref<VLDCursorSettings> settings = hooks ? hooks->cursorSettings() : nullptr)
        return settings;
    // Without the application's settings the factory ones stand in.
    static const Ref<VLDCursorSettings> factory = [] {
        Ref<VLDCursorSettings> made = platform::make<VLDCursorSettings>();
        made->loadPropertyListRepresentation(VLDCursorSettings::factoryCursorSettingsProperties());
        return made;
    }();
    return factory;
}

// These pointer shapes surround the mouse point, so the lines stop short of it and leave the shape
// readable.
bool leavesGapForPointer(std::int32_t shape) {
    return shape == kExtendedCursorReticle || shape == kExtendedCursorCircle ||
           shape == kExtendedCursorSquare;
}

} // namespace

ViewCrossHairs::ViewCrossHairs(VLDDocumentView& view) : view_(view) {}

// The scroll observer and the timer both call back with this object's pointer, so both must be
// gone before it is. The address of observingScroll_ serves as the observer's identity.
ViewCrossHairs::~ViewCrossHairs() {
    if (observingScroll_)
        platform::NotificationCenter::defaultCenter().removeObserver(&observingScroll_);
    if (tapeResumeTimer_)
        tapeResumeTimer_->invalidate();
}

// ---- Cross-hair cursors

double ViewCrossHairs::cursorLineWidth() const {
    const Rect unit = view_.convertRectFromView(
        platform::makeRect(0, 0, kCursorScaleWindowPoints, kCursorScaleWindowPoints), nullptr);
    // Only the size matters, so a negative width from the conversion is made positive.
    return kCursorLineFraction * std::fabs(unit.size.width);
}

// Reads the mode afresh from the document and brings tracking into line with it. In mode 0
// tracking goes on while the tape is shown; in another mode the cross-hairs appear at once if the
// mouse is over the visible part, without waiting for it to move.
void ViewCrossHairs::loadCursorMode() {
    cursorMode_ = view_.document_ ? view_.document_->cursorMode() : 0;
    GraphicCursorTape* tape = view_.document_ ? view_.document_->vldTape() : nullptr;
    if (cursorMode_ == 0) {
        if (!tape || !tape->showCursorTape())
            stopTracking();
    } else {
        startTracking();
    }
    if (cursorMode_ == 0)
        return;
    const platform::EventSource* events = view_.eventSource();
    if (events == nullptr)
        return;
    const Point mouse = view_.convertPointFromWindow(events->mouseLocation());
    if (platform::pointInRect(mouse, view_.visibleRect())) {
        // Showing already, so whatever old drawing of the slot there is goes first.
        cursorShowing_[0] = true;
        checkAndUpdateCursor(0, mouse);
    }
}

// Does nothing in mode 0 or for a slot out of range, so callers need not test either.
void ViewCrossHairs::checkAndUpdateCursor(std::size_t slot, Point point) {
    if (cursorMode_ != 0 && slot < kCursorSlots)
        updateCursor(slot, true, point);
}

// Has no effect once the mode is 0. stopTracking therefore calls updateCursor directly, as
// loadCursorMode has already set the mode by then.
void ViewCrossHairs::clearCursor(std::size_t slot) {
    if (cursorMode_ != 0 && slot < kCursorSlots)
        updateCursor(slot, false, {});
}

void ViewCrossHairs::clearAllCursors() {
    if (cursorMode_ == 0)
        return;
    for (std::size_t slot = 0; slot < kCursorSlots; ++slot)
        updateCursor(slot, false, {});
}

// Puts slot 0 on the corner of bounds nearest to point and slot 1 on the opposite corner. For
// bounds from (0, 0) to (100, 50) and the point (90, 10), slot 0 gets (100, 0) and slot 1 gets (0,
// 50). At equal distance the larger coordinate wins.
void ViewCrossHairs::checkAndUpdateCursors(Point point, const Rect& bounds) {
    const double x0 = bounds.origin.x;
    const double x1 = x0 + bounds.size.width;
    const double y0 = bounds.origin.y;
    const double y1 = y0 + bounds.size.height;
    const double nearX = std::fabs(x1 - point.x) > std::fabs(x0 - point.x) ? x0 : x1;
    const double nearY = std::fabs(y1 - point.y) > std::fabs(y0 - point.y) ? y0 : y1;
    checkAndUpdateCursor(0, {nearX, nearY});
    checkAndUpdateCursor(1, {nearX == x0 ? x1 : x0, nearY == y0 ? y1 : y0});
}

// Marks the strips to redraw and stores the new state, but draws nothing itself. The strips at the
// old point are marked before the point is overwritten; otherwise the old lines would stay on
// screen.
void ViewCrossHairs::updateCursor(std::size_t slot, bool show, Point point) {
    if (slot >= kCursorSlots)
        return;
    const Ref<VLDCursorSettings> settings = crossHairSettings();
    // Used as the distance to each side of the line, so a strip is twice as wide as the widest
    // line in it and leaves a margin around its edges.
    const auto bandHalf = [&] {
        const double factor = slot == 0 ? settings->primaryWidth() : settings->secondaryWidth();
        const double width = cursorLineWidth() * factor;
        return settings->drawContrast() ? kCrossHairContrastFactor * width : width;
    };
    // The strips run across the whole bounds, which covers the segments of every mode, since these
    // all lie on the two lines through the point.
    const auto redrawBands = [this](Point at, double d) {
        const Rect all = view_.bounds();
        view_.setNeedsDisplayInRect(platform::makeRect(all.origin.x, at.y - d, all.size.width, 2 * d));
        view_.setNeedsDisplayInRect(platform::makeRect(at.x - d, all.origin.y, 2 * d, all.size.height));
    };
    if (cursorShowing_[slot]) {
        redrawBands(cursorPoints_[slot], bandHalf());
        // Hiding the primary cursor also switches off the tape's read-outs, which follow that
        // cursor. Another slot goes on to the common code, which just clears its flag.
        if (slot == 0 && !show) {
            if (GraphicCursorTape* tape = view_.document_ ? view_.document_->vldTape() : nullptr)
                tape->turnOffReadOuts();
            cursorShowing_[0] = false;
            return;
        }
    }
    cursorShowing_[slot] = show;
    if (!show)
        return;
    cursorPoints_[slot] = point;
    redrawBands(point, bandHalf());
    // A cursor can be shown while mouse moves are not yet accepted. An existing tracking rectangle
    // then only needs the flag; without one, tracking starts here.
    if (cursorMode_ != 0 && !acceptsMouseMoved_) {
        if (trackingRectTag_ != 0)
            acceptsMouseMoved_ = true;
        else
            startTracking();
    }
}

// Mode 1 gives lines across the whole bounds, mode 2 short marks at the edges of the visible part,
// and mode 3 lines from those edges to just past the point. Any other mode or an invalid slot
// gives no segments.
std::vector<std::pair<Point, Point>> ViewCrossHairs::cursorSegments(std::size_t slot) const {
    std::vector<std::pair<Point, Point>> segments;
    if (slot >= kCursorSlots || cursorMode_ < 1 || cursorMode_ > 3)
        return segments;
    const Ref<VLDCursorSettings> settings = crossHairSettings();
    // Dividing by the fraction gives back the 16 window points in view units, so the gap reaches
    // 0.35 * 16 = 5.6 window points to each side of the mouse.
    const double scale = cursorLineWidth() / kCursorLineFraction;
    const double gap = kCrossHairGapHalf * scale;
    // Only slot 0 sits at the pointer, so only it needs the hole.
    const bool withGap = slot == 0 && leavesGapForPointer(settings->extendedCursorCursor());
    const double h = view_.halfHandleWidth();
    const Point p = cursorPoints_[slot];
    const Rect b = view_.bounds();
    const Rect v = view_.visibleRect();
    switch (cursorMode_) {
    case 1:
        if (withGap) {
            segments = {{{b.origin.x, p.y}, {p.x - gap, p.y}},
                        {{p.x + gap, p.y}, {platform::maxX(b), p.y}},
                        {{p.x, b.origin.y}, {p.x, p.y - gap}},
                        {{p.x, p.y + gap}, {p.x, platform::maxY(b)}}};
        } else {
            segments = {{{b.origin.x, p.y}, {platform::maxX(b), p.y}},
                        {{p.x, b.origin.y}, {p.x, platform::maxY(b)}}};
        }
        break;
    case 2:
        // With a half handle width of 2, each mark is 8 units long.
        segments = {{{v.origin.x, p.y}, {v.origin.x + kCrossHairRulerEdgeLength * h, p.y}},
                    {{p.x, v.origin.y}, {p.x, v.origin.y + kCrossHairRulerEdgeLength * h}}};
        break;
    // Only mode 3 gets here, as the test at the top has turned away the rest. With a half handle
    // width of 2, the lines end 4 units past the point or past the gap.
    default:
        if (withGap) {
            segments = {{{v.origin.x, p.y}, {p.x - gap, p.y}},
                        {{p.x + gap, p.y}, {p.x + gap + kCrossHairToRulerOverhang * h, p.y}},
                        {{p.x, v.origin.y}, {p.x, p.y - gap}},
                        {{p.x, p.y + gap}, {p.x, p.y + gap + kCrossHairToRulerOverhang * h}}};
        } else {
            segments = {{{v.origin.x, p.y}, {p.x + kCrossHairToRulerOverhang * h, p.y}},
                        {{p.x, v.origin.y}, {p.x, p.y + kCrossHairToRulerOverhang * h}}};
        }
        break;
    }
    return segments;
}

void ViewCrossHairs::vldDrawCursor(platform::GraphicsContext& context) {
    // Nothing is drawn while the view has something in editing.
    if (cursorMode_ < 1 || cursorMode_ > 3 || view_.editing != nullptr)
        return;
    const bool rulerShown = view_.window_ && view_.window_->graphicRuler() != nullptr;
    // Modes 2 and 3 relate the point to the rulers, so they draw only while a ruler is shown; mode
    // 1 does without.
    if (cursorMode_ != 1 && !rulerShown)
        return;
    const Ref<VLDCursorSettings> settings = crossHairSettings();
    const double base = cursorLineWidth();
    const double h = view_.halfHandleWidth();
    // The loop ends at the first slot that is not showing, so the secondary cursor is drawn only
    // together with the primary one.
    for (std::size_t slot = 0; slot < kCursorSlots && cursorShowing_[slot]; ++slot) {
        const bool primary = slot == 0;
        const double width = base * (primary ? settings->primaryWidth() : settings->secondaryWidth());
        // One path object serves every slot and both strokes, so its points, width and dashes are
        // set again each time.
        cursorPath_->removeAllPoints();
        for (const auto& [from, to] : cursorSegments(slot)) {
            cursorPath_->moveTo(from);
            cursorPath_->lineTo(to);
        }
        // Stroked first and always solid, so that it lies under the coloured line and shows
        // through the gaps of a dashed one.
        if (settings->drawContrast() && settings->contrastColor()) {
            cursorPath_->setLineWidth(kCrossHairContrastFactor * width);
            cursorPath_->setLineDash({}, 0);
            context.strokePath(*cursorPath_, *settings->contrastColor());
        }
        cursorPath_->setLineWidth(width);
        const bool dashed = primary ? settings->primaryDashed() : settings->secondaryDashed();
        // Dashes scale with the handle size and apply to modes 1 and 3; the short marks of mode 2
        // stay solid even when dashes are set.
        if (dashed && cursorMode_ == 1)
            cursorPath_->setLineDash({1.8 * h, 1.5 * h}, 0);
        else if (dashed && cursorMode_ == 3)
            cursorPath_->setLineDash({2 * h, 2 * h}, 0);
        else
            cursorPath_->setLineDash({}, 0);
        const Ref<const platform::Color>& color =
            primary ? settings->primaryExtendedCursorColor() : settings->secondaryExtendedCursorColor();
        context.strokePath(*cursorPath_, color ? *color : *platform::Color::black());
    }
    cursorPath_->setLineDash({}, 0);
    // Read-outs need the primary cursor showing, and also a ruler if the settings tie them to it.
    if (settings->readOuts() && (rulerShown || !settings->readOutsOnlyWithRuler()) && cursorShowing_[0])
        if (GraphicCursorTape* tape = view_.document_ ? view_.document_->vldTape() : nullptr)
            tape->showReadOutsWithCursorPoint(cursorPoints_[0]);
}

// ---- Mouse tracking

void ViewCrossHairs::startTracking() {
    // A nonzero tag means tracking is on, so repeated calls change nothing and each user of
    // tracking may simply call this.
    if (trackingRectTag_ != 0)
        return;
    static std::int64_t lastTag = 0;
    trackingRectTag_ = ++lastTag;
    const platform::EventSource* events = view_.eventSource();
    // With the mouse already over the view, moves count from now on, without waiting for
    // mouseEntered.
    if (events &&
        platform::pointInRect(view_.convertPointFromWindow(events->mouseLocation()), view_.bounds()))
        acceptsMouseMoved_ = true;
    // Scrolling changes the bounds of the superview, which is why that one is observed. The flag
    // keeps the observer from being added twice.
    if (!observingScroll_ && view_.superview() != nullptr) {
        observingScroll_ = true;
        platform::NotificationCenter::defaultCenter().addObserver(
            &observingScroll_, platform::kViewBoundsDidChangeNotification, view_.superview(),
            [this](const platform::Notification&) { resetTrackingRect(); });
    }
}

void ViewCrossHairs::stopTracking() {
    trackingRectTag_ = 0;
    // Called directly, so that the primary cursor goes away even when the mode is already 0.
    updateCursor(0, false, {});
    if (observingScroll_) {
        platform::NotificationCenter::defaultCenter().removeObserver(&observingScroll_);
        observingScroll_ = false;
    }
}

// Gives up the old tag and takes a new one only if the tape, the cross-hairs or guide watching
// still need it. It runs on each scroll and, for the tape or the cross-hairs, when the frame
// changes.
void ViewCrossHairs::resetTrackingRect() {
    trackingRectTag_ = 0;
    // Guide watching keeps its rectangle too, so that it goes on after a scroll.
    if (!tapeCursor && cursorMode_ == 0 && !guideWatch_)
        return;
    // Starts at 2 to the 40th, far above the tags startTracking counts from 1, so the two counters
    // do not hand out the same tag.
    static std::int64_t lastTag = 1LL << 40;
    trackingRectTag_ = ++lastTag;
    const platform::EventSource* events = view_.eventSource();
    if (cursorMode_ == 0 || !cursorShowing_[0] || events == nullptr)
        return;
    // After a scroll the resting mouse lies over another point of the view. The shift is worked
    // out before the loop, because updating slot 0 changes the point it is measured from. If the
    // primary was at (50, 50) and the mouse is now at (50, 80), every shown cursor moves by (0,
    // 30) and their spacing stays the same.
    const Point offset = view_.convertPointFromWindow(events->mouseLocation()) - cursorPoints_[0];
    for (std::size_t slot = 0; slot < kCursorSlots; ++slot)
        if (cursorShowing_[slot])
            checkAndUpdateCursor(slot, cursorPoints_[slot] + offset);
}

void ViewCrossHairs::frameChanged() {
    if (tapeCursor || cursorMode_ != 0)
        resetTrackingRect();
}

// Any of the three users makes the view accept mouse moves; showing the tape and taking the
// keyboard focus happen for the tape alone.
void ViewCrossHairs::mouseEntered(const platform::Event&) {
    if (!tapeCursor && !guideWatch_ && cursorMode_ == 0)
        return;
    acceptsMouseMoved_ = true;
    if (!tapeCursor)
        return;
    if (GraphicCursorTape* tape = view_.document_ ? view_.document_->vldTape() : nullptr)
        tape->setShowCursorTape(true);
    view_.makeFirstResponder();
}

// Takes down all that follows the mouse: the tape, the guides being watched and the primary
// cross-hairs. The modes themselves stay on, so mouseEntered can pick up again.
void ViewCrossHairs::mouseExited(const platform::Event&) {
    acceptsMouseMoved_ = false;
    if (tapeCursor) {
        if (GraphicCursorTape* tape = view_.document_ ? view_.document_->vldTape() : nullptr)
            tape->setShowCursorTape(false);
    }
    if (guideWatch_) {
        if (CanvasSnapIndicator* horizontal = view_.snapIndicators().hSnapGuide())
            horizontal->snapSnap(false);
        if (CanvasSnapIndicator* vertical = view_.snapIndicators().vSnapGuide())
            vertical->snapSnap(false);
    }
    updateCursor(0, false, {});
}

// Returns false only when the mouse is inside the view and neither guide watching nor the tape
// made use of the move. Moving the cross-hairs alone does not count as use.
bool ViewCrossHairs::mouseMoved(const platform::Event& event) {
    const platform::EventSource* events = view_.eventSource();
    // The live mouse position is preferred; the event's own location stands in when there is no
    // event source.
    const Point mouse =
        view_.convertPointFromWindow(events ? events->mouseLocation() : event.locationInWindow());
    checkAndUpdateCursor(0, mouse);
    if (!platform::pointInRect(mouse, view_.bounds()))
        return true;
    // Read once, so the result stays the same even if the tape tool's handler turns the tape off
    // during the call.
    const bool tape = tapeCursor;
    if (CanvasToolHooks* tool = tape ? canvasToolHooks(CanvasTool::tape) : nullptr)
        tool->mouseMovedWithEvent(view_, event);
    if (guideWatch_ && acceptsMouseMoved_)
        watchGuidesWithMousePoint(view_.convertPointFromWindow(event.locationInWindow()));
    else if (!tape)
        return false;
    return true;
}

// ---- Guide watching

void ViewCrossHairs::startSnapWatch() {
    GraphicGridPair* grid = view_.document_ ? view_.document_->gridPair() : nullptr;
    // Watching needs guideline or end snapping, and is not started while the grid snaps to the
    // guides layer.
    if (grid == nullptr || !(grid->snappingGuidelines() || grid->snappingEnds()) ||
        grid->snappingGuidesLayer())
        return;
    startTracking();
    // With only end snapping on, tracking runs but guideWatch_ stays false; the vertex indicator
    // is then the only one set to watch.
    guideWatch_ = grid->snappingGuidelines();
    for (CanvasSnapIndicator* guide :
         {view_.snapIndicators().hSnapGuide(), view_.snapIndicators().vSnapGuide()})
        if (auto* snap = dynamic_cast<VLDSnap*>(guide))
            snap->setWatchingSnap(guideWatch_);
    if (auto* vertex = dynamic_cast<VLDSnap*>(view_.snapIndicators().snapVertex()))
        vertex->setWatchingSnap(grid->snappingEnds());
}

// Tracking stops only if neither the tape nor the cross-hairs use it, while the watching flags are
// cleared in either case.
void ViewCrossHairs::stopSnapWatch() {
    if (trackingRectTag_ == 0)
        return;
    if (!tapeCursor && cursorMode_ == 0)
        stopTracking();
    guideWatch_ = false;
    for (CanvasSnapIndicator* snap :
         {view_.snapIndicators().hSnapGuide(), view_.snapIndicators().vSnapGuide(),
          view_.snapIndicators().snapVertex()})
        if (auto* watched = dynamic_cast<VLDSnap*>(snap))
            watched->setWatchingSnap(false);
}

void ViewCrossHairs::watchGuidesWithMousePoint(Point point) {
    GraphicGridPair* grid = view_.document_ ? view_.document_->gridPair() : nullptr;
    auto* horizontal = dynamic_cast<VLDSnap*>(view_.snapIndicators().hSnapGuide());
    auto* vertical = dynamic_cast<VLDSnap*>(view_.snapIndicators().vSnapGuide());
    if (grid == nullptr || horizontal == nullptr || vertical == nullptr)
        return;
    const Rect limit = view_.visibleRect();
    const double radius = grid->snapRadius();
    // Both guides are taken down first, so a guide from the previous mouse point does not linger
    // when nothing is found now.
    horizontal->snapSnap(false);
    vertical->snapSnap(false);
    horizontal->prepareForSnapCheckWithTestPoint(point, radius, nullptr, point, limit);
    vertical->prepareForSnapCheckWithTestPoint(point, radius, nullptr, point, limit);
    GuideSearch hSearch = guideSearchFor(*horizontal);
    GuideSearch vSearch = guideSearchFor(*vertical);
    for (const Ref<VLDGraphic>& graphic : view_.onScreen().onScreenVisibleGraphics()) {
        // A negative inset widens the bounds. With radius 5, a graphic from 100 to 200 across is
        // tested for mouse positions between 95 and 205. The two axes are checked separately, so a
        // graphic far above or below can still offer a guide.
        const Rect near = platform::insetRect(graphic->snappingBounds(), -radius, -radius);
        if (near.origin.x < point.x && point.x < platform::maxX(near))
            graphic->hGuideTest(hSearch);
        if (near.origin.y < point.y && point.y < platform::maxY(near))
            graphic->vGuideTest(vSearch);
    }
    const bool xFound = keepSnapFind(hSearch, *horizontal);
    const bool yFound = keepSnapFind(vSearch, *vertical);
    if (!xFound && !yFound)
        return;
    // An axis without a find keeps the mouse's own coordinate. With the mouse at (103, 57) and
    // only x = 100 found, the reference is (100, 57); with both found, it is the point where the
    // guides cross.
    const Point reference{xFound ? horizontal->snapPoint().x : point.x,
                          yFound ? vertical->snapPoint().y : point.y};
    for (auto [snap, found] : {std::pair{horizontal, xFound}, std::pair{vertical, yFound}}) {
        if (!found)
            continue;
        snap->setSnapReference(reference);
        snap->snapSnap(true);
    }
}

// ---- Drop lines

void ViewCrossHairs::dropLineAtPoint(Point point, double angle) {
    // Adds a short line centred on point, with the angle in radians.
    if (view_.document_ == nullptr)
        return;
    const double reach = kDropLineHalfLength * view_.halfHandleWidth();
    const Point along{reach * std::cos(angle), reach * std::sin(angle)};
    const Ref<VLDLine> line = VLDLine::defaultLine(point - along, point + along);
    if (!line)
        return;
    // The width is halved on a mutable copy, and the line is then given a style of its own, so the
    // style it came with is not edited in place.
    if (const Ref<const VLDGraphicStyle> style = line->graphicStyle()) {
        const Ref<VLDMutableGraphicStyle> halved = VLDMutableGraphicStyle::withGraphicStyle(*style);
        halved->setLineWidth(style->lineWidth() / 2);
        line->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*halved));
    }
    const Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
    // Angle and centre are locked and the length is left free, so the line can be made longer or
    // shorter but stays tangent or normal at its point.
    lock->setAngleLock(true);
    lock->setCenterLock(true);
    lock->setLengthLock(false);
    line->setVLDLock(VLDLock::withLock(*lock));
    view_.document_->addGraphic(line);
}

// Needs the tape to be on a path, since only then is its angle used as that of the path. The
// result tells whether that was so.
bool ViewCrossHairs::checkDropTangent() {
    GraphicCursorTape* tape = view_.document_ ? view_.document_->vldTape() : nullptr;
    if (tape == nullptr || tape->tapeCursorState() != kTapeCursorStateOnPath)
        return false;
    dropLineAtPoint(tape->cursorTapePoint(), tape->cursorTapeAngle());
    return true;
}

bool ViewCrossHairs::checkDropNormal() {
    GraphicCursorTape* tape = view_.document_ ? view_.document_->vldTape() : nullptr;
    if (tape == nullptr || tape->tapeCursorState() != kTapeCursorStateOnPath)
        return false;
    constexpr double kTurn = 2 * std::numbers::pi;
    // A quarter turn from the tangent, brought into the range from 0 to below a full turn. fmod
    // keeps the sign of its input, hence the correction below: 300 degrees becomes 390 and then
    // 30, while -120 becomes -30 and then 330.
    double angle = std::fmod(tape->cursorTapeAngle() + std::numbers::pi / 2, kTurn);
    if (angle < 0)
        angle += kTurn;
    dropLineAtPoint(tape->cursorTapePoint(), angle);
    return true;
}

// ---- The tape on this view

void ViewCrossHairs::onTapeTool() {
    startTracking();
    tapeCursor = true;
}

void ViewCrossHairs::offTapeTool() {
    if (trackingRectTag_ == 0)
        return;
    // A cursor mode keeps tracking for the cross-hairs.
    if (tapeCursor && cursorMode_ == 0)
        stopTracking();
    if (GraphicCursorTape* tape = view_.document_ ? view_.document_->vldTape() : nullptr)
        tape->setShowCursorTape(false);
    // Both flags are cleared, so after a plain switch-off resumeTapeTool does not bring the tape
    // back.
    tapeCursor = false;
    holdForPauseTapeCursor_ = false;
}

void ViewCrossHairs::pauseTapeTool() {
    // Remembered first and stored last, because offTapeTool clears both tapeCursor and the hold
    // flag.
    const bool wasOn = tapeCursor;
    if (wasOn)
        offTapeTool();
    holdForPauseTapeCursor_ = wasOn;
}

// Acts only if the tape was on when it was paused. The hold flag is cleared in either case, so a
// second call does nothing.
void ViewCrossHairs::resumeTapeTool() {
    if (holdForPauseTapeCursor_) {
        onTapeTool();
        if (GraphicCursorTape* tape = view_.document_ ? view_.document_->vldTape() : nullptr)
            tape->setShowCursorTape(true);
        if (CanvasToolState* tools = canvasToolState())
            tools->resetToolSelectionWithTool(kActionToolTape);
        // A timer still waiting from an earlier resume is cancelled, so at most one start is
        // pending.
        if (tapeResumeTimer_)
            tapeResumeTimer_->invalidate();
        tapeResumeTimer_ = platform::Timer::scheduledTimer(kTapeResumeDelay, false,
                                                           [this](platform::Timer&) { startTapeCursor(); });
    }
    holdForPauseTapeCursor_ = false;
}

// Runs after the delay, so it checks again that the tape is still there and shown before loading
// the current mouse point.
void ViewCrossHairs::startTapeCursor() {
    GraphicCursorTape* tape = view_.document_ ? view_.document_->vldTape() : nullptr;
    const platform::EventSource* events = view_.eventSource();
    if (tape && tape->showCursorTape() && events)
        tape->loadCursorTapePoint(view_.convertPointFromWindow(events->mouseLocation()));
}
