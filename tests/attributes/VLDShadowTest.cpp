/*
 * Checks a drop shadow value in two variants: an immutable one that can keep its stored list as a
 * cache, and a mutable twin with setters. Most tests build a shadow from a property list, often
 * the one from richList, then compare its fields, its rewritten list, or its answer to a matching
 * question. The stored form depends on a process setting, so tests that look at exact keys choose
 * the setting before they write. Other tests carry shadows through an archive store, a platform
 * shadow, an affine transform, bitmap scaling and a change of colour space. Expected numbers are
 * mostly written out beside the inputs in tables of cases, and the case name is printed on
 * failure.
 */
#include "attributes/VLDShadow.h"

#include "attributes/VLDAttributeValueTemplates.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDMatchStore.h"

#include "platform/Color.h"
#include "platform/Shadow.h"

#include "StoredFormScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using platform::AffineTransformStruct;
using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// Numbers and flags are written as text in the stored form, such as "6" and "YES", so expected
// lists have to hold strings as well. A list that held a real 6 would not show the same form.
PlistValue shadowStr(std::string_view text) {
    return PlistValue::string(text);
}

// Every field away from its factory and zero values: a vector shadow, on, with its matrix on.
PlistDictionary richList() {
    // Many tests change one key of this list and leave the rest, so a new value here shifts their
    // expectations: the tolerance cases are written around the angle 300, the drop 7 and the
    // matrix 1 0.5 0 1 3 -2. The blur of 2.5 is stored although the method is vector, which lets
    // tests show that it is kept but not compared.
    return {
        {"ShadowMethod", shadowStr("Vector")},
        {"ShadowOn", shadowStr("YES")},
        {"ShadowAffineMatrixOn", shadowStr("YES")},
        {"ShadowPivotRadiusFraction", shadowStr("0.3")},
        {"ShadowPivotAngle", shadowStr("45")},
        {"ShadowLinewidthOverlap", shadowStr("1.5")},
        {"ShadowColor", colorToPropertyList(Color::calibratedRGB(0.1, 0.2, 0.7, 0.5).get())},
        {"ShadowTransform", transformToPropertyList({1, 0.5, 0, 1, 3, -2})},
        {"ShadowBlurRadius", shadowStr("2.5")},
        {"ShadowHeight", shadowStr("7")},
        {"ShadowAngle", shadowStr("300")},
        {"BloomFraction", shadowStr("1.2")},
        {"EdgeFraction", shadowStr("0.6")},
    };
}

// The list is taken by value and moved into the property value, so callers that pass a named list
// keep their own and can go on changing it.
Ref<const VLDShadow> shadowFrom(PlistDictionary list) {
    return VLDShadow::withImmutablePropertyList(PlistValue::dictionary(std::move(list)));
}

// Every stored field of a and b equal (reals to the archive precision).
void expectSameShadow(const VLDShadow& a, const VLDShadow& b, const std::string& row) {
    EXPECT_EQ(a.shadowOn(), b.shadowOn()) << row;
    EXPECT_EQ(a.shadowMethod(), b.shadowMethod()) << row;
    EXPECT_TRUE(colorsAreEqual(a.shadowColor().get(), b.shadowColor().get())) << row;
    EXPECT_EQ(a.shadowAffineMatrixOn(), b.shadowAffineMatrixOn()) << row;
    EXPECT_TRUE(transformsAreEqual(a.shadowTransformStruct(), b.shadowTransformStruct())) << row;
    // The reals are gathered in pairs so that one loop can compare them with a tolerance. The
    // order of the rows fixes the field number printed on failure, counted from 0: blur is 0, drop
    // 1, angle 2.
    const std::pair<double, double> reals[] = {
        {a.shadowBlurRadius(), b.shadowBlurRadius()},
        {a.shadowDrop(), b.shadowDrop()},
        {a.shadowAngleDegrees(), b.shadowAngleDegrees()},
        {a.bloomFraction(), b.bloomFraction()},
        {a.edgeFraction(), b.edgeFraction()},
        {a.shadowPivotRadiusFraction(), b.shadowPivotRadiusFraction()},
        {a.shadowPivotAngleDegrees(), b.shadowPivotAngleDegrees()},
        {a.shadowLinewidthOverlap(), b.shadowLinewidthOverlap()},
    };
    // x and y are bound by reference, so the address of x lies inside the array. A pair is two
    // doubles wide, which is why the distance is halved: for bloomFraction x is 6 doubles from the
    // start, giving field 3. Binding by value would break this number.
    for (const auto& [x, y] : reals)
        EXPECT_NEAR(x, y, 1e-9) << row << " field " << (&x - &reals[0].first) / 2;
}

// The reals are compared exactly here, unlike in expectSameShadow, because factory values and
// their copies involve no text or arithmetic. The default-built matrix struct stands for the
// identity.
void expectFactoryValues(const VLDShadow& s, const std::string& row) {
    EXPECT_FALSE(s.shadowOn()) << row;
    EXPECT_EQ(s.shadowMethod(), kShadowMethodBitmap) << row;
    EXPECT_TRUE(colorsAreEqual(s.shadowColor().get(), Color::calibratedRGB(0.4, 0.4, 0.4).get())) << row;
    EXPECT_EQ(s.shadowBlurRadius(), 6.0) << row;
    EXPECT_EQ(s.shadowDrop(), 12.0) << row;
    EXPECT_EQ(s.shadowAngleDegrees(), 270.0) << row;
    EXPECT_EQ(s.bloomFraction(), 1.1) << row;
    EXPECT_EQ(s.edgeFraction(), 0.85) << row;
    EXPECT_FALSE(s.shadowAffineMatrixOn()) << row;
    EXPECT_EQ(s.shadowPivotAngleDegrees(), 225.0) << row;
    EXPECT_EQ(s.shadowPivotRadiusFraction(), 0.1) << row;
    EXPECT_EQ(s.shadowLinewidthOverlap(), 1.0) << row;
    EXPECT_EQ(s.shadowTransformStruct(), AffineTransformStruct{}) << row;
}

