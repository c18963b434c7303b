/*
 * Sets up a document, its drawing view and fakes for their surroundings, with helpers that press,
 * type and read the selection back. Making the document has MouseTestServices hand out the window
 * and grid fakes; the MouseFixture constructor then gives the fakes the shared log and connects
 * them to the view. press() queues the drags and the release before it calls mouseDown, because a
 * tracking loop inside that call takes them from the port's event source. The installed pointers
 * are raw, so destructors take them out again before the fakes die.
 */
#pragma once

#include "document/DocumentFakes.h"
#include "document/LayerShape.h"

#include "attributes/VLDGraphicStyle.h"
#include "canvas/CanvasApplication.h"
#include "canvas/CanvasGridPair.h"
#include "canvas/CanvasKeyHooks.h"
#include "canvas/CanvasRuler.h"
#include "canvas/CanvasToolHooks.h"
#include "canvas/CanvasToolState.h"
#include "canvas/CanvasWindow.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/UndoManager.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The drawing view of a one-layer document, shown through a port whose events come from a script on a
// run loop with a test clock; the palettes, the application, the window controller's canvas part and
// the view's other parts are fakes that write what they are asked into one log, in order.

using CallLog = std::vector<std::string>;

// Serves as document window and canvas window in one object. The undo-aware hold-off pair logs
// push and pop, the other pair plainPush and plainPop, so a test can tell which was used. Queries
// answer from public fields or with fixed values.
class MouseTestWindow : public FakeDocumentWindow, public CanvasWindow {
public:
    // The level becomes part of the entry: level 3 is logged as "push3".
    void pushWithUndoHoldOffSync(int level) override { log->push_back("push" + std::to_string(level)); }
    void popWithUndoHoldOffSync() override { log->push_back("pop"); }
    void clearRulerStyleEditing() override { log->push_back("clearRulerStyleEditing"); }
    double heightHorizontalRuler() const override { return rulerHeight; }
    bool displayRulers() const override { return rulers; }
    bool displayAttributesBar() const override { return attributeBar; }
    void turnAttributesBarOn() override {
        attributeBar = true;
        log->push_back("turnAttributesBarOn");
    }
    void syncAttributesBar() override { log->push_back("syncAttributesBar"); }
    void scrollDragForWindowPosition(int code, double fraction) override {
        // std::to_string writes a double with six decimals, so code 1 and fraction 0.5 give
        // "scroll 1 0.500000". The scrolls list keeps the unrounded fraction and the time, which
        // is 0 while no clock is set.
        log->push_back("scroll " + std::to_string(code) + " " + std::to_string(fraction));
        scrolls.push_back({clock ? clock->now() : 0, fraction});
    }
    void iKeyZoomIn() override { log->push_back("iKeyZoomIn"); }
    void oKeyZoomOut() override { log->push_back("oKeyZoomOut"); }
    void setZoomPercent(double percent, platform::Point center) override {
        // Records the request without zooming anything. Entries at the same index of the two lists
        // belong to one call.
        zooms.push_back(percent);
        zoomCenters.push_back(center);
    }
    double flatnessFromZoom() const override { return 0.6; }
    bool anyHoldOffSync() const override { return false; }
    void pushHoldOffSync(int level) override { log->push_back("plainPush" + std::to_string(level)); }
    void popHoldOffSync() override { log->push_back("plainPop"); }
    void clearHoldOffSync() override {}
    CanvasRuler* graphicRuler() const override { return nullptr; }
    VLDDeferredSyncTarget* layersDrawer() const override { return nullptr; }
    void setScrollViewNeedsDisplay() override {}
    // The point is ignored: a test sets edge, and a dragging pointer then counts as in that zone
    // wherever it is. Without dragging the answer is 0.
    int mousePositionOnWindow(platform::Point, bool dragging) const override { return dragging ? edge : 0; }
    bool tapeViewOnScreen() const override { return false; }
    void redrawTapeViewInRect(platform::GraphicsContext&, const platform::Rect&) override {}

    // Borrowed from the fixture, which sets it in its constructor. The logging methods use it
    // unchecked, so it must be set before the view calls in.
    CallLog* log = nullptr;
    double rulerHeight = 16;
    bool rulers = false;
    bool attributeBar = true;
    std::vector<double> zooms;
    std::vector<platform::Point> zoomCenters;
    // The edge zone a dragging pointer is in.
    int edge = 0;
    // Each scroll's time on clock and fraction.
    struct Scroll {
        double time;
        double fraction;
    };
    std::vector<Scroll> scrolls;
    const platform::Clock* clock = nullptr;
};

