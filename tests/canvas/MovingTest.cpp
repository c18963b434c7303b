/*
 * Drives the canvas view's move loop with made-up mouse events and checks what a drag leaves
 * behind: shapes, selection, undo steps, logged hold-off calls, scrolls and drags handed to the
 * platform. The fixture's drag() queues the later events first and then makes the press call,
 * which reads that queue until it returns. Small fake graphics stand in for groups, text links,
 * guides and connectors, and record what the move asks of them. Later tests skip the mouse and
 * call moveGraphic, undoMoveGraphic or moveSelectedGraphics directly. State seen only during a
 * drag is caught through redraw hooks, notification observers or a replaced drag starter, since it
 * is gone once the call returns.
 */
#include "canvas/MouseFixture.h"
#include "document/LayerShape.h"

#include "attributes/VLDLock.h"
#include "canvas/CanvasAppHooks.h"
#include "canvas/commands/DuplicateCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/LayerSelectModes.h"
#include "model/GraphicMoving.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDGroupEdit.h"

#include "platform/DragStartFake.h"
#include "platform/DraggingSession.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <functional>

using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A group of one member, which it lets a press move alone while its members are edited freely.
class TestGroup : public LayerShape, public GraphicMoveGroup {
public:
    // The answer decides what a press on the selected group moves: codes up to kGroupEditFree give
    // the member, higher ones the group itself. The pointer is borrowed, and the group's Ref keeps
    // the member alive.
    VLDGraphic* moveGraphicWithSelectionPoint(Point, platform::ModifierFlags) override {
        return editCode <= kGroupEditFree ? member.get() : this;
    }
    std::int32_t determineGroupEdit() const override { return editCode; }
    // Keeps the points in order, so a test can check both how many clicks reached the group and
    // where.
    void clickTickledWithMousePoint(Point point) override { tickles.push_back(point); }

    Ref<LayerShape> member = layerShape(platform::makeRect(10, 10, 20, 20), "MEMBER");
    std::int32_t editCode = kGroupEditFree;
    std::vector<Point> tickles;
};

// A text that takes text links, and the link paths between texts.
class LinkedText : public LayerShape {
public:
    bool acceptsTextLink() const override { return true; }
    bool allowTextLink() const override { return true; }
    std::vector<Ref<VLDGraphic>> connectedGraphics() const override { return links; }
    // The same link may stand in the lists of two texts. The text link test relies on that to show
    // that a link found twice is moved once.
    std::vector<Ref<VLDGraphic>> links;
};

// A link path whose two ends are set by the test. The ends are plain pointers that own nothing, so
// the texts must be held elsewhere for as long as the link is in use.
class TextLink : public LayerShape, public GraphicTextLinkEnds {
public:
    bool isTextLinkPath() const override { return true; }
    // Spot 0 is the from end and any other spot is the to end. An end that was not set comes back
    // as null.
    VLDGraphic* targetGraphicOForSpot(int spot) const override { return spot == 0 ? from : to; }
    VLDGraphic* from = nullptr;
    VLDGraphic* to = nullptr;
};

// A guide that is told apart by its class name. Its sibling below derives from it, so a cast to
// this type would accept both kinds, and the name is the one thing in which they differ.
class TestVerticalGuide : public LayerShape {
public:
    std::string_view className() const override { return "TestVerticalGuide"; }
    bool isGuideLine() const override { return true; }
};

class TestHorizontalGuide : public TestVerticalGuide {
public:
    std::string_view className() const override { return "TestHorizontalGuide"; }
};

// A connector that locks its ends for a move.
class LockingConnector : public LayerShape, public GraphicMoveConnections {
public:
    // Stores how many graphics the move is about to take along, so a count above 0 means locked
    // and 0 means free. The test reads this count during the drag and again after it.
    bool setMoveConnectionLocksWithGraphics(const std::vector<Ref<VLDGraphic>>& moving) override {
        lockedFor = moving.size();
        return true;
    }
    void clearMoveConnectionLocks() override { lockedFor = 0; }
    std::size_t lockedFor = 0;
};

// A lock with the move flag set, handed out as const so that tests can put it on a graphic without
// changing it afterwards. The flag has to be set on a mutable lock first.
Ref<const VLDLock> moveLocked() {
    const Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
    lock->setMoveLock(true);
    return VLDLock::withLock(*lock);
}

class MovingTest : public MouseFixture {
public:
    // One event after the press. The time counts in seconds from the press, not from the step
    // before, so the steps of one drag are listed with rising times.
    struct Step {
        EventType type;
        Point at;
        double time;
        platform::ModifierFlags flags = 0;
    };

