/*
 * Drives a dash strip view with scripted mouse events and checks the patterns, undo steps and drop
 * decisions that result. A fake host holds the pattern as host.target and the undo manager; a view
 * port supplies the event queue. show() sets the pattern, then drag(), click() or hold() queue the
 * later events and call mouseDown. Tests compare host.target by value, or by address where an
 * untouched or undone pattern must be the very same object.
 */
#include "panels/VLDDashView.h"
#include "DashHostFake.h"

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Ref;

namespace {

// A port with a fixed visible area that holds the whole 260 by 73 view; redraw, scroll and cursor
// requests are dropped. source is null until SetUp sets it.
class DashViewPort : public platform::ViewPort {
public:
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 400, 100); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return source; }
    platform::EventSource* source = nullptr;
};

constexpr double kWidth = 260;

class DashViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.setClock(clock);
        port.source = &events;
        // The constructor puts the frame at kInitialY. With the frame at the origin, view points
        // serve directly as the window locations of mouse events.
        view->setFrameOrigin({0, 0});
        view->setViewPort(&port);
        view->setDashesPanel(&host);
    }
    void show(std::vector<double> lengths) {
        host.target = dashPatternOf(std::move(lengths));
        // The shown pair is kept outside the view and the host, so it is set back to the first
        // pair along with the new pattern.
        setInspectedDashSequenceIndex(0, host.target);
    }
    // A press at from, drags through the points, a release at the last; points in the view.
    void drag(Point from, const std::vector<Point>& through, int clicks = 1,
              platform::ModifierFlags flags = 0) {
        // mouseDown tracks the drag itself and takes its events from the port's source, so the
        // drags and the release must be queued before it is called. Two drags come 0.01 and 0.02 s
        // from now, the release at 0.03.
        double at = clock->now();
        for (Point p : through)
            events.post(Event::mouseEvent(EventType::leftMouseDragged, p, flags, at += 0.01));
        const Point up = through.empty() ? from : through.back();
        events.post(Event::mouseEvent(EventType::leftMouseUp, up, flags, at += 0.01));
        view->mouseDown(Event::mouseEvent(EventType::leftMouseDown, from, flags, clock->now(), clicks));
    }
    void click(Point at, int clicks, platform::ModifierFlags flags = 0) { drag(at, {}, clicks, flags); }
    // Holds the press at from until release seconds later.
    void hold(Point from, double release) {
        // The release is queued ahead with a future time, counted from clock->now() so that
        // several holds can follow one another in a test.
        events.post(Event::mouseEvent(EventType::leftMouseUp, from, 0, clock->now() + release));
        view->mouseDown(Event::mouseEvent(EventType::leftMouseDown, from, 0, clock->now()));
    }
    // The view point of the end of length j, on the line.
    Point endOf(std::size_t j) const { return {view->lengthEnds(*host.target).at(j), view->dashLineY()}; }
    // Dashes, the even lengths, are grabbed at y - 10 and spaces, the odd ones, at y + 10. Neither
    // helper checks that j is of its kind.
    Point dashHandle(std::size_t j) const { return endOf(j) + Point{0, -10}; }
    Point spaceHandle(std::size_t j) const { return endOf(j) + Point{0, 10}; }
    const std::vector<double>& lengths() const { return host.target->patternDash(); }

    // Members are destroyed in reverse order, so the view, declared last, goes before the host and
    // the port it was given pointers to.
    platform::RunLoop loop;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    platform::ScriptedEventSource events{&loop};
    DashViewPort port;
    FakeDashHost host;
    Ref<VLDDashView> view = platform::make<VLDDashView>(platform::makeRect(0, 0, kWidth, 0));
};

TEST_F(DashViewTest, TheStripSpansTheWidthInsideTheBoxes) {
    // The height passed in is 0 and comes out as 73, and the y passed in gives way to kInitialY; x
    // and width are kept.
    for (const double width : {260.0, 400.0}) {
        const Ref<VLDDashView> sized = platform::make<VLDDashView>(platform::makeRect(5, 0, width, 0));
        EXPECT_EQ(sized->frame(), platform::makeRect(5, VLDDashView::kInitialY, width, 73));
        EXPECT_EQ(sized->dashLineRect(), platform::makeRect(24, 22.5, width - 48, 8)) << width;
        EXPECT_EQ(sized->outlineRect(), platform::makeRect(4, 4, width - 8, 45)) << width;
        EXPECT_EQ(sized->innerBoundsClipRect(), platform::makeRect(8, 8, width - 16, 37)) << width;
        EXPECT_EQ(sized->totalLengthTextRect(), platform::makeRect(width - 44, 51, 40, 18)) << width;
    }
    show({10, 30});
    // The total of 40 fills the 212 points of the strip, so the first 10 end a quarter along, at
    // 24 + 53 = 77.
    EXPECT_DOUBLE_EQ(endOf(0).x, 24 + (kWidth - 48) / 4);
    EXPECT_DOUBLE_EQ(endOf(1).x, kWidth - 24);
}

