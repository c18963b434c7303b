/*
 * Runs one drawing window: it joins the document to the canvas view, scroll view, rulers, drawers
 * and toolbar, and keeps their geometry in step with zoom, scrolling, window size and the
 * document's display settings. The constructor builds the parts that need no window; windowDidLoad
 * then makes the window, lays it out and starts observing. A full layout works from the outside
 * in: scroll view, clip view, canvas zoom, then centre. Because the clip step loses the scroll
 * position, the centre is stored in the document beforehand. After documentDeallocating the
 * document pointer is null, and the layout methods return early.
 */
#include "window/VLDDocumentWindowController.h"

#include "window/VLDCanvasWindowBridge.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDDrawingExtent.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "document/VLDWindowConfiguration.h"
#include "exchange/export/VLDExportController.h"
#include "model/GraphicCreationCursors.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDTextTarget.h"
#include "preferences/VLDAppHooks.h"
#include "text/VLDTextEditingNotifications.h"
#include "window/VLDDocToolbarDelegate.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDrawer.h"
#include "window/VLDFind.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDIgnoreSpellWords.h"
#include "window/VLDLayersDrawer.h"
#include "window/VLDRulerStyle.h"
#include "window/VLDScrollView.h"
#include "window/VLDSpellingHandler.h"
#include "window/VLDToolbarItem.h"
#include "window/VLDWindowDelegate.h"
#include "window/VLDWindowToolbar.h"
#include "window/VLDZoomMenuController.h"
#include "window/VLDZoomWindowBridge.h"
#include "window/WindowAttributeBarMaker.h"
#include "window/WindowCanvasTools.h"
#include "window/WindowMenuBar.h"
#include "window/WindowTapeView.h"
#include "window/WindowTapeViewMaker.h"
#include "window/WindowTextPanels.h"
#include "window/WindowToolPalettes.h"
#include "window/WindowUISizeHooks.h"

#include "platform/Alert.h"
#include "platform/Cursor.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/UndoManager.h"
#include "platform/WindowNotifications.h"

#include <algorithm>
#include <cmath>

using platform::NotificationCenter;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// Repeated key zooms keep their centre for this long while the mouse moves less than kKeyZoomStillness.
constexpr double kKeyZoomMemory = 4;
constexpr double kKeyZoomStillness = 5;
constexpr double kKeyZoomInFactor = 1.5;
// Not the inverse of the zoom-in factor: one press in and one out takes 100 to 150 and then to
// 112.5.
constexpr double kKeyZoomOutFactor = 0.75;
// A saved frame text this short or shorter holds no frame.
constexpr std::size_t kShortestWindowLocation = 5;
// Where a window that lies on no screen goes: x, width, height, and its top this far below the main
// screen's visible top.
constexpr double kFallbackX = 108;
constexpr double kFallbackWidth = 580;
constexpr double kFallbackHeight = 480;
// Taken from the visible height to get the window's bottom edge. With 900 visible the bottom is at
// 376 and the top at 856, since the window is 480 high.
constexpr double kFallbackTopDrop = 524;

// Posted by the grid pair with the document as object when the grids change.
constexpr std::string_view kGridDidChangeNotification = "GridDidChange";
// Posted by the main tool palette when its tool changes.
constexpr std::string_view kPaletteToolDidChangeNotification = "SelectedToolDidChange";
// The identifier under which the toolbar's configuration is kept.
constexpr std::string_view kDocumentToolbarIdentifier = "DocumentToolbar";

// The theme's size factor of the handles.
double handleSizeFactor() {
    // Without hooks the factor is 1, which leaves the handle sizes unscaled.
    const WindowUISizeHooks* hooks = windowUISizeHooks();
    return hooks ? hooks->uiSize(0) : 1;
}

} // namespace

// Builds what can exist before there is a window. The helpers receive plain pointers to this
// controller, the document and the view, which is why teardown calls cleanControllerTriad on them.
// The attribute bar and the tape come from makers that may not be installed, so both can stay null
// and have to be tested before use.
VLDDocumentWindowController::VLDDocumentWindowController(VLDDocument& document)
    : doc(&document), view(platform::make<VLDDocumentView>(Rect{})),
      scrollView(platform::make<VLDScrollView>()),
      ruler(platform::make<VLDDocumentRuler>(this, doc, view.get())),
      layers(platform::make<VLDLayersDrawer>()), details(platform::make<VLDGDetailsDrawer>()) {
    view->setController(this, doc);
    canvasLink = std::make_unique<VLDCanvasWindowBridge>(*this);
    view->setCanvasWindow(canvasLink.get());
    zoomLink = std::make_unique<VLDZoomWindowBridge>(*this);
    tbDelegate = platform::make<VLDDocToolbarDelegate>(this, doc, view.get());
    exporter = std::make_unique<VLDExportController>(document);
    zoomMenu = platform::make<VLDZoomMenuController>(*this, document, *view);
    find = std::make_unique<VLDFind>(this, doc, view.get());
    spelling = std::make_unique<VLDSpellingHandler>(this, doc, view.get());
    ignoreWords = std::make_unique<VLDIgnoreSpellWords>(this, doc, view.get());
    // The words ignored in the drawing as it was read.
    spelling->setIgnoredSpellingWords(document.holdIgnoredSpellingWords());
    NotificationCenter::defaultCenter().addObserver(
        this, kVLDTextEditingDidEndNotification, view.get(),
        [this](const platform::Notification&) { resetSpellingStates(); });
    if (WindowAttributeBarMaker* maker = windowAttributeBarMaker())
        attributeBar = maker->makeAttributeBar(*this);
    if (WindowTapeViewMaker* maker = windowTapeViewMaker())
        tape = maker->makeTapeView(*this);
}

// Observers, queued run-loop requests and undo actions all refer to this object, so they are
// withdrawn before the helpers are detached. The ruler and the view may already have been detached
// by documentDeallocating, so their cleanControllerTriad has to bear a second call.
VLDDocumentWindowController::~VLDDocumentWindowController() {
    NotificationCenter::defaultCenter().removeObserver(this);
    platform::RunLoop::main().cancelPerformRequests(this);
    // The document is null here if documentDeallocating ran first; the undo actions were removed
    // then. The cast picks one base-class address, which in a class with several bases can differ
    // from this, and removal has to name the same address the actions were registered with.
    if (doc)
        if (platform::UndoManager* undo = documentUndoManager())
            undo->removeAllActionsWithTarget(static_cast<VLDDocumentController*>(this));
    find->cleanControllerTriad();
    spelling->cleanControllerTriad();
    ignoreWords->cleanControllerTriad();
    layers->cleanControllerTriad();
    details->cleanControllerTriad();
    zoomMenu->cleanControllerTriad();
    ruler->cleanControllerTriad();
    tbDelegate->cleanControllerTriad();
    view->cleanControllerTriad();
}

// Window loading

