/*
 * Tests a fine scale: its units, its precisions, the formatters built from them, its stored form
 * and its copies. A new object takes its starting values from the current locale and from a
 * program-wide record of precision per unit. Each object also keeps its own history, which pairs
 * units with the precision last used for them. Changing a value does not reach the formatters
 * until syncFormatters runs, while reading a stored form and copying leave them in step. Locale
 * and record are shared by the whole program, so the fixture sets them before each test and resets
 * them afterwards.
 */
#include "foundation/VLDFineScale.h"

#include "platform/Locale.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

namespace {

class VLDFineScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before as well as after, because a precision recorded elsewhere in the same
        // program would replace the defaults these tests expect.
        VLDFineScale::resetGlobalPrecisionHistory();
        useLocale(true, ".");
    }
    void TearDown() override {
        VLDFineScale::resetGlobalPrecisionHistory();
        platform::Locale::resetCurrent();
    }
    // Replaces the current locale for the whole program. A fine scale reads it when it is made, so
    // tests call this before platform::make.
    static void useLocale(bool metric, const char* decimal) {
        platform::Locale locale;
        locale.setUsesMetricSystem(metric);
        locale.setDecimalSeparator(decimal);
        platform::Locale::setCurrent(locale);
    }
};

// Reduces the units to their index numbers, so that histories are compared by unit and not by
// object identity.
std::vector<int32_t> indexesOf(const std::vector<Ref<VLDUnits>>& units) {
    std::vector<int32_t> indexes;
    for (const Ref<VLDUnits>& u : units)
        indexes.push_back(u->units());
    return indexes;
}

} // namespace

TEST_F(VLDFineScaleTest, NewFineScaleFollowsTheLocale) {
    struct Case {
        bool metric;
        int32_t units;
        int64_t precision;
    };
    // A metric locale starts in millimetres with 2 places, any other in points with 1.
    const Case cases[] = {{true, VLDUnits::kMillimeters, 2}, {false, VLDUnits::kPoints, 1}};
    for (const Case& c : cases) {
        useLocale(c.metric, ".");
        const auto fineScale = platform::make<VLDFineScale>();
        EXPECT_EQ(fineScale->unitsFineScale()->units(), c.units) << "metric " << c.metric;
        EXPECT_EQ(fineScale->precisionFineScale(), c.precision) << "metric " << c.metric;
        EXPECT_EQ(fineScale->precisionPercent(), 1);
        EXPECT_FALSE(fineScale->lockedFineScale());
        EXPECT_TRUE(fineScale->precisionUsed() && fineScale->percentUsed() && fineScale->angleUsed());
        EXPECT_TRUE(fineScale->unitsHistory().empty());
        EXPECT_EQ(fineScale->maxPrecision(), 6);
    }
    // Comes after the loop, which needs an empty record to see the defaults. Points would give 1
    // place; the recorded 5 takes precedence.
    VLDFineScale::recordPrecision(5, VLDUnits::kPoints);
    useLocale(false, ".");
    EXPECT_EQ(platform::make<VLDFineScale>()->precisionFineScale(), 5) << "the program-wide record wins";
}

TEST_F(VLDFineScaleTest, DefaultPrecisionPerUnitAndProgramWideRecord) {
    struct Case {
        int32_t units;
        int64_t precision;
    };
    const Case defaults[] = {{VLDUnits::kInches, 3},
                             {VLDUnits::kPoints, 1},
                             {VLDUnits::kMillimeters, 2},
                             {VLDUnits::kFeet, 2},
                             {VLDUnits::kNoMarkFound, 2}};
    for (const Case& c : defaults)
        EXPECT_EQ(VLDFineScale::defaultPrecisionWithUnits(VLDUnits(c.units)), c.precision)
            << "units " << c.units;

    VLDFineScale::recordPrecision(4, VLDUnits::kMillimeters);
    EXPECT_EQ(VLDFineScale::defaultPrecisionWithUnits(VLDUnits(VLDUnits::kMillimeters)), 4);
    // Zero is a real precision and must not be taken for "nothing recorded", which would bring
    // back the default of 2.
    VLDFineScale::recordPrecision(0, VLDUnits::kMillimeters);
    EXPECT_EQ(VLDFineScale::defaultPrecisionWithUnits(VLDUnits(VLDUnits::kMillimeters)), 0) << "replaced";
    EXPECT_EQ(VLDFineScale::defaultPrecisionWithUnits(VLDUnits(VLDUnits::kInches)), 3);

    const auto fineScale = platform::make<VLDFineScale>();
    fineScale->setUnitsFineScale(VLDUnits::inches());
    fineScale->setPrecisionFineScale(5);
    // Records the units and precision the object has at this moment, so both setters have to come
    // first.
    fineScale->recordGlobalPrecisionHistory();
    EXPECT_EQ(VLDFineScale::defaultPrecisionWithUnits(VLDUnits(VLDUnits::kInches)), 5);
}

