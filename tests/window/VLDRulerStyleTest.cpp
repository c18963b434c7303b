/*
 * Checks how a ruler style is built, stored as a property list, read back, compared, copied and
 * recoloured. The tests start from the factory style, so the numbers asserted first (height 20,
 * width 18, weight 1, font size 10) are the baseline that later expectations count from. Loading
 * lays the stored keys over whatever the style already holds, which is why a dictionary with one
 * key is enough to test one value. The default for new styles is shared by the whole process: it
 * is registered in the user defaults, then reloaded, and only then read through a new style.
 */
#include "window/VLDRulerStyle.h"

#include "foundation/VLDColorPlists.h"

#include "HeldRangeCases.h"

#include "platform/ArchiveStream.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Color;
using platform::Font;
using platform::PlistValue;
using platform::Ref;

namespace {

PlistValue str(std::string_view text) {
    return PlistValue::string(text);
}

TEST(VLDRulerStyle, FactoryStyleAndItsStoredForm) {
    const Ref<VLDRulerStyle> style = VLDRulerStyle::initDefaultDefault();
    EXPECT_EQ(style->tickPattern()->tickPatternStyle(), kTickPatternQuarters);
    // Asserted rather than expected because the next line dereferences the font.
    ASSERT_TRUE(style->rulerFont());
    EXPECT_EQ(style->rulerFont()->pointSize(), 10);
    EXPECT_EQ(style->widthVerticalRuler(), 18);
    EXPECT_EQ(style->heightHorizontalRuler(), 20);
    EXPECT_TRUE(style->rulerHasBorder());
    EXPECT_TRUE(style->rulerHasBackgroundColor());
    EXPECT_EQ(style->rulerWeight(), 1);
    EXPECT_TRUE(style->rulerTextColor()->isEqual(*Color::calibratedRGB(1, 1, 1)));
    EXPECT_TRUE(
        style->rulerBackgroundColor()->isEqual(*Color::calibratedRGB(190.0 / 255, 190.0 / 255, 190.0 / 255)));
    EXPECT_FALSE(style->nameRulerStyle());
    EXPECT_FALSE(style->attributeUsed());

    // Setting no pattern must not leave the style without one: the getter still has to yield an
    // object, which is then edited in place.
    style->setTickPattern(nullptr);
    ASSERT_TRUE(style->tickPattern());
    style->tickPattern()->setTickPatternStyle(kTickPatternTenths);
    style->setNameRulerStyle("Metric");
    const PlistValue list = style->propertyListRepresentation();
    // The pattern is stored by name inside its own dictionary, and numbers and flags are stored as
    // text, so a weight of 1 becomes "1" and not "1.0".
    EXPECT_EQ(list["RulerTickPattern"], PlistValue::dictionary({{"TickPatternStyle", str("Tenths")}}));
    EXPECT_EQ(list["RulerHasBorder"], str("YES"));
    EXPECT_EQ(list["RulerBorderLineWidth"], str("1"));
    EXPECT_EQ(list["RulerHeightHorizontalRuler"], str("20"));
    EXPECT_EQ(list["RulerWidthVerticalRuler"], str("18"));
    EXPECT_EQ(list["RulerBorderRGB"], colorToPropertyList(Color::black().get()));
    EXPECT_EQ(list["NameRulerStyle"], str("Metric"));
    EXPECT_TRUE(list["RulerFontIOS"].isDictionary());
    // Colours are written only in the dictionary form, here under RulerBorderRGB. The archived
    // form under RulerBorderColor is still read but never expected in the output.
    EXPECT_TRUE(list["RulerBorderColor"].isNull());

    const Ref<VLDRulerStyle> back = VLDRulerStyle::initDefaultDefault();
    back->loadPropertyListRepresentation(list);
    EXPECT_TRUE(back->rulerStyleMatchesRulerStyle(*style));
    // Matching ignores the pattern and the name, so a successful match says nothing about them and
    // both have to be compared on their own.
    EXPECT_EQ(back->tickPattern()->tickPatternStyle(), kTickPatternTenths);
    EXPECT_EQ(back->nameRulerStyle(), "Metric");
    EXPECT_EQ(back->rulerFont()->fontName(), style->rulerFont()->fontName());

    // An empty name writes no key; an empty dictionary changes nothing.
    style->setNameRulerStyle(std::string());
    EXPECT_TRUE(style->propertyListRepresentation()["NameRulerStyle"].isNull());
    back->loadPropertyListRepresentation(PlistValue::dictionary());
    // The names now differ, one emptied and one still "Metric", yet the styles match because names
    // take no part in matching.
    EXPECT_TRUE(back->rulerStyleMatchesRulerStyle(*style));
    EXPECT_EQ(back->nameRulerStyle(), "Metric");
}

// Each row loads a single key into a fresh factory style. The two columns that the key does not
// concern must therefore keep their factory values, which shows that a key touches only its own
// field.
TEST(VLDRulerStyle, ReadingStoredValues) {
    struct Case {
        const char* key;
        PlistValue stored;
        double height;
        double width;
        double weight;
    };
    // Loaded sizes are rounded to whole numbers with halves going up, so 20.4 gives 20, 20.5 gives
    // 21 and 24.49 gives 24. The line weight keeps its fraction, as 2.75 shows. Out-of-range input
    // is clamped to the nearer end: 1e300 becomes 70 for a size, and 400 becomes 10 for the
    // weight.
    const Case cases[] = {
        {"RulerHeightHorizontalRuler", str("20.4"), 20, 18, 1},
        {"RulerHeightHorizontalRuler", str("20.5"), 21, 18, 1},
        {"RulerWidthVerticalRuler", PlistValue::real(24.49), 20, 24, 1},
        // Sizes stay within the panel's ranges; a number that is not finite changes nothing.
        {"RulerWidthVerticalRuler", str("1e300"), 20, 70, 1},
        {"RulerHeightHorizontalRuler", str("-4"), 0, 18, 1},
        {"RulerHeightHorizontalRuler", PlistValue::real(NAN), 20, 18, 1},
        {"RulerBorderLineWidth", str("2.75"), 20, 18, 2.75},
        {"RulerBorderLineWidth", str("400"), 20, 18, 10},
        {"RulerBorderLineWidth", str("-1"), 20, 18, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDRulerStyle> style = VLDRulerStyle::initDefaultDefault();
        style->loadPropertyListRepresentation(PlistValue::dictionary({{c.key, c.stored}}));
        const std::string where = std::string(c.key) + " " + std::string(c.stored.stringValue());
        EXPECT_EQ(style->heightHorizontalRuler(), c.height) << where;
        EXPECT_EQ(style->widthVerticalRuler(), c.width) << where;
        EXPECT_EQ(style->rulerWeight(), c.weight) << where;
    }

    // Flags are YES only in exactly that spelling.
    const Ref<VLDRulerStyle> style = VLDRulerStyle::initDefaultDefault();
    // Both flags are true in the factory style, so a false result proves that the key was applied.
    // The lower-case "yes" turns the border off instead of being skipped as unreadable.
    style->loadPropertyListRepresentation(
        PlistValue::dictionary({{"RulerHasBorder", str("yes")}, {"RulerHasBackgroundColor", str("NO")}}));
    EXPECT_FALSE(style->rulerHasBorder());
    EXPECT_FALSE(style->rulerHasBackgroundColor());

    // An archived colour of an older file wins over the dictionary form; a blob we cannot decode gives
    // way to it, and unreadable colours leave the colour as it was.
    platform::PlistData archived;
    ASSERT_TRUE(platform::archivedDataWithObject(Color::calibratedRGB(0, 0, 1).get(), &archived, nullptr));
    style->loadPropertyListRepresentation(PlistValue::dictionary({
        {"RulerBorderColor", PlistValue::data(archived)},
        {"RulerBorderRGB", colorToPropertyList(Color::calibratedRGB(1, 0, 0).get())},
        {"RulerTextColor", PlistValue::data("not an archive")},
        {"RulerTextRGB", colorToPropertyList(Color::calibratedRGB(0, 1, 0).get())},
        {"RulerBackgroundRGB", str("no colour")},
        {"RulerFont", PlistValue::data("not an archive")},
    }));
    // The border had a readable archive (blue) beside a dictionary (red), so blue is kept. The
    // text archive was unreadable, so its green dictionary is used. The background had only a
    // plain string and stays at the factory grey, and the unreadable font leaves size 10.
    EXPECT_TRUE(style->rulerBorderColor()->isEqual(*Color::calibratedRGB(0, 0, 1)));
    EXPECT_TRUE(style->rulerTextColor()->isEqual(*Color::calibratedRGB(0, 1, 0)));
    EXPECT_TRUE(
        style->rulerBackgroundColor()->isEqual(*Color::calibratedRGB(190.0 / 255, 190.0 / 255, 190.0 / 255)));
    EXPECT_EQ(style->rulerFont()->pointSize(), 10);
}

TEST(VLDRulerStyle, SettersHoldTheStoredRanges) {
    using S = VLDRulerStyle;
    // Each entry pairs a setter with its getter and the lowest and highest value the field may
    // hold. The upper ends come from the class constants, so a changed limit is followed here,
    // while the literal 70 and 10 in the reading test would need editing.
    const HeldRange<S> fields[] = {
        {"RulerHeightHorizontalRuler", [](S& s, double v) { s.setHeightHorizontalRuler(v); },
         [](const S& s) { return s.heightHorizontalRuler(); }, 0, S::kMaxRulerThickness},
        {"RulerWidthVerticalRuler", [](S& s, double v) { s.setWidthVerticalRuler(v); },
         [](const S& s) { return s.widthVerticalRuler(); }, 0, S::kMaxRulerThickness},
        {"RulerBorderLineWidth", [](S& s, double v) { s.setRulerBorderWeight(v); },
         [](const S& s) { return s.rulerWeight(); }, 0, S::kMaxRulerWeight},
    };
    expectHeldRanges<S>(fields, &S::initDefaultDefault);
}

TEST(VLDRulerStyle, MatchingTolerances) {
    struct Case {
        const char* change;
        void (*apply)(VLDRulerStyle&);
        bool matches;
    };
    // The rows sit on both sides of each tolerance. Width 18 against 19.5 matches but 19.6 does
    // not, which also shows that the setter, unlike loading, does not round. A colour component
    // may be off by 0.004 but not by 0.01, and a font size by 0.2 but not by 0.5. Flags have no
    // tolerance, and a missing font or border colour never matches a present one.
    const Case cases[] = {
        {"pattern", [](VLDRulerStyle& s) { s.tickPattern()->setTickPatternStyle(kTickPatternLog); }, true},
        {"name", [](VLDRulerStyle& s) { s.setNameRulerStyle("Other"); }, true},
        {"width +1.5", [](VLDRulerStyle& s) { s.setWidthVerticalRuler(19.5); }, true},
        {"width +1.6", [](VLDRulerStyle& s) { s.setWidthVerticalRuler(19.6); }, false},
        {"height -1.6", [](VLDRulerStyle& s) { s.setHeightHorizontalRuler(18.4); }, false},
        {"weight +0.15", [](VLDRulerStyle& s) { s.setRulerBorderWeight(1.15); }, true},
        {"weight +0.2", [](VLDRulerStyle& s) { s.setRulerBorderWeight(1.2); }, false},
        {"border flag", [](VLDRulerStyle& s) { s.setRulerHasBorder(false); }, false},
        {"background flag", [](VLDRulerStyle& s) { s.setRulerHasBackgroundColor(false); }, false},
        {"text colour near", [](VLDRulerStyle& s) { s.setRulerTextColor(Color::calibratedRGB(0.996, 1, 1)); },
         true},
        {"text colour off", [](VLDRulerStyle& s) { s.setRulerTextColor(Color::calibratedRGB(0.99, 1, 1)); },
         false},
        {"border colour none", [](VLDRulerStyle& s) { s.setRulerBorderColor(nullptr); }, false},
        {"font size +0.2", [](VLDRulerStyle& s) { s.setRulerFont(Font::defaultFont(10.2)); }, true},
        {"font size +0.5", [](VLDRulerStyle& s) { s.setRulerFont(Font::defaultFont(10.5)); }, false},
        {"no font", [](VLDRulerStyle& s) { s.setRulerFont(nullptr); }, false},
    };
    const Ref<VLDRulerStyle> reference = VLDRulerStyle::initDefaultDefault();
    for (const Case& c : cases) {
        // A new copy per row keeps the changes apart. The first row edits the tick pattern in
        // place, so it relies on the copy having a pattern of its own.
        const Ref<VLDRulerStyle> changed = reference->copy();
        c.apply(*changed);
        EXPECT_EQ(changed->rulerStyleMatchesRulerStyle(*reference), c.matches) << c.change;
        // Asked in both directions because matching must be symmetric, also when only one side
        // lacks a font or a colour.
        EXPECT_EQ(reference->rulerStyleMatchesRulerStyle(*changed), c.matches) << c.change;
    }
}

TEST(VLDRulerStyle, CopiesAndTheSharedDefault) {
    const Ref<VLDRulerStyle> style = VLDRulerStyle::initDefaultDefault();
    style->setAttributeUsed(true);
    const Ref<VLDRulerStyle> copy = style->copy();
    EXPECT_TRUE(copy->attributeUsed());
    // Pointers are compared, not values: the copy must own separate pattern and colour objects, or
    // an edit through one style would show in the other.
    EXPECT_NE(copy->tickPattern().get(), style->tickPattern().get());
    EXPECT_NE(copy->rulerTextColor().get(), style->rulerTextColor().get());
    copy->tickPattern()->setTickPatternStyle(kTickPatternFifths);
    EXPECT_EQ(style->tickPattern()->tickPatternStyle(), kTickPatternQuarters);

    // New styles start from the user's default, loaded over the factory style.
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Only the width and the pattern are registered, so the height of a new style still has to
    // come from the factory style underneath.
    defaults.registerDefaults(
        {{std::string(kRulerStyleDefaultsKey),
          PlistValue::dictionary({{"RulerWidthVerticalRuler", str("30")},
                                  {"RulerTickPattern", PlistValue::dictionary({
                                                           {"TickPatternStyle", str("Fifths")},
                                                       })}})}});
    reloadSharedDefaultRulerStyle();
    const Ref<VLDRulerStyle> fresh = VLDRulerStyle::newRulerStyle();
    EXPECT_EQ(fresh->widthVerticalRuler(), 30);
    EXPECT_EQ(fresh->heightHorizontalRuler(), 20);
    EXPECT_EQ(fresh->tickPattern()->tickPatternStyle(), kTickPatternFifths);
    // A new style must not share its pattern with the shared default, or editing one ruler would
    // change the starting point of later ones.
    EXPECT_NE(fresh->tickPattern().get(), sharedDefaultRulerStyle()->tickPattern().get());
    // A stored value that is not a dictionary is ignored, and the reload starts again from the
    // factory style: the width returns to 18 and does not stay at the earlier 30.
    defaults.registerDefaults({{std::string(kRulerStyleDefaultsKey), str("not a style")}});
    reloadSharedDefaultRulerStyle();
    EXPECT_EQ(VLDRulerStyle::newRulerStyle()->widthVerticalRuler(), 18);
}

TEST(VLDRulerStyle, ColourSpaces) {
    const Ref<VLDRulerStyle> style = VLDRulerStyle::initDefaultDefault();
    // The factory text and background colours are calibrated RGB already, so giving the border the
    // same space makes all three agree. One grey-scale colour is then enough to turn the answer
    // into "Various".
    style->setRulerBorderColor(Color::calibratedRGB(0, 0, 0));
    EXPECT_EQ(style->vldColorSpaceName(), "RGB");
    style->setRulerBorderColor(Color::calibratedWhite(0));
    EXPECT_EQ(style->vldColorSpaceName(), "Various");

    // One dictionary is expected for each of the three colours. Applying them moves the style to
    // the new space, and reading the colours back without mapping must return the very same
    // dictionaries.
    const PlistValue cmyk = style->mappedColorDictionariesWithColorSpaceName(platform::kDeviceCMYKColorSpace);
    ASSERT_EQ(cmyk.count(), 3u);
    style->mapWithColorDictionaries(cmyk);
    EXPECT_EQ(style->vldColorSpaceName(), "Device CMYK");
    EXPECT_EQ(style->unmappedColorDictionaries(), cmyk);
    // Elements that cannot be read leave their colours.
    style->mapWithColorDictionaries(PlistValue::array({str("none")}));
    EXPECT_EQ(style->unmappedColorDictionaries(), cmyk);
}

} // namespace