// A value of another class that the store might be asked about.
class OtherValue : public VLDArchiveHash {
public:
    std::string_view className() const override { return "VLDShadow"; }
    bool targetMatches(const VLDArchiveHash&) const override { return true; }
    unsigned hashIndex() const override { return 2; }
};

} // namespace

TEST(VLDShadow, FactoryDefaultCarriesItsOwnList) {
    const Ref<const VLDShadow>& shared = VLDShadow::sharedDefaultDefault();
    ASSERT_TRUE(shared);
    // Pointers are compared, not contents: both calls have to return the one shared object.
    EXPECT_EQ(shared.get(), VLDShadow::sharedDefaultDefault().get());
    expectFactoryValues(*shared, "shared default");
    expectFactoryValues(*platform::make<VLDShadow>(), "plain");
    expectFactoryValues(*VLDShadow::withShadow(*shared), "immutable copy");
    expectFactoryValues(*VLDMutableShadow::withShadow(*shared), "mutable copy");
    EXPECT_TRUE(shared->hasImmutablePropertyList());
    // The list kept by the shared default has to equal what a newly made shadow writes under the
    // setting now in force, so the factory values and their stored list can't drift apart.
    EXPECT_EQ(shared->immutablePropertyList(), platform::make<VLDShadow>()->propertyListRepresentation());
    // The immutable copy takes over the cache, the twin never keeps one.
    EXPECT_TRUE(VLDShadow::withShadow(*shared)->hasImmutablePropertyList());
    // A mutable shadow can change after it is copied, so a list taken over from the source could
    // go stale.
    EXPECT_FALSE(VLDMutableShadow::withShadow(*shared)->hasImmutablePropertyList());
}

TEST(VLDShadow, WritesTheFormOfTheSetting) {
    const Ref<const VLDShadow> factory = platform::make<VLDShadow>();
    {
        // The inner block ends this scope object before the one for the second setting is made, so
        // the two settings are not nested.
        StoredFormScope form(kReverseCompatibleDefault);
        // The whole list is compared, so an extra key fails as surely as a missing one. There is
        // no "ShadowTransform" because the factory matrix is the identity, which is not written.
        // "ShadowUseImage" says the same as the method in an older key: YES for a bitmap, NO for a
        // vector shadow.
        const PlistValue expected = PlistValue::dictionary(PlistDictionary{
            {"ShadowMethod", shadowStr("Bitmap")},
            {"ShadowUseImage", shadowStr("YES")},
            {"ShadowPivotRadiusFraction", shadowStr("0.1")},
            {"ShadowPivotAngle", shadowStr("225")},
            {"ShadowLinewidthOverlap", shadowStr("1")},
            {"ShadowOn", shadowStr("NO")},
            {"ShadowAffineMatrixOn", shadowStr("NO")},
            {"ShadowColor", colorToPropertyList(VLDShadow::defaultShadowColor().get())},
            {"ShadowBlurRadius", shadowStr("6")},
            {"ShadowHeight", shadowStr("12")},
            {"ShadowAngle", shadowStr("270")},
            {"BloomFraction", shadowStr("1.1")},
            {"EdgeFraction", shadowStr("0.85")},
        });
        EXPECT_EQ(factory->propertyListRepresentation(), expected);
        const PlistValue rich = shadowFrom(richList())->propertyListRepresentation();
        EXPECT_EQ(rich["ShadowUseImage"], shadowStr("NO"));
        EXPECT_EQ(rich["ShadowAffineMatrixOn"], shadowStr("YES"));
        EXPECT_TRUE(rich["ShadowTransform"].isDictionary());
    }
    StoredFormScope form(kReverseCompatibleMobileFriendly);
    // In this form the colour moves to a key of its own as text, the matrix becomes text under its
    // usual key, and the flag that only repeats the method is dropped.
    const PlistValue compact = shadowFrom(richList())->propertyListRepresentation();
    EXPECT_TRUE(compact["ShadowColorString"].isString());
    EXPECT_TRUE(compact["ShadowColor"].isNull());
    EXPECT_TRUE(compact["ShadowUseImage"].isNull());
    EXPECT_EQ(compact["ShadowTransform"], shadowStr("matrix 1 0.5 0 1 3 -2"));
}

TEST(VLDShadow, StoredFormReadsBackInBothSettings) {
    // The third value combines a bitmap method with a matrix that is switched on, a pair that the
    // stored form does not carry through unchanged.
    PlistDictionary bitmapMatrix = richList();
    bitmapMatrix.set("ShadowMethod", shadowStr("Bitmap"));
    const Ref<const VLDShadow> values[] = {platform::make<VLDShadow>(), shadowFrom(richList()),
                                           shadowFrom(bitmapMatrix)};
    for (int32_t setting : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
        // The scope covers writing, reading and the later request for the list. The last
        // comparison of the loop needs that, because a list kept under one setting is rebuilt when
        // it is asked for under another.
        StoredFormScope form(setting);
        for (const Ref<const VLDShadow>& value : values) {
            const std::string row =
                "setting " + std::to_string(setting) + " value " + std::to_string(&value - values);
            const PlistValue list = value->propertyListRepresentation();
            const Ref<const VLDShadow> back = VLDShadow::withImmutablePropertyList(list);
            if (value == values[2]) {
                // The matrix of a bitmap shadow is never applied: it reads back off, but is kept.
                EXPECT_EQ(list["ShadowAffineMatrixOn"], shadowStr("NO")) << row;
                EXPECT_FALSE(back->shadowAffineMatrixOn()) << row;
                EXPECT_TRUE(transformsAreEqual(back->shadowTransformStruct(), {1, 0.5, 0, 1, 3, -2})) << row;
                // The full comparison would demand that the matrix flag survives the trip, which
                // is not expected for this value.
                continue;
            }
            expectSameShadow(*back, *value, row);
            EXPECT_TRUE(value->targetMatches(*back)) << row;
            // This holds in the compact form too, where the reader rebuilds the list instead of
            // keeping the one it was given: the rebuilt list has to come out equal.
            EXPECT_EQ(back->immutablePropertyList(), list) << row;
        }
    }
}

