// The Bez tab's segment operations on vertex 50,000 of a 100,000-element path of curves (and on the
// middle vertex of one of 10,000): Split, Remove and Delete each copy the path for the undo, rebuild it
// and swap it in through the document. The peer does the same cut and join with lib2geom on a copy of
// the same path: Split divides the curve at its middle, Remove replaces the two curves meeting at the
// vertex by one through the same four points, Delete by one keeping the outer controls. The ratios are
// printed after the runs, with how each operation grows from 10,000 to 100,000 elements (about ten-fold:
// linear, one copy for the undo and one rebuild).

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "shapes/VLDBezier.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsBezierTab.h"
#include "window/VLDGDetailsCurveTabs.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include "Lib2geomPaths.h"
#include "PointsDrawingWindow.h"
#include "RatioReporter.h"

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/bezier-curve.h>
#endif

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using platform::Ref;

namespace {

constexpr std::int64_t kSmall = 10000;
constexpr std::int64_t kLarge = 100000;
const char* const kOperations[] = {"split", "remove", "delete"};

// A wave of count - 1 curves after the move-to.
Ref<platform::BezierPath> curvesOf(std::int64_t count) {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({0, 0});
    for (std::int64_t i = 1; i < count; ++i) {
        const double x = static_cast<double>(i) * 3;
        const double up = i % 2 ? 4 : -4;
        path->curveTo({x, 0}, {x - 2, up}, {x - 1, up});
    }
    return path;
}

// A window whose drawing holds the path in points, selected with its middle vertex picked and the drawer
// open; undo is not recorded, so that every run does the same work.
struct CurveWindow : PointsDrawingWindow {
    Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    Ref<platform::BezierPath> original;

    explicit CurveWindow(std::int64_t count) : original(curvesOf(count)) {
        bezier->setBezPath(original);
        bezier->setLastTickledVertex(count / 2);
        document->addGraphic(bezier);
        controller->documentView()->selectGraphic(bezier);
        document->undoManager()->disableUndoRegistration();
    }
};

void operation(benchmark::State& state, void (VLDGDetailsBezierTab::*run)()) {
    CurveWindow window(state.range(0));
    VLDGDetailsBezierTab& tab = window.controller->vldGDetailsDrawer()->curveTabs().bezierTab();
    for (auto _ : state) {
        (tab.*run)();
        benchmark::DoNotOptimize(window.bezier->bezPath()->elementCount());
        // The operation's own path is set aside; the next run starts from the same path again.
        window.bezier->setBezPath(window.original);
    }
}

void split(benchmark::State& state) {
    operation(state, &VLDGDetailsBezierTab::splitSeg);
}
void remove(benchmark::State& state) {
    operation(state, &VLDGDetailsBezierTab::removeSeg);
}
void join(benchmark::State& state) {
    operation(state, &VLDGDetailsBezierTab::deleteSeg);
}
BENCHMARK(split)->Name("split/ours")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(remove)->Name("remove/ours")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(join)->Name("delete/ours")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

#ifdef VELONMAR_HAVE_LIB2GEOM
// Vertex v ends curve v - 1 of the lib2geom path (its move-to is no curve).
void geomOperation(benchmark::State& state, int which) {
    const Geom::PathVector paths = geomPaths(*curvesOf(state.range(0)));
    const std::size_t v = static_cast<std::size_t>(state.range(0) / 2);
    for (auto _ : state) {
        Geom::Path path = paths.front();
        const auto& first = static_cast<const Geom::CubicBezier&>(path[v - 1]);
        if (which == 0) {
            std::pair<Geom::CubicBezier, Geom::CubicBezier> halves = first.subdivide(0.5);
            Geom::Path both(halves.first.initialPoint());
            both.append(halves.first);
            both.append(halves.second);
            path.replace(path.begin() + static_cast<std::ptrdiff_t>(v - 1),
                         path.begin() + static_cast<std::ptrdiff_t>(v), both);
        } else {
            const auto& second = static_cast<const Geom::CubicBezier&>(path[v]);
            Geom::Path one(first.initialPoint());
            if (which == 1)
                one.appendNew<Geom::CubicBezier>(first.pointAt(2.0 / 3), second.pointAt(1.0 / 3),
                                                 second.finalPoint());
            else
                one.appendNew<Geom::CubicBezier>(first[1], second[2], second.finalPoint());
            path.replace(path.begin() + static_cast<std::ptrdiff_t>(v - 1),
                         path.begin() + static_cast<std::ptrdiff_t>(v + 1), one);
        }
        benchmark::DoNotOptimize(path.size());
    }
}

void geomSplit(benchmark::State& state) {
    geomOperation(state, 0);
}
void geomRemove(benchmark::State& state) {
    geomOperation(state, 1);
}
void geomJoin(benchmark::State& state) {
    geomOperation(state, 2);
}
BENCHMARK(geomSplit)->Name("split/lib2geom")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(geomRemove)->Name("remove/lib2geom")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(geomJoin)->Name("delete/lib2geom")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    for (const char* name : kOperations) {
        const auto small = reporter.times.find(std::string(name) + "/ours/" + std::to_string(kSmall));
        const auto large = reporter.times.find(std::string(name) + "/ours/" + std::to_string(kLarge));
        if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
            std::printf("\n%s growth from %lld to %lld elements: %.1f-fold (about 10 expected: linear)\n",
                        name, static_cast<long long>(kSmall), static_cast<long long>(kLarge),
                        large->second / small->second);
    }
#ifdef VELONMAR_HAVE_LIB2GEOM
    std::printf("\nTime ratio, ours / lib2geom (below 1: ours is faster)\n");
    for (const char* name : kOperations)
        for (std::int64_t count : {kSmall, kLarge}) {
            const auto ours = reporter.times.find(std::string(name) + "/ours/" + std::to_string(count));
            const auto theirs = reporter.times.find(std::string(name) + "/lib2geom/" + std::to_string(count));
            if (ours != reporter.times.end() && theirs != reporter.times.end() && theirs->second > 0)
                std::printf("  %-7s %-7lld elements %10.1f\n", name, static_cast<long long>(count),
                            ours->second / theirs->second);
        }
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
