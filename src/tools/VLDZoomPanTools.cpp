/*
 * Runs the mouse and keyboard gestures that zoom or scroll a drawing window, each in an event loop
 * of its own that pulls from the view's event source until the gesture is over. The canvas reaches
 * these handlers through hooks, which the install function at the end fills or empties. Before its
 * loop a handler looks up the view's window controller and event source, and gives up without
 * touching the view when either is missing. What was true at the press (pointer, zoom, visible
 * area) is held in local variables, and every later step is reckoned from it, so errors do not add
 * up. The two ways of panning share one scrolling step.
 */
#include "tools/VLDZoomPanTools.h"

#include "canvas/CanvasKeyHooks.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentZoomCommands.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicCursorTape.h"
#include "tools/VLDToolPanel.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDScrollView.h"
#include "window/WindowToolPalettes.h"

#include "platform/BezierPath.h"
#include "platform/Cursor.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Tracking ends on a button release, so the release has to be in the mask next to the drags;
// without it a loop could not see its end.
constexpr platform::EventMask kZoomPanTrackMask =
    platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask;
// Interactive zoom: the farthest drag that counts, and the room beyond the press above which the zoom
// reaches three times (else 1.5 times) the start.
constexpr double kInteractiveReach = 200;
constexpr double kInteractiveRoomForTriple = 100;
constexpr double kInteractiveWideFactor = 3;
constexpr double kInteractiveNarrowFactor = 1.5;
// The interactive zoom's way back is named as the document names its zoom steps.
constexpr const char* kInteractiveZoomUndoName = "Zoom";
constexpr const char* kSpacePanKey = " ";
// How soon after a key's release its repeat's press comes, in seconds.
constexpr double kAutoRepeatGap = 0.03;

// Null both when the view has no document and when the document's window is of some other kind.
// Callers test the result once and then use the controller without further checks.
VLDDocumentWindowController* zoomPanWindowController(const VLDDocumentView& view) {
    VLDDocument* document = view.document();
    return document ? dynamic_cast<VLDDocumentWindowController*>(document->documentWindow()) : nullptr;
}

bool isZoomPanRelease(const platform::Event& event) {
    return event.type() == platform::EventType::leftMouseUp;
}

// ---- Drag-zoom

void showZoomRectangle(VLDDocumentView& view, const Rect& rect, Rect* shown, double margin) {
    // An unchanged rectangle asks for no redraw, which spares work on drags that leave the point
    // where it was.
    if (rect == *shown)
        return;
    // The old band's area is marked before the new path replaces it, or its outline would stay on
    // the screen. The negative inset grows the rectangle, because a stroke also paints outside the
    // path it follows.
    view.setNeedsDisplayInRect(platform::insetRect(*shown, -margin, -margin));
    const Ref<platform::BezierPath> band = platform::BezierPath::path();
    band->appendRect(rect);
    view.setRubberbandPath(band);
    view.setNeedsDisplayInRect(platform::insetRect(rect, -margin, -margin));
    *shown = rect;
}

// ---- Panning

bool isSpaceKey(const platform::Event& event) {
    return event.charactersIgnoringModifiers() == kSpacePanKey;
}

// A held key repeats as key-downs; the X server sends each repeat as a release and a press at once, and
// a release the toolkit does not mark as a repeat is told by the press right behind it.
bool isAutoRepeatRelease(platform::EventSource& events, const platform::Event& keyUp) {
    if (keyUp.isARepeat())
        return true;
    // Waits at most the repeat gap for a key-down. With a release at 5.00 s, a press of the same
    // key at 5.01 s makes it a repeat; a press of another key, one at 5.04 s, or none at all makes
    // it a real release.
    const std::optional<platform::Event> press =
        events.nextEvent(platform::kKeyDownMask, kAutoRepeatGap, false);
    return press && press->charactersIgnoringModifiers() == keyUp.charactersIgnoringModifiers() &&
           press->timestamp() - keyUp.timestamp() <= kAutoRepeatGap;
}

