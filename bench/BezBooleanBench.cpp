// The common region of two closed paths, side by side with lib2geom's boolean intersection of the same
// shapes when it is available. After the runs, the time ratios (ours / lib2geom) are printed, and the
// areas of both results are compared with each other and with the area computed by hand.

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

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

struct Shapes {
    const char* name;
    Ref<BezierPath> a;
    Ref<BezierPath> b;
    double area; // the common area, by hand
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

// A regular polygon of n corners on a circle: many straight crossings against a circle of another radius.
Ref<BezierPath> regularPolygon(Point c, double r, int n) {
    std::vector<Point> points;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * std::numbers::pi * k / n;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(points);
}

const std::vector<Shapes>& shapes() {
    static const std::vector<Shapes> all = [] {
        const double pi = std::numbers::pi;
        auto ring = rect(0, 0, 200, 200);
        ring->appendPath(*rect(50, 50, 150, 150)->reversedPath());
        // A circle of radius 100 against a polygon of 64 corners at radius 100.1, whose edges cut 64 thin
        // caps off the circle (128 crossings): the peers are compared with each other only, since the
        // curves only approximate a circle.
        return std::vector<Shapes>{
            {"squares", rect(0, 0, 100, 100), rect(50, 50, 150, 150), 2500},
            {"plus", rect(0, 40, 100, 60), rect(40, 0, 60, 100), 400},
            {"shared edges", rect(0, 0, 100, 100), rect(50, 0, 150, 100), 5000},
            {"lens", circle({0, 0}, 100), circle({100, 0}, 100),
             2 * 10000 * std::acos(0.5) - 50 * std::sqrt(30000.0)},
            {"circle-square", circle({0, 0}, 100), rect(0, 0, 200, 200), 2500 * pi},
            {"ring-bar", ring, rect(-50, 80, 250, 120), 2 * 50 * 40},
            {"polygon-circle", regularPolygon({0, 0}, 100.1, 64), circle({0, 0}, 100), NAN},
        };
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

Geom::PathVector geomPaths(const BezierPath& path) {
    Geom::PathVector paths;
    Geom::Path* current = nullptr;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point pts[3];
        switch (path.elementAt(i, pts)) {
        case platform::PathElement::moveTo:
            paths.push_back(Geom::Path(Geom::Point(pts[0].x, pts[0].y)));
            current = &paths.back();
            break;
        case platform::PathElement::lineTo:
            if (current)
                current->appendNew<Geom::LineSegment>(Geom::Point(pts[0].x, pts[0].y));
            break;
        case platform::PathElement::curveTo:
            if (current)
                current->appendNew<Geom::CubicBezier>(Geom::Point(pts[0].x, pts[0].y),
                                                      Geom::Point(pts[1].x, pts[1].y),
                                                      Geom::Point(pts[2].x, pts[2].y));
            break;
        case platform::PathElement::closePath:
            if (current)
                current->close(true);
            current = nullptr;
            break;
        }
    }
    // The move that closing adds leaves an empty path behind.
    Geom::PathVector drawn;
    for (const Geom::Path& p : paths) {
        if (!p.empty())
            drawn.push_back(p);
    }
    return drawn;
}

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

} // namespace

int main(int argc, char** argv) {
    for (const Shapes& s : shapes()) {
        benchmark::RegisterBenchmark((std::string(s.name) + "/ours").c_str(),
                                     [&s](benchmark::State& state) { ours(state, s); });
#ifdef VELONMAR_HAVE_LIB2GEOM
        benchmark::RegisterBenchmark((std::string(s.name) + "/lib2geom").c_str(),
                                     [&s](benchmark::State& state) { geom(state, s); });
#endif
    }
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;

    std::printf("\n%-16s %12s %12s %12s %10s %8s\n", "shapes", "by hand", "ours", "lib2geom", "ours/2geom",
                "time");
    for (const Shapes& s : shapes()) {
        const double mine = ourArea(s);
#ifdef VELONMAR_HAVE_LIB2GEOM
        const double theirs = geomArea(s);
        const auto t0 = reporter.times.find(std::string(s.name) + "/ours");
        const auto t1 = reporter.times.find(std::string(s.name) + "/lib2geom");
        const double ratio = t0 != reporter.times.end() && t1 != reporter.times.end() && t1->second > 0
                                 ? t0->second / t1->second
                                 : NAN;
        std::printf("%-16s %12.3f %12.3f %12.3f %10.5f %8.2f\n", s.name, s.area, mine, theirs, mine / theirs,
                    ratio);
#else
        std::printf("%-16s %12.3f %12.3f\n", s.name, s.area, mine);
#endif
    }
#ifdef VELONMAR_HAVE_LIB2GEOM
    std::printf("(time: ours / lib2geom per run, below 1: ours is faster)\n");
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
