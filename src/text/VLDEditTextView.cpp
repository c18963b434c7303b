/*
 * Lets the user edit a text area in place and keeps three things in step: the storage being typed
 * into, the area's own contents, and the undo stack. Typed text passes through insertTextWith,
 * which changes the storage and then hands the area a snapshot. Deletions, new paragraphs and most
 * pastes run inside runUndoableChange, while font, script and baseline changes edit a copy of the
 * text and swap it into the area. Overlines and tab sets are moved along with each replaced span.
 * Two timers put work off: one marks a burst of typing, the other restores a selection after undo.
 * Spelling marks live in the area and are turned into display attributes at each draw.
 */
#include "text/VLDEditTextView.h"

#include "text/TextCommandHooks.h"
#include "text/TextEditingHooks.h"
#include "text/TextPasteboardTypes.h"
#include "text/TextRunEditing.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDFontExt.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaBoxChanges.h"
#include "text/VLDTextAreaOverlines.h"
#include "text/VLDTextAreaTabSets.h"

#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/VLDHighlightRange.h"
#include "text/VLDTextEdit.h"

#include "platform/AffineTransform.h"
#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/FontPanel.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/RichText.h"
#include "platform/RunLoop.h"
#include "platform/Sound.h"
#include "platform/SpellChecker.h"
#include "platform/TextContainer.h"
#include "platform/TextStorage.h"
#include "platform/Timer.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using platform::AttributedString;
using platform::Range;
using platform::Rect;
using platform::Ref;

namespace {

// The hold-off level of an edit: attribute and size syncing both wait.
constexpr std::int64_t kEditHoldOffLevel = 3;

// A spacing accent, or a base letter, and the composed letters that replace it when typed right after it.
struct Composition {
    char16_t typed;
    std::u16string_view composed;
};

// The second character must already be composed: an acute accent followed by é leaves é alone,
// while an acute accent followed by a plain e replaces nothing.
constexpr std::array<Composition, 5> kSpacingAccents{{
    {u'\u00B4', u"áéíóúÁÉÍÓÚ"},
    {u'\u00A8', u"äëïöüÿÄËÏÖÜŸ"},
    {u'\u0060', u"àèìòùÀÈÌÒÙ"},
    {u'\u02C6', u"âêîôûÂÊÎÔÛ"},
    {u'\u02DC', u"ñãõÃÑÕ"},
}};

// An o followed by ø becomes ø; an o followed by é keeps both, because é is not among the forms of
// o.
constexpr std::array<Composition, 22> kBaseLetters{{
    {u'A', u"ÀÁÂÃÄÅÆĀ"}, {u'C', u"ÇĆČ"},      {u'E', u"ÈÉÊËĒĖĘ"},  {u'I', u"ÌÍÎÏĪĮ"},  {u'L', u"Ł"},
    {u'N', u"ÑŃ"},       {u'O', u"ÒÓÔÕÖØŌŒ"}, {u'S', u"ŚŠ"},       {u'U', u"ÙÚÛÜŪ"},   {u'Y', u"Ÿ"},
    {u'Z', u"ŹŻŽ"},      {u'a', u"àáâãäåæā"}, {u'c', u"çćč"},      {u'e', u"èéêëēėę"}, {u'i', u"ìíîïīį"},
    {u'l', u"ł"},        {u'n', u"ñń"},       {u'o', u"òóôõöøōœ"}, {u's', u"ßśš"},     {u'u', u"ùúûüū"},
    {u'y', u"ÿ"},        {u'z', u"źżž"},
}};

// Where typed stands in table, or null.
const Composition* findComposition(const auto& table, char16_t typed) {
    // The tables live as long as the program, so the pointer handed back stays valid. Rows may
    // stand in any order, as the search is linear.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [typed](const Composition& row) { return row.typed == typed; });
    return found == table.end() ? nullptr : &*found;
}

// Whether arriving replaces before: an accent followed by a letter it composes, or (when before is no
// accent) a base letter followed by one of its composed forms.
bool replacesPreviousCharacter(char16_t before, char16_t arriving) {
    // A row for an accent settles the matter at once; the base letters are not consulted even when
    // the arriving letter is not in that row.
    if (const Composition* accent = findComposition(kSpacingAccents, before))
        return accent->composed.find(arriving) != std::u16string_view::npos;
    const Composition* base = findComposition(kBaseLetters, before);
    return base && base->composed.find(arriving) != std::u16string_view::npos;
}

// Whether font shows text; the characters that lay text out (tabs, line and paragraph ends) need no glyph.
bool typingFontShows(const platform::Font& font, std::u16string_view text) {
    return VLDFontExt::allCharactersContained(font, text, platform::makeRange(0, text.size()));
}

// Takes a snapshot of the text, so that the area and the undo steps hold contents that later
// typing in the storage does not alter.
Ref<const AttributedString> copyOfStorage(const platform::TextStorage& storage) {
    return storage.contents()->attributedSubstringFromRange(platform::makeRange(0, storage.length()));
}

} // namespace

VLDEditTextView::VLDEditTextView() : TextView(platform::makeRect(0, 0, kInitialSide, kInitialSide)) {
    border = platform::Color::darkGray();
}

// Both timers call back through a bare pointer to the editor, so they have to be stopped before it
// goes.
VLDEditTextView::~VLDEditTextView() {
    if (holdOffTimer)
        holdOffTimer->invalidate();
    if (sneakBackTimer)
        sneakBackTimer->invalidate();
}

