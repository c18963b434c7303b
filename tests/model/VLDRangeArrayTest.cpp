// Range lists: merging on add, splitting on remove, lookups, cutting attribute runs, stored forms and the
// drawing of one highlight.

#include "model/VLDHighlightRange.h"

#include "foundation/ReverseCompatibleSetting.h"

#include "platform/AttributedString.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using platform::Color;
using platform::PlistValue;
using platform::Range;
using platform::Ref;

namespace {

using Ranges = std::vector<Range>;

// Builds the list through addRange, so merging is already at work here: ranges that touch would
// collapse before the test begins. The held ranges in the tables therefore leave gaps.
Ref<VLDRangeArray> listOf(const Ranges& ranges) {
    const Ref<VLDRangeArray> list = platform::make<VLDRangeArray>();
    for (const Range& r : ranges)
        list->addRange(r);
    return list;
}

// Reads by index, so comparing the result also checks the order of the list.
Ranges rangesOf(const VLDRangeArray& list) {
    Ranges ranges;
    for (std::size_t i = 0; i < list.count(); ++i)
        ranges.push_back(list.rangeAtIndex(i));
    return ranges;
}

// The setting is shared by all code that writes property lists, so it must not leak into other
// tests. The destructor runs even when an ASSERT leaves the test early. It restores the default
// and not the former value, so scopes should not be nested.
class ReverseCompatibleScope {
public:
    explicit ReverseCompatibleScope(std::int32_t setting) { setReverseCompatible(setting); }
    ~ReverseCompatibleScope() { setReverseCompatible(kReverseCompatibleDefault); }
};

} // namespace

TEST(RangeArray, AddingMergesWhatOverlapsOrTouchesAndKeepsOrder) {
    struct Case {
        Ranges held;
        Range added;
        Ranges expected;
    };
    // A range reaches up to but not including location + length. Adding {8, 2} to {5, 3} and {10,
    // 2} touches both, from 5 to 12, hence {5, 7}. Adding {12, 1} after {10, 2} touches and
    // merges, while {13, 1} leaves location 12 uncovered and stays apart.
    const Case cases[] = {
        {{}, {3, 2}, {{3, 2}}},
        {{{0, 2}, {10, 2}}, {5, 3}, {{0, 2}, {5, 3}, {10, 2}}},
        {{{0, 2}, {5, 3}, {10, 2}}, {8, 2}, {{0, 2}, {5, 7}}},
        {{{0, 2}, {4, 2}, {8, 2}}, {1, 8}, {{0, 10}}},
        {{{10, 2}}, {12, 1}, {{10, 3}}},
        {{{10, 2}}, {13, 1}, {{10, 2}, {13, 1}}},
        {{{10, 2}}, {2, 3}, {{2, 3}, {10, 2}}},
        {{{10, 2}}, {2, 8}, {{2, 10}}},
    };
    for (const Case& c : cases) {
        const Ref<VLDRangeArray> list = listOf(c.held);
        list->addRange(c.added);
        EXPECT_EQ(rangesOf(*list), c.expected) << c.added.location << "," << c.added.length;
    }

    // The range merged into keeps its own kind, colours and type; the list holds copies.
    const Ref<VLDRangeArray> list = platform::make<VLDRangeArray>();
    const Ref<VLDHighlightRange> spelling = VLDHighlightRange::makeSpellingHighlightFromRange({0, 4});
    list->addVLDRange(*spelling);
    // Changes the caller's object after it was added; a list that kept the object itself would
    // show {100, 1}.
    spelling->setRange({100, 1});
    list->addRange({3, 5});
    ASSERT_EQ(list->count(), 1u);
    const auto* kept = dynamic_cast<const VLDHighlightRange*>(list->vldRangeAtIndex(0));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->range(), (Range{0, 8}));
    EXPECT_EQ(kept->highlightType(), VLDHighlightRange::kSpellingHighlightType);
    EXPECT_TRUE(list->highlightColorAtIndex(0));
    EXPECT_TRUE(list->underlineColorAtIndex(0));
    // An index past the end answers no colour instead of failing.
    EXPECT_FALSE(list->highlightColorAtIndex(1));
}

