// The paragraph and tab values a text area gives and takes: the tab set of the text found or made in its
// ordered list, tab sets and paragraphs put over the text with undo, the padding kept in place.
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaTabSets.h"

#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "model/GraphicFakes.h"

#include "platform/Font.h"
#include "platform/ParagraphStyle.h"
#include "platform/PropertyListSerialization.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Range;
using platform::Ref;

namespace text_area_paragraph_tests {

// Text whose paragraph style has one left stop at stop.
Ref<VLDTextArea> textWithStop(FakeDocument& document, const std::string& string, double stop) {
    // The shared default style is copied before it is changed, so the stop set here stays in this
    // text and doesn't leak into other tests.
    const Ref<platform::MutableParagraphStyle> style =
        platform::ParagraphStyle::defaultParagraphStyle()->mutableCopy();
    style->setTabStops({platform::TextTab(platform::TextTabType::leftTab, stop)});
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(12));
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style));
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    // One attribute set covers the whole string, so any non-empty text is a single run. An empty
    // string has no character to carry the style, which the empty text check below relies on.
    text->setVLDContents(platform::make<platform::AttributedString>(std::string_view(string), attributes));
    text->setHiddenBounds(platform::makeRect(0, 0, 200, 60));
    // The document comes last, so filling the text and its box can't reach its undo manager. Only
    // its address is passed, so it must outlive the text: the tests here declare it first, because
    // locals are destroyed in reverse order.
    text->setGraphicDocument(&document);
    return text;
}

// Changes the first stop of a factory set instead of adding one, so it relies on the factory set
// having at least one stop; front() on an empty list is undefined.
Ref<VLDTabs> setOver(Range range, double stop) {
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    tabs->stopsTab().front()->setPositionTabStop(stop);
    tabs->setRangeTab(range);
    return tabs;
}

// graphicTabs answers for the start of the text. A set that covers index 0 is reused, otherwise
// one is made up to the next set: with a single set at {6, 5} the gap {0, 6} gets a new set in
// front, and the list grows from one to two.
TEST(TextAreaParagraphValues, TheEditedTextsTabSetIsFoundOrMadeInOrder) {
    // sets is the list before the call. The other fields describe what follows it: the range of
    // the answer, its place in tabs(), and the new length of the list.
    struct Case {
        const char* name;
        std::vector<Ref<VLDTabs>> sets;
        Range answerRange;
        std::size_t answerIndex;
        std::size_t count;
    };
    // "One\tA\nTwo\tB" is 11 characters in one paragraph style run.
    const Case cases[] = {
        {"no sets: one over the style's run", {}, {0, 11}, 0, 1},
        {"a set covering the start is the answer", {setOver({0, 6}, 50), setOver({6, 5}, 80)}, {0, 6}, 0, 2},
        {"before the first set: the gap up to it, in front", {setOver({6, 5}, 80)}, {0, 6}, 0, 2},
    };
    for (const Case& c : cases) {
        FakeDocument doc;
        const Ref<VLDTextArea> text = textWithStop(doc, "One\tA\nTwo\tB", 72);
        text->setTabs(c.sets);
        const Ref<VLDTabs> answer = text->graphicTabs();
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->rangeTab(), c.answerRange) << c.name;
        ASSERT_EQ(text->tabs().size(), c.count) << c.name;
        // Compares addresses, not values. A set made on demand has to be the very object in the
        // text's list, not a detached copy.
        EXPECT_EQ(text->tabs()[c.answerIndex].get(), answer.get()) << "the text keeps it: " << c.name;
        ASSERT_EQ(answer->stopsTab().size(), 1u) << c.name;
        // The second case gives its covering set a stop at 50, yet 72 is expected: the answer
        // takes its stops from the paragraph style, whatever the stored set said.
        EXPECT_DOUBLE_EQ(answer->stopsTab().front()->positionTabStop(), 72)
            << "read from the style: " << c.name;
    }
    FakeDocument doc;
    // With no characters there is no style run to make a set from, so the result is null and a
    // caller has to test for it.
    EXPECT_FALSE(textWithStop(doc, "", 72)->graphicTabs()) << "empty text has none";
}

