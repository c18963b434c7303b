/*
 * Turns key, mouse and input method events into edits, caret moves and selections over a text
 * storage, laid out by one layout manager in one container. Typing, deleting and pasting go
 * through userReplace, which edits, places the caret, refits the frame and then announces the
 * change; replaceCharactersInRange beneath it announces nothing. Positions are UTF-16 indices. The
 * selection, its fixed end (anchor), the marked range and the temporary marks all describe the
 * current text, so a change of the text has to bring them along. Code that needs a certain anchor
 * sets it after setSelectedRange, which moves it for an empty range.
 */
#include "platform/TextView.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/TextContainer.h"
#include "platform/TextStorage.h"
#include "platform/ViewPort.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr char16_t kLineSeparator = u'\u2028';
constexpr char16_t kParagraphSeparator = u'\u2029';
// Characters of the keys the view takes by value.
constexpr char kEscape = '\x1b';
constexpr char kReturn = '\r';
constexpr char kEnter = '\x03';
constexpr char kTab = '\t';
constexpr char kBackspace = '\x7f';
// Private-use characters that function keys report.
constexpr char32_t kFirstFunctionKey = 0xF700;
constexpr char32_t kLastFunctionKey = 0xF8FF;

// The line separator is left out: it ends a line but not a paragraph. Callers that stop at both
// kinds of break test for it as well.
bool isParagraphEnd(char16_t c) {
    return c == u'\n' || c == u'\r' || c == kParagraphSeparator;
}

// Judged one UTF-16 unit at a time. The apostrophe keeps "don't" one word, and both halves of a
// surrogate pair count as word characters, so a scan over words does not stop inside a pair.
bool isWordCharacter(char16_t c) {
    return c == u'_' || c == u'\'' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
           (c >= u'a' && c <= u'z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != kLineSeparator && c != kParagraphSeparator &&
            !(c >= 0x2000 && c <= 0x206F));
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The first character of a UTF-8 string; 0 for none.
char32_t firstCharacter(const std::string& utf8) {
    const std::u16string s = utf16FromUtf8(utf8);
    if (s.empty())
        return 0;
    // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600.
    if (s.size() > 1 && s[0] >= 0xD800 && s[0] <= 0xDBFF && isLowSurrogate(s[1]))
        return 0x10000 + ((char32_t(s[0]) - 0xD800) << 10) + (char32_t(s[1]) - 0xDC00);
    return s[0];
}

} // namespace

TextView::TextView(const Rect& frame)
    : View(frame), storage(make<TextStorage>()), manager(make<LayoutManager>()),
      container(make<TextContainer>()), backgroundFill(Color::white()), caretColor(Color::black()),
      selectionFill(Color::calibratedRGB(0.7, 0.8, 1.0)) {
    manager->addTextContainer(container);
    storage->addLayoutManager(manager);
}

// The storage may be shared with other owners and outlive the view; its list would go on holding
// this view's manager.
TextView::~TextView() {
    storage->removeLayoutManager(*manager);
}

void TextView::setTextStorage(Ref<TextStorage> newStorage) {
    // A composition belongs to the text it was begun in.
    if (hasMarkedText()) {
        // Only the mark is dropped here. The composed characters stay in the old storage, which
        // may still be shown elsewhere, and the port is told to end its side.
        marked = {};
        if (ViewPort* port = viewPort())
            port->cancelComposition();
    }
    // This has to come before the assignment, while storage still names the one whose list holds
    // the manager.
    storage->removeLayoutManager(*manager);
    // Null becomes a new empty storage, so the other methods can use storage without a test.
    storage = newStorage ? std::move(newStorage) : make<TextStorage>();
    storage->addLayoutManager(manager);
    selection = makeRange(0, 0);
    anchor = 0;
    temporary.clear();
    setNeedsDisplay(true);
}

const std::u16string& TextView::string() const {
    return storage->contents()->string();
}

std::size_t TextView::textLength() const {
    return storage->length();
}

// Plain text takes the typing attributes, those the next typed character would get.
void TextView::replaceCharactersInRange(Range range, std::u16string_view replacement) {
    replaceCharactersInRange(range, AttributedString(std::u16string(replacement), typing));
}

