// The common region of two closed paths, side by side with lib2geom's boolean intersection of the same
// shapes and, for polygons, Clipper's when they are available: on a grid of a millionth, where it keeps
// every corner as ours does ("clipper-every-corner", the same work), and on its usual grid of a thousandth,
// where it merges the nearly straight corners of the large polygons and so does less
// ("clipper-merges-corners"). After the runs, the time ratios are printed (against Clipper on the same
// work), the areas of the results are compared with each other and with the area computed by hand, and for
// the shapes that grow (two regular polygons of n corners, one turned by π/n, and a star of n corners
// against a circle) the growth of each time per ×4 in n.

#include "ClipperPeer.h"
#include "Lib2geomPaths.h"
#include "RatioReporter.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDBezBoolean.h"
#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/intersection-graph.h>
#include <2geom/path.h>
#include <2geom/pathvector.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

struct Shapes {
    std::string name;
    Ref<BezierPath> a;
    Ref<BezierPath> b;
    double area;          // the common area, by hand
    bool polygons = true; // Clipper takes only polygons
};

Ref<BezierPath> rect(double x0, double y0, double x1, double y1) {
    return BezierPath::pathWithRect(platform::makeRect(x0, y0, x1 - x0, y1 - y0));
}

Ref<BezierPath> circle(Point c, double r) {
    return BezierPath::pathWithOvalInRect(platform::makeRect(c.x - r, c.y - r, 2 * r, 2 * r));
}

Ref<BezierPath> polygon(const std::vector<Point>& points) {
    auto path = BezierPath::path();
    path->appendPoints(points);
    path->closePath();
    return path;
}

