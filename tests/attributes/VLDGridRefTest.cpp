#include "attributes/VLDGridRef.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

PlistValue str(std::string_view text) {
    return PlistValue::string(text);
}

Ref<const VLDGridRef> gridRef(std::int32_t position, Point point = {}) {
    const Ref<VLDMutableGridRef> made = platform::make<VLDMutableGridRef>();
    made->setGridRefPosition(position);
    made->setGridRefPoint(point);
    return VLDGridRef::withGridRef(*made);
}

TEST(VLDGridRef, StoredForm) {
    const PlistValue none = gridRef(kGridRefNone)->propertyListRepresentation();
    EXPECT_EQ(none, PlistValue::dictionary({{"GridRefPosition", str("None")}}));
    EXPECT_EQ(VLDGridRef::sharedDefaultDefault()->immutablePropertyList(), none);

    const Ref<const VLDGridRef> user = gridRef(kGridRefUserDefined, {0, 0.25});
    const PlistValue list = user->propertyListRepresentation();
    EXPECT_EQ(list,
              PlistValue::dictionary({{"GridRefY", str("0.25")}, {"GridRefPosition", str("User Defined")}}));
    const Ref<const VLDGridRef> back = VLDGridRef::withImmutablePropertyList(list);
    EXPECT_TRUE(user->targetMatches(*back));
    EXPECT_EQ(back->gridRefPoint(), (Point{0, 0.25}));

    // A name that matches none, a localised name read unlocalised among them, reads as top left.
    EXPECT_EQ(
        VLDGridRef::withImmutablePropertyList(PlistValue::dictionary({{"GridRefPosition", str("Oben")}}))
            ->gridRefPosition(),
        kGridRefTopLeft);
    // The mutable reader starts from top left, the immutable one from none.
    const Ref<VLDMutableGridRef> loaded = VLDMutableGridRef::withGridRef(*user);
    loaded->loadPropertyListRepresentation(PlistValue::dictionary());
    EXPECT_EQ(loaded->gridRefPosition(), kGridRefTopLeft);
    EXPECT_EQ(loaded->gridRefPoint(), (Point{0, 0}));
    EXPECT_EQ(VLDGridRef::withImmutablePropertyList(PlistValue::dictionary())->gridRefPosition(),
              kGridRefNone);
}

TEST(VLDGridRef, MatchingAndBins) {
    EXPECT_TRUE(gridRef(kGridRefUserDefined, {0.2, 0.3})
                    ->targetMatches(*gridRef(kGridRefUserDefined, {0.2 + 5e-7, 0.3})));
    EXPECT_FALSE(gridRef(kGridRefUserDefined, {0.2, 0.3})
                     ->targetMatches(*gridRef(kGridRefUserDefined, {0.2 + 2e-6, 0.3})));
    // Points of other positions are kept but not compared.
    EXPECT_TRUE(gridRef(kGridRefCenter, {0.2, 0.3})->targetMatches(*gridRef(kGridRefCenter)));
    struct Case {
        std::int32_t position;
        unsigned bin;
    };
    const Case cases[] = {{kGridRefTopCenter, 1}, {kGridRefCenter, 2}, {kGridRefBottomRight, 4},
                          {kGridRefMouseDown, 8}, {kGridRefNone, 1},   {12, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(gridRef(c.position)->hashIndex(), c.bin) << c.position;
}

TEST(VLDGridRef, PointsOfARect) {
    const platform::Rect r = platform::makeRect(10, 20, 100, 60);
    struct Case {
        std::int32_t position;
        Point point;
    };
    const Case cases[] = {{kGridRefTopLeft, {10, 20}},      {kGridRefTopCenter, {60, 20}},
                          {kGridRefRightCenter, {110, 50}}, {kGridRefBottomLeft, {10, 80}},
                          {kGridRefBottomRight, {110, 80}}, {kGridRefFirstPoint, {10, 20}},
                          {kGridRefUserDefined, {30, 35}}};
    for (const Case& c : cases)
        EXPECT_EQ(gridRef(c.position, {0.2, 0.25})->gridRefPointWithRect(r), c.point) << c.position;

    // Within a tenth of the mean side (8 for 100 × 60) of a corner.
    const platform::Rect box = platform::makeRect(0, 0, 100, 60);
    EXPECT_EQ(gridRefCornerNearPoint({5, 5}, box), kGridRefTopLeft);
    EXPECT_EQ(gridRefCornerNearPoint({96, 57}, box), kGridRefBottomRight);
    EXPECT_EQ(gridRefCornerNearPoint({8, 0}, box), kGridRefUserDefined);
}

} // namespace
