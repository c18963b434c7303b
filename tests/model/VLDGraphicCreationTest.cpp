#include "model/GraphicFakes.h"
#include "model/KnobChecks.h"
#include "model/KnobGeometry.h"
#include "model/VLDGraphic.h"

#include "attributes/HandleThemeScope.h"
#include "attributes/PathCapturingContext.h"

#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A drawing view at (100, 50) in its window, taking its events from a script on its own run loop.
class CreationTest : public ::testing::Test {
protected:
    CreationTest() {
        loop.setClock(clock);
        view.events = &source;
        view.origin = origin;
    }

    Event mouse(EventType type, Point inView, double at) const {
        return Event::mouseEvent(type, inView + origin, 0, at);
    }

    // Presses at press, drags through drags and releases at the last of them (at press without drags)
    // unless release is false; answers what the graphic answers.
    bool create(Point press, const std::vector<Point>& drags, bool release = true) {
        double at = 0;
        for (Point p : drags)
            source.post(mouse(EventType::leftMouseDragged, p, at += 0.1));
        if (release)
            source.post(mouse(EventType::leftMouseUp, drags.empty() ? press : drags.back(), at += 0.1));
        return graphic->createWithEvent(mouse(EventType::leftMouseDown, press, 0), view);
    }

    const Point origin{100, 50};
    platform::RunLoop loop;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    platform::ScriptedEventSource source{&loop};
    FakeDocument doc;
    FakeView& view = doc.controller.view;
    Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
};

std::vector<Point> dashStarts(const PathCapturingContext& context) {
    std::vector<Point> starts;
    for (const PathCapturingContext::Drawn& d : context.drawn()) {
        starts.push_back(d.path->elementEndPoint(0));
    }
    return starts;
}

bool isWhole(double value) {
    return std::fabs(value - std::round(value)) < 1e-9;
}

} // namespace

TEST_F(CreationTest, ScriptedDragsMakeTheRect) {
    struct Case {
        const char* name;
        Point press;
        std::vector<Point> drags;
        double grid;
        bool made;
        Rect bounds;
    };
    const Case cases[] = {
        {"a click makes nothing", {10, 10}, {}, 0, false, {{10, 10}, {0, 0}}},
        {"a drag makes the rect", {10, 10}, {{20, 15}, {40, 30}}, 0, true, {{10, 10}, {30, 20}}},
        {"a drag back to the start makes nothing",
         {10, 10},
         {{30, 30}, {10, 10}},
         0,
         false,
         {{10, 10}, {0, 0}}},
        {"a level drag", {10, 10}, {{50, 10}}, 0, true, {{10, 10}, {40, 0}}},
        {"up and left past the press the mirrored knob follows",
         {100, 100},
         {{90, 80}, {80, 70}},
         0,
         true,
         {{80, 70}, {20, 30}}},
        {"and back across the press", {100, 100}, {{90, 80}, {120, 130}}, 0, true, {{100, 100}, {20, 30}}},
        {"press and drags snap to the grid", {12, 13}, {{27, 24}}, 10, true, {{10, 10}, {20, 10}}},
    };
    for (const Case& c : cases) {
        graphic = platform::make<VLDGraphic>();
        doc.grid.gridOn = c.grid > 0;
        doc.grid.grid = c.grid;
        EXPECT_EQ(create(c.press, c.drags), c.made) << c.name;
        EXPECT_EQ(graphic->hiddenBounds(), c.bounds) << c.name;
        EXPECT_EQ(source.queuedEventCount(), 0u) << c.name;
    }
}

TEST_F(CreationTest, EveryDragRedrawsReadsOutAndMovesTheCursor) {
    doc.grid.gridOn = true;
    doc.grid.grid = 5;
    EXPECT_TRUE(create({10, 10}, {{21, 14}, {39, 31}}));
    EXPECT_EQ(graphic->graphicDocument(), &doc);
    EXPECT_EQ(graphic->graphicView(), &view);
    EXPECT_EQ(doc.tape.points, (std::vector<Point>{{20, 15}, {40, 30}, {40, 30}}));

    // The area before and after each change, on whole pixels and 2 beyond.
    ASSERT_EQ(view.redisplayed.size(), 6u);
    const Rect last = view.redisplayed.back();
    EXPECT_EQ(last, platform::insetRect(platform::integralRect(graphic->visibleBounds()), -2, -2));
    EXPECT_TRUE(platform::pointInRect({10, 10}, view.redisplayed[0]));

    ASSERT_EQ(view.cursorUpdates.size(), 4u);
    EXPECT_TRUE(view.cursorUpdates[0].tracking);
    EXPECT_EQ(view.cursorUpdates[0].point, (Point{20, 15}));
    // After the loop: the cursor is cleared, then placed where the mouse is, in the view.
    EXPECT_EQ(view.cursorClears, 1);
    EXPECT_FALSE(view.cursorUpdates.back().tracking);
    EXPECT_EQ(view.cursorUpdates.back().point, (Point{39, 31}));

    // A hidden readout is left alone.
    doc.tape.shown = false;
    doc.tape.points.clear();
    graphic = platform::make<VLDGraphic>();
    create({10, 10}, {{30, 30}});
    EXPECT_TRUE(doc.tape.points.empty());
}

