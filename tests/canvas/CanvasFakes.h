#pragma once

#include "canvas/CanvasAppHooks.h"
#include "canvas/CanvasDistributeHooks.h"
#include "canvas/CanvasRuler.h"
#include "canvas/CanvasSnapIndicator.h"
#include "canvas/CanvasToolState.h"
#include "canvas/CanvasWindow.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PathCommands.h"
#include "document/DocumentFakes.h"
#include "document/LayerShape.h"
#include "document/OutputFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentController.h"

#include "platform/AttributedString.h"
#include "platform/ErrorInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/ViewPort.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// A window controller, tools and window host as the drawing view sees them, recording what the view asks
// of them, and a document shown by a view bound to such a controller.

class FakeCanvasRuler : public CanvasRuler {
public:
    void loadMarkersForGraphic(VLDGraphic& graphic) override { calls.push_back("load " + tagOf(graphic)); }
    void clearMarkersForGraphic(VLDGraphic& graphic) override { calls.push_back("clear " + tagOf(graphic)); }
    void clearMarkersForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) override {
        calls.push_back("clear " + std::to_string(graphics.size()));
    }
    void updateMarkersForGraphic(VLDGraphic& graphic) override {
        calls.push_back("update " + tagOf(graphic));
    }
    void updateMarkersForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) override {
        calls.push_back("update " + std::to_string(graphics.size()));
    }
    void hostWindowDidResize() override { calls.push_back("resize"); }

    static std::string tagOf(const VLDGraphic& graphic) { return graphic.graphicTagString(); }
    std::vector<std::string> calls;
};

