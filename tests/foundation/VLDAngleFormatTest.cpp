/*
 * Checks how an angle format converts, shows, names, snaps, stores and copies angles, mostly by
 * running tables of cases through a freshly built format. Model angles are radians; a format turns
 * them into its own unit, measured from its direction and in its rotation sense, with a scale's
 * plus-down flag able to reverse that sense. The precision is kept per form in a history that
 * changeAngleForm maintains, and reaches the number formatter through syncFormatters, so tests
 * that look at formatted text sync first. Locale and translated strings are process-wide state,
 * which the fixture sets up and clears around each test.
 */
#include "foundation/VLDAngleFormat.h"

#include "foundation/VLDScale.h"
#include "platform/Locale.h"
#include "platform/LocalizedStrings.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::PlistValue;
using platform::Ref;
using AF = VLDAngleFormat;

namespace {

constexpr double kPiRadians = std::numbers::pi;

// Takes every value as text because the stored form holds the precision as a string too, such as
// "1".
PlistValue angleFormatStoredForm(std::initializer_list<std::pair<const char*, const char*>> entries) {
    PlistValue dictionary = PlistValue::dictionary();
    for (const auto& [key, value] : entries)
        dictionary.set(key, PlistValue::string(value));
    return dictionary;
}

// Builds a new scale per call, so setting the flag for one case cannot leak into another.
Ref<VLDScale> scaleWithPlusDown(bool plusDown) {
    Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->setPlusDown(plusDown);
    return scale;
}

// Uses the plain setters, which accept codes outside the tables such as 5 or 42. They do not bring
// in a form's remembered precision; tests that depend on that go through changeAngleForm instead.
Ref<AF> formatWith(int32_t form, int32_t rotation, int32_t direction) {
    auto format = platform::make<AF>();
    format->setAngleForm(form);
    format->setAngleRotation(rotation);
    format->setAngleDirection(direction);
    return format;
}

// A default-constructed locale keeps expected texts such as "90.0" independent of the machine's
// settings. The cleanup sits in TearDown because that also runs when an ASSERT leaves a test
// early; otherwise translations installed by one test would show up in the next.
class VLDAngleFormatTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Locale::setCurrent(platform::Locale()); }
    void TearDown() override {
        platform::LocalizedStrings::reset();
        platform::Locale::resetCurrent();
    }
};

} // namespace

// The first two rows cover the known forms: 90 degrees reads as π/2 radians, and 1 radian as about
// 57.3 degrees. Form 5 is neither, and there all four conversions hand their input back unchanged.
TEST_F(VLDAngleFormatTest, ConvertsBetweenItsUnitAndDegreesOrRadians) {
    struct Case {
        int32_t form;
        double fromDegrees180, toDegrees, fromRadiansPi, toRadians;
    };
    // Each row converts 180 degrees, the value 1, π radians and the value 90.
    const Case cases[] = {
        {AF::kAngleFormDegrees, 180, 1, 180, 90 * kPiRadians / 180},
        {AF::kAngleFormRadians, kPiRadians, 180 / kPiRadians, kPiRadians, 90},
        {5, 180, 1, kPiRadians, 90},
    };
    for (const Case& c : cases) {
        const Ref<AF> format = formatWith(c.form, AF::kAngleRotationClockwise, AF::kAngleDirectionRight);
        EXPECT_DOUBLE_EQ(format->scaledAngleWithDegrees(180), c.fromDegrees180) << "form " << c.form;
        EXPECT_DOUBLE_EQ(format->degreesFromScaledAngle(1), c.toDegrees) << "form " << c.form;
        EXPECT_DOUBLE_EQ(format->scaledAngleWithRadians(kPiRadians), c.fromRadiansPi) << "form " << c.form;
        EXPECT_DOUBLE_EQ(format->radiansFromScaledAngle(90), c.toRadians) << "form " << c.form;
    }
}

