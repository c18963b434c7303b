/*
 * Exercises how gradient fills are written to property lists and read back, in both stored forms
 * selected by the reverse-compatible setting. Most tests build a mutable gradient, freeze it into
 * an immutable one, write a list under a chosen setting and then check either its keys or the
 * gradient read from it. The setting is shared state that the writer consults at the time of the
 * call, so a scope must be in place before a list is produced. Hand-made dictionaries cover older
 * keys, missing keys and malformed values, and the last tests cover cached lists, matching, the
 * archive store and the focus of radial bitmaps.
 */
#include "attributes/VLDGradientFill.h"

#include "attributes/VLDGradientTypes.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDGeometryPlists.h"

#include "platform/ArchiveStream.h"

#include "StoredFormScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kGradientFillPropertyListPi = std::numbers::pi;

// Takes the entries by value and moves them into the list value, so the brace-written dictionaries
// in the tests are not copied a second time here.
PlistValue gradientFillPropertyListDict(PlistDictionary entries) {
    return PlistValue::dictionary(std::move(entries));
}

PlistValue text(std::string_view s) {
    return PlistValue::string(s);
}

// A gradient of the type with every field away from its factory value.
Ref<const VLDGradientFill> busyGradient(std::int32_t type) {
    // Starts from the factory gradient converted to the type, which gives burst types their
    // standard shape before the setters below run. The setters are applied whether or not the type
    // uses the field, so tests can see which values the writer and reader drop.
    Ref<VLDMutableGradientFill> g = VLDMutableGradientFill::withGradientFill(VLDGradientFill(), type);
    g->setStartGradientColor(Color::calibratedRGB(0.2, 0.4, 0.6, 0.8));
    g->setEndGradientColor(Color::deviceCMYK(0.1, 0.2, 0.3, 0.4));
    // Both positions are exact binary fractions, so their text forms can be compared literally,
    // such as "0.25" for the first stop.
    g->setIntermediateColorsAndTransitions(
        {{Color::calibratedRGB(1, 0, 0), Color::deviceWhite(0.5)}, {0.25, 0.625}});
    g->setGradientAngle(kGradientFillPropertyListPi / 3);
    g->setSymmetryAngle(kGradientFillPropertyListPi / 4);
    g->setGradientRadius(35);
    g->setLevelsOfGradient(64);
    g->setOverlap(1.5);
    g->setGradientConvergence(kConvergenceCosine);
    g->setStartGradient(10);
    g->setFinishGradient(150);
    g->setOnScreenAdjust(false);
    // Burst data is set for burst types alone; RectBurst and OvalBurst keep the standard path they
    // got from the conversion, and Burst gets its own triangle below.
    if (isBurstGradientType(type))
        g->setBurstRect(Rect{{0.1, 0.2}, {0.3, 0.4}});
    if (type == kGradientBurst) {
        Ref<platform::BezierPath> triangle = platform::BezierPath::path();
        triangle->moveTo({-0.5, -0.5});
        triangle->lineTo({0.5, -0.5});
        triangle->lineTo({0, 0.5});
        triangle->closePath();
        g->setBurstPath(triangle);
    }
    // Hands back an immutable copy, so tests that share the result cannot change it through the
    // setters.
    return VLDGradientFill::withGradientFill(*g);
}

