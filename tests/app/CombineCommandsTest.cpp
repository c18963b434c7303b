// Union, Difference and Intersection of two closed graphics and the weld of straight paths: the selected
// graphics give way to one graphic at the lower one's place, in one undo step. These need the real shape
// classes, which the canvas tests replace by their own stand-ins.

#include "canvas/commands/CombineCommands.h"
#include "canvas/CanvasFakes.h"
#include "canvas/commands/ViewCommand.h"

#include "attributes/VLDGraphicStyle.h"
#include "geometry/VLDBezExtensions.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDRectangle.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;
using Command = std::function<void(VLDDocumentView&)>;

// The classes are registered here as well as in the fixture, because the shapes are made before
// the fixture that receives them is constructed.
template <class Shape> Ref<VLDGraphic> shape(double x, double y, double width, double height) {
    registerShapeGraphicClasses();
    const Ref<Shape> made = platform::make<Shape>();
    made->bezCreateWithRect(platform::makeRect(x, y, width, height));
    return made;
}

// The outline is left open, so its two ends are free to be welded to a neighbour's.
Ref<VLDGraphic> combineCommandsPolyline(std::initializer_list<Point> points) {
    const Ref<VLDPath> path = platform::make<VLDPath>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->appendPoints(points);
    path->setBezPath(outline);
    return path;
}

// Layer "A" with shapes "a" and "c"; lower and upper go between them and are selected.
struct CombineFixture : CanvasFixture {
    explicit CombineFixture(const Graphics& graphics)
        : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "c"})}) {
        registerShapeGraphicClasses();
        // Two graphics go in at 1 and 2, giving "a", lower, upper, "c"; the order of the argument
        // is therefore the stacking order, lowest first.
        for (std::size_t i = 0; i < graphics.size(); ++i)
            document->insertGraphic(graphics[i], 1 + i);
        edit();
        before = layerGraphics();
        view->selectGraphics(graphics);
    }
    const Graphics& layerGraphics() const { return document->activeLayer()->layerGraphics(); }
    // Earlier actions are dropped and the command gets a group of its own, so a single undo()
    // afterwards takes back the command and not the fixture's insertions.
    void run(Command command) {
        platform::UndoManager& undo = *document->undoManager();
        undo.removeAllActions();
        undo.beginUndoGrouping();
        command(*view);
        undo.endUndoGrouping();
    }
    // The one graphic that replaced the two.
    const Ref<VLDGraphic>& result() const { return layerGraphics()[1]; }
    // A copy of the layer's list taken after the insertions and before the command: what undo must
    // restore, with the pair under test at 1 and 2.
    Graphics before;
};

void expectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.01) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.01) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.01) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.01) << what;
}

// Moves and closes pass, as only a straight line fails. A path without elements would pass too, so
// the callers also test points against the outline.
bool everyDrawnElementIsACurve(const platform::BezierPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const platform::PathElement kind = path.elementAt(i);
        if (kind == platform::PathElement::lineTo)
            return false;
    }
    return true;
}

} // namespace

TEST(CombineCommands, SquaresOverlappingAtACornerGivePolygons) {
    struct Case {
        Command command;
        const char* name;
        Rect bounds;
        Point inside;
        Point outside;
    };
    // The squares cover 0 to 100 and 50 to 150 both ways. The union's outside point (120, 20) lies
    // within its bounds but in neither square, which tells the real union from its bounding box.
    // The difference keeps the lower square's bounds, having lost just the corner that holds (75,
    // 75).
    const Case cases[] = {
        {viewCommand(&CombineCommands::combineUnion),
         "Union",
         platform::makeRect(0, 0, 150, 150),
         {120, 120},
         {120, 20}},
        {viewCommand(&CombineCommands::combineIntersection),
         "Intersection",
         platform::makeRect(50, 50, 50, 50),
         {75, 75},
         {25, 25}},
        {viewCommand(&CombineCommands::combineDifference),
         "Difference",
         platform::makeRect(0, 0, 100, 100),
         {25, 25},
         {75, 75}},
    };
    for (const Case& c : cases) {
        CombineFixture f({shape<VLDRectangle>(0, 0, 100, 100), shape<VLDRectangle>(50, 50, 100, 100)});
        EXPECT_TRUE(CombineCommands::canCombine(*f.view)) << c.name;
        f.run(c.command);
        // "a", the result and "c": four graphics less the two combined plus the one that replaces
        // them.
        ASSERT_EQ(f.layerGraphics().size(), 3u) << c.name;
        EXPECT_EQ(f.result()->className(), "VLDPolygon") << c.name;
        const Ref<platform::BezierPath> outline = f.result()->bezPath();
        expectRectNear(outline->bounds(), c.bounds, c.name);
        EXPECT_TRUE(vldPathContainsPoint(*outline, c.inside)) << c.name;
        EXPECT_FALSE(vldPathContainsPoint(*outline, c.outside)) << c.name;
        EXPECT_EQ(f.view->selectedGraphics(), (Graphics{f.result()})) << c.name;
        // The case's name is also the name the command must give its undo step.
        EXPECT_EQ(f.document->undoManager()->undoActionName(), c.name);
        ASSERT_TRUE(f.document->undoManager()->undo()) << c.name;
        // Compares references, so undo has to bring back the same two objects and not copies of
        // them.
        EXPECT_EQ(f.layerGraphics(), f.before) << c.name;
    }
}

