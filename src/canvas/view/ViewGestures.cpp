// Trackpad gestures: starting a sequence, handing it to the handler that fits the selection once its
// kind is known, ending it, and the handlers' undo steps.

#include "canvas/view/ViewGestures.h"

#include "canvas/VLDDocumentView.h"

#include "canvas/gestures/VLDArcOrientRotateGesture.h"
#include "canvas/gestures/VLDArcRotateGesture.h"
#include "canvas/gestures/VLDDocZoomGesture.h"
#include "canvas/gestures/VLDGestureSequence.h"
#include "canvas/gestures/VLDGraphicRotateGesture.h"
#include "canvas/gestures/VLDGraphicZoomGesture.h"
#include "canvas/gestures/VLDLineRotateGesture.h"
#include "canvas/gestures/VLDPivotRotateGesture.h"
#include "canvas/gestures/VLDRotRRectRotateGesture.h"
#include "canvas/gestures/VLDStellateInsideZoomGesture.h"
#include "canvas/gestures/VLDStellateRotateGesture.h"
#include "canvas/gestures/VLDStellateZoomGesture.h"
#include "canvas/gestures/VLDTextRotateGesture.h"
#include "document/VLDDocument.h"
#include "geometry/VLDBezExtensions.h"
#include "model/VLDPivotInteractive.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDTrackpadSettings.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDStellate.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"

#include <cmath>
#include <typeinfo>

using platform::Event;
using platform::Point;
using platform::Ref;

namespace {

// An arc whose two axis factors both lie this close to 1 is circular: it has no orientation to turn.
constexpr double kCircularAxesTolerance = 0.0001;

bool commandHeld(const Event& event) {
    return (event.modifierFlags() & platform::kCommandKeyFlag) != 0;
}

// Compares the exact dynamic type, because each handler is a VLDGestureSequence too and a
// dynamic_cast would match them all. True therefore means that the kind of gesture is still
// undecided.
bool plainSequence(const VLDGestureSequence& sequence) {
    return typeid(sequence) == typeid(VLDGestureSequence);
}

// The handler a recognised pinch gets, made from the plain sequence; null when none can be made.
Ref<VLDGestureSequence> magnifyHandler(const VLDGestureSequence& sequence, const VLDDocumentView& view,
                                       const Event& event) {
    const VLDTrackpadSettings& settings = *sequence.trackpadSettings();
    const auto& selected = view.selectedGraphics();
    Ref<VLDGestureSequence> handler;
    // With zoom on and expand off a pinch scales the drawing even when graphics are selected. Once
    // expand is on, the pinch goes to the selection instead.
    if (settings.zoomOnTrackpad() && !settings.expandOnTrackpad()) {
        handler = platform::make<VLDDocZoomGesture>(sequence);
    } else if (selected.size() == 1 && dynamic_cast<const VLDStellate*>(selected.front().get())) {
        const auto& stellate = dynamic_cast<const VLDStellate&>(*selected.front());
        // Command alone is not enough: a stellate that does not accept an inside radius gets the
        // ordinary stellate zoom even with the key held.
        if (commandHeld(event) && stellate.acceptsInsideRadius())
            handler = VLDStellateInsideZoomGesture::initWithGestureSequence(sequence);
        else
            handler = VLDStellateZoomGesture::initWithGestureSequence(sequence);
    }
    // Reached by a selection of several graphics and by a single graphic of another kind, but also
    // when one of the stellate factories above returned null. If this factory returns null as
    // well, the caller receives null.
    return handler ? handler
                   : Ref<VLDGestureSequence>(VLDGraphicZoomGesture::initWithGestureSequence(sequence));
}

// The handler a recognised turn gets, made from the plain sequence; null when none can be made.
Ref<VLDGestureSequence> rotateHandler(const VLDGestureSequence& sequence, const VLDDocumentView& view,
                                      const Event& event) {
    const auto& selected = view.selectedGraphics();
    Ref<VLDGestureSequence> handler;
    if (selected.size() == 1) {
        const VLDGraphic& graphic = *selected.front();
        // Line and text are matched by exact type, so a class derived from either falls through to
        // the tests below. Those use dynamic_cast and accept derived classes, and the first match
        // wins, so their order matters for a graphic that satisfies more than one.
        if (typeid(graphic) == typeid(VLDLine)) {
            handler = VLDLineRotateGesture::initWithGestureSequence(sequence);
        } else if (typeid(graphic) == typeid(VLDTextArea)) {
            handler = VLDTextRotateGesture::initWithGestureSequence(sequence);
        } else if (dynamic_cast<const VLDRotatedRect*>(&graphic)) {
            handler = VLDRotRRectRotateGesture::initWithGestureSequence(sequence);
        } else if (dynamic_cast<const VLDPivotInteractive*>(&graphic)) {
            handler = VLDPivotRotateGesture::initWithGestureSequence(sequence);
        } else if (const auto* arc = dynamic_cast<const VLDArc*>(&graphic)) {
            const Point axes = arc->axesArc();
            // Both factors must be near 1: axes of 1.00005 and 1 count as circular, axes of 1.2
            // and 1 do not. A circular arc gets the plain arc rotation even with Command held.
            const bool circular = std::abs(axes.x - 1) <= kCircularAxesTolerance &&
                                  std::abs(axes.y - 1) <= kCircularAxesTolerance;
            if (commandHeld(event) && !circular)
                handler = VLDArcOrientRotateGesture::initWithGestureSequence(sequence);
            else
                handler = VLDArcRotateGesture::initWithGestureSequence(sequence);
        } else if (dynamic_cast<const VLDStellate*>(&graphic)) {
            handler = VLDStellateRotateGesture::initWithGestureSequence(sequence);
        }
    }
    // Covers an empty or multiple selection, a graphic that none of the tests matched, and a
    // specific factory that returned null.
    return handler ? handler
                   : Ref<VLDGestureSequence>(VLDGraphicRotateGesture::initWithGestureSequence(sequence));
}

} // namespace

