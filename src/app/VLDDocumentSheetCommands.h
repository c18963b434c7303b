#pragma once

#include "app/DistributeSheetHooks.h"

#include <memory>

class VLDAppDelegate;
class VLDDocumentView;
class VLDDupArray;
class VLDFilletPanel;
class VLDNumeratePanel;
class VLDPropertiesPanel;
class VLDShellActionRouter;
class VLDTimeFormatPanel;

// Who shows the drawing window's sheets: each gets the controller for the main drawing and shows it,
// keeping it while the sheet is up; the edge-spacing sheet (showDistributeSheet) is the window's, which
// keeps its controller. Without hooks the controller runs unseen (tests drive it).
class VLDDocumentSheetHooks : public DistributeSheetHooks {
public:
    virtual void showNumerateSheet(std::unique_ptr<VLDNumeratePanel> panel) = 0;
    virtual void showPropertiesSheet(std::unique_ptr<VLDPropertiesPanel> panel) = 0;
    // The duplicate array sheet over the main drawing, working on its view's selection.
    virtual void showDuplicateArraySheet(std::unique_ptr<VLDDupArray> sheet) = 0;
    // Shows the sheet and starts it for a chamfer or a fillet.
    virtual void showFilletSheet(std::unique_ptr<VLDFilletPanel> panel, bool chamfer) = 0;
    // The time format sheet over the main drawing, editing the panel's format.
    virtual void showTimeFormatSheet(std::unique_ptr<VLDTimeFormatPanel> panel, VLDDocumentView& view) = 0;

protected:
    ~VLDDocumentSheetHooks() override = default;
};

// The numbering command ("numerateAction:", which quick keys and the toolbar's Numerate item send) and
// File ▸ Document Properties… ("showDocumentPropertiesAction:"), both enabled while a drawing is main;
// and Duplicate Array… ("duplicateArray:", also the toolbar's Duplicate item), enabled as the main
// drawing's view enables its item, and Format ▸ Arrange ▸ Space Edges…, which the view hands to its
// window's edge-spacing sheet; Tools ▸ Fillet… and Chamfer… ("combineFillet:", "combineChamfer:"), which
// start the fillet sheet for the main drawing's selection; and Text ▸ Insert Stamp ▸ Time Format…
// ("timeFormatAction:"), enabled while a drawing is main, which edits a copy of the format in use: the first
// selected time stamp's, else the drawing's, else the application's default. The time format panel for the
// main drawing, holding a copy of the format in use; null without a drawing.
std::unique_ptr<VLDTimeFormatPanel> makeMainDrawingTimeFormatPanel(VLDAppDelegate& delegate);

// The hooks, when given, outlive the router's actions.
void installDocumentSheetCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate,
                                  VLDDocumentSheetHooks* hooks);