void VLDDocumentWindowController::windowDidLoad(const Rect& frame) {
    // A second call does nothing, so the window, its toolbar and its observers are made once.
    if (docWindow)
        return;
    docWindow = platform::make<VLDDocumentWindow>(frame);
    VLDWindowContentView& content = docWindow->contentView();
    scrollView->setFrame(content.bounds());
    content.addSubview(scrollView);
    scrollView->contentView().setDocumentView(view);
    scrollView->tileScrollers();
    makeToolbar();
    prepareForDisplay();
    // The window is kept large enough for its drawers from the start, not only once one opens.
    adjustMinimumWindowSize();
    selectedToolDidChange();
    // Observing starts after prepareForDisplay, which sets the window and clip frames several
    // times and does its own layout; with the observers already in place, each of those steps
    // would start docWindowDidResize or checkClipViewFrameSet in the middle of it. For the same
    // reason selectedToolDidChange is called by hand above: a notification tells of later tool
    // changes, not of the tool already chosen.
    observeWindow();
    // The drawing's cursor mode shows its cross-hairs from the start.
    view->crossHairs().loadCursorMode();
    if (doc) {
        delegate = std::make_unique<VLDWindowDelegate>(*doc);
        delegate->observeWindow(*docWindow);
    }
    // A drawing read from a file installs its layers from now on.
    if (doc)
        doc->prepareLayers();
}

void VLDDocumentWindowController::makeToolbar() {
    docToolbar = platform::make<VLDWindowToolbar>(std::string(kDocumentToolbarIdentifier));
    docToolbar->setAllowsUserCustomization(true);
    docToolbar->setAutosavesConfiguration(true);
    docToolbar->setDisplayMode(VLDWindowToolbar::DisplayMode::iconAndLabel);
    docWindow->setToolbar(docToolbar);
    // The maker is installed before the configuration is loaded, so that items named there can be
    // made. It captures this controller and asks the toolbar delegate, so it must not be called
    // once the controller is gone.
    docToolbar->setItemMaker([this](const std::string& identifier, bool inserted) -> Ref<VLDToolbarItem> {
        return tbDelegate->itemForItemIdentifier(identifier, inserted);
    });
    docToolbar->loadConfiguration(tbDelegate->toolbarDefaultItemIdentifiers());
}

// The source of the starting choices is picked once, at the first item asked for, and kept, so
// later items draw on the same set. The document's own pairs come first, then those of the main
// drawing window, then the application's. If the chosen set has nothing for this identifier, the
// application's pairs are asked for that item alone.
std::optional<std::vector<std::string>>
VLDDocumentWindowController::initialSelectedToolBarIdentifiersForToolBarItem(const std::string& identifier) {
    if (!initialButtonPairs) {
        VLDToolbarButtonPairs pairs;
        if (doc)
            pairs = VLDToolbarButtonPairs::fromPropertyList(doc->holdToolbarSelectedButtonPairs());
        if (pairs.empty()) {
            // A new window takes over the choices of the main drawing window.
            auto* front =
                appHooks()
                    ? dynamic_cast<VLDDocumentWindowController*>(appHooks()->mainWindowDocumentController())
                    : nullptr;
            if (front && front != this)
                pairs = VLDToolbarButtonPairs::fromPropertyList(front->scanToolbarSelectedButtonPairs());
            if (pairs.empty())
                pairs = VLDToolbarButtonPairs::appPairs();
        }
        initialButtonPairs = std::move(pairs);
    }
    if (std::optional<std::vector<std::string>> selection =
            initialButtonPairs->selectionForItem(identifier, true))
        return selection;
    return VLDToolbarButtonPairs::appPairs().selectionForItem(identifier, false);
}

// Tells apart several toolbar items with the same identifier by counting the equal ones before
// this one. In a toolbar showing A, B, A the second A gets position 1. An item that is not shown
// gets the count of all its shown equals, here 2, and without a toolbar the position is 0.
std::string VLDDocumentWindowController::buttonIDWithToolbarItem(const VLDToolbarItem& item) const {
    std::size_t position = 0;
    if (docToolbar)
        for (const Ref<VLDToolbarItem>& shown : docToolbar->visibleItems()) {
            if (shown.get() == &item)
                break;
            if (shown->itemIdentifier() == item.itemIdentifier())
                ++position;
        }
    return VLDToolbarButtonPairs::buttonIdentifier(item.itemIdentifier(), position);
}

// Each choice is recorded twice: for this window, and for the application, whose pairs are the
// last resort when a later window looks for its starting selection.
void VLDDocumentWindowController::recordSelectedIdentifier(const std::vector<std::string>& selection,
                                                           const VLDToolbarItem& item) {
    const std::string button = buttonIDWithToolbarItem(item);
    ownButtonPairs.record(button, selection);
    VLDToolbarButtonPairs::recordAppPair(button, selection);
}

// Reads the choices from the toolbar as it stands now, not from the recorded pairs. Items without
// a selection are left out, and when nothing remains the result is a null value, not an empty
// dictionary.
platform::PlistValue VLDDocumentWindowController::scanToolbarSelectedButtonPairs() const {
    if (!docToolbar)
        return {};
    VLDToolbarButtonPairs pairs;
    for (const Ref<VLDToolbarItem>& item : docToolbar->visibleItems())
        if (std::optional<std::vector<std::string>> selection = item->vldSelectedItemTags();
            selection && !selection->empty())
            pairs.record(buttonIDWithToolbarItem(*item), *selection);
    return pairs.empty() ? platform::PlistValue() : pairs.propertyListRepresentation();
}

void VLDDocumentWindowController::observeWindow() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    VLDClipView* clip = &scrollView->contentView();
    center.addObserver(this, platform::kViewBoundsDidChangeNotification, clip,
                       [this](const platform::Notification&) { docWindowDidScroll(); });
    center.addObserver(this, platform::kViewFrameDidChangeNotification, clip,
                       [this](const platform::Notification&) { checkClipViewFrameSet(); });
    // Main changes are heard from every window. dcWindowBecameMain picks out its own, while
    // dcWindowResignedMain clears the main state for any of them, so the old window's resignation
    // has to arrive before the new window's notice.
    center.addObserver(this, platform::kWindowDidBecomeMainNotification, nullptr,
                       [this](const platform::Notification& note) {
                           dcWindowBecameMain(dynamic_cast<VLDDocumentWindow*>(note.object));
                       });
    center.addObserver(this, platform::kWindowDidResignMainNotification, nullptr,
                       [this](const platform::Notification& note) {
                           dcWindowResignedMain(dynamic_cast<VLDDocumentWindow*>(note.object));
                       });
    center.addObserver(this, platform::kWindowDidResizeNotification, docWindow.get(),
                       [this](const platform::Notification&) { docWindowDidResize(); });
    // Another scroller style changes the room left for the canvas, so it gets the same layout as a
    // new window size.
    center.addObserver(this, platform::kPreferredScrollerStyleDidChangeNotification, nullptr,
                       [this](const platform::Notification&) { docWindowDidResize(); });
    center.addObserver(this, kGridDidChangeNotification, doc,
                       [this](const platform::Notification&) { checkGuidesLayer(); });
    center.addObserver(this, kPaletteToolDidChangeNotification, nullptr,
                       [this](const platform::Notification&) { selectedToolDidChange(); });
    // Editors come and go with the text they edit: every one is heard, and selectedTextDidChange sorts.
    center.addObserver(this, kTextViewDidChangeSelectionNotification, nullptr,
                       [this](const platform::Notification& note) {
                           selectedTextDidChange(dynamic_cast<platform::View*>(note.object));
                       });
}