// The two axis senses depend on the scale: axis positive flips when plus points up, its compliment
// when plus points down. Clockwise and counter-clockwise ignore the scale, and an unknown code
// such as 42 does not flip.
TEST_F(VLDAngleFormatTest, RotationSenseDecidesFlippingUnderTheScale) {
    struct Case {
        int32_t rotation;
        bool flipsPlusDown, flipsPlusUp;
    };
    const Case cases[] = {
        {AF::kAngleRotationAxisPositive, false, true},
        {AF::kAngleRotationAxisCompliment, true, false},
        {AF::kAngleRotationClockwise, false, false},
        {AF::kAngleRotationCounterClockwise, true, true},
        {42, false, false},
    };
    for (const Case& c : cases) {
        const Ref<AF> format = formatWith(AF::kAngleFormDegrees, c.rotation, AF::kAngleDirectionRight);
        EXPECT_EQ(format->flipValueWithScale(*scaleWithPlusDown(true)), c.flipsPlusDown) << c.rotation;
        EXPECT_EQ(format->flipValueWithScale(*scaleWithPlusDown(false)), c.flipsPlusUp) << c.rotation;
    }
}

// The expected values follow from a fixed order: subtract the direction's offset (down π/2, left
// π, up 3π/2), wrap into one turn, then flip to 2π − x if the sense asks for it. For
// counter-clockwise from up, π/2 − 3π/2 = −π wraps to π, and 2π − π shows 180. Flipping before
// subtracting would give 0 instead.
TEST_F(VLDAngleFormatTest, ShowsModelAnglesInEverySenseAndDirection) {
    struct Case {
        int32_t form, rotation, direction;
        bool plusDown;
        double angle, shown;
    };
    // The rows near a full turn bracket the tolerance: 4e-5 below 2π shows as 0, while 1e-3 below
    // it still shows as about 359.943. Five half turns are 900 degrees, which leaves 180 after two
    // full turns.
    const Case cases[] = {
        // Counter-clockwise always flips: 2π − π/2.
        {AF::kAngleFormDegrees, AF::kAngleRotationCounterClockwise, AF::kAngleDirectionRight, true, kPiRadians / 2,
         270},
        {AF::kAngleFormDegrees, AF::kAngleRotationCounterClockwise, AF::kAngleDirectionRight, false, kPiRadians / 2,
         270},
        // 0 − 3π/2 wraps to π/2.
        {AF::kAngleFormDegrees, AF::kAngleRotationClockwise, AF::kAngleDirectionUp, true, 0, 90},
        {AF::kAngleFormDegrees, AF::kAngleRotationClockwise, AF::kAngleDirectionDown, true, 0, 270},
        {AF::kAngleFormDegrees, AF::kAngleRotationClockwise, AF::kAngleDirectionLeft, true, kPiRadians / 4, 225},
        {AF::kAngleFormDegrees, AF::kAngleRotationCounterClockwise, AF::kAngleDirectionUp, true, kPiRadians / 2,
         180},
        {AF::kAngleFormDegrees, AF::kAngleRotationAxisPositive, AF::kAngleDirectionRight, true, kPiRadians / 6, 30},
        {AF::kAngleFormDegrees, AF::kAngleRotationAxisPositive, AF::kAngleDirectionRight, false, kPiRadians / 6,
         330},
        {AF::kAngleFormDegrees, AF::kAngleRotationAxisCompliment, AF::kAngleDirectionRight, true, kPiRadians / 6,
         330},
        {AF::kAngleFormDegrees, AF::kAngleRotationAxisCompliment, AF::kAngleDirectionDown, false, kPiRadians / 6,
         300},
        {AF::kAngleFormRadians, AF::kAngleRotationCounterClockwise, AF::kAngleDirectionRight, true, kPiRadians / 2,
         1.5 * kPiRadians},
        {AF::kAngleFormRadians, AF::kAngleRotationClockwise, AF::kAngleDirectionLeft, true, 0, kPiRadians},
        // Angles outside one turn are wrapped; angles within the tolerance below 2π show as 0.
        {AF::kAngleFormDegrees, AF::kAngleRotationClockwise, AF::kAngleDirectionRight, true, -kPiRadians / 2, 270},
        {AF::kAngleFormDegrees, AF::kAngleRotationClockwise, AF::kAngleDirectionRight, true, 5 * kPiRadians, 180},
        {AF::kAngleFormDegrees, AF::kAngleRotationClockwise, AF::kAngleDirectionRight, true, 2 * kPiRadians - 4e-5,
         0},
        {AF::kAngleFormDegrees, AF::kAngleRotationClockwise, AF::kAngleDirectionRight, true, 2 * kPiRadians, 0},
        {AF::kAngleFormDegrees, AF::kAngleRotationClockwise, AF::kAngleDirectionRight, true, 2 * kPiRadians - 1e-3,
         360 - 1e-3 * 180 / kPiRadians},
    };
    for (const Case& c : cases) {
        const Ref<AF> format = formatWith(c.form, c.rotation, c.direction);
        const Ref<VLDScale> scale = scaleWithPlusDown(c.plusDown);
        EXPECT_NEAR(format->valueWithAngle(c.angle, *scale), c.shown, 1e-9)
            << "rotation " << c.rotation << " direction " << c.direction << " angle " << c.angle;
    }
    // Read back: 270 with the defaults is π/2.
    EXPECT_NEAR(platform::make<AF>()->angleWithValue(270, *scaleWithPlusDown(true)), kPiRadians / 2, 1e-12);
}

