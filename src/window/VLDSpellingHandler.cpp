/*
 * Checks the spelling, and optionally the grammar, of text held by graphics in a drawing. Texts
 * are copied into a list parallel to the graphics, and a walk moves through both, one issue per
 * step, highlighting it, zooming to it and reporting it to the spelling panel through hooks. The
 * walk's place is a graphic index plus separate spelling and grammar positions; an index of -1
 * means no walk. syncSpellingStrings has to fill the lists before a step can find anything.
 * Marking everything at once uses the same state but runs its own loops without stopping at each
 * issue.
 */
#include "window/VLDSpellingHandler.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentZoomCommands.h"
#include "foundation/HookSlot.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDHighlightRange.h"
#include "model/VLDTextTarget.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Alert.h"
#include "platform/AttributedString.h"
#include "platform/GrammarChecker.h"
#include "platform/Sound.h"
#include "platform/SpellChecker.h"
#include "platform/UndoManager.h"

#include <algorithm>

using platform::kNotFound;
using platform::Range;
using platform::Ref;

namespace {

// Empty until hooks are installed, so users of spellingPanelHooks test the result for null.
HookSlot<SpellingPanelHooks> installedPanelHooksSlot;

// An empty range counts as nothing found, just like kNotFound.
bool found(Range range) {
    return range.location != kNotFound && range.length > 0;
}

std::size_t endOf(Range range) {
    return range.location + range.length;
}

} // namespace

void installSpellingPanelHooks(SpellingPanelHooks* hooks) {
    installedPanelHooksSlot.install(hooks);
}

SpellingPanelHooks* spellingPanelHooks() {
    return installedPanelHooksSlot.installed();
}

// The tag identifies this handler's text to the spell checker: ignored words are stored under it,
// and the destructor closes it.
VLDSpellingHandler::VLDSpellingHandler(VLDDocumentWindowController* controller, VLDDocument* document,
                                       VLDDocumentView* view)
    : graphicController(controller), graphicDocument(document), graphicView(view),
      tag(platform::SpellChecker::uniqueSpellDocumentTag()) {}

VLDSpellingHandler::~VLDSpellingHandler() {
    platform::SpellChecker::closeSpellDocumentWithTag(tag);
}

// Cuts the links to the window's objects. The methods here test these pointers before use, so a
// handler that outlives them finds no candidates and skips redrawing and zooming.
void VLDSpellingHandler::cleanControllerTriad() {
    graphicController = nullptr;
    graphicDocument = nullptr;
    graphicView = nullptr;
}

// ---- Counters and ignored words

void VLDSpellingHandler::setAndUpdateWordsTotal(std::int64_t count) {
    total = count;
    syncSpellingAccessoryView();
}

void VLDSpellingHandler::setAndUpdateWordsChecked(std::int64_t count) {
    checked = count;
    syncSpellingAccessoryView();
}

void VLDSpellingHandler::setAndUpdateIssuesFound(std::int64_t count) {
    issues = count;
    syncSpellingAccessoryView();
}

std::vector<std::u16string> VLDSpellingHandler::ignoredSpellingWords() const {
    return platform::SpellChecker::ignoredWordsInSpellDocumentWithTag(tag);
}

// The words are sorted first, so the order handed over doesn't depend on the caller.
void VLDSpellingHandler::setIgnoredSpellingWords(std::vector<std::u16string> words) {
    std::sort(words.begin(), words.end());
    platform::SpellChecker::setIgnoredWords(std::move(words), tag);
}

// Nothing is sent while the panel is hidden; the counts stay in the members and go out with a
// later sync.
void VLDSpellingHandler::syncSpellingAccessoryView() const {
    if (SpellingPanelHooks* hooks = spellingPanelHooks(); hooks && hooks->spellingPanelVisible())
        hooks->setSpellingCounters(issues, checked, total);
}

// A negative count means the number is unknown, and that sticks: once checked is -1, adding 12
// leaves it at -1 until the counter is set again. The panel isn't told here, so callers sync
// afterwards.
void VLDSpellingHandler::addWordsChecked(std::int64_t count) {
    checked = count < 0 || checked < 0 ? -1 : checked + count;
}

// ---- Candidates and the walk

