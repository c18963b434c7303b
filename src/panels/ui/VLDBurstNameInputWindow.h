#pragma once

#include "panels/ui/VLDNameSheetWindow.h"

class VLDBurstNameInput;

// The rename sheet's window: the prompt, the name field, Cancel and OK, modal to the host's window.
// Escape and closing the window cancel.
class VLDBurstNameInputWindow : public VLDNameSheetWindow {
public:
    explicit VLDBurstNameInputWindow(VLDBurstNameInput& sheet);

    void orderFront() override;
    void controlsDidChange() override;
    void reject() override;

    QLabel* promptBurstTextField() const { return promptLabel; }
    QLineEdit* newNameBurstTextField() const { return nameField; }
    QPushButton* okButton() const { return confirmButton; }

private:
    VLDBurstNameInput& sheet;
};
