// The details drawer's path-like tabs: which tab a path-like graphic takes, the Path tab's segment, its
// typed points, lengths and angles, and the Line tab's locks, guides and report forms, each one undo step.

#include "window/WindowFixture.h"

#include "annotations/VLDOrthRadiusPath.h"
#include "annotations/VLDOrthogonalPath.h"
#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "preferences/AppHooksFakes.h"
#include "shapes/VLDBezWall.h"
#include "shapes/VLDBrushBez.h"
#include "shapes/VLDContinuousBezier.h"
#include "shapes/VLDGuideLine.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDPathPath.h"
#include "shapes/VLDPencilBez.h"
#include "shapes/VLDPolygon.h"
#include "shapes/VLDSilhouette.h"
#include "shapes/VLDSmoothWall.h"
#include "shapes/VLDWallFreePath.h"
#include "shapes/VLDWallLine.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsLineTab.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsPathTab.h"

#include "platform/UndoManager.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;
using PathTab = VLDGDetailsPathTab::PathTab;

// One element of a path to build: a move-to, line-to, curve-to (three points) or close.
struct Step {
    // Decides how many entries of points are read: one for a move-to or line-to, three for a
    // curve-to, none for a close.
    PathElement kind;
    // For a curve the order is first control point, second control point, end point.
    std::vector<Point> points;
};

// Builds a path from the steps in order. The points are indexed without a check, so each step must
// carry as many as its kind needs. The path may end up with more elements than steps, since a
// close leaves a move-to behind it.
Ref<BezierPath> pathOf(const std::vector<Step>& steps) {
    const Ref<BezierPath> path = BezierPath::path();
    for (const Step& step : steps) {
        switch (step.kind) {
        case PathElement::moveTo:
            path->moveTo(step.points[0]);
            break;
        case PathElement::lineTo:
            path->lineTo(step.points[0]);
            break;
        case PathElement::curveTo:
            // The platform call takes the end point first and then the two controls, while a Step
            // lists the end last, hence the changed order.
            path->curveTo(step.points[2], step.points[0], step.points[1]);
            break;
        case PathElement::closePath:
            path->closePath();
            break;
        }
    }
    return path;
}

Step moveTo(double x, double y) {
    return {PathElement::moveTo, {{x, y}}};
}
Step lineTo(double x, double y) {
    return {PathElement::lineTo, {{x, y}}};
}
Step closePath() {
    return {PathElement::closePath, {}};
}