// Keys that are missing from the list do not take the factory values in this reader. An empty list
// gives a vector shadow with a drop of 0, where the factory shadow is a bitmap with a drop of 12.
TEST(VLDShadow, ReaderStartsFromZeroValues) {
    // The fields after the list are the expected results; a case that leaves one at its fallback
    // still has to name it.
    struct Case {
        const char* name;
        PlistDictionary list;
        std::int32_t method;
        bool on;
        Ref<const Color> color;
        AffineTransformStruct transform;
    };
    // The colour has no zero value: when neither colour key can be read, the reader falls back to
    // this grey, while the numbers fall back to 0.
    const Ref<const Color> grey = VLDShadow::defaultShadowColor();
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    const Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    const AffineTransformStruct identity;
    // The table also fixes which key wins. "ShadowMethod" beats "ShadowUseImage", and a colour
    // dictionary beats the colour text unless the dictionary can't be read, in which case "rgb 0 0
    // 1 1" gives opaque blue. Flags are on only for the exact string "YES": "yes" and the integer
    // 1 both read as off.
    const Case cases[] = {
        {"only on", {{"ShadowOn", shadowStr("YES")}}, kShadowMethodVector, true, grey, identity},
        {"empty", {}, kShadowMethodVector, false, grey, identity},
        {"use image", {{"ShadowUseImage", shadowStr("YES")}}, kShadowMethodBitmap, false, grey, identity},
        {"method wins over use image",
         {{"ShadowMethod", shadowStr("Vector")}, {"ShadowUseImage", shadowStr("YES")}},
         kShadowMethodVector,
         false,
         grey,
         identity},
        {"unknown method", {{"ShadowMethod", shadowStr("Blur")}}, kShadowMethodVector, false, grey, identity},
        {"method not a string",
         {{"ShadowMethod", PlistValue::integer(1022)}},
         kShadowMethodVector,
         false,
         grey,
         identity},
        {"dictionary colour wins",
         {{"ShadowColor", colorToPropertyList(red.get())}, {"ShadowColorString", shadowStr("rgb 0 0 1 1")}},
         kShadowMethodVector,
         false,
         red,
         identity},
        {"unreadable dictionary colour falls through",
         {{"ShadowColor", shadowStr("pink")}, {"ShadowColorString", shadowStr("rgb 0 0 1 1")}},
         kShadowMethodVector,
         false,
         blue,
         identity},
        {"unreadable colours",
         {{"ShadowColorString", shadowStr("rgb x")}},
         kShadowMethodVector,
         false,
         grey,
         identity},
        {"matrix text",
         {{"ShadowTransform", shadowStr("matrix 2 0 0 2 1 1")}},
         kShadowMethodVector,
         false,
         grey,
         {2, 0, 0, 2, 1, 1}},
        {"bad matrix text",
         {{"ShadowTransform", shadowStr("scale 2")}},
         kShadowMethodVector,
         false,
         grey,
         identity},
        {"matrix of another kind",
         {{"ShadowTransform", PlistValue::integer(2)}},
         kShadowMethodVector,
         false,
         grey,
         identity},
        {"on in lower case", {{"ShadowOn", shadowStr("yes")}}, kShadowMethodVector, false, grey, identity},
        {"on as a number",
         {{"ShadowOn", PlistValue::integer(1)}},
         kShadowMethodVector,
         false,
         grey,
         identity},
    };
    for (const Case& c : cases) {
        const Ref<const VLDShadow> s = shadowFrom(c.list);
        EXPECT_EQ(s->shadowMethod(), c.method) << c.name;
        EXPECT_EQ(s->shadowOn(), c.on) << c.name;
        EXPECT_TRUE(colorsAreEqual(s->shadowColor().get(), c.color.get())) << c.name;
        EXPECT_EQ(s->shadowTransformStruct(), c.transform) << c.name;
        // None of the lists holds a key for these numbers, so each has to be 0 and not the factory
        // value, such as 270 for the angle or 1.1 for the bloom.
        EXPECT_EQ(s->shadowDrop(), 0) << c.name;
        EXPECT_EQ(s->shadowAngleDegrees(), 0) << c.name;
        EXPECT_EQ(s->shadowBlurRadius(), 0) << c.name;
        EXPECT_EQ(s->bloomFraction(), 0) << c.name;
        EXPECT_EQ(s->edgeFraction(), 0) << c.name;
        EXPECT_EQ(s->shadowLinewidthOverlap(), 0) << c.name;
        EXPECT_TRUE(s->hasImmutablePropertyList()) << c.name;
        // A list holding the compact colour is rebuilt in the current form; any other is written back.
        if (!c.list.contains("ShadowColorString")) {
            EXPECT_EQ(s->immutablePropertyList(), PlistValue::dictionary(c.list)) << c.name;
        }
    }
}

TEST(VLDShadow, BadInputToTheReader) {
    // Numbers that cannot be read, or would reach drawing as infinities, leave the zero value.
    const PlistDictionary badNumbers = {
        {"ShadowHeight", shadowStr("abc")},
        {"ShadowAngle", shadowStr("1e999")},
        {"ShadowBlurRadius", shadowStr("-1e999")},
        {"BloomFraction", PlistValue::array()},
        {"EdgeFraction", PlistValue::dictionary()},
        {"ShadowPivotAngle", shadowStr("")},
        {"ShadowLinewidthOverlap", shadowStr("nan")},
    };
    // 1e999 is beyond the range of a double, so a plain conversion would give infinity. The list
    // also mixes in an array and a dictionary where a number is expected. One bad entry must not
    // stop the reading of the others.
    const Ref<const VLDShadow> numbers = shadowFrom(badNumbers);
    for (double value : {numbers->shadowDrop(), numbers->shadowAngleDegrees(), numbers->shadowBlurRadius(),
                         numbers->bloomFraction(), numbers->edgeFraction(),
                         numbers->shadowPivotAngleDegrees(), numbers->shadowLinewidthOverlap()})
        EXPECT_EQ(value, 0);

    // What is not a dictionary gives the zero values and is not kept as the cache.
    const PlistValue notDictionaries[] = {shadowStr("3"), PlistValue::integer(3), PlistValue::array(),
                                          PlistValue()};
    for (const PlistValue& value : notDictionaries) {
        const std::string row = "row " + std::to_string(&value - notDictionaries);
        const Ref<const VLDShadow> s = VLDShadow::withImmutablePropertyList(value);
        EXPECT_EQ(s->shadowMethod(), kShadowMethodVector) << row;
        // Keeping such a value would make the shadow hand out something that is not a dictionary.
        // With no cache it has to build a proper list from its fields when asked, which the next
        // check confirms.
        EXPECT_FALSE(s->hasImmutablePropertyList()) << row;
        EXPECT_TRUE(s->immutablePropertyList().isDictionary()) << row;
    }
    // The registry builds nothing from them either.
    EXPECT_FALSE(VLDArchiveClassRegistry::objectWithImmutablePropertyList("VLDShadow", shadowStr("3")));
    // An empty dictionary is enough to build a shadow, so the registry refuses the string for its
    // kind and not because keys are missing.
    EXPECT_TRUE(
        VLDArchiveClassRegistry::objectWithImmutablePropertyList("VLDShadow", PlistValue::dictionary()));
}