// Writes and rereads a busy gradient for each type number from 0 up to the type count, under both
// settings. The trace names the setting and type, since a bare failure in the loop would not tell
// which pair broke.
TEST(VLDGradientFillPropertyList, EveryTypeRoundTripsInBothForms) {
    for (int32_t setting : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
        StoredFormScope scope(setting);
        for (std::int32_t type = 0; type < kGradientTypeCount; ++type) {
            SCOPED_TRACE(::testing::Message() << "setting " << setting << " type " << type);
            Ref<const VLDGradientFill> original = busyGradient(type);
            // The list has to be written inside the scope, because the setting in force now
            // decides its keys.
            const PlistValue list = original->propertyListRepresentation();
            Ref<const VLDGradientFill> back = VLDGradientFill::withImmutablePropertyList(list);
            EXPECT_EQ(back->gradientFillType(), type);
            EXPECT_TRUE(original->targetMatches(*back));
            EXPECT_EQ(back->onScreenAdjust(), original->onScreenAdjust());
            // The radius was set to 35 on the source whatever its type, but a type that does not
            // use a radius must read back 0.
            EXPECT_NEAR(back->gradientRadius(), gradientTypeUsesRadius(type) ? 35 : 0, 1e-9);
            // Asserted rather than expected, because the next line indexes the second position and
            // would run past the end of a shorter list.
            ASSERT_EQ(back->intermediateTransitions().size(), 2u);
            EXPECT_NEAR(back->intermediateTransitions()[1], 0.625, 1e-9);
            // The immutable reader keeps the list it was given when it is in the current form.
            EXPECT_EQ(back->immutablePropertyList(), list);
            // The mutable reader is a separate entry point, so it gets the same list and must
            // reach the same value.
            Ref<VLDMutableGradientFill> twin = VLDMutableGradientFill::withImmutablePropertyList(list);
            EXPECT_TRUE(original->targetMatches(*twin));
        }
    }
}

// The normal form stores the angle in degrees turned the other way round, the compact form stores
// it directly. For a quarter turn that is 360 - 90 = 270 under GradientAngle and 90 under
// GradientAngleV5, and both must read back as pi / 2.
TEST(VLDGradientFillPropertyList, AngleKeysOfTheTwoForms) {
    Ref<VLDMutableGradientFill> shade =
        VLDMutableGradientFill::withGradientFill(VLDGradientFill(), kGradientShade);
    shade->setGradientAngle(kGradientFillPropertyListPi / 2);
    {
        StoredFormScope scope(kReverseCompatibleDefault);
        const PlistValue list = shade->propertyListRepresentation();
        EXPECT_EQ(list["GradientAngle"].stringValue(), "270");
        // The two keys exclude each other: with opposite directions of turn, a reader needs to
        // know from the key alone which way to take the number.
        EXPECT_TRUE(list["GradientAngleV5"].isNull());
        EXPECT_NEAR(VLDGradientFill::withImmutablePropertyList(list)->gradientAngle(), kGradientFillPropertyListPi / 2, 1e-12);
    }
    {
        StoredFormScope scope(kReverseCompatibleMobileFriendly);
        const PlistValue list = shade->propertyListRepresentation();
        EXPECT_EQ(list["GradientAngleV5"].stringValue(), "90");
        EXPECT_TRUE(list["GradientAngle"].isNull());
        EXPECT_NEAR(VLDGradientFill::withImmutablePropertyList(list)->gradientAngle(), kGradientFillPropertyListPi / 2, 1e-12);
        // Zero is the factory angle, so the compact form drops the key altogether. The check looks
        // for the key itself rather than for a null value.
        shade->setGradientAngle(0);
        EXPECT_FALSE(shade->propertyListRepresentation().asDictionary()->contains("GradientAngleV5"));
    }
    // In the normal form a zero angle is still written, and as "0" rather than as the full turn
    // that 360 - 0 would give.
    StoredFormScope scope(kReverseCompatibleDefault);
    EXPECT_EQ(shade->propertyListRepresentation()["GradientAngle"].stringValue(), "0");
}

