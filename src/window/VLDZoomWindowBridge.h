#pragma once

#include "document/DocumentOutputHooks.h"

class VLDDocumentWindowController;

// The window's side of the document's zooming and on-screen tests, answered by the window controller
// that holds the drawing view: the visible middle, the clip view, the selection, and showing a new zoom.
class VLDZoomWindowBridge : public DocumentZoomWindow {
public:
    explicit VLDZoomWindowBridge(VLDDocumentWindowController& controller) : controller(controller) {}

    platform::Point currentScreenCenter() const override;
    bool hasClipView() const override;
    platform::Rect clipViewBounds() const override;
    platform::Rect convertRectToClipView(const platform::Rect& rect) const override;
    std::vector<platform::Ref<VLDGraphic>> selectedGraphics() const override;
    // The window shows the document's new zoom and centre at once, whether or not it is the main window;
    // the zoom palette then shows the main drawing's zoom.
    void zoomPercentChanged() override;
    void reloadUserToolEnables() override;
    void refreshRulers() override;
    void redisplayScrollView() override;
    platform::Point originForGrid() const override;
    void endEditing() override;

private:
    VLDDocumentWindowController& controller;
};
