/*
 * Works on the text view of the annotation panel it is given and keeps no text or position of its
 * own. The view's selection links the calls: checkSpelling selects the word it finds, the next
 * check starts behind that selection, and changeSpelling replaces it. The replacement goes through
 * the panel, so that the paths change along with the text view.
 */
#include "panels/VLDAnnotateSpelling.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDAnnotatePanel.h"
#include "text/VLDTextEdit.h"

#include "platform/AttributedString.h"
#include "platform/Sound.h"
#include "platform/SpellChecker.h"
#include "platform/TextStorage.h"
#include "platform/UndoManager.h"

#include <utility>

VLDAnnotateSpelling::VLDAnnotateSpelling(VLDAnnotatePanel& panel, std::function<std::int64_t()> tag)
    : panel(panel), tag(std::move(tag)) {}

// Widens a caret in both directions over word characters. With word characters at indexes 3 to 6
// and the caret at 5, start stops at 3 and end at 7, giving location 3 and length 4. A caret
// touching no word gives length 0.
platform::Range VLDAnnotateSpelling::wordRange() const {
    const VLDAnnoTextView& view = panel.annotateTextView();
    const platform::Range selection = view.selectedRange();
    const std::u16string& text = view.string();
    // A location past the text is returned before it can be used as an index.
    if (selection.length > 0 || selection.location > text.size())
        return selection;
    std::size_t start = selection.location;
    std::size_t end = selection.location;
    while (start > 0 && isSpellingWordCharacter(text[start - 1]))
        --start;
    while (end < text.size() && isSpellingWordCharacter(text[end]))
        ++end;
    return platform::makeRange(start, end - start);
}

void VLDAnnotateSpelling::checkSpelling() {
    VLDAnnoTextView& view = panel.annotateTextView();
    const platform::SpellChecker* checker = platform::SpellChecker::sharedSpellChecker();
    SpellingPanelHooks* hooks = spellingPanelHooks();
    const std::u16string& text = view.string();
    const platform::Range selection = view.selectedRange();
    // Searching from the end of the selection lets a repeated check move on from the word just
    // found.
    const std::size_t from = std::min(selection.location + selection.length, text.size());
    const platform::Range misspelt =
        checker ? checker->checkSpellingOfString(text, from, tag ? tag() : 0, nullptr)
                : platform::makeRange(platform::kNotFound, 0);
    if (misspelt.location == platform::kNotFound || misspelt.length == 0) {
        if (hooks)
            hooks->updateSpellingPanelWithMisspelledWord(u"");
        platform::Sound::beep();
        return;
    }
    view.setSelectedRange(misspelt);
    if (hooks)
        hooks->updateSpellingPanelWithMisspelledWord(text.substr(misspelt.location, misspelt.length));
}

void VLDAnnotateSpelling::ignoreSpelling(const std::u16string& word) {
    if (!word.empty())
        platform::SpellChecker::ignoreWord(word, tag ? tag() : 0);
}

void VLDAnnotateSpelling::changeSpelling(const std::u16string& word) {
    VLDAnnoTextView& view = panel.annotateTextView();
    const platform::Range range = wordRange();
    const std::u16string& text = view.string();
    // Leaving here, before the undo group opens, keeps a change that alters nothing from adding an
    // undo step.
    if (word.empty() || range.length == 0 || range.location + range.length > text.size() ||
        text.compare(range.location, range.length, word) == 0)
        return;
    // The correction keeps the look of the word it replaces.
    const platform::AttributedString correction(
        word, view.textStorage()->contents()->attributesAtIndex(range.location));
    // The text, the paths and the selection change as one step.
    platform::UndoManager* undo = panel.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // The panel replaces the selected characters, so a word found around a caret has to be
    // selected first.
    view.setSelectedRange(range);
    panel.replaceSelectedAnnotationText(correction);
    // The correction may differ in length from the old word, so the new selection is measured by
    // the correction.
    view.setSelectedRange(platform::makeRange(range.location, word.size()));
    if (undo) {
        undo->setActionName(localizedAppString("Change Spelling"));
        undo->endUndoGrouping();
    }
}