// Walks the rotation and direction codes by incrementing them, so it relies on the codes of each
// set being consecutive and on the named first and last ones being the ends of their set.
TEST_F(VLDAngleFormatTest, ReadingUndoesShowingForEverySetting) {
    const int32_t forms[] = {AF::kAngleFormDegrees, AF::kAngleFormRadians};
    // The samples stay inside one turn, since 2π is about 6.283, and include 0, where wrapping and
    // flipping meet.
    const double angles[] = {0, 0.1, kPiRadians / 2, 2, kPiRadians, 4.5, 6.2};
    for (int32_t form : forms)
        for (int32_t rotation = AF::kAngleRotationAxisPositive;
             rotation <= AF::kAngleRotationCounterClockwise; ++rotation)
            for (int32_t direction = AF::kAngleDirectionRight; direction <= AF::kAngleDirectionUp;
                 ++direction)
                for (bool plusDown : {false, true})
                    for (double angle : angles) {
                        const Ref<AF> format = formatWith(form, rotation, direction);
                        const Ref<VLDScale> scale = scaleWithPlusDown(plusDown);
                        const double back =
                            format->angleWithValue(format->valueWithAngle(angle, *scale), *scale);
                        // Compares modulo a full turn, so an angle of 0 that came back a rounding
                        // error away from 2π would still count as equal here. The two range checks
                        // below then require the result to lie in [0, 2π).
                        EXPECT_NEAR(std::remainder(back - angle, 2 * kPiRadians), 0, 1e-9)
                            << form << "/" << rotation << "/" << direction << "/" << plusDown << " angle "
                            << angle;
                        EXPECT_GE(back, 0);
                        EXPECT_LT(back, 2 * kPiRadians);
                    }
}

