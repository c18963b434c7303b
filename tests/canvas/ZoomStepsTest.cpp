// The drawing view's stepwise zoom (the context menu's zoom in and out) and the start of a zoom slider
// gesture, on a view whose zoom palette and window are fakes.

#include "canvas/MouseFixture.h"
#include "canvas/commands/RotationCommands.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Point;

namespace {

class ZoomStepsTest : public MouseFixture {};

} // namespace

TEST_F(ZoomStepsTest, AZoomStepMultipliesThePalettesZoomUpToItsLargest) {
    // The limit is read from the fake palette, so the cases below move with it instead of fixing a
    // number.
    const double largest = tools.maxZoom();
    struct Case {
        const char* name;
        double zoom;
        double factor;
        double expected;
    };
    // An expected 77 is the document's own starting zoom, left alone by a step that does nothing.
    // At three quarters of the largest, doubling would give 1.5 times the largest, so the result
    // is cut to the largest.
    const Case cases[] = {
        {"zoom in doubles", 150, 2, 300},
        {"zoom in stops at the largest zoom", largest * 0.75, 2, largest},
        {"zoom in from within 1 of the largest does nothing", largest - 1, 2, 77},
        {"zoom in at the largest does nothing", largest, 2, 77},
        {"zoom out from the largest halves", largest, 0.5, largest / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The document starts elsewhere, so a step that does nothing shows.
        document->setZoomPercent(77);
        // The step multiplies the palette's zoom and not the document's: in the first case 150
        // times 2 gives 300, where starting from the document's 77 would give 154.
        tools.zoom = c.zoom;
        RotationCommands(*view).postZoomDelta(c.factor, Point{10, 10});
        EXPECT_DOUBLE_EQ(document->zoomPercent(), c.expected);
    }
}

TEST_F(ZoomStepsTest, AZoomSliderStartGivesTheZoomAndCentreAndTheWayBackOnAnEditedDrawing) {
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "unedited");
        document->updateChangeCount(edited ? platform::DocumentChange::done
                                           : platform::DocumentChange::cleared);
        document->setZoomPercent(125, 0, 0, false);
        // Emptied after the setup, so that what can be undone below does not come from setting
        // 125.
        undo().removeAllActions();
        Point center;
        double zoom = 0;
        RotationCommands(*view).startTouchBarZoomCenterPoint(&center, &zoom);
        EXPECT_DOUBLE_EQ(zoom, 125);
        EXPECT_EQ(center, (Point{200, 150})) << "the middle of the 400 by 300 that shows";
        if (!edited) {
            EXPECT_FALSE(undo().canUndo());
            continue;
        }
        // Both zoom and centre are moved away first, so the undo has to bring back 125 and (200,
        // 150) rather than find them still in place.
        document->setZoomPercent(400, 10, 10, false);
        ASSERT_EQ(undo().undoActionName(), "Zoom");
        undo().undo();
        EXPECT_DOUBLE_EQ(document->zoomPercent(), 125);
        EXPECT_EQ(document->zoomCenter(), (Point{200, 150}));
    }
}
