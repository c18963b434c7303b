// The tape overlay: which graphics it searches, the mark it draws in red, paler in an inactive window.

#include "canvas/commands/SelectCommands.h"
#include "tools/TapeFixture.h"

#include "shapes/TapeSearch.h"

#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <string>

using platform::Point;
using platform::Ref;

TEST_F(TapeFixture, OnlyTheVisibleSelectionIsSearchedOverTwentyNine) {
    // The lines stand at x = 10, 20 and so on up to 290. They count as selected without a further
    // call, so addPath leaves its path selected, which is why the hidden one has to be deselected
    // first.
    for (int i = 0; i < 29; ++i)
        addPath({{10.0 + i * 10, 10}, {10.0 + i * 10, 50}});
    // One more selected graphic lies far outside the visible area.
    const Ref<VLDBezier> hidden = addPath({{-5000, -5000}, {-4990, -4990}});
    view()->deselectGraphic(hidden);
    onTapeTool(*view());
    overlay().syncTapeView();
    EXPECT_EQ(overlay().inspectingGraphics().size(), 29u) << "29 selected: all of them";

    // The thirtieth selected graphic crosses the limit, and from there only visible ones are
    // searched. The count is 29 again, but for another reason: without the filter it would be 30.
    view()->selectGraphic(hidden);
    view()->queueUpdateOnScreenGraphics();
    overlay().syncTapeView();
    EXPECT_EQ(overlay().inspectingGraphics().size(), 29u) << "30 selected: only the 29 visible";

    // The first line ends at (10, 10), about 1.4 from the mouse.
    moveTo({11, 11});
    ASSERT_EQ(tape().tapeCursorState(), VLTapeCursorSnapPoint) << "a selected line's end";
    SelectCommands(*view()).deselectAll();
    overlay().syncTapeView();
    EXPECT_TRUE(overlay().inspectingGraphics().empty());
    // The same mouse position as before now finds nothing, so the earlier snap came from the
    // selection alone.
    moveTo({11, 11});
    EXPECT_EQ(tape().tapeCursorState(), VLTapeCursorFree) << "no selection: the plain position";
    EXPECT_EQ(tape().cursorTapePoint(), (Point{11, 11}));
    EXPECT_TRUE(overlay().snapMarkPath().isEmpty()) << "no selection: no mark";
}

TEST_F(TapeFixture, TheMarkIsRedPalerWhenInactiveAndNoneForAnEdge) {
    addPath({{100, 100}, {300, 100}});
    onTapeTool(*view());
    // The nearest point of the line is its end at (100, 100), about 85 away.
    moveTo({40, 40});
    EXPECT_EQ(tape().tapeCursorState(), VLTapeCursorFree);
    EXPECT_TRUE(overlay().snapMarkPath().isEmpty()) << "nothing snapped: no mark";

    moveTo({101, 101});
    EXPECT_EQ(tape().tapeCursorState(), VLTapeCursorSnapPoint);
    EXPECT_FALSE(overlay().snapMarkPath().isEmpty());
    // Draws the overlay into a new context and returns the first log line that begins with
    // "stroke". If there is none it returns an empty string, in which the search for red below
    // fails.
    const auto strokeOf = [&] {
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        overlay().drawRect(*context, overlay().bounds());
        for (const std::string& line : context->log())
            if (line.rfind("stroke", 0) == 0)
                return line;
        return std::string();
    };
    // The controller is told directly that its window became or resigned main, and the mouse does
    // not move in between, so the two strokes can differ only through the window's state.
    controller().dcWindowBecameMain(controller().window());
    const std::string active = strokeOf();
    controller().dcWindowResignedMain(controller().window());
    const std::string inactive = strokeOf();
    EXPECT_NE(active.find("rgba(1, 0, 0, 1)"), std::string::npos) << active;
    EXPECT_NE(active, inactive) << "the inactive window's red is paler";
    // The window has resigned main by now, so the colour asked for is the inactive one: red
    // blended with white by a fraction of 0.6.
    EXPECT_TRUE(overlay()
                    .adjustColorForMainWindow(platform::Color::calibratedRGB(1, 0, 0))
                    ->isEqual(*platform::Color::calibratedRGB(1, 0, 0)->blendedColorWithFraction(
                        0.6, *platform::Color::white())));

    // The mouse is 2 from the line and about 100 from either end, so it snaps to the edge and not
    // to a point.
    moveTo({200, 102});
    EXPECT_EQ(tape().tapeCursorState(), VLTapeCursorHorizontalEdge);
    EXPECT_TRUE(overlay().snapMarkPath().isEmpty()) << "an edge draws no mark";
}
