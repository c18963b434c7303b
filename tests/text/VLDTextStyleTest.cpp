// The style for new text: what its property list writes and reads back, how its slant, lines and
// favourites change, and what it makes of the attributes of new text.

#include "text/VLDTextStyle.h"

#include "foundation/VLDColorPlists.h"

#include "platform/ArchiveStream.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using platform::PlistValue;
using platform::Ref;

namespace {

// A set drops the order of the keys, so a comparison tells only which entries were written. The
// list has to be a dictionary, as the result of asDictionary() is used unchecked.
std::set<std::string> keysOf(const PlistValue& list) {
    const std::vector<std::string> keys = list.asDictionary()->keys();
    return {keys.begin(), keys.end()};
}

// Converting to calibrated RGB first lets a black kept in another colour space count as black too.
// A colour that has no RGB form gives false, and the components are compared exactly.
bool isBlack(const platform::Color& color) {
    const Ref<const platform::Color> rgb = color.colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace);
    return rgb && rgb->redComponent() == 0 && rgb->greenComponent() == 0 && rgb->blueComponent() == 0;
}

TEST(VLDTextStyleTest, AFreshStyleWritesItsFontColourAndFavouritesAndTheRestOnlyWhenSet) {
    VLDTextStyle style;
    EXPECT_EQ(keysOf(style.propertyListRepresentation()),
              (std::set<std::string>{"FontFavorites", "FontForNew", "DefaultTextColor"}));

    // These three calls set each optional entry once: underline 1, strike 2 and, since the slant
    // starts at 0, a slant of 0.2.
    style.applyUnderlineOrStrike(1, 0xff, platform::kUnderlineStyleAttributeName);
    style.applyUnderlineOrStrike(2, 0xff, platform::kStrikethroughStyleAttributeName);
    style.obliqueTextFont();
    const PlistValue list = style.propertyListRepresentation();
    EXPECT_EQ(list["UnderlineBits"].stringValue(), "1");
    EXPECT_EQ(list[VLDTextStyle::kStrikeThroughBitsKey].stringValue(), "2");
    EXPECT_EQ(list["Oblique"].stringValue(), "0.2");

    VLDTextStyle read;
    read.loadPropertyListRepresentation(list);
    // Comparing the two lists covers every written entry at once, so an entry that is written but
    // not read back shows here.
    EXPECT_EQ(read.propertyListRepresentation(), list) << "what the style writes reads back whole";
    EXPECT_TRUE(read.fontForNew()->isEqual(*style.fontForNew()));
}

TEST(VLDTextStyleTest, ASlantWithinTheThresholdCountsAsUnset) {
    VLDTextStyle style;
    // 0.0004 is left out of both the list and the attributes, while 0.0006 at the end of the test
    // is written, so the threshold lies between the two.
    style.setOblique(0.0004);
    EXPECT_FALSE(style.propertyListRepresentation().asDictionary()->contains("Oblique"));
    EXPECT_FALSE(style.textStyleAttributes().contains(platform::kObliquenessAttributeName));
    // The call is a toggle that goes by the threshold and not by exact zero: 0.0004 counts as no
    // slant, so the first call gives 0.2 and the second goes back to 0.
    style.obliqueTextFont();
    EXPECT_DOUBLE_EQ(style.oblique(), 0.2);
    style.obliqueTextFont();
    EXPECT_DOUBLE_EQ(style.oblique(), 0);
    style.setOblique(0.0006);
    EXPECT_TRUE(style.propertyListRepresentation().asDictionary()->contains("Oblique"));
}

TEST(VLDTextStyleTest, LineBitsAreMaskedAndKeptApart) {
    VLDTextStyle style;
    // The second argument is the mask: 0x9 & 0x1 leaves 0x1, so the bit worth 8 is dropped.
    style.applyUnderlineOrStrike(0x9, 0x1, platform::kUnderlineStyleAttributeName);
    EXPECT_EQ(style.underlineBits(), 1u);
    style.applyUnderlineOrStrike(0x1, 0xff, platform::kStrikethroughStyleAttributeName);
    EXPECT_EQ(style.underlineBits(), 1u) << "a strike leaves the underline";
    EXPECT_EQ(style.strikeThroughBits(), 1u);
    // An attribute name that is neither the underline nor the strike has to leave both fields
    // alone, so the 0x2 turns up in neither.
    style.applyUnderlineOrStrike(0x2, 0xff, "NSKern");
    EXPECT_EQ(style.underlineBits(), 1u);
    EXPECT_EQ(style.strikeThroughBits(), 1u);
}

