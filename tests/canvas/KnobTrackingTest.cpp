/*
 * Posts mouse and key events to a canvas view and checks what dragging knobs, nodes, link handles
 * and annotations does to the graphics and to the undo stack. The usual path is drag(): it queues
 * the moves and the release, then sends the press, whose tracking takes the queued events before
 * it returns, all inside one undo group. The helpers therefore put a graphic on the layer, show it
 * and select it before the press. Many tests then compare the state before the drag, after it,
 * after undo and after redo.
 */
#include "canvas/MouseFixture.h"
#include "canvas/commands/SelectCommands.h"
#include "document/LayerShape.h"

#include "annotations/VLDFullDimension.h"
#include "annotations/VLDOrthConnector.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "document/GraphicClasses.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGroup.h"
#include "model/VLDPivotInteractive.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDSpiral.h"
#include "shapes/VLDWallLine.h"
#include "shapes/VLDWallOpenings.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaHandles.h"
#include "text/VLDTextLinkPath.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include "platform/RecordingGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using platform::EventType;
using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A shape tracked through a copy that hands every drag to its bottom-left knob.
class HandingOverShape : public LayerShape {
public:
    // Asks for a copy whichever knob is tracked, so the undo goes through that copy and not
    // through a reverse drag.
    bool requireReplaceForTrackingKnob(std::int64_t) const override { return true; }
    // Widens the shape by the x of each step, ignores y, and answers the bottom-left knob whatever
    // knob it was given. A drag that starts at the bottom right thus changes knobs at its first
    // step.
    std::int64_t resizeByMovingKnob(std::int64_t, Point* vector, std::uint64_t) override {
        shape.size.width += vector->x;
        invalidateBounds();
        return kKnobBottomLeft;
    }
};

// A shape that stretches a cached picture while its knob is dragged.
class CachedShape : public LayerShape {
public:
    // Turns on the way of dragging in which the shape's own geometry waits for the release.
    bool requiresCacheResize() const override { return true; }
    // Works on a copy of the rect: resizeBounds changes it and answers the knob to go on with, and
    // then the shape is set in one go. The bounds are invalidated so that none worked out from the
    // old rect are used further.
    std::int64_t resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t flags) override {
        Rect rect = shape;
        const std::int64_t next = resizeBounds(&rect, knob, vector, flags);
        shape = rect;
        invalidateBounds();
        return next;
    }
};

class KnobTrackingTest : public MouseFixture {
public:
    TestGridPair& grid() { return *services.grid; }
    bool logged(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }

    // A linkable text inside a 160 × 60 box at (100, 100), selected and being edited.
    Ref<VLDTextArea> editTextInsideBox(const std::string& words);

    // A selected, unfilled shape of the class on the layer.
    template <typename Shape = VLDRectangle> Ref<Shape> addRectangle(const Rect& rect) {
        // The shape is added, shown and then selected, so that a press on one of its knobs finds
        // it. Selecting adds to the selection; clear that first where the new shape should be
        // alone.
        const Ref<Shape> rectangle = platform::make<Shape>();
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*rectangle->graphicStyle());
        style->setDrawsFill(false);
        rectangle->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        rectangle->bezCreateWithRect(rect);
        document->addGraphic(rectangle);
        view->queueUpdateOnScreenGraphics();
        view->selectGraphic(rectangle);
        return rectangle;
    }

    // Empties the layer, for a case of its own in a loop.
    void clearLayer() {
        // Goes over a copy of the list, since each removal changes the layer's own.
        for (const Ref<VLDGraphic>& old : std::vector(layer().layerGraphics()))
            document->removeGraphic(old);
    }
    // Shows what the layer holds and selects graphic alone.
    void selectAlone(const Ref<VLDGraphic>& graphic) {
        view->queueUpdateOnScreenGraphics();
        SelectCommands(*view).deselectAll();
        view->selectGraphic(graphic);
    }

    // Presses at from with pressFlags, drags through drags with dragFlags and releases at the last one.
    void drag(Point from, const std::vector<Point>& drags, platform::ModifierFlags pressFlags,
              platform::ModifierFlags dragFlags) {
        // The whole gesture is queued before the press, because mouseDown tracks the mouse itself
        // and returns after the release. Times run 0.1 s apart from the clock's now, so the first
        // move comes well before the 1.1 s after which a held press opens the context menu. The
        // list of drags must not be empty.
        double at = clock->now();
        for (Point p : drags)
            events.post(mouse(EventType::leftMouseDragged, p, at += 0.1, dragFlags));
        events.post(mouse(EventType::leftMouseUp, drags.back(), at += 0.1, dragFlags));
        // The group gathers whatever the drag registers, so that one undo() takes the whole
        // gesture back.
        undo().beginUndoGrouping();
        view->mouseDown(mouse(EventType::leftMouseDown, from, clock->now(), pressFlags));
        undo().endUndoGrouping();
        // Events the tracking did not take must not reach the next drag in the same test.
        events.discardEvents(platform::kAnyEventMask);
    }
};

// Compares to within 1e-9, since lengths taken from diagonals and scalings are rounded; what names
// the case in a failure.
void expectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << what;
}

} // namespace

TEST_F(KnobTrackingTest, KnobDragsResizeARectangleAsOneUndoableStep) {
    // The rect runs from (100, 100) to (200, 160) with its centre at (150, 130); the presses in
    // the table lie on its corners and edge middles.
    const Rect start = makeRect(100, 100, 100, 60);
    constexpr platform::ModifierFlags kOption = platform::kOptionKeyFlag;
    constexpr platform::ModifierFlags kShift = platform::kShiftKeyFlag;
    // A corner held to its aspect moves by how far the drag runs along the rect's diagonal.
    const double kSquareRun = (50 * 100 + 10 * 60) / std::hypot(100, 60);
    // The drag (50, 30) has the rect's own proportion of 100 to 60, so it runs fully along the
    // diagonal and its length, about 58.31, is the run. The drag (50, 10) lies off the diagonal,
    // and its projection is 5600 / 116.62, about 48.02.
    const double kAspectRun = std::hypot(50, 30);
    struct Case {
        const char* what;
        Point press;
        std::vector<Point> drags;
        // Keys held at the press and during the drag are kept apart, because Option counts at the
        // press and Shift while dragging.
        platform::ModifierFlags pressFlags;
        platform::ModifierFlags dragFlags;
        Rect expected;
    };
    // Crossing over: the corner ends at (50, 60) while (100, 100) stays, which leaves (50, 60, 50,
    // 40). With Option a drag of (20, 10) moves both sides, so 100 grows by 2 * 20 and 60 by 2 *
    // 10 about the same centre. With Shift the width gains 48.02 and the height is made equal to
    // it, about 148.02.
    const Case cases[] = {
        {"bottom right corner", {200, 160}, {{220, 170}, {240, 180}}, 0, 0, makeRect(100, 100, 140, 80)},
        {"top left corner", {100, 100}, {{80, 90}}, 0, 0, makeRect(80, 90, 120, 70)},
        {"right edge moves x only", {200, 130}, {{230, 150}}, 0, 0, makeRect(100, 100, 130, 60)},
        {"top edge moves y only", {150, 100}, {{170, 80}}, 0, 0, makeRect(100, 80, 100, 80)},
        {"crossing over the opposite corner",
         {200, 160},
         {{150, 130}, {50, 60}},
         0,
         0,
         makeRect(50, 60, 50, 40)},
        {"Option at the press locks the centre",
         {200, 160},
         {{220, 170}},
         kOption,
         kOption,
         makeRect(80, 90, 140, 80)},
        {"Option let go during the drag still locks it",
         {200, 160},
         {{220, 170}},
         kOption,
         0,
         makeRect(80, 90, 140, 80)},
        {"Option pressed only during the drag does not",
         {200, 160},
         {{220, 170}},
         0,
         kOption,
         makeRect(100, 100, 120, 70)},
        {"Shift during the drag makes a square",
         {200, 160},
         {{250, 170}},
         0,
         kShift,
         makeRect(100, 100, 100 + kSquareRun, 100 + kSquareRun)},
        {"Command keeps the aspect",
         {200, 160},
         {{250, 190}},
         0,
         platform::kCommandKeyFlag,
         makeRect(100, 100, 100 + kAspectRun, 0.6 * (100 + kAspectRun))},
        {"Option and Shift move both sides by the held corner's move",
         {200, 160},
         {{250, 170}},
         kOption,
         kOption | kShift,
         makeRect(100 - kSquareRun, 60 - kSquareRun, 100 + 2 * kSquareRun, 140 + 2 * kSquareRun)},
    };
    for (const Case& c : cases) {
        // Each row starts with an empty layer, so a press cannot hit the rectangle of the row
        // before.
        view->clearSelection();
        for (const Ref<VLDGraphic>& graphic : std::vector<Ref<VLDGraphic>>(layer().layerGraphics()))
            document->removeGraphic(graphic);
        const Ref<VLDRectangle> rectangle = addRectangle(start);
        const std::size_t steps = undo().undoCount();
        log.clear();

        drag(c.press, c.drags, c.pressFlags, c.dragFlags);
        expectRectNear(rectangle->hiddenBounds(), c.expected, c.what);
        EXPECT_EQ(undo().undoCount(), steps + 1) << c.what;
        EXPECT_EQ(undo().undoActionName(), "Resize") << c.what;
        // Zero means that no knob is noted any more once the drag is over.
        EXPECT_EQ(rectangle->noteTrackingKnob(), 0) << c.what;
        EXPECT_EQ(selectedTags().size(), 1u) << c.what;
        // The window's syncing is held for the drag and brackets its undo step.
        EXPECT_TRUE(logged("push1") && logged("pop")) << c.what;

        undo().undo();
        expectRectNear(rectangle->hiddenBounds(), start, c.what + std::string(", undone"));
        undo().redo();
        expectRectNear(rectangle->hiddenBounds(), c.expected, c.what + std::string(", redone"));
    }
}

