#pragma once

#include "tools/VLDPaletteWindow.h"

#include <QDialog>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

class QComboBox;
class QEvent;
class QPushButton;
class VLDPatternPanel;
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

    // What the sheets and their name sheet count as losing key status: a deactivation of window that
    // was key (wasKey follows its activation and hiding) which lasts past the pop-ups' moments, to a
    // window other than the one it runs on (that one takes no clicks while the sheet is up: its
    // activation is the window system's own, and window takes key status back). report then runs.
    static void watchKeyStatus(QDialog& window, const QEvent& event, bool& wasKey,
                               std::function<void()> report);

protected:
    explicit VLDPatternListSheetWindow(std::function<void()> resignedKey);

    // Shows the window as a sheet of the panel's window (of the active window without one) and makes it
    // key.
    void runAsSheetOf(const VLDPatternPanel* panel);
    // The list and pattern pop-ups over a row of buttons: leading on the left, trailing on the right, the
    // last of them the default.
    void layOutSheet(QComboBox* lists, QComboBox* patterns, const std::vector<QPushButton*>& leading,
                     const std::vector<QPushButton*>& trailing);
    static QString sheetText(std::string_view text);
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