// The history holds one precision per form, degrees first and radians second. changeAngleForm
// writes the current precision into the old form's place, then takes up the one recorded for the
// new form.
TEST_F(VLDAngleFormatTest, EachFormKeepsItsOwnPrecision) {
    auto format = platform::make<AF>();
    EXPECT_TRUE(format->precisionAngleHistory().empty());
    // A new format is already in degrees, so this call must return without creating a history.
    format->changeAngleForm(AF::kAngleFormDegrees);
    EXPECT_TRUE(format->precisionAngleHistory().empty()) << "the same form changes nothing";

    // The first real change starts the history from the defaults {1, 3}, which is where the 3 for
    // radians comes from.
    format->changeAngleForm(AF::kAngleFormRadians);
    EXPECT_EQ(format->precisionAngle(), 3) << "a new format shows radians with 3 decimals";

    format->changeAngleForm(AF::kAngleFormDegrees);
    // The 2 belongs to degrees from here on: the next change records it in the first place, and
    // returning to degrees further down brings it back.
    format->setPrecisionAngle(2);
    format->changeAngleForm(AF::kAngleFormRadians);
    EXPECT_EQ(format->precisionAngle(), 3);
    // The formatter takes up the precision when synced; with three decimals π becomes 3.142.
    format->syncFormatters();
    EXPECT_EQ(format->angleFormatter().stringFromNumber(kPiRadians), "3.142");
    format->changeAngleForm(AF::kAngleFormDegrees);
    EXPECT_EQ(format->precisionAngle(), 2);
    EXPECT_EQ(format->precisionAngleHistory(), (std::vector<int64_t>{2, 3}));

    // From a form outside the table no precision is remembered.
    format->setAngleForm(9);
    // The outcome is -1, not the 2 recorded for degrees a moment ago, so a caller that sets an
    // unknown form directly loses the precision on the next change.
    format->changeAngleForm(AF::kAngleFormDegrees);
    EXPECT_EQ(format->precisionAngle(), -1);

    // A history too short to hold both precisions starts over from the defaults.
    format->setPrecisionAngleHistory({5});
    // The single 5 is discarded with the short history. The defaults {1, 3} take its place, the
    // current 4 is recorded for degrees, and radians gets its default 3.
    format->setPrecisionAngle(4);
    format->changeAngleForm(AF::kAngleFormRadians);
    EXPECT_EQ(format->precisionAngle(), 3);
    EXPECT_EQ(format->precisionAngleHistory(), (std::vector<int64_t>{4, 3}));
    // The defaults still read {1, 3} after the changes above, so a format's history must be its
    // own copy of them.
    EXPECT_EQ(AF::defaultAnglePrecisionHistory(), (std::vector<int64_t>{1, 3}));
}

// Function pointers let one loop cover the three pairs of lookups for form, rotation and
// direction. Each name has to lead back to its code both in its stored spelling and in its
// displayed one.
TEST_F(VLDAngleFormatTest, CodeNamesRoundTrip) {
    struct Case {
        int32_t code;
        const char* name;
        // Optional because a code outside the table has no name, whereas the reverse lookup below
        // returns a fallback code for names it does not know.
        std::optional<std::string> (*nameOf)(int32_t, bool);
        int32_t (*codeOf)(std::string_view, bool);
    };
    const Case cases[] = {
        {AF::kAngleFormDegrees, "degrees", AF::nameWithAngleForm, AF::angleFormWithName},
        {AF::kAngleFormRadians, "radians", AF::nameWithAngleForm, AF::angleFormWithName},
        {AF::kAngleRotationAxisPositive, "Axis Positive", AF::nameWithAngleRotation,
         AF::angleRotationWithName},
        {AF::kAngleRotationAxisCompliment, "Axis Compliment", AF::nameWithAngleRotation,
         AF::angleRotationWithName},
        {AF::kAngleRotationClockwise, "Clockwise", AF::nameWithAngleRotation, AF::angleRotationWithName},
        {AF::kAngleRotationCounterClockwise, "Counter Clockwise", AF::nameWithAngleRotation,
         AF::angleRotationWithName},
        {AF::kAngleDirectionRight, "Right", AF::nameWithAngleDirection, AF::angleDirectionWithName},
        {AF::kAngleDirectionDown, "Down", AF::nameWithAngleDirection, AF::angleDirectionWithName},
        {AF::kAngleDirectionLeft, "Left", AF::nameWithAngleDirection, AF::angleDirectionWithName},
        {AF::kAngleDirectionUp, "Up", AF::nameWithAngleDirection, AF::angleDirectionWithName},
    };
    // Translates just some of the names, so that names without a translation, such as "Down", also
    // have to survive the round trip with localisation switched on.
    platform::LocalizedStrings::install(
        {{"radians", "Bogenmaß"}, {"Up", "Oben"}, {"Clockwise", "Uhrzeigersinn"}}, true);
    for (const Case& c : cases) {
        EXPECT_EQ(c.nameOf(c.code, false), c.name);
        EXPECT_EQ(c.codeOf(c.name, false), c.code) << c.name;
        const std::optional<std::string> shown = c.nameOf(c.code, true);
        // An ASSERT, because the next line dereferences the name.
        ASSERT_TRUE(shown) << c.name;
        EXPECT_EQ(c.codeOf(*shown, true), c.code) << *shown;
    }
    // 667 is a code with a name, the one for radians; 668, 1205 and 1310 below lie outside their
    // tables, whether or not a localised name is asked for.
    EXPECT_EQ(AF::nameWithAngleForm(667, true), "Bogenmaß");
    EXPECT_EQ(AF::angleFormWithName("Bogenmaß", false), AF::kAngleFormDegrees)
        << "stored names are not localised";

    // Unknown codes have no name; unknown names read as degrees, clockwise and right.
    EXPECT_FALSE(AF::nameWithAngleForm(668, false));
    EXPECT_FALSE(AF::nameWithAngleRotation(1205, true));
    EXPECT_FALSE(AF::nameWithAngleDirection(1310, false));
    EXPECT_EQ(AF::angleFormWithName("gradians", false), AF::kAngleFormDegrees);
    // The lookup is case-sensitive, so the lower-case spelling counts as unknown and reads as
    // clockwise. That fallback differs from the sense of a new format, which is counter-clockwise.
    EXPECT_EQ(AF::angleRotationWithName("counter clockwise", false), AF::kAngleRotationClockwise);
    EXPECT_EQ(AF::angleDirectionWithName("", false), AF::kAngleDirectionRight);
}

