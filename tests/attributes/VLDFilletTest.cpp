/*
 * Checks fillet values through their property list form, their matching and the names of their
 * types. Values are set on a mutable twin and then frozen; the frozen copy can hand out a stored
 * list, while the twin has to build a new one after each change. Reading is lenient, with factory
 * values standing in for entries that are absent or unusable. As a result a list that was read and
 * a list built from the same values can differ, and the tests treat the two separately.
 */
#include "attributes/VLDFillet.h"

#include <gtest/gtest.h>

#include <string>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// The setters are on the mutable twin, so a frozen value with chosen contents has to be made by
// way of a copy. The type is a plain number and is not checked here.
Ref<const VLDFillet> fillet(int type, double radius, bool circles) {
    auto value = platform::make<VLDMutableFillet>();
    value->setFilletType(type);
    value->setRadiusFillet(radius);
    value->setAddCircles(circles);
    return VLDFillet::withFillet(*value);
}

} // namespace

TEST(VLDFillet, EmptyDictionaryGivesTheFactoryFilletAndWritesItselfBack) {
    const PlistValue empty = PlistValue::dictionary();
    Ref<const VLDFillet> read = VLDFillet::withImmutablePropertyList(empty);
    EXPECT_EQ(read->filletType(), kFilletTypeFillet);
    EXPECT_EQ(read->radiusFillet(), 18.0f);
    EXPECT_FALSE(read->addCircles());
    // The value gives back the empty list it was read from, although its radius is 18. Reading and
    // saving therefore adds no entries to a document.
    EXPECT_EQ(read->propertyListRepresentation(), empty);

    // Made without a list, the same factory values are written out in full. Circles are off, and
    // that is expressed by leaving the key out, not by "NO".
    auto plain = platform::make<VLDFillet>();
    EXPECT_EQ(plain->propertyListRepresentation(),
              PlistValue::dictionary(
                  {{"FilletType", PlistValue::string("Fillet")}, {"Radius", PlistValue::string("18")}}));
}

// First writes values and reads them back, then reads lists that the writer would not produce.
TEST(VLDFillet, PropertyLists) {
    struct Case {
        const char* name;
        int type;
        double radius;
        bool circles;
        PlistDictionary written;
        // Kept apart from the type that was set, because a type without a name does not survive
        // writing.
        int typeReadBack;
    };
    // Type 2 has no name, so no FilletType entry is written and the reader falls back to a plain
    // fillet. The radius is still carried over.
    const Case cases[] = {
        {"chamfer with circles",
         kFilletTypeChamfer,
         5,
         true,
         {{"FilletType", PlistValue::string("Chamfer")},
          {"Radius", PlistValue::string("5")},
          {"AddCircles", PlistValue::string("YES")}},
         kFilletTypeChamfer},
        {"chamfer without circles",
         kFilletTypeChamfer,
         5,
         false,
         {{"FilletType", PlistValue::string("Chamfer")}, {"Radius", PlistValue::string("5")}},
         kFilletTypeChamfer},
        {"type 2 has no name", 2, 2.5, false, {{"Radius", PlistValue::string("2.5")}}, kFilletTypeFillet},
    };
    for (const Case& c : cases) {
        auto value = platform::make<VLDMutableFillet>();
        value->setFilletType(c.type);
        value->setRadiusFillet(c.radius);
        value->setAddCircles(c.circles);
        const PlistValue list = value->propertyListRepresentation();
        EXPECT_EQ(list, PlistValue::dictionary(c.written)) << c.name;
        Ref<const VLDFillet> back = VLDFillet::withImmutablePropertyList(list);
        EXPECT_EQ(back->filletType(), c.typeReadBack) << c.name;
        // The radius is read back in single precision, so the expected double is narrowed before
        // the exact comparison.
        EXPECT_EQ(back->radiusFillet(), static_cast<float>(c.radius)) << c.name;
        EXPECT_EQ(back->addCircles(), c.circles) << c.name;
    }

    // Readers: unknown names are fillets, only "YES" adds circles, the radius as string or number.
    struct Read {
        const char* name;
        PlistDictionary list;
        int type;
        float radius;
        bool circles;
    };
    // Names and flags are case-sensitive: "chamfer" is not "Chamfer", and "yes" does not count as
    // "YES". A radius of the wrong kind gives the factory's 18 and not 0.
    const Read reads[] = {
        {"unknown type", {{"FilletType", PlistValue::string("chamfer")}}, kFilletTypeFillet, 18, false},
        {"numeric radius", {{"Radius", PlistValue::real(0.5)}}, kFilletTypeFillet, 0.5, false},
        {"lower-case yes", {{"AddCircles", PlistValue::string("yes")}}, kFilletTypeFillet, 18, false},
        {"radius that is no number", {{"Radius", PlistValue::dictionary()}}, kFilletTypeFillet, 18, false},
    };
    for (const Read& r : reads) {
        Ref<const VLDFillet> value = VLDFillet::withImmutablePropertyList(PlistValue::dictionary(r.list));
        EXPECT_EQ(value->filletType(), r.type) << r.name;
        EXPECT_EQ(value->radiusFillet(), r.radius) << r.name;
        EXPECT_EQ(value->addCircles(), r.circles) << r.name;
    }
}