// One text goes through all the steps, so each check builds on the state the step before left
// behind. The undo in the middle has to succeed for the later checks on the stop at 72 to mean
// anything.
TEST(TextAreaParagraphValues, ValuesPutOverTheTextKeepWhatTheyShould) {
    FakeDocument doc;
    const Ref<VLDTextArea> text = textWithStop(doc, "One\tA\nTwo\tB", 72);
    text->setTabs({setOver({0, 6}, 72), setOver({6, 5}, 72)});

    // A tab set replaces the list and every paragraph's stops; one undo gives both back.
    doc.undo->beginUndoGrouping();
    // The set comes in with the range {0, 0} and ends up over {0, 11}: the range it brings is
    // ignored and the whole text is covered. The list change and the style change sit in one undo
    // group.
    text->setGraphicTabs(setOver({0, 0}, 120));
    doc.undo->endUndoGrouping();
    ASSERT_EQ(text->tabs().size(), 1u);
    EXPECT_EQ(text->tabs().front()->rangeTab(), (Range{0, 11}));
    // Reads the stop from the attributed string and not from the tab sets, which proves that a
    // change reached the paragraph style. The index must lie inside the text and the style must
    // have a stop. Index 8 is in the second line, which starts at 6.
    const auto stopAt = [&](std::size_t index) {
        return text->vldContents()
            ->attributeAtIndex(platform::kParagraphStyleAttributeName, index)
            ->paragraphStyle()
            ->tabStops()
            .front()
            .location();
    };
    EXPECT_DOUBLE_EQ(stopAt(8), 120);
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(text->tabs().size(), 2u);
    EXPECT_DOUBLE_EQ(stopAt(8), 72);

    // A paragraph keeps the text's stops but not its own padding.
    const Ref<VLDParagraph> paragraph = VLDParagraph::initDefaultDefault();
    paragraph->setVLDTextAlignment(VLDParagraph::kAlignRight);
    // 20 differs from the 5 the text area has, so the later check can tell whose padding was kept.
    paragraph->setLineFragmentPadding(20);
    text->setRespectingTabsGraphicParagraph(paragraph);
    EXPECT_EQ(text->paragraphAlignment(), static_cast<std::int32_t>(VLDParagraph::kAlignRight));
    EXPECT_DOUBLE_EQ(stopAt(8), 72);
    EXPECT_DOUBLE_EQ(text->graphicParagraph()->lineFragmentPadding(), 5);
    // The same paragraph goes through the plain setter. It has no stops of its own, so the text's
    // stop at 72 is replaced by an empty list; stopAt can't be used here because it calls front().
    text->setGraphicParagraph(paragraph);
    EXPECT_TRUE(text->vldContents()
                    ->attributeAtIndex(platform::kParagraphStyleAttributeName, 8)
                    ->paragraphStyle()
                    ->tabStops()
                    .empty())
        << "the plain form replaces the stops too";
}

// Keeps the order of the list, so comparing the result checks the order of the sets as well as
// their ranges.
std::vector<Range> rangesOf(const VLDTextArea& text) {
    std::vector<Range> ranges;
    for (const Ref<VLDTabs>& set : text.tabs())
        ranges.push_back(set->rangeTab());
    return ranges;
}

