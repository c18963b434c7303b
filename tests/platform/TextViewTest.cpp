// The text view: keys that type, delete, move and extend the selection, the clipboard's plain text, the
// caret placed by the mouse, and the view following its text's size.

#include "platform/TextView.h"

#include "DrawingTestSupport.h"

#include "platform/AttributedString.h"
#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/TextContainer.h"
#include "platform/TextStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The storage and the typing attributes get the same font, so characters typed by a test match
// those already there. The selection is set last because its range counts UTF-16 units of the text
// just installed.
Ref<TextView> viewWithText(const std::u16string& text, Range selection) {
    TextAttributes attributes;
    attributes.set(kFontAttributeName, Font::defaultFont(12));
    const Ref<TextView> view = make<TextView>(makeRect(0, 0, 300, 100));
    view->setTextStorage(make<TextStorage>(AttributedString(text, attributes)));
    view->setTypingAttributes(attributes);
    view->setSelectedRange(selection);
    return view;
}

// The same string fills both character arguments, so a modifier such as Option or Command shows
// only in the flags.
Event keyWith(const std::string& characters, ModifierFlags flags = 0) {
    return Event::keyEvent(EventType::keyDown, {}, flags, 0, characters, characters, false, 0);
}

// A function key also arrives as characters: its code as a string, with kFunctionKeyFlag added to
// whatever modifiers the caller gives.
Event functionKey(char32_t key, ModifierFlags flags = 0) {
    return keyWith(stringFromFunctionKey(key), flags | kFunctionKeyFlag);
}

} // namespace

// Each case starts from a fresh view, sends its keys in order and compares the whole text and the
// selection. A range is a location and a length, so a length of 0 is a caret.
TEST(TextView, KeysEditAndMoveTheSelection) {
    struct Case {
        const char* name;
        std::u16string text;
        Range selection;
        std::vector<Event> keys;
        std::u16string after;
        Range selected;
    };
    // Positions count UTF-16 units. In the first case (1, 2) selects "bc", and typing x leaves
    // "axd" with the caret at 2. The emoji takes two units, so one backspace goes from 3 to 1. In
    // "shift-left past the anchor" the anchor stays at 2 while the other end goes 3, 2, 1, which
    // ends as (1, 1). In "abc\ndef" the second paragraph begins at 4, so moving down from 1
    // arrives at 5.
    const Case cases[] = {
        {"typing replaces the selection", u"abcd", makeRange(1, 2), {keyWith("x")}, u"axd", makeRange(2, 0)},
        {"backspace", u"abc", makeRange(3, 0), {keyWith("\x7f")}, u"ab", makeRange(2, 0)},
        {"backspace at the start", u"abc", makeRange(0, 0), {keyWith("\x7f")}, u"abc", makeRange(0, 0)},
        {"backspace takes a whole surrogate pair",
         u"a\U0001F600",
         makeRange(3, 0),
         {keyWith("\x7f")},
         u"a",
         makeRange(1, 0)},
        {"forward delete",
         u"abc",
         makeRange(0, 0),
         {functionKey(kDeleteFunctionKey)},
         u"bc",
         makeRange(0, 0)},
        {"option-backspace deletes a word",
         u"one two",
         makeRange(7, 0),
         {keyWith("\x7f", kOptionKeyFlag)},
         u"one ",
         makeRange(4, 0)},
        {"tab", u"ab", makeRange(1, 0), {keyWith("\t")}, u"a\tb", makeRange(2, 0)},
        {"return", u"ab", makeRange(1, 0), {keyWith("\r")}, u"a\nb", makeRange(2, 0)},
        {"left collapses a selection to its start",
         u"abcd",
         makeRange(1, 2),
         {functionKey(kLeftArrowFunctionKey)},
         u"abcd",
         makeRange(1, 0)},
        {"right moves on",
         u"abcd",
         makeRange(1, 0),
         {functionKey(kRightArrowFunctionKey)},
         u"abcd",
         makeRange(2, 0)},
        {"shift-right twice then shift-left",
         u"abcd",
         makeRange(1, 0),
         {functionKey(kRightArrowFunctionKey, kShiftKeyFlag),
          functionKey(kRightArrowFunctionKey, kShiftKeyFlag),
          functionKey(kLeftArrowFunctionKey, kShiftKeyFlag)},
         u"abcd",
         makeRange(1, 1)},
        {"shift-left past the anchor",
         u"abcd",
         makeRange(2, 0),
         {functionKey(kRightArrowFunctionKey, kShiftKeyFlag),
          functionKey(kLeftArrowFunctionKey, kShiftKeyFlag),
          functionKey(kLeftArrowFunctionKey, kShiftKeyFlag)},
         u"abcd",
         makeRange(1, 1)},
        {"home and shift-end",
         u"ab\ncd",
         makeRange(4, 0),
         {functionKey(kHomeFunctionKey), functionKey(kEndFunctionKey, kShiftKeyFlag)},
         u"ab\ncd",
         makeRange(3, 2)},
        {"down then up between paragraphs",
         u"abc\ndef",
         makeRange(1, 0),
         {functionKey(kDownArrowFunctionKey)},
         u"abc\ndef",
         makeRange(5, 0)},
        {"up from the second line",
         u"abc\ndef",
         makeRange(5, 0),
         {functionKey(kUpArrowFunctionKey)},
         u"abc\ndef",
         makeRange(1, 0)},
        {"down on the last line goes to the end",
         u"abc",
         makeRange(1, 0),
         {functionKey(kDownArrowFunctionKey)},
         u"abc",
         makeRange(3, 0)},
        {"select all", u"abc", makeRange(1, 0), {keyWith("a", kCommandKeyFlag)}, u"abc", makeRange(0, 3)},
        {"function keys type nothing",
         u"abc",
         makeRange(1, 0),
         {functionKey(kF1FunctionKey)},
         u"abc",
         makeRange(1, 0)},
    };
    for (const Case& c : cases) {
        const Ref<TextView> view = viewWithText(c.text, c.selection);
        for (const Event& key : c.keys)
            view->keyDown(key);
        EXPECT_EQ(view->string(), c.after) << c.name;
        EXPECT_EQ(view->selectedRange(), c.selected) << c.name;
    }
}

