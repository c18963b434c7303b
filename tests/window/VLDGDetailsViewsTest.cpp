// The details drawer's body: its backdrop's edge strip and width drag, the tab outline, and the content
// report with its metric label.

#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDisplaySpec.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDContentMetrics.h"
#include "model/VLDGraphic.h"
#include "preferences/AppHooksFakes.h"
#include "shapes/VLDRectangle.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDGDetailsBackgroundView.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabView.h"
#include "window/VLDMetricButtonText.h"

#include "platform/BezierPath.h"
#include "platform/Cursor.h"
#include "platform/Event.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::Ref;

// A graphic whose content is whatever the test says: a tag, and amounts of each metric.
class MetricGraphic : public VLDRectangle {
public:
    // The label tests tell graphic sets apart by this text, so two graphics with different tags
    // stand for two different sets.
    std::string tag;
    // Must hold at least one entry, because primaryContentMetric takes front() without a check.
    // The order matters too: the first entry is the metric a set shows before a click.
    std::vector<std::int32_t> kinds{kContentMetricLength};
    double amount = 0;

    void loadGraphicTags(std::vector<std::string>* tags) const override { tags->push_back(tag); }
    std::int32_t primaryContentMetric() const override { return kinds.front(); }
    bool hasContent(std::int32_t kind) const override {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }
    // A metric outside kinds gives 0 even when amount is set, so hasContent and the amounts cannot
    // disagree.
    double metricForContent(std::int32_t kind) const override { return hasContent(kind) ? amount : 0; }
};

Ref<MetricGraphic> metricGraphic(std::string tag, std::vector<std::int32_t> kinds, double amount = 0) {
    Ref<MetricGraphic> graphic = platform::make<MetricGraphic>();
    graphic->tag = std::move(tag);
    graphic->kinds = std::move(kinds);
    graphic->amount = amount;
    return graphic;
}

// Loads the window and builds its views before a test body runs. drawer() dereferences the
// controller's drawer without a check, so it may be used after SetUp and not before.
class GDetailsViewsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
    }
    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDGDetailsBackgroundView& backdrop() { return drawer().backgroundView(); }
    // Presses at the strip's middle, drags by dx in the window and releases.
    void dragEdge(double dx) {
        backdrop().resetCursorRects();
        const platform::Rect strip = backdrop().edgeResizeRect();
        const platform::Point inView{strip.origin.x + strip.size.width / 2, strip.origin.y + 10};
        // The drag is measured in window coordinates. The backdrop changes its own width during
        // the drag, so x values in its own coordinates would shift under the pointer.
        const double x0 = backdrop().convertPointToView(inView, nullptr).x;
        // A failed ASSERT leaves this helper but not the calling test, whose next expectations
        // still run.
        ASSERT_TRUE(backdrop().beginEdgeDrag(inView, x0));
        // Two moves, halfway and then the full distance. Both are distances from x0, so code that
        // added each to the current width would fail: a drag of -10 would give 265 instead of 260.
        backdrop().continueEdgeDrag(x0 + dx / 2);
        backdrop().continueEdgeDrag(x0 + dx);
        backdrop().endEdgeDrag();
    }

    // Built before SetUp runs, so it exists before the window loads, and destroyed before the
    // WindowFixture base.
    FakeAppHooks app;
};

TEST_F(GDetailsViewsTest, TheEdgeDragHoldsTheWidthToItsRange) {
    struct Case {
        std::uint64_t edge;
        // Window distance of the whole drag, positive to the right. The same sign widens on one
        // edge and narrows on the other.
        double dx;
        // Width after a drag that starts at 250. On the right edge -300 asks for 550 and stops at
        // 275, 300 asks for -50 and stops at 175, and -10 gives 260. Drags of -1 and 0.5 are too
        // small to count and leave 250.
        double width;
    };
    // Pulled into the drawing the drawer widens: leftwards on the right edge, rightwards on the left.
    const Case cases[] = {
        {VLDDrawer::kEdgeRight, -300, 275}, {VLDDrawer::kEdgeRight, 300, 175},
        {VLDDrawer::kEdgeRight, -10, 260},  {VLDDrawer::kEdgeRight, -1, 250},
        {VLDDrawer::kEdgeLeft, 300, 275},   {VLDDrawer::kEdgeLeft, -300, 175},
        {VLDDrawer::kEdgeLeft, 0.5, 250},
    };
    for (const Case& c : cases) {
        // The previous drag left its result in the stored width, so it is set back to 250 before
        // the drawer opens again.
        pages().setDetailsDrawerWidth(250);
        drawer().vldOpenDrawerOnEdge(c.edge);
        dragEdge(c.dx);
        EXPECT_EQ(pages().detailsDrawerWidth(), c.width) << c.edge << " " << c.dx;
        drawer().vldCloseDrawer();
    }
}

