/*
 * Checks the plain rectangle and its rotated relative: how the defining rect and the path stay in
 * step, and how creation, resizing, flipping, hit testing and conversion change them. A rectangle
 * holds both a rect and a path. Moves carry the two along together, while a general transform
 * changes only the path and leaves the rect to be worked out again when the bounds are next asked
 * for. The creation tests queue the rest of a drag in the fixture's event source and then start
 * creation with the press, so the order of posting matters and a new case needs a new graphic.
 */
#include "shapes/VLDRectangle.h"
#include "shapes/CreationWay.h"
#include "shapes/PathCreationScript.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDRotatedRect.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDArchiveClassRegistry.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// By default the rectangle has neither fill nor line, so that the style adds nothing to the bounds
// or to the area that can be hit. The line width is set only when it is above 0; 0 means that no
// line is drawn.
Ref<VLDRectangle> rectangleWith(const Rect& rect, bool filled = false, double lineWidth = 0) {
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*rectangle->graphicStyle());
    style->setDrawsFill(filled);
    style->setDrawsLine(lineWidth > 0);
    if (lineWidth > 0)
        style->setLineWidth(lineWidth);
    // The mutable style serves only for editing. The rectangle gets a plain style made from it
    // before its path is built.
    rectangle->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    rectangle->bezCreateWithRect(rect);
    return rectangle;
}

class RectangleCreationTest : public PathCreationScript {
protected:
    RectangleCreationTest() { graphic = platform::make<VLDRectangle>(); }
    // The downcast is unchecked, so a test that replaces graphic has to put a VLDRectangle there.
    VLDRectangle& rectangle() { return static_cast<VLDRectangle&>(*graphic); }
    // A drag from press to to, released there; Option held at the press when option.
    bool dragCreate(Point press, Point to, bool option = false) {
        // The drag and the release are queued before the call below, because creation takes them
        // from the source while it runs. Only the press can carry Option; the later events have no
        // flags, so the choice has to come from the press.
        source.post(platform::Event::mouseEvent(platform::EventType::leftMouseDragged, to, 0, 0.1));
        source.post(platform::Event::mouseEvent(platform::EventType::leftMouseUp, to, 0, 0.2));
        return graphic->createWithEvent(platform::Event::mouseEvent(platform::EventType::leftMouseDown, press,
                                                                    option ? platform::kOptionKeyFlag : 0, 0),
                                        doc.controller.view);
    }
};

} // namespace

TEST(VLDRectangle, DefiningRectFollowsMovesAndIsDroppedByAShear) {
    const Ref<VLDRectangle> rectangle = rectangleWith(makeRect(10, 20, 40, 30));
    EXPECT_EQ(elementText(*rectangle->bezPath()), "M 10,20 L 50,20 L 50,50 L 10,50 Z M 10,20");
    EXPECT_TRUE(rectangle->definingRectValid());
    EXPECT_EQ(rectText(rectangle->hiddenBounds()), "10,20 40,30");

    // A move as the view makes it: the path and the bounds with it.
    rectangle->moveBy({5, -5});
    rectangle->moveBoundsWithVector({5, -5});
    rectangle->invalidateBounds();
    // The rect was moved, not dropped: (10, 20) plus (5, -5) is (15, 15), and the size stays 40 by
    // 30.
    EXPECT_TRUE(rectangle->definingRectValid());
    EXPECT_EQ(rectText(rectangle->definingRect()), "15,15 40,30");
    EXPECT_EQ(rectText(rectangle->hiddenBounds()), "15,15 40,30");
    EXPECT_EQ(rectText(rectangle->bezPath()->bounds()), "15,15 40,30");

    // A shear makes the path the truth; its bounds become the new defining rect.
    VLDAffineTrans shear;
    // The 0.5 shifts x by half of y. The corners from (15, 15) to (55, 45) then span x from 22.5
    // to 77.5, so the bounds grow from 40 to 55 wide while the height stays 30.
    shear.affineTransform().setTransformStruct({1, 0, 0.5, 1, 0, 0});
    rectangle->transformGraphic(shear);
    // This check has to come before hiddenBounds() is called. That call takes a new rect from the
    // path and marks it valid again, as the later checks show.
    EXPECT_FALSE(rectangle->definingRectValid());
    const Rect sheared = rectangle->bezPath()->bounds();
    EXPECT_EQ(rectText(rectangle->hiddenBounds()), rectText(sheared));
    EXPECT_TRUE(rectangle->definingRectValid());
    EXPECT_EQ(rectText(rectangle->definingRect()), rectText(sheared));

    // The reversed flag runs the outline the other way round.
    const Ref<VLDRectangle> reversed = rectangleWith(makeRect(0, 0, 10, 10));
    reversed->reversePath();
    EXPECT_TRUE(reversed->reversedPath());
    // The same corners in reverse order, so the outline starts at the bottom left, the last corner
    // of the normal one.
    EXPECT_EQ(elementText(*reversed->bezPath()), "M 0,10 L 10,10 L 10,0 L 0,0 Z M 0,10");
}

