// Union through the drawing view's command on two regular polygons of 4,096 corners (one turned by π/n,
// so every edge crosses), with its undo step and the graphics it replaces, beside the bare outline work
// the command runs and, where it is installed, Clipper's union of the same polygons (integer coordinates
// at 1/1000). The bare work and Clipper's also run on such pairs of 16 to 4,096 corners and on two squares
// sharing part of an edge, so that the growth with n shows. After the runs the command's overhead over the
// bare work, and each against Clipper, are printed.

#include "ClipperPeer.h"
#include "RatioReporter.h"
#include "canvas/SegmentChaining.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/CombineCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

constexpr int kCorners = 4096;

Ref<BezierPath> regularPolygon(Point center, double radius, int n, double turn) {
    std::vector<Point> points;
    for (int k = 0; k < n; ++k) {
        const double angle = turn + 2 * std::numbers::pi * k / n;
        points.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    const Ref<BezierPath> path = BezierPath::path();
    path->appendPoints(points);
    path->closePath();
    return path;
}

Ref<BezierPath> lower(int n = kCorners) {
    return regularPolygon({500, 500}, 400, n, 0);
}

Ref<BezierPath> upper(int n = kCorners) {
    return regularPolygon({520, 500}, 400, n, std::numbers::pi / n);
}

// The pairs the bare union also runs on, by name.
struct Pair {
    std::string name;
    Ref<BezierPath> a, b;
};

const std::vector<Pair>& pairs() {
    static const std::vector<Pair> all = [] {
        std::vector<Pair> list;
        for (const int n : {16, 64, 256, 1024, kCorners})
            list.push_back({"union-ngon/" + std::to_string(n), lower(n), upper(n)});
        list.push_back({"union-shared-edges", BezierPath::pathWithRect(platform::makeRect(0, 0, 100, 100)),
                        BezierPath::pathWithRect(platform::makeRect(50, 0, 100, 100))});
        return list;
    }();
    return all;
}

// The two polygons as graphics of a drawing shown by a view, both selected.
struct Scene {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 1400, 900));
    VLDDocumentView::Graphics both;

    Scene() {
        registerShapeGraphicClasses();
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName("Layer");
        layer->setLayerState(VLDLayer::kLayerStateActive);
        layer->setLayerLoaded(true);
        document->setLayers({layer});
        view->setController(nullptr, document.get());
        document->undoManager()->setGroupsByEvent(false);
        for (const Ref<BezierPath>& outline : {lower(), upper()}) {
            const Ref<VLDBezier> polygon =
                platform::refCast<VLDBezier>(VLDArchiveClassRegistry::newObjectOfGraphicClass("VLDPolygon"));
            polygon->setBezPath(outline);
            document->insertGraphic(polygon, layer->layerGraphics().size());
            both.push_back(polygon);
        }
        view->selectGraphics(both);
    }
    ~Scene() { view->deactivateDocumentView(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

void command(benchmark::State& state) {
    Scene scene;
    platform::UndoManager& undo = *scene.document->undoManager();
    for (auto _ : state) {
        undo.beginUndoGrouping();
        CombineCommands(*scene.view).combineUnion();
        undo.endUndoGrouping();
        state.PauseTiming();
        undo.undo();
        undo.removeAllActions();
        // The next run needs both selected afresh: the selection undoing leaves behind does not always
        // combine again.
        SelectCommands(*scene.view).deselectAll();
        scene.view->selectGraphics(scene.both);
        state.ResumeTiming();
    }
}

void bare(benchmark::State& state, const BezierPath& a, const BezierPath& b) {
    const platform::Rect box = platform::intersectionRect(a.bounds(), b.bounds());
    for (auto _ : state) {
        bool straight = false, closed = false;
        benchmark::DoNotOptimize(combineOutlines(a, b, box, false, false, 1, &straight, &closed));
    }
}

#ifdef VELONMAR_HAVE_CLIPPER
void clipper(benchmark::State& state, const BezierPath& a, const BezierPath& b) {
    const ClipperLib::Paths pathsA = clipperPaths(a), pathsB = clipperPaths(b);
    for (auto _ : state)
        benchmark::DoNotOptimize(clipperUnion(pathsA, pathsB));
}
#endif

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("union/command", command)->Unit(benchmark::kMillisecond);
    const Ref<BezierPath> a = lower(), b = upper();
    benchmark::RegisterBenchmark("union/ours", [&](benchmark::State& state) {
        bare(state, *a, *b);
    })->Unit(benchmark::kMillisecond);
#ifdef VELONMAR_HAVE_CLIPPER
    benchmark::RegisterBenchmark("union/clipper", [&](benchmark::State& state) {
        clipper(state, *a, *b);
    })->Unit(benchmark::kMillisecond);
#endif
    for (const Pair& pair : pairs()) {
        benchmark::RegisterBenchmark((pair.name + "/ours").c_str(),
                                     [&pair](benchmark::State& state) { bare(state, *pair.a, *pair.b); });
#ifdef VELONMAR_HAVE_CLIPPER
        benchmark::RegisterBenchmark((pair.name + "/clipper").c_str(),
                                     [&pair](benchmark::State& state) { clipper(state, *pair.a, *pair.b); });
#endif
    }
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    const auto commandTime = reporter.times.find("union/command");
    const auto bareTime = reporter.times.find("union/ours");
    if (commandTime != reporter.times.end() && bareTime != reporter.times.end() && bareTime->second > 0)
        std::printf("\nCommand overhead, command / bare outline work: %6.2f\n",
                    commandTime->second / bareTime->second);
    reporter.printRatios("clipper", {"union"});
    std::printf("\nBare union beside Clipper's, by the shapes\n");
    for (const Pair& pair : pairs()) {
        const auto ours = reporter.times.find(pair.name + "/ours");
        const auto theirs = reporter.times.find(pair.name + "/clipper");
        if (ours != reporter.times.end() && theirs != reporter.times.end() && theirs->second > 0)
            std::printf("  %-20s %10.1fµs %10.1fµs %8.2f\n", pair.name.c_str(), ours->second / 1000,
                        theirs->second / 1000, ours->second / theirs->second);
    }
    return 0;
}
