// A 2000 by 2000 hex grid at r 5 (about 190,000 dashes) and r 50: its lattice rebuilt and drawn into a
// bitmap, against the same dashes stroked straight through Cairo; the time ratio ours / Cairo is printed
// after the runs. The rebuild is also timed at growing dash counts (area over r squared), so that Google
// Benchmark fits its growth (it should be linear).

#include "shapes/chart/VLDHexGrid.h"

#include "foundation/VLDColorModification.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <vector>

using platform::Ref;

namespace {

constexpr int kHexSide = 2000;

Ref<VLDHexGrid> benchHexGrid(double radius) {
    registerShapeGraphicClasses();
    Ref<VLDHexGrid> grid = platform::make<VLDHexGrid>();
    grid->setRadiusHexGrid(radius);
    grid->bezCreateWithRect(platform::makeRect(0, 0, kHexSide, kHexSide));
    return grid;
}

// The rebuild at radius 2000 / sqrt(range): the dash count grows as the range.
void hexBuild(benchmark::State& state) {
    const double radius = double(kHexSide) / std::sqrt(double(state.range(0)));
    Ref<VLDHexGrid> grid = benchHexGrid(radius);
    const platform::Rect rect = platform::makeRect(0, 0, kHexSide, kHexSide);
    for (auto _ : state) {
        grid->bezCreateWithRect(rect);
        benchmark::DoNotOptimize(grid->hexGridPathForDrawing().elementCount());
    }
    state.SetComplexityN(grid->hexGridPathForDrawing().elementCount() / 2);
}

void hexDraw(benchmark::State& state, double radius) {
    Ref<VLDHexGrid> grid = benchHexGrid(radius);
    std::vector<std::uint32_t> pixels(std::size_t(kHexSide) * kHexSide);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kHexSide, kHexSide, kHexSide * 4, 1);
    const platform::Rect all = platform::makeRect(0, 0, kHexSide, kHexSide);
    for (auto _ : state) {
        context->fillRect(all, *platform::Color::white());
        grid->bezCreateWithRect(all);
        grid->drawWithRect(*context, all, VLDColorModification::noColorMod(), true);
        context->flushGraphics();
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["dashes"] = double(grid->hexGridPathForDrawing().elementCount() / 2);
}

// The same dashes, laid out once outside the timing, stroked by Cairo alone.
void cairoDraw(benchmark::State& state, double radius) {
    Ref<VLDHexGrid> grid = benchHexGrid(radius);
    const platform::BezierPath& lattice = grid->hexGridPathForDrawing();
    std::vector<platform::Point> ends;
    for (int i = 0; i < lattice.elementCount(); ++i) {
        platform::Point p[3];
        lattice.elementAt(i, p);
        ends.push_back(p[0]);
    }
    std::vector<std::uint32_t> pixels(std::size_t(kHexSide) * kHexSide);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                            CAIRO_FORMAT_ARGB32, kHexSide, kHexSide, kHexSide * 4);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_new_path(cr);
        for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
            cairo_move_to(cr, ends[i].x, ends[i].y);
            cairo_line_to(cr, ends[i + 1].x, ends[i + 1].y);
        }
        cairo_stroke(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    cairo_surface_destroy(surface);
}

BENCHMARK(hexBuild)->RangeMultiplier(4)->Range(256, 65536)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(hexDraw, fine, 5.0)->Name("hex-5/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cairoDraw, fine, 5.0)->Name("hex-5/cairo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hexDraw, coarse, 50.0)->Name("hex-50/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cairoDraw, coarse, 50.0)->Name("hex-50/cairo")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("cairo", {"hex-5", "hex-50"});
    return 0;
}
