/*
 * Searches a snapshot of the graphics' texts and turns each hit into a highlight, a selection or a
 * replacement. The rebuild fills parallel lists of graphics and texts; graphicIndex picks the
 * entry and stringIndex the offset inside it. The forward and reverse passes move that shared
 * position and leave the hit in lastFound, which replacing later compares with the live text. A
 * rebuild has to come before a pass, since passes read only the snapshot. A position of kNotFound
 * means the list is used up, and the menu searches then only beep until a sheet button sets a new
 * position.
 */
#include "window/VLDFind.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentZoomCommands.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDHighlightRange.h"
#include "model/VLDTextTarget.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Color.h"
#include "platform/Sound.h"
#include "platform/TextCompare.h"
#include "platform/UndoManager.h"

#include <algorithm>

using platform::kNotFound;
using platform::Range;
using platform::Ref;

namespace {

// Hands out a reference to the one static pointer, so the setter and activeFace work on the same
// slot. The face is not owned here and is null until one is installed.
VLDFind::Face*& findSharedFaceSlot() {
    static VLDFind::Face* shared = nullptr;
    return shared;
}

// Decides the edges of a word for the whole-word test. A character outside this list counts as
// part of a word: with 'cat' as the pattern, 'cat,' passes and 'cat)' does not.
bool isWordSeparator(char16_t c) {
    switch (c) {
    case u'\t':
    case u'\n':
    case u'\r':
    case u' ':
    case u'!':
    case u'"':
    case u',':
    case u'.':
    case u'?':
    case u'\u2019':
    case u'\u201C':
        return true;
    default:
        return false;
    }
}

// Puts text at the front of history and drops every later equal entry.
void record(std::vector<std::u16string>& history, const std::u16string& text) {
    // Empty text is never recorded, so a history entry always has at least one character.
    if (text.empty())
        return;
    // Erasing before inserting keeps each text once, newest first: recording 'a' into [b, a] gives
    // [a, b]. The text must not be a reference into history itself, because the erase would shift
    // it.
    history.erase(std::remove(history.begin(), history.end(), text), history.end());
    history.insert(history.begin(), text);
}

VLDTextTarget* targetOf(VLDGraphic& graphic) {
    return graphic.textTargetInterface();
}

} // namespace

// Built once, at the first call, so the titles keep the language of that moment. They stand in the
// order of the Scope enumerators, and a new enumerator needs its title at the same place.
const std::vector<std::string>& VLDFind::scopeTitles() {
    static const std::vector<std::string> titles{localizedAppString("All"), localizedAppString("Text"),
                                                 localizedAppString("Annotation"),
                                                 localizedAppString("Selection")};
    return titles;
}

const std::vector<std::string>& VLDFind::showOnCompletionTitles() {
    static const std::vector<std::string> titles{localizedAppString("Highlight"),
                                                 localizedAppString("Select"), localizedAppString("Center"),
                                                 localizedAppString("Focus"), localizedAppString("Zoom")};
    return titles;
}

// The three pointers are borrowed. Once cleanControllerTriad has set them to null, the methods
// here that use them skip that work, and candidates() comes back empty.
VLDFind::VLDFind(VLDDocumentWindowController* controller, VLDDocument* document, VLDDocumentView* view)
    : graphicController(controller), graphicDocument(document), graphicView(view) {}

void VLDFind::cleanControllerTriad() {
    graphicController = nullptr;
    graphicDocument = nullptr;
    graphicView = nullptr;
}

// ---- The graphics list

std::vector<Ref<VLDGraphic>> VLDFind::candidates() const {
    // The selection is copied into a new vector, so the later reversal and filtering leave the
    // view's own selection alone.
    if (searchSelection())
        return graphicView ? std::vector<Ref<VLDGraphic>>(graphicView->selectedGraphics().begin(),
                                                          graphicView->selectedGraphics().end())
                           : std::vector<Ref<VLDGraphic>>();
    return graphicDocument ? graphicDocument->layerGraphics().graphicsForSelectionCheckIncludeGuides(false)
                           : std::vector<Ref<VLDGraphic>>();
}