// Snaps a vector's end to the snapping grid (the minor grid before the major one); a snap-list move
// answers the vector it is told to.
class TestGridPair : public DocumentGridPair, public CanvasGridPair {
public:
    // One grid switched on is enough; snapVectorPointer asks this before it rounds.
    bool snapsToGrid() const override { return major || minor; }
    bool snappingGuidesLayer() const override { return guidesSnap; }
    bool snappingEnds() const override { return ends; }
    bool snappingGuidelines() const override { return guidelines; }
    platform::Point pointSnap(platform::Point point, const VLDGraphic&) override { return point; }
    platform::Point snapVectorPointer(platform::Point* vector, platform::Point fromPoint, VLDGraphic&,
                                      std::uint64_t) override {
        // Snaps the end point, not the vector's length. With the minor grid of 25 on, a vector
        // (30, 0) from (10, 10) ends at (40, 10); 40 / 25 = 1.6 rounds to 2 and 10 / 25 = 0.4 to
        // 0, so the end becomes (50, 0) and the vector (40, -10).
        platform::Point end = fromPoint + *vector;
        if (snapsToGrid() && stateOn) {
            const platform::Size spacing = snapGridSpacing();
            end = {std::round(end.x / spacing.width) * spacing.width,
                   std::round(end.y / spacing.height) * spacing.height};
        }
        *vector = end - fromPoint;
        // The vector has been worked out again from the end, so the two agree whether or not the
        // grid moved it.
        return end;
    }
    bool guidesLayer() const override { return false; }
    void setGuidesLayer(bool) override {}
    void setSnapGuidelines(bool snap) override { guidelines = snap; }

    bool gridSnaps(bool isMajor) const override { return isMajor ? major : minor; }
    // The conditional yields the field itself, so the assignment goes to major or minor directly.
    void setGridSnaps(bool isMajor, bool snaps) override { (isMajor ? major : minor) = snaps; }
    platform::Size gridSpacing(bool isMajor) const override { return isMajor ? majorSpacing : minorSpacing; }
    // Gives the major spacing even when neither grid is on, so a caller has to ask snapsToGrid()
    // first.
    platform::Size snapGridSpacing() const override { return minor ? minorSpacing : majorSpacing; }
    bool snapDrawing() const override { return drawing; }
    void setSnapDrawing(bool snap) override { drawing = snap; }
    void setSnapEnds(bool snap) override { ends = snap; }
    bool softSnap() const override { return soft; }
    void setSoftSnap(bool value) override { soft = value; }
    bool showsGrid(bool isMajor) const override { return isMajor ? majorShows : minorShows; }
    void setShowsGrid(bool isMajor, bool shows) override { (isMajor ? majorShows : minorShows) = shows; }
    // Switches grid snapping off in snapVectorPointer until the state is restored. The answer is 1
    // whatever stateOn was; restoreSnapState turns snapping on for 1 and off for any other value.
    std::uint64_t returnAndClearSnapState() override {
        stateOn = false;
        return 1;
    }
    void restoreSnapState(std::uint64_t state) override { stateOn = state == 1; }
    void moveSnapVectorPointer(platform::Point* vector, platform::Point, VLDGraphic&,
                               const std::vector<platform::Ref<VLDGraphic>>&, std::uint64_t) override {
        // While no answer is set the vector stays as the caller passed it.
        if (snapListAnswer)
            *vector = *snapListAnswer;
    }
    void setLookForTangent(int value) override {
        // look holds the latest value and looks the whole series, so a test can still see a search
        // that a later call replaced.
        look = value;
        looks.push_back(value);
    }
    double snapRadius() const override { return 0; }
    platform::Point snapExtendAngleConstrainedToPath(platform::Point* vector, platform::Point fromPoint,
                                                     platform::Point, platform::Point, VLDGraphic&) override {
        // Gives the plain end of the vector: no snapping and no angle constraint, and the vector
        // is left alone.
        return fromPoint + *vector;
    }
    // This form without an argument is a fixed no; majorShows and minorShows answer just the
    // overload that takes isMajor.
    bool showsGrid() const override { return false; }
    bool gridAboveGraphics() const override { return false; }
    void setGridOrigin(platform::Point) override {}
    void drawGridPairInRect(platform::GraphicsContext&, const platform::Rect&, bool) override {}

    bool major = false;
    bool minor = false;
    bool guidesSnap = false;
    platform::Size majorSpacing{100, 100};
    platform::Size minorSpacing{25, 25};
    bool ends = false;
    bool guidelines = false;
    bool drawing = false;
    bool soft = false;
    bool majorShows = false;
    bool minorShows = false;
    bool stateOn = true;
    std::optional<platform::Point> snapListAnswer;
    int look = 0;
    // Every search asked for, in order.
    std::vector<int> looks;
};

