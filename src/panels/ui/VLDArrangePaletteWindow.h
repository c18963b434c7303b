#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDArrangePalette.h"

#include <array>

class QLabel;
class QTabWidget;
namespace platform::qt {
class ViewHost;
} // namespace platform::qt

// The arrange palette's window: four tabs of tool buttons (align, distribute, flip and reverse, send)
// and, on the last, the painting-order index of the first selected graphic. The buttons are the palette's
// own matrices, shown through view hosts so that their presses can become drags.
class VLDArrangePaletteWindow : public VLDPanelWindow {
public:
    explicit VLDArrangePaletteWindow(VLDArrangePalette& palette);

    QTabWidget* tabView() const { return tabs; }
    QLabel* paintingOrderField() const { return paintingOrder; }

protected:
    void showPanelState() override;
    // A cell's tip where the pointer rests on a button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VLDArrangePalette& palette;
    QTabWidget* tabs;
    QLabel* paintingOrder;
    std::array<platform::qt::ViewHost*, VLDArrangePalette::kTabCount> hosts{};
};
