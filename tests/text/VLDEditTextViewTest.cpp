// The in-place editor's own rules, with a text area as its delegate and no drawing around them: composed
// letters replacing their accent or base letter, the period-space rule, Shift-Return, clamped selections,
// and sizing the box to its text when an edit ends.

#include "text/VLDEditTextView.h"

#include "text/SpellingSwitchesHooks.h"
#include "text/VLDTextArea.h"

#include "model/VLDHighlightRange.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/GrammarChecker.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/SpellChecker.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

using platform::AttributedString;
using platform::Range;
using platform::Rect;
using platform::Ref;

namespace {

platform::TextAttributes twelvePoint() {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(12));
    return attributes;
}

// An editor holding text with the caret at its end, its text area the delegate.
struct EditorFixture {
    Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    Ref<VLDEditTextView> editor = platform::make<VLDEditTextView>();

    // The area and the editor's storage start from the same contents but hold separate texts; an
    // edit made in the editor reaches the area through the delegate. The caret is set last, once
    // there is text for its position to lie in.
    explicit EditorFixture(const std::u16string& text) {
        const Ref<const AttributedString> contents = platform::make<AttributedString>(text, twelvePoint());
        area->setVLDContents(contents);
        area->setHiddenBounds(platform::makeRect(0, 0, 200, 40));
        editor->setEditTextStorage(platform::make<platform::TextStorage>(*contents));
        editor->setTypingAttributes(twelvePoint());
        editor->setDelegate(area.get());
        editor->setSelectedRange(platform::makeRange(text.size(), 0));
    }
    // Reads the area, not the editor, so a match shows that the edit went through the delegate.
    std::u16string text() const { return area->vldContents()->string(); }
};

} // namespace

TEST(VLDEditTextView, ComposedLettersReplaceTheAccentOrLetterBeforeThem) {
    struct Case {
        const char* name;
        std::u16string before;
        std::u16string typed;
        std::u16string after;
    };
    // A single typed letter replaces the character before the caret when it is built on it: é
    // takes the acute after the x, leaving two characters and the caret at 2, while the circumflex
    // does not match the grave of È and stays.
    const Case cases[] = {
        {"acute then é", u"x\u00B4", u"é", u"xé"},
        {"A then Å", u"A", u"Å", u"Å"},
        {"s then ß", u"s", u"ß", u"ß"},
        {"circumflex then È keeps both", u"\u02C6", u"È", u"\u02C6È"},
        {"A then é keeps both", u"A", u"é", u"Aé"},
        {"two characters are no composition", u"A", u"Åx", u"AÅx"},
    };
    for (const Case& c : cases) {
        EditorFixture f(c.before);
        f.editor->ourInsertText(c.typed);
        EXPECT_EQ(f.text(), c.after) << c.name;
        EXPECT_EQ(f.editor->string(), c.after) << c.name;
        EXPECT_EQ(f.editor->selectedRange(), platform::makeRange(c.after.size(), 0)) << c.name;
    }
}

TEST(VLDEditTextView, PeriodSpaceAfterASpaceWhileTypingBecomesTwoSpaces) {
    // An attributed ". " of one run replaces the space already typed.
    EditorFixture typing(u"end ");
    // Typing nothing still starts the hold-off that marks typing in progress.
    typing.editor->insertText("");
    ASSERT_TRUE(typing.editor->holdOffUpdatesWhileTyping());
    // The space at index 3 gives way to a period and two spaces, so the text grows from 4 to 6
    // characters and the caret lands at 6. The plain insertion further down keeps the typed space
    // in front of its period.
    typing.editor->ourInsertText(AttributedString(std::u16string(u". "), twelvePoint()));
    EXPECT_EQ(typing.text(), u"end.  ");
    EXPECT_EQ(typing.editor->selectedRange(), platform::makeRange(6, 0));

    // A plain ". " is inserted as it comes.
    EditorFixture plain(u"end ");
    plain.editor->insertText(". ");
    EXPECT_EQ(plain.text(), u"end . ");
}

