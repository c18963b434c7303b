#pragma once

#include "platform/Object.h"

#include <QMainWindow>

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QWidget;
class VLDLibPalette;
namespace platform::qt {
class ViewHost;
}

// The window of a library palette: the element grid in a scroll area, the focus element's name below it,
// and the add, use and remove buttons; or, while the library is shown as buttons, the button matrix with
// the bar for the buttons per line. It keeps the palette until it goes, shows the library anew
// whenever the palette says it changed, and hands its close box and its activation to the document
// controller through the two handlers.
class VLDLibPaletteWindow : public QMainWindow {
public:
    VLDLibPaletteWindow(platform::Ref<VLDLibPalette> palette, std::function<void()> closeRequested,
                        std::function<void()> becameMain);
    ~VLDLibPaletteWindow() override;

    // Shows the library's elements and the buttons' enabling as they are now.
    void reloadElements();
    // The buttons' enabling alone, for changes that leave the elements as they are.
    void updateButtons();
    // The document controller closed the library: the window goes without asking again.
    void closeFromModel();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reportFrame();
    void fitGrid();
    QWidget* buildButtonsPage();
    // Shows the list or the buttons, as the palette says, with the window at the size the buttons ask.
    void showPresentation();
    void fitButtons();
    void removeSelected();
    // The palette's menu: paste and paste special into the library.
    QMenu* buildMainLibPopup();

    platform::Ref<VLDLibPalette> palette;
    std::function<void()> closeRequested;
    std::function<void()> becameMain;
    QStackedWidget* pages;
    QScrollArea* scroll;
    platform::qt::ViewHost* buttonsHost = nullptr;
    QWidget* configBar = nullptr;
    QLabel* configLabel = nullptr;
    QSpinBox* configStepper = nullptr;
    bool settingFrame = false;
    platform::qt::ViewHost* gridHost;
    QLineEdit* nameField;
    QPushButton* addButton;
    QPushButton* useButton;
    QPushButton* removeButton;
    bool closedByModel = false;
    bool reloading = false;
};
