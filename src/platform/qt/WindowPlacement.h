#pragma once

#include "platform/Geometry.h"

class QRect;
class QWidget;

namespace platform::qt {

// Moves a top-level window, and shrinks it where it must, so that all of it (its frame, where the window
// system has told it) lies inside the available area of the screen holding most of it: a stored frame
// from another screen or an older layout stays within reach.
void keepWindowOnScreen(QWidget& window);

// Our screen frames (y upward from the primary screen's bottom, a title bar of titleBarHeight above the
// client area) and Qt's client geometry of a top-level window.
Rect frameFromClientGeometry(const QRect& client, double titleBarHeight);
QRect clientGeometryFromFrame(const Rect& frame, double titleBarHeight);

// Panels and palettes (Qt's tool windows) are kept on screen whenever they show; one that nothing has
// placed opens over the active window, below its menu bar. Installed once by the application.
void installWindowPlacement();

} // namespace platform::qt
