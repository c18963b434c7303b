#pragma once

#include "canvas/CanvasFakes.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/FileWrapper.h"
#include "platform/OperationQueue.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/UndoManager.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Drawing with the mouse in a real drawing window: the whole window shown, its events scripted.
class MouseEventPort : public platform::ViewPort {
public:
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 1440, 900); }
    void scrollRootTo(platform::Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return source.get(); }

    // Puts the port under the view's window.
    void attach(platform::View& view) {
        platform::View* root = &view;
        while (root->superview())
            root = root->superview();
        root->setViewPort(this);
    }

    // Presses at from and drags through drags, in drawing coordinates, as one undo group; then, for the
    // tools that take a second step after the release (arcs, turned rectangles), moves to click and
    // clicks there.
    void press(VLDDocumentView& view, platform::UndoManager& undo, platform::Point from,
               const std::vector<platform::Point>& drags,
               std::optional<platform::Point> click = std::nullopt) {
        // Made anew for each press: a script that ran out ends its loops for good.
        source = std::make_unique<platform::ScriptedEventSource>();
        const double start = platform::RunLoop::main().now();
        double at = start;
        const auto post = [&](platform::EventType type, platform::Point p) {
            source->post(
                platform::Event::mouseEvent(type, view.convertPointToView(p, nullptr), 0, at += 0.1));
        };
        for (platform::Point p : drags)
            post(platform::EventType::leftMouseDragged, p);
        post(platform::EventType::leftMouseUp, drags.empty() ? from : drags.back());
        if (click) {
            post(platform::EventType::mouseMoved, *click);
            post(platform::EventType::leftMouseDown, *click);
            post(platform::EventType::leftMouseUp, *click);
        }
        undo.beginUndoGrouping();
        view.mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown,
                                                   view.convertPointToView(from, nullptr), 0, start));
        undo.endUndoGrouping();
        source->discardEvents(platform::kAnyEventMask);
        platform::RunLoop::main().runOnce();
        // The press has been handled, as the application tells the run loop after each input event: the
        // undo manager's automatic group closes, so what follows is a step of its own.
        platform::RunLoop::main().eventDidEnd();
    }

    std::unique_ptr<platform::ScriptedEventSource> source = std::make_unique<platform::ScriptedEventSource>();
};

// Draws a graphic of the class with its creation tool: a drag from corner across 120 by 100, and for the
// tools with a second step a click below it. Null when the tool made nothing (classes no tool
// draws, or that need something to draw on).
inline platform::Ref<VLDGraphic> drawWithTool(VLDDocumentView& view, VLDDocument& drawing,
                                              MouseEventPort& port, FakeCanvasToolState& tools,
                                              const std::string& className, platform::Point corner) {
    // The program's palettes install their own tool state once launched: ours is put back each time.
    installCanvasToolState(&tools);
    const CanvasGraphicClass kind{className, className};
    tools.graphicClass = &kind;
    const std::size_t before = drawing.activeLayer()->layerGraphics().size();
    port.press(view, *drawing.undoManager(), corner,
               {corner + platform::Point{30, 20}, corner + platform::Point{80, 60},
                corner + platform::Point{120, 100}},
               corner + platform::Point{-50, 130});
    tools.graphicClass = nullptr;
    const std::vector<platform::Ref<VLDGraphic>>& graphics = drawing.activeLayer()->layerGraphics();
    return graphics.size() > before ? graphics.back() : nullptr;
}

// The drawing's layers and, in each, its graphics' classes and bounds to a hundredth of a point, made
// afresh so that they tell the graphics themselves rather than what their caches last held. Graphics whose
// bounds follow the view or the clock (axis guides, time stamps, whose texts are times) give their class
// only.
inline std::string drawingWithSizesSummary(const VLDDocument& drawing) {
    std::string text;
    for (const platform::Ref<VLDLayer>& layer : drawing.layers()) {
        text += layer->layerName().value_or("?") + ":";
        for (const platform::Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
            text += "\n  " + std::string(graphic->className());
            const std::string_view name = graphic->className();
            if (name == "VLDHorizontalGuide" || name == "VLDVerticalGuide" ||
                name.find("TimeStamp") != std::string_view::npos)
                continue;
            graphic->invalidateBounds();
            const platform::Rect r = graphic->hiddenBounds();
            for (const double value : {r.origin.x, r.origin.y, r.size.width, r.size.height}) {
                char number[32];
                std::snprintf(number, sizeof number, " %.2f", std::round(value * 100) / 100 + 0.0);
                text += number;
            }
        }
        text += "\n";
    }
    return text;
}

// The drawing written in each own file format, in memory, and read back into a drawing of its own whose
// load is run to its end on clock; each copy must match the drawing. makeWindow gives a copy its window
// controller, which builds its layers.
inline void expectReadsBackInEachFormat(VLDDocument& drawing, platform::TestClock& clock,
                                        const std::function<void(VLDDocument&)>& makeWindow,
                                        const std::string& what) {
    for (const std::int32_t type : {kDocumentTypeBinary, kDocumentTypeGraphic, kDocumentTypeBundle}) {
        const std::string typeName = typeNameForDocumentType(type).value_or("");
        platform::Ref<const platform::ErrorInfo> error;
        const platform::Ref<platform::FileWrapper> contents = drawing.fileWrapperOfType(typeName, &error);
        if (!contents) {
            ADD_FAILURE() << what << ": not written as " << typeName;
            continue;
        }
        const platform::Ref<VLDDocument> copy = platform::make<VLDDocument>();
        if (!copy->readFromFileWrapper(contents, typeName, &error)) {
            ADD_FAILURE() << what << ": not read back as " << typeName;
            copy->close();
            continue;
        }
        makeWindow(*copy);
        copy->prepareLayers();
        for (int step = 0; step < 200 && copy->docLoadPhase() != VLDDocument::kDocLoadPhaseLoaded; ++step) {
            copy->docOperationQueue().waitUntilAllOperationsAreFinished();
            clock.setNow(clock.now() + 0.5);
            platform::RunLoop::main().runOnce();
            if (copy->docLoadPhase() == VLDDocument::kDocLoadPhaseHiddenLayersPending)
                for (const platform::Ref<VLDLayer>& layer : std::vector(copy->layers()))
                    copy->checkNeedLayer(layer.get());
        }
        EXPECT_EQ(drawingWithSizesSummary(*copy), drawingWithSizesSummary(drawing))
            << what << ": read back as " << typeName;
        copy->close();
    }
}
