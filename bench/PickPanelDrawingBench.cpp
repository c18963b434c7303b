// Drawing the toolbar pickers' panels: the colour panel over the 256-key built-in toolbar list and the
// pattern panel over 100 patterns, each 1,000 times, and the same cells filled straight through Cairo. The
// time ratio panel / Cairo is printed after the runs.

#include "attributes/VLDColorList.h"
#include "window/VLDColorPickView.h"
#include "window/VLDPatternPickView.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// Times a picker view drawing itself into a memory image against bare Cairo calls that fill a
// similar grid of cells. The benchmark functions prepare their view, colours, tile and pixel
// buffer before the timed loop, so that setup stays out of the times. Both panels go through
// drawPanel, while the Cairo functions hold their geometry as plain numbers, which a change to the
// panels' layout does not reach. RatioReporter then pairs the results by the part of the benchmark
// name before the slash.
constexpr int kPanelIterations = 1000;
constexpr int kPatternCount = 100;
constexpr int kTileSide = 8;

// A checked tile of a grey level.
Ref<platform::Image> tile(int seed) {
    Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        kTileSide, kTileSide, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    context->fillRect(platform::makeRect(0, 0, kTileSide, kTileSide), *platform::Color::white());
    // Only one quarter of the tile, 4 by 4, takes the grey. The level repeats every ten seeds: 7
    // and 17 both give 0.7, and 0 gives black.
    context->fillRect(platform::makeRect(0, 0, kTileSide / 2.0, kTileSide / 2.0),
                      *platform::Color::calibratedWhite((seed % 10) / 10.0));
    // Pending drawing has to be in the bitmap before an image is made from it.
    context->flushGraphics();
    return platform::Image::imageWithBitmapImageRep(bitmap);
}

Ref<platform::ColorList> patterns() {
    // Built on the first call and then kept, so the tiles are made once however often patternPanel
    // is entered. The keys run from P0 to P99, and patternPanel passes P0 as its specifier.
    static const Ref<platform::ColorList> list = [] {
        Ref<platform::ColorList> made = platform::make<platform::ColorList>("BenchPatterns");
        for (int i = 0; i < kPatternCount; ++i)
            made->setColorForKey(platform::Color::patternWithImage(tile(i)), "P" + std::to_string(i));
        return made;
    }();
    return list;
}

// Draws the view as its window would: into an image of its size, y upward.
void drawPanel(benchmark::State& state, const Ref<VLDPickMenuView>& view) {
    const platform::Size size = view->bounds().size;
    const int wide = static_cast<int>(size.width), high = static_cast<int>(size.height);
    // One 32-bit pixel per point, in rows of wide * 4 bytes. The buffer must live as long as the
    // context that draws into it.
    std::vector<std::uint32_t> pixels(std::size_t(wide) * high);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), wide, high, wide * 4, 1);
    for (auto _ : state) {
        context->saveGraphicsState();
        // A view point at height y lands at high - y in the buffer, so 0 goes to high and high to
        // 0. The saved state is restored in each iteration, because a second flip on top of this
        // one would turn the picture over again.
        platform::AffineTransform flip = platform::AffineTransform::translation(0, high);
        flip.scaleBy(1, -1);
        context->concatenate(flip);
        view->drawRect(*context, view->bounds());
        context->restoreGraphicsState();
        // Flushed inside the loop, so that drawing the context may have put off is counted in the
        // iteration that asked for it.
        context->flushGraphics();
        benchmark::DoNotOptimize(pixels.data());
    }
}

void colorPanel(benchmark::State& state) {
    drawPanel(state,
              platform::make<VLDColorPickView>(platform::Point{10, 400}, std::nullopt, nullptr,
                                               std::string(VLDColorList::kHSBToolbarListName), "HSB_0000D0"));
}

void patternPanel(benchmark::State& state) {
    drawPanel(state,
              platform::make<VLDPatternPickView>(platform::Point{10, 700}, std::nullopt, nullptr,
                                                 std::string(VLDColorList::kHSBToolbarListName), patterns(),
                                                 VLDPatternPickView::Specifier{"P0"}, nullptr));
}

