/*
 * Checks a drawing scale: its factor between drawn and real lengths, its units, origin and axis
 * directions, and the way these are stored. A factory scale takes its units from the current
 * locale; a shared default scale lays the registered user default over it and is cached until
 * reloaded; new scales copy that shared one. These inputs are process-wide, so tests set them
 * first and reload the default scale where they rely on it.
 */
#include "foundation/VLDScale.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "platform/Locale.h"
#include "platform/LocalizedStrings.h"
#include "platform/PlistValue.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::PlistValue;
using platform::Ref;

namespace {

// A stored dictionary of strings.
PlistValue storedForm(std::initializer_list<std::pair<const char*, const char*>> entries) {
    PlistValue dictionary = PlistValue::dictionary();
    for (const auto& [key, value] : entries)
        dictionary.set(key, PlistValue::string(value));
    return dictionary;
}

// Pins a non-metric locale before a test so that factory units are inches wherever the suite runs,
// and undoes the global settings afterwards even when an assertion has ended the test early.
// Registered user defaults and the cached default scale are not part of the teardown, so tests
// that depend on them set them up themselves.
class VLDScaleTest : public ::testing::Test {
protected:
    void SetUp() override { useMetricLocale(false); }
    void TearDown() override {
        setReverseCompatible(kReverseCompatibleDefault);
        platform::LocalizedStrings::reset();
        platform::Locale::resetCurrent();
    }
    static void useMetricLocale(bool metric) {
        platform::Locale locale;
        locale.setUsesMetricSystem(metric);
        platform::Locale::setCurrent(locale);
    }
};

} // namespace