    // Presses at from, then the steps at their times after the press; the whole press is one undo group.
    // Answers what the move answered.
    bool drag(Point from, const std::vector<Step>& steps, platform::ModifierFlags pressFlags = 0) {
        // Read once, before anything is posted, so the press and its steps share one starting
        // time. The clock moves on while a drag runs, so a second drag in the same test gets a
        // later start.
        const double start = clock->now();
        for (const Step& step : steps)
            events.post(mouse(step.type, step.at, start + step.time, step.flags));
        // The outer group is opened here because the move registers its undo inside it. A move
        // that is taken back must leave this group empty, which the tests see as an unchanged
        // undoCount().
        undo().beginUndoGrouping();
        const bool moved = view->selectionDrag().moveSelectedGraphicsWithEvent(
            mouse(EventType::leftMouseDown, from, start, pressFlags));
        undo().endUndoGrouping();
        // A drag can end before its queue is used up, for instance after the context menu or a
        // hand-over to a platform drag. Events left over would otherwise be read by the next drag
        // of the same test.
        events.discardEvents(platform::kAnyEventMask);
        return moved;
    }
    // A drag to to, released there after released seconds.
    bool dragTo(Point from, Point to, double released, platform::ModifierFlags flags = 0) {
        // The dragged event falls at half the release time: with released 0.1 the pointer moves at
        // 0.05 s, and with released 3 it first moves at 1.5 s.
        return drag(from, {{EventType::leftMouseDragged, to, released / 2, flags},
                           {EventType::leftMouseUp, to, released, flags}});
    }
    // Compares whole entries, so counting "push1" does not pick up "plainPush1".
    std::size_t logged(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
    // The start and take-back distances are measured in half handle widths, so changing this width
    // scales them. At 2.5, the start threshold of 0.25 widths lies at 0.625.
    void setHalfHandleWidth(double width) { window().controller.halfHandleWidth = width; }
};

} // namespace

TEST_F(MovingTest, AClickOrAPressHeldStillMovesNothingAndStillPopsTheHoldOff) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 20, 20), "SHAPE");
    view->selectGraphic(shape);
    // Taken after the selection is made, so the comparison further down covers the press alone.
    const std::size_t steps = undo().undoCount();

    EXPECT_FALSE(drag({15, 15}, {{EventType::leftMouseUp, {15, 15}, 0.1}}));
    EXPECT_EQ(shape->moves, 0);
    EXPECT_EQ(undo().undoCount(), steps);
    // The level is held for the press, but no undo bracket is left behind by a click.
    EXPECT_EQ(logged("plainPush1"), 1u);
    EXPECT_EQ(logged("plainPop"), 1u);
    EXPECT_EQ(logged("push1") + logged("pop"), 0u);
    EXPECT_FALSE(view->knobsHidden());

    // Held still for 1.1 s: the context menu, and the drag after it moves nothing.
    log.clear();
    // With released 3 the pointer first moves at 1.5 s, after the 1.1 s hold has brought up the
    // context menu, so the 45 point drag comes too late to move anything.
    EXPECT_FALSE(dragTo({15, 15}, {60, 60}, 3));
    EXPECT_EQ(logged("contextMenu"), 1u);
    EXPECT_EQ(shape->moves, 0);
    EXPECT_EQ(undo().undoCount(), steps);
    EXPECT_EQ(logged("plainPop"), 1u);
}

TEST_F(MovingTest, AQuickShortOrUnmovedReleaseIsTakenBackAndASlowOneIsKept) {
    // With this handle width every distance below is exact, so undo must land exactly.
    setHalfHandleWidth(2.5);
    const Rect start = platform::makeRect(10, 10, 20, 20);
    const Ref<LayerShape> shape = addShape(start, "SHAPE");
    view->selectGraphic(shape);
    // The flag kept is at once the expected answer of the drag and the switch for the checks that
    // follow it.
    struct Case {
        double dx;
        double released;
        bool kept;
        const char* what;
    };
    // In half handle widths of 2.5 the distances are 0.2, 12, 0.8 and 0.6. The last drag is
    // shorter than the third and is still kept, because it is released at 0.95 s instead of 0.5 s:
    // below one width it is the time that decides. All four distances are exact in binary, so the
    // rectangles can be compared with EXPECT_EQ.
    const Case cases[] = {
        {0.5, 2.0, false, "below the start threshold of 0.25 half handle widths: never moves"},
        {30, 0.1, false, "released within 0.12 s, however far"},
        {2.0, 0.5, false, "released at 0.5 s within one half handle width"},
        {1.5, 0.95, true, "released at 0.95 s at 0.6 half handle widths"},
    };
    for (const Case& c : cases) {
        shape->moves = 0;
        // The push and pop counts below must cover this case alone, so the entries of the previous
        // one are dropped.
        log.clear();
        const std::size_t steps = undo().undoCount();
        EXPECT_EQ(dragTo({15, 15}, {15 + c.dx, 15}, c.released), c.kept) << c.what;
        // Only a kept move brackets its undo step with the hold-off level.
        EXPECT_EQ(logged("push1"), c.kept ? 1u : 0u) << c.what;
        EXPECT_EQ(logged("pop"), c.kept ? 1u : 0u) << c.what;
        if (!c.kept) {
            EXPECT_EQ(shape->shape, start) << c.what;
            EXPECT_EQ(undo().undoCount(), steps) << c.what;
            continue;
        }
        EXPECT_EQ(shape->shape, platform::offsetRect(start, c.dx, 0)) << c.what;
        EXPECT_EQ(undo().undoCount(), steps + 1);
        EXPECT_EQ(undo().undoActionName(), "Move");
        undo().undo();
        EXPECT_EQ(shape->shape, start);
        // The redo leaves the shape 1.5 to the right of start, while every case expects to begin
        // at start. A kept case therefore has to stay last in the table, or be undone before the
        // next one.
        undo().redo();
        EXPECT_EQ(shape->shape, platform::offsetRect(start, c.dx, 0));
    }
}

