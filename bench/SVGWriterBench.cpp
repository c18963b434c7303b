// Writing the generated drawing of 10,000 graphics as an SVG document, as generated and with a distinct
// bitmap shadow on every graphic (10,000 filter definitions through the duplicate check). The ratio
// printed at the end, shadows / plain, should stay near the cost of the filters themselves: a definitions
// element that went quadratic would push it far up. A third run takes the plain file the way a user round
// trip does: opened as a new drawing (read, layers built, load ended) and written as SVG again.

#include "DrawingFiles.h"
#include "DrawingGenerator.h"
#include "RatioReporter.h"

#include "attributes/VLDShadow.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/export/VLDExport.h"
#include "exchange/svg/writer/VLDSVGWriter.h"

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

// Every layer shown, so all 10,000 graphics are written: the layers' own switches alone leave the
// drawing showing its active layer only.
void showEveryLayer(VLDDocument& document) {
    document.setLayerSelect(kLayerSelectShowAll);
    for (const platform::Ref<VLDLayer>& layer : document.layers())
        layer->setLayerState(layer.get() == document.layers().front().get() ? VLDLayer::kLayerStateActive
                                                                            : VLDLayer::kLayerStateOn);
}

platform::Ref<VLDExport> fullAreaSettings() {
    const platform::Ref<VLDExport> settings = VLDExport::make();
    settings->setExportContents(VLDExport::kExportFullDrawingArea);
    return settings;
}

void writeDrawing(benchmark::State& state, bool shadows) {
    const platform::Ref<VLDDocument> document = generatedDrawing(kGraphicCount, kLayerCount);
    if (shadows)
        shadowEveryGraphic(*document);
    showEveryLayer(*document);
    const platform::Ref<VLDExport> settings = fullAreaSettings();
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

// The plain export opened as a new drawing and written again, both timed together.
void readAndWritePlainFile(benchmark::State& state) {
    const GeneratedFolder folder{std::filesystem::temp_directory_path() /
                                 ("velonmar-svg-write-bench-" + std::to_string(getpid()))};
    std::filesystem::create_directories(folder.path);
    const std::filesystem::path file = folder.path / "plain.svg";
    const platform::Ref<VLDExport> settings = fullAreaSettings();
    {
        const platform::Ref<VLDDocument> document = generatedDrawing(kGraphicCount, kLayerCount);
        showEveryLayer(*document);
        platform::PlistData data;
        svgDataForDocumentWithExport(*document, *settings, &data);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    // The load's checks are moved on by hand.
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    std::size_t graphics = 0;
    for (auto _ : state) {
        const platform::Ref<VLDDocument> document = openDrawingFully(file, kDocumentTypeSVG);
        if (!document) {
            state.SkipWithError("our export of the drawing did not open");
            return;
        }
        showEveryLayer(*document);
        platform::PlistData data;
        svgDataForDocumentWithExport(*document, *settings, &data);
        benchmark::DoNotOptimize(data.data());
        graphics = 0;
        for (const platform::Ref<VLDLayer>& layer : document->layers())
            graphics += layer->layerGraphics().size();
    }
    // The count read back shows the round trip kept the drawing whole.
    state.counters["graphics"] = static_cast<double>(graphics);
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
    benchmark::RegisterBenchmark("SVGWrite/readAndWritePlain", readAndWritePlainFile)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    const auto plain = reporter.times.find("SVGWrite/plain");
    const auto shadows = reporter.times.find("SVGWrite/distinctShadows");
    if (plain != reporter.times.end() && shadows != reporter.times.end() && plain->second > 0)
        std::printf("\nTime ratio, 10,000 distinct shadows / plain: %.2f\n", shadows->second / plain->second);
    const auto roundTrip = reporter.times.find("SVGWrite/readAndWritePlain");
    if (plain != reporter.times.end() && roundTrip != reporter.times.end() && plain->second > 0)
        std::printf("Time ratio, plain file read and written / plain written: %.2f\n",
                    roundTrip->second / plain->second);
    return 0;
}