void TextView::replaceCharactersInRange(Range range, const AttributedString& replacement) {
    const std::size_t length = textLength();
    // The location is clamped first, so the subtraction for the length cannot wrap below zero. In
    // a text of 10 units {8, 5} becomes {8, 2}, and {15, 3} becomes {10, 0}, an insertion at the
    // end.
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    storage->contents()->replaceCharactersInRange(range, replacement);
    // Takes the clamped range, in indices of the text before the edit, and the number of units
    // that took its place.
    moveTemporaryAttributes(range, replacement.length());
    // Text replaced by program while an input method composes makes the mark meaningless.
    marked = {};
    // The selection keeps to the text.
    const std::size_t newLength = textLength();
    // Only the bounds are restored; the selection is not shifted with the text. With {7, 3}
    // selected in 10 units, deleting the first 5 leaves {5, 0}. Callers that want the caret
    // elsewhere set it afterwards.
    selection.location = std::min(selection.location, newLength);
    selection.length = std::min(selection.length, newLength - selection.location);
    setNeedsDisplay(true);
}

void TextView::setSelectedRange(Range range, bool) {
    const std::size_t length = textLength();
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    const bool changed = range != selection;
    selection = range;
    // An empty selection takes the anchor along. A longer one leaves it, since the range alone
    // does not tell which end is fixed.
    if (range.length == 0)
        anchor = range.location;
    // Done before the early return: the text around an unchanged selection may have been edited,
    // and its attributes with it.
    adoptAttributesAtCaret();
    if (!changed)
        return;
    setNeedsDisplay(true);
    NotificationCenter::defaultCenter().postNotificationName(kTextViewDidChangeSelectionNotification, this);
}

void TextView::adoptAttributesAtCaret() {
    const std::size_t length = textLength();
    if (length == 0)
        return;
    // The character before the caret gives the attributes, so typing continues its style: with the
    // caret at 5 it is the one at 4. At the start the first character serves. An empty text has
    // none, and typing stays as it was.
    const std::size_t at = selection.location > 0 ? std::min(selection.location, length) - 1 : 0;
    typing = storage->contents()->attributesAtIndex(at);
}

void TextView::setBackgroundColor(Ref<const Color> color) {
    backgroundFill = color ? std::move(color) : Color::white();
}

void TextView::setInsertionPointColor(Ref<const Color> color) {
    caretColor = color ? std::move(color) : Color::black();
}

// Null keeps the present colour here, whereas the background and the caret go back to their
// defaults.
void TextView::setSelectedTextBackgroundColor(Ref<const Color> color) {
    if (color)
        selectionFill = std::move(color);
}

void TextView::sizeToFit() {
    if (!growsWide && !growsTall)
        return;
    // The used rectangle is read next and has to cover the whole text, so layout is finished
    // first.
    manager->ensureLayout();
    const Rect used = manager->usedRectForTextContainer(*container);
    Size size = frame().size;
    // The padding is added for the right-hand side. The upper bound is never below the lower,
    // which std::clamp requires; with a smallest width of 100 and a largest of 50 the result is
    // 100.
    if (growsWide)
        size.width = std::clamp(maxX(used) + container->lineFragmentPadding(), smallest.width,
                                std::max(smallest.width, largest.width));
    if (growsTall)
        size.height =
            std::clamp(std::ceil(usedHeight()), smallest.height, std::max(smallest.height, largest.height));
    // An unchanged size ends here, so edits that do not alter the frame cause no extra drawing of
    // the superview.
    if (size == frame().size)
        return;
    // What the view covered before is drawn again too.
    if (View* parent = superview())
        parent->setNeedsDisplayInRect(frame());
    setFrameSize(size);
    setNeedsDisplay(true);
}

// A final paragraph break opens an empty line where the caret can stand. Its caret rectangle is
// taken into account too, so that the view grows to show that line.
double TextView::usedHeight() const {
    double bottom = maxY(manager->usedRectForTextContainer(*container));
    const std::size_t length = textLength();
    if (length > 0 && isParagraphEnd(string()[length - 1]))
        bottom = std::max(bottom, maxY(manager->insertionPointRectForCharacterIndex(length)));
    return bottom;
}

bool TextView::textRunsOutOfContainer() const {
    const std::size_t length = textLength();
    if (length == 0)
        return false;
    // Some characters found no place in the container. If all of them did, the empty line after a
    // final paragraph break can still lack room, which shows as a caret rectangle without height.
    if (manager->firstUnlaidCharacterIndex() < length)
        return true;
    return isParagraphEnd(string()[length - 1]) &&
           manager->insertionPointRectForCharacterIndex(length).size.height == 0;
}

// ---- Commands

