#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>

class VLDGraphic;
namespace platform {
class UndoManager;
}

// What a graphic asks of the document, window controller, drawing view and layer that show it. The
// graphic holds each as a plain pointer that its owner clears; the document, canvas and layer classes
// implement these, and tests implement them with fakes, so the graphic model depends on none of them.

class GraphicController;
class GraphicView;

// The document a graphic belongs to.
class GraphicDocument {
public:
    virtual ~GraphicDocument() = default;
    // The undo manager every change of the model registers its inverse with; null when there is none.
    virtual platform::UndoManager* undoManager() const = 0;
    // The document's window controller; null while the document has no window.
    virtual GraphicController* graphicController() const = 0;
    // How many layers the document holds.
    virtual std::size_t layerCount() const = 0;
};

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
};

// The drawing view (y grows downward).
class GraphicView {
public:
    virtual ~GraphicView() = default;
    virtual void setNeedsDisplayInRect(const platform::Rect& rect) = 0;
    // Marks what the graphic covers on screen, and what hangs on it, for redrawing.
    virtual void invalidateGraphic(VLDGraphic& graphic) = 0;
    // The view's lists of graphics on screen are out of date; they are rebuilt on next use.
    virtual void queueUpdateOnScreenGraphics() = 0;
    // Whether a node selected for node editing belongs to the graphic with this tag.
    virtual bool hasSelectedNodeOfGraphicTag(std::uint32_t graphicTag) const = 0;
};

// The layer that holds a graphic.
class GraphicLayer {
public:
    virtual ~GraphicLayer() = default;
    virtual bool layerLock() const = 0;
    virtual bool verticesLayerCloak() const = 0;
    virtual bool guidelinesLayerCloakIsOn() const = 0;
    // A canvas length in the units of the layer's drawing scale.
    virtual double docLengthFromNativeLength(double length) const = 0;
    // A canvas coordinate measured from the scale's origin along its axis directions.
    virtual double xNativePositionFromXScreenPosition(double x) const = 0;
    virtual double yNativePositionFromYScreenPosition(double y) const = 0;
};
