#pragma once

class VLDDocument;

// The document of the application's main window, as the window layer answers it; while none is installed
// the panels inspect no document.
class MainWindowDocumentHooks {
public:
    virtual ~MainWindowDocumentHooks() = default;
    // Null when the main window shows no drawing.
    virtual VLDDocument* mainWindowDocument() const = 0;
};

// Main thread only; null uninstalls.
void installMainWindowDocumentHooks(MainWindowDocumentHooks* hooks);
