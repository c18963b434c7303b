#pragma once

#include "platform/Event.h"

#include <QPointF>
#include <Qt>

#include <optional>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QString;
class QNativeGestureEvent;
class QTabletEvent;
class QWheelEvent;
class QWidget;

namespace platform::qt {

// Command is Ctrl, Option is Alt, Control is Meta; the bits are those handlers compare.
ModifierFlags modifierFlagsFromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiersFromFlags(ModifierFlags flags);

// Translations of the Qt events that reach widget; locations become window coordinates. Time stamps
// come from the main run loop's clock. Empty results mean the event has no counterpart.
std::optional<Event> eventFromMouseEvent(const QMouseEvent& event, const QWidget& widget, int clickCount);
std::optional<Event> eventFromKeyEvent(const QKeyEvent& event, const QWidget& widget, Point mouseInWindow);
std::optional<Event> eventFromWheelEvent(const QWheelEvent& event, const QWidget& widget);
std::optional<Event> eventFromGestureEvent(const QNativeGestureEvent& event, const QWidget& widget);
std::optional<Event> eventFromTabletEvent(const QTabletEvent& event, const QWidget& widget);
// Text an input method committed for a view that does not compose text itself: a key press that typed
// it, with the modifier keys held now.
Event keyEventFromCommittedText(const QString& text, Point mouseInWindow);
// Any of the above by the event's type.
std::optional<Event> eventFromQtEvent(const QEvent& event, const QWidget& widget, int clickCount,
                                      Point mouseInWindow);

// Whether the event is the user's input: a handled one closes the event's undo group, and a tracking loop
// takes it or holds it back. Tablet drags count as much as mouse drags.
bool isUserInput(const QEvent& event);

Point windowPointFromWidget(const QWidget& widget, const QPointF& local);

} // namespace platform::qt
