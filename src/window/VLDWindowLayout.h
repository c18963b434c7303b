#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

// The geometry rules of a drawing window: where the scroll view, the clip view and the scrollers go, how
// large the window must be for its drawers, and how auto-scrolling moves the visible part of the drawing.
// Plain functions of rectangles, so the window controller only applies their results.

// Scrollers always shown beside the content, or laid over it and shown only while scrolling.
enum class VLDScrollerStyle : std::int32_t { legacy = 0, overlay = 1 };

// The least content the window keeps beside its drawers.
inline constexpr platform::Size kMinContentSize{110, 310};
// A closed drawer still counts this wide when the window's minimum size is worked out.
inline constexpr double kClosedDrawerWidth = 150;
// The clip view never gets a side below this, however small the window.
inline constexpr double kMinClipSide = 10;
// The scroll view's own tiling may shift the clip view by this much before the controller puts it back.
inline constexpr double kClipDriftTolerance = 0.1;

// The area of the scroll view left for the clip view and the rulers: legacy scrollers take their
// thickness from it, overlay scrollers nothing.
platform::Size contentSizeForScrollView(platform::Size scrollFrame, VLDScrollerStyle style,
                                        double verticalScrollerWidth, double horizontalScrollerHeight);

// The clip view's frame in the scroll view: beside the rulers (vertical ruler width, horizontal ruler
// height) when they are shown, else the whole content; no side below kMinClipSide.
platform::Rect clipFrameForContent(platform::Size content, std::optional<platform::Size> rulers);

// Whether the clip view's frame moved from where the controller put it by more than the tolerance.
bool clipFrameDrifted(const platform::Rect& stored, const platform::Rect& current);

// An open drawer, as the scroll view's frame must leave room for it.
struct VLDOpenDrawerSpace {
    double width;
    bool onLeftEdge;
};

// The scroll view's frame in the window's content (y downward): the content's width less the open
// drawers (details drawer first, then layers drawer), moved right past a drawer on the left, and its
// height less the attribute bar.
platform::Rect scrollViewFrameForContent(platform::Size content, double attributesBarHeight,
                                         const std::vector<VLDOpenDrawerSpace>& openDrawers);

// The window frame (screen coordinates, y upward) that makes room for a drawer of drawerWidth opening
// beside the other drawer (its width when open, none when closed): wide enough for both drawers and the
// least content, at least the least content high, no side shorter than it was, top edge kept. None when
// the window is already large enough.
std::optional<platform::Rect> windowFrameForDrawerOpening(const platform::Rect& windowFrame,
                                                          double drawerWidth,
                                                          std::optional<double> otherDrawerOpenWidth);

// The window's minimum size for the drawers' widths when open (none when closed).
platform::Size minimumWindowSize(std::optional<double> layersDrawerOpenWidth,
                                 std::optional<double> detailsDrawerOpenWidth);

// Auto-scroll position codes: the edge of the visible area the pointer is dragged against, in three
// speeds. Bands 27 to 17 points inside the edge move half a step, 17 to 8 a whole step, the last 8 points
// and beyond two steps.
enum VLDAutoScrollCode : std::int64_t {
    kAutoScrollNone = 0,
    kAutoScrollSlowLeft = 3,
    kAutoScrollSlowUp = 4,
    kAutoScrollSlowDown = 5,
    kAutoScrollSlowRight = 6,
    kAutoScrollLeft = 7,
    kAutoScrollUp = 8,
    kAutoScrollDown = 9,
    kAutoScrollRight = 10,
    kAutoScrollFastLeft = 11,
    kAutoScrollFastUp = 12,
    kAutoScrollFastDown = 13,
    kAutoScrollFastRight = 14,
};

// The clip view's bounds after one auto-scroll step of code by fraction of the visible size, kept from
// passing the drawing view's frame (both in the clip view's coordinates). Another code moves nothing.
// The code of a pointer at point against the edge of shown it is nearest: 27 to 17 points inside the
// edge slow, 17 to 8 plain, the last 8 points and beyond fast; farther inside, none.
std::int64_t autoScrollCode(platform::Point point, const platform::Rect& shown);

platform::Rect autoScrolledBounds(std::int64_t code, double fraction, const platform::Rect& clipBounds,
                                  const platform::Rect& documentFrame);

// The code of a pointer dragging the selection at point (clip view coordinates, like shown, the clip
// view's bounds, and documentFrame, the drawing view's frame): kDragLeavesView outside shown; else the
// zone 27, 17 or 8 points inside shown that the pointer reached, against the first side, of left, right,
// top and bottom, towards which the drawing can still scroll (more than 8 points of it hidden there);
// kAutoScrollNone elsewhere.
inline constexpr std::int64_t kDragLeavesView = 1;
std::int64_t dragEdgeCode(platform::Point point, const platform::Rect& shown,
                          const platform::Rect& documentFrame);

// The frame of a duplicate's window from the frame of the window it was duplicated from (screen
// coordinates, y upward): 25 points right and 25 down, pulled back onto the first screen that holds the
// original's top-left corner so that 15 points remain at its right and top and 30 below; kept on that
// screen when it is too tall for the margins. Off every screen it stays where the step puts it.
platform::Rect duplicateWindowFrame(const platform::Rect& original,
                                    const std::vector<platform::Rect>& screens);
