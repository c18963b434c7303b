// Aligning, spacing and sizing the selection: which graphic is the reference, which bounds are read, the
// order graphics are laid in, and one undo step for each command.

#include "canvas/CanvasFakes.h"

#include "canvas/commands/ArrangeCommands.h"
#include "canvas/commands/FlipCommands.h"
#include "canvas/commands/ViewCommand.h"

#include "annotations/VLDFullDimension.h"
#include "annotations/VLDOrthConnector.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "document/GraphicClasses.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDGroup.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDWallOpenings.h"
#include "text/VLDTextArea.h"

#include "foundation/VLDDeferredPanelSync.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <numbers>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using ArrangeCommandsCommand = void (ArrangeCommands::*)();

// Gives the graphic its outline and then drops its cached bounds, so that the next read of
// hiddenBounds is taken from box. The path has to be set first, since the bounds follow from it.
Ref<VLDRectangle> arrangeCommandsRectangle(const Rect& box) {
    const Ref<VLDRectangle> made = platform::make<VLDRectangle>();
    made->setBezPath(platform::BezierPath::pathWithRect(box));
    made->invalidateBounds();
    return made;
}

// A text 40 × 20 at box, turned a quarter: its turned box is 20 × 40 about the same centre.
Ref<VLDTextArea> turnedText(const Rect& box) {
    const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("turned", box.size.width);
    // The string alone would decide its own height, so the frame is set outright. The tests below
    // work out their numbers from exactly this frame. The turn comes after it, and the bounds are
    // invalidated last so that they take in both.
    text->setHiddenBounds(box);
    text->setRotationRadians(std::numbers::pi / 2);
    text->invalidateBounds();
    return text;
}

// Works on a mutable copy of the shared default lock, so the default that other graphics use stays
// as it is, and hands back an immutable copy with only the move lock changed.
Ref<const VLDLock> arrangeCommandsMoveLocked() {
    const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*VLDLock::sharedDefaultDefault());
    lock->setMoveLock(true);
    return VLDLock::withLock(*lock);
}

// A drawing of one active layer holding graphics, the first at the bottom.
struct ArrangeFixture : CanvasFixture {
    // Starts from an empty layer and inserts each graphic at its own index, so the order of the
    // vector is the painting order. Tests that expect painting order, or that select in another
    // order, depend on this.
    explicit ArrangeFixture(const std::vector<Ref<VLDGraphic>>& graphics)
        : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {})}) {
        for (std::size_t i = 0; i < graphics.size(); ++i)
            document->insertGraphic(graphics[i], i);
        edit();
    }
    // Runs the command as one event's changes.
    void run(const std::function<void()>& command) {
        // The explicit group gathers whatever the command registers, however many graphics it
        // moves, so that a single undo() takes all of it back. The tests count on that when they
        // call undo() once and check every graphic.
        platform::UndoManager& undo = *document->undoManager();
        undo.beginUndoGrouping();
        command();
        undo.endUndoGrouping();
    }
    // Commands is deduced from the member pointer, so ArrangeCommands and FlipCommands both go
    // through here. The command runs on the fixture's view inside the group opened by the overload
    // above.
    template <class Commands> void run(void (Commands::*command)()) {
        run([this, command] { runViewCommand(*view, command); });
    }
    // Replaces the selection and adds the graphics one at a time, so the order of the vector is
    // the order of selection. Its first entry is therefore the reference for the align and size
    // commands.
    void select(const std::vector<Ref<VLDGraphic>>& graphics) {
        view->clearSelection();
        for (const Ref<VLDGraphic>& graphic : graphics)
            view->selectGraphic(graphic);
    }
    platform::UndoManager& undo() { return *document->undoManager(); }
};

// Compares the origin of the unturned frame only. Size is not looked at, and a turned graphic has
// to be checked through its alignmentBounds instead.
void expectOrigin(const VLDGraphic& graphic, Point expected, const std::string& where) {
    EXPECT_NEAR(graphic.hiddenBounds().origin.x, expected.x, 1e-9) << where;
    EXPECT_NEAR(graphic.hiddenBounds().origin.y, expected.y, 1e-9) << where;
}

} // namespace

// ---- Align