void VLDDocumentWindowController::restoreAfterDuplicateWithConfigDictionary(
    const platform::PlistValue& configuration) {
    const std::optional<std::string> location = windowLocationFromConfig(configuration);
    if (!location || !doc || !docWindow)
        return;
    // The duplicating drawing writes its frame in the rectangle form "{{x, y}, {w, h}}", not as saved
    // frame text: the frame is the text's first four numbers, wherever they stand.
    const Rect original = platform::rectFromString(*location);
    // A frame without a positive size, or with a value that is not finite, ends the whole restore:
    // the configuration is not loaded either.
    if (!platform::isFinite(original) || !(original.size.width > 0 && original.size.height > 0))
        return;
    // The configuration is loaded first because the steps after it read its results from the
    // document: the resize lays out by the ruler and bar settings, and setRulerOn and
    // setAttributesBarOn compare those settings with what is showing.
    loadDocWindowConfigurationFromDictionary(*doc, configuration);
    docWindow->setFrame(duplicateWindowFrame(original, platform::Screen::screenFrames()), true);
    setRulerOn();
    setAttributesBarOn();
}

void VLDDocumentWindowController::visibleLayersLoadComplete() {
    if (doc && doc->pagesSpec() && doc->pagesSpec()->displayRulers())
        ruler->refreshRulers();
}

void VLDDocumentWindowController::checkGuidesLayer() {
    if (doc)
        doc->syncGuidesLayer();
}

// Settles the window's first frame and then its contents. For the frame, later sources override
// earlier ones: the window's current frame, what the configuration loader writes into it, the
// saved frame text, and last placedFrame. Drawers, rulers and the attribute bar follow, and zoom
// and centre come last because they depend on the room the others leave.
void VLDDocumentWindowController::prepareForDisplay() {
    if (!docWindow)
        return;
    const platform::PlistValue& configuration =
        configDictionary.isDictionary() ? configDictionary : doc->heldConfigDict();
    Rect frame = docWindow->frame();
    loadDocWindowConfigurationFromDictionary(*doc, configuration, &frame);
    if (const std::optional<std::string> location = windowLocationFromConfig(configuration);
        location && location->size() > kShortestWindowLocation)
        if (const std::optional<Rect> saved = VLDDocumentWindow::frameFromSavedFrameString(*location))
            frame = *saved;
    if (placedFrame)
        frame = *placedFrame;
    docWindow->setFrame(frame, false);
    // Tested after the frame is set, since isOnScreen judges the frame the window has. This
    // catches, for example, a frame saved on a screen that is no longer connected.
    if (!docWindow->isOnScreen()) {
        const std::optional<Rect> visible = platform::Screen::mainScreenVisibleFrame();
        const double height = visible ? visible->size.height : 0;
        docWindow->setFrame(
            platform::makeRect(kFallbackX, height - kFallbackTopDrop, kFallbackWidth, kFallbackHeight),
            false);
    }
    const VLDPagesSpec* pages = doc->pagesSpec().get();
    if (pages && pages->fullScreen() && !areWeInFullScreenMode())
        docWindow->toggleFullScreen();
    layers->setupDrawer(this);
    details->setupDrawer(this);
    if (layersDrawerOpenInConfig(configuration))
        layers->vldOpenDrawerOnEdge(doc->layerDrawerEdge());
    if (detailsDrawerOpenInConfig(configuration))
        details->vldOpenDrawerOnEdge(doc->graphicDetailsDrawerEdge());
    if (pages && pages->displayRulers())
        setRulerOn();
    if (pages && pages->displayAttributesBar())
        setAttributesBarOn();
    setZoomAndCenterFromDict(*doc, configuration);
    setDocumentViewZoom();
    setDocumentViewCenter();
    setDocumentScrollView();
    setDocumentClipView();
    // Zoom and centre are applied again because setDocumentClipView has just put the clip view's
    // bounds back to its frame, which undoes the scroll position, and because the clip view may
    // now have another size, which moves the origin that centres the same point.
    setDocumentViewZoom();
    setDocumentViewCenter();
}

// Zoom, centre and scrolling

Size VLDDocumentWindowController::canvasSize() const {
    // In drawing units, independent of the zoom. Pages 612 by 792, two across and one down with a
    // margin of 10, give 612 * 2 + 20 = 1244 by 792 + 20 = 812. Page counts below 1 count as 1,
    // and without print information the fallback paper size is used.
    const VLDPagesSpec* pages = doc ? doc->pagesSpec().get() : nullptr;
    VLDPrintInfo* print = doc ? doc->vldPrintInfo().get() : nullptr;
    const Size page = print ? print->pageSize() : VLDPrintInfo::classFallBackPaperSize();
    const double across = pages ? static_cast<double>(std::max<std::int64_t>(pages->pagesAcross(), 1)) : 1;
    const double down = pages ? static_cast<double>(std::max<std::int64_t>(pages->pagesDown(), 1)) : 1;
    const double margin = pages ? pages->canvasMargin() : 0;
    return {page.width * across + 2 * margin, page.height * down + 2 * margin};
}

Rect VLDDocumentWindowController::canvasExtent() const {
    const Size canvas = canvasSize();
    const Rect shown = platform::makeRect(0, 0, canvas.width, canvas.height);
    return doc ? drawingExtent(*doc, shown) : shown;
}

// The zoom is the ratio between the view's frame and its bounds: the bounds stay in drawing units
// while the frame takes the scaled size, rounded to whole units. An extent of 1244 by 812 at 150
// percent gets a frame of 1866 by 1218; at 33 percent, 410.52 by 267.96 becomes 411 by 268. The
// scroll position is not corrected here, so callers go on to setDocumentViewCenter.
void VLDDocumentWindowController::setDocumentViewZoom() {
    if (!doc)
        return;
    const double s = doc->zoomPercent() / 100;
    const Rect extent = canvasExtent();
    view->setFrameSize({std::floor(extent.size.width * s + 0.5), std::floor(extent.size.height * s + 0.5)});
    view->setBounds(extent);
    const Size canvas = canvasSize();
    view->setCanvasRect(platform::makeRect(0, 0, canvas.width, canvas.height));
    computeGraphicHalfHandleWidth();
    if (ruler->isRulerOn())
        ruler->refreshRulers();
    scrollView->reflectScrolledClipView();
    afterViewMoved();
}

// Many graphics may ask for room in one pass; the pending request is looked up by name, so they
// share one resize on the next run-loop turn. The document and the extent are tested again when it
// runs, as both may have changed by then. A canvas that already contains the extent is left alone,
// so this never shrinks it.
void VLDDocumentWindowController::growCanvasForDrawing() {
    constexpr std::string_view kGrowCanvasRequest = "growCanvasForDrawing";
    platform::RunLoop& loop = platform::RunLoop::main();
    if (!doc || loop.hasPerformRequest(this, kGrowCanvasRequest))
        return;
    loop.performLater(this, kGrowCanvasRequest, [this] {
        if (!doc || platform::containsRect(view->bounds(), canvasExtent()))
            return;
        // The centre is taken before the zoom step, while the view still has its old bounds and
        // the point now in the middle of the window can be worked out.
        doc->setZoomCenter(currentScreenCenter());
        setDocumentViewZoom();
        setDocumentViewCenter();
    });
}