TEST_F(CreationTest, LosingFocusEndsTheLoopWithWhatWasMade) {
    // The window loses focus between the first and the second drag.
    const Ref<platform::Timer> focusLost =
        platform::Timer::timerWithTimeInterval(0.15, false, [this](platform::Timer&) { source.cancel(); });
    loop.addTimer(focusLost, platform::kCommonRunLoopModes);
    EXPECT_TRUE(create({10, 10}, {{20, 15}, {40, 30}}));
    EXPECT_EQ(graphic->hiddenBounds(), (Rect{{10, 10}, {10, 5}}));
    EXPECT_EQ(source.queuedEventCount(), 2u) << "the later drag and the release stay unread";
    EXPECT_EQ(view.cursorClears, 1);
    EXPECT_FALSE(view.cursorUpdates.back().tracking);

    // A script that ends without a release ends the loop as a closed window would.
    graphic = platform::make<VLDGraphic>();
    platform::ScriptedEventSource other{&loop};
    view.events = &other;
    other.post(mouse(EventType::leftMouseDragged, {25, 30}, loop.now() + 0.1));
    EXPECT_TRUE(graphic->createWithEvent(mouse(EventType::leftMouseDown, {10, 10}, loop.now()), view));
    EXPECT_EQ(graphic->hiddenBounds(), (Rect{{10, 10}, {15, 20}}));

    // A view shown nowhere has no events to follow.
    graphic = platform::make<VLDGraphic>();
    view.events = nullptr;
    EXPECT_FALSE(graphic->createWithEvent(mouse(EventType::leftMouseDown, {10, 10}, 0), view));
}

TEST(VLDGraphicCreation, KnobTrackingLineFadesAndKeepsItsPlaces) {
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    HandleThemeScope theme({kHandleShapeRound, true, nullptr, [&](int, bool) { return red; }});
    FakeDocument doc;
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    graphic->setGraphicDocument(&doc);
    const auto place = [&](const Rect& rect, std::int64_t knob) {
        graphic->setHiddenBounds(rect);
        graphic->setHiddenBoundsValid(true);
        graphic->setNoteTrackingKnob(knob);
    };

    // 10 by 20 at the origin, knob 8, h = 2: dashes 2.8 long from (-10, -20) toward (20, 40), 11 of them.
    place({{0, 0}, {10, 20}}, kKnobBottomRight);
    Ref<PathCapturingContext> context = PathCapturingContext::context();
    graphic->drawKnobTrackingLine(*context);
    const double alphas[] = {0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1, 1, 7.0 / 9, 4.0 / 9, 1.0 / 9};
    ASSERT_EQ(context->drawn().size(), 11u);
    const double d = 2.8;
    const Point step = Point{30, 60} * (d / std::hypot(30, 60));
    for (std::size_t i = 0; i < 11; ++i) {
        const PathCapturingContext::Drawn& dash = context->drawn()[i];
        EXPECT_EQ(dash.kind, PathCapturingContext::Kind::stroke);
        EXPECT_NEAR(dash.path->lineWidth(), 0.35 * d, 1e-12);
        EXPECT_EQ(dash.path->lineCapStyle(), platform::LineCapStyle::butt);
        EXPECT_NEAR(dash.color->alphaComponent(), alphas[i], 1e-9) << "dash " << i;
        const Point from = dash.path->elementEndPoint(0);
        const Point to = dash.path->elementEndPoint(1);
        EXPECT_NEAR(platform::length(to - from), d, 1e-9) << "dash " << i;
    }

    // The dashes sit on whole double steps in y (the line is steep), wherever the graphic moves.
    for (const Point shift : {Point{0, 0}, Point{0.7, 1.3}, Point{-3.1, 12.25}}) {
        place(platform::offsetRect({{0, 0}, {10, 20}}, shift.x, shift.y), kKnobBottomRight);
        context = PathCapturingContext::context();
        graphic->drawKnobTrackingLine(*context);
        for (Point start : dashStarts(*context))
            EXPECT_TRUE(isWhole(start.y / (2 * step.y))) << start.y;
    }
    // Knob 6 runs the other diagonal, anchored in x.
    place({{0.4, 0}, {10, 20}}, kKnobBottomLeft);
    context = PathCapturingContext::context();
    graphic->drawKnobTrackingLine(*context);
    ASSERT_FALSE(context->drawn().empty());
    for (Point start : dashStarts(*context))
        EXPECT_TRUE(isWhole(start.x / (2 * step.x))) << start.x;

    // Straight up a graphic with no width: anchored in y, on its line.
    place({{5, 0}, {0, 20}}, kKnobTopRight);
    context = PathCapturingContext::context();
    graphic->drawKnobTrackingLine(*context);
    ASSERT_FALSE(context->drawn().empty());
    for (Point start : dashStarts(*context)) {
        EXPECT_NEAR(start.x, 5, 1e-9);
        EXPECT_TRUE(isWhole(start.y / (2 * d))) << start.y;
    }

    // Edge knobs, and lines shorter than one dash and gap, draw nothing.
    place({{0, 0}, {10, 20}}, kKnobTopCenter);
    context = PathCapturingContext::context();
    graphic->drawKnobTrackingLine(*context);
    place({{0, 0}, {1, 1}}, kKnobBottomRight);
    graphic->drawKnobTrackingLine(*context);
    EXPECT_TRUE(context->drawn().empty());
}
