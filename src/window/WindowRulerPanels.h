#pragma once

// The panels the rulers reach: a double click on a ruler shows or hides the ruler style panel; the tick
// stepper and a guide pulled out of a ruler re-sync the ruler and grid panels.
class WindowRulerPanels {
public:
    virtual ~WindowRulerPanels() = default;
    virtual void toggleRulerStylePanel() = 0;
    // Queued on the deferred sync queue.
    virtual void queueRulerAndGridPanelSync() = 0;
    virtual void queueGridPanelSync() = 0;
};

void installWindowRulerPanels(WindowRulerPanels* panels);
WindowRulerPanels* windowRulerPanels();
