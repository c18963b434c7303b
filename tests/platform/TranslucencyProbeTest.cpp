/*
 * Runs drawings against a TranslucencyProbe, which stands in as their GraphicsContext, and then
 * asks it whether anything was drawn translucently. Each table row pairs a drawing with the
 * expected answer, and the loop gives each row a probe of its own.
 */
#include "platform/TranslucencyProbe.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Shadow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace platform;

TEST(TranslucencyProbe, NotesEveryDrawingThatNeedsTransparency) {
    const Rect square = makeRect(10, 10, 20, 20);
    Ref<BezierPath> line = BezierPath::path();
    line->moveTo({0, 0});
    line->lineTo({50, 50});
    const Ref<const Color> opaque = Color::deviceRGB(1, 0, 0, 1);
    const Ref<const Color> half = Color::deviceRGB(1, 0, 0, 0.5);
    // Three samples a pixel leave no room for alpha, so in the last row only the opacity of 0.5
    // can be what counts.
    const Ref<BitmapImageRep> rgb =
        BitmapImageRep::create(2, 2, 8, 3, false, false, kCalibratedRGBColorSpace);
    struct Case {
        std::string what;
        std::function<void(GraphicsContext&)> draw;
        bool translucent;
    };
    const Case cases[] = {
        {"nothing", [](GraphicsContext&) {}, false},
        {"opaque fill and stroke",
         [&](GraphicsContext& c) {
             c.fillRect(square, *opaque);
             c.strokePath(*line, *Color::black());
         },
         false},
        {"translucent fill", [&](GraphicsContext& c) { c.fillRect(square, *half); }, true},
        {"translucent stroke after opaque fills",
         [&](GraphicsContext& c) {
             // The opaque fill comes first to show that one translucent drawing among opaque ones
             // is enough.
             c.fillRect(square, *opaque);
             c.strokePath(*line, *half);
         },
         true},
        {"opaque gradient",
         [&](GraphicsContext& c) {
             c.drawLinearGradient(*BezierPath::pathWithRect(square), {opaque, Color::black()}, {0, 1}, 0);
         },
         false},
        {"gradient with a translucent stop",
         [&](GraphicsContext& c) {
             c.drawRadialGradient(*BezierPath::pathWithRect(square), {opaque, half}, {0, 1}, {0, 0});
         },
         true},
        {"shadow",
         [&](GraphicsContext& c) {
             const Ref<Shadow> shadow = Shadow::shadow({2, -2}, 3);
             c.setShadow(shadow.get());
             // The fill itself is opaque; the shadow alone makes the difference.
             c.fillRect(square, *opaque);
         },
         true},
        {"transparency layer",
         [&](GraphicsContext& c) {
             // Even a layer at full opacity with opaque content counts.
             c.beginTransparencyLayer(1);
             c.fillRect(square, *opaque);
             c.endTransparencyLayer();
         },
         true},
        {"multiply",
         [&](GraphicsContext& c) {
             // Multiply mixes the colour with what lies beneath it, so an opaque colour still
             // needs transparency.
             c.setCompositingOperation(CompositingOperation::multiply);
             c.fillRect(square, *opaque);
         },
         true},
        {"image at half opacity", [&](GraphicsContext& c) { c.drawBitmapImageRep(*rgb, square, 0.5); }, true},
    };
    for (const Case& c : cases) {
        // A shared probe would carry its answer over: the opaque gradient comes right after a
        // translucent stroke and must still give false.
        const Ref<TranslucencyProbe> probe = TranslucencyProbe::probeForBounds(makeRect(0, 0, 100, 80));
        ASSERT_TRUE(probe);
        c.draw(*probe);
        EXPECT_EQ(probe->drewTranslucently(), c.translucent) << c.what;
    }
    // Bounds without width yield no probe, so callers have to check for null.
    EXPECT_FALSE(TranslucencyProbe::probeForBounds(makeRect(0, 0, 0, 10)));
}