TEST(CombineCommands, CurvedPiecesGiveABezierCurvedThroughout) {
    // A circle over a square, and a circle under a square's corner: arcs and edges chain into a bezier.
    struct Case {
        const char* name;
        Graphics graphics;
        Command command;
        Point inside;
        Point outside;
    };
    // The first circle has its centre at (100, 100) and radius 50: (140, 100) is in the circle
    // alone, (5, 140) in neither shape though inside the union's bounds. The second is centred on
    // (50, 50): (70, 70) is about 28 from the centre and in both shapes, (95, 95) about 64 away
    // and so in the square alone.
    const Case cases[] = {
        {"circle over square",
         {shape<VLDRectangle>(0, 0, 100, 100), shape<VLDCircle>(50, 50, 100, 100)},
         viewCommand(&CombineCommands::combineUnion),
         {140, 100},
         {5, 140}},
        {"circle under corner",
         {shape<VLDCircle>(0, 0, 100, 100), shape<VLDRectangle>(60, 60, 100, 100)},
         viewCommand(&CombineCommands::combineIntersection),
         {70, 70},
         {95, 95}},
    };
    for (const Case& c : cases) {
        CombineFixture f(c.graphics);
        f.run(c.command);
        ASSERT_EQ(f.layerGraphics().size(), 3u) << c.name;
        EXPECT_EQ(f.result()->className(), "VLDBezier") << c.name;
        const Ref<platform::BezierPath> outline = f.result()->bezPath();
        // The square's straight edges have to be stored as curves as well; one lineTo among the
        // arcs fails this.
        EXPECT_TRUE(everyDrawnElementIsACurve(*outline)) << c.name;
        EXPECT_TRUE(vldPathContainsPoint(*outline, c.inside)) << c.name;
        EXPECT_FALSE(vldPathContainsPoint(*outline, c.outside)) << c.name;
    }
    // The corner's pieces run arc first, then the square's two edges (straight, so their controls lie on
    // their chords): the last two curves of the outline.
    CombineFixture f({shape<VLDCircle>(0, 0, 100, 100), shape<VLDRectangle>(60, 60, 100, 100)});
    f.run(viewCommand(&CombineCommands::combineIntersection));
    const Ref<platform::BezierPath> outline = f.result()->bezPath();
    // The edge before the last ends on the square's side at x 60. The circle meets the side at y
    // 60 near x 98.99 (50 plus the root of 50² - 10²), so pieces chained in another order can show
    // here.
    EXPECT_NEAR(outline->elementEndPoint(outline->elementCount() - 2).x, 60, 1e-6);
}

