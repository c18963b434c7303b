#include "app/VLDDocumentSheetCommands.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMenuWindow.h"
#include "app/VLDNumeratePanel.h"
#include "app/VLDPropertiesPanel.h"
#include "preferences/VLDShellActionRouter.h"

namespace {

VLDDocument* mainDocument(VLDAppDelegate& delegate) {
    VLDMenuWindow* window = delegate.menus().mainWindowController();
    return window ? window->document() : nullptr;
}

} // namespace

void installDocumentSheetCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate,
                                  VLDDocumentSheetPresenters presenters) {
    const auto hasDrawing = [&delegate] { return mainDocument(delegate) != nullptr; };
    router.setAction(
        "numerateAction:",
        [&delegate, show = presenters.numerate] {
            std::unique_ptr<VLDNumeratePanel> panel = makeMainDrawingNumeratePanel(delegate);
            if (!panel)
                return;
            if (show) {
                show(std::move(panel));
                return;
            }
            panel->runNumerate();
        },
        hasDrawing);
    router.setAction(
        "showDocumentPropertiesAction:",
        [&delegate, show = presenters.properties] {
            VLDDocument* document = mainDocument(delegate);
            if (!document)
                return;
            auto panel = std::make_unique<VLDPropertiesPanel>(*document);
            if (show) {
                show(std::move(panel));
                return;
            }
            panel->runPropertiesPanel();
        },
        hasDrawing);
}
