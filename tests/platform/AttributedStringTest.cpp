/*
 * Exercises an attributed string, which is UTF-16 text cut into runs that each carry a dictionary
 * of attributes. Edits are table driven: a row changes a new "Hello world" and then compares the
 * result flag, the text and the whole run structure, so a refused edit must leave both text and
 * runs as they were. The later tests read one string through index lookups, enumeration and
 * substrings, check how UTF-8 input maps to UTF-16 lengths, and compare values built separately.
 * That comparison by content matters to the rest, because equal neighbouring runs are expected to
 * merge.
 */
#include "platform/MutableAttributedString.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// "location+length:name=value,…" for each run, so a table row shows the whole run structure.
std::string describeRuns(const AttributedString& s) {
    std::string out;
    // An empty string has no runs, so the result is empty too, which the "delete everything" row
    // expects.
    for (const auto& run : s.attributeRuns(makeRange(0, s.length()))) {
        if (!out.empty())
            out += " ";
        out += std::to_string(run.range.location) + "+" + std::to_string(run.range.length) + ":";
        bool first = true;
        // The expected strings list names alphabetically whatever order they were added in, so the
        // tables rely on the dictionary iterating in that order.
        for (const auto& [name, value] : *run.attributes) {
            out += (first ? "" : ",") + name + "=";
            // Anything that is not a string is printed through integer(), so this suits rows
            // holding strings and whole numbers; a font or colour would not be told apart here.
            out += value.kind() == AttributeValue::Kind::string ? value.string()
                                                                : std::to_string(value.integer());
            first = false;
        }
    }
    return out;
}

// One attribute over the whole string gives a single starting run, so extra runs in a result come
// from the edit under test.
const TextAttributes kPlain{{std::string(kKernAttributeName), 1}};

} // namespace

