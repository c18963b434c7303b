/*
 * Holds the single installed panel controller and delays the page preview's redraw with a one-shot
 * run loop timer, restarted by each check that finds a request.
 */
#include "document/VLDPInfoPanel.h"

#include "platform/RunLoop.h"
#include "platform/Timer.h"

namespace {

VLDPInfoPanel* installedController = nullptr;

} // namespace

VLDPInfoPanel::VLDPInfoPanel(platform::RunLoop& runLoop) : runLoop(runLoop) {}

VLDPInfoPanel::~VLDPInfoPanel() {
    // The timer's closure keeps a bare pointer to this panel, so it must not fire afterwards.
    if (drawPageViewTimer)
        drawPageViewTimer->invalidate();
    // A controller that goes while installed is no longer answered.
    if (installedController == this)
        installedController = nullptr;
}

VLDPInfoPanel* VLDPInfoPanel::sharedPanelController() {
    return installedController;
}

void VLDPInfoPanel::setSharedPanelController(VLDPInfoPanel* controller) {
    installedController = controller;
}

void VLDPInfoPanel::checkDrawPageView() {
    if (isInspectingDocument() && drawPageViewRequested) {
        if (drawPageViewTimer)
            drawPageViewTimer->invalidate();
        drawPageViewTimer =
            platform::Timer::timerWithTimeInterval(kDrawPageViewDelay, false, [this](platform::Timer&) {
                // Dropped before the redraw, so a timer armed from inside callDrawPageView keeps
                // its handle.
                drawPageViewTimer.reset();
                callDrawPageView();
            });
        runLoop.addTimer(drawPageViewTimer);
    }
    drawPageViewRequested = false;
}