// After a space pan: whether the cursor readouts need following until the button comes up.
bool cursorFollowsAfterPan(VLDDocumentView& view) {
    // Either guide may be null, so each is tested before it is asked whether it shows.
    const CanvasSnapIndicator* across = view.snapIndicators().hSnapGuide();
    const CanvasSnapIndicator* down = view.snapIndicators().vSnapGuide();
    return view.cursorMode() != 0 || view.crossHairs().tapeCursorActive() || (across && across->showSnap()) ||
           (down && down->showSnap());
}

void followCursorAfterPan(VLDDocumentView& view, platform::EventSource& events, bool pressed,
                          const platform::Event& keyEvent) {
    // The pointer may have moved far since the last event handled, so its position is asked for
    // afresh. Outside the visible area the view is told the mouse has left, with the space bar's
    // key event standing in for a mouse event.
    const Point mouse = view.convertPointFromWindow(events.mouseLocation());
    if (!platform::pointInRect(mouse, view.visibleRect())) {
        view.mouseExited(keyEvent);
        return;
    }
    if (view.cursorMode() != 0)
        view.checkAndUpdateCursor(false, mouse);
    if (!pressed)
        return;
    // The button outlived the space bar, so its drags are followed here up to the release. The
    // position comes from the event source and not from the event, so a periodic event refreshes
    // the readouts just as a drag does.
    while (const std::optional<platform::Event> next =
               events.nextEvent(kZoomPanTrackMask | platform::kPeriodicMask)) {
        view.checkAndUpdateCursor(true, view.convertPointFromWindow(events.mouseLocation()));
        if (isZoomPanRelease(*next))
            break;
    }
    view.checkAndUpdateCursor(false, view.convertPointFromWindow(events.mouseLocation()));
}

} // namespace

void rubberbandZoomWithEvent(VLDDocumentView& view, const platform::Event& event) {
    VLDDocumentWindowController* controller = zoomPanWindowController(view);
    platform::EventSource* events = view.eventSource();
    VLDDocument* document = view.document();
    if (controller == nullptr || events == nullptr || document == nullptr)
        return;
    const Point start = view.convertPointFromWindow(event.locationInWindow());
    // Starts with no size at the press, so a gesture that never drags fails the size test at the
    // end and leaves the zoom alone.
    Rect shown{start, {0, 0}};
    const double margin = 2 * view.rubberBandRectStrokeWidth();
    const double halfHandle = controller->graphicHalfHandleWidth();
    view.checkAndUpdateCursor(true, start);
    if (!isZoomPanRelease(event)) {
        while (const std::optional<platform::Event> next = events->nextEvent(kZoomPanTrackMask)) {
            const Point point = view.checkEdgesAndGetPointFromEvent(*next);
            loadDocumentCursorTapePoint(document, point);
            view.checkAndUpdateCursor(true, point);
            if (point == start) {
                if (view.rubberbandPath())
                    view.rubberbandPath()->removeAllPoints();
            } else {
                showZoomRectangle(view, rectFromTwoPoints(start, point), &shown, margin);
            }
            if (isZoomPanRelease(*next))
                break;
        }
    }
    view.setNeedsDisplayInRect(platform::insetRect(shown, -margin, -margin));
    view.setRubberbandPath(nullptr);
    // Both sides must exceed half a handle: if that is 3, a drag of 40 by 2 only removes the band,
    // while one of 40 by 30 zooms about its own middle.
    if (shown.size.width > halfHandle && shown.size.height > halfHandle)
        VLDDocumentZoomCommands(*document).zoomToSize(shown.size, platform::midX(shown),
                                                      platform::midY(shown));
    view.clearCursor(true);
}

