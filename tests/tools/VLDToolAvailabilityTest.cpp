// Every tool the palettes offer does something on a drawing window, and a tool whose handler is missing is
// offered disabled: each tool of the main palette is picked and a scripted drag is given to the window's
// drawing view.

#include "ToolsFixture.h"
#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasToolHooks.h"
#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDKnifeTool.h"
#include "tools/VLDPaletteToolState.h"
#include "tools/VLDRotateTool.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanTools.h"
#include "tools/VLDZoomPanel.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/BezierPath.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/UndoManager.h"
#include "platform/ViewPort.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

class WindowAppHooks : public FakeDocumentAppHooks {
public:
    Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        made = platform::make<VLDDocumentWindowController>(document);
        return made;
    }
    Ref<VLDDocumentWindowController> made;
};

// Hands the drawing view the scripted events of a press.
class ScriptPort : public platform::ViewPort {
public:
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 2000, 2000); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return source; }
    platform::EventSource* source = nullptr;
};

class ToolAvailabilityTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        installKnifeTools();
        installRotateTool();
        installZoomAndPanTools();
        VLDPaletteToolState::install();
        loop.setClock(eventClock);
    }
    void TearDown() override {
        VLDPaletteToolState::uninstall();
        installKnifeTools(false);
        installRotateTool(false);
        installZoomAndPanTools(false);
        closeDrawing();
        ToolsFixture::TearDown();
    }

    // A new drawing window holding a selected horizontal line from (50, 150) to (350, 150).
    void openDrawing() {
        closeDrawing();
        document = platform::make<VLDDocument>();
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        document->makeWindowControllers();
        services.made->windowDidLoad(platform::makeRect(100, 100, 800, 600));
        view()->rootView()->setViewPort(&port);
        Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints({{50, 150}, {350, 150}});
        const Ref<VLDBezier> line = platform::make<VLDBezier>();
        line->setBezPath(outline);
        document->addGraphic(line);
        view()->selectGraphic(line);
        document->undoManager()->removeAllActions();
    }
    void closeDrawing() {
        document = nullptr;
        services.made = nullptr;
        services.hungControllers.clear();
    }
    VLDDocumentView* view() const { return services.made->documentView(); }

    // Presses at from and drags to to in the view's coordinates, as one event's undo group; a graphic
    // being made by clicks gets a click at then, if any.
    void drag(Point from, Point to, std::optional<Point> then = std::nullopt) {
        const auto inWindow = [this](Point p) { return view()->convertPointToView(p, nullptr); };
        const auto mouse = [&](platform::EventType type, Point at, double time) {
            return platform::Event::mouseEvent(type, inWindow(at), 0, time, 1);
        };
        // A script that ran out stays over, so each press has its own.
        events = std::make_unique<platform::ScriptedEventSource>(&loop);
        port.source = events.get();
        const double start = eventClock->now();
        events->post(mouse(platform::EventType::leftMouseDragged, (from + to) / 2, start + 0.1));
        events->post(mouse(platform::EventType::leftMouseDragged, to, start + 0.2));
        events->post(mouse(platform::EventType::leftMouseUp, to, start + 0.3));
        if (then) {
            events->post(mouse(platform::EventType::leftMouseDown, *then, start + 1));
            events->post(mouse(platform::EventType::leftMouseUp, *then, start + 1.1));
        }
        document->undoManager()->beginUndoGrouping();
        view()->mouseDown(mouse(platform::EventType::leftMouseDown, from, start));
        document->undoManager()->endUndoGrouping();
        events->discardEvents(platform::kAnyEventMask);
        // The next press is no second click of this one.
        eventClock->setNow(start + 10);
    }

    // What a tool can change that shows: the graphics of the drawing with their outlines, the selection,
    // the zoom and an edit in progress.
    std::string drawingState() const {
        std::string state;
        for (const Ref<VLDGraphic>& graphic : document->activeLayer()->layerGraphics()) {
            const platform::Rect bounds = graphic->hiddenBounds();
            const VLDGraphic& drawn = *graphic;
            state +=
                fmt::format("{} {} {} {} {}{};", typeid(drawn).name(), bounds.origin.x, bounds.origin.y,
                            bounds.size.width, bounds.size.height, graphic->selected() ? " selected" : "");
            if (const auto* path = dynamic_cast<const VLDBezier*>(graphic.get()))
                state += fmt::format("{} elements;", path->bezPath()->elementCount());
        }
        return state + fmt::format("nodes {}; zoom {}; editing {}", view()->selectedNodes().size(),
                                   document->zoomPercent(), view()->editingGraphic() != nullptr);
    }

    WindowAppHooks services;
    Ref<VLDDocument> document;
    Ref<platform::TestClock> eventClock = platform::make<platform::TestClock>(0);
    platform::RunLoop loop;
    std::unique_ptr<platform::ScriptedEventSource> events;
    ScriptPort port;
};

} // namespace

