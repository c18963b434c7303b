// The tape's snapping search of one mouse move over the generated 10,000-graphic drawing, every graphic
// selected and visible (the worst case: more than 29 selected but all on screen), beside the drawing
// view's own hit test of the same points. 100 moves along a slow diagonal; the time of one move and the
// ratio search / hit test are printed after the runs.

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "tools/VLDTapeView.h"

#include "DrawingGenerator.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using platform::Point;
using platform::Ref;

namespace {

constexpr int kGraphics = 10000;
constexpr int kMoves = 100;
// Four half handle widths of a window at 100 %.
constexpr double kTapeRadius = 8;

struct TapeScene {
    Ref<VLDDocument> document = generatedDrawing(kGraphics, 1);
    Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 1400, 900));
    std::vector<Ref<VLDGraphic>> inspected;

    TapeScene() {
        view->setController(nullptr, document.get());
        inspected = document->layers().front()->layerGraphics();
    }
    static Point move(int i) { return {13 + 11.3 * i, 17 + 10.7 * i}; }
};

TapeScene& tapeScene() {
    static TapeScene shared;
    return shared;
}

void tapeMoves(benchmark::State& state) {
    TapeScene& s = tapeScene();
    for (auto _ : state)
        for (int i = 0; i < kMoves; ++i)
            benchmark::DoNotOptimize(checkTapePoints(TapeScene::move(i), kTapeRadius, 0, s.inspected));
}

void hitTestMoves(benchmark::State& state) {
    TapeScene& s = tapeScene();
    for (auto _ : state)
        for (int i = 0; i < kMoves; ++i)
            benchmark::DoNotOptimize(s.view->hitTesting().graphicUnderPoint(TapeScene::move(i)));
}

} // namespace

BENCHMARK(tapeMoves)->Name("moves/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(hitTestMoves)->Name("moves/hittest")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    if (const auto moves = reporter.times.find("moves/ours"); moves != reporter.times.end())
        std::printf("one mouse move's search: %.2f us\n", moves->second / kMoves);
    reporter.printRatios("hittest", {"moves"});
    return 0;
}
