/*
 * Drives the canvas view with synthetic mouse events and checks the selection, shape geometry and
 * undo history that result. A test puts graphics in the document, picks a tool or setting, then
 * sends a press with optional drag points and modifier flags through the helpers of the mouse
 * fixture. Undo counts are taken before a gesture and compared after it, so a long drag can be
 * told apart from a series of steps.
 */
#include "canvas/MouseFixture.h"
#include "document/LayerShape.h"

#include "shapes/VLDRectangle.h"

#include <algorithm>

using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

class TrackingTest : public MouseFixture {
public:
    // Searches the whole log, and nothing here clears it, so an entry from an earlier press still
    // counts. Check for absence before the press that should add the entry.
    bool logged(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
};

} // namespace

TEST_F(TrackingTest, APressOnEmptyCanvasClearsTheSelectionAsAStep) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 50, 50), "SHAPE");
    view->selectGraphic(shape);
    // The shape ends at (60, 60), so this point hits nothing.
    press({300, 250});
    EXPECT_TRUE(view->selectedGraphics().empty());
    EXPECT_EQ(view->lastClearedSelection(), shape.get()) << "kept for a following double click";
    EXPECT_EQ(undo().undoActionName(), "Clear selection");
    undo().undo();
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"SHAPE"});
}

TEST_F(TrackingTest, TheRubberBandFollowsTheDragSelectSettingInvertedByOption) {
    addShape(platform::makeRect(10, 10, 50, 50), "INSIDE");
    addShape(platform::makeRect(100, 100, 100, 100), "ACROSS");
    struct Case {
        std::int32_t setting;
        platform::ModifierFlags flags;
        std::vector<std::string> caught;
    };
    // The band runs from (2, 2) to (150, 150). It encloses INSIDE, which ends at 60, but only cuts
    // ACROSS, which spans 100 to 200, so the two settings give different catches.
    const Case cases[] = {
        {kDragSelectTouching, 0, {"INSIDE", "ACROSS"}},
        {kDragSelectEnclosing, 0, {"INSIDE"}},
        {kDragSelectTouching, platform::kOptionKeyFlag, {"INSIDE"}},
        {kDragSelectEnclosing, platform::kOptionKeyFlag, {"INSIDE", "ACROSS"}},
    };
    for (const Case& c : cases) {
        // The view is shared by all rows, so the catch of the previous row has to go first.
        view->deselectGraphics(view->selectedGraphics());
        application.drag = c.setting;
        press({2, 2}, {{80, 80}, {150, 150}}, c.flags);
        EXPECT_EQ(selectedTags(), c.caught) << c.setting << " " << c.flags;
        EXPECT_TRUE(view->rubberbandPath()->isEmpty());
        EXPECT_TRUE(view->rubberband().rubberbandGraphics().empty());
    }
}

TEST_F(TrackingTest, PressAndHoldOpensTheContextMenuAndSelectsNothing) {
    addShape(platform::makeRect(10, 10, 50, 50), "SHAPE");
    // Released before 1.1 s: an ordinary press.
    events.post(mouse(EventType::leftMouseUp, {2, 2}, 1.0));
    view->mouseDown(mouse(EventType::leftMouseDown, {2, 2}, 0));
    EXPECT_FALSE(logged("contextMenu"));

    // Held still past 1.1 s: the menu, and the drag that follows changes nothing.
    clock->setNow(10);
    // Drag and release are queued before mouseDown is called, so they are already waiting when the
    // press is handled. The press is stamped 10 and the drag 11.5, which makes the hold 1.5 s. The
    // drag ends past the shape, so a rubber band would have caught it.
    events.post(mouse(EventType::leftMouseDragged, {150, 150}, 11.5));
    events.post(mouse(EventType::leftMouseUp, {150, 150}, 11.6));
    view->mouseDown(mouse(EventType::leftMouseDown, {2, 2}, 10));
    EXPECT_TRUE(logged("contextMenu"));
    EXPECT_TRUE(view->selectedGraphics().empty());
}

TEST_F(TrackingTest, APressOnTheSelectionMovesItAsOneUndoableStep) {
    const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 50, 50), "SHAPE");
    view->selectGraphic(shape);
    const std::size_t steps = undo().undoCount();
    press({30, 30}, {{40, 35}, {50, 45}});
    // The last drag point counts from the press: (50, 45) less (30, 30) is (20, 15), which takes
    // the origin from (10, 10) to (30, 25).
    EXPECT_EQ(shape->shape, platform::makeRect(30, 25, 50, 50));
    EXPECT_EQ(undo().undoCount(), steps + 1);
    EXPECT_EQ(undo().undoActionName(), "Move");
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"SHAPE"}) << "the selection stays as it was";
    undo().undo();
    EXPECT_EQ(shape->shape, platform::makeRect(10, 10, 50, 50));
    undo().redo();
    EXPECT_EQ(shape->shape, platform::makeRect(30, 25, 50, 50));

    // Without a drag nothing moves and nothing is recorded.
    const std::size_t after = undo().undoCount();
    press({40, 40});
    EXPECT_EQ(shape->shape, platform::makeRect(30, 25, 50, 50));
    EXPECT_EQ(undo().undoCount(), after);
}

TEST_F(TrackingTest, APressOnAKnobOfTheOnlySelectedGraphicTracksIt) {
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->bezCreateWithRect(platform::makeRect(10, 10, 50, 50));
    document->addGraphic(rectangle);
    view->queueUpdateOnScreenGraphics();
    view->selectGraphic(rectangle);
    const std::size_t steps = undo().undoCount();
    press({10, 10}, {{0, 5}});
    // The corner follows the pointer to (0, 5) while the opposite one stays at (60, 60), giving 60
    // by 55.
    EXPECT_EQ(rectangle->hiddenBounds(), platform::makeRect(0, 5, 60, 55)) << "the top-left knob resized it";
    EXPECT_EQ(undo().undoCount(), steps + 1);
    EXPECT_EQ(view->selectedGraphics().size(), 1u);
}

TEST_F(TrackingTest, TheHandToolPansWithOptionAndDropsOneWithCommand) {
    const Ref<LayerShape> lower = addShape(platform::makeRect(10, 10, 50, 50), "LOWER");
    const Ref<LayerShape> upper = addShape(platform::makeRect(20, 20, 50, 50), "UPPER");
    tools.tool = kActionToolHand;
    press({30, 30}, {{40, 40}}, platform::kOptionKeyFlag);
    EXPECT_TRUE(logged("pan"));

    view->selectGraphics({lower, upper});
    // The point lies in both shapes and both are selected, yet only the upper one is kept and
    // moved, by 20 to the right.
    press({30, 30}, {{40, 30}, {50, 30}}, platform::kCommandKeyFlag);
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"UPPER"});
    EXPECT_EQ(upper->shape, platform::makeRect(40, 20, 50, 50));
    EXPECT_EQ(lower->shape, platform::makeRect(10, 10, 50, 50));
}
