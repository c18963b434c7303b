#pragma once

#include "platform/Geometry.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;

// The window configuration: a small dictionary of texts describing a drawing's window (frame, zoom and
// centre, drawers, layer-select and cursor modes, outline drawing). A drawing stores it under
// "VLDWindowState"; the application keeps one for new drawings. Every value is a text; booleans are
// "YES" or "NO". Main thread only.

// Drawer states and edges as the window controller reports them; open is kDrawerStateOpen.
inline constexpr std::int32_t kDrawerStateClosed = 0;
inline constexpr std::int64_t kDrawerEdgeLeftSide = 0;
inline constexpr std::int64_t kDrawerEdgeRightSide = 2;

// The application's "NewDrawings" modes.
inline constexpr std::int32_t kNewDrawingsDefault = 0;
inline constexpr std::int32_t kNewDrawingsWide = 1;
inline constexpr std::int32_t kNewDrawingsFullScreen = 2;
inline constexpr std::int32_t kNewDrawingsSecondScreen = 3;
inline constexpr std::int32_t kNewDrawingsThirdScreen = 4;
inline constexpr std::int32_t kNewDrawingsCurrent = 5;
inline constexpr std::int32_t kNewDrawingsRemembered = 6;

// Drawer edge preferences by their stored names "Auto", "Left", "Right". Another number is named "Auto";
// an unknown name is the Auto preference.
std::string nameWithDrawerEdgePreference(std::int32_t preference, bool localize);
std::int32_t drawerEdgePreferenceWithName(std::string_view name, bool localize);

// The mode a stored "NewDrawings" name stands for: "Default", "Wide", "Full Screen", "Second Screen",
// "Third Screen", "Current"; Default for any other name.
std::int32_t newDrawingsModeForName(std::string_view name);

// The screens as the system reports them, in the system's order.
struct WindowConfigScreens {
    // The main screen's visible frame; none without a main screen.
    std::optional<platform::Rect> mainVisibleFrame;
    std::vector<platform::Rect> visibleFrames;
};

// What the new-drawing builders read of the application.
struct NewDrawingEnvironment {
    WindowConfigScreens screens;
    std::int32_t newDrawingsMode = kNewDrawingsDefault;
    // "NewDrawings" of the user-defaults dictionary "PanelStates.Tobrenn"; null when absent.
    platform::PlistValue rememberedNewDrawingsName;
    // The user-defaults dictionary "NewDrawingsCurrent.Tobrenn"; null when absent.
    platform::PlistValue currentConfiguration;
    // The application's current cursor mode.
    std::int32_t cursorMode = 0;
    // The frame of the frontmost open drawing's window, other than the one being opened, when one has its
    // window loaded.
    std::optional<platform::Rect> frontmostWindowFrame;
};

// A new-drawing configuration: frame, centre (300, 300), zoom, the details drawer open on the right when
// detailsState is open, the layers drawer open on the left when layersState is open.
platform::PlistValue windowConfigDictionaryWithFrame(std::int64_t detailsState, std::int64_t layersState,
                                                     const platform::Rect& frame, double zoomPercent,
                                                     std::int32_t cursorMode);
// Fills the screen at index less a 4-point border, or, without such a screen, the main screen less 40 in
// width and 10 in height; the zoom follows the width.
platform::PlistValue screenWindowConfigDictionary(std::size_t index, const WindowConfigScreens& screens,
                                                  std::int32_t cursorMode);
// A 435 by 550 window near the top left, or stepped 50 down and right from the frontmost drawing's.
platform::PlistValue cascadeWindowConfigDictionary(const NewDrawingEnvironment& environment);
// That window's frame alone.
platform::Rect cascadeWindowFrame(const NewDrawingEnvironment& environment);
// The configuration of a new drawing by the application's mode; never empty.
platform::PlistValue newDrawingWindowConfigDictionary(const NewDrawingEnvironment& environment);

// What the window controller reports of the window for the configuration of an existing drawing.
struct WindowConfigWindowState {
    // The window's saved-frame text; none when the window gives none.
    std::optional<std::string> savedFrame;
    // The view's current centre; none when the controller has no document.
    std::optional<platform::Point> screenCenter;
    std::int64_t detailsDrawerState = kDrawerStateClosed;
    std::int64_t detailsDrawerEdge = kDrawerEdgeRightSide;
    std::int64_t layersDrawerState = kDrawerStateClosed;
    std::int64_t layersDrawerEdge = kDrawerEdgeLeftSide;
};

// The configuration of an existing drawing's window now.
platform::PlistValue docWindowConfigurationDictionary(const VLDDocument& document,
                                                      const WindowConfigWindowState& window);

// The accessors the window controller uses.
std::optional<std::string> windowLocationFromConfig(const platform::PlistValue& configuration);
bool layersDrawerOpenInConfig(const platform::PlistValue& configuration);
bool detailsDrawerOpenInConfig(const platform::PlistValue& configuration);

// Applies the document-side keys that are present: outline drawing and width, cursor mode, layer-select
// mode and active-above flag, drawer edge preferences and saved edges. "WindowFrame" goes to window when
// one is given.
void loadDocWindowConfigurationFromDictionary(VLDDocument& document,
                                              const platform::PlistValue& configuration,
                                              platform::Rect* windowFrame = nullptr);
// "ZoomPercent" when above 0 and below 48000; "DocCenter" when neither coordinate is 0.
void setZoomAndCenterFromDict(VLDDocument& document, const platform::PlistValue& configuration);
