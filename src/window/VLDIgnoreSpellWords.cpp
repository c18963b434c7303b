/*
 * Edits the ignored words by a round trip: an action takes a copy of the handler's list, changes
 * it, hands it back through setWords and calls loadIgnoreSpellWordsList. That reload sorts the
 * words, rebuilds the shown text, sets the button states and then tells the face, so the display
 * follows what the handler holds.
 */
#include "window/VLDIgnoreSpellWords.h"

#include "window/VLDDocumentWindowController.h"
#include "window/VLDSpellingHandler.h"

#include "platform/Sound.h"
#include "platform/TextCompare.h"

#include <algorithm>

namespace {

// A static inside a function is ready on first use, whatever the order in which other statics are
// initialised. The slot does not own the face.
VLDIgnoreSpellWords::Face*& sharedFaceSlot() {
    static VLDIgnoreSpellWords::Face* shared = nullptr;
    return shared;
}

std::vector<std::u16string> splitLines(const std::u16string& text) {
    std::vector<std::u16string> parts;
    std::size_t at = 0;
    // The comparison includes the end of the text, so "a\n" gives "a" and an empty part, and an
    // empty text gives one empty part. Callers filter the empty parts out.
    while (at <= text.size()) {
        std::size_t end = text.find(u'\n', at);
        if (end == std::u16string::npos)
            end = text.size();
        parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// A word with a space is refused whole, neither trimmed nor split.
bool acceptable(const std::u16string& word) {
    return !word.empty() && !platform::holdsSpaceOrNonBase(word);
}

} // namespace

VLDIgnoreSpellWords::VLDIgnoreSpellWords(VLDDocumentWindowController* controller, VLDDocument* document,
                                         VLDDocumentView* view)
    : graphicController(controller), graphicDocument(document), graphicView(view) {}

// Afterwards words answers an empty list and setWords does nothing, since both check the
// controller first.
void VLDIgnoreSpellWords::cleanControllerTriad() {
    graphicController = nullptr;
    graphicDocument = nullptr;
    graphicView = nullptr;
}

// A selection of line breaks alone gives an empty list rather than nothing, so callers must check
// for both.
std::optional<std::vector<std::u16string>>
VLDIgnoreSpellWords::selectedWords(const std::u16string& selectedText) {
    if (selectedText.empty())
        return std::nullopt;
    std::vector<std::u16string> lines = splitLines(selectedText);
    lines.erase(std::remove(lines.begin(), lines.end(), std::u16string()), lines.end());
    return lines;
}

std::vector<std::u16string> VLDIgnoreSpellWords::words() const {
    VLDSpellingHandler* handler = graphicController ? graphicController->spellingHandler() : nullptr;
    return handler ? handler->ignoredSpellingWords() : std::vector<std::u16string>();
}

void VLDIgnoreSpellWords::setWords(std::vector<std::u16string> list) {
    if (VLDSpellingHandler* handler = graphicController ? graphicController->spellingHandler() : nullptr)
        handler->setIgnoredSpellingWords(std::move(list));
}

// The clear buttons depend on the list having text, not on a selection; clearing without one is
// caught in clearSelectionIgnoreWordsAction.
void VLDIgnoreSpellWords::syncIgnoreSpellWordsList() {
    okOn = true;
    clearAllOn = !listText.empty();
    clearSelectionOn = !listText.empty();
}

void VLDIgnoreSpellWords::loadIgnoreSpellWordsList() {
    std::vector<std::u16string> list = words();
    // Sorts a copy by code unit, so "Zoo" comes before "apple"; the handler's own order is
    // untouched.
    std::sort(list.begin(), list.end());
    listText.clear();
    for (const std::u16string& word : list)
        listText += word + betweenWordsString();
    syncIgnoreSpellWordsList();
    if (Face* shown = activeFace())
        shown->listDidChange();
}

void VLDIgnoreSpellWords::runIgnoreSpellWordSheet() {
    loadIgnoreSpellWordsList();
    if (Face* shown = activeFace())
        shown->runSheet(*this);
}

// Has nothing to save, because each edit has already gone to the handler.
void VLDIgnoreSpellWords::okIgnoreWordsAction() {
    if (Face* shown = activeFace())
        shown->closeSheet();
}

void VLDIgnoreSpellWords::clearAllIgnoreWordsAction() {
    setWords({});
    loadIgnoreSpellWordsList();
}

void VLDIgnoreSpellWords::clearSelectionIgnoreWordsAction(const std::u16string& selectedText) {
    const std::optional<std::vector<std::u16string>> selected = selectedWords(selectedText);
    if (!selected || selected->empty()) {
        platform::Sound::beep();
        return;
    }
    std::vector<std::u16string> list = words();
    // Lines must equal a word in full: selecting "ca" of "cat" removes nothing. With "cat" listed
    // twice, one selected line removes one of them.
    for (const std::u16string& line : *selected)
        if (const auto at = std::find(list.begin(), list.end(), line); at != list.end())
            list.erase(at);
    setWords(std::move(list));
    loadIgnoreSpellWordsList();
}

// From "cat\nnew york\ndog" only "cat" and "dog" are kept. A text of just a line break keeps no
// word but is not empty, so the old list returns.
void VLDIgnoreSpellWords::textDidChange(const std::u16string& text) {
    std::vector<std::u16string> kept;
    for (std::u16string& part : splitLines(text))
        if (acceptable(part))
            kept.push_back(std::move(part));
    // An edit that leaves no acceptable word is undone by the reload, unless the list was emptied.
    if (!kept.empty() || text.empty())
        setWords(std::move(kept));
    loadIgnoreSpellWordsList();
}

bool VLDIgnoreSpellWords::addWordTextFieldAction(const std::u16string& word) {
    if (!acceptable(word)) {
        platform::Sound::beep();
        return false;
    }
    // No check for duplicates is made, so a word already listed is handed over a second time.
    std::vector<std::u16string> list = words();
    list.push_back(word);
    setWords(std::move(list));
    loadIgnoreSpellWordsList();
    return true;
}

void VLDIgnoreSpellWords::setSharedFace(Face* value) {
    sharedFaceSlot() = value;
}

// A sheet's own face wins over the shared one. The result is null when neither is set, so callers
// test it.
VLDIgnoreSpellWords::Face* VLDIgnoreSpellWords::activeFace() const {
    return face ? face : sharedFaceSlot();
}