// Pins the key names and text formats of the normal form, with RectBurst as the sample because it
// has a radius, a rectangle and a path to write.
TEST(VLDGradientFillPropertyList, KeysOfTheNormalForm) {
    StoredFormScope scope(kReverseCompatibleDefault);
    const PlistValue list = busyGradient(kGradientRectBurst)->propertyListRepresentation();
    // The type travels as a class name, not as a number; the reader picks the type from this text.
    EXPECT_EQ(list["GradientFillClass"].stringValue(), "VLDRectBurstGradientFill");
    EXPECT_EQ(list["OnScreenAdjust"].stringValue(), "NO");
    // The normal form keeps a colour as a dictionary under the RGB key. StartGradientColor must
    // stay absent, as the compact form uses that key for a colour in text form.
    EXPECT_TRUE(list["StartGradientRGB"].isDictionary());
    EXPECT_TRUE(list["StartGradientColor"].isNull());
    // Curve, start and finish sit together in a nested dictionary here, while the compact form
    // puts them at the top level.
    EXPECT_EQ(list["GradientGradientConvergence"]["GradientConvergence"].stringValue(), "Cosine");
    EXPECT_EQ(list["GradientGradientConvergence"]["FinishGradient"].stringValue(), "150");
    EXPECT_EQ(list["LevelsOfGradient"].stringValue(), "64");
    EXPECT_EQ(list["GradientOverlap"].stringValue(), "1.5");
    EXPECT_EQ(list["GradientRadius"].stringValue(), "35");
    EXPECT_EQ(list["BurstRect"].stringValue(), "{{0.1, 0.2}, {0.3, 0.4}}");
    // Written for every burst type, read back only for Burst.
    EXPECT_TRUE(list["BurstPath"].isArray());
    // Positions and colours are parallel arrays, so entry 0 of one belongs to entry 0 of the
    // other.
    EXPECT_EQ(list["IntermediateTransitions"].at(0).stringValue(), "0.25");
    EXPECT_TRUE(list["IntermediateColors"].at(0).isDictionary());
}

// Checks which keys the compact form omits, and how the ones it keeps differ in shape from the
// normal form.
TEST(VLDGradientFillPropertyList, TheCompactFormLeavesFactoryValuesOut) {
    StoredFormScope scope(kReverseCompatibleMobileFriendly);
    const PlistValue plain = VLDMutableGradientFill::withGradientFill(VLDGradientFill(), kGradientSpot)
                                 ->propertyListRepresentation();
    // Sorting makes the comparison independent of dictionary order. The two end colours are
    // written even though they still have their factory values; angle, levels, overlap and the
    // rest are left out.
    const std::vector<std::string> keys = plain.asDictionary()->sortedKeys();
    EXPECT_EQ(keys,
              (std::vector<std::string>{"EndGradientColor", "GradientFillClass", "StartGradientColor"}));
    EXPECT_TRUE(plain["StartGradientColor"].isString());

    const PlistValue busy = busyGradient(kGradientShade)->propertyListRepresentation();
    // The ramp settings are now direct entries of the list, and the nested dictionary of the
    // normal form must not appear beside them.
    EXPECT_EQ(busy["GradientConvergence"].stringValue(), "Cosine");
    EXPECT_EQ(busy["StartGradient"].stringValue(), "10");
    EXPECT_TRUE(busy["GradientGradientConvergence"].isNull());
    EXPECT_TRUE(busy["IntermediateColors"].at(0).isString());
    // A Burst's own shape travels as path data text.
    const PlistValue burst = busyGradient(kGradientBurst)->propertyListRepresentation();
    // The triangle from busyGradient, one move and two lines followed by the close, comes out as
    // absolute commands with the close written as a lower-case z.
    EXPECT_EQ(burst["BurstPathSVG"].stringValue(), "M-0.5,-0.5 L0.5,-0.5 L0,0.5 z");
    EXPECT_TRUE(burst["BurstPath"].isNull());
    // OvalBurst has a path as well, but its shape follows from the type, so the compact form does
    // not write it.
    EXPECT_TRUE(busyGradient(kGradientOvalBurst)->propertyListRepresentation()["BurstPathSVG"].isNull());
    // Bitmap types write no ramp settings in the compact form.
    const PlistValue bitmap = busyGradient(kGradientBitmapLinear)->propertyListRepresentation();
    EXPECT_TRUE(bitmap["LevelsOfGradient"].isNull());
    EXPECT_TRUE(bitmap["GradientConvergence"].isNull());
}

