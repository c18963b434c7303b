/*
 * Translates Qt input events into the platform's Event values. eventFromQtEvent looks at the
 * event's type and hands it to the translator for mouse, key, wheel, gesture or tablet input;
 * anything else gives nullopt. No state is kept between calls, so the caller supplies what a
 * single Qt event lacks: the click count for mouse events and the pointer's place for key events.
 * Positions go through windowPointFromWidget and modifiers through modifierFlagsFromQt, so
 * handlers see window coordinates and platform flags whichever widget received the input.
 */
#include "platform/qt/EventTranslation.h"

#include "platform/RunLoop.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTabletEvent>
#include <QWheelEvent>
#include <QWidget>

namespace platform::qt {

namespace {

// Wheel angle deltas come in eighths of a degree; one notch (15°) scrolls one line of 10 points, as a
// wheel does elsewhere on the desktop.
constexpr double kPointsPerWheelNotch = 10;
// 15 degrees times 8 units per degree.
constexpr double kAngleUnitsPerNotch = 120;

// Events are stamped from the run loop's clock rather than with Qt's own timestamps, so their
// times compare with others taken from that loop.
double now() {
    return RunLoop::main().now();
}

// Gives an empty string for a key that is not a function key; eventFromKeyEvent relies on that to
// try the next source of characters.
std::string functionKeyCharacters(int key) {
    char32_t code = 0;
    switch (key) {
    case Qt::Key_Up:
        code = kUpArrowFunctionKey;
        break;
    case Qt::Key_Down:
        code = kDownArrowFunctionKey;
        break;
    case Qt::Key_Left:
        code = kLeftArrowFunctionKey;
        break;
    case Qt::Key_Right:
        code = kRightArrowFunctionKey;
        break;
    case Qt::Key_Delete:
        code = kDeleteFunctionKey;
        break;
    case Qt::Key_Home:
        code = kHomeFunctionKey;
        break;
    case Qt::Key_End:
        code = kEndFunctionKey;
        break;
    case Qt::Key_PageUp:
        code = kPageUpFunctionKey;
        break;
    case Qt::Key_PageDown:
        code = kPageDownFunctionKey;
        break;
    case Qt::Key_Help:
        code = kHelpFunctionKey;
        break;
    default:
        // The F keys are consecutive on both sides, so F5 becomes kF1FunctionKey + 4.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
            code = kF1FunctionKey + static_cast<char32_t>(key - Qt::Key_F1);
        break;
    }
    return code ? stringFromFunctionKey(code) : std::string();
}

// Keys whose characters handlers compare by value.
std::string controlKeyCharacters(int key) {
    switch (key) {
    case Qt::Key_Escape:
        return "\x1b";
    case Qt::Key_Return:
        return "\r";
    // Qt::Key_Enter is the keypad's key and stays distinct from Return.
    case Qt::Key_Enter:
        return "\x03";
    case Qt::Key_Tab:
        return "\t";
    // Qt reports Shift+Tab as a key of its own, hence a separate character.
    case Qt::Key_Backtab:
        return "\x19";
    // Backspace is the 0x7f character, while the forward Delete key is handled as a function key
    // above.
    case Qt::Key_Backspace:
        return "\x7f";
    default:
        return {};
    }
}

bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_Super_L ||
           key == Qt::Key_Super_R;
}

EventPhase phaseFromScroll(Qt::ScrollPhase phase) {
    switch (phase) {
    case Qt::ScrollBegin:
        return EventPhase::began;
    case Qt::ScrollUpdate:
        return EventPhase::changed;
    case Qt::ScrollEnd:
        return EventPhase::ended;
    case Qt::ScrollMomentum:
        return EventPhase::changed;
    default:
        return EventPhase::none;
    }
}

} // namespace

// Ctrl stands for Command and Meta for Control, so Ctrl+C reaches handlers as Command-C. A change
// here needs the same change in qtModifiersFromFlags.
ModifierFlags modifierFlagsFromQt(Qt::KeyboardModifiers modifiers) {
    ModifierFlags flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= kShiftKeyFlag;
    if (modifiers & Qt::ControlModifier)
        flags |= kCommandKeyFlag;
    if (modifiers & Qt::AltModifier)
        flags |= kOptionKeyFlag;
    if (modifiers & Qt::MetaModifier)
        flags |= kControlKeyFlag;
    if (modifiers & Qt::KeypadModifier)
        flags |= kNumericPadKeyFlag;
    return flags;
}