// The summary joins the short forms of form, rotation and direction with ", ". A short form
// without a translation stays as it is, hence the "R" beside two translated parts.
TEST_F(VLDAngleFormatTest, SummaryAndShortFormsAreLocalised) {
    platform::LocalizedStrings::install({{"Deg", "Grd"}, {"CCW", "GUZ"}, {"Form", "Art"}}, true);
    auto format = platform::make<AF>();
    EXPECT_EQ(format->angleFormSummary(), "Grd, GUZ, R");
    EXPECT_EQ(format->angleShortForm(), "Grd");
    EXPECT_EQ(AF::angleFormName(), "Art");
    EXPECT_EQ(AF::angleRotationName(), "Rotation");
    EXPECT_EQ(AF::angleDirectionName(), "Direction");

    const Ref<AF> other =
        formatWith(AF::kAngleFormRadians, AF::kAngleRotationAxisCompliment, AF::kAngleDirectionUp);
    EXPECT_EQ(other->angleFormSummary(), "Rdn, AC, U");
    const Ref<AF> unknown = formatWith(1, 2, 3);
    // An unknown form has no short form at all, but the summary puts empty text in its place and
    // keeps the separators, giving ", , ".
    EXPECT_FALSE(unknown->angleShortForm());
    EXPECT_EQ(unknown->angleFormSummary(), ", , ");
}

// The order of these lists is part of what is promised: code that pairs a list position with a
// code breaks if the names are rearranged.
TEST_F(VLDAngleFormatTest, NameListsFollowCodeOrder) {
    EXPECT_EQ(AF::angleFormNames(), (std::vector<std::string>{"degrees", "radians"}));
    EXPECT_EQ(AF::angleRotationNames(), (std::vector<std::string>{"Axis Positive", "Axis Compliment",
                                                                  "Clockwise", "Counter Clockwise"}));
    EXPECT_EQ(AF::angleDirectionNames(), (std::vector<std::string>{"Right", "Down", "Left", "Up"}));
}

// The count is the number of steps in a full turn, so a step of 15 gives 360 / 15 = 24. "None" and
// types on either side of the range have step 0 and count 0, so a caller must not divide by the
// step unchecked.
TEST_F(VLDAngleFormatTest, SnapTypesHaveNamesStepsAndCounts) {
    struct Case {
        int32_t type;
        std::optional<std::string> name;
        double step;
        int32_t count;
    };
    const Case cases[] = {
        {-1, std::nullopt, 0, 0}, {0, "None", 0, 0},       {1, "90", 90, 4},  {2, "60", 60, 6},
        {3, "45", 45, 8},         {4, "30", 30, 12},       {5, "15", 15, 24}, {6, "10", 10, 36},
        {7, "1", 1, 360},         {8, std::nullopt, 0, 0},
    };
    // Steps and counts must come out the same in both forms: they are in degrees even when the
    // format itself works in radians.
    for (int32_t form : {AF::kAngleFormDegrees, AF::kAngleFormRadians}) {
        const Ref<AF> format = formatWith(form, AF::kAngleRotationClockwise, AF::kAngleDirectionRight);
        for (const Case& c : cases) {
            EXPECT_EQ(AF::snapAngleName(c.type), c.name) << "type " << c.type;
            EXPECT_EQ(format->stepDegreesSnapAngle(c.type), c.step) << "type " << c.type << " form " << form;
            EXPECT_EQ(format->countSnapsSnapAngle(c.type), c.count) << "type " << c.type << " form " << form;
            if (c.name) {
                EXPECT_EQ(AF::snapAngleFromName(*c.name), c.type) << *c.name;
            }
        }
    }
    // There is no 5 degree step, so "5" is treated like any unknown name and means no snapping.
    EXPECT_EQ(AF::snapAngleFromName("5"), AF::kSnapAngleNone);
    EXPECT_EQ(AF::snapAngleFromName(""), AF::kSnapAngleNone);
    // These bounds are also the range of the stepper in the control settings further down.
    EXPECT_EQ(AF::firstSnapAngle(), 0);
    EXPECT_EQ(AF::lastSnapAngle(), 7);
}

