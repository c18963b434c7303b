/*
 * Checks how a group presents the texts of its members as one joined string and routes text
 * operations back to the members concerned. groupText() puts one space after each non-empty text,
 * and a range in joined positions is translated into the holding member's own positions before
 * that member acts on it. The fakes record calls, highlights and cleared ranges, so the effects
 * are read from the members themselves. Later tests cover commands, groups without text, undo
 * through the document's manager and the description.
 */
#include "model/ShapeGraphic.h"
#include "model/VLDGroup.h"

#include "model/VLDHighlightRange.h"

#include "platform/AttributedString.h"
#include "platform/UndoManager.h"

#include "TextFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Range;
using platform::Rect;
using platform::Ref;

namespace {

std::string joined(const VLDGroup& group) {
    const std::optional<std::u16string> text = group.groupText().textTarget();
    return text ? platform::utf8FromUtf16(*text) : "<none>";
}

// Three members: 'one', an empty text area and 'two', joined as 'one two '.
struct ThreeTexts {
    // In the joined text 'one' fills 0 to 2, its separator is 3, 'two' fills 4 to 6 and its
    // separator is 7, for a length of 8. The empty area sits between them so that a lookup
    // granting it a separator would be off by one.
    Ref<FakeTextArea> one = textArea("one");
    Ref<FakeTextArea> empty = textArea("");
    Ref<FakeTextArea> two = textArea("two");
    Ref<VLDGroup> group = textGroup({one, empty, two});
};

} // namespace

TEST(VLDGroupText, JoinedTextFollowsMemberOrderWithOneSeparatorEach) {
    const Ref<FakeTextArea> annotationOff = textArea("hidden");
    annotationOff->textArea = false;
    annotationOff->annotated = true;
    struct Case {
        const char* name;
        std::vector<Ref<VLDGraphic>> members;
        const char* text;
    };
    // A nested group counts as one member: its text 'b c ' already ends in a space and the outer
    // group adds another, so 'a ' + 'b c ' + ' ' ends in two. Members without text contribute
    // neither characters nor a separator.
    const Case cases[] = {
        {"two texts", {textArea("one"), textArea("two")}, "one two "},
        {"an empty text takes no room", {textArea("one"), textArea(""), textArea("two")}, "one two "},
        {"a nested group brings its own trailing space",
         {textArea("a"), textGroup({textArea("b"), textArea("c")})},
         "a b c  "},
        {"members without text are skipped",
         {shapeGraphic(platform::makeRect(0, 0, 5, 5)), annotationOff, textArea("x")},
         "x "},
        {"no text members", {shapeGraphic(platform::makeRect(0, 0, 5, 5))}, ""},
        {"empty group", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joined(*textGroup(c.members)), c.text) << c.name;
}

TEST(VLDGroupText, RangesInJoinedPositionsReachTheMemberHoldingThem) {
    struct Case {
        const char* name;
        Range joinedRange;
        const char* oneAfter;
        const char* twoAfter;
    };
    // 'two' starts at 4, so {4, 3} becomes {0, 3} in that member and {5, 1} becomes {1, 1}, which
    // turns 'two' into 'tONEo'. Position 3 is a separator and 8 is the joined length, so neither
    // of those ranges reaches a member and no text changes.
    const Case cases[] = {
        {"start of the first member", {0, 3}, "ONE", "two"},
        {"second member behind an empty one", {4, 3}, "one", "ONE"},
        {"inside the second member", {5, 1}, "one", "tONEo"},
        {"the separator after 'one'", {3, 1}, "one", "two"},
        {"past the end", {8, 1}, "one", "two"},
    };
    for (const Case& c : cases) {
        ThreeTexts texts;
        texts.group->groupText().replaceWithString(u"ONE", *VLDRange::vldRangeWithRange(c.joinedRange));
        EXPECT_EQ(texts.one->text(), c.oneAfter) << c.name;
        EXPECT_EQ(texts.two->text(), c.twoAfter) << c.name;
        EXPECT_EQ(texts.empty->text(), "") << c.name;
    }

    ThreeTexts texts;
    Range range{4, 3};
    // The range is both input and output: it goes in as joined positions and comes back relative
    // to the returned member, here 4 - 4 = 0.
    EXPECT_EQ(texts.group->groupText().graphicWithRange(&range), texts.two.get());
    EXPECT_EQ(range, (Range{0, 3}));
    // {3, 2} also covers the 't' at 4, but it starts on the separator, and that is enough for a
    // null answer.
    range = {3, 2};
    EXPECT_EQ(texts.group->groupText().graphicWithRange(&range), nullptr);
    EXPECT_EQ(range, (Range{3, 2})) << "a range no member holds stays as it was";

    texts.group->groupText().clearSpellSelectedRange({6, 1});
    ASSERT_EQ(texts.two->spellingCleared.size(), 1u);
    EXPECT_EQ(texts.two->spellingCleared.front(), (Range{2, 1}));
    EXPECT_TRUE(texts.one->spellingCleared.empty());
}

TEST(VLDGroupText, FindAllHighlightsReplaceFromLastToFirstInTheRightMembers) {
    ThreeTexts texts;
    // The inner group supplies 'one two ' at 0 to 7, the outer separator is 8 and 'hot' starts at
    // 9, which puts its 'o' at 10.
    const Ref<VLDGroup> outer = textGroup({texts.group, textArea("hot")});
    ASSERT_EQ(joined(*outer), "one two  hot ");
    // Every 'o' of the joined text, as find-all marks them.
    const Ref<const platform::Color> yellow = platform::Color::calibratedRGB(1, 1, 0, 1);
    for (std::size_t location : {0u, 6u, 10u})
        outer->groupText().addHighlightRange(VLDHighlightRange({location, 1}, 7, yellow, nullptr));
    ASSERT_EQ(texts.one->highlights.size(), 1u);
    ASSERT_EQ(texts.two->highlights.size(), 1u);
    EXPECT_EQ(texts.two->highlights.front()->range(), (Range{2, 1}));
    const auto* kept = dynamic_cast<const VLDHighlightRange*>(texts.two->highlights.front().get());
    ASSERT_NE(kept, nullptr) << "the member gets a highlight range, not a plain one";
    EXPECT_EQ(kept->highlightType(), 7);

    // Reading goes the opposite way: the 2 stored in 'two' comes back as 6. The shift has to be
    // made on copies, since shifting the stored range would leave 6 in a text of three characters.
    const Ref<VLDRangeArray> ranges = outer->groupText().highlightRanges();
    ASSERT_EQ(ranges->count(), 3u);
    const Range expected[] = {{0, 1}, {6, 1}, {10, 1}};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ranges->vldRangeAtIndex(i)->range(), expected[i]) << i;
    EXPECT_EQ(texts.two->highlights.front()->range(), (Range{2, 1}))
        << "the member's own ranges stay its own";

    // Replace all, from the last range to the first, so that earlier positions stay good.
    for (std::size_t i = ranges->count(); i-- > 0;)
        outer->groupText().replaceWithString(u"0", *ranges->vldRangeAtIndex(i));
    EXPECT_EQ(texts.one->text(), "0ne");
    EXPECT_EQ(texts.two->text(), "tw0");
    EXPECT_EQ(joined(*outer), "0ne tw0  h0t ");
}

