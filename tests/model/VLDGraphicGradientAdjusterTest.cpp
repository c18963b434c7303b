#include "model/GraphicFakes.h"
#include "model/ShapeGraphic.h"
#include "model/VLDGraphic.h"

#include "attributes/PathCapturingContext.h"
#include "attributes/VLDGradientAdjuster.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Ref;

namespace {

// A 200 by 100 graphic at the view's origin, with handles 8 wide: centre (100, 50), reach R = 50. The view
// sits at (30, 20) in its window and takes its events from a script.
class GradientKnobTest : public ::testing::Test {
protected:
    GradientKnobTest() {
        loop.setClock(clock);
        view.events = &source;
        view.origin = origin;
        doc.controller.halfHandleWidth = 4;
        graphic->gradients = true;
        graphic->setGraphicDocument(&doc);
    }

    void useGradient(std::int32_t type, double radius, double angle, double symmetry = 0) {
        const Ref<VLDMutableGradientFill> g =
            VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), type);
        g->setGradientRadius(radius);
        g->setGradientAngle(angle);
        g->setSymmetryAngle(symmetry);
        graphic->setGradientFill(VLDGradientFill::withGradientFill(*g));
    }

    struct Step {
        Point to;
        platform::ModifierFlags flags;
    };
    // Presses at press, drags through all steps but the last and releases at the last.
    bool drag(Point press, const std::vector<Step>& steps) {
        double at = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const EventType type =
                i + 1 == steps.size() ? EventType::leftMouseUp : EventType::leftMouseDragged;
            source.post(Event::mouseEvent(type, steps[i].to + origin, steps[i].flags, at += 0.1));
        }
        return graphic->trackGradientKnobWithEvent(
            Event::mouseEvent(EventType::leftMouseDown, press + origin, 0, 0), view);
    }

    const Point origin{30, 20};
    const Point centre{100, 50};
    platform::RunLoop loop;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    platform::ScriptedEventSource source{&loop};
    FakeDocument doc;
    FakeView& view = doc.controller.view;
    Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 200, 100));
};

} // namespace

TEST_F(GradientKnobTest, ScriptedDragsTurnAndMoveTheGradient) {
    using platform::kCommandKeyFlag;
    using platform::kControlKeyFlag;
    using platform::kShiftKeyFlag;
    // Spot with radius 50 at angle 0: the knob sits at c + 0.5 R = (125, 50); it is grabbed 2 to its right.
    useGradient(kGradientSpot, 50, 0);
    ASSERT_TRUE(graphic->showsOnScreenGradientAdjuster());
    const Point grab{127, 52};
    EXPECT_EQ(graphic->gradientKnobUnderPoint(grab), kGradientAdjusterKnob);
    // Out past 0.8 R the radius stops at 100; back to 0.6 R it follows the mouse again; then Command
    // turns it straight down, and Control with Shift pulls it in to radius 0 without turning it.
    EXPECT_TRUE(drag(grab, {{{182, 52}, 0},
                            {{132, 52}, 0},
                            {{102, 82}, kCommandKeyFlag},
                            {{102, 57}, kControlKeyFlag | kShiftKeyFlag}}));
    EXPECT_NEAR(graphic->gradientFill()->gradientRadius(), 0, 1e-9);
    EXPECT_NEAR(graphic->gradientFill()->gradientAngle(), M_PI / 2, 1e-9);
    EXPECT_EQ(source.queuedEventCount(), 0u);
    EXPECT_EQ(graphic->hiddenBounds(), platform::makeRect(0, 0, 200, 100));
    EXPECT_GE(view.invalidated.size(), 4u);

    // Held back at radius 100, the knob picks up the grabbed point again on the way back.
    useGradient(kGradientSpot, 50, 0);
    EXPECT_TRUE(drag(grab, {{{182, 52}, 0}, {{132, 52}, 0}}));
    EXPECT_NEAR(graphic->gradientFill()->gradientRadius(), 100.0 * (30 - 10) / 30, 1e-9);
    const Point cursor = graphic->cursorPointForGradientKnob(kGradientAdjusterKnob);
    EXPECT_NEAR(cursor.x, 130, 1e-9);

    // A press beside the knob tracks nothing and takes no event.
    source.post(Event::mouseEvent(EventType::leftMouseUp, Point{10, 10} + origin, 0, 0.1));
    EXPECT_FALSE(graphic->trackGradientKnobWithEvent(
        Event::mouseEvent(EventType::leftMouseDown, Point{10, 10} + origin, 0, 0), view));
    EXPECT_EQ(source.queuedEventCount(), 1u);
}

TEST_F(GradientKnobTest, TheSymmetryKnobTurnsInThirtyDegreeStepsWithShift) {
    // Conical: the symmetry knob sits on the circle of diameter 88 at angle 0, (144, 50).
    useGradient(kGradientConical, 0, M_PI, 0);
    EXPECT_EQ(graphic->gradientKnobUnderPoint({144, 50}), kGradientSymmetryKnob);
    const Point beside{centre.x + 30 * std::cos(1.0), centre.y + 30 * std::sin(1.0)};
    EXPECT_TRUE(drag({144, 50}, {{beside, platform::kShiftKeyFlag}}));
    EXPECT_NEAR(graphic->gradientFill()->symmetryAngle(), M_PI / 3, 1e-9);
    EXPECT_NEAR(graphic->gradientFill()->gradientAngle(), M_PI, 1e-12);
    // The base resize hands adjuster knobs to the gradient and leaves the bounds alone.
    Point vector{0, 0};
    EXPECT_EQ(graphic->resizeByMovingKnob(kGradientSymmetryKnob, &vector, 0), kGradientSymmetryKnob);
    EXPECT_EQ(graphic->hiddenBounds(), platform::makeRect(0, 0, 200, 100));
}

TEST_F(GradientKnobTest, TheAdjusterShowsOnlyWhereAsked) {
    useGradient(kGradientSpot, 50, 0);
    const Ref<PathCapturingContext> context = PathCapturingContext::context();
    graphic->drawOnScreenGradientAdjuster(*context);
    EXPECT_EQ(context->drawn().size(), 2u);

    // Switched off in the value, or a graphic that takes no gradients: nothing drawn, no knob.
    const Ref<VLDMutableGradientFill> off =
        VLDMutableGradientFill::withGradientFill(*graphic->gradientFill());
    off->setOnScreenAdjust(false);
    graphic->setGradientFill(VLDGradientFill::withGradientFill(*off));
    context->clear();
    graphic->drawOnScreenGradientAdjuster(*context);
    EXPECT_TRUE(context->drawn().empty());
    EXPECT_EQ(graphic->gradientKnobUnderPoint({125, 50}), 0);
    useGradient(kGradientSpot, 50, 0);
    graphic->gradients = false;
    EXPECT_EQ(graphic->gradientKnobUnderPoint({125, 50}), 0);
}
