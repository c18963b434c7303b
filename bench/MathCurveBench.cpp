// Building function curves in a rotated rectangle, each cubic piece fitted to the function through 32
// samples: a parabola from 100 and 1,000 pieces, a Lorentzian at sigma 20 (469 pieces) and a sin(x)/x at
// sigma 400 (1,200 pieces); and, where lib2geom is available, the same 32-sample runs of the same
// functions fitted with lib2geom's cubic fitter. The time should grow with the piece count alone; the
// ratios (ours / lib2geom) are printed.

#include "RatioReporter.h"

#include "shapes/VLDBezier.h"
#include "shapes/parametric/VLDLorentzianMath.h"
#include "shapes/parametric/VLDParabolaMath.h"
#include "shapes/parametric/VLDSinXOverXMath.h"

#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/bezier-utils.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kCurveWidth = 600;
constexpr double kCurveHeight = 1000;
constexpr int kSamplesPerPiece = 32;

void placeCurve(VLDMathRotRect& curve) {
    curve.setWidthRotatedRect(kCurveWidth);
    curve.setHeightRotatedRect(kCurveHeight);
    curve.setAngleRotatedRect(1.2);
}

void buildCurve(benchmark::State& state, const platform::Ref<VLDMathRotRect>& curve) {
    for (auto _ : state) {
        curve->bezCreate();
        benchmark::DoNotOptimize(curve->bezPath()->elementCount());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(curve->cubicSegments()));
}

platform::Ref<VLDMathRotRect> parabolaOf(std::uint64_t pieces) {
    const platform::Ref<VLDParabolaMath> parabola = platform::make<VLDParabolaMath>();
    placeCurve(*parabola);
    parabola->setCubicSegments(pieces);
    return parabola;
}

template <typename Curve> platform::Ref<VLDMathRotRect> sigmaCurveOf(double sigma) {
    const platform::Ref<Curve> curve = platform::make<Curve>();
    placeCurve(*curve);
    curve->setSigmaShiftMathSigma(sigma);
    return curve;
}

// The curve frame's function of each curve, as the shapes define it.
double parabolaValue(double x) {
    return kCurveWidth / (kCurveHeight * kCurveHeight * 0.25) * x * x - kCurveWidth / 2;
}

double lorentzianValue(double x) {
    const double z = 20 * x / (kCurveHeight / 2);
    return kCurveWidth / (20 * z * z + 1) - kCurveWidth / 2;
}

double sincValue(double x) {
    const double z = 400 * x / (kCurveHeight / 2), c = VLDSinXOverXMath::kSincLowest;
    return -kCurveWidth / 2 + kCurveWidth * (VLDSinXOverXMath::sinc(z) + c) / (1 + c);
}

#ifdef VELONMAR_HAVE_LIB2GEOM
// The same function, pieces and samples: each piece's 33 points fitted with one cubic.
void fitWithLib2geom(benchmark::State& state, double (*function)(double), int pieces) {
    std::vector<Geom::Point> samples(kSamplesPerPiece + 1);
    Geom::Point cubic[4];
    for (auto _ : state) {
        const double step = kCurveHeight / pieces;
        for (int i = 0; i < pieces; ++i) {
            const double x0 = -kCurveHeight / 2 + i * step;
            for (int s = 0; s <= kSamplesPerPiece; ++s) {
                const double x = x0 + step * s / kSamplesPerPiece;
                samples[s] = Geom::Point(x, function(x));
            }
            benchmark::DoNotOptimize(
                Geom::bezier_fit_cubic(cubic, samples.data(), kSamplesPerPiece + 1, 0.01));
        }
    }
    state.SetItemsProcessed(state.iterations() * pieces);
}
#endif

struct CurveWork {
    std::string name;
    platform::Ref<VLDMathRotRect> curve;
    double (*function)(double);
};

} // namespace

int main(int argc, char** argv) {
    registerShapeGraphicClasses();
    std::vector<CurveWork> works = {
        {"parabola-100", parabolaOf(100), parabolaValue},
        {"parabola-1000", parabolaOf(1000), parabolaValue},
        {"lorentzian-469", sigmaCurveOf<VLDLorentzianMath>(20), lorentzianValue},
        {"sinc-1200", sigmaCurveOf<VLDSinXOverXMath>(400), sincValue},
    };
    std::vector<std::string> names;
    for (const CurveWork& work : works) {
        work.curve->bezCreate();
        names.push_back(work.name);
        benchmark::RegisterBenchmark((work.name + "/ours").c_str(), buildCurve, work.curve);
#ifdef VELONMAR_HAVE_LIB2GEOM
        benchmark::RegisterBenchmark((work.name + "/lib2geom").c_str(), fitWithLib2geom, work.function,
                                     static_cast<int>(work.curve->cubicSegments()));
#endif
    }
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
#ifdef VELONMAR_HAVE_LIB2GEOM
    reporter.printRatios("lib2geom", names);
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
