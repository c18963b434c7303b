/*
 * Defines one value type for all input events, along with the numbers used to filter and compare
 * them. A static factory fills the fields its family uses, a loop selects events by testing their
 * type against a 64-bit mask, and handlers read the result through plain accessors. The accessors
 * do not check the type, so asking a key event for its scroll delta simply gives 0. After
 * construction only the window and button numbers can be changed in place; a moved event is a new
 * copy.
 */
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <string>

namespace platform {

// Event kinds; the numbers are the bit positions of event masks, which stored values and loops compare.
enum class EventType : int {
    leftMouseDown = 1,
    leftMouseUp = 2,
    rightMouseDown = 3,
    rightMouseUp = 4,
    mouseMoved = 5,
    leftMouseDragged = 6,
    rightMouseDragged = 7,
    mouseEntered = 8,
    mouseExited = 9,
    keyDown = 10,
    keyUp = 11,
    flagsChanged = 12,
    applicationDefined = 15,
    periodic = 16,
    cursorUpdate = 17,
    rotate = 18,
    beginGesture = 19,
    endGesture = 20,
    scrollWheel = 22,
    tabletPoint = 23,
    tabletProximity = 24,
    otherMouseDown = 25,
    otherMouseUp = 26,
    otherMouseDragged = 27,
    gesture = 29,
    magnify = 30,
    smartMagnify = 32,
    // The highest number in use. Together with smartMagnify it puts masks beyond 32 bits, and a
    // new type must stay below 64 to have a bit in EventMask.
    pressure = 34,
};

using EventMask = std::uint64_t;
// The 1 is widened before the shift, since shifting a plain int by 32 or more is undefined.
// leftMouseDown gives 1 << 1 = 2, and smartMagnify gives 0x100000000.
inline constexpr EventMask eventMaskFromType(EventType type) {
    return EventMask(1) << static_cast<int>(type);
}
// Masks combine with |: a drag loop that waits for kLeftMouseDraggedMask | kLeftMouseUpMask uses
// 0x40 | 0x4 = 0x44. Types without a constant here, such as otherMouseDown, get their mask from
// eventMaskFromType.
inline constexpr EventMask kLeftMouseDownMask = eventMaskFromType(EventType::leftMouseDown);
inline constexpr EventMask kLeftMouseUpMask = eventMaskFromType(EventType::leftMouseUp);
inline constexpr EventMask kRightMouseDownMask = eventMaskFromType(EventType::rightMouseDown);
inline constexpr EventMask kRightMouseUpMask = eventMaskFromType(EventType::rightMouseUp);
inline constexpr EventMask kMouseMovedMask = eventMaskFromType(EventType::mouseMoved);
inline constexpr EventMask kLeftMouseDraggedMask = eventMaskFromType(EventType::leftMouseDragged);
inline constexpr EventMask kRightMouseDraggedMask = eventMaskFromType(EventType::rightMouseDragged);
inline constexpr EventMask kKeyDownMask = eventMaskFromType(EventType::keyDown);
inline constexpr EventMask kKeyUpMask = eventMaskFromType(EventType::keyUp);
inline constexpr EventMask kFlagsChangedMask = eventMaskFromType(EventType::flagsChanged);
inline constexpr EventMask kPeriodicMask = eventMaskFromType(EventType::periodic);
inline constexpr EventMask kScrollWheelMask = eventMaskFromType(EventType::scrollWheel);
// Sets all 64 bits, so it also matches types that have no named mask and any added later.
inline constexpr EventMask kAnyEventMask = ~EventMask(0);

// Modifier flags with the bit values that handlers compare and pass on as numbers.
using ModifierFlags = std::uint64_t;
// Each modifier is a single bit from 16 to 23, so held keys combine with | and are tested with &.
inline constexpr ModifierFlags kCapsLockKeyFlag = 0x10000;
inline constexpr ModifierFlags kShiftKeyFlag = 0x20000;
inline constexpr ModifierFlags kControlKeyFlag = 0x40000;  // the Meta key
inline constexpr ModifierFlags kOptionKeyFlag = 0x80000;   // Alt
inline constexpr ModifierFlags kCommandKeyFlag = 0x100000; // Ctrl
inline constexpr ModifierFlags kNumericPadKeyFlag = 0x200000;
inline constexpr ModifierFlags kHelpKeyFlag = 0x400000;
inline constexpr ModifierFlags kFunctionKeyFlag = 0x800000;
// Keeps bits 16 to 31 and clears the rest, so that flags can be compared for equality: 0x20102
// becomes 0x20000, which equals kShiftKeyFlag.
inline constexpr ModifierFlags kDeviceIndependentModifierFlagsMask = 0xffff0000;

// Phases of scroll and gesture streams.
enum class EventPhase : int {
    // The other values are separate bits, but a scoped enum has no built-in |, so an Event holds
    // one phase at a time and is compared with ==.
    none = 0,
    began = 1,
    stationary = 2,
    changed = 4,
    ended = 8,
    cancelled = 16,
    mayBegin = 32
};

// Characters that function keys report, so that handlers compare keys without Qt.
inline constexpr char32_t kUpArrowFunctionKey = 0xF700;
inline constexpr char32_t kDownArrowFunctionKey = 0xF701;
inline constexpr char32_t kLeftArrowFunctionKey = 0xF702;
inline constexpr char32_t kRightArrowFunctionKey = 0xF703;
inline constexpr char32_t kF1FunctionKey = 0xF704;
inline constexpr char32_t kDeleteFunctionKey = 0xF728;
inline constexpr char32_t kHomeFunctionKey = 0xF729;
inline constexpr char32_t kEndFunctionKey = 0xF72B;
inline constexpr char32_t kPageUpFunctionKey = 0xF72C;
inline constexpr char32_t kPageDownFunctionKey = 0xF72D;
// The keys listed run from U+F700 to U+F746, within the range that stringFromFunctionKey can
// encode.
inline constexpr char32_t kHelpFunctionKey = 0xF746;

// One input event. Locations are in window coordinates (y grows downward from the window's top left);
// time stamps are seconds on the run loop's clock.
class Event {
public:
    // Gives an applicationDefined event with zero or empty fields, the starting point for the
    // factories.
    Event() = default;

