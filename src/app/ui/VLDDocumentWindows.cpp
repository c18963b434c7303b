#include "app/ui/VLDDocumentWindows.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDMyMenu.h"
#include "app/VLDShellWindows.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDLibDocument.h"
#include "library/VLDLibPalette.h"
#include "library/ui/VLDLibPaletteWindow.h"
#include "panels/VLDTransferPalette.h"
#include "tools/ui/VLDScreenCalibration.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDZoomMenuController.h"
#include "window/ui/VLDDocumentWindowWidget.h"

#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/WindowNotifications.h"
#include "platform/WorkProgress.h"
#include "platform/qt/MenuBar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>

// The shell's handle of a colour well linked to the colour panel; a drawing window answers its own.
class VLDShellColorWell {};

namespace {

// How often the read of an opening drawing is looked at: the bar moves smoothly, the windows paint
// between looks.
constexpr int kOpeningLookMilliseconds = 40;
// Work on the main thread shows its progress once it has lasted this long: a command that ends sooner
// would only flash a dialog.
constexpr int kWorkShowAfterMilliseconds = 400;

// Where a drawing window's content starts before its configuration places it.
const platform::Rect kInitialContentFrame = platform::makeRect(100, 100, 900, 700);

// A drawing's top-level window. It keeps its drawing until its content has gone, and hands the close box
// to the document controller.
class DrawingWindow : public QMainWindow, public VLDShellWindow {
public:
    DrawingWindow(VLDAppDocController& documents, VLDDocument& document)
        : documents(documents), document(platform::Ref<VLDDocument>::retaining(&document)),
          opening(++openedWindows) {
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    ~DrawingWindow() override {
        // The content holds the window controller, which reaches the drawing: it goes first.
        delete takeCentralWidget();
    }

    ControllerKind controllerKind() const override { return ControllerKind::documentController; }
    bool isVisible() const override { return QMainWindow::isVisible(); }
    // The window model's state: a drawing stays main while a panel or palette has the keyboard.
    bool isMainWindow() const override {
        const VLDDocumentWindowController* controller = windowController();
        return controller && controller->windowIsMain();
    }
    void computeGraphicHalfHandleWidth() override {
        if (VLDDocumentWindowController* controller = windowController())
            controller->computeGraphicHalfHandleWidth();
    }
    void setContentNeedsDisplay() override {
        if (VLDDocumentWindowController* controller = windowController())
            if (VLDDocumentView* view = controller->documentView())
                view->setNeedsDisplay(true);
        update();
    }
    // The drawing's details drawer has a well linked to the colour panel: the shell only asks whether.
    VLDShellColorWell* activeColorWell() const override {
        const VLDDocumentWindowController* controller = windowController();
        return controller && controller->hasActiveColorWell() ? &activeWell : nullptr;
    }
    // The name the window's title shows, "Untitled 2" included.
    std::string displayName() const override { return documents.displayNameForDocument(*document); }
    std::uint64_t openingNumber() const override { return opening; }
    void orderFront() override {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    }
    bool isInFullScreen() const override { return isFullScreen(); }
    void toggleFullScreen() override {
        if (isFullScreen())
            showNormal();
        else
            showFullScreen();
    }

    // The document controller closed the drawing: the window goes without asking again.
    void closeFromModel() {
        closedByModel = true;
        hide();
        deleteLater();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (!closedByModel)
            documents.performClose(*document);
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && !closedByModel) {
            documents.documentBecameMain(*document);
            platform::NotificationCenter::defaultCenter().postNotificationName(
                platform::kWindowDidBecomeKeyNotification, document->documentWindow());
        }
        QMainWindow::changeEvent(event);
    }

private:
    VLDDocumentWindowController* windowController() const {
        return dynamic_cast<VLDDocumentWindowController*>(document->documentWindow());
    }

    // Counts the drawing windows opened in this run, so the Window menu lists them in that order.
    static inline std::uint64_t openedWindows = 0;

    VLDAppDocController& documents;
    platform::Ref<VLDDocument> document;
    std::uint64_t opening;
    bool closedByModel = false;
    mutable VLDShellColorWell activeWell;
};

} // namespace

VLDDocumentWindows::VLDDocumentWindows(VLDAppDocController& documents) : documents(documents) {
    platform::installWorkProgressHooks(this);
    installCalibrationHooks(this);
}

VLDDocumentWindows::~VLDDocumentWindows() {
    if (platform::workProgressHooks() == this)
        platform::installWorkProgressHooks(nullptr);
    installCalibrationHooks(nullptr);
    deleteWindows();
}

std::optional<double>
VLDDocumentWindows::calibratedZoomPercent(const VLDDocumentWindowController& controller) const {
    const auto found = windows.find(controller.graphicDocument());
    return found != windows.end() && found->second
               ? std::optional<double>(screenCalibrationZoomPercent(found->second.data()))
               : std::nullopt;
}

