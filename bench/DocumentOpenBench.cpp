// Opening a generated drawing of 10,000 graphics (rectangles, ovals, polygons and dashed curves on 4
// layers) in each of the three drawing formats: the whole staged load, from the read to the last layer
// installed, and the same followed by a save. Besides the time, each run reports the growth of the process's
// peak resident memory over the open as "peak_MB".

#include "DrawingGenerator.h"
#include "RatioReporter.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"

#include "platform/Clock.h"
#include "platform/OperationQueue.h"
#include "platform/RunLoop.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr int kGraphicCount = 10000;
constexpr int kLayerCount = 4;

// The generated files live in a folder of their own, removed when the program ends.
struct GeneratedFolder {
    fs::path path;
    ~GeneratedFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& drawingFolder() {
    static const GeneratedFolder folder{[] {
        const fs::path made =
            fs::temp_directory_path() / ("velonmar-open-bench-" + std::to_string(::getpid()));
        fs::create_directories(made);
        const platform::Ref<VLDDocument> document = generatedDrawing(kGraphicCount, kLayerCount);
        const DocumentSaveSettings settings;
        for (const std::int32_t type : {kDocumentTypeGraphic, kDocumentTypeBinary}) {
            platform::PlistData data;
            documentDataWithDictionary(documentDictionaryForDocument(*document, true, settings), type, &data,
                                       nullptr);
            std::ofstream out(made / ("drawing." + *extensionForDocumentType(type)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        }
        writeDocumentBundle(*document, made / "drawing.vmdbundle", settings, {}, nullptr);
        return made;
    }()};
    return folder.path;
}

// A line of the process's status in kilobytes: "VmHWM" the peak resident memory (which resetting lets
// one open be measured), "VmRSS" the resident memory now.
long statusKilobytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0 && line.size() > field.size() && line[field.size()] == ':')
            return std::stol(line.substr(field.size() + 1));
    return 0;
}

void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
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
            platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
            document->setFileURL(path.string());
            if (!document->readFromURL(path.string(), typeName, nullptr)) {
                state.SkipWithError("the drawing did not read");
                return;
            }
            document->makeWindowControllers();
            document->prepareLayers();
            while (document->docLoadPhase() != VLDDocument::kDocLoadPhaseLoaded) {
                document->docOperationQueue().waitUntilAllOperationsAreFinished();
                platform::RunLoop::main().advance(1.0);
                if (document->docLoadPhase() == VLDDocument::kDocLoadPhaseHiddenLayersPending &&
                    !document->otherDataPackets().empty())
                    for (const platform::Ref<VLDLayer>& layer : std::vector(document->layers()))
                        document->checkNeedLayer(layer.get());
            }
            if (saveAfter && !document->saveToURL(savedPath.string(), typeName, nullptr)) {
                state.SkipWithError("the drawing did not save");
                return;
            }
            state.PauseTiming();
            graphics = document->graphicsForAllInstantiatedLayersIncludeGuides(true).size();
            peakMegabytes = std::max(peakMegabytes, (statusKilobytes("VmHWM") - before) / 1024.0);
            document = nullptr;
            state.ResumeTiming();
        }
    }
    state.counters["peak_MB"] = peakMegabytes;
    state.counters["graphics"] = static_cast<double>(graphics);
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
