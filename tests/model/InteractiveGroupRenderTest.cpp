// Free-transform and bind groups drawn into a bitmap: the pixels show that a turned and leaned group paints
// its member where its outline and handles are, and that a skewed bind group keeps its members square.
// With VELONMAR_MODEL_PNG_DIR set the bitmaps are written there for a look.

#include "model/VLDBindGroup.h"
#include "model/VLDFreeTransformInteractive.h"

#include "attributes/HandleThemeScope.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/VLDColorModification.h"
#include "shapes/VLDRectangle.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include "GraphicFakes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>

using platform::BitmapImageRep;
using platform::Color;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace interactive_render_tests {

constexpr int kSide = 240;

struct Rendering {
    Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    Ref<GraphicsContext> context = GraphicsContext::contextWithBitmapImageRep(bitmap);

    Rendering() { context->fillRect(platform::makeRect(0, 0, kSide, kSide), *Color::calibratedRGB(1, 1, 1)); }
    void draw(const VLDGraphic& graphic) {
        graphic.drawWithRect(*context, platform::makeRect(0, 0, kSide, kSide),
                             VLDColorModification::noColorMod(), true);
    }
    void finish(const std::string& name) {
        context->flushGraphics();
        const char* folder = std::getenv("VELONMAR_MODEL_PNG_DIR");
        if (!folder)
            return;
        const std::vector<unsigned char> png = bitmap->representationUsingType(platform::BitmapFileType::png);
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // The red, green and blue samples at p.
    std::array<unsigned, 4> pixel(Point p) const {
        std::array<unsigned, 4> samples{};
        bitmap->getPixel(static_cast<int>(p.x), static_cast<int>(p.y), samples.data());
        return samples;
    }
    bool blue(Point p) const {
        const std::array<unsigned, 4> s = pixel(p);
        return s[2] > 150 && s[0] < 100;
    }
};

Ref<VLDRectangle> filledRectangle(const Rect& rect) {
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*rectangle->graphicStyle());
    style->setDrawsFill(true);
    style->setDrawsLine(true);
    style->setLineWidth(2);
    style->setFillColor(Color::calibratedRGB(0.2, 0.4, 0.9));
    style->setLineColor(Color::calibratedRGB(0, 0, 0));
    rectangle->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    rectangle->bezCreateWithRect(rect);
    return rectangle;
}

// Free-transform handles in red, the group knobs in green.
struct RenderTheme {
    HandleThemeScope scope{{kHandleShapeRound, true, nullptr, [](int role, bool) {
                                return role == kUIColorFreeTransform ? Color::calibratedRGB(0.9, 0.1, 0.1)
                                                                     : Color::calibratedRGB(0.1, 0.7, 0.1);
                            }}};
};

TEST(InteractiveGroupRender, TurnedAndLeanedFreeTransformGroup) {
    RenderTheme theme;
    FakeDocument document;
    document.controller.halfHandleWidth = 3;
    const Ref<VLDFreeTransformInteractive> group = platform::make<VLDFreeTransformInteractive>();
    group->groupAddGraphic(filledRectangle(platform::makeRect(60, 90, 120, 60)));
    group->setGraphicDocument(&document);
    group->setRotationRadians(std::numbers::pi / 6);
    Point lean{20, 0};
    group->resizeByMovingKnob(14, &lean, 0);

    Rendering rendering;
    rendering.draw(*group);
    group->drawHandlesInView(*rendering.context);
    rendering.finish("free-transform");

    EXPECT_TRUE(rendering.blue({120, 120})) << "the centre stays painted";
    // The unturned rectangle's top-left corner lies outside the turned one.
    EXPECT_FALSE(rendering.blue({66, 96}));
    // The members' paint stays inside the transformed outline.
    const Rect hidden = group->hiddenBounds();
    for (int y = 0; y < kSide; y += 4) {
        for (int x = 0; x < kSide; x += 4) {
            const Point p{static_cast<double>(x), static_cast<double>(y)};
            if (rendering.blue(p)) {
                EXPECT_TRUE(platform::pointInRect(p, platform::insetRect(hidden, -2, -2))) << x << ", " << y;
            }
        }
    }
    // Each rotate and skew handle is painted red where it was recorded.
    for (int i = 1; i < 8; ++i) {
        const Rect handle = group->handleRect(i);
        const std::array<unsigned, 4> s = rendering.pixel({platform::midX(handle), platform::midY(handle)});
        EXPECT_GT(s[0], 150u) << "handle " << 9 + i;
        EXPECT_LT(s[1], 100u) << "handle " << 9 + i;
    }
}

// Exports and every other drawing that culls draw a graphic with its exact bounds as the area: a turned
// or mirrored group's are where its members show, so none of them is left out.
TEST(InteractiveGroupRender, ATurnedOrMirroredGroupDrawsEveryMemberInItsOwnExactBounds) {
    struct Case {
        const char* name;
        double radians;
        bool mirrored;
        Point shownFirst;
        Point shownSecond;
    };
    // Members centred on (30, 120) and (210, 120), turned or mirrored about the group's centre (120, 120).
    const Case cases[] = {
        {"turned a quarter", std::numbers::pi / 2, false, {120, 30}, {120, 210}},
        {"turned a quarter and mirrored", std::numbers::pi / 2, true, {120, 210}, {120, 30}},
    };
    for (const Case& c : cases) {
        FakeDocument document;
        const Ref<VLDFreeTransformInteractive> group = platform::make<VLDFreeTransformInteractive>();
        group->groupAddGraphics({filledRectangle(platform::makeRect(20, 110, 20, 20)),
                                 filledRectangle(platform::makeRect(200, 110, 20, 20))});
        group->setGraphicDocument(&document);
        group->setRotationRadians(c.radians);
        if (c.mirrored)
            group->scaleGroupGraphics(platform::AffineTransform::scaling(1, -1), {120, 120});
        const Rect exact = group->exactBounds();
        EXPECT_TRUE(platform::containsRect(exact, platform::insetRect(group->hiddenBounds(), 0.5, 0.5)))
            << c.name;

        Rendering rendering;
        group->drawWithRect(*rendering.context, exact, VLDColorModification::noColorMod(), true);
        rendering.finish("free-transform-exact");
        EXPECT_TRUE(rendering.blue(c.shownFirst)) << c.name;
        EXPECT_TRUE(rendering.blue(c.shownSecond)) << c.name;
        EXPECT_FALSE(rendering.blue({30, 120})) << c.name << ": nothing where the first member lies";
    }
}

TEST(InteractiveGroupRender, SkewedBindGroupKeepsItsMembersSquare) {
    const Ref<VLDBindGroup> group = platform::make<VLDBindGroup>();
    group->groupAddGraphics({filledRectangle(platform::makeRect(40, 40, 40, 40)),
                             filledRectangle(platform::makeRect(40, 140, 40, 40))});
    VLDAffineTrans skew;
    skew.setTransformStruct({1, 0, 1, 1, 0, 0});
    group->transformGraphicAndGradientFill(skew);
    group->didChange();

    Rendering rendering;
    rendering.draw(*group);
    rendering.finish("bind-skewed");
    // Centres (60, 60) and (60, 160) went to (120, 60) and (220, 160); the squares stand upright.
    EXPECT_TRUE(rendering.blue({120, 60}));
    EXPECT_TRUE(rendering.blue({220, 160}));
    EXPECT_TRUE(rendering.blue({103, 43})) << "an upright square's top-left inside";
    EXPECT_FALSE(rendering.blue({60, 60})) << "nothing left where the first square was";
    EXPECT_EQ(group->groupArray()[1]->hiddenBounds(), platform::makeRect(200, 140, 40, 40));
}

} // namespace interactive_render_tests
