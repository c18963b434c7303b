/*
 * Checks the settings object for connectors: its numeric rules, its names for resolutions and
 * joins, its property list form, sharing through an archive store and the user's stored default.
 * Tests take their starting values from initDefaultDefault, which does not consult the stored
 * default. The last test changes the shared user defaults, and a reload follows each change before
 * new connectors are made.
 */
#include "attributes/VLDConnectorSpec.h"

#include "foundation/VLDArchiveStore.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

TEST(VLDConnectorSpec, DivisorsSnapDistanceAndNames) {
    Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    const struct {
        std::int32_t resolution;
        // Negative resolutions give 0, so a caller must check before dividing by the result. A
        // number without its own meaning, such as 5, gives 1.
        std::int64_t divisor;
    } divisors[] = {{-2, 0}, {-1, 0}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}, {10, 10}};
    for (const auto& row : divisors) {
        spec->setConnectorResolution(row.resolution);
        EXPECT_EQ(spec->segmentDivisor(), row.divisor) << row.resolution;
    }
    spec->setSnapDistance(5);
    // The dynamic distance scales with the full handle width: 5 * (2 * 3) = 30. With it switched
    // off the plain 5 is returned.
    EXPECT_EQ(spec->snapDistanceWithHalfHandleWidth(3), 30);
    spec->setDynamicSnapDistance(false);
    EXPECT_EQ(spec->snapDistanceWithHalfHandleWidth(3), 5);

    // This name is understood when read, although the list of names below does not offer it.
    EXPECT_EQ(VLDConnectorSpec::connectorResolutionFromName("Text Link", false), -2);
    // Unknown names fall back to a default, halves here and square for joins, while an unknown
    // number has no name.
    EXPECT_EQ(VLDConnectorSpec::connectorResolutionFromName("Sixths", false), 2);
    EXPECT_EQ(VLDConnectorSpec::orthogonalJoinFromName("Curly", false), kOrthogonalJoinSquare);
    EXPECT_EQ(VLDConnectorSpec::nameFromConnectorResolution(7, false), std::nullopt);
    EXPECT_EQ(VLDConnectorSpec::allNamesForConnectionResolution(),
              (std::vector<std::string>{"Cloaked", "Center", "Integral", "Halves", "Thirds", "Quarters",
                                        "Tenths"}));
    EXPECT_EQ(VLDConnectorSpec::allNamesForOrthogonalJoin(),
              (std::vector<std::string>{"Square", "Miter", "Smooth", "Radius"}));
}

TEST(VLDConnectorSpec, PropertyListRoundTripAndRanges) {
    Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    const PlistValue factory = spec->propertyListRepresentation();
    // Numbers and flags are stored as strings too, with flags spelled "YES" and "NO".
    EXPECT_EQ(factory, PlistValue::dictionary({{"ConnectorResolution", PlistValue::string("Halves")},
                                               {"SnapDistance", PlistValue::string("2")},
                                               {"OrthogonalJoin", PlistValue::string("Square")},
                                               {"DynamicSnapDistance", PlistValue::string("YES")},
                                               {"OrthogonalJoinRadius", PlistValue::string("3")},
                                               {"ConnectCenter", PlistValue::string("NO")}}));

    spec->setConnectorResolution(kConnectorResolutionTenths);
    spec->setOrthogonalJoin(kOrthogonalJoinSmooth);
    spec->setConnectCenter(true);
    const PlistValue list = spec->propertyListRepresentation();
    EXPECT_EQ(list["ConnectorResolution"].stringValue(), "Tenths");
    Ref<VLDConnectorSpec> read = VLDConnectorSpec::initDefaultDefault();
    read->loadPropertyListRepresentation(list);
    EXPECT_TRUE(read->targetMatches(*spec));
    EXPECT_EQ(read->connectorResolution(), kConnectorResolutionTenths);

    // Out-of-range values are brought to the nearest limit instead of being refused: -4 becomes 0
    // and 1e12 the maximum radius.
    read->loadPropertyListRepresentation(PlistValue::dictionary(
        {{"SnapDistance", PlistValue::string("-4")}, {"OrthogonalJoinRadius", PlistValue::string("1e12")}}));
    EXPECT_EQ(read->snapDistance(), 0);
    EXPECT_EQ(read->orthogonalJoinRadius(), VLDConnectorSpec::kMaxOrthogonalJoinRadius);
}

TEST(VLDConnectorSpec, StoredOnceOnlyWhenTheSnapDistanceAgrees) {
    Ref<VLDConnectorSpec> a = VLDConnectorSpec::initDefaultDefault();
    Ref<VLDConnectorSpec> b = a->copy();
    // The factory radius is 3, so a difference of 0.01 still counts as equal and 0.03 does not.
    b->setOrthogonalJoinRadius(3.01);
    EXPECT_TRUE(a->targetMatches(*b));
    b->setOrthogonalJoinRadius(3.03);
    EXPECT_FALSE(a->targetMatches(*b));

    auto store = platform::make<VLDArchiveStore>();
    Ref<VLDConnectorSpec> near = a->copy();
    Ref<VLDConnectorSpec> far = a->copy();
    far->setSnapDistance(20);
    // Each spec needs the store before it is written, and the reader below needs the same store
    // before it loads.
    for (const Ref<VLDConnectorSpec>& spec : {a, near, far})
        spec->setArchiveStoreRef(store.get());
    const PlistValue first = a->propertyListRepresentation();
    EXPECT_EQ(near->propertyListRepresentation(), first);
    // Only the snap distance differs from the first spec, yet that is enough for a representation
    // of its own, and the 20 comes back on reading.
    const PlistValue other = far->propertyListRepresentation();
    EXPECT_NE(other, first);
    Ref<VLDConnectorSpec> read = VLDConnectorSpec::initDefaultDefault();
    read->setArchiveStoreRef(store.get());
    read->loadPropertyListRepresentation(other);
    EXPECT_EQ(read->snapDistance(), 20);
}

TEST(VLDConnectorSpec, NewConnectorsStartFromTheStoredDefault) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.registerDefaults({{std::string(kConnectorSpecDefaultsKey),
                                PlistValue::dictionary({{"ConnectCenter", PlistValue::string("YES")}})}});
    reloadDefaultConnectorSpec();
    EXPECT_TRUE(makeArchiveTarget<VLDConnectorSpec>()->connectCenter());
    // The factory values stay untouched by the stored default.
    EXPECT_FALSE(VLDConnectorSpec::initDefaultDefault()->connectCenter());
    // A value that is not a dictionary is ignored, and new connectors go back to the factory
    // setting.
    defaults.registerDefaults({{std::string(kConnectorSpecDefaultsKey), PlistValue::string("none")}});
    reloadDefaultConnectorSpec();
    EXPECT_FALSE(makeArchiveTarget<VLDConnectorSpec>()->connectCenter());
}
