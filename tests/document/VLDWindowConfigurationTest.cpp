/*
 * Builds window configuration dictionaries for new and existing drawings and checks the values
 * stored in them. The new-drawing tests fill a NewDrawingEnvironment with a mode and screen
 * frames, then read frame, zoom and drawers out of the result; modes that cannot be met end on the
 * main screen or in the cascade. The last two tests load a dictionary into a VLDDocument and read
 * its properties back. Frames count y upwards, so a window's top edge is its origin plus its
 * height.
 */
#include "document/VLDWindowConfiguration.h"

#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"

#include "platform/Geometry.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Rect;

namespace {

Rect frameOf(const PlistValue& config) {
    return platform::rectFromString(config["WindowFrame"].stringValue());
}

void expectFrame(const PlistValue& config, Rect expected) {
    const Rect frame = frameOf(config);
    EXPECT_DOUBLE_EQ(frame.origin.x, expected.origin.x);
    EXPECT_DOUBLE_EQ(frame.origin.y, expected.origin.y);
    EXPECT_DOUBLE_EQ(frame.size.width, expected.size.width);
    EXPECT_DOUBLE_EQ(frame.size.height, expected.size.height);
}

// Sets the same 1440 by 852 frame as the main screen and as the sole listed one, so either source
// gives the same numbers. The frontmost window, current configuration and remembered name stay at
// their defaults; a test adds just what its mode needs.
NewDrawingEnvironment singleScreen(std::int32_t mode) {
    NewDrawingEnvironment environment;
    environment.newDrawingsMode = mode;
    environment.screens.mainVisibleFrame = Rect{{0, 0}, {1440, 852}};
    environment.screens.visibleFrames = {Rect{{0, 0}, {1440, 852}}};
    return environment;
}

} // namespace

// The frame leaves 260 free to the right (1440 - 40 - 1140) and 15 above (852 - 85 - 752). Just
// the drawer that opens has an edge stored; the closed one's key reads as null.
TEST(VLDWindowConfiguration, WideModeOpensTheDetailsDrawerAtZoom180) {
    const PlistValue config = newDrawingWindowConfigDictionary(singleScreen(kNewDrawingsWide));
    expectFrame(config, Rect{{40, 85}, {1140, 752}});
    EXPECT_EQ(config["ZoomPercent"].stringValue(), "180.000000");
    EXPECT_EQ(config["DocCenter"].stringValue(), "{300, 300}");
    EXPECT_TRUE(detailsDrawerOpenInConfig(config));
    EXPECT_EQ(config["GraphicDetailsEdge"].stringValue(), "2");
    EXPECT_FALSE(layersDrawerOpenInConfig(config));
    EXPECT_TRUE(config["LayerDrawerEdge"].isNull());
    EXPECT_EQ(config["LayerSelect"].stringValue(), "Active Only");
    EXPECT_EQ(config["DrawersOnMainView"].stringValue(), "YES");
    EXPECT_TRUE(config["OutlineDrawing"].isNull());
}

// The widths sit on both sides of the steps: 899 gives 175 and 950 gives 250, while 1200 (from
// 1208) still gives 250 and 1201 gives 350, so the upper limit belongs to the middle step.
TEST(VLDWindowConfiguration, ScreenBuilderZoomFollowsTheWindowWidth) {
    struct Case {
        double screenWidth;
        double zoom;
    };
    // Inset by 8: widths 899, 950, 1201.
    for (const Case c : {Case{907, 175}, Case{958, 250}, Case{1208, 250}, Case{1209, 350}}) {
        WindowConfigScreens screens;
        screens.visibleFrames = {Rect{{0, 0}, {c.screenWidth, 800}}};
        const PlistValue config = screenWindowConfigDictionary(0, screens, 0);
        EXPECT_DOUBLE_EQ(platform::stringDoubleValue(config["ZoomPercent"].stringValue()), c.zoom)
            << c.screenWidth;
        EXPECT_FALSE(detailsDrawerOpenInConfig(config));
        EXPECT_FALSE(layersDrawerOpenInConfig(config));
    }
}