bool VLDSpellingHandler::anyTextInGraphics(const std::vector<Ref<VLDGraphic>>& candidates) const {
    return std::any_of(candidates.begin(), candidates.end(),
                       [](const Ref<VLDGraphic>& graphic) { return graphic && graphic->hasTextTarget(); });
}

std::vector<Ref<VLDGraphic>> VLDSpellingHandler::documentCandidates() const {
    return graphicDocument ? graphicDocument->layerGraphics().graphicsForSelectionCheckIncludeGuides(false)
                           : std::vector<Ref<VLDGraphic>>();
}

// Returns a copy of the selection as a list of its own, so a later change to the selection doesn't
// alter what was gathered.
std::vector<Ref<VLDGraphic>> VLDSpellingHandler::selectionCandidates() const {
    if (!graphicView)
        return {};
    return {graphicView->selectedGraphics().begin(), graphicView->selectedGraphics().end()};
}

bool VLDSpellingHandler::anyTextInSelections() const {
    return anyTextInGraphics(selectionCandidates());
}

bool VLDSpellingHandler::anyTextInDocument() const {
    return anyTextInGraphics(documentCandidates());
}

// Ends a walk by setting the indexes to -1 and zeroes the counters. anyFound and the issue count
// go as well, so a caller that still needs them must save them first, as markAllMisspellings does.
void VLDSpellingHandler::clearStringsMemory() {
    graphics.clear();
    strings.clear();
    graphicCheckIndex = -1;
    spellIndex = -1;
    grammarIndex = -1;
    misspelled = {0, 0};
    anyFound = false;
    setAndUpdateIssuesFound(0);
    setAndUpdateWordsChecked(0);
    setAndUpdateWordsTotal(0);
}

// Appends to the lists without clearing them, so callers start from empty lists. A graphic whose
// text is an empty string is kept; the walk steps over it.
std::int64_t VLDSpellingHandler::collect(const std::vector<Ref<VLDGraphic>>& candidates) {
    std::int64_t words = 0;
    for (const Ref<VLDGraphic>& graphic : candidates) {
        if (!graphic || !graphic->hasTextTarget())
            continue;
        VLDTextTarget* target = graphic->textTargetInterface();
        std::optional<std::u16string> text = target ? target->textTarget() : std::nullopt;
        // A graphic without text stays out, so the two lists stay parallel.
        if (!text)
            continue;
        // Counted before the move below, which takes the text away.
        words += platform::SpellChecker::countWordsInString(*text);
        graphics.push_back(graphic);
        strings.push_back(std::move(*text));
    }
    return words;
}

// Puts the walk at the start of the first graphic, so the lists must not be empty. The empty range
// at 0 makes the first forward step begin at position 0, and a stepBackGraphic of -1 means there
// is no place to repeat from.
void VLDSpellingHandler::startWalk() {
    deferred = nullptr;
    graphicCheckIndex = 0;
    spellIndex = 0;
    grammarIndex = 0;
    misspelled = {0, 0};
    stepBackGraphic = -1;
    stepBackString = 0;
    anyFound = false;
}

// Reads the texts afresh from the selection or the whole document, depending on checkingAll, so
// that flag has to be set first. When nothing has text the index stays at -1, which callers notice
// as not walking.
void VLDSpellingHandler::syncSpellingStrings() {
    const std::vector<Ref<VLDGraphic>> candidates =
        checkingAll ? documentCandidates() : selectionCandidates();
    clearStringsMemory();
    setAndUpdateWordsTotal(collect(candidates));
    if (!graphics.empty())
        startWalk();
}

VLDGraphic* VLDSpellingHandler::currentGraphic() const {
    if (graphicCheckIndex < 0 || static_cast<std::size_t>(graphicCheckIndex) >= graphics.size())
        return nullptr;
    return graphics[static_cast<std::size_t>(graphicCheckIndex)].get();
}

// Returns a reference into strings, so replacing that entry changes what the caller sees through
// it. The static empty string lets the method return a valid reference when no walk is on.
const std::u16string& VLDSpellingHandler::currentText() const {
    static const std::u16string none;
    if (graphicCheckIndex < 0 || static_cast<std::size_t>(graphicCheckIndex) >= strings.size())
        return none;
    return strings[static_cast<std::size_t>(graphicCheckIndex)];
}

