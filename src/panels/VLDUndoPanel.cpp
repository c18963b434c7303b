/*
 * Mirrors the undo and redo step names of the main window's drawing into a state struct and runs
 * single steps for the palette's buttons. Showing the palette registers for step and main-window
 * notifications; a notification queues a deferred sync, which comes back through
 * performDeferredSync and rebuilds the state in syncPanel. Closing the palette removes the
 * registrations. The target drawing is looked up afresh for a sync or a button press, so no undo
 * manager pointer is kept between events.
 */
#include "panels/VLDUndoPanel.h"

#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDPanel.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "platform/WindowNotifications.h"

namespace {

// Every change of a drawing's steps is one of these, from whichever drawing is main at the time.
constexpr std::string_view kStepNotifications[] = {
    platform::kUndoManagerDidCloseUndoGroupNotification, platform::kUndoManagerDidUndoChangeNotification,
    platform::kUndoManagerDidRedoChangeNotification,     platform::kWindowDidBecomeMainNotification,
    platform::kWindowDidResignMainNotification,
};

} // namespace

VLDUndoPanel& VLDUndoPanel::sharedPanelController() {
    // The static holds a leaked pointer, so the shared palette is not destroyed at exit and its
    // destructor does not run then.
    static VLDUndoPanel* shared = platform::make<VLDUndoPanel>().leak();
    return *shared;
}

bool VLDUndoPanel::sharedPanelVisible() {
    const VLDUndoPanel& panel = sharedPanelController();
    return panel.windowHasLoaded() && panel.isWindowVisible();
}

VLDUndoPanel::VLDUndoPanel() = default;

// The notification callbacks capture a bare this, so they have to be gone before the object is.
VLDUndoPanel::~VLDUndoPanel() {
    stopObserving();
}

std::string VLDUndoPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

void VLDUndoPanel::toggle() {
    if (windowHasLoaded() && isWindowVisible()) {
        closeWindow();
        return;
    }
    showPalette();
}

void VLDUndoPanel::showPalette() {
    showWindow(this);
    startObserving();
    syncPanel();
}

void VLDUndoPanel::closeWindow() {
    if (window())
        window()->orderOut();
    // Ordering out just hides the window, so the close hook is called here by hand. A second call
    // does no harm, since stopObserving returns at once when nothing is registered.
    windowWillClose();
}

void VLDUndoPanel::windowWillClose() {
    stopObserving();
}

platform::UndoManager* VLDUndoPanel::targetUndoManager() {
    VLDDocument* document = VLDPanel::mainWindowDocument();
    return document ? document->undoManager() : nullptr;
}

void VLDUndoPanel::syncPanel() {
    // Starting from a fresh state leaves both lists empty and both flags false when no drawing is
    // main.
    state = VLDUndoPanelState();
    if (const platform::UndoManager* undo = targetUndoManager()) {
        state.undoSteps = undo->undoActionNames();
        state.redoSteps = undo->redoActionNames();
        state.canUndo = undo->canUndo();
        state.canRedo = undo->canRedo();
    }
    if (window())
        window()->controlsDidChange();
}

void VLDUndoPanel::undoAction() {
    // Asked again at the press, because the listed state can be older than the drawing's or belong
    // to a drawing that is no longer main.
    if (platform::UndoManager* undo = targetUndoManager(); undo && undo->canUndo())
        undo->undo();
    syncPanel();
}

void VLDUndoPanel::redoAction() {
    if (platform::UndoManager* undo = targetUndoManager(); undo && undo->canRedo())
        undo->redo();
    syncPanel();
}

void VLDUndoPanel::performDeferredSync(std::string_view selector) {
    // A request queued before the palette closed finds nothing to show.
    if (selector == kSyncPanel && windowHasLoaded() && isWindowVisible())
        syncPanel();
}

void VLDUndoPanel::queueSync() {
    // A step is often named after its group closed: read the names once the event is over.
    enqueueDeferredPanelSync(this, kSyncPanel);
}

void VLDUndoPanel::startObserving() {
    // Without this guard, showing an already visible palette would register a second set of
    // callbacks.
    if (observing)
        return;
    observing = true;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    for (const std::string_view name : kStepNotifications)
        center.addObserver(this, name, nullptr, [this](const platform::Notification&) { queueSync(); });
}

void VLDUndoPanel::stopObserving() {
    if (!observing)
        return;
    observing = false;
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void VLDUndoPanel::windowDidLoad() {
    VLDWindowController::windowDidLoad();
    const std::string stored =
        platform::UserDefaults::standardUserDefaults().stringForKey(kFrameAutosaveName);
    if (stored.empty() || !window())
        return;
    const platform::Rect frame = platform::rectFromString(stored);
    // A saved frame without area, or one that is on no present screen, is ignored, and the window
    // keeps the frame it loaded with.
    if (frame.size.width > 0 && frame.size.height > 0 && rectOnAScreen(frame))
        window()->setFrame(frame, false);
}

void VLDUndoPanel::windowDidMove() {
    if (window())
        platform::UserDefaults::standardUserDefaults().setString(platform::stringFromRect(window()->frame()),
                                                                 kFrameAutosaveName);
}