TEST_F(KnobTrackingTest, ADragGoesOnWithTheKnobTheGraphicHandsItTo) {
    // Past the centre, a circle's bottom knob carries on as its top one.
    const Ref<VLDCircle> circle = addRectangle<VLDCircle>(makeRect(100, 100, 60, 60));
    // The circle has its centre at (130, 130) and a radius of 30. The knob goes to y = 140, radius
    // 10, then past the centre to 110, radius 20, and on to 90, radius 40, so the bounds become
    // (90, 90, 80, 80). Redo has to arrive there too, across the change of knobs.
    drag({130, 160}, {{130, 140}, {130, 110}, {130, 90}}, 0, 0);
    expectRectNear(circle->hiddenBounds(), makeRect(90, 90, 80, 80), "grown again by the top knob");
    EXPECT_EQ(undo().undoActionName(), "Resize");
    undo().undo();
    expectRectNear(circle->hiddenBounds(), makeRect(100, 100, 60, 60), "undone");
    undo().redo();
    expectRectNear(circle->hiddenBounds(), makeRect(90, 90, 80, 80), "redone");
}

TEST_F(KnobTrackingTest, TheGridSnapsTheDragButNotItsUndo) {
    const Ref<VLDRectangle> rectangle = addRectangle(makeRect(100, 100, 100, 60));
    grid().minor = true;
    // On the 25 grid x = 237 goes to 225 and y = 171 to 175, which gives a width of 125 and a
    // height of 75.
    drag({200, 160}, {{237, 171}}, 0, 0);
    expectRectNear(rectangle->hiddenBounds(), makeRect(100, 100, 125, 75), "snapped to the 25 grid");

    undo().undo();
    // The old bottom edge at y = 160 is not on the grid. An undo that snapped would put it at 150
    // or 175, so the grid must not act here.
    expectRectNear(rectangle->hiddenBounds(), makeRect(100, 100, 100, 60), "undone exactly");
    EXPECT_TRUE(grid().minor && !grid().major) << "snapping is as it was";
    undo().redo();
    expectRectNear(rectangle->hiddenBounds(), makeRect(100, 100, 125, 75), "redone");
}

TEST_F(KnobTrackingTest, AClickOrAPressHeldStillChangesNothing) {
    const Ref<VLDRectangle> rectangle = addRectangle(makeRect(100, 100, 100, 60));
    const std::size_t steps = undo().undoCount();
    log.clear();
    press({200, 160});
    expectRectNear(rectangle->hiddenBounds(), makeRect(100, 100, 100, 60), "click");
    EXPECT_EQ(undo().undoCount(), steps);
    // A click leaves the plain pair in the log, while a drag that changes something leaves push1
    // and pop.
    EXPECT_TRUE(logged("plainPush1") && logged("plainPop"));
    EXPECT_FALSE(logged("push1")) << "no empty step bracketed by the hold";

    // Held past 1.1 s: the context menu, and the drag after it is ignored.
    log.clear();
    // The clock stands at 10 and the first move comes 1.5 s after the press, later than the limit
    // of 1.1 s, so the menu opens before the drag can count.
    clock->setNow(10);
    events.post(mouse(EventType::leftMouseDragged, {260, 200}, 11.5));
    events.post(mouse(EventType::leftMouseUp, {260, 200}, 11.6));
    view->mouseDown(mouse(EventType::leftMouseDown, {200, 160}, 10));
    events.discardEvents(platform::kAnyEventMask);
    EXPECT_TRUE(logged("contextMenu"));
    expectRectNear(rectangle->hiddenBounds(), makeRect(100, 100, 100, 60), "held");
    EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(KnobTrackingTest, TangentAndNormalKeysSearchOnlyWhileHeld) {
    addRectangle(makeRect(100, 100, 100, 60));
    const auto keyEvent = [](EventType type, const std::string& characters, double time) {
        return platform::Event::keyEvent(type, {}, 0, time, characters, characters, false, 0);
    };
    // The keys are queued between two moves, with rising times, so the tracking meets them while
    // the button is down.
    events.post(mouse(EventType::leftMouseDragged, {210, 160}, 0.1));
    events.post(keyEvent(EventType::keyDown, "t", 0.11));
    events.post(keyEvent(EventType::keyUp, "t", 0.12));
    events.post(keyEvent(EventType::keyDown, "N", 0.13));
    events.post(keyEvent(EventType::keyDown, "tn", 0.14));
    events.post(keyEvent(EventType::keyDown, "x", 0.15));
    events.post(mouse(EventType::leftMouseDragged, {220, 160}, 0.2));
    events.post(mouse(EventType::leftMouseUp, {220, 160}, 0.3));
    view->mouseDown(mouse(EventType::leftMouseDown, {200, 160}, 0));
    // The searches asked for, in order: 1 when "t" goes down, 0 when it goes up, 2 for a later
    // key-down, and two zeros at the release. Of the three key-downs after "t" just one starts a
    // search.
    EXPECT_EQ(grid().looks, (std::vector<int>{1, 0, 2, 0, 0})) << "ended by the release, twice";
}

TEST_F(KnobTrackingTest, AGraphicThatChangedKnobsIsUndoneByItsCopy) {
    const Ref<HandingOverShape> shape = platform::make<HandingOverShape>();
    shape->shape = makeRect(10, 10, 50, 50);
    shape->setNameGraphic("SHAPE");
    document->addGraphic(shape);
    view->queueUpdateOnScreenGraphics();
    view->selectGraphic(shape);

    // Two moves of 10 each widen the shape from 50 to 70. The original is the one that grows; the
    // copy stays aside at its old size.
    drag({60, 60}, {{70, 60}, {80, 60}}, 0, 0);
    EXPECT_EQ(shape->shape.size.width, 70);
    EXPECT_EQ(undo().undoActionName(), "Resize");
    undo().undo();
    ASSERT_EQ(layer().layerGraphics().size(), 1u);
    // The graphic on the layer is no longer the object the test made, so it is looked up again and
    // cast.
    const auto* back = dynamic_cast<const LayerShape*>(layer().layerGraphics().front().get());
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, shape.get()) << "the copy from the press stands in the graphic's place";
    EXPECT_EQ(back->shape, makeRect(10, 10, 50, 50));
    undo().redo();
    // Redo swaps back to the very object that was dragged and does not repeat the drag on the
    // copy.
    EXPECT_EQ(layer().layerGraphics().front(), Ref<VLDGraphic>(shape));
}

TEST_F(KnobTrackingTest, AnOrthogonalConnectorDragIsUndoneWholeAndRedone) {
    const Ref<VLDOrthConnector> route = platform::make<VLDOrthConnector>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->appendPoints({{100, 100}, {150, 100}, {150, 160}, {200, 160}});
    route->setBezPath(outline);
    document->addGraphic(route);
    view->queueUpdateOnScreenGraphics();
    view->selectGraphic(route);
    const auto vertices = [&route] {
        std::vector<Point> points;
        for (int i = 0; i < route->bezPath()->elementCount(); ++i)
            points.push_back(route->bezPath()->elementEndPoint(i));
        return points;
    };
    const std::vector<Point> before = vertices();

    // The corner drags both its neighbours along: every leg stays horizontal or vertical.
    drag({150, 100}, {{155, 105}, {160, 110}}, 0, 0);
    // The corner goes from (150, 100) to (160, 110). To keep its legs straight, the start takes
    // over y = 110 and the next corner x = 160; the last point stays.
    const std::vector<Point> dragged{{100, 110}, {160, 110}, {160, 160}, {200, 160}};
    EXPECT_EQ(vertices(), dragged);
    EXPECT_EQ(undo().undoActionName(), "Resize");
    undo().undo();
    EXPECT_EQ(vertices(), before);
    undo().redo();
    EXPECT_EQ(vertices(), dragged);
}

