/*
 * Turns a drawing's window state into a dictionary of texts and back. For a new drawing,
 * newDrawingWindowConfigDictionary picks a mode and ends in windowConfigDictionaryWithFrame,
 * unless it hands on the stored current configuration; for an existing one,
 * docWindowConfigurationDictionary reads the document and the window state. On the way back,
 * loadDocWindowConfigurationFromDictionary and setZoomAndCenterFromDict push the texts they find
 * into the document's setters. The functions keep no state between calls, and names are written
 * and read untranslated, so both directions must agree on keys and spellings.
 */
#include "document/VLDWindowConfiguration.h"

#include "attributes/VLDAttributePlists.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"

#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDNumberStrings.h"

#include <cmath>
#include <cstdio>

using platform::PlistValue;
using platform::Point;
using platform::Rect;

namespace {

constexpr VLDCodeName kDrawerEdgePreferenceNames[] = {
    {kDrawerEdgeAuto, "Auto"},
    {kDrawerEdgeLeft, "Left"},
    {kDrawerEdgeRight, "Right"},
};
constexpr VLDCodeNameTable kDrawerEdgePreferenceTable(kDrawerEdgePreferenceNames, kDrawerEdgeAuto);

constexpr VLDCodeName kNewDrawingsNames[] = {
    {kNewDrawingsDefault, "Default"},          {kNewDrawingsWide, "Wide"},
    {kNewDrawingsFullScreen, "Full Screen"},   {kNewDrawingsSecondScreen, "Second Screen"},
    {kNewDrawingsThirdScreen, "Third Screen"}, {kNewDrawingsCurrent, "Current"},
};
// kNewDrawingsRemembered has no row, so a remembered name cannot lead back to the remembered mode.
constexpr VLDCodeNameTable kNewDrawingsTable(kNewDrawingsNames, kNewDrawingsDefault);

constexpr double kCascadeWidth = 435;
// cascadeWindowFrame also subtracts this height to get from a top edge to an origin, so a change
// here moves the window as well as resizing it.
constexpr double kCascadeHeight = 550;
constexpr double kZoomLimit = 48000;

PlistValue text(std::string_view value) {
    return PlistValue::string(value);
}

// The match is exact: "yes" or "1" counts as no.
bool isYes(const PlistValue& configuration, std::string_view key) {
    return configuration[key].stringValue() == "YES";
}

// Zoom for a window of that width: small screens get less magnification.
double zoomForScreenWidth(double width) {
    // Both bounds are strict, so widths of exactly 900 and 1200 get 250.
    if (width < 900)
        return 175;
    if (width > 1200)
        return 350;
    return 250;
}

} // namespace

std::string nameWithDrawerEdgePreference(std::int32_t preference, bool localize) {
    if (std::optional<std::string> name = kDrawerEdgePreferenceTable.name(preference, localize))
        return *name;
    // The dereference relies on the Auto row being in the table; without it this would read an
    // empty optional.
    return *kDrawerEdgePreferenceTable.name(kDrawerEdgeAuto, localize);
}

std::int32_t drawerEdgePreferenceWithName(std::string_view name, bool localize) {
    // localize must be the same as when the name was written. The configuration code passes false
    // both ways, so a stored name reads back under another language.
    return static_cast<std::int32_t>(kDrawerEdgePreferenceTable.fromString(name, localize));
}

std::int32_t newDrawingsModeForName(std::string_view name) {
    return static_cast<std::int32_t>(kNewDrawingsTable.fromString(name, false));
}

