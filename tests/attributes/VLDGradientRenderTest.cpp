// Gradients drawn through the Cairo gradient drawer and by colour steps, checked by their pixels. Set
// VELONMAR_GRADIENT_PNG_DIR to an existing folder to keep the pictures for a look.

#include "attributes/VLDGradientFill.h"

#include "attributes/VLDGradientDrawing.h"
#include "attributes/VLDGradientDrawingInternal.h"
#include "attributes/VLDGradientTypes.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

using platform::BezierPath;
using platform::BitmapImageRep;
using platform::Color;
using platform::GraphicsContext;
using platform::Rect;
using platform::Ref;

namespace {

// Side of the square bitmap in pixels, so valid coordinates run from 0 to 119 and the centre is
// 60. Samples at 1 and 118 lie one pixel inside the edges.
constexpr int kSide = 120;

// Red at 0, green at 0.5 and blue at 1, so a sampled pixel tells which half of the ramp it came
// from. The angle is in radians and the radius in percent, as the conversions in
// drawBitmapGradient show.
Ref<const VLDGradientFill> redGreenBlue(std::int32_t type, double angle, double radius) {
    Ref<VLDMutableGradientFill> g = VLDMutableGradientFill::withGradientFill(VLDGradientFill(), type);
    g->setStartGradientColor(Color::calibratedRGB(1, 0, 0));
    g->setEndGradientColor(Color::calibratedRGB(0, 0, 1));
    g->setIntermediateColorsAndTransitions({{Color::calibratedRGB(0, 1, 0)}, {0.5}});
    g->setGradientAngle(angle);
    g->setGradientRadius(radius);
    return VLDGradientFill::withGradientFill(*g);
}

// The bitmap types handed to the drawer as the fill renderer does.
void drawBitmapGradient(GraphicsContext& context, const VLDGradientFill& g, const BezierPath& path) {
    // Colours and locations are parallel lists, already in the order the chosen type needs, so the
    // cases below pass them on without reversing them.
    const VLDGradientStops stops = g.bitmapGradientStops();
    switch (g.gradientFillType()) {
    case kGradientBitmapVertical:
        context.drawLinearGradient(path, stops.colors, stops.locations, 270);
        break;
    case kGradientBitmapHorizontal:
        context.drawLinearGradient(path, stops.colors, stops.locations, 0);
        break;
    case kGradientBitmapLinear:
        // The fill keeps radians while the drawer takes degrees: M_PI / 4 becomes 45.
        context.drawLinearGradient(path, stops.colors, stops.locations, g.gradientAngle() * 180 / M_PI);
        break;
    default: {
        // Percent and angle become an offset from the centre. Radius 50 at angle 0 gives (0.5, 0),
        // which puts the end colour at x = 60 + 0.5 * 60 = 90 in the bitmap-radial-offset case.
        const double r = g.gradientRadius() / 100;
        context.drawRadialGradient(path, stops.colors, stops.locations,
                                   {r * std::cos(g.gradientAngle()), r * std::sin(g.gradientAngle())});
    }
    }
}

// A Horizontal vector gradient as colour steps across the width.
void drawSteps(GraphicsContext& context, const VLDGradientFill& g, const Rect& rect) {
    const double step = g.gradientLineWidthForDimension(rect.size.width);
    // Strips are a full step wide but advance by less than half of that, so each one covers the
    // tail of the one before and no seam shows between them. This needs opaque colours and a step
    // above 0. The last strips may reach past the right edge of the rectangle.
    for (double x = 0; x < rect.size.width; x += step / 2.3) {
        const Rect strip{{rect.origin.x + x, rect.origin.y}, {step, rect.size.height}};
        context.fillRect(strip, *g.colorForPercent(x / rect.size.width));
    }
}

// One bitmap with a context that draws into it. The bitmap is declared first because members are
// initialised in that order and the context is made from it. A new object per case keeps earlier
// pixels out of the next check.
struct Rendering {
    Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    Ref<GraphicsContext> context = GraphicsContext::contextWithBitmapImageRep(bitmap);