TEST_F(MovingTest, AStartThresholdDragNeverMovesTheGraphicsThoughTheImageFollows) {
    application.image = 0;
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 20, 20), "SHAPE");
    view->selectGraphic(shape);
    Point imageAt;
    // The picture exists only while the drag runs, so its place is noted at each redraw and the
    // last one seen is what the test compares.
    port.onRedraw = [&] {
        if (view->dragImages().dragImage())
            imageAt = view->dragImages().currentImagePoint();
    };
    // With the half handle width of 2 the start threshold is 0.5. The pointer moves by 0.2 and
    // then 0.4 in all, so the shape never starts, even though 1.5 s pass before the release.
    EXPECT_FALSE(drag({15, 15}, {{EventType::leftMouseDragged, {15.2, 15}, 0.5},
                                 {EventType::leftMouseDragged, {15.4, 15}, 1.0},
                                 {EventType::leftMouseUp, {15.4, 15}, 1.5}}));
    EXPECT_EQ(shape->moves, 0);
    // The picture's corner lies off the visible bounds by the offset its building reports.
    const Rect visible = document->graphicBounds().visibleBoundsForGraphics({shape});
    Point offset;
    // Building the picture again for the same bounds gives the offset of its corner. The expected
    // x is then the visible left edge, plus that offset, plus the 0.4 that the pointer travelled.
    ASSERT_NE(view->dragImages().buildDragImageWithGraphics({shape}, visible, shape->hiddenBounds(), &offset),
              nullptr);
    EXPECT_NEAR(imageAt.x, visible.origin.x + offset.x + 0.4, 1e-9)
        << "the image follows the pointer from the first tiny step";
    EXPECT_EQ(view->dragImages().dragImage(), nullptr) << "the image goes with the drag";
}

TEST_F(MovingTest, LiveGraphicMovesWithoutAnImage) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 20, 20), "SHAPE");
    view->selectGraphic(shape);
    bool imaged = false;
    // Once true it stays true, so a picture shown in any single redraw of the drag is noticed even
    // if the last redraw has none.
    port.onRedraw = [&] { imaged = imaged || view->dragImages().dragImage(); };
    EXPECT_TRUE(dragTo({15, 15}, {45, 35}, 1.0));
    EXPECT_FALSE(imaged);
    application.image = 3;
    // The second press starts at (45, 35), inside the shape that the first drag brought to (40,
    // 30).
    EXPECT_TRUE(dragTo({45, 35}, {55, 35}, 1.0));
    EXPECT_TRUE(imaged);
    port.onRedraw = nullptr;
    // Both drags add up: (30, 20) takes the corner from (10, 10) to (40, 30), and (10, 0) takes it
    // on to (50, 30). Showing a picture changes nothing about where the shape ends.
    EXPECT_EQ(shape->shape, platform::makeRect(50, 30, 20, 20));
}

TEST_F(MovingTest, ShiftMovesStraightWhenShortAndAlsoDiagonallyWhenLong) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 20, 20), "SHAPE");
    view->selectGraphic(shape);
    const double angle = 30 * M_PI / 180;
    // Half handle width 2: 10 of them is 20, below the limit of 15; 20 of them is 40, beyond it.
    struct Case {
        double length;
        Point expected;
    };
    // Both pointer paths run at 30 degrees. The short one turns to the horizontal and keeps its
    // full length of 20, not the 17.3 that lies along that axis. The long one may also take the
    // diagonal, which is nearer to 30 degrees, and its 40 becomes about 28.28 each way.
    const Case cases[] = {{20, {20, 0}}, {40, {40 * std::sqrt(0.5), 40 * std::sqrt(0.5)}}};
    for (const Case& c : cases) {
        // The shape is not put back between cases, so each shift is measured from where it stands
        // now. The press at (15, 15) then no longer lies on it, which does not matter here: drag()
        // hands the press straight to the selection's move and no hit test comes before it.
        const Rect before = shape->shape;
        const Point to{15 + c.length * std::cos(angle), 15 + c.length * std::sin(angle)};
        EXPECT_TRUE(dragTo({15, 15}, to, 1.0, platform::kShiftKeyFlag));
        EXPECT_NEAR(shape->shape.origin.x - before.origin.x, c.expected.x, 1e-9) << c.length;
        EXPECT_NEAR(shape->shape.origin.y - before.origin.y, c.expected.y, 1e-9) << c.length;
    }
}

TEST_F(MovingTest, TheGridSnapsTheReferencePointAndTheSnapListTheVector) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 20, 20), "SHAPE");
    view->selectGraphic(shape);
    services.grid->minor = true;
    // The pointer moves by (12, 18), which would put the corner at (22, 28), and the nearest grid
    // point is (25, 25). Snapping the pointer instead would give (25, 25) for it, a move of (10,
    // 10) and a corner at (20, 20).
    EXPECT_TRUE(dragTo({15, 15}, {27, 33}, 1.0));
    EXPECT_EQ(shape->shape.origin, (Point{25, 25})) << "the corner lands on the 25 grid";

    services.grid->minor = false;
    services.grid->ends = true;
    // The answer of the snap list replaces the whole vector: the pointer moves by (60, 60), yet
    // the corner goes from (25, 25) by (3, 4) to (28, 29).
    services.grid->snapListAnswer = Point{3, 4};
    EXPECT_TRUE(dragTo({30, 30}, {90, 90}, 1.0));
    EXPECT_EQ(shape->shape.origin, (Point{28, 29}));
}