void TextView::userReplace(Range range, const AttributedString& replacement) {
    // The range is a copy, so callers may pass selection itself although it changes during the
    // edit.
    replaceCharactersInRange(range, replacement);
    // The caret goes after the new text: {4, 3} replaced by 5 units puts it at 9. A location past
    // the end is settled by clamping: inserting 3 units at 20 in a text of 10 asks for 16 and gets
    // 13, the new end.
    setSelectedRange(makeRange(std::min(range.location, textLength()) + replacement.length(), 0));
    sizeToFit();
    // Comes last, so observers of the text find the selection and the frame already up to date. A
    // selection notification, if the selection changed, has gone out before the refit.
    didChangeText();
}

void TextView::userReplace(Range range, std::u16string_view replacement) {
    userReplace(range, AttributedString(std::u16string(replacement), typing));
}

void TextView::didChangeText() {
    NotificationCenter::defaultCenter().postNotificationName(kTextDidChangeNotification, this);
}

void TextView::insertText(const std::string& utf8) {
    userReplace(selection, utf16FromUtf8(utf8));
}

void TextView::insertParagraphSeparator() {
    userReplace(selection, u"\n");
}

// The line separator starts a new line within the same paragraph, so paragraph movement passes
// over it.
void TextView::insertLineBreak() {
    userReplace(selection, std::u16string(1, kLineSeparator));
}

void TextView::insertTab() {
    insertText("\t");
}

// A selection is deleted as a whole; without one, the step to the previous caret stop is, which is
// two units for a surrogate pair. At the start of the text nothing happens and nothing is
// announced.
void TextView::deleteBackward() {
    if (selection.length > 0)
        userReplace(selection, u"");
    else if (selection.location > 0) {
        const std::size_t from = previousCaretStop(selection.location);
        userReplace(makeRange(from, selection.location - from), u"");
    }
}

void TextView::deleteForward() {
    if (selection.length > 0)
        userReplace(selection, u"");
    else if (selection.location < textLength()) {
        const std::size_t to = nextCaretStop(selection.location);
        userReplace(makeRange(selection.location, to - selection.location), u"");
    }
}

void TextView::deleteToEndOfLine() {
    if (selection.length > 0) {
        userReplace(selection, u"");
        return;
    }
    // In "ab\ncd" a caret at 0 deletes "ab". At 2 the line's edge is the caret itself, so the
    // break goes instead and leaves "abcd".
    std::size_t end = lineEdge(selection.location, true);
    // At a line's end the line's break goes, joining the next line.
    if (end == selection.location && end < textLength())
        end = nextCaretStop(end);
    if (end > selection.location)
        userReplace(makeRange(selection.location, end - selection.location), u"");
}

void TextView::deleteWordBackward() {
    if (selection.length > 0) {
        userReplace(selection, u"");
        return;
    }
    const std::u16string& s = string();
    // Two passes: first back over spaces and punctuation, then over the word before them. In "foo
    // bar, " with the caret at 9 the first stops at 7 and the second at 4, so "bar, " is deleted.
    // The first pass also crosses paragraph breaks.
    std::size_t from = selection.location;
    while (from > 0 && !isWordCharacter(s[from - 1]))
        --from;
    while (from > 0 && isWordCharacter(s[from - 1]))
        --from;
    if (from < selection.location)
        userReplace(makeRange(from, selection.location - from), u"");
}

void TextView::transpose() {
    const std::u16string& s = string();
    if (selection.length > 0 || s.size() < 2)
        return;
    // The characters on both sides of the caret change places: in "abc" a caret at 1 gives "bac".
    // At the end of the text or before a break there is none to the right, so the two before the
    // caret are swapped: a caret at 3 gives "acb".
    std::size_t at = selection.location;
    if (at == s.size() || isParagraphEnd(s[at]) || s[at] == kLineSeparator)
        at = previousCaretStop(at);
    const std::size_t from = previousCaretStop(at);
    const std::size_t to = nextCaretStop(at);
    // Nothing moves when a character is missing on one side or either of the two is a break, so a
    // swap never joins or splits lines.
    if (from == at || to == at || isParagraphEnd(s[from]) || isParagraphEnd(s[at]) ||
        s[from] == kLineSeparator || s[at] == kLineSeparator)
        return;
    // Each character keeps its own attributes as it moves.
    const Ref<AttributedString> left =
        storage->contents()->attributedSubstringFromRange(makeRange(from, at - from));
    const Ref<AttributedString> right =
        storage->contents()->attributedSubstringFromRange(makeRange(at, to - at));
    // Both pieces were copied out before the edit, and go back as one replacement, so observers
    // hear of one change and the caret ends after the pair.
    MutableAttributedString swapped;
    swapped.appendAttributedString(*right);
    swapped.appendAttributedString(*left);
    userReplace(makeRange(from, to - from), swapped);
}

