/*
 * Routes events along the responder chain. dispatchEvent picks the virtual handler for an event's
 * type; the base version of each handler calls the same handler on the next responder, and the
 * last responder in the chain calls noResponderFor. An override therefore ends the journey unless
 * it calls the base version.
 */
#include "platform/Responder.h"

#include "platform/Event.h"
#include "platform/Sound.h"

namespace platform {

// Defines one forwarding handler. Each step is a nested call on the next responder, so the chain
// must not form a loop. At its end noResponderFor runs on the last responder, not on the one that
// first got the event.
#define VELONMAR_FORWARD(method)                                                                             \
    void Responder::method(const Event& event) {                                                             \
        if (next)                                                                                            \
            next->method(event);                                                                             \
        else                                                                                                 \
            noResponderFor(event);                                                                           \
    }

// A new kind of event needs a handler declared in the class, a line here and a case in
// dispatchEvent; without the case the handler is not reached from there.
VELONMAR_FORWARD(mouseDown)
VELONMAR_FORWARD(mouseDragged)
VELONMAR_FORWARD(mouseUp)
VELONMAR_FORWARD(mouseMoved)
VELONMAR_FORWARD(mouseEntered)
VELONMAR_FORWARD(mouseExited)
VELONMAR_FORWARD(rightMouseDown)
VELONMAR_FORWARD(rightMouseDragged)
VELONMAR_FORWARD(rightMouseUp)
VELONMAR_FORWARD(otherMouseDown)
VELONMAR_FORWARD(otherMouseDragged)
VELONMAR_FORWARD(otherMouseUp)
VELONMAR_FORWARD(scrollWheel)
VELONMAR_FORWARD(keyDown)
VELONMAR_FORWARD(keyUp)
VELONMAR_FORWARD(flagsChanged)
VELONMAR_FORWARD(magnify)
VELONMAR_FORWARD(rotate)
VELONMAR_FORWARD(beginGesture)
VELONMAR_FORWARD(endGesture)
VELONMAR_FORWARD(tabletPoint)

#undef VELONMAR_FORWARD

void Responder::noResponderFor(const Event& event) {
    // Other events that go unhandled, such as mouse moves, end here silently.
    if (event.type() == EventType::keyDown)
        Sound::beep();
}

// The handlers are virtual, so a subclass's override is called when there is one.
void Responder::dispatchEvent(const Event& event) {
    switch (event.type()) {
    case EventType::leftMouseDown:
        mouseDown(event);
        break;
    case EventType::leftMouseUp:
        mouseUp(event);
        break;
    case EventType::leftMouseDragged:
        mouseDragged(event);
        break;
    case EventType::mouseMoved:
        mouseMoved(event);
        break;
    case EventType::mouseEntered:
        mouseEntered(event);
        break;
    case EventType::mouseExited:
        mouseExited(event);
        break;
    case EventType::rightMouseDown:
        rightMouseDown(event);
        break;
    case EventType::rightMouseUp:
        rightMouseUp(event);
        break;
    case EventType::rightMouseDragged:
        rightMouseDragged(event);
        break;
    case EventType::otherMouseDown:
        otherMouseDown(event);
        break;
    case EventType::otherMouseUp:
        otherMouseUp(event);
        break;
    case EventType::otherMouseDragged:
        otherMouseDragged(event);
        break;
    case EventType::scrollWheel:
        scrollWheel(event);
        break;
    case EventType::keyDown:
        keyDown(event);
        break;
    case EventType::keyUp:
        keyUp(event);
        break;
    case EventType::flagsChanged:
        flagsChanged(event);
        break;
    case EventType::magnify:
        magnify(event);
        break;
    case EventType::rotate:
        rotate(event);
        break;
    case EventType::beginGesture:
        beginGesture(event);
        break;
    case EventType::endGesture:
        endGesture(event);
        break;
    case EventType::tabletPoint:
        tabletPoint(event);
        break;
    // Types without a handler stop here: they neither travel along the chain nor reach
    // noResponderFor.
    default:
        break;
    }
}

} // namespace platform
