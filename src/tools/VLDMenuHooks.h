#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Image;
} // namespace platform

// The pending window-shade command when none is waiting.
inline constexpr std::int32_t kVLDWindowShadeNone = 883;

// What the menus of the application ask of the other parts of the program besides the main drawing:
// the palettes and their order, the selection-tools, zoom and main tool palettes, the user tools menu,
// the spelling and font panels, the panels a window-part command refreshes, and the pasteboard. Those
// parts implement it; tests use fakes. Main thread only.
class VLDMenuHooks {
public:
    virtual ~VLDMenuHooks() = default;

    // The frames of the visible palettes, front to back.
    virtual std::vector<platform::Rect> paletteFrames() const = 0;
    // Whether the palettes are hidden by the Hide Palettes command.
    virtual bool hiddenPalettes() const = 0;
    // The window-shade command waiting for a palette (884 to 893), or kVLDWindowShadeNone.
    virtual std::int32_t windowShadePending() const = 0;

    // The shared selection-tools palette: its current tool (0 to 8) and select action (0 to 2), and its
    // commands by action name ("rectTouchLassoAction:").
    virtual std::int32_t selectionTool() const = 0;
    virtual std::int32_t selectAction() const = 0;
    virtual void performSelectionToolsAction(std::string_view action) = 0;
    // The shared zoom palette's commands by action name ("zoomSelAction:").
    virtual void performZoomAction(std::string_view action) = 0;
    // The main tool palette shows the drag-select mode in effect.
    virtual void updateDragSelectButtonIcon(std::int32_t dragSelect) = 0;

    // The font panel's accessory, put in at the end of the launch.
    virtual void setupFontPanel() = 0;
    // The page panel (and, with rulers, the grid panel) re-read the main drawing on the next sync.
    virtual void enqueuePagePanelSync(bool withGridPanel) = 0;
};
