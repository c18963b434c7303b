#pragma once

#include <functional>

// Whether the application's main window is a drawing window in full-screen mode; no when there is no
// main window, it is not a drawing window, or no application shell has installed the answer.
bool mainWindowIsFullScreen();

// The answer for mainWindowIsFullScreen, installed by the application shell at start-up (it knows the
// main window and its controller); an empty source takes it away.
void setMainWindowFullScreenSource(std::function<bool()> source);