class FakeCanvasController : public FakeDocumentWindow,
                             public VLDDocumentController,
                             public CanvasWindow,
                             public GraphicController {
public:
    // DocumentWindow: the view's own graphics links, and the selection commands forwarded to it.
    GraphicController* graphicController() const override {
        return const_cast<GraphicController*>(static_cast<const GraphicController*>(this));
    }
    void clearSelection() override {
        if (view)
            view->clearSelection();
    }
    // The window's zoom side; none unless a test gives one.
    DocumentZoomWindow* zoomWindow() const override { return zoom; }
    // The drawing attribute hand-overs work on; none unless a test gives one.
    TransferDrawing* transferDrawing() override { return transfer; }
    TransferDrawing* transfer = nullptr;

    // CanvasWindow
    bool anyHoldOffSync() const override { return !holdOffs.empty() && holdOffs.back() != kHoldOffNothing; }
    void pushHoldOffSync(int level) override {
        holdOffs.push_back(level);
        ++pushes;
        followHoldOffs();
    }
    void popHoldOffSync() override {
        if (!holdOffs.empty())
            holdOffs.pop_back();
        ++pops;
        followHoldOffs();
    }
    void clearHoldOffSync() override {
        holdOffs.clear();
        ++holdOffClears;
        followHoldOffs();
    }
    // The document and the controller's own levels see the same stack, as they do the window
    // controller's.
    void followHoldOffs() {
        window.holdOff = anyHoldOffSync();
        VLDDocumentController::clearHoldOffSync();
        for (const int level : holdOffs)
            VLDDocumentController::pushHoldOffSync(level);
    }
    CanvasRuler* graphicRuler() const override { return const_cast<FakeCanvasRuler*>(&ruler); }
    VLDDeferredSyncTarget* layersDrawer() const override { return const_cast<FakeSyncTarget*>(&drawer); }
    void setScrollViewNeedsDisplay() override { ++scrollRedraws; }
    int mousePositionOnWindow(platform::Point, bool dragging) const override {
        return dragging ? edgeCode : 0;
    }
    void scrollDragForWindowPosition(int code, double fraction) override {
        edgeScrolls.push_back({code, fraction});
    }
    // What the mouse and keyboard ask; the drawing and selection need none of it.
    using GraphicController::pushWithUndoHoldOffSync;
    void pushWithUndoHoldOffSync(int level) override { pushHoldOffSync(level); }
    void popWithUndoHoldOffSync() override { popHoldOffSync(); }
    void clearRulerStyleEditing() override {}
    double heightHorizontalRuler() const override { return 0; }
    bool displayRulers() const override { return true; }
    bool displayAttributesBar() const override { return false; }
    void turnAttributesBarOn() override {}
    void syncAttributesBar() override {}
    void iKeyZoomIn() override {}
    void oKeyZoomOut() override {}
    void setZoomPercent(double, platform::Point) override {}
    double flatnessFromZoom() const override { return 0.6; }
    CanvasDistributeHooks* distributePanel() const override { return distributeSheet; }
    bool tapeViewOnScreen() const override { return false; }
    void redrawTapeViewInRect(platform::GraphicsContext&, const platform::Rect&) override {}
    // The layers table: focused while focusedLayers is set; a toolbar only where toolbarImages is set.
    std::optional<std::vector<VLDLayer*>> focusedLayersSelection() const override {
        return focusedLayers;
    }
    void setVisibleToolbarItemImage(std::string_view identifier, std::string_view imageName) override {
        if (toolbarImages)
            (*toolbarImages)[std::string(identifier)] = std::string(imageName);
    }
    std::optional<std::vector<VLDLayer*>> focusedLayers;
    std::optional<std::map<std::string, std::string>> toolbarImages;

    // GraphicController
    GraphicDocument* document() const override { return controller.doc; }
    GraphicView* graphicView() const override { return view; }
    double graphicHalfHandleWidth() const override { return halfHandleWidth; }
    double graphicHalfHandleBoundsWidth() const override { return halfHandleBoundsWidth; }
    double graphicHitDistance() const override { return 4; }
    GraphicDetailsDrawer* graphicDetailsDrawer() const override { return const_cast<FakeDrawer*>(&details); }
    std::int32_t layersDrawerState() const override { return 0; }
    bool attributesBarVisible() const override { return false; }
    bool attributesHoldOffSync() const override { return attributesHoldOff; }
    bool sizeHoldOffSync() const override { return false; }
    double minLineWidth() const override { return 0; }
    bool windowIsMain() const override { return true; }
    void presentGraphicError(const platform::ErrorInfo& error) override {
        presentedErrors.push_back(platform::Ref<const platform::ErrorInfo>::retaining(&error));
    }
    std::vector<platform::Ref<const platform::ErrorInfo>> presentedErrors;

    VLDDocumentView* view = nullptr;
    FakeZoomWindow* zoom = nullptr;
    FakeCanvasRuler ruler;
    FakeSyncTarget drawer;
    FakeDrawer details;
    std::vector<int> holdOffs;
    int pushes = 0;
    int pops = 0;
    int holdOffClears = 0;
    int scrollRedraws = 0;
    int edgeCode = 0;
    struct EdgeScroll {
        int code;
        double fraction;
    };
    std::vector<EdgeScroll> edgeScrolls;
    double halfHandleWidth = 2;
    double halfHandleBoundsWidth = 3;
    bool attributesHoldOff = false;
    CanvasDistributeHooks* distributeSheet = nullptr;
};

class FakeCanvasDocumentServices : public FakeDocumentAppHooks {
public:
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        lastCanvasWindow = platform::make<FakeCanvasController>();
        lastCanvasWindow->controller.doc = &document;
        return lastCanvasWindow;
    }
    platform::Ref<FakeCanvasController> lastCanvasWindow;
};

class FakeSnapIndicator : public CanvasSnapIndicator {
public:
    bool showSnap() const override { return shown; }
    void drawSnap(platform::GraphicsContext&) override { ++draws; }
    void snapSnap(bool snap) override { shown = snap; }
    bool shown = false;
    int draws = 0;
};

