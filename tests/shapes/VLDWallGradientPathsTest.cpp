// The guide paths a wall's Vertical and Horizontal gradients follow: where they run for each corner form,
// how arrowheads widen them, that the two always blend element by element, and a drawn gradient that
// follows a slanted wall.

#include "attributes/VLDArrow.h"
#include "attributes/VLDGradientDrawing.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "geometry/VLDBezExtensions.h"
#include "model/VLDGraphicGradient.h"
#include "shapes/VLDBezWall.h"
#include "shapes/VLDPathPath.h"
#include "shapes/VLDSmoothWall.h"
#include "shapes/VLDWallFreePath.h"
#include "shapes/VLDWallLine.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

using WallGradientPathsSettings = VLDWallSpec::Settings;

// A wall of class T along points, every corner of the code, miter limit 2.
template <typename T>
Ref<T> gradientWall(const std::vector<Point>& points, double thickness, std::int32_t corners) {
    // The list must hold at least one point, since front() is read unchecked. A list of one gives
    // a path with a start and no segment.
    const Ref<T> w = platform::make<T>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        centre->lineTo(points[i]);
    w->setBezPath(centre);
    // The spec is changed by copying its settings, editing the copy and handing the whole back, so
    // fields not named here keep the values a new wall has.
    WallGradientPathsSettings s = w->wallSpec()->settings();
    s.wallThickness = thickness;
    s.startLeftWallCornerShape = s.endLeftWallCornerShape = s.endRightWallCornerShape =
        s.startRightWallCornerShape = corners;
    // With thickness 10 the half thickness is 5, so a limit of 2 gives the 10 by which the joined
    // corners reach past the ends in the cases below.
    s.miterLimit = 2;
    w->wallSpec()->setSettings(s);
    // Thickness and corners went straight into the spec rather than through a setter of the wall,
    // so the bounds are marked stale by hand before the wall is used.
    w->invalidateBounds();
    return w;
}

// The arrow is a mutable copy of the shared default with five values replaced, so the default
// itself stays as it was for other tests. The size given is the arrow's own; the wall scales it by
// a quarter of its thickness.
void setArrowhead(VLDWallPath& w, std::int32_t form, double size, double pitch, bool front, bool back) {
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowForm(form);
    arrow->setArrowSize(size);
    arrow->setArrowPitchInDegrees(pitch);
    arrow->setArrowAtFrontEnd(front);
    arrow->setArrowAtBackEnd(back);
    w.setArrow(VLDArrow::withArrow(*arrow));
}

// One point per element, its end point, so a path's point count equals its element count and
// repeated points are kept. The expected lists rely on this where a middle and an end point
// coincide.
std::vector<Point> pointsOf(const BezierPath& path) {
    std::vector<Point> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.push_back(path.elementEndPoint(i));
    return points;
}

