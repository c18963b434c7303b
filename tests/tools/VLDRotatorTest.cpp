// The rotate tool's line driven by scripted calls, as the view's rotate loop drives it: the pivot latch,
// the reference crossing and the graphics it names, the angle and its markers, the transform and the
// half-transparent picture of the graphics.

#include "canvas/commands/SelectCommands.h"
#include "tools/KnifeFixture.h"

#include "tools/VLDRotator.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "text/VLDTextArea.h"

#include "platform/Color.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A port showing only part of the view, so that the picture of the graphics is cut to it.
class ShownPartPort : public ScriptPort {
public:
    Rect visibleRectInWindow() const override { return shown; }
    Rect shown = platform::makeRect(0, 0, 400, 300);
};

// The fake window's half handle is 2 units: the pivot latches within 8.
class RotatorTest : public KnifeFixture {
public:
    // A press at press and a reference drag released at release.
    Ref<VLDRotator> referenceDrag(Point press, Point release, platform::ModifierFlags flags = 0) {
        Ref<VLDRotator> rotator = platform::make<VLDRotator>(press, view.get());
        rotator->movePointAtIndex(1, release);
        rotator->runIntersectCheckWithFlags(flags);
        return rotator;
    }
    // What the view does at the release of a reference drag that found a crossing.
    static void startRotating(VLDRotator& rotator) {
        ASSERT_TRUE(rotator.haveCutPoint());
        rotator.setNowRotating(true);
        rotator.markReference();
        rotator.buildGraphicCacheImage();
    }

    Ref<VLDTextArea> addTextIn(const Ref<VLDBezier>& shape) {
        const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
        document->addGraphic(text);
        // Connections go by tag.
        if (text->graphicTagString().empty())
            text->setGraphicTagString("0A000000");
        text->setContainingGraphicO(shape.get());
        shape->registerConnectionFromGraphic(*text);
        view->queueUpdateOnScreenGraphics();
        return text;
    }

    Ref<VLDBezier> addFilledPath(const std::vector<Point>& points) {
        const Ref<VLDBezier> path = addPath(points, true);
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        style->setDrawsFill(true);
        style->setFillColor(platform::Color::calibratedRGB(0, 0, 1, 1));
        style->setDrawsLine(false);
        path->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        return path;
    }

    // Shows only shown of the view.
    void showOnly(const Rect& shown) {
        smallPort.source = &events;
        smallPort.shown = shown;
        view->setViewPort(&smallPort);
    }

    ShownPartPort smallPort;
};

std::vector<std::string> graphicNames(const VLDRotator::Graphics& graphics) {
    std::vector<std::string> names;
    for (const Ref<VLDGraphic>& graphic : graphics)
        names.push_back(graphic->nameGraphic().value_or(graphic->isTextArea() ? "text" : "?"));
    return names;
}

} // namespace