TEST(VLDGroupText, OperationsReachOnlyMembersCarryingText) {
    ThreeTexts texts;
    const Ref<FakeTextArea> annotationOff = textArea("note");
    annotationOff->textArea = false;
    annotationOff->annotated = true;
    const Ref<ShapeGraphic> image = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    // Members without text stand before and between the two texts, so an operation must skip image
    // and annotationOff rather than stop at them.
    const Ref<VLDGroup> group = textGroup({image, texts.one, annotationOff, texts.two});

    group->groupText().obliqueTextFont();
    group->groupText().changeTextToSize(12);
    EXPECT_EQ(texts.one->calls, (std::vector<std::string>{"oblique", "toSize"}));
    EXPECT_EQ(texts.two->calls, (std::vector<std::string>{"oblique", "toSize"}));
    EXPECT_TRUE(annotationOff->calls.empty()) << "an annotation not in use carries no text";

    // The group's own kerning commands are its kerning actions without a sender.
    group->groupText().turnKerningOffWithUndo();
    EXPECT_EQ(texts.two->calls.back(), "kernOff");
    group->groupText().touchBarSetTextColor(platform::Color::calibratedRGB(1, 0, 0, 1), true);
    EXPECT_EQ(texts.one->calls.back(), "touchBarColor");

    EXPECT_FALSE(group->groupText().anyTextWithKerningOn());
    texts.two->kerning = true;
    EXPECT_TRUE(group->groupText().anyTextWithKerningOn());
    EXPECT_FALSE(group->groupText().anyTabs());
    texts.two->tabs = platform::PlistData{1, 2};
    EXPECT_EQ(group->groupText().tabsData(), (platform::PlistData{1, 2}))
        << "the first member that has tabs answers";

    std::vector<Ref<const platform::AttributedString>> exported;
    group->groupText().loadAttributedStrings(&exported);
    ASSERT_EQ(exported.size(), 2u) << "texts for export come from the text members only";
    EXPECT_EQ(platform::utf8FromUtf16(exported[0]->string()), "one");
    EXPECT_EQ(platform::utf8FromUtf16(exported[1]->string()), "two");
}

