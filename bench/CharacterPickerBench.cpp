// The details drawer's three character pickers built for 50 installed families, beside Pango reading the
// same families' coverage of the same codes. A family's pickers are built once and kept, so the first
// build is timed once, and a second pass checks that every family's pickers come from the cache. The
// ratio of the first build to Pango's reading is printed after the runs.

#include "RatioReporter.h"
#include "text/VLDUnichar.h"

#include "platform/FontManager.h"
#include "platform/Menu.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kFamilies = 50;
// The pickers offer the codes below this.
constexpr int kCodesEnd = 0xFFFF;

const std::vector<std::string>& families() {
    static const std::vector<std::string> chosen = [] {
        std::vector<std::string> all = platform::FontManager::availableFontFamilies();
        if (all.size() > kFamilies)
            all.resize(kFamilies);
        return all;
    }();
    return chosen;
}

std::size_t buildPickers() {
    std::size_t items = 0;
    for (const std::string& family : families())
        items += VLDUnichar::alphanumericCodesMenuItemArrayWithFontFamily(family).size() +
                 VLDUnichar::extendedCodesMenuItemArrayWithFontFamily(family).size() +
                 VLDUnichar::controlCodesMenuItemArrayWithFontFamily(family).size();
    return items;
}

void firstBuild(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(buildPickers());
    state.counters["families"] = static_cast<double>(families().size());
}

void cachedBuild(benchmark::State& state) {
    buildPickers();
    for (auto _ : state) {
        for (const std::string& family : families()) {
            const auto* cached = VLDUnichar::cachedMenuItemArrayWithFontFamily(family, VLDUnichar::kExtended);
            if (!cached && !VLDUnichar::extendedCodesMenuItemArrayWithFontFamily(family).empty())
                state.SkipWithError("a second build did not come from the cache");
        }
        benchmark::DoNotOptimize(buildPickers());
    }
}

void pangoCoverage(benchmark::State& state) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    for (auto _ : state) {
        std::size_t covered = 0;
        for (const std::string& family : families()) {
            PangoFontDescription* description = pango_font_description_new();
            pango_font_description_set_family(description, family.c_str());
            pango_font_description_set_size(description, 12 * PANGO_SCALE);
            if (PangoFont* font = pango_font_map_load_font(map, context, description)) {
                PangoCoverage* coverage = pango_font_get_coverage(font, pango_language_get_default());
                for (int code = 0; code < kCodesEnd; ++code)
                    covered += pango_coverage_get(coverage, code) != PANGO_COVERAGE_NONE;
                g_object_unref(coverage);
                g_object_unref(font);
            }
            pango_font_description_free(description);
        }
        benchmark::DoNotOptimize(covered);
    }
    g_object_unref(context);
}

} // namespace

// The first build fills the cache, so it runs once.
BENCHMARK(firstBuild)->Name("pickers-50-families/ours")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(pangoCoverage)->Name("pickers-50-families/pango")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(cachedBuild)->Name("pickers-50-families-cached")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("pango", {"pickers-50-families"});
    return 0;
}