// Follows one object through several unit changes. Leaving a unit saves its precision in the
// history; returning to it restores that value. Only a unit without history falls back to the
// program-wide record or the default.
TEST_F(VLDFineScaleTest, PrecisionFollowsTheUnits) {
    useLocale(false, ".");
    const auto fineScale = platform::make<VLDFineScale>();
    ASSERT_EQ(fineScale->unitsFineScale()->units(), VLDUnits::kPoints);

    const Ref<VLDUnits> inches = VLDUnits::inches();
    fineScale->changeUnitsFineScale(inches);
    EXPECT_EQ(fineScale->unitsFineScale(), inches) << "the units object itself is taken";
    EXPECT_EQ(fineScale->precisionFineScale(), 3);
    EXPECT_EQ(indexesOf(fineScale->unitsHistory()), (std::vector<int32_t>{VLDUnits::kPoints}));
    EXPECT_EQ(fineScale->unitsPrecisionHistory(), (std::vector<int64_t>{1}));

    fineScale->setPrecisionFineScale(0);
    // Leaving inches saves the 0 set above, and points get back the 1 saved when they were left.
    fineScale->changeUnitsFineScale(VLDUnits::points());
    EXPECT_EQ(fineScale->precisionFineScale(), 1);
    fineScale->changeUnitsFineScale(VLDUnits::inches());
    EXPECT_EQ(fineScale->precisionFineScale(), 0);
    // Points were left twice but appear once: leaving a unit again updates its pair instead of
    // adding another.
    EXPECT_EQ(indexesOf(fineScale->unitsHistory()),
              (std::vector<int32_t>{VLDUnits::kPoints, VLDUnits::kInches}));
    EXPECT_EQ(fineScale->unitsPrecisionHistory(), (std::vector<int64_t>{1, 0}));

    // A unit this fine scale has not used starts from the program-wide record.
    VLDFineScale::recordPrecision(4, VLDUnits::kMillimeters);
    fineScale->changeUnitsFineScale(VLDUnits::mm());
    EXPECT_EQ(fineScale->precisionFineScale(), 4);

    // Picking the units already shown keeps the precision set for them.
    fineScale->setPrecisionFineScale(6);
    // If this counted as a real change, the 6 could be lost to the recorded 4.
    fineScale->changeUnitsFineScale(VLDUnits::mm());
    EXPECT_EQ(fineScale->precisionFineScale(), 6);
    // Null is ignored and the current units stay.
    fineScale->changeUnitsFineScale(nullptr);
    EXPECT_EQ(fineScale->unitsFineScale()->units(), VLDUnits::kMillimeters);
}

// The two history lists can be set separately and so can differ in length. Here inches pair with 5
// and points with nothing, so points start from their default of 1. The unpaired entry is dropped,
// and the millimetres being left are added with their 2.
TEST_F(VLDFineScaleTest, HistoriesOfUnequalLengthOnlyPairWhatTheyCan) {
    const auto fineScale = platform::make<VLDFineScale>();
    fineScale->setUnitsHistory({VLDUnits::inches(), VLDUnits::points()});
    fineScale->setUnitsPrecisionHistory({5});
    fineScale->changeUnitsFineScale(VLDUnits::points());
    EXPECT_EQ(fineScale->precisionFineScale(), 1) << "points had no paired precision";
    EXPECT_EQ(indexesOf(fineScale->unitsHistory()),
              (std::vector<int32_t>{VLDUnits::kInches, VLDUnits::kMillimeters}));
    EXPECT_EQ(fineScale->unitsPrecisionHistory(), (std::vector<int64_t>{5, 2}));
    fineScale->changeUnitsFineScale(VLDUnits::inches());
    EXPECT_EQ(fineScale->precisionFineScale(), 5);
}