PlistValue windowConfigDictionaryWithFrame(std::int64_t detailsState, std::int64_t layersState,
                                           const Rect& frame, double zoomPercent, std::int32_t cursorMode) {
    // The precision applies to the frame and centre texts; the zoom goes through sixDecimalString
    // and does not depend on it.
    const std::int32_t digits = numberStringPrecision();
    PlistValue config = PlistValue::dictionary();
    config.set("WindowFrame", text(rectStringWithPrecision(digits, frame)));
    config.set("DocCenter", text(pointStringWithPrecision(digits, Point{300, 300})));
    config.set("ZoomPercent", text(sixDecimalString(zoomPercent)));
    const bool detailsOpen = detailsState == kDrawerStateOpen;
    config.set("GraphicDetailsOpen", yesNoPropertyValue(detailsOpen));
    // The edge is written for an open drawer alone. When the key is absent, the loader leaves the
    // document's saved edge as it was. The text "2" is kDrawerEdgeRightSide and the "0" below is
    // kDrawerEdgeLeftSide; they must follow those constants.
    if (detailsOpen)
        config.set("GraphicDetailsEdge", text("2"));
    const bool layersOpen = layersState == kDrawerStateOpen;
    config.set("LayerOpen", yesNoPropertyValue(layersOpen));
    if (layersOpen)
        config.set("LayerDrawerEdge", text("0"));
    // The dereference needs active-only to have a name, which a fixed mode can promise; a
    // document's own mode goes through value_or instead.
    config.set("LayerSelect", text(*nameForLayerSelect(kLayerSelectActiveOnly, false)));
    config.set("LayerActiveAbove", yesNoPropertyValue(false));
    config.set("CursorMode", text(VLDDocument::nameFromCursorMode(cursorMode, false)));
    config.set("DrawersOnMainView", yesNoPropertyValue(true));
    return config;
}

PlistValue screenWindowConfigDictionary(std::size_t index, const WindowConfigScreens& screens,
                                        std::int32_t cursorMode) {
    Rect frame;
    // With a single screen attached, Second Screen arrives as index 1, which is not below the size
    // 1, so the window goes to the main screen.
    if (index < screens.visibleFrames.size()) {
        const Rect& v = screens.visibleFrames[index];
        // Taking 8 off the size after moving the origin by 4 leaves the border on all four sides:
        // a 1440 by 900 frame at (0, 0) becomes 1432 by 892 at (4, 4).
        frame = Rect{{v.origin.x + 4, v.origin.y + 4}, {v.size.width - 8, v.size.height - 8}};
    } else {
        const Rect v = screens.mainVisibleFrame.value_or(Rect{});
        frame = Rect{{v.origin.x + 10, v.origin.y + 5}, {v.size.width - 40, v.size.height - 10}};
    }
    // The zoom goes by the window's width after the margins, not the screen's: a screen 1205 wide
    // gives a window of 1197 and so 250, not 350.
    return windowConfigDictionaryWithFrame(kDrawerStateClosed, kDrawerStateClosed, frame,
                                           zoomForScreenWidth(frame.size.width), cursorMode);
}

PlistValue cascadeWindowConfigDictionary(const NewDrawingEnvironment& environment) {
    return windowConfigDictionaryWithFrame(kDrawerStateClosed, kDrawerStateClosed, cascadeWindowFrame(environment),
                                           100, environment.cursorMode);
}

Rect cascadeWindowFrame(const NewDrawingEnvironment& environment) {
    const Rect v = environment.screens.mainVisibleFrame.value_or(Rect{});
    // The origin is the lower left corner, with y growing upward. A main frame 900 high gives y =
    // 336, which puts the top edge at 336 + 550 = 886.
    Rect frame{{108, v.size.height - 564}, {kCascadeWidth, kCascadeHeight}};
    if (const std::optional<Rect>& front = environment.frontmostWindowFrame) {
        frame.origin.x = front->origin.x + 50;
        // The step down is measured between top edges, whatever the front window's height. A front
        // window at (200, 300) and 550 high has its top at 850, so the new top is 800 and the
        // origin (250, 250).
        frame.origin.y = front->origin.y + front->size.height - 50 - kCascadeHeight;
        // A window that would sink below the visible frame goes up instead, ending 50 above the
        // front one's top. With the frame's bottom at 0 and a front window at y = 20, 550 high, y
        // comes to -30 and then 70. This is a single shift, not a clamp.
        if (frame.origin.y < v.origin.y)
            frame.origin.y += 100;
        // The same turn at the right edge: in a frame from 0 to 1440, a front window at x = 1000
        // gives 1050, whose right side is 1485, so x becomes 950.
        if (frame.origin.x + kCascadeWidth > v.origin.x + v.size.width)
            frame.origin.x -= 100;
    }
    return frame;
}

