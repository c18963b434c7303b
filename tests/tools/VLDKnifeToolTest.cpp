// The knife and vertex-insert tools driven by scripted mouse events through the drawing view's press: a
// line dragged across path graphics cuts them, or inserts a vertex, in one undo step.

#include "tools/KnifeFixture.h"

#include "tools/VLDKnifeTool.h"

#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Point;
using platform::Ref;

namespace {

// Replays a mouse press, drag and release against a drawing view, then checks what is left in the
// layer, the selection, the undo manager and the fixture's log. A test places its graphics first
// and then calls drag, which runs the whole press before it returns, so results can be read
// straight afterwards. What exists only while the mouse is down, such as the line and the cross
// hair marks, is sampled from port.onRedraw. Those hooks capture test locals by reference, so they
// are cleared before the test ends.
class KnifeToolTest : public KnifeFixture {
public:
    // The two tools run for real in place of the fixture's logging ones.
    KnifeToolTest() { installKnifeTools(true); }

    // Picks the tool, presses at from, moves to the halfway point and then on to the end, all with
    // one set of modifier keys. From (140, 20) to (140, 120) the stops are (140, 70) and (140,
    // 120).
    void drag(int tool, Point from, Point to, platform::ModifierFlags flags = 0) {
        tools.tool = tool;
        // Graphics are set up before this point, so an undo or canUndo after the drag speaks of
        // the drag alone.
        undo().removeAllActions();
        press(from, {(from + to) / 2, to}, flags);
    }

    // Keeps the layer's order and puts a null where a graphic is not a VLDBezier, so indexes still
    // match the layer. The pointers own nothing; fetch the list again after an undo.
    std::vector<VLDBezier*> layerPaths() {
        std::vector<VLDBezier*> paths;
        for (const Ref<VLDGraphic>& graphic : layer().layerGraphics())
            paths.push_back(dynamic_cast<VLDBezier*>(graphic.get()));
        return paths;
    }
};

// Three segments. An upright line at x 60 meets the first at (60, 70), and one at x 140 meets the
// second at (140, 70).
const std::vector<Point> kZigzag = {{20, 100}, {100, 40}, {180, 100}, {260, 40}};
} // namespace

TEST_F(KnifeToolTest, AKnifeDragAcrossASelectedPathCutsItInOneUndoStep) {
    // The Ref keeps the path alive once the cut takes it out of the layer, so its identity can be
    // compared after the undo.
    const Ref<VLDBezier> path = addPath(kZigzag, false, "zig");
    view->selectGraphic(path);
    // Across the second segment only.
    drag(kActionToolKnife, {140, 20}, {140, 120});

    // The zigzag has four elements. Cut at (140, 70), it gives two open paths, with the cut point
    // ending one and starting the other, hence 4 + 2 = 6 elements in total.
    const std::vector<VLDBezier*> pieces = layerPaths();
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_TRUE(pieces[0] && pieces[1]);
    EXPECT_EQ(path->graphicLayer(), nullptr) << "the cut path left the drawing";
    // Each piece is inserted at the path's place, under the ones before it: the tail lies lowest.
    EXPECT_EQ(pieces[0]->bezPath()->elementCount() + pieces[1]->bezPath()->elementCount(), 6);
    EXPECT_EQ(view->selectedGraphics().size(), 2u);
    EXPECT_EQ(undo().undoActionName(), "Knife Cut");
    // A successful cut resets the tool choice; the test of a line that crosses nothing looks for
    // the absence of this entry.
    EXPECT_NE(std::find(log.begin(), log.end(), "resetToolSelection 0"), log.end());
    EXPECT_EQ(view->knife(), nullptr) << "the line is gone after the press";

    undo().undo();
    ASSERT_EQ(layer().layerGraphics().size(), 1u);
    // Undo has to bring back the same object, not an equal copy.
    EXPECT_EQ(layer().layerGraphics()[0].get(), path.get());
    EXPECT_FALSE(undo().canUndo()) << "the cut was one step";
}

