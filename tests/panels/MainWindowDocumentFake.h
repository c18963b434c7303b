#pragma once

#include "panels/MainWindowDocumentHooks.h"

#include "platform/Object.h"

class VLDDocument;

// The main window's document as a test shows it to the panels: whatever its document reference holds
// when asked. The test installs it (installMainWindowDocumentHooks) for as long as it needs.
class MainWindowDocumentFake final : public MainWindowDocumentHooks {
public:
    explicit MainWindowDocumentFake(const platform::Ref<VLDDocument>& document) : shown(&document) {}

    VLDDocument* mainWindowDocument() const override { return shown ? shown->get() : nullptr; }
    // From now on the main window shows no drawing.
    void showNoDrawing() { shown = nullptr; }

private:
    const platform::Ref<VLDDocument>* shown;
};
