// Building periodic waves in a rotated rectangle: a sine of 100 and 500 cycles at 16 pieces a cycle
// (1,600 and 8,000 pieces) and a square wave of 20 and 100 cycles. Where lib2geom is available, the same
// sine is built there too, as sin of a linear function turned into a cubic path, and the ratios
// (ours / lib2geom) are printed. Time should grow linearly with the cycle count.

#include "RatioReporter.h"

#include "shapes/VLDBezier.h"
#include "shapes/parametric/VLDPolylineWaves.h"
#include "shapes/parametric/VLDSineWave.h"

#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/d2.h>
#include <2geom/path.h>
#include <2geom/piecewise.h>
#include <2geom/sbasis-math.h>
#include <2geom/sbasis-to-bezier.h>
#endif

#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

constexpr double kWaveWidth = 600;
constexpr double kWaveHeight = 10000;

template <typename Wave> void buildWave(benchmark::State& state, int cycles) {
    registerShapeGraphicClasses();
    const platform::Ref<Wave> wave = platform::make<Wave>();
    wave->setWidthRotatedRect(kWaveWidth);
    wave->setHeightRotatedRect(kWaveHeight);
    wave->setAngleRotatedRect(1.2);
    wave->setPeriodCyclicMath(1.0 / cycles);
    wave->setPhaseCyclicMath(0.5);
    for (auto _ : state) {
        wave->bezCreate();
        benchmark::DoNotOptimize(wave->bezPath()->elementCount());
    }
    state.SetItemsProcessed(state.iterations() * cycles);
}

#ifdef VELONMAR_HAVE_LIB2GEOM
// (w/2) sin(2 pi cycles t) over t in [0, 1], x running along the height, as a path of cubics.
void buildSineWithLib2geom(benchmark::State& state, int cycles) {
    for (auto _ : state) {
        const Geom::Piecewise<Geom::SBasis> angle(
            Geom::SBasis(Geom::Linear(0, 2 * std::numbers::pi * cycles)));
        const Geom::Piecewise<Geom::SBasis> value = Geom::sin(angle, 0.01, 3) * (kWaveWidth / 2);
        const Geom::Piecewise<Geom::SBasis> along(
            Geom::SBasis(Geom::Linear(-kWaveHeight / 2, kWaveHeight / 2)));
        const Geom::Piecewise<Geom::D2<Geom::SBasis>> curve = Geom::sectionize(
            Geom::D2<Geom::Piecewise<Geom::SBasis>>(Geom::partition(along, value.cuts), value));
        const Geom::PathVector paths = Geom::path_from_piecewise(curve, 0.1);
        benchmark::DoNotOptimize(paths.size());
    }
    state.SetItemsProcessed(state.iterations() * cycles);
}
#endif

} // namespace

int main(int argc, char** argv) {
    for (const int cycles : {100, 500}) {
        const std::string work = "sine-" + std::to_string(cycles);
        benchmark::RegisterBenchmark((work + "/ours").c_str(), buildWave<VLDSineWave>, cycles);
#ifdef VELONMAR_HAVE_LIB2GEOM
        benchmark::RegisterBenchmark((work + "/lib2geom").c_str(), buildSineWithLib2geom, cycles);
#endif
    }
    for (const int cycles : {20, 100})
        benchmark::RegisterBenchmark(("square-" + std::to_string(cycles) + "/ours").c_str(),
                                     buildWave<VLDSquareWave>, cycles);
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
#ifdef VELONMAR_HAVE_LIB2GEOM
    reporter.printRatios("lib2geom", {"sine-100", "sine-500"});
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
