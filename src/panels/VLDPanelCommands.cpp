#include "panels/VLDPanelCommands.h"

#include "app/VLDShellActionRouter.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDShadowPanel.h"

void installPanelCommands(VLDShellActionRouter& router) {
    router.setAction("showVLDDashesAction:", [] { VLDDashesPanel::sharedPanelController().togglePanel(); });
    router.setAction("showShadowAction:", [] { VLDShadowPanel::sharedPanelController().togglePanel(); });
}