TEST(AlignCommands, EachMovesTheOtherGraphicOntoTheFirstSelectedOnesEdgeOrCentre) {
    // Tops are the smaller y. Worked out for the other graphic: right edges 50 - 20 = 30, bottoms
    // 40 - 30 = 10, centres 30 - 10 = 20 across and 30 - 15 = 15 down. The coordinate a command
    // does not align keeps its 100 or 50.
    struct Case {
        ArrangeCommandsCommand command;
        const char* undoName;
        Point movedOrigin;
    };
    // The reference spans (10, 20)-(50, 40), centre (30, 30); the other starts at (100, 50), 20 × 30.
    const Case cases[] = {
        {&ArrangeCommands::alignLeftEdges, "Align Left Edges", {10, 50}},
        {&ArrangeCommands::alignRightEdges, "Align Right Edges", {30, 50}},
        {&ArrangeCommands::alignTopEdges, "Align Top Edges", {100, 20}},
        {&ArrangeCommands::alignBottomEdges, "Align Bottom Edges", {100, 10}},
        {&ArrangeCommands::alignHorizontalCenters, "Align Horizontal Centers", {20, 50}},
        {&ArrangeCommands::alignVerticalCenters, "Align Vertical Centers", {100, 15}},
        {&ArrangeCommands::alignCenters, "Align Centers", {20, 15}},
    };
    for (const Case& c : cases) {
        const Ref<VLDGraphic> reference = arrangeCommandsRectangle(platform::makeRect(10, 20, 40, 20));
        const Ref<VLDGraphic> other = arrangeCommandsRectangle(platform::makeRect(100, 50, 20, 30));
        // The reference is selected first but lies on top, so a command that took the bottom
        // graphic as its reference would move the wrong one and fail both origin checks.
        ArrangeFixture f({other, reference});
        f.select({reference, other});
        f.run(c.command);
        expectOrigin(*other, c.movedOrigin, c.undoName);
        expectOrigin(*reference, {10, 20}, std::string(c.undoName) + ": the reference stays");
        EXPECT_EQ(f.undo().undoActionName(), c.undoName);
        // Asserted rather than expected, because the origin check after it means nothing if there
        // was no step to undo.
        ASSERT_TRUE(f.undo().undo());
        expectOrigin(*other, {100, 50}, std::string(c.undoName) + " undone");
    }
}

TEST(AlignCommands, TheReferenceIsTheFirstSelectedAndOneGraphicChangesNothing) {
    const Ref<VLDGraphic> a = arrangeCommandsRectangle(platform::makeRect(0, 0, 10, 10));
    const Ref<VLDGraphic> b = arrangeCommandsRectangle(platform::makeRect(50, 0, 10, 10));
    ArrangeFixture f({a, b});

    // B selected first: A moves to B's left edge, not the left-most graphic's.
    f.select({b, a});
    // Taking the left-most edge as the target would leave A at 0 and pull B there, so the two
    // expectations tell the rules apart.
    f.run(&ArrangeCommands::alignLeftEdges);
    expectOrigin(*a, {50, 0}, "A aligned on B");
    expectOrigin(*b, {50, 0}, "B stays");

    // One graphic: nothing moves and the Undo item keeps its name.
    f.select({a});
    // A name that no arrange command uses, so any renaming by the command that follows shows up.
    f.undo().setActionName("Earlier");
    f.run(&ArrangeCommands::alignTopEdges);
    EXPECT_EQ(f.undo().undoActionName(), "Earlier");
}

TEST(AlignCommands, AnAlignedGraphicStillTakesItsStepAndOneUndoRestoresAll) {
    const Ref<VLDGraphic> reference = arrangeCommandsRectangle(platform::makeRect(0, 0, 10, 10));
    const Ref<VLDGraphic> aligned = arrangeCommandsRectangle(platform::makeRect(0, 40, 10, 10));
    const Ref<VLDGraphic> away = arrangeCommandsRectangle(platform::makeRect(30, 80, 10, 10));
    const Ref<VLDGraphic> locked = arrangeCommandsRectangle(platform::makeRect(60, 120, 10, 10));
    // Locked before it goes into the drawing. It is selected along with the others later, to show
    // that the lock holds back this one graphic and not the whole command.
    locked->setVLDLock(arrangeCommandsMoveLocked());
    ArrangeFixture f({reference, aligned, away, locked});
    // Both left edges are already at 0, so the distance to move is zero. This separates "nothing
    // to do" from the case of a single graphic, where no step is named.
    f.select({reference, aligned});
    f.run(&ArrangeCommands::alignLeftEdges);
    // Nothing moved, yet the step is there under its name.
    ASSERT_TRUE(f.undo().canUndo());
    EXPECT_EQ(f.undo().undoActionName(), "Align Left Edges");

    f.select({reference, aligned, away, locked});
    // The reference is at the bottom of the painting order here and the locked graphic on top at
    // 60. The free graphic going to 0 shows that the topmost one is not the reference either.
    f.run(&ArrangeCommands::alignLeftEdges);
    expectOrigin(*away, {0, 80}, "moved");
    expectOrigin(*locked, {60, 120}, "a move-locked graphic stays");
    // Takes back the second command only. The step of the first one remains, but as it moved
    // nothing the positions are those the graphics were made with.
    ASSERT_TRUE(f.undo().undo());
    expectOrigin(*away, {30, 80}, "undone");
    expectOrigin(*aligned, {0, 40}, "undone");
}

TEST(AlignCommands, ATurnedTextAlignsByItsTurnedBox) {
    const Ref<VLDGraphic> reference = arrangeCommandsRectangle(platform::makeRect(0, 100, 10, 10));
    // The frame has its centre at (20, 10), so the turned box spans (10, -10) to (30, 30).
    const Ref<VLDTextArea> text = turnedText(platform::makeRect(0, 0, 40, 20));
    ArrangeFixture f({reference, text});
    // Guards the test itself: if the two boxes were equal, aligning by either of them would pass.
    ASSERT_NE(text->alignmentBounds(), text->hiddenBounds());
    f.select({reference, text});
    // The turned top goes from -10 to 100, a move of 110. Aligning the frame's top instead would
    // move the text by 100 and leave the turned top at 90.
    f.run(&ArrangeCommands::alignTopEdges);
    // The turned box's top meets the reference's, not the unturned frame's.
    EXPECT_NEAR(text->alignmentBounds().origin.y, 100, 1e-6);
}