TEST(CombineCommands, AGraphicWhollyInsideIsCutOutAsAHoleButNotUnited) {
    // The inner square covers 25 to 75, well clear of the outer one's edges, so the outlines never
    // meet. That rules out a union but leaves a difference possible.
    CombineFixture f({shape<VLDRectangle>(0, 0, 100, 100), shape<VLDRectangle>(25, 25, 50, 50)});
    EXPECT_FALSE(CombineCommands::canCombine(*f.view)) << "no crossing";
    EXPECT_TRUE(CombineCommands::canDifference(*f.view));
    f.run(viewCommand(&CombineCommands::combineDifference));
    ASSERT_EQ(f.layerGraphics().size(), 3u);
    const Ref<platform::BezierPath> outline = f.result()->bezPath();
    // Under the even-odd rule a point in the hole is enclosed twice and stays unfilled, whichever
    // way the inner outline runs.
    EXPECT_EQ(f.result()->graphicStyle()->vldWindingRule(), kWindingRuleEvenOdd);
    int closed = 0;
    for (int i = 0; i < outline->elementCount(); ++i)
        closed += outline->elementAt(i) == platform::PathElement::closePath;
    EXPECT_EQ(closed, 2) << "the inner outline follows as a closed subpath of its own";
    expectRectNear(outline->bounds(), platform::makeRect(0, 0, 100, 100), "the outer outline");

    // Union is refused: Repeat and the menu item stay off.
    f.document->undoManager()->undo();
    // Undo has put the two squares back, and they are selected again as positions 1 and 2 of the
    // earlier list.
    f.view->selectGraphics(Graphics(f.before.begin() + 1, f.before.begin() + 3));
    std::vector<bool> answers;
    // Each query appends its answer to the same vector, so the order of the calls gives false for
    // the union, then true for the difference.
    CombineCommands::combineMenuActionEnabled(*f.view, &answers);
    CombineCommands::differenceMenuActionEnabled(*f.view, &answers);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST(CombineCommands, AnOutlineHoldsAnotherWhenItsEndsAndEveryBulgeOfItsCurvesLieInside) {
    // A square with a notch cut down from its top edge, between x 40 and 60, to y 30.
    const Ref<platform::BezierPath> notched = platform::BezierPath::path();
    // The notch lies inside the bounds but outside the shape, so comparing bounds alone would give
    // the wrong answer for what stands in it.
    notched->appendPoints({{0, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 30}, {40, 30}, {40, 100}, {0, 100}});
    notched->closePath();
    // Takes both end points first and then the controls, in the order curveTo wants them after the
    // start.
    const auto curve = [](Point from, Point to, Point c1, Point c2) {
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo(from);
        path->curveTo(to, c1, c2);
        return path;
    };
    struct Case {
        const char* name;
        Ref<platform::BezierPath> inner;
        bool held;
    };
    // A curve's middle lies at a quarter of its ends' height plus three quarters of its controls'.
    // Ends at 60 with controls at 10 give 22.5, passing below the notch's floor at 30; ends at 10
    // with controls at 110 give 85, inside the notch; ends at 20 with controls at -40 give -25,
    // outside the square. Testing end points alone would accept all three.
    const Case cases[] = {
        {"square beside the notch", platform::BezierPath::pathWithRect(platform::makeRect(5, 5, 30, 30)),
         true},
        {"square in the notch", platform::BezierPath::pathWithRect(platform::makeRect(45, 50, 10, 10)),
         false},
        {"curve with its controls inside", curve({20, 60}, {80, 60}, {20, 10}, {80, 10}), true},
        {"curve bulging into the notch", curve({20, 10}, {80, 10}, {20, 110}, {80, 110}), false},
        // Controls above the top edge pull the curve up to y 1.25 only: drawn, it stays inside.
        {"curve with its controls outside bulging inside", curve({10, 20}, {30, 20}, {10, -5}, {30, -5}),
         true},
        {"curve with its controls outside crossing out", curve({10, 20}, {30, 20}, {10, -40}, {30, -40}),
         false},
        // A curve after a close starts where its subpath did.
        {"curve after a close crossing out",
         [] {
             // The close returns the current point to (30, 10), where the curve then starts. Its
             // middle is at (50, 85), in the notch, although the triangle before it lies wholly
             // inside.
             const Ref<platform::BezierPath> path = platform::BezierPath::path();
             path->appendPoints({{30, 10}, {30, 20}, {20, 20}});
             path->closePath();
             path->curveTo({70, 10}, {30, 110}, {70, 110});
             return path;
         }(),
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombineCommands::pathContainsPath(*notched, notched->bounds(), *c.inner, c.inner->bounds()),
                  c.held)
            << c.name;
}

TEST(CombineCommands, OverlapsOfPointEightOrLessAreRefused) {
    struct Case {
        double overlapAcross;
        double overlapDown;
        bool combines;
    };
    // One thin direction is enough to refuse: 0.8 by 50 fails just as 50 by 0.8 does, while 2 by
    // 50 combines.
    const Case cases[] = {{0.8, 50, false}, {50, 0.8, false}, {0.5, 0.5, false}, {2, 50, true}};
    for (const Case& c : cases) {
        const Ref<VLDGraphic> lower = shape<VLDRectangle>(0, 0, 100, 100);
        // The upper square's corner is set back from (100, 100) by the overlap: for 0.8 by 50 it
        // starts at (99.2, 50).
        const Ref<VLDGraphic> upper =
            shape<VLDRectangle>(100 - c.overlapAcross, 100 - c.overlapDown, 100, 100);
        CombineFixture f({lower, upper});
        EXPECT_EQ(CombineCommands::canCombine(*f.view), c.combines)
            << c.overlapAcross << " by " << c.overlapDown;
        // A difference is refused here too, unlike for a square lying wholly inside, where no
        // crossing is needed.
        EXPECT_EQ(CombineCommands::canDifference(*f.view), c.combines)
            << c.overlapAcross << " by " << c.overlapDown;
    }
}

TEST(CombineCommands, WeldJoinsStraightPathsIntoAPathAndKeepsACurveABezier) {
    {
        // The first line ends at (50, 0), exactly where the second starts.
        CombineFixture f(
            {combineCommandsPolyline({{0, 0}, {50, 0}}), combineCommandsPolyline({{50, 0}, {50, 50}})});
        std::vector<bool> answers;
        CombineCommands::convertToBezierWeldRepeatMenuActionEnabled(*f.view, &answers);
        EXPECT_EQ(answers, std::vector<bool>{true});
        f.run(viewCommand(&CombineCommands::convertToBezierWeld));
        ASSERT_EQ(f.layerGraphics().size(), 3u);
        EXPECT_EQ(f.result()->className(), "VLDPath");
        expectRectNear(f.result()->bezPath()->bounds(), platform::makeRect(0, 0, 50, 50), "welded");
        EXPECT_EQ(f.document->undoManager()->undoActionName(), "Welded Bezier");
    }
    {
        const Ref<VLDBezier> curve = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        // The curve starts at the end of the straight path; a single curved piece is enough for
        // the result to be a bezier.
        outline->moveTo({50, 0});
        outline->curveTo({100, 50}, {60, 0}, {100, 40});
        curve->setBezPath(outline);
        CombineFixture f({combineCommandsPolyline({{0, 0}, {50, 0}}), curve});
        f.run(viewCommand(&CombineCommands::convertToBezierWeld));
        ASSERT_EQ(f.layerGraphics().size(), 3u);
        EXPECT_EQ(f.result()->className(), "VLDBezier");
    }
    {
        // Thirty segments of length 10 laid end to end, segment i running from 10i to 10i + 10, so
        // their number is the reason for the refusal.
        Graphics thirty;
        for (int i = 0; i < 30; ++i)
            thirty.push_back(combineCommandsPolyline({{i * 10.0, 0}, {i * 10.0 + 10, 0}}));
        CombineFixture f(thirty);
        EXPECT_FALSE(CombineCommands::allSelectedAreLinearPaths(*f.view)) << "29 at most";
        // Taking one out of the selection leaves 29, the largest number accepted; the graphic
        // itself stays in the layer.
        f.view->deselectGraphics({thirty.back()});
        EXPECT_TRUE(CombineCommands::allSelectedAreLinearPaths(*f.view));
    }
}

TEST(CombineCommands, UnionWorksAgainAfterUndoAndSelectingBothAgain) {
    // Shown in a window, removing a graphic deselects it first; a view without one deselects after, so
    // undo selects the pair again before it is back in the drawing.
    for (bool inWindow : {true, false}) {
        SCOPED_TRACE(inWindow ? "in a window" : "without a window");
        CombineFixture f({shape<VLDRectangle>(0, 0, 100, 100), shape<VLDRectangle>(50, 50, 100, 100)});
        if (!inWindow) {
            // The window lets go of the view and the view is given no controller, which makes it
            // the view without a window described above.
            f.window->view = nullptr;
            f.view->setController(nullptr, f.document.get());
        }
        const Graphics pair(f.before.begin() + 1, f.before.begin() + 3);
        // The second round starts from what undo left behind, so a selection or tag state not
        // fully restored would make this union fail.
        for (int round = 0; round < 2; ++round) {
            f.run(viewCommand(&CombineCommands::combineUnion));
            ASSERT_EQ(f.layerGraphics().size(), 3u) << "round " << round;
            EXPECT_EQ(f.result()->className(), "VLDPolygon") << "round " << round;
            ASSERT_TRUE(f.document->undoManager()->undo());
            ASSERT_EQ(f.layerGraphics(), f.before);
            // Undo may already have selected the pair, so selecting it again must still count two
            // graphics and not list one twice.
            f.view->selectGraphics(pair);
            EXPECT_EQ(f.view->selectedGraphics().size(), 2u);
            // The order matters as well as the number: the lower graphic is the one whose place
            // the result takes.
            EXPECT_EQ(f.view->orderedSelectedGraphics(), pair) << "both, the lower first";
        }
    }
}