TEST(VLDRectangle, CopiesAndStoredFormKeepTheRect) {
    registerShapeGraphicClasses();
    const Ref<VLDRectangle> rectangle = rectangleWith(makeRect(3, 4, 50, 20));
    const Ref<VLDRectangle> copied = platform::refCast<VLDRectangle>(rectangle->copy());
    ASSERT_TRUE(copied);
    // The copy must take over the valid mark along with the rect, so that it need not derive the
    // rect from its path.
    EXPECT_TRUE(copied->definingRectValid());
    EXPECT_EQ(rectText(copied->definingRect()), "3,4 50,20");

    const Ref<VLDGraphic> read =
        VLDGraphic::graphicWithPropertyListRepresentation(rectangle->propertyListRepresentation(), nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->className(), VLDRectangle::kClassName);
    EXPECT_EQ(rectText(read->hiddenBounds()), "3,4 50,20");
    // The cast relies on the class name check above, which does not stop the test when it fails.
    EXPECT_TRUE(static_cast<VLDRectangle&>(*read).definingRectValid());

    // The palette's rectangle tool makes one by its registered name.
    EXPECT_EQ(VLDArchiveClassRegistry::newObjectOfGraphicClass("VLDRectangle") != nullptr, true);
    EXPECT_EQ(VLDRectangle::typeNameForMenu(), "Rectangle");

    const Ref<VLDGraphic> sample = VLDRectangle::defaultGraphicWithBounds({});
    const double g = sample->graphicStyle()->drawsLine() ? sample->graphicStyle()->lineWidth() / 2 : 0;
    EXPECT_DOUBLE_EQ(sample->hiddenBounds().size.width, 100 - 2 * g);
    EXPECT_DOUBLE_EQ(sample->hiddenBounds().size.height, 60 - 2 * g);
}

TEST(VLDRectangle, FlipsTurnTheRectAboutItsCentre) {
    struct Case {
        std::int32_t spec;
        const char* expected;
    };
    const Case cases[] = {
        {kFlipHorizontal, "30,45 40,10"}, {kFlipVertical, "30,45 40,10"}, {kFlipPlus90, "45,30 10,40"},
        {kFlipMinus90, "45,30 10,40"},    {kFlipBoth, "30,45 40,10"},
    };
    // The centre (50, 50) stays fixed. A quarter turn swaps the sides, so the origin becomes 50 -
    // 10/2 = 45 and 50 - 40/2 = 30; the other flips give the same rect back.
    for (const Case& test : cases) {
        // 40 by 10, centred at (50, 50).
        const Ref<VLDRectangle> rectangle = rectangleWith(makeRect(30, 45, 40, 10));
        EXPECT_TRUE(rectangle->acceptsFlipWithFlipSpec(test.spec)) << test.spec;
        // The flip works in place and returns the very object it was called on, not a copy.
        EXPECT_EQ(rectangle->flipWithFlipSpec(test.spec).get(), rectangle.get()) << test.spec;
        EXPECT_EQ(rectText(rectangle->hiddenBounds()), test.expected) << test.spec;
    }
}

TEST(VLDRectangle, NaturalSizeIsTheSmallerSideAndUndoes) {
    FakeDocument doc;
    const Ref<VLDRectangle> rectangle = rectangleWith(makeRect(10, 10, 30, 80));
    rectangle->setGraphicDocument(&doc);
    // The view's command: overlay the natural properties and register the current ones for undo.
    const platform::PlistValue current = rectangle->currentNaturalProperties();
    // The current properties are read before this line, since the overlay replaces the very values
    // that undo needs. The sides of 30 and 80 both become 30, with the origin kept.
    rectangle->overlayProperties(rectangle->naturalProperties());
    // The closure holds its own reference to the rectangle and its own copy of the properties, so
    // both are still there when undo runs.
    doc.undo->registerUndo(rectangle.get(), [rectangle, current] { rectangle->overlayProperties(current); });
    EXPECT_EQ(rectText(rectangle->hiddenBounds()), "10,10 30,30");
    EXPECT_EQ(rectText(rectangle->bezPath()->bounds()), "10,10 30,30");
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(rectText(rectangle->hiddenBounds()), "10,10 30,80");
    // The path is checked besides the bounds, because undo has to rebuild it and not merely put
    // the rect back.
    EXPECT_EQ(rectText(rectangle->bezPath()->bounds()), "10,10 30,80");
}