void interactiveZoomWithEvent(VLDDocumentView& view, const platform::Event& event) {
    VLDDocumentWindowController* controller = zoomPanWindowController(view);
    platform::EventSource* events = view.eventSource();
    VLDDocument* document = view.document();
    if (controller == nullptr || events == nullptr || document == nullptr)
        return;
    const double pressY = event.locationInWindow().y;
    const double startZoom = document->zoomPercent();
    const Rect shown = view.visibleRect();
    const VLDScrollView& scrollView = *controller->graphicScrollView();
    const Rect frame = scrollView.convertRectToView(scrollView.bounds(), nullptr);
    // The way back is registered once, ahead of the loop, with the zoom and centre as they were
    // before the first change. Registering inside the loop would leave an undo step for every drag
    // event.
    if (document->isDocumentEdited()) {
        const Point back = controller->currentScreenCenter();
        document->undoManager()->registerUndo(
            document, [document, startZoom, back] { document->setZoomPercent(startZoom, back.x, back.y); });
        document->undoManager()->setActionName(kInteractiveZoomUndoName);
    }
    // Fixed at the press. The visible area changes with each zoom, so a centre read again inside
    // the loop could drift.
    const Point center{platform::midX(shown), platform::midY(shown)};
    // Window coordinates grow downward: the room above the press lies between the frame's top and it.
    const double above = pressY - platform::minY(frame);
    const double below = platform::maxY(frame) - pressY;
    // The spans are how much the zoom can rise or fall. From 100 % with more than 100 points of
    // room both ways, the rise is 3 * 100 - 100 = 200 and the fall 100 - 100 / 3, about 66.7; with
    // less room they are 50 and about 33.3.
    const double inSpan =
        (above > kInteractiveRoomForTriple ? kInteractiveWideFactor : kInteractiveNarrowFactor) * startZoom -
        startZoom;
    const double outSpan =
        startZoom -
        startZoom / (below > kInteractiveRoomForTriple ? kInteractiveWideFactor : kInteractiveNarrowFactor);
    if (isZoomPanRelease(event))
        return;
    while (const std::optional<platform::Event> next = events->nextEvent(kZoomPanTrackMask)) {
        // The release is tested before its position is read, so the zoom stays where the last drag
        // put it. The other tools here do use the position of the release.
        if (isZoomPanRelease(*next))
            break;
        const double up = pressY - next->locationInWindow().y;
        double zoom = startZoom;
        // Testing the room on the side moved to keeps the division below from meeting zero when
        // the press lies on the frame's edge.
        if (up > 0 && above > 0) {
            zoom = startZoom + std::min(above, std::min(up, kInteractiveReach)) / above * inSpan;
        } else if (up <= 0 && below > 0) {
            // All three values are zero or negative, so the largest is the shortest way down. The
            // result keeps its sign, and adding it lowers the zoom.
            const double down = std::max({up, -kInteractiveReach, -below});
            zoom = startZoom + down / below * outSpan;
        }
        document->setZoomPercent(zoom, center.x, center.y, false);
    }
}

void panWithEvent(VLDDocumentView& view, const platform::Event& event) {
    VLDDocumentWindowController* controller = zoomPanWindowController(view);
    platform::EventSource* events = view.eventSource();
    if (controller == nullptr || events == nullptr)
        return;
    VLDScrollView& scrollView = *controller->graphicScrollView();
    // Anchor and starting bounds are read once and stay fixed for the whole drag, as panScrollView
    // expects.
    const Point anchor = event.locationInWindow();
    const Rect start = scrollView.contentView().bounds();
    if (view.cursorMode() != 0)
        view.clearCursor(false);
    if (!isZoomPanRelease(event)) {
        while (const std::optional<platform::Event> next = events->nextEvent(kZoomPanTrackMask)) {
            panScrollView(view, scrollView, start, anchor, next->locationInWindow());
            if (isZoomPanRelease(*next))
                break;
        }
    }
    if (view.cursorMode() != 0)
        view.checkAndUpdateCursor(false, view.convertPointFromWindow(events->mouseLocation()));
}

