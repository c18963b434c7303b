#pragma once

#include <cstdint>

class GraphicDetailsDrawer;
class GraphicDocument;
class GraphicView;
namespace platform {
class ErrorInfo;
} // namespace platform

// The window controller of a document's drawing window. Sizes are in canvas units at the current zoom.
class GraphicController {
public:
    virtual ~GraphicController() = default;
    virtual GraphicDocument* document() const = 0;
    // The drawing view; null when the window has none.
    virtual GraphicView* graphicView() const = 0;
    // Half the side of a selection handle.
    virtual double graphicHalfHandleWidth() const = 0;
    // How far handles reach beyond a graphic's bounds, for redrawing.
    virtual double graphicHalfHandleBoundsWidth() const = 0;
    // How far from a graphic a click still hits it.
    virtual double graphicHitDistance() const = 0;
    // Null when the window has none.
    virtual GraphicDetailsDrawer* graphicDetailsDrawer() const = 0;
    virtual std::int32_t layersDrawerState() const = 0;
    // Whether the attribute bar above the drawing is shown.
    virtual bool attributesBarVisible() const = 0;
    // Shows the selection's current settings in the attribute bar.
    virtual void syncAttributesBar() {}
    // While this answers true, a command changing many graphics holds attribute notifications back.
    virtual bool attributesHoldOffSync() const = 0;
    // While this answers true, size and position readouts are not re-synced on each change.
    virtual bool sizeHoldOffSync() const = 0;
    // The thinnest line that still shows at the current zoom and screen resolution; 0 while the focus is
    // not on a drawing view (printing, exporting).
    virtual double minLineWidth() const = 0;
    // Whether the window is the main window; other windows draw handles in light colours.
    virtual bool windowIsMain() const = 0;
    // Brackets a compound change: drawers and panels re-sync once, at the outer pop (kHoldOffBoth holds
    // back both attribute and size syncing).
    virtual void pushWithUndoHoldOffSync(std::int64_t) {}
    virtual void popWithUndoHoldOffSync() {}
    // Shows an error met by a graphic during a user action (a drag the graphic refuses) to the user; the
    // model never opens an alert itself.
    virtual void presentGraphicError(const platform::ErrorInfo& error) = 0;
};
