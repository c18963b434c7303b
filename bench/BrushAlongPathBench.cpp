// Brush artwork laid along a long host: an interval brush placing 1,250 to 5,000 rigid copies of a leaf,
// and a cycle brush running 50 to 200 cycles of a wave, both along a wavy host of 10,000 points. Timed is
// the work both sides do: measuring the host along its length, then placing the copies (or bending the
// cycles) into paths, which are handed to a context that only counts them; painting is no part of it.
// Where lib2geom is present, its arc-length pattern along a path measures the same host and places the
// same copies and bends the same wave in the same run, and the ratios are printed.

#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDBrush.h"
#include "geometry/SegmentList.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include "Lib2geomPaths.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/piecewise.h>
#include <2geom/sbasis-geometric.h>
#include <2geom/sbasis-to-bezier.h>
#endif

#include <cmath>
#include <cstdio>
#include <string>

using platform::BezierPath;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr const char* kLeaf = "M0,0 C5,-7 15,-7 20,0 C15,7 5,7 0,0 z";
// One cycle, 40 wide, is cut from x 10 to 50 of this wave.
constexpr const char* kWave = "M0,-10 C10,-10 10,10 20,10 C30,10 30,-10 40,-10 C50,-10 50,10 60,10";
constexpr int kHostPoints = 10000;

// A gentle wave 10,000 points long, about 20,000 units.
Ref<BezierPath> longHost() {
    const Ref<BezierPath> host = BezierPath::path();
    host->moveTo({0, 0});
    for (int i = 1; i < kHostPoints; ++i)
        host->lineTo({i * 2.0, 30 * std::sin(i * 0.01)});
    return host;
}

double hostLength(const BezierPath& host) {
    double total = 0;
    for (int i = 1; i < host.elementCount(); ++i) {
        const platform::Point a = host.elementEndPoint(i - 1), b = host.elementEndPoint(i);
        total += std::hypot(b.x - a.x, b.y - a.y);
    }
    return total;
}

Ref<const VLDBrush> brushWith(platform::PlistDictionary settings, const char* outline) {
    const PlistValue member = PlistValue::dictionary({{"SBrushPath", PlistValue::string(outline)}});
    settings.set("BrushPaths", PlistValue::dictionary({{"BrushPaths", PlistValue::array({member})}}));
    return VLDBrush::withImmutablePropertyList(PlistValue::dictionary(std::move(settings)));
}

Ref<const VLDBrush> intervalBrush(double interval) {
    platform::PlistDictionary settings;
    settings.set("BrushType", PlistValue::string("Interval"));
    settings.set("Interval", PlistValue::string(std::to_string(interval)));
    return brushWith(std::move(settings), kLeaf);
}

Ref<const VLDBrush> cycleBrush(double xScale) {
    platform::PlistDictionary settings;
    settings.set("BrushType", PlistValue::string("Cycle"));
    settings.set("StartCycleFraction", PlistValue::string("0.166667"));
    settings.set("EndCycleFraction", PlistValue::string("0.833333"));
    settings.set("XScaleCycle", PlistValue::string(std::to_string(xScale)));
    return brushWith(std::move(settings), kWave);
}

constexpr int kCopies[] = {1250, 2500, 5000};
constexpr int kCycles[] = {50, 100, 200};

// Takes the paths a brush paints and counts their elements, so that the time is the brush's own and not
// a rasteriser's or a recorder's.
class PathCountingContext : public platform::GraphicsContext {
public:
    void fillPath(const BezierPath& path, const platform::Color&) override {
        elements += path.elementCount();
    }
    void strokePath(const BezierPath& path, const platform::Color&) override {
        elements += path.elementCount();
    }
    std::size_t elements = 0;
};

void draw(const VLDBrush& brush, const BezierPath& host) {
    const Ref<PathCountingContext> context = platform::make<PathCountingContext>();
    brush.applyBrushWithBezier(*context, host, *VLDGraphicStyle::sharedDefaultDefault());
    benchmark::DoNotOptimize(context->elements);
}

void intervalOurs(benchmark::State& state, int copies) {
    const Ref<BezierPath> host = longHost();
    // A hair more than the host length over the copies: the brush lays at most that many.
    const Ref<const VLDBrush> brush = intervalBrush(hostLength(*host) / (copies - 0.5));
    for (auto _ : state)
        draw(*brush, *host);
    state.counters["copies"] = copies;
}

// The part of either side's work that does not grow with the copies: the host measured along its length.
void measureOurs(benchmark::State& state) {
    const Ref<BezierPath> host = longHost();
    for (auto _ : state) {
        const SegmentList segments = segmentsOfPath(host.get());
        benchmark::DoNotOptimize(totalLengthOfSegments(segments));
    }
}

void cycleOurs(benchmark::State& state, int cycles) {
    const Ref<BezierPath> host = longHost();
    const Ref<const VLDBrush> brush = cycleBrush(hostLength(*host) / cycles / 40);
    for (auto _ : state)
        draw(*brush, *host);
    state.counters["cycles"] = cycles;
}

#ifdef VELONMAR_HAVE_LIB2GEOM

// The host measured by arc length, as a pattern along a path does, and its unit normal.
struct GeomHost {
    Geom::Piecewise<Geom::D2<Geom::SBasis>> along;
    Geom::Piecewise<Geom::D2<Geom::SBasis>> normal;
    double length = 0;
};