// A drawing in points (typed lengths are native), the drawer open; each action one undo step.
class GDetailsPathTabsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The line report form is shared by the whole class and outlives a single test. Forgetting
        // it before the window loads, and again in TearDown(), keeps a form picked in one test
        // from reaching the next.
        VLDGDetailsLineTab::forgetLineReport();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        document->undoManager()->setGroupsByEvent(false);
        VLDLayer& layer = *document->activeLayer();
        const Ref<VLDScale> scale = layer.layerScale()->copy();
        scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
        layer.setVLDScale(scale);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
        // Counts how often the drawer shows its face again. Tests compare the count before and
        // after an action to tell an edit that was ignored outright from one that reloaded the
        // tab.
        drawer().setFaceHandler([this] { ++faceCalls; });
    }
    void TearDown() override {
        VLDGDetailsLineTab::forgetLineReport();
        WindowFixture::TearDown();
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDGDetailsPathTab& pathTab() { return drawer().pathTab(); }
    VLDGDetailsLineTab& lineTab() { return drawer().lineTab(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    // Makes a graphic of the given class from the steps and leaves it as the only selected one,
    // with the tab loaded and the undo stack empty. The path and the picked vertex are set before
    // the graphic is added and selected, so the tab loads with both in place. Vertex 0, the
    // default, shows the first segment.
    template <typename T> Ref<T> place(const std::vector<Step>& steps, std::int64_t vertex = 0) {
        const Ref<T> graphic = platform::make<T>();
        graphic->setBezPath(pathOf(steps));
        graphic->setLastTickledVertex(vertex);
        document->addGraphic(graphic);
        // Selecting adds to the selection, so without this a second place() in the same test would
        // leave two graphics selected.
        controller->documentView()->clearSelection();
        controller->documentView()->selectGraphic(graphic);
        drawer().reloadTab();
        // Only the tab's own steps count.
        undo().removeAllActions();
        return graphic;
    }
    // Vertices are numbered by path element, so a close and the move-to after it count too. A
    // missing vertex comes back as a point far outside every test drawing, which makes the
    // comparison fail instead of reading an empty optional.
    static Point vertex(const VLDBezier& graphic, int index) {
        return VLDGDetailsPathEdits::vertexOf(*graphic.bezPath(), index).value_or(Point{-1e9, -1e9});
    }
    // Locks are replaced as a whole: a mutable copy is changed and a fixed copy of it is set on
    // the graphic. The copy starts from the graphic's present lock, or from the shared default if
    // it has none, so flags set by an earlier call stay on until a test clears them.
    static void setLock(VLDGraphic& graphic, const std::function<void(VLDMutableLock&)>& change) {
        const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(
            graphic.vldLock() ? *graphic.vldLock() : *VLDLock::sharedDefaultDefault());
        change(*lock);
        graphic.setVLDLock(VLDLock::withLock(*lock));
    }
    // The shortest length a typed value can give a segment, read from the drawer's own field
    // context so that the tests follow the handle size in use.
    double minimumLength() { return drawer().fieldContext(nullptr).graphicHalfHandleWidth / 2; }
    static VLDFieldEntry typed(const char* text) { return VLDFieldEntry::typed(text); }

    FakeAppHooks app;
    // Raised by the face handler set in SetUp(). Placing a graphic may raise it too, so tests read
    // it after place() and compare with that.
    int faceCalls = 0;
};

void expectPoint(Point actual, double x, double y) {
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}

TEST(GDetailsPathTabChoice, EachPathLikeClassTakesItsTab) {
    // Sets the path through the base class, so one table can hold graphics of many classes. The
    // tab is chosen by a static call on the graphic alone, so no window or drawer is needed.
    const auto with = [](Ref<VLDBezier> graphic, std::vector<Step> steps) {
        graphic->setBezPath(pathOf(steps));
        return graphic;
    };
    // The two paths differ in segment count, one against two. For a polyline that decides the tab:
    // one segment gives the Line tab, two give the Path tab. A free wall path takes the Line tab
    // even with two.
    const std::vector<Step> one = {moveTo(0, 0), lineTo(10, 0)};
    const std::vector<Step> two = {moveTo(0, 0), lineTo(10, 0), lineTo(10, 10)};
    const struct {
        const char* name;
        Ref<VLDBezier> graphic;
        PathTab tab;
    } cases[] = {
        {"line", with(platform::make<VLDLine>(), one), PathTab::line},
        {"guide", with(platform::make<VLDHorizontalGuide>(), one), PathTab::line},
        {"one-segment polyline", with(platform::make<VLDPath>(), one), PathTab::line},
        {"free wall path", with(platform::make<VLDWallFreePath>(), two), PathTab::line},
        {"polyline", with(platform::make<VLDPath>(), two), PathTab::path},
        {"path of walls", with(platform::make<VLDPathPath>(), two), PathTab::path},
        {"bezier", with(platform::make<VLDBezier>(), two), PathTab::bezier},
        {"bezier wall", with(platform::make<VLDBezWall>(), two), PathTab::bezier},
        {"silhouette", with(platform::make<VLDSilhouette>(), two), PathTab::bezier},
        {"pencil", with(platform::make<VLDPencilBez>(), two), PathTab::bezier},
        {"brush", with(platform::make<VLDBrushBez>(), two), PathTab::bezier},
        {"smooth curve", with(platform::make<VLDContinuousBezier>(), two), PathTab::continuousBezier},
        {"smooth wall", with(platform::make<VLDSmoothWall>(), two), PathTab::continuousBezier},
        {"polygon", with(platform::make<VLDPolygon>(), two), PathTab::polygonSide},
        {"orthogonal path", with(platform::make<VLDOrthogonalPath>(), two), PathTab::orthogonal},
        {"rounded orthogonal path", with(platform::make<VLDOrthRadiusPath>(), two), PathTab::orthogonal},
        // A straight wall is a polyline's subclass, not a polyline.
        {"straight wall", with(platform::make<VLDWallLine>(), one), PathTab::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VLDGDetailsPathTab::pathTabForGraphic(*c.graphic), c.tab) << c.name;
}

TEST_F(GDetailsPathTabsTest, ThePathTabShowsThePickedSegment) {
    const auto polyline = place<VLDPath>({moveTo(0, 0), lineTo(100, 0), lineTo(100, 50)});
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kPathTab);
    // Nothing was picked, so the tab falls back to the first segment, shown as number 1 of 2 with
    // its length of 100.
    EXPECT_EQ(pathTab().fields().number->stringValue(), "1");
    EXPECT_EQ(pathTab().fields().count->stringValue(), "2");
    EXPECT_NEAR(pathTab().fields().length->doubleValue(), 100, 1e-9);
    // The segment shown is marked in the drawing by its two end vertices; the second of them is
    // vertex 1. The size is asserted first because the next line indexes the list.
    ASSERT_EQ(VLDBezierHighlights(*polyline).highlightVertices().size(), 2u);
    EXPECT_EQ(VLDBezierHighlights(*polyline).highlightVertices()[1].hIndex, 1);

    // A path of walls of two elements shows no tab.
    place<VLDPathPath>({moveTo(0, 0), lineTo(100, 0)});
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kNoDetailsTab);
}

TEST_F(GDetailsPathTabsTest, AnEmptyClosingStepShowsTheSegmentBeforeIt) {
    // Closing leaves a move-to on the start after the close: the last pair is the empty step.
    const auto polyline = place<VLDPath>({moveTo(0, 0), lineTo(100, 0), lineTo(100, 100), closePath()}, 4);
    // The elements are a move-to, two line-tos, the close at index 3 and the move-to at index 4.
    // The picked vertex 4 ends a step from the start to itself, so the tab shows segment 3, the
    // closing one, and leaves the empty step out of the count.
    ASSERT_EQ(polyline->bezPath()->elementCount(), 5);
    EXPECT_EQ(pathTab().fields().number->stringValue(), "3");
    EXPECT_EQ(pathTab().fields().count->doubleValue(), static_cast<double>(polyline->numSegments() - 1));
}

TEST_F(GDetailsPathTabsTest, SegmentNumbersWrapAndOnlyAChangeIsUndoable) {
    const auto polyline = place<VLDPath>({moveTo(0, 0), lineTo(100, 0), lineTo(100, 50), lineTo(0, 50)}, 2);
    // Four vertices make three segments, and a segment's number is the index of its end vertex.
    // Going below 1 wraps to the last, so 0 picks 3; going past the end wraps to the first, so 4
    // picks 1.
    step([&] { pathTab().pSegNumTextFieldAction(0); });
    EXPECT_EQ(polyline->lastTickledVertex(), 3);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Selected Segment"));
    step([&] { pathTab().pSegNumTextFieldAction(4); });
    EXPECT_EQ(polyline->lastTickledVertex(), 1);
    // The undos walk back through 1, 3 and 2, the vertex the graphic was placed with. After that
    // the stack is empty.
    undo().undo();
    EXPECT_EQ(polyline->lastTickledVertex(), 3);
    undo().undo();
    EXPECT_EQ(polyline->lastTickledVertex(), 2);
    EXPECT_FALSE(undo().canUndo());
    // Segment 2 is already the picked one, so typing its number registers nothing.
    step([&] { pathTab().pSegNumTextFieldAction(2); });
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GDetailsPathTabsTest, TypedLengthsKeepAMinimumAndSkipCurvesAndCloses) {
    const auto polyline = place<VLDPath>({moveTo(0, 0), lineTo(100, 0), lineTo(100, 50)});
    // A length of zero would lose the segment's direction, so it is raised to the minimum. Only
    // the segment's end moves, along the segment; vertex 2 stays at (100, 50), so the next segment
    // changes its shape.
    step([&] { pathTab().pSegLengthTextFieldAction(typed("0")); });
    expectPoint(vertex(*polyline, 1), minimumLength(), 0);
    expectPoint(vertex(*polyline, 2), 100, 50);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Segment Length"));
    undo().undo();
    expectPoint(vertex(*polyline, 1), 100, 0);

    // A segment ending in a curve changes nothing and is not shown again.
    const auto curved = place<VLDPath>(
        {moveTo(0, 0), lineTo(100, 0), {PathElement::curveTo, {{120, 0}, {140, 20}, {150, 50}}}}, 2);
    // Read after place(), whose own reload may have raised the count.
    const int before = faceCalls;
    step([&] { pathTab().pSegLengthTextFieldAction(typed("30")); });
    expectPoint(vertex(*curved, 2), 150, 50);
    // The edit stops before any reload: the curve's end, the face count and the undo stack all
    // stay as they were.
    EXPECT_EQ(faceCalls, before);
    EXPECT_FALSE(undo().canUndo());

    // A segment of no length grows to the right.
    const auto empty = place<VLDPath>({moveTo(10, 10), lineTo(10, 10), lineTo(50, 50)}, 1);
    step([&] { pathTab().pSegLengthTextFieldAction(typed("25")); });
    // With both ends at (10, 10) there is no direction to follow, so the length is laid along
    // positive x: 10 + 25 = 35, with y unchanged.
    expectPoint(vertex(*empty, 1), 35, 10);
}

TEST_F(GDetailsPathTabsTest, ASubpathStartTakesItsClosingEndAndTheNextMoveAlong) {
    const auto polyline = place<VLDPath>({moveTo(0, 0), lineTo(100, 0), lineTo(100, 100), lineTo(0, 0),
                                          closePath(), moveTo(0, 0), lineTo(50, 50)},
                                         1);
    // Vertex 0 starts the subpath, vertex 3 is the line that returns to it, and vertex 5 is the
    // move-to after the close, all at (0, 0). They move together to x = 10. If vertex 3 stayed
    // behind, the close would draw an extra piece from (0, 0) to (10, 0). Vertex 6 only ends the
    // next line and does not move.
    step([&] { pathTab().pSegXStartTextFieldAction(typed("10")); });
    expectPoint(vertex(*polyline, 0), 10, 0);
    expectPoint(vertex(*polyline, 3), 10, 0);
    expectPoint(vertex(*polyline, 5), 10, 0);
    expectPoint(vertex(*polyline, 6), 50, 50);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Curve Point"));
    // The three vertices were moved by one edit, so one undo brings them all back.
    undo().undo();
    expectPoint(vertex(*polyline, 0), 0, 0);
    expectPoint(vertex(*polyline, 3), 0, 0);
    expectPoint(vertex(*polyline, 5), 0, 0);

    // The shown value again registers nothing and shows the tab again.
    const int before = faceCalls;
    step([&] { pathTab().pSegXStartTextFieldAction(typed("0")); });
    EXPECT_FALSE(undo().canUndo());
    // An unchanged value still reloads the tab, so the field goes back to its formatted text. A
    // segment that ends in a curve is treated differently and causes no reload.
    EXPECT_GT(faceCalls, before);
}

TEST_F(GDetailsPathTabsTest, TheEndOfAClosingSegmentIsTheSubpathStart) {
    // Vertex 3 is the close itself, which has no point of its own. Its segment runs from (100,
    // 100) back to the subpath's start.
    const auto polyline = place<VLDPath>({moveTo(0, 0), lineTo(100, 0), lineTo(100, 100), closePath()}, 3);
    ASSERT_EQ(pathTab().fields().number->stringValue(), "3");
    // Since the segment ends at the start, the typed x is written to vertex 0, which goes from (0,
    // 0) to (20, 0).
    step([&] { pathTab().pSegXEndTextFieldAction(typed("20")); });
    expectPoint(vertex(*polyline, 0), 20, 0);
    // The move-to the close leaves stays on the start.
    expectPoint(vertex(*polyline, 4), 20, 0);
    undo().undo();
    expectPoint(vertex(*polyline, 0), 0, 0);
}

TEST_F(GDetailsPathTabsTest, TypedAnglesTurnTheSegmentAboutItsStart) {
    const auto polyline = place<VLDPath>({moveTo(0, 0), lineTo(100, 0), lineTo(100, 50)});
    // The quarter turn is converted into the number the angle field would show under the current
    // format and layer scale. The test therefore need not assume a unit or a direction for angles.
    const double shown =
        drawer().angleFormat().valueWithAngle(std::numbers::pi / 2, *document->activeLayer()->layerScale());
    step([&] { pathTab().pSegAngleTextFieldAction(VLDFieldEntry::recorded(shown)); });
    // Vertex 1 turns about vertex 0 from (100, 0) to (0, 100). The length of 100 is kept.
    expectPoint(vertex(*polyline, 1), 0, 100);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Segment Angle"));
    undo().undo();
    expectPoint(vertex(*polyline, 1), 100, 0);
}

// ---- The Line tab

TEST_F(GDetailsPathTabsTest, LocksDecideWhichEndMoves) {
    const auto line = place<VLDLine>({moveTo(0, 0), lineTo(100, 0)});
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kLineTab);
    // With the centre locked, the start fields stand for the line's centre, and the label says so
    // after a reload.
    setLock(*line, [](VLDMutableLock& lock) { lock.setCenterLock(true); });
    drawer().reloadTab();
    EXPECT_EQ(lineTab().fields().startLabel, localizedAppString("Center"));
    step([&] { lineTab().lineXStartTextFieldAction(typed("200")); });
    // The centre goes from x = 50 to the typed 200. Both ends take that shift of 150, to 150 and
    // 250, so length and angle are kept.
    expectPoint(vertex(*line, 0), 150, 0);
    expectPoint(vertex(*line, 1), 250, 0);
    undo().undo();
    expectPoint(vertex(*line, 0), 0, 0);

    // Flags persist from one setLock() to the next, so the centre lock has to be cleared as the
    // angle lock is set.
    setLock(*line, [](VLDMutableLock& lock) {
        lock.setCenterLock(false);
        lock.setAngleLock(true);
    });
    step([&] { lineTab().lineYStartTextFieldAction(typed("30")); });
    // Moving only the start would tilt the line, so the angle lock carries the end along: both go
    // from y = 0 to y = 30.
    expectPoint(vertex(*line, 0), 0, 30);
    expectPoint(vertex(*line, 1), 100, 30);

    setLock(*line, [](VLDMutableLock& lock) {
        lock.setAngleLock(false);
        lock.setLengthLock(true);
    });
    drawer().reloadTab();
    EXPECT_EQ(lineTab().fields().length->textColor(), VLDGDetailsLineTab::lockHeldColor());
    step([&] { lineTab().lineXEndTextFieldAction(typed("150")); });
    // The end moves from 100 to 150, and the length lock pulls the start from 0 to 50 to keep the
    // length at 100. The y of 30 is left over from the angle lock step above, which was not
    // undone.
    expectPoint(vertex(*line, 0), 50, 30);
    expectPoint(vertex(*line, 1), 150, 30);

    // Without a lock only the typed end moves.
    setLock(*line, [](VLDMutableLock& lock) { lock.setLengthLock(false); });
    step([&] { lineTab().lineXEndTextFieldAction(typed("170")); });
    // The start stays at 50 while the end goes to 170, so the length grows from 100 to 120.
    expectPoint(vertex(*line, 0), 50, 30);
    expectPoint(vertex(*line, 1), 170, 30);
}