// A group's frame knobs stand on its visible bounds, outset by its members' strokes, and a mitred corner
// does not scale with its path: dragging the knob back does not retrace the scaling. A non-uniform scaling
// scales a dimension's lengths by its mean stretch, which the inverse scaling does not undo either. Undo
// takes the group back exactly, itself and not a copy, also after a drag across the opposite side mirrored
// it, and over and over.
TEST_F(KnobTrackingTest, AGroupResizedByItsFrameIsUndoneExactlyAndRedone) {
    // Every member's points, the dimension's lengths and the group's visible bounds.
    const auto state = [](const VLDGroup& group) {
        std::vector<double> values;
        for (const Ref<VLDGraphic>& member : group.groupArray()) {
            for (int i = 0; i < member->bezPath()->elementCount(); ++i) {
                values.push_back(member->bezPath()->elementEndPoint(i).x);
                values.push_back(member->bezPath()->elementEndPoint(i).y);
            }
            if (const auto* dimension = dynamic_cast<const VLDFullDimension*>(member.get()))
                values.insert(values.end(), {dimension->dimensionSize(), dimension->dimensionStandoff(),
                                             dimension->dimensionOverhang()});
        }
        const Rect shown = group.visibleBounds();
        values.insert(values.end(), {shown.origin.x, shown.origin.y, shown.size.width, shown.size.height});
        return values;
    };
    const auto expectNear = [](const std::vector<double>& actual, const std::vector<double>& expected,
                               const std::string& what) {
        // Leaves this lambda if the sizes differ, so the loop does not read past the end of the
        // shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " value " << i;
    };
    struct Case {
        const char* what;
        std::int64_t knob;
        std::vector<Point> drags;
    };
    // The drags are offsets from the knob's own place, which is no round number to write down
    // because the strokes widen the frame. The last case pulls the bottom-right knob left and up
    // beyond the opposite corner and so mirrors the group.
    const Case cases[] = {
        {"corner", kKnobBottomRight, {{30, 20}, {70, 45}}},
        {"side", kKnobLeftCenter, {{-25, 0}, {-40, 0}}},
        {"across the opposite corner", kKnobBottomRight, {{-60, -30}, {-260, -150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearLayer();
        // A thick stroke on a sharp corner mitres far beyond the path.
        const Ref<VLDBezier> spike = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints({{100, 200}, {160, 100}, {175, 200}});
        spike->setBezPath(outline);
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*spike->graphicStyle());
        style->setLineWidth(12);
        spike->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        const Ref<VLDRectangle> box = platform::make<VLDRectangle>();
        box->bezCreateWithRect(makeRect(190, 150, 60, 40));
        const Ref<VLDFullDimension> dimension = platform::make<VLDFullDimension>();
        const Ref<platform::BezierPath> measured = platform::BezierPath::path();
        measured->appendPoints({{100, 240}, {250, 240}});
        dimension->setBezPath(measured);
        dimension->setDimensionSize(20);
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->groupAddGraphics({spike, box, dimension});
        document->addGraphic(group);
        // The text is built before the state is taken, so that building it later cannot look like
        // a change made by the drag.
        dimension->rebuildDimensionText();
        selectAlone(group);
        const std::vector<double> before = state(*group);

        const Point at = group->pointForKnob(c.knob);
        std::vector<Point> drags;
        for (Point by : c.drags)
            drags.push_back(at + by);
        drag(at, drags, 0, 0);
        const std::vector<double> after = state(*group);
        ASSERT_NE(after, before) << "the drag scaled the group";
        EXPECT_EQ(undo().undoActionName(), "Resize");
        // Three rounds, so that a small error left by one undo or redo can add up and show.
        for (int round = 0; round < 3; ++round) {
            undo().undo();
            ASSERT_EQ(layer().layerGraphics().size(), 1u);
            EXPECT_EQ(layer().layerGraphics().front(), Ref<VLDGraphic>(group));
            expectNear(state(*group), before, "undone");
            undo().redo();
            expectNear(state(*group), after, "redone");
        }
    }
}

// A text in a group scales with the group: its box goes where the scaling takes it, as the shapes do.
TEST_F(KnobTrackingTest, AGroupResizedByItsFrameCarriesItsTextAlong) {
    const Ref<VLDRectangle> box = platform::make<VLDRectangle>();
    box->bezCreateWithRect(makeRect(100, 100, 100, 50));
    const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("words", 40);
    // The text lies 50 right of and 20 below the box's corner. After the drag the same offsets are
    // expected, multiplied by the scale of the box.
    text->setHiddenBounds(makeRect(150, 120, 40, 20));
    text->invalidateBounds();
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({box, text});
    document->addGraphic(group);
    selectAlone(group);
    const Point at = group->pointForKnob(kKnobBottomRight);
    drag(at, {at + Point{50, 25}, at + Point{100, 50}}, 0, 0);
    const Rect frame = box->hiddenBounds();
    // The scale is read from the box and not from the drag, because the frame knobs stand on the
    // visible bounds, strokes included, and a drag of (100, 50) need not exactly double the path.
    const double sx = frame.size.width / 100;
    const double sy = frame.size.height / 50;
    // Guards the checks below: with a scale of 1 they would hold without the group having been
    // resized.
    ASSERT_GT(sx, 1.5);
    const Rect moved = text->hiddenBounds();
    EXPECT_NEAR(moved.origin.x, frame.origin.x + 50 * sx, 1e-6);
    EXPECT_NEAR(moved.origin.y, frame.origin.y + 20 * sy, 1e-6);
    EXPECT_NEAR(moved.size.width, 40 * sx, 1e-6);
    undo().undo();
    expectRectNear(text->hiddenBounds(), makeRect(150, 120, 40, 20), "undone");
}

// Dragging a spiral's radius, flatten or centre knob back along the same vector does not retrace the
// drag: each moves a point the drag itself moves or turns. Undo puts the spiral back exactly.
TEST_F(KnobTrackingTest, ASpiralsOwnKnobDragsAreUndoneExactlyAndRedone) {
    // The spiral's own values plus two numbers from its path, so that a path left out of step with
    // the values shows up as well.
    const auto parameters = [](const VLDSpiral& spiral) {
        return std::vector<double>{spiral.centerArc().x,
                                   spiral.centerArc().y,
                                   spiral.radiusArc(),
                                   spiral.startAngleArc(),
                                   spiral.turns(),
                                   spiral.stopTurn(),
                                   spiral.flattenFactorSpiral(),
                                   spiral.flattenAxisDegreesSpiral(),
                                   spiral.bezPath()->bounds().origin.x,
                                   spiral.bezPath()->bounds().size.width};
    };
    const auto expectNear = [](const std::vector<double>& actual, const std::vector<double>& expected,
                               const std::string& what) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " value " << i;
    };
    for (const std::int64_t knob :
         {VLDSpiral::kKnobRadius, VLDSpiral::kKnobFlatten, VLDSpiral::kKnobCenter}) {
        SCOPED_TRACE(knob);
        clearLayer();
        const Ref<VLDSpiral> spiral = platform::make<VLDSpiral>();
        spiral->setCenterArc({200, 150});
        spiral->setRadiusArc(90);
        spiral->bezCreate();
        document->addGraphic(spiral);
        selectAlone(spiral);
        const std::vector<double> before = parameters(*spiral);
        const Point at = spiral->pointForKnob(knob);
        drag(at, {at + Point{-10, 12}, at + Point{-23, 31}}, 0, 0);
        const std::vector<double> after = parameters(*spiral);
        ASSERT_NE(after, before) << "the drag changed the spiral";
        EXPECT_EQ(undo().undoActionName(), "Resize");
        undo().undo();
        expectNear(parameters(*spiral), before, "undone");
        undo().redo();
        expectNear(parameters(*spiral), after, "redone");
    }
}

// A straight wall and the openings drawn as walls stay horizontal or vertical: an end dragged far enough
// turns the wall, moving its other end too, which the reverse drag does not retrace. Undo puts the wall,
// and the mate its drag freed, back exactly.
TEST_F(KnobTrackingTest, AStraightWallsEndDraggedAcrossUndoesExactlyAndRedone) {
    registerGraphicClasses();
    const auto wallAt = [this](const Ref<VLDWallLine>& wall, Point a, Point b) {
        const Ref<platform::BezierPath> centre = platform::BezierPath::path();
        centre->moveTo(a);
        centre->lineTo(b);
        wall->setBezPath(centre);
        document->addGraphic(wall);
        return wall;
    };
    // Path and wall settings together, since the mating of the ends is kept in the settings and
    // does not show in the points.
    const auto state = [](const VLDWallLine& wall) {
        return std::make_pair(elementText(*wall.bezPath()), wall.wallSpec()->settings());
    };
    const std::vector<Ref<VLDWallLine>> kinds = {platform::make<VLDWallLine>(), platform::make<VLDWindow>(),
                                                 platform::make<VLDDoor>(), platform::make<VLDBayWindow>()};
    for (const Ref<VLDWallLine>& dragged : kinds) {
        SCOPED_TRACE(std::string(dragged->className()));
        clearLayer();
        wallAt(dragged, {100, 100}, {220, 100});
        // A wall mated at the dragged end: the drag frees both, undo mates them again.
        const Ref<VLDWallLine> mate = wallAt(platform::make<VLDWallLine>(), {100, 100}, {100, 220});
        dragged->checkMateWallEnds();
        // Without mated ends the test would say nothing about freeing and mating again.
        ASSERT_TRUE(mate->wallSpec()->settings().startMated);
        selectAlone(dragged);
        const auto before = std::make_pair(state(*dragged), state(*mate));
        // Dragged down and then across: the wall follows down, then turns vertical, its other end moving.
        const Point at = dragged->pointForKnob(VLDBezier::kFirstVertexKnob);
        drag(at, {at + Point{40, 60}, at + Point{100, 130}}, 0, 0);
        const auto after = std::make_pair(state(*dragged), state(*mate));
        // The first move, to (140, 160), brings the wall down to y = 160. The second, to (200,
        // 230), turns it: the dragged end goes there and the other one lands at (200, 160), taking
        // x from the pointer and y from the wall's height at that time.
        ASSERT_EQ(elementText(*dragged->bezPath()), "M 200,230 L 200,160");
        EXPECT_EQ(undo().undoActionName(), "Resize");
        undo().undo();
        EXPECT_EQ(std::make_pair(state(*dragged), state(*mate)), before);
        undo().redo();
        EXPECT_EQ(std::make_pair(state(*dragged), state(*mate)), after);
    }
}

// On a path's own knobs Command and Control choose which points move along with the dragged one (the
// curve's control points, the next curve's first one), so the reverse drag moves them back only with the
// same keys.
TEST_F(KnobTrackingTest, APathKnobDraggedWithCommandOrControlUndoesExactlyAndRedone) {
    struct Case {
        const char* what;
        std::int64_t knob;
        platform::ModifierFlags flags;
    };
    // Knob numbers follow the path's elements, so the element after the start is the next knob.
    constexpr std::int64_t kStart = VLDBezier::kFirstVertexKnob, kFirstCurveEnd = kStart + 1;
    const Case cases[] = {
        {"a curve's end with Command", kFirstCurveEnd, platform::kCommandKeyFlag},
        {"a curve's end with Control", kFirstCurveEnd, platform::kControlKeyFlag},
        {"the start with Control", kStart, platform::kControlKeyFlag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearLayer();
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        // Two curves that meet at (200, 100). That point has a control point on either side, (170,
        // 60) and (230, 140), which the keys can take along or leave.
        outline->moveTo({100, 100});
        outline->curveTo({200, 100}, {130, 60}, {170, 60});
        outline->curveTo({300, 150}, {230, 140}, {270, 180});
        path->setBezPath(outline);
        document->addGraphic(path);
        selectAlone(path);
        const std::string before = elementText(*path->bezPath());
        const Point at = path->pointForKnob(c.knob);
        // The keys are held during the drag and not at the press, so undo has to know them from
        // the moves.
        drag(at, {at + Point{9, -7}, at + Point{23, 17}}, 0, c.flags);
        const std::string after = elementText(*path->bezPath());
        ASSERT_NE(after, before);
        undo().undo();
        EXPECT_EQ(elementText(*path->bezPath()), before);
        undo().redo();
        EXPECT_EQ(elementText(*path->bezPath()), after);
    }
}

TEST_F(KnobTrackingTest, TheCornerKnobOffTheLineIsPressedBesideAnotherGraphic) {
    // The rectangle's bounds overlap the route's, so only what lies near the route's line hits it.
    addRectangle(makeRect(60, 60, 60, 60));
    const Ref<VLDOrthConnector> route = platform::make<VLDOrthConnector>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->appendPoints({{100, 100}, {200, 100}, {200, 200}});
    route->setBezPath(outline);
    route->connectionTargetRecord().connectorSpecRef()->setOrthogonalJoin(kOrthogonalJoinRadius);
    route->setRadius(20, 1);
    document->addGraphic(route);
    view->queueUpdateOnScreenGraphics();
    SelectCommands(*view).deselectAll();
    view->selectGraphic(route);
    const std::int64_t knob = route->orthogonalPathBaseKnob() + 1;
    const Point at = route->pointForKnob(knob);
    // The corner is at (200, 100) and its radius is 20, so the knob stands 20 inward along both
    // legs, at (180, 120), away from the route's line.
    ASSERT_EQ(at, (Point{180, 120}));

    // Dragged toward the corner's inside by (-5, 5): the radius grows by 5.
    drag(at, {at + Point{-2, 2}, at + Point{-5, 5}}, 0, 0);
    EXPECT_NEAR(route->radiusForPoint(1), 25, 1e-9);
    EXPECT_TRUE(route->selected());
    undo().undo();
    EXPECT_NEAR(route->radiusForPoint(1), 20, 1e-9);
    undo().redo();
    EXPECT_NEAR(route->radiusForPoint(1), 25, 1e-9);
}

TEST_F(KnobTrackingTest, DimensionKnobDragsAreUndoneWholeAndRedone) {
    struct Case {
        const char* what;
        std::int64_t knob;
        Point by;
        // The lengths expected after the drag. Size starts at 100, standoff at 4 and overhang at
        // 8, and a drag changes one of them and leaves the other two.
        double size, standoff, overhang;
    };
    // Ends (100, 100) and (200, 100): the witness lines rise to y = 0, the dimension line at y = 8.
    const Case cases[] = {
        {"size", VLDFullDimension::kSizeKnob, {0, 50}, 50, 4, 8},
        {"standoff", VLDFullDimension::kStandoffKnob, {0, -6}, 100, 10, 8},
        {"reference", VLDFullDimension::kReferenceKnob, {0, 30}, 100, 4, 38},
    };
    // Size: the tops of the witness lines go down by 50 toward the measured line, so 100 becomes
    // 50. Standoff: 6 upward, away from the ends, makes 4 into 10. Reference: the dimension line
    // goes down by 30 from the tops, so 8 becomes 38.
    for (const Case& c : cases) {
        const Ref<VLDFullDimension> dimension = platform::make<VLDFullDimension>();
        const Ref<platform::BezierPath> line = platform::BezierPath::path();
        line->appendPoints({{100, 100}, {200, 100}});
        dimension->setBezPath(line);
        dimension->setDimensionSize(100);
        dimension->setDimensionStandoff(4);
        dimension->setDimensionOverhang(8);
        document->addGraphic(dimension);
        dimension->rebuildDimensionText();
        view->queueUpdateOnScreenGraphics();
        view->selectGraphic(dimension);
        const auto lengths = [&dimension] {
            return std::vector<double>{dimension->dimensionSize(), dimension->dimensionStandoff(),
                                       dimension->dimensionOverhang()};
        };
        const Point knob = dimension->pointForKnob(c.knob);
        // Makes sure that the press meets this knob and not one that lies close to it.
        ASSERT_EQ(dimension->knobUnderPoint(knob), c.knob) << c.what;

        drag(knob, {knob + c.by * 0.5, knob + c.by}, 0, 0);
        const std::vector<double> dragged{c.size, c.standoff, c.overhang};
        EXPECT_EQ(lengths(), dragged) << c.what;
        undo().undo();
        EXPECT_EQ(lengths(), (std::vector<double>{100, 4, 8})) << c.what;
        EXPECT_EQ(dimension->pointForKnob(c.knob), knob) << c.what;
        undo().redo();
        EXPECT_EQ(lengths(), dragged) << c.what;
        SelectCommands(*view).deselectAll();
    }
}

// ---- Node tracking

namespace {

// Needs at least one point. Vertex i of the path gets knob 9 + i, as the nodes below assume.
Ref<VLDBezier> pathThrough(const std::vector<Point>& points, const std::string& name) {
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        outline->lineTo(points[i]);
    path->setBezPath(outline);
    path->setGraphicTagString(name);
    return path;
}

// Casts by reference, so a graphic that is no VLDBezier throws. The first point is the vertex for
// the move and line elements of pathThrough; a curve would have its first control point there.
Point vertex(const VLDGraphic& graphic, std::int64_t index) {
    Point p[3];
    dynamic_cast<const VLDBezier&>(graphic).bezPath()->elementAt(index, p);
    return p[0];
}

} // namespace

TEST_F(KnobTrackingTest, NodesOfTwoGraphicsMoveTogetherUndoneInOneStep) {
    const Ref<VLDBezier> first = pathThrough({{10, 10}, {60, 10}, {60, 60}}, "FIRST");
    const Ref<VLDBezier> second = pathThrough({{100, 100}, {150, 100}}, "SECOND");
    document->addGraphic(first);
    document->addGraphic(second);
    view->selectGraphics({first, second});
    // Vertex knobs start at 9.
    const std::vector<VLDNode> chosen = {{first->graphicTag(), 10}, {second->graphicTag(), 9}};
    for (const VLDNode& node : chosen)
        view->selectNode(node);
    const std::size_t steps = undo().undoCount();

    // The press at (61, 11) lies (1, 1) off the anchor node at (60, 10). Released at (70, 15), the
    // node ends at (69, 14): a displacement of (9, 4), which takes the second graphic's node from
    // (100, 100) to (109, 104).
    events.post(mouse(EventType::leftMouseDragged, {65, 13}, 0.1));
    events.post(mouse(EventType::leftMouseDragged, {70, 15}, 0.2));
    events.post(mouse(EventType::leftMouseUp, {70, 15}, 0.3));
    undo().beginUndoGrouping();
    // The press lies nearest the first graphic's node, which anchors the drag.
    EXPECT_TRUE(view->knobTracking().trackNodesWithEvent(mouse(EventType::leftMouseDown, {61, 11}, 0)));
    undo().endUndoGrouping();

    ASSERT_EQ(layer().layerGraphics().size(), 2u);
    const Ref<VLDGraphic> firstCopy = layer().layerGraphics()[0];
    const Ref<VLDGraphic> secondCopy = layer().layerGraphics()[1];
    EXPECT_NE(firstCopy, Ref<VLDGraphic>(first));
    EXPECT_EQ(vertex(*firstCopy, 1), (Point{69, 14})) << "the anchor keeps its offset from the pointer";
    EXPECT_EQ(vertex(*firstCopy, 2), (Point{60, 60})) << "an unselected node stays";
    EXPECT_EQ(vertex(*secondCopy, 0), (Point{109, 104})) << "moved by the anchor's displacement";
    EXPECT_EQ(vertex(*secondCopy, 1), (Point{150, 100}));
    EXPECT_EQ(undo().undoCount(), steps + 1);
    EXPECT_EQ(undo().undoActionName(), "Edit Nodes");
    // Nodes are kept as tag and knob, so the list is unchanged although other objects stand on the
    // layer now.
    EXPECT_EQ(view->selectedNodes(), chosen);
    EXPECT_EQ(view->orderedSelectedGraphics(), (std::vector<Ref<VLDGraphic>>{firstCopy, secondCopy}));

    undo().undo();
    ASSERT_EQ(layer().layerGraphics().size(), 2u);
    EXPECT_EQ(layer().layerGraphics()[0], Ref<VLDGraphic>(first));
    EXPECT_EQ(layer().layerGraphics()[1], Ref<VLDGraphic>(second));
    EXPECT_EQ(vertex(*first, 1), (Point{60, 10}));
}

TEST_F(KnobTrackingTest, AClickOnANodeMovesNothing) {
    const Ref<VLDBezier> path = pathThrough({{10, 10}, {60, 10}}, "PATH");
    document->addGraphic(path);
    view->selectGraphic(path);
    view->selectNode({path->graphicTag(), 10});
    events.post(mouse(EventType::leftMouseUp, {60, 10}, 0.1));
    // False tells that no move took place, and the node that was pressed stays selected.
    EXPECT_FALSE(view->knobTracking().trackNodesWithEvent(mouse(EventType::leftMouseDown, {60, 10}, 0)));
    EXPECT_EQ(vertex(*layer().layerGraphics().front(), 1), (Point{60, 10}));
    EXPECT_EQ(view->selectedNodes().size(), 1u);
}

TEST_F(KnobTrackingTest, TheNodeEditToolSelectsDragsAndDeselectsANode) {
    const Ref<VLDBezier> path = pathThrough({{10, 10}, {60, 10}, {60, 60}}, "PATH");
    document->addGraphic(path);
    view->queueUpdateOnScreenGraphics();
    view->selectGraphic(path);
    const VLDNode middle{path->graphicTag(), 10};
    // Like drag(), but it goes straight to the node edit tracking. With an empty list of drags the
    // release falls on the press, which makes it a click.
    const auto nodePress = [this](Point from, const std::vector<Point>& drags) {
        double at = clock->now();
        for (Point p : drags)
            events.post(mouse(EventType::leftMouseDragged, p, at += 0.1));
        events.post(mouse(EventType::leftMouseUp, drags.empty() ? from : drags.back(), at += 0.1));
        undo().beginUndoGrouping();
        view->nodeEditAndTrackMouseWithEvent(mouse(EventType::leftMouseDown, from, clock->now()));
        undo().endUndoGrouping();
        events.discardEvents(platform::kAnyEventMask);
    };

    nodePress({60, 10}, {});
    EXPECT_EQ(view->selectedNodes(), std::vector<VLDNode>{middle}) << "a click selects the node";
    EXPECT_EQ(vertex(*layer().layerGraphics().front(), 1), (Point{60, 10}));

    // The node is already selected from the click before. Whether a press on it deselects it
    // depends on what follows: here moves come, so it stays selected; the last press below has
    // none and deselects it.
    nodePress({60, 10}, {{70, 20}, {80, 30}});
    ASSERT_EQ(layer().layerGraphics().size(), 1u);
    EXPECT_EQ(vertex(*layer().layerGraphics().front(), 1), (Point{80, 30})) << "a drag moves it";
    EXPECT_EQ(undo().undoActionName(), "Edit Nodes");
    EXPECT_EQ(view->selectedNodes(), std::vector<VLDNode>{middle});
    EXPECT_EQ(view->selectedGraphics(), layer().layerGraphics()) << "the copy is selected in its place";

    nodePress({80, 30}, {});
    EXPECT_TRUE(view->selectedNodes().empty()) << "a click on a selected node deselects it";
    EXPECT_EQ(vertex(*layer().layerGraphics().front(), 1), (Point{80, 30}));
}

TEST_F(KnobTrackingTest, ACachedGraphicChangesOnceAtTheRelease) {
    const Ref<CachedShape> shape = platform::make<CachedShape>();
    shape->shape = makeRect(10, 10, 50, 50);
    shape->setNameGraphic("SHAPE");
    document->addGraphic(shape);
    view->queueUpdateOnScreenGraphics();
    view->selectGraphic(shape);
    const std::size_t steps = undo().undoCount();

    // A click drops the picture and leaves no step.
    press({60, 60});
    EXPECT_EQ(shape->shape, makeRect(10, 10, 50, 50));
    EXPECT_FALSE(shape->graphicCacheImage());
    EXPECT_EQ(undo().undoCount(), steps);

    // While dragged only the bounds follow; the release changes the shape once.
    std::optional<Rect> during;
    // Looks in during the redraws the drag causes and keeps the shape from the first one in which
    // the bounds have changed. If no redraw meets that state, during stays empty and the assertion
    // below fails.
    port.onRedraw = [&] {
        if (!during && shape->hiddenBounds() != makeRect(10, 10, 50, 50))
            during = shape->shape;
    };
    drag({60, 60}, {{70, 65}, {80, 70}}, 0, 0);
    // The callback refers to local variables of this test, so it must not outlive them.
    port.onRedraw = nullptr;
    ASSERT_TRUE(during);
    EXPECT_EQ(*during, makeRect(10, 10, 50, 50)) << "the shape itself waits for the release";
    EXPECT_EQ(shape->hiddenBounds(), makeRect(10, 10, 70, 60));
    EXPECT_EQ(shape->shape, makeRect(10, 10, 70, 60));
    EXPECT_FALSE(shape->graphicCacheImage());
    EXPECT_EQ(undo().undoActionName(), "Resize");
    undo().undo();
    EXPECT_EQ(shape->shape, makeRect(10, 10, 50, 50));
}

TEST_F(KnobTrackingTest, APivotDragSnapsAndUndoesWhileTheTurnedShapeStays) {
    const Ref<VLDPivotInteractive> group = platform::make<VLDPivotInteractive>();
    const Ref<VLDRectangle> member = platform::make<VLDRectangle>();
    member->bezCreateWithRect(makeRect(100, 100, 100, 60));
    group->groupAddGraphic(member);
    document->addGraphic(group);
    view->queueUpdateOnScreenGraphics();
    view->selectGraphic(group);
    // The angle is set before the handles are drawn, since drawing fixes where they can be hit.
    group->setPivotAngle(std::numbers::pi / 2);
    // The handles are hit where they were last drawn.
    platform::RecordingGraphicsContext context;
    group->drawHandlesInView(context);
    const Rect seen = group->hiddenBounds();
    const Point pivot = group->pivotPoint();

    grid().minor = true;
    // The pivot starts in the middle, at (150, 130). Dragged by 37 it reaches y = 167 and snaps to
    // 175, which is 45 from the start. After the quarter turn that runs along the member's width
    // of 100, so the pivot's fraction goes from 0.5 to 0.95.
    drag(pivot, {pivot + Point{0, 37}}, 0, 0);
    // A quarter turn: down the page is along the members' width. The 25 grid snaps the drag.
    expectRectNear(group->hiddenBounds(), seen, "the turned shape stays");
    EXPECT_NEAR(group->pivotPoint().y, 175, 1e-9) << "snapped to the 25 grid";
    EXPECT_NEAR(group->pivotRef()->gridRefPoint().x, 0.5 + 45.0 / 100, 1e-9);
    EXPECT_EQ(undo().undoActionName(), "Resize");

    undo().undo();
    EXPECT_NEAR(group->pivotRef()->gridRefPoint().x, 0.5, 1e-9) << "undone exactly";
    expectRectNear(group->hiddenBounds(), seen, "undone in place");
}

TEST_F(KnobTrackingTest, AFreeTransformGroupTurnsAndLeansByItsHandles) {
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->bezCreateWithRect(makeRect(100, 100, 100, 50));
    const Ref<VLDFreeTransformInteractive> group = platform::make<VLDFreeTransformInteractive>();
    group->groupAddGraphic(rectangle);
    document->addGraphic(group);
    view->queueUpdateOnScreenGraphics();
    view->selectGraphic(group);
    // The handles are hit where they were last drawn.
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    group->drawHandlesInView(*context);
    const Rect corner = group->handleRect(2);
    const Point press{platform::midX(corner), platform::midY(corner)};
    // Handle 2 answers as knob 11. The check makes sure that the press turns the group and does
    // not take another knob.
    ASSERT_EQ(group->knobUnderPoint(press), 11);

    drag(press, {press + Point{-10, 20}, press + Point{-20, 40}}, 0, 0);
    EXPECT_GT(group->rotationDegrees(), 10);
    // The turning is kept in the group's transform, so the member's own rect is not touched.
    EXPECT_EQ(rectangle->hiddenBounds(), makeRect(100, 100, 100, 50)) << "the member stays as it was";
    EXPECT_EQ(undo().undoActionName(), "Resize");
    undo().undo();
    EXPECT_NEAR(group->rotationDegrees(), 0, 1e-9);

    // The undo moved the handles back, and they are hit where they were last drawn, so they are
    // drawn again before the next press.
    group->drawHandlesInView(*context);
    const Rect top = group->handleRect(4);
    drag({platform::midX(top), platform::midY(top)}, {{platform::midX(top) + 25, platform::midY(top)}}, 0, 0);
    // The top edge lies 25 from the centre, half of the height of 50, so pulling it 25 to the
    // right is a lean of 1. The sign is negative because the top lies on the side of the centre
    // where y is smaller.
    EXPECT_NEAR(group->linearTransform().transformStruct().m21, -1, 1e-9) << "the top edge leans by 25 of 25";
    undo().undo();
    EXPECT_NEAR(group->linearTransform().transformStruct().m21, 0, 1e-9);
}

namespace {

// The font has a size of 24, so a box of 120 by 30 is too small for the longer texts used below
// and the rest has to flow on.
Ref<VLDTextArea> linkableText(const std::string& string, const Rect& box) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(24));
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setVLDContents(platform::make<platform::AttributedString>(std::string_view(string), attributes));
    text->setHiddenBounds(box);
    text->textChain().setAllowTextLink(true);
    return text;
}

// Cuts each UTF-16 unit down to a char, which is right for the plain ASCII words used here.
std::string plainText(const VLDTextArea& text) {
    const std::u16string& s = text.vldContents()->string();
    return std::string(s.begin(), s.end());
}

} // namespace

