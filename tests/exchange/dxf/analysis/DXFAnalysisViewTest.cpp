/*
 * Checks the analysis preview's geometry, labels, drawing and paper dragging with graphics reduced
 * to known bounds. show() turns rectangles into an analysis and hands it to the view, and draw()
 * renders into a recording context whose log the tests search by text. The tests draw before they
 * read the display scale or the paper rectangle. For a drag, the later mouse events are queued
 * first, because mouseDown takes them from the port's scripted source.
 */
#include "exchange/dxf/analysis/DXFAnalysisView.h"

#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "exchange/dxf/analysis/AnalysisFixtures.h"
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Stands in for the window around the view: it shows the view's full 700 × 500 area and ignores
// scrolling, redisplay and cursor changes, since the tests draw by hand.
class AnalysisScriptedPort : public platform::ViewPort {
public:
    Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 700, 500); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return source; }
    // Not owned, and null until the fixture's SetUp sets it, which must happen before a mouse
    // press is tracked.
    platform::EventSource* source = nullptr;
};

// Counts entries that contain the text, so an entry holding it twice still counts once.
int countLogEntries(const std::vector<std::string>& log, const std::string& part) {
    return int(std::count_if(log.begin(), log.end(), [&](const std::string& entry) {
        return entry.find(part) != std::string::npos;
    }));
}

// A 700 × 500 preview of graphics given in drawing points, on electronic pages of 200 × 100 points at
// scale 1, the DXF units points: the density rectangle is the view less its 50-point margins, fitted.
class DXFAnalysisViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.setClock(clock);
        port.source = &events;
        scale->setScaleScale(1);
        // Inches here and points for the DXF units below differ on purpose: a label that used the
        // wrong one would show other numbers.
        scale->setUnits(VLDUnits::inches());
        info->setPrinterName(std::string(kElectronicPrepressPrinterName));
        info->setPaperName(std::string("Custom"));
        info->setPaperSize({200, 100});
        info->setPrintScalingFactor(1);
        pages->setPagesAcross(1);
        pages->setPagesDown(1);
        view->setViewPort(&port);
        view->setDrawingScale(scale.get());
        view->setPrintInfo(info.get());
        // The view works on these objects rather than on copies: tests change the pages later and
        // expect the next drawing or measurement to follow.
        view->setPagesSpec(pages.get());
        view->setDXFUnits(VLDUnits::points());
    }
    void show(const std::vector<Rect>& bounds) {
        std::vector<Ref<VLDGraphic>> graphics;
        for (const Rect& r : bounds)
            graphics.push_back(platform::make<AnalysisBoundsGraphic>(r));
        // Held in a fixture member, so the analysis outlives this call and is there for the
        // drawing that follows.
        analysis = platform::make<VLDBoundsAnalysis>(graphics);
        view->setBoundsAnalysis(analysis.get());
    }
    std::vector<std::string> draw() {
        // A new context for each call keeps the entries of earlier drawings out of the counts.
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        view->drawRect(*context, view->bounds());
        return context->log();
    }
    // Takes a point in the view's own coordinates and converts it, so tests can derive mouse
    // positions from rectangles the view reports.
    platform::Event mouse(platform::EventType type, Point inView) {
        return platform::Event::mouseEvent(type, view->convertPointToView(inView, nullptr), 0,
                                           clock->now() + 0.01);
    }

    platform::RunLoop loop;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    // Needs the loop's address, so the loop is declared first. Source and port in turn come before
    // the view that uses them and are destroyed after it.
    platform::ScriptedEventSource events{&loop};
    AnalysisScriptedPort port;
    Ref<DXFAnalysisView> view = platform::make<DXFAnalysisView>(platform::makeRect(0, 0, 700, 500));
    Ref<VLDScale> scale = platform::make<VLDScale>();
    Ref<VLDPrintInfo> info = platform::make<VLDPrintInfo>();
    Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
    Ref<VLDBoundsAnalysis> analysis;
};

