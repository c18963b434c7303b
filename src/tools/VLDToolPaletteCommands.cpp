/*
 * Binds shell action names to palettes and toggles a palette's window when its command runs. Each
 * handler looks its palette up at that moment, so installing the commands makes no palette and a
 * later change of the current set is followed.
 */
#include "tools/VLDToolPaletteCommands.h"

#include "preferences/VLDShellActionRouter.h"
#include "tools/VLDChartPanel.h"
#include "tools/VLDMathPanel.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDTechPanel.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

namespace {

void togglePalette(VLDToolController& palette) {
    if (palette.isWindowVisible()) {
        // The controller's closing work is run by hand, before the window is ordered out, so it
        // still finds the window on screen. The early return keeps the palette from being shown
        // again.
        palette.windowWillClose();
        palette.window()->orderOut();
        return;
    }
    palette.showWindow(&palette);
}

} // namespace

void installToolPaletteCommands(VLDShellActionRouter& router) {
    router.setAction("showVLDCreationToolsAction:",
                     [] { togglePalette(VLDToolPalettes::current().toolPanel()); });
    router.setAction("showVLDSelectionToolsAction:",
                     [] { togglePalette(VLDToolPalettes::current().selectionTools()); });
    router.setAction("showVLDZoomAction:", [] { togglePalette(VLDToolPalettes::current().zoomPanel()); });
    router.setAction("showVLDChartingAction:", [] { togglePalette(VLDChartPanel::sharedVLDChartPanel()); });
    router.setAction("showVLDTechnicalAction:", [] { togglePalette(VLDTechPanel::sharedVLDTechPanel()); });
    router.setAction("showVLDStellateAction:",
                     [] { togglePalette(VLDStellatePanel::sharedVLDStellatePanel()); });
    router.setAction("showVLDMathematicalAction:", [] { togglePalette(VLDMathPanel::sharedVLDMathPanel()); });
}
