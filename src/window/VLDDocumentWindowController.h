#pragma once

#include "document/DocumentHooks.h"
#include "document/LayerHooks.h"
#include "document/VLDDocumentController.h"
#include "foundation/VLDMissingFont.h"
#include "model/GraphicController.h"
#include "model/GraphicDetailsDrawer.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"
#include "window/VLDHandleMetrics.h"
#include "window/VLDToolbarButtonPairs.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDDocumentRuler;
class VLDDocumentView;
class VLDDocToolbarDelegate;
class VLDDocumentWindow;
class VLDToolbarItem;
class VLDDrawer;
class VLDGDetailsDrawer;
class VLDLayersDrawer;
class VLDZoomMenuController;
class VLDScrollView;
class VLDWindowToolbar;
class WindowAttributeBar;
class WindowTapeView;
class WindowFindHooks;
class WindowSpellingHooks;
namespace platform {
class Alert;
class Color;
struct Notification;
class View;
} // namespace platform

// The window controller of one drawing window: it makes the drawing view, the rulers and the drawers,
// lays the window out, turns the document's zoom and centre into the drawing view's frame, bounds and
// scroll position, keeps the screen-dependent handle metrics and the hold-off-sync stack, and follows the
// window becoming and stopping being main. Graphics, layers and the document reach it through the
// interfaces it implements. Main thread only.
class VLDCanvasWindowBridge;
class VLDZoomWindowBridge;
class VLDExportController;
class VLDFind;
class VLDIgnoreSpellWords;
class VLDSpellingHandler;
class VLDWindowDelegate;