ViewGestures::ViewGestures(VLDDocumentView& view) : view_(view) {}

// Defined here, where VLDGestureSequence is a complete type; the header only declares it, and
// destroying the view's gestures releases gesture_.
ViewGestures::~ViewGestures() = default;

void ViewGestures::beginGestureWithEvent(const Event& event) {
    VLDAppHooks* app = appHooks();
    const Ref<VLDTrackpadSettings> settings = app ? app->trackpadSettings() : nullptr;
    // A running gesture is left as it is, so a second begin cannot replace a handler in the middle
    // of its work.
    if (!settings || !settings->gesturesOnTrackpad() || gesture_)
        return;
    const bool rotate = settings->rotateOnTrackpad();
    const bool zoom = settings->zoomOnTrackpad();
    const bool expand = settings->expandOnTrackpad();
    if (!rotate && !zoom && !expand)
        return;
    // An empty selection with zoom on skips the undecided stage, so this gesture is never
    // exchanged for another handler. With something selected and only zoom on, neither branch
    // applies and gesture_ stays null.
    if (view_.selectedGraphics().empty() && zoom)
        gesture_ = platform::make<VLDDocZoomGesture>(view_, event, *settings);
    else if (rotate || expand)
        gesture_ = platform::make<VLDGestureSequence>(view_, event, *settings);
}

void ViewGestures::magnifyWithEvent(const Event& event) {
    // Events may arrive without a begin, so one is attempted here. It can still decline because of
    // the settings, hence the second null test below.
    if (!gesture_)
        beginGestureWithEvent(event);
    if (!gesture_ || event.type() != platform::EventType::magnify)
        return;
    // The gesture may end while it runs (a handler's step can reach the event loop): keep it alive.
    const Ref<VLDGestureSequence> running = gesture_;
    if (!plainSequence(*running)) {
        running->magnifyWithEvent(event);
        return;
    }
    // Until the sequence recognises a pinch it stays in place, and the next event, pinch or turn,
    // may still decide the kind.
    if (!running->isMagnifySequenceWithEvent(event))
        return;
    // The event that settled the kind is passed on to the new handler, so its movement is not
    // lost. gesture_ is set before the handler runs, so an end arriving meanwhile ends the handler
    // and not the plain sequence. When no handler can be made, the plain sequence stays and a
    // later event tries again.
    if (const Ref<VLDGestureSequence> handler = magnifyHandler(*running, view_, event)) {
        gesture_ = handler;
        handler->magnifyWithEvent(event);
    }
}