// Checks what the reader fills in for missing keys, and which keys from the other form or from
// archives it accepts.
TEST(VLDGradientFillPropertyList, ReaderDefaultsAndOlderKeys) {
    StoredFormScope scope(kReverseCompatibleDefault);
    Ref<const VLDGradientFill> spot = VLDGradientFill::withImmutablePropertyList(
        gradientFillPropertyListDict({{"GradientFillClass", text("VLDSpotGradientFill")}}));
    EXPECT_EQ(spot->gradientFillType(), kGradientSpot);
    EXPECT_TRUE(colorsAreEqual(spot->startGradientColor().get(), Color::black().get()));
    // A missing end colour reads as black, although the factory gradient ends in white. The
    // reader's defaults are therefore not simply the factory values.
    EXPECT_TRUE(colorsAreEqual(spot->endGradientColor().get(), Color::black().get()));
    EXPECT_EQ(spot->overlap(), 1);
    EXPECT_EQ(spot->levelsOfGradient(), 100);
    EXPECT_EQ(spot->gradientConvergence(), 0);
    EXPECT_EQ(spot->finishGradient(), 100);
    EXPECT_TRUE(spot->onScreenAdjust());
    // Repeats the check through the mutable reader, so the two cannot drift apart on the default
    // for levels.
    EXPECT_EQ(VLDMutableGradientFill::withImmutablePropertyList(
                  gradientFillPropertyListDict({{"GradientFillClass", text("VLDSpotGradientFill")}}))
                  ->levelsOfGradient(),
              100);

    // Top-level ramp keys of the compact form, and a RectBurst's stored path replaced by the square.
    Ref<const VLDGradientFill> burst = VLDGradientFill::withImmutablePropertyList(
        gradientFillPropertyListDict({{"GradientFillClass", text("VLDRectBurstGradientFill")},
              {"GradientConvergence", text("Sine(x*x)")},
              {"StartGradient", text("20")},
              {"BurstPath",
               bezierPathToPropertyList(*platform::BezierPath::pathWithOvalInRect({{0, 0}, {3, 1}}))}}));
    // The curve is stored by name, and the name in the list differs in spelling from the constant
    // it selects.
    EXPECT_EQ(burst->gradientConvergence(), kConvergenceSineSquare);
    EXPECT_EQ(burst->startGradient(), 20);
    // The list has no BurstRect, so the reader supplies the centred rectangle of half the width
    // and height: a margin of 0.25 on each side.
    EXPECT_EQ(burst->burstRect(), (Rect{{0.25, 0.25}, {0.5, 0.5}}));
    ASSERT_TRUE(burst->burstPath());
    // The dictionary held an oval, yet the element count is that of the standard RectBurst path,
    // which shows that the stored path was not used.
    EXPECT_EQ(burst->burstPath()->elementCount(), standardBurstPath(kGradientRectBurst)->elementCount());

    // An archived colour written by our own stream is read; one we cannot decode reads as black.
    platform::PlistData archived;
    // Asserted because the bytes go into the list below; without them the colour checks would say
    // nothing about the reader.
    ASSERT_TRUE(platform::archivedDataWithObject(Color::calibratedRGB(0, 1, 0).get(), &archived, nullptr));
    Ref<const VLDGradientFill> old = VLDGradientFill::withImmutablePropertyList(
        gradientFillPropertyListDict({{"GradientFillClass", text("VLDVerticalGradientFill")},
              {"StartGradientColor", PlistValue::data(archived)},
              {"EndGradientColor", PlistValue::data(std::string_view("\x04\x0bstreamtyped"))}}));
    EXPECT_NEAR(old->startGradientColor()->greenComponent(), 1, 1e-9);
    EXPECT_TRUE(colorsAreEqual(old->endGradientColor().get(), Color::black().get()));
}

