#include "shapes/PathElementText.h"
#include "shapes/PathGuides.h"
#include "shapes/SegmentTapeHooks.h"
#include "shapes/VLDBezier.h"

#include "geometry/VLDBezSegment.h"
#include "model/GraphicFakes.h"
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using platform::Point;
using platform::Ref;

namespace {

// A segment hit reported by the stand-in for the tape's segment test.
constexpr std::int32_t kFoundOnSegment = 99322;

class PathTapePointsTest : public ::testing::Test, SegmentTapeHooks {
protected:
    void SetUp() override { installSegmentTapeHooks(this); }
    void TearDown() override { installSegmentTapeHooks(nullptr); }
    // The tape's segment test stands in as the nearest point of the chord within the radius.
    void segmentTapeTest(TapeQuery& query, const VLDBezSegment& segment) override {
        const Point along = segment.end() - segment.start();
        const double t = std::clamp(
            platform::dot(query.point - segment.start(), along) / platform::dot(along, along), 0.0, 1.0);
        const Point nearest = segment.start() + along * t;
        if (platform::length(nearest - query.point) < query.radius) {
            query.point = nearest;
            query.found = kFoundOnSegment;
        }
    }

    Ref<VLDBezier> pathGraphic(const std::string& text) {
        const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        graphic->setBezPath(pathFromText(text));
        graphic->setGraphicDocument(&doc);
        return graphic;
    }

    FakeDocument doc;
};

} // namespace

TEST_F(PathTapePointsTest, ControlPointsAreFoundFirstControlFirst) {
    const Ref<VLDBezier> graphic = pathGraphic("M 0,0 C 10,0 10,1 20,0");
    TapeQuery query;
    query.point = {10, 0.5};
    query.radius = 2;
    graphic->tapePoint(query);
    EXPECT_EQ(query.found, kTapeFoundControlPoint);
    EXPECT_EQ(query.point, (Point{10, 0}));
    EXPECT_NEAR(query.markInfo[0], 1, 1e-12); // from the start towards control 1
    EXPECT_NEAR(query.markInfo[1], 0, 1e-12);

    TapeQuery away;
    away.point = {100, 100};
    away.radius = 2;
    graphic->tapePoint(away);
    EXPECT_EQ(away.found, kTapeCursorStatePlain);
    EXPECT_EQ(away.point, (Point{100, 100}));
}

TEST_F(PathTapePointsTest, CommandSettlesACornerForTheNearerSegment) {
    const Ref<VLDBezier> graphic = pathGraphic("M 0,0 L 10,0 L 10,10");
    const struct {
        std::uint64_t flags;
        Point expected;
    } cases[] = {
        {0, {10, 0}},                           // the first segment answers
        {platform::kCommandKeyFlag, {10, 0.8}}, // the next segment's point lies nearer
    };
    for (const auto& test : cases) {
        TapeQuery query;
        query.point = {10.5, 0.8};
        query.radius = 2;
        query.modifierFlags = test.flags;
        graphic->tapePoint(query);
        EXPECT_EQ(query.found, kFoundOnSegment) << test.flags;
        EXPECT_NEAR(query.point.x, test.expected.x, 1e-12) << test.flags;
        EXPECT_NEAR(query.point.y, test.expected.y, 1e-12) << test.flags;
    }
}

TEST_F(PathTapePointsTest, GuidePointsFollowTheBaseFiveWithPathKinds) {
    const Ref<VLDBezier> graphic = pathGraphic("M 0,0 L 10,0 L 10,10 L 20,10");
    ASSERT_EQ(graphic->guidelinePoints(), 9);
    const std::int32_t kinds[] = {kSnapKindPathEnd, kSnapKindPathVertex, kSnapKindPathVertex,
                                  kSnapKindPathEnd};
    for (std::int64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(graphic->snapFoundWithIndex(5 + i), kinds[i]) << i;
        EXPECT_EQ(graphic->guideLinePointWithIndex(5 + i), graphic->bezPath()->elementEndPoint(int(i))) << i;
    }
    EXPECT_EQ(graphic->guideLinePointWithIndex(9), (Point{0, 0})) << "past the end: the bounds' origin";
    // The base five are the bounds' corners and centre with their kinds, not five copies of the origin.
    EXPECT_EQ(graphic->guideLinePointWithIndex(2), (Point{20, 10}));
    EXPECT_EQ(graphic->snapFoundWithIndex(2), kSnapKindRectBottomRight);
    EXPECT_EQ(graphic->guideLinePointWithIndex(4), graphic->nativeCenterGraphic());
    EXPECT_EQ(graphic->snapFoundWithIndex(4), kSnapKindRectCenter);
}

TEST_F(PathTapePointsTest, GuidesAlignWithTheBestPathPoint) {
    const Ref<VLDBezier> graphic = pathGraphic("M 0,0 L 30,40 L 30,-20 L 100,0");
    GuideSearch level;
    level.reference = {30.2, 100};
    level.limit = platform::makeRect(-1000, -1000, 2000, 2000);
    level.calling = {500, 500};
    graphic->hGuideIntraTest(level);
    // Two points 0.2 off in x: the one nearer the reference wins.
    EXPECT_EQ(level.snapPoint, (Point{30, 40}));
    EXPECT_NEAR(level.delta, 0.2, 1e-12);
    EXPECT_EQ(level.snapKind, kSnapKindPathMatch);

    GuideSearch plumb;
    plumb.reference = {50, 0};
    plumb.limit = level.limit;
    plumb.calling = {0, 0}; // the dragged point is the path's start
    graphic->vGuideIntraTest(plumb);
    EXPECT_EQ(plumb.snapPoint, (Point{100, 0}));
}

// The tape keeps each path's control reach beside the graphic; every way the path changes must drop it,
// or the tape passes over a path that has moved under the pointer.
TEST_F(PathTapePointsTest, ControlReachFollowsEveryChangeOfThePath) {
    struct Change {
        const char* name;
        void (*apply)(VLDBezier&);
        Point control;
    };
    const Change changes[] = {
        {"new path",
         [](VLDBezier& g) { g.setBezPath(pathFromText("M 200,0 C 210,0 210,1 220,0")); },
         {210, 0}},
        // As the view moves a graphic: the geometry, then its kept values.
        {"move",
         [](VLDBezier& g) {
             g.moveBy({100, 0});
             g.didMoveWithVector({100, 0});
         },
         {110, 0}},
        {"edited in place",
         [](VLDBezier& g) {
             g.bezPath()->transformUsing(platform::AffineTransform::translation(0, 50));
             g.invalidateBounds();
         },
         {10, 50}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const Ref<VLDBezier> graphic = pathGraphic("M 0,0 C 10,0 10,1 20,0");
        TapeQuery before;
        before.point = {10, 0.5};
        before.radius = 2;
        graphic->tapePoint(before); // fills the kept reach
        ASSERT_EQ(before.found, kTapeFoundControlPoint);
        change.apply(*graphic);
        TapeQuery after;
        after.point = change.control + Point{0, 0.5};
        after.radius = 2;
        graphic->tapePoint(after);
        EXPECT_EQ(after.found, kTapeFoundControlPoint);
        EXPECT_EQ(after.point, change.control);
    }
}
