/*
 * Checks how a grid reference, a position code plus a fractional point, is stored, compared,
 * turned into a point of a rect, carried through a transform and shared in an archive store. The
 * local helper gridRef builds most references by filling a mutable object and taking an immutable
 * one from it, so the tests handle values that can't change under them. Tables of cases pair a
 * position code with the expected result, and the loops print the code when a check fails. The
 * last test feeds malformed property lists to the reader and looks only at whether the result is
 * usable.
 */
#include "attributes/VLDGridRef.h"
#include "foundation/VLDArchiveStore.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <cmath>

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

PlistValue gridRefStr(std::string_view text) {
    return PlistValue::string(text);
}

// The point may be given for every position, but the tests show that it counts only for
// kGridRefUserDefined. Left out, it is (0, 0).
Ref<const VLDGridRef> gridRef(std::int32_t position, Point point = {}) {
    const Ref<VLDMutableGridRef> made = platform::make<VLDMutableGridRef>();
    made->setGridRefPosition(position);
    made->setGridRefPoint(point);
    return VLDGridRef::withGridRef(*made);
}

TEST(VLDGridRef, StoredForm) {
    const PlistValue none = gridRef(kGridRefNone)->propertyListRepresentation();
    // With no user-defined point to keep, the position name is the whole stored form, and the
    // shared default has to write exactly the same list.
    EXPECT_EQ(none, PlistValue::dictionary({{"GridRefPosition", gridRefStr("None")}}));
    EXPECT_EQ(VLDGridRef::sharedDefaultDefault()->immutablePropertyList(), none);

    const Ref<const VLDGridRef> user = gridRef(kGridRefUserDefined, {0, 0.25});
    const PlistValue list = user->propertyListRepresentation();
    // The x of 0 is left out of the list while the y of 0.25 is written, as text. Reading must
    // therefore take a missing coordinate as 0, which the round trip below confirms.
    EXPECT_EQ(list,
              PlistValue::dictionary({{"GridRefY", gridRefStr("0.25")}, {"GridRefPosition", gridRefStr("User Defined")}}));
    const Ref<const VLDGridRef> back = VLDGridRef::withImmutablePropertyList(list);
    EXPECT_TRUE(user->targetMatches(*back));
    EXPECT_EQ(back->gridRefPoint(), (Point{0, 0.25}));

    // A name that matches none, a localised name read unlocalised among them, reads as top left.
    EXPECT_EQ(
        VLDGridRef::withImmutablePropertyList(PlistValue::dictionary({{"GridRefPosition", gridRefStr("Oben")}}))
            ->gridRefPosition(),
        kGridRefTopLeft);
    // The mutable reader starts from top left, the immutable one from none.
    const Ref<VLDMutableGridRef> loaded = VLDMutableGridRef::withGridRef(*user);
    // The object held User Defined and (0, 0.25) before this call. An empty dictionary resets
    // both, so loading replaces the old state and does not merge into it.
    loaded->loadPropertyListRepresentation(PlistValue::dictionary());
    EXPECT_EQ(loaded->gridRefPosition(), kGridRefTopLeft);
    EXPECT_EQ(loaded->gridRefPoint(), (Point{0, 0}));
    EXPECT_EQ(VLDGridRef::withImmutablePropertyList(PlistValue::dictionary())->gridRefPosition(),
              kGridRefNone);
}

TEST(VLDGridRef, MatchingAndBins) {
    // Coordinates match within a tolerance: a gap of 5e-7 still counts as equal, one of 2e-6 does
    // not. An exact comparison would break the first check.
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
    // Top centre and none share bin 1, so an equal bin does not mean an equal reference;
    // targetMatches still has to decide. The code 12 belongs to no position and gets 0.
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
    // For this rect the middle is x = 10 + 100 / 2 = 60 and y = 20 + 60 / 2 = 50. The user-defined
    // point is a fraction of each side: 10 + 0.2 × 100 = 30 and 20 + 0.25 × 60 = 35. The first
    // point has no path in this overload and falls back to the origin.
    const Case cases[] = {{kGridRefTopLeft, {10, 20}},      {kGridRefTopCenter, {60, 20}},
                          {kGridRefRightCenter, {110, 50}}, {kGridRefBottomLeft, {10, 80}},
                          {kGridRefBottomRight, {110, 80}}, {kGridRefFirstPoint, {10, 20}},
                          {kGridRefUserDefined, {30, 35}}};
    for (const Case& c : cases)
        EXPECT_EQ(gridRef(c.position, {0.2, 0.25})->gridRefPointWithRect(r), c.point) << c.position;

    // Within a tenth of the mean side (8 for 100 × 60) of a corner.
    const platform::Rect box = platform::makeRect(0, 0, 100, 60);
    // The point (5, 5) is about 7.07 from its corner and (96, 57) is 5 from (100, 60), both under
    // 8. The point (8, 0) is exactly 8 away and is refused, so the limit itself is outside. User
    // defined is the answer when no corner is near.
    EXPECT_EQ(gridRefCornerNearPoint({5, 5}, box), kGridRefTopLeft);
    EXPECT_EQ(gridRefCornerNearPoint({96, 57}, box), kGridRefBottomRight);
    EXPECT_EQ(gridRefCornerNearPoint({8, 0}, box), kGridRefUserDefined);
}