// A deletion takes from a set the characters they share and moves later sets back. Deleting {1, 3}
// removes characters 1 to 3; the set {2, 4} loses two of them and becomes {1, 2}, while {8, 3}
// moves to {5, 3}. An insertion at either edge of a set counts as inside it, so the set grows.
TEST(TextAreaParagraphValues, TabSetsFollowDeletionsAndInsertionsWithUndo) {
    // deletion chooses which of the two checks is called. edit is the range of characters taken
    // out, or the range the new characters occupy once typed.
    struct Case {
        const char* name;
        bool deletion;
        Range edit;
        std::vector<Range> expected;
    };
    // Sets over (2, 4) and (8, 3) in a text of 12 characters.
    const Case cases[] = {
        {"deleting before both moves both back", true, {0, 1}, {{1, 4}, {7, 3}}},
        {"deleting inside the first shrinks it", true, {3, 2}, {{2, 2}, {6, 3}}},
        {"deleting across the start keeps the tail", true, {1, 3}, {{1, 2}, {5, 3}}},
        {"deleting a whole set removes it", true, {7, 5}, {{2, 4}}},
        {"deleting from inside past the end cuts it", true, {4, 3}, {{2, 2}, {5, 3}}},
        {"deleting between the sets moves the second only", true, {6, 2}, {{2, 4}, {6, 3}}},
        {"typing inside grows the set and moves the later one", false, {3, 2}, {{2, 6}, {10, 3}}},
        {"typing at a set's end grows it", false, {6, 1}, {{2, 5}, {9, 3}}},
        {"typing at a set's start grows it", false, {8, 1}, {{2, 4}, {8, 4}}},
        {"typing before every set moves them all", false, {0, 3}, {{5, 4}, {11, 3}}},
        {"typing after every set changes nothing", false, {12, 1}, {{2, 4}, {8, 3}}},
    };
    for (const Case& c : cases) {
        FakeDocument doc;
        const Ref<VLDTextArea> text = textWithStop(doc, "abcdefghijkl", 72);
        text->setTabs({setOver({2, 4}, 72), setOver({8, 3}, 72)});
        // This copy of the list holds references to the old sets, so they stay alive and can be
        // inspected after the text has been given new ones.
        const std::vector<Ref<VLDTabs>> before = text->tabs();
        doc.undo->beginUndoGrouping();
        // Only the tab set step runs here; the string itself is not edited. Both calls take the
        // ranges as they stand before the sets are adjusted.
        if (c.deletion)
            VLDTextAreaTabSets(*text).checkTabsDeletingRange(c.edit);
        else
            VLDTextAreaTabSets(*text).checkTabsInsertingRange(c.edit);
        doc.undo->endUndoGrouping();
        EXPECT_EQ(rangesOf(*text), c.expected) << c.name;
        // The adjustment has to put new sets in the list instead of changing the old ones,
        // otherwise undo would bring back sets that had already been altered.
        EXPECT_EQ(before[0]->rangeTab(), (Range{2, 4})) << "the old sets stay as they were: " << c.name;
        // Typing after the last set changes nothing and may leave nothing to undo, so the undo
        // check runs only when an action was recorded.
        if (doc.undo->canUndo()) {
            doc.undo->undo();
            EXPECT_EQ(rangesOf(*text), (std::vector<Range>{{2, 4}, {8, 3}})) << "undo: " << c.name;
        }
    }
}