TEST_F(KnifeToolTest, ALineCrossingAClosedPathTwiceCutsTheSecondTimeOnThePiece) {
    const Ref<VLDBezier> square = addPath(kKnifeSquare, true, "square");
    // At x 150 the line runs through two opposite edges, leaving a left and a right half, each 50
    // wide.
    drag(kActionToolKnife, {150, 50}, {150, 250});

    // The first cut opens the square into one open path; the second mark moves onto it and halves it.
    const std::vector<VLDBezier*> pieces = layerPaths();
    ASSERT_EQ(pieces.size(), 2u);
    for (VLDBezier* piece : pieces) {
        ASSERT_NE(piece, nullptr);
        // A close element left in a piece would draw an extra edge along the cut.
        for (int i = 0; i < piece->bezPath()->elementCount(); ++i)
            EXPECT_NE(piece->bezPath()->elementAt(i), platform::PathElement::closePath);
        const platform::Rect bounds = piece->bezPath()->bounds();
        EXPECT_NEAR(platform::width(bounds), 50, 1e-6) << "each piece is half the square";
    }
    EXPECT_EQ(undo().undoActionName(), "Knife Cut");
    undo().undo();
    ASSERT_EQ(layer().layerGraphics().size(), 1u);
    EXPECT_EQ(layer().layerGraphics()[0].get(), square.get());
}

TEST_F(KnifeToolTest, AnInsertDragAddsAVertexAtEachCrossing) {
    const Ref<VLDBezier> path = addPath(kZigzag, false, "zig");
    const Ref<VLDBezier> other = addPath({{20, 200}, {260, 200}}, false, "line");
    // One line meets both graphics, the zigzag at (60, 70) and the level line at (60, 200). Both
    // crossings lie on the first segment, so the new vertex becomes element 1 and the old one
    // moves up to 2.
    drag(kActionToolInsertVertex, {60, 20}, {60, 220});

    const std::vector<VLDBezier*> paths = layerPaths();
    ASSERT_EQ(paths.size(), 2u);
    ASSERT_TRUE(paths[0] && paths[1]);
    EXPECT_EQ(paths[0]->bezPath()->elementCount(), 5) << "the zigzag took a vertex on its first segment";
    EXPECT_EQ(paths[0]->bezPath()->elementEndPoint(1), (Point{60, 70}));
    EXPECT_EQ(paths[1]->bezPath()->elementCount(), 3);
    EXPECT_EQ(paths[1]->bezPath()->elementEndPoint(1), (Point{60, 200}));
    EXPECT_EQ(undo().undoActionName(), "Insert Vertex");
    // A single undo has to cover the insertions in both graphics.
    undo().undo();
    EXPECT_EQ(layerPaths()[0], path.get());
    EXPECT_EQ(layerPaths()[1], other.get());
}

TEST_F(KnifeToolTest, ADragThatCrossesNothingChangesNothingAndKeepsTheTool) {
    struct Case {
        const char* name;
        int tool;
        platform::ModifierFlags flags;
    };
    const Case cases[] = {
        {"knife", kActionToolKnife, 0},
        {"insert", kActionToolInsertVertex, 0},
        {"knife with Shift", kActionToolKnife, platform::kShiftKeyFlag},
    };
    // One path serves all the cases, which works because no case may change it.
    const Ref<VLDBezier> path = addPath(kZigzag, false, "zig");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows across cases, so a reset entry from an earlier one would be blamed on this
        // one.
        log.clear();
        // The zigzag ends at x 260, so a line that starts at x 300 passes it by.
        drag(c.tool, {300, 150}, {380, 250}, c.flags);
        ASSERT_EQ(layer().layerGraphics().size(), 1u);
        EXPECT_EQ(layer().layerGraphics()[0].get(), path.get());
        EXPECT_FALSE(undo().canUndo());
        EXPECT_EQ(std::find(log.begin(), log.end(), "resetToolSelection 0"), log.end());
        EXPECT_EQ(view->knife(), nullptr);
        EXPECT_EQ(view->insertPicker(), nullptr);
    }
}