// Without installed hooks grammar counts as off, and the walk checks spelling alone.
bool VLDSpellingHandler::checkGrammarOn() const {
    const SpellingPanelHooks* hooks = spellingPanelHooks();
    return hooks && hooks->checkGrammar();
}

// ---- Highlights

void VLDSpellingHandler::clearCurrentSpellingHighlight() {
    VLDGraphic* graphic = currentGraphic();
    if (!graphic)
        return;
    if (VLDTextTarget* target = graphic->textTargetInterface())
        target->clearSpellSelectedRange(misspelled);
    if (graphicView)
        graphicView->invalidateGraphic(*graphic);
}

void VLDSpellingHandler::addTargetSpellingRange(Range range) {
    VLDGraphic* graphic = currentGraphic();
    if (!graphic)
        return;
    if (VLDTextTarget* target = graphic->textTargetInterface())
        target->addHighlightRange(*VLDHighlightRange::makeSpellingHighlightFromRange(range));
    if (graphicView)
        graphicView->invalidateGraphic(*graphic);
}

void VLDSpellingHandler::clearAllMissspellingHighlights() {
    if (graphicController)
        graphicController->clearHighlights();
}

// misspelled must already hold the new range, because that is what gets highlighted.
void VLDSpellingHandler::informTargetOfMisspelling() {
    setAndUpdateIssuesFound(issues + 1);
    addTargetSpellingRange(misspelled);
}

// One sentence counts as one issue however many details it has: three details add three highlights
// but raise the count by 1.
void VLDSpellingHandler::informTargetOfGrammarIssue(const std::vector<Range>* details) {
    VLDGraphic* graphic = currentGraphic();
    if (!details || !graphic)
        return;
    setAndUpdateIssuesFound(issues + 1);
    // The grammar checker gives each detail's range in the whole text.
    if (VLDTextTarget* target = graphic->textTargetInterface())
        for (const Range detail : *details)
            target->addHighlightRange(*VLDHighlightRange::makeGrammarHighlightFromRange(detail));
    if (graphicView)
        graphicView->invalidateGraphic(*graphic);
}

// ---- Alerts

void VLDSpellingHandler::showSpellingDoneWithMessage(const std::string& informative) {
    // In a repeated check that again found nothing, the user has already seen the result, so the
    // flag is dropped and no alert appears.
    if (recheck && !anyFound) {
        recheck = false;
        return;
    }
    SpellingPanelHooks* hooks = spellingPanelHooks();
    if (hooks)
        hooks->updateSpellingPanelWithMisspelledWord(std::u16string());
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString(kCompleteText));
    alert->setInformativeText(localizedAppString(informative));
    alert->addButtonWithTitle(localizedAppString("OK"));
    alert->addButtonWithTitle(localizedAppString("Check Again"));
    // Set before the alert so that the repeated walk can tell it is a repeat; any answer other
    // than Check Again clears it below.
    recheck = true;
    // checkSpelling compares this count before and after a step to learn whether the step already
    // announced the end.
    ++completionsShown;
    if (alert->runModal() != platform::kAlertSecondButtonReturn) {
        if (hooks && !hooks->showingSpellingPanel())
            hooks->closeSpellingPanel();
        recheck = false;
        return;
    }
    // Check Again, once the step that ended the walk has unwound.
    if (stepDepth > 0)
        pendingRecheck = true;
    else
        checkAgain();
}

// Old highlights are removed and the texts read again before walking, because the positions in the
// earlier copies may no longer fit what the graphics hold. A first issue found clears recheck, so
// the end of that walk is announced as usual.
void VLDSpellingHandler::checkAgain() {
    // A re-check that finds nothing again ends without a second alert: recheck stays set.
    SpellingPanelHooks* hooks = spellingPanelHooks();
    clearAllMissspellingHighlights();
    syncSpellingStrings();
    if (hooks)
        hooks->updateSpellingPanelWithMisspelledWord(std::u16string());
    runSpellingCheckAdvance(true);
    if (!walking() && hooks && !hooks->showingSpellingPanel())
        hooks->closeSpellingPanel();
}