// Two shadows match when they would draw alike, so being switched on or off is not compared, and
// neither are fields that the method or the matrix flag puts out of use.
TEST(VLDShadow, MatchingWithinTolerance) {
    struct Case {
        const char* name;
        PlistDictionary candidate;
        bool matches;
    };
    // Each call starts again from richList and replaces the named keys, so a case differs from the
    // stored shadow in just what it lists.
    auto with = [](std::initializer_list<std::pair<std::string, PlistValue>> changes) {
        PlistDictionary list = richList();
        for (const auto& [key, value] : changes)
            list.set(key, value);
        return list;
    };
    // The pairs close in on the tolerances from both sides. An angle off by 0.0009 still matches
    // and one off by 0.0011 does not. The matrix is held tighter: an entry off by 0.00005 passes
    // and one off by 0.0002 fails.
    const Case cases[] = {
        {"same", with({}), true},
        {"off", with({{"ShadowOn", shadowStr("NO")}}), true},
        {"angle within", with({{"ShadowAngle", shadowStr("300.0009")}}), true},
        {"angle beyond", with({{"ShadowAngle", shadowStr("300.0011")}}), false},
        {"drop beyond", with({{"ShadowHeight", shadowStr("7.002")}}), false},
        {"colour",
         with({{"ShadowColor", colorToPropertyList(Color::calibratedRGB(0.1, 0.2, 0.8, 0.5).get())}}), false},
        {"method", with({{"ShadowMethod", shadowStr("Bitmap")}}), false},
        {"matrix off", with({{"ShadowAffineMatrixOn", shadowStr("NO")}}), false},
        {"matrix within", with({{"ShadowTransform", transformToPropertyList({1, 0.50005, 0, 1, 3, -2})}}),
         true},
        {"matrix beyond", with({{"ShadowTransform", transformToPropertyList({1, 0.5002, 0, 1, 3, -2})}}),
         false},
        {"pivot angle", with({{"ShadowPivotAngle", shadowStr("46")}}), false},
        {"pivot radius", with({{"ShadowPivotRadiusFraction", shadowStr("0.31")}}), false},
        {"bloom", with({{"BloomFraction", shadowStr("1.21")}}), false},
        {"edge", with({{"EdgeFraction", shadowStr("0.61")}}), false},
        {"overlap", with({{"ShadowLinewidthOverlap", shadowStr("1.6")}}), false},
        // A vector shadow's blur is not drawn.
        {"blur of a vector shadow", with({{"ShadowBlurRadius", shadowStr("9")}}), true},
    };
    const Ref<const VLDShadow> stored = shadowFrom(richList());
    for (const Case& c : cases)
        EXPECT_EQ(stored->targetMatches(*shadowFrom(c.candidate)), c.matches) << c.name;

    // With the matrix off neither the matrix nor the pivot are compared.
    const Ref<const VLDShadow> noMatrix = shadowFrom(with({{"ShadowAffineMatrixOn", shadowStr("NO")}}));
    // The candidate's matrix scales by 3 and its pivot is at 90 instead of 45, differences that
    // would matter with the matrix on. Both shadows have it off, so they match.
    EXPECT_TRUE(noMatrix->targetMatches(*shadowFrom(with({{"ShadowAffineMatrixOn", shadowStr("NO")},
                                                          {"ShadowTransform", shadowStr("matrix 3 0 0 3 0 0")},
                                                          {"ShadowPivotAngle", shadowStr("90")}}))));

    // A bitmap shadow compares its blur, not the vector shape.
    const Ref<const VLDShadow> bitmap = platform::make<VLDShadow>();
    // The factory shadow's own list is the base, and the two values go in as real numbers, not
    // text, so the reader has to accept that kind as well.
    auto bitmapWith = [&](double blur, double bloom) {
        PlistDictionary list = *bitmap->propertyListRepresentation().asDictionary();
        list.set("ShadowBlurRadius", PlistValue::real(blur));
        list.set("BloomFraction", PlistValue::real(bloom));
        return shadowFrom(list);
    };
    // The bloom of 3 is far from the factory's 1.1 but is ignored for a bitmap, and the blur is
    // off by only 0.0009.
    EXPECT_TRUE(bitmap->targetMatches(*bitmapWith(6.0009, 3)));
    // Here the bloom equals the factory value, so the blur, off by 0.0011, is the sole cause of
    // the mismatch.
    EXPECT_FALSE(bitmap->targetMatches(*bitmapWith(6.0011, 1.1)));

    // A twin matches the stored value it was made from; an unrelated class never does.
    EXPECT_TRUE(stored->targetMatches(*VLDMutableShadow::withShadow(*stored)));
    EXPECT_FALSE(stored->targetMatches(OtherValue()));
}

