// Paths with automatic crossovers: a lattice of level lines under upright ones, every upright line
// jumping every level one (n × n crossings), and a drawing of paths that cross nothing, where the bounds
// filter must keep each path's search short however many paths lie below it. Timed is the crossover's work of
// drawing every upright path (finding the crossings and rebuilding the stroke with its jumps), not the
// rasterising. Where lib2geom is present, its crossing search finds the same lattice crossings in the same
// run and the ratio is printed.

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "effects/VLDCrossOver.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDBezierCrossOver.h"

#include "platform/BezierPath.h"

#include "Lib2geomPaths.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

constexpr double kSpacing = 10;

Ref<VLDBezier> straightPath(Point a, Point b, bool crossOver) {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    bezier->loadNullProperties();
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(a);
    path->lineTo(b);
    bezier->setBezPath(path);
    if (crossOver) {
        const Ref<VLDCrossOver> settings = VLDCrossOver::initDefaultDefault();
        settings->setActiveCrossOver(true);
        settings->setPositionCrossOver(kCrossOverPositionAutomatic);
        settings->setSizeCrossOver({4, 4});
        bezier->setCrossOver(settings);
    }
    return bezier;
}

// A drawing of one layer holding the given paths in painting order; the paths to draw are those with a
// crossover.
struct CrossOverDrawing {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = platform::make<VLDLayer>();
    std::vector<Ref<VLDBezier>> all;
    std::vector<Ref<VLDBezier>> jumping;

    void add(const Ref<VLDBezier>& path) {
        all.push_back(path);
        if (path->crossOver())
            jumping.push_back(path);
    }
    void finish() {
        layer->setLayerName("Lattice");
        layer->setLayerState(VLDLayer::kLayerStateActive);
        layer->setLayerLoaded(true);
        for (const Ref<VLDBezier>& path : all)
            layer->addGraphic(path);
        document->setLayers({layer});
        layer->setDocumentForAllGraphic(document.get());
    }
    // Every jumping path's crossings found and its stroke rebuilt; the number of jumps' paths made.
    int drawAll() const {
        int drawn = 0;
        for (const Ref<VLDBezier>& path : jumping)
            drawn += crossOverPathsWithPath(*path, *path->bezPathForDrawing()) ? 1 : 0;
        return drawn;
    }
};

// n level lines painted first, then n upright lines with automatic crossovers across all of them.
CrossOverDrawing lattice(int n) {
    CrossOverDrawing drawing;
    const double reach = (n + 1) * kSpacing;
    for (int i = 1; i <= n; ++i)
        drawing.add(straightPath({0, i * kSpacing}, {reach, i * kSpacing}, false));
    for (int i = 1; i <= n; ++i)
        drawing.add(straightPath({i * kSpacing, 0}, {i * kSpacing, reach}, true));
    drawing.finish();
    return drawing;
}

// n short level paths with automatic crossovers, each in a cell of its own: nothing crosses.
CrossOverDrawing apart(int n) {
    CrossOverDrawing drawing;
    for (int i = 0; i < n; ++i) {
        const double x = (i % 100) * 3 * kSpacing, y = (i / 100) * 3 * kSpacing;
        drawing.add(straightPath({x, y}, {x + kSpacing, y}, true));
    }
    drawing.finish();
    return drawing;
}

// The lattice sizes, each timed for us and for the peer under "lattice-n/ours" and "lattice-n/<peer>".
constexpr int kLattices[] = {25, 50, 100};

void latticeOurs(benchmark::State& state, int n) {
    const CrossOverDrawing drawing = lattice(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(drawing.drawAll());
    state.counters["crossings"] = static_cast<double>(n * n);
}

void apartOurs(benchmark::State& state) {
    const CrossOverDrawing drawing = apart(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(drawing.drawAll());
    state.SetComplexityN(state.range(0));
}

// 1,000 to 10,000 paths: with each layer's index of bounds the time per path stays flat, so the whole
// drawing grows linearly (the fitted complexity is printed as apart/ours_BigO).
BENCHMARK(apartOurs)
    ->Name("apart/ours")
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

#ifdef VELONMAR_HAVE_LIB2GEOM

// The same lattice: each upright line searched against all the level lines at once.
struct GeomLattice {
    std::vector<Geom::PathVector> uprights;
    Geom::PathVector levels;
};

GeomLattice geomLattice(int n) {
    const CrossOverDrawing drawing = lattice(n);
    GeomLattice geom;
    for (const Ref<VLDBezier>& path : drawing.all) {
        const Geom::PathVector paths = geomPaths(*path->bezPathForDrawing());
        if (path->crossOver())
            geom.uprights.push_back(paths);
        else
            for (const Geom::Path& p : paths)
                geom.levels.push_back(p);
    }
    return geom;
}

std::size_t geomCrossings(const GeomLattice& geom) {
    std::size_t found = 0;
    for (const Geom::PathVector& upright : geom.uprights)
        found += upright.intersect(geom.levels, 0.4).size();
    return found;
}

void latticeGeom(benchmark::State& state, int n) {
    const GeomLattice geom = geomLattice(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(geomCrossings(geom));
    state.counters["crossings"] = static_cast<double>(n * n);
}

#endif

} // namespace

int main(int argc, char** argv) {
    for (const int n : kLattices) {
        const std::string work = "lattice-" + std::to_string(n);
        benchmark::RegisterBenchmark((work + "/ours").c_str(), latticeOurs, n)->Unit(benchmark::kMillisecond);
#ifdef VELONMAR_HAVE_LIB2GEOM
        benchmark::RegisterBenchmark((work + "/lib2geom").c_str(), latticeGeom, n)
            ->Unit(benchmark::kMillisecond);
#endif
    }
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    // Both find every crossing of the largest lattice.
    const CrossOverDrawing check = lattice(100);
    int jumps = 0;
    for (const Ref<VLDBezier>& path : check.jumping) {
        if (const auto paths = crossOverPathsWithPath(*path, *path->bezPathForDrawing());
            paths && paths->stroke)
            for (int i = 1; i < paths->stroke->elementCount(); ++i)
                jumps += paths->stroke->elementAt(i) == platform::PathElement::curveTo ? 1 : 0;
    }
    std::printf("\nJumps drawn over the 100 x 100 lattice: %d of 10000\n", jumps);
#ifdef VELONMAR_HAVE_LIB2GEOM
    reporter.printRatios("lib2geom", {"lattice-25", "lattice-50", "lattice-100"});
    std::printf("Crossings lib2geom finds in the 100 x 100 lattice: %zu\n", geomCrossings(geomLattice(100)));
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
