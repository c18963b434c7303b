#pragma once

#include "platform/Geometry.h"

class VLDTapeCursorWindow;
namespace platform {
class View;
}

// What the tape's small readout windows ask of the window system above the tools: where a point of a
// drawing window lies on the screen, and showing the readout windows themselves. The Qt part installs
// it; until then points keep their window coordinates (y turned upward) and nothing shows. Main thread
// only; null uninstalls.
class TapeWindowHooks {
public:
    virtual ~TapeWindowHooks() = default;
    // pointInWindow (window coordinates of view's window, y downward) in screen coordinates, y upward.
    virtual platform::Point screenPointFromWindow(const platform::View& view,
                                                  platform::Point pointInWindow) = 0;
    // A readout window's frame, colour, text or order changed; it shows what the window holds now.
    virtual void readoutWindowChanged(VLDTapeCursorWindow& window) = 0;
    // The readout window is going away.
    virtual void readoutWindowGone(VLDTapeCursorWindow& window) = 0;
};

void installTapeWindowHooks(TapeWindowHooks* hooks);
TapeWindowHooks* tapeWindowHooks();

// pointInWindow on the screen through the installed hooks.
platform::Point tapeScreenPointFromWindow(const platform::View& view, platform::Point pointInWindow);