TEST(VLDShadow, HashBins) {
    struct Case {
        const char* name;
        PlistDictionary list;
        unsigned bin;
    };
    // The expected bins add up from parts. A vector method gives 1, and a bloom of 1.2 adds 8,
    // making 9. For a bitmap the blur of 6.2 gives that 8 instead. A drop of 11 together with an
    // angle of 271 gives 6. Keys left out read as 0, so they add nothing.
    const Case cases[] = {
        {"zero vector", {}, 1},
        {"wide bloom", {{"BloomFraction", shadowStr("1.2")}}, 9},
        {"bitmap", {{"ShadowMethod", shadowStr("Bitmap")}}, 0},
        {"blurred bitmap", {{"ShadowMethod", shadowStr("Bitmap")}, {"ShadowBlurRadius", shadowStr("6.2")}}, 8},
        {"far and turned",
         {{"ShadowMethod", shadowStr("Bitmap")}, {"ShadowHeight", shadowStr("11")}, {"ShadowAngle", shadowStr("271")}},
         6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shadowFrom(c.list)->hashIndex(), c.bin) << c.name;
    // The factory shadow has a drop of 12, an angle of 270 and a blur of 6. Compared with the
    // table, its bin of 2 shows that a blur of exactly 6 does not yet add the 8 that 6.2 does.
    EXPECT_EQ(VLDShadow::sharedDefaultDefault()->hashIndex(), 2u);
}

TEST(VLDShadow, MatchingShadowsShareOneIndexInAStore) {
    auto store = platform::make<VLDArchiveStore>();
    const Ref<const VLDShadow> first = shadowFrom(richList());
    PlistDictionary closeList = richList();
    // The drop is 0.0005 away from the 7 of the first shadow, which is inside the matching
    // tolerance but makes a different list. Sharing an index therefore depends on matching, not on
    // equal lists.
    closeList.set("ShadowHeight", shadowStr("7.0005"));
    const Ref<const VLDShadow> close = shadowFrom(closeList);
    const Ref<const VLDShadow> other = VLDShadow::sharedDefaultDefault();

    // The order matters: the first shadow enters the empty store, and the close one and the twin
    // are then found to match it.
    const PlistValue a = first->propertyListRepresentationWithArchiveStore(store.get());
    const PlistValue b = close->propertyListRepresentationWithArchiveStore(store.get());
    // The mutable twin is written through the same store and must end up at the index of the
    // immutable shadow it was copied from.
    const PlistValue t =
        VLDMutableShadow::withShadow(*first)->propertyListRepresentationWithArchiveStore(store.get());
    const PlistValue c = other->propertyListRepresentationWithArchiveStore(store.get());
    ASSERT_TRUE(a.isString());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, t);
    EXPECT_NE(a, c);
    // Four shadows, one of them mutable, share one match store because they are filed under one
    // class name. The check is fatal as the next line reads element 0.
    ASSERT_EQ(store->matchStores().size(), 1u);
    EXPECT_EQ(store->matchStores()[0]->matchClass(), "VLDShadow");
    // Without a store there is nothing to refer to, so the full list is returned in place of an
    // index.
    EXPECT_EQ(first->propertyListRepresentationWithArchiveStore(nullptr), first->immutablePropertyList());

    // Read back from the saved store, each index gives one shared shadow.
    auto reread = platform::make<VLDArchiveStore>();
    // A second store is filled from the saved list alone, so nothing read below can come from
    // objects still held by the first store.
    reread->loadPropertyListRepresentation(store->propertyListRepresentation());
    const Ref<const VLDShadow> readA = attributeValueFromPropertyValue<VLDShadow>(a, reread.get());
    const Ref<const VLDShadow> readC = attributeValueFromPropertyValue<VLDShadow>(c, reread.get());
    ASSERT_TRUE(readA && readC);
    // Equal references have to lead to the same object, so the pointers are compared.
    EXPECT_EQ(readA.get(), attributeValueFromPropertyValue<VLDShadow>(b, reread.get()).get());
    // The comparison allows only 1e-9, so a drop of 7.0005 would fail: what the store kept is the
    // first shadow, not the close one that later shared its index.
    expectSameShadow(*readA, *first, "first");
    expectSameShadow(*readC, *other, "other");
}

TEST(VLDShadow, SwitchingTheStoredFormRebuildsTheCache) {
    StoredFormScope form(kReverseCompatibleDefault);
    // The shadow is built from a list with a colour dictionary, which it can keep as it stands
    // under this setting.
    const Ref<const VLDShadow> shadow = shadowFrom(richList());
    EXPECT_TRUE(shadow->immutablePropertyList()["ShadowColor"].isDictionary());
    // The setting changes while the shadow already holds a list in the old form. Handing that list
    // out again would put the wrong keys into an archive, so the shadow has to notice the change
    // by itself.
    setReverseCompatible(kReverseCompatibleMobileFriendly);
    EXPECT_TRUE(shadow->immutablePropertyList()["ShadowColorString"].isString());
    EXPECT_TRUE(shadow->immutablePropertyList()["ShadowColor"].isNull());
    // The copy takes over the current cache.
    EXPECT_EQ(VLDShadow::withShadow(*shadow)->immutablePropertyList(), shadow->immutablePropertyList());
    // Changing back has to trigger a rebuild too, and the compact colour key must not linger
    // beside the dictionary.
    setReverseCompatible(kReverseCompatibleDefault);
    EXPECT_TRUE(shadow->immutablePropertyList()["ShadowColor"].isDictionary());
    EXPECT_TRUE(shadow->immutablePropertyList()["ShadowColorString"].isNull());
}

