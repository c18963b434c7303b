/*
 * Places arrow outlines at a tip and checks how they are scaled, turned, stored, read back and
 * compared. arrowShapePolyline and tick make outlines, arrowShapeOnShape sets up a working shape
 * and freezes it into an immutable one, and expectPoints compares the result vertex by vertex. An
 * immutable shape also keeps its property list as a cache, whose form depends on the shared
 * stored-form setting, so tests of that form hold a StoredFormScope while they write and read.
 */
#include "attributes/VLDArrowShape.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDGeometryPlists.h"

#include "platform/BezierPath.h"

#include "StoredFormScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::AffineTransformStruct;
using platform::BezierPath;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// The first point becomes a move and the others lines, so n points give n elements and the outline
// stays open.
Ref<BezierPath> arrowShapePolyline(std::initializer_list<Point> points) {
    Ref<BezierPath> path = BezierPath::path();
    path->appendPoints(points);
    return path;
}

// The end points of every element, closes left out.
std::vector<Point> vertices(const BezierPath& path) {
    std::vector<Point> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) != platform::PathElement::closePath)
            points.push_back(path.elementEndPoint(i));
    }
    return points;
}

// Compares end points only; control points of curves and the kinds of the elements are not looked
// at.
void expectPoints(const BezierPath& path, const std::vector<Point>& expected, const std::string& row) {
    const std::vector<Point> got = vertices(path);
    ASSERT_EQ(got.size(), expected.size()) << row;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << row << " point " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << row << " point " << i;
    }
}

// No transform and an identity transform are different inputs here: nullopt leaves the shape
// without one, while an identity is set as a value. Later tests rely on this to show that both are
// stored and matched alike.
Ref<const VLDArrowShape> arrowShapeOnShape(const Ref<BezierPath>& outline, Point reference = {},
                                 std::optional<AffineTransformStruct> transform = std::nullopt) {
    Ref<VLDMutableArrowShape> shape = platform::make<VLDMutableArrowShape>();
    shape->setArrowShapePath(outline);
    shape->setOnArrowShape(true);
    shape->setReferenceVector(reference);
    shape->setArrowShapeTransform(transform);
    return VLDArrowShape::withArrowShape(*shape);
}

// A tick: a line with a notch, so it has extent both ways and no symmetry.
Ref<BezierPath> tick() {
    return arrowShapePolyline({{0, 0}, {10, 0}, {10, 5}});
}

} // namespace

// The tick is 10 wide and 5 high, so a length of 20 scales it by 20 / 10 = 2. Its last point (10,
// 5) becomes (20, 10) and lands at (120, 60) with the tip at (100, 50). With the reference (10, 0)
// everything shifts back by the scaled 20. A quarter turn takes (20, 10) to (-10, 20), hence (90,
// 70).
TEST(VLDArrowShape, PlacesTheReferencePointOnTheTip) {
    const AffineTransformStruct doubleWidthAndShift{2, 0, 0, 1, 0, 3};
    struct Case {
        // In the last row the scaled point (20, 10) is doubled in x and raised by 3 to (40, 13),
        // hence (140, 63). Were the transform applied before the scaling, the shift would be 6 and
        // the result (140, 66).
        const char* name;
        Point reference;
        double angle;
        std::optional<AffineTransformStruct> transform;
        std::vector<Point> expected;
    } cases[] = {
        {"scaled by length over the larger side", {0, 0}, 0, {}, {{100, 50}, {120, 50}, {120, 60}}},
        {"reference point on the tip", {10, 0}, 0, {}, {{80, 50}, {100, 50}, {100, 60}}},
        {"turned with the arrow", {0, 0}, std::acos(-1.0) / 2, {}, {{100, 50}, {100, 70}, {90, 70}}},
        // The transform follows the scaling and comes before the turn.
        {"linear part, then its translation",
         {0, 0},
         0,
         doubleWidthAndShift,
         {{100, 53}, {140, 53}, {140, 63}}},
    };
    for (const Case& c : cases) {
        const Ref<const VLDArrowShape> shape = arrowShapeOnShape(tick(), c.reference, c.transform);
        const Ref<BezierPath> placed = shape->drawArrowTo({100, 50}, c.angle, 20);
        ASSERT_TRUE(placed) << c.name;
        expectPoints(*placed, c.expected, c.name);
    }
    // The shape itself is never moved.
    const Ref<const VLDArrowShape> shape = arrowShapeOnShape(tick());
    // The result is dropped on purpose; only the outline kept by the shape matters here.
    shape->drawArrowTo({100, 50}, 1, 20);
    expectPoints(*shape->arrowShapePath(), {{0, 0}, {10, 0}, {10, 5}}, "after placing");
}

