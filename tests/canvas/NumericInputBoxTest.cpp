// The numeric input box lives on the active layer while values are typed, and leaves no trace.

#include "canvas/NumericInputBox.h"
#include "canvas/CanvasFakes.h"

#include "shapes/VLDPath.h"
#include "text/VLDNumericInput.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Ref;

// Types a length and an angle for the second vertex of a two-point path and checks where that
// vertex lands. Opening the box adds a graphic to the active layer, each key goes through
// processInputString, and any answer other than kTyping hands the point to constrainWithPoint,
// which moves the path's vertex. Destroying the input takes the graphic out again, with no undo
// step left behind.
TEST(NumericInputBox, LivesOnTheActiveLayerWithoutUndoAndPlacesTheTypedVertex) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    const Ref<VLDPath> path = platform::make<VLDPath>();
    Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->appendPoints({{10, 10}, {40, 50}});
    path->setBezPath(outline);

    std::unique_ptr<PathNumericInput> input = openNumericInputBox({40, 50}, *f.view);
    ASSERT_TRUE(input);
    // Bound by reference, so the size check after the reset sees the layer's list as it is then.
    const std::vector<Ref<VLDGraphic>>& graphics = f.document->activeLayer()->layerGraphics();
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_EQ(graphics.back()->className(), VLDNumericInput::kClassName) << "on top of the active layer";

    Point current{40, 50};
    std::int32_t answer = 0;
    for (const char* key : {"l", "5", "0", "a", "0", "\t"}) {
        answer = input->processInputString(key, {10, 10}, current);
        if (answer != VLDNumericInput::kTyping)
            current = input->constrainWithPoint({10, 10}, current, *path, 1);
    }
    EXPECT_EQ(answer, VLDNumericInput::kPairComplete);
    const double typed = f.document->activeLayer()->nativeLengthFromDocLength(50);
    EXPECT_NEAR(path->bezPath()->elementEndPoint(1).x, 10 + typed, 1e-9)
        << "50 units of the scale at 0 degrees";
    // The vertex began at y 50, so y 10 shows the angle was applied too.
    EXPECT_NEAR(path->bezPath()->elementEndPoint(1).y, 10, 1e-9);

    input.reset();
    EXPECT_EQ(graphics.size(), 1u) << "the box leaves the drawing";
    EXPECT_FALSE(f.document->undoManager()->canUndo());
}