TEST_F(VLDFineScaleTest, DisplaysFollowTheFineScaleAfterSync) {
    useLocale(true, ",");
    const auto fineScale = platform::make<VLDFineScale>();
    EXPECT_EQ(fineScale->precisionFormatter().stringFromNumber(12.346), "12,35");
    EXPECT_EQ(fineScale->percentFormatter().stringFromNumber(0.12345), "12,3%");
    // 45.25 is an exact tie at one decimal place, and ties go to the even digit: 45,2 and not
    // 45,3.
    EXPECT_EQ(fineScale->angleFormatter().stringFromNumber(45.25), "45,2");
    EXPECT_EQ(fineScale->percentFormatter().numberFromString("12,5%"), 0.125);

    // Inches bring 3 places, yet the formatter still shows 2 until syncFormatters is called.
    // Several changes can therefore be made before one sync.
    fineScale->changeUnitsFineScale(VLDUnits::inches());
    fineScale->setPrecisionPercent(0);
    fineScale->angleFormat()->changeAngleForm(VLDAngleFormat::kAngleFormRadians);
    EXPECT_EQ(fineScale->precisionFormatter().stringFromNumber(12.346), "12,35") << "no setter re-syncs";
    fineScale->syncFormatters();
    EXPECT_EQ(fineScale->precisionFormatter().stringFromNumber(12.346), "12,346");
    EXPECT_EQ(fineScale->percentFormatter().stringFromNumber(0.12345), "12%");
    // Radians show 3 places where the earlier angle form showed 1, so the angle format sets its
    // own precision.
    EXPECT_EQ(fineScale->angleFormatter().stringFromNumber(3.14159), "3,142");

    platform::NumberFormatter formatter;
    formatter.setDecimalSeparator(".");
    // Works on a formatter that no fine scale owns. The separator set just above is overwritten by
    // the comma of the current locale.
    VLDFineScale::updatePercentFormatter(formatter, 2);
    EXPECT_EQ(formatter.stringFromNumber(12.3456), "1234,56%") << "no grouping, the locale's separator";
}

TEST_F(VLDFineScaleTest, StoredFormOfANewMetricFineScale) {
    const auto fineScale = platform::make<VLDFineScale>();
    // Numbers and flags are stored as text. The comparison is exact, so the histories and the used
    // flags must not appear in the stored form.
    PlistValue expected = PlistValue::dictionary();
    expected.set("UnitsFineScale", PlistValue::string("Millimeters"));
    expected.set("PrecisionFineScale", PlistValue::string("2"));
    expected.set("PrecisionPercent", PlistValue::string("1"));
    expected.set("LockedFineScale", PlistValue::string("NO"));
    expected.set("AngleFormat", platform::make<VLDAngleFormat>()->propertyListRepresentation());
    EXPECT_EQ(fineScale->propertyListRepresentation(), expected);

    fineScale->setLockedFineScale(true);
    // An index with no known unit is written as Inches, the same unit an unknown name gives when
    // read.
    fineScale->setUnitsFineScale(platform::make<VLDUnits>(99));
    const PlistValue stored = fineScale->propertyListRepresentation();
    EXPECT_EQ(stored["LockedFineScale"], PlistValue::string("YES"));
    EXPECT_EQ(stored["UnitsFineScale"], PlistValue::string("Inches")) << "what it reads back as";
}

TEST_F(VLDFineScaleTest, ReadingChangesTheOwnUnitsObjectAndSyncs) {
    const auto fineScale = platform::make<VLDFineScale>();
    // Held to show that reading changes this object in place. Anyone sharing it sees the new
    // units, unlike changeUnitsFineScale, which takes over the object it is given.
    const Ref<VLDUnits> own = fineScale->unitsFineScale();
    PlistValue stored = PlistValue::dictionary();
    stored.set("UnitsFineScale", PlistValue::string("Feet"));
    // The leading number is used and the words after it are ignored.
    stored.set("PrecisionFineScale", PlistValue::string("4 places"));
    stored.set("LockedFineScale", PlistValue::string("YES"));
    PlistValue angle = PlistValue::dictionary();
    angle.set("AngleForm", PlistValue::string("radians"));
    angle.set("PrecisionAngles", PlistValue::string("2"));
    stored.set("AngleFormat", angle);
    fineScale->loadPropertyListRepresentation(stored);

    EXPECT_EQ(fineScale->unitsFineScale(), own);
    EXPECT_EQ(own->units(), VLDUnits::kFeet);
    EXPECT_EQ(fineScale->precisionFineScale(), 4);
    EXPECT_EQ(fineScale->precisionPercent(), 1) << "missing keys leave fields alone";
    EXPECT_TRUE(fineScale->lockedFineScale());
    EXPECT_EQ(fineScale->angleFormat()->angleForm(), VLDAngleFormat::kAngleFormRadians);
    // Four places without a call to syncFormatters, so reading has synced them.
    EXPECT_EQ(fineScale->precisionFormatter().stringFromNumber(1.5), "1.5000");
    EXPECT_EQ(fineScale->angleFormatter().stringFromNumber(1.5), "1.50");

    const auto readOne = [](const char* key, const char* text) {
        auto other = platform::make<VLDFineScale>();
        // Locked beforehand so that a stored "yes" must actively unlock it; on an unlocked object
        // the check would prove nothing.
        other->setLockedFineScale(true);
        PlistValue dictionary = PlistValue::dictionary();
        dictionary.set(key, PlistValue::string(text));
        other->loadPropertyListRepresentation(dictionary);
        return other;
    };
    EXPECT_EQ(readOne("UnitsFineScale", "Parsecs")->unitsFineScale()->units(), VLDUnits::kInches);
    EXPECT_FALSE(readOne("LockedFineScale", "yes")->lockedFineScale()) << "only YES locks";
    // Text without a number reads as 0, not as the starting value of 1.
    EXPECT_EQ(readOne("PrecisionPercent", "many")->precisionPercent(), 0);
    fineScale->loadPropertyListRepresentation(PlistValue::string("not a dictionary"));
    EXPECT_EQ(fineScale->precisionFineScale(), 4);
}