// The typing attributes change first, so without a selection the colour applies to what is typed
// next. Null takes the attribute away instead of setting one.
void TextView::changeColor(const Ref<const Color>& color) {
    if (color)
        typing.set(kForegroundColorAttributeName, color);
    else
        typing.remove(kForegroundColorAttributeName);
    if (selection.length == 0 || maxRange(selection) > textLength())
        return;
    // Works on a copy of the selected text, so its other attributes survive, and puts it back
    // through replaceCharactersInRange, which also asks for redrawing.
    const Ref<MutableAttributedString> recoloured =
        storage->contents()->attributedSubstringFromRange(selection)->mutableCopy();
    const Range all = makeRange(0, recoloured->length());
    if (color)
        recoloured->addAttribute(kForegroundColorAttributeName, color, all);
    else
        recoloured->removeAttribute(kForegroundColorAttributeName, all);
    // The replacement has the same length, so this range still names the same characters
    // afterwards.
    const Range kept = selection;
    replaceCharactersInRange(kept, *recoloured);
    setSelectedRange(kept);
    didChangeText();
}

// The anchor is the start of the text, so a later movement with Shift moves the end of the
// selection.
void TextView::selectAll() {
    anchor = 0;
    setSelectedRange(makeRange(0, textLength()));
    anchor = 0;
}

void TextView::copy() {
    // Without a selection the pasteboard keeps what it holds. Otherwise only the characters are
    // put there, without their attributes.
    if (selection.length == 0)
        return;
    const Ref<Pasteboard> pasteboard = Pasteboard::generalPasteboard();
    if (!pasteboard)
        return;
    pasteboard->clearContents();
    pasteboard->setString(
        utf8FromUtf16(std::u16string_view(string()).substr(selection.location, selection.length)),
        kPasteboardTypeString);
}

void TextView::cut() {
    if (selection.length == 0)
        return;
    copy();
    userReplace(selection, u"");
}

void TextView::paste() {
    const Ref<Pasteboard> pasteboard = Pasteboard::generalPasteboard();
    const std::optional<std::string> text =
        pasteboard ? pasteboard->stringForType(kPasteboardTypeString) : std::nullopt;
    // The pasted text takes the typing attributes. A pasteboard without text, or with an empty
    // string, leaves the selection in place instead of deleting it.
    if (text && !text->empty())
        userReplace(selection, utf16FromUtf8(*text));
}

// ---- Movement

std::size_t TextView::previousCaretStop(std::size_t index) const {
    const std::u16string& s = string();
    if (index == 0)
        return 0;
    --index;
    // Both halves of a surrogate pair go together.
    if (index > 0 && isLowSurrogate(s[index]))
        --index;
    return index;
}

// A step is one unit, or two over a surrogate pair: in "a" followed by a pair, index 1 goes to 3
// and previousCaretStop brings 3 back to 1. At or past the end the result is the length.
std::size_t TextView::nextCaretStop(std::size_t index) const {
    const std::u16string& s = string();
    if (index >= s.size())
        return s.size();
    ++index;
    if (index < s.size() && isLowSurrogate(s[index]))
        ++index;
    return index;
}

std::size_t TextView::lineEdge(std::size_t index, bool end) const {
    const std::size_t length = textLength();
    if (length == 0)
        return 0;
    // An index at the end of the text has no character of its own, so the last one stands in to
    // find the line.
    const std::size_t at = std::min(index, length - 1);
    const std::size_t glyph = manager->glyphIndexForCharacterAtIndex(at);
    Range lineGlyphs;
    // Called for the glyph range it fills in, which tells the line's extent; the rectangle itself
    // is not needed.
    manager->lineFragmentRectForGlyphAtIndex(glyph, &lineGlyphs);
    // A caret after a final paragraph break sits on an empty line of its own.
    if (index == length && isParagraphEnd(string()[length - 1]))
        return length;
    // No line was found for the glyph, so the edges of the paragraph serve instead.
    if (lineGlyphs.length == 0)
        return paragraphEdge(index, end);
    const Range line = manager->characterRangeForGlyphRange(lineGlyphs);
    if (!end)
        return line.location;
    // For a line "ab\n" at {0, 3} this starts at 3 and steps back to 2. Without that the caret
    // would land at the start of the next line.
    std::size_t stop = maxRange(line);
    // The caret stays before the break that ends the line.
    while (stop > line.location && stop <= length &&
           (isParagraphEnd(string()[stop - 1]) || string()[stop - 1] == kLineSeparator))
        --stop;
    return stop;
}

