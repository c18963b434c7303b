/*
 * Checks how a path graphic numbers its knobs, finds them under a point, and moves its points when
 * they are dragged, snapped, undone, highlighted or drawn. With n elements, element i has its
 * vertex at knob 9 + i, its first control at 9 + n + i and its second at 9 + 2n + i, so a knob
 * number means something only together with the current path. The n includes closes and the extra
 * move after a final close. One graphic and one fake document are shared within a test, and the
 * document's grid settings decide whether a drag snaps.
 */
#include "shapes/PathElementText.h"
#include "shapes/VLDBezier.h"

#include "attributes/HandleThemeScope.h"
#include "attributes/HandleThemeSizeHooks.h"
#include "attributes/PathCapturingContext.h"
#include "model/GraphicFakes.h"

#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using platform::Color;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::uint64_t kShift = platform::kShiftKeyFlag;
constexpr std::uint64_t kControl = platform::kControlKeyFlag;
constexpr std::uint64_t kCommand = platform::kCommandKeyFlag;

// A path graphic in a document whose window has handles 2 wide on each side of their point (hit squares
// reach 3 from it).
class PathKnobsTest : public ::testing::Test {
protected:
    // The body runs after both members below have been built, so the document already exists when
    // its address is passed.
    PathKnobsTest() { graphic->setGraphicDocument(&doc); }

    // Tests call this many times on the same graphic, so the bounds are dropped each time and no
    // case works with those of the path before it.
    void setPath(const std::string& text) {
        graphic->setBezPath(pathFromText(text));
        graphic->invalidateBounds();
    }
    std::string elements() const { return elementText(*graphic->bezPath()); }

    // Declared before the graphic because members are destroyed in reverse order: the document is
    // still there when the graphic's reference is released.
    FakeDocument doc;
    Ref<VLDBezier> graphic = platform::make<VLDBezier>();
};

} // namespace

// In the three-element path of two curves, the control at (30,0) is knob 9 + 3 + 2 = 14 and the
// vertex below it is 9 + 1 = 10. Knob search prefers the control there, while node search sees
// vertices alone. Zero means that nothing was hit.
TEST_F(PathKnobsTest, KnobsAreCountedAndFoundByElement) {
    struct Case {
        const char* name;
        std::string path;
        // Counts the knobs a user can grab, not the numbers in use. A closing line that ends on
        // the start shares its knob, and closes and the move trailing them add none, while a curve
        // adds two controls.
        std::int64_t knobs;
        Point at;
        std::int64_t knob;
        std::int64_t node;
    };
    const std::string triangle = "M 0,0 L 100,0 L 100,100 L 0,0 Z";
    const std::string curves = "M 0,0 C 10,0 20,0 30,0 C 30,0 50,0 60,0";
    const std::string twoSubpaths = "M 0,0 L 10,0 L 10,10 Z M 50,50 L 60,50";
    const Case cases[] = {
        {"closed triangle: the closing line's vertex is the move's", triangle, 3, {0, 0}, 9, 9},
        {"closed triangle, within the hit square", triangle, 3, {2, -2}, 9, 9},
        {"closed triangle, third vertex", triangle, 3, {100, 100}, 11, 11},
        {"closed triangle, nowhere", triangle, 3, {50, 50}, 0, 0},
        {"square closed by its close alone", "M 0,0 L 100,0 L 100,100 L 0,100 Z", 4, {0, 100}, 12, 12},
        {"a curve end under the next curve's first control answers that control", curves, 7, {30, 0}, 14, 10},
        {"first control", curves, 7, {10, 0}, 13, 0},
        {"second control", curves, 7, {50, 0}, 17, 0},
        {"a curve's vertex", curves, 7, {60, 0}, 11, 11},
        {"a second subpath's move has a knob", twoSubpaths, 5, {50, 50}, 13, 13},
    };
    for (const Case& test : cases) {
        setPath(test.path);
        EXPECT_EQ(graphic->nKnobs(), test.knobs) << test.name;
        EXPECT_EQ(graphic->knobUnderPoint(test.at), test.knob) << test.name;
        EXPECT_EQ(graphic->nodeUnderPoint(test.at), test.node) << test.name;
        // The largest number is the second control of the last element, 9 + 2n + (n - 1) = 3n + 8.
        // The triangle has six elements, counting the close and its trailing move, which gives 26.
        EXPECT_EQ(graphic->maxKnobIndex(), 3 * graphic->bezPath()->elementCount() + 8) << test.name;
        EXPECT_EQ(graphic->knobMask(), 0u) << test.name;
    }
}