TEST_F(ToolAvailabilityTest, EveryEnabledToolChangesTheDrawingAndTheOthersCannotBePicked) {
    VLDToolPanel& panel = palettes->toolPanel();
    ASSERT_TRUE(panel.loadWindow());
    // The line and the press that each kind of tool is tried with.
    struct Gesture {
        Point from;
        Point to;
    };
    // A graphic of clicked vertices takes a third.
    const Point thirdVertex{60, 400};
    const Gesture onTheLine{{200, 150}, {200, 220}};     // moves what it grabs
    const Gesture onTheEnd{{350, 150}, {380, 220}};      // drags a vertex
    const Gesture acrossTheLine{{200, 100}, {200, 200}}; // cuts or marks the line
    const Gesture inEmptySpace{{60, 300}, {200, 400}};   // draws out a new graphic
    std::vector<std::string> disabled;
    for (std::int32_t index = 0; index < VLDToolPanel::kToolCount; ++index) {
        const VLDToolPanel::Tool& tool = VLDToolPanel::toolAtIndex(index);
        SCOPED_TRACE(std::string(tool.classOrAction));
        openDrawing();
        VLDToolButton* cell = panel.toolMatrix()->cellAtRow(tool.row, tool.column);
        ASSERT_NE(cell, nullptr);
        panel.trapToolPanelButton(VLDToolPanel::kArrowTool);
        panel.trapToolPanelButton(index);
        if (!cell->isEnabled()) {
            disabled.emplace_back(tool.classOrAction);
            EXPECT_EQ(panel.toolPalletTool(), VLDToolPanel::kArrowTool) << "a disabled tool is not picked";
            EXPECT_TRUE(panel.currentGraphicClass().empty());
            continue;
        }
        if (tool.creation)
            EXPECT_EQ(panel.currentGraphicClass(), tool.classOrAction);
        else
            EXPECT_EQ(panel.toolPalletTool(), index);
        Gesture gesture = inEmptySpace;
        switch (index) {
        case VLDToolPanel::kArrowTool:
        case VLDToolPanel::kHandTool:
            gesture = onTheLine;
            break;
        case VLDToolPanel::kNodeEditTool:
            gesture = onTheEnd;
            break;
        case VLDToolPanel::kKnifeTool:
        case VLDToolPanel::kInsertTool:
        case VLDToolPanel::kRotateTool:
            gesture = acrossTheLine;
            break;
        default:
            break;
        }
        const std::string before = drawingState();
        const std::size_t graphics = document->activeLayer()->layerGraphics().size();
        // The rotate tool turns at a click after its reference drag.
        const bool clicks = tool.creation || index == VLDToolPanel::kRotateTool;
        drag(gesture.from, gesture.to, clicks ? std::optional(thirdVertex) : std::nullopt);
        // A creation tool makes a graphic; an action tool changes what shows.
        if (tool.creation)
            EXPECT_EQ(document->activeLayer()->layerGraphics().size(), graphics + 1) << "nothing made";
        else
            EXPECT_NE(drawingState(), before) << "the tool is offered but did nothing";
    }
    // What has no handler yet.
    EXPECT_EQ(disabled, (std::vector<std::string>{"TapeActionTool"}));
    hasDrawing = true;
    VLDZoomPanel& zoom = palettes->zoomPanel();
    ASSERT_TRUE(zoom.loadWindow());
    EXPECT_TRUE(zoom.toolMatrix()->cellAtRow(1, 1)->isEnabled()) << "zoom out works on the drawing";
    EXPECT_TRUE(zoom.toolMatrix()->cellAtRow(0, 0)->isEnabled()) << "zoom drag";
    EXPECT_TRUE(zoom.toolMatrix()->cellAtRow(3, 1)->isEnabled()) << "interactive zoom";
    // Without their handlers the zoom palette's two modes are offered disabled.
    installZoomAndPanTools(false);
    zoom.updateFieldsZoomPaletteController();
    EXPECT_FALSE(zoom.toolMatrix()->cellAtRow(0, 0)->isEnabled()) << "zoom drag";
    EXPECT_FALSE(zoom.toolMatrix()->cellAtRow(3, 1)->isEnabled()) << "interactive zoom";
}

TEST_F(ToolAvailabilityTest, AToolIsOfferedWhenItsHandlerIsInstalled) {
    VLDToolPanel& panel = palettes->toolPanel();
    ASSERT_TRUE(panel.loadWindow());
    const VLDToolPanel::Tool& knife = VLDToolPanel::toolAtIndex(VLDToolPanel::kKnifeTool);
    const VLDToolPanel::Tool& rotate = VLDToolPanel::toolAtIndex(VLDToolPanel::kRotateTool);
    VLDToolButton* knifeCell = panel.toolMatrix()->cellAtRow(knife.row, knife.column);
    VLDToolButton* rotateCell = panel.toolMatrix()->cellAtRow(rotate.row, rotate.column);
    EXPECT_TRUE(knifeCell->isEnabled());

    // Without its handler the knife is disabled and a drag across the line leaves it whole.
    installKnifeTools(false);
    panel.syncToolAvailability();
    EXPECT_FALSE(knifeCell->isEnabled());
    openDrawing();
    panel.trapKnifeToolbarItem();
    EXPECT_EQ(panel.toolPalletTool(), VLDToolPanel::kArrowTool);

    // A rotate handler installed makes the rotate tool offered and run on the press.
    installRotateTool(false);
    struct CountingRotate : CanvasToolHooks {
        void trackWithEvent(VLDDocumentView&, const platform::Event&) override { ++rotations; }
        int rotations = 0;
    } countingRotate;
    installCanvasToolHooks(CanvasTool::rotate, &countingRotate);
    panel.syncToolAvailability();
    EXPECT_TRUE(rotateCell->isEnabled());
    panel.trapRotateToolbarItem();
    EXPECT_EQ(panel.toolPalletTool(), VLDToolPanel::kRotateTool);
    drag({100, 100}, {150, 150});
    EXPECT_EQ(countingRotate.rotations, 1);
    installCanvasToolHooks(CanvasTool::rotate, nullptr);
}
