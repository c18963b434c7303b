#include "document/VLDPInfoPanel.h"

#include "platform/RunLoop.h"
#include "platform/Timer.h"

VLDPInfoPanel::VLDPInfoPanel(platform::RunLoop& runLoop) : runLoop(runLoop) {}

VLDPInfoPanel::~VLDPInfoPanel() {
    if (drawPageViewTimer)
        drawPageViewTimer->invalidate();
}

VLDPInfoPanel* VLDPInfoPanel::sharedPanelController() {
    static VLDPInfoPanel controller(platform::RunLoop::main());
    return &controller;
}

void VLDPInfoPanel::checkDrawPageView() {
    if (isInspectingDocument() && drawPageViewRequested) {
        if (drawPageViewTimer)
            drawPageViewTimer->invalidate();
        drawPageViewTimer =
            platform::Timer::timerWithTimeInterval(kDrawPageViewDelay, false, [this](platform::Timer&) {
                drawPageViewTimer.reset();
                callDrawPageView();
            });
        runLoop.addTimer(drawPageViewTimer);
    }
    drawPageViewRequested = false;
}
