/*
 * Runs the rename sheet from showing to confirming or cancelling, with `running` deciding whether
 * a button still counts. Both buttons close the sheet through endSheet before they call out, and a
 * second press after that does nothing.
 */
#include "panels/VLDBurstNameInput.h"

#include "foundation/VLDLocalization.h"
#include "tools/VLDPaletteWindow.h"

bool VLDBurstNameInput::runBurstNameInputForController(VLDBurstNameInputHost* controller,
                                                       ResponseAction responseAction,
                                                       const std::optional<std::string>& newPrompt,
                                                       const std::string& initialString) {
    if (!controller)
        return false;
    // The built-in prompt is localized on the first run; a prompt given by a host no longer
    // matches and stays as it is.
    if (prompt == kLaidOutPrompt)
        prompt = localizedAppString(kLaidOutPrompt);
    nameText = initialString;
    target = controller;
    response = std::move(responseAction);
    if (newPrompt)
        prompt = *newPrompt;
    if (!loadWindow())
        return false;
    running = true;
    window()->controlsDidChange();
    window()->orderFront();
    return true;
}

void VLDBurstNameInput::newBurstNameAction() {
    if (!running)
        return;
    // The sheet ends before the host acts, so a host that runs the sheet again finds it closed.
    const ResponseAction action = response;
    // Copied out because a host that runs the sheet again from the action overwrites both members.
    const std::string entered = nameText;
    endSheet();
    if (action)
        action(entered);
}

void VLDBurstNameInput::cancelBurstRenameAction() {
    if (!running)
        return;
    VLDBurstNameInputHost* host = target;
    endSheet();
    if (host)
        host->cancelRenameBurst();
}

void VLDBurstNameInput::endSheet() {
    running = false;
    if (window())
        window()->orderOut();
}