void VLDDocumentWindowController::afterViewMoved() {
    view->queueUpdateOnScreenGraphics();
    if (tape && tape->tapeViewOnScreen())
        tape->syncTapeView();
}

// The common path for scrolling by program. The origin is rounded to whole units, so 10.5 becomes
// 11, and is then constrained by the clip view, so the final position can differ from the one
// asked for. The size passed in matters to that constraint but does not resize the clip view.
void VLDDocumentWindowController::scrollClipViewTo(const Rect& bounds) {
    VLDClipView& clip = scrollView->contentView();
    const Rect aligned = platform::makeRect(std::round(bounds.origin.x), std::round(bounds.origin.y),
                                            bounds.size.width, bounds.size.height);
    clip.scrollToPoint(clip.constrainBoundsRect(aligned).origin);
    scrollView->reflectScrolledClipView();
    afterViewMoved();
}

// Works in the clip view's coordinates: if the zoom centre converts to 900, 600 and the clip view
// shows 400 by 300, the origin becomes 700, 450. Near the canvas edge the constraint wins and the
// point ends up off the middle, while the document keeps the centre it had.
void VLDDocumentWindowController::setDocumentViewCenter() {
    if (!doc)
        return;
    VLDClipView& clip = scrollView->contentView();
    const Rect b = clip.bounds();
    const Point center = view->convertPointToView(doc->zoomCenter(), &clip);
    scrollClipViewTo(platform::makeRect(center.x - b.size.width / 2, center.y - b.size.height / 2,
                                        b.size.width, b.size.height));
}

// The middle of the part of the canvas that is showing, in drawing coordinates. Intersecting first
// matters when the canvas is smaller than the window: a canvas 300 wide at the left of an 800 wide
// clip view gives 150, not 400, which would lie outside the drawing.
Point VLDDocumentWindowController::currentScreenCenter() const {
    const VLDClipView& clip = scrollView->contentView();
    const Rect visible = platform::intersectionRect(view->frame(), clip.bounds());
    return view->convertPointFromView(platform::makePoint(platform::midX(visible), platform::midY(visible)),
                                      &clip);
}

void VLDDocumentWindowController::restoreClipViewBounds(const Rect& rect) {
    scrollClipViewTo(rect);
}

// A scroll step moves the pixels already shown and draws only the strips it uncovers (the clip view
// asks for them); nothing on screen depends on the scroll position beyond that, so nothing else is drawn.
void VLDDocumentWindowController::docWindowDidScroll() {
    // The rulers follow the scroll themselves, keeping the labels that stay in view.
    scrollView->reflectScrolledClipView();
    afterViewMoved();
}

void VLDDocumentWindowController::scrollDragForWindowPosition(std::int64_t code, double fraction) {
    const VLDClipView& clip = scrollView->contentView();
    scrollClipViewTo(autoScrolledBounds(code, fraction, clip.bounds(), view->frame()));
}

// Handle sizes depend on the zoom and the theme. The graphics keep selected bounds marked valid or
// not, and those are marked stale when computeHandleMetrics returns true, so calling this on every
// layout step costs little otherwise.
void VLDDocumentWindowController::computeGraphicHalfHandleWidth() {
    if (!doc)
        return;
    computeMinLineWidth();
    if (computeHandleMetrics(doc->zoomPercent(), handleSizeFactor(), &metricsBase, &metrics))
        invalidateSelectedBounds();
}

void VLDDocumentWindowController::computeMinLineWidth() {
    if (doc)
        minimumLine = minimumLineWidth(doc->zoomPercent(), platform::Screen::mainScreenResolution());
}

// The minimum applies while the view being drawn into is a document view. For any other focus
// view, or none, the result is 0 and line widths are not raised.
double VLDDocumentWindowController::minLineWidth() const {
    return dynamic_cast<VLDDocumentView*>(platform::View::focusView()) ? minimumLine : 0;
}

void VLDDocumentWindowController::iKeyZoomIn(Point mouseOnScreen, Point mouseInWindow) {
    if (doc)
        keyZoomPct(doc->zoomPercent() * kKeyZoomInFactor, mouseOnScreen, mouseInWindow);
}

void VLDDocumentWindowController::oKeyZoomOut(Point mouseOnScreen, Point mouseInWindow) {
    if (doc)
        keyZoomPct(doc->zoomPercent() * kKeyZoomOutFactor, mouseOnScreen, mouseInWindow);
}

// Zooms about the drawing point under the mouse and brings that point to the middle of the window.
// After the first press a still mouse therefore lies over a different drawing point, and without
// the remembered centre each further press would wander away. Stillness is measured in screen
// coordinates: a move of 3, 3 is about 4.24 and still counts, while 4, 3 is exactly 5 and does
// not.
void VLDDocumentWindowController::keyZoomPct(double percent, Point mouseOnScreen, Point mouseInWindow) {
    if (!doc)
        return;
    const VLDClipView& clip = scrollView->contentView();
    const Point inClip = clip.convertPointFromView(mouseInWindow, nullptr);
    Point center = view->convertPointFromView(mouseInWindow, nullptr);
    const double now = platform::RunLoop::main().now();
    if (platform::pointInRect(inClip, clip.bounds())) {
        // Repeated presses with a still mouse keep zooming about the first press's drawing point.
        if (lastKeyZoomTime && now - *lastKeyZoomTime < kKeyZoomMemory &&
            std::hypot(mouseOnScreen.x - lastZoomPoint.x, mouseOnScreen.y - lastZoomPoint.y) <
                kKeyZoomStillness)
            center = lastZoomCenter;
        // Time and position are renewed on each press, so the limits apply from one press to the
        // next and a run of presses may last longer than kKeyZoomMemory.
        lastKeyZoomTime = now;
        lastZoomPoint = mouseOnScreen;
        lastZoomCenter = center;
    } else {
        // With the mouse outside the clip view, its converted position is still the centre for
        // this press, but the run ends and the next press starts from its own point.
        lastKeyZoomTime.reset();
    }
    // When set, this callback takes over the whole step, including storing the zoom and laying
    // out, so nothing below may run as well.
    if (zoomWithUndo) {
        zoomWithUndo(percent, center);
        return;
    }
    doc->setStoredZoomPercent(percent);
    doc->setZoomCenter(center);
    setDocumentViewZoom();
    setDocumentViewCenter();
}

// Layout

std::optional<Size> VLDDocumentWindowController::rulerSize() const {
    // Follows the document's setting, not whether the ruler views exist. The width is that of the
    // vertical ruler and the height that of the horizontal one; no value means the clip view keeps
    // no room for rulers.
    const VLDPagesSpec* pages = doc ? doc->pagesSpec().get() : nullptr;
    if (!pages || !pages->displayRulers())
        return std::nullopt;
    return Size{ruler->rulerStyle().widthVerticalRuler(), ruler->rulerStyle().heightHorizontalRuler()};
}

std::optional<double> VLDDocumentWindowController::openWidth(const VLDDrawer* drawer) const {
    if (!drawer->isOpen())
        return std::nullopt;
    return drawer->vldDrawerScrollView().bounds().size.width;
}