GeomHost geomHost(const Geom::PathVector& paths) {
    GeomHost host;
    host.along = Geom::arc_length_parametrization(paths.front().toPwSb(), 2, 0.1);
    host.normal = Geom::rot90(Geom::derivative(host.along));
    host.length = host.along.domain().extent();
    return host;
}

// Rigid copies at equal distances, each turned to the host's direction there.
std::size_t geomCopies(const GeomHost& host, const Geom::PathVector& leaf, int copies) {
    std::size_t made = 0;
    const double step = host.length / copies;
    for (int k = 0; k < copies; ++k) {
        const double s = std::min(k * step, host.length);
        const Geom::Point p = host.along.valueAt(s);
        const Geom::Point n = host.normal.valueAt(s);
        const Geom::Affine place =
            Geom::Translate(-10, 0) * Geom::Rotate(Geom::atan2(-Geom::rot90(n))) * Geom::Translate(p);
        made += (leaf * place).size();
    }
    return made;
}

// The wave's cycle bent along the host, cycle after cycle: x along the host, y along its normal.
std::size_t geomCycles(const GeomHost& host, const Geom::PathVector& cycle, int cycles) {
    const double width = host.length / cycles;
    const Geom::OptRect box = cycle.boundsFast();
    const Geom::D2<Geom::Piecewise<Geom::SBasis>> xy = Geom::make_cuts_independent(Geom::paths_to_pw(cycle));
    const Geom::Piecewise<Geom::SBasis> across = (xy[0] - box->left()) * (width / box->width());
    std::size_t made = 0;
    for (int k = 0; k < cycles; ++k) {
        const Geom::Piecewise<Geom::SBasis> x = across + k * width;
        const Geom::Piecewise<Geom::D2<Geom::SBasis>> bent =
            Geom::compose(host.along, x) + xy[1] * Geom::compose(host.normal, x);
        made += Geom::path_from_piecewise(bent, 0.1).size();
    }
    return made;
}

void measureGeom(benchmark::State& state) {
    const Geom::PathVector hostPaths = geomPaths(*longHost());
    for (auto _ : state)
        benchmark::DoNotOptimize(geomHost(hostPaths).length);
}

void intervalGeom(benchmark::State& state, int copies) {
    const Geom::PathVector hostPaths = geomPaths(*longHost());
    Geom::PathVector leaf;
    {
        const Ref<BezierPath> outline = BezierPath::path();
        outline->moveTo({0, 0});
        outline->curveTo({20, 0}, {5, -7}, {15, -7});
        outline->curveTo({0, 0}, {15, 7}, {5, 7});
        outline->closePath();
        leaf = geomPaths(*outline);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(geomCopies(geomHost(hostPaths), leaf, copies));
    state.counters["copies"] = copies;
}

void cycleGeom(benchmark::State& state, int cycles) {
    const Geom::PathVector hostPaths = geomPaths(*longHost());
    const Ref<BezierPath> outline = BezierPath::path();
    outline->moveTo({10, 0});
    outline->curveTo({20, 10}, {10, 5}, {15, 10});
    outline->curveTo({40, -10}, {30, 10}, {30, -10});
    outline->curveTo({50, 0}, {45, -10}, {50, -5});
    const Geom::PathVector cycle = geomPaths(*outline);
    for (auto _ : state)
        benchmark::DoNotOptimize(geomCycles(geomHost(hostPaths), cycle, cycles));
    state.counters["cycles"] = cycles;
}

#endif

} // namespace

int main(int argc, char** argv) {
    // Every row times equal work on both sides, as its name says.
    benchmark::RegisterBenchmark("measure-host/ours", measureOurs)->Unit(benchmark::kMillisecond);
#ifdef VELONMAR_HAVE_LIB2GEOM
    benchmark::RegisterBenchmark("measure-host/lib2geom", measureGeom)->Unit(benchmark::kMillisecond);
#endif
    for (const int n : kCopies) {
        const std::string work = "measure-and-place-interval-" + std::to_string(n);
        benchmark::RegisterBenchmark((work + "/ours").c_str(), intervalOurs, n)
            ->Unit(benchmark::kMillisecond);
#ifdef VELONMAR_HAVE_LIB2GEOM
        benchmark::RegisterBenchmark((work + "/lib2geom").c_str(), intervalGeom, n)
            ->Unit(benchmark::kMillisecond);
#endif
    }
    for (const int n : kCycles) {
        const std::string work = "measure-and-bend-cycle-" + std::to_string(n);
        benchmark::RegisterBenchmark((work + "/ours").c_str(), cycleOurs, n)->Unit(benchmark::kMillisecond);
#ifdef VELONMAR_HAVE_LIB2GEOM
        benchmark::RegisterBenchmark((work + "/lib2geom").c_str(), cycleGeom, n)
            ->Unit(benchmark::kMillisecond);
#endif
    }
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
#ifdef VELONMAR_HAVE_LIB2GEOM
    reporter.printRatios("lib2geom", {"measure-host", "measure-and-place-interval-1250",
                                      "measure-and-place-interval-2500", "measure-and-place-interval-5000",
                                      "measure-and-bend-cycle-50", "measure-and-bend-cycle-100",
                                      "measure-and-bend-cycle-200"});
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
