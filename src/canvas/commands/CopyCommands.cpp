#include "canvas/commands/CopyCommands.h"

#include "canvas/VLDDocumentView.h"

#include "canvas/commands/DeleteCommands.h"
#include "canvas/pasteboard/VLDPasteMemory.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDTextTarget.h"
#include "text/VLDEditTextView.h"

#include "platform/Font.h"
#include "platform/Pasteboard.h"
#include "platform/RichText.h"
#include "platform/Sound.h"

using platform::Ref;

namespace {

using Graphics = VLDDocumentView::Graphics;

} // namespace

void CopyCommands::copy() {
    // While a text is edited in place the command is the editor's.
    if (VLDEditTextView* editor = view.activeEditTextView()) {
        editor->copy();
        return;
    }
    const Graphics ordered = view.orderedSelectedGraphics();
    if (ordered.empty())
        return;
    if (const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard()) {
        const Graphics copied = view.pasteboardPromises().expandToIncludeContainedText(ordered);
        std::vector<std::string> promised;
        pasteboard->clearContents();
        view.pasteboardPromises().loadCopyPasteboardItem(*pasteboard, copied, &promised);
        view.pasteboardPromises().registerPendingPasteboard(pasteboard, promised);
        view.pasteMemory().resetPasteMemoryForChangeCount(pasteboard->changeCount());
        view.pasteMemory().rememberMasterGraphic(*copied.front());
    }
    view.setLastFocusClickValid(false);
}

void CopyCommands::cut() {
    // While a text is edited in place the command is the editor's.
    if (VLDEditTextView* editor = view.activeEditTextView()) {
        editor->cut();
        return;
    }
    copy();
    DeleteCommands(view).deleteSelection();
    view.setUndoActionName(localizedAppString("Cut"));
}

void CopyCommands::copyFont() {
    const std::vector<VLDGraphic*> texts = view.textCommandTargets();
    const Ref<const platform::Font> font = texts.empty() ? nullptr : texts.front()->selectionFont();
    if (!font) {
        platform::Sound::beep();
        return;
    }
    platform::copyFontToPasteboard(*font);
}

void CopyCommands::pasteFont() {
    const Ref<const platform::Font> font = platform::fontFromPasteboard();
    if (!font)
        return;
    for (VLDGraphic* graphic : view.textCommandTargets()) {
        view.invalidateGraphic(*graphic);
        graphic->textTargetInterface()->setSelectionFont(font);
        view.invalidateGraphic(*graphic);
    }
    view.setUndoActionName(localizedAppString("Paste Font"));
}