TEST_F(MovingTest, AGroupMemberMovesAloneAndATakenBackClickTicklesTheGroup) {
    const Ref<TestGroup> group = platform::make<TestGroup>();
    group->shape = platform::makeRect(0, 0, 100, 100);
    document->addGraphic(group);
    view->selectGraphic(group);

    // Adding and selecting the group may already have counted as changes, so the count is taken
    // here and compared as a difference.
    const int groupChanges = group->changes;
    EXPECT_TRUE(dragTo({15, 15}, {25, 15}, 1.0));
    EXPECT_EQ(group->member->shape, platform::makeRect(20, 10, 20, 20));
    EXPECT_EQ(group->shape, platform::makeRect(0, 0, 100, 100)) << "the group itself stays";
    EXPECT_GT(group->changes, groupChanges) << "the host hears of its member's move";
    EXPECT_TRUE(group->tickles.empty());

    // Released after 0.05 s, less than the 0.12 s limit, so the move of 20 is taken back. The
    // group is then told of the click at the release point, (45, 15), not at the press.
    EXPECT_FALSE(dragTo({25, 15}, {45, 15}, 0.05));
    EXPECT_EQ(group->member->shape, platform::makeRect(20, 10, 20, 20));
    ASSERT_EQ(group->tickles.size(), 1u);
    EXPECT_EQ(group->tickles.front(), (Point{45, 15}));

    // A group whose members are not edited freely moves whole, and a click does not step into it.
    group->editCode = kGroupEditRigid;
    EXPECT_FALSE(dragTo({25, 15}, {45, 15}, 0.05));
    EXPECT_EQ(group->tickles.size(), 1u);
    // The press is the same as before, but now the group itself is the graphic that moves, so its
    // own x goes from 0 to 10.
    EXPECT_TRUE(dragTo({25, 15}, {35, 15}, 1.0));
    EXPECT_EQ(group->shape, platform::makeRect(10, 0, 100, 100));

    // A move-locked host keeps its member in place.
    group->editCode = kGroupEditFree;
    group->setVLDLock(moveLocked());
    dragTo({25, 15}, {45, 15}, 1.0);
    // The member is still at 20 although the whole group moved by 10 just before, because
    // TestGroup does not pass its own moves on to the member. The lock sits on the group, and the
    // member itself has none.
    EXPECT_EQ(group->member->shape, platform::makeRect(20, 10, 20, 20));
}

TEST_F(MovingTest, GuideLinesMoveOnlyWithTheirOwnKindAndNeverScroll) {
    document->setLayers({namedLayer("Drawing", VLDLayer::kLayerStateActive),
                         namedLayer(std::string(VLDLayer::kGuidesLayerName))});
    services.grid->guidesSnap = true;
    // Graphics of every layer are selectable.
    document->setLayerSelect(kLayerSelectSelectAll);
    const Ref<LayerShape> shape = addShape(platform::makeRect(200, 200, 20, 20), "SHAPE");
    const Ref<TestVerticalGuide> vertical = platform::make<TestVerticalGuide>();
    const Ref<TestVerticalGuide> otherVertical = platform::make<TestVerticalGuide>();
    const Ref<TestHorizontalGuide> horizontal = platform::make<TestHorizontalGuide>();
    vertical->shape = platform::makeRect(50, 0, 1, 300);
    otherVertical->shape = platform::makeRect(80, 0, 1, 300);
    horizontal->shape = platform::makeRect(0, 50, 400, 1);
    VLDLayer* guides = document->guidesLayer();
    ASSERT_NE(guides, nullptr);
    for (const Ref<LayerShape>& guide : std::vector<Ref<LayerShape>>{vertical, otherVertical, horizontal})
        guides->addGraphic(guide);
    // One shape and three guides are selected together, so that the press has to sort out which of
    // them may go along.
    view->selectGraphics({shape, vertical, horizontal, otherVertical});

    // This is one of the two edge zones in which the pacing test further down sees scrolling.
    // There the first scroll comes 0.6 s after the last dragged event; here the pointer rests for
    // 2 s, so an empty list shows that guides suppress it.
    window().edge = 7;
    // The press at (50, 100) is on the first vertical guide, and that guide's kind decides what
    // moves. The pointer goes 20 to the right, taking the two vertical guides from 50 to 70 and
    // from 80 to 100.
    EXPECT_TRUE(drag({50, 100}, {{EventType::leftMouseDragged, {60, 100}, 0.5},
                                 {EventType::leftMouseDragged, {70, 100}, 1.0},
                                 {EventType::leftMouseUp, {70, 100}, 3.0}}));
    EXPECT_EQ(vertical->shape.origin.x, 70);
    EXPECT_EQ(otherVertical->shape.origin.x, 100);
    EXPECT_EQ(horizontal->shape, platform::makeRect(0, 50, 400, 1));
    EXPECT_EQ(shape->shape, platform::makeRect(200, 200, 20, 20));
    EXPECT_EQ(names(view->selectedGraphics()).size(), 2u) << "the others left the selection";
    EXPECT_TRUE(window().scrolls.empty());
}