// A null colour brings back the dark grey default, so border is not left null.
void VLDEditTextView::setBorderColor(Ref<const platform::Color> color) {
    border = color ? std::move(color) : platform::Color::darkGray();
}

void VLDEditTextView::setEditTextStorage(Ref<platform::TextStorage> storage) {
    // Typing into another text, or the same one edited again, starts a step of its own.
    typingBurstCaret.reset();
    // The base view is given the member, since the parameter has been moved from.
    editStorage = std::move(storage);
    setTextStorage(editStorage);
}

// Null while there is no area or the area is in no document; callers test for it and then simply
// record no step.
platform::UndoManager* VLDEditTextView::undoManager() const {
    const GraphicDocument* document = area ? area->graphicDocument() : nullptr;
    return document ? document->undoManager() : nullptr;
}

// Without a host the frame stands in for the converted bounds.
Rect VLDEditTextView::boundsInHostView() const {
    return superview() ? convertRectToView(bounds(), superview()) : frame();
}

// Takes a rectangle in the host's coordinates, not the editor's, and does nothing while the editor
// has no host.
void VLDEditTextView::redrawInHost(const Rect& rect) const {
    if (View* parent = superview())
        parent->setNeedsDisplayInRect(rect);
}

// ---- Typing

void VLDEditTextView::insertText(const std::string& utf8) {
    const std::u16string plain = platform::utf16FromUtf8(utf8);
    // Return with Shift held breaks the line inside the paragraph; without Shift the newline goes
    // on as ordinary typed text.
    if (plain == u"\n" && (currentModifierFlags() & platform::kShiftKeyFlag)) {
        insertLineBreak();
        return;
    }
    // A burst of typing is one step to undo: a keystroke joins the last one's step while the hold-off
    // still runs and the caret has stayed where that keystroke left it.
    const bool burstGoesOn = typingBurstCaret && *typingBurstCaret == selectedRange() &&
                             holdOffUpdatesWhileTyping() &&
                             holdOffTimer->fireDate() > platform::RunLoop::main().now();
    if (platform::UndoManager* undo = undoManager()) {
        if (!burstGoesOn)
            undo->breakCoalescing();
        // For a new burst the break above comes first, so this keystroke cannot join the step
        // before it.
        undo->coalesceWithLastStep(this);
    }
    // Every keystroke restarts the wait, so the held-off update comes only after a pause. This
    // must stay below the burst test, which asks about the old timer, and above the insertion,
    // which takes a running timer as the sign that typing is going on.
    if (holdOffTimer)
        holdOffTimer->invalidate();
    // The timer does not keep the editor: the editor invalidates it when it goes.
    holdOffTimer = platform::Timer::scheduledTimer(
        kTypingHoldOffInterval, false, [this](platform::Timer&) { heldOffTextDidChangeUpdate(); });
    GraphicController* controller = area ? area->graphicController() : nullptr;
    // Syncing is held off around the insertion only. The push needs its matching pop, so nothing
    // may return between the two.
    if (controller)
        controller->pushWithUndoHoldOffSync(kEditHoldOffLevel);
    const bool inserted = insertTextWith(plain, nullptr);
    if (controller)
        controller->popWithUndoHoldOffSync();
    // Recorded after the insertion, because the caret's move during it cleared the old value in
    // setSelectedRange. The next keystroke compares its selection with this one.
    if (inserted)
        typingBurstCaret = selectedRange();
    // A refused keystroke made no step, and naming one here would rename whatever the user did
    // before.
    if (platform::UndoManager* undo = undoManager(); undo && inserted)
        undo->setActionName(localizedAppString("Typing"));
    if (inserted && continuousSpelling)
        checkSpellingOfWordBeforeCaret();
}

bool VLDEditTextView::holdOffUpdatesWhileTyping() const {
    return holdOffTimer && holdOffTimer->isValid();
}

void VLDEditTextView::heldOffTextDidChangeUpdate() {
    // Observers of the notification may let go of the editor, so it holds on to itself until this
    // returns.
    const Ref<VLDEditTextView> keep = Ref<VLDEditTextView>::retaining(this);
    // Cleared before the notification goes out, so that an observer asking
    // holdOffUpdatesWhileTyping is told that typing has paused.
    holdOffTimer = nullptr;
    platform::NotificationCenter::defaultCenter().postNotificationName(
        platform::kTextViewDidChangeSelectionNotification, this);
}

// Enters text as typing does, with the same font check and accent handling, but starts no hold-off
// timer and joins no earlier undo step. False means that the typing font could not show the text.
bool VLDEditTextView::ourInsertText(std::u16string_view string) {
    return insertTextWith(string, nullptr);
}

bool VLDEditTextView::ourInsertText(const AttributedString& string) {
    return insertTextWith(string.string(), &string);
}

