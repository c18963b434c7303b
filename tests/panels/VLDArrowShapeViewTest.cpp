/*
 * Puts a line with a known arrow shape under the arrow panel, shows one of the panel's shape views
 * and checks how it fits, draws, accepts and edits that shape. A test mostly runs startShape, then
 * shownView, which selects the tab, gives the view its port and draws it once, and then reads the
 * fitted path or calls drag. Drags reach the view through a scripted event source that shares the
 * test clock. Edits are judged on the line's arrow, the panel's shape history and the undo name,
 * drawing on the recording context's log.
 */
#include "panels/VLDArrowShapeView.h"
#include "ArrowShapeFixtures.h"
#include "document/VLDPathPasteboardRecord.h"
#include "panels/VLDTempArrowShapeView.h"

#include "platform/ArchiveStream.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Pasteboard.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using platform::Point;
using platform::Ref;

namespace {

// Stands in for the window around a view: a visible area of 150 by 120 and the test's event
// source. Scrolling, redraw requests and cursor changes are swallowed, so a test has to call draw
// itself when it needs a new drawing.
class ScriptedPort : public platform::ViewPort {
public:
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 150, 120); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return source; }
    platform::EventSource* source = nullptr;
};

// The record of the drag type around any archived path, also ones our own writer refuses to make.
std::vector<std::uint8_t> recordOf(const platform::BezierPath& path) {
    // Two archives, one inside the other: the path is archived first, and its bytes become the
    // value under kDraggedPathKey in a dictionary that is archived in turn. Failures are reported
    // with EXPECT, since ASSERT cannot be used in a function that returns a value.
    platform::PlistData pathData;
    EXPECT_TRUE(platform::archivedDataWithObject(&path, &pathData, nullptr));
    platform::PlistValue record = platform::PlistValue::dictionary();
    record.set(std::string(kDraggedPathKey), platform::PlistValue::data(pathData));
    platform::PlistData data;
    EXPECT_TRUE(platform::archivedDataWithValue(record, &data, nullptr));
    return data;
}

// Counts entries, not occurrences: an entry that holds the text twice still adds one.
int countContaining(const std::vector<std::string>& log, const std::string& part) {
    int count = 0;
    for (const std::string& entry : log)
        count += entry.find(part) != std::string::npos;
    return count;
}

class ArrowShapeViewTest : public ArrowShapesFixture {
protected:
    void SetUp() override {
        ArrowShapesFixture::SetUp();
        loop.setClock(clock);
        port.source = &events;
    }
    VLDArrowShapeView& shownView(std::int32_t tab) {
        // The tab is selected before the drawing, because a view whose tab is not selected draws
        // nothing.
        panel->selectShapeViewTab(tab);
        VLDArrowShapeView& view = panel->shapeView(tab);
        view.setViewPort(&port);
        draw(view);
        return view;
    }
    std::vector<std::string> draw(VLDArrowShapeView& view) {
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        view.drawRect(*context, view.bounds());
        return context->log();
    }
    // A press at from, drags through the points, release at the last; points in the view.
    void drag(VLDArrowShapeView& view, Point from, const std::vector<Point>& through) {
        // Event times rise by 0.01 from the clock's present time. With the clock at 0 and two
        // points, the press is at 0, the drags at 0.01 and 0.02 and the release at 0.03.
        double at = clock->now();
        for (Point p : through)
            events.post(platform::Event::mouseEvent(platform::EventType::leftMouseDragged,
                                                    view.convertPointToView(p, nullptr), 0, at += 0.01));
        // The release repeats the last drag's place, so through must hold at least one point.
        events.post(platform::Event::mouseEvent(platform::EventType::leftMouseUp,
                                                view.convertPointToView(through.back(), nullptr), 0,
                                                at += 0.01));
        // The press is sent last although it is the earliest event: the drags and the release must
        // already be waiting when mouseDown follows the gesture.
        view.mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown,
                                                   view.convertPointToView(from, nullptr), 0, clock->now()));
    }
    void startShape(const Ref<platform::BezierPath>& path, Point reference = {}) {
        line->setArrow(makeArrow([&](VLDMutableArrow& a) {
            a.setArrowAtFrontEnd(true);
            a.setStartArrowShape(shapeOf(path, true, reference));
        }));
        select();
    }

    platform::RunLoop loop;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    platform::ScriptedEventSource events{&loop};
    ScriptedPort port;
};