// Ties text and box together from both sides: the text gets the box as its container, by pointer
// and by tag, and the box gets the text registered as a connection. addRectangle has left the box
// selected, so the selection is cleared before the text is selected and edited.
Ref<VLDTextArea> KnobTrackingTest::editTextInsideBox(const std::string& words) {
    const Ref<VLDRectangle> box = addRectangle(makeRect(100, 100, 160, 60));
    const Ref<VLDTextArea> text = linkableText(words, makeRect(100, 100, 160, 60));
    text->setContainingGraphicO(box.get());
    text->setContainingGraphicTagString(box->graphicTagString());
    document->addGraphic(text);
    box->registerConnectionFromGraphic(*text);
    view->queueUpdateOnScreenGraphics();
    view->clearSelection();
    view->selectGraphic(text);
    view->startEditingGraphic(*text, nullptr);
    return text;
}

TEST_F(KnobTrackingTest, ADragOutOfTheOutLinkLinksTheTextReleasedOnOrANewOne) {
    const std::string words = "one two three four five six seven eight nine ten";
    struct Case {
        const char* what;
        Point release;
        bool escape;
        Rect made; // empty when the second text takes the link
    };
    // The view is 400 × 300: drops stay within (12, 12)–(348, 263), new areas within the visible rect.
    const Case cases[] = {
        {"released on a second text", {160, 215}, false, {}},
        {"released on empty canvas", {200, 250}, false, makeRect(200, 250, 120, 30)},
        {"released near the corner: fitted into the view", {330, 250}, false, makeRect(325, 250, 75, 50)},
        {"dragged out of the view: clamped first", {900, 900}, false, makeRect(325, 250, 75, 50)},
        {"given up with Escape", {200, 230}, true, {}},
    };
    // In the two corner cases the new area ends flush with the view: 325 + 75 = 400 and 250 + 50 =
    // 300. The release at (900, 900) is first clamped to (348, 263) and then comes to the same
    // area.
    for (const Case& c : cases) {
        // The words do not fit into this box, so there is text left over that a link can carry on.
        // The second text starts empty.
        const Ref<VLDTextArea> host = linkableText(words, makeRect(100, 100, 120, 30));
        const Ref<VLDTextArea> second = linkableText("", makeRect(100, 200, 120, 30));
        document->addGraphic(host);
        document->addGraphic(second);
        view->queueUpdateOnScreenGraphics();
        view->selectGraphic(host);
        const std::size_t before = document->activeLayer()->layerGraphics().size();
        const Point out = host->rotatedPointForKnob(VLDTextAreaHandles::kKnobOutLink);
        // Queued ahead of the events drag() posts, so Escape is the first thing the tracking
        // meets, and the release after it must not make a link.
        if (c.escape)
            events.post(key("\x1b"));
        platform::UndoManager& undo = *document->undoManager();
        // Clears away the steps of the setup, so canUndo() and the step's name speak of the drag
        // alone.
        undo.removeAllActions();
        undo.beginUndoGrouping();
        drag(out, {c.release}, 0, 0);
        undo.endUndoGrouping();
        EXPECT_EQ(view->creatingGraphic(), nullptr) << c.what;
        // A reference to the layer's own list, so the sizes checked later, also after the undo,
        // are current.
        const std::vector<Ref<VLDGraphic>>& graphics = document->activeLayer()->layerGraphics();
        if (c.escape) {
            EXPECT_EQ(graphics.size(), before) << c.what;
            EXPECT_FALSE(host->textChain().postLinkTextO()) << c.what;
            EXPECT_FALSE(undo.canUndo()) << c.what;
        } else {
            VLDTextArea* next = dynamic_cast<VLDTextArea*>(host->textChain().postLinkTextO());
            ASSERT_TRUE(next) << c.what;
            if (platform::isEmptyRect(c.made)) {
                EXPECT_EQ(next, second.get()) << c.what;
            } else {
                EXPECT_EQ(next->hiddenBounds(), c.made) << c.what;
                EXPECT_TRUE(next->allowTextLink()) << c.what;
            }
            // The overflow goes on in the linked text.
            EXPECT_FALSE(plainText(*next).empty()) << c.what;
            // Joined, both texts give all the words again, including the space at the break:
            // nothing is lost or doubled.
            EXPECT_EQ(plainText(*host) + plainText(*next), words) << c.what;
            // One graphic more for the link itself, and two when a new text area was made with it.
            EXPECT_EQ(graphics.size(), before + (platform::isEmptyRect(c.made) ? 1 : 2)) << c.what;
            EXPECT_EQ(undo.undoActionName(), "Add Text Link ") << c.what;
            ASSERT_TRUE(undo.undo()) << c.what;
            EXPECT_EQ(graphics.size(), before) << c.what;
        }
        for (const Ref<VLDGraphic>& g : std::vector<Ref<VLDGraphic>>(graphics))
            document->removeGraphic(g);
    }
}