TEST_F(DashViewTest, DraggingTheLastDashEndStopsAtTheMarginAndTinyDragsChangeNothing) {
    show({10, 10});
    const Ref<const VLDDashPattern> before = host.target;
    const Point handle = dashHandle(0);
    drag(handle, {handle + Point{1, 0}});
    EXPECT_EQ(host.target.get(), before.get()) << "a drag of one point is no edit";
    EXPECT_EQ(host.undo->undoCount(), 0u);

    // The handle starts at 24 + 106 = 130 and the last two points ask for 330 and 430, past the
    // strip's end at 236. The dash is held kEndLimitMargin points short of that end, at 20 / 212
    // pattern units to a point.
    drag(handle, {handle + Point{60, 0}, handle + Point{200, 0}, handle + Point{300, 0}});
    const double scale = 20 / (kWidth - 48);
    ASSERT_EQ(lengths().size(), 2u);
    EXPECT_NEAR(lengths()[1], VLDDashView::kEndLimitMargin * scale, 1e-9);
    EXPECT_NEAR(lengths()[0] + lengths()[1], 20, 1e-9) << "the total stays";
    EXPECT_EQ(host.undo->undoActionName(), "Change Dash Pattern");
    ASSERT_TRUE(host.undo->undo());
    EXPECT_EQ(host.target.get(), before.get()) << "the whole drag is one undo step";
}