void VLDDocumentWindows::deleteWindows() {
    const auto open = std::move(windows);
    windows.clear();
    for (const auto& [document, window] : open)
        delete window.data();
    const auto openLibraries = std::move(libraryWindows);
    libraryWindows.clear();
    for (const auto& [library, window] : openLibraries)
        delete window.data();
    // Windows of drawings closed earlier may still wait for the event loop to delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void VLDDocumentWindows::showDocumentWindow(VLDDocument& document,
                                            const platform::PlistValue& newConfiguration) {
    const platform::Ref<VLDDocumentWindowController> controller =
        platform::refCast<VLDDocumentWindowController>(
            platform::Ref<DocumentWindow>::retaining(document.documentWindow()));
    if (!controller)
        return;
    if (!newConfiguration.isNull())
        controller->setDocumentConfigDictionary(newConfiguration);
    auto* window = new DrawingWindow(documents, document);
    windows[&document] = window;
    updateDocumentWindowTitle(document);
    platform::qt::installMenuBar(*window, platform::Menu::mainMenu());
    auto* content = new VLDDocumentWindowWidget(controller, kInitialContentFrame);
    window->setCentralWidget(content);
    content->adoptModelFrame();
    window->show();
    orderFrontDocumentWindow(document);
}

void VLDDocumentWindows::showImportedDocumentWindow(VLDDocument& document, const platform::Rect& frame) {
    if (const auto controller = platform::refCast<VLDDocumentWindowController>(
            platform::Ref<DocumentWindow>::retaining(document.documentWindow())))
        controller->setPlacedWindowFrame(frame);
    showDocumentWindow(document, platform::PlistValue());
}

void VLDDocumentWindows::orderFrontDocumentWindow(VLDDocument& document) {
    const auto found = windows.find(&document);
    if (found == windows.end() || !found->second)
        return;
    found->second->raise();
    found->second->activateWindow();
}

void VLDDocumentWindows::closeDocumentWindow(VLDDocument& document) {
    const auto found = windows.find(&document);
    if (found == windows.end())
        return;
    platform::NotificationCenter::defaultCenter().postNotificationName(platform::kWindowWillCloseNotification,
                                                                       document.documentWindow());
    if (auto* window = static_cast<DrawingWindow*>(found->second.data()))
        window->closeFromModel();
    windows.erase(found);
    windowsMayBeGone();
}

void VLDDocumentWindows::windowsMayBeGone() {
    const auto allGone = [this] { return windows.empty() && libraryWindows.empty(); };
    if (allGone() && !terminating && lastWindowClosed)
        QTimer::singleShot(0, this, [this, allGone] {
            if (allGone() && !terminating && lastWindowClosed)
                lastWindowClosed();
        });
}

void VLDDocumentWindows::showLibraryWindow(VLDLibDocument& library) {
    if (QMainWindow* open = libraryWindow(library)) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    VLDLibPalette* palette = library.libPalette();
    if (palette == nullptr)
        return;
    const platform::Ref<VLDLibDocument> held = platform::Ref<VLDLibDocument>::retaining(&library);
    auto* window = new VLDLibPaletteWindow(
        platform::Ref<VLDLibPalette>::retaining(palette), [this, held] { documents.performClose(*held); },
        [this, held, palette] {
            documents.libraryBecameMain(*held);
            platform::NotificationCenter::defaultCenter().postNotificationName(
                platform::kWindowDidBecomeKeyNotification, palette);
        });
    libraryWindows[&library] = window;
    palette->setOrderFrontHandler([window] {
        window->show();
        window->raise();
        window->activateWindow();
    });
    updateLibraryWindowTitle(library);
    VLDTransferPalette::libraryPaletteDidLoad(*palette);
    platform::qt::installMenuBar(*window, platform::Menu::mainMenu());
    window->show();
    window->raise();
    window->activateWindow();
}

void VLDDocumentWindows::closeLibraryWindow(VLDLibDocument& library) {
    const auto found = libraryWindows.find(&library);
    if (found == libraryWindows.end())
        return;
    if (VLDLibPalette* palette = library.libPalette()) {
        VLDTransferPalette::libraryPaletteWillClose(*palette);
        palette->setOrderFrontHandler(nullptr);
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->myMenu().removeFromOpenLibariesMenu(*palette);
    }
    if (VLDLibPaletteWindow* window = found->second.data())
        window->closeFromModel();
    libraryWindows.erase(found);
    windowsMayBeGone();
}

void VLDDocumentWindows::updateLibraryWindowTitle(VLDLibDocument& library) {
    if (QMainWindow* window = libraryWindow(library))
        window->setWindowTitle(QString::fromStdString(documents.displayNameForDocument(library)));
    // My Menu lists the open libraries by title: a loaded window or a new file location changes it.
    if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
        delegate->myMenu().syncOpenLibariesMenu();
}