TEST_F(MovingTest, AnUnselectedTextLinkBetweenMovingTextsMovesWithThem) {
    const Ref<LinkedText> first = platform::make<LinkedText>();
    const Ref<LinkedText> second = platform::make<LinkedText>();
    const Ref<TextLink> bridge = platform::make<TextLink>();
    const Ref<TextLink> loop = platform::make<TextLink>();
    first->shape = platform::makeRect(10, 10, 20, 20);
    second->shape = platform::makeRect(60, 10, 20, 20);
    bridge->shape = platform::makeRect(30, 15, 30, 5);
    loop->shape = platform::makeRect(10, 40, 5, 5);
    bridge->from = first.get();
    bridge->to = second.get();
    loop->from = loop->to = first.get();
    // The loop stands before the bridge, so a search that stopped at the link it has to leave out
    // would miss the bridge.
    first->links = {loop, bridge};
    second->links = {bridge};
    for (const Ref<LayerShape>& graphic : std::vector<Ref<LayerShape>>{first, second, bridge, loop})
        document->addGraphic(graphic);
    // Neither link is selected. The bridge can only move because both of its ends are texts in the
    // moving set.
    view->selectGraphics({first, second});

    EXPECT_TRUE(dragTo({15, 15}, {25, 25}, 1.0));
    EXPECT_EQ(bridge->shape, platform::makeRect(40, 25, 30, 5));
    EXPECT_EQ(bridge->moves, 1) << "moved once though both texts hold it";
    EXPECT_EQ(loop->shape, platform::makeRect(10, 40, 5, 5)) << "a link from a text to itself stays";
}

TEST_F(MovingTest, ASelectedTextMovesOnceWithItsSelectedContainer) {
    const ShapeWithText pair = shapeWithText(platform::makeRect(10, 10, 20, 20));
    document->addGraphic(pair.shape);
    document->addGraphic(pair.text);
    view->selectGraphics({pair.shape, pair.text});
    EXPECT_TRUE(dragTo({15, 15}, {25, 15}, 1.0));
    // Both are selected, but the text is dropped from the set of graphics to move since its
    // container is there too. Moved by itself as well, it would be shifted twice.
    EXPECT_EQ(pair.shape->moves, 1);
    EXPECT_EQ(pair.text->moves, 0) << "the shape's move carries its text";
}

TEST_F(MovingTest, ConnectorLocksBracketTheMove) {
    const Ref<LockingConnector> connector = platform::make<LockingConnector>();
    connector->shape = platform::makeRect(10, 10, 20, 20);
    const Ref<LayerShape> shape = addShape(platform::makeRect(50, 10, 20, 20), "SHAPE");
    document->addGraphic(connector);
    view->selectGraphics({connector, shape});
    std::size_t lockedDuring = 0;
    // The locks are cleared before the drag returns, so the highest count seen in a redraw is
    // kept. It is 2 because the connector is itself among the moving graphics.
    port.onRedraw = [&] { lockedDuring = std::max(lockedDuring, connector->lockedFor); };
    EXPECT_TRUE(dragTo({15, 15}, {25, 15}, 1.0));
    EXPECT_EQ(lockedDuring, 2u);
    EXPECT_EQ(connector->lockedFor, 0u);
}

TEST_F(MovingTest, EdgePacingSpeedsUpWithTheTurnsAndResetsInTheSlowZones) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 20, 20), "SHAPE");
    view->selectGraphic(shape);
    for (const int zone : {7, 3}) {
        window().edge = zone;
        window().scrolls.clear();
        const double start = clock->now();
        // The release at 4.0 s leaves time for the scrolls needed below. In the slow zone the
        // count starts over after turn 13, and the twentieth scroll comes about 3.23 s after the
        // press.
        drag({15, 15}, {{EventType::leftMouseDragged, {20, 15}, 0.05},
                        {EventType::leftMouseDragged, {25, 15}, 0.1},
                        {EventType::leftMouseUp, {25, 15}, 4.0}});
        const std::vector<MouseTestWindow::Scroll>& scrolls = window().scrolls;
        // The checks read up to gaps[18], which takes 19 gaps and so at least 20 scrolls. The
        // assertion stops the test before an index could run past the end.
        ASSERT_GT(scrolls.size(), 19u) << zone;
        std::vector<double> fractions, gaps;
        for (std::size_t i = 0; i < scrolls.size(); ++i) {
            fractions.push_back(scrolls[i].fraction);
            if (i > 0)
                gaps.push_back(scrolls[i].time - scrolls[i - 1].time);
        }
        // Periodic events start at 0.12 s after the edge was reached (turn 0); turns 1 to 3 do not
        // scroll, so the first scroll is the periodic event of turn 4.
        EXPECT_NEAR(scrolls.front().time - start, 0.1 + 4 * 0.12 + 0.12, 1e-9) << zone;
        // Fractions by turn: 0.01 from turn 4, 0.04 from 9, 0.08 from 18; in a slow zone the count starts
        // again after turn 13, so 0.08 never comes.
        const std::vector<double> expected =
            zone == 7 ? std::vector<double>{0.01, 0.01, 0.01, 0.01, 0.01, 0.04, 0.04, 0.04,
                                            0.04, 0.04, 0.04, 0.04, 0.04, 0.04, 0.08}
                      : std::vector<double>{0.01, 0.01, 0.01, 0.01, 0.01, 0.04, 0.04, 0.04,
                                            0.04, 0.04, 0.01, 0.01, 0.01, 0.01, 0.01};
        // Entry i belongs to turn 4 + i in the fast zone, so the 15 values cover turns 4 to 18,
        // and the last one is the first at 0.08. In the slow zone the entry at index 9 is turn 13,
        // and index 10 is turn 4 of the new count.
        EXPECT_EQ(std::vector<double>(fractions.begin(), fractions.begin() + 15), expected) << zone;
        // The gap after turn 12 is 0.065 s, after turn 22 0.03 s; in a slow zone turn 13 goes back to
        // 0.12 s, and the turns up to the next fourth do not scroll.
        EXPECT_NEAR(gaps[7], 0.12, 1e-9) << zone;
        // A gap at index k lies between turns 4 + k and 5 + k. Index 7 is thus the wait from turn
        // 11 to 12, still 0.12 s, and index 8 the one from turn 12 to 13, the first shorter one.
        EXPECT_NEAR(gaps[8], 0.065, 1e-9) << zone;
        if (zone == 7) {
            EXPECT_NEAR(gaps[17], 0.065, 1e-9);
            EXPECT_NEAR(gaps[18], 0.03, 1e-9);
        } else {
            // After turn 13 the new count passes three turns without a scroll and scrolls on the
            // fourth, so four waits of 0.12 s, 0.48 s in all, lie between two scrolls.
            EXPECT_NEAR(gaps[9], 4 * 0.12, 1e-9);
            EXPECT_EQ(std::count(fractions.begin(), fractions.end(), 0.08), 0);
        }
    }
}