// No outline gives a null path, while an outline that is too small comes back as it is, neither
// scaled nor moved. With a larger side of 0.0005, a length of 10 would mean scaling by 20000.
TEST(VLDArrowShape, OutlinesWithoutExtentAreNotPlaced) {
    EXPECT_FALSE(VLDArrowShape().drawArrowTo({5, 5}, 0, 10)) << "no outline";
    const Ref<const VLDArrowShape> dot = arrowShapeOnShape(arrowShapePolyline({{1, 1}, {1.0005, 1}}));
    const Ref<BezierPath> placed = dot->drawArrowTo({50, 50}, 0, 10);
    ASSERT_TRUE(placed);
    expectPoints(*placed, {{1, 1}, {1.0005, 1}}, "tiny outline");
}

// Flipping is a half turn about the first point, here (x, y) to (2 - x, 2 - y), so (3, 2) becomes
// (-1, 0). It works on a copy, which is why the caller's path is compared afterwards. An empty
// name counts as no name, and a shape made from an outline starts switched off.
TEST(VLDArrowShape, FlippedOutlinesTurnAboutTheirFirstPoint) {
    const Ref<BezierPath> outline = arrowShapePolyline({{1, 1}, {3, 1}, {3, 2}});
    const Ref<const VLDArrowShape> shape = VLDArrowShape::withBezierPath(*outline, "", true);
    expectPoints(*shape->arrowShapePath(), {{1, 1}, {-1, 1}, {-1, 0}}, "flipped");
    EXPECT_FALSE(shape->arrowShapeName());
    EXPECT_FALSE(shape->onArrowShape());
    expectPoints(*outline, {{1, 1}, {3, 1}, {3, 2}}, "the caller's path");
    EXPECT_EQ(VLDArrowShape::withBezierPath(*outline, "Hook", false)->arrowShapeName(), "Hook");
}

