/*
 * Checks where gradient fills put their colours, by drawing small two-colour gradients and reading
 * back either the recorded drawing calls or the rendered pixels. A typical test builds a fill
 * value and a GradientDrawTarget, passes both to drawGradientFill with a context, then inspects
 * what arrived there. Recording contexts serve where exact geometry, band counts or paint order
 * matter; TestCanvas serves where coverage or visible colour matters. Paint order is part of many
 * expectations, because a later band covers an earlier one, so bands are indexed in the order they
 * were drawn. The remaining tests call the centre, work path and burst radius helpers directly, or
 * write bands through a sink.
 */
#include "attributes/VLDGradientDrawing.h"

#include "attributes/VLDGradientTypes.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDPathMeasuring.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GradientPaint.h"
#include "platform/RecordingGraphicsContext.h"

#include "../platform/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Keeps every stroked and filled path with the red part of its colour: red runs from 1 at the start
// colour to 0 at the end colour of the test gradients, so it reads back the band's fraction.
class BandCatcher : public platform::RecordingGraphicsContext {
public:
    // One recorded call. The fraction is 0 for the start colour and 1 for the end colour, and
    // holds only for gradients whose red falls from 1 to 0.
    struct Band {
        Ref<BezierPath> path;
        double fraction;
        bool stroked;
    };
    std::vector<Band> bands;
    // The base class is called as well, so that log() still records the call; the tests that
    // expect nothing to be drawn look at log(), not at bands.
    void strokePath(const BezierPath& path, const Color& color) override {
        RecordingGraphicsContext::strokePath(path, color);
        keep(path, color, true);
    }
    void fillPath(const BezierPath& path, const Color& color) override {
        RecordingGraphicsContext::fillPath(path, color);
        keep(path, color, false);
    }
    // Gives the first point of an element, which for a move or a line is its end point. The caller
    // must pass a band and an element that exist, as neither index is checked.
    Point point(std::size_t band, int element) const {
        Point p[3];
        bands[band].path->elementAt(element, p);
        return p[0];
    }

private:
    // Stores a copy of the path, so a band keeps its geometry and line width even if the drawing
    // code goes on to change the path it passed.
    void keep(const BezierPath& path, const Color& color, bool stroked) {
        double rgba[4] = {};
        color.getRGBA(rgba);
        bands.push_back({path.copy(), 1 - rgba[0], stroked});
    }
};

// Also keeps every gradient fill.
class PaintCatcher : public BandCatcher {
public:
    std::vector<platform::GradientPaint> paints;
    // Stored apart from bands, so a test can tell one smooth fill from a run of flat bands: a
    // smooth type leaves one entry in paints and none in bands.
    void fillPathWithGradient(const BezierPath& path, const platform::GradientPaint& paint) override {
        BandCatcher::fillPathWithGradient(path, paint);
        paints.push_back(paint);
    }
    static double fraction(const Color& color) {
        double rgba[4] = {};
        color.getRGBA(rgba);
        return 1 - rgba[0];
    }
};

// Bands as a written file gets them, painted into a context.
class RingSink : public GradientBandSink {
public:
    // Holds the context by reference, so the context must outlive the sink. Answering true from
    // forFile asks for the bands of a written file, while the band ids are ignored because
    // painting needs just path and colour.
    explicit RingSink(platform::GraphicsContext& c) : context(c) {}
    bool forFile() const override { return true; }
    void strokeBand(const BezierPath& path, const Color& color, const GradientBandId&) override {
        context.strokePath(path, color);
    }
    void fillBand(const BezierPath& path, const Color& color, const GradientBandId&) override {
        context.fillPath(path, color);
    }

private:
    platform::GraphicsContext& context;
};

// Sets up a mutable fill and returns a constant one made from it. With the default three levels
// the colour fractions are 0, 0.5 and 1, which is why many expectations below step by one half.
// Tests that need another angle, radius or colour make a mutable fill from the result again.
Ref<const VLDGradientFill> redToBlue(std::int32_t type, std::int64_t levels = 3) {
    Ref<VLDMutableGradientFill> g = VLDMutableGradientFill::withGradientFill(VLDGradientFill(), type);
    g->setStartGradientColor(Color::calibratedRGB(1, 0, 0));
    g->setEndGradientColor(Color::calibratedRGB(0, 0, 1));
    g->setLevelsOfGradient(levels);
    return VLDGradientFill::withGradientFill(*g);
}

// Puts the centre at the middle of the rectangle: origin (10, 20) and size 30 × 30 give (25, 35).
// The wall legs are left unset; the wall test adds them itself.
GradientDrawTarget rectTarget(const Rect& r) {
    GradientDrawTarget target;
    target.fillPath = BezierPath::pathWithRect(r);
    target.bounds = r;
    target.center = {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    return target;
}

} // namespace