TEST_F(KnobTrackingTest, ADraggedLinkFollowsTheMouseAroundItsHostAndKeepsItsRouteOnceMade) {
    const Ref<VLDTextArea> host = linkableText("one two three four five six", makeRect(100, 100, 120, 30));
    const Ref<VLDTextArea> below = linkableText("", makeRect(60, 220, 120, 30));
    document->addGraphic(host);
    document->addGraphic(below);
    view->queueUpdateOnScreenGraphics();
    view->selectGraphic(host);
    const Point out = host->rotatedPointForKnob(VLDTextAreaHandles::kKnobOutLink);
    // While the mouse moves the view draws the link with its route; it ends at the clamped mouse.
    std::vector<Point> ends;
    std::vector<int> elements;
    // A link that is being dragged is the view's creating graphic, so it can be watched from the
    // redraws. Its end and the number of its path elements are kept for each redraw.
    port.onRedraw = [&] {
        if (auto* link = dynamic_cast<VLDTextLinkPath*>(view->creatingGraphic())) {
            ends.push_back(link->endPoint());
            elements.push_back(link->bezPath()->elementCount());
            EXPECT_TRUE(link->isShown());
        }
    };
    drag(out, {{-50, 150}, {120, 235}}, 0, 0);
    port.onRedraw = nullptr;
    ASSERT_GE(ends.size(), 2u);
    // x = -50 is outside and is clamped to 12, while y = 150 is within the limits and stays.
    EXPECT_EQ(ends.front(), (Point{12, 150}));
    EXPECT_EQ(ends.back(), (Point{120, 235}));
    // Out of the right side and under the box to the left of it: two bends past the first point.
    EXPECT_EQ(elements.front(), 2 + 2 + 1);
    auto* link = dynamic_cast<VLDTextLinkPath*>(host->postLinkTextConnector());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(host->textChain().postLinkTextO(), below.get());
    const platform::BezierPath& path = *link->bezPath();
    const int n = path.elementCount();
    ASSERT_GT(n, 3);
    const VLDConnectorSpec& spec = link->connectorSpec();
    // Once made, the link runs between the connection points the two texts give for its own spec,
    // and no longer to the mouse: the release at (120, 235) was inside the lower text, which spans
    // x 60 to 180 and y 220 to 250.
    EXPECT_EQ(path.elementEndPoint(0),
              host->pointForConnectionIndex(VLDTextArea::kOutLinkConnectionIndex, spec));
    EXPECT_EQ(path.elementEndPoint(n - 1),
              below->pointForConnectionIndex(VLDTextArea::kInLinkConnectionIndex, spec));
    // Every leg is horizontal or vertical; the last meets the destination from the left.
    for (int i = 1; i < n; ++i) {
        const Point a = path.elementEndPoint(i - 1), b = path.elementEndPoint(i);
        EXPECT_TRUE(std::abs(a.x - b.x) < 1e-9 || std::abs(a.y - b.y) < 1e-9) << "leg " << i;
    }
    EXPECT_NEAR(path.elementEndPoint(n - 2).y, path.elementEndPoint(n - 1).y, 1e-9);
    EXPECT_LT(path.elementEndPoint(n - 2).x, path.elementEndPoint(n - 1).x);
    EXPECT_EQ(link->hostTextArea(), nullptr);
    EXPECT_EQ(link->targetTextLinkGraphic(), nullptr);

    // Selected, it marks both texts with their target box: one tinted fill each.
    platform::RecordingGraphicsContext context;
    link->drawHandlesInView(context);
    const auto tinted =
        std::count_if(context.log().begin(), context.log().end(), [](const std::string& entry) {
            // rfind with position 0 tests just the start of the entry; the second test picks the
            // tinted fills out of all fills.
            return entry.rfind("fill ", 0) == 0 && entry.find("0.12") != std::string::npos;
        });
    EXPECT_EQ(tinted, 2);
    // The unselected text's box is redrawn with the link.
    link->setSelectedBoundsValid(false);
    const Rect redrawn = link->selectedBounds();
    // A union that equals the first rect means that the second lies within it.
    EXPECT_EQ(platform::unionRect(redrawn, below->hiddenBounds()), redrawn);
}