TEST(TextView, EveryChangeByAKeyEndsInDidChangeTextAndTypingTakesTheTypingAttributes) {
    // Counts the calls the view makes to its own overridable hook.
    struct CountingView : TextView {
        void didChangeText() override { ++changes; }
        int changes = 0;
    };
    const Ref<CountingView> view = make<CountingView>();
    TextAttributes big;
    big.set(kFontAttributeName, Font::defaultFont(30));
    view->setTypingAttributes(big);
    view->keyDown(keyWith("a"));
    view->keyDown(keyWith("\x7f"));
    // An arrow moves the caret without touching the text, so the count stays at the two made by
    // typing and deleting.
    view->keyDown(functionKey(kLeftArrowFunctionKey));
    EXPECT_EQ(view->changes, 2);
    // The view is empty again at this point, so no neighbouring character can lend its font: the
    // 30 points checked below have to come from the typing attributes.
    view->keyDown(keyWith("b"));
    const AttributeValue* font =
        view->textStorage()->contents()->attributesAtIndex(0).find(kFontAttributeName);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->font()->pointSize(), 30);
    // Replacing by program is no change of the user's.
    view->replaceCharactersInRange(makeRange(0, 1), u"c");
    // Typing "b" was the third change, and the replacement adds none.
    EXPECT_EQ(view->changes, 3);
}

TEST(TextView, ClipboardCarriesPlainText) {
    const Ref<Pasteboard> pasteboard = make<MemoryPasteboard>(std::string(kGeneralPasteboardName));
    // The general pasteboard is swapped for one held in memory before the first key is sent, so
    // cut and paste act on it rather than on the desktop's clipboard.
    Pasteboard::setPasteboard(kGeneralPasteboardName, pasteboard);
    const Ref<TextView> view = viewWithText(u"copy me", makeRange(5, 2));
    // Cutting (5, 2) takes "me" and leaves the space before it, hence "copy " below.
    view->keyDown(keyWith("x", kCommandKeyFlag));
    EXPECT_EQ(pasteboard->stringForType(kPasteboardTypeString), "me");
    EXPECT_EQ(view->string(), u"copy ");
    // With the caret moved to the start, the paste goes in front of the rest and leaves the caret
    // behind its two characters.
    view->setSelectedRange(makeRange(0, 0));
    view->keyDown(keyWith("v", kCommandKeyFlag));
    EXPECT_EQ(view->string(), u"mecopy ");
    EXPECT_EQ(view->selectedRange(), makeRange(2, 0));
}