TEST_F(VLDScaleTest, NamesOfStandardFactors) {
    struct Case {
        double factor;
        const char* name;
    };
    // A factor is real length over drawn length, so 3"=1' is 12 / 3 = 4. It need not be exact:
    // 48.000009 is 9e-6 away from 48 and still gets its name, but 48.00002 is 2e-5 away and does
    // not. Zero and NaN match no entry.
    const Case cases[] = {
        {48, "1/4\""},           {48.000009, "1/4\""},
        {48.00002, "Other"},     {3.937, "1\"=m"},
        {100 / 25.4, "1\"=m"},   {0.001 / 25.4, "1\"=\u00B5"},
        {0.0001, "cm=\u00B5"},   {0.0001011, "Other"}, // small factors are matched within 1e-6
        {1000, "1 : 1000"},      {1, "1 : 1"},
        {4, "3\"=1'"},           {0, "Other"},
        {std::nan(""), "Other"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLDScale::nameFromScale(c.factor), c.name) << "factor " << c.factor;

    EXPECT_EQ(VLDScale::scaleFromName("1 : 20"), 20);
    EXPECT_EQ(VLDScale::scaleFromName("1\"=mm"), 1 / 25.4);
    // A name without a listed factor gives the neutral factor 1, and so does the entry for
    // unlisted factors.
    EXPECT_EQ(VLDScale::scaleFromName("1 : 3"), 1);
    EXPECT_EQ(VLDScale::scaleFromName("Other"), 1);

    const std::vector<double> factors = VLDScale::namedScales();
    ASSERT_EQ(factors.size(), 29u);
    EXPECT_EQ(factors[3], 48);
    EXPECT_EQ(factors[23], 1000);
    EXPECT_EQ(factors[28], 0.0001);
    // A listed factor must survive the trip through its name exactly, so two entries may not share
    // a name or lie so close that one is taken for the other.
    for (double factor : factors)
        EXPECT_EQ(VLDScale::scaleFromName(VLDScale::nameFromScale(factor)), factor) << "factor " << factor;

    platform::LocalizedStrings::install({{"Work Sheet", "Feuille"}, {"Other", "Autre"}}, true);
    const std::vector<std::string> names = VLDScale::namesOfAllScales();
    // Two localized entries come before the 29 factors, so a name sits two places after its
    // factor: index 30 names factor 28.
    ASSERT_EQ(names.size(), 31u);
    EXPECT_EQ(names[0], "Feuille");
    EXPECT_EQ(names[1], "Autre");
    EXPECT_EQ(names[2], "1 : 1");
    EXPECT_EQ(names[30], "cm=\u00B5");
    EXPECT_EQ(VLDScale::nameFromScale(7), "Autre");
}

TEST_F(VLDScaleTest, ConvertsDrawnPointsToRealLengthsAndBack) {
    Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->setUnits(VLDUnits::feet());
    ASSERT_TRUE(scale->setScaleScale(48));
    // A quarter inch on paper for a foot: 72 points are 1/12 foot, times 48.
    EXPECT_DOUBLE_EQ(scale->scaleLengthFromNativeLength(72), 4);
    EXPECT_DOUBLE_EQ(scale->nativeLengthFromScaleLength(4), 72);

    scale->setUnits(VLDUnits::mm());
    ASSERT_TRUE(scale->setScaleScale(100));
    // 72 points are 25.4 mm, times 100 is 2540; the tolerance allows for rounding, as 25.4 has no
    // exact binary form.
    EXPECT_NEAR(scale->scaleLengthFromNativeLength(72), 2540, 1e-9);
    EXPECT_NEAR(scale->nativeLengthFromScaleLength(2540), 72, 1e-12);
}

TEST_F(VLDScaleTest, FactorsThatCannotBeDividedByAreRefused) {
    Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    ASSERT_TRUE(scale->setScaleScale(20));
    // A refused factor returns false and leaves the 20 in place. Lengths are divided by the factor
    // on the way back to points, so a zero or NaN would spread into the results.
    for (double bad : {0.0, -0.0, -48.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_FALSE(scale->setScaleScale(bad)) << bad;
        EXPECT_EQ(scale->scaleScale(), 20) << bad;
    }
    for (const char* bad : {"0", "-48", "nan", "inf", "1e999", "abc", ""}) {
        scale->loadPropertyListRepresentation(storedForm({{"ScaleScale", bad}}));
        EXPECT_EQ(scale->scaleScale(), 20) << "\"" << bad << "\"";
        EXPECT_TRUE(std::isfinite(scale->nativeLengthFromScaleLength(1))) << "\"" << bad << "\"";
    }
    scale->setUnits(nullptr);
    ASSERT_TRUE(scale->units());
}

TEST_F(VLDScaleTest, FactoryScaleStoresExactly) {
    // Values are written as strings, flags as YES or NO, and 12 is the archive precision of a
    // factory scale.
    const PlistValue expected = storedForm({
        {"ScaleOriginX", "0"},
        {"ScaleOriginY", "0"},
        {"ScaleScale", "1"},
        {"ScaleUnits", "Inches"},
        {"ScalePlusToRight", "YES"},
        {"ScalePlusDown", "YES"},
        {"ArchivePosition", "12"},
    });
    EXPECT_EQ(VLDScale::initDefaultDefault()->propertyListRepresentation(), expected);

    useMetricLocale(true);
    Ref<VLDScale> metric = VLDScale::initDefaultDefault();
    EXPECT_EQ(metric->units()->units(), VLDUnits::kCentimeters);
    EXPECT_EQ(metric->propertyListRepresentation()["ScaleUnits"].stringValue(), "Centimeters");
}

TEST_F(VLDScaleTest, StoredFormRoundTripsUnderEitherPrecisionKey) {
    Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->setUnits(VLDUnits::nanometer());
    scale->setScaleScale(1 / 3.0);
    scale->setOrigin({-12.5, 1e-7});
    scale->setPlusToRight(false);
    scale->setArchivePrecision(9);

    // This setting moves the precision from the ArchivePosition key to ArchivePrecision. It stays
    // on until TearDown, since the last comparison writes a scale again and needs the same key.
    setReverseCompatible(kReverseCompatibleMobileFriendly);
    const PlistValue stored = scale->propertyListRepresentation();
    EXPECT_EQ(stored["ScaleUnits"].stringValue(), "Nanometer");
    // The factor keeps twelve decimals although the archive precision is 9, and small numbers are
    // written without an exponent. The cut loses about 3e-13, far below what scalesMatch
    // tolerates.
    EXPECT_EQ(stored["ScaleScale"].stringValue(), "0.333333333333");
    EXPECT_EQ(stored["ScaleOriginX"].stringValue(), "-12.5");
    EXPECT_EQ(stored["ScaleOriginY"].stringValue(), "0.0000001");
    EXPECT_EQ(stored["ScalePlusToRight"].stringValue(), "NO");
    EXPECT_EQ(stored["ArchivePrecision"].stringValue(), "9");
    EXPECT_TRUE(stored["ArchivePosition"].isNull());

    Ref<VLDScale> read = VLDScale::initDefaultDefault();
    read->loadPropertyListRepresentation(stored);
    EXPECT_TRUE(read->scalesMatch(*scale));
    EXPECT_EQ(read->archivePrecision(), 9u);
    EXPECT_EQ(read->propertyListRepresentation(), stored);
}

TEST_F(VLDScaleTest, ReadingFollowsTheStoredRules) {
    Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->setOrigin({5, 6});
    scale->setScaleScale(48);
    scale->setPlusDown(false);
    // A missing origin coordinate moves to 0; other missing keys leave their fields alone.
    scale->loadPropertyListRepresentation(storedForm({{"ScaleOriginY", "7.5"}}));
    EXPECT_EQ(scale->origin(), (platform::Point{0, 7.5}));
    EXPECT_EQ(scale->scaleScale(), 48);
    EXPECT_FALSE(scale->plusDown());
    EXPECT_EQ(scale->units()->units(), VLDUnits::kInches);

    // A nan or an overflowing number turns an origin coordinate into 0, and the unknown unit name
    // leaves inches in place.
    scale->loadPropertyListRepresentation(storedForm({{"ArchivePosition", "3"},
                                                      {"ArchivePrecision", "8"},
                                                      {"ScaleUnits", "metres"},
                                                      {"ScalePlusDown", "yes"},
                                                      {"ScalePlusToRight", "YES"},
                                                      {"ScaleOriginX", "nan"},
                                                      {"ScaleOriginY", "-1e999"}}));
    EXPECT_EQ(scale->archivePrecision(), 8u); // the second key wins
    EXPECT_EQ(scale->units()->units(), VLDUnits::kInches);
    EXPECT_FALSE(scale->plusDown()); // only "YES" is true
    EXPECT_TRUE(scale->plusToRight());
    EXPECT_EQ(scale->origin(), (platform::Point{0, 0}));

    scale->loadPropertyListRepresentation(storedForm({{"ScaleUnits", "Meters"}}));
    EXPECT_EQ(scale->units()->units(), VLDUnits::kMeters);
}

TEST_F(VLDScaleTest, InputChangeLimitFollowsArchivePrecision) {
    struct Case {
        uint32_t precision;
        double limit;
    };
    // Between the ends the limit is 5 times 10 to the power 1 - precision: 7 gives 5e-6 and 12
    // gives 5e-11. It is held at 5e-5 for low precisions and at 1e-11 from 13 on, where the
    // formula would give 5e-12. The huge value checks that the unsigned precision does not wrap.
    const Case cases[] = {{0, 5e-5},   {6, 5e-5},   {7, 5e-6},           {9, 5e-8},
                          {12, 5e-11}, {13, 1e-11}, {4000000000u, 1e-11}};
    Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    for (const Case& c : cases) {
        scale->setArchivePrecision(c.precision);
        EXPECT_EQ(scale->inputChangeLimit(), c.limit) << "precision " << c.precision;
        EXPECT_EQ(scale->inputChangeLimitRadians(), c.limit) << "precision " << c.precision;
    }
    scale->setArchivePrecision(12);
    // In degrees the limit is ten times as wide, 5e-11 becoming 5e-10.
    EXPECT_DOUBLE_EQ(scale->inputChangeLimitDegrees(), 5e-10);
}

TEST_F(VLDScaleTest, MatchingAndCopies) {
    Ref<VLDScale> a = VLDScale::initDefaultDefault();
    Ref<VLDScale> b = a->copy();
    EXPECT_TRUE(a->scalesMatch(*b));
    // Factors and origins are compared within a tolerance of about 1e-7: a factor off by 0.9e-7
    // passes and one off by 2e-7 does not.
    b->setScaleScale(1 + 0.9e-7);
    EXPECT_TRUE(a->scalesMatch(*b));
    b->setScaleScale(1 + 2e-7);
    EXPECT_FALSE(a->scalesMatch(*b));

    b = a->copy();
    b->setOrigin({2e-7, 0});
    EXPECT_FALSE(a->scalesMatch(*b));
    b = a->copy();
    b->setPlusDown(false);
    EXPECT_FALSE(a->scalesMatch(*b));
    b = a->copy();
    // Changing the units through the copy's own object, not with setUnits, proves that copy() did
    // not share it.
    b->units()->setUnits(VLDUnits::kFeet);
    EXPECT_FALSE(a->scalesMatch(*b));
    // The copy owns its own units.
    EXPECT_EQ(a->units()->units(), VLDUnits::kInches);
}

TEST_F(VLDScaleTest, NewScalesCopyTheDefaultScale) {
    // The default scale may still be cached from an earlier test in this process, so it is rebuilt
    // under the current locale first.
    reloadDefaultScale();
    Ref<VLDScale> defaults = defaultScale();
    EXPECT_EQ(defaults, defaultScale());
    EXPECT_TRUE(defaults->scalesMatch(*VLDScale::initDefaultDefault()));

    VLDScale scale;
    EXPECT_TRUE(scale.scalesMatch(*defaults));
    // The units are compared by object, as a shared one would let a change to one scale alter the
    // default.
    EXPECT_NE(scale.units().get(), defaults->units().get());

    useMetricLocale(true);
    reloadDefaultScale();
    EXPECT_NE(defaultScale(), defaults);
    EXPECT_EQ(VLDScale().units()->units(), VLDUnits::kCentimeters);
}

TEST_F(VLDScaleTest, DefaultScaleOverlaysTheStoredDefault) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    PlistValue stored = storedForm({{"ScaleUnits", "Feet"}, {"ScaleScale", "48"}, {"ScalePlusDown", "NO"}});
    defaults.registerDefaults({{std::string(kDefaultScaleKey), stored}});
    reloadDefaultScale();
    VLDScale scale;
    EXPECT_EQ(scale.units()->units(), VLDUnits::kFeet);
    EXPECT_EQ(scale.scaleScale(), 48);
    EXPECT_FALSE(scale.plusDown());
    EXPECT_TRUE(scale.plusToRight());

    // A stored factor that cannot be divided by leaves the factory's.
    stored.set("ScaleScale", PlistValue::string("0"));
    defaults.registerDefaults({{std::string(kDefaultScaleKey), stored}});
    reloadDefaultScale();
    EXPECT_EQ(defaultScale()->scaleScale(), 1);
    // Just the factor is passed over: the units are still feet, so 1 foot is 12 * 72 = 864 points
    // at factor 1.
    EXPECT_DOUBLE_EQ(VLDScale().nativeLengthFromScaleLength(1), 864);

    // Anything but a dictionary under the key is passed over.
    defaults.registerDefaults({{std::string(kDefaultScaleKey), PlistValue::string("1 : 20")}});
    reloadDefaultScale();
    EXPECT_TRUE(defaultScale()->scalesMatch(*VLDScale::initDefaultDefault()));
    // Registered defaults outlive the test, so the key is left with an empty dictionary, which
    // changes nothing in a factory scale.
    defaults.registerDefaults({{std::string(kDefaultScaleKey), PlistValue::dictionary()}});
}
