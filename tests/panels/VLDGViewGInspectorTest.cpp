/*
 * Checks the inspector's preview view: how large the squares beside the gear get, what is drawn
 * for the selected records, and how a press on a drawn square is answered. Records reach the view
 * through a callback used while drawing, and drawRect refills storedSquares, from which the press
 * checks take their points, so a press has to come after a draw. Pixels go to plain memory
 * buffers, where colours can be read back without a window.
 */
#include "panels/VLDGViewGInspector.h"

#include "model/VLDGraphicRef.h"
#include "panels/InspectorFixtures.h"
#include "panels/VLDGInspectorPanel.h"
#include "panels/VLDGRecord.h"

#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Rect;
using platform::Ref;

namespace {

// The gear (28 by 20) sits 4 from the left and 3 from the bottom; the grid area is then 58 narrower than
// the view and 27 lower.
Ref<VLDGViewGInspector> previewWithGridArea(double width, double height) {
    Ref<VLDGViewGInspector> view =
        platform::make<VLDGViewGInspector>(Rect{{0, 0}, {width + 58, height + 27}});
    view->setGearSize({28, 20});
    return view;
}

} // namespace

TEST(VLDGViewGInspector, GridSquaresGrowAsLargeAsTheAreaAllows) {
    struct Case {
        double width;
        double height;
        std::size_t count;
        double side;
        std::size_t rows;
    };
    // The side is the best that the possible column counts give: 3 squares in 300 by 300 would get
    // 100 in one row or one column, but get 150 in two columns and two rows, with one cell left
    // empty.
    const Case cases[] = {
        {300, 100, 3, 100, 1},
        {300, 300, 3, 150, 2},
        {100, 300, 3, 100, 3},
        // Equal sides: one column wins over one row.
        {300, 300, 2, 150, 2},
    };
    for (const Case& c : cases) {
        const std::vector<Rect> squares = previewWithGridArea(c.width, c.height)->gridSquares(c.count);
        ASSERT_EQ(squares.size(), c.count);
        double lowest = 0;
        for (const Rect& square : squares) {
            EXPECT_DOUBLE_EQ(square.size.width, c.side) << c.width << "x" << c.height << " n=" << c.count;
            lowest = std::max(lowest, square.origin.y);
        }
        // Rows are counted through positions: with side 150 and two rows, the last row starts 150
        // beyond the first. This relies on the first square having the smallest y.
        EXPECT_DOUBLE_EQ(lowest - squares.front().origin.y, c.side * static_cast<double>(c.rows - 1))
            << c.width << "x" << c.height << " n=" << c.count;
        // The squares never reach into the gear's column.
        EXPECT_GE(squares.front().origin.x, 32) << c.width << "x" << c.height;
    }
}

TEST(VLDGViewGInspector, SingleRecordSquareAndTooSmallPreviews) {
    // A margin of 10 on each side leaves 80 of the height of 100, and centring in 200 gives x =
    // (200 - 80) / 2 = 60.
    EXPECT_EQ(platform::make<VLDGViewGInspector>(Rect{{0, 0}, {200, 100}})->computeTargetRect(),
              (Rect{{60, 10}, {80, 80}}));
    // At a height of 10 the same margin would leave nothing, so the square takes the full height
    // and sits at the origin.
    EXPECT_EQ(platform::make<VLDGViewGInspector>(Rect{{0, 0}, {40, 10}})->computeTargetRect(),
              (Rect{{0, 0}, {10, 10}}));
}

