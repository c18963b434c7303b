/*
 * Checks how a VLDFont is written to a property list and turned back into a platform font, which
 * fallbacks apply when the stored keys lead nowhere, and when two fonts count as the same. The
 * fixture installs a recording font map before each test and removes it afterwards, so a load that
 * cannot resolve a name ends up in the fake, and the test can read back what was asked. The last
 * test also attaches a store, which changes the written form from a dictionary to a string.
 */
#include "foundation/VLDFont.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDFontMapLookup.h"
#include "foundation/VLDProgramFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Font;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// A font map that knows one imported name and records the names it was asked for.
class FakeFontMapSet : public VLDFontMapLookup {
public:
    // Gives a font for "Mapped Serif" alone and null for other names, which sends the caller on to
    // its next fallback. The expectations run inside each lookup, so a load that asks with another
    // file type or direction, without recording, or with an embedded-font slot fails the test that
    // caused it.
    Ref<const Font> fontWithMappedName(std::string_view name, std::int32_t fileType, std::int32_t direction,
                                       bool record, double pointSize, bool* useEmbedded) override {
        // Recorded before the answer is chosen, so names the map does not know are listed as well.
        asked.push_back(std::string(name));
        EXPECT_EQ(fileType, kVLDDrawingFileType);
        EXPECT_EQ(direction, kFontMapDirectionImport);
        EXPECT_TRUE(record);
        EXPECT_EQ(useEmbedded, nullptr);
        return name == "Mapped Serif" ? Font::withFamily("DejaVu Serif", pointSize) : nullptr;
    }
    std::vector<std::string> asked;
};

// Installs a font map set for one test and takes it away afterwards.
class VLDFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new fake for each test, so that its list of asked names starts empty.
        maps = platform::make<FakeFontMapSet>();
        setFontMapSet(maps);
    }
    void TearDown() override { setFontMapSet(nullptr); }
    // Held by the fixture so that a test can still read the asked names once its fonts are loaded.
    Ref<FakeFontMapSet> maps;
};

// Keys that are not passed stay absent, which lets a case show what a missing name, family, size
// or trait reads as.
PlistValue storedFont(std::initializer_list<PlistDictionary::Entry> entries) {
    return PlistValue::dictionary(PlistDictionary(entries));
}

TEST_F(VLDFontTest, WritesItsKeysAndReadsThemBack) {
    // The size has a fraction to show that the text form keeps it. The font is found as
    // "DejaVuSans-Bold" but is stored under its display name, "DejaVu Sans Bold".
    const Ref<const Font> bold = Font::withName("DejaVuSans-Bold", 14.5);
    ASSERT_TRUE(bold);
    const PlistValue list = makeArchiveTarget<VLDFont>(bold.get())->propertyListRepresentation();
    EXPECT_EQ(list["Size"].stringValue(), "14.5");
    EXPECT_EQ(list["Traits"].stringValue(), "2");
    EXPECT_EQ(list["Name"].stringValue(), "DejaVu Sans Bold");
    EXPECT_EQ(list["Family"].stringValue(), "DejaVu Sans");

    // Starts from an empty object, so whatever makes the result equal to the original must have
    // come through the list.
    auto read = makeArchiveTarget<VLDFont>();
    read->loadPropertyListRepresentation(list);
    const Ref<const Font> back = read->nsFont();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(*bold));

    // A regular font writes no traits, and a font made from nothing writes only its size.
    auto regular = makeArchiveTarget<VLDFont>(Font::withName("DejaVuSans", 12).get());
    EXPECT_FALSE(regular->propertyListRepresentation().asDictionary()->contains("Traits"));
    EXPECT_EQ(makeArchiveTarget<VLDFont>(nullptr)->propertyListRepresentation(),
              storedFont({{"Size", PlistValue::string("0")}}));
}