// spellIndex still holds the position where the last check started, not the end of the word.
// Saving it lets Repeat Check find the same word again: if the search began at 20 and found a word
// at 31, the repeat begins at 20.
void VLDSpellingHandler::alertUserCorrectedWordSameAsBadWordWithMessage(const std::u16string& word) {
    stepBackGraphic = graphicCheckIndex;
    stepBackString = spellIndex;
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("Alert: Correcting With Same Spelling"));
    // The word is put in after the text is localised, never read as a format.
    std::string informative = localizedAppString(
        "You have corrected ---%@--- with the same spelling? Is this OK, or should the spell check be "
        "REPEATED?  You need to select a spelling from the list or click Ignore to accept a spelling.");
    if (const std::size_t at = informative.find("%@"); at != std::string::npos)
        informative.replace(at, 2, platform::utf8FromUtf16(word));
    alert->setInformativeText(std::move(informative));
    alert->addButtonWithTitle(localizedAppString("Repeat Check"));
    alert->addButtonWithTitle(localizedAppString("OK"));
    if (alert->runModal() == platform::kAlertFirstButtonReturn)
        runSpellingCheckAdvance(false);
}

// ---- Walking

void VLDSpellingHandler::focusGraphicViewOnMisspelling() {
    VLDGraphic* graphic = currentGraphic();
    if (!graphic || !graphicDocument)
        return;
    const platform::Rect bounds = graphic->hiddenBounds();
    if (bounds.size.width > 1e-6 || bounds.size.height > 1e-6)
        VLDDocumentZoomCommands(*graphicDocument)
            .zoomToSize(bounds.size, bounds.origin.x + bounds.size.width / 2,
                        bounds.origin.y + bounds.size.height / 2);
}

void VLDSpellingHandler::pullupSpellingPanel() {
    if (SpellingPanelHooks* hooks = spellingPanelHooks())
        hooks->orderFrontSpellingPanel();
}

// Moves to the start of the next graphic and drops the ranges that belonged to the last one. Past
// the last graphic it ends the walk and may run the completion alert, so callers test walking()
// before they go on. With three graphics, index 2 becomes 3 and then -1.
void VLDSpellingHandler::bumpToNextGraphic() {
    ++graphicCheckIndex;
    spellIndex = 0;
    if (checkGrammarOn())
        grammarIndex = 0;
    misspelled = {0, 0};
    grammarRange = {0, 0};
    if (static_cast<std::size_t>(graphicCheckIndex) >= graphics.size()) {
        graphicCheckIndex = -1;
        spellIndex = -1;
        // A repeated walk that reaches this point with recheck still set found nothing, and it
        // ends quietly.
        if (recheck)
            recheck = false;
        else
            showSpellingDoneWithMessage(anyFound ? kCompleteText : kNothingFoundText);
    }
}

Range VLDSpellingHandler::checkCurrentSpelling() {
    const platform::SpellChecker* checker = platform::SpellChecker::sharedSpellChecker();
    const std::u16string& text = currentText();
    const auto from = static_cast<std::size_t>(std::max<std::int64_t>(spellIndex, 0));
    std::int64_t count = 0;
    Range result{kNotFound, 0};
    // Only the text from the current position on is searched. Without a checker nothing is found,
    // but the words are still counted; the min keeps substr from throwing when the position lies
    // past the end.
    if (checker)
        result = checker->checkSpellingOfString(text, from, tag, &count);
    else
        count = platform::SpellChecker::countWordsInString(
            std::u16string_view(text).substr(std::min(from, text.size())));
    addWordsChecked(count);
    return result;
}

// The completion alert can come up deep inside a step, and starting a new walk there would refill
// the lists under the running loop. Check Again therefore only sets pendingRecheck, and the
// outermost call starts the walk once its own step has returned.
void VLDSpellingHandler::runSpellingCheckAdvance(bool forward) {
    ++stepDepth;
    spellingStep(forward);
    --stepDepth;
    if (stepDepth == 0 && pendingRecheck) {
        pendingRecheck = false;
        checkAgain();
    }
}

