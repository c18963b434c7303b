/*
 * Checks how a hatch is walked as families of parallel lines and drawn inside a path. Most tests
 * take a copy of the default hatch, give it families, and pass it with a target to
 * applyHatchWithBezier, then inspect either the strokes caught by LineCatcher or the pixels of a
 * TestCanvas. The result of that call says whether the list of walk failures changed, not whether
 * drawing succeeded. That list outlives the hatches, so the fixture empties it around each test.
 */
#include "attributes/VLDHatchDrawing.h"

#include "attributes/VLDGridRef.h"
#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/RecordingGraphicsContext.h"

#include "../platform/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Keeps the ends and dashes of every stroked line.
class LineCatcher : public platform::RecordingGraphicsContext {
public:
    struct Line {
        Point from, to;
        std::vector<double> dash;
        double width;
    };
    std::vector<Line> lines;
    int fills = 0;
    // The base call keeps the log complete, which the save and restore checks rely on. Reading
    // elements 0 and 1 assumes a path made of one move and one line.
    void strokePath(const BezierPath& path, const Color& color) override {
        RecordingGraphicsContext::strokePath(path, color);
        lines.push_back({path.elementEndPoint(0), path.elementEndPoint(1), path.lineDash(), path.lineWidth()});
    }
    void fillPath(const BezierPath& path, const Color& color) override {
        RecordingGraphicsContext::fillPath(path, color);
        ++fills;
    }
};

Ref<BezierPath> squarePath(const Rect& rect) {
    return BezierPath::pathWithRect(rect);
}

// Works on a mutable copy, so the settings made by a test never reach the shared default.
Ref<VLDMutableHatch> factoryHatch() {
    Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    hatch->setOnHatch(true);
    return hatch;
}

// Sets the bounds alone; the page and drawing bounds keep their defaults, which matter only to the
// seed codes that use them.
HatchDrawTarget square100() {
    HatchDrawTarget target;
    target.bounds = Rect{{0, 0}, {100, 100}};
    return target;
}

// Only the width and the offset differ from the default family, so a refusal in a test can be put
// down to these two values.
Ref<const VLDHatchPath> familyWith(double width, Point offset) {
    Ref<VLDMutableHatchPath> made = VLDMutableHatchPath::withHatchPath(*VLDHatchPath::sharedDefaultDefault());
    made->setLinewidthHatchPath(width);
    made->setOffsetVectorHatchPath(offset);
    return VLDHatchPath::withHatchPath(*made);
}

class HatchDrawing : public ::testing::Test {
protected:
    // Entries left by an earlier test would upset the exact counts and the return values that
    // report a change.
    void SetUp() override { clearHatchWalkFailures(); }
    void TearDown() override { clearHatchWalkFailures(); }
};

} // namespace

TEST_F(HatchDrawing, FactoryHatchStrokesSevenDashedLinesAlignedWithTheirAnchors) {
    const Ref<VLDMutableHatch> hatch = factoryHatch();
    const HatchDrawTarget target = square100();
    LineCatcher context;
    // False because no family was refused and none was listed before, so the failure list stays as
    // it was.
    EXPECT_FALSE(applyHatchWithBezier(*hatch, context, *squarePath(target.bounds), nullptr, &target));
    ASSERT_EQ(context.lines.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        // Lines lie 12 × √2 ≈ 16.97 apart, the first one step above the anchor line: y runs from
        // −16.97 through 0 to 84.85. The next would be at 101.8, past the bounds.
        const double y = (static_cast<double>(i) - 1) * 12 * std::sqrt(2.0);
        // The lines run leftwards. The start is 104 and not 100 because 104 is 13 whole dash
        // periods of 8 from the anchor at x = 0, which keeps the dashes in step with it.
        EXPECT_NEAR(context.lines[i].from.x, 104, 1e-6) << i;
        EXPECT_NEAR(context.lines[i].to.x, -100, 1e-6) << i;
        EXPECT_NEAR(context.lines[i].from.y, y, 1e-6) << i;
        EXPECT_NEAR(context.lines[i].to.y, y, 1e-6) << i;
        EXPECT_EQ(context.lines[i].dash, (std::vector<double>{4, 4}));
    }
    // Clipped to the path, inside a saved state.
    EXPECT_EQ(context.log().front(), "save");
    EXPECT_EQ(context.log().back(), "restore");
}

