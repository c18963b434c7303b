#pragma once

#include "tools/VLDPaletteWindow.h"

#include <QDialog>

#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

// The window of a sheet that asks for a name: a prompt, the name field, Cancel and a confirming button,
// run modal to its host's window. Each sheet's window passes the typing and the buttons to its sheet.
class VLDNameSheetWindow : public QDialog, public VLDPaletteWindow {
public:
    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QDialog::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderOut() override { hide(); }

protected:
    explicit VLDNameSheetWindow(std::string_view confirmTitle);

    // Shows the window as a sheet of host (of the active window without one), the name selected.
    void runAsSheetOf(QWidget* host);
    // The field shows name, left as it is when it already does so that typing keeps its cursor.
    void showName(const std::string& name);

    QLabel* const promptLabel;
    QLineEdit* const nameField;
    QPushButton* const cancelButton;
    QPushButton* const confirmButton;
};
