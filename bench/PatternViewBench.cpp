// The pattern panel's pixel editor drawing a 64 × 63 tile cell by cell in a 400-point view (4,032 cells,
// each a little over 6 points), against the same cell rectangles filled straight through Cairo in the same
// run; the time ratio ours / Cairo is printed after the runs. The editor's draw is also timed at growing
// cell counts in the same view, so that Google Benchmark fits its growth (it should be linear).

#include "attributes/VLDNewGraphicDefaults.h"
#include "attributes/VLDPattern.h"
#include "panels/VLDPatternPanel.h"
#include "panels/VLDPatternView.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <vector>

using platform::Ref;

namespace {

constexpr int kViewSide = 400;
constexpr int kWide = 64;
constexpr int kHigh = 63;

// A tile of wide × high RGB pixels, each a colour of its own.
Ref<platform::Image> tileOf(int wide, int high) {
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(wide, high, 8, 3, false, false, platform::kCalibratedRGBColorSpace);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x) {
            const unsigned samples[3] = {static_cast<unsigned>(x * 4 % 256), static_cast<unsigned>(y * 4 % 256),
                                         static_cast<unsigned>((x + y) % 256)};
            bitmap->setPixel(samples, x, y);
        }
    return platform::Image::imageWithBitmapImageRep(bitmap);
}

// The shared panel showing a tile of wide × high as the default pattern, its editor kViewSide square.
VLDPatternView& editorShowing(int wide, int high) {
    const Ref<VLDMutablePattern> twin = VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    twin->setImagePattern(tileOf(wide, high));
    twin->setPatternFill(true);
    defaultPatternSlot().set(VLDPattern::withPattern(*twin));
    VLDPatternPanel& panel = VLDPatternPanel::sharedPanelController();
    panel.patternView().setFrame(platform::makeRect(0, 0, kViewSide, kViewSide));
    panel.syncPanel();
    return panel.patternView();
}

void drawEditor(benchmark::State& state, int wide, int high) {
    VLDPatternView& view = editorShowing(wide, high);
    std::vector<std::uint32_t> pixels(std::size_t(kViewSide) * kViewSide);
    const Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kViewSide, kViewSide, kViewSide * 4, 1);
    if (!view.drawsCellByCell(&*VLDPatternPanel::sharedPanelController().patternTarget()))
        state.SkipWithError("the tile is not drawn cell by cell");
    for (auto _ : state) {
        view.drawRect(*context, view.bounds());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["cells"] = wide * high;
    state.SetComplexityN(wide * high);
}

void editorOurs(benchmark::State& state) {
    drawEditor(state, kWide, kHigh);
}

void editorGrowth(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    drawEditor(state, side, side);
}

// The same cells, each filled with its colour, straight through Cairo.
void editorCairo(benchmark::State& state) {
    const Ref<platform::Image> tile = tileOf(kWide, kHigh);
    const platform::BitmapImageRep& bitmap = *tile->representations().front();
    std::vector<std::uint32_t> pixels(std::size_t(kViewSide) * kViewSide);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                            kViewSide, kViewSide, kViewSide * 4);
    const double cw = double(kViewSide) / kWide, ch = double(kViewSide) / kHigh;
    unsigned samples[3] = {};
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        for (int y = 0; y < kHigh; ++y)
            for (int x = 0; x < kWide; ++x) {
                bitmap.getPixel(x, y, samples);
                cairo_set_source_rgba(cr, samples[0] / 255.0, samples[1] / 255.0, samples[2] / 255.0, 1);
                cairo_rectangle(cr, x * cw, kViewSide - (y + 1) * ch, cw, ch);
                cairo_fill(cr);
            }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    cairo_surface_destroy(surface);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("cells/ours", editorOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("cells/cairo", editorCairo)->Unit(benchmark::kMillisecond);
    // Sides whose cells stay cell by cell in the view: up to 1,023 pixels, then 4,095 with cells over 6
    // points.
    benchmark::RegisterBenchmark("growth", editorGrowth)
        ->Arg(16)
        ->Arg(24)
        ->Arg(31)
        ->Arg(40)
        ->Arg(50)
        ->Arg(63)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("cairo", {"cells"});
    return 0;
}