TEST_F(HatchDrawing, WalkRangeCoversTheBoundsWithAMarginOfALine) {
    const double step = 12 * std::sqrt(2.0);
    const HatchWalkRange range = hatchWalkRange({0, 0}, M_PI, {0, step}, Rect{{0, 0}, {100, 100}});
    // The end of the range is exclusive: −1 up to but not including 6 gives the seven lines of the
    // previous test.
    EXPECT_EQ(range.first, -1);
    EXPECT_EQ(range.last, 6);
    // A step along the lines themselves walks nothing.
    const HatchWalkRange none = hatchWalkRange({0, 0}, 0, {5, 0}, Rect{{0, 0}, {100, 100}});
    EXPECT_EQ(none.last - none.first, 0);
}

TEST_F(HatchDrawing, DoubledHatchAddsAVerticalPass) {
    const Ref<VLDMutableHatch> hatch = factoryHatch();
    hatch->setDoubleHatch(true);
    const HatchDrawTarget target = square100();
    LineCatcher context;
    applyHatchWithBezier(*hatch, context, *squarePath(target.bounds), nullptr, &target);
    ASSERT_GT(context.lines.size(), 7u);
    // The first seven lines are the horizontal pass, so the second pass starts at index 7. The
    // fatal check above makes sure there is something to loop over.
    for (std::size_t i = 7; i < context.lines.size(); ++i) {
        EXPECT_NEAR(context.lines[i].from.x, context.lines[i].to.x, 1e-6);
        EXPECT_LT(context.lines[i].to.y, context.lines[i].from.y); // heading up: angle 3π/2
    }
    EXPECT_EQ(context.lines.size() - 7, 7u);
}

TEST_F(HatchDrawing, RefusedFamiliesAreListedUntilTheyWalkAgain) {
    Ref<VLDMutableHatch> hatch = factoryHatch();
    // Width 0 passes the walk test but allows no line at all.
    hatch->setPathsHatch({familyWith(0, {12, 12}), VLDHatchPath::sharedDefaultDefault()});
    const HatchDrawTarget target = square100();
    LineCatcher context;
    // True because family 0 is newly listed. The refusal stops that family alone: family 1 still
    // strokes its seven lines.
    EXPECT_TRUE(applyHatchWithBezier(*hatch, context, *squarePath(target.bounds), nullptr, &target));
    EXPECT_TRUE(hatchWalkFailureListed(*hatch, 0));
    EXPECT_FALSE(hatchWalkFailureListed(*hatch, 1));
    EXPECT_EQ(context.lines.size(), 7u);
    // The same failure again changes nothing.
    EXPECT_FALSE(applyHatchWithBezier(*hatch, context, *squarePath(target.bounds), nullptr, &target));
    // The same object once it walks: its pair leaves the list.
    hatch->setPathsHatch({VLDHatchPath::sharedDefaultDefault(), VLDHatchPath::sharedDefaultDefault()});
    // Removing an entry counts as a change too, so the call returns true although nothing was
    // refused this time.
    EXPECT_TRUE(applyHatchWithBezier(*hatch, context, *squarePath(target.bounds), nullptr, &target));
    EXPECT_EQ(hatchWalkFailureCount(), 0u);
}

TEST_F(HatchDrawing, FailureListKeepsTheLatestFifteen) {
    const Ref<VLDMutableHatch> hatch = factoryHatch();
    // Sixteen different families go into a list that holds fifteen, so recording 15 pushes out 0,
    // the oldest.
    for (std::uint64_t i = 0; i < 16; ++i)
        EXPECT_TRUE(recordHatchWalkFailure(i, *hatch, true));
    EXPECT_EQ(hatchWalkFailureCount(), 15u);
    EXPECT_FALSE(hatchWalkFailureListed(*hatch, 0));
    EXPECT_TRUE(hatchWalkFailureListed(*hatch, 15));
    // The last argument says whether the family failed. Listing 15 again changes nothing, and
    // neither does clearing 0, which was pushed out already; clearing 15 does.
    EXPECT_FALSE(recordHatchWalkFailure(15, *hatch, true));
    EXPECT_FALSE(recordHatchWalkFailure(0, *hatch, false));
    EXPECT_TRUE(recordHatchWalkFailure(15, *hatch, false));
}