TEST_F(GDetailsViewsTest, TheStripLiesOnTheSideAwayFromTheWindowsEdge) {
    drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    EXPECT_TRUE(backdrop().standsOnRightEdge());
    EXPECT_EQ(backdrop().edgeResizeRect().origin.x, backdrop().bounds().origin.x);
    EXPECT_EQ(backdrop().edgeResizeRect().size.width, VLDGDetailsBackgroundView::kEdgeStripWidth);
    EXPECT_EQ(backdrop().superview(), &controller->window()->contentView());
    drawer().vldCloseDrawer();
    // Closing takes the backdrop out of the window's content view, so it has no superview until
    // the next opening.
    EXPECT_EQ(backdrop().superview(), nullptr);
    drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeLeft);
    EXPECT_FALSE(backdrop().standsOnRightEdge());
    // Read after the drawer reopens on the left, since the strip now lies against the far side of
    // these bounds.
    const platform::Rect b = backdrop().bounds();
    EXPECT_EQ(backdrop().edgeResizeRect().origin.x, b.origin.x + b.size.width - 5);
    // A press beside the strip starts no drag.
    EXPECT_FALSE(backdrop().beginEdgeDrag({b.origin.x + 20, 10}, 20));
    // A point 2 short of the far side falls within the 5 wide strip, so a cursor must be offered
    // there.
    EXPECT_TRUE(backdrop().cursorForPoint({b.origin.x + b.size.width - 2, 10}) != nullptr);
}

TEST_F(GDetailsViewsTest, TheTabOutlineCutsItsCorners) {
    const platform::Rect bounds = platform::makeRect(0, 0, 200, 400);
    const platform::Rect tabs = platform::makeRect(10, 50, 180, 300);
    const auto points = VLDGDetailsTabView::outlinePoints(bounds, tabs);
    // The outline starts one chamfer to the right of its left side at x 3, which is what cuts the
    // corner.
    EXPECT_EQ(points[0].x, 3 + VLDGDetailsTabView::kChamfer);
    EXPECT_EQ(points[0].y, 47.5);
    EXPECT_EQ(points[2].x, 194);
    EXPECT_EQ(points[4].y, 354);
    EXPECT_EQ(points[6].x, 3);
    const Ref<platform::BezierPath> path = VLDGDetailsTabView::outlinePath(bounds, tabs);
    // The box follows from the points above: x runs from 3 to 194, a width of 191, and y from 47.5
    // to 354, a height of 306.5.
    EXPECT_EQ(path->bounds(), platform::makeRect(3, 47.5, 191, 306.5));
}

// ---- The metric label

TEST_F(GDetailsViewsTest, ASetShowsTheMetricLastChosenForIt) {
    VLDMetricButtonText label;
    const std::vector<Ref<VLDGraphic>> a = {metricGraphic("a", {kContentMetricLength, kContentMetricArea})};
    const std::vector<Ref<VLDGraphic>> b = {metricGraphic("b", {kContentMetricChars})};
    // A set not seen before starts with its primary metric, here the length.
    EXPECT_EQ(label.contentMetricWithGraphics(a), kContentMetricLength);
    // mouseDown takes no set. It advances the one last passed to contentMetricWithGraphics, so the
    // query above must come first.
    label.mouseDown();
    EXPECT_EQ(label.contentMetricWithGraphics(a), kContentMetricArea);
    EXPECT_EQ(label.contentMetricWithGraphics(b), kContentMetricChars);
    // A single offered metric stays after a click.
    label.mouseDown();
    EXPECT_EQ(label.contentMetricWithGraphics(b), kContentMetricChars);
    // The click before this belonged to b. Had it reached a, the area would have moved on to the
    // length.
    EXPECT_EQ(label.contentMetricWithGraphics(a), kContentMetricArea);
    // Round the offered metrics and back to the first.
    label.mouseDown();
    EXPECT_EQ(label.contentMetricWithGraphics(a), kContentMetricLength);
    // Repeated queries for a and b add no entries; two distinct sets make two.
    EXPECT_EQ(label.historyCount(), 2u);
}