// The selection scope takes every graphic with text, whatever its class. Otherwise a VLDTextArea
// belongs to the text scope and any other text carrier to the annotation scope.
bool VLDFind::collects(const VLDGraphic& graphic) const {
    if (!graphic.hasTextTarget())
        return false;
    const bool isTextArea = dynamic_cast<const VLDTextArea*>(&graphic) != nullptr;
    return searchSelection() || (searchText() && isTextArea) || (searchAnnotation() && !isTextArea);
}

bool VLDFind::anythingToSearch() const {
    const std::vector<Ref<VLDGraphic>> all = candidates();
    return std::any_of(all.begin(), all.end(),
                       [this](const Ref<VLDGraphic>& graphic) { return graphic && collects(*graphic); });
}

// Takes a fresh snapshot, but without a reset the old position is kept even when the list has
// changed. A position past the new end is harmless, because both passes test it against the list
// size. lastFound is left as it is.
void VLDFind::syncFindStringsReset(bool reset) {
    std::vector<Ref<VLDGraphic>> all = candidates();
    graphics.clear();
    texts.clear();
    if (reset || graphicIndex == kNotFound) {
        graphicIndex = 0;
        stringIndex = 0;
    }
    // Only the order of the graphics is reversed; within one text a forward pass still runs from
    // start to end.
    if (searchBackwards)
        std::reverse(all.begin(), all.end());
    for (const Ref<VLDGraphic>& graphic : all) {
        if (!graphic || !collects(*graphic))
            continue;
        VLDTextTarget* target = targetOf(*graphic);
        graphics.push_back(graphic);
        // A graphic without a target or text still gets an empty entry, because graphics and texts
        // must stay the same length to share graphicIndex.
        texts.push_back(target ? target->textTarget().value_or(std::u16string()) : std::u16string());
    }
    // Folded once per rebuild, for every step over them.
    foldedTexts.clear();
    // With case sensitivity on, foldedTexts stays empty, and searchGraphic takes that as a sign to
    // use the plain texts.
    if (!caseSensitive) {
        foldedPattern = platform::foldedCodePoints(findString);
        for (const std::u16string& text : texts)
            foldedTexts.push_back(platform::foldedCodePoints(text));
    }
}

// ---- History

void VLDFind::grabFindText() {
    record(findHistoryList, findString);
    record(replaceHistoryList, replaceString);
}

// The newest entry is at index 0, so the steppers start on the oldest. The maximum is one past the
// last index, which lets a step upwards overflow and wrap in stepHistory. An empty history gives
// the value -1 and the maximum 0.
void VLDFind::prepareFindSheet() {
    findStepperValue = static_cast<int>(findHistoryList.size()) - 1;
    findStepperMaximum = static_cast<int>(findHistoryList.size());
    replaceStepperValue = static_cast<int>(replaceHistoryList.size()) - 1;
    replaceStepperMaximum = static_cast<int>(replaceHistoryList.size());
}

void VLDFind::runFindSheet() {
    // The stepper values must be set first, because the face shows the current values as it opens
    // the sheet.
    prepareFindSheet();
    if (Face* shown = activeFace())
        shown->runSheet(*this);
}

void VLDFind::stepHistory(const std::vector<std::u16string>& history, std::u16string& field, int& value) {
    if (history.empty())
        return;
    const int count = static_cast<int>(history.size());
    // Wraps at both ends and writes the corrected index back to the stepper. With three entries,
    // -1 becomes 2 and 3 becomes 0.
    const int index = value < 0 ? count - 1 : value < count ? value : 0;
    field = history[static_cast<std::size_t>(index)];
    value = index;
}

void VLDFind::findStepperAction() {
    stepHistory(findHistoryList, findString, findStepperValue);
}

