/*
 * Draws through a GraphicsContext onto small canvases and reads single pixels back to check
 * strokes, fills, clips, dashes, colours, images, shadows, layers and transforms. Many tests walk
 * a table of cases and give each case a fresh TestCanvas, so state set for one cannot reach the
 * next, and the case's name goes into the failure messages. Drawing takes coordinates in points
 * while the pixel checks count device pixels, which matters where a canvas has scale 2. The last
 * two tests work on a BitmapImageRep, whose pixels are written when the context over it is
 * released.
 */
#include "platform/GraphicsContext.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Shadow.h"

#include "DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform;

namespace {

// An alpha from 51 to 199 fails both kinds of probe, so a probed pixel has to keep clear of
// antialiased edges, where partial coverage gives such values.
constexpr int kPainted = 200; // alpha of a pixel well inside a shape
constexpr int kEmpty = 50;    // alpha of a pixel well outside

Ref<const Color> red() {
    return Color::deviceRGB(1, 0, 0);
}

// The first point opens the sub-path and the others add lines to it. The path is left open, so a
// stroke gets caps at its ends. Giving the same point twice makes a line without length, which the
// still-line cases rely on.
Ref<BezierPath> polyline(std::initializer_list<Point> points) {
    Ref<BezierPath> path = BezierPath::path();
    bool first = true;
    for (Point p : points) {
        if (first)
            path->moveTo(p);
        else
            path->lineTo(p);
        first = false;
    }
    return path;
}

// Two squares wound the same way: inside under non-zero, a hole under even-odd.
Ref<BezierPath> nestedSquares(WindingRule rule) {
    Ref<BezierPath> path = BezierPath::path();
    path->appendPoints({{10, 10}, {70, 10}, {70, 70}, {10, 70}});
    path->closePath();
    // The centre (40, 40) lies in both squares and has a winding count of 2: non-zero paints it,
    // an even count does not. A point such as (20, 20) has a count of 1 and is painted under
    // either rule.
    path->appendPoints({{30, 30}, {50, 30}, {50, 50}, {30, 50}});
    path->closePath();
    path->setWindingRule(rule);
    return path;
}

// A 2×2 image: red, green / blue, white, one point per pixel.
Ref<Image> fourColorImage() {
    Ref<BitmapImageRep> rep = BitmapImageRep::create(2, 2, 8, 4, true, false, kDeviceRGBColorSpace);
    const unsigned colors[4][4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // The index runs along the rows: i = 2 gives column 0, row 1, which gets the blue.
    for (int i = 0; i < 4; ++i)
        rep->setPixel(colors[i], i % 2, i / 2);
    return Image::imageWithBitmapImageRep(rep);
}

// One pixel to look at, in device pixels rather than points, and whether the drawing should have
// covered it.
struct Probe {
    int x, y;
    bool painted;
};

// Uses EXPECT rather than ASSERT, so one wrong probe does not hide the others of the same case.
void expectProbes(const TestCanvas& canvas, const std::vector<Probe>& probes, const std::string& name) {
    for (const Probe& p : probes) {
        int a = canvas.alpha(p.x, p.y);
        if (p.painted) {
            EXPECT_GE(a, kPainted) << name << " at " << p.x << ", " << p.y;
        } else {
            EXPECT_LE(a, kEmpty) << name << " at " << p.x << ", " << p.y;
        }
    }
}

} // namespace

TEST(GraphicsContext, RefusesUnusableBuffers) {
    // Sixteen 32-bit pixels make four rows of 16 bytes, just enough for the 4 by 4 contexts below.
    std::vector<std::uint32_t> pixels(16);
    auto* data = reinterpret_cast<unsigned char*>(pixels.data());
    EXPECT_FALSE(GraphicsContext::contextForImageBuffer(nullptr, 4, 4, 16, 1));
    EXPECT_FALSE(GraphicsContext::contextForImageBuffer(data, 0, 4, 16, 1));
    // Four pixels of 4 bytes need 16 bytes a row; 12 bytes hold three.
    EXPECT_FALSE(GraphicsContext::contextForImageBuffer(data, 4, 4, 12, 1)) << "rows too short";
    EXPECT_FALSE(GraphicsContext::contextForImageBuffer(data, 4, 4, 16, 0)) << "no scale";
    // NaN compares false with everything, so a plain test for a scale of zero or less would let it
    // through.
    EXPECT_FALSE(GraphicsContext::contextForImageBuffer(data, 4, 4, 16, NAN));
    EXPECT_TRUE(GraphicsContext::contextForImageBuffer(data, 4, 4, 16, 2));
}

TEST(GraphicsContext, StrokesWithJoinsAndCaps) {
    struct Case {
        const char* name;
        // A path of its own for each case, because the loop writes the line width, join and cap
        // into it.
        Ref<BezierPath> path;
        LineJoinStyle join;
        LineCapStyle cap;
        std::vector<Probe> probes;
    };
    // A right-angled corner at (40, 10) and a level line from (20, 60) to (60, 60), both 10 wide.
    auto corner = [] { return polyline({{10, 40}, {40, 10}, {70, 40}}); };
    // Half the width is 5, so square and round caps both reach x = 15. Pixel (15, 56) tells them
    // apart: its centre is about 5.7 away from the end point (20, 60), outside the round cap but
    // inside the square one.
    auto level = [] { return polyline({{20, 60}, {60, 60}}); };
    const Case cases[] = {
        // The miter tip reaches y = 10 − 5√2 ≈ 2.9; a round join reaches 5; a bevel stops at 6.5.
        {"miter join", corner(), LineJoinStyle::miter, LineCapStyle::butt, {{40, 4, true}, {40, 5, true}}},
        {"round join", corner(), LineJoinStyle::round, LineCapStyle::butt, {{40, 3, false}, {40, 5, true}}},
        {"bevel join", corner(), LineJoinStyle::bevel, LineCapStyle::butt, {{40, 4, false}, {40, 5, false}}},
        {"butt cap",
         level(),
         LineJoinStyle::miter,
         LineCapStyle::butt,
         {{21, 60, true}, {18, 60, false}, {58, 60, true}, {61, 60, false}}},
        {"square cap",
         level(),
         LineJoinStyle::miter,
         LineCapStyle::square,
         {{16, 60, true}, {15, 56, true}, {13, 60, false}}},
        {"round cap",
         level(),
         LineJoinStyle::miter,
         LineCapStyle::round,
         {{16, 60, true}, {15, 56, false}, {13, 60, false}}},
        // A line that goes nowhere is a dot under round caps and a square along x under square ones
        // (Cairo itself draws the square nothing); butt caps draw nothing.
        {"still line, square cap",
         polyline({{40, 40}, {40, 40}}),
         LineJoinStyle::miter,
         LineCapStyle::square,
         {{40, 40, true}, {36, 36, true}, {44, 44, true}, {47, 40, false}}},
        {"still line, round cap",
         polyline({{40, 40}, {40, 40}}),
         LineJoinStyle::miter,
         LineCapStyle::round,
         {{40, 40, true}, {35, 35, false}}},
        {"still line, butt cap", polyline({{40, 40}, {40, 40}}), LineJoinStyle::miter, LineCapStyle::butt,
         {{40, 40, false}}},
        // Only the still sub-path gets a square: a moving one keeps its own caps.
        {"still and moving sub-paths, square cap",
         [] {
             // The still sub-path gives a square over 15…25 in both directions, hence the probe at
             // (16, 16). The moving line covers y from 55 to 65 and its cap starts at x = 15, so
             // (16, 60) is painted and (16, 66) is not.
             Ref<BezierPath> path = polyline({{20, 20}, {20, 20}});
             path->moveTo({20, 60});
             path->lineTo({60, 60});
             return path;
         }(),
         LineJoinStyle::miter,
         LineCapStyle::square,
         {{16, 16, true}, {16, 60, true}, {16, 66, false}}},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(80, 80);
        // Width, join and cap travel with the path, so they have to be set before strokePath. The
        // probes in the table hold for a width of 10 only.
        c.path->setLineWidth(10);
        c.path->setLineJoinStyle(c.join);
        c.path->setLineCapStyle(c.cap);
        canvas.context->strokePath(*c.path, *red());
        expectProbes(canvas, c.probes, c.name);
        canvas.keep(std::string("stroke ") + c.name);
    }
}

TEST(GraphicsContext, FillsAndClipsUnderEitherWindingRule) {
    struct Case {
        const char* name;
        WindingRule rule;
        // When true, the path clips a fill of the whole canvas instead of being filled itself;
        // both ways must paint the same pixels.
        bool clip;
        bool centerPainted;
    };
    const Case cases[] = {
        {"fill non-zero", WindingRule::nonZero, false, true},
        {"fill even-odd", WindingRule::evenOdd, false, false},
        {"clip non-zero", WindingRule::nonZero, true, true},
        {"clip even-odd", WindingRule::evenOdd, true, false},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(80, 80);
        Ref<BezierPath> path = nestedSquares(c.rule);
        if (c.clip) {
            // The clip draws nothing by itself. The fill after it covers the whole canvas, so the
            // painted pixels show exactly what the clip lets through.
            canvas.context->clipToPath(*path);
            canvas.context->fillRect(makeRect(0, 0, 80, 80), *red());
        } else {
            canvas.context->fillPath(*path, *red());
        }
        expectProbes(canvas, {{40, 40, c.centerPainted}, {20, 20, true}, {5, 5, false}, {75, 40, false}},
                     c.name);
        canvas.keep(c.name);
    }
    // The rule passed to the clip wins over the path's own.
    TestCanvas canvas(80, 80);
    // The two rules differ at (40, 40) alone among the probes: the path's own non-zero rule would
    // paint it, the even-odd argument leaves it empty.
    canvas.context->clipToPath(*nestedSquares(WindingRule::nonZero), WindingRule::evenOdd);
    canvas.context->fillRect(makeRect(0, 0, 80, 80), *red());
    expectProbes(canvas, {{40, 40, false}, {20, 20, true}}, "explicit rule");
}

TEST(GraphicsContext, StrokesDashes) {
    struct Case {
        const char* name;
        // Lengths that are on and off in turn along the line. In the uneven case 4, 2, 8, 2 paints
        // 0…4, skips 4…6 and paints 6…14, so x = 2 and x = 10 are painted and x = 5 is not.
        std::vector<double> dash;
        // How far into the pattern the line starts. With 10 on, 10 off and phase 5, only 5 of the
        // first dash are left: 0…5 is painted, 5…15 empty, 15…25 painted.
        double phase;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"on 10 off 10", {10, 10}, 0, {{5, 10, true}, {15, 10, false}, {25, 10, true}, {35, 10, false}}},
        {"phase 5", {10, 10}, 5, {{2, 10, true}, {10, 10, false}, {20, 10, true}}},
        {"uneven", {4, 2, 8, 2}, 0, {{2, 10, true}, {5, 10, false}, {10, 10, true}}},
        // Cairo refuses these and would stop drawing altogether; they draw solid.
        {"all zero draws solid", {0, 0}, 0, {{5, 10, true}, {15, 10, true}}},
        {"negative draws solid", {5, -1}, 0, {{5, 10, true}, {15, 10, true}}},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(60, 20);
        Ref<BezierPath> line = polyline({{0, 10}, {60, 10}});
        line->setLineWidth(4);
        line->setLineDash(c.dash, c.phase);
        canvas.context->strokePath(*line, *red());
        expectProbes(canvas, c.probes, c.name);
        // The context still draws afterwards.
        canvas.context->fillRect(makeRect(0, 0, 2, 2), *red());
        EXPECT_GE(canvas.alpha(1, 1), kPainted) << c.name;
    }
}