TEST_F(KnifeToolTest, TheLineShowsWhileTheMouseIsDownAndAWindowClosingMidDragCutsNothing) {
    addPath(kZigzag, false, "zig");
    tools.tool = kActionToolKnife;
    // Gets one entry per redraw, true while the view holds a knife line.
    std::vector<bool> shown;
    port.onRedraw = [&] { shown.push_back(view->knife() != nullptr); };
    // A drag across the path, then the script ends before the release, as a closing window ends it.
    events.post(mouse(platform::EventType::leftMouseDragged, {140, 120}, 0.1));
    events.post(mouse(platform::EventType::leftMouseDragged, {140, 121}, 0.2));
    // The view is called directly here, so the test opens and closes the undo group around the
    // press itself.
    undo().beginUndoGrouping();
    // Both drags are queued beforehand because mouseDown takes the rest of the press from the
    // queue before it returns.
    view->mouseDown(mouse(platform::EventType::leftMouseDown, {140, 20}, 0));
    undo().endUndoGrouping();
    port.onRedraw = nullptr;

    EXPECT_NE(std::find(shown.begin(), shown.end(), true), shown.end());
    EXPECT_EQ(layer().layerGraphics().size(), 1u);
    EXPECT_EQ(view->knife(), nullptr);
}

TEST_F(KnifeToolTest, AGraphicOnAnotherLayerIsCutOnItsOwnLayerAndTheActiveLayerComesBack) {
    VLDLayer* active = &layer();
    const Ref<VLDLayer> back = namedLayer("Back", VLDLayer::kLayerStateOn);
    // addPath would put the path on the active layer, so this one is built by hand for the back
    // layer.
    Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->appendPoints(kZigzag);
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(outline);
    back->addGraphic(path);
    document->setLayers({back, Ref<VLDLayer>::retaining(active)});
    document->setActiveLayer(active);
    view->queueUpdateOnScreenGraphics();
    // Graphics of other layers are tested while they are selected.
    view->selectGraphic(path);

    drag(kActionToolKnife, {140, 20}, {140, 120});
    EXPECT_EQ(back->layerGraphics().size(), 2u) << "the pieces stay on the path's layer";
    EXPECT_TRUE(active->layerGraphics().empty());
    EXPECT_EQ(document->activeLayer(), active);
    EXPECT_EQ(undo().undoActionName(), "Knife Cut");

    undo().undo();
    ASSERT_EQ(back->layerGraphics().size(), 1u);
    EXPECT_EQ(back->layerGraphics()[0].get(), path.get());
    // Neither the cut nor its undo may leave the back layer active.
    EXPECT_EQ(document->activeLayer(), active);
}

TEST_F(KnifeToolTest, AKnifeDragAcrossAGroupCutsTheMemberInsideACopyOfTheGroup) {
    const auto pathOf = [](const std::vector<Point>& points, const std::string& name) {
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints(points);
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        path->setBezPath(outline);
        path->setNameGraphic(name);
        return path;
    };
    const Ref<VLDBezier> zig = pathOf(kZigzag, "zig");
    // Lies at y 200, beyond the knife's end at y 120, so it has to come through uncut.
    const Ref<VLDBezier> line = pathOf({{20, 200}, {260, 200}}, "line");
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({zig, line});
    document->addGraphic(group);
    view->queueUpdateOnScreenGraphics();
    // Across the zigzag's second segment only.
    drag(kActionToolKnife, {140, 20}, {140, 120});

    ASSERT_EQ(layer().layerGraphics().size(), 1u);
    // Borrowed from the layer, so it must not be used once the undo has put the old group back.
    const VLDGroup* cut = layer().layerGraphics()[0]->asGroup();
    ASSERT_NE(cut, nullptr);
    EXPECT_NE(cut, group.get()) << "a copy of the group takes its place";
    ASSERT_EQ(cut->groupArray().size(), 3u) << "the zigzag's two pieces, then the line";
    EXPECT_EQ(cut->groupArray()[2]->nameGraphic(), std::optional<std::string>("line"));
    EXPECT_EQ(group->groupArray().size(), 2u) << "the group itself is not changed";
    EXPECT_EQ(undo().undoActionName(), "Knife Cut");
    undo().undo();
    ASSERT_EQ(layer().layerGraphics().size(), 1u);
    EXPECT_EQ(layer().layerGraphics()[0].get(), group.get());
}