// The end is the index of the break itself, the start the one just after the previous break: in
// "ab\ncd" index 4 gives 5 and 3. An index already at the edge stays, so repeating the movement
// does not run into the next paragraph.
std::size_t TextView::paragraphEdge(std::size_t index, bool end) const {
    const std::u16string& s = string();
    if (end) {
        while (index < s.size() && !isParagraphEnd(s[index]))
            ++index;
        return index;
    }
    while (index > 0 && !isParagraphEnd(s[index - 1]))
        --index;
    return index;
}

std::size_t TextView::movedIndex(std::size_t from, Movement movement) const {
    switch (movement) {
    case Movement::left:
        return previousCaretStop(from);
    case Movement::right:
        return nextCaretStop(from);
    case Movement::lineStart:
        return lineEdge(from, false);
    case Movement::lineEnd:
        return lineEdge(from, true);
    case Movement::paragraphStart:
        return paragraphEdge(from, false);
    case Movement::paragraphEnd:
        return paragraphEdge(from, true);
    case Movement::up:
    case Movement::down: {
        const Rect caret = manager->insertionPointRectForCharacterIndex(from);
        // A caret without height has no place in the layout, so there is no line to move from.
        if (isEmptyRect(caret) && caret.size.height == 0)
            return from;
        const bool up = movement == Movement::up;
        // Probes one point beyond the caret, in the neighbouring line, at the same x: a caret from
        // 20 to 34 looks at 19 going up and at 35 going down. Above the first line the caret goes
        // to the start of the text, below the used area to its end.
        const double y = up ? caret.origin.y - 1 : maxY(caret) + 1;
        if (up && y < 0)
            return 0;
        if (!up && y >= maxY(manager->usedRectForTextContainer(*container)))
            return textLength();
        return characterIndexForInsertionAtPoint({caret.origin.x, y});
    }
    }
    return from;
}

void TextView::moveSelection(Movement movement, bool extend) {
    // With {3, 4} selected, left gives 3 and right gives 7, without a further step. The other
    // movements start from the side they head for: up and the two starts from 3, down and the two
    // ends from 7.
    if (!extend) {
        std::size_t to;
        if (selection.length > 0 && (movement == Movement::left || movement == Movement::right))
            // A selection collapses to the side moved toward.
            to = movement == Movement::left ? selection.location : maxRange(selection);
        else
            to = movedIndex(movement == Movement::up || movement == Movement::left ||
                                    movement == Movement::lineStart || movement == Movement::paragraphStart
                                ? selection.location
                                : maxRange(selection),
                            movement);
        setSelectedRange(makeRange(to, 0));
        return;
    }
    // The moving end is the one away from the anchor.
    const std::size_t moving = selection.location == anchor ? maxRange(selection) : selection.location;
    // Saved because setSelectedRange overwrites the anchor when the range becomes empty. The
    // moving end may cross it: with the anchor at 5 and the end moved to 2 the selection is {2,
    // 3}. The larger index is always the one subtracted from, as the indices are unsigned.
    const std::size_t keep = anchor;
    const std::size_t to = movedIndex(moving, movement);
    setSelectedRange(makeRange(std::min(keep, to), keep > to ? keep - to : to - keep));
    anchor = keep;
}

// ---- Input methods

void TextView::setMarkedText(std::u16string_view text, std::size_t caret) {
    // The marked text stands beside the selection, which the committed text replaces in the end.
    if (!hasMarkedText())
        replacedByMarkedText = selection;
    // A running composition is replaced whole; a new one is inserted just after the selection,
    // whose indices therefore stay valid until it ends. The selection is saved only at the
    // beginning, since later the caret stands inside the marked text.
    const Range target = hasMarkedText() ? marked : makeRange(maxRange(selection), 0);
    // This clears marked, hence the copy in target and the new mark set further down. No text
    // change is announced while composing.
    replaceCharactersInRange(target, text);
    if (text.empty()) {
        // Empty text ends the composition and brings back the selection it was begun with.
        setSelectedRange(replacedByMarkedText);
    } else {
        const std::size_t start = std::min(target.location, textLength());
        marked = makeRange(start, text.size());
        // With {2, 3} selected, two units of marked text and a caret of 1, the mark is {5, 2} and
        // the caret stands at 6.
        setSelectedRange(makeRange(start + std::min(caret, text.size()), 0));
    }
    sizeToFit();
}

