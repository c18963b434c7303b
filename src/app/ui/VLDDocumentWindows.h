#pragma once

#include "app/VLDAppDocController.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <vector>

class QMainWindow;
class VLDDocumentController;
class VLDShellWindow;

// The windows of the open drawings: one top-level window per drawing with the menu bar, the drawing's
// name as its title and the window controller's content. A window's close box goes through the document
// controller, which asks about unsaved changes; activating a window makes its drawing the front one.
class VLDDocumentWindows : public QObject, public VLDDocumentDisplay {
public:
    explicit VLDDocumentWindows(VLDAppDocController& documents);
    ~VLDDocumentWindows() override;

    void showDocumentWindow(VLDDocument& document, const platform::PlistValue& newConfiguration) override;
    void orderFrontDocumentWindow(VLDDocument& document) override;
    void closeDocumentWindow(VLDDocument& document) override;
    void updateDocumentWindowTitle(VLDDocument& document) override;

    // Runs from the event loop when the user closed the last drawing window.
    void setLastWindowClosedHandler(std::function<void()> handler) { lastWindowClosed = std::move(handler); }
    // While the program quits, closing the last window starts nothing more.
    void setTerminating(bool on) { terminating = on; }
    // The window controller of the front drawing when its window is the active one; null otherwise.
    VLDDocumentController* mainWindowDocumentController() const;
    // Deletes every window now, their contents first; at the end of the program, after the drawings
    // were closed.
    void deleteWindows();
    // The front drawing's window; null when none is open.
    QMainWindow* frontWindow() const;
    std::size_t windowCount() const { return windows.size(); }
    // The drawing windows front first, for the shell's window-wide operations.
    std::vector<VLDShellWindow*> shellWindows() const;

private:
    VLDAppDocController& documents;
    std::map<const VLDDocument*, QPointer<QMainWindow>> windows;
    std::function<void()> lastWindowClosed;
    bool terminating = false;
};
