/*
 * Runs the shared life of a panel window: making it once on demand, showing it, finding it a
 * visible place and following the document it inspects. showWindow loads first and, for a null
 * sender, positions the window before ordering it front. The document pointers are not owned; a
 * notification clears them when the document goes away.
 */
#include "tools/VLDWindowController.h"

#include "document/VLDDocument.h"
#include "panels/VLDPanelStates.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/NotificationCenter.h"
#include "platform/Screen.h"

using platform::Rect;

VLDWindowController::VLDWindowController() = default;

// The registered callback captures this, so it must not outlive the controller.
VLDWindowController::~VLDWindowController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

bool VLDWindowController::loadWindow() {
    if (hasLoaded)
        return true;
    // A nested call made while the factory is still running gets false instead of a second window.
    // After a failed attempt the flag is cleared, so a later call tries again.
    if (loading)
        return false;
    loading = true;
    paletteWindow = VLDToolPalettes::current().makeWindow(*this);
    if (paletteWindow) {
        windowDidLoad();
        paletteWindow->controlsDidChange();
    }
    loading = false;
    return hasLoaded;
}

void VLDWindowController::windowDidLoad() {
    controlSets.reset();
    furlSlot = rollupSlot = shortenSlot = currentSlot = kNotFound;
    hasLoaded = true;
}

bool VLDWindowController::isWindowVisible() const {
    return paletteWindow && paletteWindow->isVisible();
}

void VLDWindowController::showWindow(const void* sender) {
    if (!loadWindow())
        return;
    if (!sender)
        positionPanel();
    paletteWindow->orderFront();
}

void VLDWindowController::setInspectingDocument(VLDDocument* document) {
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // The old registration is removed while inspecting still names the document it was made for.
    if (inspecting)
        center.removeObserver(this, kVLDDocDeallocNotification, inspecting);
    inspecting = document;
    inspectingWindow = document ? document->documentWindow() : nullptr;
    inspectingView = document ? document->graphicView() : nullptr;
    if (document)
        center.addObserver(this, kVLDDocDeallocNotification, document,
                           [this](const platform::Notification&) { documentDeallocating(); });
}

bool VLDWindowController::rectOnAScreen(const Rect& rect) {
    // A 200 by 300 rectangle shrinks to 184 by 284 here, so more than 174 of its width and 254 of
    // its height must show on a single screen.
    const Rect inner = platform::insetRect(rect, kOnScreenInset, kOnScreenInset);
    for (const Rect& screen : platform::Screen::visibleFrames()) {
        const Rect seen = platform::intersectionRect(inner, screen);
        if (platform::width(seen) > platform::width(inner) - kOnScreenWidthSlack &&
            platform::height(seen) > platform::height(inner) - kOnScreenHeightSlack)
            return true;
    }
    return false;
}

Rect VLDWindowController::frameKeptOnAScreen(const Rect& frame) {
    const std::optional<Rect> screen = platform::areaHoldingMostOf(frame, platform::Screen::visibleFrames());
    return screen ? platform::frameFittedInside(frame, *screen) : frame;
}

void VLDWindowController::positionPanel() {
    if (!paletteWindow)
        return;
    Rect frame = paletteWindow->frame();
    frame.origin = origin;
    if (!rectOnAScreen(frame)) {
        frame.origin = VLDPanelStates::windowOriginForClass(controllerClassName());
        if (!rectOnAScreen(frame)) {
            // Off the windows it would cover, keeping its y.
            const VLDToolPalettes& palettes = VLDToolPalettes::current();
            const VLDToolPanel* tools = palettes.existingToolPanel();
            // The tool panel must not be moved out of its own way.
            if (tools && tools != this && tools->isWindowVisible()) {
                const Rect toolsFrame = tools->window()->frame();
                if (!platform::isEmptyRect(platform::intersectionRect(frame, toolsFrame)))
                    frame.origin.x = platform::maxX(toolsFrame) + kPlacementGap;
            }
            // Tests the frame as already shifted past the tool panel, so this x replaces the
            // earlier one if the main window is still overlapped.
            if (const std::optional<Rect> main = VLDToolPalettes::current().mainWindowFrame();
                main && !platform::isEmptyRect(platform::intersectionRect(frame, *main)))
                frame.origin.x = platform::maxX(*main) + kPlacementGap;
            if (!rectOnAScreen(frame))
                frame.origin.x = kFallbackX;
        }
    }
    // Applies to every outcome, the fallback x included.
    paletteWindow->setFrame(frameKeptOnAScreen(frame), false);
}