// Lays out everything again around the point now in the middle of the window. That point is stored
// before the first change, because setDocumentClipView discards the scroll position and
// setDocumentViewCenter needs the point to return to.
void VLDDocumentWindowController::setViews() {
    if (!doc)
        return;
    doc->setZoomCenter(currentScreenCenter());
    setDocumentScrollView();
    setDocumentClipView();
    setDocumentViewZoom();
    adjustScrollersForRulers();
    setDocumentViewCenter();
    adjustScrollersForRulers();
    fixMainMenu();
}

// The document's setting counts, not whether the bar is showing: setAttributesBarOn lays out first
// and shows the bar afterwards, so its room is ready when it appears.
double VLDDocumentWindowController::attributesBarRoom() const {
    return attributeBar && displayAttributesBar() ? attributeBar->heightAttributesBar() : 0;
}

// Gives the scroll view what the attribute bar and the open drawers leave of the window's content.
// The scrollers are tiled after the new frame is set, and adjustScrollersForRulers comes last
// because it corrects the places that tiling gave them. Closed drawers add no entry and take no
// room.
void VLDDocumentWindowController::setDocumentScrollView() {
    if (!docWindow)
        return;
    std::vector<VLDOpenDrawerSpace> open;
    for (const VLDDrawer* drawer :
         {static_cast<VLDDrawer*>(details.get()), static_cast<VLDDrawer*>(layers.get())})
        if (const std::optional<double> width = openWidth(drawer))
            open.push_back({*width, drawer->vldDrawerEdge() == VLDDrawer::kEdgeLeft});
    scrollView->setFrame(
        scrollViewFrameForContent(docWindow->contentView().bounds().size, attributesBarRoom(), open));
    scrollView->tileScrollers();
    zoomMenu->resizeZoomMenuView();
    adjustScrollersForRulers();
}

Size VLDDocumentWindowController::rtnContentSize() const {
    return contentSizeForScrollView(scrollView->frame().size, scrollView->scrollerStyle(),
                                    scrollView->verticalScrollerFrame().size.width,
                                    scrollView->horizontalScrollerFrame().size.height);
}

// The clip view's bounds are set equal to its frame and the canvas is placed at the same origin.
// With a frame starting at 20, 18, the bounds and the canvas start at 20, 18 too, so the canvas
// corner meets the clip view's corner. This drops the scroll position, and callers restore it with
// setDocumentViewCenter.
void VLDDocumentWindowController::setDocumentClipView() {
    const std::optional<Size> rulers = rulerSize();
    const Rect clip = clipFrameForContent(rtnContentSize(), rulers);
    setClipviewFrame(clip);
    scrollView->contentView().setBounds(clip);
    view->setFrameOrigin(clip.origin);
    computeGraphicHalfHandleWidth();
    ruler->hostWindowDidResize();
    afterViewMoved();
    view->frameChanged();
}

void VLDDocumentWindowController::setClipviewFrame(const Rect& rect) {
    // The held frame is stored before the clip view moves, because the move posts a frame change
    // that leads to checkClipViewFrameSet. If the old value were still held, that check could take
    // the intended frame for drift and put the old one back.
    holdClipviewFrame = rect;
    scrollView->contentView().setFrame(rect);
}

void VLDDocumentWindowController::checkClipViewFrameSet() {
    // The scroll view's own tiling must not move the clip view from beside the rulers; a new size is
    // accepted.
    const Rect current = scrollView->contentView().frame();
    if (clipFrameDrifted(holdClipviewFrame, current))
        setClipviewFrame(holdClipviewFrame);
}

// Brings the vertical scroller level with the clip view, so that it spans the canvas and not the
// horizontal ruler. The horizontal scroller is fitted the same way in the overlay style alone;
// otherwise it keeps its tiled place. The scrollers then reflect the scroll position again, now
// with their new lengths.
void VLDDocumentWindowController::adjustScrollersForRulers() {
    const Rect clip = scrollView->contentView().frame();
    Rect vertical = scrollView->verticalScrollerFrame();
    vertical.origin.y = clip.origin.y;
    vertical.size.height = clip.size.height;
    scrollView->setVerticalScrollerFrame(vertical);
    if (scrollView->scrollerStyle() == VLDScrollerStyle::overlay) {
        Rect horizontal = scrollView->horizontalScrollerFrame();
        horizontal.origin.x = clip.origin.x;
        horizontal.size.width = clip.size.width;
        scrollView->setHorizontalScrollerFrame(horizontal);
    }
    scrollView->reflectScrolledClipView();
}

// Unlike setDocumentClipView, this keeps the scroll origin and not the centre, so the drawing
// stays put under the window's top left corner while the user drags an edge. Zoom and canvas size
// do not change, so setDocumentViewZoom is not needed.
void VLDDocumentWindowController::docWindowDidResize() {
    if (!docWindow)
        return;
    setDocumentScrollView();
    const Rect frame = clipFrameForContent(rtnContentSize(), rulerSize());
    const Rect old = scrollView->contentView().bounds();
    const Rect bounds = platform::makeRect(old.origin.x, old.origin.y, frame.size.width, frame.size.height);
    setClipviewFrame(frame);
    // Bounds that showed 800 by 600 from 300, 200 become 1000 by 700 from the same origin when the
    // window grows that much. If this reaches past the canvas, the constraint may move the origin.
    scrollView->contentView().setBounds(scrollView->contentView().constrainBoundsRect(bounds));
    computeGraphicHalfHandleWidth();
    ruler->hostWindowDidResize();
    afterViewMoved();
    view->frameChanged();
    if (attributeBar && displayAttributesBar())
        attributeBar->resizeAttributeView();
    for (VLDDrawer* drawer : {static_cast<VLDDrawer*>(layers.get()), static_cast<VLDDrawer*>(details.get())})
        if (drawer->isOpen())
            drawer->resizeDrawer();
    adjustScrollersForRulers();
}

// Widens the window before the drawer opens if windowFrameForDrawerOpening returns a frame; no
// value means the window stays as it is. The other drawer's width counts while that drawer is
// open. The new frame posts a resize, so the layout follows through docWindowDidResize.
void VLDDocumentWindowController::makeRoomForLayersDrawerOpening() {
    if (!docWindow || !doc->pagesSpec())
        return;
    const VLDPagesSpec& pages = *doc->pagesSpec();
    const std::optional<double> other =
        details->isOpen() ? std::optional<double>(pages.detailsDrawerWidth()) : std::nullopt;
    if (const std::optional<Rect> frame =
            windowFrameForDrawerOpening(docWindow->frame(), pages.layersDrawerWidth(), other))
        docWindow->setFrame(*frame, false);
}

void VLDDocumentWindowController::makeRoomForGraphicDetailsDrawerOpening() {
    if (!docWindow || !doc->pagesSpec())
        return;
    const VLDPagesSpec& pages = *doc->pagesSpec();
    const std::optional<double> other =
        layers->isOpen() ? std::optional<double>(pages.layersDrawerWidth()) : std::nullopt;
    if (const std::optional<Rect> frame =
            windowFrameForDrawerOpening(docWindow->frame(), pages.detailsDrawerWidth(), other))
        docWindow->setFrame(*frame, false);
}

