#pragma once

#include "canvas/CanvasDistributeHooks.h"
#include "canvas/CanvasRuler.h"
#include "canvas/CanvasWindow.h"
#include "window/VLDWindowTransferDrawing.h"

#include <functional>
#include <memory>

class VLDDocumentWindowController;

// What the drawing view asks of its window, answered by the window controller that holds it. Kept apart
// from the controller, whose own members of these names take other arguments.
class VLDCanvasWindowBridge : public CanvasWindow {
public:
    explicit VLDCanvasWindowBridge(VLDDocumentWindowController& controller)
        : controller(controller), transfer(controller) {}

    void pushWithUndoHoldOffSync(int level) override;
    void popWithUndoHoldOffSync() override;
    void clearRulerStyleEditing() override;
    double heightHorizontalRuler() const override;
    bool displayRulers() const override;
    bool displayAttributesBar() const override;
    void turnAttributesBarOn() override;
    void syncAttributesBar() override;
    void scrollDragForWindowPosition(int code, double fraction) override;
    void iKeyZoomIn() override;
    void oKeyZoomOut() override;
    void setZoomPercent(double percent, platform::Point center) override;
    double flatnessFromZoom() const override;
    bool anyHoldOffSync() const override;
    void pushHoldOffSync(int level) override;
    void popHoldOffSync() override;
    void clearHoldOffSync() override;
    CanvasRuler* graphicRuler() const override;
    VLDDeferredSyncTarget* layersDrawer() const override;
    void setScrollViewNeedsDisplay() override;
    int mousePositionOnWindow(platform::Point pointInWindow, bool dragging) const override;
    int moveEdgeCodeForWindowPosition(platform::Point pointInWindow) const override;
    bool tapeViewOnScreen() const override;
    void redrawTapeViewInRect(platform::GraphicsContext& context, const platform::Rect& rect) override;
    TransferDrawing* transferDrawing() override { return &transfer; }
    // The window's edge-spacing sheet, made at its first use by the installed DistributePanelHooks; none
    // while none are installed.
    CanvasDistributeHooks* distributePanel() const override;
    std::optional<std::vector<VLDLayer*>> focusedLayersSelection() const override;
    bool pasteDroppedLayers(platform::Pasteboard& drag) override;
    void setVisibleToolbarItemImage(std::string_view identifier, std::string_view imageName) override;
    void graphicLeftTheView() override;

private:
    // The middle of what shows, in window coordinates: where key zooms centre without a pointer.
    platform::Point visibleMiddleInWindow() const;

    VLDDocumentWindowController& controller;
    VLDWindowTransferDrawing transfer;
    mutable std::unique_ptr<CanvasDistributeHooks> distribute;
};