TEST(VLDRectangle, HitTestsTheBandAlongTheOutline) {
    struct Case {
        const char* name;
        bool filled;
        double lineWidth;
        Point point;
        bool hit;
    };
    // (0, 0, 100, 60), close distance 4: without a line the band is 2 wide either side.
    const Case cases[] = {
        {"unfilled, no line, centre", false, 0, {50, 30}, false},
        {"unfilled, no line, on the outline", false, 0, {0, 30}, true},
        {"unfilled, no line, within d/2 inside", false, 0, {1.5, 30}, true},
        {"unfilled, no line, within d/2 outside", false, 0, {-1.5, 30}, true},
        {"unfilled, no line, past d/2 inside", false, 0, {3, 30}, false},
        {"unfilled, no line, past d/2 outside", false, 0, {-3, 30}, false},
        {"unfilled, line 6, within half the line plus d", false, 6, {6.5, 30}, true},
        {"unfilled, line 6, past it", false, 6, {7.5, 30}, false},
        {"filled, centre", true, 0, {50, 30}, true},
        {"filled, outside the band", true, 0, {-3, 30}, false},
    };
    for (const Case& test : cases) {
        const Ref<VLDRectangle> rectangle =
            rectangleWith(makeRect(0, 0, 100, 60), test.filled, test.lineWidth);
        // With a line, the band reaches half its width plus the close distance: 3 + 4 = 7, so 6.5
        // to the side hits and 7.5 misses. Without one it reaches 4 / 2 = 2, so 1.5 hits and 3
        // misses. A fill adds the inside but does not widen the band outward.
        EXPECT_EQ(rectangle->graphicHitPoint(test.point, 4), test.hit) << test.name;
    }
}

TEST(VLDRectangle, KnobsResizeTheRectAndSnappingFollowsIt) {
    const Ref<VLDRectangle> rectangle = rectangleWith(makeRect(10, 10, 40, 20));
    // Dragging the bottom-right knob by (10, 5) keeps the top-left corner and adds the vector to
    // the size: 40 by 20 becomes 50 by 25. The checks below are all worked out from this new rect.
    Point vector{10, 5};
    EXPECT_EQ(rectangle->resizeByMovingKnob(kKnobBottomRight, &vector, 0), kKnobBottomRight);
    EXPECT_EQ(rectText(rectangle->hiddenBounds()), "10,10 50,25");
    EXPECT_EQ(rectangle->pointForKnob(kKnobTopCenter), (Point{35, 10}));
    // Edge 2 runs from the bottom-right corner to the bottom-left one.
    Point a, b;
    rectangle->snappingLineAtIndex(2, &a, &b);
    EXPECT_EQ(a, (Point{60, 35}));
    EXPECT_EQ(b, (Point{10, 35}));
    // Index 0 is the centre, (10 + 50/2, 10 + 25/2); index 8 is the bottom-right corner.
    EXPECT_EQ(rectangle->snappingPointAtIndex(0), (Point{35, 22.5}));
    EXPECT_EQ(rectangle->snappingPointAtIndex(8), (Point{60, 35}));
}

TEST(VLDRectangle, ConvertsToARotatedRectOfTheSameRect) {
    registerShapeGraphicClasses();
    const Ref<VLDRectangle> rectangle = rectangleWith(makeRect(10, 20, 40, 30));
    // A rectangle does not offer conversion to the class it already has.
    EXPECT_FALSE(rectangle->acceptsConvertToClass(VLDRectangle::kClassName));
    ASSERT_TRUE(rectangle->acceptsConvertToClass(VLDRotatedRect::kClassName));
    const std::vector<Ref<VLDGraphic>> made = rectangle->convertToClass(VLDRotatedRect::kClassName);
    ASSERT_EQ(made.size(), 1u);
    const auto* rotated = dynamic_cast<const VLDRotatedRect*>(made[0].get());
    ASSERT_TRUE(rotated);
    // The rotated class keeps a centre, two sides and an angle instead of an origin, so (10, 20)
    // with size 40 by 30 becomes the centre (10 + 20, 20 + 15).
    EXPECT_EQ(rotated->centerRotatedRect(), (Point{30, 35}));
    EXPECT_DOUBLE_EQ(rotated->widthRotatedRect(), 40);
    EXPECT_DOUBLE_EQ(rotated->heightRotatedRect(), 30);
    EXPECT_EQ(rectText(rotated->hiddenBounds()), "10,20 40,30");
}

