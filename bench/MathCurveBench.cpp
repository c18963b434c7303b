// Building a parabola in a rotated rectangle from 100 and 1,000 cubic pieces, each fitted to the function
// through 32 samples, and, where lib2geom is available, the same 32-sample runs fitted with lib2geom's
// cubic fitter. The time should grow with the piece count alone; the ratios (ours / lib2geom) are printed.

#include "RatioReporter.h"

#include "shapes/VLDBezier.h"
#include "shapes/parametric/VLDParabolaMath.h"

#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/bezier-utils.h>
#endif

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kCurveWidth = 600;
constexpr double kCurveHeight = 1000;
constexpr int kSamplesPerPiece = 32;

void buildParabola(benchmark::State& state, std::uint64_t pieces) {
    registerShapeGraphicClasses();
    const platform::Ref<VLDParabolaMath> parabola = platform::make<VLDParabolaMath>();
    parabola->setWidthRotatedRect(kCurveWidth);
    parabola->setHeightRotatedRect(kCurveHeight);
    parabola->setAngleRotatedRect(1.2);
    parabola->setCubicSegments(pieces);
    for (auto _ : state) {
        parabola->bezCreate();
        benchmark::DoNotOptimize(parabola->bezPath()->elementCount());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pieces));
}

#ifdef VELONMAR_HAVE_LIB2GEOM
// The same function, pieces and samples: each piece's 33 points fitted with one cubic.
void fitParabolaWithLib2geom(benchmark::State& state, int pieces) {
    const double a = kCurveWidth / (kCurveHeight * kCurveHeight * 0.25), k = -kCurveWidth / 2;
    std::vector<Geom::Point> samples(kSamplesPerPiece + 1);
    Geom::Point cubic[4];
    for (auto _ : state) {
        const double step = kCurveHeight / pieces;
        for (int i = 0; i < pieces; ++i) {
            const double x0 = -kCurveHeight / 2 + i * step;
            for (int s = 0; s <= kSamplesPerPiece; ++s) {
                const double x = x0 + step * s / kSamplesPerPiece;
                samples[s] = Geom::Point(x, a * x * x + k);
            }
            benchmark::DoNotOptimize(
                Geom::bezier_fit_cubic(cubic, samples.data(), kSamplesPerPiece + 1, 0.01));
        }
    }
    state.SetItemsProcessed(state.iterations() * pieces);
}
#endif

} // namespace

int main(int argc, char** argv) {
    for (const int pieces : {100, 1000}) {
        const std::string work = "parabola-" + std::to_string(pieces);
        benchmark::RegisterBenchmark((work + "/ours").c_str(), buildParabola,
                                     static_cast<std::uint64_t>(pieces));
#ifdef VELONMAR_HAVE_LIB2GEOM
        benchmark::RegisterBenchmark((work + "/lib2geom").c_str(), fitParabolaWithLib2geom, pieces);
#endif
    }
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
#ifdef VELONMAR_HAVE_LIB2GEOM
    reporter.printRatios("lib2geom", {"parabola-100", "parabola-1000"});
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
