#pragma once

class VLDDocument;

// The pasteboards.
class VLDShellPasteboardHooks {
public:
    // New From Clipboard: pastes the general pasteboard into the new drawing and sizes the drawing to fit
    // what was pasted.
    virtual void pasteIntoNewDrawing(VLDDocument& drawing) = 0;
    // Quitting: the promised data of the pasteboards is written out while the drawings are still there.
    virtual void punchPendingPasteboards() = 0;

protected:
    ~VLDShellPasteboardHooks() = default;
};
