#include "app/ui/VLDDocumentSheets.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMenuWindow.h"
#include "app/VLDNumeratePanel.h"
#include "app/VLDPropertiesPanel.h"
#include "app/ui/VLDDocumentWindows.h"
#include "app/ui/VLDNumerateSheet.h"
#include "app/ui/VLDPropertiesSheet.h"
#include "preferences/VLDShellActionRouter.h"

#include <QMainWindow>

namespace {

VLDDocument* mainDocument(VLDAppDelegate& delegate) {
    VLDMenuWindow* window = delegate.menus().mainWindowController();
    return window ? window->document() : nullptr;
}

} // namespace

void installDocumentSheets(VLDShellActionRouter& router, VLDAppDelegate& delegate, VLDDocumentWindows& windows) {
    const auto hasDrawing = [&delegate, &windows] { return mainDocument(delegate) && windows.frontWindow(); };
    router.setAction(
        "numerateAction:",
        [&delegate, &windows] {
            QMainWindow* window = windows.frontWindow();
            std::unique_ptr<VLDNumeratePanel> panel = makeMainDrawingNumeratePanel(delegate);
            if (!window || !panel)
                return;
            VLDNumeratePanel& controller = *panel;
            new VLDNumerateSheet(std::move(panel), window);
            controller.runNumerate();
        },
        hasDrawing);
    router.setAction(
        "showDocumentPropertiesAction:",
        [&delegate, &windows] {
            QMainWindow* window = windows.frontWindow();
            VLDDocument* document = mainDocument(delegate);
            if (!window || !document)
                return;
            auto panel = std::make_unique<VLDPropertiesPanel>(*document);
            VLDPropertiesPanel& controller = *panel;
            new VLDPropertiesSheet(std::move(panel), window);
            controller.runPropertiesPanel();
        },
        hasDrawing);
}