TEST_F(PathKnobsTest, KnobPointsAndTickledVertices) {
    setPath("M 0,0 L 10,0 C 12,3 18,3 20,0");
    EXPECT_EQ(pointText(graphic->pointForKnob(10)), "10,0");
    EXPECT_EQ(pointText(graphic->pointForKnob(9 + 3 + 2)), "12,3");
    EXPECT_EQ(pointText(graphic->pointForKnob(9 + 6 + 2)), "18,3");
    EXPECT_EQ(pointText(graphic->pointForKnob(9 + 3 + 1)), "0,0"); // a line has no control point
    // With three elements the numbers end at 17. A knob beyond that answers with the origin, and
    // so does a control of an element that has none, so the point alone does not tell whether the
    // knob exists.
    EXPECT_EQ(pointText(graphic->pointForKnob(99)), "0,0");
    // The remembered vertex is the element index, 2 here, although the knob stands for that
    // element's second control.
    graphic->tickleVertexWithknob(9 + 6 + 2);
    EXPECT_EQ(graphic->lastTickledVertex(), 2);
}

// Without modifiers just the grabbed point moves. Command ties a curve's vertex to that curve's
// own controls, Control ties a vertex to the controls next to it on both sides, and Shift turns
// the vertex about its neighbour. For Shift, (200,50) is dragged to (200,10), which lies
// 100.498756 from (100,0); that distance is kept and the direction levelled, which gives x =
// 200.498756.
TEST_F(PathKnobsTest, DraggingAKnobMovesWhatItsModifiersSay) {
    struct Case {
        const char* name;
        std::string path;
        std::int64_t knob;
        Point vector;
        std::uint64_t flags;
        std::string expected;
        // The element index that is remembered after the drag. It is set even when the drag moves
        // nothing, as with a control knob on a line or the knob of a close.
        std::int64_t tickled;
    };
    const std::string curve = "M 0,0 C 10,0 20,0 30,0";
    const std::string twoCurves = "M 0,0 C 10,0 20,0 30,0 C 40,0 50,0 60,0";
    const Case cases[] = {
        {"a control knob on a line changes nothing",
         "M 0,0 L 10,0 L 20,0",
         9 + 3 + 1,
         {5, 5},
         0,
         "M 0,0 L 10,0 L 20,0",
         1},
        {"control 1", curve, 9 + 2 + 1, {0, 10}, 0, "M 0,0 C 10,10 20,0 30,0", 1},
        {"control 2", curve, 9 + 4 + 1, {0, 10}, 0, "M 0,0 C 10,0 20,10 30,0", 1},
        {"Command drags the end with control 2",
         curve,
         9 + 4 + 1,
         {0, 10},
         kCommand,
         "M 0,0 C 10,0 20,10 30,10",
         1},
        {"a curve vertex alone", twoCurves, 10, {0, 10}, 0, "M 0,0 C 10,0 20,0 30,10 C 40,0 50,0 60,0", 1},
        {"Command moves a curve vertex with both its controls",
         twoCurves,
         10,
         {0, 10},
         kCommand,
         "M 0,0 C 10,10 20,10 30,10 C 40,0 50,0 60,0",
         1},
        {"Control moves the controls on either side of a curve vertex",
         twoCurves,
         10,
         {0, 10},
         kControl,
         "M 0,0 C 10,0 20,10 30,10 C 40,10 50,0 60,0",
         1},
        {"a line vertex", "M 0,0 L 10,0 L 20,0", 10, {0, 5}, 0, "M 0,0 L 10,5 L 20,0", 1},
        {"Control moves the next curve's first control with a line vertex",
         "M 0,0 L 10,0 C 15,0 25,0 30,0",
         10,
         {0, 5},
         kControl,
         "M 0,0 L 10,5 C 15,5 25,0 30,0",
         1},
        {"Shift turns the first vertex about the second",
         "M 0,0 L 100,0 L 200,50",
         9,
         {0, 10},
         kShift,
         "M -0.498756,0 L 100,0 L 200,50",
         0},
        {"Shift turns another vertex about the one before it",
         "M 0,0 L 100,0 L 200,50",
         11,
         {0, -40},
         kShift,
         "M 0,0 L 100,0 L 200.498756,0",
         2},
        {"a close moves nothing", "M 0,0 L 10,0 L 10,10 Z", 12, {5, 5}, 0, "M 0,0 L 10,0 L 10,10 Z M 0,0", 3},
    };
    for (const Case& test : cases) {
        setPath(test.path);
        // The call may write the vector back, so it gets a copy and the table stays constant.
        Point vector = test.vector;
        EXPECT_EQ(graphic->resizeByMovingKnob(test.knob, &vector, test.flags), test.knob) << test.name;
        EXPECT_EQ(elements(), test.expected) << test.name;
        EXPECT_EQ(graphic->lastTickledVertex(), test.tickled) << test.name;
    }
}