// Feeds malformed lists to both readers. A bad value must end in a usable gradient with a defined
// fallback, not in a failure.
TEST(VLDGradientFillPropertyList, BadInput) {
    // The checks are lambdas without captures, which lets them be stored as plain function
    // pointers. They take the immutable base type, so one check serves the results of both
    // readers.
    struct Case {
        const char* name;
        PlistValue list;
        void (*check)(const VLDGradientFill&);
    };
    const Case cases[] = {
        {"not a dictionary", text("VLDSpotGradientFill"),
         [](const VLDGradientFill& g) { EXPECT_EQ(g.gradientFillType(), 0); }},
        {"unknown class", gradientFillPropertyListDict({{"GradientFillClass", text("NSObject")}}),
         [](const VLDGradientFill& g) { EXPECT_EQ(g.gradientFillType(), 0); }},
        {"on-screen flag in lower case",
         gradientFillPropertyListDict({{"GradientFillClass", text("VLDShadeGradientFill")}, {"OnScreenAdjust", text("yes")}}),
         [](const VLDGradientFill& g) { EXPECT_FALSE(g.onScreenAdjust()); }},
        {"levels zero",
         gradientFillPropertyListDict({{"GradientFillClass", text("VLDShadeGradientFill")}, {"LevelsOfGradient", text("0")}}),
         [](const VLDGradientFill& g) {
             // Zero is raised to 3, the same minimum that the setter applies to small counts.
             EXPECT_EQ(g.levelsOfGradient(), 3);
             // The line width shrinks as levels grow, so a count of zero reaching that calculation
             // could give an infinite width.
             EXPECT_TRUE(std::isfinite(g.gradientLineWidthForDimension(100)));
         }},
        {"levels huge",
         gradientFillPropertyListDict({{"GradientFillClass", text("VLDShadeGradientFill")},
               {"LevelsOfGradient", text("99999999999999")}}),
         [](const VLDGradientFill& g) { EXPECT_EQ(g.levelsOfGradient(), VLDGradientFill::kMaxLevels); }},
        {"numbers that are not numbers",
         gradientFillPropertyListDict({{"GradientFillClass", text("VLDSpotGradientFill")},
               {"GradientRadius", text("abc")},
               {"GradientOverlap", text("")}}),
         [](const VLDGradientFill& g) {
             // Text that cannot be parsed as a number, such as "abc", counts as 0 for the radius.
             EXPECT_EQ(g.gradientRadius(), 0);
             EXPECT_EQ(g.overlap(), 0);
         }},
        {"unreadable colours",
         gradientFillPropertyListDict({{"StartGradientColor", text("hsv 1 2 3")}, {"EndGradientRGB", text("red")}}),
         [](const VLDGradientFill& g) {
             // Both colour keys are tried, one with an unknown colour model and one with text
             // where the normal form has a dictionary. Each ends as black, even for the end colour
             // whose factory value is white.
             EXPECT_TRUE(colorsAreEqual(g.startGradientColor().get(), Color::black().get()));
             EXPECT_TRUE(colorsAreEqual(g.endGradientColor().get(), Color::black().get()));
         }},
        {"too many stops",
         gradientFillPropertyListDict({{"IntermediateColors", PlistValue::array(platform::PlistArray(5000, text("rgb 1 0 0 1")))},
               {"IntermediateTransitions", PlistValue::array(platform::PlistArray(5000, text("0.5")))}}),
         [](const VLDGradientFill& g) {
             // Both arrays have 5000 entries and are cut to the same limit, which keeps colours
             // and positions paired.
             EXPECT_EQ(g.intermediateColors().size(), VLDGradientFill::kMaxIntermediateStops);
             EXPECT_EQ(g.intermediateTransitions().size(), VLDGradientFill::kMaxIntermediateStops);
         }},
        {"fewer positions than colours",
         gradientFillPropertyListDict({{"GradientFillClass", text("VLDVerticalGradientFill")},
               {"StartGradientColor", text("rgb 0 0 0 1")},
               {"EndGradientColor", text("rgb 1 1 1 1")},
               {"IntermediateColors", PlistValue::array({text("rgb 1 0 0 1"), text("rgb 0 1 0 1")})},
               {"IntermediateTransitions", PlistValue::array({text("0.5")})}}),
         [](const VLDGradientFill& g) {
             // With two colours and one position, the ramp runs straight from black to white,
             // giving green 0.5 halfway. Had the red stop at 0.5 been used, green would be 0
             // there.
             EXPECT_NEAR(g.colorForPercent(0.5)->greenComponent(), 0.5, 1e-9);
             double before, after;
             // Stop 1 has a colour but no position, so its transition reads as 0 instead of going
             // past the end of the array.
             EXPECT_EQ(g.transitionsAtIndex(1, &before, &after), 0);
             // The bitmap stops keep what can be paired: the start colour, the one stop with a
             // position, and the end colour.
             EXPECT_EQ(g.bitmapGradientStops().colors.size(), 3u);
         }},
        {"burst path of the wrong kind",
         gradientFillPropertyListDict({{"GradientFillClass", text("VLDBurstGradientFill")},
               {"BurstPath", text("M 0 0 L 1 1")},
               {"BurstRect", PlistValue::integer(7)}}),
         [](const VLDGradientFill& g) {
             // An integer where rectangle text belongs is treated like a missing rectangle and
             // gives the centred default.
             EXPECT_EQ(g.burstRect(), (Rect{{0.25, 0.25}, {0.5, 0.5}}));
         }},
        {"burst path data that stops making sense",
         gradientFillPropertyListDict({{"GradientFillClass", text("VLDBurstGradientFill")},
               {"BurstPathSVG", text("M 0 0 L 1 0 L 1 Q")}}),
         [](const VLDGradientFill& g) {
             ASSERT_TRUE(g.burstPath());
             // Reading keeps the elements parsed so far: the move and the first line count, while
             // the second line lacks its y value and ends the path.
             EXPECT_EQ(g.burstPath()->elementCount(), 2);
         }},
        {"convergence dictionary of the wrong kind",
         gradientFillPropertyListDict({{"GradientFillClass", text("VLDShadeGradientFill")},
               {"GradientGradientConvergence", text("3")},
               {"GradientConvergence", text("Cubic")}}),
         [](const VLDGradientFill& g) { EXPECT_EQ(g.gradientConvergence(), kConvergenceCubic); }},
        {"function of an unknown class",
         gradientFillPropertyListDict({{"FunctionPDFShade", gradientFillPropertyListDict({{"PDFFunctionClass", text("NSObject")}})}}),
         [](const VLDGradientFill& g) { EXPECT_FALSE(g.pdfFunction()); }},
    };
    // Each row runs against the immutable and then the mutable reader, under a trace carrying the
    // row's name. The temporary gradient lives until the end of the full statement, so the
    // reference given to the check stays valid throughout.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(*VLDGradientFill::withImmutablePropertyList(c.list));
        c.check(*VLDMutableGradientFill::withImmutablePropertyList(c.list));
    }
}

