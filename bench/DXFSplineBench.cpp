// Turning a cubic SPLINE of 100 and 1,000 control points into a path, against ezdxf evaluating the same
// spline at as many parameters (6 per control point) in a Python process of its own, which times its own
// loop so that starting Python is not counted. The conversion must grow with the points, not faster: the
// last lines print ours / ezdxf and our 1,000-point time over our 100-point time.
#include "EzdxfPeer.h"
#include "RatioReporter.h"

#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLayer.h"
#include "exchange/dxf/model/DXFLinePairReader.h"
#include "model/VLDGraphic.h"

#include "platform/ExternalProgram.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// The control points both sides use: a wave along x.
std::vector<std::pair<double, double>> wave(int n) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(i, 10 * std::sin(i * 0.1));
    return points;
}

// A clamped uniform cubic over [0, 1].
std::vector<double> clampedKnots(int n) {
    std::vector<double> knots(4, 0.0);
    for (int i = 1; i < n - 3; ++i)
        knots.push_back(static_cast<double>(i) / (n - 3));
    knots.insert(knots.end(), 4, 1.0);
    return knots;
}

std::string splineSection(int n) {
    std::string text = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\nCurves\n70\n8\n71\n3\n72\n" +
                       std::to_string(n + 4) + "\n73\n" + std::to_string(n) + "\n";
    char number[64];
    for (double knot : clampedKnots(n)) {
        std::snprintf(number, sizeof number, "40\n%.17g\n", knot);
        text += number;
    }
    for (const auto& [x, y] : wave(n)) {
        std::snprintf(number, sizeof number, "10\n%.17g\n20\n%.17g\n30\n0\n", x, y);
        text += number;
    }
    return text + "0\nENDSEC\n";
}

void ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string text = splineSection(n);
    const DXFLinePairList pairs =
        DXFLinePairReader::read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                nullptr)
            .pairs;
    std::size_t mark = 0;
    const Ref<DXFEntities> entities = platform::make<DXFEntities>(pairs, &mark);
    const Ref<DXFHeaderSection> header = platform::make<DXFHeaderSection>();
    DXFEntity& spline = *entities->dxfEntities().at(0);
    for (auto _ : state) {
        spline.crosslinkWithLineTypes({}, *header, {});
        benchmark::DoNotOptimize(spline.vldGraphicWithZone());
    }
}

// Builds the same spline in ezdxf and writes the median seconds of one evaluation of 6n + 1 points.
constexpr const char* kEzdxfRun = R"(
import math, statistics, sys, time
from ezdxf.math import BSpline
n, out = int(sys.argv[1]), sys.argv[2]
points = [(i, 10 * math.sin(i * 0.1)) for i in range(n)]
knots = [0.0] * 4 + [i / (n - 3) for i in range(1, n - 3)] + [1.0] * 4
spline = BSpline(points, order=4, knots=knots)
times = []
for _ in range(9):
    start = time.perf_counter()
    list(spline.approximate(segments=6 * n))
    times.append(time.perf_counter() - start)
open(out, "w").write(repr(statistics.median(times)))
)";

void ezdxf(benchmark::State& state) {
    runEzdxfPeer(state, kEzdxfRun, std::chrono::minutes(5));
}

} // namespace

BENCHMARK(ours)->Name("spline/ours")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ezdxf)
    ->Name("spline/ezdxf")
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    std::printf("\nTime ratio, ours / ezdxf (below 1: ours is faster)\n");
    for (const char* points : {"100", "1000"}) {
        const auto our = reporter.times.find(std::string("spline/ours/") + points);
        const auto peer = reporter.times.find(std::string("spline/ezdxf/") + points);
        if (our != reporter.times.end() && peer != reporter.times.end() && peer->second > 0)
            std::printf("  %-6s points %6.3f\n", points, our->second / peer->second);
    }
    const auto small = reporter.times.find("spline/ours/100");
    const auto large = reporter.times.find("spline/ours/1000");
    if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
        std::printf("\nOurs, 1,000 points over 100 points: %.1f (linear growth is 10)\n",
                    large->second / small->second);
    return 0;
}