void VLDFind::replaceStepperAction() {
    stepHistory(replaceHistoryList, replaceString, replaceStepperValue);
}

// ---- Searching

Range VLDFind::search(const std::u16string& text, std::size_t from, std::size_t to, bool backwards) const {
    if (caseSensitive)
        return searchFolded(text, findString, from, to, backwards);
    // Each code point folded on its own keeps positions, so a hit in the folded text is one in the text.
    return searchFolded(platform::foldedCodePoints(text), platform::foldedCodePoints(findString), from, to,
                        backwards);
}

// Uses the folds made at the rebuild, so repeated steps do not fold the same text again. If the
// case option was switched off after the rebuild there are no folds yet, and search() folds on the
// spot.
Range VLDFind::searchGraphic(std::size_t index, std::size_t from, std::size_t to, bool backwards) const {
    if (caseSensitive || index >= foldedTexts.size())
        return search(texts[index], from, to, backwards);
    return searchFolded(foldedTexts[index], foldedPattern, from, to, backwards);
}

// Works on the half-open window [from, to), and a hit must lie wholly inside it. In 'abcabc' with
// the pattern 'abc', a forward search of [1, 6) gives 3, and a backward search of [0, 5) gives 0,
// because the second copy is cut off by the window.
Range VLDFind::searchFolded(std::u16string_view text, std::u16string_view pattern, std::size_t from,
                            std::size_t to, bool backwards) {
    const Range none{kNotFound, 0};
    to = std::min(to, text.size());
    // from >= to is tested before the subtraction, which would otherwise wrap round in unsigned
    // arithmetic. The empty pattern is refused because find would match it at every position.
    if (pattern.empty() || from >= to || to - from < pattern.size())
        return none;
    const std::u16string_view within = text.substr(0, to);
    const std::size_t at = backwards ? within.rfind(pattern) : within.find(pattern, from);
    // rfind knows nothing of from, so a backward hit that starts before the window is dropped
    // here.
    if (at == std::u16string_view::npos || at < from)
        return none;
    return {at, pattern.size()};
}

// The start and the end of the text count as word edges. In 'a cat.' the hit {2, 3} passes, with a
// space before it and a full stop after it. An empty or missing range is handed back unchanged.
Range VLDFind::qualifyFindForString(std::u16string_view text, Range range) const {
    if (!matchEntireWords || range.length == 0 || range.location == kNotFound)
        return range;
    if (range.location > 0 && !isWordSeparator(text[range.location - 1]))
        return {kNotFound, 0};
    const std::size_t end = range.location + range.length;
    if (end < text.size() && !isWordSeparator(text[end]))
        return {kNotFound, 0};
    return range;
}

Ref<VLDHighlightRange> VLDFind::findHighlightWithRange(Range range) const {
    Ref<VLDHighlightRange> highlight = platform::make<VLDHighlightRange>(range);
    // The selected-text background of the desktop's light themes.
    highlight->setHighlightColor(platform::Color::calibratedRGB(0.71, 0.84, 1.0));
    return highlight;
}