TEST(GraphicsContext, ConvertsGreyAndCMYKColours) {
    struct Case {
        const char* name;
        Ref<const Color> color;
        // Expected bytes, with the colour not multiplied by alpha: half-transparent blue reads
        // back as blue 255 with alpha 128. Black is added to each ink before subtracting from 1,
        // so cyan 0.2 with black 0.5 gives red 1 − 0.7 = 0.3, or 77; multiplying 0.8 by 0.5 would
        // give 102.
        int r, g, b, a;
    };
    const Case cases[] = {
        {"rgb", Color::deviceRGB(0.2, 0.4, 0.6), 51, 102, 153, 255},
        {"grey", Color::deviceWhite(0.5), 128, 128, 128, 255},
        {"cmyk red", Color::deviceCMYK(0, 1, 1, 0), 255, 0, 0, 255},
        {"cmyk with black", Color::deviceCMYK(0.2, 0, 0, 0.5), 77, 128, 128, 255},
        {"half transparent", Color::deviceRGB(0, 0, 1, 0.5), 0, 0, 255, 128},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(4, 4);
        canvas.context->fillRect(makeRect(0, 0, 4, 4), *c.color);
        // The tolerance of 1 takes up rounding: 0.5 × 255 is 127.5, which may end up as 127 or
        // 128.
        EXPECT_NEAR(canvas.red(2, 2), c.r, 1) << c.name;
        EXPECT_NEAR(canvas.green(2, 2), c.g, 1) << c.name;
        EXPECT_NEAR(canvas.blue(2, 2), c.b, 1) << c.name;
        EXPECT_NEAR(canvas.alpha(2, 2), c.a, 1) << c.name;
    }
}

