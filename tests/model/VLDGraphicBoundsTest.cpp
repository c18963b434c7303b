#include "model/ShapeGraphic.h"
#include "model/VLDGraphic.h"

#include "attributes/VLDGraphicStyle.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include "GraphicFakes.h"

#include <gtest/gtest.h>

using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

Ref<const VLDGraphicStyle> lineStyle(bool drawsLine, double width) {
    const Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    style->setDrawsLine(drawsLine);
    style->setLineWidth(width);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

Ref<platform::BezierPath> pathOfPoints(std::initializer_list<Point> points) {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->appendPoints(points);
    return path;
}

std::vector<Point> pointsOf(const platform::BezierPath& path) {
    std::vector<Point> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.push_back(path.elementEndPoint(i));
    return points;
}

TEST(VLDGraphicBounds, LineWidthMargins) {
    struct Case {
        bool drawsLine;
        double width;
        Rect visible;
        Rect exact;
        Rect interior;
    };
    const Rect shape = makeRect(10, 10, 40, 20);
    const Case cases[] = {
        {false, 4, shape, shape, shape},
        {true, 4, makeRect(8, 8, 44, 24), makeRect(6, 6, 48, 28), makeRect(12, 12, 36, 16)},
        {true, 0, shape, shape, shape},
    };
    for (const Case& c : cases) {
        const Ref<ShapeGraphic> graphic = shapeGraphic(shape);
        graphic->setGraphicStyle(lineStyle(c.drawsLine, c.width));
        EXPECT_EQ(graphic->hiddenBounds(), shape);
        EXPECT_EQ(graphic->visibleBounds(), c.visible) << c.drawsLine << " " << c.width;
        EXPECT_EQ(graphic->exactBounds(), c.exact) << c.drawsLine << " " << c.width;
        EXPECT_EQ(graphic->interiorBounds(), c.interior) << c.drawsLine << " " << c.width;
        // Unselected, without a window: what is redrawn is what is painted.
        EXPECT_EQ(graphic->drawingBounds(), c.visible);
        EXPECT_EQ(graphic->selectionBounds(), c.visible);
    }
}

TEST(VLDGraphicBounds, CentreMarkCountsOnlyForClassesThatShowIt) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(makeRect(0, 0, 10, 10));
    graphic->setGraphicStyle(lineStyle(false, 1));
    graphic->setMarkCenterPath(pathOfPoints({{-20, 5}, {30, 5}}));
    graphic->setMarkCenter(true);
    EXPECT_EQ(graphic->visibleBounds(), makeRect(0, 0, 10, 10));

    graphic->marksCenter = true;
    graphic->invalidateBounds();
    EXPECT_EQ(graphic->visibleBounds(), makeRect(-22, 0, 54, 10));
    graphic->setMarkCenter(false);
    graphic->invalidateBounds();
    EXPECT_EQ(graphic->visibleBounds(), makeRect(0, 0, 10, 10));
}

