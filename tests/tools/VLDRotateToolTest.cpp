// The rotate tool driven by scripted events through the drawing view's press: a reference drag across a
// graphic, mouse moves with the button up, and the click (or Escape, or a lost focus) that ends it.

#include "tools/KnifeFixture.h"

#include "tools/VLDRotateTool.h"

#include "document/VLDLayer.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

using platform::Point;
using platform::Ref;

namespace {

// How the turning phase ends.
enum class Ending { click, escape, lostFocus };

class RotateToolTest : public KnifeFixture {
public:
    // The rotate tool runs for real in place of the fixture's logging one.
    RotateToolTest() {
        installRotateTool(true);
        tools.tool = kActionToolRotate;
    }

    // Presses at pivot, drags the reference line to release, moves the mouse through moves with the
    // button up and ends as ending says, with clickFlags on the ending click. One undo group, as one
    // press is in the application.
    void rotate(Point pivot, Point release, const std::vector<Point>& moves, Ending ending = Ending::click,
                platform::ModifierFlags clickFlags = 0, platform::ModifierFlags moveFlags = 0) {
        undo().removeAllActions();
        double at = clock->now();
        events.post(mouse(platform::EventType::leftMouseDragged, (pivot + release) / 2, at += 0.1));
        events.post(mouse(platform::EventType::leftMouseUp, release, at += 0.1));
        for (Point p : moves)
            events.post(mouse(platform::EventType::mouseMoved, p, at += 0.1, moveFlags));
        const Point last = moves.empty() ? release : moves.back();
        if (ending == Ending::click)
            events.post(mouse(platform::EventType::leftMouseDown, last, at += 0.1, clickFlags));
        else if (ending == Ending::escape)
            events.post(platform::Event::keyEvent(platform::EventType::keyDown, last, 0, at += 0.1, "\x1b",
                                                  "\x1b", false, 0));
        undo().beginUndoGrouping();
        view->mouseDown(mouse(platform::EventType::leftMouseDown, pivot, clock->now()));
        undo().endUndoGrouping();
        events.discardEvents(platform::kAnyEventMask);
    }

    static Point firstPoint(const VLDGraphic& graphic) {
        const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
        Point points[3] = {};
        if (path)
            path->bezPath()->elementAt(0, points);
        return points[0];
    }
};

// p turned by degrees about pivot, in the view's coordinates (y downward).
Point turnedAbout(Point p, Point pivot, double degrees) {
    const double r = degrees * std::numbers::pi / 180;
    const Point d = p - pivot;
    return {pivot.x + d.x * std::cos(r) - d.y * std::sin(r), pivot.y + d.x * std::sin(r) + d.y * std::cos(r)};
}

// The pivot left of the square, the reference along y = 150 across it (direction 0 degrees).
constexpr Point kRotatePivot{50, 150};
constexpr Point kReferenceRelease{250, 150};

} // namespace

