#pragma once

#include "canvas/VLDDocumentView.h"

// Copy, Cut, Copy Font and Paste Font of the view it acts on; the view keeps what the pasteboard was
// promised. Holds nothing but the view: make one where a command runs.
class CopyCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit CopyCommands(VLDDocumentView& view) : view(view) {}

    // The ordered selection with its contained texts goes to the general pasteboard; nothing at all for
    // an empty selection. Registers no undo.
    void copy();
    // Copy, then Delete, named "Cut".
    void cut();
    // The font of the first selected graphic with text goes to the font pasteboard; a beep when there is
    // none.
    void copyFont();
    // The font pasteboard's font on the text of every selected graphic with text, named "Paste Font";
    // nothing when the pasteboard holds no font.
    void pasteFont();

private:
    VLDDocumentView& view;
};