TEST(GradientDrawing, SmoothKindsFillOnceWithOneFlatStepPerLevel) {
    // Where each kind puts location 0 and 1 and which colour fraction level 0 has.
    struct Case {
        std::int32_t type;
        platform::GradientPaint::Kind kind;
        Point start, end;
        double firstFraction;
    };
    // All points belong to the 30 × 30 square at (10, 20). For the spot, the corners lie 15√2,
    // about 21.2, from the centre (25, 35), so location 1 is expected that far to the right of it.
    const Case cases[] = {
        {kGradientVertical, platform::GradientPaint::Kind::linear, {25, 20}, {25, 50}, 1},
        {kGradientHorizontal, platform::GradientPaint::Kind::linear, {10, 35}, {40, 35}, 0},
        // Angle 0: the start colour on the left.
        {kGradientShade, platform::GradientPaint::Kind::linear, {10, 35}, {40, 35}, 0},
        // The end colour at the centre, the start colour on the circle through the corners.
        {kGradientSpot, platform::GradientPaint::Kind::radial, {25, 35}, {25 + 15 * M_SQRT2, 35}, 1},
    };
    const GradientDrawTarget target = rectTarget(Rect{{10, 20}, {30, 30}});
    for (const Case& c : cases) {
        PaintCatcher context;
        drawGradientFill(*redToBlue(c.type), context, target);
        ASSERT_EQ(context.paints.size(), 1u) << c.type;
        EXPECT_TRUE(context.bands.empty()) << c.type;
        const platform::GradientPaint& paint = context.paints[0];
        EXPECT_EQ(paint.kind, c.kind) << c.type;
        // The paint may hold its geometry in a space of its own, so points go through its
        // transform before they are compared with positions in the target.
        const auto placed = [&](Point p) { return paint.transform.transformPoint(p); };
        const Point start =
            c.kind == platform::GradientPaint::Kind::linear ? placed(paint.start) : placed(paint.center);
        // A radial paint has no end point; the point one radius to the right of its centre stands
        // in, and after the transform it shows how far location 1 reaches.
        const Point end = c.kind == platform::GradientPaint::Kind::linear
                              ? placed(paint.end)
                              : placed({paint.center.x + paint.radius, paint.center.y});
        EXPECT_NEAR(start.x, c.start.x, 1e-9) << c.type;
        EXPECT_NEAR(start.y, c.start.y, 1e-9) << c.type;
        EXPECT_NEAR(end.x, c.end.x, 1e-6) << c.type;
        EXPECT_NEAR(end.y, c.end.y, 1e-6) << c.type;
        // Three levels: each flat over a third, so six stops in pairs.
        ASSERT_EQ(paint.locations.size(), 6u) << c.type;
        // Each inner boundary appears twice, once with the colour before it and once with the
        // colour after it. That makes a hard step at 1/3 and 2/3 instead of a blend.
        const std::vector<double> locations{0, 1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, 1};
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(paint.locations[i], locations[i], 1e-12) << c.type << " stop " << i;
            // Integer division pairs the stops: 0 and 1 give level 0, 2 and 3 give 0.5, 4 and 5
            // give 1. Types that begin with the end colour read the same scale backwards.
            const double level = static_cast<double>(i / 2) * 0.5;
            EXPECT_NEAR(PaintCatcher::fraction(*paint.colors[i]), c.firstFraction == 0 ? level : 1 - level,
                        1e-9)
                << c.type << " stop " << i;
        }
    }
}

TEST(GradientDrawing, ManyLevelsAreSampledAndEggFollowsTheBoundsProportions) {
    const GradientDrawTarget target = rectTarget(Rect{{0, 0}, {200, 100}});
    PaintCatcher context;
    drawGradientFill(*redToBlue(kGradientHorizontal, 5000), context, target);
    ASSERT_EQ(context.paints.size(), 1u);
    // Two stops for each of 5000 levels would be 10000; the paint is expected to hold 257 samples
    // instead, with the last one still exactly the end colour.
    EXPECT_EQ(context.paints[0].locations.size(), 257u);
    EXPECT_NEAR(PaintCatcher::fraction(*context.paints[0].colors.back()), 1, 1e-9);
    PaintCatcher egg;
    drawGradientFill(*redToBlue(kGradientEgg), egg, target);
    ASSERT_EQ(egg.paints.size(), 1u);
    const platform::AffineTransform& t = egg.paints[0].transform;
    // Mapping the unit circle's centre and the ends of its two axes shows the oval's centre and
    // half axes directly.
    const Point c = t.transformPoint({0, 0}), x = t.transformPoint({1, 0}), y = t.transformPoint({0, 1});
    EXPECT_NEAR(c.x, 100, 1e-9);
    EXPECT_NEAR(c.y, 50, 1e-9);
    // An oval twice as wide as high, grown until it holds the corners.
    EXPECT_NEAR((x.x - c.x) / (y.y - c.y), 2, 1e-9);
    // An oval with half axes a and a/2 passes through the corner (100, 50) from the centre when a²
    // = 100² + 4 × 50² = 20000, so a is 100√2, about 141.4. Anything smaller would leave the
    // corners outside.
    EXPECT_GE(x.x - c.x, 100 * M_SQRT2);
}

