#pragma once

#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

class VLDColorModification;
class VLDDeferredSyncTarget;
class VLDDocumentView;
class VLDGraphic;
namespace platform {
class GraphicsContext;
}

// What the drawing view asks of its window controller, of the grid pair and of the tools and panels
// above it. The window, tool and application classes implement these; tests implement them with fakes,
// so the canvas depends on none of them.

// Hold-off levels of the window controller: nothing held, attribute syncing, size syncing, both.
inline constexpr int kHoldOffNothing = 0;
inline constexpr int kHoldOffAttributes = 1;
inline constexpr int kHoldOffSize = 2;
inline constexpr int kHoldOffAll = 3;

// The rulers of a drawing window, which mark the extent of the selection.
class CanvasRuler {
public:
    virtual ~CanvasRuler() = default;
    virtual void loadMarkersForGraphic(VLDGraphic& graphic) = 0;
    virtual void clearMarkersForGraphic(VLDGraphic& graphic) = 0;
    virtual void clearMarkersForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) = 0;
    virtual void updateMarkersForGraphic(VLDGraphic& graphic) = 0;
    virtual void updateMarkersForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) = 0;
    // The window changed size: the rulers lay themselves out again.
    virtual void hostWindowDidResize() = 0;
};

// The window controller of the view's window. The controller the view is bound to with setController
// implements it; a controller that does not leaves the view without rulers, hold-offs and scrolling.
class CanvasWindow {
public:
    virtual ~CanvasWindow() = default;
    // The hold-off stack: the top level is in force.
    virtual bool anyHoldOffSync() const = 0;
    virtual void pushHoldOffSync(int level) = 0;
    virtual void popHoldOffSync() = 0;
    virtual void clearHoldOffSync() = 0;
    // Null while the window shows no rulers.
    virtual CanvasRuler* graphicRuler() const = 0;
    // The layers drawer, which re-reads the layers on the request "refreshLayersDrawer"; null when none.
    virtual VLDDeferredSyncTarget* layersDrawer() const = 0;
    // Marks the scroll view and its scrollers for redrawing.
    virtual void setScrollViewNeedsDisplay() = 0;
    // Auto-scrolling: the window-position code of a drag event (0 when no scroll is due) and the
    // scroll for a code by a fraction of the visible size.
    virtual std::int64_t mousePositionOnWindow(platform::Point pointInWindow, bool dragging) const = 0;
    virtual void scrollDragForWindowPosition(std::int64_t code, double moveFraction) = 0;
    // The measuring tape's overlay: whether it shows, and redrawing it over rect of the view.
    virtual bool tapeViewOnScreen() const = 0;
    virtual void redrawTapeViewInRect(platform::GraphicsContext& context, const platform::Rect& rect) = 0;
};

// The grid pair as the view draws it. The document's grid pair implements it beside its snapping.
class CanvasGridPair {
public:
    virtual ~CanvasGridPair() = default;
    // Whether the major or the minor grid is shown.
    virtual bool showsGrid() const = 0;
    virtual bool gridAboveGraphics() const = 0;
    virtual platform::Size majorGridSpacing() const = 0;
    virtual void setGridOrigin(platform::Point origin) = 0;
    virtual void drawGridPairInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                    bool printing) = 0;
};

// The snap indicators the view shows while snapping, made by the snap tools.
enum class CanvasSnapKind { drawing, vertex, horizontalGuide, verticalGuide, orientGuide, list };

class CanvasSnapIndicator : public platform::Object {
public:
    virtual bool showSnap() const = 0;
    virtual void drawSnap(platform::GraphicsContext& context) = 0;
    // snapSnap(false) hides the indicator.
    virtual void snapSnap(bool snap) = 0;
};

// A running tool's outline drawn over the drawing: the knife, the vertex insert picker, the rotator.
class CanvasToolOverlay : public platform::Object {
public:
    virtual void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                              const VLDColorModification& colorModification) = 0;
};

// Main tool palette values the drawing reads.
inline constexpr std::int32_t kToolRotate = 2;
inline constexpr std::int32_t kToolNodeEdit = 6;

// What the view asks of the application's tools, panels and theme. The application installs it at
// start-up; until then the select tool is current, no zoom drag runs, the theme's sizes are 1, no font
// is shown and no snap indicator can be made.
class CanvasServices {
public:
    virtual ~CanvasServices() = default;
    // The main tool palette's current action tool.
    virtual std::int32_t toolPalletTool() const = 0;
    // Whether the zoom tool is dragging a zoom rubber band.
    virtual bool zoomDrag() const = 0;
    // The interface theme's size factor at index.
    virtual double uiSize(int index) const = 0;
    // The font for new text; null when there is none.
    virtual platform::Ref<const platform::Font> fontForNew() const = 0;
    // The font panel shows font as the selection's; while it is visible its accessory re-reads graphics.
    virtual void showSelectionFont(const platform::Ref<const platform::Font>& font,
                                   const std::vector<platform::Ref<VLDGraphic>>& graphics) = 0;
    // A new snap indicator of the kind for the view; null when none can be made.
    virtual platform::Ref<CanvasSnapIndicator> makeSnapIndicator(CanvasSnapKind kind,
                                                                 VLDDocumentView& view) = 0;
};

// Main thread only; null uninstalls.
void installCanvasServices(CanvasServices* services);
// Null while none is installed.
CanvasServices* canvasServices();