// Keeps references typed as the fakes, so tests can reach fields that the interfaces do not show.
// A second document made through the same object would replace both, and window() in the fixture
// would then mean the newer one.
class MouseTestServices : public FakeDocumentAppHooks {
public:
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        window = platform::make<MouseTestWindow>();
        window->controller.doc = &document;
        return window;
    }
    platform::Ref<DocumentGridPair> makeGridPair(VLDDocument&) override {
        grid = platform::make<TestGridPair>();
        return grid;
    }
    platform::Ref<MouseTestWindow> window;
    platform::Ref<TestGridPair> grid;
};

class FakeToolState : public CanvasToolState {
public:
    // An empty class name stands for no creation tool and gives null. Otherwise the pointer leads
    // to this object's own field, so a later reset shows through it.
    const CanvasGraphicClass* currentGraphicClass() const override {
        return graphicClass.className.empty() ? nullptr : &graphicClass;
    }
    int toolPalletTool() const override { return tool; }
    int selectionTool() const override { return selection; }
    int selectAction() const override { return action; }
    void resetToolSelectionWithTool(int reset) override {
        log->push_back("resetToolSelection " + std::to_string(reset));
        // Only the creation tool is dropped; the action tool and the selection tool stay as they
        // were.
        graphicClass = {};
    }
    void selectionToolWasUsedResetTool(int reset) override {
        // Logs without touching selection, so a selection tool set by a test is not reset by this
        // call and can serve several presses in a row.
        log->push_back("selectionToolWasUsed " + std::to_string(reset));
    }
    void clearHandToolMove() override { log->push_back("clearHandToolMove"); }
    void trapArrowToolToolbarItem() override { log->push_back("trapArrowTool"); }
    void clearAllToolSelections() override { log->push_back("clearAllToolSelections"); }
    void setSelectionToolAndSync(int set) override {
        // Set before the notification is posted, so an observer that asks selectionTool() gets the
        // new value.
        selection = set;
        log->push_back("setSelectionTool " + std::to_string(set));
        platform::NotificationCenter::defaultCenter().postNotificationName("SelectedToolDidChange", nullptr);
    }
    void returnToArrowSelectTool() override {
        // Drops the selection tool and the creation tool but keeps the action tool. Unlike
        // setSelectionToolAndSync it posts no notification.
        selection = kSelectionToolNone;
        graphicClass = {};
        log->push_back("returnToArrowSelectTool");
    }
    bool zoomDrag() const override { return dragZoom; }
    bool zoomInteractive() const override { return interactiveZoom; }
    bool hasZoomPalette() const override { return true; }
    double zoomPercent() const override { return zoom; }
    double maxZoom() const override { return 48000; }

    CallLog* log = nullptr;
    CanvasGraphicClass graphicClass;
    int tool = kActionToolSelect;
    int selection = kSelectionToolNone;
    int action = kSelectActionSelect;
    bool dragZoom = false;
    bool interactiveZoom = false;
    double zoom = 100;
};

class FakeCanvasApplication : public CanvasApplication {
public:
    std::int32_t dragSelect() const override { return drag; }
    // Noted for a test to read; dragSelect() goes on answering from drag.
    void setAlternateDragSelect(bool alternate) override { alternateDrag = alternate; }
    void updateDragSelectButtonIcon() override {}
    std::int32_t performAtDoubleClick() const override { return doubleClick; }
    bool preferCenteredText() const override { return centered; }
    void setPreferCenteredText(bool on) override { centered = on; }
    std::int32_t moveImage() const override { return image; }
    bool activeColorWell() const override { return colorWell; }
    void openLayers() override { log->push_back("openLayers"); }
    void openGDetails() override { log->push_back("openGDetails"); }
    // The address is written to the log and nothing is opened.
    void openURL(const std::string& url) override { log->push_back("openURL " + url); }

    CallLog* log = nullptr;
    std::int32_t drag = kDragSelectTouching;
    bool alternateDrag = false;
    std::int32_t doubleClick = kDoubleClickText;
    bool centered = false;
    std::int32_t image = kMoveImageLive;
    bool colorWell = false;
};