TEST(GraphicsContext, FillsWithRepeatedPatternImages) {
    TestCanvas canvas(10, 10);
    Ref<const Color> pattern = Color::patternWithImage(fourColorImage());
    Ref<BezierPath> path = BezierPath::pathWithRect(makeRect(0, 0, 8, 8));
    canvas.context->fillPath(*path, *pattern);
    struct Expect {
        int x, y, r, g, b;
    };
    // The 2 by 2 tile repeats from the origin, so a pixel's colour follows from whether x and y
    // are even or odd: (4, 6) is like (0, 0), red, and (7, 7) is like (1, 1), white.
    const Expect expected[] = {{0, 0, 255, 0, 0},     {1, 0, 0, 255, 0}, {0, 1, 0, 0, 255},
                               {1, 1, 255, 255, 255}, {2, 0, 255, 0, 0}, {7, 7, 255, 255, 255},
                               {4, 6, 255, 0, 0}};
    for (const Expect& e : expected) {
        EXPECT_EQ(canvas.red(e.x, e.y), e.r) << e.x << ", " << e.y;
        EXPECT_EQ(canvas.green(e.x, e.y), e.g) << e.x << ", " << e.y;
        EXPECT_EQ(canvas.blue(e.x, e.y), e.b) << e.x << ", " << e.y;
    }
    EXPECT_EQ(canvas.alpha(9, 9), 0) << "outside the path";
}

