/*
 * Feeds scripted presses, drags, keys, modifier changes and pen pressure to a label line while it
 * is being created, then works finished lines through their knobs, snapping and hit testing. The
 * creation tests queue their steps first and hand over the press last, as createWithEvent takes
 * the steps from the queue. The knob tests need no queue: they pass a drag vector to
 * resizeByMovingKnob, which changes the graphic and may rewrite the vector to the movement it
 * applied. Many expected numbers rest on a line from the origin to (300, 0) with an interval of
 * 72.
 */
#include "text/VLDLabelText.h"

#include "shapes/PathCreationScript.h"

#include "text/VLDNumericInput.h"

#include "shapes/PathNumericInput.h"
#include "shapes/PathNumericInputHooks.h"
#include "shapes/TapeSearch.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

// Creation scripts run on the path fixture's fake document and event source, with a label line in
// place of its path.
class LabelCreation : public PathCreationScript {
protected:
    // Steps are queued in order, 0.1 apart in time. Key and modifier steps carry the press point,
    // not step.at. The result is false when no line is kept, though labels still holds the
    // graphic.
    bool createLabels(Point press, const std::vector<Step>& steps, GraphicView* view = nullptr) {
        labels = platform::make<VLDLabelText>();
        labels->setGraphicDocument(&doc);
        // Drops steps an earlier script left unread. When Return ends a line, the drag and release
        // after it stay queued and would steer the next line.
        source.discardEvents(platform::kAnyEventMask);
        double at = 0;
        for (const Step& step : steps) {
            at += 0.1;
            if (step.type == platform::EventType::keyDown)
                source.post(platform::Event::keyEvent(platform::EventType::keyDown, press, 0, at, step.key,
                                                      step.key, false, 0));
            else if (step.type == platform::EventType::flagsChanged)
                source.post(
                    platform::Event::otherEvent(platform::EventType::flagsChanged, press, step.flags, at));
            else
                source.post(platform::Event::mouseEvent(step.type, step.at, step.flags, at, step.clicks,
                                                        step.pressure));
        }
        return labels->createWithEvent(
            platform::Event::mouseEvent(platform::EventType::leftMouseDown, press, 0, 0),
            view ? *view : doc.controller.view);
    }

    Ref<VLDLabelText> labels;
};

// The drawing's numeric input box, without a drawing to show it in.
class UnshownNumericInput : public PathNumericInput {
public:
    explicit UnshownNumericInput(Point at) : box(platform::make<VLDNumericInput>(at, nullptr)) {}
    std::int32_t processInputString(const std::string& characters, Point reference, Point current) override {
        return box->processInputString(characters, reference, current);
    }
    Point constrainWithPoint(Point start, Point point, VLDBezier& graphic, std::int64_t index) override {
        box->constrainWithPoint(start, &point, graphic, index);
        return point;
    }
    void flashCursor() override {}
    void close() override { ++closed; }

    // Static because the creation code owns the input through a unique_ptr and the test has no
    // handle on it. The count outlives a test, so it must be zeroed before use.
    static inline int closed = 0;

private:
    Ref<VLDNumericInput> box;
};

// Only the end is set: the start stays at the origin and the interval at 72.
Ref<VLDLabelText> lineAlongX() {
    Ref<VLDLabelText> graphic = platform::make<VLDLabelText>();
    graphic->setEndLabelPoint({300, 0});
    return graphic;
}

} // namespace