void VLDSpellingHandler::spellingStep(bool forward) {
    if (graphicView)
        graphicView->setAnySpellHighlightsPossible(true);
    // With grammar on, the combined walk does the whole step, since it has to weigh both kinds of
    // issue against each other.
    if (checkGrammarOn()) {
        runSpellingAndGrammarCheckAdvance(forward);
        return;
    }
    if (forward) {
        if (!walking())
            return;
        // Continues behind the word shown last. A word at 10 with length 5 makes the search go on
        // at 15; after changeSpelling the length is that of the replacement.
        spellIndex = static_cast<std::int64_t>(endOf(misspelled));
    } else {
        // A step back needs a place saved by alertUserCorrectedWordSameAsBadWordWithMessage that
        // still lies within the list.
        if (stepBackGraphic < 0 || static_cast<std::size_t>(stepBackGraphic) >= graphics.size())
            return;
        graphicCheckIndex = stepBackGraphic;
        spellIndex = stepBackString;
    }
    if (static_cast<std::size_t>(spellIndex) >= currentLength())
        bumpToNextGraphic();
    while (walking()) {
        // Steps over empty texts, where position 0 is already the end.
        if (static_cast<std::size_t>(std::max<std::int64_t>(spellIndex, 0)) >= currentLength()) {
            bumpToNextGraphic();
            continue;
        }
        misspelled = checkCurrentSpelling();
        syncSpellingAccessoryView();
        if (found(misspelled)) {
            if (SpellingPanelHooks* hooks = spellingPanelHooks())
                hooks->updateSpellingPanelWithMisspelledWord(
                    currentText().substr(misspelled.location, misspelled.length));
            informTargetOfMisspelling();
            focusGraphicViewOnMisspelling();
            anyFound = true;
            recheck = false;
            return;
        }
        // The search covered the rest of this text, so the walk goes to the next graphic.
        bumpToNextGraphic();
    }
}

// Gives an empty string for a missing detail or one that starts past the text, and cuts a detail
// that runs over the end.
std::u16string VLDSpellingHandler::detailText(std::size_t index) const {
    if (!grammarDetails || index >= grammarDetails->size())
        return {};
    const Range detail = (*grammarDetails)[index];
    const std::u16string& text = currentText();
    if (detail.location >= text.size())
        return {};
    return text.substr(detail.location, std::min(detail.length, text.size() - detail.location));
}

// Needs grammarRange and nextDetailIndex to be set already. Despite its name, that index is the
// detail being shown now, which is also the one changeSpelling replaces.
void VLDSpellingHandler::showGrammarDetail() {
    SpellingPanelHooks* hooks = spellingPanelHooks();
    const std::u16string& text = currentText();
    if (!hooks || grammarRange.location >= text.size())
        return;
    hooks->updateSpellingPanelWithGrammarString(text.substr(grammarRange.location, grammarRange.length),
                                                detailText(static_cast<std::size_t>(nextDetailIndex)));
}