// ---- Distribute

TEST(DistributeCommands, TheInnerGraphicsAreSpacedEvenlyBetweenTheOuterTwo) {
    // The middle one's origin follows from its size of 20. Left edges: (0 + 100) / 2 = 50.
    // Centres: (5 + 120) / 2 = 62.5, less 10 gives 52.5. Right edges: (10 + 140) / 2 = 75, less 20
    // gives 55. The commands down the page give the same numbers in y, and the other coordinate
    // stays.
    struct Case {
        ArrangeCommandsCommand command;
        const char* name;
        Point middleOrigin;
    };
    // 10 × 10 at (0, 0), 20 × 20 at (30, 40) and 40 × 40 at (100, 100): the middle one moves so that its
    // edge or centre lies halfway between the outer two's.
    const Case cases[] = {
        {&ArrangeCommands::distributeLeftEdges, "left edges", {50, 40}},
        {&ArrangeCommands::distributeCentersAcross, "centres across", {52.5, 40}},
        {&ArrangeCommands::distributeRightEdges, "right edges", {55, 40}},
        {&ArrangeCommands::distributeTops, "tops", {30, 50}},
        {&ArrangeCommands::distributeCentersDown, "centres down", {30, 52.5}},
        {&ArrangeCommands::distributeBottoms, "bottoms", {30, 55}},
    };
    for (const Case& c : cases) {
        const Ref<VLDGraphic> small = arrangeCommandsRectangle(platform::makeRect(0, 0, 10, 10));
        const Ref<VLDGraphic> middle = arrangeCommandsRectangle(platform::makeRect(30, 40, 20, 20));
        const Ref<VLDGraphic> large = arrangeCommandsRectangle(platform::makeRect(100, 100, 40, 40));
        ArrangeFixture f({small, middle, large});
        // Selected from the far end backwards, so the outer two have to be found by position and
        // not by taking the selection as already sorted.
        f.select({large, middle, small});
        f.run(c.command);
        expectOrigin(*middle, c.middleOrigin, c.name);
        expectOrigin(*small, {0, 0}, c.name);
        expectOrigin(*large, {100, 100}, c.name);
        ASSERT_TRUE(f.undo().undo()) << c.name;
        expectOrigin(*middle, {30, 40}, std::string(c.name) + " undone");
    }
}

TEST(DistributeCommands, SelectionOrderAndEqualKeys) {
    // lefts and expectedLefts are indexed by graphic in painting order, while selectionOrder holds
    // indices into them. For the five graphics, the sorted lefts 0, 3, 60, 90, 100 become 0, 25,
    // 50, 75, 100, so the graphic that began at 90 ends at 75 and the one at 3 ends at 25.
    struct Case {
        const char* name;
        std::vector<double> lefts;
        std::vector<std::size_t> selectionOrder;
        std::vector<double> expectedLefts;
    };
    const Case cases[] = {
        {"left edges 0, 10, 100 selected in order", {0, 10, 100}, {0, 1, 2}, {0, 50, 100}},
        {"selected backwards", {0, 10, 100}, {2, 1, 0}, {0, 50, 100}},
        {"selected middle first", {0, 10, 100}, {1, 2, 0}, {0, 50, 100}},
        {"five graphics land at every quarter", {0, 90, 3, 60, 100}, {0, 1, 2, 3, 4}, {0, 75, 25, 50, 100}},
        // Equal keys keep the order of selection: the later of the two is the inner one.
        {"equal lefts, first selected stays", {0, 0, 100}, {0, 1, 2}, {0, 50, 100}},
        {"equal lefts, other selected first", {0, 0, 100}, {1, 0, 2}, {50, 0, 100}},
        {"two graphics move nothing", {0, 10}, {0, 1}, {0, 10}},
    };
    for (const Case& c : cases) {
        std::vector<Ref<VLDGraphic>> graphics;
        // Each graphic sits at its own height, 10 times its index, so that a change of y, or two
        // graphics trading places, would be noticed even where the lefts are equal.
        for (std::size_t i = 0; i < c.lefts.size(); ++i)
            graphics.push_back(arrangeCommandsRectangle(
                platform::makeRect(c.lefts[i], 10.0 * static_cast<double>(i), 10, 10)));
        ArrangeFixture f(graphics);
        std::vector<Ref<VLDGraphic>> selection;
        for (std::size_t index : c.selectionOrder)
            selection.push_back(graphics[index]);
        f.select(selection);
        // Made anew for each case and queued before the command runs, so the count below can only
        // come from this case. The case of two graphics that move nothing expects the flush as
        // well.
        FakeSyncTarget panel;
        enqueueDeferredPanelSync(&panel, "syncPanel");
        f.run(&ArrangeCommands::distributeLeftEdges);
        EXPECT_EQ(panel.syncs.size(), 1u) << c.name << ": the deferred syncs are flushed";
        for (std::size_t i = 0; i < graphics.size(); ++i)
            expectOrigin(*graphics[i], {c.expectedLefts[i], 10.0 * static_cast<double>(i)},
                         std::string(c.name) + " #" + std::to_string(i));
    }
}