// True means the key was used up by the pan, even if nothing was dragged. The call returns only
// after the key has come up or the events have run out.
bool checkForSpacePan(VLDDocumentView& view, const platform::Event& event) {
    if (event.type() != platform::EventType::keyDown || !isSpaceKey(event))
        return false;
    VLDDocumentWindowController* controller = zoomPanWindowController(view);
    platform::EventSource* events = view.eventSource();
    if (controller == nullptr || events == nullptr)
        return false;
    VLDScrollView& scrollView = *controller->graphicScrollView();
    VLDClipView& clip = scrollView.contentView();
    if (view.cursorMode() != 0)
        view.clearCursor(true);
    clip.setCursor(VLDToolPanel::sharedVLDToolPanel().handCursor());

    bool pressed = false;
    Point anchor;
    Rect start;
    // Key-downs are asked for although no branch below handles them: a held space bar keeps
    // sending them, and they are to be swallowed during the pan.
    const platform::EventMask mask = platform::kLeftMouseDownMask | kZoomPanTrackMask |
                                     platform::kKeyDownMask | platform::kKeyUpMask | platform::kPeriodicMask;
    while (const std::optional<platform::Event> next = events->nextEvent(mask)) {
        const platform::EventType type = next->type();
        // The key is not compared with the space bar, so a real release of another key ends the
        // pan too. A release that belongs to a repeat falls through and changes nothing.
        if (type == platform::EventType::keyUp && !isAutoRepeatRelease(*events, *next))
            break;
        // Each press sets a new anchor and start, so one hold of the space bar can serve several
        // drags. Until the first press both are unset, which is why drags of a button already down
        // beforehand are passed over.
        if (type == platform::EventType::leftMouseDown) {
            anchor = next->locationInWindow();
            start = clip.bounds();
            pressed = true;
        } else if (type == platform::EventType::leftMouseDragged && pressed) {
            panScrollView(view, scrollView, start, anchor, next->locationInWindow());
        } else if (type == platform::EventType::leftMouseUp) {
            pressed = false;
        }
    }

    WindowToolPalettes* palettes = windowToolPalettes();
    clip.setCursor(palettes ? palettes->selectionToolCursor() : nullptr);
    // Comes after the selection cursor is back, and passes on whether the button is still down so
    // that its drag can be followed to the end.
    if (cursorFollowsAfterPan(view))
        followCursorAfterPan(view, *events, pressed, event);
    return true;
}

void panScrollView(VLDDocumentView& view, VLDScrollView& scrollView, const Rect& start, Point anchor,
                   Point at) {
    VLDClipView& clip = scrollView.contentView();
    Rect moved = start;
    // The visible area moves against the pointer. With start at (100, 50), anchor (300, 200) and
    // pointer (320, 190), the new origin is (80, 60). Rounding keeps it on whole units, and since
    // start is never overwritten the rounding does not build up.
    moved.origin = {std::round(start.origin.x - (at.x - anchor.x)),
                    std::round(start.origin.y - (at.y - anchor.y))};
    // The limit is applied before scrolling, so that a pointer dragged past the drawing's edge
    // never scrolls beyond it.
    moved = clip.constrainBoundsRect(moved);
    clip.scrollToPoint(moved.origin);
    scrollView.reflectScrolledClipView();
    view.queueUpdateOnScreenGraphics();
    view.setLastFocusClickValid(false);
}

// The handler objects are static because the hooks are given their addresses, which must stay
// valid after this returns. Calling again installs the same objects, and a null pointer empties
// the hook.
void installZoomAndPanTools(bool install) {
    static CanvasPressTool<rubberbandZoomWithEvent> rubberbandZoom;
    static CanvasPressTool<interactiveZoomWithEvent> interactiveZoom;
    static CanvasPressTool<panWithEvent> pan;
    static CanvasKeyFunction<checkForSpacePan> spacePan;
    installCanvasToolHooks(CanvasTool::rubberbandZoom, install ? &rubberbandZoom : nullptr);
    installCanvasToolHooks(CanvasTool::interactiveZoom, install ? &interactiveZoom : nullptr);
    installCanvasToolHooks(CanvasTool::pan, install ? &pan : nullptr);
    installCanvasKeyHooks(CanvasKeyTaker::spacePan, install ? &spacePan : nullptr);
}