// A text graphic as the view's text parts would make it: editable, its frame its own.
class EditableTextArea : public LayerShape {
public:
    EditableTextArea() { textArea = true; }
    bool isGraphicEditable() const override { return true; }
    platform::Rect generateHiddenBounds() const override {
        cacheHiddenBounds(frame);
        return frame;
    }
    void setFrame(const platform::Rect& rect) {
        frame = rect;
        // generateHiddenBounds caches the frame as the bounds, so a new frame has to drop the old
        // ones. Writing to frame directly skips this step. The inherited shape is not changed
        // here.
        invalidateBounds();
    }
    platform::Rect frame;
};

// A tool built above the view: it logs its name as it takes a press.
class FakeCanvasTool : public CanvasToolHooks {
public:
    // Returns at once without reading further events, so the drags and the release that press()
    // queued are still waiting when it comes back.
    void trackWithEvent(VLDDocumentView&, const platform::Event&) override { log->push_back(name); }
    std::string name;
    CallLog* log = nullptr;
};

// The tools built above the view, each logging its press, installed while the fakes live.
class FakeCanvasTools {
public:
    // The index is cast to a CanvasTool, so the names have to stand in the order of that enum's
    // values; a new tool needs its name at the matching place.
    FakeCanvasTools() {
        static constexpr const char* kNames[kCanvasToolCount] = {
            "bucketFill",   "instantAlpha", "rubberbandZoom", "interactiveZoom", "rotate", "tape", "knife",
            "insertVertex", "pan"};
        for (int i = 0; i < kCanvasToolCount; ++i) {
            tools[i].name = kNames[i];
            installCanvasToolHooks(static_cast<CanvasTool>(i), &tools[i]);
        }
        installCanvasKeyHooks(CanvasKeyTaker::quickKeys, &quickKeys);
    }
    // Runs while the members still exist, so no hook is left pointing at a tool that is gone.
    ~FakeCanvasTools() {
        for (int i = 0; i < kCanvasToolCount; ++i)
            installCanvasToolHooks(static_cast<CanvasTool>(i), nullptr);
        installCanvasKeyHooks(CanvasKeyTaker::quickKeys, nullptr);
    }
    // The hooks hold addresses inside this object. A copy would not be the installed one, and its
    // destructor would clear the hooks while the first object still needs them.
    FakeCanvasTools(const FakeCanvasTools&) = delete;
    FakeCanvasTools& operator=(const FakeCanvasTools&) = delete;

    // Has to come before the first press, as trackWithEvent uses its log unchecked.
    void setLog(CallLog* log) {
        for (FakeCanvasTool& tool : tools)
            tool.log = log;
    }

    // The palettes' quick keys: they take every key while takes is set.
    class QuickKeys : public CanvasKeyHooks {
    public:
        // Leaves no log entry; the answer alone tells the view whether the key was taken.
        bool takeKey(VLDDocumentView&, const platform::Event&) override { return takes; }
        bool takes = false;
    };

    FakeCanvasTool tools[kCanvasToolCount];
    QuickKeys quickKeys;
};

class ScriptPort : public platform::ViewPort {
public:
    // The same rectangle as the fixture's view, so the whole view counts as visible and
    // unscrolled.
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 400, 300); }
    void scrollRootTo(platform::Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {
        // Calling an empty std::function throws, so redraws pass quietly until a test sets one.
        if (onRedraw)
            onRedraw();
    }
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return source; }
    void popUpContextMenu(const platform::Ref<platform::Menu>&, platform::Point) override {
        if (log)
            log->push_back("contextMenu");
    }
    platform::EventSource* source = nullptr;
    CallLog* log = nullptr;
    // Runs at every redraw request, so tests can look into a tracking loop while it runs.
    std::function<void()> onRedraw;
};

// Public, so that tables of set-up steps can reach the fakes.
class MouseFixture : public ::testing::Test {
public:
    // The members, the document among them, are made before this body runs. Making the document
    // has filled services.window, which is why window() can be used here.
    MouseFixture() {
        loop.setClock(clock);
        port.source = &events;
        window().log = &log;
        window().clock = clock.get();
        tools.log = &log;
        application.log = &log;
        canvasTools.setLog(&log);
        port.log = &log;
        installCanvasToolState(&tools);
        installCanvasApplication(&application);
        view->setViewPort(&port);
        view->setController(nullptr, document.get());
        view->setCanvasWindow(&window());
        // Selection steps are recorded only on an edited document.
        document->updateChangeCount(platform::DocumentChange::done);
    }
    // This body runs before the members are destroyed, so the pointers are cleared while tools and
    // application still exist. The canvas tools take out their own hooks in their destructor.
    ~MouseFixture() override {
        installCanvasToolState(nullptr);
        installCanvasApplication(nullptr);
    }