PlistValue newDrawingWindowConfigDictionary(const NewDrawingEnvironment& environment) {
    std::int32_t mode = environment.newDrawingsMode;
    // The remembered mode is resolved before the switch, which has no case for it; with nothing
    // remembered it becomes the default.
    if (mode == kNewDrawingsRemembered) {
        const PlistValue& remembered = environment.rememberedNewDrawingsName;
        mode = remembered.isNull() ? kNewDrawingsDefault : newDrawingsModeForName(remembered.stringValue());
    }
    // This stays unfilled for the default mode, an unknown number, and the current mode without a
    // stored dictionary; the check after the switch then supplies the cascade window.
    PlistValue config;
    switch (mode) {
    case kNewDrawingsWide: {
        const Rect v = environment.screens.mainVisibleFrame.value_or(Rect{});
        // A main frame of 1440 by 900 gives a window of 1140 by 800.
        config = windowConfigDictionaryWithFrame(kDrawerStateOpen, kDrawerStateClosed,
                                                 Rect{{40, 85}, {v.size.width - 300, v.size.height - 100}},
                                                 180, environment.cursorMode);
        break;
    }
    case kNewDrawingsFullScreen:
    case kNewDrawingsSecondScreen:
    case kNewDrawingsThirdScreen:
        // The subtraction turns modes 2, 3 and 4 into screen indexes 0, 1 and 2, so the three
        // constants must stay consecutive and in this order.
        config = screenWindowConfigDictionary(static_cast<std::size_t>(mode - kNewDrawingsFullScreen),
                                              environment.screens, environment.cursorMode);
        break;
    case kNewDrawingsCurrent:
        if (environment.currentConfiguration.isDictionary())
            config = environment.currentConfiguration;
        break;
    default:
        break;
    }
    // An empty stored dictionary also ends here, which is how the result keeps its promise of not
    // being empty.
    if (!config.isDictionary() || config.count() == 0)
        config = cascadeWindowConfigDictionary(environment);
    return config;
}

PlistValue docWindowConfigurationDictionary(const VLDDocument& document,
                                            const WindowConfigWindowState& window) {
    const std::int32_t digits = numberStringPrecision();
    PlistValue config = PlistValue::dictionary();
    const double fraction = document.outlineLinewidthFraction();
    // A fraction within 0.1 of 1 is left out: 1.05 is not written, 1.25 is. Loading such a
    // configuration does not touch the document's fraction.
    if (std::fabs(fraction - 1.0) > 0.1)
        config.set("OutlineLinewidthFraction", text(decimalStringWithPrecision(digits, fraction)));
    if (!document.fileURL().empty())
        config.set("DocumentFileName", text(document.fileURL()));
    // The saved frame has its own key, apart from the "WindowFrame" of new drawings. The loader
    // below does not read it; windowLocationFromConfig hands it back.
    if (window.savedFrame)
        config.set("WindowLocation", text(*window.savedFrame));
    // Centre and zoom are written together or not at all.
    if (window.screenCenter) {
        config.set("DocCenter", text(pointStringWithPrecision(digits, *window.screenCenter)));
        config.set("ZoomPercent", text(sixDecimalString(document.zoomPercent())));
    }
    const bool detailsOpen = window.detailsDrawerState == kDrawerStateOpen;
    config.set("GraphicDetailsOpen", yesNoPropertyValue(detailsOpen));
    if (detailsOpen)
        config.set("GraphicDetailsEdge", text(std::to_string(window.detailsDrawerEdge)));
    const bool layersOpen = window.layersDrawerState == kDrawerStateOpen;
    config.set("LayerOpen", yesNoPropertyValue(layersOpen));
    if (layersOpen)
        config.set("LayerDrawerEdge", text(std::to_string(window.layersDrawerEdge)));
    config.set("LayerSelect", text(nameForLayerSelect(document.layerSelect(), false).value_or("")));
    config.set("LayerActiveAbove", yesNoPropertyValue(document.layerShowActiveAbove()));
    config.set("CursorMode", text(VLDDocument::nameFromCursorMode(document.cursorMode(), false)));
    config.set("OutlineDrawing", yesNoPropertyValue(document.outlineDrawing()));
    config.set("LayersDrawerEdgePreference",
               text(nameWithDrawerEdgePreference(document.layersDrawerEdgePreference(), false)));
    config.set("GDetailsLayersDrawerEdgePreference",
               text(nameWithDrawerEdgePreference(document.gDetailsDrawerEdgePreference(), false)));
    config.set("DrawersOnMainView", yesNoPropertyValue(true));
    return config;
}