// Looks for the next hit from the shared position, in graphics below end, and stops at the first
// one. The position is left just after the hit, so calling again continues from there; this is how
// Find All walks through the list.
Ref<VLDHighlightRange> VLDFind::performForwardFindToIndex(std::size_t end) {
    Ref<VLDHighlightRange> result;
    while (graphicIndex < end) {
        if (graphicIndex == kNotFound || graphicIndex >= texts.size())
            break;
        // The previous hit may have ended exactly at the end of the text, so the pass steps to the
        // next graphic before it searches.
        if (stringIndex >= texts[graphicIndex].size()) {
            ++graphicIndex;
            stringIndex = 0;
            if (graphicIndex >= end || graphicIndex >= texts.size()) {
                graphicIndex = kNotFound;
                stringIndex = kNotFound;
                break;
            }
        }
        const std::u16string& text = texts[graphicIndex];
        const Range hit = searchGraphic(graphicIndex, stringIndex, text.size(), false);
        if (hit.location == kNotFound) {
            lastFound = {kNotFound, 0};
            ++graphicIndex;
            stringIndex = 0;
            continue;
        }
        if (qualifyFindForString(text, hit).location == kNotFound) {
            // A hit that fails the whole-word test is passed over. For 'cat' in 'concat cat' the
            // hit at 3 is rejected, the search resumes at 3 + 3 + 1 = 7, and the hit there is
            // accepted.
            stringIndex = hit.location + hit.length + 1;
            continue;
        }
        lastFound = hit;
        result = findHighlightWithRange(hit);
        if (graphicView)
            graphicView->invalidateGraphic(*graphics[graphicIndex]);
        stringIndex = hit.location + hit.length;
        break;
    }
    // Running off the list is turned into kNotFound, which ends the loop of findAllMenuAction. A
    // pass that stops at a lower end keeps its index.
    if (graphicIndex != kNotFound && graphicIndex >= graphics.size()) {
        graphicIndex = kNotFound;
        stringIndex = kNotFound;
    }
    return result;
}

Ref<VLDHighlightRange> VLDFind::performReverseFindToIndex(std::size_t lowest) {
    if (graphicIndex == kNotFound || graphicIndex < lowest || graphicIndex >= graphics.size())
        return nullptr;
    if (lastFound.location != kNotFound && lastFound.length > 0) {
        stringIndex = lastFound.location;
        if (stringIndex == 0) {
            graphicIndex = graphicIndex == 0 ? graphics.size() - 1 : graphicIndex - 1;
            stringIndex = texts[graphicIndex].size();
        }
    }
    for (;;) {
        const std::u16string& text = texts[graphicIndex];
        // The window ends at stringIndex, so a new hit lies entirely before the old one. With 'aa'
        // in 'aaaa', a hit at 2 is followed by the one at 0.
        const Range found = searchGraphic(graphicIndex, 0, std::min(stringIndex, text.size()), true);
        lastFound = found.location == kNotFound ? Range{kNotFound, 0} : qualifyFindForString(text, found);
        if (lastFound.location != kNotFound) {
            stringIndex = lastFound.location;
            if (graphicView)
                graphicView->invalidateGraphic(*graphics[graphicIndex]);
            return findHighlightWithRange(lastFound);
        }
        // A rejected hit narrows the window to what lies before it in the same text. Its location
        // falls each time and an empty window has no hit, so the loop ends.
        if (found.location != kNotFound) {
            stringIndex = found.location;
            continue;
        }
        if (graphicIndex > 0) {
            --graphicIndex;
            stringIndex = texts[graphicIndex].size();
        } else {
            graphicIndex = kNotFound;
        }
        if (graphicIndex == kNotFound || graphicIndex < lowest)
            return nullptr;
    }
}

// Shows the outcome of a single search, with a beep when there is no hit. The highlight is added
// in every mode; the other modes go on to select the graphic.
void VLDFind::completeWithVLDRange(const Ref<VLDHighlightRange>& range) {
    if (!range || graphicIndex >= graphics.size()) {
        platform::Sound::beep();
        return;
    }
    const Ref<VLDGraphic>& graphic = graphics[graphicIndex];
    if (VLDTextTarget* target = targetOf(*graphic))
        target->addHighlightRange(*range);
    if (showOnCompletion == ShowOnCompletion::highlight || !graphicView)
        return;
    // The zoom commands work on the selected graphics, so the hit has to be the whole selection
    // before any of them runs. Plain select is finished at this point and falls to the default
    // case.
    graphicView->clearSelection();
    graphicView->selectGraphic(graphic);
    if (!graphicDocument)
        return;
    switch (showOnCompletion) {
    case ShowOnCompletion::center:
        VLDDocumentZoomCommands(*graphicDocument).centerSelectedGraphics();
        break;
    case ShowOnCompletion::focus:
        VLDDocumentZoomCommands(*graphicDocument).focusSelectedGraphics();
        break;
    case ShowOnCompletion::zoom:
        VLDDocumentZoomCommands(*graphicDocument).zoomSelectedGraphics();
        break;
    default:
        break;
    }
}