TEST(TextView, APressPlacesTheCaretAndAResizableViewFollowsItsText) {
    const Ref<TextView> view = viewWithText(u"left right", makeRange(0, 0));
    // Index 5 is the "r" of "right". Asking the layout for its place keeps the test free of glyph
    // widths written in by hand.
    const Rect caret = view->layoutManager().insertionPointRectForCharacterIndex(5);
    // One point right of the boundary is still nearest to index 5, and five points down falls
    // within the line.
    view->mouseDown(
        Event::mouseEvent(EventType::leftMouseDown, {caret.origin.x + 1, caret.origin.y + 5}, 0, 0));
    EXPECT_EQ(view->selectedRange(), makeRange(5, 0));

    // The minimum height is kept below that of the text, or it would hide the shrinking checked
    // further down.
    view->setMinSize({10, 15});
    view->setVerticallyResizable(true);
    view->keyDown(keyWith("\r"));
    view->keyDown(keyWith("\r"));
    // Two returns split the text into three lines. Taking one back must lower the height, while
    // the width keeps the 300 the view was made with, since only vertical resizing was turned on.
    const double threeLines = view->frame().size.height;
    EXPECT_GT(threeLines, 30);
    view->keyDown(keyWith("\x7f"));
    EXPECT_LT(view->frame().size.height, threeLines);
    EXPECT_EQ(view->frame().size.width, 300);
}

TEST(TextView, SpellingMarksAreTemporaryDrawnUnderTheirWordsAndFollowEdits) {
    const Ref<TextView> view = viewWithText(u"teh cat sat", makeRange(11, 0));
    // Reads the spelling mark at one index; where there is none the result tests as false.
    const auto mark = [&view](std::size_t index) {
        return view->temporaryAttributeAtIndex(kSpellingStateAttributeName, index);
    };
    view->addTemporaryAttribute(kSpellingStateAttributeName, kSpellingStateSpellingFlag, makeRange(0, 3));
    view->addTemporaryAttribute(kSpellingStateAttributeName, kSpellingStateGrammarFlag, makeRange(8, 3));
    // Marks written into the storage would split its attributes into several runs, at 3 and at 8;
    // a single run over all 11 characters shows they are kept elsewhere.
    EXPECT_EQ(view->textStorage()->contents()->attributeRuns(makeRange(0, 11)).size(), 1U)
        << "the text itself is untouched";

    // Drawn: dots of the spelling colour under "teh", of the grammar colour under "sat", none under "cat".
    TestCanvas canvas(300, 40);
    view->drawRect(*canvas.context, view->bounds());
    canvas.keep("text-view-spelling-marks");
    // Counts coloured pixels in one row, just above the bottom of the range's first rectangle,
    // which is enough for words on a single line. The two colour tests exclude each other, and
    // black glyph ink passes neither because both its red and its green are low.
    const auto dotsUnder = [&](Range range, bool redDots) {
        const Rect r = view->layoutManager().rectArrayForCharacterRange(range, view->textContainer()).front();
        const int y = static_cast<int>(r.origin.y + r.size.height - 1);
        int found = 0;
        for (int x = static_cast<int>(r.origin.x); x < static_cast<int>(r.origin.x + r.size.width); ++x)
            if (canvas.alpha(x, y) > 128 && (redDots ? canvas.red(x, y) > 150 && canvas.green(x, y) < 80
                                                     : canvas.green(x, y) > 100 && canvas.red(x, y) < 80))
                ++found;
        return found;
    };
    EXPECT_GT(dotsUnder(makeRange(0, 3), true), 2);
    EXPECT_GT(dotsUnder(makeRange(8, 3), false), 2);
    // "cat" lies between the two marked words and is tested for both colours, so a mark running
    // past its word would show here.
    EXPECT_EQ(dotsUnder(makeRange(4, 3), true) + dotsUnder(makeRange(4, 3), false), 0);

    // Removing part of a mark keeps the rest; typing before a mark moves it; a change inside drops it.
    view->removeTemporaryAttribute(kSpellingStateAttributeName, makeRange(1, 1));
    // The mark over 0 to 2 loses only its middle character, which leaves two separate pieces.
    EXPECT_EQ(mark(0), kSpellingStateSpellingFlag);
    EXPECT_FALSE(mark(1));
    EXPECT_EQ(mark(2), kSpellingStateSpellingFlag);
    // Four characters inserted at 4 give "teh big cat sat": "sat" moves from 8 to 12 and takes its
    // mark along, while 8 is now the unmarked "c" of "cat".
    view->replaceCharactersInRange(makeRange(4, 0), u"big ");
    EXPECT_FALSE(mark(8));
    EXPECT_EQ(mark(12), kSpellingStateGrammarFlag);
    // Index 13 is the "a" of "sat". Replacing it clears the mark at 12 as well, so the mark goes
    // from the word and not just from the changed character.
    view->replaceCharactersInRange(makeRange(13, 1), u"e");
    EXPECT_FALSE(mark(12));
    // A new storage starts unmarked.
    view->setTextStorage(make<TextStorage>(AttributedString(std::u16string(u"teh"), TextAttributes())));
    // The new text starts with the same word, and the mark at 0 was still set before the swap, so
    // a mark kept by position would be seen here.
    EXPECT_FALSE(mark(0));
}