TEST_F(ArrowShapeViewTest, AFlatSideIsNotBlownUpAndTheFitTouchesTheRightSide) {
    // The fit is the smaller of the two ratios: 120 / 20 = 6 across, against 90 / 0.002 = 45000
    // down, gives 6. Up to a height of 0.001 the path counts as flat and keeps the scale 1.
    struct Case {
        const char* name;
        double height;
        double scale;
    };
    // The shape rectangle is 120 by 90; the path is 20 wide.
    const Case cases[] = {
        {"no height", 0, 1}, {"a thousandth high", 0.001, 1}, {"two thousandths high", 0.002, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({-20, 0});
        path->lineTo({0, c.height});
        startShape(path);
        VLDArrowShapeView& view = shownView(VLDArrowPanel::kStartShapeTab);
        EXPECT_NEAR(view.fitScale(), c.scale, 1e-12);
        EXPECT_NEAR(platform::maxX(view.currentPathOnView()->controlPointBounds()),
                    platform::maxX(view.shapeRect()), 1e-9);
    }
}

TEST_F(ArrowShapeViewTest, OnlyTheSelectedTabDrawsAndWithoutATargetOnlyTheDisabledFrame) {
    startShape(nthPath(0));
    VLDArrowShapeView& end = panel->shapeView(VLDArrowPanel::kEndShapeTab);
    panel->selectShapeViewTab(VLDArrowPanel::kStartShapeTab);
    EXPECT_TRUE(draw(end).empty());
    // Four entries is what the bare disabled frame takes, as checked below, so more than four
    // means that the shape view drew its contents too.
    EXPECT_GT(draw(panel->shapeView(VLDArrowPanel::kStartShapeTab)).size(), 4u);

    // No target at all: a panel that has not shown anything yet.
    Ref<ArrowShapesPanel> idle = platform::make<ArrowShapesPanel>();
    idle->selectShapeViewTab(VLDArrowPanel::kStartShapeTab);
    const std::vector<std::string> frame = draw(idle->shapeView(VLDArrowPanel::kStartShapeTab));
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_NE(frame[0].find("rgba(0.921569, 0.890196, 0.890196, 1)"), std::string::npos) << frame[0];

    idle->selectShapeViewTab(VLDArrowPanel::kCustomShapeTab);
    VLDArrowShapeView& custom = idle->shapeView(VLDArrowPanel::kCustomShapeTab);
    const std::string disabledButton = "rgba(0.54902, 0.54902, 0.627451, 0.8)";
    const std::string enabledButton = "rgba(0.337255, 0.313725, 0.576471, 1)";
    std::vector<std::string> log = draw(custom);
    EXPECT_EQ(countContaining(log, disabledButton), 3);
    EXPECT_EQ(countContaining(log, enabledButton), 0);
    // The idle panel still has no target, so the custom path alone decides whether the three
    // buttons are enabled. Counting both colours shows that all three change together.
    idle->setCustomPath(nthPath(0));
    log = draw(custom);
    EXPECT_EQ(countContaining(log, disabledButton), 0);
    EXPECT_EQ(countContaining(log, enabledButton), 3);
}

TEST_F(ArrowShapeViewTest, DropsFromTheSameViewAndBadPathsAreRefusedForDropAndPaste) {
    VLDArrowShapeView& view = shownView(VLDArrowPanel::kStartShapeTab);
    Ref<platform::BezierPath> single = platform::BezierPath::path();
    single->moveTo({1, 1});
    Ref<platform::BezierPath> huge = platform::BezierPath::path();
    huge->moveTo({0, 0});
    // With the moveTo in front, this makes kMaxTransferredPathElements + 2 elements, which is over
    // the limit.
    for (int i = 0; i < VLDArrowShapeView::kMaxTransferredPathElements + 1; ++i)
        huge->lineTo({static_cast<double>(i), 1});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        bool fromThisView;
        bool accepted;
    };
    const Case cases[] = {
        {"a good path from elsewhere", recordOf(*nthPath(0)), false, true},
        {"a good path from this view", recordOf(*nthPath(0)), true, false},
        {"one element", recordOf(*single), false, false},
        {"too many elements", recordOf(*huge), false, false},
        {"not an archive", {'n', 'o', 'p', 'e'}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view.dragOperationForData(&c.data, c.fromThisView) == platform::DragOperation::copy,
                  c.accepted);
        // The bytes of this case are good and only their source is refused. Pasting and concluding
        // a drop are not told the source, so they would accept them.
        if (c.fromThisView)
            continue;
        // A paste of a refused path changes nothing; a good one becomes the start shape.
        const Ref<const VLDArrow> before = line->arrow();
        platform::Pasteboard::generalPasteboard()->clearContents();
        platform::Pasteboard::generalPasteboard()->setData(c.data, VLDArrowShapeView::kBezierPathDragType);
        step([&] { view.callPasteArrowShape(); });
        // An accepted paste gives the line another arrow object, so comparing addresses is enough.
        // The reference held in before keeps the old arrow alive, and its address cannot be used
        // again for a new one.
        EXPECT_EQ(line->arrow().get() != before.get(), c.accepted);
        const std::size_t historyBefore = panel->historyCustomShapes().size();
        view.concludeDragOperation(c.data);
        EXPECT_EQ(panel->historyCustomShapes().size(), historyBefore + (c.accepted ? 1 : 0));
        panel->selectShapeViewTab(VLDArrowPanel::kStartShapeTab);
    }
    // The general pasteboard is shared by the whole process, so what is left on it would reach
    // later tests.
    platform::Pasteboard::generalPasteboard()->clearContents();
}

