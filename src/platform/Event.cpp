/*
 * Builds each family of events by filling a default-made Event field by field, so whatever a
 * family does not use keeps the default given in the class. The factories do not check that the
 * type passed in suits the family, and they leave the window number at 0 for the caller to set
 * with setWindowNumber. The encoder at the end turns a function-key character into the text form
 * that key events carry.
 */
#include "platform/Event.h"

namespace platform {

namespace {

// Types without a button, such as mouseMoved, share 0 with the left button, so a button number of
// 0 does not by itself mean that a button is involved.
int defaultButton(EventType type) {
    switch (type) {
    case EventType::rightMouseDown:
    case EventType::rightMouseUp:
    case EventType::rightMouseDragged:
        return 1;
    case EventType::otherMouseDown:
    case EventType::otherMouseUp:
    case EventType::otherMouseDragged:
        return 2;
    default:
        return 0;
    }
}

} // namespace

Event Event::mouseEvent(EventType type, Point locationInWindow, ModifierFlags flags, double timestamp,
                        int clickCount, double pressure) {
    Event event;
    event.kind = type;
    event.location = locationInWindow;
    event.flags = flags;
    event.time = timestamp;
    event.clicks = clickCount;
    event.pen = pressure;
    // Derived from the type: rightMouseDragged gives 1, and the otherMouse types give 2, so a
    // button beyond the third needs setButtonNumber afterwards.
    event.button = defaultButton(type);
    return event;
}

Event Event::keyEvent(EventType type, Point locationInWindow, ModifierFlags flags, double timestamp,
                      std::string characters, std::string charactersIgnoringModifiers, bool isARepeat,
                      unsigned short keyCode) {
    Event event;
    event.kind = type;
    event.location = locationInWindow;
    event.flags = flags;
    event.time = timestamp;
    // The strings were taken by value, so moving them here spares a second copy.
    event.chars = std::move(characters);
    event.plainChars = std::move(charactersIgnoringModifiers);
    event.repeat = isARepeat;
    event.code = keyCode;
    return event;
}

Event Event::otherEvent(EventType type, Point locationInWindow, ModifierFlags flags, double timestamp,
                        short subtype, long data1, long data2) {
    Event event;
    event.kind = type;
    event.location = locationInWindow;
    event.flags = flags;
    event.time = timestamp;
    event.sub = subtype;
    event.d1 = data1;
    event.d2 = data2;
    return event;
}

Event Event::scrollWheelEvent(Point locationInWindow, ModifierFlags flags, double timestamp, double deltaX,
                              double deltaY, bool preciseDeltas, EventPhase phase, EventPhase momentumPhase) {
    Event event;
    event.kind = EventType::scrollWheel;
    event.location = locationInWindow;
    event.flags = flags;
    event.time = timestamp;
    event.dx = deltaX;
    event.dy = deltaY;
    event.precise = preciseDeltas;
    event.eventPhase = phase;
    event.momentum = momentumPhase;
    return event;
}

Event Event::magnifyEvent(Point locationInWindow, ModifierFlags flags, double timestamp, double magnification,
                          EventPhase phase) {
    Event event;
    event.kind = EventType::magnify;
    event.location = locationInWindow;
    event.flags = flags;
    event.time = timestamp;
    event.magnify = magnification;
    event.eventPhase = phase;
    return event;
}

Event Event::rotateEvent(Point locationInWindow, ModifierFlags flags, double timestamp, double rotation,
                         EventPhase phase) {
    Event event;
    event.kind = EventType::rotate;
    event.location = locationInWindow;
    event.flags = flags;
    event.time = timestamp;
    event.rotationDegrees = rotation;
    event.eventPhase = phase;
    return event;
}

Event Event::withLocation(Point locationInWindow, double timestamp) const {
    // Copying first keeps the window number, clicks, modifiers, text and deltas; only place and
    // time change, and the template stays as it was.
    Event event = *this;
    event.location = locationInWindow;
    event.time = timestamp;
    return event;
}

std::string stringFromFunctionKey(char32_t key) {
    // Function keys sit in the private-use area, three bytes in UTF-8.
    std::string text;
    // The top 4, middle 6 and low 6 bits go into one byte each. For 0xF728 these are 0xF, 0x1C and
    // 0x28, giving the bytes EF 9C A8. The form is right only for keys from 0x800 to 0xFFFF;
    // higher bits would be dropped.
    text += static_cast<char>(0xE0 | ((key >> 12) & 0x0F));
    text += static_cast<char>(0x80 | ((key >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (key & 0x3F));
    return text;
}

} // namespace platform