// Takes the provisional characters out and restores the selection from before the composition. The
// port is not told; cancelComposition does that as well.
void TextView::discardMarkedText() {
    if (!hasMarkedText())
        return;
    replaceCharactersInRange(marked, std::u16string_view());
    setSelectedRange(replacedByMarkedText);
    sizeToFit();
}

void TextView::cancelComposition() {
    if (!hasMarkedText())
        return;
    discardMarkedText();
    if (ViewPort* port = viewPort())
        port->cancelComposition();
}

Rect TextView::firstRectForCharacterRange(Range range) const {
    const std::size_t length = textLength();
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    // A range over several lines yields several rectangles, of which the first is returned. An
    // empty range, or one without rectangles, falls back to the caret at its start.
    if (range.length > 0) {
        const std::vector<Rect> rects = manager->rectArrayForCharacterRange(range, *container);
        if (!rects.empty())
            return rects.front();
    }
    return manager->insertionPointRectForCharacterIndex(range.location);
}

// ---- Events

bool TextView::performKeyCommand(const Event& event) {
    const std::string& characters = event.characters();
    const ModifierFlags flags = event.modifierFlags();
    const bool shift = flags & kShiftKeyFlag;
    const bool option = flags & kOptionKeyFlag;
    const bool command = flags & kCommandKeyFlag;
    // Command combinations are settled here: an unknown one is reported as not handled and does
    // not reach the insertion of text below.
    if (command) {
        const std::string& key = event.charactersIgnoringModifiers();
        const char32_t c = firstCharacter(key);
        // Both cases are accepted, as Shift or Caps Lock may change the letter.
        if (c == 'a' || c == 'A')
            selectAll();
        else if (c == 'c' || c == 'C')
            copy();
        else if (c == 'x' || c == 'X')
            cut();
        else if (c == 'v' || c == 'V')
            paste();
        else if (c == kLeftArrowFunctionKey || c == kRightArrowFunctionKey)
            moveSelection(c == kLeftArrowFunctionKey ? Movement::lineStart : Movement::lineEnd, shift);
        else if (c == kUpArrowFunctionKey || c == kDownArrowFunctionKey)
            setSelectedRange(makeRange(c == kUpArrowFunctionKey ? 0 : textLength(), 0));
        else
            return false;
        return true;
    }
    // Control-T (the Meta key here) swaps the characters around the caret.
    if ((flags & kControlKeyFlag) && !option) {
        const char32_t key = firstCharacter(event.charactersIgnoringModifiers());
        if (key == 't' || key == 'T') {
            transpose();
            return true;
        }
    }
    const char32_t c = firstCharacter(characters);
    switch (c) {
    case 0:
        return false;
    case kEscape:
        cancelOperation();
        return true;
    case kReturn:
    case kEnter:
        if (shift)
            insertLineBreak();
        else
            insertParagraphSeparator();
        return true;
    case kTab:
        insertTab();
        return true;
    case kBackspace:
        if (option)
            deleteWordBackward();
        else
            deleteBackward();
        return true;
    case kDeleteFunctionKey:
        deleteForward();
        return true;
    case kLeftArrowFunctionKey:
    case kRightArrowFunctionKey:
        moveSelection(c == kLeftArrowFunctionKey ? Movement::left : Movement::right, shift);
        return true;
    case kUpArrowFunctionKey:
    case kDownArrowFunctionKey:
        if (option)
            moveSelection(c == kUpArrowFunctionKey ? Movement::paragraphStart : Movement::paragraphEnd,
                          shift);
        else
            moveSelection(c == kUpArrowFunctionKey ? Movement::up : Movement::down, shift);
        return true;
    case kHomeFunctionKey:
    case kEndFunctionKey:
        moveSelection(c == kHomeFunctionKey ? Movement::lineStart : Movement::lineEnd, shift);
        return true;
    default:
        break;
    }
    // Other function keys and control characters are not text.
    if ((c >= kFirstFunctionKey && c <= kLastFunctionKey) || c < 0x20 || (flags & kControlKeyFlag))
        return false;
    // The tests looked at the first character only; the whole string goes in, since one key event
    // may carry several.
    insertText(characters);
    return true;
}