// Snapping does not wrap: 350 / 45 is about 7.8, which rounds to 8 steps and gives 360 rather than
// 0. Likewise 22.4 / 15 is about 1.49 and rounds down to 15. No snapping and the unknown type 9
// leave the angle alone.
TEST_F(VLDAngleFormatTest, SnapRoundsToTheNearestStep) {
    struct Case {
        int32_t type;
        double degrees, snapped;
    };
    const Case cases[] = {
        {AF::kSnapAngle90, 44, 0},        {AF::kSnapAngle90, 46, 90},
        {AF::kSnapAngle45, 350, 360},     {AF::kSnapAngle15, 22.4, 15},
        {AF::kSnapAngle10, 14.9, 10},     {AF::kSnapAngle1, 12.6, 13},
        {AF::kSnapAngleNone, 12.6, 12.6}, {9, 12.6, 12.6},
    };
    const auto format = platform::make<AF>();
    for (const Case& c : cases) {
        // The table is in degrees for reading, but snap works in place on an angle in radians.
        double angle = c.degrees * kPiRadians / 180;
        format->snap(c.type, &angle);
        EXPECT_NEAR(angle * 180 / kPiRadians, c.snapped, 1e-9) << "type " << c.type << " at " << c.degrees;
    }
    // A null angle must be tolerated; returning without a crash is the whole check.
    format->snap(AF::kSnapAngle90, nullptr);
}

// The stored form has exactly these four keys, so only the current precision is saved and the
// history of the other form is not.
TEST_F(VLDAngleFormatTest, StoredFormHoldsNamesAndPrecision) {
    const auto format = platform::make<AF>();
    EXPECT_EQ(format->propertyListRepresentation(), angleFormatStoredForm({{"AngleDirection", "Right"},
                                                                {"AngleForm", "degrees"},
                                                                {"AngleRotation", "Counter Clockwise"},
                                                                {"PrecisionAngles", "1"}}));

    // Stored names are never localised.
    platform::LocalizedStrings::install({{"Right", "Rechts"}, {"radians", "Bogenmaß"}}, true);
    const Ref<AF> other =
        formatWith(AF::kAngleFormRadians, AF::kAngleRotationAxisCompliment, AF::kAngleDirectionUp);
    // A precision that is not the default for either form, so a reader that ignored the key would
    // be noticed.
    other->setPrecisionAngle(4);
    const PlistValue stored = other->propertyListRepresentation();
    EXPECT_EQ(stored, angleFormatStoredForm({{"AngleDirection", "Up"},
                                  {"AngleForm", "radians"},
                                  {"AngleRotation", "Axis Compliment"},
                                  {"PrecisionAngles", "4"}}));
    const auto read = platform::make<AF>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_EQ(read->propertyListRepresentation(), stored);

    // Codes outside the tables are written as what they would read back as.
    EXPECT_EQ(formatWith(3, 4, 5)->propertyListRepresentation()["AngleRotation"],
              PlistValue::string("Clockwise"));
}

