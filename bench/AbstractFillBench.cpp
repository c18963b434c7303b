// The bucket fill's analysis of a 1400 × 900 view of the generated 10,000-graphic drawing, against Cairo
// stroking the same outlines onto an A8 surface of the grid's size; and one click's flood and trace.
#include "DrawingGenerator.h"
#include "CairoPaths.h"
#include "RatioReporter.h"

#include "canvas/VLDGraphicBSegs.h"
#include "canvas/VLDPathCellMapAbstractFill.h"
#include "document/VLDLayer.h"

#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <vector>

namespace {

constexpr int kGraphics = 10000;
// A half handle of 3 units: cells of 1.5.
constexpr double kCellSize = 1.5;
const platform::Rect kView = platform::makeRect(0, 0, 1400, 900);

const std::vector<platform::Ref<VLDGraphic>>& viewGraphics() {
    static const std::vector<platform::Ref<VLDGraphic>> shown = [] {
        std::vector<platform::Ref<VLDGraphic>> graphics;
        const platform::Ref<VLDDocument> drawing = generatedDrawing(kGraphics, 1);
        for (const platform::Ref<VLDGraphic>& graphic : drawing->layers().front()->layerGraphics())
            if (platform::intersectsRect(graphic->hiddenBounds(), kView))
                graphics.push_back(graphic);
        // The graphics outlive the drawing for the benchmarks.
        return graphics;
    }();
    return shown;
}

std::unique_ptr<VLDPathCellMapAbstractFill> analysedView() {
    std::vector<VLDGraphicBSegs> outlines;
    for (const platform::Ref<VLDGraphic>& graphic : viewGraphics())
        outlines.emplace_back(*graphic);
    auto grid = std::make_unique<VLDPathCellMapAbstractFill>(kView, kCellSize);
    grid->analyze(outlines);
    return grid;
}

void cellMapOurs(benchmark::State& state) {
    viewGraphics();
    for (auto _ : state) {
        std::unique_ptr<VLDPathCellMapAbstractFill> grid = analysedView();
        benchmark::DoNotOptimize(grid.get());
    }
}

void cellMapCairo(benchmark::State& state) {
    const std::vector<platform::Ref<VLDGraphic>>& graphics = viewGraphics();
    const VLDPathCellMapAbstractFill size(kView, kCellSize);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(size.rowWidth()),
                                                          static_cast<int>(size.nRows()));
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_scale(cr, 1 / kCellSize, 1 / kCellSize);
        cairo_set_line_width(cr, kCellSize);
        for (const platform::Ref<VLDGraphic>& graphic : graphics)
            if (const platform::Ref<platform::BezierPath> path = graphic->bezPath()) {
                cairo_new_path(cr);
                appendToCairo(cr, *path);
                cairo_stroke(cr);
            }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
}

// One click: inside a rectangle of the drawing (traced) or in the open space between graphics (the flood
// runs until it reaches the rim).
void floodClick(benchmark::State& state, platform::Point click) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<VLDPathCellMapAbstractFill> grid = analysedView();
        state.ResumeTiming();
        benchmark::DoNotOptimize(grid->abstractPathWithHitPoint(click));
    }
}

BENCHMARK(cellMapOurs)->Name("cellmap/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(cellMapCairo)->Name("cellmap/cairo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(floodClick, inside, platform::Point{53, 28})
    ->Name("click-inside")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(floodClick, open, platform::Point{59, 35})
    ->Name("click-open")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("cairo", {"cellmap"});
    return 0;
}