TEST_F(RotateToolTest, TheTurningPhaseEndsInATurnOrLeavesTheDrawingAsItWas) {
    struct Case {
        const char* name;
        Point release;
        std::vector<Point> moves;
        Ending ending;
        platform::ModifierFlags clickFlags;
        platform::ModifierFlags moveFlags;
        // The turn of the square's first corner, when it turns; whether a copy stays in place.
        std::optional<double> degrees;
        bool copy;
    };
    const Case cases[] = {
        {"a click turns by the mouse's direction",
         kReferenceRelease,
         {{120, 200}, {50, 250}},
         Ending::click,
         0,
         0,
         90,
         false},
        // 38.7 degrees without Shift, 45 with it.
        {"Shift snaps the direction to 15-degree steps",
         kReferenceRelease,
         {{150, 230}},
         Ending::click,
         platform::kShiftKeyFlag,
         platform::kShiftKeyFlag,
         45,
         false},
        {"Option at the click leaves a copy",
         kReferenceRelease,
         {{50, 250}},
         Ending::click,
         platform::kOptionKeyFlag,
         0,
         90,
         true},
        {"a reference drag that crosses nothing",
         {70, 60},
         {{50, 250}},
         Ending::click,
         0,
         0,
         std::nullopt,
         false},
        {"Escape while turning", kReferenceRelease, {{50, 250}}, Ending::escape, 0, 0, std::nullopt, false},
        {"a lost focus while turning",
         kReferenceRelease,
         {{50, 250}},
         Ending::lostFocus,
         0,
         0,
         std::nullopt,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer().removeAllGraphics();
        const Ref<VLDBezier> square = addPath(kKnifeSquare, true, "square");
        const std::string tag = square->graphicTagString();
        log.clear();
        rotate(kRotatePivot, c.release, c.moves, c.ending, c.clickFlags, c.moveFlags);

        EXPECT_EQ(view->rotator(), nullptr) << "the tool's line is gone";
        EXPECT_NE(std::find(log.begin(), log.end(), "resetToolSelection 0"), log.end());
        EXPECT_EQ(std::count(log.begin(), log.end(), "push3"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "pop"), 1);
        const auto& graphics = layer().layerGraphics();
        ASSERT_EQ(graphics.size(), c.copy ? 2u : 1u);
        const Point expected =
            c.degrees ? turnedAbout({100, 100}, kRotatePivot, *c.degrees) : Point{100, 100};
        expectNear(firstPoint(*square), expected, 1e-6, "the square's first corner");
        if (!c.degrees) {
            EXPECT_FALSE(undo().canUndo()) << "nothing to undo";
            continue;
        }
        EXPECT_EQ(undo().undoActionName(), "Rotate");
        if (c.copy) {
            // Just above the turnedAbout square, where the square was, with a tag of its own.
            EXPECT_EQ(graphics[0].get(), square.get());
            expectNear(firstPoint(*graphics[1]), {100, 100}, 1e-6, "the copy");
            EXPECT_NE(graphics[1]->graphicTagString(), tag);
            EXPECT_FALSE(graphics[1]->graphicTagString().empty());
        }
    }
}

TEST_F(RotateToolTest, OneUndoTurnsTheSameGraphicsBackAndRedoTurnsThemAgain) {
    const Ref<VLDBezier> square = addPath(kKnifeSquare, true, "square");
    const Ref<VLDBezier> other = addPath({{300, 300}, {320, 300}, {320, 320}}, true, "other");
    // Both selected: the cut square brings the selection along.
    view->selectGraphics({square, other});
    rotate(kRotatePivot, kReferenceRelease, {{50, 250}});
    const Point squareTurned = turnedAbout({100, 100}, kRotatePivot, 90);
    const Point otherTurned = turnedAbout({300, 300}, kRotatePivot, 90);
    expectNear(firstPoint(*other), otherTurned, 1e-6, "the other selected graphic turnedAbout too");

    undo().undo();
    expectNear(firstPoint(*square), {100, 100}, 1e-6, "undo: square");
    expectNear(firstPoint(*other), {300, 300}, 1e-6, "undo: other");
    EXPECT_FALSE(undo().canUndo()) << "the turn was one step";
    undo().redo();
    expectNear(firstPoint(*square), squareTurned, 1e-6, "redo: square");
    expectNear(firstPoint(*other), otherTurned, 1e-6, "redo: other");
    EXPECT_EQ(undo().undoActionName(), "Rotate");
}

TEST_F(RotateToolTest, AGraphicThatCannotTurnIsConvertedOnItsOwnLayerAndKeepsItsText) {
    // The rectangle lies on a layer below the active one and holds a text.
    const Ref<VLDLayer> lower = namedLayer("Lower", VLDLayer::kLayerStateOn);
    document->insertLayer(lower, 0);
    VLDLayer* active = document->activeLayer();
    document->setActiveLayer(lower.get());
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(100, 100, 100, 100)));
    document->addGraphic(rectangle);
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setHiddenBounds(platform::makeRect(110, 110, 80, 80));
    document->addGraphic(text);
    text->setContainingGraphicO(rectangle.get());
    rectangle->registerConnectionFromGraphic(*text);
    ASSERT_EQ(rectangle->textContained(), text.get());
    document->setActiveLayer(active);
    // Selected with the graphics of other layers, as a selection across layers can be.
    view->selectGraphic(rectangle);
    view->queueUpdateOnScreenGraphics();

    rotate(kRotatePivot, kReferenceRelease, {{50, 250}});

    EXPECT_EQ(document->activeLayer(), active) << "the active layer is the same after";
    EXPECT_TRUE(active->layerGraphics().empty()) << "nothing went to the active layer";
    ASSERT_EQ(lower->layerGraphics().size(), 2u);
    VLDGraphic* shape = lower->layerGraphics()[0].get();
    EXPECT_NE(shape, rectangle.get()) << "the rectangle was replaced by its turnable form";
    EXPECT_TRUE(shape->acceptsRotationTransform());
    VLDGraphic* kept = shape->textContained();
    ASSERT_NE(kept, nullptr) << "the single result took the text over";
    EXPECT_EQ(lower->layerGraphics()[1].get(), kept);
    EXPECT_EQ(undo().undoActionName(), "Rotate");

    undo().undo();
    EXPECT_EQ(document->activeLayer(), active);
    ASSERT_EQ(lower->layerGraphics().size(), 2u);
    EXPECT_EQ(lower->layerGraphics()[0].get(), rectangle.get()) << "undo brings the rectangle back";
}