// Closed drawers are passed as no width, so the minimum has to be computed again whenever a drawer
// opens or closes.
void VLDDocumentWindowController::adjustMinimumWindowSize() {
    if (!docWindow || !doc->pagesSpec())
        return;
    const VLDPagesSpec& pages = *doc->pagesSpec();
    docWindow->setMinSize(minimumWindowSize(
        layers->isOpen() ? std::optional<double>(pages.layersDrawerWidth()) : std::nullopt,
        details->isOpen() ? std::optional<double>(pages.detailsDrawerWidth()) : std::nullopt));
}

bool VLDDocumentWindowController::displayAttributesBar() const {
    return doc && doc->pagesSpec() && doc->pagesSpec()->displayAttributesBar();
}

void VLDDocumentWindowController::setDisplayAttributesBar(bool display) {
    if (doc && doc->pagesSpec())
        doc->pagesSpec()->setDisplayAttributesBar(display);
}

void VLDDocumentWindowController::setAttributesBarOn() {
    // Without an attribute bar there is nothing to show and no room to make.
    if (!attributeBar || !doc)
        return;
    // Compares what the document wants with what is showing and returns if they agree, so this may
    // be called freely after a setting was loaded or changed.
    const bool wanted = displayAttributesBar();
    if (wanted == attributeBar->attributesBarVisible())
        return;
    doc->setZoomCenter(currentScreenCenter());
    setDocumentScrollView();
    setDocumentClipView();
    setDocumentViewZoom();
    setDocumentViewCenter();
    attributeBar->setAttributesBarVisible(wanted);
    for (VLDDrawer* drawer : {static_cast<VLDDrawer*>(layers.get()), static_cast<VLDDrawer*>(details.get())})
        if (drawer->isOpen())
            drawer->vldDrawerScrollView().setNeedsDisplay(true);
    if (docWindow)
        docWindow->display();
    fixMainMenu();
}

bool VLDDocumentWindowController::attributesBarVisible() const {
    return attributeBar && attributeBar->attributesBarVisible();
}

void VLDDocumentWindowController::syncAttributesBar() {
    if (attributeBar)
        attributeBar->syncAttributesBar();
}

void VLDDocumentWindowController::presentGraphicError(const platform::ErrorInfo& error) {
    platform::Alert::alertWithError(error)->runModal();
}

void VLDDocumentWindowController::setRulerOn() {
    if (!doc)
        return;
    const bool wanted = doc->pagesSpec() && doc->pagesSpec()->displayRulers();
    if (wanted == ruler->isRulerOn())
        return;
    // The centre is stored while the old geometry still holds. The ruler views are then made or
    // removed before the clip view is laid out, because that layout also tells the ruler its new
    // place. The labels are refreshed again after the centre is set, when the scroll position is
    // final.
    doc->setZoomCenter(currentScreenCenter());
    ruler->setRulerOn(wanted);
    setDocumentClipView();
    setDocumentViewZoom();
    adjustScrollersForRulers();
    setDocumentViewCenter();
    ruler->refreshRulers();
    if (docWindow)
        docWindow->display();
    fixMainMenu();
}

// For a change of style while the rulers show: a style can have other ruler widths and heights, so
// the clip view is placed anew before the rulers are refreshed.
void VLDDocumentWindowController::reloadRulers() {
    if (!ruler->isRulerOn())
        return;
    setDocumentClipView();
    setDocumentViewZoom();
    adjustScrollersForRulers();
    setDocumentViewCenter();
    ruler->refreshRulers();
}

// With a fixed edge, an open drawer is toggled, whichever edge it is on, and a closed one opens on
// the preferred edge. If the preference is left and the other drawer is open on the left, that one
// is toggled first. A preference outside the three known values does nothing.
void VLDDocumentWindowController::openDrawerByPreference(VLDDrawer& drawer, VLDDrawer& other,
                                                         std::int32_t preference) {
    switch (preference) {
    case kDrawerEdgeLeft:
    case kDrawerEdgeRight: {
        const std::uint64_t edge =
            preference == kDrawerEdgeLeft ? VLDDrawer::kEdgeLeft : VLDDrawer::kEdgeRight;
        if (drawer.isOpen()) {
            drawer.vldToggleDrawer();
            break;
        }
        // Never two drawers on one edge: the other one closes first.
        if (other.isOpen() && other.vldDrawerEdge() == edge)
            other.vldToggleDrawer();
        drawer.vldOpenDrawerOnEdge(edge);
        break;
    }
    case kDrawerEdgeAuto:
        // With the other drawer open, this one takes the opposite edge: if that is on the left,
        // this one opens on the right. In the remaining cases the drawer is toggled and no edge is
        // passed.
        if (!drawer.isOpen() && other.isOpen()) {
            drawer.vldOpenDrawerOnEdge(other.vldDrawerEdge() == VLDDrawer::kEdgeLeft ? VLDDrawer::kEdgeRight
                                                                                     : VLDDrawer::kEdgeLeft);
        } else {
            drawer.vldToggleDrawer();
        }
        break;
    default:
        break;
    }
}

GraphicDetailsDrawer* VLDDocumentWindowController::graphicDetailsDrawer() const {
    return details.get();
}

VLDDrawer* VLDDocumentWindowController::gDetailsDrawer() const {
    return details.get();
}

void VLDDocumentWindowController::openGDetailsDrawer() {
    if (!doc)
        return;
    details->setupDrawer(this);
    openDrawerByPreference(*details, *layers, doc->gDetailsDrawerEdgePreference());
}

void VLDDocumentWindowController::openLayersDrawer() {
    if (!doc)
        return;
    openDrawerByPreference(*layers, *details, doc->layersDrawerEdgePreference());
    syncLayersDrawer();
    fixMainMenu();
}

// Does nothing when the tape is already in the wanted state, so its observers are not added twice.
// Frame and bounds get the same rectangle, which keeps the tape's coordinates equal to those of
// the scroll view around it. The canvas view is its next responder, so events the tape does not
// handle go on to the canvas.
void VLDDocumentWindowController::showTapeView(bool show) {
    if (!tape || tape->tapeViewOnScreen() == show)
        return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (show) {
        const Rect place{view->frame().origin, rtnContentSize()};
        tape->setFrame(place);
        tape->setBounds(place);
        scrollView->addSubview(tape);
        tape->setNextResponder(view.get());
        // The tape itself is registered as the observer, so hiding it can drop these two without
        // touching the controller's own. The callbacks hold a plain pointer, so they have to be
        // removed before the tape is destroyed.
        WindowTapeView* overlay = tape.get();
        center.addObserver(overlay, kGraphicViewSelectionDidChangeNotification, view.get(),
                           [overlay](const platform::Notification&) { overlay->syncTapeView(); });
        center.addObserver(overlay, kGraphicDidChangeNotification, nullptr,
                           [overlay](const platform::Notification&) { overlay->syncTapeView(); });
        tape->syncTapeView();
    } else {
        center.removeObserver(tape.get());
        tape->clearTapeView();
        tape->removeFromSuperview();
    }
    tape->setTapeViewOnScreen(show);
}

void VLDDocumentWindowController::fixMainMenu() {
    if (WindowMenuBar* menuBar = windowMenuBar())
        menuBar->fixMainMenu(*this);
}

// Tool and text changes

