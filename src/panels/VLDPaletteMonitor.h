#pragma once

#include <vector>

class VLDPanel;

// Stacks the open graphic panels: a panel window moved with its top-left corner close to another open
// graphic panel's bottom-left corner snaps onto it. One for the program. Main thread only.
class VLDPaletteMonitor {
public:
    // A corner nearer than kDockDistance docks; one nearer than kDockedDistance is already docked (the
    // move a dock makes reports itself again and must end there).
    static constexpr double kDockDistance = 10;
    static constexpr double kDockedDistance = 0.2;

    static VLDPaletteMonitor& shared();

    void openingGraphicPanel(VLDPanel& panel);
    void closingGraphicPanel(VLDPanel& panel);
    const std::vector<VLDPanel*>& openGraphicPanels() const { return open; }
    // The panel's window moved.
    void windowMoved(VLDPanel& panel);

private:
    std::vector<VLDPanel*> open;
};
