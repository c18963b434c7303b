// Opening a generated drawing of 10,000 graphics (rectangles, ovals, polygons and dashed curves on 4
// layers) in each of the three drawing formats: the whole staged load, from the read to the last layer
// installed, and the same followed by a save. Besides the time, each run reports the growth of the process's
// peak resident memory over the open as "peak_MB".

#include "DrawingFiles.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

namespace fs = std::filesystem;

constexpr int kGraphicCount = 10000;
constexpr int kLayerCount = 4;

const fs::path& drawingFolder() {
    static const GeneratedFolder folder{[] {
        const fs::path made =
            fs::temp_directory_path() / ("velonmar-open-bench-" + std::to_string(::getpid()));
        if (!writeDrawingFiles(*generatedDrawing(kGraphicCount, kLayerCount), made))
            std::fprintf(stderr, "the drawing could not be written into %s\n", made.c_str());
        return made;
    }()};
    return folder.path;
}

// Opens the drawing of the given type; with saveAfter, the opened drawing is then saved in the same type
// beside it, as a user who opens, edits and saves does.
void openDrawing(benchmark::State& state, std::int32_t type, bool saveAfter = false) {
    const fs::path path = drawingFolder() / ("drawing." + *extensionForDocumentType(type));
    const fs::path savedPath = drawingFolder() / ("saved." + *extensionForDocumentType(type));
    const std::string typeName = *typeNameForDocumentType(type);
    const platform::Ref<platform::TestClock> clock = platform::make<platform::TestClock>();
    platform::RunLoop::main().setClock(clock);
    double peakMegabytes = 0;
    std::size_t graphics = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakResident();
        const long before = statusKilobytes("VmRSS");
        state.ResumeTiming();
        {
            platform::Ref<VLDDocument> document = openDrawingFully(path, type);
            if (!document) {
                state.SkipWithError("the drawing did not read");
                return;
            }
            if (saveAfter && !document->saveToURL(savedPath.string(), typeName, nullptr)) {
                state.SkipWithError("the drawing did not save");
                return;
            }
            state.PauseTiming();
            graphics = document->layerGraphics().graphicsForAllInstantiatedLayersIncludeGuides(true).size();
            peakMegabytes = std::max(peakMegabytes, (statusKilobytes("VmHWM") - before) / 1024.0);
            document = nullptr;
            state.ResumeTiming();
        }
    }
    state.counters["peak_MB"] = peakMegabytes;
    state.counters["graphics"] = static_cast<double>(graphics);
    // What each graphic costs while the drawing is open (the peak over the open, read and built).
    state.counters["peak_KB_per_graphic"] =
        graphics ? peakMegabytes * 1024 / static_cast<double>(graphics) : 0;
    platform::RunLoop::main().setClock(platform::make<platform::SystemClock>());
}

void BM_OpenXMLDrawing(benchmark::State& state) {
    openDrawing(state, kDocumentTypeGraphic);
}
void BM_OpenTypedArchiveDrawing(benchmark::State& state) {
    openDrawing(state, kDocumentTypeBinary);
}
void BM_OpenBundleDrawing(benchmark::State& state) {
    openDrawing(state, kDocumentTypeBundle);
}

void BM_OpenAndSaveXMLDrawing(benchmark::State& state) {
    openDrawing(state, kDocumentTypeGraphic, true);
}
void BM_OpenAndSaveTypedArchiveDrawing(benchmark::State& state) {
    openDrawing(state, kDocumentTypeBinary, true);
}
void BM_OpenAndSaveBundleDrawing(benchmark::State& state) {
    openDrawing(state, kDocumentTypeBundle, true);
}

BENCHMARK(BM_OpenXMLDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTypedArchiveDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBundleDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndSaveXMLDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndSaveTypedArchiveDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndSaveBundleDrawing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return reporter.runAll(&argc, argv) ? 0 : 1;
}