TEST(GradientDrawing, NothingIsDrawnWithoutTypeOrUsablePath) {
    const GradientDrawTarget target = rectTarget(Rect{{0, 0}, {50, 50}});
    // Type 0 and numbers outside the known types must be ignored without a single call reaching
    // the context.
    for (std::int32_t type : {0, 20, -3, 1000}) {
        BandCatcher context;
        drawGradientFill(*redToBlue(type), context, target);
        EXPECT_TRUE(context.log().empty()) << type;
    }
    GradientDrawTarget shortPath = target;
    // A lone line has two elements and encloses no area, so it gives a gradient nothing to fill.
    // The null path is tried next to it.
    Ref<BezierPath> line = BezierPath::path();
    line->moveTo({0, 0});
    line->lineTo({50, 50});
    shortPath.fillPath = line;
    GradientDrawTarget noPath = target;
    noPath.fillPath = nullptr;
    for (std::int32_t type : {kGradientVertical, kGradientHorizontal, kGradientShade, kGradientConical,
                              kGradientConicBlend, kGradientBitmapLinear}) {
        for (const GradientDrawTarget* t : {&shortPath, &noPath}) {
            if (type == kGradientBitmapLinear && t == &shortPath)
                continue;
            BandCatcher context;
            drawGradientFill(*redToBlue(type), context, *t);
            EXPECT_TRUE(context.log().empty()) << type;
        }
    }
}

TEST(GradientDrawing, ShadeRunsFromTheSideOppositeTheAngle) {
    // Which pixel holds the start colour (red) and which the end colour (blue).
    struct Case {
        // Canvas positions are pixels. At angle 0 the pixel at x = 2 lies in the second of 50
        // levels, with a fraction of 1/49, so red is near 250 and blue near 5; the limits of 230
        // and 25 leave room for rounding.
        double angle;
        int startX, startY, endX, endY;
    } cases[] = {{0, 2, 50, 97, 50}, {M_PI / 2, 50, 2, 50, 97}, {3 * M_PI / 2, 50, 97, 50, 2}};
    for (const Case& c : cases) {
        Ref<VLDMutableGradientFill> g =
            VLDMutableGradientFill::withGradientFill(*redToBlue(kGradientShade, 50));
        g->setGradientAngle(c.angle);
        TestCanvas canvas(100, 100);
        drawGradientFill(*g, *canvas.context, rectTarget(Rect{{0, 0}, {100, 100}}));
        EXPECT_GT(canvas.red(c.startX, c.startY), 230) << c.angle;
        EXPECT_LT(canvas.blue(c.startX, c.startY), 25) << c.angle;
        EXPECT_GT(canvas.blue(c.endX, c.endY), 230) << c.angle;
    }
}

TEST(GradientDrawing, ScreenCentreHasADeadZoneAndWrittenCentreNot) {
    const GradientDrawTarget target = rectTarget(Rect{{0, 0}, {60, 80}});
    Ref<VLDMutableGradientFill> g = VLDMutableGradientFill::withGradientFill(*redToBlue(kGradientSpot));
    // The radius acts as a percentage of half the diagonal, here hypot(30, 40) = 50. At 15 the
    // screen centre stays at (30, 40), but the written one moves 0.15 × 50 = 7.5 along the angle,
    // to x = 37.5.
    g->setGradientRadius(15);
    EXPECT_EQ(gradientFillCenterForGraphic(*g, target), (Point{30, 40}));
    const Point written = gradientFillCenterForBez(*g, target);
    EXPECT_NEAR(written.x, 30 + 0.15 * 50, 1e-9);
    EXPECT_NEAR(written.y, 40, 1e-9);
    // Minus 50 percent is beyond the dead zone, so the screen centre moves too. The sign turns the
    // direction round: at angle π/2 the shift is −25 in y, from 40 to 15.
    g->setGradientRadius(-50);
    g->setGradientAngle(M_PI / 2);
    const Point moved = gradientFillCenterForGraphic(*g, target);
    EXPECT_NEAR(moved.x, 30, 1e-9);
    EXPECT_NEAR(moved.y, 40 - 25, 1e-9);
}

TEST(GradientDrawing, BitmapTypesUseTheContextsGradientDrawer) {
    for (std::int32_t type :
         {kGradientBitmapVertical, kGradientBitmapHorizontal, kGradientBitmapLinear, kGradientBitmapRadial}) {
        TestCanvas canvas(40, 40);
        drawGradientFill(*redToBlue(type), *canvas.context, rectTarget(Rect{{10, 10}, {20, 20}}));
        // Pixel (20, 20) lies in the middle of the square from 10 to 30 and must be opaque; (5, 5)
        // lies outside and must stay untouched, so the drawer has to respect the path.
        EXPECT_EQ(canvas.alpha(20, 20), 255) << type;
        EXPECT_EQ(canvas.alpha(5, 5), 0) << type;
    }
    // Bitmap Horizontal: start colour at the left.
    TestCanvas canvas(40, 40);
    drawGradientFill(*redToBlue(kGradientBitmapHorizontal), *canvas.context,
                     rectTarget(Rect{{0, 0}, {40, 40}}));
    EXPECT_GT(canvas.red(1, 20), canvas.red(38, 20));
}