TEST(VLDGroupText, FirstTextMemberAnswersAndEmptyGroupsAnswerNothing) {
    const Ref<FakeTextArea> annotated = textArea("label");
    annotated->textArea = false;
    annotated->annotated = true;
    annotated->annotationInUse = true;
    // Alignment 2 here against 1 in area shows which member answered: annotated comes first among
    // the members with text, and an annotation in use counts as one.
    annotated->alignment = 2;
    annotated->underlineBits = 9;
    const Ref<FakeTextArea> area = textArea("body");
    area->alignment = 1;
    area->bold = true;
    const Ref<VLDGroup> group = textGroup({shapeGraphic(platform::makeRect(0, 0, 1, 1)), annotated, area});
    EXPECT_EQ(group->groupText().paragraphAlignment(), 2);
    bool accepts = false;
    std::int32_t underline = -1;
    std::int32_t strike = -1;
    group->groupText().checkTraitsAcceptsUnderline(&accepts, &underline, &strike);
    EXPECT_TRUE(accepts);
    EXPECT_EQ(underline, 9);
    EXPECT_EQ(strike, 0);

    for (const Ref<VLDGroup>& empty :
         {textGroup({}), textGroup({shapeGraphic(platform::makeRect(0, 0, 1, 1))})}) {
        EXPECT_FALSE(empty->hasTextTarget());
        EXPECT_EQ(joined(*empty), "");
        EXPECT_EQ(empty->groupText().paragraphAlignment(), 0);
        EXPECT_EQ(empty->groupText().textContents(), nullptr);
        EXPECT_FALSE(empty->groupText().acceptsParagraphAlignment());
        // With no text member the call still has to write all seven outputs; presetting them to
        // true exposes one that is left alone.
        bool flags[7];
        std::fill(std::begin(flags), std::end(flags), true);
        empty->groupText().checkTraitsAcceptsBold(&flags[0], &flags[1], &flags[2], &flags[3], &flags[4],
                                                  &flags[5], &flags[6]);
        for (bool flag : flags)
            EXPECT_FALSE(flag);
        accepts = true;
        underline = 5;
        strike = 5;
        empty->groupText().checkTraitsAcceptsUnderline(&accepts, &underline, &strike);
        EXPECT_FALSE(accepts);
        EXPECT_EQ(underline, 0);
        EXPECT_EQ(strike, 0);
        EXPECT_EQ(empty->groupText().highlightRanges()->count(), 0u);
    }
}

TEST(VLDGroupText, FontFamilyChangeOfTextAreasUndoesAndRedoes) {
    FakeDocument document;
    const Ref<FakeTextArea> first = textArea("alpha");
    const Ref<FakeTextArea> nested = textArea("beta");
    const Ref<FakeTextArea> annotated = textArea("label");
    annotated->textArea = false;
    annotated->annotated = true;
    annotated->annotationInUse = true;
    const Ref<VLDGroup> group = textGroup({first, textGroup({nested}), annotated});
    // Set before the font change, because the undo steps go to this document's manager and the
    // redraw request to its view.
    group->setGraphicDocument(&document);
    platform::UndoManager& undo = *document.undo;

    // One undo group around the change lets a single undo() restore both text areas, including the
    // one in the nested group.
    undo.beginUndoGrouping();
    group->groupText().changeFontFamily("Mono");
    undo.endUndoGrouping();
    EXPECT_EQ(first->family(), "Mono");
    EXPECT_EQ(nested->family(), "Mono");
    EXPECT_EQ(annotated->family(), "Mono");
    ASSERT_EQ(document.controller.view.invalidated.size(), 1u);
    EXPECT_EQ(document.controller.view.invalidated.front(), annotated.get());

    undo.undo();
    EXPECT_EQ(first->family(), "Serif");
    EXPECT_EQ(nested->family(), "Serif");
    EXPECT_EQ(first->text(), "alpha");
    EXPECT_EQ(annotated->family(), "Mono") << "the annotation registers no undo here";
    undo.redo();
    EXPECT_EQ(first->family(), "Mono");
    EXPECT_EQ(nested->family(), "Mono");
    // A second undo works only if the redo registered its own reverse step.
    undo.undo();
    EXPECT_EQ(first->family(), "Serif");
}

TEST(VLDGroupText, DescriptionListsEachMemberUnderItsIndex) {
    ThreeTexts texts;
    const std::string text = texts.group->description();
    EXPECT_EQ(text.rfind("<VLDGroup: ", 0), 0u);
    const std::size_t first = text.find("--------------group index = 0 -------------\n");
    // Index 2 belongs to 'two' because the empty text area takes index 1, although it adds nothing
    // to the joined text.
    const std::size_t last = text.find("--------------group index = 2 -------------\n");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(first, last);
    EXPECT_NE(text.find(texts.two->connectionDescription(), last), std::string::npos);
}
