#pragma once

#include "platform/Object.h"

namespace platform {

class Event;

// A link of the responder chain. Event handlers not overridden pass the event to the next responder;
// a key press nobody handles beeps.
class Responder : public Object {
public:
    Responder* nextResponder() const { return next; }
    // Not retained: views set their superview, the host sets what follows the root view.
    void setNextResponder(Responder* responder) { next = responder; }

    virtual bool acceptsFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }

    virtual void mouseDown(const Event& event);
    virtual void mouseDragged(const Event& event);
    virtual void mouseUp(const Event& event);
    virtual void mouseMoved(const Event& event);
    virtual void mouseEntered(const Event& event);
    virtual void mouseExited(const Event& event);
    virtual void rightMouseDown(const Event& event);
    virtual void rightMouseDragged(const Event& event);
    virtual void rightMouseUp(const Event& event);
    virtual void otherMouseDown(const Event& event);
    virtual void otherMouseDragged(const Event& event);
    virtual void otherMouseUp(const Event& event);
    virtual void scrollWheel(const Event& event);
    virtual void keyDown(const Event& event);
    virtual void keyUp(const Event& event);
    virtual void flagsChanged(const Event& event);
    virtual void magnify(const Event& event);
    virtual void rotate(const Event& event);
    virtual void beginGesture(const Event& event);
    virtual void endGesture(const Event& event);
    virtual void tabletPoint(const Event& event);

    // Hands an event to the handler for its type.
    void dispatchEvent(const Event& event);
    // The end of the chain: beeps for a key press, ignores anything else.
    virtual void noResponderFor(const Event& event);

private:
    Responder* next = nullptr;
};

} // namespace platform
