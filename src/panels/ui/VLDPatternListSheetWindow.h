#pragma once

#include "tools/ToolPaletteHooks.h"

#include <QDialog>

#include <cstddef>
#include <functional>

class QComboBox;
class QEvent;
namespace platform {
class Menu;
}

// What the pattern panel's list sheets have in common: a window run as a sheet of the panel's window,
// pop-ups that show a menu of the sheet's, and the report that the window stopped being key (a click
// outside it), which cancels the sheet.
class VLDPatternListSheetWindow : public QDialog, public VLDPaletteWindow {
public:
    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QDialog::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderOut() override { hide(); }

protected:
    explicit VLDPatternListSheetWindow(std::function<void()> resignedKey);

    // Shows the window as a sheet of host (of the active window without one) and makes it key.
    void runAsSheetOf(QWidget* host);
    // Fills popup with the menu's items (separators, disabled items greyed, swatches), selecting one.
    void showMenu(QComboBox* popup, const platform::Menu& menu, std::size_t selected, bool enabled);
    // The index of each item the user picks goes to chosen.
    void connectMenu(QComboBox* popup, std::function<void(std::size_t)> chosen);
    bool event(QEvent* event) override;
    bool writing() const { return showing; }

private:
    std::function<void()> resigned;
    bool showing = false;
    bool wasKey = false;
};
