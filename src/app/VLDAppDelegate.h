#pragma once

#include <functional>

class VLDDocumentController;

// The application delegate: the start-up of the values the whole program shares.
class VLDAppDelegate {
public:
    // Runs once per process, before other code reads the shared values: keeps the localised words used
    // across the program and sets up the deferred sync queue, whose flushes end with the page info
    // panel's preview check. Later calls do nothing.
    static void initialize();

    // Flushes the deferred sync queue (the backstop of its timer).
    static void backstopSyncManager();

    // The controller of the application's main window when it is a document controller; null when there
    // is no main window, no controller, or another kind of controller. The window layer installs the
    // source of the answer.
    static VLDDocumentController* mainWindowDocumentController();
    static void setMainWindowDocumentControllerSource(std::function<VLDDocumentController*()> source);
};
