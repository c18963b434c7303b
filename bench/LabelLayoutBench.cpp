// A label line of 2,000 labels ("Room 1.00" … "Room 2000.00") laid out again, as every change of the line
// does; and the same 2,000 strings laid out by Pango alone. The time ratio of ours to Pango's is printed
// after the runs.

#include "text/VLDLabelSequence.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <string>

using platform::Ref;

namespace {

constexpr int kLabels = 2000;
constexpr double kFontSize = 12;
constexpr float kInterval = 10;

void labelLayouts(benchmark::State& state) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", kFontSize));
    const Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
    sequence->parseControlString(platform::AttributedString(std::string_view("Room 1.00:+1"), attributes));
    // A little short of the last multiple, so that exactly kLabels labels stand on the line.
    const double length = kInterval * (kLabels - 1) + kInterval / 2;
    for (auto _ : state) {
        sequence->buildLabelSequence({0, 0}, {length, 0}, kInterval, 0, 0);
        benchmark::DoNotOptimize(sequence->labelElements().size());
    }
    if (sequence->labelElements().size() != kLabels)
        state.SkipWithError("the line does not carry the expected number of labels");
}

void pangoLayouts(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    std::vector<std::string> texts;
    for (int k = 1; k <= kLabels; ++k)
        texts.push_back("Room " + std::to_string(k) + ".00");
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 12");
    for (auto _ : state) {
        for (const std::string& text : texts) {
            PangoLayout* layout = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(layout, font);
            pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
            int width = 0, height = 0;
            pango_layout_get_pixel_size(layout, &width, &height);
            benchmark::DoNotOptimize(width);
            g_object_unref(layout);
        }
    }
    pango_font_description_free(font);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace

BENCHMARK(labelLayouts)->Name("labels-2000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(pangoLayouts)->Name("labels-2000/pango")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("pango", {"labels-2000"});
    return 0;
}
