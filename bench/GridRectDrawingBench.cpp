// A 2000 by 2000 grid rectangle at intervals 1 (2000 lines each way) and 36: its lines rebuilt, and the
// grid drawn into a bitmap, against the same lines stroked straight through Cairo; the time ratio
// ours / Cairo is printed after the runs. The rebuild is also timed at growing line counts, so that
// Google Benchmark fits its growth (it should be linear).

#include "shapes/chart/VLDGridRect.h"

#include "foundation/VLDColorModification.h"
#include "shapes/VLDBezier.h"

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

// Each benchmark prepares a square grid and repeats one job: gridBuild only rebuilds the line
// paths, gridDraw rebuilds them and draws them into a bitmap, and cairoDraw lays out and strokes
// the equivalent lines itself. Layout is inside the timed loop on both drawing sides, so their
// times cover comparable work. The name prefixes grid-1 and grid-36, shared by the two sides, are
// what main passes to the reporter.
constexpr int kGridSide = 2000;

Ref<VLDGridRect> benchGrid(double interval) {
    registerShapeGraphicClasses();
    Ref<VLDGridRect> grid = platform::make<VLDGridRect>();
    grid->setHIntervalGrid(interval);
    grid->setVIntervalGrid(interval);
    grid->bezCreateWithRect(platform::makeRect(0, 0, kGridSide, kGridSide));
    return grid;
}

void gridBuild(benchmark::State& state) {
    // The range is the number of lines each way: 125 gives an interval of 16, 2000 an interval of
    // 1.
    const double interval = double(kGridSide) / double(state.range(0));
    Ref<VLDGridRect> grid = benchGrid(interval);
    const platform::Rect rect = platform::makeRect(0, 0, kGridSide, kGridSide);
    for (auto _ : state) {
        grid->bezCreateWithRect(rect);
        benchmark::DoNotOptimize(grid->vGridPathForDrawing().elementCount());
    }
    // The fit needs this count from each run; the total is twice as many lines, which changes the
    // slope but not the linear shape.
    state.SetComplexityN(state.range(0));
}

void gridDraw(benchmark::State& state, double interval) {
    Ref<VLDGridRect> grid = benchGrid(interval);
    std::vector<std::uint32_t> pixels(std::size_t(kGridSide) * kGridSide);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kGridSide, kGridSide, kGridSide * 4, 1);
    const platform::Rect all = platform::makeRect(0, 0, kGridSide, kGridSide);
    for (auto _ : state) {
        context->fillRect(all, *platform::Color::white());
        grid->bezCreateWithRect(all);
        grid->drawWithRect(*context, all, VLDColorModification::noColorMod(), true);
        context->flushGraphics();
        benchmark::DoNotOptimize(pixels.data());
    }
}

// The lines the grid lays out, from the bottom-left corner, horizontal ones first.
void cairoDraw(benchmark::State& state, double interval) {
    std::vector<std::uint32_t> pixels(std::size_t(kGridSide) * kGridSide);
    // The surface draws into pixels without owning it, so the vector must outlive the surface.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                            CAIRO_FORMAT_ARGB32, kGridSide, kGridSide, kGridSide * 4);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_new_path(cr);
        // Starts on y = 2000 and leaves out y = 0; the vertical loop starts on x = 0 and leaves
        // out x = 2000. At interval 36 each loop gives 56 lines, the last ones at y = 20 and x =
        // 1980.
        for (double y = kGridSide; y > 0; y -= interval) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, kGridSide, y);
        }
        // Stroking also clears the path, so the horizontal lines are not stroked again with the
        // vertical ones.
        cairo_stroke(cr);
        for (double x = 0; x < kGridSide; x += interval) {
            cairo_move_to(cr, x, kGridSide);
            cairo_line_to(cr, x, 0);
        }
        cairo_stroke(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    cairo_surface_destroy(surface);
}

// Besides the two ends, the multiplier picks the powers of two between them, so the counts are
// 125, 128, 256, 512, 1024 and 2000.
BENCHMARK(gridBuild)->RangeMultiplier(2)->Range(125, 2000)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(gridDraw, fine, 1.0)->Name("grid-1/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cairoDraw, fine, 1.0)->Name("grid-1/cairo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(gridDraw, coarse, 36.0)->Name("grid-36/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cairoDraw, coarse, 36.0)->Name("grid-36/cairo")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("cairo", {"grid-1", "grid-36"});
    return 0;
}
