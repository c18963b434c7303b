#pragma once

#include "model/HoldOffLevels.h"

#include "platform/Geometry.h"

#include <optional>
#include <string_view>
#include <vector>

class CanvasDistributeHooks;
class CanvasRuler;
class TransferDrawing;
class VLDDeferredSyncTarget;
class VLDLayer;
namespace platform {
class GraphicsContext;
class Pasteboard;
} // namespace platform

// What the drawing view asks of its window controller beyond what graphics and layers ask of it. The
// window controller that holds the view implements it beside DocumentWindow.
class CanvasWindow {
public:
    virtual ~CanvasWindow() = default;
    // The hold-off-sync stack (kHoldOffAttributes, kHoldOffSize or kHoldOffBoth).
    virtual void pushWithUndoHoldOffSync(int level) = 0;
    virtual void popWithUndoHoldOffSync() = 0;
    // The ruler: style editing ends with a press; the height of the horizontal ruler.
    virtual void clearRulerStyleEditing() = 0;
    virtual double heightHorizontalRuler() const = 0;
    // Whether the page layout shows rulers and the attribute bar; turning the bar on.
    virtual bool displayRulers() const = 0;
    virtual bool displayAttributesBar() const = 0;
    virtual void turnAttributesBarOn() = 0;
    // Re-reads the attribute bar from the selection while it is shown.
    virtual void syncAttributesBar() = 0;
    // Scrolls the drawing toward a window edge code by a fraction of the visible size.
    virtual void scrollDragForWindowPosition(int code, double fraction) = 0;
    // The zoom keys.
    virtual void iKeyZoomIn() = 0;
    virtual void oKeyZoomOut() = 0;
    // Sets the document's zoom and centre (view coordinates) with undo, and shows them.
    virtual void setZoomPercent(double percent, platform::Point center) = 0;
    // The document's flattening tolerance at the window's zoom.
    virtual double flatnessFromZoom() const = 0;
    // The hold-off stack as the drawing uses it: whether any level is in force, and levels pushed and
    // popped without undo.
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
    // The window edge code of a pointer at pointInWindow for auto-scrolling; 0 when no scroll is due (no
    // drag, or the pointer inside what shows and over no drop target).
    virtual int mousePositionOnWindow(platform::Point pointInWindow, bool dragging) const = 0;
    // The edge zone of a pointer moving the selection: 1 outside the visible part of the drawing, else the
    // auto-scroll code of the zone it is in against a side the drawing can still scroll towards, else 0.
    virtual int moveEdgeCodeForWindowPosition(platform::Point pointInWindow) const {
        return mousePositionOnWindow(pointInWindow, true);
    }
    // The measuring tape's overlay: whether it shows, and redrawing it over rect of the view.
    virtual bool tapeViewOnScreen() const = 0;
    virtual void redrawTapeViewInRect(platform::GraphicsContext& context, const platform::Rect& rect) = 0;
    // The drawing as library graphics arriving in it see it; null where the window offers none, and then
    // transfer settings are not applied.
    virtual TransferDrawing* transferDrawing() { return nullptr; }
    // The edge-spacing sheet; null while the window has none, and then Space Edges is disabled.
    virtual CanvasDistributeHooks* distributePanel() const { return nullptr; }
    // The layers selected in the layers drawer's table while that table has the keyboard, owned by the
    // document; nothing while it has not, or where the window has no drawer.
    virtual std::optional<std::vector<VLDLayer*>> focusedLayersSelection() const;
    // Layers dropped on the drawing go in through the window's layers table, pointed at this drawing;
    // false where the window has no layers table, and the drop then adds them as an inserted drawing's.
    virtual bool pasteDroppedLayers(platform::Pasteboard& /*drag*/) { return false; }
    // A graphic now lies off the view: the window grows the view to take it in. A window whose view
    // keeps its size leaves it.
    virtual void graphicLeftTheView() {}
    // Shows imageName on every visible toolbar item with identifier; a window without such an item is
    // left alone.
    virtual void setVisibleToolbarItemImage(std::string_view /*identifier*/, std::string_view /*imageName*/) {
    }
};