TEST(AttributedString, EditsKeepRunsAndRanges) {
    // The flag, text and runs are checked for refused edits as well, which is how a row shows that
    // a failed call changed nothing.
    struct Case {
        const char* name;
        std::function<bool(MutableAttributedString&)> edit;
        bool ok;
        const char* text;
        const char* runs;
    };
    // "Hello world" has 11 units, with the space at 5 and "world" at 6 to 10. A range may touch
    // the end but not pass it: (11, 0) is accepted, (12, 0) is refused although empty, and (8, 4)
    // is refused because it would end at 12.
    const Case cases[] = {
        {"start", [](auto&) { return true; }, true, "Hello world", "0+11:NSKern=1"},
        {"add in the middle splits in three",
         [](auto& s) { return s.addAttribute(kSuperscriptAttributeName, 2, makeRange(6, 3)); }, true,
         "Hello world", "0+6:NSKern=1 6+3:NSKern=1,NSSuperScript=2 9+2:NSKern=1"},
        {"add the same value again merges back",
         [](auto& s) { return s.addAttribute(kKernAttributeName, 1, makeRange(2, 3)); }, true, "Hello world",
         "0+11:NSKern=1"},
        {"remove at the end", [](auto& s) { return s.removeAttribute(kKernAttributeName, makeRange(5, 6)); },
         true, "Hello world", "0+5:NSKern=1 5+6:"},
        {"set replaces all attributes",
         [](auto& s) {
             // Unlike adding, setting drops NSKern from the range, leaving the link as the sole
             // attribute.
             return s.setAttributes({{std::string(kLinkAttributeName), "x"}}, makeRange(0, 11));
         },
         true, "Hello world", "0+11:NSLink=x"},
        {"insertion takes the attributes before",
         [](auto& s) {
             // This puts a run boundary exactly at 5, where the comma goes in. The comma joins the
             // run before it, so 0+5 grows to 0+6 and the rest becomes 6+6.
             s.addAttribute(kLigatureAttributeName, 0, makeRange(0, 5));
             return s.replaceCharactersInRange(makeRange(5, 0), std::string_view(","));
         },
         true, "Hello, world", "0+6:NSKern=1,NSLigature=0 6+6:NSKern=1"},
        {"insertion at the start takes the first character's",
         [](auto& s) {
             // Nothing precedes index 0, so the new character copies the one that follows: the
             // one-unit ligature run grows to 0+2.
             s.addAttribute(kLigatureAttributeName, 0, makeRange(0, 1));
             return s.replaceCharactersInRange(makeRange(0, 0), std::string_view(">"));
         },
         true, ">Hello world", "0+2:NSKern=1,NSLigature=0 2+10:NSKern=1"},
        {"replacement takes the first replaced character's",
         [](auto& s) {
             // Just the "w" has the ligature, yet all six units of "there!" receive it, since the
             // first replaced character decides for the whole replacement.
             s.addAttribute(kLigatureAttributeName, 2, makeRange(6, 1));
             return s.replaceCharactersInRange(makeRange(6, 5), std::string_view("there!"));
         },
         true, "Hello there!", "0+6:NSKern=1 6+6:NSKern=1,NSLigature=2"},
        {"delete across runs",
         [](auto& s) {
             // The ligature covers 3 to 7 and the deletion removes 4 to 6, so units 3 and 7
             // survive and close up into 3+2. The plain tail from 8 moves down to 5+3.
             s.addAttribute(kLigatureAttributeName, 2, makeRange(3, 5));
             return s.deleteCharactersInRange(makeRange(4, 3));
         },
         true, "Hellorld", "0+3:NSKern=1 3+2:NSKern=1,NSLigature=2 5+3:NSKern=1"},
        {"delete everything", [](auto& s) { return s.deleteCharactersInRange(makeRange(0, 11)); }, true, "",
         ""},
        {"append an attributed string",
         [](auto& s) {
             // Appended text keeps its own attributes, so "!" does not pick up the NSKern before
             // it.
             s.appendAttributedString(
                 AttributedString(std::string_view("!"), {{std::string(kLinkAttributeName), "u"}}));
             return true;
         },
         true, "Hello world!", "0+11:NSKern=1 11+1:NSLink=u"},
        {"insert a string into itself", [](auto& s) { return s.insertAttributedString(s, 5); }, true,
         "HelloHello world world", "0+22:NSKern=1"},
        {"range past the end is refused",
         [](auto& s) { return s.addAttribute(kKernAttributeName, 3, makeRange(8, 4)); }, false, "Hello world",
         "0+11:NSKern=1"},
        {"huge length does not wrap around",
         [](auto& s) { return s.replaceCharactersInRange(makeRange(2, kNotFound), std::string_view("x")); },
         false, "Hello world", "0+11:NSKern=1"},
        {"location past the end is refused",
         [](auto& s) { return s.removeAttribute(kKernAttributeName, makeRange(12, 0)); }, false,
         "Hello world", "0+11:NSKern=1"},
        {"empty range at the end is fine",
         [](auto& s) { return s.removeAttribute(kKernAttributeName, makeRange(11, 0)); }, true, "Hello world",
         "0+11:NSKern=1"},
    };
    for (const Case& c : cases) {
        // A new string for every row keeps one edit from affecting the next.
        MutableAttributedString s(std::string_view("Hello world"), kPlain);
        // The edit runs inside this check, so it has to stay ahead of the two that read the
        // result.
        EXPECT_EQ(c.edit(s), c.ok) << c.name;
        EXPECT_EQ(s.utf8String(), c.text) << c.name;
        EXPECT_EQ(describeRuns(s), c.runs) << c.name;
    }
}