bool VLDEditTextView::insertTextWith(std::u16string_view typed, const AttributedString* attributed) {
    // Characters the typing font lacks are first read as keys of that font's coding (the way a symbol
    // font shows them); what it still cannot show is refused, leaving text, model and undo as they were.
    std::u16string shown(typed);
    // The check comes before anything is changed, which is what lets a refusal return without
    // cleaning up. With no typing font set, the text is taken unchecked.
    const Ref<const platform::Font> typingFont = typingAttributes().font();
    if (typingFont && !typingFontShows(*typingFont, typed)) {
        shown = VLDFontExt::mapString(*typingFont, typed, platform::makeRange(0, typed.size()), nullptr,
                                      fallbackRunFont().get());
        if (!typingFontShows(*typingFont, shown)) {
            platform::Sound::beep();
            return false;
        }
    }
    const std::u16string_view plain = shown;
    // With no area there is no model, overline or tab set to keep in step, so the view just
    // replaces its selection with the plain text.
    if (!area) {
        userReplace(selectedRange(), plain);
        return true;
    }
    const Rect before = boundsInHostView();
    const std::size_t n = plain.size();
    // The contents of before the edit, kept for the swap at the end, which needs both states.
    const Ref<const AttributedString> old = area->vldContents();
    const std::u16string& text = string();
    const Range selection = selectedRange();

    // A composed letter typed right after its accent or base letter takes that character's place.
    bool replaceOne = false;
    // Only a single character at a bare caret qualifies; with a selection, the selection is what
    // gets replaced. The location tests keep the look at the previous character inside the text.
    if (n == 1 && selection.length == 0 && selection.location >= 1 && selection.location <= text.size())
        replaceOne = replacesPreviousCharacter(text[selection.location - 1], plain[0]);
    // ". " typed after a space while typing goes on becomes a period and two spaces.
    const bool periodSpace =
        n == 2 && holdOffUpdatesWhileTyping() && !text.empty() && text.back() == u' ' && plain == u". ";

    // Marks the editor's old place, one unit wider on each side, before the edit can change its
    // size.
    redrawInHost(platform::insetRect(before, -1, -1));
    Range replaced = selection;
    // With "e" in the text and the caret at 1, a typed é turns the range (1, 0) into (0, 1), so
    // the é takes the place of the e.
    if (replaceOne) {
        --replaced.location;
        ++replaced.length;
    }
    // Counted in UTF-16 units, as the ranges are. It is used again below for the caret, the
    // overlines and the tab sets, so it must match what really went in.
    std::size_t inserted = n;
    // Declared outside the block because attributed points to it until the replacement is done.
    platform::MutableAttributedString mapped;
    if (attributed && shown != typed) {
        // Each run of the typed text keeps its attributes over its part of the recoded characters; a run
        // whose own font cannot show that part takes the typing font they were recoded for, at the run's
        // size, so that no character is stored in a font without its glyph.
        for (const AttributedString::Run& run : attributed->attributeRuns(platform::makeRange(0, n))) {
            // The run's range indexes the recoded text directly, which relies on the recoding
            // keeping one unit for each unit typed.
            const std::u16string part = shown.substr(run.range.location, run.range.length);
            const Ref<const platform::Font> runFont = run.attributes->font();
            if (runFont && typingFontShows(*runFont, part)) {
                mapped.appendAttributedString(AttributedString(part, *run.attributes));
                continue;
            }
            platform::TextAttributes attributes = *run.attributes;
            attributes.set(platform::kFontAttributeName,
                           runFont ? typingFont->withSize(runFont->pointSize()) : typingFont);
            mapped.appendAttributedString(AttributedString(part, attributes));
        }
        attributed = &mapped;
    }
    if (attributed) {
        const std::vector<AttributedString::Run> runs = attributed->attributeRuns(platform::makeRange(0, n));
        if (periodSpace && runs.size() == 1 && replaced.location > 0) {
            // Takes in the space before the caret: after "end " with the caret at 4, the range (4,
            // 0) becomes (3, 1), the text becomes "end.  " and the caret goes to 3 + 3 = 6. Only
            // attributed text of a single run comes this way.
            --replaced.location;
            ++replaced.length;
            inserted = 3;
            replaceCharactersInRange(replaced,
                                     AttributedString(std::u16string(u".  "), *runs.front().attributes));
        } else {
            replaceCharactersInRange(replaced, *attributed);
        }
    } else {
        replaceCharactersInRange(replaced, plain);
    }
    setSelectedRange(platform::makeRange(replaced.location + inserted, 0));
    // The overlines follow the typing, in the same undo step.
    if (replaced.length > 0)
        VLDTextAreaOverlines(*area).checkOverlineDeletingRange(replaced.location, replaced.length);
    // The removal is reported before the insertion at the same place, as the replacement itself
    // did it. For é over e that means one character out at 0, then one in at 0.
    VLDTextAreaOverlines(*area).checkOverlineInsertingRange(replaced.location, inserted);
    // So do the tab sets, so that the leaders stay with their paragraphs.
    VLDTextAreaTabSets(*area).checkTabsDeletingRange(replaced);
    VLDTextAreaTabSets(*area).checkTabsInsertingRange(platform::makeRange(replaced.location, inserted));
    // The area receives the finished text only now, after its overlines and tab sets have moved to
    // fit it.
    area->swapOldTextContents(old, copyOfStorage(*textStorage()));
    // Comes last because it tells the area to measure itself, and the area must hold the new text
    // by then.
    checkViewHeight();
    return true;
}

// Carries an edit made by the base view over to the area. Text entered through insertTextWith gets
// there by swapOldTextContents instead.
void VLDEditTextView::didChangeText() {
    if (!area)
        return;
    area->setTextContents(copyOfStorage(*textStorage()));
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString("Change Text"));
    checkViewHeight();
}

void VLDEditTextView::checkViewHeight() {
    // An empty text needs no taller container, but the view is still fitted and the area still
    // told.
    if (textLength() > 0) {
        platform::TextContainer& container = textContainer();
        // The container grows until the text fits, but not past the tallest the editor may be.
        const double limit = std::max(maxSize().height, container.containerSize().height);
        // Ends when the text fits or the limit is reached. A container already taller than the
        // maximum size sets the limit itself, so it is neither grown nor cut down.
        while (textRunsOutOfContainer()) {
            const platform::Size size = container.containerSize();
            if (size.height >= limit)
                break;
            // Taking the smaller value makes the last step land exactly on the limit; the test
            // above then ends the loop even if some text still does not fit.
            container.setContainerSize({size.width, std::min(limit, size.height + kContainerGrowth)});
        }
    }
    sizeToFit();
    if (area)
        area->editorTextDidChange();
}

