#pragma once

#include "model/HoldOffLevels.h"

#include <cstdint>
#include <vector>

namespace platform {
class UndoManager;
} // namespace platform

// The window controller of a drawing's window, as the document, the drawing view and the application
// see it: whether the window is in full screen, and the hold-off-sync stack through which a compound
// change keeps the drawers, the attribute bar and the panels from re-reading the model at every step.
// The window layer derives the whole controller from it. Main thread only.
class VLDDocumentController {
public:
    // The window style bit of a full-screen window.
    static constexpr std::uint64_t kFullScreenWindowMask = std::uint64_t{1} << 14;

    // A level in force longer than this lets one sync through and starts again.
    static constexpr double kHoldOffExpiry = 2.0;

    VLDDocumentController();
    virtual ~VLDDocumentController() = default;

    // Whether the controller's window is in full-screen mode; no without a window.
    bool areWeInFullScreenMode() const {
        return hasWindow() && (windowStyleMask() & kFullScreenWindowMask) != 0;
    }

    // The level in force; a level pushed more than two seconds ago answers 0 once and restarts its
    // two seconds.
    std::int64_t holdOffSync() const;
    bool attributesHoldOffSync() const;
    bool sizeHoldOffSync() const;
    bool anyHoldOffSync() const;
    void pushHoldOffSync(std::int64_t level);
    // The bottom entry is never popped.
    void popHoldOffSync();
    // The same, bracketing undo and redo of the change too while the document has unsaved changes.
    void pushWithUndoHoldOffSync(std::int64_t level);
    void popWithUndoHoldOffSync();
    // Back to the bottom entry alone, level 0 from now.
    void clearHoldOffSync();
    std::size_t holdOffDepth() const { return holdOffLevels.size(); }

protected:
    // The controller's window, answered by the window layer.
    virtual bool hasWindow() const { return false; }
    virtual std::uint64_t windowStyleMask() const { return 0; }
    // The document's undo manager and whether the document has unsaved changes; without a document there
    // is nothing to register with.
    virtual platform::UndoManager* documentUndoManager() const { return nullptr; }
    virtual bool documentEdited() const { return false; }

private:
    struct HoldOff {
        std::int64_t level;
        double pushed;
        // The push registered its pop with the undo manager: only then does the pop register the push.
        bool undoable = false;
    };
    // A query may restart the level in force, so the stack changes under const queries.
    mutable std::vector<HoldOff> holdOffLevels;
};