// The gradient keeps its list between calls, so a change of the setting has to make it produce a
// new one in the other form.
TEST(VLDGradientFillPropertyList, CacheFollowsTheStoredFormSetting) {
    StoredFormScope scope(kReverseCompatibleDefault);
    Ref<const VLDGradientFill> g = busyGradient(kGradientSpot);
    // This first call fills the cache in the normal form, which the next two lines must then not
    // get back.
    EXPECT_TRUE(g->immutablePropertyList()["StartGradientRGB"].isDictionary());
    setReverseCompatible(kReverseCompatibleMobileFriendly);
    EXPECT_TRUE(g->immutablePropertyList()["StartGradientColor"].isString());
    // A normal-form list read while the compact form is asked for is not kept.
    setReverseCompatible(kReverseCompatibleDefault);
    const PlistValue normal = g->propertyListRepresentation();
    setReverseCompatible(kReverseCompatibleMobileFriendly);
    Ref<const VLDGradientFill> read = VLDGradientFill::withImmutablePropertyList(normal);
    // The normal list has its start colour under StartGradientRGB, so finding StartGradientColor
    // proves the list was written anew and is not the one that was read.
    EXPECT_FALSE(read->immutablePropertyList()["StartGradientColor"].isNull());
}

// Covers the list that stands for no gradient, and the comparison of two lists that disregards
// colours.
TEST(VLDGradientFillPropertyList, NullListAndMatchingApartFromColours) {
    PlistDictionary null;
    VLDGradientFill::fillNullGradientPropertyList(&null);
    // The list holds nothing but the class name of the base gradient, which is how type 0 is
    // stored.
    EXPECT_EQ(null.size(), 1u);
    EXPECT_EQ(null.value("GradientFillClass").stringValue(), "VLDGradientFill");

    StoredFormScope scope(kReverseCompatibleDefault);
    Ref<VLDMutableGradientFill> a = VLDMutableGradientFill::withGradientFill(*busyGradient(kGradientConical));
    Ref<VLDMutableGradientFill> b = VLDMutableGradientFill::withGradientFill(*a);
    b->setStartGradientColor(Color::calibratedRGB(0, 1, 0));
    // The comparison disregards the number of levels as well as the colours: 64 against 9 must
    // still match.
    b->setLevelsOfGradient(9);
    EXPECT_TRUE(VLDGradientFill::gradientPlistsMatchApartFromColors(a->propertyListRepresentation(),
                                                                    b->propertyListRepresentation()));
    // The angle does count. The gradient had pi / 3, about 1.047, so 1 is a clearly different
    // value.
    b->setGradientAngle(1);
    EXPECT_FALSE(VLDGradientFill::gradientPlistsMatchApartFromColors(a->propertyListRepresentation(),
                                                                     b->propertyListRepresentation()));
    // Without a radius on both sides, or in the compact form, lists never match.
    a->setGradientRadius(0);
    // The same gradient is on both sides, so the mismatch can come only from the missing radius
    // and not from a difference between the lists.
    EXPECT_FALSE(VLDGradientFill::gradientPlistsMatchApartFromColors(a->propertyListRepresentation(),
                                                                     a->propertyListRepresentation()));
    setReverseCompatible(kReverseCompatibleMobileFriendly);
    const PlistValue compact = busyGradient(kGradientConical)->propertyListRepresentation();
    EXPECT_FALSE(VLDGradientFill::gradientPlistsMatchApartFromColors(compact, compact));
}

