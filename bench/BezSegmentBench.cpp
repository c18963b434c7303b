// Segment evaluation, splitting, arc length and bounds, side by side with the same work done by
// lib2geom when it is available. After the runs, the time ratios (ours / lib2geom) are printed.

#include "geometry/VLDBezSegment.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/bezier-curve.h>
#endif

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using platform::Point;

namespace {

// One cubic as four bare points, the common input from which segmentOf and geomOf each build their
// own curve type, so both sides measure the same geometry.
struct Controls {
    // Order matters: start, first control, second control, end. Both converters read the points by
    // these indices.
    Point p[4];
};

// A mix of shapes: quarter circle, S-curve, loop, near cusp, and a large flat one.
const std::vector<Controls>& samples() {
    // A function-local static is built on the first call only, so the returned reference stays
    // valid for the whole run.
    static const std::vector<Controls> curves = {
        {{{100, 0}, {100, 55.22847498307936}, {55.22847498307936, 100}, {0, 100}}},
        {{{0, 0}, {300, 50}, {-200, 150}, {100, 200}}},
        {{{0, 0}, {200, 100}, {-100, 100}, {100, 0}}},
        {{{0, 0}, {100, 100}, {0, 100}, {100, 0.001}}},
        {{{-1000, 20}, {-300, 25}, {400, 15}, {1200, 22}}},
    };
    return curves;
}

platform::Ref<VLDBezSegment> segmentOf(const Controls& c) {
    auto s = platform::make<VLDBezSegment>();
    s->setStart(c.p[0]), s->setControl1(c.p[1]), s->setControl2(c.p[2]), s->setEnd(c.p[3]);
    s->setCurved(true);
    s->setSegValid(true);
    return s;
}

// The length tolerance our segments use: a millionth of the control box.
double lengthTolerance(const Controls& c) {
    // Starting from the first point instead of zero keeps the box right for curves that lie away
    // from the origin.
    double x0 = c.p[0].x, x1 = x0, y0 = c.p[0].y, y1 = y0;
    for (const Point& p : c.p)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    // The longer side decides: the quarter circle's 100 by 100 box gives 0.0001, the flat curve's
    // 2200 by 10 box gives 0.0022. Four coinciding points would give 0.
    return std::max(x1 - x0, y1 - y0) / 1e6;
}

// The segments are built before the timed loop, so only evaluation counts. DoNotOptimize keeps the
// compiler from dropping results nobody reads.
void oursEval(benchmark::State& state) {
    std::vector<platform::Ref<VLDBezSegment>> segments;
    for (const Controls& c : samples())
        segments.push_back(segmentOf(c));
    for (auto _ : state) {
        for (const auto& s : segments) {
            // Both ends are included, so each curve gets 65 evaluations, 325 per pass over the
            // five samples. geomEval has to use the same fractions for the ratio to compare equal
            // work.
            for (int k = 0; k <= 64; ++k)
                benchmark::DoNotOptimize(s->evalAtPercentAlong(k / 64.0));
        }
    }
}

void oursSplit(benchmark::State& state) {
    std::vector<platform::Ref<VLDBezSegment>> segments;
    for (const Controls& c : samples())
        segments.push_back(segmentOf(c));
    for (auto _ : state) {
        // The fraction must match the one in geomSplit.
        for (const auto& s : segments)
            benchmark::DoNotOptimize(s->divideAtFraction(0.37));
    }
}

void oursLength(benchmark::State& state) {
    for (auto _ : state) {
        for (const Controls& c : samples()) {
            const auto s = segmentOf(c); // fresh: nothing cached
            benchmark::DoNotOptimize(s->computeSegmentLength());
        }
    }
}

void oursBounds(benchmark::State& state) {
    std::vector<platform::Ref<VLDBezSegment>> segments;
    for (const Controls& c : samples())
        segments.push_back(segmentOf(c));
    for (auto _ : state) {
        for (const auto& s : segments)
            benchmark::DoNotOptimize(s->segBounds());
    }
}

// The part before the slash names the work and is repeated in main's printRatios list, so a
// renaming has to be made in both places.
BENCHMARK(oursEval)->Name("eval/ours");
BENCHMARK(oursSplit)->Name("split/ours");
BENCHMARK(oursLength)->Name("length/ours");
BENCHMARK(oursBounds)->Name("bounds/ours");

#ifdef VELONMAR_HAVE_LIB2GEOM

Geom::CubicBezier geomOf(const Controls& c) {
    return Geom::CubicBezier(Geom::Point(c.p[0].x, c.p[0].y), Geom::Point(c.p[1].x, c.p[1].y),
                             Geom::Point(c.p[2].x, c.p[2].y), Geom::Point(c.p[3].x, c.p[3].y));
}

std::vector<Geom::CubicBezier> geomSamples() {
    std::vector<Geom::CubicBezier> curves;
    for (const Controls& c : samples())
        curves.push_back(geomOf(c));
    return curves;
}

void geomEval(benchmark::State& state) {
    const std::vector<Geom::CubicBezier> curves = geomSamples();
    for (auto _ : state) {
        for (const auto& b : curves) {
            for (int k = 0; k <= 64; ++k)
                benchmark::DoNotOptimize(b.pointAt(k / 64.0));
        }
    }
}

void geomSplit(benchmark::State& state) {
    const std::vector<Geom::CubicBezier> curves = geomSamples();
    for (auto _ : state) {
        for (const auto& b : curves)
            benchmark::DoNotOptimize(b.subdivide(0.37));
    }
}

// Each curve is converted inside the timed loop, as oursLength builds its segments there. The
// tolerance is computed there too and is part of the measured time.
void geomLength(benchmark::State& state) {
    for (auto _ : state) {
        for (const Controls& c : samples())
            benchmark::DoNotOptimize(geomOf(c).length(lengthTolerance(c)));
    }
}

void geomBounds(benchmark::State& state) {
    const std::vector<Geom::CubicBezier> curves = geomSamples();
    for (auto _ : state) {
        // boundsExact finds the tight box from the curve's extremes, whereas boundsFast would
        // settle for the box of the control points.
        for (const auto& b : curves)
            benchmark::DoNotOptimize(b.boundsExact());
    }
}

BENCHMARK(geomEval)->Name("eval/lib2geom");
BENCHMARK(geomSplit)->Name("split/lib2geom");
BENCHMARK(geomLength)->Name("length/lib2geom");
BENCHMARK(geomBounds)->Name("bounds/lib2geom");

#endif

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    // The ratios need the times gathered by the runs, so a failed run ends here with status 1 and
    // prints none.
    if (!reporter.runAll(&argc, argv))
        return 1;

#ifdef VELONMAR_HAVE_LIB2GEOM
    reporter.printRatios("lib2geom", {"eval", "split", "length", "bounds"});
    std::printf("\nLengths at a millionth of the control box\n");
    // Untimed check that both sides agree on the result as well: a positive difference means our
    // length is the longer one.
    for (const Controls& c : samples()) {
        const double mine = segmentOf(c)->computeSegmentLength();
        const double theirs = geomOf(c).length(lengthTolerance(c));
        std::printf("  ours %.9f  lib2geom %.9f  difference %.3g\n", mine, theirs, mine - theirs);
    }
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