TEST(GraphicsContext, DrawsImagesScaledUprightAndInPart) {
    struct Case {
        const char* name;
        // The part of the image to draw, in the image's own coordinates. An empty rect means the
        // whole image, as the first case expects all four colours from it.
        Rect source;
        double fraction;
        // Colours expected at the centres of the four quadrants of the destination, as 0xRRGGBB.
        std::uint32_t quadrants[4];
        int alpha;
    };
    // The right half is one column, green over white. Stretched over the full destination, it
    // gives the same colour in the left and right quadrants.
    const Case cases[] = {
        {"whole image", Rect{}, 1, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, 255},
        {"right half", makeRect(1, 0, 1, 2), 1, {0x00FF00, 0x00FF00, 0xFFFFFF, 0xFFFFFF}, 255},
        {"half opacity", Rect{}, 0.5, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, 128},
    };
    TestCanvas bitmapCanvas(40, 40);
    // Without interpolation each image pixel becomes a flat 10 by 10 block, so colours can be
    // compared exactly.
    bitmapCanvas.context->setImageInterpolation(ImageInterpolation::none);
    bitmapCanvas.context->drawBitmapImageRep(*fourColorImage()->representations()[0],
                                             makeRect(10, 10, 20, 20));
    // This pixel is in the lower left quadrant, which is blue. Drawn upside down, the red pixel
    // would land here and blue would read 0.
    EXPECT_EQ(bitmapCanvas.blue(14, 25), 255) << "a bitmap draws like its image";
    for (const Case& c : cases) {
        TestCanvas canvas(40, 40);
        canvas.context->setImageInterpolation(ImageInterpolation::none);
        canvas.context->drawImage(*fourColorImage(), makeRect(10, 10, 20, 20), c.source,
                                  CompositingOperation::sourceOver, c.fraction);
        // The destination spans 10…30 and its quadrants meet at 20, so 14 and 25 fall on either
        // side. The order is upper left, upper right, lower left, lower right, as in the table.
        const int xs[4] = {14, 25, 14, 25}, ys[4] = {14, 14, 25, 25};
        for (int q = 0; q < 4; ++q) {
            // Packs the three channels as 0xRRGGBB. Half opacity does not change the expected
            // colour, since the canvas reports it without alpha multiplied in; the alpha is
            // checked separately.
            std::uint32_t rgb = std::uint32_t(canvas.red(xs[q], ys[q])) << 16 |
                                canvas.green(xs[q], ys[q]) << 8 | canvas.blue(xs[q], ys[q]);
            EXPECT_EQ(rgb, c.quadrants[q]) << c.name << " quadrant " << q;
            EXPECT_NEAR(canvas.alpha(xs[q], ys[q]), c.alpha, 1) << c.name;
        }
        // The destination ends before 30, so column 30 and row 30 are the first that must stay
        // empty, as is the pixel just before its upper left corner.
        expectProbes(canvas, {{9, 9, false}, {30, 20, false}, {20, 30, false}}, c.name);
        canvas.keep(std::string("image ") + c.name);
    }
}

