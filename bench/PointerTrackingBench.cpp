// Moving the pointer across the generated 10,000-graphic drawing with guide watching and a full-screen
// cross-hair on, against hit-testing the same points with graphicsUnderPoint. Each iteration is one move;
// the time ratio per move is printed after the runs.

#include "app/VLDGridHooks.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDGridPair.h"

#include "platform/Event.h"

#include "DrawingGenerator.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

constexpr int kGraphics = 10000;
// The generated grid spans 100 columns and rows 12 units apart: the view shows all of it.
constexpr double kSide = 1200;
constexpr int kMoves = 997;

// The drawing with its own grid pair snapping to guides, shown by a view the size of the drawing.
struct Scene {
    VLDAppCanvasHooks hooks;
    Ref<VLDDocument> document;
    Ref<VLDDocumentView> view;
    // Window points along a diagonal sweep and the same points in the view.
    std::vector<Point> windowPoints;
    std::vector<Point> viewPoints;

    Scene() {
        installCanvasAppHooks(&hooks);
        document = generatedDrawing(kGraphics, 1);
        const Ref<DocumentGridPair> grids = makeDocumentGridPair(*document);
        grids->setSnapGuidelines(true);
        document->setGridPair(grids);
        document->setCursorMode(kCursorModeFullScreen);
        view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, kSide, kSide));
        view->setController(nullptr, document.get());
        view->loadCursorMode();
        view->startSnapWatch();
        if (!view->guidesWatching()) {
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
        s.view->mouseMoved(Scene::event(s.windowPoints[at]));
        at = (at + 1) % s.windowPoints.size();
    }
    if (s.view->cursorPoint(0) == Point{}) {
        state.SkipWithError("the cross-hair did not follow the pointer");
        return;
    }
}

void hitTests(benchmark::State& state) {
    Scene& s = scene();
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.view->graphicsUnderPoint(s.viewPoints[at]));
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
