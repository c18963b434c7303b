/*
 * Drives trackpad gestures through a drawing view and checks how pinches and turns are recognised,
 * which handler takes over, what it changes and what can be undone. Tests give input as lists of
 * Sample; perform() in the fixture sends them between a begin and an end event and closes the undo
 * group after each, as a run loop would. With several graphics selected, a gesture works through
 * the transform/morph hooks, first a fake that records each apply, then the shared panel. Those
 * hooks are global state, so whoever installs them clears them again before the document goes.
 */
#include "canvas/MouseFixture.h"
#include "document/LayerShape.h"
#include "preferences/AppHooksFakes.h"

#include "attributes/VLDLock.h"
#include "attributes/VLDTransMorphMethod.h"
#include "canvas/CanvasTransMorphHooks.h"
#include "canvas/gestures/VLDDocZoomGesture.h"
#include "canvas/gestures/VLDGestureSequence.h"
#include "canvas/gestures/VLDGraphicRotateGesture.h"
#include "canvas/gestures/VLDGraphicZoomGesture.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "model/VLDPivotInteractive.h"
#include "panels/VLDTransMorphPanel.h"
#include "preferences/VLDTrackpadSettings.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRotatedRect.h"
#include "text/VLDTextArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <typeinfo>
#include <vector>

using platform::Event;
using platform::EventPhase;
using platform::Point;
using platform::Ref;

namespace {

constexpr platform::ModifierFlags kShift = platform::kShiftKeyFlag;
constexpr platform::ModifierFlags kCommand = platform::kCommandKeyFlag;

double degrees(double radians) {
    return radiansToDegrees(radians);
}

// One recorded trackpad event: a pinch (magnification) or a turn (degrees).
struct Sample {
    bool turn;
    double value;
};
Sample pinch(double magnification) {
    return {false, magnification};
}
Sample turn(double degrees) {
    return {true, degrees};
}
std::vector<Sample> repeated(Sample sample, int times) {
    return std::vector<Sample>(static_cast<std::size_t>(times), sample);
}

// A star-like shape with an inside radius of its own.
class InsideRadiusPolygon : public VLDEquilateralPolygon {
public:
    // A pinch with Command changes the inside radius when this answers true. The plain polygon
    // stands beside it in the same tests to show the ordinary radius changing.
    bool acceptsInsideRadius() const override { return true; }
};

// The transform/morph panel: its live settings, and what each apply was asked to do.
class FakeTransMorphPanel : public CanvasTransMorphHooks {
public:
    // The object registers its own address, so it must stay alive while gestures run, and its
    // destructor clears the registration. Two of these at once would disturb each other: whichever
    // is destroyed first leaves no hooks installed at all.
    FakeTransMorphPanel() { installCanvasTransMorphHooks(this); }
    ~FakeTransMorphPanel() override { installCanvasTransMorphHooks(nullptr); }
    void setInspectingDocument(VLDDocument& document) override { inspecting = &document; }
    VLDTransMorphMethod& panelTarget() override { return target; }
    void setPanelTarget(const VLDTransMorphMethod& settings) override { target = settings; }
    void performRequiredRotationConversionsWithGraphicView(VLDDocumentView&) override { ++conversions; }
    // Nothing is morphed here. The shapes stay as they are and a copy of the current settings is
    // kept, so tests read what was asked for and not an effect on the graphics.
    void doMorphAction() override { applied.push_back(target); }

    VLDDocument* inspecting = nullptr;
    VLDTransMorphMethod target;
    int conversions = 0;
    std::vector<VLDTransMorphMethod> applied;
};

class GesturesTest : public MouseFixture {
public:
    // Speeds of 1 keep the expected numbers simple: a pinch of 0.05 then scales by 1.05. The
    // recognition thresholds keep the values app.trackpad starts with, and under those the tests
    // below count on the third event to decide.
    GesturesTest() {
        settings().setGesturesOnTrackpad(true);
        settings().setRotateSpeedTrackpad(1);
        settings().setZoomSpeedTrackpad(1);
        settings().setExpandSpeedTrackpad(1);
        // Undo steps are made as in the application: each event's registrations form one step unless a
        // group opened during an earlier event is still open.
        undo().setGroupsByEvent(true);
    }

    // Goes through app.trackpad on each call, so a test can put a new settings object there and
    // later calls, including those in sequence(), use it. A reference taken before such a swap
    // still means the old object.
    VLDTrackpadSettings& settings() { return *app.trackpad; }

    // Position and time are read at the moment of the call, so a test moves the gesture by
    // assigning to fingers before perform(). Samples go out in the changed phase; the beginning
    // and the end are events of their own.
    Event event(Sample sample, platform::ModifierFlags flags = 0) const {
        return sample.turn
                   ? Event::rotateEvent(fingers, flags, clock->now(), sample.value, EventPhase::changed)
                   : Event::magnifyEvent(fingers, flags, clock->now(), sample.value, EventPhase::changed);
    }

    // Puts graphic on the drawing, selected, with no undo step left from the set-up.
    template <typename Graphic> Ref<Graphic> place(Ref<Graphic> graphic) {
        document->addGraphic(graphic);
        view->queueUpdateOnScreenGraphics();
        view->selectGraphic(graphic);
        undo().removeAllActions();
        return graphic;
    }

