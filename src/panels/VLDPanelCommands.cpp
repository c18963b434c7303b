#include "panels/VLDPanelCommands.h"

#include "panels/VLDDashesPanel.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDGridRefPanel.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDStylePanel.h"
#include "panels/VLDTabPanel.h"
#include "panels/VLDTabletPanel.h"
#include "preferences/VLDShellActionRouter.h"

void installPanelCommands(VLDShellActionRouter& router) {
    router.setAction("showVLDDashesAction:", [] { VLDDashesPanel::formController().togglePanel(); });
    router.setAction("showVLDStyleAction:", [] { VLDStylePanel::formController().togglePanel(); });
    router.setAction("showShadowAction:", [] { VLDShadowPanel::formController().togglePanel(); });
    router.setAction("showParagraphAction:",
                     [] { VLDParagraphPanel::sharedPanelController().togglePanel(); });
    router.setAction("showTabAction:", [] { VLDTabPanel::sharedPanelController().togglePanel(); });
    router.setAction("showVLDTabletAction:", [] { VLDTabletPanel::sharedPanelController().togglePanel(); });
    router.setAction("showGridPanelAction:", [] { VLDGridPanel::sharedPanelController().togglePanel(); });
    router.setAction("showGridRefAction:", [] { VLDGridRefPanel::sharedPanelController().togglePanel(); });
}
