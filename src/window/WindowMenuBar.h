#pragma once

class VLDDocumentWindowController;

// The application's main menu: its items that show the main window's drawers, rulers, toolbar and
// attribute bar, and the drawing view's own items.
class WindowMenuBar {
public:
    virtual ~WindowMenuBar() = default;
    // Check marks and titles of the window's items follow controller's window.
    virtual void fixMainMenu(const VLDDocumentWindowController& controller) = 0;
    // The drawing view's items are validated and prepared again.
    virtual void callMenuPrepare(VLDDocumentWindowController& controller) = 0;
};

void installWindowMenuBar(WindowMenuBar* menuBar);
WindowMenuBar* windowMenuBar();