TEST_F(LabelCreation, PressDragAndRelease) {
    EXPECT_FALSE(createLabels({10, 10}, {up({10, 10})}));

    ASSERT_TRUE(createLabels({0, 0}, {drag({100, 8}, platform::kShiftKeyFlag), up({100, 8})}));
    // Shift also holds at the release, which carries no modifier here: the release point stands.
    EXPECT_EQ(labels->endLabelPoint(), (Point{100, 8}));
    // Now the release has Shift as well. The angle of (100, 8), about 4.6 degrees, goes to 0,
    // while the length, hypot(100, 8) or about 100.32, is kept and becomes x.
    ASSERT_TRUE(
        createLabels({0, 0}, {drag({100, 8}, platform::kShiftKeyFlag),
                              {platform::EventType::leftMouseUp, {100, 8}, 1, {}, platform::kShiftKeyFlag}}));
    EXPECT_NEAR(labels->endLabelPoint().x, std::hypot(100, 8), 1e-9);
    EXPECT_NEAR(labels->endLabelPoint().y, 0, 1e-9);

    // Delete puts the end back on the start until the next drag.
    EXPECT_FALSE(
        createLabels({20, 20}, {drag({80, 20}), key("\x7f"), {platform::EventType::leftMouseUp, {20, 20}}}));
    ASSERT_TRUE(createLabels({20, 20}, {drag({80, 20}), key("\x7f"), drag({90, 20}), up({90, 20})}));
    EXPECT_EQ(labels->endLabelPoint(), (Point{90, 20}));
    // Lays the labels out before they are counted. The line is 70 long, less than one interval of
    // 72, so only the label at the start fits.
    labels->generateHiddenBounds();
    EXPECT_EQ(labels->labelSequence()->labelElements().size(), 1u);
}

TEST_F(LabelCreation, KeysModifiersClicksAndPressureWhileDrawing) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Point end;
        // Picks the fixture's shown view, for the cases where a click must count as inside or
        // outside it.
        bool onShownView = false;
    };
    Step pressed = drag({60, 20});
    pressed.pressure = 0.5;
    // In the Shift case no drag follows the modifier change, so the change itself must apply the
    // step to the last drag point. In the Return cases the later drag to x = 120 tells whether the
    // line had ended at 90. Pressure must stay the last case, as the line width is read from the
    // graphic left after the loop.
    const Case cases[] = {
        {"Return ends the line", {drag({90, 20}), key("\r"), drag({120, 20}), up({120, 20})}, {90, 20}},
        {"after Tab, Return no longer ends it",
         {drag({90, 20}), key("\t"), key("\r"), drag({120, 20}), up({120, 20})},
         {120, 20}},
        {"after Enter too",
         {drag({90, 20}), key("\x03"), key("\r"), drag({120, 20}), up({120, 20})},
         {120, 20}},
        {"Shift pressed turns the line to its step at once",
         {drag({100, 28}), flags(platform::kShiftKeyFlag), key("\r")},
         {std::hypot(100, 8), 20}},
        {"a click outside the view ends it",
         {drag({60, 20}), down({300, 50}), drag({80, 80}), up({80, 80})},
         {300, 50},
         true},
        {"a click inside does not",
         {drag({60, 20}), down({150, 50}), drag({80, 80}), up({80, 80})},
         {80, 80},
         true},
        {"pressure", {pressed, up({60, 20})}, {60, 20}},
    };
    doc.hasTablet = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.tape.points.clear();
        ASSERT_TRUE(
            createLabels({0, 20}, c.steps, c.onShownView ? static_cast<GraphicView*>(shown.get()) : nullptr));
        EXPECT_NEAR(labels->endLabelPoint().x, c.end.x, 1e-9);
        EXPECT_NEAR(labels->endLabelPoint().y, c.end.y, 1e-9);
        // The tape's readout follows the pointer to the end.
        ASSERT_FALSE(doc.tape.points.empty());
        EXPECT_NEAR(doc.tape.points.back().x, c.end.x, 1e-9);
        EXPECT_NEAR(doc.tape.points.back().y, c.end.y, 1e-9);
    }
    EXPECT_EQ(labels->graphicStyle()->lineWidth(), 5) << "a pen at half pressure";
}

// From the press at (20, 30), length 50 and angle 0 put the end at (20 + 50, 30), whatever the
// drag had set. The script holds no release, and the line is still kept.
TEST_F(LabelCreation, TypedLengthAndAnglePlaceTheEnd) {
    struct UnshownOpener : PathNumericInputHooks {
        std::unique_ptr<PathNumericInput> openPathNumericInput(Point at, GraphicView&) override {
            return std::make_unique<UnshownNumericInput>(at);
        }
    } opener;
    installPathNumericInputHooks(&opener);
    UnshownNumericInput::closed = 0;
    // The result is stored and asserted later because the installed hooks point to a local object:
    // a failed ASSERT returns at once, and the pointer would outlive opener.
    const bool kept = createLabels(
        {20, 30}, {drag({40, 80}), key("l"), key("5"), key("0"), key("\t"), key("a"), key("0"), key("\t")});
    installPathNumericInputHooks(nullptr);
    ASSERT_TRUE(kept);
    EXPECT_NEAR(labels->endLabelPoint().x, 70, 1e-9);
    EXPECT_NEAR(labels->endLabelPoint().y, 30, 1e-9);
    EXPECT_EQ(UnshownNumericInput::closed, 1);
}

