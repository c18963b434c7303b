// The Scale panel changing a drawing's scale from 1:1 to 1:48 and back with "Apply New Scale To Graphics":
// every layer takes the new scale with undo and every graphic is scaled about the scale's origin. Drawings
// of 1,000 and 10,000 paths, on 1 and on 10 layers. The peer scales the same paths with lib2geom. The
// ratios are printed after the runs, with how the apply grows from 1,000 to 10,000 paths (at most
// twelve-fold expected).

#include "DrawingGenerator.h"
#include "Lib2geomPaths.h"
#include "RatioReporter.h"

#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDScalePanel.h"

#include "platform/UndoManager.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/transforms.h>
#endif

#include <cstdio>
#include <string>
#include <vector>

using platform::Ref;

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 10000;
constexpr double kFactor = 48;

Ref<VLDScale> pointScale(double factor) {
    Ref<VLDScale> scale = platform::make<VLDScale>();
    scale->setUnits(VLDUnits::points());
    scale->setScaleScale(factor);
    return scale;
}

// 1,000 and 10,000 paths on one layer and on ten.
void drawingSizes(benchmark::internal::Benchmark* run) {
    run->ArgNames({"paths", "layers"});
    for (int layers : {1, 10})
        for (int paths : {kSmall, kLarge})
            run->Args({paths, layers});
    run->Unit(benchmark::kMillisecond);
}

// Each step changes the scale once, 1:1 → 1:48 or back, so every step moves every path.
void panelApply(benchmark::State& state) {
    const Ref<VLDDocument> document =
        generatedDrawing(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (const Ref<VLDLayer>& layer : document->layers())
        layer->setVLDScale(pointScale(1));
    const Ref<VLDScalePanel> panel = platform::make<VLDScalePanel>();
    panel->setInspectingDocument(document.get());
    panel->syncPanel();
    bool large = false;
    for (auto _ : state) {
        large = !large;
        panel->applyScale(pointScale(large ? kFactor : 1), true);
        state.PauseTiming();
        // The undo stack would otherwise hold every step's copies.
        document->undoManager()->removeAllActions();
        state.ResumeTiming();
    }
    panel->setInspectingDocument(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(panelApply)->Name("scale-apply/ours")->Apply(drawingSizes);

#ifdef VELONMAR_HAVE_LIB2GEOM
void geomScale(benchmark::State& state) {
    const Ref<VLDDocument> document =
        generatedDrawing(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<Geom::PathVector> paths;
    for (const Ref<VLDLayer>& layer : document->layers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (const VLDBezier* bezier = dynamic_cast<const VLDBezier*>(graphic.get()))
                paths.push_back(geomPaths(*bezier->bezPath()));
    bool large = false;
    for (auto _ : state) {
        large = !large;
        const Geom::Scale step = large ? Geom::Scale(1 / kFactor) : Geom::Scale(kFactor);
        for (Geom::PathVector& path : paths)
            path *= step;
        benchmark::DoNotOptimize(paths.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(geomScale)->Name("scale-apply/lib2geom")->Apply(drawingSizes);
#endif

std::string runName(const char* side, int paths, int layers) {
    return std::string("scale-apply/") + side + "/paths:" + std::to_string(paths) +
           "/layers:" + std::to_string(layers);
}

double timeOf(const RatioReporter& reporter, const std::string& name) {
    const auto found = reporter.times.find(name);
    return found == reporter.times.end() ? 0 : found->second;
}

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    for (int layers : {1, 10}) {
        const double small = timeOf(reporter, runName("ours", kSmall, layers));
        const double large = timeOf(reporter, runName("ours", kLarge, layers));
        if (small > 0 && large > 0)
            std::printf("\nApply growth from %d to %d paths on %d layer%s: %.1f-fold (at most 12 expected)\n",
                        kSmall, kLarge, layers, layers == 1 ? "" : "s", large / small);
    }
#ifdef VELONMAR_HAVE_LIB2GEOM
    std::printf("\nTime ratio, ours / lib2geom (below 1: ours is faster)\n");
    for (int layers : {1, 10})
        for (int paths : {kSmall, kLarge}) {
            const double ours = timeOf(reporter, runName("ours", paths, layers));
            const double theirs = timeOf(reporter, runName("lib2geom", paths, layers));
            if (ours > 0 && theirs > 0)
                std::printf("  %6d paths, %2d layers  %8.2f\n", paths, layers, ours / theirs);
        }
#endif
    return 0;
}
