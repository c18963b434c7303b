// Redrawing a 1400 by 900 window covered by a 1 pt minor grid (major lines every 72 pt) at 100 % and at
// 25 % zoom through the grid pair, and the same lines, widths and colours stroked straight through Cairo.
// The time ratio grid pair / Cairo is printed after the runs.

#include "canvas/grids/VLDGridPair.h"

#include "platform/AffineTransform.h"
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

constexpr int kWide = 1400;
constexpr int kHigh = 900;

Ref<VLDGridPair> minorPointGrid() {
    Ref<VLDGridPair> pair = VLDGridPair::initDefaultDefault();
    pair->majorGrid()->setGridSpacing({72, 72});
    pair->minorGrid()->setGridSpacing({1, 1});
    pair->majorGrid()->setShowsGrid(true);
    pair->minorGrid()->setShowsGrid(true);
    return pair;
}

// The part of the drawing the window shows at zoom (a share of actual size).
platform::Rect shownRect(double zoom) {
    return platform::makeRect(0, 0, kWide / zoom, kHigh / zoom);
}

void gridPairRedraw(benchmark::State& state, double zoom) {
    Ref<VLDGridPair> pair = minorPointGrid();
    std::vector<std::uint32_t> pixels(std::size_t(kWide) * kHigh);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kWide, kHigh, kWide * 4, 1);
    for (auto _ : state) {
        context->saveGraphicsState();
        context->fillRect(platform::makeRect(0, 0, kWide, kHigh), *platform::Color::white());
        context->concatenate(platform::AffineTransform::scaling(zoom, zoom));
        pair->drawGridPairInRect(*context, shownRect(zoom), false);
        context->restoreGraphicsState();
        context->flushGraphics();
        benchmark::DoNotOptimize(pixels.data());
    }
}

// The lines the grid draws for rect, as the grid lays them out: whole steps from the origin across it,
// the vertical ones stroked, then the horizontal ones.
void strokeGrid(cairo_t* cr, const VLDGrid& grid, const platform::Rect& rect) {
    const platform::Size spacing = grid.gridSpacing();
    const double right = rect.origin.x + rect.size.width, bottom = rect.origin.y + rect.size.height;
    const std::vector<double> rgba = grid.gridColor()->components();
    cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba.size() > 3 ? rgba[3] : 1);
    cairo_set_line_width(cr, grid.drawnLineWidth(false));
    cairo_new_path(cr);
    for (double i = std::trunc(rect.origin.x / spacing.width); i <= std::trunc(right / spacing.width + 1);
         ++i) {
        cairo_move_to(cr, i * spacing.width, rect.origin.y);
        cairo_line_to(cr, i * spacing.width, bottom);
    }
    cairo_stroke(cr);
    for (double j = std::trunc(rect.origin.y / spacing.height); j <= std::trunc(bottom / spacing.height + 1);
         ++j) {
        cairo_move_to(cr, rect.origin.x, j * spacing.height);
        cairo_line_to(cr, right, j * spacing.height);
    }
    cairo_stroke(cr);
}

void cairoRedraw(benchmark::State& state, double zoom) {
    Ref<VLDGridPair> pair = minorPointGrid();
    std::vector<std::uint32_t> pixels(std::size_t(kWide) * kHigh);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, kWide, kHigh, kWide * 4);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, zoom, zoom);
        strokeGrid(cr, *pair->minorGrid(), shownRect(zoom));
        strokeGrid(cr, *pair->majorGrid(), shownRect(zoom));
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    cairo_surface_destroy(surface);
}

BENCHMARK_CAPTURE(gridPairRedraw, actual, 1.0)->Name("grid-100/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cairoRedraw, actual, 1.0)->Name("grid-100/cairo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(gridPairRedraw, quarter, 0.25)->Name("grid-25/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cairoRedraw, quarter, 0.25)->Name("grid-25/cairo")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("cairo", {"grid-100", "grid-25"});
    return 0;
}
