#pragma once

#include "panels/ui/VLDNameSheetWindow.h"

class VLDDashSaveNamed;

// The save-name sheet's window: the title, the name field, Cancel and Save, modal to the host's window.
// It shows what the sheet decides (Save's enabling and the default button) and passes the typing and the
// buttons to it; Escape and closing the window cancel.
class VLDDashSaveNamedWindow : public VLDNameSheetWindow {
public:
    explicit VLDDashSaveNamedWindow(VLDDashSaveNamed& sheet);

    // Runs the window as a sheet of the host's window.
    void orderFront() override;
    void controlsDidChange() override;
    // Escape and the close box.
    void reject() override;

    QLabel* saveTitleTextField() const { return promptLabel; }
    QLineEdit* nameSaveNamedDashTextField() const { return nameField; }
    QPushButton* cancelSaveNamedDashButton() const { return cancelButton; }
    QPushButton* saveSaveNamedDashButton() const { return confirmButton; }

private:
    VLDDashSaveNamed& sheet;
};
