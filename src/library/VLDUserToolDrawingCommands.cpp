/*
 * Finds the drawing that a palette's command button acts on and sends the command there by one of
 * two routes. A command for the main drawing travels through the menu's action router, while one
 * for the first drawing is matched by its action name and called on the view directly.
 */
#include "library/VLDUserToolDrawingCommands.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ArrangeCommands.h"
#include "canvas/commands/FlipCommands.h"
#include "document/VLDDocument.h"
#include "panels/TransferTargetHooks.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Menu.h"

#include <string>

namespace {

// The first drawing window in window order, front first.
VLDDocumentView* firstDrawingView() {
    const TransferTargetHooks* hooks = transferTargetHooks();
    if (!hooks)
        return nullptr;
    const std::vector<TransferTargetHooks::DrawingEntry> drawings = hooks->drawingsOrderArray();
    if (drawings.empty() || !drawings.front().document)
        return nullptr;
    // Only the front entry is considered: when its view is of another class the result is null,
    // and no drawing behind it is tried.
    return dynamic_cast<VLDDocumentView*>(drawings.front().document->graphicView());
}

// Covers the actions that kUserToolCommands sends to firstDrawing. Another entry with that target
// needs a branch here, since an unmatched name does nothing.
void performOnView(VLDDocumentView& view, std::string_view action) {
    if (action == "alignTopEdges:")
        ArrangeCommands(view).alignTopEdges();
    else if (action == "distributeTops:")
        ArrangeCommands(view).distributeTops();
    else if (action == "distributeBottoms:")
        ArrangeCommands(view).distributeBottoms();
    else if (action == "flipMirrorMenuAction:")
        FlipCommands(view).flipMirrorMenuAction();
}

} // namespace

// Identifiers match exactly as the table spells them: "DistributLeftEdges" is found,
// "DistributeLeftEdges" is not.
const VLDUserToolCommand* userToolCommandForIdentifier(std::string_view identifier) {
    for (const VLDUserToolCommand& command : kUserToolCommands)
        if (command.identifier == identifier)
            return &command;
    return nullptr;
}

bool userToolDrawingExists(VLDUserToolCommandTarget target) {
    if (target == VLDUserToolCommandTarget::firstDrawing)
        return firstDrawingView() != nullptr;
    return VLDToolPalettes::current().mainDrawing() != nullptr;
}

void performUserToolDrawingCommand(VLDUserToolCommandTarget target, std::string_view action) {
    if (target == VLDUserToolCommandTarget::firstDrawing) {
        if (VLDDocumentView* view = firstDrawingView())
            performOnView(*view, action);
        return;
    }
    platform::MenuActionRouter* router = platform::Menu::actionRouter();
    if (!router || !VLDToolPalettes::current().mainDrawing())
        return;
    // Through the router, as the menu item would send it: the command runs only when it can.
    platform::MenuItem item{std::string()};
    item.setActionName(std::string(action));
    router->performAction(item);
}