TEST_F(VLDFineScaleTest, CopyKeepsItsOwnHistoriesUnitsAndAngleFormat) {
    useLocale(false, ".");
    const auto fineScale = platform::make<VLDFineScale>();
    fineScale->changeUnitsFineScale(VLDUnits::inches());
    fineScale->setPrecisionPercent(3);
    fineScale->setLockedFineScale(true);
    fineScale->setAngleUsed(false);

    const Ref<VLDFineScale> copy = fineScale->copy();
    EXPECT_EQ(copy->propertyListRepresentation(), fineScale->propertyListRepresentation());
    // The used flags are not part of the stored form, so the equality above does not cover them.
    EXPECT_FALSE(copy->angleUsed());
    EXPECT_TRUE(copy->percentUsed());
    EXPECT_EQ(copy->percentFormatter().stringFromNumber(0.123456), "12.346%") << "synced";
    EXPECT_NE(copy->unitsFineScale(), fineScale->unitsFineScale());
    EXPECT_NE(copy->angleFormat(), fineScale->angleFormat());

    // From here only the copy is changed. Its history gains inches while the original keeps just
    // points, which shows that lists, units and angle format are not shared.
    copy->changeUnitsFineScale(VLDUnits::mm());
    copy->unitsFineScale()->setUnits(VLDUnits::kFeet);
    copy->angleFormat()->setAngleDirection(VLDAngleFormat::kAngleDirectionUp);
    EXPECT_EQ(indexesOf(fineScale->unitsHistory()), (std::vector<int32_t>{VLDUnits::kPoints}));
    EXPECT_EQ(fineScale->unitsPrecisionHistory(), (std::vector<int64_t>{1}));
    EXPECT_EQ(indexesOf(copy->unitsHistory()), (std::vector<int32_t>{VLDUnits::kPoints, VLDUnits::kInches}));
    EXPECT_EQ(fineScale->unitsFineScale()->units(), VLDUnits::kInches);
    EXPECT_EQ(fineScale->angleFormat()->angleDirection(), VLDAngleFormat::kAngleDirectionRight);
}

TEST_F(VLDFineScaleTest, AllowedUnitsAndRefusedNulls) {
    const auto& allowed = VLDFineScale::allowedUnitsFineScale();
    ASSERT_EQ(allowed.size(), 3u);
    EXPECT_EQ(allowed[0]->units(), VLDUnits::kInches);
    EXPECT_EQ(allowed[1]->units(), VLDUnits::kMillimeters);
    EXPECT_EQ(allowed[2]->units(), VLDUnits::kPoints);
    // The same address twice: the list is one shared object, not built for each call.
    EXPECT_EQ(&VLDFineScale::allowedUnitsFineScale(), &allowed);

    const auto fineScale = platform::make<VLDFineScale>();
    // Null is refused and the earlier object kept, so both getters can be relied on to return an
    // object.
    fineScale->setUnitsFineScale(nullptr);
    fineScale->setAngleFormat(nullptr);
    EXPECT_TRUE(fineScale->unitsFineScale());
    EXPECT_TRUE(fineScale->angleFormat());
}