TEST(DistributeCommands, OrderedByGeometricBoundsSpacedByAlignmentBounds) {
    // The text's frame starts at 40 (before the rectangle at 45), its turned box at 50 (after it).
    const Ref<VLDGraphic> first = arrangeCommandsRectangle(platform::makeRect(0, 0, 10, 10));
    // The frame's centre is (60, 10), which puts the turned box at (50, -10) to (70, 30).
    const Ref<VLDTextArea> text = turnedText(platform::makeRect(40, 0, 40, 20));
    const Ref<VLDGraphic> last = arrangeCommandsRectangle(platform::makeRect(45, 0, 10, 10));
    ArrangeFixture f({first, text, last});
    f.select({first, text, last});
    // Ordering by the turned boxes would give 0, 45, 50 and move the rectangle to 25. Spacing by
    // the frame would put the frame's left at 22.5 and the turned box at 32.5. Only frame for the
    // order and turned box for the spacing gives the values below.
    f.run(&ArrangeCommands::distributeLeftEdges);
    // The text is the inner one and its turned box lands halfway between 0 and 45.
    EXPECT_NEAR(text->alignmentBounds().origin.x, 22.5, 1e-6);
    expectOrigin(*last, {45, 0}, "the last by frame stays");
}

TEST(DistributeCommands, EdgeSpacingLaysTheGraphicsEndToEnd) {
    // The command is a function of the view and not a member pointer, because
    // distributeRightToLeft takes arguments. boxes and expected are indexed in painting order,
    // selectionOrder by index into them.
    struct Case {
        const char* name;
        std::function<void(VLDDocumentView&)> command;
        std::vector<Rect> boxes;
        std::vector<std::size_t> selectionOrder;
        std::vector<Point> expected;
    };
    const Case cases[] = {
        {"right to left: lefts 0, 50, 20 go to 0, 20, 10, each keeping its y",
         [](VLDDocumentView& v) { ArrangeCommands(v).makeRightToLeft(); },
         {platform::makeRect(0, 5, 10, 10), platform::makeRect(50, 30, 10, 10),
          platform::makeRect(20, 60, 10, 10)},
         {1, 2, 0},
         {{0, 5}, {20, 30}, {10, 60}}},
        {"bottom to top stacks by tops",
         [](VLDDocumentView& v) { ArrangeCommands(v).makeBottomToTop(); },
         {platform::makeRect(5, 0, 10, 10), platform::makeRect(30, 50, 10, 10),
          platform::makeRect(60, 20, 10, 10)},
         {2, 0, 1},
         {{5, 0}, {30, 20}, {60, 10}}},
        {"selection order with a gap",
         [](VLDDocumentView& v) {
             // The first selected graphic, at 100, stays and the rest follow from it: 100 + 10 + 5
             // = 115, then 115 + 10 + 5 = 130. The y part is off, so every y stays 0.
             ArrangeCommands(v).distributeRightToLeft(true, false, {5, 0},
                                                      ArrangeCommands::kSpaceInSelectionOrder);
         },
         {platform::makeRect(0, 0, 10, 10), platform::makeRect(50, 0, 10, 10),
          platform::makeRect(100, 0, 10, 10)},
         {2, 0, 1},
         {{115, 0}, {130, 0}, {100, 0}}},
        {"painting order, both ways",
         [](VLDDocumentView& v) {
             // The selection order is 2, 0, 1, yet the graphics are laid 0, 1, 2, from the bottom
             // of the layer up. With both ways on and no gap, each starts at the lower right
             // corner of the one before: (0, 0), (10, 10), (20, 20).
             ArrangeCommands(v).distributeRightToLeft(true, true, {0, 0},
                                                      ArrangeCommands::kSpaceInPaintingOrder);
         },
         {platform::makeRect(0, 0, 10, 10), platform::makeRect(50, 50, 10, 10),
          platform::makeRect(100, 0, 10, 10)},
         {2, 0, 1},
         {{0, 0}, {10, 10}, {20, 20}}},
        {"neither way moves nothing",
         [](VLDDocumentView& v) {
             // The gap of 5 is given on purpose: with both ways off it must have no effect.
             ArrangeCommands(v).distributeRightToLeft(false, false, {5, 5}, ArrangeCommands::kSpaceByTops);
         },
         {platform::makeRect(0, 0, 10, 10), platform::makeRect(50, 50, 10, 10)},
         {1, 0},
         {{0, 0}, {50, 50}}},
    };
    for (const Case& c : cases) {
        std::vector<Ref<VLDGraphic>> graphics;
        for (const Rect& box : c.boxes)
            graphics.push_back(arrangeCommandsRectangle(box));
        ArrangeFixture f(graphics);
        std::vector<Ref<VLDGraphic>> selection;
        for (std::size_t index : c.selectionOrder)
            selection.push_back(graphics[index]);
        f.select(selection);
        f.run([&] { c.command(*f.view); });
        for (std::size_t i = 0; i < graphics.size(); ++i)
            expectOrigin(*graphics[i], c.expected[i], std::string(c.name) + " #" + std::to_string(i));
        // The case that moves nothing comes through here too, so undo has to succeed there as well
        // and leave the boxes where they were.
        ASSERT_TRUE(f.undo().undo()) << c.name;
        for (std::size_t i = 0; i < graphics.size(); ++i)
            expectOrigin(*graphics[i], c.boxes[i].origin,
                         std::string(c.name) + " undone #" + std::to_string(i));
    }
}

