// Typing a new width for a selection of 1,000 and 10,000 paths in the details drawer: the selection is
// scaled across about the drawing's pin point (its bounds' bottom centre), each path transformed with
// its shadow and announced. The peer applies the same affine to the same paths with lib2geom. The ratios
// are printed after the runs, with how the typed width grows from 1,000 to 10,000 paths (it should stay
// within twelve-fold).

#include "attributes/VLDGridRef.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "shapes/VLDBezier.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include "Lib2geomPaths.h"
#include "PointsDrawingWindow.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/affine.h>
#include <2geom/transforms.h>
#endif

#include <cstdio>
#include <string>
#include <vector>

using platform::Ref;

namespace {

constexpr std::int64_t kSmall = 1000;
constexpr std::int64_t kLarge = 10000;
// The two widths typed in turn, in points; the selection's own is between them.
constexpr double kWide = 700;
constexpr double kNarrow = 350;

// A small closed path of lines and curves at the index's place on a grid.
Ref<platform::BezierPath> pathOf(std::int64_t index) {
    const double x = static_cast<double>(index % 100) * 6;
    const double y = static_cast<double>(index / 100) * 6;
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({x, y});
    path->lineTo({x + 4, y});
    path->curveTo({x + 5, y + 3}, {x + 4.5, y + 1}, {x + 5, y + 2});
    path->lineTo({x + 1, y + 4});
    path->closePath();
    return path;
}

// A window whose drawing holds count paths in points, all selected, the drawer open and the pin at the
// bottom centre; undo is not recorded, so that every run does the same work.
struct SelectionWindow : PointsDrawingWindow {

    explicit SelectionWindow(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
            graphic->setBezPath(pathOf(i));
            document->addGraphic(graphic);
            controller->documentView()->selectGraphic(graphic);
        }
        document->setPinGridRefPosition(kGridRefBottomCenter);
        document->undoManager()->disableUndoRegistration();
        controller->vldGDetailsDrawer()->vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    }
};

void typedWidth(benchmark::State& state) {
    SelectionWindow window(state.range(0));
    VLDGDetailsDrawer& drawer = *window.controller->vldGDetailsDrawer();
    bool wide = true;
    for (auto _ : state) {
        drawer.rectWidthTextFieldAction(VLDFieldEntry::recorded(wide ? kWide : kNarrow));
        wide = !wide;
        benchmark::DoNotOptimize(drawer.rectWidthTextField().stringValue().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(typedWidth)->Name("typed-width/ours")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

#ifdef VELONMAR_HAVE_LIB2GEOM
void geomScale(benchmark::State& state) {
    std::vector<Geom::PathVector> paths;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        paths.push_back(geomPaths(*pathOf(i)));
    bool wide = true;
    // The selection's bottom centre, where ours holds it.
    const Geom::Point hold(299.5, static_cast<double>((state.range(0) - 1) / 100) * 6 + 4);
    for (auto _ : state) {
        const double factor = wide ? 2 : 0.5;
        const Geom::Affine about = Geom::Translate(-hold) * Geom::Scale(factor, 1) * Geom::Translate(hold);
        for (Geom::PathVector& path : paths)
            path *= about;
        wide = !wide;
        benchmark::DoNotOptimize(paths.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(geomScale)->Name("typed-width/lib2geom")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    const auto small = reporter.times.find("typed-width/ours/" + std::to_string(kSmall));
    const auto large = reporter.times.find("typed-width/ours/" + std::to_string(kLarge));
    if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
        std::printf("\nTyped width growth from %lld to %lld paths: %.1f-fold (at most 12 expected)\n",
                    static_cast<long long>(kSmall), static_cast<long long>(kLarge),
                    large->second / small->second);
#ifdef VELONMAR_HAVE_LIB2GEOM
    std::printf("\nTime ratio, ours / lib2geom (below 1: ours is faster)\n");
    for (std::int64_t count : {kSmall, kLarge}) {
        const auto ours = reporter.times.find("typed-width/ours/" + std::to_string(count));
        const auto theirs = reporter.times.find("typed-width/lib2geom/" + std::to_string(count));
        if (ours != reporter.times.end() && theirs != reporter.times.end() && theirs->second > 0)
            std::printf("  %-6lld paths %10.1f\n", static_cast<long long>(count),
                        ours->second / theirs->second);
    }
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