// A regular polygon of n corners on a circle, the first at the given angle.
Ref<BezierPath> regularPolygon(Point c, double r, int n, double turn = 0) {
    std::vector<Point> points;
    for (int k = 0; k < n; ++k) {
        const double a = turn + 2 * std::numbers::pi * k / n;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(points);
}

// A star of n corners alternately at radius 90 and 110: each of its edges crosses a circle of radius 100
// once.
Ref<BezierPath> star(int n) {
    std::vector<Point> points;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * std::numbers::pi * k / n, r = k % 2 ? 110 : 90;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return polygon(points);
}

// The sizes of the shapes that grow.
constexpr int kSizes[] = {16, 64, 256, 1024, 4096};

std::string grownName(const char* kind, int n) {
    return std::string(kind) + "/" + std::to_string(n);
}

const std::vector<Shapes>& shapes() {
    static const std::vector<Shapes> all = [] {
        const double pi = std::numbers::pi;
        auto ring = rect(0, 0, 200, 200);
        ring->appendPath(*rect(50, 50, 150, 150)->reversedPath());
        // A circle of radius 100 against a polygon of 64 corners at radius 100.1, whose edges cut 64 thin
        // caps off the circle (128 crossings): the peers are compared with each other only, since the
        // curves only approximate a circle.
        std::vector<Shapes> list{
            {"squares", rect(0, 0, 100, 100), rect(50, 50, 150, 150), 2500},
            {"plus", rect(0, 40, 100, 60), rect(40, 0, 60, 100), 400},
            {"shared edges", rect(0, 0, 100, 100), rect(50, 0, 150, 100), 5000},
            {"lens", circle({0, 0}, 100), circle({100, 0}, 100),
             2 * 10000 * std::acos(0.5) - 50 * std::sqrt(30000.0), false},
            {"circle-square", circle({0, 0}, 100), rect(0, 0, 200, 200), 2500 * pi, false},
            {"ring-bar", ring, rect(-50, 80, 250, 120), 2 * 50 * 40},
            {"polygon-circle", regularPolygon({0, 0}, 100.1, 64), circle({0, 0}, 100), NAN, false},
        };
        // Two regular polygons of radius 100, one turned by π/n: 2n crossings, and in common the regular
        // polygon of 2n corners whose edges lie at their inner radius r, of area 2n·r²·tan(π/2n).
        for (const int n : kSizes) {
            const double inner = 100 * std::cos(pi / n);
            list.push_back({grownName("ngon", n), regularPolygon({0, 0}, 100, n),
                            regularPolygon({0, 0}, 100, n, pi / n),
                            2 * n * inner * inner * std::tan(pi / (2 * n))});
        }
        for (const int n : kSizes)
            list.push_back({grownName("star-circle", n), star(n), circle({0, 0}, 100), NAN, false});
        return list;
    }();
    return all;
}

// Measured with a fine flatness so that the measure adds little error of its own.
constexpr double kAreaFlatness = 0.001;

void ours(benchmark::State& state, const Shapes& s) {
    for (auto _ : state)
        benchmark::DoNotOptimize(intersectWithPath(*s.a, s.b.get()));
}

double ourArea(const Shapes& s) {
    const Ref<BezierPath> result = intersectWithPath(*s.a, s.b.get());
    return result ? flattenedPathArea(*result, kAreaFlatness) : 0;
}

#ifdef VELONMAR_HAVE_LIB2GEOM

// lib2geom's result as one of our paths, so that both results are measured the same way.
Ref<BezierPath> fromGeom(const Geom::PathVector& paths) {
    auto path = BezierPath::path();
    for (const Geom::Path& p : paths) {
        const Geom::Point start = p.initialPoint();
        path->moveTo({start[Geom::X], start[Geom::Y]});
        for (std::size_t i = 0; i < p.size_closed(); ++i) {
            const Geom::Curve& curve = p[i];
            const auto* bezier = dynamic_cast<const Geom::BezierCurve*>(&curve);
            if (bezier && bezier->order() == 3) {
                const Geom::Point c1 = (*bezier)[1], c2 = (*bezier)[2], e = (*bezier)[3];
                path->curveTo({e[Geom::X], e[Geom::Y]}, {c1[Geom::X], c1[Geom::Y]},
                              {c2[Geom::X], c2[Geom::Y]});
            } else if (bezier && bezier->order() == 1) {
                const Geom::Point e = curve.finalPoint();
                path->lineTo({e[Geom::X], e[Geom::Y]});
            } else {
                // Any other curve as a fine polyline.
                for (int k = 1; k <= 64; ++k) {
                    const Geom::Point q = curve.pointAt(k / 64.0);
                    path->lineTo({q[Geom::X], q[Geom::Y]});
                }
            }
        }
        path->closePath();
    }
    return path;
}

void geom(benchmark::State& state, const Shapes& s) {
    const Geom::PathVector a = geomPaths(*s.a), b = geomPaths(*s.b);
    // lib2geom gives up on some inputs (edges lying on each other) with an exception.
    try {
        for (auto _ : state) {
            Geom::PathIntersectionGraph graph(a, b);
            benchmark::DoNotOptimize(graph.getIntersection());
        }
    } catch (...) {
        state.SkipWithError("lib2geom gave up");
    }
}

// NaN when lib2geom gives up.
double geomArea(const Shapes& s) {
    try {
        Geom::PathIntersectionGraph graph(geomPaths(*s.a), geomPaths(*s.b));
        return flattenedPathArea(*fromGeom(graph.getIntersection()), kAreaFlatness);
    } catch (...) {
        return NAN;
    }
}

#endif

#ifdef VELONMAR_HAVE_CLIPPER

void clipper(benchmark::State& state, const Shapes& s, double scale) {
    const ClipperLib::Paths a = clipperPaths(*s.a, scale), b = clipperPaths(*s.b, scale);
    for (auto _ : state)
        benchmark::DoNotOptimize(clipperIntersection(a, b));
}

// The corners of Clipper's result on the grid of this scale.
std::size_t clipperCorners(const Shapes& s, double scale) {
    std::size_t corners = 0;
    for (const ClipperLib::Path& p :
         clipperIntersection(clipperPaths(*s.a, scale), clipperPaths(*s.b, scale)))
        corners += p.size();
    return corners;
}

double clipperArea(const Shapes& s) {
    double area = 0;
    for (const ClipperLib::Path& p :
         clipperIntersection(clipperPaths(*s.a, kFineClipperScale), clipperPaths(*s.b, kFineClipperScale)))
        area += std::fabs(ClipperLib::Area(p));
    return area / (kFineClipperScale * kFineClipperScale);
}

#endif

// The time of work by one program, or NaN when it did not run.
// The corners of our result: its lines, curves and closes (a close draws the last line of a polygon).
std::size_t ourCorners(const Shapes& s) {
    const Ref<BezierPath> result = intersectWithPath(*s.a, s.b.get());
    std::size_t corners = 0;
    for (int i = 0; result && i < result->elementCount(); ++i) {
        const platform::PathElement kind = result->elementAt(i);
        corners += kind == platform::PathElement::moveTo ? 0 : 1;
    }
    return corners;
}

double timeOf(const RatioReporter& reporter, const std::string& work, const char* who) {
    const auto found = reporter.times.find(work + "/" + who);
    return found != reporter.times.end() && found->second > 0 ? found->second : NAN;
}

void printGrowthAgainst(const RatioReporter& reporter, const char* kind, const char* peer) {
    double previousOurs = NAN, previousPeer = NAN;
    for (const int n : kSizes) {
        const std::string work = grownName(kind, n);
        const double ours = timeOf(reporter, work, "ours"), theirs = timeOf(reporter, work, peer);
        std::printf("%-20s %10.1fµs %10.1fµs %12.2f %8.2f %8.2f   (%s)\n", work.c_str(), ours / 1000,
                    theirs / 1000, ours / theirs, ours / previousOurs, theirs / previousPeer, peer);
        previousOurs = ours, previousPeer = theirs;
    }
}

void printGrowth(const RatioReporter& reporter) {
    std::printf("\n%-20s %12s %12s %12s %8s %8s\n", "growing shapes", "ours", "peer", "ours/peer", "ours ×",
                "peer ×");
#ifdef VELONMAR_HAVE_CLIPPER
    printGrowthAgainst(reporter, "ngon", "clipper-every-corner");
    printGrowthAgainst(reporter, "ngon", "clipper-merges-corners");
#endif
    printGrowthAgainst(reporter, "star-circle", "lib2geom");
    std::printf("(×: time over the time at a quarter of n)\n");
#ifdef VELONMAR_HAVE_CLIPPER
    // Clipper on its usual grid merges the nearly straight corners of the large polygons, and so has less
    // to do: on the fine grid it returns every corner, as ours does.
    std::printf("\n%-20s %12s %12s %12s   (every corner: Clipper on a grid of 1/%g)\n", "corners of results",
                "ours", "merges", "every corner", kFineClipperScale);
    for (const Shapes& s : shapes()) {
        if (s.name.starts_with("ngon/"))
            std::printf("%-20s %12zu %12zu %12zu\n", s.name.c_str(), ourCorners(s),
                        clipperCorners(s, kClipperScale), clipperCorners(s, kFineClipperScale));
    }
#endif
}

// Every pair of shapes is timed this many times, interleaved at random with every other run, and each time
// taken is the median: on a shared machine one run may be slowed by half, which would hide the ratios and
// the growth they print, for the few microseconds of two squares as for the milliseconds of the large
// polygons.
constexpr int kRepetitions = 5;

void registerRun(const Shapes& s, const std::string& who, std::function<void(benchmark::State&)> run) {
    benchmark::RegisterBenchmark((s.name + "/" + who).c_str(), [run](benchmark::State& state) { run(state); })
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv) {
    for (const Shapes& s : shapes()) {
        registerRun(s, "ours", [&s](benchmark::State& state) { ours(state, s); });
#ifdef VELONMAR_HAVE_CLIPPER
        if (s.polygons) {
            registerRun(s, "clipper-merges-corners",
                        [&s](benchmark::State& state) { clipper(state, s, kClipperScale); });
            registerRun(s, "clipper-every-corner",
                        [&s](benchmark::State& state) { clipper(state, s, kFineClipperScale); });
        }
#endif
#ifdef VELONMAR_HAVE_LIB2GEOM
        registerRun(s, "lib2geom", [&s](benchmark::State& state) { geom(state, s); });
#endif
    }
    // Runs interleaved at random unless the command line says otherwise.
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(arguments.begin(), arguments.end(), [](const char* a) {
            return std::string_view(a).starts_with("--benchmark_enable_random_interleaving");
        }))
        arguments.insert(arguments.begin() + 1, interleaved.data());
    argc = static_cast<int>(arguments.size());
    argv = arguments.data();
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;

    std::printf("\n%-18s %12s %12s %12s %12s %10s %10s\n", "shapes", "by hand", "ours", "lib2geom", "clipper",
                "/2geom", "/clipper");
    for (const Shapes& s : shapes()) {
        const double mine = ourArea(s);
#ifdef VELONMAR_HAVE_LIB2GEOM
        const double theirs = geomArea(s);
#else
        const double theirs = NAN;
#endif
#ifdef VELONMAR_HAVE_CLIPPER
        const double clipped = s.polygons ? clipperArea(s) : NAN;
#else
        const double clipped = NAN;
#endif
        std::printf("%-18s %12.3f %12.3f %12.3f %12.3f %10.2f %10.2f\n", s.name.c_str(), s.area, mine, theirs,
                    clipped, timeOf(reporter, s.name, "ours") / timeOf(reporter, s.name, "lib2geom"),
                    timeOf(reporter, s.name, "ours") / timeOf(reporter, s.name, "clipper-every-corner"));
    }
    std::printf(
        "(areas; then time ratios, ours over the peer's per run: below 1, ours is faster; nan: the peer\n"
        "is missing, gave up or takes no curves)\n");
    printGrowth(reporter);
    return 0;
}