TEST(VLDTextStyleTest, LoadingKeepsOrDefaultsEachFieldItLacks) {
    VLDTextStyle style;
    // The test needs this family installed. The assertion stops it here, before the font is
    // dereferenced below.
    const Ref<const platform::Font> serif = platform::Font::withFamily("DejaVu Serif", 30);
    ASSERT_TRUE(serif);
    style.setFontForNew(serif);
    // A family that cannot be among the defaults marks the old list, so that it would show if
    // loading added to the list and did not replace it.
    style.setFontFavorites({"Made Up Family"});
    style.loadPropertyListRepresentation(PlistValue::dictionary());
    EXPECT_TRUE(style.fontForNew()->isEqual(*serif)) << "no font data keeps the font";
    EXPECT_FALSE(style.textColor()) << "no colour entry leaves no colour";
    EXPECT_TRUE(isBlack(*style.color()));
    platform::TextAttributes attributes;
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::calibratedRGB(1, 0, 0));
    // With no colour of its own, the style takes the colour out of the attributes, so the red set
    // above must be gone and not merely replaced by black.
    style.overrideAttributes(&attributes);
    EXPECT_FALSE(attributes.contains(platform::kForegroundColorAttributeName));

    VLDTextStyle fresh;
    const std::vector<std::string> defaults = fresh.fontFavorites();
    EXPECT_EQ(style.fontFavorites(), defaults) << "the default list alone, not appended to the old one";
    ASSERT_FALSE(defaults.empty());
    EXPECT_EQ(defaults.front(), platform::Font::defaultFont()->familyName()) << "the user font first";
    // The default list may hold only families present on the machine running the test, so each one
    // is looked up among the installed families.
    const std::vector<std::string> installed = platform::FontManager::availableFontFamilies();
    for (const std::string& family : defaults)
        EXPECT_NE(std::find(installed.begin(), installed.end(), family), installed.end()) << family;

    PlistValue broken = PlistValue::dictionary();
    // The entry is of the right kind, data, but cannot be decoded. That differs from a missing
    // entry: the style still holds the 30 point serif here, and 9 points shows that it was
    // replaced.
    broken.set("FontForNew", PlistValue::data(std::string_view("not a font")));
    style.loadPropertyListRepresentation(broken);
    EXPECT_DOUBLE_EQ(style.fontForNew()->pointSize(), 9) << "unreadable font data gives the message font";
}

// One stored entry of a style, of the wrong kind or beyond what a style holds.
struct StoredEntry {
    // Printed when a check fails, to tell which entry of the table was being tried.
    const char* what;
    const char* key;
    PlistValue value;
};

// Two tests share this table. loadPropertyListRepresentation passes over such an entry and keeps
// that field's default, while loadKeptTextStyle refuses the whole list because of it.
std::vector<StoredEntry> wrongTypedEntries() {
    return {
        {"bits as an array", "UnderlineBits", PlistValue::array()},
        {"bits that are no number", "UnderlineBits", PlistValue::string("lots")},
        {"negative bits", "StrikeThroughBits", PlistValue::string("-3")},
        {"bits with trailing text", "StrikeThroughBits", PlistValue::string("3x")},
        {"a slant dictionary", "Oblique", PlistValue::dictionary()},
        {"a slant that is no number", "Oblique", PlistValue::string("nan")},
        {"a colour string", "DefaultTextColor", PlistValue::string("red")},
        {"a font string", "FontForNew", PlistValue::string("Helvetica")},
        {"favourites as a string", "FontFavorites", PlistValue::string("Times")},
    };
}

TEST(VLDTextStyleTest, WrongTypedEntriesKeepEachFieldsDefault) {
    const PlistValue fresh = VLDTextStyle().propertyListRepresentation();
    for (const StoredEntry& c : wrongTypedEntries()) {
        VLDTextStyle style;
        PlistValue list = fresh;
        // Each round spoils one entry of an otherwise good list, so a failure can come only from
        // that entry.
        list.set(c.key, c.value);
        style.loadPropertyListRepresentation(list);
        EXPECT_EQ(style.underlineBits(), 0u) << c.what;
        // The whole string has to be a number in range: "3x" gives 0 and not 3, and "-3" gives 0
        // and not a large unsigned value.
        EXPECT_EQ(style.strikeThroughBits(), 0u) << c.what;
        EXPECT_DOUBLE_EQ(style.oblique(), 0) << c.what;
        EXPECT_EQ(style.fontFavorites(), VLDTextStyle().fontFavorites()) << c.what;
        EXPECT_TRUE(isBlack(*style.color())) << c.what;
    }
    PlistValue mixed = PlistValue::dictionary();
    // The integer and the dictionary are skipped one by one and the order of the rest is kept.
    // This way of loading takes "A" and "B" without asking whether such families are installed.
    mixed.set("FontFavorites", PlistValue::array({PlistValue::string("A"), PlistValue::integer(3),
                                                  PlistValue::dictionary(), PlistValue::string("B")}));
    VLDTextStyle style;
    style.loadPropertyListRepresentation(mixed);
    EXPECT_EQ(style.fontFavorites(), (std::vector<std::string>{"A", "B"})) << "only names are kept";
}

