/*
 * Runs the rename sheet on behalf of the save sheet and records whether closing it should close
 * the save sheet too. Each run starts with that flag cleared.
 */
#include "panels/VLDPatternNameInput.h"

#include "panels/VLDSavePatternList.h"

bool VLDPatternNameInput::runPatternNameInputForController(VLDSavePatternList* controller,
                                                           ResponseAction responseAction,
                                                           const std::optional<std::string>& prompt,
                                                           const std::string& initialString) {
    if (!controller)
        return false;
    endHost = false;
    // The save sheet takes key status back before it acts on the name.
    ResponseAction answer = [controller, response = std::move(responseAction)](const std::string& name) {
        controller->nameSheetDidEnd();
        if (response)
            response(name);
    };
    return runBurstNameInputForController(controller, std::move(answer), prompt, initialString);
}

void VLDPatternNameInput::keyWindowChanged() {
    if (!isRunning())
        return;
    // Set before cancelling, so that code run by the cancel already finds endHostToo true.
    endHost = true;
    cancelBurstRenameAction();
}