TEST_F(GDetailsPathTabsTest, GuidesTakeOnlyTheirOwnCoordinate) {
    const auto horizontal = place<VLDHorizontalGuide>({moveTo(0, 40), lineTo(500, 40)});
    // A horizontal guide is placed by its y alone. Its x and its length have no meaning, so they
    // show dashes.
    EXPECT_EQ(lineTab().fields().xStart->stringValue(), "---");
    EXPECT_EQ(lineTab().fields().length->stringValue(), "---");
    EXPECT_EQ(lineTab().fields().length->textColor(), pathTabValueColor(true));
    // A value typed into a field that shows dashes is ignored. The y typed next moves both ends,
    // so the guide stays level.
    step([&] { lineTab().lineXStartTextFieldAction(typed("90")); });
    expectPoint(vertex(*horizontal, 0), 0, 40);
    step([&] { lineTab().lineYStartTextFieldAction(typed("60")); });
    expectPoint(vertex(*horizontal, 0), 0, 60);
    expectPoint(vertex(*horizontal, 1), 500, 60);

    const auto vertical = place<VLDVerticalGuide>({moveTo(40, 0), lineTo(40, 500)});
    EXPECT_EQ(lineTab().fields().yStart->stringValue(), "---");
    step([&] { lineTab().lineYStartTextFieldAction(typed("90")); });
    expectPoint(vertex(*vertical, 0), 40, 0);
    // The mirrored case: x is the coordinate a vertical guide takes. Checking the far end shows
    // that it moves along with the start.
    step([&] { lineTab().lineXStartTextFieldAction(typed("70")); });
    expectPoint(vertex(*vertical, 1), 70, 500);

    const auto plain = place<VLDGuideLine>({moveTo(0, 0), lineTo(100, 100)});
    undo().removeAllActions();
    // A guide that is neither horizontal nor vertical takes none of these values. The four entries
    // share one undo group, so a single canUndo() check covers them all.
    step([&] {
        lineTab().lineXEndTextFieldAction(typed("10"));
        lineTab().lineYEndTextFieldAction(typed("10"));
        lineTab().lineLengthTextFieldAction(typed("10"));
        lineTab().lineAngleTextFieldAction(typed("10"));
    });
    expectPoint(vertex(*plain, 1), 100, 100);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GDetailsPathTabsTest, DeltaFollowsTheAxisAndUndoesExactly) {
    VLDLayer& layer = *document->activeLayer();
    const Ref<VLDScale> scale = layer.layerScale()->copy();
    // The x axis is turned to grow leftwards and the origin is put off whole numbers. A delta must
    // follow the axis direction, and its undo must not depend on converting through that origin.
    scale->setPlusToRight(false);
    scale->setOrigin({37.25, 11.5});
    layer.setVLDScale(scale);
    const auto line = place<VLDLine>({moveTo(100, 20), lineTo(130, 60)});
    // The first name is the form to show and the second the one it replaces. In the delta form the
    // length field holds the horizontal distance between the ends, as its new label says.
    step([&] {
        lineTab().swapNewLineReport(
            *VLDGDetailsLineTab::nameFromLineReport(VLDGDetailsLineTab::kDelta, true),
            *VLDGDetailsLineTab::nameFromLineReport(VLDGDetailsLineTab::kPolar, true));
    });
    EXPECT_EQ(lineTab().fields().lengthLabel, localizedAppString("Delta X"));
    step([&] { lineTab().lineLengthTextFieldAction(typed("10")); });
    // A delta of +10 on an axis that grows leftwards puts the end 10 to the left of the start: 100
    // - 10 = 90. Its y stays at 60.
    expectPoint(vertex(*line, 1), 90, 60);
    undo().undo();
    // Compared exactly and not within a tolerance: undo has to bring back the very coordinates,
    // with no rounding from the scale.
    EXPECT_EQ(vertex(*line, 1).x, 130);
    EXPECT_EQ(vertex(*line, 1).y, 60);
}

