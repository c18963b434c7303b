// Moving the pointer across the generated 10,000-graphic drawing with guide watching and a full-screen
// cross-hair on, against hit-testing the same points with graphicsUnderPoint. Each iteration is one move;
// the time ratio per move is printed after the runs.

#include "app/VLDGridHooks.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDDocumentController.h"

#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/ViewPort.h"

#include "DrawingGenerator.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

constexpr int kGraphics = 10000;
// The generated grid spans 100 columns and rows 12 units apart: the view shows all of it.
constexpr double kSide = 1200;
constexpr int kMoves = 997;

// A window showing the whole view, with a pointer that is where the last move put it.
struct WindowPort : platform::ViewPort, platform::EventSource {
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, kSide, kSide); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return this; }

    std::optional<platform::Event> nextEvent(platform::EventMask, double, bool) override {
        return std::nullopt;
    }
    void discardEvents(platform::EventMask) override {}
    void startPeriodicEvents(double, double) override {}
    void stopPeriodicEvents() override {}
    Point mouseLocation() const override { return mouse; }
    platform::ModifierFlags modifierFlags() const override { return 0; }

    Point mouse{kSide / 2, kSide / 2};
};

// The drawing with its own grid pair snapping to guides, shown whole by a view in a window.
struct Scene {
    VLDAppCanvasBridge hooks;
    WindowPort port;
    // A window controller, without which the view makes no guide marks.
    VLDDocumentController controller;
    Ref<VLDDocument> document;
    Ref<VLDDocumentView> view;
    // The window points the pointer moves through, and the same points in the view.
    std::vector<Point> windowPoints;
    std::vector<Point> viewPoints;

    Scene() {
        installCanvasAppHooks(&hooks);
        document = generatedDrawing(kGraphics, 1);
        // Filled, so that a point inside a shape hits it as on a drawing window.
        for (const Ref<VLDLayer>& layer : document->layers())
            for (const Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
                const Ref<VLDMutableGraphicStyle> style =
                    graphic->graphicStyle()
                        ? VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle())
                        : platform::make<VLDMutableGraphicStyle>();
                style->setDrawsFill(true);
                graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
            }
        const Ref<DocumentGridPair> grids = makeDocumentGridPair(*document);
        grids->setSnapGuidelines(true);
        document->setGridPair(grids);
        document->setCursorMode(kCursorModeFullScreen);
        view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, kSide, kSide));
        view->setViewPort(&port);
        view->setController(&controller, document.get());
        view->crossHairs().loadCursorMode();
        view->crossHairs().startSnapWatch();
        if (!view->crossHairs().guidesWatching() || view->snapIndicators().hSnapGuide() == nullptr) {
            std::fprintf(stderr, "guide watching did not start\n");
            std::exit(1);
        }
        // Irregular steps, so that the moves cross graphics, the gaps between them and their edges.
        for (int i = 0; i < kMoves; ++i) {
            const Point window{5 + std::fmod(i * 37.3, kSide - 10), 5 + std::fmod(i * 11.9, kSide - 10)};
            windowPoints.push_back(window);
            viewPoints.push_back(view->convertPointFromWindow(window));
        }
        view->mouseEntered(event(windowPoints.front()));
        // Points that miss everything would make the hit test trivially fast.
        std::size_t hits = 0;
        for (const Point point : viewPoints)
            hits += view->hitTesting().graphicsUnderPoint(point).empty() ? 0 : 1;
        if (hits == 0) {
            std::fprintf(stderr, "no move passes over a graphic\n");
            std::exit(1);
        }
    }
    void moveTo(Point window) {
        port.mouse = window;
        view->mouseMoved(event(window));
    }
    ~Scene() { installCanvasAppHooks(nullptr); }

    static platform::Event event(Point window) {
        return platform::Event::mouseEvent(platform::EventType::mouseMoved, window, 0, 0);
    }
};

Scene& scene() {
    static Scene shared;
    return shared;
}

void moves(benchmark::State& state) {
    Scene& s = scene();
    std::size_t at = 0;
    for (auto _ : state) {
        s.moveTo(s.windowPoints[at]);
        at = (at + 1) % s.windowPoints.size();
    }
    if (s.view->crossHairs().cursorPoint(0) == Point{}) {
        state.SkipWithError("the cross-hair did not follow the pointer");
        return;
    }
}

void hitTests(benchmark::State& state) {
    Scene& s = scene();
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.view->hitTesting().graphicsUnderPoint(s.viewPoints[at]));
        at = (at + 1) % s.viewPoints.size();
    }
}

BENCHMARK(moves)->Name("move/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(hitTests)->Name("move/graphicsUnderPoint")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("graphicsUnderPoint", {"move"});
    return 0;
}