TEST(GradientDrawing, WallBandsFollowTheLegs) {
    GradientDrawTarget target = rectTarget(Rect{{0, 0}, {100, 20}});
    // Both legs run in the same direction with the same number of elements, so their points pair
    // up one to one. The third value, 20, equals the distance between them.
    Ref<BezierPath> left = BezierPath::path(), right = BezierPath::path();
    left->moveTo({0, 0});
    left->lineTo({100, 0});
    right->moveTo({0, 20});
    right->lineTo({100, 20});
    target.wall = WallGradientLegs{left, right, 20};
    BandCatcher vertical;
    drawGradientFill(*redToBlue(kGradientVertical), vertical, target);
    // The sealing outline in the middle colour, then one band per level from the left leg (end colour).
    ASSERT_EQ(vertical.bands.size(), 4u);
    // The seal comes first, so the bands that follow are painted over it. The first band then
    // starts on the left leg at y = 0 and the last on the right leg at y = 20.
    EXPECT_EQ(vertical.bands[0].path->lineWidth(), 1);
    EXPECT_NEAR(vertical.bands[0].fraction, 0.5, 1e-9);
    EXPECT_NEAR(vertical.point(1, 0).y, 0, 1e-9);
    EXPECT_NEAR(vertical.bands[1].fraction, 1, 1e-9);
    EXPECT_NEAR(vertical.point(3, 0).y, 20, 1e-9);
    BandCatcher horizontal;
    drawGradientFill(*redToBlue(kGradientHorizontal), horizontal, target);
    // Across the legs there is no seal, so the three bands start at index 0. The middle one runs
    // straight from one leg to the other at half their length, from (50, 0) to (50, 20).
    ASSERT_EQ(horizontal.bands.size(), 3u);
    EXPECT_NEAR(horizontal.point(1, 0).x, 50, 1e-9);
    EXPECT_NEAR(horizontal.point(1, 1).y, 20, 1e-9);
    EXPECT_NEAR(horizontal.bands[2].fraction, 0, 1e-9);
    // Legs that do not pair up leave only the seal.
    Ref<BezierPath> bent = right->copy();
    // The extra line gives this leg three elements against two on the other, so there is no
    // partner for its last point.
    bent->lineTo({120, 40});
    target.wall = WallGradientLegs{left, bent, 20};
    BandCatcher skipped;
    drawGradientFill(*redToBlue(kGradientVertical), skipped, target);
    EXPECT_EQ(skipped.bands.size(), 1u);
}

namespace {

// Gives the direction from c to p. Using normalizedAngle here and on the expected values lets
// equal directions compare equal, even though atan2 returns negative angles for half of the
// circle.
double angleAt(Point c, Point p) {
    return normalizedAngle(std::atan2(p.y - c.y, p.x - c.x));
}

} // namespace

TEST(GradientDrawing, WrittenSpotRingsShrinkFromThePathDistanceToTheCentre) {
    const GradientDrawTarget target = rectTarget(Rect{{0, 0}, {100, 100}});
    BandCatcher context;
    platform::GraphicsContext& drawn = context;
    RingSink sink(drawn);
    writeGradientBands(*redToBlue(kGradientSpot), sink, target);
    ASSERT_EQ(context.bands.size(), 3u);
    // The distance from the centre to the square's corners, about 70.71, is shared among three
    // rings. Each ring's outline runs along the middle of its share, hence the added half: the
    // radii are about 58.9, 35.4 and 11.8, painted from the outside in.
    const double d = 50 * std::sqrt(2.0);
    for (std::size_t k = 0; k < 3; ++k) {
        const Rect ring = context.bands[k].path->bounds();
        EXPECT_NEAR(ring.size.width / 2, d * (1 - (static_cast<double>(k) + 0.5) / 3), 1e-6);
        EXPECT_NEAR(ring.origin.x + ring.size.width / 2, 50, 1e-9);
        EXPECT_NEAR(context.bands[k].fraction, 0.5 * static_cast<double>(k), 1e-9);
        EXPECT_EQ(context.bands[k].path->lineJoinStyle(), platform::LineJoinStyle::bevel);
        EXPECT_EQ(context.bands[k].path->lineCapStyle(), platform::LineCapStyle::round);
    }
}