TEST(VLDShadow, PlatformShadowRoundTrip) {
    // The factory shadow falls straight down the page: the platform's offsets grow up the page.
    const Ref<platform::Shadow> factory = VLDShadow::sharedDefaultDefault()->bitmapShadow();
    // The offset comes from an angle in degrees, and the cosine of 270 degrees is not exactly 0 in
    // floating point, hence the small tolerance.
    EXPECT_NEAR(factory->offset().width, 0, 1e-12);
    EXPECT_NEAR(factory->offset().height, -12, 1e-12);
    EXPECT_EQ(factory->blurRadius(), 6);
    EXPECT_TRUE(colorsAreEqual(factory->color().get(), VLDShadow::defaultShadowColor().get()));

    struct Case {
        double width, height;
        double drop, angle;
    };
    // Drop and angle are the polar form of the offset, with the angle brought into the range from
    // 0 up to 360. For 3, -4 the length is 5 and the angle of -53.13 degrees becomes 306.87. An
    // offset of 0, 0 has no direction and gets angle 0.
    const Case cases[] = {
        {3, -4, 5, 360 - 53.13010235415598}, {0, -12, 12, 270}, {-2, 0, 2, 180},
        {1, 1, std::sqrt(2.0), 45},          {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string row = std::to_string(c.width) + ", " + std::to_string(c.height);
        // The start is a copy of the factory shadow, which is off and has a drop of 12, so loading
        // has to switch the shadow on and replace the old geometry.
        auto loaded = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
        loaded->loadFromNSShadow(
            platform::Shadow({c.width, c.height}, 2.5, Color::calibratedRGB(0, 0.5, 0, 0.8)));
        EXPECT_TRUE(loaded->shadowOn()) << row;
        EXPECT_EQ(loaded->shadowMethod(), kShadowMethodBitmap) << row;
        EXPECT_NEAR(loaded->shadowDrop(), c.drop, 1e-9) << row;
        EXPECT_NEAR(loaded->shadowAngleDegrees(), c.angle, 1e-9) << row;
        EXPECT_EQ(loaded->shadowBlurRadius(), 2.5) << row;

        // Through the stored form and back to a platform shadow.
        const Ref<const VLDShadow> frozen = VLDShadow::withShadow(*loaded);
        // The reader is given the written list, so this trip covers polar to text, text to polar
        // and polar to offset. An error in any of those steps would show in the offsets.
        const Ref<platform::Shadow> back =
            VLDShadow::withImmutablePropertyList(frozen->propertyListRepresentation())->bitmapShadow();
        EXPECT_NEAR(back->offset().width, c.width, 1e-9) << row;
        EXPECT_NEAR(back->offset().height, c.height, 1e-9) << row;
        EXPECT_EQ(back->blurRadius(), 2.5) << row;
        EXPECT_TRUE(colorsAreEqual(back->color().get(), Color::calibratedRGB(0, 0.5, 0, 0.8).get())) << row;
    }

    // A platform shadow without a colour is drawn black at one third opacity; that is what is kept.
    auto uncoloured = platform::make<VLDMutableShadow>();
    uncoloured->loadFromNSShadow(platform::Shadow({1, 1}, 0, nullptr));
    double rgba[4];
    // The colour is tested for null before it is asked for its components. The check is fatal
    // because rgba is not initialised and would be read unset below.
    ASSERT_TRUE(uncoloured->shadowColor() && uncoloured->shadowColor()->getRGBA(rgba));
    EXPECT_NEAR(rgba[0] + rgba[1] + rgba[2], 0, 1e-12);
    EXPECT_NEAR(rgba[3], 1.0 / 3.0, 1e-12);
}

TEST(VLDShadow, MutableReaderStartsFromFactoryValues) {
    const Ref<VLDMutableShadow> on =
        VLDMutableShadow::withImmutablePropertyList(PlistValue::dictionary({{"ShadowOn", shadowStr("YES")}}));
    EXPECT_TRUE(on->shadowOn());
    // The expected value is the factory shadow with one field changed, which shows that every key
    // missing from the list keeps its factory value here.
    auto expectedOn = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    expectedOn->setShadowOn(true);
    expectSameShadow(*on, *expectedOn, "only on");
    // The list it was read from is not kept, in line with the rule that the mutable variant holds
    // no cache.
    EXPECT_FALSE(on->hasImmutablePropertyList());

    struct Case {
        const char* name;
        PlistDictionary list;
        std::int32_t method;
        Ref<const Color> color;
    };
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    // Unlike the immutable reader, this one ignores "ShadowUseImage", so NO leaves the factory's
    // bitmap method in place. An unreadable method or colour has a factory value to fall back on,
    // and the compact colour text is understood by both readers.
    const Case cases[] = {
        {"use image is not read",
         {{"ShadowUseImage", shadowStr("NO")}},
         kShadowMethodBitmap,
         VLDShadow::defaultShadowColor()},
        {"method", {{"ShadowMethod", shadowStr("Vector")}}, kShadowMethodVector, VLDShadow::defaultShadowColor()},
        {"compact colour", {{"ShadowColorString", shadowStr("rgb 1 0 0 1")}}, kShadowMethodBitmap, red},
        {"unreadable colour keeps the factory one",
         {{"ShadowColor", shadowStr("pink")}},
         kShadowMethodBitmap,
         VLDShadow::defaultShadowColor()},
    };
    for (const Case& c : cases) {
        const Ref<VLDMutableShadow> s =
            VLDMutableShadow::withImmutablePropertyList(PlistValue::dictionary(c.list));
        EXPECT_EQ(s->shadowMethod(), c.method) << c.name;
        EXPECT_TRUE(colorsAreEqual(s->shadowColor().get(), c.color.get())) << c.name;
        EXPECT_EQ(s->shadowDrop(), 12.0) << c.name;
    }

    // The two readers of one stored shadow with keys left out differ, as stored drawings expect.
    const PlistValue sparse = PlistValue::dictionary({{"ShadowOn", shadowStr("YES")}, {"ShadowHeight", shadowStr("5")}});
    // From the same two keys the immutable reader makes a vector shadow at angle 0 and the mutable
    // one a bitmap shadow at angle 270, both with a drop of 5. Giving the two readers common
    // defaults would change how sparse lists are read, and this check would fail.
    EXPECT_FALSE(VLDShadow::withImmutablePropertyList(sparse)->targetMatches(
        *VLDMutableShadow::withImmutablePropertyList(sparse)));
}

TEST(VLDShadow, SettersAndCopies) {
    const Ref<VLDMutableShadow> s = platform::make<VLDMutableShadow>();
    s->setShadowOn(true);
    s->setShadowMethod(kShadowMethodVector);
    s->setShadowPivotRadiusFraction(0.3);
    s->setShadowBlurRadius(2.5);
    s->setShadowLinewidthOverlap(1.5);
    s->setShadowPivotAngleDegrees(45);
    s->setShadowAffineMatrixOn(true);
    s->setShadowTransformStruct({1, 0.5, 0, 1, 3, -2});
    s->setShadowColor(Color::calibratedRGB(0.1, 0.2, 0.7, 0.5));
    s->setShadowDrop(7);
    s->setShadowAngleDegrees(300);
    s->setEdgeFraction(0.6);
    s->setBloomFraction(1.2);
    // The values set above repeat richList, so each setter is checked against the reader's result
    // for the matching key.
    expectSameShadow(*s, *shadowFrom(richList()), "set");
    EXPECT_TRUE(s->shadowAffineMatrixActive());
    EXPECT_TRUE(s->shadowCanSeparateEffects());
    // Only the method changes here. The matrix flag stays set, yet the matrix is no longer active,
    // because it takes both the flag and the vector method.
    s->setShadowMethod(kShadowMethodBitmap);
    EXPECT_FALSE(s->shadowAffineMatrixActive());
    EXPECT_FALSE(s->shadowCanSeparateEffects());

    // These are the same words the stored form uses for "ShadowMethod".
    EXPECT_EQ(VLDShadow::shadowMethodNameStrings(), (std::vector<std::string>{"Bitmap", "Vector"}));
}

TEST(VLDShadow, TransformTurnsTheDrop) {
    struct Case {
        const char* name;
        double angle, drop;
        platform::AffineTransformStruct transform;
        double turnedAngle, turnedDrop;
    };
    // A direction at 45 degrees has equal parts across and up; doubling the part across leaves a
    // slope of one half.
    const double slanted = radiansToDegrees(std::atan(0.5));
    // The matrix acts on the drop as a vector in coordinates that grow down the page. An angle of
    // 270 with drop 12 is 0, 12 there; the quarter turn makes it -12, 0, which is angle 180. The
    // stretched case starts with parts of 1.414 and ends with 2.828 and 1.414, a length of 3.162.
    // Translation has no effect on a direction. An angle of 0 or a drop of 0 leaves the shadow as
    // it was.
    const Case cases[] = {
        {"quarter turn", 270, 12, {0, 1, -1, 0, 5, 5}, 180, 12},
        {"translation leaves it", 300, 7, {1, 0, 0, 1, 40, -3}, 300, 7},
        {"scaled", 90, 4, {3, 0, 0, 3, 0, 0}, 90, 12},
        {"stretched across", 45, 2, {2, 0, 0, 1, 0, 0}, slanted, 2 * std::sqrt(2.5)},
        {"mirrored top to bottom", 270, 12, {1, 0, 0, -1, 0, 0}, 90, 12},
        {"angle 0 is left", 0, 12, {0, 1, -1, 0, 0, 0}, 0, 12},
        {"no drop is left", 270, 0, {0, 1, -1, 0, 0, 0}, 270, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDMutableShadow> s = platform::make<VLDMutableShadow>();
        s->setShadowAngleDegrees(c.angle);
        s->setShadowDrop(c.drop);
        s->applyTransform(platform::AffineTransform(c.transform));
        EXPECT_NEAR(s->shadowAngleDegrees(), c.turnedAngle, 1e-9) << c.name;
        EXPECT_NEAR(s->shadowDrop(), c.turnedDrop, 1e-9) << c.name;
    }
}

TEST(VLDShadow, BitmapExportScalesAndRestores) {
    const Ref<VLDMutableShadow> s = platform::make<VLDMutableShadow>();
    s->setShadowOn(true);
    s->setShadowBlurRadius(200);
    s->scaleBitmapShadow(4);
    // The blur grows with the factor to the power 1.5, so 200 becomes 200 * 8 = 1600 and is cut to
    // the limit of 900. The drop grows with the factor itself: 12 * 4 = 48.
    EXPECT_EQ(s->shadowBlurRadius(), 900);
    EXPECT_EQ(s->shadowDrop(), 48);
    // The saved radius travels with copies, so a copy restores as well.
    const Ref<VLDMutableShadow> copy = VLDMutableShadow::withShadow(*VLDShadow::withShadow(*s));
    for (VLDMutableShadow* restored : {s.get(), copy.get()}) {
        // The blur has to come back from the saved value, since dividing the capped 900 by 8 would
        // give 112.5 instead of 200. The drop has no saved value to rely on here and comes back as
        // 48 / 4 = 12.
        restored->restoreBitmapShadow(4);
        EXPECT_EQ(restored->shadowBlurRadius(), 200);
        EXPECT_EQ(restored->shadowDrop(), 12);
        // Saved once, restored once.
        restored->setShadowBlurRadius(5);
        // The saved radius was used up by the first restore. If it were still there, this call
        // would bring back 200 over the 5 just set; the factor of 1 leaves the drop alone.
        restored->restoreBitmapShadow(1);
        EXPECT_EQ(restored->shadowBlurRadius(), 5);
    }
    s->scaleBitmapShadow(2);
    // A blur of 5 stays below the limit, so the power of 1.5 shows without the cap: about 14.14.
    EXPECT_NEAR(s->shadowBlurRadius(), 5 * std::pow(2, 1.5), 1e-9);
    // A factor of about 0 restores nothing.
    s->restoreBitmapShadow(0);
    // The drop was doubled from 12 to 24 by the scaling above and stays there, so a factor of 0
    // does not lead to a division.
    EXPECT_EQ(s->shadowDrop(), 24);

    // Off, or vector: nothing changes.
    for (const auto& [on, method] :
         {std::pair{false, kShadowMethodBitmap}, std::pair{true, kShadowMethodVector}}) {
        // A new shadow is made for each pair. The first has the right method but is off, the
        // second is on but has the wrong method, so each condition is tested by itself.
        const Ref<VLDMutableShadow> other = platform::make<VLDMutableShadow>();
        other->setShadowOn(on);
        other->setShadowMethod(method);
        other->scaleBitmapShadow(3);
        EXPECT_EQ(other->shadowDrop(), 12);
        EXPECT_EQ(other->shadowBlurRadius(), 6);
    }
}

TEST(VLDShadow, RecognisesNamedShadows) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, PlistValue>> changes;
        std::vector<std::string> removed;
        bool matches;
    };
    // The list is judged as it stands, with no defaults filled in: a missing method, drop, edge or
    // colour is a mismatch. The matrix may be a dictionary or text, but an integer there fails. As
    // in targetMatches, the on flag and the blur of a vector shadow don't count.
    const Case cases[] = {
        {"same", {}, {}, true},
        {"angle within", {{"ShadowAngle", shadowStr("300.0009")}}, {}, true},
        {"angle beyond", {{"ShadowAngle", shadowStr("300.002")}}, {}, false},
        {"method", {{"ShadowMethod", shadowStr("Bitmap")}}, {}, false},
        {"method missing", {}, {"ShadowMethod"}, false},
        {"drop missing", {}, {"ShadowHeight"}, false},
        {"bloom", {{"BloomFraction", shadowStr("1.3")}}, {}, false},
        {"edge missing", {}, {"EdgeFraction"}, false},
        {"blur of a vector shadow", {{"ShadowBlurRadius", shadowStr("40")}}, {}, true},
        {"matrix off", {{"ShadowAffineMatrixOn", shadowStr("NO")}}, {}, false},
        {"pivot", {{"ShadowPivotAngle", shadowStr("50")}}, {}, false},
        {"matrix as text", {{"ShadowTransform", shadowStr("matrix 1 0.5 0 1 3 -2")}}, {}, true},
        {"matrix of another kind", {{"ShadowTransform", PlistValue::integer(1)}}, {}, false},
        {"other matrix", {{"ShadowTransform", shadowStr("matrix 1 0.6 0 1 3 -2")}}, {}, false},
        {"colour", {{"ShadowColor", colorToPropertyList(Color::calibratedRGB(0, 0, 0).get())}}, {}, false},
        {"colour missing", {}, {"ShadowColor"}, false},
        {"on or off is no matter", {{"ShadowOn", shadowStr("NO")}}, {}, true},
    };
    const Ref<const VLDShadow> shadow = shadowFrom(richList());
    for (const Case& c : cases) {
        // Changes go in before removals, each on a fresh copy of the list, so no case affects the
        // next.
        PlistDictionary list = richList();
        for (const auto& [key, value] : c.changes)
            list.set(key, value);
        for (const std::string& key : c.removed)
            list.remove(key);
        EXPECT_EQ(shadow->shadowMatches(PlistValue::dictionary(list)), c.matches) << c.name;
    }

    // A matrix that is the identity is left out of the stored form; it still matches.
    const Ref<VLDMutableShadow> identity = VLDMutableShadow::withShadow(*shadow);
    identity->setShadowTransformStruct({});
    // A missing matrix therefore has to be taken as the identity, unlike the other missing keys
    // above. Otherwise a shadow could not recognise the list it wrote itself.
    EXPECT_TRUE(identity->shadowMatches(identity->propertyListRepresentation()));
    // A bitmap shadow compares its blur closely.
    const Ref<VLDMutableShadow> bitmap = platform::make<VLDMutableShadow>();
    PlistDictionary bitmapList = *bitmap->propertyListRepresentation().asDictionary();
    EXPECT_TRUE(bitmap->shadowMatches(PlistValue::dictionary(bitmapList)));
    bitmapList.set("ShadowBlurRadius", shadowStr("6.0002"));
    // A difference of 0.0002 is already too much here, while targetMatches accepts a blur that is
    // off by 0.0009.
    EXPECT_FALSE(bitmap->shadowMatches(PlistValue::dictionary(bitmapList)));
    EXPECT_FALSE(shadow->shadowMatches(shadowStr("not a dictionary")));
    // Written in either form, a shadow matches its own list.
    for (const std::int32_t form : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
        // The form is chosen for one pass of the loop. The compact form stores the colour under
        // another key and the matrix as text, so the match has to understand both spellings.
        const ThreadWritingForm writing(form);
        EXPECT_TRUE(shadow->shadowMatches(shadow->propertyListRepresentation())) << "form " << form;
    }
}