void TextView::keyDown(const Event& event) {
    currentFlags = event.modifierFlags();
    // A key the input method let through while composing acts on the text as it was.
    cancelComposition();
    // A key without a meaning here goes to the base class.
    if (!performKeyCommand(event))
        View::keyDown(event);
}

std::size_t TextView::characterIndexForInsertionAtPoint(Point point) const {
    const std::size_t index = manager->characterIndexForInsertionAtPoint(point, *container);
    // A point that hits no character counts as the end of the text, so callers always get an index
    // within it.
    return index == kNotFound ? textLength() : std::min(index, textLength());
}

void TextView::mouseDown(const Event& event) {
    currentFlags = event.modifierFlags();
    // Has to precede the hit test: taking out the marked text shifts the characters after it, and
    // an index found earlier would name the wrong place.
    cancelComposition();
    const std::size_t index =
        characterIndexForInsertionAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
    if (event.clickCount() == 2) {
        // A double click takes the word under it.
        const std::u16string& s = string();
        // Grows in both directions from the clicked index: in "foo bar" index 5 gives {4, 3}.
        // Between two characters that belong to no word the selection is empty.
        std::size_t from = index, to = index;
        while (from > 0 && isWordCharacter(s[from - 1]))
            --from;
        while (to < s.size() && isWordCharacter(s[to]))
            ++to;
        setSelectedRange(makeRange(from, to - from));
        // The word's start is the fixed end, so a later Shift-click or movement with Shift extends
        // from there.
        anchor = from;
        return;
    }
    if (event.clickCount() >= 3) {
        selectAll();
        return;
    }
    // With Shift the old anchor stays the fixed end: from anchor 3 a click at 8 selects {3, 5} and
    // one at 1 selects {1, 2}. Without it the click is both ends.
    std::size_t start = index;
    if (currentFlags & kShiftKeyFlag)
        start = anchor;
    setSelectedRange(makeRange(std::min(start, index), start > index ? start - index : index - start), true);
    anchor = start;
    trackSelection(event, start);
}

void TextView::trackSelection(const Event&, std::size_t anchorIndex) {
    EventSource* source = eventSource();
    if (!source) {
        setSelectedRange(selection, false);
        anchor = anchorIndex;
        return;
    }
    // Pulls drag and release events itself until the button goes up or the source has no more, so
    // mouseDown returns only when the drag is over.
    while (std::optional<Event> next = source->nextEvent(kLeftMouseDraggedMask | kLeftMouseUpMask)) {
        const std::size_t index =
            characterIndexForInsertionAtPoint(convertPointFromView(next->locationInWindow(), nullptr));
        const bool up = next->type() == EventType::leftMouseUp;
        // Computed afresh from the fixed end for each event, so the selection turns over when the
        // pointer crosses it.
        setSelectedRange(makeRange(std::min(anchorIndex, index),
                                   anchorIndex > index ? anchorIndex - index : index - anchorIndex),
                         !up);
        anchor = anchorIndex;
        if (up)
            return;
    }
    // Reached when the source ran dry before a release; the selection stays as the last event left
    // it.
    setSelectedRange(selection, false);
    anchor = anchorIndex;
}

void TextView::drawRect(GraphicsContext& context, const Rect&) {
    // The order is the stacking: the selection lies over the background and under the glyphs, so
    // selected text stays readable, while spelling dots, the composition's underline and the caret
    // come on top.
    if (background)
        context.fillRect(bounds(), *backgroundFill);
    if (selection.length > 0)
        for (const Rect& r : manager->rectArrayForCharacterRange(selection, *container))
            context.fillRect(r, *selectionFill);
    const Range glyphs = manager->glyphRangeForTextContainer(*container);
    if (glyphs.length > 0) {
        // The zero origin puts the container's corner at the view's. Hit testing and the
        // rectangles for selection and caret use the same coordinates without an offset.
        manager->drawBackgroundForGlyphRange(glyphs, {0, 0}, context);
        manager->drawGlyphsForGlyphRange(glyphs, {0, 0}, context);
    }
    drawSpellingStates(context);
    drawMarkedText(context);
    if (selection.length == 0 && superview()) {
        const Rect caret = manager->insertionPointRectForCharacterIndex(selection.location);
        if (caret.size.height > 0)
            context.fillRect(caret, *caretColor);
    }
}