// Spelling and grammar each keep their own position in the current text, and a step reports
// whichever issue comes first. The details of a reported sentence are shown one per step before
// any new checking is done.
void VLDSpellingHandler::runSpellingAndGrammarCheckAdvance(bool forward) {
    if (!forward && stepBackGraphic >= 0 && static_cast<std::size_t>(stepBackGraphic) < graphics.size()) {
        graphicCheckIndex = stepBackGraphic;
        spellIndex = stepBackString;
    }
    const platform::GrammarChecker* grammar = platform::GrammarChecker::sharedGrammarChecker();
    while (walking()) {
        const std::size_t length = currentLength();
        if (grammarDetails) {
            // With two details, the step that finds the sentence shows detail 0 and the next step
            // shows detail 1. The one after reaches index 2, drops the details and moves
            // grammarIndex behind the sentence.
            ++nextDetailIndex;
            if (static_cast<std::size_t>(nextDetailIndex) < grammarDetails->size()) {
                showGrammarDetail();
                return;
            }
            grammarDetails.reset();
            nextDetailIndex = -1;
            grammarIndex = static_cast<std::int64_t>(endOf(grammarRange));
        } else if (grammarIndex < 0) {
            grammarIndex = 0;
        }
        // After a grammar issue misspelled is kNotFound, so spellIndex stays put and the
        // misspelling passed over then is found again. A repeat doesn't advance either, or it
        // would skip the word it is meant to show.
        if (forward && misspelled.location != kNotFound)
            spellIndex = static_cast<std::int64_t>(endOf(misspelled));
        // A graphic is finished only when both positions have reached its end.
        if (static_cast<std::size_t>(std::max<std::int64_t>(spellIndex, 0)) >= length &&
            static_cast<std::size_t>(grammarIndex) >= length) {
            bumpToNextGraphic();
            if (!walking())
                return;
            continue;
        }
        std::vector<Range> details;
        if (static_cast<std::size_t>(grammarIndex) < length) {
            const Range sentence =
                grammar ? grammar->checkGrammarOfString(currentText(), static_cast<std::size_t>(grammarIndex),
                                                        &details)
                        : Range{kNotFound, 0};
            if (!found(sentence)) {
                // Moving to the end keeps later steps from searching this text for grammar again.
                // The details are cleared because an empty list is what means no grammar issue
                // below.
                grammarIndex = static_cast<std::int64_t>(length);
                details.clear();
            } else {
                grammarRange = sentence;
            }
        }
        if (spellIndex >= 0 && static_cast<std::size_t>(spellIndex) < length) {
            misspelled = checkCurrentSpelling();
            // Likewise, spelling is done for this text while grammar issues may still follow in
            // it.
            if (misspelled.location == kNotFound)
                spellIndex = static_cast<std::int64_t>(length);
        } else {
            // Nothing checked: no misspelling of an earlier step is reported again.
            misspelled = {kNotFound, 0};
        }
        bool spelling = found(misspelled);
        bool grammarIssue = !details.empty();
        if (!spelling && !grammarIssue) {
            bumpToNextGraphic();
            syncSpellingAccessoryView();
            continue;
        }
        anyFound = true;
        recheck = false;
        if (spelling && grammarIssue) {
            // For a sentence ending at 30, a misspelling at 12 is reported before the sentence's
            // grammar, and one at 40 after it. Fixing words first means the sentence is judged
            // again with the corrected text.
            if (misspelled.location < endOf(grammarRange))
                grammarIssue = false;
            else
                spelling = false;
        }
        if (spelling) {
            // The sentence is found again later, from the same grammar position.
            grammarDetails.reset();
            nextDetailIndex = -1;
            syncSpellingAccessoryView();
            if (SpellingPanelHooks* hooks = spellingPanelHooks())
                hooks->updateSpellingPanelWithMisspelledWord(
                    currentText().substr(misspelled.location, misspelled.length));
            informTargetOfMisspelling();
            focusGraphicViewOnMisspelling();
            return;
        }
        // The misspelling is forgotten, so the next step checks spelling from the same place again.
        misspelled = {kNotFound, 0};
        // The details and the index are stored before the calls below, because showGrammarDetail
        // reads them from the members.
        grammarDetails = std::move(details);
        nextDetailIndex = 0;
        informTargetOfGrammarIssue(&*grammarDetails);
        focusGraphicViewOnMisspelling();
        showGrammarDetail();
        return;
    }
}