    // Every fake back to its first state, the log empty.
    void resetFakes() {
        // The document with its graphics, the selection, the grid and the window's other fields
        // keep what they had, so a table of cases that needs them fresh has to see to it itself.
        log.clear();
        // Assigning in place keeps the object's address, so the installed pointer stays good. It
        // also sets log back to null, as it does for application, which is why both get the log
        // again below.
        tools = FakeToolState{};
        canvasTools.quickKeys.takes = false;
        view->setAbstractFillActive(false);
        view->setInstantAlphaImage(nullptr);
        view->crossHairs().setTapeCursorActive(false);
        application = FakeCanvasApplication{};
        tools.log = application.log = &log;
        window().window.rulerOn = true;
    }

    MouseTestWindow& window() { return *services.window; }
    platform::UndoManager& undo() { return *document->undoManager(); }
    VLDLayer& layer() { return *document->activeLayer(); }

    // A rectangle graphic on the layer, filled or not.
    platform::Ref<LayerShape> addShape(const platform::Rect& rect, const std::string& tag,
                                       bool filled = false) {
        platform::Ref<LayerShape> shape = layerShape(rect);
        // The tag is stored as the graphic's name, which is what selectedTags() reads back.
        shape->setNameGraphic(tag);
        const platform::Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        style->setDrawsFill(filled);
        shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        document->addGraphic(shape);
        // No window controller links the document to the view here.
        view->queueUpdateOnScreenGraphics();
        return shape;
    }

    platform::Event mouse(platform::EventType type, platform::Point at, double time,
                          platform::ModifierFlags flags = 0, int clicks = 1) const {
        return platform::Event::mouseEvent(type, at, flags, time, clicks);
    }

    // Presses at from, drags through drags (0.1 s apart) and releases at the last point; the whole press
    // is one undo group, as one event is in the application.
    void press(platform::Point from, const std::vector<platform::Point>& drags = {},
               platform::ModifierFlags flags = 0, int clicks = 1) {
        // Event times count from the clock's present time. At 0 with two drags, the drags come at
        // 0.1 and 0.2 and the release at 0.3; without drags the release comes at 0.1, at the
        // pressed point.
        const double start = clock->now();
        double at = start;
        for (platform::Point p : drags)
            events.post(mouse(platform::EventType::leftMouseDragged, p, at += 0.1, flags));
        events.post(
            mouse(platform::EventType::leftMouseUp, drags.empty() ? from : drags.back(), at += 0.1, flags));
        undo().beginUndoGrouping();
        // The press goes straight to the view and is not queued. It alone carries the click count;
        // the drags and the release keep the default of 1.
        view->mouseDown(mouse(platform::EventType::leftMouseDown, from, start, flags, clicks));
        undo().endUndoGrouping();
        // A press that runs no tracking loop leaves its drags and release in the queue, where the
        // next press would take them for its own.
        events.discardEvents(platform::kAnyEventMask);
    }

    platform::Event key(const std::string& characters, platform::ModifierFlags flags = 0) const {
        return platform::Event::keyEvent(platform::EventType::keyDown, {}, flags, clock->now(), characters,
                                         characters, false, 0);
    }
    void type(const std::string& characters, platform::ModifierFlags flags = 0) {
        // The whole string goes out as one key event in one undo group: type("ab") is a single key
        // press with two characters, not two presses.
        undo().beginUndoGrouping();
        view->keyDown(key(characters, flags));
        undo().endUndoGrouping();
    }

    // The graphics' names: the document gives inserted graphics tags of its own.
    static std::vector<std::string> names(const std::vector<platform::Ref<VLDGraphic>>& graphics) {
        // The result has one entry per graphic, in the order given; a graphic without a name
        // appears as "?".
        std::vector<std::string> found;
        for (const platform::Ref<VLDGraphic>& graphic : graphics)
            found.push_back(graphic->nameGraphic().value_or("?"));
        return found;
    }
    // In document order.
    std::vector<std::string> selectedTags() const { return names(view->orderedSelectedGraphics()); }

    // Declared first and so destroyed last: the fakes that hold its address are gone before it.
    CallLog log;
    platform::RunLoop loop;
    // Starts at 0 and is shared by the run loop, the window's scroll records and the event
    // helpers, so their times can be compared.
    platform::Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    platform::ScriptedEventSource events{&loop};
    ScriptPort port;
    // Has to stand before document, whose making calls the factories in here.
    MouseTestServices services;
    platform::Ref<VLDDocument> document =
        documentWithLayers({namedLayer("Drawing", VLDLayer::kLayerStateActive)});
    platform::Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 400, 300));
    FakeToolState tools;
    FakeCanvasApplication application;
    FakeCanvasTools canvasTools;
};