TEST(GraphicsContext, InterpolatesImagesAsAsked) {
    struct Case {
        const char* name;
        ImageInterpolation quality;
        // Whether some green is expected in a pixel that belongs to the red one when nothing is
        // blended.
        bool mixed;
    };
    const Case cases[] = {{"none", ImageInterpolation::none, false},
                          {"high", ImageInterpolation::high, true}};
    for (const Case& c : cases) {
        TestCanvas canvas(40, 40);
        canvas.context->setImageInterpolation(c.quality);
        EXPECT_EQ(canvas.context->imageInterpolation(), c.quality);
        canvas.context->drawImage(*fourColorImage(), makeRect(0, 0, 40, 40));
        // Just left of the red-green border: pure red unless neighbours are blended in.
        EXPECT_EQ(canvas.green(19, 5) > 5, c.mixed) << c.name << " " << canvas.green(19, 5);
    }
}

TEST(GraphicsContext, ZeroWidthStrokesDrawTheThinnestLine) {
    // The size is given in pixels: at scale 2, 20 pixels are 10 points, the full length of the
    // line.
    TestCanvas canvas(20, 20, 2);
    Ref<BezierPath> line = polyline({{0, 5.25}, {10, 5.25}}); // device row 10.5: one pixel
    line->setLineWidth(0);
    canvas.context->strokePath(*line, *red());
    // The line runs through the middle of pixel row 10, so a width of one pixel covers that row
    // fully and leaves rows 9 and 11 at zero. At y = 5 it would lie on the border between two rows
    // and cover half of each.
    EXPECT_GE(canvas.alpha(8, 10), kPainted);
    EXPECT_EQ(canvas.alpha(8, 9), 0);
    EXPECT_EQ(canvas.alpha(8, 11), 0);
}

TEST(GraphicsContext, CastsBlurredShadowsUntilRestored) {
    TestCanvas canvas(80, 80);
    // A positive height lifts the shadow on the page: in this flipped context it moves it up.
    Ref<Shadow> shadow = Shadow::shadow({10, -10}, 4, Color::deviceRGB(0, 0, 1));
    // Saved before the shadow is set, so that restoring takes the shadow away again.
    canvas.context->saveGraphicsState();
    canvas.context->setShadow(shadow.get());
    canvas.context->fillRect(makeRect(20, 20, 20, 20), *red());
    canvas.context->restoreGraphicsState();
    canvas.keep("shadow");

    // The square covers 20…40 and its shadow 30…50 in both directions. Pixel (30, 30) lies in
    // both, (45, 45) in the shadow alone.
    EXPECT_EQ(canvas.red(30, 30), 255) << "the shape lies over its shadow";
    EXPECT_EQ(canvas.alpha(30, 30), 255);
    EXPECT_EQ(canvas.blue(45, 45), 255);
    EXPECT_GE(canvas.alpha(45, 45), 230) << "inside the shadow";
    // The blur spreads the shadow's edge at x = 50 over several pixels, fading outward.
    int previous = 256;
    // Row 40 is just below the square and halfway down the shadow, so only the shadow's alpha is
    // read here. Starting previous at 256 lets the first pixel have any alpha.
    for (int x = 46; x <= 56; ++x) {
        int a = canvas.alpha(x, 40);
        EXPECT_LE(a, previous) << "at " << x;
        previous = a;
    }
    // Just past the unblurred edge the shadow must be partly there: zero would mean no blur, and a
    // high alpha would mean a misplaced edge.
    EXPECT_GT(canvas.alpha(51, 40), 20);
    EXPECT_LT(canvas.alpha(51, 40), 160);
    EXPECT_EQ(canvas.alpha(60, 40), 0);
    // An offset upward would put the shadow over y 10…30 and cover this pixel.
    EXPECT_EQ(canvas.alpha(30, 15), 0) << "nothing above: the shadow went down";

    // Restored: no shadow any more.
    canvas.context->fillRect(makeRect(60, 0, 10, 10), *red());
    // A shadow left over from before would cover 70…80 by 10…20 and show up here.
    EXPECT_EQ(canvas.alpha(72, 12), 0);
    EXPECT_EQ(canvas.context->shadow(), nullptr);
}