// The tool palettes with the select tool chosen, installed for its lifetime.
class FakeCanvasToolState : public CanvasToolState {
public:
    FakeCanvasToolState() { installCanvasToolState(this); }
    ~FakeCanvasToolState() override { installCanvasToolState(nullptr); }
    const CanvasGraphicClass* currentGraphicClass() const override { return graphicClass; }
    int toolPalletTool() const override { return tool; }
    int selectionTool() const override { return kSelectionToolNone; }
    int selectAction() const override { return kSelectActionSelect; }
    void resetToolSelectionWithTool(int reset) override { resets.push_back(reset); }
    void selectionToolWasUsedResetTool(int) override {}
    void clearHandToolMove() override {}
    void trapArrowToolToolbarItem() override {}
    void clearAllToolSelections() override {
        graphicClass = nullptr;
        ++toolSelectionsCleared;
    }
    void setSelectionToolAndSync(int) override {}
    void returnToArrowSelectTool() override {}
    bool zoomDrag() const override { return zooming; }
    bool zoomInteractive() const override { return false; }
    bool hasZoomPalette() const override { return false; }
    double zoomPercent() const override { return 100; }
    double maxZoom() const override { return 48000; }

    int tool = kActionToolSelect;
    bool zooming = false;
    // The creation tool's class; null for the action tools.
    const CanvasGraphicClass* graphicClass = nullptr;
    int toolSelectionsCleared = 0;
    // The tools the main palette was put back to, in order.
    std::vector<int> resets;
};

// Installed for its lifetime.
class FakeCanvasAppHooks : public CanvasAppHooks {
public:
    FakeCanvasAppHooks() { installCanvasAppHooks(this); }
    ~FakeCanvasAppHooks() override { installCanvasAppHooks(nullptr); }
    double uiSize(int) const override { return 1; }
    platform::Ref<const platform::Font> fontForNew() const override { return newFont; }
    void showSelectionFont(const platform::Ref<const platform::Font>& font,
                           const std::vector<platform::Ref<VLDGraphic>>&) override {
        ++fontShows;
        shownFont = font;
    }
    platform::Ref<CanvasSnapIndicator> makeSnapIndicator(CanvasSnapKind kind, VLDDocumentView&) override {
        platform::Ref<FakeSnapIndicator> made = platform::make<FakeSnapIndicator>();
        made->shown = showSnaps;
        madeKinds.push_back(kind);
        return made;
    }

    bool showSnaps = false;
    platform::Ref<const platform::Font> newFont;
    int fontShows = 0;
    platform::Ref<const platform::Font> shownFont;
    std::vector<CanvasSnapKind> madeKinds;
};

// A text area with its containing graphic and its text; of the plain text-area class unless told. Copies
// stay text areas.
class FakeTextArea : public LayerShape {
public:
    FakeTextArea() { textArea = true; }
    std::string_view className() const override { return plain ? "VLDTextArea" : "VLDTextAreaSubclass"; }
    VLDGraphic* containingGraphic() const override { return container; }
    void setContainingGraphicO(VLDGraphic* graphic) override { container = graphic; }
    platform::Ref<const platform::AttributedString> vldContents() const override {
        return platform::make<platform::AttributedString>(text);
    }
    platform::Ref<VLDGraphic> copy() const override {
        platform::Ref<VLDGraphic> copied = LayerShape::copy();
        auto& area = static_cast<FakeTextArea&>(*copied);
        area.plain = plain;
        area.text = text;
        return copied;
    }
    VLDGraphic* container = nullptr;
    bool plain = true;
    std::string text;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override {
        return platform::make<FakeTextArea>();
    }
};

inline platform::Ref<FakeTextArea> fakeTextArea(const std::string& tag, const std::string& text = {},
                                                bool plain = true) {
    platform::Ref<FakeTextArea> made = platform::make<FakeTextArea>();
    made->shape = platform::makeRect(0, 0, 10, 10);
    made->setGraphicTagString(tag);
    made->text = text;
    made->plain = plain;
    return made;
}