TEST(GradientDrawing, RectangleShapeIsGrownUntilItHoldsThePath) {
    const GradientDrawTarget target = rectTarget(Rect{{0, 0}, {200, 20}});
    const Ref<const VLDGradientFill> g = redToBlue(kGradientRectangle);
    // The distance is passed by pointer and scaled along with the shape, so after the call it
    // tells whether any growth took place.
    double d = 100;
    const Ref<BezierPath> shape = gradientWorkPath(*g, target, {100, 10}, 100, &d);
    ASSERT_TRUE(shape);
    EXPECT_TRUE(pathContainsPathPoints(*shape, *target.fillPath));
    // The start is 200 × 20 about the centre, which holds the path's corners already: no growth.
    EXPECT_NEAR(shape->bounds().size.width, 200, 1e-9);
    EXPECT_NEAR(d, 100, 1e-9);
    // A shape that can never hold the path stops at about 38 times and multiplies the distance by 57.
    Ref<BezierPath> off = BezierPath::pathWithRect(Rect{{1000, 1000}, {1, 1}});
    d = 1;
    const Ref<BezierPath> grown = runPathOutToPath(*g, off, *target.fillPath, {1000, 1000}, &d);
    // The square starts 1 wide, so its width is the growth itself: 1.05³³ × 1.5⁵, about 38. The
    // distance carries one more factor of 1.5 than the shape does.
    EXPECT_NEAR(grown->bounds().size.width, std::pow(1.05, 33) * std::pow(1.5, 5), 1e-6);
    EXPECT_NEAR(d, std::pow(1.05, 33) * std::pow(1.5, 6), 1e-6);
    // A small square about the centre grows in 5 percent steps.
    Ref<BezierPath> small = BezierPath::pathWithRect(Rect{{90, 0}, {20, 20}});
    d = 1;
    const Ref<BezierPath> fitted = runPathOutToPath(*g, small, *target.fillPath, {100, 10}, &d);
    const double factor = fitted->bounds().size.width / 20;
    // The square must grow from 20 to 200 wide to hold the path, so 10 is the least factor. The
    // upper bound allows for the last step overshooting, by less than 1.5 times.
    EXPECT_GE(factor, 10);
    EXPECT_LT(factor, 10 * 1.5);
    EXPECT_TRUE(pathContainsPathPoints(*fitted, *target.fillPath));
}

TEST(GradientDrawing, ReverseContourPaintsTheSameRingsInsideOut) {
    const GradientDrawTarget target = rectTarget(Rect{{0, 0}, {80, 40}});
    BandCatcher plus, minus;
    drawGradientFill(*redToBlue(kGradientContour, 5), plus, target);
    drawGradientFill(*redToBlue(kGradientReverseContour, 5), minus, target);
    ASSERT_EQ(plus.bands.size(), 5u);
    ASSERT_EQ(minus.bands.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        // Band k of one type is compared with band 4 − k of the other: rings of equal width must
        // have equal colours, so just the paint order differs.
        EXPECT_NEAR(plus.bands[k].path->bounds().size.width, minus.bands[4 - k].path->bounds().size.width,
                    1e-9);
        EXPECT_NEAR(plus.bands[k].fraction, minus.bands[4 - k].fraction, 1e-9);
    }
}

TEST(GradientDrawing, ConicalSectorsMirrorAboutTheSymmetryAngle) {
    const GradientDrawTarget target = rectTarget(Rect{{0, 0}, {100, 100}});
    BandCatcher context;
    drawGradientFill(*redToBlue(kGradientConical, 4), context, target);
    // Four levels give two sectors each, one on either side of the symmetry angle, which is 0
    // here.
    ASSERT_EQ(context.bands.size(), 8u);
    const Point c{50, 50};
    // The angle of a sector's opening edge, or of its closing edge (the last line before the close and
    // the move that trails it).
    const auto farEdge = [&](std::size_t band, bool opening) {
        const int count = context.bands[band].path->elementCount();
        return angleAt(c, context.point(band, opening ? 1 : count - 3));
    };
    // Painted from the last level down, each level's sector reaching from half a sector behind σ: what
    // shows of level k lies between k π/4 and (k + 1) π/4 on either side, and no two levels only touch.
    for (std::size_t k = 0; k < 4; ++k) {
        const double kk = static_cast<double>(k);
        // The last level is painted first, so level 3 is found at bands 0 and 1, and level 0 at
        // bands 6 and 7.
        const std::size_t band = 2 * (3 - k);
        const BandCatcher::Band& a = context.bands[band];
        const BandCatcher::Band& b = context.bands[band + 1];
        EXPECT_FALSE(a.stroked);
        EXPECT_NEAR(a.fraction, kk / 3, 1e-9);
        EXPECT_NEAR(b.fraction, kk / 3, 1e-9);
        EXPECT_NEAR(farEdge(band, true), normalizedAngle(-M_PI / 8), 1e-9);
        // For level 1 the first sector runs from −π/8 to π/2 and its mirror from −π/2 to π/8.
        // Level 0, painted later, covers everything up to π/4 on both sides, so level 1 shows
        // between π/4 and π/2.
        EXPECT_NEAR(farEdge(band, false), normalizedAngle((kk + 1) * M_PI / 4), 1e-9);
        EXPECT_NEAR(farEdge(band + 1, true), normalizedAngle(-(kk + 1) * M_PI / 4), 1e-9);
        EXPECT_NEAR(farEdge(band + 1, false), M_PI / 8, 1e-9);
    }
}

// A five-pointed star about (100, 100), its tips 80 from the centre.
Ref<BezierPath> starPath() {
    Ref<BezierPath> star = platform::make<BezierPath>();
    for (int j = 0; j < 10; ++j) {
        const double r = j % 2 == 0 ? 80 : 32, a = j * M_PI / 5;
        const Point p{100 + r * std::cos(a), 100 + r * std::sin(a)};
        j == 0 ? star->moveTo(p) : star->lineTo(p);
    }
    star->closePath();
    return star;
}