// The start of this subpath is stored three times: in the first move, in the last line and in the
// move after the close. A drag has to shift all three, or the outline would open.
TEST_F(PathKnobsTest, TheStartOfAClosedSubpathDragsItsClosingVertex) {
    setPath("M 0,0 L 100,0 L 100,100 L 0,0 Z");
    // Two steps, together farther than the half handle: each compares with the point before it.
    for (int step = 0; step < 2; ++step) {
        Point vector{1.5, 1.5};
        graphic->resizeByMovingKnob(9, &vector, 0);
    }
    EXPECT_EQ(elements(), "M 3,3 L 100,0 L 100,100 L 3,3 Z M 3,3");

    // A closing vertex that does not lie on the start stays where it is; the move after the close follows.
    setPath("M 0,0 L 100,0 L 100,100 L 10,0 Z");
    Point vector{5, 5};
    graphic->resizeByMovingKnob(9, &vector, 0);
    EXPECT_EQ(elements(), "M 5,5 L 100,0 L 100,100 L 10,0 Z M 5,5");

    // movePointAtIndex of a close moves its subpath's start.
    setPath("M 0,0 L 100,0 L 100,100 L 0,0 Z");
    graphic->movePointAtIndex(4, Point{1, 1});
    EXPECT_EQ(elements(), "M 1,1 L 100,0 L 100,100 L 1,1 Z M 1,1");
}

// The vertex at (10,0) is dragged by (3,4) to (13,4), and the grid of 10 takes it back to (10,0).
// The path does not change, and the vector is rewritten to the movement that really took place,
// (0,0).
TEST_F(PathKnobsTest, VertexMovesSnapAboutTheirNeighbours) {
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    setPath("M 0,0 L 10,0 L 20,0");
    Point vector{3, 4};
    graphic->resizeByMovingKnob(10, &vector, 0);
    EXPECT_EQ(elements(), "M 0,0 L 10,0 L 20,0");
    EXPECT_EQ(pointText(vector), "0,0");
    ASSERT_EQ(doc.grid.requests.size(), 1u);
    EXPECT_EQ(doc.grid.requests.back(), kSnapRequestOrient);
    // The point to line up with is the vertex before the dragged one. The first vertex has none
    // before it, so the second is used further down.
    EXPECT_EQ(pointText(graphic->referenceOrientSnap()), "0,0");

    // The first vertex lines up with the second.
    vector = {7, 6};
    graphic->resizeByMovingKnob(9, &vector, 0);
    EXPECT_EQ(elements(), "M 10,10 L 10,0 L 20,0");
    EXPECT_EQ(pointText(graphic->referenceOrientSnap()), "10,0");

    // With Shift and snapping to ends the constrained point snaps along the constraint line.
    doc.grid.ends = true;
    setPath("M 0,0 L 100,0 L 200,50");
    vector = {0, -40};
    graphic->resizeByMovingKnob(11, &vector, kShift);
    ASSERT_EQ(doc.grid.constraintSegments.size(), 1u);
    const auto [from, to] = doc.grid.constraintSegments.front();
    EXPECT_NEAR(from.y, 0, 1e-9);
    EXPECT_NEAR(to.y, 0, 1e-9);
    EXPECT_EQ(elements(), "M 0,0 L 100,0 L 200,0");
}