// A shape holding a text area laid out in it, linked as the document links them; adding the shape to a
// layer brings the text along.
struct FakeShapeWithText {
    platform::Ref<LayerShape> shape;
    platform::Ref<FakeTextArea> text;
};

inline FakeShapeWithText fakeShapeWithText(const std::string& shapeTag, const std::string& textTag) {
    FakeShapeWithText pair{layerShape(platform::makeRect(0, 0, 20, 20), shapeTag),
                           fakeTextArea(textTag, "words")};
    pair.text->container = pair.shape.get();
    pair.shape->registerConnectionFromGraphic(*pair.text);
    return pair;
}

// Shows the whole window, or the part set.
class FakeViewPort : public platform::ViewPort {
public:
    platform::Rect visibleRectInWindow() const override { return shown; }
    void scrollRootTo(platform::Point offset) override { scrolls.push_back(offset); }
    void setNeedsDisplayInWindowRect(const platform::Rect& rect) override { marked.push_back(rect); }
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return nullptr; }

    platform::Rect shown;
    std::vector<platform::Point> scrolls;
    // Every rect the view marked for redrawing, in turn.
    std::vector<platform::Rect> marked;
};

// Counts the selection notifications of one view, and records the names of the notifications posted.
class NotificationLog {
public:
    explicit NotificationLog(const platform::Object* view) {
        for (std::string_view name :
             {kGraphicViewSelectionDidChangeNotification, std::string_view("GraphicDidChange"),
              std::string_view("GraphicAttributeDidChange"),
              std::string_view("GraphicPaintingOrderDidChange")})
            platform::NotificationCenter::defaultCenter().addObserver(
                this, name, nullptr, [this, view](const platform::Notification& note) {
                    names.push_back(note.name);
                    if (note.name == kGraphicViewSelectionDidChangeNotification && note.object == view)
                        ++selectionChanges;
                });
    }
    ~NotificationLog() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

    std::vector<std::string> names;
    int selectionChanges = 0;
};

// A loaded document of layers, the topmost first, shown by a view of frame bound to its window
// controller; the whole view is visible unless the port is told otherwise.
struct CanvasFixture {
    FakeCanvasToolState tools;
    FakeCanvasAppHooks canvas;
    FakeCanvasDocumentServices services;
    platform::Ref<VLDDocument> document;
    FakeCanvasController* window = nullptr;
    FakeViewPort port;
    platform::Ref<VLDDocumentView> view;

    explicit CanvasFixture(std::vector<platform::Ref<VLDLayer>> layers,
                           const platform::Rect& frame = platform::makeRect(0, 0, 400, 300)) {
        // Each test starts as a new run of the program would: a fillet an earlier test performed would
        // otherwise be where this one's Fillet starts.
        PathCommands::forgetRunState();
        document = platform::make<VLDDocument>();
        document->makeWindowControllers();
        window = services.lastCanvasWindow.get();
        view = platform::make<VLDDocumentView>(frame);
        window->view = view.get();
        view->setController(window, document.get());
        port.shown = frame;
        view->setViewPort(&port);
        document->setLayers(layers);
        // As a drawing read from a file has them: every graphic knows its document, window and view.
        for (const platform::Ref<VLDLayer>& layer : layers)
            layer->setDocumentForAllGraphic(document.get());
        groupUndoByCall(*document);
    }
    ~CanvasFixture() { view->deactivateDocumentView(); }

    // Marks the document as holding unsaved changes, so selection steps are recorded.
    void edit() { document->updateChangeCount(platform::DocumentChange::done); }
    VLDGraphic& graphic(const std::string& tag) const { return *document->graphicWithTagString(tag); }
    platform::Ref<VLDGraphic> ref(const std::string& tag) const {
        return platform::Ref<VLDGraphic>::retaining(document->graphicWithTagString(tag));
    }
};
