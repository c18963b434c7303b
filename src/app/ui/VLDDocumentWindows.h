#pragma once

#include "app/VLDAppDocController.h"
#include "app/ui/VLDProgressDialog.h"
#include "panels/TransferTargetHooks.h"
#include "window/CalibrationHooks.h"

#include "platform/WorkProgress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QMainWindow;
class VLDDocumentController;
class VLDLibPaletteWindow;
class VLDShellWindow;

// The windows of the open drawings and libraries: one top-level window per drawing with the menu bar, the
// drawing's name as its title and the window controller's content, and one per library showing its
// palette under the menu bar. A window's close box goes through the document controller, which asks
// about unsaved changes; activating a window makes its document the front one.
// It also answers the transfer palette which drawing and library windows are open, and tells the
// palettes which window became key and which drawing window closes. Long work on the main thread shows
// its progress over the front window (it installs itself as the work's hooks while it lives).
class VLDDocumentWindows : public QObject,
                           public VLDDocumentDisplay,
                           public TransferTargetHooks,
                           public CalibrationHooks,
                           public platform::WorkProgressHooks {
public:
    explicit VLDDocumentWindows(VLDAppDocController& documents);
    ~VLDDocumentWindows() override;

    void showDocumentWindow(VLDDocument& document, const platform::PlistValue& newConfiguration) override;
    void showImportedDocumentWindow(VLDDocument& document, const platform::Rect& frame) override;
    void orderFrontDocumentWindow(VLDDocument& document) override;
    void closeDocumentWindow(VLDDocument& document) override;
    void updateDocumentWindowTitle(VLDDocument& document) override;
    void openingStarted(const std::string& name) override;
    void openingEnded() override;
    bool openingWait(const DocumentReadWait& wait) override;
    void showLibraryWindow(VLDLibDocument& library) override;
    void closeLibraryWindow(VLDLibDocument& library) override;
    void updateLibraryWindowTitle(VLDLibDocument& library) override;
    void workStarted(const std::string& title) override;
    void workProgressed(double share) override;
    void workEnded() override;
    // The zoom bar's "Calibrate" measures the display that holds the drawing's window.
    std::optional<double> calibratedZoomPercent(const VLDDocumentWindowController& controller) const override;

    // Runs from the event loop when the user closed the last drawing or library window.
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
    // The drawing's window; null when it has none.
    QMainWindow* drawingWindow(const VLDDocument& document) const;
    // The library's window; null when it has none.
    QMainWindow* libraryWindow(const VLDLibDocument& library) const;
    // The drawing windows front first, for the shell's window-wide operations.
    std::vector<VLDShellWindow*> shellWindows() const;

    std::vector<VLDLibPalette*> openLibraryPalettes() const override;
    std::string libraryWindowTitle(const VLDLibPalette& palette) const override;
    std::vector<DrawingEntry> drawingsOrderArray() const override;
    void orderFrontDrawing(VLDDocument& document) override { orderFrontDocumentWindow(document); }

private:
    // The last window went: unless the program is quitting, the handler runs from the event loop.
    void windowsMayBeGone();

    VLDAppDocController& documents;
    std::map<const VLDDocument*, QPointer<QMainWindow>> windows;
    std::map<const VLDLibDocument*, QPointer<VLDLibPaletteWindow>> libraryWindows;
    std::function<void()> lastWindowClosed;
    // The progress of a long open, or of long work, shown while it lasts.
    VLDProgressDialog progress;
    bool openingShown = false;
    bool workShown = false;
    std::string workTitle;
    QElapsedTimer workClock;
    bool terminating = false;
};
