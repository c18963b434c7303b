// A 500-letter annotation laid along a curve, one run per letter, rebuilt 100 times as a knob drag
// rebuilds it at each mouse step; and the same string laid out once by Pango alone, 100 times. The time
// ratio of ours to Pango's is printed after the runs.

#include "annotations/VLDAnnotation.h"

#include "foundation/VLDColorModification.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <string>

using platform::Ref;

namespace {

constexpr int kLetters = 500;
// Both benchmarks repeat their work this many times inside one timed iteration, so each reported
// time covers 100 layouts and the two can be divided directly.
constexpr int kRebuilds = 100;
constexpr double kFontSize = 12;

std::string letters() {
    const std::string words = "annotation along a curve ";
    std::string text;
    // The phrase has 25 characters, spaces included, so 20 rounds give exactly 500; the resize
    // below trims the surplus only when kLetters is no multiple of 25.
    while (text.size() < kLetters)
        text += words;
    text.resize(kLetters);
    return text;
}

// A long S-curve of four cubics, so that the letters wrap no end and turn all the way.
Ref<platform::BezierPath> curve() {
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({0, 400});
    // Piece i runs from (800i, 400) to (800(i + 1), 400) with both control points at y 0 or 800 by
    // turns. At (800, 400) the first piece arrives from (600, 0) and the second leaves towards
    // (1000, 800), the same direction, so the joint has no kink.
    for (int i = 0; i < 4; ++i) {
        const double x = 800.0 * i;
        const double y = i % 2 ? 800.0 : 0.0;
        path->curveTo({x + 800, 400}, {x + 200, y}, {x + 600, y});
    }
    return path;
}

void annotationRebuilds(benchmark::State& state) {
    const Ref<VLDBezier> host = platform::make<VLDBezier>();
    host->setBezPath(curve());
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", kFontSize));
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
    annotation->setAnnotateText(platform::make<platform::AttributedString>(std::string_view(letters()), attributes));
    annotation->setAnnotationFormat(VLDAnnotation::kFormatContour);
    annotation->setAnnotationShow(VLDAnnotation::kShowShow);
    host->setAnnotation(annotation);
    // The first build stays outside the timed loop, which then measures rebuilds alone.
    annotation->buildAnnotationForPath(*host, VLDColorModification::noColorMod());
    for (auto _ : state) {
        for (int step = 0; step < kRebuilds; ++step) {
            // The position runs from 0 to 9.9 and starts over in the next iteration, so every
            // iteration does the same work.
            annotation->setAnnotatePosition(step * 0.1);
            annotation->rebuildAnnotationForPath(*host, VLDColorModification::noColorMod());
        }
        benchmark::DoNotOptimize(annotation->enclosingRect());
    }
}

void pangoLayouts(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    const std::string text = letters();
    // The size is written out here, so a change to kFontSize must be repeated in this string.
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 12");
    for (auto _ : state) {
        for (int step = 0; step < kRebuilds; ++step) {
            // A new layout at each step keeps Pango from reusing the lines of the step before.
            PangoLayout* layout = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(layout, font);
            pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
            int width = 0, height = 0;
            // Pango lays text out lazily: asking for the size is what makes it do the work being
            // timed.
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

// The part before the slash names the work and must match the name given to printRatios; the part
// after it tells the two sides apart.
BENCHMARK(annotationRebuilds)->Name("contour-500/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(pangoLayouts)->Name("contour-500/pango")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("pango", {"contour-500"});
    return 0;
}