// A drag of (-30, 5) takes the interval from 72 to 42. The part across the line is dropped, and
// the vector is rewritten to (-30, 0). The second drag would give 42 - 500, so the interval stops
// at half a handle's width.
TEST(VLDLabelTextKnobs, IntervalKnobFollowsTheDragAlongTheLine) {
    FakeController controller;
    const Ref<VLDLabelText> graphic = lineAlongX();
    graphic->copyControllerTriad(&controller, nullptr);
    Point drag{-30, 5};
    EXPECT_EQ(graphic->resizeByMovingKnob(VLDLabelText::kIntervalKnob, &drag, 0),
              VLDLabelText::kIntervalKnob);
    EXPECT_NEAR(graphic->intervalTicker(), 42, 1e-9);
    EXPECT_NEAR(drag.x, -30, 1e-9);
    EXPECT_NEAR(drag.y, 0, 1e-9);
    drag = {-500, 0};
    graphic->resizeByMovingKnob(VLDLabelText::kIntervalKnob, &drag, 0);
    EXPECT_EQ(graphic->intervalTicker(), controller.halfHandleWidth);
}

// The knob travels over one interval, and its x gives the angle as (x / 72 - 0.5) * 360: 45 gives
// 45 degrees and 54 gives 90. Beyond the span the angle is held, so -40 gives -180. With flags
// 0x20000 the angle goes to a step: 46 means 50 degrees and ends at 45.
TEST(VLDLabelTextKnobs, OrientationKnobSpansAHalfTurnEachWay) {
    struct Case {
        Point to;
        std::uint64_t flags;
        double degrees;
    };
    const Case cases[] = {
        {{0, 0}, 0, -180}, {{72, 0}, 0, 180},      {{-40, 0}, 0, -180},
        {{45, 0}, 0, 45},  {{46, 0}, 0x20000, 45}, {{54, 0}, 0x20000, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.x);
        const Ref<VLDLabelText> graphic = lineAlongX();
        Point drag = c.to - graphic->orientKnobPoint();
        graphic->resizeByMovingKnob(VLDLabelText::kOrientKnob, &drag, c.flags);
        EXPECT_NEAR(radiansToDegrees(graphic->tickOrient()), c.degrees, 1e-9);
    }
    // With an interval of 0 the knob has no span to turn into an angle, so neither the orientation
    // nor the vector changes.
    const Ref<VLDLabelText> flat = lineAlongX();
    flat->setIntervalTicker(0);
    Point drag{10, 0};
    flat->resizeByMovingKnob(VLDLabelText::kOrientKnob, &drag, 0);
    EXPECT_EQ(flat->tickOrient(), 0);
    EXPECT_EQ(drag, (Point{10, 0}));
}

TEST(VLDLabelTextKnobs, EndKnobWithShiftKeepsFifteenDegreeSteps) {
    const Ref<VLDLabelText> graphic = lineAlongX();
    Point drag{-100, 110};
    graphic->resizeByMovingKnob(VLDLabelText::kEndKnob, &drag, platform::kShiftKeyFlag);
    const double degrees = radiansToDegrees(angleFromPointToPoint({0, 0}, graphic->endLabelPoint()));
    // The unconstrained end, (200, 110), lies at about 28.8 degrees. The remainder is taken to the
    // nearest multiple, so 29.9999 gives a tiny negative value where fmod would give almost 15.
    EXPECT_NEAR(std::remainder(degrees, 15), 0, 1e-9);
    EXPECT_EQ(graphic->endLabelPoint(), (Point{0, 0} + Point{300, 0} + drag));
}

