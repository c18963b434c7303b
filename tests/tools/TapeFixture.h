/*
 * Puts together a document, its window controller, the drawing view and the tape overlay, and
 * drives them with scripted mouse input. The document gets its controller and its readout through
 * Services, which keeps the controller so that view() and overlay() can reach it. Port hands the
 * scripted events to the view, and Screen stands in for the windows of the readout. Tests add
 * paths, move or drag, and then look at the tape, the overlay or the count of changes.
 */
#pragma once

#include "tools/ToolsFixture.h"

#include "canvas/VLDDocumentView.h"
#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "shapes/VLDBezier.h"
#include "tools/TapeWindowHooks.h"
#include "tools/VLDTape.h"
#include "tools/VLDTapeCursorWindow.h"
#include "tools/VLDTapeTool.h"
#include "tools/VLDTapeView.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/BezierPath.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/ViewPort.h"

#include <memory>
#include <vector>

// A drawing window with the tape tool installed: the document's readout is a real VLDTape, the window's
// overlay a real VLDTapeView, the screen lies 1000 points high above the window (a window point (x, y)
// is the screen point (x, 1000 − y)), and presses take their drags from a script.
class TapeFixture : public ToolsFixture {
protected:
    class Services : public FakeDocumentAppHooks {
    public:
        // Also kept in made, as the fixture reaches the view and the overlay through this
        // controller.
        platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
            made = platform::make<VLDDocumentWindowController>(document);
            return made;
        }
        platform::Ref<DocumentCursorTape> makeCursorTape(VLDDocument& document) override {
            return platform::make<VLDTape>(&document);
        }
        platform::Ref<VLDDocumentWindowController> made;
    };

    class Port : public platform::ViewPort {
    public:
        // Larger than the 800 by 600 window, so no point inside the window falls outside the
        // visible part.
        platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 2000, 2000); }
        void scrollRootTo(platform::Point) override {}
        void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
        void cursorDidChange(platform::View*) override {}
        platform::EventSource* eventSource() override { return source; }
        // Not owned: it points to the source held in events and is null until the first drag.
        platform::EventSource* source = nullptr;
    };

    // Keeps every readout window's last shown state.
    class Screen : public TapeWindowHooks {
    public:
        platform::Point screenPointFromWindow(const platform::View&, platform::Point p) override {
            return {p.x, 1000 - p.y};
        }
        void readoutWindowChanged(VLDTapeCursorWindow&) override { ++changes; }
        void readoutWindowGone(VLDTapeCursorWindow&) override {}
        int changes = 0;
    };

    void SetUp() override {
        ToolsFixture::SetUp();
        installTapeTool();
        installTapeWindowHooks(&screen);
        // The loop and the mouse events share one clock, so their times agree and move only when a
        // test moves them.
        loop.setClock(eventClock);
        document = platform::make<VLDDocument>();
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        document->makeWindowControllers();
        // No real window loads here, so the call is made by hand. It has to follow
        // makeWindowControllers(), which fills services.made.
        services.made->windowDidLoad(platform::makeRect(100, 100, 800, 600));
        view()->rootView()->setViewPort(&port);
    }
    void TearDown() override {
        // The hooks point to a member of this fixture, so they are taken out before it goes.
        installTapeWindowHooks(nullptr);
        installTapeTool(false);
        // The document and each reference to its controller are let go while the palettes still
        // exist, as the base class destroys those in its own TearDown.
        document = nullptr;
        services.made = nullptr;
        services.hungControllers.clear();
        ToolsFixture::TearDown();
    }

    VLDDocumentWindowController& controller() const { return *services.made; }
    VLDDocumentView* view() const { return services.made->documentView(); }
    // The cast holds because makeCursorTape makes a VLDTape for every document.
    VLDTape& tape() const { return *dynamic_cast<VLDTape*>(document->vldTape()); }
    VLDTapeView& overlay() const { return *dynamic_cast<VLDTapeView*>(services.made->tapeView()); }

    platform::Ref<VLDBezier> addPath(const std::vector<platform::Point>& points, bool select = true) {
        platform::Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints(points);
        platform::Ref<VLDBezier> path = platform::make<VLDBezier>();
        path->setBezPath(outline);
        document->addGraphic(path);
        // The path is left open, and it is selected unless the caller passes false.
        if (select)
            view()->selectGraphic(path);
        return path;
    }

    // A mouse event at p in the drawing view's coordinates.
    platform::Event mouse(platform::EventType type, platform::Point p, platform::ModifierFlags flags = 0) {
        // Converting to a null view gives window coordinates, which is what a mouse event carries.
        return platform::Event::mouseEvent(type, view()->convertPointToView(p, nullptr), flags,
                                           eventClock->now(), 1);
    }
    void moveTo(platform::Point p, platform::ModifierFlags flags = 0) {
        view()->mouseMoved(mouse(platform::EventType::mouseMoved, p, flags));
    }
    // Presses at from and drags through the points, releasing at the last; each step's flags.
    void drag(platform::Point from, const std::vector<platform::Point>& through,
              const std::vector<platform::ModifierFlags>& flags) {
        // Each drag gets a new source, which the port must know before the press, since tracking
        // takes its events from there.
        events = std::make_unique<platform::ScriptedEventSource>(&loop);
        port.source = events.get();
        // The whole drag is queued before the press, because the press call itself runs the
        // tracking to its end. With two points, the first is a drag and the second the release.
        // flags needs an entry for each point and at least one in all, as the press uses the
        // first.
        for (std::size_t i = 0; i < through.size(); ++i)
            events->post(mouse(i + 1 == through.size() ? platform::EventType::leftMouseUp
                                                       : platform::EventType::leftMouseDragged,
                               through[i], flags[i]));
        // The press as the tape tool's handler takes it from the drawing view.
        tapeToolSelectAndTrackMouseWithEvent(*view(),
                                             mouse(platform::EventType::leftMouseDown, from, flags.front()));
        // Drops whatever the tracking left unread.
        events->discardEvents(platform::kAnyEventMask);
    }

    Services services;
    Screen screen;
    platform::Ref<VLDDocument> document;
    platform::Ref<platform::TestClock> eventClock = platform::make<platform::TestClock>(0);
    platform::RunLoop loop;
    // Declared after loop, whose address it is given, so it is destroyed first.
    std::unique_ptr<platform::ScriptedEventSource> events;
    Port port;
};
