#pragma once

#include "panels/VLDBurstNameInput.h"

#include <optional>
#include <string>

class VLDSavePatternList;

// The name sheet of the pattern save sheet: the rename sheet, run on the save sheet, whose loss of key
// status (a click outside it) cancels the save sheet too. Main thread only.
class VLDPatternNameInput : public VLDBurstNameInput {
public:
    VLDPatternNameInput() = default;

    // Runs on the save sheet; on OK the response gets the typed text. False when it cannot be shown.
    bool runPatternNameInputForController(VLDSavePatternList* controller, ResponseAction responseAction,
                                          const std::optional<std::string>& prompt,
                                          const std::string& initialString);
    // The sheet's window stopped being key: the sheet and the save sheet under it are cancelled.
    void keyWindowChanged();
    bool endHostToo() const { return endHost; }
    void setEndHostToo(bool on) { endHost = on; }

    std::string_view controllerClassName() const override { return "VLDPatternNameInput"; }

private:
    bool endHost = false;
};
