/*
 * Round-trips attributed strings through VLDAttrStrArchive and checks both the property list
 * written and the text read back. The write and read helpers use separate archive objects, so the
 * list and the store are the only things that carry data between them. The list holds the
 * characters plus references, while the attributes sit in the VLDArchiveStore, so the tests read
 * with the writing store or with one reloaded from its property list. Texts read back are compared
 * as the strings that runs() builds, which show how the text was split and which font each piece
 * has.
 */
#include "foundation/VLDAttrStrArchive.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorComparison.h"
#include "platform/MutableAttributedString.h"
#include "platform/Shadow.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Color;
using platform::Font;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;
using platform::TextAttributes;
namespace pf = platform;

namespace {

// Size 11 differs from the size 12 that BadRuns expects when no run is usable, so an expected
// string shows whether stored attributes or the fallback were applied.
TextAttributes plain() {
    return {{std::string(pf::kFontAttributeName), Font::withName("DejaVuSans", 11)},
            {std::string(pf::kForegroundColorAttributeName), Color::calibratedRGB(1, 0, 0)}};
}

// Differs from plain() in the font alone, which is enough to need a separate stored entry.
TextAttributes bold() {
    return {{std::string(pf::kFontAttributeName), Font::withName("DejaVuSans-Bold", 11)},
            {std::string(pf::kForegroundColorAttributeName), Color::calibratedRGB(1, 0, 0)}};
}

// Range (4, 3) covers "two", so the 13 characters split into "one ", "two" and " three", with the
// first and last runs carrying equal attributes.
Ref<AttributedString> boldWordInTheMiddle() {
    auto text = pf::make<pf::MutableAttributedString>("one two three", plain());
    text->setAttributes(bold(), pf::makeRange(4, 3));
    return text;
}

// The store is set before the list is requested, because the references in the list come from it.
// It may be null, as for the empty text below.
PlistValue attrStrArchiveWrite(Ref<const AttributedString> text, VLDArchiveStore* store) {
    VLDAttrStrArchive archive;
    archive.setAttrStr(std::move(text));
    archive.setArchiveStoreRef(store);
    return archive.propertyListRepresentation();
}

// Returns a null Ref when the list yields no text, so callers check the result before
// dereferencing it.
Ref<const AttributedString> attrStrArchiveRead(const PlistValue& list, VLDArchiveStore* store) {
    VLDAttrStrArchive archive;
    archive.setArchiveStoreRef(store);
    archive.loadPropertyListRepresentation(list);
    return archive.attrStr();
}

// The runs as "text:font size" pieces.
std::string runs(const AttributedString& text) {
    std::string out;
    for (const AttributedString::Run& run : text.attributeRuns(pf::makeRange(0, text.length()))) {
        const Ref<const Font> font = run.attributes->font();
        // Run ranges count UTF-16 units, so the piece is cut out before conversion to UTF-8;
        // cutting afterwards would misplace it for non-ASCII text. The cast drops any fraction of
        // the point size, so 11.5 would print as 11.
        out +=
            "[" + pf::utf8FromUtf16(text.string().substr(run.range.location, run.range.length)) + ":" +
            (font ? font->fontName() + " " + std::to_string(static_cast<int>(font->pointSize())) : "none") +
            "]";
    }
    return out;
}

TEST(VLDAttrStrArchive, OneRunWritesOneReference) {
    auto store = pf::make<VLDArchiveStore>();
    const PlistValue list = attrStrArchiveWrite(pf::make<AttributedString>("plain text", plain()), store.get());
    EXPECT_EQ(list["String"].stringValue(), "plain text");
    // One run covers the whole text, so no range is written and the reference stands alone under
    // the singular key.
    EXPECT_TRUE(list["TextAttribute"].isString());
    EXPECT_FALSE(list.asDictionary()->contains("TextAttributes"));
    const Ref<const AttributedString> back = attrStrArchiveRead(list, store.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(runs(*back), "[plain text:DejaVuSans 11]");
}

TEST(VLDAttrStrArchive, SeveralRunsWriteRangeAndReferencePairs) {
    auto store = pf::make<VLDArchiveStore>();
    const PlistValue list = attrStrArchiveWrite(boldWordInTheMiddle(), store.get());
    // Three runs give six elements: ranges at even indexes, each followed by its reference at the
    // odd one.
    ASSERT_EQ(list["TextAttributes"].count(), 6u);
    EXPECT_EQ(list["TextAttributes"].at(2),
              PlistValue::dictionary(PlistDictionary{{"Location", PlistValue::string("4")},
                                                     {"Length", PlistValue::string("3")}}));
    // The two plain runs share one stored entry.
    EXPECT_EQ(list["TextAttributes"].at(1), list["TextAttributes"].at(5));

    // A second text through the same store reuses the entries.
    const PlistValue again = attrStrArchiveWrite(pf::make<AttributedString>("two", bold()), store.get());
    // Index 3 is the reference of the second pair, the bold run.
    EXPECT_EQ(again["TextAttribute"], list["TextAttributes"].at(3));

    // Reading through a new store filled from the first one's property list shows that references
    // stay valid after a save and reload.
    auto reread = pf::make<VLDArchiveStore>();
    reread->loadPropertyListRepresentation(store->propertyListRepresentation());
    const Ref<const AttributedString> back = attrStrArchiveRead(list, reread.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(runs(*back), "[one :DejaVuSans 11][two:DejaVuSans-Bold 11][ three:DejaVuSans 11]");
}

TEST(VLDAttrStrArchive, ShadowedRunsKeepTheirShadowThroughASavedFile) {
    // "two" casts a shadow among the other attributes; "three" casts another.
    auto text = pf::make<pf::MutableAttributedString>("one two three", plain());
    TextAttributes shadowed = bold();
    shadowed.set(pf::kShadowAttributeName,
                 Ref<const pf::Shadow>(pf::Shadow::shadow({1.5, -2}, 4, Color::calibratedRGB(0, 0, 1, 0.5))));
    text->setAttributes(shadowed, pf::makeRange(4, 3));
    // A negative offset and zero blur cover values that could be confused with an absent shadow.
    TextAttributes other = plain();
    other.set(pf::kShadowAttributeName,
              Ref<const pf::Shadow>(pf::Shadow::shadow({-3, 0}, 0, Color::calibratedRGB(1, 0, 0))));
    // Starting at 8 leaves the space at index 7 with plain attributes, so the text has four runs
    // rather than three.
    text->setAttributes(other, pf::makeRange(8, 5));

    auto store = pf::make<VLDArchiveStore>();
    const PlistValue list = attrStrArchiveWrite(text, store.get());
    auto reread = pf::make<VLDArchiveStore>();
    // The store's property list is taken after the text was written, since the write is what adds
    // the entries.
    reread->loadPropertyListRepresentation(store->propertyListRepresentation());
    const Ref<const AttributedString> back = attrStrArchiveRead(list, reread.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(runs(*back),
              "[one :DejaVuSans 11][two:DejaVuSans-Bold 11][ :DejaVuSans 11][three:DejaVuSans 11]");

    // Holds the attributes by reference, so the sets named in the table must outlive the loop.
    struct Case {
        std::size_t at;
        const TextAttributes& written;
    };
    const TextAttributes none = plain();
    // The indexes are the first characters of the four runs.
    const Case cases[] = {{0, none}, {4, shadowed}, {7, none}, {8, other}};
    for (const Case& c : cases) {
        const TextAttributes& attributes = back->attributesAtIndex(c.at, nullptr);
        const Ref<const pf::Shadow> wrote = c.written.shadow();
        const Ref<const pf::Shadow> got = attributes.shadow();
        // Checking presence first, and stopping on a mismatch, keeps the comparisons below from
        // dereferencing a null shadow.
        ASSERT_EQ(static_cast<bool>(got), static_cast<bool>(wrote)) << "run at " << c.at;
        // The colour is the same red in all four runs, so this checks that a shadow does not
        // displace the other attributes.
        EXPECT_TRUE(colorsAreEqual(attributes.color(pf::kForegroundColorAttributeName).get(),
                                   Color::calibratedRGB(1, 0, 0).get()))
            << "run at " << c.at;
        if (!wrote)
            continue;
        EXPECT_NEAR(got->offset().width, wrote->offset().width, 1e-9) << "run at " << c.at;
        EXPECT_NEAR(got->offset().height, wrote->offset().height, 1e-9) << "run at " << c.at;
        EXPECT_EQ(got->blurRadius(), wrote->blurRadius()) << "run at " << c.at;
        EXPECT_TRUE(colorsAreEqual(got->color().get(), wrote->color().get())) << "run at " << c.at;
    }
}

TEST(VLDAttrStrArchive, EmptyAndMissingStrings) {
    const PlistValue empty = attrStrArchiveWrite(pf::make<AttributedString>(""), nullptr);
    EXPECT_FALSE(empty.asDictionary()->contains("TextAttribute"));
    EXPECT_FALSE(empty.asDictionary()->contains("TextAttributes"));
    // An empty text does not come back as an empty string object: it reads as null, just like a
    // dictionary without keys or a value that is no dictionary.
    EXPECT_FALSE(attrStrArchiveRead(empty, nullptr));
    EXPECT_FALSE(attrStrArchiveRead(PlistValue::dictionary(), nullptr));
    EXPECT_FALSE(attrStrArchiveRead(PlistValue::string("text"), nullptr));
}

TEST(VLDAttrStrArchive, BadRuns) {
    auto store = pf::make<VLDArchiveStore>();
    // A real write supplies valid references, so the cases below can vary the ranges and the
    // list's shape alone.
    const PlistValue good = attrStrArchiveWrite(boldWordInTheMiddle(), store.get());
    const PlistValue plainRef = good["TextAttributes"].at(1);
    const PlistValue boldRef = good["TextAttributes"].at(3);
    // Takes text because the archive writes its numbers as strings, which also lets a case pass
    // "-1" or a value at the top of the 64-bit range.
    auto range = [](const char* location, const char* length) {
        return PlistValue::dictionary(PlistDictionary{{"Location", PlistValue::string(location)},
                                                      {"Length", PlistValue::string(length)}});
    };
    struct Case {
        const char* name;
        PlistValue runs;
        const char* expected;
    };
    // The text is 13 units long, so location 8 with length 5 just fits, while 10 with 4 ends at 14
    // and is dropped. The huge length is 2^64 - 1: added to location 1 in unsigned 64-bit
    // arithmetic it wraps to 0, so a check on the plain sum would let it through. When at least
    // one run is usable, characters outside the usable runs are left out; when none is, the whole
    // text returns in the size 12 font.
    const Case cases[] = {
        {"no run keys", PlistValue(), "[one two three:DejaVuSans 12]"},
        {"runs not an array", PlistValue::string("x"), "[one two three:DejaVuSans 12]"},
        {"a single element", PlistValue::array(PlistArray{range("0", "3")}), "[one two three:DejaVuSans 12]"},
        {"empty range dropped",
         PlistValue::array(PlistArray{range("0", "0"), boldRef, range("0", "3"), plainRef}),
         "[one:DejaVuSans 11]"},
        {"range past the end dropped",
         PlistValue::array(PlistArray{range("4", "3"), boldRef, range("10", "4"), plainRef}),
         "[two:DejaVuSans-Bold 11]"},
        {"negative location dropped",
         PlistValue::array(PlistArray{range("-1", "3"), boldRef, range("8", "5"), plainRef}),
         "[three:DejaVuSans 11]"},
        {"huge length dropped",
         PlistValue::array(
             PlistArray{range("1", "18446744073709551615"), boldRef, range("0", "3"), plainRef}),
         "[one:DejaVuSans 11]"},
        {"last unpaired element ignored",
         PlistValue::array(PlistArray{range("0", "3"), plainRef, range("4", "3")}), "[one:DejaVuSans 11]"},
        {"range text", PlistValue::array(PlistArray{PlistValue::string("{4, 3}"), boldRef}),
         "[two:DejaVuSans-Bold 11]"},
        {"every run unusable keeps the text",
         PlistValue::array(PlistArray{range("20", "3"), boldRef, PlistValue::integer(1), plainRef}),
         "[one two three:DejaVuSans 12]"},
    };
    for (const Case& c : cases) {
        PlistDictionary stored{{"String", PlistValue::string("one two three")}};
        // A null value stands for a missing key, so the key is left out instead of being stored
        // with a null.
        if (!c.runs.isNull())
            stored.set("TextAttributes", c.runs);
        const Ref<const AttributedString> back = attrStrArchiveRead(PlistValue::dictionary(stored), store.get());
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(runs(*back), c.expected) << c.name;
    }
}

} // namespace