// The inverse of modifierFlagsFromQt for the five flags listed. Others, such as kFunctionKeyFlag,
// are dropped.
Qt::KeyboardModifiers qtModifiersFromFlags(ModifierFlags flags) {
    Qt::KeyboardModifiers modifiers;
    if (flags & kShiftKeyFlag)
        modifiers |= Qt::ShiftModifier;
    if (flags & kCommandKeyFlag)
        modifiers |= Qt::ControlModifier;
    if (flags & kOptionKeyFlag)
        modifiers |= Qt::AltModifier;
    if (flags & kControlKeyFlag)
        modifiers |= Qt::MetaModifier;
    if (flags & kNumericPadKeyFlag)
        modifiers |= Qt::KeypadModifier;
    return modifiers;
}

Point windowPointFromWidget(const QWidget& widget, const QPointF& local) {
    // A widget placed at (20, 30) in its window turns the local point (5, 5) into (25, 35).
    // Fractions are kept.
    const QPointF offset = widget.mapTo(widget.window(), QPointF(0, 0));
    return {local.x() + offset.x(), local.y() + offset.y()};
}

std::optional<Event> eventFromMouseEvent(const QMouseEvent& event, const QWidget& widget, int clickCount) {
    const Qt::MouseButton button = event.button();
    const Qt::MouseButtons held = event.buttons();
    EventType type;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press. It becomes an ordinary mouse down, and
    // the click count tells the two apart.
    case QEvent::MouseButtonDblClick:
        type = button == Qt::LeftButton    ? EventType::leftMouseDown
               : button == Qt::RightButton ? EventType::rightMouseDown
                                           : EventType::otherMouseDown;
        break;
    case QEvent::MouseButtonRelease:
        type = button == Qt::LeftButton    ? EventType::leftMouseUp
               : button == Qt::RightButton ? EventType::rightMouseUp
                                           : EventType::otherMouseUp;
        break;
    case QEvent::MouseMove:
        // A move has no button of its own, so the held buttons decide. Left wins over right, and
        // right over the others, when several are down.
        type = held & Qt::LeftButton    ? EventType::leftMouseDragged
               : held & Qt::RightButton ? EventType::rightMouseDragged
               : held != Qt::NoButton   ? EventType::otherMouseDragged
                                        : EventType::mouseMoved;
        break;
    default:
        return std::nullopt;
    }
    const bool pressOrRelease = type != EventType::mouseMoved && type != EventType::leftMouseDragged &&
                                type != EventType::rightMouseDragged && type != EventType::otherMouseDragged;
    // The last argument, where eventFromTabletEvent passes the pen's pressure, is 1 while a button
    // is held and 0 otherwise. On a release Qt already leaves the released button out of
    // buttons(), so letting go of the only one gives 0. Moves and drags carry a click count of 0.
    Event result = Event::mouseEvent(
        type, windowPointFromWidget(widget, event.position()), modifierFlagsFromQt(event.modifiers()), now(),
        pressOrRelease ? clickCount : 0, held != Qt::NoButton || type == EventType::leftMouseDown ? 1 : 0);
    // For a drag the middle button has to be looked up among the held ones, since button() is
    // empty on a move.
    if (button == Qt::MiddleButton || (type == EventType::otherMouseDragged && (held & Qt::MiddleButton)))
        result.setButtonNumber(2);
    return result;
}

std::optional<Event> eventFromKeyEvent(const QKeyEvent& event, const QWidget&, Point mouseInWindow) {
    const ModifierFlags flags = modifierFlagsFromQt(event.modifiers());
    // Tested first, so a modifier gives flagsChanged on both press and release, never keyDown or
    // keyUp.
    if (isModifierKey(event.key()))
        return Event::otherEvent(EventType::flagsChanged, mouseInWindow, flags, now(), 0, event.key());
    const EventType type = event.type() == QEvent::KeyRelease ? EventType::keyUp : EventType::keyDown;
    // Characters come from the first source that has any: the function keys, then the control
    // characters, then the text Qt made of the key.
    std::string characters = functionKeyCharacters(event.key());
    ModifierFlags extra = 0;
    if (!characters.empty())
        extra = kFunctionKeyFlag;
    if (characters.empty())
        characters = controlKeyCharacters(event.key());
    std::string plain = characters;
    if (characters.empty()) {
        // text() has the modifiers worked in: Ctrl+A may arrive as the control character 0x01,
        // which is why plain is built from the key code instead.
        characters = event.text().toStdString();
        // Without modifiers: the key's own letter, lower case unless Shift is held.
        const int key = event.key();
        // Special keys have codes above the Unicode range.
        if (key >= 0x20 && key < 0x110000) {
            // Qt's code for a letter is its upper case Unicode value. Key_A is 0x41, so the A key
            // gives "a", and "A" with Shift.
            const char32_t code = static_cast<char32_t>(key);
            const QString letter = QString::fromUcs4(&code, 1);
            plain = (flags & kShiftKeyFlag ? letter : letter.toLower()).toStdString();
        } else {
            plain = characters;
        }
    }
    // The four arrow codes are consecutive from Left to Down, so the range covers exactly those.
    // Arrows thus carry both the function key and the numeric pad flag.
    if (event.key() >= Qt::Key_Left && event.key() <= Qt::Key_Down)
        extra |= kNumericPadKeyFlag;
    return Event::keyEvent(type, mouseInWindow, flags | extra, now(), characters, plain, event.isAutoRepeat(),
                           static_cast<unsigned short>(event.nativeScanCode()));
}