// Lays the text out again at once instead of waiting for the next draw, so that a measurement
// taken right after this call is current.
void VLDEditTextView::invalidateLayout() {
    layoutManager().invalidateLayout();
    layoutManager().ensureLayout();
    setNeedsDisplay(true);
}

// ---- Selection

void VLDEditTextView::setSelectedRange(Range range, bool stillSelecting) {
    // The text area's drawing borrows the editor now and then; what it does then is not the user's.
    if (superview() && holdingOffWhileDrawing)
        return;
    // The caret leaving where typing left it ends the burst, even if it comes back.
    if (typingBurstCaret && range != *typingBurstCaret)
        typingBurstCaret.reset();
    // The base view takes the range before the area hears of the change, so the area reads the new
    // selection and not the old one.
    TextView::setSelectedRange(range, stillSelecting);
    if (area)
        area->editingTextViewSelectionChanged();
}

// Accepts a range that may no longer fit the text, as after undo. It is not trimmed but becomes a
// caret at the end: in a text of 5 characters, (4, 3) gives (5, 0). The location is also tested by
// itself, since the sum of a huge location and a length could wrap round.
void VLDEditTextView::callSetSelectedRange(Range range) {
    const std::size_t length = textLength();
    if (range.location > length || platform::maxRange(range) > length)
        range = platform::makeRange(length, 0);
    setSelectedRange(range);
}

Range VLDEditTextView::selectRangeWithLimit(std::size_t limit) const {
    // Answers a limit of 0 here, which also keeps limit - 1 below from wrapping round.
    if (limit == 0)
        return platform::makeRange(0, 0);
    Range range = selectedRange();
    if (platform::maxRange(range) > limit) {
        // With a limit of 10, the selection (8, 5) is cut to (8, 2), while (12, 3) lies wholly
        // past the limit and gives (0, 0).
        const std::size_t end = std::min(platform::maxRange(range), limit);
        range = end > range.location ? platform::makeRange(range.location, end - range.location)
                                     : platform::makeRange(0, 0);
    }
    // Catches a caret exactly at the limit, which the test above lets through: with a limit of 10,
    // (10, 0) becomes (9, 0).
    if (range.location >= limit)
        range.location = limit - 1;
    return range;
}

// Does not select at once but after a short timer, because the undo step that calls it may not
// have put the text back yet. The height is noted now, before the text changes it.
void VLDEditTextView::undoSetSelectedRange(Range range, Range oldRange) {
    const double keptHeight = bounds().size.height;
    // A newer request replaces one still waiting, so that after several quick undos only the last
    // selection is applied.
    if (sneakBackTimer)
        sneakBackTimer->invalidate();
    sneakBackTimer = platform::Timer::scheduledTimer(
        kSneakBackInterval, false,
        [this, keptHeight, range](platform::Timer&) { sneakBackTextDidChangeUpdate(keptHeight, range); });
    // Registers the same call with the two ranges exchanged, which gives redo from undo and undo
    // from redo. The step keeps the editor alive as long as it may be run.
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this, [self = Ref<VLDEditTextView>::retaining(this), oldRange, range] {
            self->undoSetSelectedRange(oldRange, range);
        });
}

bool VLDEditTextView::sneakBackPending() const {
    return sneakBackTimer && sneakBackTimer->isValid();
}

void VLDEditTextView::sneakBackTextDidChangeUpdate(double keptHeight, Range range) {
    const Ref<VLDEditTextView> keep = Ref<VLDEditTextView>::retaining(this);
    sneakBackTimer = nullptr;
    Rect shown = bounds();
    // Redraws the taller of the two heights: if the editor went from 60 to 40, the full 60 is
    // redrawn, or the lowest 20 would keep showing old text.
    shown.size.height = std::max(shown.size.height, keptHeight);
    if (superview())
        redrawInHost(convertRectToView(shown, superview()));
    // Goes through the checking variant, since the text may by now be shorter than the range
    // expects.
    callSetSelectedRange(range);
}

// ---- Editing commands