TEST(VLDShadow, PlatformShadowsMatch) {
    const Ref<const Color> grey = Color::calibratedRGB(0.4, 0.4, 0.4);
    const platform::Shadow base({3, -4}, 2, grey);
    struct Case {
        const char* name;
        platform::Shadow other;
        bool matches;
    };
    // The first case uses a colour object of its own with the same components, so colours are
    // compared by value and not by pointer. An offset may differ by 0.00009 but not by 0.0002, and
    // a blur that is off by 0.001 fails. A colour on one side only is a mismatch.
    const Case cases[] = {
        {"same", platform::Shadow({3, -4}, 2, Color::calibratedRGB(0.4, 0.4, 0.4)), true},
        {"offset within", platform::Shadow({3.00009, -4}, 2, grey), true},
        {"offset beyond", platform::Shadow({3, -4.0002}, 2, grey), false},
        {"blur", platform::Shadow({3, -4}, 2.001, grey), false},
        {"colour", platform::Shadow({3, -4}, 2, Color::calibratedRGB(0.4, 0.4, 0.5)), false},
        {"no colour", platform::Shadow({3, -4}, 2, nullptr), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLDShadow::bitmapShadowMatchesShadow(base, c.other), c.matches) << c.name;
}

TEST(VLDShadow, ColourSpaces) {
    const Ref<const VLDShadow> shadow = shadowFrom(richList());
    EXPECT_EQ(shadow->vldColorSpaceName(), "RGB");
    // Mapping returns a new value and leaves the source alone; the last check of this test maps
    // the same source again.
    const Ref<const VLDShadow> mapped = shadow->mapToColorSpace("Device CMYK");
    EXPECT_EQ(mapped->vldColorSpaceName(), "Device CMYK");
    EXPECT_EQ(mapped->shadowColor()->colorSpaceName(), platform::kDeviceCMYKColorSpace);
    // The conversion changes the colour components only; the opacity of 0.5 has to survive it.
    EXPECT_NEAR(mapped->shadowColor()->alphaComponent(), 0.5, 1e-9);
    // Everything else stays, and the new value writes its new colour.
    EXPECT_NEAR(mapped->shadowDrop(), 7, 1e-12);
    EXPECT_TRUE(mapped->shadowAffineMatrixOn());
    // The source holds a cached list with the old colour. If the new value took that list over, as
    // a plain immutable copy does, it would archive the RGB colour instead of the mapped one.
    EXPECT_TRUE(colorsAreEqual(colorFromPropertyList(mapped->immutablePropertyList()["ShadowColor"]).get(),
                               mapped->shadowColor().get()));
    EXPECT_EQ(shadow->mapToColorSpace("Gray Scale")->vldColorSpaceName(), "Gray Scale");
}
