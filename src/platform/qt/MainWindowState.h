#pragma once

class QWidget;

namespace platform::qt {

// Whether a top-level window holds the main state, given whether it held it before. The active window
// holds it. A panel or palette (a Qt tool window), a sheet or a dialog takes the keyboard when the user
// types or steps in it, but the window it works on stays main, as the drawing the user works in, also
// once it closed and left no window active; only another window proper, or the application losing the
// keyboard, takes the main state away.
bool holdsMainState(const QWidget& window, bool heldBefore);

} // namespace platform::qt