TEST(VLDEditTextView, ShiftReturnBreaksTheLineInsideItsParagraph) {
    EditorFixture f(u"ab");
    // The two events differ only in the Shift flag: with it Return inserts U+2028, a line
    // separator that stays within the paragraph, without it a newline that ends the paragraph.
    f.editor->keyDown(platform::Event::keyEvent(platform::EventType::keyDown, {}, platform::kShiftKeyFlag, 0,
                                                "\r", "\r", false, 0));
    EXPECT_EQ(f.text(), u"ab\u2028");
    f.editor->keyDown(
        platform::Event::keyEvent(platform::EventType::keyDown, {}, 0, 0, "\r", "\r", false, 0));
    EXPECT_EQ(f.text(), u"ab\u2028\n");
}

TEST(VLDEditTextView, SelectionsAreClampedToTheText) {
    EditorFixture f(u"twelve chars");
    // A range from 5 to 15 runs past the 12 characters and becomes a caret at the end; it is not
    // cut down to the part that exists, 5 to 12.
    f.editor->callSetSelectedRange(platform::makeRange(5, 10));
    EXPECT_EQ(f.editor->selectedRange(), platform::makeRange(12, 0));
    f.editor->callSetSelectedRange(platform::makeRange(2, 3));
    EXPECT_EQ(f.editor->selectedRange(), platform::makeRange(2, 3));

    struct Case {
        Range selection;
        std::size_t limit;
        Range expected;
    };
    // The limit cuts the end of the selection: 3 to 7 under limit 5 becomes 3 to 5, and limit 0
    // leaves an empty range at 0. A caret standing at the limit itself is moved one back, from 5
    // to 4.
    const Case cases[] = {
        {platform::makeRange(3, 4), 5, platform::makeRange(3, 2)},
        {platform::makeRange(3, 4), 0, platform::makeRange(0, 0)},
        {platform::makeRange(1, 2), 5, platform::makeRange(1, 2)},
        {platform::makeRange(5, 0), 5, platform::makeRange(4, 0)},
    };
    for (const Case& c : cases) {
        f.editor->setSelectedRange(c.selection);
        EXPECT_EQ(f.editor->selectRangeWithLimit(c.limit), c.expected)
            << c.selection.location << "," << c.selection.length << " limit " << c.limit;
    }
}