TEST(GraphicsContext, ShadowOffsetsFollowTheDeviceScale) {
    TestCanvas canvas(80, 80, 2);
    // No blur, so the shadow has hard edges and its pixels can be compared exactly.
    Ref<Shadow> shadow = Shadow::shadow({5, 0}, 0, Color::deviceRGB(0, 0, 1));
    canvas.context->setShadow(shadow.get());
    canvas.context->fillRect(makeRect(10, 10, 10, 10), *red());
    // The shape covers pixels 20…40; its unblurred shadow 30…50 in x.
    EXPECT_EQ(canvas.red(35, 30), 255);
    // An offset of 5 points is 10 pixels here. Taken as 5 pixels, the shadow would end at 45 and
    // leave this pixel empty.
    EXPECT_EQ(canvas.blue(45, 30), 255);
    EXPECT_EQ(canvas.alpha(51, 30), 0);
}

TEST(GraphicsContext, LayersCompositeAsOneAndBlendModesApply) {
    TestCanvas layered(40, 20), plain(40, 20);
    // Both canvases get the same drawing, so the layer is the one difference between them. The
    // squares overlap in x from 10 to 20.
    auto twoSquares = [](GraphicsContext& c) {
        c.fillRect(makeRect(0, 0, 20, 20), *Color::deviceRGB(1, 0, 0, 0.5));
        c.fillRect(makeRect(10, 0, 20, 20), *Color::deviceRGB(1, 0, 0, 0.5));
    };
    layered.context->beginTransparencyLayer(0.5);
    twoSquares(*layered.context);
    layered.context->endTransparencyLayer();
    twoSquares(*plain.context);
    // Two coats at 0.5 leave a quarter uncovered: 1 − 0.5 × 0.5 = 0.75, or 191.
    EXPECT_NEAR(plain.alpha(15, 10), 191, 1) << "two half-transparent squares overlap";
    // One square in the layer gives 0.5 × 0.5 = 0.25, or 64. The overlap gives 0.75 × 0.5 = 0.375,
    // or 96; with the layer's alpha applied to each square on its own it would be 1 − 0.75 × 0.75,
    // about 112.
    EXPECT_NEAR(layered.alpha(5, 10), 64, 1);
    EXPECT_NEAR(layered.alpha(15, 10), 96, 1) << "the layer's alpha applies once to the overlap too";

    struct Case {
        const char* name;
        CompositingOperation op;
        Ref<const Color> color;
        int r, g, b, a;
    };
    // Each colour is drawn over opaque yellow (1, 1, 0). Multiply with magenta keeps red alone,
    // screen with blue fills up to white, copy replaces the alpha as well, and destination over
    // leaves opaque yellow on top.
    const Case cases[] = {
        {"multiply", CompositingOperation::multiply, Color::deviceRGB(1, 0, 1), 255, 0, 0, 255},
        {"screen", CompositingOperation::screen, Color::deviceRGB(0, 0, 1), 255, 255, 255, 255},
        {"copy", CompositingOperation::copy, Color::deviceRGB(0, 0, 1, 0.5), 0, 0, 255, 128},
        {"clear", CompositingOperation::clear, Color::deviceRGB(0, 0, 1), 0, 0, 0, 0},
        {"destination over", CompositingOperation::destinationOver, Color::deviceRGB(0, 0, 1), 255, 255, 0,
         255},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(4, 4);
        // The yellow has to be painted before the mode changes, or the mode would already act on
        // it.
        canvas.context->fillRect(makeRect(0, 0, 4, 4), *Color::deviceRGB(1, 1, 0));
        canvas.context->setCompositingOperation(c.op);
        EXPECT_EQ(canvas.context->compositingOperation(), c.op);
        canvas.context->fillRect(makeRect(0, 0, 4, 4), *c.color);
        EXPECT_NEAR(canvas.red(1, 1), c.r, 1) << c.name;
        EXPECT_NEAR(canvas.green(1, 1), c.g, 1) << c.name;
        EXPECT_NEAR(canvas.blue(1, 1), c.b, 1) << c.name;
        EXPECT_NEAR(canvas.alpha(1, 1), c.a, 1) << c.name;
    }
}