TEST_F(MovingTest, AFocusLossInsideTheDragTakesTheMoveBackAndStillPops) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 20, 20), "SHAPE");
    view->selectGraphic(shape);
    const std::size_t steps = undo().undoCount();
    // No release follows: the source ends the loop as a lost focus does.
    EXPECT_FALSE(drag({15, 15}, {{EventType::leftMouseDragged, {30, 15}, 0.5},
                                 {EventType::leftMouseDragged, {45, 25}, 1.5}}));
    EXPECT_EQ(shape->shape, platform::makeRect(10, 10, 20, 20));
    EXPECT_EQ(undo().undoCount(), steps);
    EXPECT_EQ(logged("plainPop"), 1u);
    // Level 0 shows that the move closed what it opened: drag() closes only its own group, so a
    // bracket left open inside would still count here.
    EXPECT_EQ(undo().groupingLevel(), 0);
    EXPECT_FALSE(view->knobsHidden());
}

TEST_F(MovingTest, MoveGraphicLeavesALockedGraphicAloneButItsUndoMovesIt) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 20, 20), "SHAPE");
    shape->setVLDLock(moveLocked());
    services.grid->major = true;
    const std::size_t steps = undo().undoCount();
    undo().beginUndoGrouping();
    view->moveGraphic(*shape, {10, 10}, {17, 13});
    undo().endUndoGrouping();
    EXPECT_EQ(shape->shape, platform::makeRect(10, 10, 20, 20));
    // The locked graphic registered nothing, and the group opened around the call adds no step
    // while it is empty.
    EXPECT_EQ(undo().undoCount(), steps);

    // Starts as true so that the test also fails if no notification arrives. The observer sets it
    // to whether any grid snapping is on at the moment the graphic changes.
    bool snappedDuring = true;
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kGraphicDidChangeNotification, nullptr,
        [&](const platform::Notification&) { snappedDuring = services.grid->major || services.grid->minor; });
    undo().beginUndoGrouping();
    // The target (17, 13) is off the 25 grid, and the lock is still on. The shape lands there
    // exactly because this path passes over the lock and turns snapping off while it moves.
    view->selectionDrag().undoMoveGraphic(*shape, {10, 10}, {17, 13});
    undo().endUndoGrouping();
    // The observer writes to a local variable, so it is removed as soon as the move is done.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(shape->shape, platform::makeRect(17, 13, 20, 20));
    EXPECT_FALSE(snappedDuring);
    EXPECT_TRUE(services.grid->major) << "grid snapping comes back";
    // Going back passes over the lock as well, since the step that was registered is again an undo
    // move.
    undo().undo();
    EXPECT_EQ(shape->shape, platform::makeRect(10, 10, 20, 20));
}