std::optional<std::string> windowLocationFromConfig(const PlistValue& configuration) {
    // The text is copied out, so the result may outlive the configuration.
    if (const std::string* location = configuration["WindowLocation"].asString())
        return *location;
    return std::nullopt;
}

bool layersDrawerOpenInConfig(const PlistValue& configuration) {
    return isYes(configuration, "LayerOpen");
}

bool detailsDrawerOpenInConfig(const PlistValue& configuration) {
    return isYes(configuration, "GraphicDetailsOpen");
}

void loadDocWindowConfigurationFromDictionary(VLDDocument& document, const PlistValue& configuration,
                                              Rect* windowFrame) {
    // Anything but a dictionary leaves the document and windowFrame untouched.
    const platform::PlistDictionary* entries = configuration.asDictionary();
    if (entries == nullptr)
        return;
    // Null stands for a missing key and for a value that is not a text, so both are skipped below.
    // The pointer leads into configuration and is valid as long as that is unchanged.
    auto present = [&](std::string_view key) -> const std::string* {
        const PlistValue* value = entries->find(key);
        return value != nullptr ? value->asString() : nullptr;
    };
    if (const std::string* frame = present("WindowFrame"); frame != nullptr && windowFrame != nullptr)
        *windowFrame = platform::rectFromString(*frame);
    // A text other than "YES" switches the flag off; a missing key keeps its present state.
    if (const std::string* outline = present("OutlineDrawing"))
        document.setOutlineDrawing(*outline == "YES");
    if (const std::string* cursor = present("CursorMode"))
        document.setCursorMode(VLDDocument::cursorModeFromName(*cursor, false));
    if (const std::string* above = present("LayerActiveAbove"))
        document.setLayerShowActiveAbove(*above == "YES");
    if (const std::string* select = present("LayerSelect"))
        document.setLayerSelect(layerSelectForName(*select, false));
    if (const std::string* edge = present("LayersDrawerEdgePreference"))
        document.setLayersDrawerEdgePreference(drawerEdgePreferenceWithName(*edge, false));
    if (const std::string* edge = present("GDetailsLayersDrawerEdgePreference"))
        document.setGDetailsDrawerEdgePreference(drawerEdgePreferenceWithName(*edge, false));
    if (const std::string* fraction = present("OutlineLinewidthFraction"))
        document.setOutlineLinewidthFraction(platform::stringDoubleValue(*fraction));
    // The number is taken as stored, so the "2" written for a right-hand drawer arrives as 2.
    if (const std::string* edge = present("GraphicDetailsEdge"))
        document.setGraphicDetailsDrawerEdge(static_cast<std::uint64_t>(platform::stringIntegerValue(*edge)));
    if (const std::string* edge = present("LayerDrawerEdge"))
        document.setLayerDrawerEdge(static_cast<std::uint64_t>(platform::stringIntegerValue(*edge)));
}

void setZoomAndCenterFromDict(VLDDocument& document, const PlistValue& configuration) {
    if (const std::string* zoom = configuration["ZoomPercent"].asString()) {
        const double value = platform::stringDoubleValue(*zoom);
        // Both comparisons are false for a value that is not a number, so that is refused too and
        // the stored zoom stays.
        if (value > 0 && value < kZoomLimit)
            document.setStoredZoomPercent(value);
    }
    if (const std::string* centerText = configuration["DocCenter"].asString()) {
        const Point point = platform::pointFromString(*centerText);
        // One zero coordinate is enough to refuse the point: (0, 300) leaves the present centre.
        if (point.x != 0 && point.y != 0)
            document.setZoomCenter(point);
    }
}
