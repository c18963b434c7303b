#include "app/ui/VLDDocumentSheets.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDDocumentSheetCommands.h"
#include "app/VLDFilletPanel.h"
#include "app/VLDNumeratePanel.h"
#include "app/VLDPropertiesPanel.h"
#include "app/ui/VLDDocumentWindows.h"
#include "app/ui/VLDDupArraySheet.h"
#include "app/ui/VLDFilletSheet.h"
#include "app/ui/VLDNumerateSheet.h"
#include "app/ui/VLDPropertiesSheet.h"
#include "app/ui/VLDTimeFormatSheet.h"
#include "foundation/VLDTimeFormat.h"
#include "panels/VLDTimeFormatPanel.h"

#include <QMainWindow>

void installDocumentSheets(VLDShellActionRouter& router, VLDAppDelegate& delegate,
                           VLDDocumentWindows& windows) {
    VLDDocumentSheetPresenters presenters;
    // Each sheet owns its controller and goes away when it closes.
    presenters.numerate = [&windows](std::unique_ptr<VLDNumeratePanel> panel) {
        QMainWindow* window = windows.frontWindow();
        if (!window)
            return;
        VLDNumeratePanel& controller = *panel;
        new VLDNumerateSheet(std::move(panel), window);
        controller.runNumerate();
    };
    presenters.properties = [&windows](std::unique_ptr<VLDPropertiesPanel> panel) {
        QMainWindow* window = windows.frontWindow();
        if (!window)
            return;
        VLDPropertiesPanel& controller = *panel;
        new VLDPropertiesSheet(std::move(panel), window);
        controller.runPropertiesPanel();
    };
    presenters.duplicateArray = [&windows](VLDDocumentView& view) {
        if (QMainWindow* window = windows.frontWindow())
            (new VLDDupArraySheet(view, window))->open();
    };
    presenters.fillet = [&windows](std::unique_ptr<VLDFilletPanel> panel, bool chamfer) {
        QMainWindow* window = windows.frontWindow();
        if (!window)
            return;
        VLDFilletPanel& controller = *panel;
        auto* sheet = new VLDFilletSheet(std::move(panel), window);
        const bool shown = chamfer ? controller.runChamferSheet() : controller.runFilletSheet();
        if (!shown)
            sheet->deleteLater();
    };
    presenters.timeFormat = [&windows, &delegate](std::unique_ptr<VLDTimeFormatPanel> panel,
                                                  VLDDocumentView& view) {
        QMainWindow* window = windows.frontWindow();
        if (!window)
            return;
        // The format chosen for new stamps also becomes the default of new drawings, kept across launches.
        auto madeDefault = [&delegate](const VLDTimeFormat& chosen) {
            platform::Ref<VLDTimeFormat> kept = chosen.copy();
            kept->setTimeFormatUsedOnce(false);
            delegate.settings().vldTimeFormat = kept;
            VLDAppDelegate::recordAppState(kept->propertyListRepresentation(), "DefaultTimeFormat.Tobrenn");
        };
        (new VLDTimeFormatSheet(std::move(panel), view, window, std::move(madeDefault)))->open();
    };
    installDocumentSheetCommands(router, delegate, std::move(presenters));
}
