/*
 * Checks the cursor and the trackpad settings against their stored dictionaries: factory values,
 * partial lists, input out of range and setters. A load changes just the keys it can use, so
 * several tests set one key and compare the whole written form, which also shows a neighbouring
 * field that moved. Loads and setters are held to the same ranges, so a value that a setter keeps
 * survives being written and read. The localisation test installs a shared string table and has to
 * empty it again before it ends.
 */
#include "preferences/VLDCursorSettings.h"
#include "preferences/VLDTrackpadSettings.h"

#include "foundation/VLDColorPlists.h"

#include "HeldRangeCases.h"

#include "platform/Color.h"
#include "platform/LocalizedStrings.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Color;
using platform::PlistValue;
using platform::Ref;

namespace {

PlistValue cursorAndTrackpadSettingsStr(std::string_view text) {
    return PlistValue::string(text);
}

// Expected colours pass through the same conversion as stored ones, so the tests do not depend on
// how a colour is laid out in a list. The temporary colour lives until the call returns, which
// keeps the pointer from get() valid.
PlistValue colorList(double r, double g, double b) {
    return colorToPropertyList(Color::calibratedRGB(r, g, b).get());
}

// Spelt out by hand instead of being read from the class, so that a changed key or factory value
// makes the comparison fail. Flags and widths are stored as text. The key that marks settings as
// the user's own does not belong to this dictionary.
PlistValue factoryCursorDictionary() {
    return PlistValue::dictionary({
        {"ReadOutPosition", cursorAndTrackpadSettingsStr("Along Edge")},
        {"ExtendedCursorCursor", cursorAndTrackpadSettingsStr("Default Arrow")},
        {"PrimaryExtendedCursorColor", colorList(1, 0, 0)},
        {"PrimaryDashed", cursorAndTrackpadSettingsStr("NO")},
        {"PrimaryWidth", cursorAndTrackpadSettingsStr("0.5")},
        {"SecondaryExtendedCursorColor", colorList(0, 0, 1)},
        {"SecondaryDashed", cursorAndTrackpadSettingsStr("NO")},
        {"SecondaryWidth", cursorAndTrackpadSettingsStr("0.5")},
        {"ReadOuts", cursorAndTrackpadSettingsStr("NO")},
        {"ReadOutsOnlyWithRuler", cursorAndTrackpadSettingsStr("NO")},
        {"DrawContrast", cursorAndTrackpadSettingsStr("NO")},
        {"ContrastColor", colorList(1, 1, 1)},
        {"ReadOutTextColor", colorList(0.15, 0.15, 0.15)},
        {"ReadOutBackgroundColor", colorList(211.0 / 255, 215.0 / 255, 211.0 / 255)},
    });
}

TEST(VLDCursorSettings, FactoryDictionaryAndPartialReads) {
    EXPECT_EQ(VLDCursorSettings::factoryCursorSettingsProperties(), factoryCursorDictionary());

    const Ref<VLDCursorSettings> settings = platform::make<VLDCursorSettings>();
    // One key of fourteen is loaded. The other thirteen must still hold their factory values,
    // which the comparison of the whole dictionary checks.
    settings->loadPropertyListRepresentation(PlistValue::dictionary({{"ReadOutsOnlyWithRuler", cursorAndTrackpadSettingsStr("YES")}}));
    PlistValue expected = factoryCursorDictionary();
    expected.set("ReadOutsOnlyWithRuler", cursorAndTrackpadSettingsStr("YES"));
    EXPECT_EQ(settings->propertyListRepresentation(), expected);

    // A full round trip, the marker passed over.
    settings->setExtendedCursorCursor(kExtendedCursorSquare);
    settings->setReadOutPosition(kReadOutBottomLeft);
    settings->setPrimaryDashed(true);
    settings->setSecondaryWidth(1.25);
    settings->setContrastColor(Color::calibratedRGB(0.5, 0.25, 0));
    PlistValue stored = settings->propertyListRepresentation();
    // The settings do not write the marker themselves, so it is added by hand. The load has to
    // ignore it, or the two written forms below would differ.
    stored.set(std::string(kUseCursorSettingsKey), cursorAndTrackpadSettingsStr("YES"));
    const Ref<VLDCursorSettings> back = platform::make<VLDCursorSettings>();
    back->loadPropertyListRepresentation(stored);
    EXPECT_EQ(back->propertyListRepresentation(), settings->propertyListRepresentation());
    EXPECT_EQ(back->extendedCursorCursor(), kExtendedCursorSquare);
    EXPECT_EQ(back->readOutPosition(), kReadOutBottomLeft);

    EXPECT_TRUE(VLDCursorSettings::userModifiedCursorSettingsProperties(stored));
    // The marker's presence decides, not its value: even "NO" under that key counts as modified,
    // while a dictionary without the key or a null value does not.
    EXPECT_TRUE(VLDCursorSettings::userModifiedCursorSettingsProperties(
        PlistValue::dictionary({{std::string(kUseCursorSettingsKey), cursorAndTrackpadSettingsStr("NO")}})));
    EXPECT_FALSE(VLDCursorSettings::userModifiedCursorSettingsProperties(factoryCursorDictionary()));
    EXPECT_FALSE(VLDCursorSettings::userModifiedCursorSettingsProperties(PlistValue()));
}

TEST(VLDCursorSettings, StoredValuesAreCheckedOnRead) {
    struct Case {
        const char* key;
        PlistValue stored;
        std::int32_t shape;
        std::int32_t position;
        double primaryWidth;
    };
    // Shape and position start at codes 2 and 1, so a fall back to 0 can be told from a value left
    // alone. An unknown name such as "Pointer" gives 0, and so does the integer 3 for a position,
    // since numbers are not taken as codes. Widths clamp to 0.1 and 5.0. Text without a number
    // ends at 0.1, but an infinite number is ignored and leaves 0.5.
    const Case cases[] = {
        {"ExtendedCursorCursor", cursorAndTrackpadSettingsStr("Cross"), 4, 1, 0.5},
        {"ExtendedCursorCursor", cursorAndTrackpadSettingsStr("Pointer"), 0, 1, 0.5},
        {"ReadOutPosition", cursorAndTrackpadSettingsStr("Top Right"), 2, 2, 0.5},
        {"ReadOutPosition", PlistValue::integer(3), 2, 0, 0.5},
        {"PrimaryWidth", cursorAndTrackpadSettingsStr("1.2"), 2, 1, 1.2},
        {"PrimaryWidth", cursorAndTrackpadSettingsStr("0.01"), 2, 1, 0.1},
        {"PrimaryWidth", cursorAndTrackpadSettingsStr("750"), 2, 1, 5.0},
        {"PrimaryWidth", cursorAndTrackpadSettingsStr("wide"), 2, 1, 0.1},
        {"PrimaryWidth", PlistValue::real(INFINITY), 2, 1, 0.5},
    };
    for (const Case& c : cases) {
        const Ref<VLDCursorSettings> settings = platform::make<VLDCursorSettings>();
        settings->setExtendedCursorCursor(kExtendedCursorCircle);
        settings->setReadOutPosition(kReadOutTopLeft);
        settings->loadPropertyListRepresentation(PlistValue::dictionary({{c.key, c.stored}}));
        const std::string where = std::string(c.key) + " " + std::string(c.stored.stringValue());
        EXPECT_EQ(settings->extendedCursorCursor(), c.shape) << where;
        EXPECT_EQ(settings->readOutPosition(), c.position) << where;
        EXPECT_DOUBLE_EQ(settings->primaryWidth(), c.primaryWidth) << where;
    }
    // A colour that cannot be read leaves the colour.
    const Ref<VLDCursorSettings> settings = platform::make<VLDCursorSettings>();
    settings->loadPropertyListRepresentation(PlistValue::dictionary({{"ContrastColor", cursorAndTrackpadSettingsStr("chartreuse")}}));
    EXPECT_TRUE(settings->contrastColor()->isEqual(*Color::calibratedRGB(1, 1, 1)));
}

TEST(VLDCursorSettings, SettersHoldTheStoredRanges) {
    using S = VLDCursorSettings;
    // The rows tie a setter to the getter of the same field and to its limits. A width added to
    // the class is not covered until it has a row here.
    const HeldRange<S> widths[] = {
        {"PrimaryWidth", [](S& s, double v) { s.setPrimaryWidth(v); },
         [](const S& s) { return s.primaryWidth(); }, S::kMinWidthFactor, S::kMaxWidthFactor},
        {"SecondaryWidth", [](S& s, double v) { s.setSecondaryWidth(v); },
         [](const S& s) { return s.secondaryWidth(); }, S::kMinWidthFactor, S::kMaxWidthFactor},
    };
    const auto make = [] { return platform::make<S>(); };
    expectHeldRanges<S>(widths, make);

    // A shape or place the settings do not name is refused, so the stored name is always one of theirs.
    const Ref<S> settings = make();
    settings->setExtendedCursorCursor(kExtendedCursorSquare);
    settings->setReadOutPosition(kReadOutBottomLeft);
    // 5 is the first code past the last shape, "Cross" with code 4. A refused code leaves the
    // earlier value in place, unlike an unknown stored name, which resets the shape to 0.
    for (const std::int32_t code : {-1, 5, 3876}) {
        settings->setExtendedCursorCursor(code);
        settings->setReadOutPosition(code);
    }
    EXPECT_EQ(settings->extendedCursorCursor(), kExtendedCursorSquare);
    EXPECT_EQ(settings->readOutPosition(), kReadOutBottomLeft);
    EXPECT_EQ(settings->propertyListRepresentation()["ReadOutPosition"].stringValue(), "Bottom Left");
}

TEST(VLDCursorSettings, NamesShownLocalisedAndStoredInEnglish) {
    // Codes outside the known ones give the name that belongs to code 0, so a caller gets a usable
    // name for 9 and for -1 alike.
    EXPECT_EQ(VLDCursorSettings::nameFromExtendedCursorCursor(9, false), "Default Arrow");
    EXPECT_EQ(VLDCursorSettings::nameFromReadOutPosition(-1, false), "Along Edge");
    // "Default Arrow" is translated too so that the later check of code 9 proves something: a
    // fallback that went through the table would come out as "Pfeil".
    platform::LocalizedStrings::install({{"Reticle", "Fadenkreuz"}, {"Default Arrow", "Pfeil"}}, true);
    EXPECT_EQ(VLDCursorSettings::nameFromExtendedCursorCursor(kExtendedCursorReticle, true), "Fadenkreuz");
    EXPECT_EQ(VLDCursorSettings::extendedCursorCursorFromName("Fadenkreuz", true), kExtendedCursorReticle);
    // Without localisation the translated name is unknown and reads as 0. A dictionary holding
    // "Fadenkreuz" would thus lose its shape under another language, which is why the stored name
    // is English.
    EXPECT_EQ(VLDCursorSettings::extendedCursorCursorFromName("Fadenkreuz", false), 0);
    // The fallback name of an unknown code is never localised.
    EXPECT_EQ(VLDCursorSettings::nameFromExtendedCursorCursor(9, true), "Default Arrow");
    const Ref<VLDCursorSettings> settings = platform::make<VLDCursorSettings>();
    settings->setExtendedCursorCursor(kExtendedCursorReticle);
    // Checked while the translation is still installed, because that is when a localised name
    // could slip into the dictionary.
    EXPECT_EQ(settings->propertyListRepresentation()["ExtendedCursorCursor"], cursorAndTrackpadSettingsStr("Reticle"));
    // The table outlives this test, so leaving it installed would change the names that later
    // tests see. The EXPECT checks above do not end the test when they fail, so this line is still
    // reached.
    platform::LocalizedStrings::install({}, false);
}

TEST(VLDTrackpadSettings, FactoryDictionaryAndPartialReads) {
    const PlistValue factory = PlistValue::dictionary({
        {"GesturesOnTrackPad", cursorAndTrackpadSettingsStr("NO")},
        {"RotateOnTrackPad", cursorAndTrackpadSettingsStr("YES")},
        {"ZoomOnTrackPad", cursorAndTrackpadSettingsStr("YES")},
        {"ExpandOnTrackPad", cursorAndTrackpadSettingsStr("YES")},
        {"RotateThresholdTrackpad", cursorAndTrackpadSettingsStr("2")},
        {"MagnifyThresholdTrackpad", cursorAndTrackpadSettingsStr("2")},
        {"RotateSpeedTrackpad", cursorAndTrackpadSettingsStr("2")},
        {"ZoomSpeedTrackpad", cursorAndTrackpadSettingsStr("2")},
        {"ExpandSpeedTrackpad", cursorAndTrackpadSettingsStr("2")},
    });
    const Ref<VLDTrackpadSettings> settings = platform::make<VLDTrackpadSettings>();
    EXPECT_EQ(settings->propertyListRepresentation(), factory);

    // The key spelt with a small p changes nothing.
    settings->loadPropertyListRepresentation(PlistValue::dictionary({{"GesturesOnTrackpad", cursorAndTrackpadSettingsStr("YES")}}));
    EXPECT_EQ(settings->propertyListRepresentation(), factory);
    settings->loadPropertyListRepresentation(PlistValue::dictionary({{"GesturesOnTrackPad", cursorAndTrackpadSettingsStr("YES")}}));
    PlistValue expected = factory;
    expected.set("GesturesOnTrackPad", cursorAndTrackpadSettingsStr("YES"));
    EXPECT_EQ(settings->propertyListRepresentation(), expected);

    // A copy keeps every field and shares nothing.
    settings->setZoomSpeedTrackpad(4.5);
    settings->setMagnifyThresholdTrackpad(7);
    const Ref<VLDTrackpadSettings> copy = settings->copy();
    EXPECT_EQ(copy->propertyListRepresentation(), settings->propertyListRepresentation());
    copy->setRotateOnTrackpad(false);
    EXPECT_TRUE(settings->rotateOnTrackpad());
}

TEST(VLDTrackpadSettings, CountsAndSpeedsAreKeptInRange) {
    // Counts are held to 2 through 10. The parameter is unsigned, so a negative number passed in
    // would arrive as a huge one and end at 10, not at 2.
    for (const auto& [count, allowed] : std::vector<std::pair<std::uint64_t, std::uint64_t>>{
             {0, 2}, {1, 2}, {2, 2}, {5, 5}, {10, 10}, {11, 10}, {UINT64_MAX, 10}})
        EXPECT_EQ(VLDTrackpadSettings::allowedThresholdCount(count), allowed) << count;

    struct Case {
        const char* key;
        PlistValue stored;
        std::uint64_t rotateCount;
        double zoomSpeed;
    };
    // Counts below zero end at the upper limit: "-1" gives 10, not 2. The integer -4294967290 has
    // 6 in its low 32 bits, so a read that narrowed it first would give 6 instead of 10. Speeds
    // clamp to 0.2 and 10, while a NaN is ignored and leaves 2, since it has no nearer limit.
    const Case cases[] = {
        {"RotateThresholdTrackpad", cursorAndTrackpadSettingsStr("5"), 5, 2},
        {"RotateThresholdTrackpad", cursorAndTrackpadSettingsStr("0"), 2, 2},
        {"RotateThresholdTrackpad", cursorAndTrackpadSettingsStr("-1"), 10, 2},
        {"RotateThresholdTrackpad", cursorAndTrackpadSettingsStr("99999999999"), 10, 2},
        {"RotateThresholdTrackpad", PlistValue::integer(-4294967290), 10, 2},
        {"ZoomSpeedTrackpad", cursorAndTrackpadSettingsStr("0.5"), 2, 0.5},
        {"ZoomSpeedTrackpad", cursorAndTrackpadSettingsStr("0.1"), 2, 0.2},
        {"ZoomSpeedTrackpad", cursorAndTrackpadSettingsStr("12"), 2, 10},
        {"ZoomSpeedTrackpad", PlistValue::real(NAN), 2, 2},
    };
    for (const Case& c : cases) {
        const Ref<VLDTrackpadSettings> settings = platform::make<VLDTrackpadSettings>();
        settings->loadPropertyListRepresentation(PlistValue::dictionary({{c.key, c.stored}}));
        const std::string where = std::string(c.key) + " " + std::string(c.stored.stringValue());
        // Both fields are checked for every row, although a row stores one key, so a value that
        // lands in the wrong field is caught.
        EXPECT_EQ(settings->rotateThresholdTrackpad(), c.rotateCount) << where;
        EXPECT_DOUBLE_EQ(settings->zoomSpeedTrackpad(), c.zoomSpeed) << where;
    }
}

TEST(VLDTrackpadSettings, SettersHoldTheStoredRanges) {
    using S = VLDTrackpadSettings;
    // The table of stored values above tries the range on the zoom speed alone. These rows cover
    // the rotate and expand speeds as well, which share the same limits.
    const HeldRange<S> speeds[] = {
        {"RotateSpeedTrackpad", [](S& s, double v) { s.setRotateSpeedTrackpad(v); },
         [](const S& s) { return s.rotateSpeedTrackpad(); }, S::kMinSpeed, S::kMaxSpeed},
        {"ZoomSpeedTrackpad", [](S& s, double v) { s.setZoomSpeedTrackpad(v); },
         [](const S& s) { return s.zoomSpeedTrackpad(); }, S::kMinSpeed, S::kMaxSpeed},
        {"ExpandSpeedTrackpad", [](S& s, double v) { s.setExpandSpeedTrackpad(v); },
         [](const S& s) { return s.expandSpeedTrackpad(); }, S::kMinSpeed, S::kMaxSpeed},
    };
    expectHeldRanges<S>(speeds, [] { return platform::make<S>(); });

    // A count set outside the counts gestures use is written as the count used, which reads back.
    const Ref<S> settings = platform::make<S>();
    settings->setRotateThresholdTrackpad(0);
    settings->setMagnifyThresholdTrackpad(UINT64_MAX);
    // The setter itself moves the value to the limit, so the getter and the written dictionary
    // agree without another check at writing time.
    EXPECT_EQ(settings->rotateThresholdTrackpad(), S::kMinThresholdCount);
    EXPECT_EQ(settings->magnifyThresholdTrackpad(), S::kMaxThresholdCount);
    EXPECT_EQ(settings->propertyListRepresentation()["MagnifyThresholdTrackpad"].stringValue(), "10");
}

} // namespace
