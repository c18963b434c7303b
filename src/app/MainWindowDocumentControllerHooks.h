#pragma once

class VLDDocumentController;

// The controller of the application's main window, as the window layer answers it; while none is
// installed there is no main window.
class MainWindowDocumentControllerHooks {
public:
    virtual ~MainWindowDocumentControllerHooks() = default;
    // Null when there is no main window, no controller, or another kind of controller.
    virtual VLDDocumentController* mainWindowDocumentController() const = 0;
};

// Main thread only; null uninstalls.
void installMainWindowDocumentControllerHooks(MainWindowDocumentControllerHooks* hooks);