TEST_F(GDetailsViewsTest, TheTwentyFirstSetForgetsTheOldest) {
    VLDMetricButtonText label;
    const std::vector<Ref<VLDGraphic>> first = {
        metricGraphic("0", {kContentMetricLength, kContentMetricArea})};
    // Called for its effect: it makes the set current, so that the click moves it to the area.
    // That choice differs from the default and shows later whether the set is still remembered.
    label.contentMetricWithGraphics(first);
    label.mouseDown();
    // Sets 1 to 19 and set 0 fill the history exactly, with nothing forgotten yet.
    for (int i = 1; i <= 19; ++i)
        label.contentMetricWithGraphics({metricGraphic(std::to_string(i), {kContentMetricLength})});
    EXPECT_EQ(label.historyCount(), VLDMetricButtonText::kHistoryLimit);
    EXPECT_EQ(label.contentMetricWithGraphics(first), kContentMetricArea);
    // That made the first set the newest; one more new set forgets set 1 instead.
    label.contentMetricWithGraphics({metricGraphic("20", {kContentMetricLength})});
    EXPECT_EQ(label.contentMetricWithGraphics(first), kContentMetricArea);
    // Set 0 was just queried and is the newest of 20 entries, so it takes all 20 new sets to push
    // it out; the last, 40, does it.
    for (int i = 21; i <= 40; ++i)
        label.contentMetricWithGraphics({metricGraphic(std::to_string(i), {kContentMetricLength})});
    EXPECT_EQ(label.historyCount(), VLDMetricButtonText::kHistoryLimit);
    // With its entry gone the set counts as new and falls back to its primary metric.
    EXPECT_EQ(label.contentMetricWithGraphics(first), kContentMetricLength);
}

// ---- The report

TEST_F(GDetailsViewsTest, TheReportWritesEachMetricInItsForm) {
    drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    struct Case {
        std::int32_t metric;
        double amount;
        // Bytes are written plainly at 4999 and in thousands from 5000, which becomes 5 kB;
        // 2500000 is divided by a million and becomes 2.5 MB.
        std::string expected;
    };
    const Case cases[] = {
        {kContentMetricBytes, 4999, groupedNumberString(0, 4999)},
        {kContentMetricBytes, 5000, groupedNumberString(1, 5) + " kB"},
        {kContentMetricBytes, 2500000, groupedNumberString(1, 2.5) + " MB"},
        {kContentMetricWords, 12, "12"},
        {kContentMetricChars, 3, "3"},
    };
    // Numbers the tags r0 to r4, so no case repeats an earlier set and meets a metric chosen for
    // it.
    int n = 0;
    for (const Case& c : cases) {
        drawer().reportContentMetricWithGraphics(
            {metricGraphic("r" + std::to_string(n++), {c.metric}, c.amount)});
        EXPECT_EQ(drawer().areaReportTextField().stringValue(), c.expected) << c.amount;
        EXPECT_EQ(drawer().areaReportTextField().alignment(), platform::TextField::kAlignRight);
        EXPECT_EQ(drawer().areaLengthLabelField().stringValue(),
                  localizedAppString(*contentMetricName(c.metric)));
    }
    // An empty selection has no metric to name. The cases before it left the field aligned right,
    // so the centred placeholder also shows that the alignment is changed.
    drawer().reportContentMetricWithGraphics({});
    EXPECT_EQ(drawer().areaLengthLabelField().stringValue(), localizedAppString("None"));
    EXPECT_EQ(drawer().areaReportTextField().stringValue(), "--" + localizedAppString("NA") + "--");
    EXPECT_EQ(drawer().areaReportTextField().alignment(), platform::TextField::kAlignCenter);
}

TEST_F(GDetailsViewsTest, AnAreaIsWrittenInTheAreaFormAsWideAsALength) {
    drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    VLDDisplayDetails& details = *document->displayDetails();
    details.lengthsDisplaySpec().setFieldWidthDisplaySpec(90);
    VLDLayer& layer = *document->activeLayer();
    // The units are changed on a copy, which is then handed to the layer, so the layer's current
    // scale is not edited in place.
    const Ref<VLDScale> scale = layer.layerScale()->copy();
    scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kInches));
    layer.setVLDScale(scale);
    // An inch is 72 points, so 72 * 72 * 4 = 20736 square points make 4 square inches. The check
    // below compares the start of the text and leaves the unit's spelling open.
    const Ref<MetricGraphic> graphic = metricGraphic("area", {kContentMetricArea}, 72 * 72 * 4);
    document->addGraphic(graphic);
    drawer().reportContentMetricWithGraphics({graphic});
    EXPECT_EQ(drawer().areaLengthLabelField().stringValue(), localizedAppString("Area"));
    EXPECT_EQ(drawer().areaReportTextField().frame().size.width, 90);
    // Four square inches in the drawing's own units squared.
    EXPECT_EQ(drawer().areaReportTextField().stringValue().rfind("4.00", 0), 0u)
        << drawer().areaReportTextField().stringValue();
}

} // namespace
