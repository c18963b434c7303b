/*
 * Drives the zoom palette's actions against the drawing record of the base fixture and reads back
 * the zoom, the field text and which cells are enabled. The tests share hasDrawing, drawing and
 * palettes: they set the drawing's values, act on the panel and compare. A new selection or zoom
 * is passed on by calls such as selectionChanged and setupAllZoomPaletteControllerEnable, so these
 * stand between a change and its check. The density calculation is static and is tested without
 * the fixture.
 */
#include "ToolsFixture.h"

#include "canvas/CanvasToolHooks.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

namespace {

class ZoomPanelTest : public ToolsFixture {
protected:
    // hasDrawing is set first, so a drawing is there while the panel loads its window.
    VLDZoomPanel& loadedZoom() {
        hasDrawing = true;
        VLDZoomPanel& zoom = palettes->zoomPanel();
        EXPECT_TRUE(zoom.loadWindow());
        return zoom;
    }
    bool cellEnabled(const VLDZoomPanel& zoom, std::int64_t row, std::int64_t column) const {
        return zoom.toolMatrix()->cellAtRow(row, column)->isEnabled();
    }
};

TEST_F(ZoomPanelTest, StepsAndTypedZoomsStayWithinTheLimits) {
    VLDZoomPanel& zoom = loadedZoom();
    struct Case {
        double start;
        void (VLDZoomPanel::*action)();
        double expected;
    };
    // Zooming in doubles: 100 becomes 200, while 30000 would become 60000 and stops at 48000.
    // Zooming out from 1.5 stops at 1.
    const Case cases[] = {
        {30000, &VLDZoomPanel::zoomInAction, 48000},
        {1.5, &VLDZoomPanel::zoomOutAction, 1},
        {100, &VLDZoomPanel::zoomInAction, 200},
        {333, &VLDZoomPanel::zoom100Action, 100},
    };
    for (const Case& c : cases) {
        drawing.zoom = c.start;
        (zoom.*c.action)();
        EXPECT_DOUBLE_EQ(drawing.zoom, c.expected) << "from " << c.start;
    }
    struct Typed {
        const char* text;
        double expected;
    };
    // A trailing percent sign is accepted, and text without a number counts as the lower limit.
    // The entry before "nothing" leaves 48000, so the 1 expected there is a real change.
    for (const Typed& t : {Typed{"250", 250}, Typed{"0", 1}, Typed{"99999 %", 48000}, Typed{"nothing", 1}}) {
        zoom.zoomPercentTextFieldAction(t.text);
        EXPECT_DOUBLE_EQ(drawing.zoom, t.expected) << t.text;
    }
}

TEST_F(ZoomPanelTest, ARequestWithinTheToleranceChangesNothingButTheFields) {
    VLDZoomPanel& zoom = loadedZoom();
    drawing.zoom = 150;
    // The request is 0.0005 off. EXPECT_DOUBLE_EQ would notice that difference, so the drawing's
    // zoom must not have been written.
    zoom.setZoomPercent(150.0005);
    EXPECT_DOUBLE_EQ(drawing.zoom, 150);
    EXPECT_EQ(zoom.zoomFieldText(), "150%");
}

TEST_F(ZoomPanelTest, TheFieldShowsTheCalibratedZoomInItsColour) {
    VLDZoomPanel& zoom = loadedZoom();
    // This is about 101.597, not quite the 101.6 passed next, so a close match has to count as
    // calibrated.
    drawing.calibration = 73.15 / 72 * 100;
    zoom.setupAllZoomPaletteControllerEnable(true, 101.6);
    EXPECT_EQ(zoom.zoomFieldText(), "101.60 %");
    EXPECT_TRUE(zoom.zoomFieldCalibrated());
    zoom.setupAllZoomPaletteControllerEnable(true, 150);
    EXPECT_EQ(zoom.zoomFieldText(), "150%");
    EXPECT_FALSE(zoom.zoomFieldCalibrated());

    hasDrawing = false;
    zoom.setMainWindow(nullptr);
    EXPECT_EQ(zoom.zoomFieldText(), "100.00 %") << "no window calibrates to 100";
    EXPECT_TRUE(zoom.zoomFieldCalibrated());
    EXPECT_FALSE(zoom.zoomFieldEnabled());
}

TEST_F(ZoomPanelTest, ZoomToSelectionNeedsASelection) {
    VLDZoomPanel& zoom = loadedZoom();
    zoom.selectionChanged();
    EXPECT_FALSE(cellEnabled(zoom, 0, 1));
    EXPECT_FALSE(zoom.validateZoomSelectionItem());
    drawing.selected = 1;
    // The cell follows the new count once selectionChanged has run.
    zoom.selectionChanged();
    EXPECT_TRUE(cellEnabled(zoom, 0, 1));
}

namespace {

// Does nothing: the test needs an installed handler, not a handled press.
void zoomPanelTestIgnoresPress(VLDDocumentView&, const platform::Event&) {}

} // namespace

TEST_F(ZoomPanelTest, ZoomLimitsDisableOneToolEach) {
    // The zoom drag is offered where its handler is installed.
    CanvasPressTool<zoomPanelTestIgnoresPress> rubberband;
    installCanvasToolHooks(CanvasTool::rubberbandZoom, &rubberband);
    VLDZoomPanel& zoom = loadedZoom();
    drawing.selected = 1;
    // Zooming in is already off half a percent below 48000, and zooming out at 1.05, just above 1.
    zoom.setupAllZoomPaletteControllerEnable(true, 47999.5);
    EXPECT_FALSE(cellEnabled(zoom, 0, 0));
    EXPECT_TRUE(cellEnabled(zoom, 1, 0));
    zoom.setupAllZoomPaletteControllerEnable(true, 1.05);
    EXPECT_TRUE(cellEnabled(zoom, 0, 0));
    EXPECT_FALSE(cellEnabled(zoom, 1, 0));
    // The hook points at a local object, so it is taken out before that object goes away.
    installCanvasToolHooks(CanvasTool::rubberbandZoom, nullptr);
}

TEST_F(ZoomPanelTest, ModesEndWithTheNextZoomChange) {
    VLDZoomPanel& zoom = loadedZoom();
    VLDToolPanel& panel = palettes->toolPanel();
    ASSERT_TRUE(panel.loadWindow());
    zoom.zoomDragAction();
    EXPECT_TRUE(zoom.zoomDrag());
    EXPECT_EQ(panel.toolMatrix()->selectedRow(), -1) << "the main palette lets the mode show";
    zoom.zoomPercentTextFieldAction("300");
    EXPECT_FALSE(zoom.zoomDrag());
    // Leaving the mode is reported as a tool change of the main palette.
    EXPECT_EQ(toolChanges.back(), &panel);

    zoom.zoomInteractiveAction();
    zoom.zoomInteractiveAction();
    EXPECT_FALSE(zoom.zoomInteractive()) << "the tool toggles its mode";
}

TEST_F(ZoomPanelTest, CalibrationWithoutAPhysicalSizeFallsBackTo100) {
    VLDZoomPanel& zoom = loadedZoom();
    // An infinite calibration stands for a screen whose density cannot be worked out.
    drawing.calibration = std::numeric_limits<double>::infinity();
    zoom.zoomCalibrateAction();
    EXPECT_DOUBLE_EQ(drawing.zoom, 100);
    drawing.calibration = 101.6;
    zoom.zoomCalibrateAction();
    EXPECT_DOUBLE_EQ(drawing.zoom, 101.6);
    EXPECT_DOUBLE_EQ(drawing.calibratedZoom, 101.6);
}

TEST(ZoomCalibration, ADisplaysDensityGivesTheTrueSizeZoom) {
    struct Case {
        platform::Size millimetres;
        platform::Size pixels;
        double percent;
    };
    // 254 mm is 10 inches, so 731.5 pixels give 73.15 per inch, and 73.15 / 72 is 101.597 percent.
    // In the second case the two directions are averaged: (72 + 144) / 2 = 108, and 108 / 72 is
    // 150 percent.
    const Case cases[] = {
        {{254, 254}, {731.5, 731.5}, 101.6}, // 73.15 pixels per inch each way
        {{254, 127}, {720, 720}, 150},       // 72 across, 144 down
        {{0, 0}, {1920, 1080}, 100},         // no physical size reported
        {{300, -1}, {1920, 1080}, 100},      {{300, 200}, {0, 1080}, 100},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VLDZoomPanel::screenCalibrationZoomPercent(c.millimetres, c.pixels), c.percent, 0.005)
            << c.millimetres.width << " x " << c.millimetres.height;
}

TEST_F(ZoomPanelTest, IdentifiersOfTheGrid) {
    VLDZoomPanel& zoom = palettes->zoomPanel();
    EXPECT_EQ(zoom.identifierActionToolAtRow(3, 1), "ZoomInteractiveActionTool");
    EXPECT_EQ(zoom.identifierActionToolAtRow(-1, 1), "");
    std::int64_t row = 0, column = 0;
    // The position comes back through the pointers; both variables start at 0, so 2 and 1 show
    // that they were written.
    EXPECT_TRUE(zoom.toolControllerHasClass("", "Zoom100ActionTool", &row, &column));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    EXPECT_FALSE(zoom.toolControllerHasClass("VLDOval", "Zoom100ActionTool", &row, &column));
}

} // namespace
