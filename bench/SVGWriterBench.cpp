// Writing the generated drawing of 10,000 graphics as an SVG document, as generated and with a distinct
// bitmap shadow on every graphic (10,000 filter definitions through the duplicate check). The ratio
// printed at the end, shadows / plain, should stay near the cost of the filters themselves: a definitions
// element that went quadratic would push it far up.

#include "DrawingGenerator.h"
#include "RatioReporter.h"

#include "attributes/VLDShadow.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/VLDSVGWriter.h"
#include "exchange/export/VLDExport.h"

#include "platform/Color.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kGraphicCount = 10000;
constexpr int kLayerCount = 4;

// Every graphic of document gets a bitmap shadow of its own: offsets differ, so no two filters match.
void shadowEveryGraphic(VLDDocument& document) {
    int index = 0;
    for (const platform::Ref<VLDLayer>& layer : document.layers())
        for (const platform::Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
            platform::Ref<VLDMutableShadow> shadow =
                VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
            shadow->setShadowOn(true);
            shadow->setShadowMethod(kShadowMethodBitmap);
            shadow->setShadowDrop(1 + index * 0.001);
            shadow->setShadowBlurRadius(3);
            graphic->setGraphicShadow(VLDShadow::withShadow(*shadow));
            ++index;
        }
}

void writeDrawing(benchmark::State& state, bool shadows) {
    const platform::Ref<VLDDocument> document = generatedDrawing(kGraphicCount, kLayerCount);
    if (shadows)
        shadowEveryGraphic(*document);
    // Every layer shown, so all 10,000 graphics are written.
    for (const platform::Ref<VLDLayer>& layer : document->layers())
        layer->setLayerState(layer.get() == document->layers().front().get() ? VLDLayer::kLayerStateActive
                                                                             : VLDLayer::kLayerStateOn);
    const platform::Ref<VLDExport> settings = VLDExport::make();
    settings->setExportContents(VLDExport::kExportFullDrawingArea);
    std::size_t bytes = 0;
    for (auto _ : state) {
        platform::PlistData data;
        svgDataForDocumentWithExport(*document, *settings, &data);
        bytes = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.SetItemsProcessed(state.iterations() * kGraphicCount);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("SVGWrite/plain",
                                 [](benchmark::State& state) { writeDrawing(state, false); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("SVGWrite/distinctShadows",
                                 [](benchmark::State& state) { writeDrawing(state, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    const auto plain = reporter.times.find("SVGWrite/plain");
    const auto shadows = reporter.times.find("SVGWrite/distinctShadows");
    if (plain != reporter.times.end() && shadows != reporter.times.end() && plain->second > 0)
        std::printf("\nTime ratio, 10,000 distinct shadows / plain: %.2f\n", shadows->second / plain->second);
    return 0;
}