TEST_F(RotatorTest, ThePivotLatchesOntoTheFirstSelectedConnectionPointThenOntoACentre) {
    // The first selected square has a vertex at (100, 100); the second one's centre is (104, 103).
    const Ref<VLDBezier> first = addPath(kKnifeSquare, true, "first");
    const Ref<VLDBezier> second = addPath({{84, 83}, {124, 83}, {124, 123}, {84, 123}}, true, "second");
    struct Case {
        const char* name;
        std::vector<Ref<VLDBezier>> selection;
        Point press;
        Point pivot;
        std::int32_t latch;
    };
    const Case cases[] = {
        {"a vertex 3 half handles away beats a nearer centre",
         {first, second},
         {106, 100},
         {100, 100},
         kRotatorLatchConnection},
        {"a centre just within 4 half handles", {first}, {157.9, 150}, {150, 150}, kRotatorLatchCenter},
        {"a centre at exactly 4 half handles", {first}, {158, 150}, {158, 150}, kRotatorLatchFree},
        {"nothing selected", {}, {106, 100}, {106, 100}, kRotatorLatchFree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectCommands(*view).deselectAll();
        for (const Ref<VLDBezier>& graphic : c.selection)
            view->selectGraphic(graphic);
        const Ref<VLDRotator> rotator = platform::make<VLDRotator>(c.press, view.get());
        EXPECT_EQ(rotator->rotatorLatch(), c.latch);
        expectNear(rotator->rotatePivot(), c.pivot, 1e-9, "pivot");
        expectNear(rotator->knifeEndPoint(), c.pivot, 1e-9, "both ends start at the pivot");
        // The marker shows the latch: outlined on a connection point, a thinner outline only on a
        // centre, filled only when free.
        const VLDGraphicStyle& marker = *rotator->pivotMarker()->graphicStyle();
        EXPECT_EQ(marker.drawsLine(), c.latch != kRotatorLatchFree);
        EXPECT_EQ(marker.drawsFill(), c.latch != kRotatorLatchCenter);
        if (c.latch == kRotatorLatchCenter) {
            EXPECT_DOUBLE_EQ(marker.lineWidth(), 1.5);
        }
        EXPECT_EQ(rotator->pivotMarker()->sidesStellate(), 5);
        EXPECT_DOUBLE_EQ(rotator->pivotMarker()->radiusStellate(), 7);
    }
}

TEST_F(RotatorTest, TheReferenceIsTheCrossingNearestToTheMouse) {
    const Ref<VLDBezier> square = addPath(kKnifeSquare, true, "square");
    struct Case {
        const char* name;
        Point press, release;
        Point reference;
    };
    // Searched forward, the square's path meets either line first on its right side.
    const Case cases[] = {
        {"mouse beyond the right side", {50, 150}, {250, 150}, {200, 150}},
        {"mouse beyond the left side", {250, 150}, {50, 150}, {100, 150}},
        {"mouse inside", {250, 150}, {150, 150}, {200, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDRotator> rotator = referenceDrag(c.press, c.release);
        EXPECT_EQ(rotator->graphicToCut(), square.get());
        expectNear(rotator->cutPoint(), c.reference, 1e-6, "reference");
    }
    const Ref<VLDRotator> missing = referenceDrag({50, 150}, {80, 150});
    EXPECT_FALSE(missing->haveCutPoint());
}

TEST_F(RotatorTest, TheReferenceGraphicBringsTheSelectionOnlyWhenItBelongsToIt) {
    const Ref<VLDBezier> square = addPath(kKnifeSquare, true, "square");
    const Ref<VLDBezier> other = addPath({{300, 100}, {350, 100}, {350, 150}}, false, "other");
    const Ref<VLDBezier> shape = addPath({{100, 250}, {200, 250}, {200, 290}, {100, 290}}, true, "shape");
    const Ref<VLDTextArea> text = addTextIn(shape);
    struct Case {
        const char* name;
        std::vector<Ref<VLDGraphic>> selection;
        // The reference drag crosses the square, else the shape.
        bool acrossSquare;
        std::vector<std::string> rotating;
    };
    const Case cases[] = {
        {"an unselected shape rotates alone with its text", {square, other}, false, {"shape", "text"}},
        {"a selected shape brings its text", {shape, other}, false, {"shape", "other", "text"}},
        {"a selected text brings its unselected shape in its place",
         {other, text, square},
         true,
         {"other", "shape", "square", "text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectCommands(*view).deselectAll();
        for (const Ref<VLDGraphic>& graphic : c.selection)
            view->selectGraphic(graphic);
        const Ref<VLDRotator> rotator =
            c.acrossSquare ? referenceDrag({50, 150}, {150, 150}) : referenceDrag({50, 270}, {150, 270});
        startRotating(*rotator);
        EXPECT_EQ(graphicNames(rotator->rotatingGraphics()), c.rotating);
        Rect united{};
        for (const Ref<VLDGraphic>& graphic : rotator->rotatingGraphics())
            united = unionRectAllowingEmpty(united, graphic->selectedBounds());
        EXPECT_EQ(rotator->rotatingGraphicsOriginalBounds(), united);
    }
}

TEST_F(RotatorTest, TheAngleRunsFromTheReferenceToTheMouseWithinAWholeTurn) {
    addPath(kKnifeSquare, true, "square");
    // Reference from the pivot (50, 150) to the square's left side: 0 degrees.
    const Ref<VLDRotator> rotator = referenceDrag({50, 150}, {150, 150});
    startRotating(*rotator);
    EXPECT_DOUBLE_EQ(rotator->referenceDegrees(), 0);
    EXPECT_DOUBLE_EQ(rotator->arcMarker()->radiusArc(), 50);
    // The arc keeps the size it was given in half handles: a line of 0.8, an arrowhead of 5 at its front.
    EXPECT_DOUBLE_EQ(rotator->arcMarker()->graphicStyle()->lineWidth(), 1.6);
    EXPECT_TRUE(rotator->arcMarker()->arrow()->arrowAtFrontEnd());
    EXPECT_DOUBLE_EQ(rotator->arcMarker()->arrow()->arrowSize(), 10);
    const Point pivot = rotator->rotatePivot();
    struct Case {
        double mouseDegrees;
        double rotate;
        bool clockwise;
    };
    const Case cases[] = {{-30, 330, true}, {30, 30, false}, {180, 180, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mouseDegrees);
        rotator->movePointAtIndex(1, pointAtAngle(pivot, degreesToRadians(c.mouseDegrees), 80));
        EXPECT_NEAR(rotator->rotateDegrees(), c.rotate, 1e-9);
        rotator->loadArcMarker();
        EXPECT_EQ(rotator->arcMarker()->clockwiseArc(), c.clockwise);
        EXPECT_NEAR(rotator->arcMarker()->startAngleArc(), degreesToRadians(c.rotate), 1e-9);
        EXPECT_DOUBLE_EQ(rotator->arcMarker()->endAngleArc(), 0);
    }

    // Shift turns the mouse end to the nearest 15-degree direction at the same distance from the pivot,
    // and answers the move it made.
    rotator->movePointAtIndex(1, pivot + Point{100, 0});
    const Point aimed = pointAtAngle(pivot, degreesToRadians(37), 100);
    Point vector = aimed - rotator->knifeEndPoint();
    rotator->movePointAtIndex(1, &vector, platform::kShiftKeyFlag);
    expectNear(rotator->knifeEndPoint(), pointAtAngle(pivot, degreesToRadians(30), 100), 1e-9,
               "on the 30 ray");
    expectNear(vector, rotator->knifeEndPoint() - (pivot + Point{100, 0}), 1e-9, "the move made");
    Point plain = Point{0, 10};
    rotator->movePointAtIndex(1, &plain, 0);
    expectNear(rotator->knifeEndPoint(), pointAtAngle(pivot, degreesToRadians(30), 100) + Point{0, 10}, 1e-9,
               "without Shift the vector as it is");
}

TEST_F(RotatorTest, TheTransformIsARotationAboutThePivot) {
    addPath(kKnifeSquare, true, "square");
    const Ref<VLDRotator> rotator = referenceDrag({50, 170}, {150, 150});
    startRotating(*rotator);
    const Point pivot = rotator->rotatePivot();
    rotator->movePointAtIndex(1, pivot + Point{-40, 90});
    const VLDAffineTrans transform = rotator->rotatorTransform();
    EXPECT_TRUE(transform.purePivotRotation());
    const double turn = degreesToRadians(rotator->rotateDegrees());
    // Rotating about P by a: P + (c·dx − s·dy, s·dx + c·dy), written out apart from any transform.
    const auto aboutPivot = [&](Point p) {
        const Point d = p - pivot;
        return pivot + Point{std::cos(turn) * d.x - std::sin(turn) * d.y,
                             std::sin(turn) * d.x + std::cos(turn) * d.y};
    };
    for (Point p : {Point{0, 0}, Point{200, 100}, Point{-35, 410}})
        expectNear(transform.transformPoint(p), aboutPivot(p), 1e-9, "rotated point");
    // The reference point turns onto the mouse direction.
    const Point turned = transform.transformPoint(rotator->cutPoint());
    EXPECT_NEAR(angleFromPointToPoint(pivot, turned), angleFromPointToPoint(pivot, rotator->knifeEndPoint()),
                1e-9);
}

TEST_F(RotatorTest, TheNewLineIsThinnerFromSixHundredPerCent) {
    for (const auto& [zoom, width] : {std::pair{599.0, 1.0}, std::pair{600.0, 0.6}}) {
        SCOPED_TRACE(zoom);
        document->setZoomPercent(zoom);
        const Ref<VLDRotator> rotator = platform::make<VLDRotator>(Point{10, 10}, view.get());
        EXPECT_DOUBLE_EQ(rotator->lineWidth(), width);
        EXPECT_DOUBLE_EQ(rotator->lineColor()->blueComponent(), 0.99609375);
        EXPECT_DOUBLE_EQ(rotator->lineColor()->alphaComponent(), 0.8);
    }
}

TEST_F(RotatorTest, ThePictureIsCutToTheGrownVisibleRectButNeverSmallerThanItsLeast) {
    showOnly(platform::makeRect(200, 100, 100, 50));
    struct Case {
        const char* name;
        std::vector<Point> square;
        platform::Size size;
    };
    const Case cases[] = {
        {"graphics far beyond the visible rect", {{0, 0}, {600, 0}, {600, 600}, {0, 600}}, {170, 85}},
        {"graphics off the grown rect", {{10, 10}, {30, 10}, {30, 30}, {10, 30}}, {2.5, 2.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDBezier> square = addFilledPath(c.square);
        // Off the screen only a selected graphic is tested.
        SelectCommands(*view).deselectAll();
        view->selectGraphic(square);
        const Ref<VLDRotator> rotator = referenceDrag({-20, 20}, {20, 20});
        startRotating(*rotator);
        ASSERT_NE(rotator->graphicCacheImage(), nullptr);
        EXPECT_EQ(rotator->graphicCacheImage()->size(), c.size);
        document->removeGraphic(square);
    }
}

TEST_F(RotatorTest, ThePreviewIsDrawnWhereTheGraphicsAreAndTurnsAboutThePivot) {
    // The grown visible rect (165, 82.5) to (335, 167.5) holds only part of the square.
    showOnly(platform::makeRect(200, 100, 100, 50));
    addFilledPath({{100, 100}, {400, 100}, {400, 400}, {100, 400}});
    // Pivot (50, 250), reference along +x to the square's left side.
    const Ref<VLDRotator> rotator = referenceDrag({50, 250}, {150, 250});
    startRotating(*rotator);
    ASSERT_EQ(rotator->rotatingGraphics().size(), 1u);
    EXPECT_DOUBLE_EQ(rotator->rotateDegrees(), 0);
    view->setRotator(rotator);

    KnifeCanvas still(500);
    rotator->drawWithRect(*still.context, platform::makeRect(0, 0, 500, 500),
                          VLDColorModification::noColorMod());
    EXPECT_NEAR(still.alphaAt({250, 150}), 128, 3) << "inside the square and the grown rect, at half opacity";
    EXPECT_EQ(still.alphaAt({250, 300}), 0u) << "the picture holds only the part near the screen";

    // A quarter turn clockwise on screen carries (250, 150) to (150, 450).
    rotator->movePointAtIndex(1, {50, 350});
    EXPECT_DOUBLE_EQ(rotator->rotateDegrees(), 90);
    KnifeCanvas turned(500);
    rotator->drawWithRect(*turned.context, platform::makeRect(0, 0, 500, 500),
                          VLDColorModification::noColorMod());
    EXPECT_NEAR(turned.alphaAt({150, 450}), 128, 3);
    EXPECT_EQ(turned.alphaAt({250, 150}), 0u);
    EXPECT_NEAR(rotator->pivotMarker()->startAngleStellate(), std::numbers::pi / 2, 1e-9)
        << "the pivot marker turns with the line";

    // Before the reference is marked, or once the rotation is over, no picture is drawn.
    rotator->setNowRotating(false);
    KnifeCanvas after(500);
    rotator->drawWithRect(*after.context, platform::makeRect(0, 0, 500, 500),
                          VLDColorModification::noColorMod());
    EXPECT_EQ(after.alphaAt({150, 450}), 0u);
    view->setRotator(nullptr);
}