class VLDDocumentWindowController : public VLDDocumentController,
                                    public DocumentWindow,
                                    public GraphicController,
                                    public LayerWindow {
public:
    explicit VLDDocumentWindowController(VLDDocument& document);
    ~VLDDocumentWindowController() override;

    // Window loading: puts the views into a window of frame (screen coordinates), prepares it for display
    // and starts observing. Once only.
    void windowDidLoad(const platform::Rect& frame);
    void prepareForDisplay();
    // The window configuration the window is prepared from: a new drawing's, or the one the drawing was
    // read with when none is given.
    void setDocumentConfigDictionary(platform::PlistValue configuration) {
        configDictionary = std::move(configuration);
    }
    // A frame the window takes in place of the one its configuration gives, the rest of the configuration
    // kept: an imported drawing is placed as a new one is.
    void setPlacedWindowFrame(std::optional<platform::Rect> frame) { placedFrame = frame; }
    VLDDocumentWindow* window() const { return docWindow.get(); }
    // Follows the window into and out of full screen; null until the window loads.
    VLDWindowDelegate* windowDelegate() const { return delegate.get(); }
    // The window of a duplicate takes the place of the original's window, offset from it, and its
    // configuration; nothing without a saved location.
    void restoreAfterDuplicateWithConfigDictionary(const platform::PlistValue& configuration);
    // The document installed its visible layers.
    void visibleLayersLoadComplete();
    // The grids changed: the guides layer follows them.
    void checkGuidesLayer();

    // Accessors
    VLDDocument* graphicDocument() const { return doc; }
    VLDDocumentView* documentView() const { return view.get(); }
    VLDScrollView* graphicScrollView() const { return scrollView.get(); }
    VLDDocumentRuler* graphicRuler() const { return ruler.get(); }
    VLDDrawer* layersDrawer() const;
    // The same drawer with its table and controls.
    VLDLayersDrawer* vldLayersDrawer() const { return layers.get(); }
    VLDDrawer* gDetailsDrawer() const;
    VLDGDetailsDrawer* vldGDetailsDrawer() const { return details.get(); }
    // Whether a colour well of the window's details drawer takes the colour panel's colours, and giving
    // it the panel's colour (false when none does).
    bool hasActiveColorWell() const;
    bool takeColorForActiveWell(const platform::Ref<const platform::Color>& color);
    // The zoom and layer bar's controller.
    VLDZoomMenuController* zoomMenuController() const { return zoomMenu.get(); }
    // The window's toolbar; null until the window loads.
    VLDWindowToolbar* toolbar() const { return docToolbar.get(); }
    // What the toolbar may hold; it makes the toolbar's items.
    VLDDocToolbarDelegate* toolbarDelegate() const { return tbDelegate.get(); }

    // Remembered toolbar choices. A new item asks for its choice: the first time, the controller takes
    // over the drawing's pairs, else those of the main drawing window, else the application's; each item
    // takes the first pair for its identifier, and an item without one gets the application's.
    std::optional<std::vector<std::string>>
    initialSelectedToolBarIdentifiersForToolBarItem(const std::string& identifier);
    // The item's position among the toolbar's items with its identifier is part of the button identifier.
    std::string buttonIDWithToolbarItem(const VLDToolbarItem& item) const;
    // Records an item's choice with this window and the application.
    void recordSelectedIdentifier(const std::vector<std::string>& selection, const VLDToolbarItem& item);
    const VLDToolbarButtonPairs& toolbarSelectedButtonPairs() const { return ownButtonPairs; }
    // The choices of every item of the toolbar that remembers one; null when there is none.
    platform::PlistValue scanToolbarSelectedButtonPairs() const override;
    // The attribute bar; null while no part makes one.
    WindowAttributeBar* attributeViewController() const { return attributeBar.get(); }
    // The measuring tape's overlay; null while no part makes one.
    WindowTapeView* tapeView() const { return tape.get(); }
    // Puts the tape overlay over the drawing view, or takes it off.
    void showTapeView(bool show);

    // Zoom, centre and scrolling
    void setDocumentViewZoom();
    void setDocumentViewCenter();
    // A graphic went off the view: once the event is through, the view grows to take it in, what shows
    // staying where it is.
    void growCanvasForDrawing();
    platform::Point currentScreenCenter() const;
    void restoreClipViewBounds(const platform::Rect& rect);
    void docWindowDidScroll();
    void scrollDragForWindowPosition(std::int64_t code, double fraction);
    void computeGraphicHalfHandleWidth();
    void computeMinLineWidth();
    // Key zooms by 1.5 and 0.75 about the mouse, given on screen (y upward) and in the window.
    void iKeyZoomIn(platform::Point mouseOnScreen, platform::Point mouseInWindow);
    void oKeyZoomOut(platform::Point mouseOnScreen, platform::Point mouseInWindow);
    void keyZoomPct(double percent, platform::Point mouseOnScreen, platform::Point mouseInWindow);
    // How a key zoom is carried out: the document's zoom with undo about the centre. Until the document
    // zooms with undo itself, the controller stores zoom and centre and applies them.
    void setZoomSource(std::function<void(double percent, platform::Point center)> zoom) {
        zoomWithUndo = std::move(zoom);
    }

    // Layout
    void setViews() override;
    void setDocumentScrollView();
    void setDocumentClipView();
    void setClipviewFrame(const platform::Rect& rect);
    void checkClipViewFrameSet();
    platform::Size rtnContentSize() const;
    void adjustScrollersForRulers();
    void docWindowDidResize();
    void makeRoomForLayersDrawerOpening();
    void makeRoomForGraphicDetailsDrawerOpening();
    void adjustMinimumWindowSize();
    void reloadRulers();
    void openGDetailsDrawer();
    void openLayersDrawer() override;
    // The main menu's items of the window's drawers, rulers, toolbar and attribute bar follow it.
    void fixMainMenu();
    // Gives the selection's texts the colour: text areas and groups, and paths whose annotation holds
    // text; other graphics are skipped, and nothing happens without a colour. The touch bar's entry; a
    // plain call here, since the desktop has no touch bar.
    void textColorTouchBarAction(const platform::Color* color, bool withUndo);
    // Tells on the window which fonts a PDF conversion did not find.
    void warnSomeFontsNotFound(const std::vector<VLDMissingFont>& fonts);
    static platform::Ref<platform::Alert> missingFontsAlert(const std::vector<VLDMissingFont>& fonts);
    // Whether a graphic with text that selection can reach has spelling marks, or find highlights.
    bool anySpellingHighlights() const;
    bool anyHighlights() const;
    // Whether the find, replace and spelling commands can run now, by action name; any other action
    // can. The find sheet and the spelling handler answer through these, when installed.
    bool validateMenuAction(std::string_view action) const;
    bool validateToolbarItem(const VLDToolbarItem& item) const;
    void setFindHooks(const WindowFindHooks* answers) { findHooks = answers; }
    void setSpellingHooks(const WindowSpellingHooks* answers) { spellingHooks = answers; }

    // Main window
    void dcWindowBecameMain(VLDDocumentWindow* window);
    void dcWindowResignedMain(VLDDocumentWindow* window);

    // A tool palette changed its tool: the cursor, the snap watch, the tape tool and the drawing view's
    // menus follow.
    void selectedToolDidChange();
    // An in-place text editor's selection changed: the font panel and the attribute bar follow.
    void selectedTextDidChange(platform::View* textView);

    // Hold-off sync: one query serves every interface the controller implements.
    bool attributesHoldOffSync() const override;
    bool sizeHoldOffSync() const override;
    void pushWithUndoHoldOffSync(std::int64_t level) override {
        VLDDocumentController::pushWithUndoHoldOffSync(level);
    }
    void popWithUndoHoldOffSync() override { VLDDocumentController::popWithUndoHoldOffSync(); }
    bool anyHoldOffSync() const override;
    // Every visible graphic recomputes its selection bounds with the current handle size.
    void invalidateSelectedBounds();

    // DocumentWindow
    GraphicController* graphicController() const override;
    LayerWindow* layerWindow() const override;
    bool creatingGraphic() const override { return false; }
    void clearSelection() override;
    void refreshViewMenuAction() override;
    // The drawing view renders what its copies promised the pasteboard.
    void providePasteboardPendingData() override;
    platform::UndoManager* viewUndoManager() const override { return nullptr; }
    DocumentZoomWindow* zoomWindow() const override;
    DocumentExportController* exportController() const override;
    platform::PlistValue storedRulerStyle() const override;
    void loadStoredRulerStyle(const platform::PlistValue& list) override;
    void syncLayersMenu() override;
    void syncLayersDrawer() override;
    bool highlightersOn() const override { return false; }
    bool isWindowLoaded() const override { return static_cast<bool>(docWindow); }
    bool isToolbarVisible() const override;
    void setToolbarVisible(bool visible) override;
    void removeToolbar() override;
    bool displayAttributesBar() const override;
    void setDisplayAttributesBar(bool display) override;
    void setAttributesBarOn() override;
    void setRulerOn() override;
    platform::PlistValue docWindowConfiguratonDictionary() const override;
    platform::Rect windowFrame() const override;
    void restoreZoomAndCenter(const platform::PlistValue& configuration) override;
    void cleanControllerTriad() override;
    void documentDeallocating() override;
    void beginSheetWithAlert(const platform::Ref<platform::Alert>& alert) override;
    // Every find and spelling highlight of every graphic of every layer goes.
    void clearHighlights() override;
    std::vector<std::u16string> ignoredSpellingWords() const override;
    void resetSpellingStates() override;

    // Find and replace, spelling, and the ignored words of the window.
    VLDFind* findSheet() const { return find.get(); }
    VLDSpellingHandler* spellingHandler() const { return spelling.get(); }
    VLDIgnoreSpellWords* ignoreSpellWords() const { return ignoreWords.get(); }
    // Opens the sheet of the drawing's ignored words.
    void showIgnoredSpellings();

    // GraphicController
    GraphicDocument* document() const override;
    GraphicView* graphicView() const override;
    double graphicHalfHandleWidth() const override { return metrics.halfHandleWidth; }
    double graphicHalfHandleBoundsWidth() const override { return metrics.halfHandleBoundsWidth; }
    double graphicHitDistance() const override { return metrics.hitDistance; }
    GraphicDetailsDrawer* graphicDetailsDrawer() const override;
    std::int32_t layersDrawerState() const override;
    bool attributesBarVisible() const override;
    void syncAttributesBar() override;
    // The stored minimum while a drawing view is drawing on screen, else 0.
    double minLineWidth() const override;
    bool windowIsMain() const override { return isMain; }
    // As a modal alert.
    void presentGraphicError(const platform::ErrorInfo& error) override;

    // LayerWindow
    platform::Rect centerScanRect(const platform::Rect& rect) const override;
    bool isRulerOn() const override;
    void refreshRulers() override;
    void invalidateGraphicRulers() override;
    void updateMarkersForGraphic(VLDGraphic&) override {}

protected:
    bool hasWindow() const override { return static_cast<bool>(docWindow); }
    std::uint64_t windowStyleMask() const override;
    platform::UndoManager* documentUndoManager() const override;
    bool documentEdited() const override;
    // The drawing's size in drawing units: the pages and the canvas band around them.
    virtual platform::Size canvasSize() const;
    // What the view shows, in drawing units: the canvas, grown to take in the graphics drawn off it.
    platform::Rect canvasExtent() const;

private:
    void observeWindow();
    void makeToolbar();
    // The attribute bar's height while the page layout shows it, else 0.
    double attributesBarRoom() const;
    // What every change of zoom, centre or scroll position is followed by.
    void afterViewMoved();
    void scrollClipViewTo(const platform::Rect& bounds);
    std::optional<platform::Size> rulerSize() const;
    std::optional<double> openWidth(const VLDDrawer* drawer) const;
    void openDrawerByPreference(VLDDrawer& drawer, VLDDrawer& other, std::int32_t preference);

    VLDDocument* doc;
    platform::Ref<VLDDocumentView> view;
    const WindowFindHooks* findHooks = nullptr;
    const WindowSpellingHooks* spellingHooks = nullptr;
    std::unique_ptr<VLDCanvasWindowBridge> canvasLink;
    std::unique_ptr<VLDZoomWindowBridge> zoomLink;
    std::unique_ptr<VLDExportController> exporter;
    std::unique_ptr<VLDFind> find;
    std::unique_ptr<VLDSpellingHandler> spelling;
    std::unique_ptr<VLDIgnoreSpellWords> ignoreWords;
    std::unique_ptr<VLDWindowDelegate> delegate;
    platform::Ref<VLDScrollView> scrollView;
    platform::Ref<VLDDocumentRuler> ruler;
    platform::Ref<VLDLayersDrawer> layers;
    platform::Ref<VLDGDetailsDrawer> details;
    platform::Ref<VLDDocumentWindow> docWindow;
    platform::Ref<VLDWindowToolbar> docToolbar;
    platform::Ref<VLDZoomMenuController> zoomMenu;
    platform::Ref<VLDDocToolbarDelegate> tbDelegate;
    VLDToolbarButtonPairs ownButtonPairs;
    std::optional<VLDToolbarButtonPairs> initialButtonPairs;
    platform::Ref<WindowAttributeBar> attributeBar;
    platform::Ref<WindowTapeView> tape;
    VLDHandleMetrics metrics;
    std::optional<VLDHandleMetricsBase> metricsBase;
    double minimumLine = 1;
    bool isMain = false;
    std::optional<double> lastKeyZoomTime;
    platform::Point lastZoomPoint;
    platform::Point lastZoomCenter;
    platform::Rect holdClipviewFrame;
    std::function<void(double, platform::Point)> zoomWithUndo;
    platform::PlistValue configDictionary;
    std::optional<platform::Rect> placedFrame;
};