TEST_F(KnobTrackingTest, ADragOutOfTheInLinkMakesTheOtherTextTheSourceAndPicksTheBestTarget) {
    struct Case {
        const char* what;
        bool selectFirst;
        int expected; // 0 the first of the two overlapping texts, 1 the second (painted in front)
    };
    const Case cases[] = {
        {"neither selected: the one painted in front", false, 1},
        {"the selected one, though behind", true, 0},
    };
    // The release at (120, 200) lies in both texts: the first covers x 40 to 160 and y 180 to 210,
    // the second x 60 to 180 and y 190 to 220. So position alone does not decide, and being
    // selected comes before being in front.
    for (const Case& c : cases) {
        const Ref<VLDTextArea> host = linkableText("", makeRect(220, 60, 120, 30));
        const Ref<VLDTextArea> first =
            linkableText("one two three four five six", makeRect(40, 180, 120, 30));
        const Ref<VLDTextArea> second = linkableText("seven eight nine ten", makeRect(60, 190, 120, 30));
        for (const Ref<VLDTextArea>& text : {host, first, second})
            document->addGraphic(text);
        view->queueUpdateOnScreenGraphics();
        view->clearSelection();
        view->selectGraphic(host);
        if (c.selectFirst)
            view->selectGraphic(first);
        const Point in = host->rotatedPointForKnob(VLDTextAreaHandles::kKnobInLink);
        drag(in, {{150, 150}, {120, 200}}, 0, 0);
        VLDTextArea* source = c.expected == 0 ? first.get() : second.get();
        // Dragged out of the in link, the host becomes the later text of the chain and the one
        // released on comes before it.
        EXPECT_EQ(host->textChain().preLinkTextO(), source) << c.what;
        auto* link = dynamic_cast<VLDTextLinkPath*>(host->preLinkTextConnector());
        ASSERT_NE(link, nullptr) << c.what;
        const platform::BezierPath& path = *link->bezPath();
        const VLDConnectorSpec& spec = link->connectorSpec();
        // Stored from the source side: it starts at the other text and ends at the host.
        EXPECT_EQ(path.elementEndPoint(0),
                  source->pointForConnectionIndex(VLDTextArea::kOutLinkConnectionIndex, spec))
            << c.what;
        EXPECT_EQ(path.elementEndPoint(path.elementCount() - 1),
                  host->pointForConnectionIndex(VLDTextArea::kInLinkConnectionIndex, spec))
            << c.what;
        EXPECT_GT(path.elementCount(), 2) << c.what;
        for (const Ref<VLDGraphic>& g : std::vector<Ref<VLDGraphic>>(layer().layerGraphics()))
            document->removeGraphic(g);
    }
}

