// Every drawing we write reads back, up to the largest: a generated drawing of 10,000 and of 100,000
// graphics is saved in each of the three formats and opened again, and the reopened drawing must hold every
// graphic. Each run reports the size of the largest file written, the time of the generating and saving,
// the time of the open (the benchmark's time) with its CPU time, and the peak resident memory of the open:
// the whole process's ("open_peak_MB", start-up included) and per graphic beyond the peak of the same
// process opening nothing ("open_KB_per_graphic"), which should stay flat from 10,000 to 100,000 graphics.
// The save and the open each run in a process of its own: the open would otherwise reuse the heap the save
// left, and a started process inherits the peak of the one that starts it. (The 100,000 round trip takes
// minutes under the sanitizers, so it lives here and not among the tests, which reach the same limit with a
// lowered one.)

#include "DrawingFiles.h"

#include "platform/DrawingHeap.h"
#include "platform/ExternalProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kLayerCount = 4;
// Far beyond any run here: one that hangs fails the run instead of the whole benchmark.
constexpr std::chrono::minutes kLongestRun{10};

// "--open <type> <path>": opens the drawing and checks every one of count graphics came back; the exit
// status says whether it did. An empty path opens nothing, for the start-up's own peak.
int openAlone(std::int32_t type, const std::string& path, std::size_t count) {
    if (path.empty())
        return 0;
    registerShapeGraphicClasses();
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    const platform::Ref<VLDDocument> reopened = openDrawingFully(path, type);
    const std::size_t graphics =
        reopened ? reopened->graphicsForAllInstantiatedLayersIncludeGuides(true).size() : 0;
    return graphics == count ? 0 : 1;
}

// "--save <type> <path> <count>": generates a drawing of count graphics and saves it at path. The parent
// process stays small: a process's peak memory is handed on to the programs it starts.
int generateAndSave(std::int32_t type, const std::string& path, int count) {
    registerShapeGraphicClasses();
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    const platform::Ref<VLDDocument> drawing = generatedDrawing(count, kLayerCount);
    return drawing->saveToURL(path, *typeNameForDocumentType(type), nullptr) ? 0 : 1;
}

std::string& ownProgram() {
    static std::string self;
    return self;
}

// What a run of this program with the arguments cost, in a process of its own; none when it failed.
std::optional<platform::ProgramUsage> runInOwnProcess(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), ownProgram());
    platform::ProgramUsage usage;
    if (!platform::runExternalProgram(arguments, kLongestRun, nullptr, &usage))
        return std::nullopt;
    return usage;
}

// Opened in a process of its own; none when the open failed or lost graphics.
std::optional<platform::ProgramUsage> openInOwnProcess(std::int32_t type, const std::string& path,
                                                       int count) {
    return runInOwnProcess({"--open", std::to_string(type), path, std::to_string(count)});
}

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
    for (auto _ : state) {
        const auto saveStart = std::chrono::steady_clock::now();
        if (!runInOwnProcess({"--save", std::to_string(type), path.string(), std::to_string(count)})) {
            state.SkipWithError("the drawing did not save");
            return;
        }
        state.counters["generate_save_s"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - saveStart).count();
        state.counters["largest_file_MB"] = static_cast<double>(largestFileBytes(path)) / (1 << 20);
        const std::optional<platform::ProgramUsage> idle = openInOwnProcess(type, "", 0);
        const auto start = std::chrono::steady_clock::now();
        const std::optional<platform::ProgramUsage> open = openInOwnProcess(type, path.string(), count);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!idle || !open) {
            state.SkipWithError("the drawing did not read back whole");
            return;
        }
        state.counters["open_cpu_s"] = open->cpuSeconds;
        state.counters["open_peak_MB"] = open->peakMegabytes;
        state.counters["open_KB_per_graphic"] =
            (open->peakMegabytes - idle->peakMegabytes) * 1024 / static_cast<double>(count);
    }
}

BENCHMARK_CAPTURE(BM_RoundTrip, XML, kDocumentTypeGraphic)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundTrip, TypedArchive, kDocumentTypeBinary)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundTrip, Bundle, kDocumentTypeBundle)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::tuneHeapForDrawings();
    if (argc == 5 && std::string(argv[1]) == "--open")
        return openAlone(std::stoi(argv[2]), argv[3], std::stoul(argv[4]));
    if (argc == 5 && std::string(argv[1]) == "--save")
        return generateAndSave(std::stoi(argv[2]), argv[3], std::stoi(argv[4]));
    ownProgram() = std::filesystem::read_symlink("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