TEST_F(MovingTest, MovesInARowUndoTogetherYetKeepTheirPlaceAmongWhatComesBetween) {
    // Two moves in one step with something between them; then undo, and redo where there is one.
    struct Case {
        const char* name;
        // Runs inside the open undo group, between the two moves, and may note in seen what it
        // finds when it is undone.
        std::function<void(LayerShape& first, LayerShape& second, std::vector<std::string>& seen)> between;
        Rect firstUndone;
        Rect secondUndone;
    };
    const Rect firstAt = platform::makeRect(10, 10, 20, 20);
    const Rect secondAt = platform::makeRect(100, 10, 20, 20);
    const Rect firstMoved = platform::makeRect(15, 10, 20, 20);
    const Rect secondMoved = platform::makeRect(100, 17, 20, 20);
    const Case cases[] = {
        {"nothing", [](LayerShape&, LayerShape&, std::vector<std::string>&) {}, firstAt, secondAt},
        {"another action, undone after the second move and before the first",
         [this](LayerShape& first, LayerShape& second, std::vector<std::string>& seen) {
             // Undo runs backwards, so this action must find the second shape already back and the
             // first still moved. If the two moves were joined into one step in spite of it, both
             // would lie on the same side and one of the two notes would differ.
             undo().registerUndo(this, [&first, &second, &seen] {
                 seen.push_back(first.shape == platform::makeRect(15, 10, 20, 20) ? "first moved"
                                                                                  : "first back");
                 seen.push_back(second.shape == platform::makeRect(100, 10, 20, 20) ? "second back"
                                                                                    : "second moved");
             });
         },
         firstAt, secondAt},
        {"the history cleared: only the second move is left to undo",
         [this](LayerShape&, LayerShape&, std::vector<std::string>&) { undo().removeAllActions(); },
         firstMoved, secondAt},
        {"registration off for the second move",
         [this](LayerShape&, LayerShape&, std::vector<std::string>&) { undo().disableUndoRegistration(); },
         firstAt, secondMoved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the history left by the previous case, so that the undo and redo below act on
        // this case's group.
        undo().removeAllActions();
        const Ref<LayerShape> first = addShape(firstAt, "FIRST");
        const Ref<LayerShape> second = addShape(secondAt, "SECOND");
        std::vector<std::string> seen;
        undo().beginUndoGrouping();
        view->moveGraphic(*first, {10, 10}, {15, 10});
        c.between(*first, *second, seen);
        view->moveGraphic(*second, {100, 10}, {100, 17});
        undo().enableUndoRegistration();
        undo().endUndoGrouping();
        ASSERT_TRUE(undo().undo());
        EXPECT_EQ(first->shape, c.firstUndone);
        EXPECT_EQ(second->shape, c.secondUndone);
        if (!seen.empty()) {
            EXPECT_EQ(seen, (std::vector<std::string>{"first moved", "second back"}));
        }
        ASSERT_TRUE(undo().redo());
        // One expectation serves all cases: a shape that undo brought back is moved again, and a
        // shape that undo could not reach never left its moved place.
        EXPECT_EQ(first->shape, firstMoved);
        EXPECT_EQ(second->shape, secondMoved);
    }
}

TEST_F(MovingTest, AZeroVectorInvalidatesWithoutTellingTheGraphicItMoved) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 20, 20), "SHAPE");
    int posted = 0;
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kGraphicDidChangeNotification, nullptr, [&](const platform::Notification&) { ++posted; });
    view->selectionDrag().moveSelectedGraphics({shape}, {0, 0}, nullptr);
    view->selectionDrag().moveSelectedGraphics({}, {5, 5}, nullptr);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(shape->shape, platform::makeRect(10, 10, 20, 20));
    // The first call has a graphic but no distance, the second a distance but no graphic. Each
    // posts once, so code that listens for changes must expect a notification with nothing moved.
    EXPECT_EQ(posted, 2) << "posted also for an empty set";
}

TEST_F(MovingTest, TheOnScreenListsFollowAGraphicThatMovedOffOrOn) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 20, 20), "SHAPE");
    const auto listed = [&](const VLDDocumentView::Graphics& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Ref<VLDGraphic>& graphic) { return graphic.get() == shape.get(); });
    };
    // Makes sure that the shape is listed to begin with. Without it, the checks after the move
    // would also pass on a list that never held it.
    ASSERT_TRUE(listed(view->onScreen().onScreenVisibleGraphics()));
    // Moving by 1000 puts the shape at x 1010, outside the visible part. The lists have to follow
    // in both directions, so the same distance is taken back below.
    view->selectionDrag().moveSelectedGraphics({shape}, {1000, 0}, nullptr);
    EXPECT_FALSE(listed(view->onScreen().onScreenVisibleGraphics()));
    EXPECT_FALSE(listed(view->onScreen().onScreenSelectableGraphics()));
    view->selectionDrag().moveSelectedGraphics({shape}, {-1000, 0}, nullptr);
    EXPECT_TRUE(listed(view->onScreen().onScreenVisibleGraphics()));
    EXPECT_TRUE(listed(view->onScreen().onScreenSelectableGraphics()));
}

TEST_F(MovingTest, AnOptionDragMovesUnlockedDuplicatesAndLeavesTheOriginals) {
    const Ref<LayerShape> original = addShape(platform::makeRect(10, 10, 20, 20), "ORIGINAL");
    // The lock is put on the original so that the test can tell whether its copy takes it over. A
    // copy that kept it could not be dragged.
    original->setVLDLock(moveLocked());
    view->selectGraphic(original);
    const platform::ModifierFlags option = platform::kOptionKeyFlag;
    // The option key is held in the press and in each later event. The duplicate ends at (30, 20),
    // which is the original's corner plus (20, 10): the release point counts, not the last dragged
    // point at (25, 15).
    EXPECT_TRUE(drag({15, 15},
                     {{EventType::leftMouseDragged, {25, 15}, 0.5, option},
                      {EventType::leftMouseUp, {35, 25}, 1.0, option}},
                     option));
    const std::vector<Ref<VLDGraphic>> graphics = layer().layerGraphics();
    ASSERT_EQ(graphics.size(), 2u) << "one duplicate";
    // The order of the layer's graphics is left open, so the duplicate is taken to be the one that
    // is not the original. The plain pointer stays valid because the vector above holds a Ref to
    // it.
    const auto* duplicate = dynamic_cast<const LayerShape*>(
        (graphics[0].get() == original.get() ? graphics[1] : graphics[0]).get());
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(duplicate->shape, platform::makeRect(30, 20, 20, 20));
    EXPECT_FALSE(duplicate->moveLock()) << "a dragged copy is free to move";
    EXPECT_EQ(original->shape, platform::makeRect(10, 10, 20, 20));
}