TEST(VLDLabelTextKnobs, KnobsAreFoundAtTheirHandles) {
    FakeController controller;
    const Ref<VLDLabelText> graphic = lineAlongX();
    graphic->copyControllerTriad(&controller, nullptr);
    struct Case {
        Point at;
        std::int64_t knob;
    };
    const double d = controller.halfHandleWidth;
    // The interval and orientation knobs sit on opposite sides of the line, two half handles off
    // it, so they cannot be taken for each other. A result of 0 means no knob is hit.
    const Case cases[] = {
        {{0, 0}, VLDLabelText::kStartKnob},
        {{300, 0}, VLDLabelText::kEndKnob},
        {{72, 2 * d}, VLDLabelText::kIntervalKnob},
        {{36, -2 * d}, VLDLabelText::kOrientKnob},
        {{150, 50}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphic->knobUnderPoint(c.at), c.knob) << c.at.x << ", " << c.at.y;
    for (const double degrees : {0.0, 90.0, -90.0}) {
        graphic->setTickOrient(degreesToRadians(degrees));
        EXPECT_NEAR(graphic->orientKnobPoint().x, 72 * (0.5 + degrees / 360), 1e-9) << degrees;
    }
}

TEST(VLDLabelTextKnobs, TheLineOffersItsEndsToSnapping) {
    const Ref<VLDLabelText> graphic = lineAlongX();
    graphic->setStartLabelPoint({10, 20});
    EXPECT_TRUE(graphic->acceptsSnap());
    ASSERT_EQ(graphic->nSnappingPoints(), 2u);
    EXPECT_EQ(graphic->snappingPointAtIndex(0), (Point{10, 20}));
    EXPECT_EQ(graphic->snappingPointAtIndex(1), (Point{300, 0}));
    // An index past the two points falls back to the start.
    EXPECT_EQ(graphic->snappingPointAtIndex(7), (Point{10, 20}));
    Point a, b;
    ASSERT_EQ(graphic->nSnappingLines(), 1u);
    graphic->snappingLineAtIndex(0, &a, &b);
    EXPECT_EQ(a, (Point{10, 20}));
    EXPECT_EQ(b, (Point{300, 0}));
    EXPECT_TRUE(graphic->loadOrientWithIndex(3, &a, &b));
    EXPECT_EQ(b, (Point{300, 0}));
    EXPECT_EQ(graphic->guideLinePointWithIndex(1), (Point{300, 0}));
    EXPECT_EQ(graphic->snapFoundWithIndex(5), VLDLabelText::kSnapFoundEnd);
}

TEST(VLDLabelTextKnobs, TheTapeSnapsToTheStartFirst) {
    const Ref<VLDLabelText> graphic = lineAlongX();
    graphic->setEndLabelPoint({6, 0});
    graphic->generateHiddenBounds();
    struct Case {
        Point at;
        double radius;
        Point found;
        std::int32_t state;
    };
    // From (3, 1) both ends are about 3.16 away, so within radius 5 the start wins the tie. Radius
    // 2 reaches neither, and although the line itself is only 1 away, the query keeps its point.
    const Case cases[] = {
        {{3, 1}, 5, {0, 0}, VLTapeCursorSnapPoint},
        {{8, 1}, 3, {6, 0}, VLTapeCursorSnapPoint},
        {{3, 1}, 2, {3, 1}, VLTapeCursorFree},
        {{300, 300}, 5, {300, 300}, VLTapeCursorFree},
    };
    for (const Case& c : cases) {
        TapeQuery query;
        query.point = c.at;
        query.radius = c.radius;
        graphic->tapePoint(query);
        EXPECT_EQ(query.point, c.found) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(query.found, c.state) << c.at.x << ", " << c.at.y;
    }
}

TEST(VLDLabelTextKnobs, ASelectedLineIsTakenByItsKnobsAndBox) {
    FakeController controller;
    const Ref<VLDLabelText> graphic = lineAlongX();
    graphic->copyControllerTriad(&controller, nullptr);
    graphic->setEndLabelPoint({1, 0});
    graphic->invalidateLabelSequence();
    // Too short for any label: only its knobs and box take a click, and only while it is selected.
    const Point box = graphic->controlStringBox().origin + Point{1, 1};
    for (const Point at : {Point{1, 0}, box}) {
        EXPECT_FALSE(graphic->graphicIsUnderPoint(at)) << at.x << ", " << at.y;
        graphic->setSelected(true);
        EXPECT_TRUE(graphic->graphicIsUnderPoint(at)) << at.x << ", " << at.y;
        // Deselects so that the next point also begins with the unselected answer.
        graphic->setSelected(false);
    }
}