TEST(VLDRotatedRect, BuildsTurnsMovesAndReadsBackItsParameters) {
    registerShapeGraphicClasses();
    const Ref<VLDRotatedRect> rotated = platform::make<VLDRotatedRect>();
    EXPECT_TRUE(rotated->vldLock()->centerLock());
    rotated->setCenterRotatedRect({50, 50});
    rotated->setWidthRotatedRect(40);
    rotated->setHeightRotatedRect(10);
    rotated->setAngleRotatedRect(M_PI / 2);
    // The setters supply the parameters, and this call makes the path from them. At a quarter turn
    // the width of 40 runs down the page: the first corner, at (-20, -5) from the centre, turns to
    // (5, -20) and lands on (55, 30).
    rotated->bezCreate();
    EXPECT_EQ(elementText(*rotated->bezPath()), "M 55,30 L 55,70 L 45,70 L 45,30 Z M 55,30");

    rotated->moveBy({10, 0});
    // A move has to carry the centre along with the path.
    EXPECT_EQ(rotated->centerRotatedRect(), (Point{60, 50}));

    // A quarter turn back about the centre: angle 0, the same size.
    VLDAffineTrans turn;
    // The steps apply to a point in reverse order: the centre goes to the origin, then comes the
    // turn, then the way back. In the opposite order the rectangle would swing about another point
    // and its centre would move.
    turn.affineTransform().translateBy(60, 50);
    turn.affineTransform().rotateByDegrees(-90);
    turn.affineTransform().translateBy(-60, -50);
    rotated->transformGraphic(turn);
    // Angle, sides and centre are recovered after trigonometry has been applied, so they are
    // compared with a tolerance instead of exactly.
    EXPECT_NEAR(rotated->angleRotatedRect(), 0, 1e-9);
    EXPECT_NEAR(rotated->widthRotatedRect(), 40, 1e-9);
    EXPECT_NEAR(rotated->heightRotatedRect(), 10, 1e-9);
    EXPECT_NEAR(rotated->centerRotatedRect().x, 60, 1e-9);
    EXPECT_EQ(rectText(rotated->hiddenBounds()), "40,45 40,10");

    // Read back from its stored path.
    rotated->setAngleRotatedRect(0.5);
    // The path has to be rebuilt with the new angle before storing, because the reader gets its
    // parameters from the stored path. The angle is in radians.
    rotated->bezCreate();
    const Ref<VLDGraphic> read =
        VLDGraphic::graphicWithPropertyListRepresentation(rotated->propertyListRepresentation(), nullptr);
    const auto* readRotated = dynamic_cast<const VLDRotatedRect*>(read.get());
    ASSERT_TRUE(readRotated);
    EXPECT_NEAR(readRotated->angleRotatedRect(), 0.5, 1e-9);
    EXPECT_NEAR(readRotated->widthRotatedRect(), 40, 1e-9);
    EXPECT_NEAR(readRotated->heightRotatedRect(), 10, 1e-9);
}