    // Begins a gesture at the fingers and sends samples, each event ended as the application's run loop
    // ends it; end false leaves the gesture running.
    void perform(const std::vector<Sample>& samples, platform::ModifierFlags flags = 0, bool end = true) {
        view->gestures().beginGestureWithEvent(
            Event::otherEvent(platform::EventType::beginGesture, fingers, flags, 0));
        // Closing the group after each event is what gives the undo counts their meaning. Without
        // it, all registrations made during one perform() would fall into a single step by
        // themselves, and a handler that failed to hold its own group open would go unnoticed.
        undo().endEventGroup();
        for (const Sample& sample : samples) {
            if (sample.turn)
                view->gestures().rotateWithEvent(event(sample, flags));
            else
                view->gestures().magnifyWithEvent(event(sample, flags));
            undo().endEventGroup();
        }
        if (end)
            finish();
    }
    // Kept apart from perform() so that a test can look at the running gesture, or its half-way
    // state, before ending it. The end event carries no modifier flags, even when the samples did.
    void finish() {
        view->gestures().endGestureWithEvent(
            Event::otherEvent(platform::EventType::endGesture, fingers, 0, 0));
        undo().endEventGroup();
    }

    // A plain sequence as the view makes it, with the settings of the test.
    Ref<VLDGestureSequence> sequence() {
        // The event handed over at creation has a magnification of 0, so it adds nothing to the
        // sums; the row with nothing recorded in the sums test relies on that.
        return platform::make<VLDGestureSequence>(*view, event(pinch(0)), settings());
    }