// A key that is missing leaves the value a new format starts with: degrees, counter-clockwise,
// right and precision 1.
TEST_F(VLDAngleFormatTest, ReadingSetsOnlyThePresentKeys) {
    struct Case {
        const char* name;
        PlistValue stored;
        int32_t form, rotation, direction;
        int64_t precision;
    };
    // A present key with an unknown name is not the same as a missing one: "Sideways" turns the
    // rotation into clockwise instead of leaving it counter-clockwise. Precision text is read up
    // to the first character that is not part of the number, so "3 digits" gives 3. A value that
    // is not a dictionary changes nothing.
    const Case cases[] = {
        {"form only", angleFormatStoredForm({{"AngleForm", "radians"}}), AF::kAngleFormRadians,
         AF::kAngleRotationCounterClockwise, AF::kAngleDirectionRight, 1},
        {"unknown rotation", angleFormatStoredForm({{"AngleRotation", "Sideways"}}), AF::kAngleFormDegrees,
         AF::kAngleRotationClockwise, AF::kAngleDirectionRight, 1},
        {"precision text", angleFormatStoredForm({{"PrecisionAngles", "3 digits"}, {"AngleDirection", "Left"}}),
         AF::kAngleFormDegrees, AF::kAngleRotationCounterClockwise, AF::kAngleDirectionLeft, 3},
        {"not a dictionary", PlistValue::string("degrees"), AF::kAngleFormDegrees,
         AF::kAngleRotationCounterClockwise, AF::kAngleDirectionRight, 1},
        {"empty", PlistValue::dictionary(), AF::kAngleFormDegrees, AF::kAngleRotationCounterClockwise,
         AF::kAngleDirectionRight, 1},
    };
    for (const Case& c : cases) {
        const auto format = platform::make<AF>();
        format->loadPropertyListRepresentation(c.stored);
        EXPECT_EQ(format->angleForm(), c.form) << c.name;
        EXPECT_EQ(format->angleRotation(), c.rotation) << c.name;
        EXPECT_EQ(format->angleDirection(), c.direction) << c.name;
        EXPECT_EQ(format->precisionAngle(), c.precision) << c.name;
    }

    // A huge stored precision still gives a usable formatter.
    const auto format = platform::make<AF>();
    // The number is larger than the int64_t that holds a precision. Whatever it is read as, the
    // formatter must still print 1.25 with its own digits and no run of zeros behind them.
    format->loadPropertyListRepresentation(angleFormatStoredForm({{"PrecisionAngles", "99999999999999999999"}}));
    format->syncFormatters();
    EXPECT_EQ(format->angleFormatter().stringFromNumber(1.25), "1.25");
}

TEST_F(VLDAngleFormatTest, CopyIsIndependentAndNeedsItsFormatterSynced) {
    const Ref<AF> format =
        formatWith(AF::kAngleFormDegrees, AF::kAngleRotationAxisPositive, AF::kAngleDirectionDown);
    // Gives degrees a precision other than the default 1, so the change to radians leaves {0, 3}
    // in the history and the copy can be checked for having taken it over.
    format->setPrecisionAngle(0);
    format->changeAngleForm(AF::kAngleFormRadians);
    format->syncFormatters();
    const Ref<AF> copy = format->copy();
    EXPECT_EQ(copy->propertyListRepresentation(), format->propertyListRepresentation());
    EXPECT_EQ(copy->precisionAngleHistory(), format->precisionAngleHistory());
    // A copy takes over settings and history but not the formatter's pattern, so it must be synced
    // before it formats anything. The three zeros after the point come from the precision for
    // radians.
    EXPECT_NE(copy->angleFormatter().format(), "###0.000");
    copy->syncFormatters();
    EXPECT_EQ(copy->angleFormatter().format(), "###0.000");

    // The copy finds the 0 for degrees in its own history, while the original stays in radians
    // with its history unchanged.
    copy->changeAngleForm(AF::kAngleFormDegrees);
    EXPECT_EQ(copy->precisionAngle(), 0);
    EXPECT_EQ(format->angleForm(), AF::kAngleFormRadians);
    EXPECT_EQ(format->precisionAngleHistory(), (std::vector<int64_t>{0, 3}));
}