void VLDEditTextView::runUndoableChange(const std::function<void()>& command, std::string_view actionName,
                                        bool growBox) {
    // Notes the editor's place, selection and change count, runs the command with syncing held
    // off, then brings overlines, tab sets, box and undo into line with what the command did. The
    // editor holds on to itself in case the command makes its owner let go.
    const Ref<VLDEditTextView> keep = Ref<VLDEditTextView>::retaining(this);
    const Rect before = boundsInHostView();
    const Range selectionBefore = selectedRange();
    // Comparing this count afterwards tells whether the storage was touched at all, without
    // comparing texts.
    const unsigned long changesBefore = textStorage()->contents()->changeCount();
    GraphicController* controller = area ? area->graphicController() : nullptr;
    // The overlines and tab sets follow what the command replaced: the text before and after differ in
    // one span.
    const bool rangesFollow = area && (!area->overlines().empty() || !area->tabs().empty());
    // The whole text is copied only when there are overlines or tab sets to move; otherwise the
    // comparison below is skipped too.
    const std::optional<std::u16string> textBefore =
        rangesFollow ? std::optional<std::u16string>(string()) : std::nullopt;
    if (controller)
        controller->pushWithUndoHoldOffSync(kEditHoldOffLevel);
    command();
    if (controller)
        controller->popWithUndoHoldOffSync();
    // A command that changed nothing (Backspace at the start) leaves no step to undo.
    if (!area || textStorage()->contents()->changeCount() == changesBefore)
        return;
    if (const std::optional<VLDTextEdit> change =
            textBefore ? textEditBetween(*textBefore, string()) : std::nullopt) {
        if (change->removed > 0)
            VLDTextAreaOverlines(*area).checkOverlineDeletingRange(change->location, change->removed);
        VLDTextAreaOverlines(*area).checkOverlineInsertingRange(change->location, change->added);
        VLDTextAreaTabSets(*area).checkTabsDeletingRange(
            platform::makeRange(change->location, change->removed));
        VLDTextAreaTabSets(*area).checkTabsInsertingRange(
            platform::makeRange(change->location, change->added));
    }
    // Measured after the command, so together with before it shows by how much the editor grew and
    // which part of the host needs redrawing.
    const Rect after = boundsInHostView();
    // The box grows with a taller editor, as far as the editor reaches past it; an editor that had
    // shrunk to its text inside a taller box grows the box no further than its own height.
    const Rect box = area->hiddenBounds();
    // An editor going from 40 to 70 in a box of 60 grows the box by min(30, 10) = 10, to 70. One
    // going from 60 to 80 over a box of 50 grows it by min(20, 30) = 20, also to 70.
    if (growBox && after.size.height > before.size.height && after.size.height > box.size.height) {
        Rect grown = box;
        grown.size.height +=
            std::min(after.size.height - before.size.height, after.size.height - box.size.height);
        VLDTextAreaBoxChanges(*area).undoSetBoundsTextArea(grown);
    }
    // Covers the old and the new place together, so that a shrinking editor leaves nothing of
    // itself behind.
    redrawInHost(platform::insetRect(platform::unionRect(before, after), -1, -1));
    // Undo brings the selection of before the command back, once the text is back; redo the one after.
    if (platform::UndoManager* undo = undoManager()) {
        // In this capture, before and after are the two selections and not the rectangles of the
        // same names above.
        undo->registerUndo(this, [self = keep, before = selectionBefore, after = selectedRange()] {
            self->undoSetSelectedRange(before, after);
        });
        // Set after the step is registered, and not reached when the command changed nothing, so
        // the name belongs to this command.
        undo->setActionName(localizedAppString(actionName));
    }
}

// This and the other deleting commands allow the box to grow, which takes effect only if the
// editor comes out taller than both its old height and the box.
void VLDEditTextView::deleteBackward() {
    runUndoableChange([this] { TextView::deleteBackward(); }, "Delete Text", true);
}

void VLDEditTextView::deleteForward() {
    runUndoableChange([this] { TextView::deleteForward(); }, "Delete Text", true);
}

void VLDEditTextView::deleteToEndOfLine() {
    runUndoableChange([this] { TextView::deleteToEndOfLine(); }, "Delete Text", true);
}

void VLDEditTextView::deleteWordBackward() {
    runUndoableChange([this] { TextView::deleteWordBackward(); }, "Delete Text", true);
}

void VLDEditTextView::insertParagraphSeparator() {
    runUndoableChange([this] { TextView::insertParagraphSeparator(); }, "Delete Text", true);
    // A new paragraph ends the word before it, as a typed space does.
    if (continuousSpelling)
        checkSpellingOfWordBeforeCaret();
}

void VLDEditTextView::paste() {
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    const std::optional<std::string> rtf =
        pasteboard ? pasteboard->stringForType(platform::kPasteboardTypeRTF) : std::nullopt;
    // Null when the pasteboard has no rich text or it cannot be read; the base view then pastes
    // whatever it finds itself.
    const Ref<AttributedString> rich = rtf ? platform::attributedStringFromRTF(*rtf) : nullptr;
    if (!rich) {
        runUndoableChange([this] { TextView::paste(); }, "Paste Text", false);
        return;
    }
    // Rich text whose fonts cannot show every character goes in as typing does, recoded to the typing
    // font or refused with a beep, so that nothing the font cannot draw is stored.
    const std::u16string& pasted = rich->string();
    // The check goes run by run, as each has its own font, and runs without one are judged by the
    // fallback font. A single failing run sends the whole text through ourInsertText.
    for (const AttributedString::Run& run : rich->attributeRuns(platform::makeRange(0, rich->length()))) {
        const Ref<const platform::Font> font =
            run.attributes->font() ? run.attributes->font() : fallbackRunFont();
        if (!typingFontShows(*font,
                             std::u16string_view(pasted).substr(run.range.location, run.range.length))) {
            ourInsertText(*rich);
            return;
        }
    }
    // The reference to rich is sound because runUndoableChange runs the command before it returns.
    runUndoableChange([this, &rich] { userReplace(selectedRange(), *rich); }, "Paste Text", false);
}