void ViewGestures::rotateWithEvent(const Event& event) {
    if (!gesture_)
        beginGestureWithEvent(event);
    if (!gesture_ || event.type() != platform::EventType::rotate)
        return;
    const Ref<VLDGestureSequence> running = gesture_;
    // This may also be a zoom handler chosen by magnifyWithEvent. It receives the turn as it is;
    // once a handler is in place it is not exchanged for a rotate handler.
    if (!plainSequence(*running)) {
        running->rotateWithEvent(event);
        return;
    }
    if (!running->isRotateSequenceWithEvent(event))
        return;
    if (const Ref<VLDGestureSequence> handler = rotateHandler(*running, view_, event)) {
        gesture_ = handler;
        handler->rotateWithEvent(event);
    }
}

void ViewGestures::endGestureWithEvent(const Event&) {
    // The member is emptied before endGesture runs, so gestureInProgress already answers false
    // during it and a nested end finds nothing to end twice. The local reference keeps the
    // sequence alive until this method returns.
    const Ref<VLDGestureSequence> ending = std::move(gesture_);
    gesture_ = nullptr;
    if (ending)
        ending->endGesture();
}

// ---- Undo steps

void ViewGestures::swapLineOrient(VLDLine& line, const std::array<double, 4>& newOrient,
                                  const std::array<double, 4>& oldOrient) {
    // Invalidated before anything changes, while the graphic still has its old extent; otherwise
    // the place it leaves could stay on screen.
    view_.invalidateGraphic(line);
    const Point start{newOrient[0], newOrient[1]};
    const Point end{newOrient[2], newOrient[3]};
    platform::BezierPath& path = *line.bezPath();
    // A path with fewer than two elements has no end points to set and is left alone, though the
    // change is still announced and the undo step still registered.
    if (path.elementCount() >= 2) {
        path.setAssociatedPoints(0, &start);
        path.setAssociatedPoints(1, &end);
    }
    line.didChange();
    const Ref<VLDLine> kept = Ref<VLDLine>::retaining(&line);
    // The step holds its own reference to the line, so the line outlives its removal from the
    // drawing for as long as the step exists. It reaches the gestures through the view it is
    // handed and does not capture this object.
    view_.registerViewUndo([kept, newOrient, oldOrient](VLDDocumentView& view) {
        view.gestures().swapLineOrient(*kept, oldOrient, newOrient);
    });
}

void ViewGestures::swapTextOrient(VLDTextArea& text, double newAngle, double oldAngle) {
    view_.invalidateGraphic(text);
    text.setRotateRadiansText(newAngle);
    text.didChange();
    const Ref<VLDTextArea> kept = Ref<VLDTextArea>::retaining(&text);
    // The exchanged arguments make one method serve undo and redo. A turn from 0.2 to 0.5 sets 0.5
    // and registers a call with 0.2 new and 0.5 old; running that sets 0.2 and registers the
    // opposite call.
    view_.registerViewUndo([kept, newAngle, oldAngle](VLDDocumentView& view) {
        view.gestures().swapTextOrient(*kept, oldAngle, newAngle);
    });
}

void ViewGestures::swapRotatedRectOrient(VLDRotatedRect& rect, double newAngle, double oldAngle) {
    view_.invalidateGraphic(rect);
    rect.setAngleRotatedRect(newAngle);
    // Has to follow the new angle, since the path is rebuilt from the values the rectangle holds
    // at this moment.
    rect.bezCreate();
    rect.didChange();
    const Ref<VLDRotatedRect> kept = Ref<VLDRotatedRect>::retaining(&rect);
    view_.registerViewUndo([kept, newAngle, oldAngle](VLDDocumentView& view) {
        view.gestures().swapRotatedRectOrient(*kept, oldAngle, newAngle);
    });
}

