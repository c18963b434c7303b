#pragma once

#include "panels/VLDPanel.h"

#include "platform/Object.h"

namespace platform {
class RunLoop;
class Timer;
} // namespace platform

// The page info panel: shows the inspected document's pages in a preview that is redrawn a moment after
// the last change asked for it, so bursts of changes redraw once.
class VLDPInfoPanel : public VLDPanel {
public:
    // Quiet time between the check and the preview's redraw.
    static constexpr double kDrawPageViewDelay = 1.0;

    explicit VLDPInfoPanel(platform::RunLoop& runLoop);
    ~VLDPInfoPanel() override;
    VLDPInfoPanel(const VLDPInfoPanel&) = delete;
    VLDPInfoPanel& operator=(const VLDPInfoPanel&) = delete;

    // The shared controller, installed by the page info panel when it is made; null until then and
    // after the installed controller goes.
    static VLDPInfoPanel* sharedPanelController();
    static void setSharedPanelController(VLDPInfoPanel* controller);

    // Asks for a redraw of the page preview at the next check.
    void setNeedsDrawPageView() { drawPageViewRequested = true; }
    // When a document is inspected and a redraw was asked for, (re)arms the one-shot redraw timer; in
    // every case clears the request.
    void checkDrawPageView();

protected:
    // Whether the panel is inspecting a document.
    virtual bool isInspectingDocument() const = 0;
    // Redraws the page preview.
    virtual void callDrawPageView() = 0;

private:
    platform::RunLoop& runLoop;
    platform::Ref<platform::Timer> drawPageViewTimer;
    bool drawPageViewRequested = false;
};