// Past the visible drawing the graphics go back to where they were and a drag of their copy begins; while
// an option-drag's copies are moved, that drag is marked as gone off screen.
TEST_F(MovingTest, DraggingPastTheVisibleDrawingHandsACopyToADragAndLeavesTheDrawingAsItWas) {
    const Rect start = platform::makeRect(10, 10, 20, 20);
    const Ref<LayerShape> shape = addShape(start, "SHAPE");
    view->selectGraphic(shape);
    std::vector<platform::DraggingItem> begun;
    // Recording the item takes the place of starting a real drag. The items are copied into the
    // vector, so they can be looked at after the call has returned.
    startDragsWith([&begun](platform::View&, const platform::DraggingItem& item, const platform::Event&,
                            platform::DragOperation, platform::DragOperation) { begun.push_back(item); });
    // The first step moves the shape by (45, 45) within the drawing, and the second leaves it on
    // the left side. Finding the shape at start afterwards therefore shows that a move already
    // made was taken back.
    drag({15, 15}, {{EventType::leftMouseDragged, {60, 60}, 0.2},
                    {EventType::leftMouseDragged, {-200, 60}, 0.3},
                    {EventType::leftMouseUp, {-200, 60}, 0.4}});
    startDragsWith(nullptr);
    ASSERT_EQ(begun.size(), 1u);
    ASSERT_EQ(begun[0].data.size(), 1u);
    EXPECT_EQ(begun[0].data[0].type, kCopyPasteboardType);
    EXPECT_FALSE(begun[0].data[0].data.empty());
    EXPECT_EQ(shape->shape, start);
    // With no picture during a live move, the drag gets one, over where the graphics started.
    ASSERT_TRUE(begun[0].image);
    EXPECT_EQ(begun[0].frame.size, begun[0].image->size());
    EXPECT_TRUE(platform::containsRect(begun[0].frame, start));
    EXPECT_EQ(view->dragImages().dragImage(), nullptr);
}

TEST_F(MovingTest, OverAPanelThatTakesDraggedGraphicsTheMoveBecomesADragInsideTheDrawing) {
    // The program's panels answer whether the pointer is over one of their drop views.
    class PanelUnderPointer : public CanvasAppHooks {
    public:
        // Being installed is tied to the object's life. It has to exist during the drag, and one
        // must be gone before the next is made, since the destructor clears the hooks whatever is
        // installed. Declaring it inside the loop body keeps that order.
        PanelUnderPointer() { installCanvasAppHooks(this); }
        ~PanelUnderPointer() override { installCanvasAppHooks(nullptr); }
        double uiSize(int) const override { return 1; }
        Ref<const platform::Font> fontForNew() const override { return nullptr; }
        void showSelectionFont(const Ref<const platform::Font>&,
                               const std::vector<Ref<VLDGraphic>>&) override {}
        Ref<CanvasSnapIndicator> makeSnapIndicator(CanvasSnapKind, VLDDocumentView&) override {
            return nullptr;
        }
        bool pointerOverPanelDragTarget() const override { return over; }
        bool over = false;
    };
    const Rect start = platform::makeRect(10, 10, 20, 20);
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over);
        const Ref<LayerShape> shape = addShape(start, over ? "OVER" : "AWAY");
        // The shape of the first pass stays in the document and selected, and would move along
        // with the new one if the selection were not cleared.
        view->clearSelection();
        view->selectGraphic(shape);
        PanelUnderPointer panels;
        panels.over = over;
        int begun = 0;
        startDragsWith([&begun](platform::View&, const platform::DraggingItem&, const platform::Event&,
                                platform::DragOperation, platform::DragOperation) { ++begun; });
        // Both passes use the same points, which stay inside the drawing, so the panel's answer
        // alone makes the difference. Away from a panel the shape moves by (65, 55), from (10, 10)
        // to (75, 65).
        drag({15, 15}, {{EventType::leftMouseDragged, {60, 60}, 0.2},
                        {EventType::leftMouseDragged, {80, 70}, 0.3},
                        {EventType::leftMouseUp, {80, 70}, 0.4}});
        startDragsWith(nullptr);
        EXPECT_EQ(begun, over ? 1 : 0);
        EXPECT_EQ(shape->shape, over ? start : platform::makeRect(75, 65, 20, 20))
            << "handed over, the drawing stays as it was";
    }
}

TEST_F(MovingTest, AnOptionDragThatLeavesTheDrawingIsMarkedGoneOffScreenForItsDrag) {
    const Ref<LayerShape> original = addShape(platform::makeRect(10, 10, 20, 20), "ORIGINAL");
    view->selectGraphic(original);
    std::vector<bool> offScreenAtHandOver;
    startDragsWith(
        [&](platform::View&, const platform::DraggingItem&, const platform::Event&, platform::DragOperation,
            platform::DragOperation) { offScreenAtHandOver.push_back(view->optionDraggingWentOffscreen()); });
    const platform::ModifierFlags option = platform::kOptionKeyFlag;
    drag({15, 15},
         {{EventType::leftMouseDragged, {60, 60}, 0.2, option},
          {EventType::leftMouseDragged, {-200, 60}, 0.3, option},
          {EventType::leftMouseUp, {-200, 60}, 0.4, option}},
         option);
    startDragsWith(nullptr);
    EXPECT_EQ(offScreenAtHandOver, std::vector<bool>{true});
    EXPECT_FALSE(view->optionDraggingWentOffscreen()) << "cleared once the move is over";
    // The list of originals belongs to the drag that just ended, so it must be emptied along with
    // the mark even when the copies left the drawing.
    EXPECT_TRUE(view->optionDraggingOriginalGraphics().empty());
}
