#pragma once

#include "platform/Object.h"

class VLDDocumentWindowController;
namespace platform {
class Cursor;
} // namespace platform

// The tool palettes, as a drawing window becoming main or a change of tool asks them.
class WindowToolPalettes {
public:
    virtual ~WindowToolPalettes() = default;
    // The main tool palette back to the arrow, or to the tape while the main drawing's tape cursor is on.
    virtual void setToolPaletteToolToArrowSelectTool() = 0;
    // Every open user tool palette enables the tools that controller's drawing can take.
    virtual void reloadUserToolEnables(VLDDocumentWindowController& controller) = 0;
    // The action tool in force: a user tool palette's arrow or tape pick, else the main palette's tool.
    virtual int checkForArrowAndTape() const = 0;
    // The cursor of the selection tool in force, or of the main palette's action tool; null for the arrow.
    virtual platform::Ref<const platform::Cursor> selectionToolCursor() = 0;
    // The zoom palette shows the main drawing's zoom again.
    virtual void zoomPercentChanged() = 0;
    // The main tool palette's current tool; 0 while there is none.
    virtual int toolPalletTool() const { return 0; }
};

void installWindowToolPalettes(WindowToolPalettes* palettes);
WindowToolPalettes* windowToolPalettes();