TEST(VLDGraphicBounds, SelectedBoundsFollowTheWindow) {
    FakeDocument document;
    const Ref<ShapeGraphic> graphic = shapeGraphic(makeRect(10, 10, 40, 20));
    graphic->setGraphicStyle(lineStyle(true, 4));
    graphic->setGraphicTag(7);
    graphic->setGraphicDocument(&document);
    // Handles reach 3 beyond the geometric bounds, 1 more beyond everything.
    EXPECT_EQ(graphic->selectedBounds(), makeRect(6, 6, 48, 28));
    EXPECT_EQ(graphic->drawingBounds(), makeRect(8, 8, 44, 24));
    graphic->setSelected(true);
    EXPECT_EQ(graphic->drawingBounds(), makeRect(6, 6, 48, 28));
    EXPECT_EQ(graphic->selectionBounds(), makeRect(2, 2, 56, 36));

    // Nodes of this graphic being edited: handles 1.5 × the half handle width larger.
    document.controller.view.nodeTags = {3, 7};
    EXPECT_EQ(graphic->selectedBounds(), makeRect(3, 3, 54, 34));
    document.controller.view.nodeTags = {3};
    graphic->setSelectedBoundsValid(false);
    EXPECT_EQ(graphic->selectedBounds(), makeRect(6, 6, 48, 28));

    // The knob-tracking line of a corner knob reaches one width and height beyond the bounds.
    graphic->setShowKnobTrackingLine(true);
    graphic->setNoteTrackingKnob(kKnobTopRight);
    Point start, end;
    graphic->knobTrackingStart(&start, &end);
    EXPECT_EQ(start, (Point{-30, 50}));
    EXPECT_EQ(end, (Point{90, -10}));
    const Rect grown = graphic->selectedBounds();
    EXPECT_LE(platform::minX(grown), -30);
    EXPECT_LE(platform::minY(grown), -10);
    EXPECT_GE(platform::maxX(grown), 90);
    EXPECT_GE(platform::maxY(grown), 50);
    graphic->setNoteTrackingKnob(kKnobTopRight + 1);
    graphic->knobTrackingStart(&start, &end);
    EXPECT_EQ(start, (Point{10, 10}));
    EXPECT_EQ(end, start);
}

TEST(VLDGraphicBounds, MakeValidRegeneratesOnlyWhatIsStale) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(makeRect(0, 0, 10, 10));
    graphic->makeBoundsValid();
    EXPECT_EQ(graphic->hiddenGenerations, 1);
    EXPECT_EQ(graphic->visibleGenerations, 1);
    graphic->makeBoundsValid();
    EXPECT_EQ(graphic->visibleGenerations, 1);

    graphic->setVisibleBoundsValid(false);
    graphic->makeBoundsValid();
    EXPECT_EQ(graphic->hiddenGenerations, 1);
    EXPECT_EQ(graphic->visibleGenerations, 2);

    graphic->setSelectedBoundsValid(false);
    graphic->makeBoundsValid();
    EXPECT_EQ(graphic->visibleGenerations, 2);
    EXPECT_TRUE(graphic->selectedBoundsValid());

    graphic->invalidateBounds();
    EXPECT_FALSE(graphic->hiddenBoundsValid() || graphic->visibleBoundsValid() ||
                 graphic->selectedBoundsValid());
    graphic->makeBoundsValid();
    EXPECT_EQ(graphic->hiddenGenerations, 2);
    EXPECT_EQ(graphic->visibleGenerations, 3);
}

TEST(VLDGraphicBounds, MovingShiftsTheCaches) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(makeRect(0, 0, 10, 10));
    graphic->setGraphicStyle(lineStyle(true, 2));
    graphic->generateAllBounds();
    ASSERT_EQ(pointsOf(*graphic->bezPathForRubberBandSelect()).size(), 5u);
    const Rect selected = graphic->selectedBounds();

    // The graphic moved its outline; the caches follow without being regenerated.
    graphic->shape = makeRect(5, -3, 10, 10);
    graphic->moveBoundsWithVector({5, -3});
    EXPECT_TRUE(graphic->hiddenBoundsValid());
    EXPECT_EQ(graphic->hiddenBounds(), makeRect(5, -3, 10, 10));
    EXPECT_EQ(graphic->visibleBounds(), makeRect(4, -4, 12, 12));
    EXPECT_EQ(graphic->selectedBounds(), platform::offsetRect(selected, 5, -3));
    EXPECT_EQ(graphic->hiddenGenerations, 1);
    EXPECT_EQ(pointsOf(*graphic->bezPathForRubberBandSelect()).front(), (Point{4, -4}));

    // Stale rects move as well; the next request regenerates them anyway.
    graphic->invalidateBounds();
    graphic->shape = makeRect(100, 100, 10, 10);
    graphic->moveBoundsWithVector({1, 1});
    EXPECT_EQ(graphic->hiddenGenerations, 2);
    EXPECT_EQ(graphic->hiddenBounds(), makeRect(101, 101, 10, 10));
    EXPECT_FALSE(graphic->visibleBoundsValid());
    EXPECT_EQ(graphic->visibleBounds(), makeRect(100, 100, 12, 12));
}