TEST_F(RectangleCreationTest, BoxAndCentreOutFollowTheSettingAndOption) {
    struct Case {
        const char* name;
        std::int32_t way;
        bool option;
        const char* expected;
    };
    // A drag from (100, 100) to (130, 90).
    const Case cases[] = {
        {"box creation", kBoxCreate, false, "100,90 30,10"},
        {"box setting with Option: centre-out", kBoxCreate, true, "70,90 60,20"},
        {"centre-out setting", kCenterOutCreate, false, "70,90 60,20"},
        {"centre-out setting with Option: box", kCenterOutCreate, true, "100,90 30,10"},
    };
    // The pointer moves by (30, -10). As a box that is the 30 by 10 area between press and
    // release. From the centre it is half of each side, so the rect runs from 70 to 130 and from
    // 90 to 110. Option swaps whichever way the setting names.
    for (const Case& test : cases) {
        // Held in a local for the whole pass, so the setting is in place while the drag is
        // handled.
        const CreationWay way(test.way);
        graphic = platform::make<VLDRectangle>();
        source.discardEvents(platform::kAnyEventMask);
        EXPECT_TRUE(dragCreate({100, 100}, {130, 90}, test.option)) << test.name;
        EXPECT_EQ(rectText(graphic->hiddenBounds()), test.expected) << test.name;
        EXPECT_EQ(rectText(graphic->bezPath()->bounds()), test.expected) << test.name;
        // The expected rect itself tells which way was used, so the table needs no extra column
        // for the lock.
        const bool centreOut = std::string(test.expected) == "70,90 60,20";
        // Drawn from its centre, the rectangle then resizes about it; a box creation leaves the lock.
        EXPECT_EQ(graphic->vldLock()->centerLock(), centreOut) << test.name;
    }
}

TEST_F(RectangleCreationTest, BoxDragUpAndLeftAndClicksWithoutADrag) {
    EXPECT_TRUE(dragCreate({100, 100}, {60, 70}));
    // Dragging up and to the left still gives a positive size, with the origin at the release
    // point, and the outline starts at the top left as usual.
    EXPECT_EQ(rectText(graphic->hiddenBounds()), "60,70 40,30");
    EXPECT_EQ(elementText(*graphic->bezPath()), "M 60,70 L 100,70 L 100,100 L 60,100 Z M 60,70");

    graphic = platform::make<VLDRectangle>();
    // A press and release with no drag between them makes no rectangle. Centre-out creation,
    // checked below, has to refuse it as well.
    EXPECT_FALSE(create({50, 50}, {up({50, 50})}));

    const CreationWay way(kCenterOutCreate);
    graphic = platform::make<VLDRectangle>();
    EXPECT_FALSE(create({50, 50}, {up({50, 50})}));
}

TEST_F(RectangleCreationTest, CentreOutReactsToShiftAndTheUniformFlag) {
    // Shift pressed during the drag snaps the pointer to 15-degree steps about the centre at once.
    graphic = platform::make<VLDRectangle>();
    source.post(platform::Event::mouseEvent(platform::EventType::leftMouseDragged, {130, 92}, 0, 0.1));
    // The pointer stays where it was and only the modifier changes, so a creation loop that
    // listened to mouse events alone would miss it. The release after this has no Shift, yet the
    // snapped size must hold.
    source.post(platform::Event::otherEvent(platform::EventType::flagsChanged, {130, 92},
                                            platform::kShiftKeyFlag, 0.2));
    source.post(platform::Event::mouseEvent(platform::EventType::leftMouseUp, {130, 92}, 0, 0.3));
    EXPECT_TRUE(rectangle().radiusCreateWithEvent(
        platform::Event::mouseEvent(platform::EventType::leftMouseDown, {100, 100}, 0, 0),
        doc.controller.view, false));
    // (30, -8) is 15 degrees off the axis at most: it lands on the horizontal.
    const Rect snapped = graphic->hiddenBounds();
    // The snapped pointer's vertical distance from the centre is half the height, hence the factor
    // 2.
    EXPECT_NEAR(snapped.size.height, 2 * std::abs(snapPointToFifteenDegrees({130, 92}, {100, 100}).y - 100),
                1e-9);

    graphic = platform::make<VLDRectangle>();
    // The graphic alone is not enough to start afresh: events left in the source would be read
    // before the ones posted next.
    source.discardEvents(platform::kAnyEventMask);
    source.post(platform::Event::mouseEvent(platform::EventType::leftMouseDragged, {130, 90}, 0, 0.1));
    source.post(platform::Event::mouseEvent(platform::EventType::leftMouseUp, {130, 90}, 0, 0.2));
    EXPECT_TRUE(rectangle().radiusCreateWithEvent(
        platform::Event::mouseEvent(platform::EventType::leftMouseDown, {100, 100}, 0, 0),
        doc.controller.view, true));
    // With the last argument true, both half sides equal the pointer's distance from the centre:
    // the square root of 30² + 10², about 31.62. The result is a square of about 63.25 whose left
    // edge is at about 68.38.
    const double r = std::sqrt(1000.0);
    EXPECT_NEAR(graphic->hiddenBounds().origin.x, 100 - r, 1e-9);
    EXPECT_NEAR(graphic->hiddenBounds().size.height, 2 * r, 1e-9);
}