// Pixels covered more than half.
int paintedPixels(const TestCanvas& canvas) {
    int n = 0;
    for (int y = 0; y < canvas.high; ++y)
        for (int x = 0; x < canvas.wide; ++x)
            n += canvas.alpha(x, y) >= 128;
    return n;
}

TEST(GradientDrawing, AngularTypesFillTheWholeShapeWhereverTheRadiusMovesTheCentre) {
    GradientDrawTarget target;
    target.fillPath = starPath();
    target.bounds = target.fillPath->bounds();
    // Set by hand to the star's own centre: its bounds reach from about 35.3 to 180 in x, so their
    // middle would lie near 107.6.
    target.center = {100, 100};
    TestCanvas solid(200, 200);
    solid.context->fillPath(*target.fillPath, *Color::black());
    const int inside = paintedPixels(solid);
    for (const std::int32_t type : {kGradientConical, kGradientConicBlend, kGradientRadialBlend})
        for (const double radius : {10.0, 50.0, 70.0, 80.0, 100.0})
            for (const double angle : {0.0, M_PI / 5, M_PI}) {
                Ref<VLDMutableGradientFill> g = VLDMutableGradientFill::withGradientFill(*redToBlue(type, 40));
                g->setGradientRadius(radius);
                g->setGradientAngle(angle);
                TestCanvas canvas(200, 200);
                drawGradientFill(*g, *canvas.context, target);
                // A centre moved beyond the star's tips still radiates over all of it (the overlapping
                // bands cover the antialiased rim a little more than one fill does).
                EXPECT_NEAR(paintedPixels(canvas), inside, 0.05 * inside)
                    << "type " << type << " radius " << radius << " angle " << angle;
            }
}

TEST(GradientDrawing, ConicalSectorsLeaveNoSeamsBetweenThem) {
    Ref<VLDMutableGradientFill> g = VLDMutableGradientFill::withGradientFill(*redToBlue(kGradientConical, 60));
    // With both ends red, sector edges cannot show as a change of colour, so any difference
    // between pixels comes from coverage.
    g->setEndGradientColor(Color::calibratedRGB(1, 0, 0));
    TestCanvas canvas(120, 120);
    canvas.context->fillRect(Rect{{0, 0}, {120, 120}}, *Color::white());
    drawGradientFill(*g, *canvas.context, rectTarget(Rect{{0, 0}, {120, 120}}));
    // One colour throughout: any pixel lighter than it is a seam where two sectors only touch (the centre,
    // where every sector meets, aside).
    int seams = 0;
    for (int y = 1; y < 119; ++y)
        for (int x = 1; x < 119; ++x)
            seams += canvas.green(x, y) > 8 && std::hypot(x - 60, y - 60) > 2;
    EXPECT_EQ(seams, 0);
}

TEST(GradientDrawing, ConicBlendRunsFromTheEndColourAtTheCentreToTheRim) {
    for (std::int32_t type : {kGradientConicBlend, kGradientRadialBlend}) {
        TestCanvas canvas(100, 100);
        drawGradientFill(*redToBlue(type, 12), *canvas.context, rectTarget(Rect{{0, 0}, {100, 100}}));
        canvas.keep(type == kGradientConicBlend ? "conic-blend" : "radial-blend");
        EXPECT_GT(canvas.blue(50, 50), 200) << type;
        // ConicBlend: every rim the start colour; RadialBlend: the rim colour turns with the sector.
        if (type == kGradientConicBlend) {
            EXPECT_GT(canvas.red(98, 50), 200);
            EXPECT_GT(canvas.red(2, 50), 200);
        } else {
            // The two pixels lie some 6 degrees on either side of angle 0, each well within a
            // sector of 360/12 = 30 degrees. One falls in the first sector and the other in the
            // last, so the rim jumps there from the start to the end colour.
            EXPECT_GT(canvas.red(98, 55), 200);
            EXPECT_LT(canvas.red(98, 45), 60);
        }
    }
}

TEST(GradientDrawing, RunoutStripCountsAreClampedAndCmykStaysCmyk) {
    Ref<VLDMutableGradientFill> g =
        VLDMutableGradientFill::withGradientFill(*redToBlue(kGradientConicBlend, 3));
    g->setStartGradientColor(Color::deviceCMYK(0, 1, 1, 0));
    g->setEndGradientColor(Color::deviceCMYK(1, 1, 0, 0));
    // Keeps just the name of each fill's colour space, so one list answers both questions: how
    // many strips were filled, and whether mixing the colours turned them into RGB.
    struct ColorCatcher : platform::RecordingGraphicsContext {
        std::vector<std::string> spaces;
        void fillPath(const BezierPath&, const Color& color) override {
            spaces.push_back(color.colorSpaceName());
        }
    };
    ColorCatcher context;
    drawGradientFill(*g, context, rectTarget(Rect{{0, 0}, {100, 100}}));
    // Three wide sectors: each walks its farthest corner in a few strips, never fewer than 4.
    ASSERT_EQ(context.spaces.size(), 12u);
    for (const std::string& space : context.spaces)
        EXPECT_EQ(space, platform::kDeviceCMYKColorSpace);
    // A thin sliver over a long walk: at most 5000 strips.
    Ref<VLDMutableGradientFill> many =
        VLDMutableGradientFill::withGradientFill(*redToBlue(kGradientConicBlend, 3));
    // A tiny overlap makes the strips very narrow, and on a square 100000 wide the walk would need
    // far more than 5000 of them. The limit holds for each sector, so the total is 15000.
    many->setOverlap(0.0001);
    ColorCatcher capped;
    drawGradientFill(*many, capped, rectTarget(Rect{{0, 0}, {100000, 100000}}));
    EXPECT_EQ(capped.spaces.size(), 3u * 5000);
}