TEST_F(DXFAnalysisViewTest, CornerLabelsUseThreeDecimalsUpTo100AndOneBeyond) {
    const struct Case {
        const char* what;
        Rect bounds;
        std::string first, far;
    } cases[] = {
        {"small", platform::makeRect(10, 20, 80, 40), " (x: 10.000, y: 20.000)", " (x: 90.000, y: 60.000)"},
        {"exactly 100", platform::makeRect(0, 0, 100, 50), " (x: 0.000, y: 0.000)",
         " (x: 100.000, y: 50.000)"},
        {"past 100", platform::makeRect(-150, 20, 750, 300), " (x: -150.0, y: 20.0)",
         " (x: 600.0, y: 320.0)"},
    };
    for (const Case& row : cases) {
        show({row.bounds});
        const Rect density = view->graphicsDensityRect();
        const std::vector<DXFAnalysisLabel> labels = view->dxfExtentLabels(density);
        // Stops the test here on another count, since the lines below index into the list.
        ASSERT_EQ(labels.size(), 6u) << row.what;
        EXPECT_EQ(labels[0].text, row.first) << row.what;
        EXPECT_EQ(labels[2].text, row.far) << row.what;
        // rfind with position 0 tests for a prefix, leaving the rest of the label open.
        EXPECT_EQ(labels[1].text.rfind("[ DXF: ", 0), 0u) << row.what;
        // The first corner sits above the density rectangle's top-left, the far one below its bottom-right.
        EXPECT_NEAR(labels[0].origin.y, density.origin.y + density.size.height + 6, 1e-9) << row.what;
        EXPECT_LT(labels[2].origin.y, density.origin.y) << row.what;
    }
}

TEST_F(DXFAnalysisViewTest, TheDensityRectangleIsTheDrawingFittedIntoTheMargins) {
    show({platform::makeRect(0, 0, 600, 300)});
    const Rect density = view->graphicsDensityRect();
    // The margins leave 600 × 400 points. The drawing fits at min(600 / 600, 400 / 300) = 1, and
    // the 100 points of height left over are split evenly, so y is 50 + 50 = 100.
    EXPECT_NEAR(density.origin.x, 50, 1e-9);
    EXPECT_NEAR(density.origin.y, 100, 1e-9);
    EXPECT_NEAR(density.size.width, 600, 1e-9);
    EXPECT_NEAR(density.size.height, 300, 1e-9);
    // Paper larger than the drawing: both fitted, the drawing keeping its share.
    pages->setPagesAcross(6);
    // Six pages a side make paper of 1200 × 600 points, twice the drawing, so the drawing has to
    // shrink below 600 while keeping its 2 : 1 proportions.
    pages->setPagesDown(6);
    const Rect shared = view->graphicsDensityRect();
    EXPECT_NEAR(shared.size.width / shared.size.height, 2, 1e-9);
    EXPECT_LT(shared.size.width, 600);
}

// Expects across × down outlines, and none for a single page. They are told apart from other
// strokes by their width and white colour.
TEST_F(DXFAnalysisViewTest, PageCellsAreOutlinedOnlyForSeveralPages) {
    show({platform::makeRect(0, 0, 600, 300)});
    const struct Case {
        std::int64_t across, down;
        int outlines;
    } cases[] = {{1, 1, 0},
                 {2, 3, 6},
                 {3, 1, 3},
                 // A layout holds at least one page a side, so no pages across is one column.
                 {0, 4, 4}};
    for (const Case& row : cases) {
        pages->setPagesAcross(row.across);
        pages->setPagesDown(row.down);
        EXPECT_EQ(countLogEntries(draw(), "width 0.9 rgba(1, 1, 1, 1)"), row.outlines)
            << row.across << " × " << row.down;
    }
}

TEST_F(DXFAnalysisViewTest, CellsAreAsBrightAsTheirShareOfTheBusiestCell) {
    // One graphic in the first cell, four in the last: levels 0.4 and 1.0.
    std::vector<Rect> bounds = {platform::makeRect(0, 0, 1, 1)};
    for (int i = 0; i < 4; ++i)
        bounds.push_back(platform::makeRect(149, 149, 1, 1));
    // Together the graphics span 150 × 150 points, which puts the two groups into opposite corner
    // cells. The lone graphic has a quarter of the highest count and is drawn at 0.4, not 0.25, so
    // sparse cells stay visible.
    show(bounds);
    const std::vector<std::string> log = draw();
    EXPECT_EQ(countLogEntries(log, "rgba(0.4, 0.4, 0.4, 1)"), 1);
    // Page outlines use the same white, so this count of one relies on the fixture's single page,
    // which has none.
    EXPECT_EQ(countLogEntries(log, "rgba(1, 1, 1, 1)"), 1);
    // The background, then the frame around the density rectangle.
    EXPECT_EQ(log.front().find("fill"), 0u);
    EXPECT_EQ(countLogEntries(log, "width 1.2 rgba(0.7, 0.08, 0.08, 1)"), 1);
}