TEST_F(DashViewTest, DragsPastANeighbourMergeAndEndTheDrag) {
    struct Case {
        const char* name;
        std::size_t k;
        double dx;
        std::vector<double> merged;
    };
    // Six lengths of 10 take about 35 points apiece. In the first case the handle goes from 130 to
    // 50, over the start of length 2 near 95; in the second from about 95 to 175, over its end at
    // 130. Both times lengths 1, 2 and 3 become one space of 30, so dashes and spaces still
    // alternate and the total stays 60.
    const Case cases[] = {
        {"the second dash's end left past its start", 2, -80, {10, 30, 10, 10}},
        {"a space's end right past the next dash", 1, 80, {10, 30, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show({10, 10, 10, 10, 10, 10});
        const Point handle = c.k % 2 ? spaceHandle(c.k) : dashHandle(c.k);
        drag(handle, {handle + Point{c.dx, 0}, handle + Point{c.dx - 5, 0}});
        EXPECT_EQ(lengths(), c.merged);
        // The first drag event already merges, which leaves the second drag and the release in the
        // queue. They are cleared afterwards, or the next case would read them.
        EXPECT_EQ(events.queuedEventCount(), 2u) << "the drag ended at the merge";
        events.discardEvents(platform::kAnyEventMask);
    }
}

TEST_F(DashViewTest, HoldingAnArrowScalesAtOnceThenPeriodicallyAsOneStep) {
    show({10, 5});
    const Ref<const VLDDashPattern> before = host.target;
    const platform::Rect right = view->rightTotalLengthRect();
    // One more step would fall at 1.50 s, after the release at 1.45, so there are six steps in all
    // and 10 grows to about 17.7.
    hold({platform::midX(right), platform::midY(right)}, 1.45);
    // At once, then at 0.9, 1.02, 1.14, 1.26 and 1.38 s.
    const double factor = std::pow(1.1, 6);
    EXPECT_NEAR(lengths()[0], 10 * factor, 1e-9);
    EXPECT_NEAR(lengths()[1], 5 * factor, 1e-9);
    EXPECT_EQ(host.undo->undoActionName(), "Change Dash Period");
    ASSERT_TRUE(host.undo->undo());
    EXPECT_EQ(host.target.get(), before.get());

    // Long holds neither shrink a length to nothing nor blow the total up.
    const platform::Rect left = view->leftTotalLengthRect();
    // At the same pace 600 s gives nearly 5,000 steps, a factor of about 10^206 if nothing held
    // the lengths back.
    hold({platform::midX(left), platform::midY(left)}, 600);
    EXPECT_GE(*std::min_element(lengths().begin(), lengths().end()), VLDDashView::kMinScaledLength);
    hold({platform::midX(right), platform::midY(right)}, 600);
    EXPECT_LE(host.target->totalDashLength(), VLDDashView::kMaxScaledTotal);
    EXPECT_TRUE(std::isfinite(host.target->totalDashLength()));
}

TEST_F(DashViewTest, DoubleClicksCopyOrRemoveAPair) {
    struct Case {
        const char* name;
        std::vector<double> start;
        platform::ModifierFlags flags;
        std::vector<double> result;
        bool named;
    };
    const Case cases[] = {
        {"copy pair 0", {10, 5}, 0, {10, 5, 10, 5}, true},
        {"Shift removes the clicked pair", {10, 5, 3, 2}, platform::kShiftKeyFlag, {3, 2}, true},
        {"Shift leaves a single pair", {10, 5}, platform::kShiftKeyFlag, {10, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.start);
        // The undo manager is shared by the cases, so the count is compared with the one before
        // the click. The name is checked for real edits alone, since a refused click leaves the
        // previous case's name in place.
        const std::size_t steps = host.undo->undoCount();
        click(dashHandle(0), 2, c.flags);
        EXPECT_EQ(lengths(), c.result);
        EXPECT_EQ(host.undo->undoCount(), steps + (c.named ? 1 : 0));
        if (c.named) {
            EXPECT_EQ(host.undo->undoActionName(), "Insert Dash Sequence");
        }
    }
}

TEST_F(DashViewTest, TheEndHandleAddsAPairOfHalfAButton) {
    show({10, 10});
    click(endOf(1) + Point{0, 15}, 1);
    // 20 units over 212 points, times 5.5 points, is about 0.52 units, used for both the new dash
    // and the new space.
    const double added = 20 / (kWidth - 48) * 5.5;
    ASSERT_EQ(lengths().size(), 4u);
    EXPECT_NEAR(lengths()[2], added, 1e-9);
    EXPECT_NEAR(lengths()[3], added, 1e-9);
    EXPECT_EQ(inspectedDashSequenceIndex(host.target.get()), 1) << "the new pair is shown";
    EXPECT_EQ(host.undo->undoActionName(), "Add Dash Sequence");
    EXPECT_EQ(host.undo->undoCount(), 1u);
    EXPECT_FALSE(view->isAddingDash());
    EXPECT_DOUBLE_EQ(view->dashLineRect().size.width, kWidth - 48) << "the strip narrows back";
}

TEST_F(DashViewTest, ASolidPatternDrawsDisabledAndTakesNoClicks) {
    host.target = dashPatternOf({10, 10}, false);
    const Ref<const VLDDashPattern> before = host.target;
    click({platform::midX(view->rightTotalLengthRect()), platform::midY(view->rightTotalLengthRect())}, 1);
    EXPECT_EQ(host.target.get(), before.get());
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    view->drawRect(*context, view->bounds());
    EXPECT_EQ(context->log().size(), 5u) << "the disabled boxes and total-length box only";
}

TEST_F(DashViewTest, DropsTakeOnlyDashedPatternsOfTwoLengthsFromElsewhere) {
    const auto dataOf = [](const Ref<const VLDDashPattern>& pattern) {
        platform::PlistData data;
        EXPECT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
            pattern->immutablePropertyList(), platform::PropertyListFormat::binary, &data, nullptr));
        return data;
    };
    show({1, 1});
    struct Case {
        const char* name;
        platform::PlistData data;
        bool fromView;
        platform::DragOperation operation;
    };
    const std::string garbage = "<plist><dict><key>DashSequence</key>";
    const Case cases[] = {
        {"dashed pair", dataOf(dashPatternOf({4, 2})), false, platform::DragOperation::copy},
        {"from this view", dataOf(dashPatternOf({4, 2})), true, platform::DragOperation::none},
        {"solid", dataOf(dashPatternOf({4, 2}, false)), false, platform::DragOperation::none},
        {"one length", dataOf(dashPatternOf({4})), false, platform::DragOperation::none},
        {"not a property list", platform::PlistData(garbage.begin(), garbage.end()), false,
         platform::DragOperation::none},
        {"empty", {}, false, platform::DragOperation::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view->dragOperationForData(&c.data, c.fromView), c.operation) << c.name;
        const int pastes = host.pastes;
        // concludeDragOperation also gets the data that dragOperationForData turned down, so it
        // has to check for itself; the paste count shows whether a pattern reached the host.
        if (!c.fromView)
            view->concludeDragOperation(c.data);
        EXPECT_EQ(host.pastes - pastes, c.operation == platform::DragOperation::copy ? 1 : 0) << c.name;
    }
    // The one accepted drop came first, so {4, 2} also shows that the later single length {4} did
    // not replace it.
    EXPECT_EQ(lengths(), (std::vector<double>{4, 2}));
}

} // namespace