// Neither (5,5) nor (13,17) lies on the grid of 10, so a snapped swap, undo or redo would show up
// as other coordinates. The grid also has to be on again after each of them.
TEST_F(PathKnobsTest, SwapPointIsUndoneExactlyWhileSnappingIsOn) {
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    setPath("M 0,0 L 5,5 L 20,0");
    graphic->swapPoint({13, 17}, 1, {5, 5});
    EXPECT_EQ(elements(), "M 0,0 L 13,17 L 20,0");
    EXPECT_TRUE(doc.grid.gridOn);
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(elements(), "M 0,0 L 5,5 L 20,0");
    ASSERT_TRUE(doc.undo->redo());
    EXPECT_EQ(elements(), "M 0,0 L 13,17 L 20,0");
    EXPECT_TRUE(doc.grid.gridOn);
}

// Only the first and last vertex of an open path answer, and only while the graphic is selected.
// The inner vertex at (50,0) and the start of a closed path give no knob.
TEST_F(PathKnobsTest, OpenEndsAreTheVertexKnobsOfASelectedOpenPath) {
    setPath("M 0,0 L 50,0 C 60,10 70,10 80,0");
    EXPECT_EQ(graphic->openEndKnobAtPoint({80, 0}), kNoKnob); // not selected
    graphic->setSelected(true);
    graphic->invalidateBounds();
    EXPECT_EQ(graphic->openEndKnobAtPoint({0, 0}), 9);
    EXPECT_EQ(graphic->openEndKnobAtPoint({80, 0}), 11);
    EXPECT_EQ(graphic->openEndKnobAtPoint({50, 0}), kNoKnob);
    setPath("M 0,0 L 50,0 L 50,50 Z");
    EXPECT_EQ(graphic->openEndKnobAtPoint({0, 0}), kNoKnob);
}

TEST_F(PathKnobsTest, SelectingNodesInARectOffersVerticesThenControls) {
    setPath("M 0,0 L 10,0 C 12,3 18,3 20,0");
    std::vector<VLDNode> nodes;
    // The rectangle covers x from 9 to 29 and y from -1 to 9, so the start at (0,0) stays out. The
    // rest comes in two passes, first the vertices 10 and 11, then the controls 14 and 17.
    graphic->selectNodes(&nodes, platform::makeRect(9, -1, 20, 10));
    std::vector<std::int64_t> knobs;
    for (const VLDNode& node : nodes)
        knobs.push_back(node.knobNode);
    EXPECT_EQ(knobs, (std::vector<std::int64_t>{10, 11, 9 + 3 + 2, 9 + 6 + 2}));
}

TEST_F(PathKnobsTest, HighlightersReplaceTheirElementsAndHideWithTheDocumentsHighlights) {
    // The first value is the element, the others mark its vertex and its controls. The second
    // entry for element 2 replaces the first instead of merging with it, so the vertex mark is
    // gone and two entries remain.
    graphic->addHighlighter({2, true, false, false});
    graphic->addHighlighter({2, false, true, false});
    graphic->addHighlighter({3, true, false, false});
    ASSERT_EQ(VLDBezierHighlights(*graphic).highlightVertices().size(), 2u);
    ASSERT_NE(VLDBezierHighlights(*graphic).highlighterForVertex(2), nullptr);
    EXPECT_TRUE(VLDBezierHighlights(*graphic).highlighterForVertex(2)->hControl1);
    EXPECT_FALSE(VLDBezierHighlights(*graphic).highlighterForVertex(2)->hVertex);
    // Passing true makes the lookup respect the document's highlight setting, so the same call
    // answers null once that is turned off.
    EXPECT_NE(VLDBezierHighlights(*graphic).highlighterForVertex(2, true), nullptr);
    doc.highlights = false;
    EXPECT_EQ(VLDBezierHighlights(*graphic).highlighterForVertex(2, true), nullptr);
    graphic->clearAllHighlighters();
    EXPECT_EQ(VLDBezierHighlights(*graphic).highlighterForVertex(3), nullptr);
}