// Offers the selection in up to four forms: plain text, rich text, tab sets and paragraph
// settings. All are gathered before the pasteboard is cleared, and when there are none the base
// view does the copying.
void VLDEditTextView::copy() {
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    if (!pasteboard || !area) {
        TextView::copy();
        checkViewHeight();
        return;
    }
    const Range selection = selectedRange();
    const Ref<const AttributedString> text = area->vldContents();
    const std::optional<platform::PlistData> tabs = VLDTextAreaTabSets::tabsDataForRange(*area, selection);
    const std::optional<platform::PlistData> paragraph =
        VLDTextAreaTabSets::paragraphDataForRange(*area, selection);
    std::optional<std::string> plain;
    std::optional<std::string> rich;
    // The range comes from the editor but the text from the area, so it is checked against the
    // area's length before the part is cut out.
    if (selection.length > 0 && platform::maxRange(selection) <= text->length()) {
        const Ref<const AttributedString> part = text->attributedSubstringFromRange(selection);
        // The plain text is always UTF-8: every character of the text has a form there.
        plain = part->utf8String();
        rich = platform::rtfFromAttributedString(*part);
    }
    if (!plain && !rich && !tabs && !paragraph) {
        TextView::copy();
        checkViewHeight();
        return;
    }
    // The types go on in the order readers prefer them.
    pasteboard->clearContents();
    if (plain)
        pasteboard->setString(*plain, platform::kPasteboardTypeString);
    if (rich)
        pasteboard->setString(*rich, platform::kPasteboardTypeRTF);
    if (tabs)
        pasteboard->setData(*tabs, kTabsPasteboardType);
    if (paragraph)
        pasteboard->setData(*paragraph, kParagraphPasteboardType);
    checkViewHeight();
}

// ---- Scripts and baseline

namespace {

// Whether a baseline offset this close to 0 is kept at all.
constexpr double kBaselineOffsetKept = 0.2;

// Only the sign of step counts; the offset moves by 1. From 1 it goes up to 2, while from -1 it
// arrives at 0 and the attribute is removed, so that text on the baseline carries none.
void stepBaselineOffset(platform::TextAttributes& attributes, std::int64_t step) {
    const double offset = attributes.number(platform::kBaselineOffsetAttributeName) + (step > 0 ? 1.0 : -1.0);
    if (std::fabs(offset) > kBaselineOffsetKept)
        attributes.set(platform::kBaselineOffsetAttributeName, offset);
    else
        attributes.remove(platform::kBaselineOffsetAttributeName);
}

} // namespace

void VLDEditTextView::swapWithUndoTypingAttributes(const platform::TextAttributes& newAttributes,
                                                   const platform::TextAttributes& oldAttributes) {
    if (platform::UndoManager* undo = undoManager()) {
        // The closure copies both sets before the new one is applied, so a caller may pass the
        // current typing attributes as the old ones. Undoing calls this again with the sets
        // exchanged, which registers the redo.
        undo->registerUndo(this,
                           [self = Ref<VLDEditTextView>::retaining(this), oldAttributes, newAttributes] {
                               self->swapWithUndoTypingAttributes(oldAttributes, newAttributes);
                           });
        undo->setActionName(localizedAppString("Change Typing Font"));
    }
    setTypingAttributes(newAttributes);
}

// With a bare caret, typingChange alters what will be typed next. With a selection, edit works on
// a copy of the text, and the result goes into the area as one undoable swap. A selection past the
// end of the text, or a missing area, changes nothing.
void VLDEditTextView::changeSelectionRuns(const std::function<void(platform::TextAttributes&)>& typingChange,
                                          const SelectionEdit& edit, std::string_view actionName) {
    const Range selection = selectedRange();
    if (selection.length == 0) {
        platform::TextAttributes typing = typingAttributes();
        typingChange(typing);
        swapWithUndoTypingAttributes(typing, typingAttributes());
        return;
    }
    if (!area || platform::maxRange(selection) > textLength())
        return;
    const Ref<const AttributedString> old = copyOfStorage(*textStorage());
    const Ref<platform::MutableAttributedString> changed = old->mutableCopy();
    edit(*changed, selection);
    const Ref<const AttributedString> now =
        changed->attributedSubstringFromRange(platform::makeRange(0, changed->length()));
    area->swapWithUndoVLDContents(now, area->vldContents());
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(actionName));
    // The swap may already have brought the editor up to date, so the storage is replaced only if
    // it still differs.
    if (!textStorage()->contents()->isEqualToAttributedString(*now))
        textStorage()->setAttributedString(*now);
    // Replacing the storage can disturb the selection, so the user's is put back.
    callSetSelectedRange(selection);
}

// A level of 0 or below is named as a subscript in the undo menu; the level itself is passed on
// unchanged.
void VLDEditTextView::scriptWithInt(std::int64_t level) {
    changeSelectionRuns(
        [level](platform::TextAttributes& typing) { typing.set(platform::kSuperscriptAttributeName, level); },
        [level](platform::MutableAttributedString& text, Range range) {
            scriptInRange(level, range.location, range.length, &text);
        },
        level > 0 ? "Superscript" : "Subscript");
}

void VLDEditTextView::unscript() {
    // Both attributes go, since either one alone would still hold the text off the baseline.
    changeSelectionRuns(
        [](platform::TextAttributes& typing) {
            typing.remove(platform::kSuperscriptAttributeName);
            typing.remove(platform::kBaselineOffsetAttributeName);
        },
        [](platform::MutableAttributedString& text, Range range) {
            unscriptInRange(range.location, range.length, &text);
        },
        "Unscript");
}

void VLDEditTextView::stepBaseline(std::int64_t step) {
    // A step of 0 has to stop here, because stepBaselineOffset would treat it as a step down.
    if (step == 0)
        return;
    const auto change = [step](platform::TextAttributes& attributes) {
        stepBaselineOffset(attributes, step);
    };
    // The same change serves the typing attributes and the selected runs, so a caret and a
    // selection behave alike.
    changeSelectionRuns(
        change,
        [&change](platform::MutableAttributedString& text, Range range) {
            editAttributeRuns(text, range, change);
        },
        step > 0 ? "Raise Text Baseline" : "Lower Text Baseline");
}

