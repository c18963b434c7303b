// The measuring tape of an Option-drag with the tape tool: its band, ticks and numbers checked through a
// recording context, and its statistics readout through scripted drags.

#include "tools/TapeFixture.h"

#include "attributes/VLDTickPattern.h"
#include "foundation/PlaneGeometry.h"
#include "shapes/TapeSearch.h"
#include "tools/VLDMeasuringTape.h"
#include "tools/VLDTapeCursorView.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDRulerStyle.h"

#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using platform::Point;
using platform::Ref;

namespace {

// Checks the measuring tape both on its own and inside a real drag. The direct tests build a tape
// between two points, then draw it into a recording context and count log lines, or read its
// statistics string. The drag tests go through the fixture's tape tool, where the tape exists only
// during the drag, so its statistics are caught by window hooks as they change. Those hooks are
// installed globally and have to be handed back to the fixture's own before a test ends.
constexpr platform::ModifierFlags kTapeOption = platform::kOptionKeyFlag;
constexpr platform::ModifierFlags kTapeControl = platform::kControlKeyFlag;

// Counts the lines that begin with word: rfind with position 0 can match only at the very start,
// so "fill" further along a line does not count. An empty log gives 0.
int countLogLines(const std::vector<std::string>& log, const std::string& word) {
    int count = 0;
    for (const std::string& line : log)
        count += line.rfind(word, 0) == 0;
    return count;
}

class MeasuringTapeTest : public TapeFixture {
protected:
    // Makes a tape without any mouse events, with its image built before the two ends are set.
    Ref<VLDMeasuringTape> tapeFrom(Point start, Point end) {
        Ref<VLDMeasuringTape> measuring = platform::make<VLDMeasuringTape>(view(), &overlay());
        measuring->buildMeasuringTapeImage();
        measuring->setStartTape(start);
        measuring->setEndTape(end);
        return measuring;
    }
    std::string stats(const VLDMeasuringTape& measuring) const {
        return measuring.statsWindow().contentView().cursorTapeString();
    }
};

} // namespace

TEST_F(MeasuringTapeTest, AZeroLengthTapeDrawsNothing) {
    const Ref<VLDMeasuringTape> measuring = tapeFrom({100, 100}, {100, 100});
    // Both tapes draw into this one context. It is proved empty after the first, so any fill
    // counted later comes from the second.
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    measuring->drawRect(*context, view()->bounds());
    EXPECT_TRUE(context->log().empty());

    const Ref<VLDMeasuringTape> drawn = tapeFrom({100, 100}, {300, 100});
    drawn->drawRect(*context, view()->bounds());
    EXPECT_GT(countLogLines(context->log(), "fill"), 0) << "a tape with length draws its band";
}

TEST_F(MeasuringTapeTest, NumbersStandOnlyAtInteriorIntervalStarts) {
    const Ref<VLDMeasuringTape> measuring = tapeFrom({0, 0}, {500, 0});
    const VLDRulerStyle& style = controller().graphicRuler()->rulerStyle();
    const std::size_t ticksPerInterval = style.tickPattern()->tickLengths().size();
    // The count is a divisor below, so a pattern without ticks has to stop the test here.
    ASSERT_GT(ticksPerInterval, 0u);
    for (const double width : {0.0, 50.0, 200.0, 400.0, 1200.0}) {
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        const Ref<platform::BezierPath> ticks = platform::BezierPath::path();
        measuring->drawTicksInRect(*context, platform::makeRect(0, 0, width, 30), style, *ticks);
        // Each tick is a move and a line, so half the elements are ticks, and the integer division
        // drops an unfinished interval. With 10 ticks per interval, 120 elements make 60 ticks and
        // 6 intervals, for which 4 numbers are expected; two intervals or fewer expect none.
        const int intervals = static_cast<int>(ticks->elementCount() / 2 / ticksPerInterval);
        // Each number is drawn upright in the band, turned by a flip of its own: none at 0, none at the
        // last whole interval.
        EXPECT_EQ(countLogLines(context->log(), "concat [1 0 0 -1 0 0]"), std::max(0, intervals - 2))
            << width;
        if (width == 0.0) {
            EXPECT_EQ(intervals, 0);
        }
        // Makes sure that at least one width really calls for numbers, as the comparison above
        // would also hold if every width gave 0.
        if (width == 1200.0) {
            EXPECT_GT(intervals, 3);
        }
    }
}

