#pragma once

#include <functional>
#include <memory>

class VLDAppDelegate;
class VLDDocumentView;
class VLDFilletPanel;
class VLDNumeratePanel;
class VLDPropertiesPanel;
class VLDShellActionRouter;
class VLDTimeFormatPanel;

// Who shows the drawing window's sheets: each gets the controller for the main drawing and shows it,
// keeping it while the sheet is up. Without one the controller runs unseen (tests drive it).
struct VLDDocumentSheetPresenters {
    std::function<void(std::unique_ptr<VLDNumeratePanel>)> numerate;
    std::function<void(std::unique_ptr<VLDPropertiesPanel>)> properties;
    // The duplicate array sheet over the main drawing, working on its view's selection.
    std::function<void(VLDDocumentView&)> duplicateArray;
    // Shows the sheet and starts it for a chamfer or a fillet.
    std::function<void(std::unique_ptr<VLDFilletPanel>, bool chamfer)> fillet;
    // The time format sheet over the main drawing, editing the panel's format.
    std::function<void(std::unique_ptr<VLDTimeFormatPanel>, VLDDocumentView&)> timeFormat;
};

// The numbering command ("numerateAction:", which quick keys and the toolbar's Numerate item send) and
// File ▸ Document Properties… ("showDocumentPropertiesAction:"), both enabled while a drawing is main;
// and Duplicate Array… ("duplicateArray:", also the toolbar's Duplicate item), enabled as the main
// drawing's view enables its item; Tools ▸ Fillet… and Chamfer… ("combineFillet:", "combineChamfer:"), which
// start the fillet sheet for the main drawing's selection; and Text ▸ Insert Stamp ▸ Time Format…
// ("timeFormatAction:"), enabled while a drawing is main, which edits a copy of the format in use: the first
// selected time stamp's, else the drawing's, else the application's default. The time format panel for the
// main drawing, holding a copy of the format in use; null without a drawing.
std::unique_ptr<VLDTimeFormatPanel> makeMainDrawingTimeFormatPanel(VLDAppDelegate& delegate);

void installDocumentSheetCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate,
                                  VLDDocumentSheetPresenters presenters);