void VLDFind::clearHighlights() {
    if (graphicController)
        graphicController->clearHighlights();
}

void VLDFind::setFindHighlightsFlag(bool possible) {
    if (graphicView)
        graphicView->setAnyFindHighlightsPossible(possible);
}

void VLDFind::closeSheet() {
    if (Face* shown = activeFace())
        shown->closeSheet();
}

// ---- Menu commands

void VLDFind::findNext() {
    // Kept from before the search, because the pass moves graphicIndex and the wrapped pass needs
    // to know where it began.
    const std::size_t start = graphicIndex;
    Ref<VLDHighlightRange> result;
    if (start != kNotFound) {
        grabFindText();
        syncFindStringsReset(false);
        clearHighlights();
        setFindHighlightsFlag(true);
        result = performForwardFindToIndex(graphics.size());
        if (!result && wrapAround) {
            graphicIndex = 0;
            stringIndex = 0;
            // The wrapped pass includes the starting graphic, whose earlier part has not been
            // searched yet. With five graphics and a start of 3, the first pass covers 3 and 4,
            // and the second covers 0 to 3.
            result = performForwardFindToIndex(std::min(start + 1, graphics.size()));
        }
    }
    completeWithVLDRange(result);
}

void VLDFind::findPrevious() {
    const std::size_t start = graphicIndex;
    Ref<VLDHighlightRange> result;
    if (start != kNotFound) {
        grabFindText();
        syncFindStringsReset(false);
        clearHighlights();
        setFindHighlightsFlag(true);
        result = performReverseFindToIndex(0);
        if (!result && wrapAround && !graphics.empty()) {
            // Wraps to the end of the last text and searches down to the starting graphic. With
            // five graphics and a start of 1, the second pass covers 4 down to 1.
            graphicIndex = graphics.size() - 1;
            stringIndex = texts.back().size();
            result = performReverseFindToIndex(start);
        }
    }
    completeWithVLDRange(result);
}

void VLDFind::findClearHighlights() {
    clearHighlights();
    setFindHighlightsFlag(false);
}

void VLDFind::findAllMenuAction() {
    clearHighlights();
    setFindHighlightsFlag(true);
    grabFindText();
    syncFindStringsReset(true);
    // One list of ranges per graphic, with the same index as graphics, which replaceAllMenuAction
    // relies on.
    foundAll.assign(graphics.size(), {});
    while (graphicIndex != kNotFound) {
        const Ref<VLDHighlightRange> hit = performForwardFindToIndex(graphics.size());
        // Without a hit the pass has already set graphicIndex to kNotFound, so continue leads
        // straight out of the loop.
        if (!hit || graphicIndex >= graphics.size())
            continue;
        if (VLDTextTarget* target = targetOf(*graphics[graphicIndex]))
            target->addHighlightRange(*hit);
        foundAll[graphicIndex].push_back(hit->range());
    }
    setFindHighlightsFlag(true);
}

void VLDFind::replaceMenuAction() {
    if (graphics.empty())
        return;
    grabFindText();
    if (graphicIndex >= graphics.size() || replaceHistoryList.empty())
        return;
    const Ref<VLDGraphic> graphic = graphics[graphicIndex];
    VLDTextTarget* target = targetOf(*graphic);
    if (!target)
        return;
    // The text may have been edited since the hit was found: replace only what still matches, and else
    // look for the pattern again from where the hit was instead of overwriting other text.
    const std::u16string now = target->textTarget().value_or(std::u16string());
    // The length is compared with what remains after the location, so the sum cannot overflow.
    // With lastFound {6, 3} and a text now 8 long, 3 is more than the remaining 2, and nothing is
    // replaced. search() is used because the folds belong to the snapshot and not to the live
    // text.
    const bool stillThere =
        lastFound.location != kNotFound && lastFound.length > 0 && lastFound.location <= now.size() &&
        lastFound.length <= now.size() - lastFound.location &&
        search(now, lastFound.location, lastFound.location + lastFound.length, false).location ==
            lastFound.location;
    if (!stillThere) {
        if (lastFound.location != kNotFound)
            stringIndex = std::min(lastFound.location, now.size());
        findNext();
        return;
    }
    target->replaceWithString(replaceHistoryList.front(), VLDRange(lastFound));
    if (graphicDocument && graphicDocument->undoManager())
        graphicDocument->undoManager()->setActionName(localizedAppString("Find/Replace"));
    clearHighlights();
}