TEST(VLDGraphicBounds, DrawingPathMovesOnlyWhileValid) {
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    graphic->cachedBezPathForDrawing()->appendPoints({{0, 0}, {10, 0}});
    graphic->moveBezPathForDrawingWithVector({1, 1});
    EXPECT_EQ(pointsOf(*graphic->cachedBezPathForDrawing()).front(), (Point{0, 0}));
    graphic->setBezPathForDrawingValid(true);
    graphic->moveBezPathForDrawingWithVector({1, 1});
    EXPECT_EQ(pointsOf(*graphic->cachedBezPathForDrawing()).front(), (Point{1, 1}));
    graphic->invalidateBounds();
    EXPECT_FALSE(graphic->bezPathForDrawingValid());
}

TEST(VLDGraphicBounds, RubberBandOutlineFollowsTheVisibleBounds) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(makeRect(0, 0, 10, 10));
    graphic->setGraphicStyle(lineStyle(false, 1));
    EXPECT_EQ(pointsOf(*graphic->bezPathForRubberBandSelect()),
              (std::vector<Point>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    graphic->shape = makeRect(0, 0, 20, 20);
    graphic->invalidateBounds();
    // The outline follows visible bounds that were regenerated, or that are stale and due.
    graphic->generateVisibleBounds();
    EXPECT_EQ(pointsOf(*graphic->bezPathForRubberBandSelect())[2], (Point{20, 20}));
    graphic->shape = makeRect(0, 0, 30, 30);
    graphic->invalidateBounds();
    EXPECT_EQ(pointsOf(*graphic->bezPathForRubberBandSelect())[2], (Point{30, 30}));
    EXPECT_EQ(pointsOf(*graphic->bezPathForDistribute()),
              (std::vector<Point>{{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}}));
    EXPECT_FALSE(graphic->bezPathForGradientFill());
    // Bounds measured again all at once leave no outline of the shape before them.
    graphic->shape = makeRect(0, 0, 40, 40);
    graphic->generateAllBounds();
    EXPECT_EQ(pointsOf(*graphic->bezPathForRubberBandSelect())[2], (Point{40, 40}));
}

TEST(VLDGraphicBounds, DocumentUnits) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(makeRect(30, 40, 20, 10));
    // Without a layer: canvas units.
    EXPECT_EQ(graphic->docBounds(), makeRect(30, 40, 20, 10));
    EXPECT_EQ(graphic->docCenterGraphic(), (Point{40, 45}));

    FakeLayer layer;
    layer.origin = {10, 100};
    layer.unitLength = 2;
    layer.yUpward = true;
    graphic->setGraphicLayer(&layer);
    EXPECT_EQ(graphic->docCenterGraphic(), (Point{30, 55}));
    EXPECT_EQ(graphic->docBounds(), makeRect(10, 30, 10, 5));
    // A scale that counts y upward gives a negative height.
    EXPECT_EQ(graphic->docBoundsSigned(), makeRect(10, 30, 10, -5));
    layer.yUpward = false;
    EXPECT_EQ(graphic->docBoundsSigned(), makeRect(10, -30, 10, 5));
}

TEST(VLDGraphicBounds, InvalidatingWithUndo) {
    FakeDocument document;
    const Ref<ShapeGraphic> graphic = shapeGraphic(makeRect(0, 0, 10, 10));
    graphic->setGraphicDocument(&document);
    graphic->makeBoundsValid();
    graphic->invalidateBoundsWithUndo();
    EXPECT_FALSE(graphic->hiddenBoundsValid());
    graphic->makeBoundsValid();
    ASSERT_TRUE(document.undo->undo());
    EXPECT_FALSE(graphic->hiddenBoundsValid());
    graphic->makeBoundsValid();
    ASSERT_TRUE(document.undo->redo());
    EXPECT_FALSE(graphic->hiddenBoundsValid());
}

} // namespace
