/*
 * Gives ruler tests a loaded window that measures in points at scale 1 and takes its mouse
 * tracking from a prepared script. The events of a drag are posted to one source, and the view
 * port hands that same source to the tracking loop that the press starts, so a whole gesture runs
 * inside one call. What the rulers ask of the panels lands in a counting fake, which is installed
 * before the window loads and removed before the base fixture is torn down.
 */
#pragma once

#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDLayer.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDRulerStyle.h"
#include "window/VLDRulerView.h"
#include "window/VLDScrollView.h"
#include "window/WindowRulerPanels.h"

#include "platform/BezierPath.h"
#include "platform/ScriptedEventSource.h"
#include "platform/ViewPort.h"

#include <string>
#include <vector>

// Shows the whole window and takes tracking loops' events from a script.
class RulerScriptPort : public platform::ViewPort {
public:
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 1440, 900); }
    void scrollRootTo(platform::Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return source; }
    // A null view, or one that refuses, leaves keyView as it was. becomeFirstResponder is not
    // called on a view that does not accept the role.
    void makeFirstResponder(platform::View* view) override {
        if (view && view->acceptsFirstResponder() && view->becomeFirstResponder())
            keyView = view;
    }
    platform::View* firstResponder() const override { return keyView; }
    platform::EventSource* source = nullptr;
    platform::View* keyView = nullptr;
};

// Counts what the rulers ask of the panels.
class FakeRulerPanels : public WindowRulerPanels {
public:
    void toggleRulerStylePanel() override { ++toggles; }
    void queueRulerAndGridPanelSync() override { ++panelSyncs; }
    void queueGridPanelSync() override { ++gridSyncs; }
    int toggles = 0;
    int panelSyncs = 0;
    int gridSyncs = 0;
};

// A loaded 800 by 600 window with overlay scrollers, its rulers on at 100 %, events from a script.
class RulerFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The fake is in place before the window loads, so requests made during SetUp are counted
        // too. A test of one action should compare a counter before and after it.
        installWindowRulerPanels(&panels);
        controller->windowDidLoad(platform::makeRect(100, 100, 800, 600));
        controller->graphicScrollView()->setScrollerStyle(VLDScrollerStyle::overlay);
        controller->setViews();
        platform::View* root = controller->documentView();
        // The port belongs on the topmost view, so the loop climbs until there is no superview.
        while (root->superview())
            root = root->superview();
        root->setViewPort(&port);
        port.source = &events;
        document->setGridPair(platform::make<VLDGridPair>());
        // Points at scale 1, whatever the locale's default units.
        platform::Ref<VLDScale> points = layer().vldScale()->copy();
        points->setUnits(VLDUnits::points());
        points->setScaleScale(1);
        layer().setVLDScale(points);
        pages().setDisplayRulers(true);
        controller->setRulerOn();
        document->updateChangeCount(platform::DocumentChange::done);
    }
    void TearDown() override {
        installWindowRulerPanels(nullptr);
        WindowFixture::TearDown();
    }

    VLDDocumentRuler& ruler() { return *controller->graphicRuler(); }
    VLDHorizRulerView& horizontal() { return *ruler().horizRulerView(); }
    VLDVertRulerView& vertical() { return *ruler().vertRulerView(); }
    VLDLayer& layer() { return *document->activeLayer(); }

    // The strings are copies in label order, so a list taken before an action can be compared with
    // one taken after it.
    static std::vector<std::string> texts(const VLDRulerView& rulerView) {
        std::vector<std::string> shown;
        for (const VLDRulerText* label : rulerView.rulerTextArray())
            shown.push_back(label->text());
        return shown;
    }

    platform::Ref<VLDRectangle> addRectangle(const platform::Rect& rect) {
        platform::Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect(rect);
        document->addGraphic(shape);
        return shape;
    }

    // A press at a point of a ruler, drags through points and a release at the last, as window events.
    void drag(VLDRulerView& rulerView, platform::Point from, const std::vector<platform::Point>& through,
              platform::ModifierFlags flags = 0) {
        // Each drag is stamped 0.01 later than the one before: with two points the drags come at
        // +0.01 and +0.02 and the release at +0.03, all after the press. The release uses
        // through.back(), so through must hold at least one point.
        double time = clock->now();
        for (const platform::Point& point : through)
            events.post(platform::Event::mouseEvent(platform::EventType::leftMouseDragged,
                                                    rulerView.convertPointToView(point, nullptr), flags,
                                                    time += 0.01));
        events.post(platform::Event::mouseEvent(platform::EventType::leftMouseUp,
                                                rulerView.convertPointToView(through.back(), nullptr), flags,
                                                time + 0.01));
        // The press goes last because it starts the tracking loop, which needs the drags and the
        // release already waiting in the source.
        rulerView.mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown,
                                                        rulerView.convertPointToView(from, nullptr), flags,
                                                        clock->now()));
    }

    RulerScriptPort port;
    platform::ScriptedEventSource events;
    FakeRulerPanels panels;
};
