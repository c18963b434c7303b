#pragma once

// Whether the application's main window is a drawing window in full-screen mode; no when there is no
// main window or it is not a drawing window.
bool mainWindowIsFullScreen();
