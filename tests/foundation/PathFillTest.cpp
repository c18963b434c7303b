/*
 * Fills paths on a small bitmap canvas and reads single pixels back. The tests cover where pattern
 * tiles start, which colours are filled plainly or through a fallback, and paths far larger than
 * the canvas. The pattern's four pixels all differ, so one pixel read back tells which part of the
 * tile landed there.
 */
#include "foundation/PathFill.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using platform::BitmapImageRep;
using platform::Color;
using platform::Ref;

namespace {

// A 40 × 40 transparent canvas; pixels are read as unpremultiplied 0…255 channels.
class Canvas {
public:
    // The context draws straight into the zeroed buffer of 40 * 40 * 4 = 6400 bytes. The buffer is
    // declared before the context, so it is destroyed after it, and it must not be resized while
    // the context lives.
    Canvas() : pixels(kSide * kSide * 4, 0) {
        context = platform::GraphicsContext::contextForImageBuffer(pixels.data(), kSide, kSide, kSide * 4, 1);
    }
    platform::GraphicsContext& ctx() { return *context; }
    struct Pixel {
        unsigned a, r, g, b;
    };
    // Flushes first, so that drawing still pending reaches the buffer. The four bytes are copied
    // into an integer, with alpha in its top byte, rather than read through a cast pointer. There
    // is no range check: x and y must be 0 to 39, and (3, 5) starts at byte (5 * 40 + 3) * 4 =
    // 812.
    Pixel at(int x, int y) {
        context->flushGraphics();
        std::uint32_t v;
        std::memcpy(&v, &pixels[static_cast<std::size_t>((y * kSide + x) * 4)], 4);
        return {v >> 24, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff};
    }

private:
    static constexpr int kSide = 40;
    std::vector<unsigned char> pixels;
    Ref<platform::GraphicsContext> context;
};

// Covers the pixels x 3 to 12 and y 5 to 14. The edges lie on whole coordinates, so no pixel is
// partly covered and exact values can be expected.
Ref<platform::BezierPath> pathFillSquare() {
    return platform::BezierPath::pathWithRect(platform::makeRect(3, 5, 10, 10));
}

// 2 × 2: red, blue on the first row; green, white on the second.
Ref<const Color> quadPattern() {
    Ref<BitmapImageRep> tile =
        BitmapImageRep::create(2, 2, 8, 3, false, false, platform::kDeviceRGBColorSpace);
    const unsigned colours[4][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 255}};
    for (int i = 0; i < 4; ++i)
        tile->setPixel(colours[i], i % 2, i / 2);
    // Two units for two pixels: one tile pixel fills one canvas pixel and the pattern repeats
    // every two.
    tile->setSize({2, 2});
    return Color::patternWithImage(platform::Image::imageWithBitmapImageRep(tile));
}

} // namespace

// The corner (3, 5) is odd in both directions, so tiles laid from the canvas origin would show
// white there instead of red. Counted from the corner, (12, 14) is (9, 9), odd in both and so
// white, and (11, 13) is (8, 8), the red pixel again.
TEST(PathFill, PatternTilesStartAtTheBoundsCorner) {
    Canvas canvas;
    fillPathWithColor(canvas.ctx(), pathFillSquare().get(), *quadPattern());
    struct Case {
        int x, y;
        unsigned r, g, b;
    };
    const Case cases[] = {{3, 5, 255, 0, 0},     {4, 5, 0, 0, 255},       {3, 6, 0, 255, 0},
                          {4, 6, 255, 255, 255}, {12, 14, 255, 255, 255}, {11, 13, 255, 0, 0}};
    for (const Case& c : cases) {
        const Canvas::Pixel p = canvas.at(c.x, c.y);
        EXPECT_EQ(p.a, 255u) << c.x << "," << c.y;
        EXPECT_EQ(p.r, c.r) << c.x << "," << c.y;
        EXPECT_EQ(p.g, c.g) << c.x << "," << c.y;
        EXPECT_EQ(p.b, c.b) << c.x << "," << c.y;
    }
    // These three are the nearest pixels outside the square on the left, the right and past its
    // last row.
    EXPECT_EQ(canvas.at(2, 5).a, 0u) << "nothing outside the path";
    EXPECT_EQ(canvas.at(13, 5).a, 0u) << "nothing outside the path";
    EXPECT_EQ(canvas.at(5, 15).a, 0u) << "nothing outside the path";
}

TEST(PathFill, PlainNamedAndUntileableColours) {
    Canvas plain;
    fillPathWithColor(plain.ctx(), pathFillSquare().get(), *Color::deviceRGB(0, 0, 1));
    EXPECT_EQ(plain.at(8, 8).b, 255u);
    EXPECT_EQ(plain.at(20, 20).a, 0u);

    Canvas named;
    // A named colour is filled with the colour it carries, here green.
    fillPathWithColor(named.ctx(), pathFillSquare().get(),
                      *Color::named("Crayons", "Moss", Color::deviceRGB(0, 1, 0)));
    EXPECT_EQ(named.at(8, 8).g, 255u);
    EXPECT_EQ(named.at(8, 8).r, 0u);

    // Grey files read as device white, which is tiled like calibrated white.
    Ref<BitmapImageRep> deviceWhite =
        BitmapImageRep::create(2, 2, 8, 1, false, false, platform::kDeviceWhiteColorSpace);
    Canvas grey;
    fillPathWithColor(grey.ctx(), pathFillSquare().get(),
                      *Color::patternWithImage(platform::Image::imageWithBitmapImageRep(deviceWhite)));
    const Canvas::Pixel p = grey.at(8, 8);
    EXPECT_EQ(p.a, 255u);
    // No pixel of the tile was set, so it fills black. The alpha of 255 tells this black from a
    // canvas that was never painted.
    EXPECT_EQ(p.r, 0u);
    EXPECT_EQ(p.r, p.g);

    // An image without a bitmap fills light grey.
    Canvas empty;
    fillPathWithColor(empty.ctx(), pathFillSquare().get(),
                      *Color::patternWithImage(platform::make<platform::Image>()));
    EXPECT_NEAR(empty.at(8, 8).r, 170u, 1);

    Canvas nothing;
    // A null path draws nothing and is accepted for plain and pattern colours alike.
    fillPathWithColor(nothing.ctx(), nullptr, *Color::deviceRGB(1, 0, 0));
    fillPathWithColor(nothing.ctx(), nullptr, *quadPattern());
    EXPECT_EQ(nothing.at(8, 8).a, 0u);
}

// The path is 8 million units wide and high, which makes 4 million by 4 million tiles, while the
// canvas shows 20 by 20 of them. Laying them all would not finish in any useful time.
TEST(PathFill, HugePathsAskOnlyForTheVisibleTiles) {
    Canvas canvas;
    const auto huge = platform::BezierPath::pathWithRect(platform::makeRect(-4e6, -4e6, 8e6, 8e6));
    fillPathWithColor(canvas.ctx(), huge.get(), *quadPattern());
    // The bounds start at an even coordinate, so tile (0, 0) lands on even pixels.
    EXPECT_EQ(canvas.at(0, 0).r, 255u);
    EXPECT_EQ(canvas.at(1, 0).b, 255u);
    // (39, 39) is odd in both directions and must be white, the only pixel of the tile with both
    // green and blue at 255.
    EXPECT_EQ(canvas.at(39, 39).g, 255u);
    EXPECT_EQ(canvas.at(39, 39).b, 255u);
}