TEST(GradientDrawing, BurstMorphsTheOutlineIntoTheBurstShape) {
    const GradientDrawTarget target = rectTarget(Rect{{0, 0}, {100, 60}});
    BandCatcher context;
    drawGradientFill(*redToBlue(kGradientRectBurst, 4), context, target);
    // The start-colour fill, one outline per level, the end-colour fill of the last outline.
    ASSERT_EQ(context.bands.size(), 6u);
    EXPECT_FALSE(context.bands.front().stroked);
    EXPECT_EQ(context.bands.front().path->bounds(), target.bounds);
    EXPECT_NEAR(context.bands.front().fraction, 0, 1e-9);
    EXPECT_FALSE(context.bands.back().stroked);
    EXPECT_NEAR(context.bands.back().fraction, 1, 1e-9);
    // The default burst rect is the middle half: outlines run from nearly the host to nearly it.
    const Rect outer = context.bands[1].path->bounds();
    const Rect inner = context.bands[4].path->bounds();
    // The burst rect is 50 wide and the host 100, so 50 is the width lost on the way in. Outlines
    // sit at the middle of their level's share: the first is 50 + 50 × 0.875 = 93.75 wide and the
    // last 50 + 50 × 0.125 = 56.25.
    EXPECT_NEAR(outer.size.width, 50 + 50 * (1 - 0.5 / 4), 1e-6);
    EXPECT_NEAR(inner.size.width, 50 + 50 * (0.5 / 4), 1e-6);
    EXPECT_NEAR(inner.origin.y + inner.size.height / 2, 30, 1e-6);
    for (std::size_t k = 1; k < 5; ++k)
        EXPECT_NEAR(context.bands[k].fraction, static_cast<double>(k - 1) / 3, 1e-9);
    // Band width: the corners travel 25 × √(1 + 0.36) at most.
    EXPECT_NEAR(context.bands[1].path->lineWidth(), 2.3 * std::hypot(25, 15) / 4, 1e-9);
}

TEST(GradientDrawing, BurstFillingTheHostKeepsEveryOutlineOnIt) {
    const GradientDrawTarget target = rectTarget(Rect{{10, 10}, {50, 50}});
    Ref<VLDMutableGradientFill> g =
        VLDMutableGradientFill::withGradientFill(*redToBlue(kGradientRectBurst, 3));
    // The burst rect is given in fractions of the host, so this one covers the whole of it. No
    // outline has any way to travel, and the line width falls back to the smallest step instead of
    // becoming zero.
    g->setBurstRect(Rect{{0, 0}, {1, 1}});
    BandCatcher context;
    drawGradientFill(*g, context, target);
    ASSERT_EQ(context.bands.size(), 5u);
    for (std::size_t k = 1; k < 4; ++k) {
        const Rect r = context.bands[k].path->bounds();
        EXPECT_NEAR(r.origin.x, 10, 1e-6);
        EXPECT_NEAR(r.size.width, 50, 1e-6);
        EXPECT_DOUBLE_EQ(context.bands[k].path->lineWidth(), VLDGradientFill::kMinStepAllowed);
    }
    EXPECT_DOUBLE_EQ(biggestRadiusWithBurstRect(Rect{{10, 10}, {50, 50}}, Rect{{10, 10}, {50, 50}}), 0);
}

TEST(GradientDrawing, BurstSymmetryTwistsOnlyBeyondItsTolerance) {
    const GradientDrawTarget target = rectTarget(Rect{{0, 0}, {100, 60}});
    // Draws the same burst with a given symmetry angle and lists the end points of all elements in
    // all bands. Equal element counts, asserted before each comparison, are what make it valid to
    // match the lists by index.
    const auto outlines = [&target](double sigma) {
        Ref<VLDMutableGradientFill> g =
            VLDMutableGradientFill::withGradientFill(*redToBlue(kGradientOvalBurst, 3));
        g->setSymmetryAngle(sigma);
        BandCatcher context;
        drawGradientFill(*g, context, target);
        std::vector<Point> points;
        for (const BandCatcher::Band& band : context.bands)
            for (int e = 0; e < band.path->elementCount(); ++e)
                points.push_back(band.path->elementEndPoint(e));
        return points;
    };
    const std::vector<Point> plain = outlines(0);
    // A full turn and angles within 0.0005 of it or of zero must count as no twist, so that
    // rounding in a stored angle does not change the picture.
    for (double sigma : {2 * M_PI, 0.0005, 2 * M_PI - 0.0005}) {
        const std::vector<Point> same = outlines(sigma);
        ASSERT_EQ(same.size(), plain.size());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_NEAR(same[i].x, plain[i].x, 1e-9) << sigma;
            EXPECT_NEAR(same[i].y, plain[i].y, 1e-9) << sigma;
        }
    }
    const std::vector<Point> twisted = outlines(0.5);
    ASSERT_EQ(twisted.size(), plain.size());
    double moved = 0;
    for (std::size_t i = 0; i < plain.size(); ++i)
        moved = std::max(moved, std::hypot(twisted[i].x - plain[i].x, twisted[i].y - plain[i].y));
    // The largest shift of any point is enough here: points near the start of the morph may hardly
    // move, so a check on each one would fail.
    EXPECT_GT(moved, 1);
}

