/*
 * Carries the delegate's requests to the application's windows: redrawing them, finding or
 * switching off color wells, and toggling full screen. The window list comes from hooks installed
 * at run time, and each request walks that list afresh and picks its windows by visibility and
 * controller kind. A modal warning alert stands apart from the list.
 */
#include "app/VLDAppDelegate.h"

#include "app/ApplicationWindowsHooks.h"
#include "app/VLDShellWindows.h"
#include "foundation/HookSlot.h"
#include "foundation/VLDLocalization.h"

#include "platform/Alert.h"

namespace {

HookSlot<ApplicationWindowsHooks> applicationWindowsHooksSlot;

bool hasPanelOrDrawingController(const VLDShellWindow& window) {
    return window.controllerKind() != VLDShellWindow::ControllerKind::other;
}

VLDShellWindow* mainApplicationWindow() {
    for (VLDShellWindow* window : applicationWindows())
        if (window && window->isMainWindow())
            return window;
    return nullptr;
}

} // namespace

// Without installed hooks the list is empty, so the walks below do nothing.
std::vector<VLDShellWindow*> applicationWindows() {
    const ApplicationWindowsHooks* hooks = applicationWindowsHooksSlot.installed();
    return hooks ? hooks->applicationWindows() : std::vector<VLDShellWindow*>{};
}

void installApplicationWindowsHooks(ApplicationWindowsHooks* hooks) {
    applicationWindowsHooksSlot.install(hooks);
}

void VLDAppDelegate::repadToolPalettes() {
    // Hidden palettes too: they show the new layout when they come back.
    for (VLDShellWindow* window : applicationWindows()) {
        // Windows not yet loaded are left out, as are those with a document controller.
        if (!window || window->controllerKind() != VLDShellWindow::ControllerKind::windowController ||
            !window->windowHasLoaded())
            continue;
        // The padding changes before the redraw is asked for, so the redraw shows the new layout.
        if (window->isToolController())
            window->padToolPanel();
        window->setContentNeedsDisplay();
    }
}

void VLDAppDelegate::refreshAllWindows() {
    for (VLDShellWindow* window : applicationWindows()) {
        if (!window || !window->isVisible())
            continue;
        // Drawing windows get their handle width worked out anew before they are redrawn.
        if (window->controllerKind() == VLDShellWindow::ControllerKind::documentController)
            window->computeGraphicHalfHandleWidth();
        window->setContentNeedsDisplay();
    }
}

void VLDAppDelegate::deactivateAllColorWells() {
    for (VLDShellWindow* window : applicationWindows())
        if (window && window->isVisible() && hasPanelOrDrawingController(*window))
            window->deactivateAllColorWells();
}

// The first active well in list order wins; null means that no visible panel or drawing window has
// one.
VLDShellColorWell* VLDAppDelegate::activeColorWell() const {
    // The font panel's accessory is not asked: its well is the font panel's own business.
    for (VLDShellWindow* window : applicationWindows())
        if (window && window->isVisible() && hasPanelOrDrawingController(*window))
            if (VLDShellColorWell* well = window->activeColorWell())
                return well;
    return nullptr;
}

void VLDAppDelegate::simpleWarningWithTitle(const std::string& title, const std::string& message) const {
    platform::Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::warning);
    alert->setMessageText(title);
    alert->setInformativeText(message);
    alert->addButtonWithTitle(localizedAppString("OK"));
    // Blocks until the alert is dismissed; there is one button, so the answer is not looked at.
    alert->runModal();
}

void VLDAppDelegate::vldToggleFullScreen() {
    // Does nothing while no window is main.
    if (VLDShellWindow* window = mainApplicationWindow())
        window->toggleFullScreen();
}