TEST_F(KnobTrackingTest, WhileATextInsideAShapeIsEditedItsLinkHandlesDragOutLinksAndItsLinksAreSelectable) {
    const Ref<VLDTextArea> text = editTextInsideBox("inside the box");
    ASSERT_EQ(view->editingGraphic(), text.get());
    // The edited text shows its two link handles (each fills a triangle), as its shape has no room for them.
    const auto fills = [&text] {
        // Each call draws into a fresh context, so the count covers one drawing of the text alone.
        platform::RecordingGraphicsContext context;
        text->drawWithRect(context, makeRect(0, 0, 400, 300), VLDColorModification::noColorMod());
        return std::count_if(context.log().begin(), context.log().end(),
                             [](const std::string& entry) { return entry.rfind("fill ", 0) == 0; });
    };
    const auto unlinked = fills();
    EXPECT_GE(unlinked, 2);

    // The out link's handle: the edited text flows on into the new area released on empty canvas.
    const Point out = text->rotatedPointForKnob(VLDTextAreaHandles::kKnobOutLink);
    press(out, {{out.x + 20, out.y + 100}, {200, 220}});
    auto* made = dynamic_cast<VLDTextArea*>(text->textChain().postLinkTextO());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->hiddenBounds().origin, (Point{200, 220}));
    EXPECT_EQ(undo().undoActionName(), "Add Text Link ");

    // A press on the link itself ends the editing and selects it.
    view->startEditingGraphic(*text, nullptr);
    ASSERT_EQ(view->editingGraphic(), text.get());
    // Now the next text is marked too: its target box and its in link handle.
    EXPECT_EQ(fills(), unlinked + 2);
    // The middle of the link's second leg.
    const platform::BezierPath& route = *text->postLinkTextConnector()->bezPath();
    const Point a = route.elementEndPoint(1), b = route.elementEndPoint(2);
    // The middle of a leg is away from the handles at the link's ends, so the press hits the link
    // itself.
    const Point middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    press(middle);
    EXPECT_EQ(view->editingGraphic(), nullptr);
    ASSERT_EQ(view->selectedGraphics().size(), 1u);
    EXPECT_EQ(view->selectedGraphics().front().get(), text->postLinkTextConnector());
}