TEST(DistributeCommands, EdgeSpacingTellsTheDrawingAndTheRulerOnceAndUndoesAsOneRecord) {
    // Lefts 300, 0, 100, 200 and 50, each 20 wide at its own height; spaced 10 apart by their left edges.
    std::vector<Ref<VLDGraphic>> graphics;
    // Unsorted on purpose: the graphics are neither in order of left edge nor of height. The y of
    // each is a tenth of its left, which is what heights lists again below.
    for (double left : {300, 0, 100, 200, 50})
        graphics.push_back(arrangeCommandsRectangle(platform::makeRect(left, left / 10, 20, 10)));
    const std::vector<double> heights{30, 0, 10, 20, 5};
    ArrangeFixture f(graphics);
    f.select(graphics);
    int changes = 0;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // The address of the counter serves as the observer's identity. It is registered after the
    // selection is made, so selecting does not add to the count.
    center.addObserver(&changes, kGraphicDidChangeNotification, nullptr,
                       [&changes](const platform::Notification&) { ++changes; });
    std::vector<std::string>& rulerCalls = f.window->ruler.calls;
    // Used after the command, the undo and the redo alike. It checks the positions and the number
    // of messages, then resets both counters so that the next step starts from nothing.
    const auto spaced = [&](const char* step, const std::vector<double>& lefts) {
        for (std::size_t i = 0; i < graphics.size(); ++i)
            expectOrigin(*graphics[i], {lefts[i], heights[i]},
                         std::string(step) + " #" + std::to_string(i));
        // Four of the five graphics move, yet one notification is expected for all of them
        // together.
        EXPECT_EQ(changes, 1) << step;
        // Counts this one entry only; other calls the ruler may have received are not held against
        // the command.
        EXPECT_EQ(std::count(rulerCalls.begin(), rulerCalls.end(), "update 5"), 1) << step;
        changes = 0;
        rulerCalls.clear();
    };
    // Drops what the selection itself wrote to the ruler's log, which would otherwise be counted
    // with the first step.
    rulerCalls.clear();
    f.run([&] {
        // By left edge the order is 0, 50, 100, 200, 300. With a width of 20 and a gap of 10 each
        // starts 30 after the last: 0, 30, 60, 90, 120. Put back in the order of the vector that
        // is 120, 0, 60, 90, 30.
        ArrangeCommands(*f.view).distributeRightToLeft(true, false, {10, 0}, ArrangeCommands::kSpaceByLeftEdges);
    });
    spaced("spaced", {120, 0, 60, 90, 30});
    ASSERT_TRUE(f.undo().undo());
    spaced("undone", {300, 0, 100, 200, 50});
    ASSERT_TRUE(f.undo().redo());
    spaced("redone", {120, 0, 60, 90, 30});
    // The default center outlives this test, and the observer writes to a local counter, so it has
    // to go before the counter does.
    center.removeObserver(&changes);
}

TEST(DistributeCommands, SpaceEdgesIsOffUntilTheWindowHasItsSheet) {
    // Stands in for the window's sheet and counts how often it is asked for. It is declared before
    // the fixture, so it is still alive while the window that points to it is torn down.
    class Sheet : public CanvasDistributeHooks {
    public:
        void spaceEdgesDistribute() override { ++shown; }
        int shown = 0;
    } sheet;
    ArrangeFixture f({arrangeCommandsRectangle(platform::makeRect(0, 0, 10, 10)),
                      arrangeCommandsRectangle(platform::makeRect(20, 0, 10, 10))});
    f.select(f.document->layerGraphics().graphicsForActiveLayer());
    EXPECT_FALSE(ArrangeCommands::canSpaceEdges(*f.view));
    // Called although the command is off: without a sheet it must simply return.
    ArrangeCommands(*f.view).spaceEdges();
    f.window->distributeSheet = &sheet;
    EXPECT_TRUE(ArrangeCommands::canSpaceEdges(*f.view));
    ArrangeCommands(*f.view).spaceEdges();
    EXPECT_EQ(sheet.shown, 1);
    // The sheet is still in place here, so the number of selected graphics is the only thing that
    // can turn the command off.
    f.select({f.document->layerGraphics().graphicsForActiveLayer().front()});
    EXPECT_FALSE(ArrangeCommands::canSpaceEdges(*f.view)) << "one graphic has no edges to space";
}

