// The DXF output of 200 and 2,000 contour annotations of 50 letters each (every letter one MTEXT, its
// pairs made as the writer makes them), against Pango laying out the same 50-letter texts, one layout a
// letter as the contour layout needs. The annotations are laid out before timing; the export is what is
// measured. The last lines print ours / Pango for both sizes and our 2,000 time over our 200 time, which
// must stay near ten.

#include "RatioReporter.h"

#include "annotations/VLDAnnotation.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFFontStyleRecord.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFLinePairReader.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "exchange/dxf/output/VLDGraphicDXF.h"
#include "foundation/VLDColorModification.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

using platform::Ref;

namespace {

constexpr int kLetters = 50;
constexpr double kFontSize = 12;

std::string letters(int index) {
    std::string text = "room " + std::to_string(index) + " along the wall of the floor plan ";
    while (text.size() < kLetters)
        text += text;
    text.resize(kLetters);
    return text;
}

// Hosts side by side on one layer, each a gentle curve carrying its own contour annotation.
struct Drawing {
    explicit Drawing(int count) {
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", kFontSize));
        attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
        for (int i = 0; i < count; ++i) {
            const double y = 40.0 * i;
            const Ref<platform::BezierPath> path = platform::BezierPath::path();
            path->moveTo({0, y});
            path->curveTo({600, y}, {200, y - 30}, {400, y + 30});
            const Ref<VLDBezier> host = platform::make<VLDBezier>();
            host->setBezPath(path);
            const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
            annotation->setAnnotateText(
                platform::make<platform::AttributedString>(std::string_view(letters(i)), attributes));
            annotation->setAnnotationFormat(VLDAnnotation::kFormatContour);
            annotation->setAnnotationShow(VLDAnnotation::kShowShow);
            host->setAnnotation(annotation);
            annotation->buildAnnotationForPath(*host, VLDColorModification::noColorMod());
            layer->addGraphic(host);
        }
    }
    Ref<VLDLayer> layer = platform::make<VLDLayer>();
};

Ref<DXFStyleTable> styleTable() {
    const std::string text = "0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nStandard\n0\nENDTAB\n";
    const DXFLinePairList pairs =
        DXFLinePairReader::read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                nullptr)
            .pairs;
    std::size_t mark = 0;
    const Ref<DXFStyleTable> styles = platform::make<DXFStyleTable>(pairs, &mark);
    dynamic_cast<DXFFontStyleRecord&>(*styles->styleRecords()[0]).setFromNSAttributes(nullptr, nullptr);
    return styles;
}

// One export of the drawing: the entities of every host and their pairs; the number of entities made.
std::size_t exportOnce(const Drawing& drawing, DXFStyleTable& styles) {
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    DXFOutput output(registry, nullptr, &styles);
    for (const Ref<VLDGraphic>& graphic : drawing.layer->layerGraphics())
        dxfLayerGraphicEntities(*graphic, output);
    for (const Ref<DXFEntity>& entity : output.entities())
        entity->loadEntityLinePairs();
    const std::size_t made = output.entities().size();
    registry.resetHandleRegistry();
    return made;
}

template <int Count> void ours(benchmark::State& state) {
    const Drawing drawing(Count);
    const Ref<DXFStyleTable> styles = styleTable();
    // The first export asks each letter's layout once more after the letters were placed; it is done
    // before timing so that a size run once and one run ten times measure the same work.
    std::size_t made = exportOnce(drawing, *styles);
    for (auto _ : state) {
        made = exportOnce(drawing, *styles);
        benchmark::DoNotOptimize(made);
    }
    state.counters["entities"] = static_cast<double>(made);
}

template <int Count> void pango(benchmark::State& state) {
    const int count = Count;
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(letters(i));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 12");
    for (auto _ : state) {
        for (const std::string& text : texts)
            for (std::size_t letter = 0; letter < text.size(); ++letter) {
                PangoLayout* layout = pango_cairo_create_layout(cr);
                pango_layout_set_font_description(layout, font);
                pango_layout_set_text(layout, text.c_str() + letter, 1);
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

BENCHMARK(ours<200>)->Name("contour-200/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(pango<200>)->Name("contour-200/pango")->Unit(benchmark::kMillisecond);
BENCHMARK(ours<2000>)->Name("contour-2000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(pango<2000>)->Name("contour-2000/pango")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("pango", {"contour-200", "contour-2000"});
    const auto small = reporter.times.find("contour-200/ours");
    const auto large = reporter.times.find("contour-2000/ours");
    if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
        std::printf("\nGrowth, 2,000 / 200 annotations (about 10 when linear): %.2f\n",
                    large->second / small->second);
    return 0;
}