TEST_F(KnifeToolTest, WithACursorModeTheCrossHairsMarkAtMostSevenCutPoints) {
    // Nine upright strokes, all crossed by one level knife line.
    for (int i = 0; i < 9; ++i)
        addPath({{40.0 + 20 * i, 40}, {40.0 + 20 * i, 160}}, false, "stroke" + std::to_string(i));
    view->crossHairs().setCursorMode(1);
    // Holds the highest count over all redraws, since the marks are gone by the time drag returns.
    std::size_t mostMarked = 0;
    bool primaryFollowed = false;
    port.onRedraw = [&] {
        std::size_t marked = 0;
        // Slot 0 is the primary cursor, which follows the mouse; the cut marks take the slots from
        // 1 up.
        for (std::size_t slot = 1; slot < VLDDocumentView::kCursorSlots; ++slot)
            marked += view->crossHairs().showingCursor(slot) ? 1 : 0;
        mostMarked = std::max(mostMarked, marked);
        primaryFollowed = primaryFollowed || (view->crossHairs().showingCursor(0) &&
                                              view->crossHairs().cursorPoint(0) == Point{230, 100});
    };
    // The strokes stand at x 40 to 200 in steps of 20. At the halfway stop, x 125, the line has
    // crossed five of them and at the end all nine, so the limit of seven comes into play only at
    // the second stop.
    drag(kActionToolKnife, {20, 100}, {230, 100}, platform::kOptionKeyFlag);
    port.onRedraw = nullptr;
    EXPECT_EQ(mostMarked, 7u);
    EXPECT_TRUE(primaryFollowed);
    for (std::size_t slot = 1; slot < VLDDocumentView::kCursorSlots; ++slot)
        EXPECT_FALSE(view->crossHairs().showingCursor(slot)) << "the marks go with the release";
}

TEST_F(KnifeToolTest, CutPointsMoveOntoACrossingOfTheCutGraphicsUnlessCommandIsHeld) {
    // Two strokes crossing at (100, 100); the knife passes one unit below the crossing.
    addPath({{60, 60}, {140, 140}}, false, "falling");
    addPath({{60, 140}, {140, 60}}, false, "rising");
    view->crossHairs().setCursorMode(1);
    struct Case {
        platform::ModifierFlags flags;
        std::vector<Point> marks;
    };
    // At y 101 the knife meets the rising stroke at x 99 and the falling one at x 101. Without
    // Command both marks move onto the crossing; with it they stay where the knife met the
    // strokes.
    const Case cases[] = {
        {platform::kOptionKeyFlag, {{100, 100}, {100, 100}}},
        {platform::kOptionKeyFlag | platform::kCommandKeyFlag, {{99, 101}, {101, 101}}},
    };
    for (const Case& test : cases) {
        std::vector<Point> lastMarks;
        port.onRedraw = [&] {
            // Redraws with only one mark are skipped, and the last one showing both wins.
            if (view->crossHairs().showingCursor(1) && view->crossHairs().showingCursor(2))
                lastMarks = {view->crossHairs().cursorPoint(1), view->crossHairs().cursorPoint(2)};
        };
        drag(kActionToolKnife, {20, 101}, {180, 101}, test.flags);
        port.onRedraw = nullptr;
        ASSERT_EQ(lastMarks.size(), 2u) << test.flags;
        // Which mark takes which slot does not matter here, so both are put in order of x to match
        // the table.
        std::ranges::sort(lastMarks, [](Point a, Point b) { return a.x < b.x; });
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(lastMarks[i].x, test.marks[i].x, 1e-6) << test.flags << " mark " << i;
            EXPECT_NEAR(lastMarks[i].y, test.marks[i].y, 1e-6) << test.flags << " mark " << i;
        }
        // The drag has cut both strokes; putting them back gives the next case the same drawing.
        undo().undo();
    }
}