TEST_F(HatchDrawing, FailingWalkCheckDrawsNothing) {
    Ref<VLDMutableHatch> hatch = factoryHatch();
    // The second family puts lines of width 10 only √2 ≈ 1.41 apart, which fails the check for the
    // whole hatch. The good first family is not drawn either, the context does not even see a
    // save, and nothing is listed. A width of 0 differs: it passes this check and is refused
    // later, family by family.
    hatch->setPathsHatch({VLDHatchPath::sharedDefaultDefault(), familyWith(10, {1, 1})});
    EXPECT_FALSE(hatch->verifyWalkHatch());
    const HatchDrawTarget target = square100();
    LineCatcher context;
    EXPECT_FALSE(applyHatchWithBezier(*hatch, context, *squarePath(target.bounds), nullptr, &target));
    EXPECT_TRUE(context.log().empty());
    EXPECT_EQ(hatchWalkFailureCount(), 0u);
}

TEST_F(HatchDrawing, CorrectionGivesUpAfterThreeOffsetsAndThreeTurns) {
    Ref<VLDMutableHatch> hatch = factoryHatch();
    // Lines far too tight for their width, whatever the corrections do.
    hatch->setPathsHatch({familyWith(std::nan(""), {1, 1})});
    // Read beforehand because the correction changes the hatch in place, and keeps its changes
    // even when it gives up. Three turns add up to 45 degrees, so each is 15; normalizedAngle
    // covers a sum that passes a full turn.
    const double angle = hatch->angleHatch();
    EXPECT_FALSE(hatch->verifyWalkHatchAllowCorrect(true));
    EXPECT_NEAR(normalizedAngle(hatch->angleHatch() - angle), degreesToRadians(45), 1e-9);
    EXPECT_NE(hatch->pathsHatch()[0]->offsetVectorHatchPath().x, 1);
    // A correctable family is widened until it walks.
    Ref<VLDMutableHatch> tight = factoryHatch();
    // These lines are 0.5 × √2 ≈ 0.71 apart, less than their width of 1. The widened offset stays
    // in the hatch, which is why the plain check passes afterwards.
    tight->setPathsHatch({familyWith(1, {0.5, 0.5})});
    EXPECT_TRUE(tight->verifyWalkHatchAllowCorrect(true));
    EXPECT_TRUE(tight->verifyWalkHatch());
}

TEST_F(HatchDrawing, SeedPointFollowsTheSeedCode) {
    Ref<VLDMutableHatch> hatch = factoryHatch();
    HatchDrawTarget target = square100();
    // The three rects have different origins, so a seed taken from the wrong one shows. With the
    // grid reference at top left, the seed is simply the origin of the chosen rect.
    target.bounds.origin = {10, 20};
    target.pageBounds = Rect{{0, 500}, {600, 800}};
    target.drawingBounds = Rect{{-50, -60}, {1000, 1000}};
    hatch->setGridRefPositionHatch(kGridRefTopLeft);
    const struct {
        std::int32_t seed;
        Point expected;
    } cases[] = {{kHatchSeedBounds, {10, 20}},
                 {kHatchSeedPage, {0, 500}},
                 {kHatchSeedDrawing, {-50, -60}},
                 {5, {0, 0}}};
    for (const auto& c : cases) {
        hatch->setSeedHatch(c.seed);
        EXPECT_EQ(hatchSeedPoint(*hatch, &target), c.expected) << c.seed;
    }
    EXPECT_EQ(hatchSeedPoint(*hatch, nullptr), (Point{0, 0}));
}