TEST_F(MeasuringTapeTest, StatisticsShowLengthAndAngleOrWithControlTheExtents) {
    // Every tape starts at (100, 100). The view's y grows downward, so the end at y -100 lies
    // above the start and reads 90 degrees, while y 300 reads 270.
    const struct Case {
        Point end;
        platform::ModifierFlags flags;
        std::string prefix;
        std::string suffix;
    } cases[] = {
        // Angles in the drawing's format: counter-clockwise from the right, y growing upward.
        {{300, 100}, 0, "L: ", " A: 0.00"},
        {{100, -100}, 0, "L: ", " A: 90.00"},
        {{100, 300}, 0, "L: ", " A: 270.00"},
        {{300, 100}, kTapeControl, "Delta X: ", " Y: "},
    };
    for (const Case& c : cases) {
        const Ref<VLDMeasuringTape> measuring = tapeFrom({100, 100}, c.end);
        measuring->updateStatsCursorWindowWithModifierFlags(c.flags);
        const std::string text = stats(*measuring);
        EXPECT_EQ(text.rfind(c.prefix, 0), 0u) << text;
        // The suffix may stand anywhere in the text; only the prefix is tied to its place.
        EXPECT_NE(text.find(c.suffix), std::string::npos) << text;
        EXPECT_TRUE(measuring->statsWindow().isVisible());
    }
}

TEST_F(MeasuringTapeTest, AnOptionDragLaysATapeThatFollowsControlAndHidesItsStatisticsOffGraphics) {
    addPath({{100, 300}, {500, 300}});
    onTapeTool(*view());
    // One unit below the line's end at (100, 300), near enough to snap to it.
    moveTo({100, 301});
    ASSERT_EQ(tape().tapeCursorState(), VLTapeCursorSnapPoint) << "the press starts on the line's end";

    // Record the statistics after every drag step through the readout windows' changes.
    struct Recorder : TapeWindowHooks {
        // Stands in for a screen 1000 units high by flipping y, so (100, 301) becomes (100, 699).
        Point screenPointFromWindow(const platform::View&, Point p) override { return {p.x, 1000 - p.y}; }
        void readoutWindowChanged(VLDTapeCursorWindow& window) override {
            // Other readout windows report here too, and the background colour tells the
            // statistics window from them. The text outlives the window, so it can be read after
            // the drag.
            if (window.backgroundColor() == VLDMeasuringTape::statsColor())
                last = window.contentView().cursorTapeString(), visible = window.isVisible();
        }
        void readoutWindowGone(VLDTapeCursorWindow& window) override {
            if (window.backgroundColor() == VLDMeasuringTape::statsColor())
                visible = false;
        }
        std::string last;
        bool visible = false;
    } recorder;
    installTapeWindowHooks(&recorder);
    // The flags go step by step with the points, so the last step decides which text remains.
    drag({100, 301}, {{300, 301}, {400, 301}, {450, 301}},
         {kTapeOption, kTapeOption | kTapeControl, kTapeOption});
    EXPECT_EQ(recorder.last.rfind("L: ", 0), 0u) << "Control let go: back to length and angle";
    EXPECT_FALSE(overlay().measuringTape()) << "the tape ends with the drag";

    drag({100, 301}, {{300, 301}, {400, 301}, {450, 301}},
         {kTapeOption, kTapeOption | kTapeControl, kTapeOption | kTapeControl});
    EXPECT_EQ(recorder.last.rfind("Delta X: ", 0), 0u) << recorder.last;

    recorder.last.clear();
    // These points lie far below the line at y 300, so no graphic is under the mouse.
    drag({100, 301}, {{200, 600}, {250, 650}, {260, 660}}, {kTapeOption, kTapeOption, kTapeOption});
    EXPECT_FALSE(recorder.visible) << "Option over empty paper hides the statistics";
    // The recorder is a local, so the hooks must stop pointing at it before the test returns. Only
    // EXPECT checks stand in between, because a failing ASSERT would return early and skip this
    // line.
    installTapeWindowHooks(&screen);
}

TEST_F(MeasuringTapeTest, ShiftKeepsTheTapeOn15DegreeRays) {
    onTapeTool(*view());
    const Point start{200, 200};
    moveTo(start);
    const platform::ModifierFlags shift = kTapeOption | platform::kShiftKeyFlag;
    // The last point lies about 21.4 degrees off the horizontal and 139.6 units from the start, so
    // the tape's end has to turn onto a ray while keeping that length.
    drag(start, {{260, 230}, {330, 251}}, {shift, shift});
    const Point end = tape().cursorTapePoint();
    const double degrees = radiansToDegrees(angleFromPointToPoint(start, end));
    // remainder gives the signed distance to the nearest multiple, so an angle just under a ray
    // comes out near 0 and not near 15.
    EXPECT_NEAR(std::remainder(degrees, 15.0), 0, 1e-9) << degrees;
    EXPECT_NEAR(platform::length(end - start), platform::length(Point{330, 251} - start), 1e-9)
        << "the distance is kept";
}