QMainWindow* VLDDocumentWindows::drawingWindow(const VLDDocument& document) const {
    const auto found = windows.find(&document);
    return found != windows.end() ? found->second.data() : nullptr;
}

QMainWindow* VLDDocumentWindows::libraryWindow(const VLDLibDocument& library) const {
    const auto found = libraryWindows.find(&library);
    return found != libraryWindows.end() ? found->second.data() : nullptr;
}

void VLDDocumentWindows::updateDocumentWindowTitle(VLDDocument& document) {
    const auto found = windows.find(&document);
    if (found != windows.end() && found->second)
        found->second->setWindowTitle(QString::fromStdString(documents.displayNameForDocument(document)));
}

VLDDocumentController* VLDDocumentWindows::mainWindowDocumentController() const {
    VLDDocument* front = documents.currentDocument();
    auto* controller = front ? dynamic_cast<VLDDocumentWindowController*>(front->documentWindow()) : nullptr;
    return controller && controller->windowIsMain() ? controller : nullptr;
}

void VLDDocumentWindows::openingStarted(const std::string& name) {
    openingEnded();
    // Until the read is waited for (openingWait), and again while the window is made, the event loop is
    // held: the dialog is shown and painted before, the user's input held back meanwhile.
    progress.start(frontWindow(), name, localizedAppString("Opening the drawing…"),
                   VLDProgressDialog::Input::taken);
    openingShown = true;
}

bool VLDDocumentWindows::openingWait(const DocumentReadWait& wait) {
    if (!openingShown || !progress.isShown())
        return true;
    // The windows go on painting behind the dialog, which alone takes input: its button (or Escape) stops
    // the read.
    progress.offerCancel();
    progress.showBusyCursor();
    while (!wait.finished()) {
        // The dialog may have gone with the window it stood over: the read is then waited for unseen.
        if (!progress.isShown())
            return true;
        if (progress.wasCanceled())
            return false;
        progress.setShare(wait.shareRead());
        QEventLoop look;
        QTimer::singleShot(kOpeningLookMilliseconds, &look, &QEventLoop::quit);
        look.exec();
    }
    return !progress.wasCanceled();
}

void VLDDocumentWindows::openingEnded() {
    if (!openingShown)
        return;
    openingShown = false;
    progress.end();
}

void VLDDocumentWindows::workStarted(const std::string& title) {
    workTitle = title;
    workClock.start();
}

void VLDDocumentWindows::workProgressed(double share) {
    // Work over in a moment shows nothing; the dialog of an open that runs the work stands for it.
    if (!progress.isShown() && workClock.isValid() && workClock.elapsed() >= kWorkShowAfterMilliseconds) {
        VLDDocument* front = documents.currentDocument();
        progress.start(frontWindow(), front ? documents.displayNameForDocument(*front) : std::string(),
                       workTitle, VLDProgressDialog::Input::leftToTheWindow);
        workShown = true;
    }
    if (workShown)
        progress.setShare(share);
    progress.paintWindows();
}

void VLDDocumentWindows::workEnded() {
    workClock.invalidate();
    if (!workShown)
        return;
    workShown = false;
    progress.end();
}

QMainWindow* VLDDocumentWindows::frontWindow() const {
    VLDDocument* front = documents.currentDocument();
    const auto found = front ? windows.find(front) : windows.end();
    return found != windows.end() ? found->second.data() : nullptr;
}

std::vector<VLDShellWindow*> VLDDocumentWindows::shellWindows() const {
    std::vector<VLDShellWindow*> list;
    for (VLDDocument* document : documents.documents()) {
        const auto found = windows.find(document);
        if (found != windows.end() && found->second)
            list.push_back(static_cast<DrawingWindow*>(found->second.data()));
    }
    return list;
}

std::vector<VLDLibPalette*> VLDDocumentWindows::openLibraryPalettes() const {
    std::vector<VLDLibPalette*> palettes;
    for (VLDLibDocument* library : documents.libraryDocuments())
        if (VLDLibPalette* palette = library->libPalette(); palette && libraryWindow(*library))
            palettes.push_back(palette);
    return palettes;
}

std::string VLDDocumentWindows::libraryWindowTitle(const VLDLibPalette& palette) const {
    for (const auto& [library, window] : libraryWindows)
        if (library->libPalette() == &palette && window)
            return window->windowTitle().toStdString();
    return {};
}

std::vector<TransferTargetHooks::DrawingEntry> VLDDocumentWindows::drawingsOrderArray() const {
    std::vector<DrawingEntry> list;
    for (VLDDocument* document : documents.documents()) {
        const auto found = windows.find(document);
        if (found != windows.end() && found->second && found->second->isVisible())
            list.push_back({document, found->second->windowTitle().toStdString()});
    }
    return list;
}
