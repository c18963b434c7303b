// The density analysis of an imported DXF drawing: 10^5 and 10^6 graphics of random bounds binned on the
// grid, and the same bounding rectangles filled by Cairo, added up, into a 75 × 75 image over the same
// extent. Prints the ratio analysis / Cairo and how the analysis grows from 10^5 to 10^6 graphics.

#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"
#include "model/VLDGraphic.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

using platform::Rect;
using platform::Ref;

namespace {

constexpr int kSide = 75;

// An imported graphic as the analysis sees it: its bounds.
class BoundsOnlyGraphic : public VLDGraphic {
public:
    explicit BoundsOnlyGraphic(const Rect& bounds) {
        setHiddenBounds(bounds);
        setHiddenBoundsValid(true);
    }
};

// A floor plan's worth of short lines and small shapes over 10 × 6 metres in points, made once per count.
const std::vector<Ref<VLDGraphic>>& graphicsOf(std::size_t count) {
    static std::map<std::size_t, std::vector<Ref<VLDGraphic>>> made;
    std::vector<Ref<VLDGraphic>>& graphics = made[count];
    if (graphics.empty()) {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> x(0, 28000), y(0, 17000), side(0, 120);
        graphics.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            graphics.push_back(platform::make<BoundsOnlyGraphic>(
                platform::makeRect(x(random), y(random), side(random), side(random))));
    }
    return graphics;
}

void analysis(benchmark::State& state, std::size_t count) {
    const std::vector<Ref<VLDGraphic>>& graphics = graphicsOf(count);
    for (auto _ : state) {
        Ref<VLDBoundsAnalysis> made = platform::make<VLDBoundsAnalysis>(graphics);
        benchmark::DoNotOptimize(made->maxCount());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(count));
}

// Each rectangle added into an alpha image scaled over the drawing's extent: Cairo's own density picture.
void cairoFill(benchmark::State& state, std::size_t count) {
    const std::vector<Ref<VLDGraphic>>& graphics = graphicsOf(count);
    // The bounds are read once, outside the timing, and their extent with them.
    std::vector<Rect> bounds;
    bounds.reserve(graphics.size());
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const Rect r = graphic->hiddenBounds();
        bounds.push_back(r);
        left = std::min(left, r.origin.x);
        top = std::min(top, r.origin.y);
        right = std::max(right, r.origin.x + r.size.width);
        bottom = std::max(bottom, r.origin.y + r.size.height);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kSide, kSide);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_set_source_rgba(cr, 0, 0, 0, 1.0 / 255);
        cairo_scale(cr, kSide / (right - left), kSide / (bottom - top));
        cairo_translate(cr, -left, -top);
        for (const Rect& r : bounds) {
            cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * std::int64_t(count));
}

constexpr std::size_t kHundredThousand = 100000;
constexpr std::size_t kMillion = 1000000;

BENCHMARK_CAPTURE(analysis, small, kHundredThousand)->Name("density-1e5/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cairoFill, small, kHundredThousand)
    ->Name("density-1e5/cairo")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analysis, large, kMillion)->Name("density-1e6/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cairoFill, large, kMillion)->Name("density-1e6/cairo")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("cairo", {"density-1e5", "density-1e6"});
    const auto small = reporter.times.find("density-1e5/ours");
    const auto large = reporter.times.find("density-1e6/ours");
    if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
        std::printf("\nGrowth of the analysis, 10^5 to 10^6 graphics: %.1f times\n",
                    large->second / small->second);
    return 0;
}