TEST(GraphicsContext, AntialiasingCanBeTurnedOff) {
    for (bool antialias : {true, false}) {
        TestCanvas canvas(30, 30);
        canvas.context->setShouldAntialias(antialias);
        EXPECT_EQ(canvas.context->shouldAntialias(), antialias);
        canvas.context->fillPath(*BezierPath::pathWithRect(makeRect(10.5, 10.5, 10, 10)), *red());
        // The rect starts at x = 10.5 and covers half of this pixel, hence 128 with antialiasing.
        // Without it the pixel is all or nothing, and either is accepted.
        int edge = canvas.alpha(10, 15);
        if (antialias) {
            EXPECT_NEAR(edge, 128, 2);
        } else {
            EXPECT_TRUE(edge == 0 || edge == 255) << edge;
        }
    }
}

TEST(GraphicsContext, TransformsSaveAndRestore) {
    TestCanvas canvas(40, 40);
    GraphicsContext& c = *canvas.context;
    c.saveGraphicsState();
    c.concatenate(AffineTransform::translation(20, 10));
    c.concatenate(AffineTransform::scaling(2, 2));
    // The transform added last acts on the point first: (1, 1) is scaled to (2, 2), then moved to
    // (22, 12). The other order would give (42, 22).
    EXPECT_EQ(c.currentTransform().transformPoint({1, 1}), makePoint(22, 12));
    // A singular transform is refused: Cairo would stop drawing for good.
    c.concatenate(AffineTransform::scaling(0, 0));
    c.fillRect(makeRect(0, 0, 5, 5), *red()); // pixels 20…30 × 10…20
    c.restoreGraphicsState();
    c.restoreGraphicsState(); // unmatched: ignored
    // Lands at the origin only if the first restore brought the identity back and the unmatched
    // one left it alone.
    c.fillRect(makeRect(0, 0, 2, 2), *red());
    expectProbes(canvas, {{25, 15, true}, {19, 15, false}, {31, 15, false}, {1, 1, true}, {5, 5, false}},
                 "transformed");
    EXPECT_TRUE(c.currentTransform().isIdentity());

    c.clipToRect(makeRect(0, 0, 10, 10));
    EXPECT_EQ(c.clipBoundingBox(), makeRect(0, 0, 10, 10));
}

TEST(GraphicsContext, CapturesDrawnPixelsIntoABitmap) {
    TestCanvas canvas(40, 40, 2);
    canvas.context->fillRect(makeRect(5, 5, 5, 5), *Color::deviceRGB(0, 0, 1));
    // Added after drawing: the blue square stays where it is, and only the rect asked for below is
    // moved, so the capture has to go through the current transform.
    canvas.context->concatenate(AffineTransform::translation(2, 2));
    // User rect (3, 3)…(13, 13) is device (10, 10)…(30, 10): blue from device pixel 10 to 20.
    Ref<BitmapImageRep> rep = canvas.context->bitmapImageRepOfRect(makeRect(3, 3, 10, 10));
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->pixelsWide(), 20);
    // The size stays in points while the pixel count doubles, so the bitmap keeps the canvas's
    // resolution.
    EXPECT_EQ(rep->size(), makeSize(10, 10));
    double rgba[4];
    // Pixel (5, 5) of the capture is device pixel (15, 15), inside the blue square; (15, 15) is
    // device pixel (25, 25), outside it.
    rep->getRGBA(5, 5, rgba);
    EXPECT_EQ(rgba[2], 1);
    EXPECT_EQ(rgba[3], 1);
    rep->getRGBA(15, 15, rgba);
    EXPECT_EQ(rgba[3], 0);
    // The corner at 15 becomes (15 + 2) × 2 = 34, and the surface ends at 40, which leaves 6
    // pixels. The rect at 50 starts at 104, wholly outside, and gives no bitmap.
    Ref<BitmapImageRep> clipped = canvas.context->bitmapImageRepOfRect(makeRect(15, 15, 100, 100));
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->pixelsWide(), 6) << "kept to the surface";
    EXPECT_FALSE(canvas.context->bitmapImageRepOfRect(makeRect(50, 50, 5, 5)));
}

