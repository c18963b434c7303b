#pragma once

namespace platform {

class PrintPanel;

// Shows the modal print panel: the application a Qt dialog, tests their own answers. It writes the
// user's choices into the panel's print information. While none is installed the panel is cancelled, so
// nothing prints unasked.
class PrintPanelHooks {
public:
    virtual ~PrintPanelHooks() = default;
    // True when the user chose to print.
    virtual bool presentPrintPanel(PrintPanel& panel) = 0;
};

// Null uninstalls.
void installPrintPanelHooks(PrintPanelHooks* hooks);

} // namespace platform