TEST(RangeArray, RemovingCutsSplitsAndDeletes) {
    struct Case {
        Ranges held;
        Range removed;
        Ranges expected;
    };
    // Removing {4, 4} takes 4 up to 8, so it trims the end of {0, 5} and the start of {6, 5} to
    // leave {0, 4} and {8, 3}. Unlike adding, touching has no effect: {5, 3} begins where {0, 5}
    // ends. A length of 0 removes nothing and does not split.
    const Case cases[] = {
        {{{0, 10}}, {2, 3}, {{0, 2}, {5, 5}}},
        {{{0, 2}, {5, 5}}, {0, 20}, {}},
        {{{0, 5}, {6, 5}}, {4, 4}, {{0, 4}, {8, 3}}},
        {{{0, 5}}, {5, 3}, {{0, 5}}},
        {{{0, 5}}, {2, 0}, {{0, 5}}},
    };
    for (const Case& c : cases) {
        const Ref<VLDRangeArray> list = listOf(c.held);
        list->removeRange(c.removed);
        EXPECT_EQ(rangesOf(*list), c.expected) << c.removed.location << "," << c.removed.length;
    }

    // Both halves of a split highlight are drawn alike: the second is its own object of the same kind.
    const Ref<VLDRangeArray> list = platform::make<VLDRangeArray>();
    list->addVLDRange(*VLDHighlightRange::makeGrammarHighlightFromRange({0, 10}));
    list->removeRange({2, 3});
    ASSERT_EQ(list->count(), 2u);
    // The halves must be two objects, or a later change to one would move the other as well.
    EXPECT_NE(list->vldRangeAtIndex(0), list->vldRangeAtIndex(1));
    const auto* tail = dynamic_cast<const VLDHighlightRange*>(list->vldRangeAtIndex(1));
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->highlightType(), VLDHighlightRange::kGrammarHighlightType);
    EXPECT_TRUE(tail->highlightColor());
    EXPECT_TRUE(tail->highlightUnderlineColor());
}

TEST(RangeArray, LookupsAndAttributeRuns) {
    const Ref<VLDRangeArray> list = listOf({{0, 5}, {8, 2}});
    // The query covers 3 up to 13 and meets both stored ranges, but the answer is the overlap with
    // the first, 3 up to 5. The query {5, 3} falls exactly into the gap.
    EXPECT_EQ(list->rangeIntersectingRange({3, 10}), (Range{3, 2}));
    EXPECT_EQ(list->rangeIntersectingRange({5, 3}), (Range{platform::kNotFound, 0}));
    EXPECT_EQ(platform::make<VLDRangeArray>()->rangeIntersectingRange({3, 10}),
              (Range{platform::kNotFound, 0}));
    EXPECT_EQ(list->rangeContainingLocation(9), (Range{8, 2}));
    // Location 10 is one past the end of {8, 2}. This lookup says "none" with {0, 0}, not with
    // kNotFound as the one above does, so callers have to test the length.
    EXPECT_EQ(list->rangeContainingLocation(10), (Range{0, 0}));
    EXPECT_FALSE(list->vldRangeContainingLocation(5));

    // Runs {0, 3} and {3, 5}.
    const Ref<platform::MutableAttributedString> text = platform::make<platform::MutableAttributedString>();
    // The two pieces need different attributes; with equal ones there would be no border between
    // runs at 3.
    platform::TextAttributes first;
    first.set(platform::kForegroundColorAttributeName, Color::black());
    platform::TextAttributes second;
    second.set(platform::kForegroundColorAttributeName, Color::white());
    text->appendAttributedString(*platform::make<platform::AttributedString>(std::string_view("abc"), first));
    text->appendAttributedString(
        *platform::make<platform::AttributedString>(std::string_view("defgh"), second));

    // The range covers 2 up to 6 and is cut at the border at 3, giving {2, 1} and {3, 3}.
    const std::vector<VLDAttributeRun> runs = VLDRange({2, 4}).rangesForAttributedString(*text);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].range, (Range{2, 1}));
    EXPECT_EQ(runs[1].range, (Range{3, 3}));
    EXPECT_TRUE(runs[1].attributes.find(platform::kForegroundColorAttributeName));
    // The text has 8 characters, so a range starting at 8 has nothing to cover and gives no runs.
    EXPECT_TRUE(VLDRange({8, 2}).rangesForAttributedString(*text).empty());
    EXPECT_TRUE(VLDRange({platform::kNotFound, 2}).rangesForAttributedString(*text).empty());
    // A range running past the end stops at the end.
    EXPECT_EQ(VLDRange({6, 100}).rangesForAttributedString(*text).back().range, (Range{6, 2}));

    // Only the first stored range meeting a run cuts it, into the parts before, inside and after.
    const Ref<VLDRangeArray> overlines = listOf({{4, 2}});
    std::vector<Range> pieces;
    for (const VLDAttributeRun& run : splitAttributeRunsByRanges(VLDRange({0, 8}), *text, overlines.get()))
        pieces.push_back(run.range);
    // The run {0, 3} does not meet {4, 2} and stays whole; {3, 5} is cut into 3 up to 4, 4 up to 6
    // and 6 up to 8. Without a list of ranges the two runs come back uncut.
    EXPECT_EQ(pieces, (Ranges{{0, 3}, {3, 1}, {4, 2}, {6, 2}}));
    EXPECT_EQ(splitAttributeRunsByRanges(VLDRange({0, 8}), *text, nullptr).size(), 2u);
}

