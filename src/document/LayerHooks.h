#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class GraphicDocument;
class VLDArchiveStore;
class VLDDeferredSyncTarget;
class VLDGraphic;
class VLDLayer;

// What a layer asks of the document that holds it, of that document's window and of the application.
// The layer holds its document as a plain pointer that the document clears; the document, window and
// application classes implement these, and tests implement them with fakes.

class LayerWindow;

// The document a layer belongs to.
class LayerDocument {
public:
    virtual ~LayerDocument() = default;
    // The same document as its graphics see it.
    virtual GraphicDocument* graphicDocument() const = 0;
    // The layers, the top one first.
    virtual const std::vector<platform::Ref<VLDLayer>>& layers() const = 0;
    // Replaces the layers; the document keeps exactly one of them active.
    virtual void setLayers(std::vector<platform::Ref<VLDLayer>> layers) = 0;
    // Which layers are shown and selectable (the layer-select modes); stored without side effects.
    virtual std::int32_t layerSelect() const = 0;
    virtual void setLayerSelect(std::int32_t mode) = 0;
    // The store graphics resolve shared values from while they are read; null when none.
    virtual VLDArchiveStore* docLoadingArchiveStore() const = 0;
    virtual void setDocLoadingArchiveStore(VLDArchiveStore* store) = 0;
    // Whether the grid pair snaps to the guides layer only.
    virtual bool snappingGuidesLayer() const = 0;
    // Outline drawing of the whole document and the share of the handle size its outlines take.
    virtual bool outlineDrawing() const = 0;
    virtual double outlineLinewidthFraction() const = 0;
    // The page layout's background colour; null when the page has none.
    virtual platform::Ref<const platform::Color> pageBackgroundColor() const = 0;
    // The parts of the document's window a layer reaches; null while the document has no window.
    virtual LayerWindow* layerWindow() const = 0;
};

// The parts of a drawing window that follow a layer's changes.
class LayerWindow {
public:
    virtual ~LayerWindow() = default;
    // Whether the window controller holds syncing off at any level.
    virtual bool anyHoldOffSync() const = 0;
    // The rect aligned to the drawing view's device pixels.
    virtual platform::Rect centerScanRect(const platform::Rect& rect) const = 0;
    // The rulers: whether they are shown, redrawing them, marking them for redrawing, and moving the
    // markers they show for a graphic.
    virtual bool isRulerOn() const = 0;
    virtual void refreshRulers() = 0;
    virtual void invalidateGraphicRulers() = 0;
    virtual void updateMarkersForGraphic(VLDGraphic& graphic) = 0;
};

// What layers ask of the application: its tag generator and its shared panels. The application installs
// it at start-up; until then layers get no tags and tell no panel.
class LayerAppHooks {
public:
    virtual ~LayerAppHooks() = default;
    // A new tag string, unique within the running application, that does not count as a created graphic.
    virtual std::string newLayerTagString() = 0;
    // The scale panel, which re-reads the scales after one changed; null while there is none.
    virtual VLDDeferredSyncTarget* scalePanel() = 0;
    // The graphic inspector, while it is shown, rebuilds its rows of layer and clears its selection.
    virtual void invalidateInspectorLayer(LayerDocument* document, VLDLayer& layer) = 0;
};

// Main thread only; null uninstalls.
void installLayerAppHooks(LayerAppHooks* services);
// Null while none is installed.
LayerAppHooks* layerAppHooks();