TEST_F(PathKnobsTest, HandlesDrawControlLinesSubpathLinksAndTheTrackedControl) {
    // Each role gets a colour object of its own, and strokes are sorted by comparing those
    // pointers further down. Strokes in any other colour are skipped.
    const Ref<const Color> bezierHandle = Color::calibratedRGB(1, 0, 0);
    const Ref<const Color> controlHandle = Color::calibratedRGB(0, 1, 0);
    const Ref<const Color> controlLine = Color::calibratedRGB(0, 0, 1);
    HandleThemeScope theme{{kHandleShapeSquare, false, nullptr, [&](int role, bool) {
                                return role == kUIColorBezierHandle    ? bezierHandle
                                       : role == kUIColorControlHandle ? controlHandle
                                       : role == kUIColorControlLine   ? controlLine
                                                                       : Color::black();
                            }}};
    // Installs itself when built and removes itself when destroyed, so the hook does not outlive
    // the test even if an assertion ends it early. Control lines are doubled and other sizes stay
    // at 1.
    struct DoubleControlLines : HandleThemeSizeHooks {
        DoubleControlLines() { installHandleThemeSizeHooks(this); }
        ~DoubleControlLines() override { installHandleThemeSizeHooks(nullptr); }
        double uiSize(int role) override { return role == kUISizeRoleBezierControlLine ? 2.0 : 1.0; }
    } sizes;
    setPath("M 0,0 C 10,0 20,0 30,0 M 50,0 L 60,0");
    graphic->setNoteTrackingKnob(9 + 8 + 1); // control 2 of the curve
    const Ref<PathCapturingContext> context = PathCapturingContext::context();
    graphic->drawHandlesInView(*context);
    std::vector<std::string> strokes;
    for (const PathCapturingContext::Drawn& drawn : context->drawn(PathCapturingContext::Kind::stroke)) {
        const char* role = drawn.color.get() == bezierHandle.get()    ? "link "
                           : drawn.color.get() == controlHandle.get() ? "control "
                           : drawn.color.get() == controlLine.get()   ? "tracking "
                                                                      : nullptr;
        if (role)
            strokes.push_back(role + elementText(*drawn.path) + " w" +
                              std::to_string(drawn.path->lineWidth()));
    }
    // The tracked second control gets its line to the vertex in the tracking colour, while the
    // line between the two controls keeps the control colour. The link joins the end of the first
    // subpath to the start of the second. The base width is 0.8, doubled to 1.6 for control lines
    // only.
    EXPECT_EQ(strokes,
              (std::vector<std::string>{"tracking M 20,0 L 30,0 w1.600000", "control M 10,0 L 20,0 w1.600000",
                                        "link M 30,0 L 50,0 w0.800000"}));
}

// The close counts as a segment, so three drawn lines and a close give four. A curve is reduced to
// the line between its ends, and a lone move has no segment at all.
TEST_F(PathKnobsTest, ChoppingGivesOneStraightLinePerSegment) {
    struct Case {
        const char* name;
        std::string path;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a closed square: four lines",
         "M 0,0 L 10,0 L 10,10 L 0,10 Z",
         {"M 0,0 L 10,0", "M 10,0 L 10,10", "M 10,10 L 0,10", "M 0,10 L 0,0"}},
        {"a curve: its chord", "M 0,0 C 0,10 10,10 10,0", {"M 0,0 L 10,0"}},
        {"a single move: none", "M 5,5", {}},
    };
    for (const Case& test : cases) {
        setPath(test.path);
        std::vector<std::string> lines;
        // The cast is unchecked, so this loop depends on every chopped piece being a path graphic.
        for (const Ref<VLDGraphic>& line : VLDBezierLineForms(*graphic).chopBezToLines())
            lines.push_back(elementText(*static_cast<VLDBezier&>(*line).bezPath()));
        EXPECT_EQ(lines, test.lines) << test.name;
    }
}
