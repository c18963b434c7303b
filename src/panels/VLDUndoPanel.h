#pragma once

#include "foundation/VLDDeferredPanelSync.h"
#include "tools/VLDWindowController.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class UndoManager;
} // namespace platform

// What the undo palette lists: the main drawing's steps by name, the next to undo (or redo) first.
struct VLDUndoPanelState {
    std::vector<std::string> undoSteps;
    std::vector<std::string> redoSteps;
    bool canUndo = false;
    bool canRedo = false;
};

// The undo palette: one shared floating window that lists the undo and redo steps of the main window's
// drawing, with buttons that undo and redo, and follows every change of them. It is a plain window
// controller: no panel target, no units, no roll-up, one form. Its frame is kept in the user defaults
// under its autosave name. Main thread only.
class VLDUndoPanel : public VLDWindowController, public VLDDeferredSyncTarget {
public:
    static constexpr std::string_view kFrameAutosaveName = "VLDUndoPalette";
    static constexpr std::string_view kPanelName = "Undo";

    static VLDUndoPanel& sharedPanelController();
    // Whether the shared palette exists, has loaded its window and shows it.
    static bool sharedPanelVisible();

    VLDUndoPanel();
    ~VLDUndoPanel() override;

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDUndoPanel"; }

    // The menu command: closes the palette when it shows, otherwise shows it.
    void toggle();
    // Shows the palette in front with the steps as they are now.
    void showPalette();
    void closeWindow();
    // The undo manager of the main window's drawing; null without one.
    static platform::UndoManager* targetUndoManager();

    // Reads the steps of the main drawing again.
    void syncPanel();
    const VLDUndoPanelState& panelState() const { return state; }
    // The buttons: one step back or forward on the main drawing, then the list refreshes.
    void undoAction();
    void redoAction();

    void performDeferredSync(std::string_view selector) override;
    void windowDidMove() override;
    void windowWillClose() override;

protected:
    void windowDidLoad() override;

private:
    void startObserving();
    void stopObserving();
    void queueSync();

    VLDUndoPanelState state;
    bool observing = false;
};