// Every type on one sheet, for a look (with VELONMAR_TEST_PICTURES), and each paints inside its shape
// only.
TEST(GradientDrawing, SheetOfEveryType) {
    constexpr int kCell = 90;
    TestCanvas sheet(5 * kCell, 4 * kCell);
    sheet.context->fillRect(Rect{{0, 0}, {5.0 * kCell, 4.0 * kCell}}, *Color::white());
    for (std::int32_t type = 0; type < kGradientTypeCount; ++type) {
        Ref<VLDMutableGradientFill> g = VLDMutableGradientFill::withGradientFill(VLDGradientFill(), type);
        g->setStartGradientColor(Color::calibratedRGB(0.9, 0.1, 0.1));
        g->setEndGradientColor(Color::calibratedRGB(0.1, 0.2, 0.9));
        // A yellow stop halfway makes the colours pass through a third one, so the drawing of each
        // type also meets intermediate colours.
        g->setIntermediateColorsAndTransitions({{Color::calibratedRGB(1, 0.9, 0.2)}, {0.5}});
        g->setLevelsOfGradient(40);
        g->setGradientAngle(M_PI / 6);
        g->setGradientRadius(30);
        // Types fill the sheet row by row, five to a row; integer division gives the row. Type 13
        // lands in column 3 of row 2, at (270, 180).
        const double x = (type % 5) * kCell, y = (type / 5) * kCell;
        const Rect cell{{x + 8, y + 12}, {kCell - 16.0, kCell - 24.0}};
        GradientDrawTarget target;
        target.fillPath = BezierPath::pathWithOvalInRect(cell);
        target.bounds = cell;
        target.center = {cell.origin.x + cell.size.width / 2, cell.origin.y + cell.size.height / 2};
        drawGradientFill(*g, *sheet.context, target);
        // The margins of 8 and 12 are the same on opposite sides, so the middle of the cell, 45
        // from each edge, is also the middle of the oval.
        const int cx = static_cast<int>(x) + kCell / 2, cy = static_cast<int>(y) + kCell / 2;
        const bool painted =
            sheet.red(cx, cy) != 255 || sheet.green(cx, cy) != 255 || sheet.blue(cx, cy) != 255;
        EXPECT_EQ(painted, type != 0) << type;
        // The cell's corner lies outside the oval.
        EXPECT_EQ(sheet.green(static_cast<int>(x) + 10, static_cast<int>(y) + 14), 255) << type;
    }
    sheet.keep("gradient-types");
}

TEST(GradientDrawing, OneValueDrawsIntoTwoContextsAtOnce) {
    // Every type shares one value between two threads; each picture must match the one drawn alone.
    for (std::int32_t type : {kGradientShade, kGradientEgg, kGradientRadialBlend, kGradientBurst}) {
        const Ref<const VLDGradientFill> g = redToBlue(type, 60);
        const GradientDrawTarget target = rectTarget(Rect{{5, 5}, {70, 50}});
        TestCanvas alone(80, 60);
        drawGradientFill(*g, *alone.context, target);
        alone.context->flushGraphics();
        // Each thread draws into a canvas of its own; the fill and the target are all they share,
        // and both are only read. Contexts are not meant to be shared here.
        TestCanvas first(80, 60), second(80, 60);
        std::thread a([&] {
            for (int i = 0; i < 3; ++i)
                drawGradientFill(*g, *first.context, target);
        });
        std::thread b([&] {
            for (int i = 0; i < 3; ++i)
                drawGradientFill(*g, *second.context, target);
        });
        // Both threads must end before the pixels are read and before the canvases they hold by
        // reference go out of scope. The checks run afterwards on the main thread.
        a.join();
        b.join();
        // The reference is drawn three times as well, because each pass over an antialiased rim
        // makes it denser; a single pass would differ there even without any fault.
        TestCanvas once(80, 60);
        for (int i = 0; i < 3; ++i)
            drawGradientFill(*g, *once.context, target);
        // The pixels are read straight from the canvases below, so all three contexts are flushed
        // first.
        once.context->flushGraphics();
        first.context->flushGraphics();
        second.context->flushGraphics();
        EXPECT_EQ(first.pixels, once.pixels) << type;
        EXPECT_EQ(second.pixels, once.pixels) << type;
    }
}