// The two listed screens lose 4 on each side: the second, 1000 by 700 at x 1440, gives x 1440 + 4
// and a size of 992 by 692.
TEST(VLDWindowConfiguration, ScreenModesInsetTheirScreenOrFallBackToTheMainOne) {
    NewDrawingEnvironment environment = singleScreen(kNewDrawingsFullScreen);
    environment.screens.visibleFrames = {Rect{{0, 0}, {1440, 852}}, Rect{{1440, 0}, {1000, 700}}};
    expectFrame(newDrawingWindowConfigDictionary(environment), Rect{{4, 4}, {1432, 844}});
    environment.newDrawingsMode = kNewDrawingsSecondScreen;
    expectFrame(newDrawingWindowConfigDictionary(environment), Rect{{1444, 4}, {992, 692}});
    // No third screen: the main screen less 40 in width and 10 in height, 10 right and 5 up.
    environment.newDrawingsMode = kNewDrawingsThirdScreen;
    expectFrame(newDrawingWindowConfigDictionary(environment), Rect{{10, 5}, {1400, 842}});
}

TEST(VLDWindowConfiguration, CascadeStepsFromTheFrontmostWindowAndStaysOnScreen) {
    NewDrawingEnvironment environment = singleScreen(kNewDrawingsDefault);
    expectFrame(newDrawingWindowConfigDictionary(environment), Rect{{108, 288}, {435, 550}});
    EXPECT_EQ(newDrawingWindowConfigDictionary(environment)["ZoomPercent"].stringValue(), "100.000000");

    environment.frontmostWindowFrame = Rect{{200, 100}, {600, 700}};
    // The step is taken from the top left corner, not the origin: (200, 800) moves 50 right and 50
    // down to (250, 750), and 750 - 550 gives y 200.
    expectFrame(cascadeWindowConfigDictionary(environment), Rect{{250, 200}, {435, 550}});
    // Too low and too far right: moved up 100 and left 100.
    environment.frontmostWindowFrame = Rect{{1000, 0}, {400, 560}};
    // Stepping alone gives x 1050 and y 560 - 50 - 550 = -40; the right edge would be at 1485,
    // past 1440, so both corrections apply.
    expectFrame(cascadeWindowConfigDictionary(environment), Rect{{950, 60}, {435, 550}});
}

TEST(VLDWindowConfiguration, StoredAndRememberedModesFallBackToTheCascade) {
    const Rect cascade{{108, 288}, {435, 550}};
    // "Current" without a stored dictionary, and with an empty one.
    NewDrawingEnvironment environment = singleScreen(kNewDrawingsCurrent);
    expectFrame(newDrawingWindowConfigDictionary(environment), cascade);
    environment.currentConfiguration = PlistValue::dictionary();
    expectFrame(newDrawingWindowConfigDictionary(environment), cascade);
    environment.currentConfiguration.set("WindowFrame", PlistValue::string("{{1, 2}, {3, 4}}"));
    // A stored frame is used as it stands: even a 3 by 4 window is neither enlarged nor moved.
    expectFrame(newDrawingWindowConfigDictionary(environment), Rect{{1, 2}, {3, 4}});

    // The remembered mode goes by its name; without one, the cascade.
    environment = singleScreen(kNewDrawingsRemembered);
    expectFrame(newDrawingWindowConfigDictionary(environment), cascade);
    environment.rememberedNewDrawingsName = PlistValue::string("Wide");
    expectFrame(newDrawingWindowConfigDictionary(environment), Rect{{40, 85}, {1140, 752}});
    // An unknown mode number.
    environment = singleScreen(42);
    expectFrame(newDrawingWindowConfigDictionary(environment), cascade);
}