// ---- Sizes

TEST(SameSizeCommands, OtherGraphicsTakeTheFirstSelectedOnesWidthAboutTheirCentres) {
    // Scaling is about the centre. Width 10 to 20 about x 105 starts at 95; width 40 to 20 about
    // 120 starts at 110; height 5 to 40 about y 102.5 starts at 82.5. The circle doubles both
    // sides about (105, 105). make is a plain function so that each case gets a graphic of its
    // own.
    struct Case {
        const char* name;
        ArrangeCommandsCommand command;
        const char* undoName;
        Ref<VLDGraphic> (*make)();
        Rect expected;
    };
    // The reference is 20 × 40; rectangles scale one side, circles both.
    const Case cases[] = {
        {"rectangle, width", &ArrangeCommands::makeSameWidth, "Make Same Width",
         [] { return Ref<VLDGraphic>(arrangeCommandsRectangle(platform::makeRect(100, 100, 10, 5))); },
         platform::makeRect(95, 100, 20, 5)},
        {"rectangle wider than the reference", &ArrangeCommands::makeSameWidth, "Make Same Width",
         [] { return Ref<VLDGraphic>(arrangeCommandsRectangle(platform::makeRect(100, 100, 40, 5))); },
         platform::makeRect(110, 100, 20, 5)},
        {"rectangle, height", &ArrangeCommands::makeSameHeight, "Make Same Height",
         [] { return Ref<VLDGraphic>(arrangeCommandsRectangle(platform::makeRect(100, 100, 10, 5))); },
         platform::makeRect(100, 82.5, 10, 40)},
        {"circle", &ArrangeCommands::makeSameWidth, "Make Same Width",
         [] {
             const Ref<VLDCircle> circle = platform::make<VLDCircle>();
             circle->bezCreateWithRect(platform::makeRect(100, 100, 10, 10));
             circle->invalidateBounds();
             return Ref<VLDGraphic>(circle);
         },
         platform::makeRect(95, 95, 20, 20)},
    };
    for (const Case& c : cases) {
        const Ref<VLDGraphic> reference = arrangeCommandsRectangle(platform::makeRect(0, 0, 20, 40));
        const Ref<VLDGraphic> other = c.make();
        // A copy taken before the command, for comparison after the undo.
        const Rect before = other->hiddenBounds();
        ArrangeFixture f({other, reference});
        f.select({reference, other});
        f.run(c.command);
        const Rect after = other->hiddenBounds();
        // A circle's outline of curves lies within a few millionths of its true circle.
        EXPECT_NEAR(after.origin.x, c.expected.origin.x, 1e-4) << c.name;
        EXPECT_NEAR(after.origin.y, c.expected.origin.y, 1e-4) << c.name;
        EXPECT_NEAR(after.size.width, c.expected.size.width, 1e-4) << c.name;
        EXPECT_NEAR(after.size.height, c.expected.size.height, 1e-4) << c.name;
        EXPECT_NEAR(reference->hiddenBounds().size.width, 20, 1e-9) << c.name;
        EXPECT_EQ(f.undo().undoActionName(), c.undoName);
        // Undo scales back by the reciprocal.
        ASSERT_TRUE(f.undo().undo());
        EXPECT_NEAR(other->hiddenBounds().size.width, before.size.width, 1e-4) << c.name;
        EXPECT_NEAR(other->hiddenBounds().origin.x, before.origin.x, 1e-4) << c.name;
    }
}

// A door keeps its leaf's swing on one side and its wall's thickness, so once scaled its centre lies
// elsewhere: undo scales back about the centre the command used.
TEST(SameSizeCommands, AGraphicWhoseCentreMovesWhenScaledIsUndoneAndRedoneExactly) {
    for (const ArrangeCommandsCommand command :
         {&ArrangeCommands::makeSameWidth, &ArrangeCommands::makeSameHeight}) {
        const Ref<VLDGraphic> reference = arrangeCommandsRectangle(platform::makeRect(0, 0, 20, 40));
        const Ref<VLDFreeDoor> door = platform::make<VLDFreeDoor>();
        const Ref<platform::BezierPath> centre = platform::BezierPath::path();
        // A slanted centre line, 120 across and 100 down, so that it has an extent both ways and
        // either command has something to scale.
        centre->moveTo({100, 100});
        centre->lineTo({220, 200});
        door->setBezPath(centre);
        door->invalidateBounds();
        ArrangeFixture f({door, reference});
        f.select({reference, door});
        // The whole path is compared as text and without a tolerance, which is stricter than
        // comparing bounds: every point has to come back.
        const std::string before = elementText(*door->bezPath());
        f.run(command);
        const std::string after = elementText(*door->bezPath());
        // Without a real change the undo and redo checks would pass for a command that does
        // nothing.
        ASSERT_NE(after, before);
        ASSERT_TRUE(f.undo().undo());
        EXPECT_EQ(elementText(*door->bezPath()), before);
        ASSERT_TRUE(f.undo().redo());
        EXPECT_EQ(elementText(*door->bezPath()), after);
    }
}

