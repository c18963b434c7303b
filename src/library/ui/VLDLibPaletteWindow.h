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
class QToolButton;
class QWidget;
class VLDLibDeleteWarningSheet;
class VLDLibNamePage;
class VLDLibPalette;
namespace platform::qt {
class ViewHost;
}

// The window of a library palette: the element grid in a scroll area with the focus element's name below
// it, or the table of names below the preview pane, and the add, use and remove buttons and the palette's
// menu; or, while the library is shown as buttons, the button matrix with the bar for the buttons per
// line. It keeps the palette until it goes, shows the library anew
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
    VLDLibNamePage& namePage() const { return *names; }
    VLDLibDeleteWarningSheet& deleteWarningSheet() const { return *warning; }
    QToolButton& menuButton() const { return *more; }
    QPushButton& removeElementButton() const { return *removeButton; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reportFrame();
    void fitGrid();
    QWidget* buildButtonsPage();
    // Shows the list or the buttons, as the palette says, with the window at the size the buttons ask.
    void showPresentation();
    void fitButtons();
    // Takes the frame the palette asks for, when it asks for one.
    void applyRequestedFrame();
    void popUpMainLibMenu();

    platform::Ref<VLDLibPalette> palette;
    std::function<void()> closeRequested;
    std::function<void()> becameMain;
    QStackedWidget* pages;
    QStackedWidget* list;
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
    QToolButton* more;
    VLDLibNamePage* names;
    VLDLibDeleteWarningSheet* warning;
    bool firstLayoutDone = false;
    bool closedByModel = false;
    bool reloading = false;
};