TEST(VLDGridRef, PathAndMousePoints) {
    const platform::Rect r = platform::makeRect(10, 20, 100, 60);
    // Three path lengths matter here: a path needs at least two elements before its ends are used.
    // The ends of the line lie outside the rect, so a result taken from the rect could not pass
    // for one of them.
    const Ref<platform::BezierPath> empty = platform::make<platform::BezierPath>();
    const Ref<platform::BezierPath> single = platform::make<platform::BezierPath>();
    single->moveTo({50, 50});
    const Ref<platform::BezierPath> line = platform::make<platform::BezierPath>();
    line->moveTo({1, 2});
    line->lineTo({3, 4});
    const Point mouse{7, 9};
    struct Case {
        std::int32_t position;
        const platform::BezierPath* path;
        const Point* mouse;
        Point expected;
    };
    // A null path is not treated like an empty one. Without a path the first point is (10 + 0.25 ×
    // 100, 20 + 0.75 × 60) = (35, 65) and the last is (85, 35), whereas a path that is too short
    // gives the origin. Mouse down without a mouse point lands a quarter in and a quarter down, at
    // (35, 35).
    const Case cases[] = {
        {kGridRefFirstPoint, empty.get(), nullptr, {10, 20}}, // no element: the rect's origin
        {kGridRefLastPoint, single.get(), nullptr, {10, 20}}, // one element: the rect's origin
        {kGridRefFirstPoint, line.get(), nullptr, {1, 2}},
        {kGridRefLastPoint, line.get(), nullptr, {3, 4}},
        {kGridRefFirstPoint, nullptr, nullptr, {35, 65}}, // a quarter in, three quarters down
        {kGridRefLastPoint, nullptr, nullptr, {85, 35}},
        {kGridRefMouseDown, nullptr, &mouse, {7, 9}},
        {kGridRefMouseDown, nullptr, nullptr, {35, 35}},
        {kGridRefNone, nullptr, nullptr, {10, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gridRef(c.position)->gridRefPointWithRect(&r, c.path, c.mouse), c.expected) << c.position;
    // Without a rect: a zero-size rect at the mouse point.
    EXPECT_EQ(gridRef(kGridRefBottomRight)->gridRefPointWithRect(nullptr, nullptr, &mouse), mouse);
}

TEST(VLDGridRef, FollowsATransform) {
    const platform::Rect r = platform::makeRect(0, 0, 100, 50);
    // Mirrored about the rect's vertical centre line.
    platform::AffineTransform flip = platform::AffineTransform::translation(100, 0);
    // The scale acts on a point before the translation does, so x becomes 100 − x and the rect
    // maps onto itself. In the other order x would become −100 − x, which moves the rect away.
    flip.scaleBy(-1, 1);
    const auto transformed = [&](std::int32_t position, Point point, const platform::AffineTransform& t,
                                 const platform::Rect& rect) {
        // transformGridRef changes its object in place, so it needs a mutable copy; the immutable
        // reference from gridRef stays as it was.
        const Ref<VLDMutableGridRef> ref = VLDMutableGridRef::withGridRef(*gridRef(position, point));
        ref->transformGridRef(t, rect);
        return ref;
    };
    EXPECT_EQ(transformed(kGridRefTopLeft, {}, flip, r)->gridRefPosition(), kGridRefTopRight);
    EXPECT_EQ(transformed(kGridRefBottomLeft, {}, flip, r)->gridRefPosition(), kGridRefBottomRight);
    EXPECT_EQ(transformed(kGridRefCenter, {}, flip, r)->gridRefPosition(), kGridRefCenter);
    const Ref<VLDMutableGridRef> user = transformed(kGridRefUserDefined, {0.2, 0.3}, flip, r);
    // The fraction 0.2 stands for x = 20, which the flip moves to 80, or 0.8 of the width. The
    // mirror leaves y alone.
    EXPECT_NEAR(user->gridRefPoint().x, 0.8, 1e-9);
    EXPECT_NEAR(user->gridRefPoint().y, 0.3, 1e-9);

    // Flattened to a horizontal line: the height is gone, so the vertical fraction stays as it was.
    const platform::AffineTransform flatten = platform::AffineTransform::scaling(1, 0);
    const Ref<VLDMutableGridRef> flat = transformed(kGridRefUserDefined, {0.2, 0.3}, flatten, r);
    EXPECT_NEAR(flat->gridRefPoint().x, 0.2, 1e-9);
    // Compared exactly, unlike x: with no height left to divide by, the old fraction has to come
    // through unchanged.
    EXPECT_EQ(flat->gridRefPoint().y, 0.3);
    EXPECT_EQ(transformed(kGridRefBottomRight, {}, flatten, r)->gridRefPosition(), kGridRefBottomRight);
    // A rect without width has its left and right corners in the same place, so the flip gives no
    // ground for swapping them and top right is kept.
    const platform::Rect line = platform::makeRect(0, 0, 0, 50);
    EXPECT_EQ(transformed(kGridRefTopRight, {}, flip, line)->gridRefPosition(), kGridRefTopRight);
}

TEST(VLDGridRef, OppositePositions) {
    struct Case {
        std::int32_t code;
        std::int32_t opposite;
    };
    // The table is not symmetric. The centre gives top left, whose own opposite is bottom right,
    // so applying the function twice need not return the starting code. Positions without a fixed
    // place on the rect all give bottom right, and codes that belong to no position give 0.
    const Case cases[] = {
        {kGridRefTopLeft, kGridRefBottomRight},
        {kGridRefTopCenter, kGridRefBottomCenter},
        {kGridRefTopRight, kGridRefBottomLeft},
        {kGridRefLeftCenter, kGridRefRightCenter},
        {kGridRefCenter, kGridRefTopLeft},
        {kGridRefRightCenter, kGridRefLeftCenter},
        {kGridRefBottomLeft, kGridRefTopRight},
        {kGridRefBottomCenter, kGridRefTopCenter},
        {kGridRefBottomRight, kGridRefTopLeft},
        {kGridRefFirstPoint, kGridRefBottomRight},
        {kGridRefLastPoint, kGridRefBottomRight},
        {kGridRefMouseDown, kGridRefBottomRight},
        {kGridRefUserDefined, kGridRefBottomRight},
        {kGridRefNone, kGridRefBottomRight},
        {12, 0},
        {77990, 0},
        {78005, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(oppositeGridRefPosition(c.code), c.opposite) << c.code;
}

TEST(VLDGridRef, NameListsAndStoreIndex) {
    EXPECT_EQ(VLDGridRef::gridRefPositions().size(), 13u);
    EXPECT_EQ(VLDGridRef::gridRefPositionsAttributeView().size(), 11u);
    // A fatal check, unlike the two before it. The last names checked below also fix the order,
    // since callers may depend on where each list ends.
    ASSERT_EQ(VLDGridRef::gridRefPositionsGeometric().size(), 9u);
    EXPECT_EQ(VLDGridRef::gridRefPositions().back(), "User Defined");
    EXPECT_EQ(VLDGridRef::gridRefPositionsAttributeView().back(), "Last Point");
    EXPECT_EQ(VLDGridRef::gridRefPositionsGeometric().back(), "Bottom Right");

    // Equal references share one index in a drawing's store; the store gives back the value.
    auto store = platform::make<VLDArchiveStore>();
    const PlistValue first =
        gridRef(kGridRefUserDefined, {0.5, 0.5})->propertyListRepresentationWithArchiveStore(store.get());
    // The y differs by 5e-7, inside the matching tolerance, so the store must find the first entry
    // and hand out its index again. The centre reference matches nothing stored and needs a new
    // one.
    const PlistValue again = gridRef(kGridRefUserDefined, {0.5, 0.5 + 5e-7})
                                 ->propertyListRepresentationWithArchiveStore(store.get());
    const PlistValue other = gridRef(kGridRefCenter)->propertyListRepresentationWithArchiveStore(store.get());
    ASSERT_TRUE(first.isString());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Without a store there is nowhere to put a shared entry, so the full dictionary is returned
    // in place of an index.
    EXPECT_EQ(gridRef(kGridRefCenter)->propertyListRepresentationWithArchiveStore(nullptr),
              PlistValue::dictionary({{"GridRefPosition", gridRefStr("Center")}}));
}

TEST(VLDGridRef, BadStoredValuesKeepSafeOnes) {
    // The cases cover text and a real that are not finite, an array where a number belongs, an
    // integer where a name belongs, and two lists that are not dictionaries at all.
    const PlistValue bad[] = {
        PlistValue::dictionary({{"GridRefX", gridRefStr("nan")}, {"GridRefY", gridRefStr("inf")}}),
        PlistValue::dictionary(
            {{"GridRefX", PlistValue::real(std::nan(""))}, {"GridRefY", PlistValue::array()}}),
        PlistValue::dictionary({{"GridRefPosition", PlistValue::integer(78003)}}),
        PlistValue::array(),
        gridRefStr("User Defined"),
    };
    for (const PlistValue& list : bad) {
        const Ref<const VLDGridRef> read = VLDGridRef::withImmutablePropertyList(list);
        // Which fallback is chosen is left open here. What must hold is that both coordinates are
        // finite, since later arithmetic would spread a NaN, and that the position has a name.
        EXPECT_TRUE(std::isfinite(read->gridRefPoint().x) && std::isfinite(read->gridRefPoint().y));
        EXPECT_TRUE(VLDGridRef::nameFromGridRefPosition(read->gridRefPosition(), false).has_value());
    }
}

} // namespace