    FakeAppHooks app;
    Point fingers{300, 150};
};

// ---- Recognition

TEST_F(GesturesTest, ASequenceIsRecognisedOnceItsThresholdCountIsPassed) {
    struct Case {
        const char* name;
        std::uint64_t threshold;
        std::vector<Sample> samples;
        // The event, counted from 1, at which the pinch is first recognised.
        std::size_t recognisedAt;
    };
    // The threshold is held between 2 and 10, and recognition comes on the event after that many.
    // So 0 and 1 both act as 2 and give the third event, 5 gives the sixth, and 25 acts as 10 and
    // gives the eleventh. Twelve samples are just enough to get past the largest count.
    const Case cases[] = {
        {"threshold 0 counts as 2", 0, repeated(pinch(0.02), 12), 3},
        {"threshold 1 counts as 2", 1, repeated(pinch(0.02), 12), 3},
        {"threshold 25 counts as 10", 25, repeated(pinch(0.02), 12), 11},
        {"six pinches of 0.02 at count 5", 5, repeated(pinch(0.02), 6), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setMagnifyThresholdTrackpad(c.threshold);
        const Ref<VLDGestureSequence> recording = sequence();
        // Asking also records the event: nothing else feeds the sequence in this loop, yet its
        // count rises with each call. A result of 0 stands for not recognised, which is why
        // positions are counted from 1, and the loop ends at the first success.
        std::size_t at = 0;
        for (std::size_t i = 0; i < c.samples.size() && at == 0; ++i)
            if (recording->isMagnifySequenceWithEvent(event(c.samples[i])))
                at = i + 1;
        EXPECT_EQ(at, c.recognisedAt);
    }
}

// Fingers that do a little of both: three events that pinch by m and three that turn by r degrees,
// decided at the sixth, which is given to the recogniser of its own kind.
TEST_F(GesturesTest, MixedEventsAreDecidedByTheirAverages) {
    struct Case {
        const char* name;
        double magnification;
        double rotation;
        bool pinch;
        bool turn;
    };
    // The first two rows pinch by the same amount, 3 × 0.01 = 0.03, and differ in their turning
    // alone: 3 × 3 = 9 degrees against 3 × 0.3 = 0.9. The turn therefore decides between them. The
    // third row sums to 0.009 and 2.4 degrees, which is too little for either kind.
    const Case cases[] = {
        // Sm = 0.03 and Sr = 9: a turn, not a pinch.
        {"small pinch, large turn", 0.01, 3, false, true},
        {"pinch with a slight turning drift", 0.01, 0.3, true, false},
        {"neither clearly", 0.003, 0.8, false, false},
    };
    // The box is there to be selected, since turns are not recognised without a selection. It is
    // deselected again for the last check.
    place(addShape(platform::makeRect(10, 10, 50, 50), "box"));
    settings().setMagnifyThresholdTrackpad(5);
    settings().setRotateThresholdTrackpad(5);
    const auto record = [this](VLDGestureSequence& recording, const std::vector<Sample>& samples) {
        for (const Sample& sample : samples)
            sample.turn ? recording.rotateWithEvent(event(sample))
                        : recording.magnifyWithEvent(event(sample));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sample p = pinch(c.magnification);
        const Sample t = turn(c.rotation);
        // Five events are recorded first and the sixth goes to the recogniser, the first one past
        // a threshold of 5. The two sequences alternate in opposite order so that each ends with
        // three events of both kinds, whichever recogniser is asked.
        const Ref<VLDGestureSequence> asPinch = sequence();
        record(*asPinch, {t, p, t, p, t});
        EXPECT_EQ(asPinch->isMagnifySequenceWithEvent(event(p)), c.pinch);
        const Ref<VLDGestureSequence> asTurn = sequence();
        record(*asTurn, {p, t, p, t, p});
        EXPECT_EQ(asTurn->isRotateSequenceWithEvent(event(t)), c.turn);
    }

    // A turn needs something selected.
    view->clearSelection();
    // These are the values of the first row, which were recognised as a turn while the box was
    // selected, so the missing selection is the one thing that can change the answer.
    const Ref<VLDGestureSequence> unselected = sequence();
    record(*unselected, {pinch(0.01), turn(3), pinch(0.01), turn(3), pinch(0.01)});
    EXPECT_FALSE(unselected->isRotateSequenceWithEvent(event(turn(3))));
}

TEST_F(GesturesTest, SumsKeepWithinTheirLimitsAndDoubleTheTurn) {
    struct Case {
        const char* name;
        std::vector<Sample> samples;
        double sumZoom;
        double sumRotation;
    };
    // The zoom sum is held between -0.6 and 0.9, so 3 × 0.5 = 1.5 comes out as 0.9 and 2 × -1 = -2
    // as -0.6. The rotation sum is twice what the fingers turned: (3 + 4) × 2 = 14.
    const Case cases[] = {
        {"pinches adding up to 1.5", {pinch(0.5), pinch(0.5), pinch(0.5)}, 0.9, 0},
        {"pinches adding up to -2", {pinch(-1), pinch(-1)}, -0.6, 0},
        {"turns of 3 and 4", {turn(3), turn(4)}, 0, 14},
        {"nothing recorded", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDGestureSequence> recording = sequence();
        for (const Sample& sample : c.samples)
            sample.turn ? recording->rotateWithEvent(event(sample))
                        : recording->magnifyWithEvent(event(sample));
        EXPECT_DOUBLE_EQ(recording->sumZoom(), c.sumZoom);
        EXPECT_DOUBLE_EQ(recording->sumRotation(), c.sumRotation);
    }
}

// ---- Starting, choosing and ending

TEST_F(GesturesTest, TheSettingsDecideWhichGestureStarts) {
    struct Case {
        const char* name;
        std::function<void(VLDTrackpadSettings&)> set;
        bool selection;
        Sample sample;
        // The class running after six events; empty for none.
        const char* running;
    };
    // Expected classes are compared by their type names, which lets an empty string stand for no
    // sequence at all. VLDGestureSequence itself means that a sequence is running but no handler
    // has replaced it yet.
    const auto pinchClass = typeid(VLDDocZoomGesture).name();
    const auto rotateClass = typeid(VLDGraphicRotateGesture).name();
    const auto scaleClass = typeid(VLDGraphicZoomGesture).name();
    const Case cases[] = {
        {"nothing selected: a pinch zooms the drawing", [](VLDTrackpadSettings&) {}, false, pinch(0.05),
         pinchClass},
        {"zoom and rotate on, expand off: a pinch zooms even over a selection",
         [](VLDTrackpadSettings& s) { s.setExpandOnTrackpad(false); }, true, pinch(0.05), pinchClass},
        {"expand on: a pinch scales the selection", [](VLDTrackpadSettings&) {}, true, pinch(0.05),
         scaleClass},
        {"a turn rotates the selection", [](VLDTrackpadSettings&) {}, true, turn(4), rotateClass},
        {"gestures off", [](VLDTrackpadSettings& s) { s.setGesturesOnTrackpad(false); }, false, pinch(0.05),
         ""},
        {"zoom off: with nothing selected a pinch stays undecided",
         [](VLDTrackpadSettings& s) { s.setZoomOnTrackpad(false); }, false, pinch(0.05),
         typeid(VLDGestureSequence).name()},
        {"rotate and expand off: no gesture over a selection",
         [](VLDTrackpadSettings& s) {
             // Zoom is left on here, yet nothing is expected to start: over a selection, having
             // both of these off keeps even an undecided sequence from being made. Compare the
             // last row, where rotate stays on and an undecided sequence does run.
             s.setRotateOnTrackpad(false);
             s.setExpandOnTrackpad(false);
         },
         true, pinch(0.05), ""},
        {"rotate off: a turn stays undecided", [](VLDTrackpadSettings& s) { s.setRotateOnTrackpad(false); },
         true, turn(4), typeid(VLDGestureSequence).name()},
        {"expand off and zoom off: a pinch stays undecided",
         [](VLDTrackpadSettings& s) {
             s.setZoomOnTrackpad(false);
             s.setExpandOnTrackpad(false);
         },
         true, pinch(0.05), typeid(VLDGestureSequence).name()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new settings, because the switches turned off by one case would otherwise
        // carry over into the next. This also replaces the speeds set by the fixture's
        // constructor, which do not matter for the class that starts.
        const Ref<VLDTrackpadSettings> fresh = platform::make<VLDTrackpadSettings>();
        fresh->setGesturesOnTrackpad(true);
        app.trackpad = fresh;
        c.set(settings());
        // Declared inside the loop so that it is registered for this case's gesture and cleared at
        // the end of the pass, after finish() has run.
        FakeTransMorphPanel panel;
        const Ref<LayerShape> shape = addShape(platform::makeRect(10, 10, 50, 50), "box");
        if (c.selection)
            view->selectGraphic(shape);
        perform(repeated(c.sample, 6), 0, false);
        const Ref<VLDGestureSequence>& running = view->gestures().gestureSequence();
        // Taking the sequence by reference makes typeid report the class of the actual object and
        // not the declared one.
        const auto nameOf = [](const VLDGestureSequence& sequence) { return typeid(sequence).name(); };
        // The std::string on the right makes this a comparison of characters. With two plain char
        // pointers EXPECT_EQ would compare addresses.
        EXPECT_EQ(running ? nameOf(*running) : "", std::string(c.running));
        finish();
        EXPECT_FALSE(view->gestures().gestureInProgress());
        view->clearSelection();
        document->removeGraphic(shape);
    }
}

TEST_F(GesturesTest, APressEndsARunningGestureFirst) {
    // The default fingers at (300, 150) are nearest the end at (200, 100), so the line turns about
    // that end and its start is the point that moves. That is why the checks below look at index
    // 0.
    const Ref<VLDLine> line = place(VLDLine::defaultLine({100, 100}, {200, 100}));
    perform(repeated(turn(5), 6), 0, false);
    ASSERT_TRUE(view->gestures().gestureInProgress());
    press({350, 280});
    EXPECT_FALSE(view->gestures().gestureInProgress());
    // The turn was ended properly: its undo step came with the press, and takes the line back.
    EXPECT_NE(pointAtBezierIndex(*line->bezPath(), 0), (Point{100, 100}));
    undo().undo();
    EXPECT_EQ(pointAtBezierIndex(*line->bezPath(), 0), (Point{100, 100}));
}

// ---- Drawing zoom

TEST_F(GesturesTest, APinchZoomsAboutThePointerWithOneZoomStepOnAnEditedDrawing) {
    for (const bool edited : {true, false}) {
        SCOPED_TRACE(edited ? "edited" : "unchanged");
        document->setZoomPercent(100, std::nullopt, std::nullopt, false);
        // The change count makes the drawing edited or unchanged before the gesture, and the pinch
        // is expected to register a zoom step in the edited case alone. Clearing the undo stack
        // afterwards leaves the gesture's own step as the one thing to count.
        document->updateChangeCount(edited ? platform::DocumentChange::done
                                           : platform::DocumentChange::cleared);
        undo().removeAllActions();
        // One step, so that what shows is still what showed when the gesture began.
        perform({pinch(0.1)});
        // With nothing selected a single pinch is enough to zoom, whereas the handlers for
        // selected graphics come in after several events.
        const double ratio = document->zoomPercent() / 100;
        EXPECT_GT(ratio, 1.01);
        // The pointer keeps its place across what shows: a quarter of the width right of the middle.
        const platform::Rect shown = view->onScreen().documentVisibleRect();
        // The rectangle still has the width from before the zoom, and the width that will show is
        // that divided by ratio. Multiplying the distance by ratio therefore gives the pointer's
        // place as a fraction of the new width.
        EXPECT_NEAR((fingers.x - document->zoomCenter().x) * ratio / shown.size.width, 0.25, 1e-9);
        EXPECT_NEAR(document->zoomCenter().y, fingers.y, 1e-9);
        if (edited) {
            EXPECT_EQ(undo().undoCount(), 1u);
            EXPECT_EQ(undo().undoActionName(), "Zoom");
            undo().undo();
            EXPECT_DOUBLE_EQ(document->zoomPercent(), 100);
        } else {
            EXPECT_FALSE(undo().canUndo());
        }
    }
}

// ---- Gestures on single graphics

TEST_F(GesturesTest, ALineTurnsAboutTheEndNearestTheFingersOrItsMiddleWhenCentreLocked) {
    struct Case {
        const char* name;
        Point fingers;
        bool centreLock;
        Point fixed;
    };
    // The anchor is whichever of start, middle and end lies nearest the fingers. From (105, 120)
    // the start is about 21 away and the middle about 49, so the start is held. A centre lock
    // overrides this and holds the middle for the same fingers.
    const Case cases[] = {
        {"fingers by the start", {105, 120}, false, {100, 100}},
        {"fingers by the end", {190, 90}, false, {200, 100}},
        {"fingers by the middle", {150, 130}, false, {150, 100}},
        {"centre lock with fingers by the start", {105, 120}, true, {150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDLine> line = place(VLDLine::defaultLine({100, 100}, {200, 100}));
        if (c.centreLock) {
            const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*line->vldLock());
            lock->setCenterLock(true);
            line->setVLDLock(lock);
        }
        fingers = c.fingers;
        perform(repeated(turn(5), 6));
        const Point start = pointAtBezierIndex(*line->bezPath(), 0);
        const Point end = pointAtBezierIndex(*line->bezPath(), 1);
        EXPECT_NEAR(distanceBetweenPoints(start, end), 100, 1e-9);
        // One of the line's three possible anchors must still lie on the expected fixed point. For
        // a turn about the middle both ends stay 50 away from it, and it is the midpoint that
        // brings the minimum to 0. The checks on length and direction settle the rest of the
        // position.
        const double toFixed =
            std::min({distanceBetweenPoints(start, c.fixed), distanceBetweenPoints(end, c.fixed),
                      distanceBetweenPoints((start + end) * 0.5, c.fixed)});
        EXPECT_NEAR(toFixed, 0, 1e-9);
        // Six turns of 5, the deciding third recorded twice: 2 × 35 = 70 degrees back.
        EXPECT_NEAR(degrees(normalizedAngle(angleFromPointToPoint(start, end))), 290, 1e-6);
        view->clearSelection();
        document->removeGraphic(line);
    }
}

TEST_F(GesturesTest, ATextTurnsFromItsAngleInFifteenDegreeStepsWithShift) {
    settings().setRotateThresholdTrackpad(2);
    struct Case {
        platform::ModifierFlags flags;
        double expected;
    };
    // The sum of 10 is doubled to 20 and taken off the starting angle: 30 - 20 = 10. With Shift
    // the same movement has to end on a multiple of 15 degrees, here 15.
    for (const Case c : {Case{0, 10}, Case{kShift, 15}}) {
        SCOPED_TRACE(c.flags);
        const Ref<VLDTextArea> text =
            place(VLDTextArea::defaultGraphicWithBounds(platform::makeRect(50, 50, 80, 40)));
        text->setRotateRadiansText(degreesToRadians(30));
        // Three turns of 2 decide it; the handler records the third again: 2 + 2 + 2 + 2 + 2 = 10.
        perform({turn(2), turn(2), turn(2), turn(2)}, c.flags);
        EXPECT_NEAR(degrees(text->rotateRadiansText()), c.expected, 1e-9);
        view->clearSelection();
        document->removeGraphic(text);
    }
}

TEST_F(GesturesTest, ArcsTurnTheirEndsOrWithCommandTheirOrientation) {
    struct Case {
        const char* name;
        Point axes;
        platform::ModifierFlags flags;
        bool orientationTurns;
        // Whether the orientation ends on a 15° step.
        bool stepped;
    };
    // Command matters only when the two axes differ. With equal axes it is ignored and the ends
    // turn as they do without it; with axes of 1.5 and 1 it moves the turn from the end angles to
    // the orientation.
    const Case cases[] = {
        {"circular arc", {1, 1}, 0, false, false},
        {"circular arc with Command", {1, 1}, kCommand, false, false},
        {"elliptic arc", {1.5, 1}, 0, false, false},
        {"elliptic arc with Command", {1.5, 1}, kCommand, true, false},
        {"elliptic arc with Command and Shift", {1.5, 1}, kCommand | kShift, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDArc> arc = platform::make<VLDArc>();
        arc->setCenterArc({150, 150});
        arc->setRadiusArc(50);
        arc->setStartAngleArc(1);
        arc->setEndAngleArc(2);
        arc->setAxesArc(c.axes);
        arc->setOrientationArc(0.2);
        arc->bezCreate();
        place(arc);
        perform(repeated(turn(3), 6), c.flags);
        const double startTurn = normalizedAngleDifference(arc->startAngleArc(), 1);
        const double endTurn = normalizedAngleDifference(arc->endAngleArc(), 2);
        const double orientTurn = normalizedAngleDifference(arc->orientationArc(), 0.2);
        if (c.orientationTurns) {
            EXPECT_NEAR(startTurn, 0, 1e-12);
            EXPECT_NEAR(endTurn, 0, 1e-12);
            EXPECT_GT(std::abs(orientTurn), 0.1);
        } else {
            EXPECT_GT(std::abs(startTurn), 0.1);
            // Both ends turn by the same amount, so the arc keeps its sweep of 1 radian.
            EXPECT_NEAR(startTurn, endTurn, 1e-9);
            EXPECT_NEAR(orientTurn, 0, 1e-12);
        }
        if (c.stepped) {
            // The orientation starts at 0.2 radians, about 11.5 degrees, which is on no step.
            // Adding a turn rounded to 15 degrees would miss the steps too, so it is the resulting
            // angle that has to be rounded.
            const double steps = degrees(arc->orientationArc()) / 15;
            EXPECT_NEAR(steps, std::round(steps), 1e-9);
        }
        // One step back to the angles from before, and redo brings the gesture's back.
        const double start = arc->startAngleArc();
        // Read before undoing, since these are the values that redo has to bring back exactly.
        const double orientation = arc->orientationArc();
        EXPECT_EQ(undo().undoCount(), 1u);
        undo().undo();
        EXPECT_DOUBLE_EQ(arc->startAngleArc(), 1);
        EXPECT_DOUBLE_EQ(arc->endAngleArc(), 2);
        EXPECT_DOUBLE_EQ(arc->orientationArc(), 0.2);
        undo().redo();
        EXPECT_DOUBLE_EQ(arc->startAngleArc(), start);
        EXPECT_DOUBLE_EQ(arc->orientationArc(), orientation);
        view->clearSelection();
        document->removeGraphic(arc);
    }
}

TEST_F(GesturesTest, StellateShapesGrowWithinTheirLimitAndTurnFromWhereTheyWere) {
    settings().setExpandSpeedTrackpad(2);
    // The parameter is generic so that the concrete type survives: place() then returns a
    // reference to an InsideRadiusPolygon for the star. bezCreate() comes after the setters
    // because the path is built from the values they store.
    const auto polygon = [](auto made) {
        made->setSidesStellate(5);
        made->setCenterStellate({150, 150});
        made->setRadiusStellate(40);
        made->setInsideRadiusStellate(20);
        made->setStartAngleStellate(degreesToRadians(90));
        made->bezCreate();
        return made;
    };
    const Ref<VLDEquilateralPolygon> plain = place(polygon(platform::make<VLDEquilateralPolygon>()));
    // Pinches adding up to well over 0.9 stop at (1 + 0.9 × 2) × 40.
    perform(repeated(pinch(0.3), 8));
    EXPECT_DOUBLE_EQ(plain->radiusStellate(), 2.8 * 40);
    EXPECT_DOUBLE_EQ(plain->insideRadiusStellate(), 20);

    // A turn of 2 × 5 degrees: the shape turns from its 90 degrees, with no jump at the first event.
    const Ref<VLDEquilateralPolygon> turning = place(polygon(platform::make<VLDEquilateralPolygon>()));
    // Selecting adds to the selection, so the earlier shape has to be taken out. With two graphics
    // selected the turn would go to the general gesture through the transform/morph hooks instead
    // of the handler for a single shape.
    view->deselectGraphic(plain);
    undo().removeAllActions();
    perform({turn(1), turn(1), turn(1)}, 0, false);
    // The third turn decides and is recorded a second time by the handler, which makes the sum 1 +
    // 1 + 1 + 1 = 4. Doubled, that is 8 degrees off the starting 90, read while the gesture is
    // still running.
    EXPECT_NEAR(degrees(turning->startAngleStellate()), 90 - 8, 1e-9);
    finish();

    // With Command, a shape that has an inside radius changes that one.
    view->deselectGraphic(turning);
    const Ref<InsideRadiusPolygon> star = place(polygon(platform::make<InsideRadiusPolygon>()));
    perform(repeated(pinch(-0.1), 4), kCommand);
    EXPECT_DOUBLE_EQ(star->radiusStellate(), 40);
    EXPECT_LT(star->insideRadiusStellate(), 20);
}

// Every handler of a single graphic: the gesture changes the value, leaves one undo step that brings back
// the value from before it, and redo brings the gesture's value back.
TEST_F(GesturesTest, EachSingleGraphicHandlerLeavesOneUndoStep) {
    struct Case {
        const char* name;
        std::function<Ref<VLDGraphic>()> make;
        std::function<double(const VLDGraphic&)> value;
        std::vector<Sample> samples;
        platform::ModifierFlags flags;
    };
    // The readers cast to a reference, so a row that pairs a reader with the wrong kind of graphic
    // throws std::bad_cast and fails at once instead of reading a wrong value.
    const auto lineAngle = [](const VLDGraphic& g) {
        const auto& path = *dynamic_cast<const VLDLine&>(g).bezPath();
        return angleFromPointToPoint(pointAtBezierIndex(path, 0), pointAtBezierIndex(path, 1));
    };
    const auto stellate = [](auto made) {
        made->setSidesStellate(6);
        made->setCenterStellate({150, 150});
        made->setRadiusStellate(40);
        made->setInsideRadiusStellate(20);
        made->bezCreate();
        return Ref<VLDGraphic>(made);
    };
    // Five events leave two after the deciding third, so the handler works across several events
    // and the single undo step really has to span them.
    const std::vector<Sample> turns = repeated(turn(4), 5);
    const std::vector<Sample> pinches = repeated(pinch(0.05), 5);
    const Case cases[] = {
        {"line",
         [] {
             return Ref<VLDGraphic>(VLDLine::defaultLine({100, 100}, {200, 140}));
         },
         lineAngle, turns, 0},
        {"text",
         [] {
             return Ref<VLDGraphic>(
                 VLDTextArea::defaultGraphicWithBounds(platform::makeRect(50, 50, 80, 40)));
         },
         [](const VLDGraphic& g) { return dynamic_cast<const VLDTextArea&>(g).rotateRadiansText(); }, turns,
         0},
        {"rotated rectangle",
         [] {
             const Ref<VLDRotatedRect> rect = platform::make<VLDRotatedRect>();
             rect->setCenterRotatedRect({150, 150});
             rect->setWidthRotatedRect(80);
             rect->setHeightRotatedRect(40);
             rect->setAngleRotatedRect(0.5);
             rect->bezCreate();
             return Ref<VLDGraphic>(rect);
         },
         [](const VLDGraphic& g) { return dynamic_cast<const VLDRotatedRect&>(g).angleRotatedRect(); }, turns,
         0},
        {"pivot group",
         [] {
             const Ref<VLDPivotInteractive> pivot = platform::make<VLDPivotInteractive>();
             pivot->groupAddGraphic(layerShape(platform::makeRect(120, 120, 60, 30)));
             return Ref<VLDGraphic>(pivot);
         },
         [](const VLDGraphic& g) { return g.rotationRadians(); }, turns, 0},
        {"stellate orientation", [stellate] { return stellate(platform::make<VLDEquilateralPolygon>()); },
         [](const VLDGraphic& g) { return dynamic_cast<const VLDStellate&>(g).startAngleStellate(); }, turns,
         0},
        {"stellate radius", [stellate] { return stellate(platform::make<VLDEquilateralPolygon>()); },
         [](const VLDGraphic& g) { return dynamic_cast<const VLDStellate&>(g).radiusStellate(); }, pinches,
         0},
        {"stellate inside radius", [stellate] { return stellate(platform::make<InsideRadiusPolygon>()); },
         [](const VLDGraphic& g) { return dynamic_cast<const VLDStellate&>(g).insideRadiusStellate(); },
         pinches, kCommand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDGraphic> graphic = place(c.make());
        const double before = c.value(*graphic);
        perform(c.samples, c.flags);
        const double after = c.value(*graphic);
        // Shows that the gesture did something. Without it, a handler that left the value alone
        // could still satisfy the comparisons after undo and redo.
        EXPECT_GT(std::abs(after - before), 0.01);
        EXPECT_EQ(undo().undoCount(), 1u);
        undo().undo();
        EXPECT_NEAR(c.value(*graphic), before, 1e-12);
        undo().redo();
        EXPECT_NEAR(c.value(*graphic), after, 1e-12);
        view->clearSelection();
        document->removeGraphic(graphic);
    }
}

TEST_F(GesturesTest, AnAngleLockKeepsTheGraphicButTheGestureStillEnds) {
    const Ref<VLDLine> line = place(VLDLine::defaultLine({100, 100}, {200, 100}));
    const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*line->vldLock());
    lock->setAngleLock(true);
    line->setVLDLock(lock);
    perform(repeated(turn(5), 6));
    EXPECT_EQ(pointAtBezierIndex(*line->bezPath(), 1), (Point{200, 100}));
    // A sequence left running would make the view ignore the next begin, so a locked graphic must
    // not keep the gesture from ending.
    EXPECT_FALSE(view->gestures().gestureInProgress());
}

// ---- Gestures through the transform/morph panel

TEST_F(GesturesTest, PanelGesturesDriveTheMorphAndGiveThePanelItsSettingsBack) {
    FakeTransMorphPanel panel;
    // These values differ from what the gestures write: a turn switches translation off, and a
    // pinch switches uniform on and replaces the factors 3 and 2. Settings that were not put back
    // would therefore show up below.
    panel.target.setTranslateMorphMethod(true);
    panel.target.setScaleFactorMorphMethod({3, 2});
    panel.target.setUniformMorphMethod(false);
    place(addShape(platform::makeRect(10, 10, 50, 50), "a"));
    view->selectGraphic(addShape(platform::makeRect(100, 10, 50, 50), "b"));

    // Two graphics turned: the general rotate gesture, rotation only.
    perform(repeated(turn(4), 5), 0, false);
    ASSERT_TRUE(view->gestures().gestureSequence());
    const VLDGestureSequence& sequence = *view->gestures().gestureSequence();
    EXPECT_EQ(typeid(sequence), typeid(VLDGraphicRotateGesture));
    EXPECT_EQ(panel.inspecting, document.get());
    // Several events reach the handler, but the conversion is made once for the gesture, not once
    // for each apply.
    EXPECT_EQ(panel.conversions, 1);
    ASSERT_FALSE(panel.applied.empty());
    EXPECT_TRUE(panel.applied.back().rotateMorphMethod());
    EXPECT_FALSE(panel.applied.back().translateMorphMethod());
    EXPECT_FALSE(panel.applied.back().scaleMorphMethod());
    // The last event's turn of 4 degrees, doubled, at twice the speed of 1.
    EXPECT_DOUBLE_EQ(panel.applied.back().rotateDegreesMorphMethod(), 16);
    finish();
    EXPECT_TRUE(panel.target.translateMorphMethod());
    EXPECT_FALSE(panel.target.rotateMorphMethod());
    EXPECT_EQ(panel.target.scaleFactorMorphMethod(), (platform::Size{3, 2}));

    // A pinch of 0.05 at expand speed 1 scales by 1.05 at that event.
    panel.applied.clear();
    // The three small pinches get the gesture recognised and the fourth is the one measured. Its
    // factor is 1 + 0.05 × 1 = 1.05: each apply carries its own event's share and not the sum,
    // because the graphics already hold the earlier ones.
    perform({pinch(0.02), pinch(0.02), pinch(0.02), pinch(0.05)}, 0, false);
    ASSERT_FALSE(panel.applied.empty());
    EXPECT_TRUE(panel.applied.back().scaleMorphMethod());
    EXPECT_TRUE(panel.applied.back().uniformMorphMethod());
    EXPECT_NEAR(panel.applied.back().scaleFactorMorphMethod().width, 1.05, 1e-12);
    EXPECT_NEAR(panel.applied.back().scaleFactorMorphMethod().height, 1.05, 1e-12);
    finish();
    EXPECT_EQ(panel.target.scaleFactorMorphMethod(), (platform::Size{3, 2}));
    EXPECT_FALSE(panel.target.uniformMorphMethod());
}

// ---- The same gestures through the program's own transform/morph panel

class PanelGesturesTest : public GesturesTest {
public:
    PanelGesturesTest() {
        // The panel finds the drawing view through the document, as in the application.
        window().controller.realView = view.get();
        // The panel is shared by the whole process, so its settings are reset here; otherwise
        // values left by an earlier test would be taken for the panel's own and restored after the
        // gesture.
        panel().setPanelTarget(VLDTransMorphMethod{});
        installCanvasTransMorphHooks(&panel());
    }
    ~PanelGesturesTest() override {
        // This runs before the base fixture's members are destroyed, so neither the hooks nor the
        // panel goes on referring to this test's view or document.
        installCanvasTransMorphHooks(nullptr);
        panel().setInspectingDocument(nullptr);
    }
    static VLDTransMorphPanel& panel() { return VLDTransMorphPanel::sharedPanelController(); }

    static Point start(const VLDLine& line) { return pointAtBezierIndex(*line.bezPath(), 0); }
    static Point end(const VLDLine& line) { return pointAtBezierIndex(*line.bezPath(), 1); }
    static Point middle(const VLDLine& line) { return (start(line) + end(line)) * 0.5; }
    static double length(const VLDLine& line) { return distanceBetweenPoints(start(line), end(line)); }
    static double direction(const VLDLine& line) { return angleFromPointToPoint(start(line), end(line)); }
};

TEST_F(PanelGesturesTest, APinchOrTurnOnTwoGraphicsChangesBothAboutTheirCentresInOneUndoStep) {
    struct Case {
        const char* name;
        std::vector<Sample> samples;
        // The rotate and expand speeds.
        double speed;
        // What the last event did to each line: its length ratio and its turn in degrees, counter-
        // clockwise as seen (a smaller angle in the drawing's downward y).
        double lastRatio;
        double lastTurnDegrees;
        // The gesture is ended by a press on the empty drawing in place of the fingers' lifting.
        bool endedByPress;
    };
    const std::vector<Case> cases = {
        {"pinch", {pinch(0.02), pinch(0.02), pinch(0.02), pinch(0.05)}, 1, 1.05, 0, false},
        // Four times the event's rotation at speed 1.
        {"turn", repeated(turn(4), 5), 1, 1, -16, false},
        {"turn ended by a press", repeated(turn(4), 5), 1, 1, -16, true},
        // Recognised, but every apply is the identity: no step at all.
        {"pinch of nothing", repeated(pinch(0), 4), 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setRotateSpeedTrackpad(c.speed);
        settings().setExpandSpeedTrackpad(c.speed);
        const Ref<VLDLine> a = place(VLDLine::defaultLine({100, 100}, {200, 100}));
        const Ref<VLDLine> b = VLDLine::defaultLine({300, 200}, {300, 260});
        document->addGraphic(b);
        view->selectGraphic(b);
        undo().removeAllActions();
        const std::vector<Ref<VLDLine>> lines{a, b};
        // The order is start and end of a, then start and end of b, so line i has its points at 2
        // * i and 2 * i + 1. The middle check below depends on this.
        const auto points = [&lines] {
            std::vector<Point> all;
            for (const Ref<VLDLine>& line : lines) {
                all.push_back(start(*line));
                all.push_back(end(*line));
            }
            return all;
        };
        const auto expectPoints = [&points](const std::vector<Point>& expected) {
            const std::vector<Point> now = points();
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_NEAR(now[i].x, expected[i].x, 1e-9);
                EXPECT_NEAR(now[i].y, expected[i].y, 1e-9);
            }
        };
        const std::vector<Point> before = points();

        // All events but the last, then the last one on its own (a begin during a gesture is ignored).
        perform({c.samples.begin(), c.samples.end() - 1}, 0, false);
        // Measured between the two calls because earlier events have already changed the lines.
        // Comparing with these values isolates the last event, for example its 4 × 4 = 16 degrees
        // out of a larger total turn.
        std::vector<double> lengths, directions;
        for (const Ref<VLDLine>& line : lines) {
            lengths.push_back(length(*line));
            directions.push_back(direction(*line));
        }
        perform({c.samples.back()}, 0, false);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(length(*lines[i]) / lengths[i], c.lastRatio, 1e-9);
            // The difference of two directions can come out a full circle off. std::remainder
            // brings it to within 180 degrees of zero, so 344 becomes -16.
            EXPECT_NEAR(std::remainder(degrees(direction(*lines[i]) - directions[i]), 360), c.lastTurnDegrees,
                        1e-9);
        }
        // Nothing can be undone half-way through the gesture.
        EXPECT_FALSE(undo().canUndo());
        if (c.endedByPress) {
            // The release is queued before the press is delivered, so that any mouse tracking
            // inside mouseDown() can find its end. Whatever is left in the queue is thrown away
            // afterwards and cannot reach the next case.
            events.post(mouse(platform::EventType::leftMouseUp, {700, 500}, clock->now() + 0.1));
            view->mouseDown(mouse(platform::EventType::leftMouseDown, {700, 500}, clock->now()));
            undo().endEventGroup();
            events.discardEvents(platform::kAnyEventMask);
        } else {
            finish();
        }
        EXPECT_FALSE(view->gestures().gestureInProgress());
        // The group held open during the gesture must be closed however it ended, by lifting or by
        // a press. If it stayed open, later changes would join the gesture's step.
        EXPECT_EQ(undo().groupingLevel(), 0);
        // The panel's own settings are back.
        EXPECT_FALSE(panel().panelTarget().rotateMorphMethod());
        EXPECT_FALSE(panel().panelTarget().scaleMorphMethod());
        if (c.lastRatio == 1 && c.lastTurnDegrees == 0) {
            // Compared without tolerance: applies that are the identity must leave the coordinates
            // exactly as they were.
            EXPECT_EQ(points(), before);
            EXPECT_EQ(undo().undoCount(), 0U);
        } else {
            const std::vector<Point> after = points();
            EXPECT_NE(after, before);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const Point oldMiddle = (before[2 * i] + before[2 * i + 1]) * 0.5;
                EXPECT_NEAR(distanceBetweenPoints(middle(*lines[i]), oldMiddle), 0, 1e-9);
            }
            // The press is a step of its own, after the gesture's.
            if (c.endedByPress) {
                // The press comes off first, and undoing it must not move the lines. After that
                // the count is down to the gesture's own step, as in the cases without a press.
                EXPECT_EQ(undo().undoCount(), 2U);
                undo().undo();
                expectPoints(after);
            }
            // The whole gesture is one step over both lines, named for its last part (a pinch scales the
            // line widths too): one undo restores them from before the gesture, and one redo brings the
            // final state back.
            EXPECT_EQ(undo().undoCount(), 1U);
            EXPECT_EQ(undo().undoActionName(), c.lastRatio != 1 ? "Scale Attributes" : "Transform");
            undo().undo();
            expectPoints(before);
            EXPECT_FALSE(undo().canUndo());
            undo().redo();
            expectPoints(after);
        }
        // Selecting adds to the selection and the next case puts new lines in the same places, so
        // both the selection and these lines have to go first.
        view->clearSelection();
        document->removeGraphic(a);
        document->removeGraphic(b);
    }
}

} // namespace