// Highlights every issue in one go, in two passes: grammar first if it is on, then spelling. The
// loops advance the graphic index themselves instead of calling bumpToNextGraphic, which would
// bring up the completion alert with its Check Again button.
void VLDSpellingHandler::markAllMisspellings() {
    anyFound = false;
    if (graphicView)
        graphicView->setAnySpellHighlightsPossible(true);
    syncSpellingStrings();
    const platform::GrammarChecker* grammar = platform::GrammarChecker::sharedGrammarChecker();
    if (checkGrammarOn() && grammar) {
        while (walking()) {
            const std::size_t length = currentLength();
            std::vector<Range> details;
            const Range sentence =
                static_cast<std::size_t>(std::max<std::int64_t>(grammarIndex, 0)) < length
                    ? grammar->checkGrammarOfString(
                          currentText(), static_cast<std::size_t>(std::max<std::int64_t>(grammarIndex, 0)),
                          &details)
                    : Range{kNotFound, 0};
            grammarRange = sentence;
            // The sentence has to end beyond the current position. Otherwise grammarIndex wouldn't
            // grow and the loop would check the same place forever.
            if (found(sentence) && !details.empty() &&
                endOf(sentence) > static_cast<std::size_t>(grammarIndex)) {
                informTargetOfGrammarIssue(&details);
                anyFound = true;
                recheck = false;
                grammarIndex = static_cast<std::int64_t>(endOf(sentence));
                if (static_cast<std::size_t>(grammarIndex) < length)
                    continue;
            }
            ++graphicCheckIndex;
            grammarIndex = 0;
            if (static_cast<std::size_t>(graphicCheckIndex) >= graphics.size())
                graphicCheckIndex = -1;
        }
        // The second pass needs the walk back at the first graphic, but syncing also zeroes the
        // issue count and anyFound. Both are restored, so 2 grammar issues and 3 misspellings add
        // up to 5.
        const std::int64_t keptIssues = issues;
        const bool keptFound = anyFound;
        syncSpellingStrings();
        anyFound = keptFound;
        setAndUpdateIssuesFound(keptIssues);
    }
    while (walking()) {
        if (static_cast<std::size_t>(spellIndex) < currentLength()) {
            misspelled = checkCurrentSpelling();
            syncSpellingAccessoryView();
        } else {
            misspelled = {kNotFound, 0};
        }
        if (found(misspelled)) {
            informTargetOfMisspelling();
            anyFound = true;
            recheck = false;
            // Continues behind the word in the same text; once that reaches the end, the loop
            // falls through to the next graphic.
            spellIndex = static_cast<std::int64_t>(endOf(misspelled));
            if (static_cast<std::size_t>(spellIndex) < currentLength())
                continue;
        }
        ++graphicCheckIndex;
        spellIndex = 0;
        if (static_cast<std::size_t>(graphicCheckIndex) >= graphics.size()) {
            graphicCheckIndex = -1;
            spellIndex = -1;
        }
    }
    // With issues found, the highlights are the answer and no alert is needed.
    if (anyFound)
        return;
    SpellingPanelHooks* hooks = spellingPanelHooks();
    if (hooks)
        hooks->updateSpellingPanelWithMisspelledWord(std::u16string());
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString(kCompleteText));
    alert->setInformativeText(localizedAppString(kNothingFoundText));
    alert->addButtonWithTitle(localizedAppString("OK"));
    alert->runModal();
    if (hooks && !hooks->showingSpellingPanel())
        hooks->closeSpellingPanel();
    recheck = false;
}

// ---- Commands

void VLDSpellingHandler::ignoreSpelling(const std::u16string& word) {
    if (!walking()) {
        SpellingPanelHooks* hooks = spellingPanelHooks();
        if (SpellingPanelHooks::DeferredTextView* view = hooks ? hooks->annotationPanelTextView() : nullptr) {
            deferred = view;
            view->ignoreSpelling(word);
        }
        return;
    }
    clearCurrentSpellingHighlight();
    platform::SpellChecker::ignoreWord(word, tag);
}

// Replaces the grammar detail on show, or else the current misspelling, in the graphic's own text.
// The cached copy is then read back from the target, because the positions of the next step refer
// to that copy.
void VLDSpellingHandler::changeSpelling(const std::u16string& word) {
    if (!walking()) {
        SpellingPanelHooks* hooks = spellingPanelHooks();
        if (SpellingPanelHooks::DeferredTextView* view = hooks ? hooks->annotationPanelTextView() : nullptr) {
            deferred = view;
            view->changeSpelling(word);
        }
        return;
    }
    recheck = false;
    VLDGraphic* graphic = currentGraphic();
    VLDTextTarget* target = graphic ? graphic->textTargetInterface() : nullptr;
    if (!target)
        return;
    const std::u16string& text = currentText();
    // While a grammar detail is showing it takes precedence, as misspelled holds no range then.
    if (grammarDetails && nextDetailIndex >= 0 &&
        static_cast<std::size_t>(nextDetailIndex) < grammarDetails->size()) {
        const Range detail = (*grammarDetails)[static_cast<std::size_t>(nextDetailIndex)];
        target->clearSpellSelectedRange(detail);
        target->replaceWithString(word, VLDRange(detail));
        strings[static_cast<std::size_t>(graphicCheckIndex)] =
            target->textTarget().value_or(std::u16string());
    } else {
        // The range is tested against the cached text first, since compare throws if its start
        // lies past the end.
        if (!found(misspelled) || endOf(misspelled) > text.size())
            return;
        // Choosing the word that is already there changes nothing in the text; the user is asked
        // whether to repeat the check instead.
        if (text.compare(misspelled.location, misspelled.length, word) == 0) {
            alertUserCorrectedWordSameAsBadWordWithMessage(word);
            return;
        }
        // The highlight goes first, while misspelled still describes the old text.
        clearCurrentSpellingHighlight();
        target->replaceWithString(word, VLDRange(misspelled));
        strings[static_cast<std::size_t>(graphicCheckIndex)] =
            target->textTarget().value_or(std::u16string());
        // Lets the next step resume right behind the replacement. A word of 5 at position 10
        // replaced by one of 8 continues at 18, not at 15 inside the new word.
        misspelled.length = word.size();
    }
    if (graphicView)
        graphicView->invalidateGraphic(*graphic);
    if (graphicDocument && graphicDocument->undoManager())
        graphicDocument->undoManager()->setActionName(localizedAppString("Change Spelling"));
}

