// A 20-graphic selection moving over the generated 10,000-graphic drawing: building its snap list once
// for the move, then 100 move steps, each asking the point snap and then the four guide snaps in the
// engine's order. The view's hit test at the same points is timed beside one step; the build time, the
// scene graphics reached within the build budget, the time of one step and the ratio step / hit test are
// printed after the runs.

#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDSnapList.h"

#include "DrawingGenerator.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using platform::Point;
using platform::Ref;

namespace {

constexpr int kGraphics = 10000;
constexpr int kMoving = 20;
constexpr int kSteps = 100;
constexpr double kSnapRadius = 6;
constexpr double kMatchRadius = 0.5;

struct Scene {
    Ref<VLDDocument> document = generatedDrawing(kGraphics, 1);
    Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 1400, 900));
    Ref<VLDSnapList> list = platform::make<VLDSnapList>(nullptr, nullptr, nullptr);
    std::vector<Ref<VLDGraphic>> all;
    std::vector<Ref<VLDGraphic>> moving;
    // The whole generated drawing counts as on screen: the worst case of a zoomed-out window.
    platform::Rect visible = platform::makeRect(-10, -10, 1220, 1220);

    Scene() {
        view->setController(nullptr, document.get());
        all = document->layers().front()->layerGraphics();
        // A block of the drawing's middle rows moves.
        for (int i = 0; i < kMoving; ++i)
            moving.push_back(all[static_cast<std::size_t>(5000 + i)]);
    }
    // Where step i leaves the selection: a slow diagonal drag.
    static Point stepVector(int i) { return {0.37 * i, 0.23 * i}; }
};

Scene& scene() {
    static Scene shared;
    return shared;
}

void buildSnapList(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state)
        s.list->buildSnapList(s.moving, s.all, s.visible, true, true);
    state.counters["reached"] = static_cast<double>(s.list->sceneGraphicsReached());
}

std::size_t moveStep(VLDSnapList& list, Point vector) {
    if (std::size_t n = list.pointSnapWithVector(&vector, kSnapRadius, 0.003))
        return n;
    using Snap = std::size_t (VLDSnapList::*)(Point*, double, double);
    for (Snap snap :
         {&VLDSnapList::guideSnapWithVector, &VLDSnapList::snapMovingPointsAgainstSceneGuidesWithVector,
          &VLDSnapList::snapMovingLinesAgainstScenePointsWithVector,
          &VLDSnapList::snapPointsHorizontalVerticalWithVector})
        if (std::size_t n = (list.*snap)(&vector, kSnapRadius, kMatchRadius))
            return n;
    return 0;
}

void moveSteps(benchmark::State& state) {
    Scene& s = scene();
    s.list->buildSnapList(s.moving, s.all, s.visible, true, true);
    for (auto _ : state)
        for (int i = 0; i < kSteps; ++i)
            benchmark::DoNotOptimize(moveStep(*s.list, Scene::stepVector(i)));
}

void hitTestSteps(benchmark::State& state) {
    Scene& s = scene();
    const Point start = s.moving.front()->hiddenBounds().origin;
    for (auto _ : state)
        for (int i = 0; i < kSteps; ++i)
            benchmark::DoNotOptimize(s.view->hitTesting().graphicUnderPoint(start + Scene::stepVector(i)));
}

} // namespace

BENCHMARK(buildSnapList)->Name("build/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(moveSteps)->Name("steps/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(hitTestSteps)->Name("steps/hittest")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    std::printf("graphics reached within the build budget: %zu of %zu\n",
                scene().list->sceneGraphicsReached(), scene().all.size() - kMoving);
    if (const auto steps = reporter.times.find("steps/ours"); steps != reporter.times.end())
        std::printf("one move step: %.2f us\n", steps->second / kSteps);
    reporter.printRatios("hittest", {"steps"});
    return 0;
}