// The archived form of a font, its family name replaced by a name of the same length.
PlistValue archivedFontRenamed(const platform::Font& font, const std::string& family) {
    // The name is exchanged directly in the archived bytes. Equal lengths leave every other byte
    // where it was, which is why the sizes are compared. The name must be found, as replacing at
    // npos throws std::out_of_range.
    platform::PlistData data;
    EXPECT_TRUE(platform::archivedDataWithObject(&font, &data, nullptr));
    std::string bytes(data.begin(), data.end());
    const std::size_t at = bytes.find(font.familyName());
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(family.size(), font.familyName().size());
    bytes.replace(at, family.size(), family);
    return PlistValue::data(std::string_view(bytes));
}

TEST(VLDTextStyleTest, AKeptStyleThatIsDamagedGivesTheFactoryStyle) {
    const PlistValue factory = VLDTextStyle().propertyListRepresentation();
    const Ref<const platform::Font> font = VLDTextStyle().fontForNew();
    // As long as the real family name, which archivedFontRenamed requires.
    std::string unknownFamily(font->familyName().size(), 'q');
    // One name more than a style may hold. Each is the family of the style's own font, so only the
    // count can be the reason for the refusal.
    platform::PlistArray huge(VLDTextStyle::kMaxStoredFavorites + 1, PlistValue::string(font->familyName()));
    // Besides every entry of the wrong kind, entries of the right kind beyond what a style holds.
    std::vector<StoredEntry> cases = wrongTypedEntries();
    // These have to be caught by value and not only by kind. For instance, 99999999999 is a proper
    // number but exceeds 4294967295, the largest that 32 bits hold.
    cases.insert(
        cases.end(),
        {
            {"bits past 32 bits", "StrikeThroughBits", PlistValue::string("99999999999")},
            {"negative bits as a number", "StrikeThroughBits", PlistValue::integer(-1)},
            {"a huge slant", "Oblique", PlistValue::string("1e300")},
            {"font data that is no font", "FontForNew", PlistValue::data(std::string_view("not a font"))},
            {"a font nobody has", "FontForNew", archivedFontRenamed(*font, unknownFamily)},
            {"a huge favourites list", "FontFavorites", PlistValue::array(huge)},
            {"a favourite that is no name", "FontFavorites", PlistValue::array({PlistValue::integer(3)})},
            {"a favourite past any name's length", "FontFavorites",
             PlistValue::array(
                 {PlistValue::string(std::string(VLDTextStyle::kMaxStoredFamilyName + 1, 'a'))})},
        });
    for (const StoredEntry& c : cases) {
        VLDTextStyle style;
        // The underline makes the style differ from the factory one beforehand, so the last check
        // proves that a refused load resets the style and does not just leave it untouched.
        style.applyUnderlineOrStrike(1, 1, platform::kUnderlineStyleAttributeName);
        PlistValue list = factory;
        list.set(c.key, c.value);
        EXPECT_FALSE(VLDTextStyle::loadKeptTextStyle(style, list)) << c.what;
        EXPECT_EQ(style.propertyListRepresentation(), factory) << c.what;
    }
    VLDTextStyle style;
    EXPECT_FALSE(VLDTextStyle::loadKeptTextStyle(style, PlistValue::string("bold"))) << "no dictionary";
    EXPECT_EQ(style.propertyListRepresentation(), factory);
}

TEST(VLDTextStyleTest, AKeptStyleLoadsWholeLeavingOutFavouritesTheSystemLacks) {
    VLDTextStyle chosen;
    chosen.applyUnderlineOrStrike(1, 1, platform::kUnderlineStyleAttributeName);
    chosen.setOblique(0.2);
    const std::string installed = chosen.fontForNew()->familyName();
    // One unknown family and one repeat: after writing and loading, the three names come back as
    // one. The load still succeeds, so a favourite the system lacks is not damage, whereas an
    // unknown family in FontForNew is.
    chosen.setFontFavorites({"No Such Family Anywhere", installed, installed});
    VLDTextStyle style;
    EXPECT_TRUE(VLDTextStyle::loadKeptTextStyle(style, chosen.propertyListRepresentation()));
    EXPECT_EQ(style.underlineBits(), 1u);
    EXPECT_DOUBLE_EQ(style.oblique(), 0.2);
    EXPECT_TRUE(style.fontForNew()->isEqual(*chosen.fontForNew()));
    EXPECT_EQ(style.fontFavorites(), std::vector<std::string>{installed});
}