// Checks that the store gives equal gradients one shared entry, and that the entry survives
// writing and rereading the store.
TEST(VLDGradientFillPropertyList, ArchiveStoreKeepsEqualGradientsOnce) {
    StoredFormScope scope(kReverseCompatibleDefault);
    VLDArchiveStore store;
    Ref<const VLDGradientFill> first = busyGradient(kGradientSpot);
    // A separate object with equal contents, so the shared index below must come from matching
    // values and not from comparing pointers.
    Ref<const VLDGradientFill> equal = VLDGradientFill::withGradientFill(*busyGradient(kGradientSpot));
    Ref<const VLDGradientFill> other = busyGradient(kGradientShade);
    const PlistValue i1 = first->propertyListRepresentationWithArchiveStore(&store);
    const PlistValue i2 = equal->propertyListRepresentationWithArchiveStore(&store);
    const PlistValue i3 = other->propertyListRepresentationWithArchiveStore(&store);
    // What comes back is a string index into the store rather than the gradient's own list; the
    // index is needed again for the lookups below.
    ASSERT_TRUE(i1.isString());
    EXPECT_EQ(i1, i2);
    EXPECT_NE(i1, i3);

    VLDArchiveStore reread;
    reread.loadPropertyListRepresentation(store.propertyListRepresentation());
    Ref<const VLDGradientFill> back =
        platform::refCast<const VLDGradientFill>(reread.objectWithClass("VLDGradientFill", i1));
    ASSERT_TRUE(back);
    EXPECT_TRUE(first->targetMatches(*back));
    // Compares pointers: asking twice for the same entry must return the one object already built,
    // not a second equal copy.
    EXPECT_EQ(reread.objectWithClass("VLDGradientFill", i2).get(), back.get());
}

} // namespace

