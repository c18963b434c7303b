// An edit of a text found from the texts before and after it, and the marks that follow it.

#include "text/VLDTextEdit.h"

#include "model/VLDHighlightRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ranges = std::vector<platform::Range>;

// Each expected span is what remains once the shared front, then the shared tail, is set aside:
// "teh cat" and "the cat" share "t" and " cat", which leaves "eh" at 1 to give way to "he".
TEST(VLDTextEditTest, TheEditIsTheOneSpanWhereTheTextsDiffer) {
    struct Case {
        const char16_t* before;
        const char16_t* after;
        std::size_t location, removed, added;
    };
    const Case cases[] = {
        {u"teh cat", u"A teh cat", 0, 0, 2},
        {u"teh cat", u"teh cats", 7, 0, 1},
        {u"teh cat", u"tehcat", 3, 1, 0},
        {u"teh cat", u"the cat", 1, 2, 2},
        {u"aaa", u"aaaa", 3, 0, 1}, // a repeated letter counts from the front
        {u"", u"x", 0, 0, 1},
    };
    for (const Case& c : cases) {
        const std::optional<VLDTextEdit> edit = textEditBetween(c.before, c.after);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->location, c.location);
        EXPECT_EQ(edit->removed, c.removed);
        EXPECT_EQ(edit->added, c.added);
    }
    // Equal texts give no edit at all, rather than one with zero lengths.
    EXPECT_FALSE(textEditBetween(u"same", u"same"));
}

TEST(VLDTextEditTest, MarksMoveWithTextTypedOrDeletedBeforeThemAndGoWhenTheirWordChanges) {
    // "teh cat wrod": spelling marks on "teh" and "wrod", a find hit on "cat".
    const std::u16string text = u"teh cat wrod";
    struct Case {
        const char* what;
        std::u16string after;
        Ranges spelling; // the spelling marks left
        Ranges found;    // the find hit left
    };
    // The character typed against a mark matters as much as the place. An s at 3, the end of
    // "teh", grows the word and drops its mark, while " ok" at 12, the end of "wrod", begins with
    // a space and leaves the mark. Deleting the space at 7 joins two words: the spelling mark on
    // "wrod" goes, but the find hit on "cat" stays.
    const Case cases[] = {
        {"a word and a space typed at the start", u"A teh cat wrod", {{2, 3}, {10, 4}}, {{6, 3}}},
        {"a space typed after the first mark", u"teh  cat wrod", {{0, 3}, {9, 4}}, {{5, 3}}},
        {"a letter typed inside a mark", u"tneh cat wrod", {{9, 4}}, {{5, 3}}},
        {"a letter typed right before a mark", u"teh cat xwrod", {{0, 3}}, {{4, 3}}},
        {"a letter typed right after a mark", u"tehs cat wrod", {{9, 4}}, {{5, 3}}},
        {"the space between two words deleted", u"teh catwrod", {{0, 3}}, {{4, 3}}},
        {"text before a mark deleted", u"teh wrod", {{0, 3}, {4, 4}}, {}},
        {"the text after the last mark typed on", u"teh cat wrod ok", {{0, 3}, {8, 4}}, {{4, 3}}},
    };
    for (const Case& c : cases) {
        VLDRangeArray marks;
        marks.addVLDRange(*VLDHighlightRange::makeSpellingHighlightFromRange({0, 3}));
        // The range goes in plain, yet the loop below needs it back as a VLDHighlightRange of a
        // type other than spelling.
        marks.addRange({4, 3});
        marks.addVLDRange(*VLDHighlightRange::makeSpellingHighlightFromRange({8, 4}));
        const std::optional<VLDTextEdit> edit = textEditBetween(text, c.after);
        ASSERT_TRUE(edit) << c.what;
        // Marks change in place. For "teh wrod" the edit removes 4 characters at 4, so the hit {4,
        // 3} inside them goes and {8, 4} moves back to {4, 4}.
        marksFollowTextEdit(marks, *edit, c.after);
        Ranges spelling, found;
        for (const platform::Ref<VLDRange>& mark : marks.rangeArray()) {
            const auto* highlight = dynamic_cast<const VLDHighlightRange*>(mark.get());
            ASSERT_NE(highlight, nullptr);
            (highlight->highlightType() == VLDHighlightRange::kSpellingHighlightType ? spelling : found)
                .push_back(mark->range());
        }
        EXPECT_EQ(spelling, c.spelling) << c.what;
        EXPECT_EQ(found, c.found) << c.what;
    }
}

} // namespace
