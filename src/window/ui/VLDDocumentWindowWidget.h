#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDWindowToolbar.h"

#include <QWidget>

class QScrollBar;
class QToolBar;
class VLDContextStripFace;
class VLDDocumentToolbarFace;
class VLDDocumentWindowController;
class VLDGDetailsDrawerFace;
class VLDLayersDrawerFace;
class VLDZoomBarFace;
namespace platform {
class View;
} // namespace platform
namespace platform::qt {
class ViewHost;
} // namespace platform::qt

// Where a rect of a view of the window lies in widget's coordinates, widget being in the same window.
QRect widgetRectOfViewRect(const platform::View& view, const platform::Rect& rect, const QWidget& widget);

// The Qt face of a drawing window's content: it shows the window's views (scroll view with the drawing,
// rulers, drawers) through a view host, puts Qt scroll bars where the controller placed the scrollers,
// and reports the window's size, position, activation and full-screen state to the window model. The
// top-level widget it sits in is the window whose frame the model keeps.
class VLDDocumentWindowWidget : public QWidget,
                                private VLDDocumentWindowHooks,
                                private VLDWindowToolbarHooks {
public:
    // Loads the controller's window at frame (screen coordinates, y upward) when it has none yet.
    VLDDocumentWindowWidget(const platform::Ref<VLDDocumentWindowController>& controller,
                            const platform::Rect& frame, QWidget* parent = nullptr);
    ~VLDDocumentWindowWidget() override;

    VLDDocumentWindowController& controller() const { return *windowController; }
    platform::qt::ViewHost& viewHost() const { return *host; }
    // The context strip's face; null before the window has its toolbar.
    VLDContextStripFace* contextStripFace() const { return stripFace; }
    // The faces of the layers drawer and of the zoom and layer bar.
    VLDLayersDrawerFace* layersDrawerFace() const { return layersFace; }
    VLDGDetailsDrawerFace* detailsDrawerFace() const { return detailsFace; }
    VLDZoomBarFace* zoomBarFace() const { return zoomFace; }
    // The content's frame as the window model counts it: screen coordinates, y upward.
    platform::Rect frameOnScreen() const;
    // Sizes and places the top-level window so that this content has the model's frame, and gives a main
    // window the toolbar; called once the widget sits in its window.
    void adoptModelFrame();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A main window shows the window's toolbar above the content while the model says it shows and it
    // has items, and the context strip below it.
    void installToolbar();
    // The model's changes, shown in the top-level window.
    void frameChanged(const platform::Rect& frame) override;
    void minSizeChanged(platform::Size size) override;
    void fullScreenChanged(bool fullScreen) override;
    void display() override;
    // The toolbar's display mode and visibility, shown in the Qt toolbar and the context strip.
    void toolbarChanged() override;
    void runCustomizationPalette() override;
    void setFrameFromModel(const platform::Rect& frame);
    void setMinimumSizeFromModel(platform::Size size);
    void reportFrame();
    // The window is main while it is active, and stays main while a panel or palette is.
    void reportMainState();
    // The scroll bars take the scrollers' places and show the clip view's scroll position.
    void reflectScrollers();
    void scrollBarMoved(bool horizontal, int value);

    platform::Ref<VLDDocumentWindowController> windowController;
    platform::qt::ViewHost* host = nullptr;
    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
    QToolBar* toolbarFace = nullptr;
    VLDWindowToolbar* shownToolbar = nullptr;
    VLDDocumentToolbarFace* toolbarItemsFace = nullptr;
    QToolBar* contextStrip = nullptr;
    VLDContextStripFace* stripFace = nullptr;
    VLDLayersDrawerFace* layersFace = nullptr;
    VLDGDetailsDrawerFace* detailsFace = nullptr;
    VLDZoomBarFace* zoomFace = nullptr;
    bool reflecting = false;
    bool applyingModel = false;
    QWidget* watchedWindow = nullptr;
};
