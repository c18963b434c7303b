#pragma once

#include <QWidget>

class QToolButton;
class VLDDocumentWindowController;

// The Qt face of a drawing window's zoom and layer bar: two flat pop-up buttons over the bar's place,
// titled as the bar's menus say, each opening its menu. It shows only while the bar is in the window.
class VLDZoomBarFace : public QWidget {
public:
    VLDZoomBarFace(VLDDocumentWindowController& controller, QWidget* parent);
    ~VLDZoomBarFace() override;

    // Follows the bar's place and menus.
    void place();
    QToolButton* zoomMenuButton() const { return zoomButton; }
    QToolButton* layerMenuButton() const { return layerButton; }

private:
    void openZoomMenu();
    void openLayerMenu();
    // Places the bar once the events in hand are done: a command may change its menus many times.
    void placeSoon();

    VLDDocumentWindowController& windowController;
    QToolButton* zoomButton;
    QToolButton* layerButton;
    bool placing = false;
};