// Each coordinate is limited to the bounds of the outline by itself, so (15, -3) becomes (10, 0).
// Without an outline there are no bounds and the reference becomes zero, so the outline has to be
// set first.
TEST(VLDArrowShape, ReferencePointIsKeptInsideTheOutline) {
    Ref<VLDMutableArrowShape> shape = platform::make<VLDMutableArrowShape>();
    shape->setAndCheckReferenceVector({4, 4});
    EXPECT_EQ(shape->referenceVector(), (Point{0, 0})) << "without an outline";
    shape->setArrowShapePath(arrowShapePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    shape->setAndCheckReferenceVector({15, -3});
    EXPECT_EQ(shape->referenceVector(), (Point{10, 0}));
    shape->setAndCheckReferenceVector({4, 6});
    EXPECT_EQ(shape->referenceVector(), (Point{4, 6}));
}

TEST(VLDArrowShape, HashBinComesFromTheName) {
    // The bin is the first UTF-16 unit plus the length of the name, modulo 16: "A" is 65 and the
    // length 5, and 70 mod 16 = 6. An empty name falls in bin 0.
    EXPECT_EQ(VLDArrowShape::withBezierPath(*tick(), "Arrow", false)->hashIndex(), 6u);
    EXPECT_EQ(VLDArrowShape::withBezierPath(*tick(), "", false)->hashIndex(), 0u);
    // The first UTF-16 unit of "é" is 233: (233 + 2) mod 16.
    EXPECT_EQ(VLDArrowShape::withBezierPath(*tick(), "éa", false)->hashIndex(), 11u);
}

// The outline has a move, a curve, a line and a close, and the transform a shear, so a form that
// lost one of these would show in the match.
TEST(VLDArrowShape, OutlineIsStoredInTheFormTheSettingAsks) {
    Ref<BezierPath> curved = BezierPath::path();
    curved->moveTo({0, 0});
    curved->curveTo({10, 0}, {2, 6}, {8, 6});
    curved->lineTo({5, -4});
    curved->closePath();
    const Ref<const VLDArrowShape> shape = arrowShapeOnShape(curved, {2, 1}, AffineTransformStruct{1, 0, 0.5, 1, 2, 0});
    for (const int32_t setting : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
        const StoredFormScope scope(setting);
        const PlistValue list = shape->propertyListRepresentation();
        const bool compact = setting != kReverseCompatibleDefault;
        EXPECT_EQ(list["ArrowShapePath"].isString(), compact) << setting;
        EXPECT_EQ(list["ArrowShapeTransform"].isString(), compact) << setting;
        const Ref<const VLDArrowShape> back = VLDArrowShape::withImmutablePropertyList(list);
        EXPECT_TRUE(back->onArrowShape());
        EXPECT_TRUE(back->matchesArrowShapePath(shape->arrowShapePath().get())) << setting;
        EXPECT_TRUE(shape->targetMatches(*back)) << setting;
        // The scope is still active here, so the cached list already has the form asked for and is
        // handed back without a rebuild.
        EXPECT_EQ(back->immutablePropertyList(), list) << "the list read is the cache";
    }
}

// The two forms are not treated alike. Path data held in a cache is replaced when the default form
// is asked for, but an element array already held is kept under the compact setting; only reading
// or copying the shape turns it into path data.
TEST(VLDArrowShape, CacheFollowsTheStoredForm) {
    Ref<const VLDArrowShape> normal;
    {
        const StoredFormScope scope(kReverseCompatibleDefault);
        normal = VLDArrowShape::withImmutablePropertyList(arrowShapeOnShape(tick())->propertyListRepresentation());
        ASSERT_TRUE(normal->immutablePropertyList()["ArrowShapePath"].isArray());
    }
    {
        // An element array read or copied while the compact form is asked for is saved as path data from
        // then on; a cache already held stays as it is.
        const StoredFormScope scope(kReverseCompatibleMobileFriendly);
        // A new shape takes its form from the setting at the time it is read, even though the list
        // it is given holds an array.
        const Ref<const VLDArrowShape> read =
            VLDArrowShape::withImmutablePropertyList(normal->immutablePropertyList());
        EXPECT_TRUE(read->immutablePropertyList()["ArrowShapePath"].isString());
        EXPECT_TRUE(
            VLDArrowShape::withArrowShape(*normal)->immutablePropertyList()["ArrowShapePath"].isString());
        EXPECT_TRUE(normal->immutablePropertyList()["ArrowShapePath"].isArray());
        // From here on normal holds path data, which the last check needs as its starting point.
        normal = read;
    }
    // Path data in a cache is rebuilt once the normal form is asked for again.
    const StoredFormScope scope(kReverseCompatibleDefault);
    EXPECT_TRUE(normal->immutablePropertyList()["ArrowShapePath"].isArray());
}

TEST(VLDArrowShape, ShortReferenceVectorsAndIdentityTransformsAreNotWritten) {
    // The vector (0.005, 0.005) is about 0.007 long and is dropped, while (0.02, 0) below is
    // written. Reading a list without the key gives the zero vector, so the small offset is lost
    // in a round trip.
    const Ref<const VLDArrowShape> shape = arrowShapeOnShape(tick(), {0.005, 0.005}, AffineTransformStruct{});
    const PlistValue list = shape->propertyListRepresentation();
    EXPECT_TRUE(list["ReferenceVector"].isNull());
    EXPECT_TRUE(list["ArrowShapeTransform"].isNull());
    EXPECT_EQ(VLDArrowShape::withImmutablePropertyList(list)->referenceVector(), (Point{0, 0}));
    EXPECT_TRUE(arrowShapeOnShape(tick(), {0.02, 0})->propertyListRepresentation()["ReferenceVector"].isDictionary());
}

// Bad lists still give a usable shape: an empty outline, switched off. A transform key that is
// present but unreadable gives an identity transform, whereas a missing key gives none, which the
// last column tells apart. In the broken path data the move and the line before the bad command
// are kept, so two elements remain.
TEST(VLDArrowShape, BadInputToTheReader) {
    struct Case {
        const char* name;
        PlistValue list;
        int elements;
        bool transform;
    } cases[] = {
        {"not a dictionary", PlistValue::string("x"), 0, false},
        {"empty dictionary", PlistValue::dictionary(), 0, false},
        {"outline of another kind", PlistValue::dictionary({{"ArrowShapePath", PlistValue::integer(4)}}), 0,
         false},
        {"broken path data keeps what was read",
         PlistValue::dictionary({{"ArrowShapePath", PlistValue::string("M0,0 L5,5 Q@!")}}), 2, false},
        {"element array with junk elements",
         PlistValue::dictionary({{"ArrowShapePath", PlistValue::array({PlistValue::string("junk")})}}), 0,
         false},
        {"transform of another kind gives the identity",
         PlistValue::dictionary({{"ArrowShapeTransform", PlistValue::integer(1)}}), 0, true},
        {"unreadable matrix text gives the identity",
         PlistValue::dictionary({{"ArrowShapeTransform", PlistValue::string("matrix 1 x")}}), 0, true},
    };
    for (const Case& c : cases) {
        const Ref<const VLDArrowShape> shape = VLDArrowShape::withImmutablePropertyList(c.list);
        ASSERT_TRUE(shape->arrowShapePath()) << c.name << ": an empty outline, never a missing one";
        EXPECT_EQ(shape->arrowShapePath()->elementCount(), c.elements) << c.name;
        EXPECT_FALSE(shape->onArrowShape()) << c.name;
        // Asserted, not just expected, because the next check dereferences the optional.
        ASSERT_EQ(shape->arrowShapeTransform().has_value(), c.transform) << c.name;
        if (c.transform) {
            EXPECT_EQ(*shape->arrowShapeTransform(), AffineTransformStruct{}) << c.name;
        }
    }
}

// Loading into a working shape changes only what the list holds, with one exception: the reference
// vector is reset to zero when its key is missing, so (3, 2) is lost while outline and name stay.
// The factory reader, in contrast, starts from an empty shape.
TEST(VLDArrowShape, TwinLoadingKeepsWhatIsMissing) {
    Ref<VLDMutableArrowShape> shape = VLDMutableArrowShape::withArrowShape(*arrowShapeOnShape(tick(), {3, 2}));
    shape->setArrowShapeName("Tick");
    shape->loadPropertyListRepresentation(PlistValue::dictionary({{"ShapeIsOn", PlistValue::string("NO")}}));
    EXPECT_FALSE(shape->onArrowShape());
    EXPECT_EQ(shape->referenceVector(), (Point{0, 0})) << "the reference vector is always read";
    EXPECT_EQ(shape->arrowShapePath()->elementCount(), 3);
    EXPECT_EQ(shape->arrowShapeName(), "Tick");
    const Ref<VLDMutableArrowShape> copy = shape->copy();
    EXPECT_EQ(copy->arrowShapeName(), "Tick");
    EXPECT_TRUE(copy->isMutableTwin());
}

// Outlines are compared by shape and size but not by position, so one moved by (50, 50) still
// matches and a doubled one does not.
TEST(VLDArrowShape, MatchingComparesWhatPlacementUses) {
    const Ref<BezierPath> moved = tick();
    moved->transformUsing(platform::AffineTransform::translation(50, 50));
    const Ref<BezierPath> doubled = tick();
    doubled->transformUsing(platform::AffineTransform::scaling(2, 2));
    // The last point is 0.2 off, which is 2% of the width of 10 and 4% of the height of 5, so it
    // exceeds 1% by either measure.
    const Ref<BezierPath> nudged = arrowShapePolyline({{0, 0}, {10, 0}, {10, 5.2}});
    // The stored value is switched on, has the reference (1, 1) and no transform; each row changes
    // one of these or the outline.
    const Ref<const VLDArrowShape> stored = arrowShapeOnShape(tick(), {1, 1});
    struct Case {
        const char* name;
        Ref<const VLDArrowShape> candidate;
        bool matches;
    } cases[] = {
        {"moved outline", arrowShapeOnShape(moved, {1, 1}), true},
        {"outline at another size", arrowShapeOnShape(doubled, {1, 1}), false},
        {"point off by more than 1%", arrowShapeOnShape(nudged, {1, 1}), false},
        {"reference vector within 0.005", arrowShapeOnShape(tick(), {1.004, 0.996}), true},
        {"reference vector off", arrowShapeOnShape(tick(), {1.006, 1}), false},
        {"identity transform counts as none", arrowShapeOnShape(tick(), {1, 1}, AffineTransformStruct{}), true},
        {"another transform", arrowShapeOnShape(tick(), {1, 1}, AffineTransformStruct{1, 0, 0, -1, 0, 0}), false},
        {"switched off", VLDArrowShape::withBezierPath(tick()), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stored->targetMatches(*c.candidate), c.matches) << c.name;
    // Two shapes that are off match whatever their outlines.
    EXPECT_TRUE(
        VLDArrowShape::withBezierPath(tick())->targetMatches(*VLDArrowShape::withBezierPath(doubled)));
    // A working copy can match a stored value, not the other way round.
    const Ref<VLDMutableArrowShape> twin = VLDMutableArrowShape::withArrowShape(*stored);
    EXPECT_TRUE(stored->targetMatches(*twin));
    EXPECT_FALSE(twin->targetMatches(*stored));
}