// The panel converts each set of attributes it is handed, so runs that differ go on differing in
// whatever the panel leaves alone.
void VLDEditTextView::changeAttributes(const platform::FontPanel& sender) {
    const auto convert = [&sender](const platform::TextAttributes& run) {
        return sender.convertAttributes(run);
    };
    changeSelectionRuns([&convert](platform::TextAttributes& typing) { typing = convert(typing); },
                        [&convert](platform::MutableAttributedString& text, Range range) {
                            convertTextAttributesInRange(convert, range.location, range.length, &text);
                        },
                        "Change Text");
}

// ---- Moves and transpose

void VLDEditTextView::moveSelection(Movement movement, bool extend) {
    // Marks the editor's place in the host, with a margin of one unit, before the base view moves
    // the caret or selection.
    redrawInHost(platform::insetRect(boundsInHostView(), -1, -1));
    TextView::moveSelection(movement, extend);
}

void VLDEditTextView::transpose() {
    redrawInHost(platform::insetRect(boundsInHostView(), -1, -1));
    TextView::transpose();
}

// ---- Fonts, kerning and colour

void VLDEditTextView::changeFont(const platform::FontPanel& sender) {
    const Ref<const platform::Font> font = sender.convertFont(sender.panelFont());
    const Range selection = selectedRange();
    // Without a usable selection the font applies only to what is typed next; a null font then
    // removes the attribute.
    if (selection.length == 0 || !area || platform::maxRange(selection) > textLength()) {
        platform::TextAttributes typing = typingAttributes();
        if (font)
            typing.set(platform::kFontAttributeName, font);
        else
            typing.remove(platform::kFontAttributeName);
        swapWithUndoTypingAttributes(typing, typingAttributes());
    } else {
        const Ref<const AttributedString> old = copyOfStorage(*textStorage());
        const Ref<platform::MutableAttributedString> changed = old->mutableCopy();
        // Looks at the characters before any run gets the new font. For a symbol or dingbat family
        // they are recoded in the copy first; in either case the user is warned, and the font
        // change below still goes ahead.
        if (font && !VLDFontExt::allCharactersContained(*font, changed->string(), selection)) {
            const bool symbol = isSymbolOrDingbatFamily(font->familyName());
            if (symbol)
                VLDFontExt::complyText(font, *changed, selection);
            warnOfUnchangedCharacters(symbol, font->familyName());
        }
        // Each run keeps what the panel did not change: a family change leaves sizes and faces alone.
        convertRunFontsInRange(
            [&sender](const Ref<const platform::Font>& runFont) { return sender.convertFont(runFont); },
            selection.location, selection.length, changed.get());
        const Ref<const AttributedString> now =
            changed->attributedSubstringFromRange(platform::makeRange(0, changed->length()));
        area->swapWithUndoVLDContents(now, area->vldContents());
        if (!textStorage()->contents()->isEqualToAttributedString(*now))
            textStorage()->setAttributedString(*now);
        callSetSelectedRange(selection);
        if (platform::UndoManager* undo = undoManager())
            undo->setActionName(localizedAppString("Change Selected Text Font"));
    }
    // Reached from both branches, so the hooks hear of a change to the typing font as well; the
    // font passed may be null.
    if (TextCommandHooks* hooks = textCommandHooks())
        hooks->notifyChangeFont(font);
}

void VLDEditTextView::changeInputFontFamily(const std::string& family) {
    const Range selection = selectedRange();
    if (selection.length == 0 || !area) {
        platform::TextAttributes typing = typingAttributes();
        const Ref<const platform::Font> old = typing.font();
        // Three outcomes follow: a converted font is set, a font the family cannot replace stays
        // as it was, and with no font at all the attribute is removed.
        const Ref<const platform::Font> converted =
            old ? platform::FontManager::convertFontToFamily(old, family) : nullptr;
        if (converted)
            typing.set(platform::kFontAttributeName, converted);
        else if (!old)
            typing.remove(platform::kFontAttributeName);
        swapWithUndoTypingAttributes(typing, typingAttributes());
        return;
    }
    // Kept before the area is changed directly, both to see whether anything changed and to give
    // the swap its old state.
    const Ref<const AttributedString> old = area->vldContents();
    redrawInHost(platform::insetRect(boundsInHostView(), -1, -1));
    area->changeFontFamily(family);
    const Ref<const AttributedString> now = area->vldContents();
    // A family the system lacks changes no run and leaves no step.
    if (now->isEqualToAttributedString(*old))
        return;
    // The family went in without undo; one swap records it and shows it in the editor.
    area->swapWithUndoVLDContents(now, old);
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString("Change Input Font"));
    if (!textStorage()->contents()->isEqualToAttributedString(*now))
        textStorage()->setAttributedString(*now);
    callSetSelectedRange(selection);
}

// The kerning commands pass straight to the area, so without one they do nothing.
void VLDEditTextView::tightenKerning() {
    if (area)
        area->tightenKerningWithUndo();
}

void VLDEditTextView::loosenKerning() {
    if (area)
        area->loosenKerningWithUndo();
}

void VLDEditTextView::useStandardKerning() {
    if (area)
        area->kernDefaultTextFontAction();
}

void VLDEditTextView::turnOffKerning() {
    if (area)
        area->kernOffTextFontAction();
}