TEST(VLDFillet, ImmutableListIsCachedTwinListIsFresh) {
    auto twin = platform::make<VLDMutableFillet>();
    twin->setRadiusFillet(4);
    // Freezing copies the values, so the twin can go on changing without affecting this one.
    Ref<const VLDFillet> frozen = VLDFillet::withFillet(*twin);
    const PlistValue first = frozen->propertyListRepresentation();
    EXPECT_EQ(first["Radius"], PlistValue::string("4"));
    twin->setRadiusFillet(6);
    EXPECT_EQ(twin->propertyListRepresentation()["Radius"], PlistValue::string("6"));
    // The frozen value still answers with radius 4 after the twin went to 6.
    EXPECT_EQ(frozen->propertyListRepresentation(), first);

    // Copies go through the single-precision radius.
    twin->setRadiusFillet(0.1);
    EXPECT_EQ(VLDMutableFillet::withFillet(*twin)->radiusFillet(), 0.1f);
}

// Radii are compared with a tolerance that lets 0.05 pass and stops 0.2, while type and circles
// have to be equal.
TEST(VLDFillet, Matching) {
    struct Case {
        const char* name;
        Ref<const VLDFillet> a, b;
        bool matches;
    };
    const Case cases[] = {
        {"radii 10 and 10.05", fillet(0, 10, false), fillet(0, 10.05, false), true},
        {"radii 10 and 10.2", fillet(0, 10, false), fillet(0, 10.2, false), false},
        {"types differ", fillet(0, 10, false), fillet(1, 10, false), false},
        {"circles differ", fillet(1, 10, true), fillet(1, 10, false), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a->targetsMatch(*c.b), c.matches) << c.name;
        // Checked in both directions, since the result must not depend on which value is asked.
        EXPECT_EQ(c.b->targetsMatch(*c.a), c.matches) << c.name;
    }
}

// The two directions treat unknown input differently: a number without a name gives no name, while
// a name that is not known gives the plain fillet type.
TEST(VLDFillet, TypeNames) {
    EXPECT_EQ(filletTypeName(kFilletTypeFillet, false), "Fillet");
    EXPECT_EQ(filletTypeName(kFilletTypeChamfer, false), "Chamfer");
    EXPECT_FALSE(filletTypeName(2, false));
    EXPECT_EQ(filletTypeFromName("Chamfer", false), kFilletTypeChamfer);
    EXPECT_EQ(filletTypeFromName("Fillet", false), kFilletTypeFillet);
    EXPECT_EQ(filletTypeFromName("Other", false), kFilletTypeFillet);
}