// The colour cells alone, 16 across.
void cairoColorCells(benchmark::State& state) {
    const Ref<VLDColorList>& list = VLDColorList::velonmarHSBToolbarColorList();
    // The components are looked up once here, which leaves only Cairo calls in the timed loop.
    std::vector<std::vector<double>> rgb;
    for (const std::string& key : list->allKeys()) {
        const Ref<const platform::Color> color = list->colorWithKey(key);
        rgb.push_back({color->redComponent(), color->greenComponent(), color->blueComponent()});
    }
    // Sixteen cells of 10 with a margin of 22 on both sides make the width: 22 + 160 + 22 = 204.
    // The 256 keys fill 16 rows, which end at 182, inside the height of 246.
    std::vector<std::uint32_t> pixels(204 * 246);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, 204, 246, 204 * 4);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        for (std::size_t i = 0; i < rgb.size(); ++i) {
            cairo_set_source_rgb(cr, rgb[i][0], rgb[i][1], rgb[i][2]);
            // The index runs along a row first: cell 17 is column 1 of row 1, at 32, 32. The
            // division by 16 must stay a whole-number one, or the rows would slope.
            cairo_rectangle(cr, 22 + double(i % 16) * 10, 22 + double(i / 16) * 10, 10, 10);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    cairo_surface_destroy(surface);
}

// The pattern cells alone, 12 across, each tiled and framed.
void cairoPatternCells(benchmark::State& state) {
    cairo_surface_t* tileSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTileSide, kTileSide);
    cairo_t* t = cairo_create(tileSurface);
    cairo_set_source_rgb(t, 1, 1, 1);
    cairo_paint(t);
    // One mid-grey tile serves all the cells here, in the same quarter-filled layout as the
    // panel's tiles.
    cairo_set_source_rgb(t, 0.5, 0.5, 0.5);
    cairo_rectangle(t, 0, 0, kTileSide / 2.0, kTileSide / 2.0);
    cairo_fill(t);
    cairo_destroy(t);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tileSurface);
    // Without repeating, the pattern would paint a single 8 by 8 tile at the origin and leave the
    // cells empty.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    // Twelve cells of 24 between margins of 26 make the width: 26 + 288 + 26 = 340. A hundred
    // cells need nine rows, the last holding four.
    std::vector<std::uint32_t> pixels(340 * 493);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, 340, 493, 340 * 4);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        for (int i = 0; i < kPatternCount; ++i) {
            cairo_rectangle(cr, 26 + (i % 12) * 24.0, 26 + (i / 12) * 24.0, 24, 24);
            // Set again for each cell, because the frame below replaces the source with its own
            // colour. The fill keeps the path so that the stroke can follow the same rectangle.
            cairo_set_source(cr, pattern);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 120 / 255.0, 20 / 255.0, 20 / 255.0);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    cairo_surface_destroy(surface);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(tileSurface);
}

// The fixed iteration count becomes part of the reported name; RatioReporter strips it, so the
// ratio is still found under "colours/ours".
BENCHMARK(colorPanel)->Name("colours/ours")->Iterations(kPanelIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(cairoColorCells)
    ->Name("colours/cairo")
    ->Iterations(kPanelIterations)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(patternPanel)->Name("patterns/ours")->Iterations(kPanelIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(cairoPatternCells)
    ->Name("patterns/cairo")
    ->Iterations(kPanelIterations)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The built-in toolbar list is saved where the run can throw it away.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "velonmar-pick-panel-bench";
    std::filesystem::create_directories(data);
    // This must come before runAll, whose benchmark functions are the first here to ask for the
    // list.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    RatioReporter reporter;
    const bool ran = reporter.runAll(&argc, argv);
    // Removed before the result is looked at, so the folder also goes when the arguments were
    // refused.
    std::filesystem::remove_all(data);
    if (!ran)
        return 1;
    reporter.printRatios("cairo", {"colours", "patterns"});
    return 0;
}