void wallGradientPathsExpectPoints(const BezierPath& path, const std::vector<Point>& expected) {
    const std::vector<Point> got = pointsOf(path);
    // The counts must agree before the loop indexes both lists. A fatal assertion here leaves just
    // this helper, and the calling test goes on to its next check.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

// Compares the number and kinds of elements, not their points, because that is what blending one
// path into the other element by element needs.
void expectInStep(const BezierPath& left, const BezierPath& right) {
    ASSERT_EQ(left.elementCount(), right.elementCount());
    for (int i = 0; i < left.elementCount(); ++i)
        EXPECT_EQ(left.elementAt(i), right.elementAt(i)) << "element " << i;
}

// A side normally has three points: the start, a middle one at half a thickness past the end, and
// the end itself. At thickness 10 over 100 units the middle is at 105. Half-forward corners end
// there too, so 105 appears twice, while a joined corner goes on to 110.
TEST(WallGradientPaths, StraightWallsRunHalfTheHeightToEitherSideByTheirCornerForms) {
    // Along +x from (0,0) to (100,0), thickness 10: the left side is at y = -5, the right at y = 5.
    struct Case {
        const char* name;
        Point end;
        std::int32_t corners;
        std::vector<Point> left;
        std::vector<Point> right;
    };
    // The first wall is 0.9 long, under a tenth of its thickness 10, and gets no paths at all. In
    // the last case the direction is +y, and turning the sides with it puts the left one at x = 5
    // and the right one at x = -5.
    const Case cases[] = {
        {"shorter than a tenth of the thickness", {0.9, 0}, kWallCornerHalfForward, {}, {}},
        {"default corners reach half a thickness past both ends",
         {100, 0},
         kWallCornerHalfForward,
         {{-5, -5}, {105, -5}, {105, -5}},
         {{-5, 5}, {105, 5}, {105, 5}}},
        {"joined miter reaches the miter limit past both ends",
         {100, 0},
         kWallCornerJoinedMiter,
         {{-10, -5}, {105, -5}, {110, -5}},
         {{-10, 5}, {105, 5}, {110, 5}}},
        {"joined bevel: half a thickness at the start, the miter limit at the end",
         {100, 0},
         kWallCornerJoinedBevel,
         {{-5, -5}, {105, -5}, {110, -5}},
         {{-5, 5}, {105, 5}, {110, 5}}},
        {"an unknown corner code stops at the ends with no middle",
         {100, 0},
         12345,
         {{0, -5}, {100, -5}},
         {{0, 5}, {100, 5}}},
        {"a vertical wall turns its sides with it",
         {0, 100},
         kWallCornerHalfForward,
         {{5, -5}, {5, 105}, {5, 105}},
         {{-5, -5}, {-5, 105}, {-5, 105}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDWallLine> w = gradientWall<VLDWallLine>({{0, 0}, c.end}, 10, c.corners);
        const Ref<BezierPath> left = BezierPath::path();
        const Ref<BezierPath> right = BezierPath::path();
        // The stray move goes into the left path alone. If the wall appended instead of starting
        // afresh, the left path would gain an element the right one lacks, and in the too-short
        // case it would not come out empty.
        left->moveTo({7, 7}); // emptied first
        w->constructGradientPaths(*left, *right);
        wallGradientPathsExpectPoints(*left, c.left);
        wallGradientPathsExpectPoints(*right, c.right);
        expectInStep(*left, *right);
    }
}

TEST(WallGradientPaths, ArrowheadsWidenTheHeightAndSetHowFarThePathsReach) {
    const double t = 10;
    struct Case {
        const char* name;
        std::int32_t form;
        double pitch;
        bool front;
        bool back;
        double height;
    };
    // The wall's arrow size is a quarter of the thickness times the arrow's size: 2 × 10 / 4 = 5.
    const double a = 5;
    // An open arrowhead's height is twice the tangent of 180° minus the pitch, times the arrow
    // size plus half the thickness. Pitch 160 gives 2 × tan 20° × (5 + 5), about 7.28, which is
    // less than the thickness and still stands. Pitch 120 gives about 34.64, and the dot gives
    // √(15² + 10²), about 18.03. Pitch 60 would need tan 120°, which is negative, so the thickness
    // is used.
    const Case cases[] = {
        {"no end on", 1, 160, false, false, t},
        {"open arrowhead", 1, 160, true, false, 2 * std::tan(degreesToRadians(20)) * (a + t / 2)},
        {"wide open arrowhead at the back", 20, 120, false, true,
         2 * std::tan(degreesToRadians(60)) * (a + t / 2)},
        {"dot", 11, 160, true, false, std::sqrt((t + a) * (t + a) + t * t)},
        {"a form that keeps the thickness", 15, 160, true, false, t},
        {"a pitch that would make it negative", 1, 60, true, false, t},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDWallFreePath> w =
            gradientWall<VLDWallFreePath>({{0, 0}, {100, 0}}, t, kWallCornerHalfForward);
        // The size passed is 2, which at thickness 10 becomes the 5 used in the expected heights.
        // Changing either number means changing that constant too.
        setArrowhead(*w, c.form, 2, c.pitch, c.front, c.back);
        EXPECT_NEAR(w->gradientHeight(), c.height, 1e-9);
        WallGradientLegs legs;
        ASSERT_TRUE(w->loadGradientWallLegs(legs));
        EXPECT_NEAR(legs.gradientHeight, c.height, 1e-9);
        // Both legs are checked for presence, and the left one for content, before their first
        // elements are read.
        ASSERT_TRUE(legs.left && legs.right);
        ASSERT_FALSE(legs.left->isEmpty());
        // Both legs lie half the height to either side of the centre line.
        EXPECT_NEAR(legs.left->elementEndPoint(0).y, -c.height / 2, 1e-9);
        EXPECT_NEAR(legs.right->elementEndPoint(0).y, c.height / 2, 1e-9);
    }
    // An arrowhead end reaches the arrow size past its end, whatever the height.
    const Ref<VLDWallFreePath> w =
        gradientWall<VLDWallFreePath>({{0, 0}, {100, 0}}, t, kWallCornerHalfForward);
    // With pitch 160 the height is about 7.28, while the reach past the end is the full arrow size
    // 5. The two are therefore checked separately.
    setArrowhead(*w, 1, 2, 160, true, false);
    const Ref<BezierPath> left = BezierPath::path();
    const Ref<BezierPath> right = BezierPath::path();
    w->constructGradientPaths(*left, *right);
    ASSERT_FALSE(left->isEmpty());
    // The end that carries the front arrowhead is read from the corner shapes the wall draws with.
    // Just one end may have it, or the branch below could measure an end without an arrowhead.
    const bool startArrow = w->drawFormStartLeftWallCornerShape() == kWallCornerOpenArrow;
    const bool endArrow = w->drawFormEndLeftWallCornerShape() == kWallCornerOpenArrow;
    ASSERT_NE(startArrow, endArrow) << "the front arrowhead sits at one end";
    if (startArrow)
        EXPECT_NEAR(left->elementEndPoint(0).x, -a, 1e-9);
    else
        EXPECT_NEAR(left->currentPoint().x, 100 + a, 1e-9);
}

// The left sides run along y = -5 and x = 105 and cross at (105, -5); the right ones run along y =
// 5 and x = 95 and cross at (95, 5). Each end reaches half a thickness further, to x = -5 and y =
// 105. Unlike a straight wall, this one has no extra point before its end.
TEST(WallGradientPaths, MultiSegmentWallsTurnAtTheCrossingsOfTheOffsetSides) {
    const Ref<VLDPathPath> w =
        gradientWall<VLDPathPath>({{0, 0}, {100, 0}, {100, 100}}, 10, kWallCornerHalfForward);
    const Ref<BezierPath> left = BezierPath::path();
    const Ref<BezierPath> right = BezierPath::path();
    w->constructGradientPaths(*left, *right);
    // The node takes one point on either side, whatever the join style; the ends as a straight wall's.
    wallGradientPathsExpectPoints(*left, {{-5, -5}, {105, -5}, {105, 105}});
    wallGradientPathsExpectPoints(*right, {{-5, 5}, {95, 5}, {95, 105}});
}

TEST(WallGradientPaths, EveryWallKindKeepsItsTwoPathsInStep) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Ref<VLDWallLine> wall;
        bool empty;
    };
    const Ref<VLDWallLine> arrowed =
        gradientWall<VLDWallLine>({{0, 0}, {100, 0}}, 10, kWallCornerHalfForward);
    setArrowhead(*arrowed, 2, 3, 150, true, true);
    const Ref<VLDWallLine> bent =
        gradientWall<VLDPathPath>({{0, 0}, {100, 0}, {100, 100}}, 10, kWallCornerJoinedMiter);
    // The join is changed after the wall is built with mitred corners. A round join must not add
    // curve elements to one side, or the two paths would fall out of step.
    WallGradientPathsSettings round = bent->wallSpec()->settings();
    round.nodesWallJoinStyle = kWallJoinRound;
    bent->wallSpec()->setSettings(round);
    // These are shapes where the offset sides have no ordinary crossing: a fold back gives
    // parallel sides running opposite ways, collinear nodes give sides on one line, and the
    // repeated (50, 0) gives a segment with no direction. A point that is not finite has to empty
    // both paths instead of passing NaN on.
    const Case cases[] = {
        {"straight with arrowheads", arrowed, false},
        {"multi-segment with a round join", bent, false},
        {"multi-segment folding back on itself",
         gradientWall<VLDPathPath>({{0, 0}, {100, 0}, {20, 0}, {20, 60}}, 10, kWallCornerHalfForward), false},
        {"multi-segment with collinear and coincident nodes",
         gradientWall<VLDPathPath>({{0, 0}, {50, 0}, {50, 0}, {100, 0}, {150, 0}}, 10,
                                   kWallCornerHalfForward),
         false},
        {"multi-segment with a point not finite",
         gradientWall<VLDPathPath>({{0, 0}, {nan, 0}, {100, 50}}, 10, kWallCornerHalfForward), true},
        {"smooth", platform::refCast<VLDWallLine>(VLDSmoothWall::defaultGraphicWithBounds({})), false},
        {"bezier", platform::refCast<VLDWallLine>(VLDBezWall::defaultGraphicWithBounds({})), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two sample walls come through a cast that can yield null, so the wall is checked
        // before it is used.
        ASSERT_TRUE(c.wall);
        const Ref<BezierPath> left = BezierPath::path();
        const Ref<BezierPath> right = BezierPath::path();
        c.wall->constructGradientPaths(*left, *right);
        EXPECT_EQ(left->isEmpty(), c.empty);
        expectInStep(*left, *right);
        EXPECT_TRUE(left->hasOnlyFinitePoints());
        EXPECT_TRUE(right->hasOnlyFinitePoints());
        // The middle blend is a path of its own, not the empty path unequal sides would give.
        if (!c.empty) {
            const Ref<BezierPath> middle = BezierPath::path();
            blendPath(*middle, *left, *right, 0.5);
            EXPECT_EQ(middle->elementCount(), left->elementCount());
        }
    }
}

TEST(WallGradientPaths, AVerticalGradientInASlantedWallRunsAcrossTheWall) {
    // The wall fits the bitmap closely: 170, plus about 14.1 for the half-forward end and 14.1 for
    // half the thickness, puts the furthest corner near 198.3.
    constexpr int kSide = 200;
    for (const bool multiSegment : {false, true}) {
        SCOPED_TRACE(multiSegment ? "multi-segment" : "free wall");
        // From top left to bottom right, 40 thick; the multi-segment wall has a straight node halfway.
        const Ref<VLDWallLine> w =
            multiSegment ? Ref<VLDWallLine>(gradientWall<VLDPathPath>({{30, 30}, {100, 100}, {170, 170}}, 40,
                                                                      kWallCornerHalfForward))
                         : Ref<VLDWallLine>(gradientWall<VLDWallFreePath>({{30, 30}, {170, 170}}, 40,
                                                                          kWallCornerHalfForward));
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*w->graphicStyle());
        // With no outline, the grey pixels sampled below can come from the fill alone.
        style->setDrawsLine(false);
        style->setDrawsFill(true);
        w->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        w->setGradientFill(VLDGradientFill::withGradientFill(*VLDMutableGradientFill::withGradientFill(
            *VLDGradientFill::sharedDefaultDefault(), kGradientVertical)));
        ASSERT_TRUE(w->gradientFillIsOn());
        const Ref<platform::BitmapImageRep> bitmap =
            platform::BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        // Pure red has unequal red and green channels, so an unpainted pixel fails the grey check
        // instead of passing as a gradient colour.
        context->fillRect(platform::makeRect(0, 0, kSide, kSide), *platform::Color::calibratedRGB(1, 0, 0));
        w->drawWithRect(*context, platform::makeRect(0, 0, kSide, kSide), VLDColorModification::noColorMod());
        // Drawing is flushed before the pixels are read, so that the bitmap holds the finished
        // picture.
        context->flushGraphics();
        const auto grey = [&](Point p) {
            unsigned px[4] = {};
            bitmap->getPixel(static_cast<int>(p.x), static_cast<int>(p.y), px);
            // Grey from the gradient, not the red page showing through.
            EXPECT_LE(std::abs(static_cast<int>(px[0]) - static_cast<int>(px[1])), 10)
                << "painted by the gradient at " << p.x << "," << p.y;
            return static_cast<int>(px[1]);
        };
        // Across the wall, 12 to either side of the centre line: far apart in colour.
        const double d = 12 / std::sqrt(2.0);
        for (const Point c : {Point{70, 70}, Point{100, 100}, Point{130, 130}})
            EXPECT_GT(std::abs(grey({c.x + d, c.y - d}) - grey({c.x - d, c.y + d})), 80);
        // Along the wall, on one side: the same colour from one end to the other.
        for (const double side : {-d, 0.0, d}) {
            // The first sample is compared with points 90, 120 and 140 along, which lie on both
            // sides of the multi-segment wall's node at (100, 100). A gradient that started again
            // at the node would show up here.
            const int first = grey({60 + side, 60 - side});
            for (const double along : {90.0, 120.0, 140.0})
                EXPECT_LE(std::abs(grey({along + side, along - side}) - first), 8) << "at " << along;
        }
    }
}

} // namespace
