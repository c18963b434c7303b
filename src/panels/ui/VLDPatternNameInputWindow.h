#pragma once

#include "panels/ui/VLDBurstNameInputWindow.h"

class VLDPatternNameInput;

// The pattern save sheet's name sheet: the rename sheet's window, whose loss of key status (a click
// outside it) cancels it and the save sheet under it.
class VLDPatternNameInputWindow : public VLDBurstNameInputWindow {
public:
    explicit VLDPatternNameInputWindow(VLDPatternNameInput& sheet);

protected:
    bool event(QEvent* event) override;

private:
    VLDPatternNameInput& nameSheet;
    bool wasKey = false;
};