// With snapping, the slider runs to 360 and has one tick more than there are steps, because both
// ends carry one: 90 degree steps give 4 + 1 = 5. Without snapping there are no ticks and the
// slider stops at 359.9.
TEST_F(VLDAngleFormatTest, ControlSettingsFollowSnapTypeAndForm) {
    struct Case {
        const char* name;
        int32_t form, snapAngle;
        double angleDegrees, sliderDegrees;
        const char* text;
        double sliderValueDegrees, maximumDegrees;
        int32_t tickMarks;
        const char* toolTip;
    };
    // For a zero angle the slider's present position decides which end is shown. The limit is one
    // step below the full turn: with 45 degree steps, 314 shows 0 and 315 shows 360. In radians
    // the upper end reads 6.283.
    const Case cases[] = {
        {"quarter turns", AF::kAngleFormDegrees, AF::kSnapAngle90, 90, 0, "90.0", 90, 360, 5, "Snap: 90 Deg"},
        {"no snapping", AF::kAngleFormDegrees, AF::kSnapAngleNone, 12.25, 0, "12.2", 12.25, 359.9, 0,
         "Snap aus"},
        {"ones", AF::kAngleFormDegrees, AF::kSnapAngle1, 1, 0, "1.0", 1, 360, 361, "Snap: 1 Deg"},
        {"radians", AF::kAngleFormRadians, AF::kSnapAngle10, 180, 0, "3.142", 180, 360, 37,
         "Snap: 0.174532925199 Rdn"},
        // A zero angle leaves a slider at its upper end there.
        {"zero at the end", AF::kAngleFormDegrees, AF::kSnapAngle45, 0, 360, "360.0", 360, 360, 9,
         "Snap: 45 Deg"},
        {"zero below the end", AF::kAngleFormDegrees, AF::kSnapAngle45, 0, 314, "0.0", 0, 360, 9,
         "Snap: 45 Deg"},
        {"zero past the last step", AF::kAngleFormDegrees, AF::kSnapAngle45, 0, 315, "360.0", 360, 360, 9,
         "Snap: 45 Deg"},
        {"zero without snaps", AF::kAngleFormDegrees, AF::kSnapAngleNone, 0, 359.9, "360.0", 360, 359.9, 0,
         "Snap aus"},
        {"zero radians", AF::kAngleFormRadians, AF::kSnapAngle90, 0, 350, "6.283", 360, 360, 5,
         "Snap: 1.570796326795 Rdn"},
    };
    platform::LocalizedStrings::install({{"No angle snapping", "Snap aus"}}, true);
    for (const Case& c : cases) {
        const Ref<AF> format =
            formatWith(AF::kAngleFormDegrees, AF::kAngleRotationClockwise, AF::kAngleDirectionRight);
        // Changing the form this way brings in the three decimals for radians, which passing the
        // form to formatWith would not do; the sync then makes them take effect in the text.
        format->changeAngleForm(c.form);
        format->syncFormatters();
        // The angle goes in as radians, but the slider position is expected in the format's own
        // unit.
        const VLDAngleControlSettings settings = format->angleControlSettings(
            c.snapAngle, c.angleDegrees * kPiRadians / 180, format->scaledAngleWithDegrees(c.sliderDegrees));
        EXPECT_EQ(settings.text, c.text) << c.name;
        // Converting back to degrees lets one table serve both forms.
        EXPECT_NEAR(format->degreesFromScaledAngle(settings.sliderValue), c.sliderValueDegrees, 1e-9)
            << c.name;
        EXPECT_EQ(settings.sliderMinimum, 0) << c.name;
        EXPECT_NEAR(format->degreesFromScaledAngle(settings.sliderMaximum), c.maximumDegrees, 1e-9) << c.name;
        EXPECT_EQ(settings.tickMarks, c.tickMarks) << c.name;
        EXPECT_EQ(settings.stepperToolTip, c.toolTip) << c.name;
        // The stepper picks the snap type, not the angle, so its range is that of the snap codes.
        EXPECT_EQ(settings.stepperMinimum, 0) << c.name;
        EXPECT_EQ(settings.stepperMaximum, 7) << c.name;
        EXPECT_EQ(settings.stepperValue, c.snapAngle) << c.name;
    }
}