TEST(VLDEditTextView, SizingToFitWrapsAtTheBoxOrNotAtAll) {
    const std::u16string text = u"A few words that wrap in a narrow box";
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContents(platform::make<AttributedString>(text, twelvePoint()));

    // Narrow boxes lay their paragraphs out on one line.
    area->setHiddenBounds(platform::makeRect(10, 10, 40, 15));
    area->setTextAreaSize();
    const Rect oneLine = area->hiddenBounds();
    // More than three times the box's 40, so the text cannot have been wrapped at the box; the
    // height limit confirms a single line.
    EXPECT_GT(oneLine.size.width, 150);
    EXPECT_LT(oneLine.size.height, 25);

    // Wider ones wrap at their width.
    area->setHiddenBounds(platform::makeRect(10, 10, 100, 15));
    area->setTextAreaSize();
    EXPECT_LE(area->hiddenBounds().size.width, 100);
    EXPECT_GT(area->hiddenBounds().size.height, oneLine.size.height);
    EXPECT_EQ(area->hiddenBounds().origin, platform::makePoint(10, 10));

    // A turned box keeps its top-left knob where it shows.
    area->setHiddenBounds(platform::makeRect(10, 10, 40, 100));
    area->setRotationRadians(std::numbers::pi / 6);
    // Gives the corner as it appears on the page: the bounds are stored unturned and the rotation
    // goes around their centre. For a box at 10, 10 of 40 by 100, turned 30 degrees, the centre is
    // 30, 60 and the corner lies at -20, -50 from it, which turns to about 37.7, 6.7. A new size
    // can move the centre, so the stored origin has to shift for this point to stay.
    const auto topLeft = [&area] {
        const Rect r = area->hiddenBounds();
        const platform::Point c{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
        const double a = area->rotationRadians();
        const platform::Point d{r.origin.x - c.x, r.origin.y - c.y};
        return platform::Point{c.x + d.x * std::cos(a) - d.y * std::sin(a),
                               c.y + d.x * std::sin(a) + d.y * std::cos(a)};
    };
    const platform::Point before = topLeft();
    area->setTextAreaSize();
    // Without a change of size the two checks below would hold trivially.
    EXPECT_NE(area->hiddenBounds().size, (platform::Size{40, 100}));
    EXPECT_NEAR(topLeft().x, before.x, 1e-6);
    EXPECT_NEAR(topLeft().y, before.y, 1e-6);
}

TEST(VLDEditTextView, SpellingMarksComeFromTheCheckerAndGoWithTheirWord) {
    // The checker is shared by the process, and tests here set it to none, so it is set anew at
    // the start and at the end.
    platform::SpellChecker::resetSharedSpellChecker();
    ASSERT_NE(platform::SpellChecker::sharedSpellChecker(), nullptr) << "an English dictionary is installed";
    EditorFixture f(u"teh cat sat on teh mat, it's 2nd");
    f.area->markSpellingAndGrammar();
    // Lists the area's marks as range and type, in the area's own order; an area without a list
    // has no marks. The cast relies on the list holding nothing but highlight ranges.
    const auto marks = [&f] {
        std::vector<std::pair<Range, std::int32_t>> found;
        if (const Ref<VLDRangeArray> list = f.area->highlightRanges())
            for (const Ref<VLDRange>& range : list->rangeArray())
                found.emplace_back(range->range(),
                                   static_cast<const VLDHighlightRange&>(*range).highlightType());
        return found;
    };
    using Marks = std::vector<std::pair<Range, std::int32_t>>;
    constexpr std::int32_t kSpelling = VLDHighlightRange::kSpellingHighlightType;
    EXPECT_EQ(marks(),
              (Marks{{platform::makeRange(0, 3), kSpelling}, {platform::makeRange(15, 3), kSpelling}}));

    // State 0 over part of a word takes its whole mark away; a grammar mark can be laid.
    f.editor->setSpellingState(0, platform::makeRange(16, 1));
    EXPECT_EQ(marks(), (Marks{{platform::makeRange(0, 3), kSpelling}}));
    f.editor->setSpellingState(2, platform::makeRange(4, 3));
    EXPECT_EQ(marks().back(),
              std::make_pair(platform::makeRange(4, 3), VLDHighlightRange::kGrammarHighlightType));

    // A correction clears the marks of its word and replaces it.
    f.editor->setSelectedRange(platform::makeRange(0, 3));
    f.editor->changeSpelling(u"the");
    EXPECT_EQ(f.text().substr(0, 7), u"the cat");
    // What is left is the grammar mark over "cat". The correction is as long as the word it
    // replaces, so that mark still stands at 4.
    EXPECT_EQ(marks().size(), 1U);

    // The editor draws the text area's marks over its text as it draws, and only those.
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    // Puts a mark over "sat" in the editor alone, to show that drawing replaces the editor's
    // temporary marks by the area's instead of adding to them.
    f.editor->addTemporaryAttribute(platform::kSpellingStateAttributeName,
                                    platform::kSpellingStateSpellingFlag, platform::makeRange(8, 3));
    f.editor->drawRect(*context, f.editor->bounds());
    const auto markAt = [&f](std::size_t index) {
        return f.editor->temporaryAttributeAtIndex(platform::kSpellingStateAttributeName, index);
    };
    EXPECT_FALSE(markAt(0)) << "corrected";
    EXPECT_EQ(markAt(5), platform::kSpellingStateGrammarFlag);
    EXPECT_FALSE(markAt(9)) << "a mark the text area does not hold goes";

    // Without a dictionary nothing is marked and nothing fails; a missing dictionary gives no checker.
    platform::SpellChecker::setSharedSpellChecker(nullptr);
    f.area->markSpellingAndGrammar();
    // The grammar mark over "cat" goes as well: a new check replaces earlier marks even when it
    // finds none.
    EXPECT_TRUE(marks().empty());
    EXPECT_FALSE(platform::SpellChecker::withDictionary("/nonexistent/xx.aff", "/nonexistent/xx.dic"));
    platform::SpellChecker::resetSharedSpellChecker();
}

namespace {

// A grammar checker that finds one problem, the sentence's first word, in every sentence ending in "!";
// or, when stuck, answers the same sentence whatever the start.
class FirstWordGrammar : public platform::GrammarChecker {
public:
    bool stuck = false;
    // Returns the sentence found at or after start and appends its problem to details, with both
    // ranges counted from the beginning of the whole text. A location of kNotFound tells the
    // caller that no problem is left. For "Bad one! Fine one. Also bad!" a start of 0 gives 0 to 8
    // with the word at 0; a start of 8 skips the sentence ending at the period and gives 18 to 28
    // with the word at 19.
    Range checkGrammarOfString(std::u16string_view text, std::size_t start,
                               std::vector<Range>* details) const override {
        // This answer never becomes kNotFound, so a caller that waits for that would loop forever;
        // it has to notice that the range does not move on.
        if (stuck)
            return platform::makeRange(0, text.size());
        for (std::size_t from = start; from < text.size();) {
            // Text without a final mark ends its last sentence at the last character: a failed
            // search gives the largest size_t value, and min then picks the last index. The loop
            // condition makes sure there is at least one character.
            const std::size_t end = std::min(text.find_first_of(u".!", from), text.size() - 1);
            if (text[end] == u'!') {
                std::size_t word = from;
                while (word < end && text[word] == u' ')
                    ++word;
                details->push_back(platform::makeRange(word, text.find(u' ', word) - word));
                return platform::makeRange(from, end + 1 - from);
            }
            from = end + 1;
        }
        return platform::makeRange(platform::kNotFound, 0);
    }
};

} // namespace

TEST(VLDEditTextView, GrammarMarksComeFromAnInstalledCheckerOnlyWithGrammarCheckingOn) {
    // With no spell checker the only marks that can appear are grammar marks.
    platform::SpellChecker::setSharedSpellChecker(nullptr);
    const Ref<FirstWordGrammar> grammar = platform::make<FirstWordGrammar>();
    struct Case {
        const char* name;
        bool checkGrammar;
        bool installed;
        bool stuck;
        std::vector<Range> marks;
    };
    const Case cases[] = {
        {"each problem of each sentence",
         true,
         true,
         false,
         {platform::makeRange(0, 3), platform::makeRange(19, 4)}},
        {"grammar checking off", false, true, false, {}},
        {"no checker installed", true, false, false, {}},
        {"a checker that does not move on is left", true, true, true, {}},
    };
    // Spelling while typing on, grammar as the row says.
    struct GrammarSwitches final : SpellingSwitchesHooks {
        // Reads the member at each call, so changing it between rows is enough to change what the
        // hook reports.
        SpellingSwitches spellingSwitches() const override { return {true, grammar}; }
        void recordSpellingSwitches(const SpellingSwitches&) override {}
        bool grammar = false;
    } switches;
    for (const Case& c : cases) {
        EditorFixture f(u"Bad one! Fine one. Also bad!");
        grammar->stuck = c.stuck;
        platform::GrammarChecker::setSharedGrammarChecker(c.installed ? grammar : nullptr);
        switches.grammar = c.checkGrammar;
        installSpellingSwitchesHooks(&switches);
        f.area->markSpellingAndGrammar();
        std::vector<Range> found;
        if (const Ref<VLDRangeArray> list = f.area->highlightRanges())
            for (const Ref<VLDRange>& range : list->rangeArray()) {
                EXPECT_EQ(static_cast<const VLDHighlightRange&>(*range).highlightType(),
                          VLDHighlightRange::kGrammarHighlightType)
                    << c.name;
                found.push_back(range->range());
            }
        EXPECT_EQ(found, c.marks) << c.name;
    }
    // The hook points to a local object and must be gone before that object is; the shared
    // checkers are put back for the tests that follow.
    installSpellingSwitchesHooks(nullptr);
    platform::GrammarChecker::setSharedGrammarChecker(nullptr);
    platform::SpellChecker::resetSharedSpellChecker();
}

TEST(VLDEditTextView, ScriptsTakeTwoPointsOnceAndUnscriptGivesThemBack) {
    EditorFixture f(u"abcd");
    const auto sizeAt = [&](std::size_t i) {
        return f.area->vldContents()->attributesAtIndex(i).font()->pointSize();
    };
    const auto scriptAt = [&](std::size_t i) {
        return f.area->vldContents()->attributesAtIndex(i).number(platform::kSuperscriptAttributeName);
    };
    f.editor->setSelectedRange(platform::makeRange(1, 2));
    // The step of two points is taken when a run first gets a script: 12 becomes 10, subscript
    // then changes only the script value from 1 to -1, and unscript adds the two points back.
    f.editor->superscript();
    EXPECT_EQ(sizeAt(1), 10);
    EXPECT_EQ(scriptAt(2), 1);
    EXPECT_EQ(sizeAt(3), 12) << "outside the selection nothing changes";
    f.editor->subscript();
    EXPECT_EQ(sizeAt(1), 10) << "a run already scripted keeps its size";
    EXPECT_EQ(scriptAt(1), -1);
    EXPECT_EQ(f.editor->selectedRange(), platform::makeRange(1, 2)) << "the selection stays";
    f.editor->unscript();
    EXPECT_EQ(sizeAt(1), 12);
    EXPECT_FALSE(f.area->vldContents()->attributesAtIndex(1).contains(platform::kSuperscriptAttributeName));
    EXPECT_EQ(f.editor->string(), u"abcd");

    // At a caret only the typing attributes change, without a size step.
    f.editor->setSelectedRange(platform::makeRange(4, 0));
    f.editor->superscript();
    EXPECT_EQ(f.editor->typingAttributes().number(platform::kSuperscriptAttributeName), 1);
    EXPECT_EQ(f.editor->typingAttributes().font()->pointSize(), 12);
}

TEST(VLDEditTextView, BaselineStepsRemoveAnOffsetThatComesBackNearZero) {
    struct Case {
        const char* name;
        // No value means that the text carries no baseline attribute, which is not the same as an
        // offset of 0; expected reads the same way.
        std::optional<double> start;
        std::vector<std::int64_t> steps;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"up twice", std::nullopt, {1, 1}, 2.0},
        {"up two then down two removes it", std::nullopt, {1, 1, -1, -1}, std::nullopt},
        {"1.1 down one is within 0.2 and goes", 1.1, {-1}, std::nullopt},
        {"1.3 down one keeps 0.3", 1.3, {-1}, 0.3},
        {"a zero step does nothing", 1.5, {0}, 1.5},
    };
    for (const Case& c : cases) {
        platform::TextAttributes attributes = twelvePoint();
        if (c.start)
            attributes.set(platform::kBaselineOffsetAttributeName, *c.start);
        EditorFixture f(u"ab");
        // The fixture filled both texts without an offset, so both are replaced: the area's
        // contents and the editor's storage have to agree before the steps run.
        f.area->setVLDContents(platform::make<AttributedString>(std::u16string(u"ab"), attributes));
        f.editor->textStorage()->setAttributedString(*f.area->vldContents());
        f.editor->setSelectedRange(platform::makeRange(0, 2));
        for (std::int64_t step : c.steps)
            f.editor->stepBaseline(step);
        const platform::TextAttributes after = f.area->vldContents()->attributesAtIndex(1);
        ASSERT_EQ(after.contains(platform::kBaselineOffsetAttributeName), c.expected.has_value()) << c.name;
        if (c.expected) {
            // 1.3 - 1 is not exactly 0.3 in binary floating point, hence the tolerance.
            EXPECT_NEAR(after.number(platform::kBaselineOffsetAttributeName), *c.expected, 1e-9) << c.name;
        }
    }
}