TEST_F(GDetailsPathTabsTest, PolarLengthAboutTheCentreHasNoMinimum) {
    const auto line = place<VLDLine>({moveTo(0, 0), lineTo(100, 0)});
    setLock(*line, [](VLDMutableLock& lock) { lock.setCenterLock(true); });
    step([&] { lineTab().lineLengthTextFieldAction(typed("0")); });
    // About a locked centre both ends move, and a zero length is accepted: they meet at (50, 0).
    expectPoint(vertex(*line, 0), 50, 0);
    expectPoint(vertex(*line, 1), 50, 0);
    undo().undo();
    setLock(*line, [](VLDMutableLock& lock) { lock.setCenterLock(false); });
    // Measured from the start, the same zero is raised to the minimum length, as on the Path tab.
    // The start stays where it is.
    step([&] { lineTab().lineLengthTextFieldAction(typed("0")); });
    expectPoint(vertex(*line, 0), 0, 0);
    expectPoint(vertex(*line, 1), minimumLength(), 0);
}

TEST_F(GDetailsPathTabsTest, TheReportFormIsSharedRememberedAndUndoable) {
    place<VLDLine>({moveTo(0, 0), lineTo(100, 0)});
    const std::string delta = *VLDGDetailsLineTab::nameFromLineReport(VLDGDetailsLineTab::kDelta, true);
    step([&] { lineTab().lineReportPopupAction(delta); });
    EXPECT_EQ(VLDGDetailsLineTab::lineReport(), VLDGDetailsLineTab::kDelta);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Line Report"));
    // The chosen form is written to the application's state under this key, as text.
    EXPECT_EQ(app.appStateObjectForKey("LineReport").stringValue(), "Delta");
    // A new launch reads it back.
    VLDGDetailsLineTab::forgetLineReport();
    // The remembered form was just dropped, so this call has to fetch it from the application's
    // state again.
    EXPECT_EQ(VLDGDetailsLineTab::lineReport(), VLDGDetailsLineTab::kDelta);
    undo().undo();
    // Undo resets the shared form and also reloads the tab, so the label returns from "Delta X" to
    // "Length".
    EXPECT_EQ(VLDGDetailsLineTab::lineReport(), VLDGDetailsLineTab::kPolar);
    EXPECT_EQ(lineTab().fields().lengthLabel, localizedAppString("Length"));
}

TEST_F(GDetailsPathTabsTest, SwappingEndsNeedsAStraightSecondElement) {
    const auto line = place<VLDLine>({moveTo(0, 0), lineTo(100, 0)});
    step([&] { lineTab().lineSwapEndsButtonAction(); });
    expectPoint(vertex(*line, 0), 100, 0);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Swap Ends"));
    undo().undo();
    expectPoint(vertex(*line, 0), 0, 0);
    undo().removeAllActions();
    // The second element is a curve here, so exchanging the two end points would not simply
    // reverse the line. The button leaves the path alone and registers nothing.
    const auto curved = place<VLDLine>({moveTo(0, 0), {PathElement::curveTo, {{10, 0}, {20, 10}, {30, 30}}}});
    step([&] { lineTab().lineSwapEndsButtonAction(); });
    expectPoint(vertex(*curved, 0), 0, 0);
    EXPECT_FALSE(undo().canUndo());
}

} // namespace
