/*
 * Carries out a window-shade command and keeps what is needed to undo it. A new code goes to
 * furlWithWindowShadePending, which records the affected panels before shading them; the code
 * already pending goes to unfurlPending, which restores and then forgets them. windows and heights
 * run in parallel: entry i of one belongs to entry i of the other.
 */
#include "app/VLDPendingWindowShade.h"

#include <algorithm>

std::optional<VLDShadeOperation> VLDPendingWindowShade::selectorForWindowShadePending(std::int32_t code) {
    switch (code) {
    case kFurlAll:
    case kFurlOthers:
    case kFurlFront:
        return VLDShadeOperation::setToMinHeight;
    case kRollUpAll:
    case kRollUpFront:
        return VLDShadeOperation::setToMidHeight;
    case kShortenAll:
    case kShortenFront:
        return VLDShadeOperation::setToMaxHeight;
    case kUnfurlAll:
    case kUnfurlOthers:
    case kUnfurlFront:
        return VLDShadeOperation::setToFullHeight;
    default:
        return std::nullopt;
    }
}

void VLDPendingWindowShade::windowShadeWithWindowShadePending(std::int32_t code) {
    // Choosing 884 twice shades and then restores, leaving 883, so a third choice shades again.
    if (code == pending)
        unfurlPending();
    else
        furlWithWindowShadePending(code);
}

void VLDPendingWindowShade::furlWithWindowShadePending(std::int32_t code) {
    const std::optional<VLDShadeOperation> operation = selectorForWindowShadePending(code);
    // A code naming no command would leave a record that a repeat "restores" from nothing.
    if (!operation)
        return;
    // The order matters: loading reads pending and the refreshed window order to pick panels, and
    // must precede shading or the shaded heights would be saved.
    pending = code;
    if (source)
        source->updateWindowList();
    loadPendingWindowShadeArrays();
    for (VLDShadePanels::PanelId panel : windows)
        source->shade(panel, *operation);
}

void VLDPendingWindowShade::loadPendingWindowShadeArrays() {
    windows.clear();
    heights.clear();
    if (!source)
        return;
    for (VLDShadePanels::PanelId panel : source->visibleRollupPanels()) {
        windows.push_back(panel);
        heights.push_back(source->frameHeight(panel));
    }
    if (!(affectsOthers(pending) || affectsFrontOnly(pending)) || windows.size() < 2)
        return;
    // A window missing from the order (-1) sorts first, as the frontmost.
    std::stable_sort(windows.begin(), windows.end(),
                     [this](VLDShadePanels::PanelId a, VLDShadePanels::PanelId b) {
                         // With orders 2, 0 and 1, a front command keeps the window at 0 and an
                         // others command keeps those at 1 and 2.
                         return source->windowOrder(a) < source->windowOrder(b);
                     });
    if (affectsOthers(pending))
        windows.erase(windows.begin());
    else
        windows.resize(1);
    // The first heights follow the window list, so they no longer match the sorted and shortened
    // windows.
    heights.clear();
    for (VLDShadePanels::PanelId panel : windows)
        heights.push_back(source->frameHeight(panel));
}

void VLDPendingWindowShade::unfurlPending() {
    if (source)
        for (std::size_t i = 0; i < windows.size() && i < heights.size(); ++i)
            source->rollupWithHeight(windows[i], heights[i]);
    clearPendingWindowShade();
}

void VLDPendingWindowShade::clearPendingWindowShade() {
    pending = kNone;
    windows.clear();
    heights.clear();
}