void VLDDocumentWindowController::selectedToolDidChange() {
    // Brings the cursor, the toolbar's picked item, the node selection, the snap watch and the
    // tape into line with the current tool. The tool either creates graphics, in which case
    // currentGraphicClass is not null, or acts on existing ones. Palettes and canvas tools are
    // optional, and without a tool state the select tool is assumed.
    const CanvasToolState* tools = canvasToolState();
    const CanvasGraphicClass* creation = tools ? tools->currentGraphicClass() : nullptr;
    WindowToolPalettes* palettes = windowToolPalettes();
    WindowCanvasTools* canvasTools = windowCanvasTools();
    const int actionTool = tools ? tools->toolPalletTool() : kActionToolSelect;
    Ref<const platform::Cursor> cursor;
    if (creation) {
        cursor = creationCursorForClass(creation->className, 0);
    } else {
        cursor = palettes ? palettes->selectionToolCursor() : nullptr;
        // The tools that work on the toolbar's picked item keep it picked.
        if (docToolbar && actionTool != kActionToolRotate && actionTool != kActionToolKnife &&
            actionTool != kActionToolInsertVertex)
            docToolbar->setSelectedItemIdentifier({});
    }
    scrollView->contentView().setCursor(cursor);
    // The rotate tool draws the selection's bounds.
    if (actionTool == kActionToolRotate && doc)
        view->setNeedsDisplayInRect(doc->graphicBounds().selectedBoundsForGraphics(view->selectedGraphics()));
    if (creation) {
        if (canvasTools && canvasTools->watchesSnapTargets(*creation))
            canvasTools->startSnapWatch(*view);
        view->deselectAllNodes();
    } else {
        // The palettes' answer, not the tool number read above, decides about the tape and the
        // nodes; that number stands in when there are no palettes. Tools other than select and
        // tape leave the tape as it is.
        const int inForce = palettes ? palettes->checkForArrowAndTape() : actionTool;
        if (canvasTools && inForce == kActionToolSelect)
            canvasTools->offTapeTool(*view);
        else if (canvasTools && inForce == kActionToolTape)
            canvasTools->onTapeTool(*view);
        // The node-edit tool works on the selected nodes.
        if (inForce != kActionToolNodeEdit)
            view->deselectAllNodes();
        if (canvasTools)
            canvasTools->stopSnapWatch(*view);
    }
    if (WindowMenuBar* menuBar = windowMenuBar())
        menuBar->callMenuPrepare(*this);
}

// Editors of other windows are heard here too. The font panel is updated when it is visible and
// the text view is the one this window's canvas is editing with, while the window is main;
// otherwise several controllers would feed the same panel. The attribute bar follows if it is
// showing.
void VLDDocumentWindowController::selectedTextDidChange(platform::View* textView) {
    WindowTextPanels* panels = windowTextPanels();
    if (!textView || !panels || !panels->inPlaceEditorTakesSelectionChange(*textView))
        return;
    // The window layer reports one activation: a drawing window is key while it is main.
    if (panels->fontPanelVisible() && textView == view->editTextView() && view->editingGraphic() &&
        docWindow && docWindow->isMainWindow())
        panels->selectionChangedTextView(*textView);
    if (attributesBarVisible())
        attributeBar->syncAttributesBar();
}

// Main window

void VLDDocumentWindowController::dcWindowBecameMain(VLDDocumentWindow* window) {
    // Another window's notice is ignored: this window has already had that window's predecessor
    // resign and did its work in dcWindowResignedMain.
    if (!window || window != docWindow.get())
        return;
    isMain = true;
    zoomMenu->setWindowIsMain(true);
    fixMainMenu();
    view->setNeedsDisplay(true);
    if (tape && tape->tapeViewOnScreen())
        tape->invalidateTapeView();
    if (attributeBar && displayAttributesBar())
        attributeBar->setWindowIsMain(true);
    // A window that becomes main starts with nothing held off.
    clearHoldOffSync();
    for (VLDDrawer* drawer : {static_cast<VLDDrawer*>(layers.get()), static_cast<VLDDrawer*>(details.get())})
        if (drawer->isOpen())
            drawer->vldDrawerScrollView().setNeedsDisplay(true);
    if (ruler->isRulerOn())
        ruler->invalidateGraphicRulers();
    // The palettes start the main drawing with the arrow, and the user tools enable for it.
    if (WindowToolPalettes* palettes = windowToolPalettes()) {
        palettes->setToolPaletteToolToArrowSelectTool();
        palettes->reloadUserToolEnables(*this);
    }
}

// Runs for the resignation of any drawing window, so it has to be harmless when this one was not
// main. The canvas redraws for its own window alone; the tape, attribute bar, open drawers and
// rulers are updated each time.
void VLDDocumentWindowController::dcWindowResignedMain(VLDDocumentWindow* window) {
    isMain = false;
    zoomMenu->setWindowIsMain(false);
    if (window && window == docWindow.get())
        view->setNeedsDisplay(true);
    if (tape && tape->tapeViewOnScreen())
        tape->invalidateTapeView();
    if (attributeBar && displayAttributesBar())
        attributeBar->setWindowIsMain(false);
    for (VLDDrawer* drawer : {static_cast<VLDDrawer*>(layers.get()), static_cast<VLDDrawer*>(details.get())})
        if (drawer->isOpen())
            drawer->vldDrawerScrollView().setNeedsDisplay(true);
    if (ruler->isRulerOn())
        ruler->invalidateGraphicRulers();
}

// Hold-off sync

bool VLDDocumentWindowController::attributesHoldOffSync() const {
    // The qualified name selects the base class version; an unqualified call would come back to
    // this override and never end.
    return VLDDocumentController::attributesHoldOffSync();
}

bool VLDDocumentWindowController::sizeHoldOffSync() const {
    return VLDDocumentController::sizeHoldOffSync();
}

void VLDDocumentWindowController::providePasteboardPendingData() {
    if (view)
        view->pasteboardPromises().providePasteboardPendingData();
}

bool VLDDocumentWindowController::anyHoldOffSync() const {
    return VLDDocumentController::anyHoldOffSync();
}

void VLDDocumentWindowController::invalidateSelectedBounds() {
    if (!doc)
        return;
    // Covers the visible layers, guides included. Graphics on hidden layers keep the state they
    // have.
    for (const Ref<VLDGraphic>& graphic : doc->layerGraphics().graphicsForVisibleLayersIncludeGuides(true))
        graphic->setSelectedBoundsValid(false);
}

// DocumentWindow

GraphicController* VLDDocumentWindowController::graphicController() const {
    return const_cast<VLDDocumentWindowController*>(this);
}

LayerWindow* VLDDocumentWindowController::layerWindow() const {
    return const_cast<VLDDocumentWindowController*>(this);
}

DocumentZoomWindow* VLDDocumentWindowController::zoomWindow() const {
    return zoomLink.get();
}

DocumentExportController* VLDDocumentWindowController::exportController() const {
    return exporter.get();
}

void VLDDocumentWindowController::clearSelection() {
    view->clearSelection();
}

void VLDDocumentWindowController::refreshViewMenuAction() {
    clearHoldOffSync();
    view->setNeedsDisplay(true);
    afterViewMoved();
}

