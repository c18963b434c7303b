#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <memory>

// Handle shapes of an interface theme.
inline constexpr std::int32_t kHandleShapeSquare = 8832;
inline constexpr std::int32_t kHandleShapeRound = 8833;

// Colour roles: what each colour of a theme colours. Drawing code asks with these constants.
enum VLDUIColorRole : int {
    kUIColorPalettesBackdrop = 0,
    kUIColorToolButtonBackground = 1,
    kUIColorToolButtonOutline = 2,
    kUIColorWindowPanelBackground = 3,
    kUIColorLayersBackground = 4,
    kUIColorLayers = 5,
    kUIColorGraphicDetailsBackground = 6,
    kUIColorGraphicDetails = 7,
    kUIColorGraphicHandle = 8,
    kUIColorSecondGraphicHandle = 9,
    kUIColorBezierHandle = 10,
    kUIColorControlHandle = 11,
    kUIColorSecondControlHandle = 12,
    kUIColorControlHighlight = 13,
    kUIColorControlLine = 14,
    kUIColorVirtualHandles = 15,
    kUIColorGradientHandle = 16,
    kUIColorBrushHostPath = 17,
    kUIColorWallEndHandles = 18,
    kUIColorConnectorSnapped = 19,
    kUIColorConnectorFree = 20,
    kUIColorTickMarkAdjust = 21,
    kUIColorTickPatternAdjust = 22,
    kUIColorGenericSnap = 23,
    kUIColorSnapOnPath = 24,
    kUIColorSnapIntersection = 25,
    kUIColorSnapGuideReference = 26,
    kUIColorSnapVertex = 27,
    kUIColorSnapGuideline = 28,
    kUIColorSnapBounds = 29,
    kUIColorSnapIntraVertex = 30,
    kUIColorSnapOrient = 31,
    kUIColorSnapDrawing = 32,
    kUIColorLightTextEditBackground = 33,
    kUIColorDarkTextEditBackground = 34,
    kUIColorTextStretch = 35,
    kUIColorTextLink = 36,
    kUIColorTextRotateHandle = 37,
    kUIColorTabMark = 38,
    kUIColorTabBox = 39,
    kUIColorTabDisable = 40,
    kUIColorMathPeakAdjust = 41,
    kUIColorRotateHandle = 42,
    kUIColorGroupIndicator = 43,
    kUIColorCropIndicator = 44,
    kUIColorFrameIndicator = 45,
    kUIColorJoinIndicator = 46,
    kUIColorInteractiveIndicator = 47,
    kUIColorFreeTransform = 48,
    kUIColorPivotTransform = 49,
    kUIColorBlendIndicator = 50,
    kUIColorBindGroupIndicator = 51,
    kUIColorPageBreak = 52,
    kUIColorGuides = 53,
    kUIColorAnnotateHookupLine = 54,
    kUIColorAnnotateTextHighlight = 55,
    kUIColorHandleOutline = 56,
    kUIColorAttributeBar = 57,
    kUIColorAttributeButtons = 58,
    kUIColorFreezeInteractive = 59,
};
inline constexpr int kUIColorRoleCount = 60;

// What the drawing of handles, node rings and marks reads of the interface theme. The application shell
// installs it whenever a theme is installed or applied; the theme itself lives above the model, and its
// colours and sizes come through HandleThemeColorHooks and HandleThemeSizeHooks.
struct VLDHandleTheme {
    std::int32_t handleShape = kHandleShapeRound;
    // Handles get an outline in handleOutlineColor (white when null).
    bool outlineHandles = true;
    platform::Ref<const platform::Color> handleOutlineColor;
};

// The size roles of the frame line and margin of a selected group, and of the lines joining a path's
// control points to their vertices.
inline constexpr int kUISizeRoleGroupBorder = 3;
inline constexpr int kUISizeRoleGroupMargin = 4;
inline constexpr int kUISizeRoleBezierControlLine = 5;

// The installed settings; round outlined handles in black until the shell installs its theme. Any
// thread may read them.
std::shared_ptr<const VLDHandleTheme> handleTheme();
void installHandleTheme(VLDHandleTheme theme);
// The colour of role as HandleThemeColorHooks gives it; black while none is installed or it gives none.
platform::Ref<const platform::Color> handleThemeColor(int role, bool windowIsMain);
// The size factor of role as HandleThemeSizeHooks gives it; 1 while none is installed.
double handleThemeSize(int role);
// The outline colour of handles: the theme's, else white.
platform::Ref<const platform::Color> handleOutlineColor();