// Each case loads one stored value and compares the font it resolves to. The order is the stored
// name, the font map for that name, the stored family, the font map for that family, and then
// DejaVu Sans. The size survives these fallbacks: 30 stays 30 even when nothing else is known,
// while a missing or unreadable size becomes 12.
TEST_F(VLDFontTest, FallsBackByNameFamilyFontMapAndDefault) {
    struct Case {
        const char* name;
        PlistValue stored;
        const char* family;
        double size;
        platform::FontTraitMask traits;
    };
    const Case cases[] = {
        {"size 0 reads as 12", storedFont({{"Name", PlistValue::string("DejaVu Sans")}}), "DejaVu Sans", 12,
         0},
        {"unknown name, known family",
         storedFont({{"Name", PlistValue::string("No Such Face")},
                     {"Family", PlistValue::string("DejaVu Serif")},
                     {"Size", PlistValue::string("20")}}),
         "DejaVu Serif", 20, 0},
        {"name known to the font map",
         storedFont({{"Name", PlistValue::string("Mapped Serif")}, {"Size", PlistValue::string("9")}}),
         "DejaVu Serif", 9, 0},
        {"nothing known: the default font at the stored size",
         storedFont({{"Name", PlistValue::string("Nowhere")},
                     {"Family", PlistValue::string("Nowhere Family")},
                     {"Size", PlistValue::string("30")}}),
         "DejaVu Sans", 30, 0},
        {"stored traits are applied",
         storedFont({{"Family", PlistValue::string("DejaVu Sans")},
                     {"Size", PlistValue::string("10")},
                     {"Traits", PlistValue::string("3")}}),
         "DejaVu Sans", 10, platform::kBoldFontMask | platform::kItalicFontMask},
        {"a trait no face has is left out",
         storedFont({{"Family", PlistValue::string("DejaVu Serif")},
                     {"Size", PlistValue::string("10")},
                     {"Traits", PlistValue::string("80")}}),
         "DejaVu Serif", 10, 0},
        {"not a dictionary", PlistValue::integer(7), "DejaVu Sans", 12, 0},
        {"unreadable size", storedFont({{"Size", PlistValue::string("nan")}}), "DejaVu Sans", 12, 0},
    };
    for (const Case& c : cases) {
        auto font = makeArchiveTarget<VLDFont>();
        font->loadPropertyListRepresentation(c.stored);
        const Ref<const Font> result = font->nsFont();
        // Stops the test on a null font, because the checks below dereference it.
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->familyName(), c.family) << c.name;
        EXPECT_DOUBLE_EQ(result->pointSize(), c.size) << c.name;
        // Only these three trait bits are compared, so other bits that a face reports cannot fail
        // a case.
        EXPECT_EQ(result->traits() &
                      (platform::kBoldFontMask | platform::kItalicFontMask | platform::kSmallCapsFontMask),
                  c.traits)
            << c.name;
    }
    // Unknown names were offered to the font map, name first, then family.
    EXPECT_EQ(maps->asked,
              (std::vector<std::string>{"No Such Face", "Mapped Serif", "Nowhere", "Nowhere Family"}));
}

// Name, family and traits must agree, and sizes may differ slightly. A missing family on the other
// font is tolerated, while a missing name is a mismatch.
TEST_F(VLDFontTest, Matching) {
    // A null name or family skips its setter, which leaves that field unset instead of setting it
    // to empty text.
    auto font = [](const char* name, const char* family, double size, platform::FontTraitMask traits) {
        auto f = makeArchiveTarget<VLDFont>();
        if (name)
            f->setFontNameVLDFont(name);
        if (family)
            f->setFontFamilyNameVLDFont(family);
        f->setFontPointSize(size);
        f->setNSFontTraitMask(traits);
        return f;
    };
    // The receiver in each comparison, so a missing name or family is on the argument's side.
    const auto base = font("DejaVu Sans", "DejaVu Sans", 12, 0);
    struct Case {
        const char* name;
        Ref<VLDFont> other;
        bool matches;
    };
    const Case cases[] = {
        {"equal", font("DejaVu Sans", "DejaVu Sans", 12, 0), true},
        {"size within 0.005", font("DejaVu Sans", "DejaVu Sans", 12.004, 0), true},
        {"size beyond 0.005", font("DejaVu Sans", "DejaVu Sans", 12.006, 0), false},
        {"other traits", font("DejaVu Sans", "DejaVu Sans", 12, 2), false},
        {"other family", font("DejaVu Sans", "DejaVu Serif", 12, 0), false},
        {"no family on one side", font("DejaVu Sans", nullptr, 12, 0), true},
        {"no name on one side", font(nullptr, "DejaVu Sans", 12, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base->targetMatches(*c.other), c.matches) << c.name;

    // Equal fonts share one entry of the store.
    auto store = platform::make<VLDArchiveStore>();
    base->setArchiveStoreRef(store.get());
    const auto twin = font("DejaVu Sans", "DejaVu Sans", 12.001, 0);
    twin->setArchiveStoreRef(store.get());
    const PlistValue first = base->propertyListRepresentation();
    // With a store attached the representation is a string in place of the dictionary. The twin's
    // size is only 0.001 away, inside the tolerance, so it must yield the very string that base
    // got.
    EXPECT_TRUE(first.isString());
    EXPECT_EQ(twin->propertyListRepresentation(), first);
}

} // namespace
