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
#include "platform/WorkProgress.h"

using platform::Ref;

namespace {

using Graphics = VLDDocumentView::Graphics;

// How much of a copy's time goes to listing the graphics.
constexpr double kListingShareOfCopy = 0.5;
// How much of a cut's time goes to the copy; deleting takes the rest.
constexpr double kCopyShareOfCut = 0.9;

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
    // Writing a large selection out is long work: the windows are painted meanwhile.
    const platform::WorkProgress work(localizedAppString("Copying the graphics…"));
    // The graphics' lists tell how far they are; writing the record from them is the rest of the time.
    const platform::WorkProgress::Portion listing(0, kListingShareOfCopy);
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
    // One progress for both halves: the copy's adds to it.
    const platform::WorkProgress work(localizedAppString("Cutting the graphics…"));
    {
        const platform::WorkProgress::Portion copying(0, kCopyShareOfCut);
        copy();
    }
    const platform::WorkProgress::Portion deleting(kCopyShareOfCut, 1);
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