// A scaling of other proportions scales a dimension's lengths by its mean stretch, which the reverse
// scaling does not take back: undo gives the dimension, alone or in a group, its lengths back exactly.
TEST(SameSizeCommands, ADimensionsLengthsComeBackOnUndoAloneOrInAGroup) {
    for (const bool grouped : {false, true}) {
        for (const ArrangeCommandsCommand command :
             {&ArrangeCommands::makeSameWidth, &ArrangeCommands::makeSameHeight}) {
            SCOPED_TRACE(grouped ? "grouped" : "alone");
            const Ref<VLDGraphic> reference = arrangeCommandsRectangle(platform::makeRect(0, 0, 20, 40));
            const Ref<VLDFullDimension> dimension = platform::make<VLDFullDimension>();
            const Ref<platform::BezierPath> line = platform::BezierPath::path();
            line->appendPoints({{100, 100}, {200, 160}});
            dimension->setBezPath(line);
            dimension->setDimensionSize(30);
            // What is selected and scaled: the dimension itself or the group round it. The
            // dimension's own handle is kept, so its lengths can be read in both cases.
            Ref<VLDGraphic> scaled = dimension;
            if (grouped) {
                const Ref<VLDGroup> group = platform::make<VLDGroup>();
                group->groupAddGraphic(dimension);
                scaled = group;
            }
            ArrangeFixture f({scaled, reference});
            // Done once the dimension is in the drawing and before the lengths are first read, so
            // before and after are taken from the same state of its text.
            dimension->rebuildDimensionText();
            f.select({reference, scaled});
            // Reads the three lengths afresh at each call. They are compared for equality, with no
            // tolerance, because undo is meant to put back the values themselves and not a scaled
            // approximation.
            const auto lengths = [&dimension] {
                return std::vector<double>{dimension->dimensionSize(), dimension->dimensionStandoff(),
                                           dimension->dimensionOverhang()};
            };
            const std::vector<double> before = lengths();
            f.run(command);
            const std::vector<double> after = lengths();
            ASSERT_NE(after, before);
            // The second round starts from a redone state, so it also shows that redo leaves
            // behind a step that restores the lengths as exactly as the first one did.
            for (int round = 0; round < 2; ++round) {
                ASSERT_TRUE(f.undo().undo());
                EXPECT_EQ(lengths(), before);
                ASSERT_TRUE(f.undo().redo());
                EXPECT_EQ(lengths(), after);
            }
        }
    }
}

TEST(NaturalSizeCommands, TextsFitTheirBoxesUnderTheFirstGraphicsName) {
    // The frame is only 2 high, less than a line of text needs, so any fitting has to make it
    // taller. That makes "greater than 2" enough as a check, without depending on the font.
    const auto crampedText = [] {
        const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("a few words of text", 200);
        text->setHiddenBounds(platform::makeRect(0, 0, 200, 2));
        text->invalidateBounds();
        return text;
    };
    {
        const Ref<VLDTextArea> text = crampedText();
        ArrangeFixture f({text});
        f.select({text});
        // The makeNaturalSize command ends up named "Fit Text Box" because the first graphic is a
        // text. The next block has it the other way round: fitTextBoxAction with a shape first is
        // named "Make Natural Size".
        f.run(&ArrangeCommands::makeNaturalSize);
        EXPECT_GT(text->hiddenBounds().size.height, 2);
        EXPECT_EQ(f.undo().undoActionName(), "Fit Text Box");
        ASSERT_TRUE(f.undo().undo());
        EXPECT_NEAR(text->hiddenBounds().size.height, 2, 1e-9);
    }
    {
        const Ref<VLDGraphic> shape = arrangeCommandsRectangle(platform::makeRect(50, 50, 10, 10));
        const Ref<VLDTextArea> text = crampedText();
        ArrangeFixture f({shape, text});
        f.select({shape, text});
        f.run(&ArrangeCommands::fitTextBoxAction);
        EXPECT_EQ(f.undo().undoActionName(), "Make Natural Size");
        EXPECT_GT(text->hiddenBounds().size.height, 2) << "the text among them still fits";
    }
    {
        // Nothing selected: the drawing fits every text box.
        const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("a line a little too wide", 300);
        text->setHiddenBounds(platform::makeRect(0, 0, 60, 2));
        text->invalidateBounds();
        ArrangeFixture f({text});
        f.view->clearSelection();
        // Called directly and not through run, as only the size of the box is checked here and
        // nothing is undone.
        ArrangeCommands(*f.view).fitTextBoxAction();
        EXPECT_GT(text->hiddenBounds().size.height, 2);
    }
}