TEST(RangeArray, StoredForms) {
    // Touching stored ranges merge on reading; entries without a type read as the default type.
    VLDRangeArray read;
    // Starts from a list really written and appends a bare string entry, so one reading has to
    // cope with both kinds of entry.
    PlistValue stored = listOf({{0, 5}})->propertyListRepresentation();
    platform::PlistArray entries = *stored["RangesArray"].asArray();
    entries.push_back(PlistValue::string("{5, 5}"));
    stored.set("RangesArray", PlistValue::array(std::move(entries)));
    read.loadPropertyListRepresentation(stored);
    EXPECT_EQ(rangesOf(read), (Ranges{{0, 10}}));
    // An empty list writes a null value, so whoever stores it has to allow for that.
    EXPECT_TRUE(platform::make<VLDRangeArray>()->propertyListRepresentation().isNull());

    {
        const ReverseCompatibleScope compact(1);
        const PlistValue range = VLDRange({4, 2}).propertyListRepresentation();
        ASSERT_TRUE(range.isString());
        EXPECT_EQ(range.stringValue(), "{4, 2}");
    }

    // A highlight keeps its type and colours in both forms.
    for (std::int32_t setting : {kReverseCompatibleDefault, 1}) {
        // Writing and reading back happen under the same setting, so each form is tested as a full
        // round trip.
        const ReverseCompatibleScope scope(setting);
        const PlistValue list =
            VLDHighlightRange::makeSpellingHighlightFromRange({3, 4})->propertyListRepresentation();
        EXPECT_EQ(list["HighLightRange"].isString(), setting != kReverseCompatibleDefault);
        VLDHighlightRange back;
        back.loadPropertyListRepresentation(list);
        EXPECT_EQ(back.range(), (Range{3, 4}));
        EXPECT_EQ(back.highlightType(), VLDHighlightRange::kSpellingHighlightType);
        ASSERT_TRUE(back.highlightColor());
        EXPECT_NEAR(back.highlightColor()->alphaComponent(), 0.8, 1e-4);
        ASSERT_TRUE(back.highlightUnderlineColor());
    }

    // Huge or negative stored numbers are clamped: no range reaches beyond the 32-bit numbers.
    VLDRange huge;
    huge.loadPropertyListRepresentation(PlistValue::dictionary(
        {{"Location", PlistValue::string("99999999999")}, {"Length", PlistValue::string("-4")}}));
    EXPECT_EQ(huge.range(), (Range{0x7fffffff, 0}));
    huge.loadPropertyListRepresentation(PlistValue::string("{18446744073709551615, 18446744073709551615}"));
    // Both numbers may be clamped to 0x7fffffff, and twice that is 0xfffffffe, which still fits.
    // Clamping to the full 32 bits would let the end overflow.
    EXPECT_LE(huge.range().location + huge.range().length, std::size_t{0xffffffff});
    VLDRangeArray hugeList;
    const PlistValue hugeStored = PlistValue::dictionary(
        {{"RangesArray", PlistValue::array({PlistValue::string("{4294967295, 4294967295}"),
                                            PlistValue::string("{1, 2}")})}});
    hugeList.loadPropertyListRepresentation(hugeStored);
    // The clamped range was stored first but comes out last: reading puts the entries in order
    // instead of trusting the stored one.
    EXPECT_EQ(rangesOf(hugeList), (Ranges{{1, 2}, {0x7fffffff, 0x7fffffff}}));
}

TEST(RangeArray, AHighlightScalesItsColoursByTheFractionUnlessItIsNearlyOne) {
    struct Case {
        double fraction;
        unsigned expectedGrey;
    };
    // Black at 0.3 over white leaves 255 * 0.7, about 178. At 0.97 scaling would leave about 8,
    // beyond the tolerance of 2, so the expected 0 shows that the colour is drawn at full
    // strength.
    for (const Case& c : {Case{0.3, 178}, Case{0.97, 0}, Case{1, 0}}) {
        const Ref<platform::BitmapImageRep> bitmap =
            platform::BitmapImageRep::create(20, 20, 8, 4, true, false, platform::kDeviceRGBColorSpace);
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        // The white ground is what a scaled highlight lets through, so the grey that is read tells
        // its strength.
        context->fillRect(platform::makeRect(0, 0, 20, 20), *Color::white());
        const VLDHighlightRange highlight({0, 1}, 0, Color::black(), Color::calibratedRGB(1, 0, 0, 1));
        highlight.highlightWithRect(*context, platform::makeRect(0, 0, 20, 10), c.fraction);
        // Drawing has to reach the bitmap before its pixels are read.
        context->flushGraphics();
        std::array<unsigned, 4> fill{};
        bitmap->getPixel(5, 3, fill.data());
        EXPECT_NEAR(fill[1], c.expectedGrey, 2) << c.fraction;
        // The underline runs along the rect's last row.
        std::array<unsigned, 4> line{};
        bitmap->getPixel(5, 9, line.data());
        // The underline is red, so it shows as red well above green. The fill is grey with both
        // equal and could not pass, at whatever fraction.
        EXPECT_GT(line[0], line[1] + 20) << c.fraction;
    }
}