// Gathers the state that prepareForDisplay reads back when the drawing opens again: window frame,
// zoom centre, and each drawer's state and edge. The frame is stored in whole numbers, so
// fractions are lost, and without a window it is left unset.
platform::PlistValue VLDDocumentWindowController::docWindowConfiguratonDictionary() const {
    if (!doc)
        return {};
    WindowConfigWindowState state;
    if (docWindow)
        state.savedFrame = VLDDocumentWindow::savedFrameString(docWindow->frame());
    state.screenCenter = currentScreenCenter();
    state.layersDrawerState = static_cast<std::int64_t>(layers->vldDrawerState());
    state.layersDrawerEdge = static_cast<std::int64_t>(layers->vldDrawerEdge());
    state.detailsDrawerState = static_cast<std::int64_t>(details->vldDrawerState());
    state.detailsDrawerEdge = static_cast<std::int64_t>(details->vldDrawerEdge());
    return docWindowConfigurationDictionary(*doc, state);
}

Rect VLDDocumentWindowController::windowFrame() const {
    return docWindow ? docWindow->frame() : Rect{};
}

void VLDDocumentWindowController::restoreZoomAndCenter(const platform::PlistValue& configuration) {
    if (!doc)
        return;
    setZoomAndCenterFromDict(*doc, configuration);
    // The zoom goes first: setDocumentViewCenter converts the centre through the view's frame and
    // bounds, which this call sets.
    setDocumentViewZoom();
    setDocumentViewCenter();
}

bool VLDDocumentWindowController::isToolbarVisible() const {
    return docToolbar && docToolbar->isVisible();
}

void VLDDocumentWindowController::setToolbarVisible(bool visible) {
    if (docToolbar)
        docToolbar->setVisible(visible);
}

// Releases both references held here, the window's and the controller's. From then on the toolbar
// counts as not visible, and scanToolbarSelectedButtonPairs returns a null value.
void VLDDocumentWindowController::removeToolbar() {
    if (docWindow)
        docWindow->setToolbar(nullptr);
    docToolbar = nullptr;
}

// Detaches the helpers but leaves the canvas view's link and the document pointer in place;
// documentDeallocating deals with those.
void VLDDocumentWindowController::cleanControllerTriad() {
    find->cleanControllerTriad();
    spelling->cleanControllerTriad();
    ignoreWords->cleanControllerTriad();
    if (delegate)
        delegate->cleanControllerTriad();
    tbDelegate->cleanControllerTriad();
    ruler->cleanControllerTriad();
    layers->cleanControllerTriad();
    details->cleanControllerTriad();
    zoomMenu->cleanControllerTriad();
}

bool VLDDocumentWindowController::hasActiveColorWell() const {
    return details && details->activeColorWell().has_value();
}

bool VLDDocumentWindowController::takeColorForActiveWell(const platform::Ref<const platform::Color>& color) {
    return details && details->takeColorForActiveWell(color);
}

VLDDrawer* VLDDocumentWindowController::layersDrawer() const {
    return layers.get();
}

void VLDDocumentWindowController::syncLayersMenu() {
    zoomMenu->syncLayersMenu();
}

void VLDDocumentWindowController::syncLayersDrawer() {
    enqueueDeferredPanelSync(layers.get(), kSyncLayersDrawerRequest);
}

// Cuts the ties to a document that is going away while the controller may live on. The order
// matters: the undo manager is reached through the document, so its actions are removed while the
// pointer is still set, and the tape is hidden first so that its own observers go with it. The
// rulers are switched off directly, without the layout that setRulerOn of this class would do.
void VLDDocumentWindowController::documentDeallocating() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    platform::RunLoop::main().cancelPerformRequests(this);
    if (platform::UndoManager* undo = documentUndoManager())
        undo->removeAllActionsWithTarget(static_cast<VLDDocumentController*>(this));
    showTapeView(false);
    if (delegate)
        delegate->cleanControllerTriad();
    center.removeObserver(this);
    center.removeObserver(view.get());
    view->cleanControllerTriad();
    view->removeFromSuperview();
    if (tape)
        tape->cleanControllerTriad();
    ruler->setRulerOn(false);
    ruler->cleanControllerTriad();
    // Cleared last, as steps above may still need it. The null pointer is what makes the remaining
    // methods stop early, including run-loop work that tests it.
    doc = nullptr;
}

void VLDDocumentWindowController::beginSheetWithAlert(const Ref<platform::Alert>& alert) {
    if (alert)
        alert->runModal();
}

// GraphicController

GraphicDocument* VLDDocumentWindowController::document() const {
    return doc;
}

GraphicView* VLDDocumentWindowController::graphicView() const {
    // The view object outlives the document here, but callers get null once the document is gone
    // and so cannot draw or edit through it.
    return doc ? view.get() : nullptr;
}

std::int32_t VLDDocumentWindowController::layersDrawerState() const {
    return static_cast<std::int32_t>(layers->vldDrawerState());
}

// LayerWindow

Rect VLDDocumentWindowController::centerScanRect(const Rect& rect) const {
    return view->centerScanRect(rect);
}

platform::PlistValue VLDDocumentWindowController::storedRulerStyle() const {
    return ruler->storedRulerStyle();
}

void VLDDocumentWindowController::loadStoredRulerStyle(const platform::PlistValue& list) {
    // The style is loaded before the layout because rulerSize takes the ruler sizes from it. With
    // the rulers off, reloadRulers does nothing and the style waits until they are switched on.
    ruler->loadStoredRulerStyle(list);
    reloadRulers();
}

bool VLDDocumentWindowController::isRulerOn() const {
    return ruler->isRulerOn();
}

void VLDDocumentWindowController::refreshRulers() {
    ruler->refreshRulers();
}

void VLDDocumentWindowController::invalidateGraphicRulers() {
    ruler->invalidateGraphicRulers();
}

// The document

std::uint64_t VLDDocumentWindowController::windowStyleMask() const {
    return docWindow ? docWindow->styleMask() : 0;
}

platform::UndoManager* VLDDocumentWindowController::documentUndoManager() const {
    return doc ? doc->undoManager() : nullptr;
}

bool VLDDocumentWindowController::documentEdited() const {
    return doc && doc->isDocumentEdited();
}

// Find and spelling

void VLDDocumentWindowController::clearHighlights() {
    // Goes through the graphics of every layer, hidden ones included, so no highlight reappears
    // when a layer is shown again. Graphics without highlights are skipped, which keeps the redraw
    // to those that change.
    if (!doc)
        return;
    for (const Ref<VLDLayer>& layer : doc->layers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
            if (!graphic->hasTextTarget() || !graphic->anyHighlights())
                continue;
            if (VLDTextTarget* target = graphic->textTargetInterface())
                target->clearAllHighlights();
            view->invalidateGraphic(*graphic);
        }
}

std::vector<std::u16string> VLDDocumentWindowController::ignoredSpellingWords() const {
    return spelling ? spelling->ignoredSpellingWords() : std::vector<std::u16string>();
}

// Also runs whenever text editing in this window's canvas ends, through the observer added in the
// constructor.
void VLDDocumentWindowController::resetSpellingStates() {
    if (spelling)
        spelling->resetSpellingStates();
}

void VLDDocumentWindowController::showIgnoredSpellings() {
    ignoreWords->runIgnoreSpellWordSheet();
}