TEST(FlipCommands, AFlipCarriesAPositionedGridReferenceAlong) {
    const Ref<VLDGraphic> placed = arrangeCommandsRectangle(platform::makeRect(0, 0, 40, 20));
    const Ref<VLDMutableGridRef> topLeft =
        VLDMutableGridRef::withGridRef(*VLDGridRef::sharedDefaultDefault());
    topLeft->setGridRefPosition(kGridRefTopLeft);
    placed->setGridRef(VLDGridRef::withGridRef(*topLeft));
    const Ref<VLDGraphic> unplaced = arrangeCommandsRectangle(platform::makeRect(100, 0, 40, 20));
    // Holding the reference keeps the object alive, so the pointer comparison at the end cannot be
    // fooled by another object at the same address.
    const Ref<const VLDGridRef> none = unplaced->gridRef();
    // Confirms the precondition for this half of the test: an untouched graphic has a grid
    // reference, but one without a position.
    ASSERT_EQ(none->gridRefPosition(), kGridRefNone);
    ArrangeFixture f({placed, unplaced});
    f.select({placed, unplaced});
    f.run(&FlipCommands::flipHorizontalMenuAction);
    // Looks the graphic up in the layer by its left edge and not through the handles above, so the
    // check holds whether the flip changes a graphic or puts another in its place. It returns null
    // when none matches, hence the assertions before each use.
    const auto byOrigin = [&f](double x) {
        for (const Ref<VLDGraphic>& g : f.document->layerGraphics().graphicsForActiveLayer())
            if (std::fabs(g->hiddenBounds().origin.x - x) < 1e-6)
                return g;
        return Ref<VLDGraphic>();
    };
    // Each graphic is flipped within its own box, so the lefts 0 and 100 remain. A flip of the
    // whole selection about its common centre, x = 70, would make the two trade places.
    ASSERT_TRUE(byOrigin(0));
    EXPECT_EQ(byOrigin(0)->gridRef()->gridRefPosition(), kGridRefTopRight);
    ASSERT_TRUE(byOrigin(100));
    EXPECT_EQ(byOrigin(100)->gridRef().get(), none.get()) << "a reference without a position is left alone";
}

// An orthogonal connector glued at one end to a rectangle, both selected with two others, each moved by
// another vector: the connector re-routes as the rectangle moves, and the reverse moves alone left its
// corners 0.02 apart from where they were.
TEST(ArrangeUndo, AGluedOrthogonalConnectorMovedApartFromItsTargetIsUndoneAndRedoneExactly) {
    registerGraphicClasses();
    const std::pair<ArrangeCommandsCommand, const char*> commands[] = {
        {&ArrangeCommands::makeRightToLeft, "right to left"},
        {&ArrangeCommands::alignBottomEdges, "bottom edges"},
        {&ArrangeCommands::alignVerticalCenters, "vertical centres"},
        {&ArrangeCommands::distributeBottoms, "bottoms"},
        {&ArrangeCommands::distributeCentersAcross, "centres across"},
    };
    for (const auto& [command, name] : commands) {
        const Ref<VLDGraphic> reference = arrangeCommandsRectangle(platform::makeRect(0, 300, 50, 50));
        const Ref<VLDGraphic> other = arrangeCommandsRectangle(platform::makeRect(100, 80, 100, 50));
        const Ref<VLDRectangle> target = platform::make<VLDRectangle>();
        // The middle of its left side is (300, 25), which is where the connector's route begins.
        target->bezCreateWithRect(platform::makeRect(300, 0, 100, 50));
        const Ref<VLDOrthConnector> connector = platform::make<VLDOrthConnector>();
        const Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
        spec->setConnectorResolution(kConnectorResolutionHalves);
        connector->connectionTargetRecord().setConnectorSpec(spec);
        const Ref<platform::BezierPath> route = platform::BezierPath::path();
        // Runs level, then down at x = 250, then level again. Its far end, (200, 105), touches the
        // middle of the other rectangle's right side but is not glued there, so only the target
        // pulls on the connector.
        route->appendPoints(std::vector<Point>{{300, 25}, {250, 25}, {250, 105}, {200, 105}});
        connector->setBezPath(route);
        ArrangeFixture f({target, other, connector, reference});
        // The bounds have to be up to date before the connector's end is matched against the
        // target in the next step.
        for (const Ref<VLDGraphic>& graphic : std::vector<Ref<VLDGraphic>>{target, other, connector})
            graphic->makeBoundsValid();
        // Glued to the middle of the target's left side.
        connector->VLDConnector::movePointAtIndex(0, connector->pointForPathIndex(0));
        // Without the glue the connector would be moved like any other graphic and nothing would
        // re-route, so the test would prove nothing.
        ASSERT_EQ(connector->connectionTargetRecord().targetGraphicOForSpot(0), target.get());
        f.select({reference, target, connector, other});
        const std::string before = elementText(*connector->bezPath());
        // Aligning bottoms to 350, for instance, moves the target down by 300 (from 50) and the
        // other rectangle by 220 (from 130). The glued connector thus gets its own move and is
        // also re-routed by that of the target.
        f.run(command);
        const std::string after = elementText(*connector->bezPath());
        ASSERT_TRUE(f.undo().undo());
        EXPECT_EQ(elementText(*connector->bezPath()), before) << name;
        ASSERT_TRUE(f.undo().redo());
        EXPECT_EQ(elementText(*connector->bezPath()), after) << name;
    }
}