void VLDFind::replaceAllMenuAction() {
    findAllMenuAction();
    platform::UndoManager* undo = graphicDocument ? graphicDocument->undoManager() : nullptr;
    if (!replaceHistoryList.empty()) {
        // The group makes all the replacements one undo step. Leaving the method before
        // endUndoGrouping would keep the group open.
        if (undo)
            undo->beginUndoGrouping();
        // Each hit as found, from the last to the first so earlier ranges stay valid: 'aa' over 'aaaa'
        // is two hits and gives two replacements, though their highlights join into one.
        for (std::size_t i = 0; i < graphics.size() && i < foundAll.size(); ++i) {
            VLDTextTarget* target = targetOf(*graphics[i]);
            if (!target)
                continue;
            for (auto hit = foundAll[i].rbegin(); hit != foundAll[i].rend(); ++hit)
                target->replaceWithString(replaceHistoryList.front(), VLDRange(*hit));
        }
        if (undo) {
            undo->setActionName(localizedAppString("Replace All"));
            undo->endUndoGrouping();
        }
    }
    clearHighlights();
}

void VLDFind::replaceAndFindNextMenuAction() {
    replaceMenuAction();
    findNext();
}

void VLDFind::replaceAndFindPreviousMenuAction() {
    replaceMenuAction();
    findPrevious();
}

// ---- Sheet buttons

void VLDFind::findButtonAction() {
    clearHighlights();
    setFindHighlightsFlag(true);
    grabFindText();
    // The reset starts at the first graphic, so this search covers the whole list and has no need
    // of wrapAround.
    syncFindStringsReset(true);
    completeWithVLDRange(performForwardFindToIndex(graphics.size()));
    closeSheet();
}

void VLDFind::nextButtonAction() {
    // findNext does not search from kNotFound. Rebuilding first moves such a position to the start
    // of the list, so the button can begin again.
    syncFindStringsReset(false);
    findNext();
    closeSheet();
}

void VLDFind::previousButtonAction() {
    syncFindStringsReset(false);
    if (graphics.empty()) {
        graphicIndex = kNotFound;
    } else {
        graphicIndex = graphics.size() - 1;
        stringIndex = texts.back().size();
    }
    // Without this the reverse pass would start before the old hit instead of at the end of the
    // last text, which was chosen just above.
    lastFound = {kNotFound, 0};
    findPrevious();
    closeSheet();
}

void VLDFind::replaceButtonAction() {
    replaceMenuAction();
    closeSheet();
}

void VLDFind::replaceAllButtonAction() {
    replaceAllMenuAction();
    closeSheet();
}

void VLDFind::findAllButtonAction() {
    findAllMenuAction();
    closeSheet();
}

void VLDFind::findCancelAction() {
    closeSheet();
}

void VLDFind::dontFindAction() {
    // Keeps both strings in the histories without searching, whereas Cancel leaves the histories
    // alone.
    grabFindText();
    closeSheet();
}

void VLDFind::setSharedFace(Face* value) {
    findSharedFaceSlot() = value;
}

// A face set on this sheet wins over the shared one. The result can be null, which callers have to
// test.
VLDFind::Face* VLDFind::activeFace() const {
    return face ? face : findSharedFaceSlot();
}
