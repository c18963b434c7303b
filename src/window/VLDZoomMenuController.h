#pragma once

#include "platform/Object.h"

#include <functional>
#include <optional>
#include <string>

class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;
class VLDZoomMenuView;
namespace platform {
struct Notification;
} // namespace platform

// Owns the zoom and layer bar of a drawing window, places it beside the horizontal scroller and answers
// the actions of its two menus: zooming to a listed percent or the calibrated size, and adding layers,
// choosing the layer-select mode, turning layers on and off and choosing the active layer. The window
// controller makes it and asks it to follow layout changes and the main-window state. Main thread only.
class VLDZoomMenuController : public platform::Object {
public:
    // Whether the application has installed its CalibrationHooks; without them "Calibrate" is disabled.
    static bool hasCalibration();

    VLDZoomMenuController(VLDDocumentWindowController& controller, VLDDocument& document,
                          VLDDocumentView& view);
    ~VLDZoomMenuController() override;

    VLDZoomMenuView& zoomMenuView() const { return *bar; }
    // Called with any notification of bounds change; rebuilds when it is the drawing view's.
    void zoomChanged(const platform::Notification& notification);
    void cleanControllerTriad();
    void invalidateZoomMenuView();
    // Puts the bar beside the horizontal scroller, or takes it out of the window with overlay scrollers
    // and no drawer on the left; rebuilds its menus.
    void resizeZoomMenuView();
    void setWindowIsMain(bool isMain);

    // Zoom actions
    void straightPercentZoomAction(const std::string& title);
    void zoomToolsZoomAction();
    void zoomCalibrateAction();
    double currentZoomPercent() const;

    // Layer actions, each naming its layer or mode by the chosen item's title
    void layerSelectMenuAction(const std::string& title);
    void setActiveLayer(const std::string& title);
    void selectLayerAction(const std::string& title);
    void layerOnMenuAction(const std::string& title);
    void layerOffMenuAction(const std::string& title);
    void syncLayersMenu();
    void watchSelectionChangedLayersMenu();
    // Whether the layer-select mode lets a selection span layers, so that the bar follows the selection.
    bool watchingSelection() const;
    void nothingLayerMenuAction() { syncLayersMenu(); }

    VLDDocumentWindowController* graphicController() const { return controller; }
    VLDDocument* graphicDocument() const { return document; }
    VLDDocumentView* graphicView() const { return view; }

private:
    void afterLayerChange();

    platform::Ref<VLDZoomMenuView> bar;
    VLDDocumentWindowController* controller;
    VLDDocument* document;
    VLDDocumentView* view;
};