void ViewGestures::swapPivotRotation(VLDPivotInteractive& pivot, double newAngle, double oldAngle) {
    view_.invalidateGraphic(pivot);
    pivot.setPivotAngle(newAngle);
    pivot.didChange();
    const Ref<VLDPivotInteractive> kept = Ref<VLDPivotInteractive>::retaining(&pivot);
    view_.registerViewUndo([kept, newAngle, oldAngle](VLDDocumentView& view) {
        view.gestures().swapPivotRotation(*kept, oldAngle, newAngle);
    });
}

void ViewGestures::swapArcOrient(VLDArc& arc, double newStartAngle, double newEndAngle, double oldStartAngle,
                                 double oldEndAngle) {
    view_.invalidateGraphic(arc);
    arc.setStartAngleArc(newStartAngle);
    arc.setEndAngleArc(newEndAngle);
    arc.bezCreate();
    arc.didChange();
    // The second invalidation covers the rebuilt arc, whose new sweep may reach outside the area
    // marked before the change.
    view_.invalidateGraphic(arc);
    const Ref<VLDArc> kept = Ref<VLDArc>::retaining(&arc);
    // Both angles travel in one step, so a single undo restores the start and the end together.
    view_.registerViewUndo([=](VLDDocumentView& view) {
        view.gestures().swapArcOrient(*kept, oldStartAngle, oldEndAngle, newStartAngle, newEndAngle);
    });
}

// Told apart from the other overload by its argument count: three arguments change the
// orientation, five change the start and end angles.
void ViewGestures::swapArcOrient(VLDArc& arc, double newOrientAngle, double oldOrientAngle) {
    view_.invalidateGraphic(arc);
    arc.setOrientationArc(newOrientAngle);
    arc.bezCreate();
    arc.didChange();
    view_.invalidateGraphic(arc);
    const Ref<VLDArc> kept = Ref<VLDArc>::retaining(&arc);
    view_.registerViewUndo([kept, newOrientAngle, oldOrientAngle](VLDDocumentView& view) {
        view.gestures().swapArcOrient(*kept, oldOrientAngle, newOrientAngle);
    });
}

namespace {

// The stellate steps differ only in the value they set.
template <typename Setter> void swapStellateValue(VLDDocumentView& view, VLDStellate& stellate, Setter set) {
    // The setter runs between two invalidations, the first for the old outline and the second for
    // the one bezCreate makes from the new value. Registering the undo step is left to the
    // callers, because each must call its own method back.
    view.invalidateGraphic(stellate);
    set(stellate);
    stellate.bezCreate();
    stellate.didChange();
    view.invalidateGraphic(stellate);
}

} // namespace

void ViewGestures::swapStellateOrient(VLDStellate& stellate, double newOrientAngle, double oldOrientAngle) {
    swapStellateValue(view_, stellate,
                      [newOrientAngle](VLDStellate& s) { s.setStartAngleStellate(newOrientAngle); });
    const Ref<VLDStellate> kept = Ref<VLDStellate>::retaining(&stellate);
    view_.registerViewUndo([kept, newOrientAngle, oldOrientAngle](VLDDocumentView& view) {
        view.gestures().swapStellateOrient(*kept, oldOrientAngle, newOrientAngle);
    });
}

// Sets only the radius, not the inside radius, which has its own step below; undoing one does not
// put the other back.
void ViewGestures::swapStellateZoom(VLDStellate& stellate, double newRadius, double oldRadius) {
    swapStellateValue(view_, stellate, [newRadius](VLDStellate& s) { s.setRadiusStellate(newRadius); });
    const Ref<VLDStellate> kept = Ref<VLDStellate>::retaining(&stellate);
    view_.registerViewUndo([kept, newRadius, oldRadius](VLDDocumentView& view) {
        view.gestures().swapStellateZoom(*kept, oldRadius, newRadius);
    });
}

void ViewGestures::swapStellateInsideZoom(VLDStellate& stellate, double newRadius, double oldRadius) {
    swapStellateValue(view_, stellate, [newRadius](VLDStellate& s) { s.setInsideRadiusStellate(newRadius); });
    const Ref<VLDStellate> kept = Ref<VLDStellate>::retaining(&stellate);
    view_.registerViewUndo([kept, newRadius, oldRadius](VLDDocumentView& view) {
        view.gestures().swapStellateInsideZoom(*kept, oldRadius, newRadius);
    });
}