TEST_F(ArrowShapeViewTest, AReferenceDragStaysStrictlyInsideTheShapesExtent) {
    startShape(nthPath(0), {-2, 0});
    VLDArrowShapeView& view = shownView(VLDArrowPanel::kStartShapeTab);
    const platform::Rect handle = view.xRefHandleRect();
    const Point press{platform::midX(handle), platform::midY(handle)};
    const platform::Rect extent = view.currentPathOnView()->bounds();
    // Past the right edge of the drawn shape: nothing changes.
    drag(view, press, {{platform::maxX(extent) + 30, press.y}});
    EXPECT_EQ(line->arrow()->startArrowShape()->referenceVector(), (Point{-2, 0}));
    // Inside it: the reference follows by the pointer's move over the fit's scale.
    draw(view);
    drag(view, press, {{press.x - 12, press.y}});
    // View points become path units through division by the fit's scale. At a scale of 6, for
    // example, 12 points to the left would be 2 units and would take the reference from -2 to -4.
    EXPECT_NEAR(line->arrow()->startArrowShape()->referenceVector().x, -2 - 12 / view.fitScale(), 1e-9);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Custom Arrow Reference");
}

TEST_F(ArrowShapeViewTest, AVertexLeavingTheShapeRectangleKeepsItsLastPlaceInside) {
    // Each call starts again from the same untouched path, so the results of two drags can be
    // compared point by point.
    const auto dragged = [this](const std::vector<Point>& through) {
        startShape(nthPath(0));
        VLDArrowShapeView& view = shownView(VLDArrowPanel::kStartShapeTab);
        // Room for three points, as many as a curve element writes.
        Point vertex[3];
        view.currentPathOnView()->elementAt(1, vertex);
        std::vector<Point> moves;
        // A point with a negative x is taken as a place in the view, the others as offsets from
        // the vertex: {4, -3} moves with the vertex, {-1, 60} stays as it is.
        for (Point p : through)
            moves.push_back(p.x < 0 ? p : vertex[0] + p);
        drag(view, vertex[0], moves);
        return line->arrow()->startArrowShape()->arrowShapePath();
    };
    const Ref<const platform::BezierPath> inside = dragged({{4, -3}});
    // The last move lands left of the view: outside the shape rectangle.
    const Ref<const platform::BezierPath> outside = dragged({{4, -3}, {-1, 60}});
    ASSERT_TRUE(inside && outside);
    ASSERT_EQ(inside->elementCount(), outside->elementCount());
    for (int i = 0; i < inside->elementCount(); ++i) {
        EXPECT_NEAR(inside->elementEndPoint(i).x, outside->elementEndPoint(i).x, 1e-9) << i;
        EXPECT_NEAR(inside->elementEndPoint(i).y, outside->elementEndPoint(i).y, 1e-9) << i;
    }
    // Without this check, two drags that both did nothing would also pass the comparison above.
    EXPECT_GT(std::fabs(inside->elementEndPoint(1).x - nthPath(0)->elementEndPoint(1).x), 0.1);
    EXPECT_EQ(doc.undo->undoActionName(), "Edit Custom Arrow Shape");
}

} // namespace