TEST(VLDGViewGInspector, ManySelectedRowsDrawAtMostFiveHundredAndRefusePresses) {
    InspectorDrawing drawing;
    VLDGInspectorPanel panel;
    const Ref<VLDGRecord> root =
        platform::make<VLDGRecord>(Ref<VLDDocument>::retaining(drawing.document.get()));
    // One record repeated 600 times is enough, since the limit counts entries and not distinct
    // records.
    std::vector<VLDGRecord*> rows(600, root->gPropertyChildAtIndex(0)->gPropertyChildAtIndex(0));
    Ref<VLDGViewGInspector> view = platform::make<VLDGViewGInspector>(Rect{{0, 0}, {400, 200}});
    view->setHostGInspectorPanel(&panel);
    // Captured by reference, so assigning to rows further down changes what the next drawRect
    // sees.
    view->setSelectedRecordsSource([&rows] { return rows; });
    std::vector<unsigned char> pixels(400 * 200 * 4);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextForImageBuffer(pixels.data(), 400, 200, 400 * 4, 1);
    view->drawRect(*context, view->bounds());
    EXPECT_EQ(view->storedSquares().size(), VLDGViewGInspector::kMaxDrawnRecords);
    EXPECT_EQ(view->squareCapacity(), 505u);
    // One point in from the origin lies inside the square, so the refusal below is not a miss.
    const Rect first = view->storedSquares().front();
    EXPECT_FALSE(view->actOnPoint({first.origin.x + 1, first.origin.y + 1}, nullptr, nullptr));

    // A few rows: a square showing a graphic answers, one showing a layer does not.
    rows = {root->gPropertyChildAtIndex(1), root->gPropertyChildAtIndex(0)->gPropertyChildAtIndex(0)};
    view->drawRect(*context, view->bounds());
    ASSERT_EQ(view->storedSquares().size(), 2u);
    const Rect layerSquare = view->storedSquares()[0];
    const Rect graphicSquare = view->storedSquares()[1];
    EXPECT_FALSE(view->actOnPoint({layerSquare.origin.x + 1, layerSquare.origin.y + 1}, nullptr, nullptr));
    VLDGraphic* graphic = nullptr;
    EXPECT_EQ(view->actOnPoint({graphicSquare.origin.x + 1, graphicSquare.origin.y + 1}, nullptr, &graphic),
              1u);
    EXPECT_EQ(graphic, &drawing.graphic("A", 4));
}

TEST(VLDGViewGInspector, APreviewTooSmallShowsARedSquareAndDrawingHoldsOffInvalidations) {
    InspectorDrawing drawing;
    FakeInspectorOutline outline;
    VLDGInspectorPanel panel;
    panel.setOutline(&outline);
    panel.setInspectingDocument(drawing.document.get());
    VLDGRecord* row = panel.rootGRecord()->gPropertyChildAtIndex(0)->gPropertyChildAtIndex(0);
    const int reloads = outline.reloads;
    Ref<VLDGViewGInspector> view = platform::make<VLDGViewGInspector>(Rect{{0, 0}, {40, 10}});
    view->setHostGInspectorPanel(&panel);
    // A change reported while the preview draws (as a graphic drawn by it may report) is ignored.
    view->setSelectedRecordsSource([&] {
        // Runs while drawRect is asking for the records, so the change arrives in the middle of
        // the draw.
        panel.invalidateRecords(drawing.document.get(), nullptr, nullptr, {}, true);
        return std::vector<VLDGRecord*>{row};
    });
    std::vector<unsigned char> pixels(40 * 10 * 4);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextForImageBuffer(pixels.data(), 40, 10, 40 * 4, 1);
    view->drawRect(*context, view->bounds());
    EXPECT_EQ(outline.reloads, reloads);
    // Premultiplied ARGB in memory order B, G, R, A: the 10-point square at the left is red.
    const unsigned char* inside = &pixels[(5 * 40 + 5) * 4];
    // Byte offset (5 * 40 + 5) * 4 = 820 is the pixel at x 5, y 5, well inside the square.
    EXPECT_EQ(inside[2], 180);
    EXPECT_EQ(inside[1], 15);
    EXPECT_EQ(inside[0], 15);
    const unsigned char* outside = &pixels[(5 * 40 + 25) * 4];
    EXPECT_NE(outside[2], 180) << "the rest is background";
    view->setHostGInspectorPanel(nullptr);
    panel.setInspectingDocument(nullptr);
}