void VLDEditTextView::changeColor(const Ref<const platform::Color>& color) {
    // While a colour well is active the chosen colour is meant for the well, so the text keeps its
    // own.
    if (const TextCommandHooks* hooks = textCommandHooks(); hooks && hooks->activeColorWell())
        return;
    TextView::changeColor(color);
}

// ---- Spelling

void VLDEditTextView::setSpellingState(std::int64_t state, Range range) {
    // Spelling marks are stored in the area and not in the layout, so there is nowhere to put them
    // without one; drawRect makes them visible.
    if (!area)
        return;
    if (state == platform::kSpellingStateSpellingFlag || state == platform::kSpellingStateGrammarFlag) {
        area->addHighlightRange(state == platform::kSpellingStateSpellingFlag
                                    ? *VLDHighlightRange::makeSpellingHighlightFromRange(range)
                                    : *VLDHighlightRange::makeGrammarHighlightFromRange(range));
        if (editingHost)
            editingHost->setAnySpellHighlightsPossible(true);
        return;
    }
    // A state other than the two flags clears. It takes away the whole mark the range touches:
    // clearing (5, 2) removes a mark at (4, 6) entirely. Highlights of other kinds stay.
    const Ref<VLDRangeArray> marks = area->highlightRanges();
    const auto* touched =
        marks ? dynamic_cast<const VLDHighlightRange*>(marks->vldRangeIntersectingRange(range)) : nullptr;
    if (touched && (touched->highlightType() == VLDHighlightRange::kSpellingHighlightType ||
                    touched->highlightType() == VLDHighlightRange::kGrammarHighlightType))
        area->clearSpellSelectedRange(touched->range());
}

// Runs when a word has just been ended. For "teh " with the caret at 4, the character at 3 is no
// word character, so end is 3, start runs back to 0 and the word is (0, 3).
void VLDEditTextView::checkSpellingOfWordBeforeCaret() {
    const std::u16string& text = string();
    const Range selection = selectedRange();
    const std::size_t caret = std::min(selection.location, text.size());
    if (!area || selection.length != 0 || caret == 0 || isSpellingWordCharacter(text[caret - 1]))
        return;
    const std::size_t end = caret - 1;
    std::size_t start = end;
    while (start > 0 && isSpellingWordCharacter(text[start - 1]))
        --start;
    // Happens when the character before is no word character either, as after a second space;
    // there is then no word to check.
    if (start == end)
        return;
    const Range word = platform::makeRange(start, end - start);
    // The old mark goes first, even if there is no checker, so that a word since corrected does
    // not keep it.
    setSpellingState(0, word);
    const platform::SpellChecker* checker = platform::SpellChecker::sharedSpellChecker();
    if (!checker)
        return;
    const Range misspelt =
        checker->checkSpellingOfString(std::u16string_view(text).substr(start, word.length), 0);
    if (misspelt.location == platform::kNotFound || misspelt.length == 0)
        return;
    // The checker saw only the word, so its answer counts from the word's start: in "a teh " the
    // word begins at 2, and (0, 3) becomes (2, 3).
    setSpellingState(platform::kSpellingStateSpellingFlag,
                     platform::makeRange(start + misspelt.location, misspelt.length));
    redrawInHost(boundsInHostView());
}

// The mark is cleared while the selection still covers the misspelt word; after the replacement
// the selection would no longer point to it.
void VLDEditTextView::changeSpelling(std::u16string_view correction) {
    if (area)
        area->clearSpellSelectedRange(selectedRange());
    userReplace(selectedRange(), correction);
}

void VLDEditTextView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (area) {
        const Range all = platform::makeRange(0, textLength());
        // The marks are rebuilt from the area at each draw. Removing the attribute from the whole
        // text first makes marks cleared since the last draw disappear.
        removeTemporaryAttribute(platform::kSpellingStateAttributeName, all);
        if (const Ref<VLDRangeArray> marks = area->highlightRanges())
            for (const Ref<VLDRange>& mark : marks->rangeArray()) {
                const auto* highlight = dynamic_cast<const VLDHighlightRange*>(mark.get());
                if (!highlight)
                    continue;
                if (highlight->highlightType() == VLDHighlightRange::kSpellingHighlightType)
                    addTemporaryAttribute(platform::kSpellingStateAttributeName,
                                          platform::kSpellingStateSpellingFlag, highlight->range());
                else if (highlight->highlightType() == VLDHighlightRange::kGrammarHighlightType)
                    addTemporaryAttribute(platform::kSpellingStateAttributeName,
                                          platform::kSpellingStateGrammarFlag, highlight->range());
            }
    }
    TextView::drawRect(context, dirtyRect);
    // Leaders and overlines come after the base view's drawing and so lie over the text.
    if (area && (area->anyTabLeaders() || !area->overlines().empty())) {
        // The leaders are laid out at the box's place in the drawing; the editor draws from its origin.
        const Rect box = area->hiddenBounds();
        context.saveGraphicsState();
        // For a box at (100, 50) the context moves by (-100, -50), while the dirty rectangle moves
        // the other way: its corner (0, 10) is asked for as (100, 60). The saved state keeps the
        // shift from reaching later drawing.
        context.concatenate(platform::AffineTransform::translation(-box.origin.x, -box.origin.y));
        area->drawTextWithRect(context, platform::offsetRect(dirtyRect, box.origin.x, box.origin.y),
                               VLDColorModification::noColorMod(), false, true);
        context.restoreGraphicsState();
    }
}

// Ends the editing session and itself takes nothing back; typed text went into the area as it was
// entered.
void VLDEditTextView::cancelOperation() {
    if (editingHost)
        editingHost->endEditing();
}
