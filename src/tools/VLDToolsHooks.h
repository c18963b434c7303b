#pragma once

#include "platform/Geometry.h"

#include <optional>

class VLDPaletteDrawing;

// What the palettes ask of the window layer about the application's main window. The window layer
// installs it with VLDToolPalettes::installToolsHooks; until then there is no main drawing and no main
// window.
class VLDToolsHooks {
public:
    // The drawing of the application's main window; null when the main window shows none.
    virtual VLDPaletteDrawing* mainDrawing() = 0;
    // The frame of the application's main window in screen coordinates, y upward; none without one.
    virtual std::optional<platform::Rect> mainWindowFrame() const = 0;

protected:
    ~VLDToolsHooks() = default;
};