// The new set takes its whole range and the sets it meets keep only what lies outside it. Merging
// {4, 4} over {0, 6} and {6, 6} leaves {0, 4} before it and {8, 4} after it. Merging {2, 5} covers
// characters 2 to 6, so the set {3, 2} disappears while {0, 2}, which ends at 2, is not touched.
TEST(TextAreaParagraphValues, ASetMergedOverPartOfTheTextCutsTheSetsItMeets) {
    struct Case {
        const char* name;
        std::vector<Ref<VLDTabs>> sets;
        Range over;
        std::vector<Range> expected;
        // Where the merged set should stand in the resulting list, counted from 0. Its stop at 150
        // occurs in none of the starting sets, so it identifies the new one.
        std::size_t newIndex;
    };
    const Case cases[] = {
        {"no sets: the new one alone", {}, {3, 4}, {{3, 4}}, 0},
        {"inside one set: its head and tail stay around it",
         {setOver({0, 12}, 72)},
         {4, 3},
         {{0, 4}, {4, 3}, {7, 5}},
         1},
        {"over two sets: the first's head and the second's tail",
         {setOver({0, 6}, 72), setOver({6, 6}, 90)},
         {4, 4},
         {{0, 4}, {4, 4}, {8, 4}},
         1},
        {"after every set: appended", {setOver({0, 3}, 72)}, {6, 3}, {{0, 3}, {6, 3}}, 1},
        {"swallowing a set drops it",
         {setOver({0, 2}, 72), setOver({3, 2}, 90), setOver({8, 4}, 60)},
         {2, 5},
         {{0, 2}, {2, 5}, {8, 4}},
         1},
    };
    for (const Case& c : cases) {
        FakeDocument doc;
        const Ref<VLDTextArea> text = textWithStop(doc, "abcdefghijkl", 72);
        text->setTabs(c.sets);
        // The set's own range {0, 0} plays no part; the second argument decides where it goes.
        VLDTextAreaTabSets(*text).setGraphicTabsWithRange(*setOver({0, 0}, 150), c.over);
        EXPECT_EQ(rangesOf(*text), c.expected) << c.name;
        // Stops the test before the subscript below could read past the end of a list that came
        // out too short.
        ASSERT_LT(c.newIndex, text->tabs().size()) << c.name;
        EXPECT_DOUBLE_EQ(text->tabs()[c.newIndex]->stopsTab().front()->positionTabStop(), 150) << c.name;
    }
    // Merging the set already over exactly that range records nothing.
    FakeDocument doc;
    const Ref<VLDTextArea> text = textWithStop(doc, "abcdefghijkl", 72);
    text->setTabs({setOver({0, 4}, 72), setOver({4, 8}, 90)});
    // The set passed in is a new object with the same range and the same stop as the second one in
    // the text, so the comparison that skips the change has to go by value.
    VLDTextAreaTabSets(*text).setGraphicTabsWithRange(*setOver({4, 8}, 90), {4, 8});
    EXPECT_FALSE(doc.undo->canUndo());
}

// The data for a range comes from a set that shares at least one character with it. Tabs and
// paragraphs treat an empty range differently: it yields no tab data, but it does yield paragraph
// data as long as it stands before a character.
TEST(TextAreaParagraphValues, TabAndParagraphDataComeFromTheRangeGiven) {
    FakeDocument doc;
    const Ref<VLDTextArea> text = textWithStop(doc, "One\tA\nTwo\tB", 72);
    EXPECT_FALSE(VLDTextAreaTabSets::tabsDataForRange(*text, {0, 11})) << "no sets, no data";
    text->setTabs({setOver({6, 5}, 90)});
    EXPECT_FALSE(VLDTextAreaTabSets::tabsDataForRange(*text, {0, 6})) << "no set meets the range";
    EXPECT_FALSE(VLDTextAreaTabSets::tabsDataForRange(*text, {6, 0})) << "an empty range meets nothing";
    // Characters 5 and 6 are asked for and the set starts at 6, so one shared character is enough.
    const std::optional<platform::PlistData> data = VLDTextAreaTabSets::tabsDataForRange(*text, {5, 2});
    ASSERT_TRUE(data);
    platform::PlistValue read;
    ASSERT_TRUE(
        platform::PropertyListSerialization::propertyListFromData(std::span(*data), &read, nullptr, nullptr));
    // Loading into a fresh factory set shows what the data hold: the stop at 90 arrives, and the
    // range stays at {0, 0} because the data name none.
    const Ref<VLDTabs> back = VLDTabs::initDefaultDefault();
    back->loadPropertyListRepresentation(read);
    EXPECT_DOUBLE_EQ(back->stopsTab().front()->positionTabStop(), 90);
    EXPECT_EQ(back->rangeTab(), (Range{0, 0})) << "the source's range is left out";
    // Leaving the range out of the data must not be done by clearing it on the text's own set.
    EXPECT_EQ(text->tabs().front()->rangeTab(), (Range{6, 5})) << "and kept by the source";

    EXPECT_TRUE(VLDTextAreaTabSets::paragraphDataForRange(*text, {3, 0}))
        << "a caret still has its paragraph";
    // Index 11 equals the length of the text, so there is no character there to read a paragraph
    // style from.
    EXPECT_FALSE(VLDTextAreaTabSets::paragraphDataForRange(*text, {11, 0})) << "past the end";
}

} // namespace text_area_paragraph_tests