TEST_F(HatchDrawing, PixelsShowTheLinesInsideTheClipOnly) {
    Ref<VLDMutableHatch> hatch = factoryHatch();
    Ref<VLDMutableHatchPath> solid =
        VLDMutableHatchPath::withHatchPath(*VLDHatchPath::sharedDefaultDefault());
    // Replaces the family's dashes with the default pattern; with gaps in the lines, a sampled
    // pixel could be empty for the wrong reason.
    solid->setDashPatternHatchPath(VLDDashPattern::sharedDefaultDefault());
    solid->setLinewidthHatchPath(2);
    solid->setColorHatchPath(Color::calibratedRGB(1, 0, 0));
    hatch->setPathsHatch({VLDHatchPath::withHatchPath(*solid)});
    HatchDrawTarget target;
    target.bounds = Rect{{10, 10}, {80, 80}};
    TestCanvas canvas(100, 100);
    applyHatchWithBezier(*hatch, *canvas.context, *squarePath(target.bounds), nullptr, &target);
    canvas.keep("hatch-solid");
    // Line 0 runs through the seed at (10, 10), horizontally; the next 16.97 lower.
    EXPECT_EQ(canvas.red(50, 10), 255);
    EXPECT_GT(canvas.alpha(50, 27), 0);
    EXPECT_EQ(canvas.alpha(50, 18), 0);
    EXPECT_EQ(canvas.alpha(5, 27), 0); // outside the clip
}

TEST_F(HatchDrawing, RefusedFamilyShowsItsMessageAtTheCentre) {
    Ref<VLDMutableHatch> hatch = factoryHatch();
    // The third family walks, so there must be two messages and no third one in the rows below
    // them.
    hatch->setPathsHatch(
        {familyWith(0, {12, 12}), familyWith(0, {12, 12}), VLDHatchPath::sharedDefaultDefault()});
    HatchDrawTarget target;
    target.bounds = Rect{{0, 0}, {200, 100}};
    TestCanvas canvas(200, 100);
    applyHatchWithBezier(*hatch, *canvas.context, *squarePath(target.bounds), nullptr, &target);
    canvas.keep("hatch-refused");
    // Two red messages, one below the other, from the centre down; none above it.
    const auto reddish = [&canvas](int y0, int y1) {
        // Looks in a band around the centre column, x = 100. Testing alpha alone would also find
        // the lines of the third family, so the colour has to be red as well.
        for (int y = y0; y < y1; ++y)
            for (int x = 60; x < 140; ++x)
                if (canvas.alpha(x, y) > 0 && canvas.red(x, y) > 100 && canvas.green(x, y) < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(reddish(50, 58));
    EXPECT_TRUE(reddish(62, 70));
    EXPECT_FALSE(reddish(72, 80));
    EXPECT_FALSE(reddish(35, 49));
}

TEST_F(HatchDrawing, OneHatchDrawsIntoTwoContextsAtOnce) {
    Ref<VLDMutableHatch> made = factoryHatch();
    made->setDoubleHatch(true);
    // Both threads read this one immutable hatch, the path and the target, while each draws into a
    // canvas of its own.
    const Ref<const VLDHatch> hatch = VLDHatch::withHatch(*made);
    HatchDrawTarget target;
    target.bounds = Rect{{5, 5}, {70, 70}};
    const Ref<BezierPath> path = BezierPath::pathWithOvalInRect(target.bounds);
    TestCanvas once(80, 80), first(80, 80), second(80, 80);
    // Drawn before the threads start, as the picture that both of them have to match pixel for
    // pixel.
    applyHatchWithBezier(*hatch, *once.context, *path, nullptr, &target);
    std::thread a([&] { applyHatchWithBezier(*hatch, *first.context, *path, nullptr, &target); });
    std::thread b([&] { applyHatchWithBezier(*hatch, *second.context, *path, nullptr, &target); });
    // Both threads must be finished before their contexts are flushed and the pixels read;
    // otherwise the comparison would race with the drawing.
    a.join();
    b.join();
    once.context->flushGraphics();
    first.context->flushGraphics();
    second.context->flushGraphics();
    EXPECT_EQ(first.pixels, once.pixels);
    EXPECT_EQ(second.pixels, once.pixels);
}