    void finish(const std::string& name) {
        // Flushing comes before the early return, so pixels can be read after finish whether or
        // not a picture is written.
        context->flushGraphics();
        const char* folder = std::getenv("VELONMAR_GRADIENT_PNG_DIR");
        if (!folder)
            return;
        const std::vector<unsigned char> png = bitmap->representationUsingType(platform::BitmapFileType::png);
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // Red, green and blue of a pixel, 0…255.
    std::array<unsigned, 3> rgb(int x, int y) const {
        // The bitmap has four samples per pixel, so the buffer needs room for alpha too, although
        // rgb leaves it out.
        unsigned samples[4] = {};
        bitmap->getPixel(x, y, samples);
        return {samples[0], samples[1], samples[2]};
    }
};

// The tolerance of 12 out of 255 leaves room for sampling beside an edge. With green at the middle
// of 120 pixels, the centre of pixel 1 is already 1.5 / 60 of the way from red to green, a change
// of about 6. A mismatch does not stop the test, so all three components get reported.
void expectNear(std::array<unsigned, 3> got, std::array<unsigned, 3> want, const char* where) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(static_cast<double>(got[static_cast<std::size_t>(i)]),
                    static_cast<double>(want[static_cast<std::size_t>(i)]), 12)
            << where << " component " << i;
}

TEST(VLDGradientRender, BitmapTypesThroughTheDrawer) {
    struct Case {
        const char* name;
        std::int32_t type;
        double angle, radius;
        int x0, y0; // where the start colour shows
        int x1, y1; // where the end colour shows
    };
    const Case cases[] = {
        {"bitmap-horizontal", kGradientBitmapHorizontal, 0, 0, 1, 60, 118, 60},
        {"bitmap-vertical", kGradientBitmapVertical, 0, 0, 60, 118, 60, 1},
        {"bitmap-linear-45", kGradientBitmapLinear, M_PI / 4, 0, 1, 1, 118, 118},
        // The radial list is mirrored: the end colour at the centre, the start colour at the rim.
        {"bitmap-radial", kGradientBitmapRadial, 0, 0, 0, 0, 60, 60},
        {"bitmap-radial-offset", kGradientBitmapRadial, 0, 50, 1, 1, 90, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rendering r;
        // Stops here if no context was made, since the calls below dereference it.
        ASSERT_TRUE(r.context);
        Ref<BezierPath> square = BezierPath::pathWithRect({{0, 0}, {kSide, kSide}});
        drawBitmapGradient(*r.context, *redGreenBlue(c.type, c.angle, c.radius), *square);
        r.finish(c.name);
        expectNear(r.rgb(c.x0, c.y0), {255, 0, 0}, "start");
        expectNear(r.rgb(c.x1, c.y1), {0, 0, 255}, "end");
    }
}

TEST(VLDGradientRender, AFocusedBitmapRadialStartsAtItsFocusOnTheCanvasAndInWrittenBands) {
    Ref<VLDMutableGradientFill> focused =
        VLDMutableGradientFill::withGradientFill(*redGreenBlue(kGradientBitmapRadial, 0, 0));
    // Half the rim's radius to the right of the centre.
    focused->setGradientFocus({0.5, 0});
    const Ref<BezierPath> square = BezierPath::pathWithRect({{0, 0}, {kSide, kSide}});
    GradientDrawTarget target;
    target.fillPath = square;
    target.bounds = square->bounds();
    target.center = {kSide / 2.0, kSide / 2.0};
    // The rim passes through the corners, so its radius is hypot(60, 60), about 84.85. Half of
    // that to the right of the centre gives 102.4, cut to pixel 102.
    const int focusX = static_cast<int>(kSide / 2.0 + 0.5 * std::hypot(kSide / 2.0, kSide / 2.0));
    // Drawing straight to the context and writing bands through a sink must meet the same
    // expectations.
    for (const bool bands : {false, true}) {
        SCOPED_TRACE(bands ? "bands" : "drawn");
        Rendering r;
        ASSERT_TRUE(r.context);
        if (bands) {
            gradient_drawing::ContextBandSink sink(*r.context);
            writeGradientBands(*focused, sink, target);
        } else {
            drawGradientFill(*focused, *r.context, target);
        }
        r.finish(bands ? "bitmap-radial-focus-bands" : "bitmap-radial-focus");
        // The mirrored list: the end colour (blue) at the focus, the start colour (red) at the far rim.
        expectNear(r.rgb(focusX, kSide / 2), {0, 0, 255}, "focus");
        // Without the focus the centre would be full blue. If colour runs evenly from focus to
        // rim, the centre is about 42 of 127 units along the way to the far rim, a third of the
        // ramp, where blue has dropped to about 85.
        const std::array<unsigned, 3> centre = r.rgb(kSide / 2, kSide / 2);
        EXPECT_LT(centre[2], 200u) << "the centre is no longer where the gradient starts";
        // The left edge is far from the focus and past the green middle of the ramp, so it has
        // some red. The right edge is close to the focus and still between blue and green.
        EXPECT_GT(r.rgb(1, kSide / 2)[0], r.rgb(kSide - 2, kSide / 2)[0]) << "the side away from the focus takes more of the rim colour";
    }
}

TEST(VLDGradientRender, VectorStepsFollowTheCurve) {
    struct Case {
        const char* name;
        std::int32_t curve;
        double finish;
        std::array<unsigned, 3> middle;
    };
    const Case cases[] = {
        {"steps-linear", kConvergenceLinear, 100, {0, 255, 0}},
        // Quadratic: the middle of the width is a quarter of the ramp, half-way from red to green.
        {"steps-quadratic", kConvergenceQuadratic, 100, {128, 128, 0}},
        // Finish 200 runs the ramp out and back: the blue end sits in the middle.
        {"steps-mirrored", kConvergenceLinear, 200, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<VLDMutableGradientFill> g =
            VLDMutableGradientFill::withGradientFill(*redGreenBlue(kGradientHorizontal, 0, 0));
        g->setGradientConvergence(c.curve);
        g->setFinishGradient(c.finish);
        Rendering r;
        ASSERT_TRUE(r.context);
        drawSteps(*r.context, *g, {{0, 0}, {kSide, kSide}});
        r.finish(c.name);
        expectNear(r.rgb(60, 60), c.middle, "middle");
        // Neither the quadratic curve nor a finish of 200 moves the start of the ramp, so the left
        // edge stays red in all the cases.
        expectNear(r.rgb(0, 60), {255, 0, 0}, "left edge");
    }
}

TEST(VLDGradientRender, BandsBlendWithoutGapsOrStripes) {
    // Yellow to blue: every channel moves, so bands painted in the wrong order, thin bands that let
    // the clear bitmap through, or channels mixed up between neighbouring pixels all show.
    Ref<VLDMutableGradientFill> g =
        VLDMutableGradientFill::withGradientFill(VLDGradientFill(), kGradientHorizontal);
    g->setStartGradientColor(Color::calibratedRGB(1, 0.9, 0.2));
    g->setEndGradientColor(Color::calibratedRGB(0.1, 0.2, 0.8));
    // The colours above scaled to 0..255: 0.9 gives 230, 0.2 gives 51, 0.1 gives 25 and 0.8 gives
    // 204.
    const std::array<unsigned, 3> yellow{255, 230, 51}, blue{25, 51, 204};
    struct Case {
        const char* name;
        std::int32_t type;
        int x0, y0, dx, dy, steps; // the scan line
        std::array<unsigned, 3> first, last;
    };
    // The scan covers steps + 1 pixels. The two straight cases go from one edge to the other, 1 to
    // 118 or back, and the spot goes diagonally from (1, 1) to the centre at (60, 60).
    const Case cases[] = {
        {"bands-horizontal", kGradientHorizontal, 1, 60, 1, 0, 117, yellow, blue},
        {"bands-vertical", kGradientVertical, 60, 118, 0, -1, 117, yellow, blue},
        // The outermost ring carries the start colour, the centre the end colour.
        {"bands-spot", kGradientSpot, 1, 1, 1, 1, 59, yellow, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rendering r;
        ASSERT_TRUE(r.context);
        GradientDrawTarget target;
        const Rect square{{0, 0}, {kSide, kSide}};
        target.fillPath = BezierPath::pathWithRect(square);
        target.bounds = square;
        target.center = {kSide / 2.0, kSide / 2.0};
        // The type is set on a copy, so the cases share g without changing it.
        drawGradientFill(*VLDMutableGradientFill::withGradientFill(*g, c.type), *r.context, target);
        r.finish(c.name);
        expectNear(r.rgb(c.x0, c.y0), c.first, "first");
        const int xn = c.x0 + c.dx * c.steps, yn = c.y0 + c.dy * c.steps;
        expectNear(r.rgb(xn, yn), c.last, "last");
        std::array<unsigned, 3> before = r.rgb(c.x0, c.y0);
        for (int i = 0; i <= c.steps; ++i) {
            const int x = c.x0 + c.dx * i, y = c.y0 + c.dy * i;
            unsigned samples[4] = {};
            r.bitmap->getPixel(x, y, samples);
            // The bitmap starts out clear, so a spot that no band covers shows up as low alpha
            // even where its colour might pass.
            ASSERT_GE(samples[3], 240u) << "a gap at " << x << "," << y;
            // Each pixel is compared with its neighbour and not with the first one, because the
            // ramp itself changes a lot. Red falls by 230 over 117 steps, about 2 per pixel, or
            // about 4 over the spot's 59, so a jump above 12 is a stripe. The casts to int keep a
            // falling channel from wrapping around.
            const std::array<unsigned, 3> here = r.rgb(x, y);
            for (std::size_t k = 0; k < 3; ++k)
                ASSERT_LE(std::abs(static_cast<int>(here[k]) - static_cast<int>(before[k])), 12)
                    << "a stripe at " << x << "," << y << " component " << k;
            before = here;
        }
    }
}

TEST(VLDGradientRender, TranslucentColoursAreLaidOnOnce) {
    // Black at 20 percent over red is (204, 0, 0) everywhere: bands that overlapped painted it about
    // twice as dark, in stripes.
    Ref<VLDMutableGradientFill> g =
        VLDMutableGradientFill::withGradientFill(VLDGradientFill(), kGradientHorizontal);
    // Equal end colours make the ramp constant, so one expected value fits every type and
    // position.
    g->setStartGradientColor(Color::calibratedRGB(0, 0, 0, 0.2));
    g->setEndGradientColor(Color::calibratedRGB(0, 0, 0, 0.2));
    for (std::int32_t type : {kGradientVertical, kGradientHorizontal, kGradientShade, kGradientSpot,
                              kGradientEgg, kGradientBitmapLinear, kGradientBitmapRadial}) {
        SCOPED_TRACE(type);
        Rendering r;
        ASSERT_TRUE(r.context);
        const Rect square{{0, 0}, {kSide, kSide}};
        // The opaque red ground has to be down before the gradient. One layer leaves 0.8 * 255 =
        // 204, and a second would leave 0.8 * 204 = 163, far outside the tolerance of 2.
        r.context->fillRect(square, *Color::calibratedRGB(1, 0, 0));
        GradientDrawTarget target;
        target.fillPath = BezierPath::pathWithRect(square);
        target.bounds = square;
        target.center = {kSide / 2.0, kSide / 2.0};
        drawGradientFill(*VLDMutableGradientFill::withGradientFill(*g, type), *r.context, target);
        r.finish("translucent-" + std::to_string(type));
        // Columns 0, 7, ... 119 include both side edges, and the three rows lie near the top, the
        // middle and the bottom, so overlaps in either direction get sampled.
        for (int x = 0; x < kSide; x += 7)
            for (int y : {3, kSide / 2, kSide - 3}) {
                const std::array<unsigned, 3> here = r.rgb(x, y);
                ASSERT_NEAR(static_cast<double>(here[0]), 204, 2) << x << "," << y;
                // Black over red adds no green or blue, so both must stay at about 0.
                ASSERT_LE(here[1] + here[2], 2u) << x << "," << y;
            }
    }
}

TEST(VLDGradientRender, UnusableStopListsDrawNothing) {
    Rendering r;
    ASSERT_TRUE(r.context);
    Ref<BezierPath> square = BezierPath::pathWithRect({{0, 0}, {kSide, kSide}});
    // One colour against two locations, then empty lists: neither call may paint or fail, and the
    // centre pixel must keep the alpha of 0 it started with.
    r.context->drawLinearGradient(*square, {Color::black()}, {0, 1}, 0);
    r.context->drawRadialGradient(*square, {}, {}, {0, 0});
    r.context->flushGraphics();
    unsigned samples[4] = {};
    r.bitmap->getPixel(60, 60, samples);
    EXPECT_EQ(samples[3], 0u);
}

} // namespace