TEST(VLDWindowConfiguration, ExistingDrawingRoundTripsItsDocumentSettings) {
    const platform::Ref<VLDDocument> source = platform::make<VLDDocument>();
    source->setLayerSelect(kLayerSelectShowAllBelow);
    source->setLayerShowActiveAbove(true);
    source->setCursorMode(kCursorModeRulerEdge);
    source->setOutlineDrawing(true);
    source->setOutlineLinewidthFraction(1.2);
    source->setLayersDrawerEdgePreference(kDrawerEdgeRight);
    source->setGDetailsDrawerEdgePreference(kDrawerEdgeLeft);
    WindowConfigWindowState window;
    window.savedFrame = "10 20 300 400";
    window.screenCenter = platform::Point{50, 60};
    window.layersDrawerState = kDrawerStateOpen;
    window.layersDrawerEdge = kDrawerEdgeRightSide;
    const PlistValue config = docWindowConfigurationDictionary(*source, window);
    EXPECT_EQ(config["OutlineLinewidthFraction"].stringValue(), "1.2");
    EXPECT_EQ(windowLocationFromConfig(config), "10 20 300 400");
    EXPECT_EQ(config["LayerSelect"].stringValue(), "Show All Below");
    EXPECT_EQ(config["CursorMode"].stringValue(), "Ruler Edge");
    // The details drawer's state was not set on the window, so it is written as closed and, like a
    // closed drawer in a new drawing, without an edge.
    EXPECT_EQ(config["GraphicDetailsOpen"].stringValue(), "NO");
    EXPECT_TRUE(config["GraphicDetailsEdge"].isNull());

    const platform::Ref<VLDDocument> target = platform::make<VLDDocument>();
    // The -1 values are markers: a dictionary without a frame leaves this one untouched, so a
    // caller must have set it beforehand.
    Rect frame{{-1, -1}, {-1, -1}};
    loadDocWindowConfigurationFromDictionary(*target, config, &frame);
    EXPECT_EQ(frame.origin.x, -1); // no "WindowFrame" in an existing drawing's configuration
    EXPECT_EQ(target->layerSelect(), kLayerSelectShowAllBelow);
    EXPECT_TRUE(target->layerShowActiveAbove());
    EXPECT_EQ(target->cursorMode(), kCursorModeRulerEdge);
    EXPECT_TRUE(target->outlineDrawing());
    EXPECT_DOUBLE_EQ(target->outlineLinewidthFraction(), 1.2);
    EXPECT_EQ(target->layersDrawerEdgePreference(), kDrawerEdgeRight);
    EXPECT_EQ(target->gDetailsDrawerEdgePreference(), kDrawerEdgeLeft);
    EXPECT_EQ(target->layerDrawerEdge(), 2u);

    // A fraction within 0.1 of 1 is not written; unknown names read as the fallbacks.
    source->setOutlineLinewidthFraction(1.05);
    PlistValue near = docWindowConfigurationDictionary(*source, window);
    EXPECT_TRUE(near["OutlineLinewidthFraction"].isNull());
    // The target still holds Ruler Edge and Right from the first load, so the fallbacks show that
    // an unknown name overwrites the setting instead of leaving it.
    near.set("CursorMode", PlistValue::string("Sideways"));
    near.set("LayersDrawerEdgePreference", PlistValue::string("Up"));
    loadDocWindowConfigurationFromDictionary(*target, near);
    EXPECT_EQ(target->cursorMode(), kCursorModeNothing);
    EXPECT_EQ(target->layersDrawerEdgePreference(), kDrawerEdgeAuto);
}

TEST(VLDWindowConfiguration, ZoomAndCentreOutsideTheirRangesAreIgnored) {
    struct Case {
        const char* zoom;
        const char* center;
        double expectedZoom;
        platform::Point expectedCenter;
    };
    // Zoom and centre are judged apart: -5 is refused while the centre beside it is taken. Zoom
    // must lie above 0 and below 48000, both ends excluded; a centre with either coordinate 0 is
    // refused whole, yet negative ones pass, as {-3, 7} does.
    const Case cases[] = {
        {"0.000000", "{0, 40}", 100, {0, 0}},
        {"48000.000000", "{40, 0}", 100, {0, 0}},
        {"-5", "{40, 50}", 100, {40, 50}},
        {"47999.5", "{-3, 7}", 47999.5, {-3, 7}},
    };
    for (const Case& c : cases) {
        // Each case gets a new document, so that 100 and {0, 0} are its starting values and not
        // left over from the case before.
        const platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
        PlistValue config = PlistValue::dictionary();
        config.set("ZoomPercent", PlistValue::string(c.zoom));
        config.set("DocCenter", PlistValue::string(c.center));
        setZoomAndCenterFromDict(*document, config);
        EXPECT_DOUBLE_EQ(document->zoomPercent(), c.expectedZoom) << c.zoom;
        EXPECT_DOUBLE_EQ(document->zoomCenter().x, c.expectedCenter.x) << c.center;
        EXPECT_DOUBLE_EQ(document->zoomCenter().y, c.expectedCenter.y) << c.center;
    }
}
