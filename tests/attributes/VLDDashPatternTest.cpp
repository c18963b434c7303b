#include "attributes/VLDDashPattern.h"

#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorSpaces.h"

#include "platform/Color.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

PlistValue str(std::string_view text) {
    return PlistValue::string(text);
}

Ref<const VLDDashPattern> pattern(std::vector<double> lengths, double phase = 0,
                                  std::optional<std::string> name = std::nullopt) {
    const Ref<VLDMutableDashPattern> made = platform::make<VLDMutableDashPattern>();
    made->setDash(true);
    made->setPatternDash(std::move(lengths));
    made->setPhaseDash(phase);
    made->setNameDash(std::move(name));
    return VLDDashPattern::withDashPattern(*made);
}

TEST(VLDDashPattern, FactoryPatternIsOff) {
    const VLDDashPattern& factory = *VLDDashPattern::sharedDefaultDefault();
    EXPECT_FALSE(factory.dash());
    EXPECT_EQ(factory.countDash(), 0);
    EXPECT_EQ(factory.immutablePropertyList(), PlistValue::dictionary({{"DashOn", str("NO")}}));
}

TEST(VLDDashPattern, CurrentFormRoundTrip) {
    const Ref<VLDMutableDashPattern> made =
        VLDMutableDashPattern::withDashPattern(*pattern({6, 3}, 0.5, "Long"));
    made->setUseColorSpaceDash(true);
    made->setColorSpaceDash(Color::calibratedRGB(0, 0, 1, 0.5));
    const Ref<const VLDDashPattern> value = VLDDashPattern::withDashPattern(*made);
    const PlistValue list = value->propertyListRepresentation();
    EXPECT_EQ(list["DashSequence"], PlistValue::array(PlistArray{str("6"), str("3")}));
    EXPECT_EQ(list["DashPhaseFraction"], str("0.5"));
    EXPECT_EQ(list["UseColorSpace"], str("YES"));
    EXPECT_TRUE(list["ColorSpace"].isString());
    EXPECT_EQ(list["DashName"], str("Long"));

    const Ref<const VLDDashPattern> back = VLDDashPattern::withImmutablePropertyList(list);
    EXPECT_TRUE(value->targetMatches(*back));
    EXPECT_EQ(back->immutablePropertyList(), list);

    // Dashing on without lengths: nothing but the flag and the (empty) sequence is read.
    const Ref<const VLDDashPattern> empty = VLDDashPattern::withImmutablePropertyList(
        PlistValue::dictionary({{"DashOn", str("YES")}, {"DashSequence", PlistValue::array()}}));
    EXPECT_TRUE(empty->dash());
    EXPECT_EQ(empty->countDash(), 0);
    // A second colour switched on without one of its own paints the fallback grey.
    const Ref<const VLDDashPattern> grey = VLDDashPattern::withImmutablePropertyList(
        PlistValue::dictionary({{"DashOn", str("YES")},
                                {"DashSequence", PlistValue::array(PlistArray{str("1")})},
                                {"UseColorSpace", str("YES")}}));
    EXPECT_TRUE(colorsAreEqual(grey->colorSpaceDash().get(), VLDDashPattern::fallbackSecondColor().get()));
}

TEST(VLDDashPattern, OlderFormIsReadAndRewritten) {
    const PlistValue older = PlistValue::dictionary({{"DashOn", str("YES")},
                                                     {"DashLength", str("10")},
                                                     {"DashSpace", str("5")},
                                                     {"DashPhase", str("50")}});
    const Ref<const VLDDashPattern> read = VLDDashPattern::withImmutablePropertyList(older);
    EXPECT_EQ(read->patternDash(), (std::vector<double>{10, 5}));
    EXPECT_NEAR(read->phaseDash(), 1.0 / 3, 1e-12);
    EXPECT_TRUE(read->immutablePropertyList()["DashSequence"].isArray());

    PlistDictionary dotted = *older.asDictionary();
    dotted.set("DashDotOn", str("YES"));
    EXPECT_EQ(VLDDashPattern::withImmutablePropertyList(PlistValue::dictionary(dotted))->countDash(), 2);
    dotted.set("DotLength", str("1"));
    EXPECT_EQ(VLDDashPattern::withImmutablePropertyList(PlistValue::dictionary(dotted))->patternDash(),
              (std::vector<double>{10, 5, 1, 5}));
}

TEST(VLDDashPattern, HashAndMatching) {
    EXPECT_EQ(pattern({10, 2, 2}, 0.1, "Dash Dot")->hashIndex(), 15u);
    EXPECT_EQ(pattern({2, 10, 2})->hashIndex(), 2u);
    EXPECT_TRUE(pattern({6, 3, 1})->targetMatches(*pattern({6, 3, 1.004})));
    EXPECT_FALSE(pattern({6, 3, 1})->targetMatches(*pattern({6, 3, 1.1})));
    // Recognising a shown pattern ignores the name and allows more length difference.
    EXPECT_TRUE(pattern({6, 3}, 0, "Long")->matchesPattern(*pattern({6.008, 3}), true));
    EXPECT_FALSE(pattern({6, 3}, 0.2)->matchesPattern(*pattern({6, 3}), true));
    EXPECT_TRUE(pattern({6, 3}, 0.2)->matchesPattern(*pattern({6, 3}), false));
}

TEST(VLDDashPattern, ScaleKeepsThePhaseFraction) {
    const Ref<VLDMutableDashPattern> scaled = VLDMutableDashPattern::withDashPattern(*pattern({6, 3}, 0.5));
    scaled->applyScale(2);
    EXPECT_EQ(scaled->patternDash(), (std::vector<double>{12, 6}));
    EXPECT_DOUBLE_EQ(scaled->phaseDash(), 0.5);
}

TEST(VLDDashPattern, LengthsReadFromFilesAreBounded) {
    PlistArray lengths(5000, str("2"));
    const Ref<const VLDDashPattern> read = VLDDashPattern::withImmutablePropertyList(PlistValue::dictionary(
        {{"DashOn", str("YES")}, {"DashSequence", PlistValue::array(std::move(lengths))}}));
    EXPECT_EQ(static_cast<std::size_t>(read->countDash()), VLDDashPattern::kMaxDashLengths);
}

} // namespace