TEST_F(DXFAnalysisViewTest, NothingToShowDrawsNothingOrAnEmptyFrameWithoutPaper) {
    // No analysis has been set yet, so not even the background is drawn. An analysis of no
    // graphics, below, does get its frame.
    EXPECT_TRUE(draw().empty());
    show({});
    const std::vector<std::string> log = draw();
    EXPECT_EQ(countLogEntries(log, "width 1.2"), 1);
    EXPECT_EQ(view->toDisplayScale(), 0);
    EXPECT_EQ(view->fullDrawingRectangle().size, platform::Size{});
}

TEST_F(DXFAnalysisViewTest, DraggingThePaperMovesItByThePointerOverTheDisplayScale) {
    // 1200 points wide in 600 view points: a display scale of 0.5.
    show({platform::makeRect(40, 30, 1200, 600)});
    draw();
    ASSERT_NEAR(view->toDisplayScale(), 0.5, 1e-12);
    // Before a drag the shift is simply the drawing's own corner.
    EXPECT_EQ(view->dxfShift(), (Point{40, 30}));
    const Rect paper = view->fullDrawingRectangle();
    // The paper is 200 × 100 points, or 100 × 50 in the view at scale 0.5, so 10 points in from
    // its corner is a hit.
    const Point grab{paper.origin.x + 10, paper.origin.y + 10};
    events.post(mouse(platform::EventType::leftMouseDragged, {grab.x + 10, grab.y + 15}));
    events.post(mouse(platform::EventType::leftMouseDragged, {grab.x + 30, grab.y + 30}));
    // Where the button comes up is not applied.
    events.post(mouse(platform::EventType::leftMouseUp, {grab.x + 90, grab.y + 90}));
    view->mouseDown(mouse(platform::EventType::leftMouseDown, grab));
    // The last drag stands 30 view points from the press, and 30 / 0.5 = 60 drawing points. Adding
    // up both drags would give 80 across, and applying the release would give 180.
    EXPECT_NEAR(view->dxfOriginOffset().x, 60, 1e-9);
    EXPECT_NEAR(view->dxfOriginOffset().y, 60, 1e-9);
    // Up on the screen is towards the drawing's smaller y.
    EXPECT_NEAR(view->dxfShift().x, 100, 1e-9);
    // The horizontal offset is added, 40 + 60 = 100, while the vertical one is subtracted, 30 - 60
    // = -30.
    EXPECT_NEAR(view->dxfShift().y, -30, 1e-9);
    // A press outside the paper drags nothing.
    draw();
    // Had the press at (2, 2) caught the paper, this drag of 3 view points would have changed the
    // offset by 6.
    events.post(mouse(platform::EventType::leftMouseDragged, {5, 5}));
    events.post(mouse(platform::EventType::leftMouseUp, {5, 5}));
    view->mouseDown(mouse(platform::EventType::leftMouseDown, {2, 2}));
    EXPECT_NEAR(view->dxfOriginOffset().x, 60, 1e-9);
}

TEST_F(DXFAnalysisViewTest, PaperLabelsGiveThePaperInTheDrawingScalesUnits) {
    show({platform::makeRect(0, 0, 600, 300)});
    pages->setPagesAcross(2);
    // Brings the paper rectangle up to date with the second page before it is read.
    draw();
    const std::vector<DXFAnalysisLabel> labels = view->paperExtentLabels(view->fullDrawingRectangle());
    ASSERT_EQ(labels.size(), 2u);
    // Two pages of 200 points across, one of 100 down, in inches.
    EXPECT_EQ(labels[0].text.rfind("Width: 5.56 ", 0), 0u) << labels[0].text;
    EXPECT_EQ(labels[1].text.rfind("Height: 1.39 ", 0), 0u) << labels[1].text;
}

} // namespace
