/*
 * Keeps pointers to the open panels, which it does not own, and shifts a moved panel onto the
 * first listed one that is near enough.
 */
#include "panels/VLDPaletteMonitor.h"

#include "panels/VLDPanel.h"
#include "tools/VLDPaletteWindow.h"

#include <algorithm>
#include <cmath>

VLDPaletteMonitor& VLDPaletteMonitor::shared() {
    static VLDPaletteMonitor monitor;
    return monitor;
}

void VLDPaletteMonitor::openingGraphicPanel(VLDPanel& panel) {
    // A panel shown again while open keeps its single entry.
    if (std::find(open.begin(), open.end(), &panel) == open.end())
        open.push_back(&panel);
}

void VLDPaletteMonitor::closingGraphicPanel(VLDPanel& panel) {
    std::erase(open, &panel);
}

void VLDPaletteMonitor::windowMoved(VLDPanel& panel) {
    if (open.size() < 2 || !panel.window())
        return;
    platform::Rect frame = panel.window()->frame();
    const platform::Point topLeft{frame.origin.x, frame.origin.y + frame.size.height};
    for (const VLDPanel* other : open) {
        if (!other->window())
            continue;
        const platform::Point origin = other->window()->frame().origin;
        const double distance = std::hypot(origin.x - topLeft.x, origin.y - topLeft.y);
        // With the top-left corner at (100, 500) and another panel's origin at (103, 504), the
        // distance is 5, so the frame shifts by 3 and 4.
        if (distance > kDockedDistance && distance < kDockDistance) {
            frame.origin.x += origin.x - topLeft.x;
            frame.origin.y += origin.y - topLeft.y;
            panel.window()->setFrame(frame, true);
            return;
        }
    }
}