// Forgetting the deferred text view first sends the check to the drawing rather than to the
// annotation panel.
void VLDSpellingHandler::showGuessPanel(Sender sender) {
    deferred = nullptr;
    pullupSpellingPanel();
    checkSpelling(sender);
}

// Walks the selected graphics from the start. checkingAll is set before the sync, which reads it
// to choose the graphics.
void VLDSpellingHandler::spellingSelectionAction() {
    deferred = nullptr;
    clearAllMissspellingHighlights();
    checkingAll = false;
    pullupSpellingPanel();
    syncSpellingStrings();
    // A walk that ends on its own has said so; one with nothing to check says so in its own words.
    const bool nothingToCheck = !walking();
    runSpellingCheckAdvance(true);
    if (nothingToCheck)
        showSpellingDoneWithMessage(kNothingFoundText);
}

void VLDSpellingHandler::spellingDocumentAction() {
    deferred = nullptr;
    clearAllMissspellingHighlights();
    checkingAll = true;
    pullupSpellingPanel();
    syncSpellingStrings();
    // Taken before the step, because a walk may also end during the step, and that case brings its
    // own message.
    const bool nothingToCheck = !walking();
    runSpellingCheckAdvance(true);
    if (nothingToCheck)
        showSpellingDoneWithMessage(kCompleteText);
}

// Marks the whole document without bringing the panel to the front or stopping at each issue.
void VLDSpellingHandler::checkSpellingDocumentAction() {
    checkingAll = true;
    deferred = nullptr;
    clearAllMissspellingHighlights();
    markAllMisspellings();
}

void VLDSpellingHandler::spellClearHighlights() {
    clearAllMissspellingHighlights();
    clearStringsMemory();
}

// The spell checker as sender starts a walk if needed and takes a step. Any other sender goes
// first to a deferred text view, then to a walk in progress. What remains marks all issues at
// once.
void VLDSpellingHandler::checkSpelling(Sender sender) {
    if (sender == Sender::spellChecker) {
        if (!walking()) {
            clearStringsMemory();
            // The selection is tried first; if it holds no text, the lists are still empty and the
            // whole document is collected into them. The beep tells the user that neither has any
            // text.
            std::int64_t words = collect(selectionCandidates());
            if (graphics.empty()) {
                checkingAll = true;
                words = collect(documentCandidates());
            }
            setAndUpdateWordsTotal(words);
            if (graphics.empty()) {
                platform::Sound::beep();
                return;
            }
            startWalk();
        }
        runSpellingCheckAdvance(true);
        return;
    }
    if (sender == Sender::other && deferred) {
        deferred->checkSpelling();
        return;
    }
    deferred = nullptr;
    if (sender == Sender::other && walking()) {
        const std::int64_t shownBefore = completionsShown;
        runSpellingCheckAdvance(true);
        // An unchanged count means the walk ended during this step without an alert, so the end of
        // a document check is announced here.
        if (!walking() && checkingAll && completionsShown == shownBefore)
            showSpellingDoneWithMessage(kCompleteText);
        return;
    }
    // The menu's Check Document Now: the selection, or the whole drawing when nothing is selected.
    checkingAll = graphicView && graphicView->selectedGraphics().empty();
    clearAllMissspellingHighlights();
    markAllMisspellings();
}

// Drops the walk and empties the panel's word field, but leaves highlights in the graphics;
// spellClearHighlights removes those.
void VLDSpellingHandler::resetSpellingStates() {
    clearStringsMemory();
    syncSpellingAccessoryView();
    if (SpellingPanelHooks* hooks = spellingPanelHooks())
        hooks->setWordFieldStringValue(std::u16string());
}