// ---- Temporary attributes

void TextView::addTemporaryAttribute(std::string_view name, std::int64_t value, Range characterRange) {
    if (characterRange.length == 0)
        return;
    // Clears the same name from the range first, so a character has at most one value for it.
    removeTemporaryAttribute(name, characterRange);
    temporary.push_back({std::string(name), value, characterRange});
    setNeedsDisplay(true);
}

void TextView::removeTemporaryAttribute(std::string_view name, Range characterRange) {
    std::vector<TemporaryAttribute> kept;
    for (const TemporaryAttribute& mark : temporary) {
        const Range common = intersectionRange(mark.range, characterRange);
        if (mark.name != name || common.length == 0) {
            kept.push_back(mark);
            continue;
        }
        // What sticks out on either side of the removed range survives as marks of its own: taking
        // {4, 3} out of {2, 8} leaves {2, 2} and {7, 3}.
        if (mark.range.location < common.location)
            kept.push_back({mark.name, mark.value,
                            makeRange(mark.range.location, common.location - mark.range.location)});
        if (maxRange(mark.range) > maxRange(common))
            kept.push_back({mark.name, mark.value,
                            makeRange(maxRange(common), maxRange(mark.range) - maxRange(common))});
    }
    if (kept.size() != temporary.size() || !kept.empty())
        setNeedsDisplay(true);
    temporary = std::move(kept);
}

std::optional<std::int64_t> TextView::temporaryAttributeAtIndex(std::string_view name,
                                                                std::size_t index) const {
    // The first match is the answer, as marks of one name do not overlap.
    for (const TemporaryAttribute& mark : temporary)
        if (mark.name == name && index >= mark.range.location && index < maxRange(mark.range))
            return mark.value;
    return std::nullopt;
}

void TextView::moveTemporaryAttributes(Range range, std::size_t inserted) {
    std::vector<TemporaryAttribute> kept;
    for (TemporaryAttribute mark : temporary) {
        // A mark the change reaches into no longer fits its characters.
        if (mark.range.location < maxRange(range) && maxRange(mark.range) > range.location)
            continue;
        // Marks behind the change move with their text: replacing {2, 3} by 5 units moves a mark
        // at 10 to 12. An insertion at a mark's start shifts it, one at its end leaves it, and one
        // inside it has already dropped it above.
        if (mark.range.location >= maxRange(range))
            mark.range.location = mark.range.location - range.length + inserted;
        kept.push_back(std::move(mark));
    }
    temporary = std::move(kept);
}

void TextView::drawSpellingStates(GraphicsContext& context) const {
    // Dots of this size and pitch, on the line's bottom edge.
    constexpr double kDotSide = 1.5;
    constexpr double kDotPitch = 3;
    for (const TemporaryAttribute& mark : temporary) {
        if (mark.name != kSpellingStateAttributeName ||
            (mark.value != kSpellingStateSpellingFlag && mark.value != kSpellingStateGrammarFlag))
            continue;
        const Range range = intersectionRange(mark.range, makeRange(0, textLength()));
        if (range.length == 0)
            continue;
        const Ref<const Color> color = mark.value == kSpellingStateSpellingFlag ? Color::deviceRGB(0.9, 0, 0)
                                                                                : Color::deviceRGB(0, 0.6, 0);
        // Only whole dots are drawn: a rectangle 10 points wide gets them at 0, 3 and 6, as one at
        // 9 would reach 10.5.
        for (const Rect& r : manager->rectArrayForCharacterRange(range, *container))
            for (double x = r.origin.x; x + kDotSide <= r.origin.x + r.size.width; x += kDotPitch)
                context.fillRect(makeRect(x, r.origin.y + r.size.height - kDotSide, kDotSide, kDotSide),
                                 *color);
    }
}

void TextView::drawMarkedText(GraphicsContext& context) const {
    // One point thick, on the line's bottom edge, in the caret's colour.
    constexpr double kUnderlineThickness = 1;
    if (!hasMarkedText())
        return;
    // Marked text that wraps has several rectangles, and each gets its own line.
    for (const Rect& r : manager->rectArrayForCharacterRange(marked, *container))
        context.fillRect(makeRect(r.origin.x, r.origin.y + r.size.height - kUnderlineThickness, r.size.width,
                                  kUnderlineThickness),
                         *caretColor);
}

} // namespace platform
