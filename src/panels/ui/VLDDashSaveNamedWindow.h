#pragma once

#include "tools/ToolPaletteHooks.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class VLDDashSaveNamed;

// The save-name sheet's window: the title, the name field, Cancel and Save, modal to the host's window.
// It shows what the sheet decides (Save's enabling and the default button) and passes the typing and the
// buttons to it; Escape and closing the window cancel.
class VLDDashSaveNamedWindow : public QDialog, public VLDPaletteWindow {
public:
    explicit VLDDashSaveNamedWindow(VLDDashSaveNamed& sheet);

    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QDialog::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    // Runs the window as a sheet of the host's window.
    void orderFront() override;
    void orderOut() override { hide(); }
    void controlsDidChange() override;
    // Escape and the close box.
    void reject() override;

    QLabel* saveTitleTextField() const { return titleLabel; }
    QLineEdit* nameSaveNamedDashTextField() const { return nameField; }
    QPushButton* cancelSaveNamedDashButton() const { return cancelButton; }
    QPushButton* saveSaveNamedDashButton() const { return saveButton; }

private:
    VLDDashSaveNamed& sheet;
    QLabel* titleLabel;
    QLineEdit* nameField;
    QPushButton* cancelButton;
    QPushButton* saveButton;
};
