#pragma once

#include <string_view>

// The application's floating message window, which explains a mode that waits for a click on the
// drawing (instant alpha, the bucket fill). The application installs it at start-up.
class CanvasHudMessage {
public:
    virtual ~CanvasHudMessage() = default;
    // Shows the window with title (none when empty) and message, made on first use.
    virtual void postHudMessage(std::string_view message, std::string_view title) = 0;
    virtual void closeHudMessage() = 0;
};

// Main thread only; null uninstalls.
void installCanvasHudMessage(CanvasHudMessage* hud);
// Null while none is installed.
CanvasHudMessage* canvasHudMessage();
// Through the installed window; nothing while none is installed.
void postCanvasHudMessage(std::string_view message, std::string_view title = {});
void closeCanvasHudMessage();
