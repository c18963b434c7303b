#pragma once

#include "platform/Geometry.h"

// The window of a palette, as the window layer shows it. Frames are in screen coordinates, y upward.
class VLDPaletteWindow {
public:
    virtual ~VLDPaletteWindow() = default;

    virtual platform::Rect frame() const = 0;
    // Moves and sizes the window; display redraws it at once.
    virtual void setFrame(const platform::Rect& frame, bool display) = 0;
    virtual bool isVisible() const = 0;
    virtual bool isKeyWindow() const = 0;
    virtual void orderFront() = 0;
    // Takes the window off the screen; windows that close only through their own controls ignore it.
    virtual void orderOut() {}
    // The controller's controls changed: the window shows them again (fields, radio buttons, layout).
    virtual void controlsDidChange() {}
};