// Text from an input method has no key event behind it. The modifiers are asked of the
// application, the key code is 0, and a single keyDown carries the whole text, with no keyUp to
// follow.
Event keyEventFromCommittedText(const QString& text, Point mouseInWindow) {
    const std::string characters = text.toStdString();
    return Event::keyEvent(EventType::keyDown, mouseInWindow,
                           modifierFlagsFromQt(QGuiApplication::keyboardModifiers()), now(), characters,
                           characters, false, 0);
}

std::optional<Event> eventFromWheelEvent(const QWheelEvent& event, const QWidget& widget) {
    const QPoint pixels = event.pixelDelta();
    // Pixel deltas, when the device sends them, are used as they are. Otherwise the angle is
    // scaled: 120 gives 10 points, and a half notch of 60 gives 5.
    const bool precise = !pixels.isNull();
    const double dx =
        precise ? pixels.x() : event.angleDelta().x() * kPointsPerWheelNotch / kAngleUnitsPerNotch;
    const double dy =
        precise ? pixels.y() : event.angleDelta().y() * kPointsPerWheelNotch / kAngleUnitsPerNotch;
    // Momentum is reported in its own argument and leaves the ordinary phase at none, so a handler
    // can tell fingers on the pad from coasting.
    const EventPhase phase =
        event.phase() == Qt::ScrollMomentum ? EventPhase::none : phaseFromScroll(event.phase());
    const EventPhase momentum = event.phase() == Qt::ScrollMomentum ? EventPhase::changed : EventPhase::none;
    return Event::scrollWheelEvent(windowPointFromWidget(widget, event.position()),
                                   modifierFlagsFromQt(event.modifiers()), now(), dx, dy, precise, phase,
                                   momentum);
}

std::optional<Event> eventFromGestureEvent(const QNativeGestureEvent& event, const QWidget& widget) {
    const Point location = windowPointFromWidget(widget, event.position());
    const ModifierFlags flags = modifierFlagsFromQt(event.modifiers());
    switch (event.gestureType()) {
    case Qt::BeginNativeGesture:
        return Event::otherEvent(EventType::beginGesture, location, flags, now());
    case Qt::EndNativeGesture:
        return Event::otherEvent(EventType::endGesture, location, flags, now());
    case Qt::ZoomNativeGesture:
        // Zooming and rotating are reported as changed each time; their start and end arrive as
        // the separate beginGesture and endGesture events.
        return Event::magnifyEvent(location, flags, now(), event.value(), EventPhase::changed);
    case Qt::RotateNativeGesture:
        return Event::rotateEvent(location, flags, now(), event.value(), EventPhase::changed);
    case Qt::SmartZoomNativeGesture:
        return Event::otherEvent(EventType::smartMagnify, location, flags, now());
    default:
        return std::nullopt;
    }
}

// Press, move and release all become tabletPoint, with a click count of 0 and the pen's pressure
// passed along.
std::optional<Event> eventFromTabletEvent(const QTabletEvent& event, const QWidget& widget) {
    return Event::mouseEvent(EventType::tabletPoint, windowPointFromWidget(widget, event.position()),
                             modifierFlagsFromQt(event.modifiers()), now(), 0, event.pressure());
}

// The type is checked before each static_cast, so a new case must name the class Qt really uses
// for that type. clickCount matters only to mouse events and mouseInWindow only to key events.
std::optional<Event> eventFromQtEvent(const QEvent& event, const QWidget& widget, int clickCount,
                                      Point mouseInWindow) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return eventFromMouseEvent(static_cast<const QMouseEvent&>(event), widget, clickCount);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return eventFromKeyEvent(static_cast<const QKeyEvent&>(event), widget, mouseInWindow);
    case QEvent::Wheel:
        return eventFromWheelEvent(static_cast<const QWheelEvent&>(event), widget);
    case QEvent::NativeGesture:
        return eventFromGestureEvent(static_cast<const QNativeGestureEvent&>(event), widget);
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return eventFromTabletEvent(static_cast<const QTabletEvent&>(event), widget);
    default:
        return std::nullopt;
    }
}

// Covers more than eventFromQtEvent translates: input method, shortcut and context menu events
// count as user input but give no Event there.
bool isUserInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::NativeGesture:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace platform::qt
