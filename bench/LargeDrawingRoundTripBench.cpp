// Every drawing we write reads back, up to the largest: a generated drawing of 10,000 and of 100,000
// graphics is saved in each of the three formats and opened again, and the reopened drawing must hold every
// graphic. Each run reports the size of the largest file written, the time of the save and of the open,
// and the peak resident memory of the open per graphic ("open_KB_per_graphic"), which should stay flat
// from 10,000 to 100,000 graphics. (The 100,000 round trip takes minutes under the sanitizers, so it lives
// here and not among the tests, which reach the same limit with a lowered one.)

#include "DrawingFiles.h"

#include "platform/DrawingHeap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

namespace fs = std::filesystem;

constexpr int kLayerCount = 4;

std::uintmax_t largestFileBytes(const fs::path& path) {
    if (!fs::is_directory(path))
        return fs::file_size(path);
    std::uintmax_t largest = 0;
    for (const fs::directory_entry& member : fs::directory_iterator(path))
        if (member.is_regular_file())
            largest = std::max(largest, member.file_size());
    return largest;
}

void BM_RoundTrip(benchmark::State& state, std::int32_t type) {
    const int count = static_cast<int>(state.range(0));
    const GeneratedFolder folder{
        fs::temp_directory_path() /
        ("velonmar-round-trip-" + std::to_string(::getpid()) + "-" + std::to_string(type))};
    fs::create_directories(folder.path);
    const fs::path path = drawingFile(folder.path, type);
    const std::string typeName = *typeNameForDocumentType(type);
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    for (auto _ : state) {
        state.PauseTiming();
        {
            const platform::Ref<VLDDocument> drawing = generatedDrawing(count, kLayerCount);
            const auto start = std::chrono::steady_clock::now();
            if (!drawing->saveToURL(path.string(), typeName, nullptr)) {
                state.SkipWithError("the drawing did not save");
                return;
            }
            state.counters["save_s"] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.counters["largest_file_MB"] = static_cast<double>(largestFileBytes(path)) / (1 << 20);
        resetPeakResident();
        const long before = statusKilobytes("VmRSS");
        state.ResumeTiming();
        const platform::Ref<VLDDocument> reopened = openDrawingFully(path, type);
        state.PauseTiming();
        const std::size_t graphics =
            reopened ? reopened->graphicsForAllInstantiatedLayersIncludeGuides(true).size() : 0;
        if (graphics != static_cast<std::size_t>(count)) {
            state.SkipWithError("the drawing did not read back whole");
            return;
        }
        state.counters["open_KB_per_graphic"] =
            static_cast<double>(statusKilobytes("VmHWM") - before) / static_cast<double>(count);
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(BM_RoundTrip, XML, kDocumentTypeGraphic)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundTrip, TypedArchive, kDocumentTypeBinary)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundTrip, Bundle, kDocumentTypeBundle)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::tuneHeapForDrawings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
