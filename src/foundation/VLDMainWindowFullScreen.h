#pragma once

// Whether the application's main window is a drawing window in full-screen mode; no when there is no
// main window, it is not a drawing window, or no application shell has installed its
// MainWindowFullScreenHooks.
bool mainWindowIsFullScreen();
