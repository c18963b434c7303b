// Curved walls: a smooth wall along a long S-curve rebuilt (pieces, crossings, outline and fill) as each
// step of a handle drag rebuilds it, against Cairo stroking the same centre curve at the wall's thickness
// into an image; and the rebuild of a wall of 2,000 short curves, each bent tighter than the wall is
// thick. After the runs the ratio (ours / Cairo) and the tight wall's time are printed.

#include "shapes/VLDSmoothWall.h"

#include "RatioReporter.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

constexpr int kSide = 1000;
constexpr double kThickness = 12;

// An S-curve of 40 smooth curves winding back and forth across the image.
Ref<BezierPath> longSCurve() {
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo({20, 500});
    for (int i = 0; i < 40; ++i) {
        const double x = 20 + 24 * (i + 1);
        const double swing = i % 2 == 0 ? -420 : 420;
        centre->curveTo({x, 500}, {x - 16, 500 + swing}, {x - 8, 500 + swing});
    }
    return centre;
}

// 2,000 curves of length about 2, each a bump 3 high: far tighter than the wall.
Ref<BezierPath> tightCurves() {
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo({0, 0});
    for (int i = 0; i < 2000; ++i) {
        const double x = 2.0 * i;
        const double bump = i % 2 == 0 ? 3 : -3;
        centre->curveTo({x + 2, 0}, {x + 0.2, bump}, {x + 1.8, bump});
    }
    return centre;
}

Ref<VLDSmoothWall> wallAlong(const Ref<BezierPath>& centre, double thickness) {
    const Ref<VLDSmoothWall> wall = platform::make<VLDSmoothWall>();
    wall->setBezPath(centre);
    VLDWallSpec::Settings s = wall->wallSpec()->settings();
    s.wallThickness = thickness;
    wall->wallSpec()->setSettings(s);
    return wall;
}

struct Canvas {
    Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
};

// One drag step: the wall changed, its outline and fill rebuilt and the fill painted.
void dragOurs(benchmark::State& state) {
    const Ref<VLDSmoothWall> wall = wallAlong(longSCurve(), kThickness);
    Canvas canvas;
    const Ref<const platform::Color> black = platform::Color::calibratedRGB(0, 0, 0);
    for (auto _ : state) {
        wall->invalidateBounds();
        wall->bezPathForDrawing();
        canvas.context->fillPath(*wall->wallFillPath(), *black);
        canvas.context->flushGraphics();
    }
}

void dragCairo(benchmark::State& state) {
    const Ref<BezierPath> centre = longSCurve();
    centre->setLineWidth(kThickness);
    centre->setLineCapStyle(platform::LineCapStyle::butt);
    Canvas canvas;
    const Ref<const platform::Color> black = platform::Color::calibratedRGB(0, 0, 0);
    for (auto _ : state) {
        canvas.context->strokePath(*centre, *black);
        canvas.context->flushGraphics();
    }
}

void tightRebuild(benchmark::State& state) {
    const Ref<VLDSmoothWall> wall = wallAlong(tightCurves(), 4);
    for (auto _ : state) {
        wall->invalidateBounds();
        benchmark::DoNotOptimize(wall->bezPathForDrawing()->elementCount());
        benchmark::DoNotOptimize(wall->smoothWallBezSegments().size());
    }
}

BENCHMARK(dragOurs)->Name("drag/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(dragCairo)->Name("drag/cairo")->Unit(benchmark::kMillisecond);
BENCHMARK(tightRebuild)->Name("tight-2000")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    const auto ours = reporter.times.find("drag/ours");
    const auto cairo = reporter.times.find("drag/cairo");
    if (ours != reporter.times.end() && cairo != reporter.times.end())
        std::printf("\nS-curve drag step: ours %.3f ms, Cairo stroke %.3f ms\n", ours->second, cairo->second);
    reporter.printRatios("cairo", {"drag"});
    if (const auto tight = reporter.times.find("tight-2000"); tight != reporter.times.end())
        std::printf("\n2,000-curve tight wall rebuild: %.1f ms\n", tight->second);
    return 0;
}