// A context over a bitmap starts from the bitmap's pixels; only a bitmap with alpha and nothing in it may
// start from the clear surface. A context that draws nothing gives every byte back as it was.
TEST(GraphicsContext, BitmapContextStartsFromTheBitmapsPixels) {
    struct Case {
        const char* name;
        std::string_view space;
        int bits;
        int samples;
        bool alpha;
        bool planar;
        // One pixel set in the last column, or none.
        std::vector<unsigned> pixel;
    };
    // All bytes zero means clear only where there is alpha: in CMYK without alpha it is white, in
    // grey it is black, both opaque. The last cases set one pixel, once with nothing but its
    // alpha, so a look at the colours alone would take that bitmap for empty.
    const Case cases[] = {
        {"clear rgba", kDeviceRGBColorSpace, 8, 4, true, false, {}},
        {"clear planar rgba", kDeviceRGBColorSpace, 8, 4, true, true, {}},
        {"zero cmyk is white paper", kDeviceCMYKColorSpace, 8, 4, false, false, {}},
        {"zero grey is black", kDeviceWhiteColorSpace, 8, 1, false, false, {}},
        {"rgba, one opaque red pixel", kDeviceRGBColorSpace, 8, 4, true, false, {255, 0, 0, 255}},
        {"16-bit rgba, one opaque red pixel", kDeviceRGBColorSpace, 16, 4, true, false, {65535, 0, 0, 65535}},
        {"planar rgba, alpha only", kDeviceRGBColorSpace, 8, 4, true, true, {0, 0, 0, 255}},
    };
    constexpr int kWide = 5;
    for (const Case& c : cases) {
        Ref<BitmapImageRep> rep =
            BitmapImageRep::create(kWide, 3, c.bits, c.samples, c.alpha, c.planar, c.space, 0, true);
        ASSERT_TRUE(rep) << c.name;
        // The last column of the last row, so a search for set pixels that ends early would miss
        // it.
        if (!c.pixel.empty())
            rep->setPixel(c.pixel.data(), kWide - 1, 2);
        // Taken before the context exists, because the context may write into rep.
        const Ref<BitmapImageRep> before = rep->copy();
        // Releasing the context at once makes it hand its pixels back, so the loop below compares
        // what the round trip left.
        GraphicsContext::contextWithBitmapImageRep(rep).reset();
        for (int y = 0; y < rep->pixelsHigh(); ++y)
            for (int x = 0; x < kWide; ++x) {
                // Room for more samples than the four that a case has at most; only the first
                // c.samples are compared.
                unsigned was[5], is[5];
                before->getPixel(x, y, was);
                rep->getPixel(x, y, is);
                for (int s = 0; s < c.samples; ++s)
                    EXPECT_EQ(is[s], was[s]) << c.name << " at " << x << ", " << y << ", sample " << s;
            }
    }
}

TEST(GraphicsContext, DrawsIntoBitmapsAtTheirResolution) {
    struct Case {
        const char* name;
        std::string_view space;
        int samples;
        bool alpha;
    };
    const Case cases[] = {{"rgba", kDeviceRGBColorSpace, 4, true},
                          {"grey", kDeviceWhiteColorSpace, 1, false},
                          {"cmyk", kDeviceCMYKColorSpace, 4, false}};
    for (const Case& c : cases) {
        Ref<BitmapImageRep> rep =
            BitmapImageRep::create(20, 20, 8, c.samples, c.alpha, false, c.space, 0, false);
        // Must come before the context is made: its scale is worked out from 20 pixels over 10
        // points.
        rep->setSize({10, 10}); // 144 dpi: two pixels per point
        {
            Ref<GraphicsContext> context = GraphicsContext::contextWithBitmapImageRep(rep);
            ASSERT_TRUE(context) << c.name;
            EXPECT_EQ(context->deviceScale(), 2) << c.name;
            // At two pixels per point this covers pixels 0…10, so (9, 9) is black and (11, 11)
            // untouched.
            context->fillRect(makeRect(0, 0, 5, 5), *Color::deviceWhite(0));
        } // the pixels reach the bitmap when the context goes
        double rgba[4];
        rep->getRGBA(9, 9, rgba);
        EXPECT_NEAR(rgba[0], 0, 0.01) << c.name;
        EXPECT_NEAR(rgba[3], 1, 0.01) << c.name;
        rep->getRGBA(11, 11, rgba);
        // A bitmap without alpha is opaque everywhere, so its untouched pixels read 1 as well.
        EXPECT_EQ(rgba[3], c.alpha ? 0 : 1) << c.name << ": untouched pixels keep their value";
    }
}