TEST(VLDGradientFillPropertyList, ABitmapRadialFocusIsKeptWhereItIsOffTheCentreOnly) {
    // Builds an immutable radial bitmap that differs from the busy gradient by its focus alone.
    // The focus is set on a mutable copy because the shared result of busyGradient has no setters.
    const auto radial = [](platform::Point focus) {
        Ref<VLDMutableGradientFill> g = VLDMutableGradientFill::withGradientFill(*busyGradient(kGradientBitmapRadial));
        g->setGradientFocus(focus);
        return VLDGradientFill::withGradientFill(*g);
    };
    for (int32_t setting : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
        StoredFormScope scope(setting);
        const PlistValue list = radial({0.25, -0.5})->propertyListRepresentation();
        EXPECT_EQ(list["GradientFocus"].stringValue(), "{0.25, -0.5}") << setting;
        const Ref<const VLDGradientFill> back = VLDGradientFill::withImmutablePropertyList(list);
        EXPECT_EQ(back->gradientFocus(), (platform::Point{0.25, -0.5})) << setting;
        EXPECT_TRUE(radial({0.25, -0.5})->targetMatches(*back));
        // The focus takes part in matching, so a store cannot merge an off-centre gradient with a
        // centred one.
        EXPECT_FALSE(radial({0, 0})->targetMatches(*back));
        // A centred gradient writes what it always wrote, and such a list reads as centred.
        const PlistValue centred = radial({0, 0})->propertyListRepresentation();
        EXPECT_FALSE(centred.asDictionary()->contains("GradientFocus")) << setting;
        EXPECT_EQ(VLDGradientFill::withImmutablePropertyList(centred)->gradientFocus(), (platform::Point{0, 0}));
    }
    // A focus on or beyond the rim is moved just inside it; other types have none.
    const auto read = [](const char* type, const char* focus) {
        // The lambda returns the point by value, so it outlives the temporary gradient it is read
        // from.
        return VLDGradientFill::withImmutablePropertyList(
                   gradientFillPropertyListDict({{"GradientFillClass", text(type)}, {"GradientFocus", text(focus)}}))
            ->gradientFocus();
    };
    // Kept as a string object, so that c_str() gives terminated text that stays alive during the
    // calls.
    const std::string radialClass(*gradientClassNameForType(kGradientBitmapRadial));
    const platform::Point far = read(radialClass.c_str(), "{3, 4}");
    // The point (3, 4) lies 5 from the centre, well beyond the rim at 1. Its length must drop
    // below 1, while the ratio 4 / 3 shows that its direction is kept.
    EXPECT_LT(std::hypot(far.x, far.y), 1);
    EXPECT_NEAR(far.y / far.x, 4.0 / 3, 1e-9);
    const std::string spotClass(*gradientClassNameForType(kGradientSpot));
    // This focus lies inside the rim and would be valid for a radial bitmap, so the zero result
    // comes from the type and not from clamping.
    EXPECT_EQ(read(spotClass.c_str(), "{0.5, 0}"), (platform::Point{0, 0}));
}