TEST(AttributedString, AttributesAtIndexAnswerEffectiveRanges) {
    // With the two additions below, the 13 units fall into runs 0+2, 2+2, 4+3, 7+2 and 9+4, which
    // the expected ranges are built from.
    MutableAttributedString s(std::string_view("one two three"), kPlain);
    s.addAttribute(kSuperscriptAttributeName, 1, makeRange(4, 3));
    s.addAttribute(kLinkAttributeName, "a", makeRange(2, 7));

    struct Case {
        const char* name;
        std::string_view attribute; // empty: the whole dictionary
        std::size_t index;
        // For a whole dictionary this means it is not empty; for a single attribute, that a value
        // was found.
        bool present;
        // The dictionary lookup answers with one run, while a named attribute answers with the
        // full stretch over which its value stays the same. The link at 8 therefore gives {2, 7},
        // across three runs.
        Range effective;
    };
    const Case cases[] = {
        {"first run", {}, 0, true, {0, 2}},
        {"run with both", {}, 5, true, {4, 3}},
        {"kern spans everything", kKernAttributeName, 6, true, {0, 13}},
        {"link spans three runs", kLinkAttributeName, 8, true, {2, 7}},
        {"absent link has a range too", kLinkAttributeName, 11, false, {9, 4}},
        {"superscript", kSuperscriptAttributeName, 4, true, {4, 3}},
        {"past the end", {}, 13, false, {kNotFound, 0}},
        {"attribute past the end", kKernAttributeName, 99, false, {kNotFound, 0}},
    };
    for (const Case& c : cases) {
        // A lookup past the end must still write the range, as those rows expect kNotFound rather
        // than this initial value.
        Range effective{};
        if (c.attribute.empty()) {
            // The result is a reference, so an index past the end has to yield an empty dictionary
            // rather than nothing.
            const TextAttributes& a = s.attributesAtIndex(c.index, &effective);
            EXPECT_EQ(!a.empty(), c.present) << c.name;
        } else {
            EXPECT_EQ(s.attributeAtIndex(c.attribute, c.index, &effective) != nullptr, c.present) << c.name;
        }
        EXPECT_EQ(effective, c.effective) << c.name;
    }

    std::vector<Range> stretches;
    // Stretches are clipped to the window 1 to 10: the unlinked tail {9, 4} is reported as {9, 2}.
    // Gaps are reported too, with a null value.
    s.enumerateAttribute(kLinkAttributeName, makeRange(1, 10), [&](const AttributeValue* v, Range r) {
        stretches.push_back(r);
        EXPECT_EQ(v != nullptr, r.location == 2);
    });
    EXPECT_EQ(stretches, (std::vector<Range>{{1, 1}, {2, 7}, {9, 2}}));

    // Ranges in the substring count from its own start, so the superscript at 4 to 6 becomes 1+3.
    const Ref<AttributedString> sub = s.attributedSubstringFromRange(makeRange(3, 5));
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->utf8String(), " two ");
    EXPECT_EQ(describeRuns(*sub),
              "0+1:NSKern=1,NSLink=a 1+3:NSKern=1,NSLink=a,NSSuperScript=1 4+1:NSKern=1,NSLink=a");
    // 10 + 4 is 14, past the length 13, so the answer is null and not a shortened string.
    EXPECT_FALSE(s.attributedSubstringFromRange(makeRange(10, 4)));
    EXPECT_TRUE(s.mutableCopy()->isEqualToAttributedString(s));
    EXPECT_FALSE(sub->isEqualToAttributedString(s));
}

