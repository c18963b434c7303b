#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {

class EventSource;
class Menu;
class View;

// What a root view needs from whatever shows it: the Qt host widget in the application, a fake in tests.
// Rects and points are in window coordinates (y grows downward from the window's top left).
class ViewPort {
public:
    virtual ~ViewPort() = default;

    // The part of the window where the root view can be seen (a scroll area's viewport).
    virtual Rect visibleRectInWindow() const = 0;
    // Scrolls so that offset, measured from the root view frame's top left, comes to the visible top left.
    virtual void scrollRootTo(Point offset) = 0;
    virtual void setNeedsDisplayInWindowRect(const Rect& rect) = 0;
    // Moves the pixels already shown inside rect by delta (whole window units) for a scrolling view, so
    // that only the strips uncovered need drawing; false when they cannot move and rect is drawn whole.
    virtual bool scrollWindowRect(const Rect&, Point) { return false; }
    virtual void cursorDidChange(View* view) = 0;
    // Where the views' tracking loops take their events.
    virtual EventSource* eventSource() = 0;
    // Keys go to view from now on (when it accepts them); a view the window no longer shows gives them
    // back to the root view.
    virtual void makeFirstResponder(View*) {}
    // The view keys go to now: the one made first responder while the window still shows it, else the
    // root view; null where nothing takes keys.
    virtual View* firstResponder() const { return nullptr; }
    // The input method drops what it was composing: the view took its marked text away.
    virtual void cancelComposition() {}
    // Opens a context menu with its top left at the window point; nothing where no menu can show.
    virtual void popUpContextMenu(const Ref<Menu>&, Point) {}
    // Whether the pointer lies over rect (window coordinates) of a window that shows; false where the
    // pointer cannot be known.
    virtual bool pointerIsInWindowRect(const Rect&) const { return false; }
};

} // namespace platform