TEST_F(KnobTrackingTest, ALinkDraggedIntoAnEditedContainedTextsInLinkStaysGluedWhenTheNewHeadTakesAllText) {
    const Ref<VLDTextArea> text = editTextInsideBox("inside");
    const Point in = text->rotatedPointForKnob(VLDTextAreaHandles::kKnobInLink);
    // Left of and below the in link, then on to empty canvas at (150, 220), so a new text is made
    // there as the head of the chain.
    press(in, {{in.x - 20, in.y + 100}, {150, 220}});
    auto* head = dynamic_cast<VLDTextArea*>(text->textChain().preLinkTextO());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(plainText(*head), "inside");
    auto* link = dynamic_cast<VLDTextLinkPath*>(text->preLinkTextConnector());
    ASSERT_NE(link, nullptr);
    // Spot 0 is the start of the link at the source text and spot 1 its end at the edited text.
    EXPECT_EQ(link->targetGraphicOForSpot(0), head);
    EXPECT_EQ(link->targetGraphicOForSpot(1), text.get());
    const platform::BezierPath& path = *link->bezPath();
    const VLDConnectorSpec& spec = link->connectorSpec();
    // The new head has taken all the words, so the text that was edited is left without any. The
    // link's ends must still lie on both texts' connection points.
    EXPECT_EQ(path.elementEndPoint(0),
              head->pointForConnectionIndex(VLDTextArea::kOutLinkConnectionIndex, spec));
    EXPECT_EQ(path.elementEndPoint(path.elementCount() - 1),
              text->pointForConnectionIndex(VLDTextArea::kInLinkConnectionIndex, spec));
    // The text left without words has to stay on the layer, since the link ends at it.
    EXPECT_EQ(text->graphicLayer(), &layer());
}

namespace {

// A shape with an annotation whose place along the path follows its knob across.
class AnnotatedShape : public LayerShape {
public:
    // Adds the x of each step to the place and ignores y. It answers the knob it was given, so the
    // drag goes on with the same one.
    std::int64_t resizeAnnotationByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t) override {
        ++annotationDrags;
        place += vector->x;
        return knob;
    }
    double annotationKnobPlace() const override { return place; }
    // Sets the place outright and not by a step, which lets a drag be taken back by putting the
    // old value in.
    void setAnnotationKnobPlace(double value) override { place = value; }

    double place = 10;
    int annotationDrags = 0;
};

} // namespace

TEST_F(KnobTrackingTest, AnnotationKnobsMoveTheAnnotationWhileTheGradientCodesDoNot) {
    struct Case {
        std::int64_t knob;
        bool annotation;
    };
    // A fresh shape for each code. The codes 0x4000000 and 0x4000003 move the annotation;
    // 0x8000000 and 0x8000001 are to leave it alone.
    for (const Case c :
         {Case{0x4000000, true}, Case{0x4000003, true}, Case{0x8000000, false}, Case{0x8000001, false}}) {
        SCOPED_TRACE(c.knob);
        const Ref<AnnotatedShape> shape = platform::make<AnnotatedShape>();
        shape->shape = makeRect(40, 40, 100, 20);
        document->addGraphic(shape);
        view->selectGraphic(shape);
        undo().removeAllActions();

        double at = clock->now();
        for (const Point p : {Point{60, 50}, Point{75, 50}})
            events.post(mouse(EventType::leftMouseDragged, p, at += 0.1, 0));
        events.post(mouse(EventType::leftMouseUp, {75, 50}, at += 0.1, 0));
        undo().beginUndoGrouping();
        // The knob code is handed over directly, without a press that would have to hit a drawn
        // knob.
        view->knobTracking().trackKnob(c.knob, *shape,
                                       mouse(EventType::leftMouseDown, {50, 50}, clock->now(), 0));
        undo().endUndoGrouping();
        events.discardEvents(platform::kAnyEventMask);

        EXPECT_EQ(shape->annotationDrags > 0, c.annotation);
        if (!c.annotation) {
            EXPECT_EQ(shape->place, 10);
            continue;
        }
        // From x = 50 over 60 to 75 the steps add up to 25, and 10 + 25 = 35.
        EXPECT_EQ(shape->place, 35);
        EXPECT_EQ(undo().undoActionName(), "Move Annotation");
        ASSERT_TRUE(undo().undo());
        EXPECT_EQ(shape->place, 10);
        ASSERT_TRUE(undo().redo());
        EXPECT_EQ(shape->place, 35);
    }
}

// A band drawn with the node edit tool over a selected path selects the nodes it holds, each once, however
// many moves the band makes; one already selected and left inside stays selected once, one the band leaves
// goes.
TEST_F(KnobTrackingTest, ANodeBandSelectsTheNodesItHoldsEachOnce) {
    const Ref<VLDBezier> path = pathThrough({{100, 100}, {150, 100}, {200, 100}, {250, 100}}, "PATH");
    document->addGraphic(path);
    const std::uint32_t tag = path->graphicTag();
    view->selectGraphic(path);
    tools.tool = kActionToolNodeEdit;
    // Vertex knobs start at 9.
    view->selectNode({tag, 10});
    view->selectNode({tag, 12});
    // The band ends at x = 210 and so holds the vertices at 100, 150 and 200. Knob 10, selected
    // before, lies outside the band's first move to x = 120 and inside from the second on; it must
    // be listed once. Knob 12 at x = 250 is not reached and goes.
    drag({90, 90}, {{120, 110}, {160, 110}, {170, 112}, {210, 115}}, 0, 0);
    // Sorted by knob, so the order in which the band picked the nodes up does not matter.
    std::vector<VLDNode> nodes = view->selectedNodes();
    std::sort(nodes.begin(), nodes.end(),
              [](const VLDNode& a, const VLDNode& b) { return a.knobNode < b.knobNode; });
    EXPECT_EQ(nodes, (std::vector<VLDNode>{{tag, 9}, {tag, 10}, {tag, 11}}));
}

// Over several graphics a node band selects the path's nodes it holds and one node of each rectangle, each
// once.
TEST_F(KnobTrackingTest, ANodeBandOverSeveralGraphicsSelectsEachOnesOwn) {
    const Ref<VLDBezier> path = pathThrough({{100, 100}, {150, 100}}, "PATH");
    document->addGraphic(path);
    const Ref<VLDRectangle> first = addRectangle(platform::makeRect(200, 95, 40, 10));
    const Ref<VLDRectangle> second = addRectangle(platform::makeRect(300, 95, 40, 10));
    view->selectGraphics({path, first, second});
    tools.tool = kActionToolNodeEdit;
    // The band from (90, 80) to (360, 120) covers all three graphics, the last one ending at x =
    // 340.
    drag({90, 80}, {{200, 110}, {300, 115}, {360, 120}}, 0, 0);
    const auto order = [](const VLDNode& a, const VLDNode& b) {
        return std::pair(a.graphicTagNode, a.knobNode) < std::pair(b.graphicTagNode, b.knobNode);
    };
    std::vector<VLDNode> nodes = view->selectedNodes();
    std::sort(nodes.begin(), nodes.end(), order);
    // Each rectangle is stood for by its top-left knob. The list is sorted the same way as the
    // result, so the test does not rely on the order of the tags.
    std::vector<VLDNode> expected{{path->graphicTag(), 9},
                                  {path->graphicTag(), 10},
                                  {first->graphicTag(), kKnobTopLeft},
                                  {second->graphicTag(), kKnobTopLeft}};
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(nodes, expected);
}