    // The defaults of 1 for clicks and pressure differ from the field defaults of 0, so even a
    // mouseMoved event reports one click unless the caller passes 0.
    static Event mouseEvent(EventType type, Point locationInWindow, ModifierFlags flags, double timestamp,
                            int clickCount = 1, double pressure = 1);
    // characters and charactersIgnoringModifiers are UTF-8.
    static Event keyEvent(EventType type, Point locationInWindow, ModifierFlags flags, double timestamp,
                          std::string characters, std::string charactersIgnoringModifiers, bool isARepeat,
                          unsigned short keyCode);
    // Periodic, flags-changed, enter/exit, application-defined and gesture begin/end events.
    static Event otherEvent(EventType type, Point locationInWindow, ModifierFlags flags, double timestamp,
                            short subtype = 0, long data1 = 0, long data2 = 0);
    static Event scrollWheelEvent(Point locationInWindow, ModifierFlags flags, double timestamp,
                                  double deltaX, double deltaY, bool preciseDeltas,
                                  EventPhase phase = EventPhase::none,
                                  EventPhase momentumPhase = EventPhase::none);
    // magnification is a scale delta (0.1 = 10 % larger).
    static Event magnifyEvent(Point locationInWindow, ModifierFlags flags, double timestamp,
                              double magnification, EventPhase phase);
    // rotation in degrees, counter-clockwise positive.
    static Event rotateEvent(Point locationInWindow, ModifierFlags flags, double timestamp, double rotation,
                             EventPhase phase);

    EventType type() const { return kind; }
    // The mask may hold several types; one shared bit is enough. A keyDown event tests bit 10, or
    // 0x400, and an empty mask matches nothing.
    bool matches(EventMask mask) const { return (mask & eventMaskFromType(kind)) != 0; }
    Point locationInWindow() const { return location; }
    ModifierFlags modifierFlags() const { return flags; }
    double timestamp() const { return time; }
    int windowNumber() const { return window; }
    void setWindowNumber(int number) { window = number; }

    int clickCount() const { return clicks; }
    int buttonNumber() const { return button; }
    // Replaces the number that mouseEvent derived from the type; the type itself stays unchanged.
    void setButtonNumber(int number) { button = number; }
    double pressure() const { return pen; }

    // Both text accessors return references into this event, so copy the string if it must outlive
    // the event, above all when the event is a temporary.
    const std::string& characters() const { return chars; }
    const std::string& charactersIgnoringModifiers() const { return plainChars; }
    bool isARepeat() const { return repeat; }
    unsigned short keyCode() const { return code; }

    double deltaX() const { return dx; }
    double deltaY() const { return dy; }
    bool hasPreciseScrollingDeltas() const { return precise; }
    EventPhase phase() const { return eventPhase; }
    EventPhase momentumPhase() const { return momentum; }
    double magnification() const { return magnify; }
    double rotation() const { return rotationDegrees; }

    short subtype() const { return sub; }
    long data1() const { return d1; }
    long data2() const { return d2; }

    // The same event elsewhere (scripted tests move a template event along a path).
    Event withLocation(Point locationInWindow, double timestamp) const;

private:
    // The type decides which of the fields below carry meaning; the others stay at their defaults.
    EventType kind = EventType::applicationDefined;
    Point location;
    ModifierFlags flags = 0;
    double time = 0;
    int window = 0;
    int clicks = 0;
    int button = 0;
    // The value behind pressure(), set by mouseEvent alone.
    double pen = 0;
    std::string chars;
    std::string plainChars;
    bool repeat = false;
    unsigned short code = 0;
    double dx = 0;
    double dy = 0;
    bool precise = false;
    // Shared by scroll, magnify and rotate events, so check the type before acting on a phase.
    EventPhase eventPhase = EventPhase::none;
    // Kept apart from eventPhase so that a handler can tell momentum scrolling from the gesture
    // itself; scrollWheelEvent is the factory that sets it.
    EventPhase momentum = EventPhase::none;
    double magnify = 0;
    double rotationDegrees = 0;
    short sub = 0;
    // Two numbers whose meaning is up to whoever builds the event through otherEvent.
    long d1 = 0;
    long d2 = 0;
};

// The UTF-8 form of a function-key character, for building and comparing key events.
std::string stringFromFunctionKey(char32_t key);

} // namespace platform
