/*
 * Draws a fixed sequence into a recording context through the general drawing interface and
 * compares the text log with the expected lines. Each call adds one line, in call order, so a
 * missing, extra or swapped line fails the comparison. The drawing state is read back at the end,
 * after the save has been matched by its restore.
 */
#include "platform/RecordingGraphicsContext.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Shadow.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(RecordingGraphicsContext, LogsADrawingInOrder) {
    Ref<RecordingGraphicsContext> context = RecordingGraphicsContext::context();
    GraphicsContext& c = *context; // drawn through the base class, as drawing code does
    Ref<BezierPath> square = BezierPath::pathWithRect(makeRect(0, 0, 10, 10));
    square->setWindingRule(WindingRule::evenOdd);
    square->setLineWidth(2);
    Ref<Shadow> shadow = Shadow::shadow({2, -2}, 3);
    Ref<BitmapImageRep> bitmap = BitmapImageRep::create(4, 2, 8, 4, true, false, kDeviceRGBColorSpace);

    c.saveGraphicsState();
    c.concatenate(AffineTransform::translation(5, 6));
    c.clipToPath(*square);
    c.setShadow(shadow.get());
    c.fillPath(*square, *Color::deviceWhite(0.5));
    c.beginTransparencyLayer(0.5);
    c.strokePath(*square, *Color::deviceRGB(1, 0, 0));
    c.endTransparencyLayer();
    c.drawBitmapImageRep(*bitmap, makeRect(0, 0, 8, 4), 1);
    c.restoreGraphicsState();
    c.fillRect(makeRect(1, 2, 3, 4), *Color::deviceCMYK(0, 1, 1, 0));

    // Colours are logged as RGBA whatever space they came from: white 0.5 gives three equal parts,
    // and CMYK (0, 1, 1, 0) gives red 1, green 0, blue 0.
    const std::vector<std::string> expected = {
        "save",
        "concat [1 0 0 1 5 6]",
        "clip even-odd path of 6 elements in {{0, 0}, {10, 10}}",
        "shadow offset {2, -2} blur 3 default",
        "fill even-odd path of 6 elements in {{0, 0}, {10, 10}} rgba(0.5, 0.5, 0.5, 1)",
        "begin layer alpha 0.5",
        "stroke path of 6 elements in {{0, 0}, {10, 10}} width 2 rgba(1, 0, 0, 1)",
        "end layer",
        "bitmap 4x2 in {{0, 0}, {8, 4}} fraction 1",
        "restore",
        "fill rect {{1, 2}, {3, 4}} rgba(1, 0, 0, 1)",
    };
    EXPECT_EQ(context->log(), expected);
    // The state behaves as in a drawing context.
    EXPECT_EQ(c.shadow(), nullptr);
    // The shadow and the translation by (5, 6) were both set after the save, so the one restore
    // must undo both.
    EXPECT_TRUE(c.currentTransform().isIdentity());
}