TEST(AttributedString, IndexesCountUtf16Units) {
    struct Case {
        const char* name;
        std::string utf8;
        std::size_t length;
        std::string back; // UTF-8 after the round trip
    };
    // Lengths count units, not bytes: the astral row is 1 + 2 + 1 = 4. A malformed sequence
    // becomes one U+FFFD however many bytes it had, as with the three-byte surrogate. The astral
    // literals are split before "b" because b is a hex digit and would be read as part of the \x80
    // escape.
    const Case cases[] = {
        {"ascii", "abc", 3, "abc"},
        {"two-byte", "\xC3\xA9t\xC3\xA9", 3, "\xC3\xA9t\xC3\xA9"},
        {"astral needs a surrogate pair",
         "a\xF0\x9F\x98\x80"
         "b",
         4,
         "a\xF0\x9F\x98\x80"
         "b"},
        {"truncated sequence", "a\xE2\x82", 2, "a\xEF\xBF\xBD"},
        {"stray continuation", "\x80x", 2, "\xEF\xBF\xBDx"},
        {"overlong slash", "\xC0\xAF", 1, "\xEF\xBF\xBD"},
        {"encoded surrogate", "\xED\xA0\x80", 1, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        const AttributedString s(std::string_view(c.utf8));
        EXPECT_EQ(s.length(), c.length) << c.name;
        EXPECT_EQ(s.utf8String(), c.back) << c.name;
    }
    // The high surrogate has no partner, so it alone is replaced and the x after it survives.
    EXPECT_EQ(utf8FromUtf16(u"\xD800x"), "\xEF\xBF\xBDx");
}

TEST(AttributedString, ValuesCompareByContent) {
    // The two fonts are found by different routes, by name and by family, and must still compare
    // equal at the same size.
    const Ref<const Font> a = Font::withName("DejaVuSans", 12);
    const Ref<const Font> b = Font::withFamily("DejaVu Sans", 12);
    EXPECT_EQ(AttributeValue(a), AttributeValue(b));
    EXPECT_FALSE(AttributeValue(a) == AttributeValue(a->withSize(13)));
    // The change is made on a mutable copy, because the default style is what it is compared with.
    Ref<MutableParagraphStyle> centred = ParagraphStyle::defaultParagraphStyle()->mutableCopy();
    centred->setAlignment(TextAlignment::center);
    EXPECT_FALSE(AttributeValue(Ref<const ParagraphStyle>(centred)) ==
                 AttributeValue(ParagraphStyle::defaultParagraphStyle()));
    EXPECT_EQ(
        AttributeValue(Ref<const ParagraphStyle>(ParagraphStyle::defaultParagraphStyle()->mutableCopy())),
        AttributeValue(ParagraphStyle::defaultParagraphStyle()));
    // Kinds must match as well as content, so the number 1 and the text "1" differ.
    EXPECT_FALSE(AttributeValue(1) == AttributeValue("1"));
    EXPECT_EQ(AttributeValue("x").integer(), 0);
    // 1e300 fits no integer type, and the answer for it is 0, the same as for text.
    EXPECT_EQ(AttributeValue(1e300).integer(), 0);

    // Runs with equal fonts made apart still merge into one.
    MutableAttributedString s(std::string_view("abcd"), {{std::string(kFontAttributeName), a}});
    s.addAttribute(kFontAttributeName, b, makeRange(1, 2));
    EXPECT_EQ(s.attributeRuns(makeRange(0, 4)).size(), 1u);
}

TEST(AttributedString, ColoursAndShadowsCompareByContent) {
    MutableAttributedString s(std::string_view("abcd"),
                              {{std::string(kForegroundColorAttributeName), Color::calibratedRGB(1, 0, 0)}});
    s.addAttribute(kForegroundColorAttributeName, Color::calibratedRGB(1, 0, 0), makeRange(1, 2));
    EXPECT_EQ(s.attributeRuns(makeRange(0, 4)).size(), 1u);
    // A different colour on the middle two units splits the string into 0+1, 1+2 and 3+1.
    s.addAttribute(kForegroundColorAttributeName, Color::calibratedRGB(0, 0, 1), makeRange(1, 2));
    EXPECT_EQ(s.attributeRuns(makeRange(0, 4)).size(), 3u);

    const Ref<const Shadow> a = Shadow::shadow({2, -2}, 3, Color::black());
    const Ref<const Shadow> b = Shadow::shadow({2, -2}, 3, Color::black());
    EXPECT_EQ(AttributeValue(a), AttributeValue(b));
    EXPECT_FALSE(AttributeValue(a) ==
                 AttributeValue(Ref<const Shadow>(Shadow::shadow({2, -2}, 4, Color::black()))));
    EXPECT_EQ(TextAttributes({{std::string(kShadowAttributeName), a}}).shadow(), a);
}
