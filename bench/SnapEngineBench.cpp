// The interactive snap of a dragged line end, one call per simulated mouse move over the generated
// 10,000-graphic drawing crossed by long lines, with ends, crossings and extension on. Where lib2geom is
// available, the same crossings near each move are found through it, and both times, their ratio and how
// many of our crossing snaps it confirms are printed.

#include "canvas/grids/VLDGridPair.h"
#include "canvas/grids/VLDSnap.h"
#include "canvas/grids/VLDSnapEngine.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSegment.h"

#include "DrawingGenerator.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/bezier-curve.h>
#endif

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr int kGraphics = 10000;
constexpr int kCrossingLines = 40;
constexpr int kMoves = 4000;
// Small enough that the shapes' vertices and edge midpoints leave room for crossings.
constexpr double kRadius = 2;
#ifdef VELONMAR_HAVE_LIB2GEOM
// lib2geom's precision is the width of the parameter interval its curve clipping stops at, not a
// distance: asked with our 0.005, its crossings on a curve a few units long sit up to 0.03 off the true
// ones, which once made it "confirm" only three in four of ours. This puts its points within 1e-4.
constexpr double kGeomParameterPrecision = 1e-6;
#endif

struct Scene {
    Ref<VLDDocument> document;
    std::vector<Ref<VLDGraphic>> graphics;
    Ref<VLDGridPair> pair;
    Ref<VLDBezier> dragged;
    Ref<VLDSnap> indicator = platform::make<VLDSnap>(nullptr, nullptr, nullptr);
    std::vector<Point> moves;
};

Ref<VLDBezier> lineGraphic(Point a, Point b) {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(a);
    path->lineTo(b);
    Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(path);
    return graphic;
}

Scene& scene() {
    static Scene made = [] {
        Scene s;
        s.document = generatedDrawing(kGraphics, 4);
        for (const Ref<VLDLayer>& layer : s.document->layers())
            for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
                s.graphics.push_back(graphic);
        // Long lines across the shapes, so that the mouse passes crossings.
        for (int i = 0; i < kCrossingLines; ++i) {
            const double y = i * 30.0 + 3.3;
            s.graphics.push_back(lineGraphic({-5, y}, {1205, y + 301.7}));
        }
        s.pair = VLDGridPair::initDefaultDefault();
        s.pair->setDynamicSnapGrid(false);
        s.pair->setSnapRadiusGrid(kRadius);
        s.pair->setSnapEnds(true);
        s.dragged = lineGraphic({0, 0}, {1, 1});
        // The mouse follows the long lines, a little off them.
        for (int m = 0; m < kMoves; ++m) {
            const int line = m % kCrossingLines;
            const double x = (m / kCrossingLines) * 3.07 + 0.5;
            s.moves.push_back({x, line * 30.0 + 3.3 + x * 301.7 / 1210 + 0.3});
        }
        return s;
    }();
    return made;
}

VLDSnapEngine engineFor(Scene& s) {
    VLDSnapScene view;
    view.vertexGraphics = &s.graphics;
    view.vertexIndicator = s.indicator.get();
    return VLDSnapEngine(*s.pair, std::move(view));
}

// Our snapped point of every move and whether it was a crossing.
std::vector<Point> oursOnce(Scene& s, std::vector<bool>* crossings) {
    std::vector<Point> results;
    VLDSnapEngine engine = engineFor(s);
    for (const Point move : s.moves) {
        const Point start{move.x - 20, move.y};
        Point vector = move - start;
        s.indicator->setSnapFound(0);
        results.push_back(engine.snapVectorPointer(&vector, start, *s.dragged, 0));
        if (crossings)
            crossings->push_back(s.indicator->snapFound() == kSnapKindIntersection);
    }
    return results;
}

void ours(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(oursOnce(s, nullptr));
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(ours)->Name("snap-moves/ours")->Unit(benchmark::kMillisecond);

#ifdef VELONMAR_HAVE_LIB2GEOM

using Curves = std::vector<std::unique_ptr<Geom::Curve>>;

Curves geomCurves(const VLDGraphic& graphic) {
    Curves curves;
    const Ref<platform::BezierPath> path = graphic.bezPathForSnapping();
    if (!path)
        return curves;
    for (const Ref<VLDBezSegment>& segment : VLDBezSegment::segmentsWithControlsForPath(path.get())) {
        const auto g = [](Point p) { return Geom::Point(p.x, p.y); };
        if (segment->curved())
            curves.push_back(std::make_unique<Geom::CubicBezier>(g(segment->start()), g(segment->control1()),
                                                                 g(segment->control2()), g(segment->end())));
        else
            curves.push_back(std::make_unique<Geom::LineSegment>(g(segment->start()), g(segment->end())));
    }
    return curves;
}

std::vector<Curves>& geomScene() {
    static std::vector<Curves> made = [] {
        std::vector<Curves> all;
        for (const Ref<VLDGraphic>& graphic : scene().graphics)
            all.push_back(geomCurves(*graphic));
        return all;
    }();
    return made;
}

// The nearest crossing within the radius of each move, among the graphics whose bounds meet its watch box.
std::vector<Point> geomOnce(Scene& s, std::vector<bool>* found) {
    std::vector<Curves>& curves = geomScene();
    std::vector<Point> results;
    std::vector<std::size_t> near;
    for (const Point move : s.moves) {
        const Rect box = VLDSnapEngine::watchBoxAround(move, kRadius);
        near.clear();
        for (std::size_t i = 0; i < s.graphics.size(); ++i)
            if (platform::intersectsRect(rectWithMinimumThickness(s.graphics[i]->visibleBounds()), box))
                near.push_back(i);
        double best = kNoSnapDistance;
        Point bestPoint = move;
        for (std::size_t a = 0; a < near.size(); ++a)
            for (std::size_t b = a + 1; b < near.size(); ++b)
                for (const auto& ca : curves[near[a]])
                    for (const auto& cb : curves[near[b]])
                        for (const Geom::CurveIntersection& x : ca->intersect(*cb, kGeomParameterPrecision)) {
                            const Point p{x.point()[Geom::X], x.point()[Geom::Y]};
                            const double d = platform::length(p - move);
                            if (d < kRadius && d < best) {
                                best = d;
                                bestPoint = p;
                            }
                        }
        results.push_back(bestPoint);
        if (found)
            found->push_back(best < kRadius);
    }
    return results;
}

void geom(benchmark::State& state) {
    Scene& s = scene();
    geomScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(geomOnce(s, nullptr));
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(geom)->Name("snap-moves/lib2geom")->Unit(benchmark::kMillisecond);

#endif

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
#ifdef VELONMAR_HAVE_LIB2GEOM
    reporter.printRatios("lib2geom", {"snap-moves"});
    Scene& s = scene();
    std::vector<bool> ourCrossings;
    std::vector<bool> theirCrossings;
    const std::vector<Point> mine = oursOnce(s, &ourCrossings);
    const std::vector<Point> theirs = geomOnce(s, &theirCrossings);
    int compared = 0;
    int matched = 0;
    double farthest = 0;
    for (std::size_t m = 0; m < mine.size(); ++m) {
        if (!ourCrossings[m])
            continue;
        ++compared;
        const double d = platform::length(mine[m] - theirs[m]);
        farthest = std::max(farthest, d);
        if (theirCrossings[m] && d <= kSnapIntersectionPrecision)
            ++matched;
    }
    std::printf("\nCrossing snaps: ours %d of %d moves, lib2geom confirms %d within %.3g (farthest %.3g)\n",
                compared, kMoves, matched, kSnapIntersectionPrecision, farthest);
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