TEST(VLDTextStyleTest, UpdatingAttributesNeverChangesTheArgument) {
    VLDTextStyle style;
    style.setTextColor(platform::Color::calibratedRGB(0, 0, 1));
    style.applyUnderlineOrStrike(1, 1, platform::kUnderlineStyleAttributeName);
    // The kerning is foreign to the style and must survive. The strike is one of the style's own
    // fields and is unset there, so it must be removed.
    platform::TextAttributes given;
    given.set(platform::kKernAttributeName, 2.0);
    given.set(platform::kStrikethroughStyleAttributeName, std::int64_t{1});
    const platform::TextAttributes before = given;
    const platform::TextAttributes updated = style.updateAttributesDictionary(&given);
    EXPECT_EQ(given, before);
    EXPECT_DOUBLE_EQ(updated.number(platform::kKernAttributeName), 2);
    EXPECT_DOUBLE_EQ(updated.number(platform::kUnderlineStyleAttributeName), 1);
    EXPECT_FALSE(updated.contains(platform::kStrikethroughStyleAttributeName)) << "the style has no strike";
    EXPECT_TRUE(updated.font());
    // Without attributes to start from, the result is just what the style itself contributes.
    EXPECT_EQ(style.updateAttributesDictionary(nullptr), style.textStyleAttributes());
}

TEST(VLDTextStyleTest, ReadingAttributesTakesLinesSlantAndColourButNotTheFont) {
    VLDTextStyle style;
    const Ref<const platform::Font> font = style.fontForNew();
    platform::TextAttributes attributes;
    // Family and size both differ from the style's font, so a font taken over by mistake would
    // show in the comparison below.
    attributes.set(platform::kFontAttributeName, platform::Font::withFamily("DejaVu Serif", 40));
    attributes.set(platform::kUnderlineStyleAttributeName, std::int64_t{9});
    attributes.set(platform::kObliquenessAttributeName, 0.3);
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    attributes.set(platform::kForegroundColorAttributeName, red);
    style.loadWithAttributes(attributes);
    // All of 9 arrives, as no mask applies here, unlike in applyUnderlineOrStrike.
    EXPECT_EQ(style.underlineBits(), 9u);
    EXPECT_DOUBLE_EQ(style.oblique(), 0.3);
    EXPECT_EQ(style.textColor(), red);
    EXPECT_TRUE(style.fontForNew()->isEqual(*font));
    // Empty attributes are a full description too: they clear the underline read before and turn
    // the red to black. A property list without a colour leaves textColor() null instead.
    style.loadWithAttributes(platform::TextAttributes());
    EXPECT_EQ(style.underlineBits(), 0u);
    EXPECT_TRUE(isBlack(*style.textColor())) << "no colour reads as black";
}

TEST(VLDTextStyleTest, AColourSwapUndoesAndRedoes) {
    platform::UndoManager undo;
    // Without automatic groups the swap has to be registered inside a group opened by hand, and
    // that group is the one step that undo() takes back.
    undo.setGroupsByEvent(false);
    VLDTextStyle style;
    const Ref<const platform::Color> old = style.color();
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    undo.beginUndoGrouping();
    // The new colour comes before the old one. For redo() to work, the undo has to register the
    // opposite swap in its turn.
    style.swapWithUndoManager(undo, red, old);
    undo.endUndoGrouping();
    EXPECT_EQ(style.textColor(), red);
    undo.undo();
    EXPECT_EQ(style.textColor(), old);
    undo.redo();
    EXPECT_EQ(style.textColor(), red);
}

TEST(VLDTextStyleTest, ColourMappingWorksOnTheOneColour) {
    VLDTextStyle style;
    // Even a style without a colour must offer one dictionary.
    style.setTextColor(nullptr);
    EXPECT_EQ(style.unmappedColorDictionaries().size(), 1u) << "black stands in for no colour";
    style.setTextColor(platform::Color::calibratedRGB(1, 0, 0));
    const std::vector<PlistValue> grey = style.mappedColorDictionariesWithColorSpaceName("Gray Scale");
    ASSERT_EQ(grey.size(), 1u);
    // The mapped dictionaries go back in the same number as they came out, one for the style's
    // single colour, and the style then reports the grey space as its own.
    style.mapWithColorDictionaries(grey);
    EXPECT_EQ(style.vldColorSpaceName(), "Gray Scale");
}

} // namespace