TEST(TextView, ComposedTextStandsBesideTheSelectionUnderlinedUntilCommittedOrGivenUp) {
    const Ref<TextView> view = viewWithText(u"one two", makeRange(4, 3));
    int changes = 0;
    // The handler refers to the local counter, so it has to be removed before the test returns;
    // the view's pointer is what removeObserver finds it by at the end.
    NotificationCenter::defaultCenter().addObserver(view.get(), kTextDidChangeNotification, view.get(),
                                                    [&changes](const Notification&) { ++changes; });
    // The second call replaces "ka" instead of adding to it. The selected "two" stays and the
    // composed text follows it at 7; the caret's offset of 3 counts from there, giving 10.
    view->setMarkedText(u"ka", 2);
    view->setMarkedText(u"kan", 3);
    EXPECT_EQ(view->string(), u"one twokan");
    EXPECT_EQ(view->markedRange(), makeRange(7, 3));
    EXPECT_EQ(view->selectedRange(), makeRange(10, 0));
    EXPECT_EQ(changes, 0) << "composing is no change by the user";

    // Drawn with a solid line under the composed characters, none under the rest.
    TestCanvas canvas(300, 40);
    view->drawRect(*canvas.context, view->bounds());
    // Counts the columns with ink at the bottom of the range's line. The row above is looked at
    // too because a line that falls between two pixel rows is spread over both, and the first
    // column is skipped to leave out whatever the neighbouring character puts on the edge.
    const auto inkedUnder = [&](Range range) {
        const Rect r = view->layoutManager().rectArrayForCharacterRange(range, view->textContainer()).front();
        // The line's bottom pixel row, wherever the line's edge falls within it.
        const int y = static_cast<int>(std::ceil(r.origin.y + r.size.height)) - 1;
        int found = 0;
        for (int x = static_cast<int>(r.origin.x) + 1; x < static_cast<int>(r.origin.x + r.size.width); ++x)
            if (std::max(canvas.alpha(x, y), canvas.alpha(x, y - 1)) > 100)
                ++found;
        return found;
    };
    EXPECT_GT(inkedUnder(makeRange(7, 3)), 10);
    // None of the letters of "one" reaches below the baseline, so ink in these rows could only be
    // an underline.
    EXPECT_EQ(inkedUnder(makeRange(0, 3)), 0);

    // Committing: the composed text goes and the finished text replaces the selection it stood beside.
    view->discardMarkedText();
    EXPECT_EQ(view->string(), u"one two");
    // Discarding brings back the selection as it was before composing, which the insertion that
    // follows relies on to replace "two".
    EXPECT_EQ(view->selectedRange(), makeRange(4, 3));
    view->insertText("漢");
    EXPECT_EQ(view->string(), u"one 漢");
    // The insertion is the only change counted: neither composing nor discarding posted one.
    EXPECT_EQ(changes, 1);

    // Given up by a key the input method let through: the text is as before, the key acts on it.
    view->setMarkedText(u"x", 1);
    // The caret stood at 5, behind the inserted character, when "x" was composed. The key first
    // drops the "x" and then deletes that character, which leaves "one ". Had it only removed the
    // composed text, the character would still be there.
    view->keyDown(keyWith("\x7f"));
    EXPECT_EQ(view->string(), u"one ");
    EXPECT_FALSE(view->hasMarkedText());
    NotificationCenter::defaultCenter().removeObserver(view.get());
}
