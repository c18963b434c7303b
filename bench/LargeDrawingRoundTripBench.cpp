// Every drawing we write reads back, up to the largest: a generated drawing of 10,000 and of 100,000
// graphics is saved in each of the three formats and opened again, and the reopened drawing must hold every
// graphic. Each run reports the size of the largest file written, the time of the generating and saving,
// the time of the open (the benchmark's time) with its CPU time, and the peak resident memory of the open:
// the whole process's ("open_peak_MB", start-up included) and per graphic beyond the peak of the same
// process opening nothing ("open_KB_per_graphic"), which should stay flat from 10,000 to 100,000 graphics.
// The saving process measures the save alone too, three times, keeping the median of each figure: its time,
// CPU time, page faults and peak memory beyond the generated drawing ("save_s", "save_cpu_s", "save_faults",
// "save_peak_MB"); at the end the growth of each from 10,000 to 100,000 graphics is printed for every form,
// which should be at most eleven times.
// The save and the open each run in a process of its own: the open would otherwise reuse the heap the save
// left, and a started process inherits the peak of the one that starts it. (The 100,000 round trip takes
// minutes under the sanitizers, so it lives here and not among the tests, which reach the same limit with a
// lowered one.)

#include "DrawingFiles.h"

#include "platform/DrawingHeap.h"
#include "platform/ExternalProgram.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kLayerCount = 4;
// Far beyond any run here: one that hangs fails the run instead of the whole benchmark.
constexpr std::chrono::minutes kLongestRun{10};
// How many times each drawing is saved, for the median of each save figure.
constexpr int kSaveRuns = 3;

// "--open <type> <path>": opens the drawing and checks every one of count graphics came back; the exit
// status says whether it did. An empty path opens nothing, for the start-up's own peak.
int openAlone(std::int32_t type, const std::string& path, std::size_t count) {
    if (path.empty())
        return 0;
    registerShapeGraphicClasses();
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    const platform::Ref<VLDDocument> reopened = openDrawingFully(path, type);
    const std::size_t graphics =
        reopened ? reopened->layerGraphics().graphicsForAllInstantiatedLayersIncludeGuides(true).size() : 0;
    return graphics == count ? 0 : 1;
}

// What the save alone cost, as the saving process measures it and writes it beside the drawing.
struct SaveFigures {
    double seconds = 0;
    double cpuSeconds = 0;
    double pageFaults = 0;
    // The save's peak beyond what the process held before it.
    double peakMegabytes = 0;
};

fs::path saveFiguresFile(const std::string& path) {
    return fs::path(path).parent_path() / "save-figures.txt";
}

double cpuSecondsNow(const rusage& usage) {
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// "--save <type> <path> <count>": generates a drawing of count graphics and saves it at path, writing what
// the save alone cost beside it. The parent process stays small: a process's peak memory is handed on to
// the programs it starts.
int generateAndSave(std::int32_t type, const std::string& path, int count) {
    registerShapeGraphicClasses();
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    const platform::Ref<VLDDocument> drawing = generatedDrawing(count, kLayerCount);
    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    const long residentBefore = statusKilobytes("VmRSS");
    resetPeakResident();
    const auto start = std::chrono::steady_clock::now();
    const bool saved = drawing->saveToURL(path, *typeNameForDocumentType(type), nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::getrusage(RUSAGE_SELF, &after);
    std::ofstream(saveFiguresFile(path)) << seconds << ' ' << cpuSecondsNow(after) - cpuSecondsNow(before)
                                         << ' ' << after.ru_minflt - before.ru_minflt << ' '
                                         << double(statusKilobytes("VmHWM") - residentBefore) / 1024 << '\n';
    return saved ? 0 : 1;
}

// Each figure's median over the runs.
SaveFigures medianFigures(const std::vector<SaveFigures>& runs) {
    const auto median = [&runs](double SaveFigures::*figure) {
        std::vector<double> values;
        for (const SaveFigures& run : runs)
            values.push_back(run.*figure);
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    return {median(&SaveFigures::seconds), median(&SaveFigures::cpuSeconds), median(&SaveFigures::pageFaults),
            median(&SaveFigures::peakMegabytes)};
}

std::optional<SaveFigures> readSaveFigures(const std::string& path) {
    std::ifstream in(saveFiguresFile(path));
    SaveFigures figures;
    if (!(in >> figures.seconds >> figures.cpuSeconds >> figures.pageFaults >> figures.peakMegabytes))
        return std::nullopt;
    return figures;
}

// Each form's save at each count, for the growth from 10,000 to 100,000 graphics printed at the end.
std::map<std::pair<std::string, int>, SaveFigures>& saveFiguresByRun() {
    static std::map<std::pair<std::string, int>, SaveFigures> figures;
    return figures;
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

void BM_RoundTrip(benchmark::State& state, std::int32_t type, const char* form) {
    const int count = static_cast<int>(state.range(0));
    const GeneratedFolder folder{
        fs::temp_directory_path() /
        ("velonmar-round-trip-" + std::to_string(::getpid()) + "-" + std::to_string(type))};
    fs::create_directories(folder.path);
    const fs::path path = drawingFile(folder.path, type);
    for (auto _ : state) {
        // Each save runs a few times, in a process of its own each, and each figure is the median of the
        // runs: on a shared machine a single save's CPU time varies by half, which hides how it grows.
        std::vector<SaveFigures> runs;
        for (int run = 0; run < kSaveRuns; ++run) {
            const auto saveStart = std::chrono::steady_clock::now();
            if (!runInOwnProcess({"--save", std::to_string(type), path.string(), std::to_string(count)})) {
                state.SkipWithError("the drawing did not save");
                return;
            }
            state.counters["generate_save_s"] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - saveStart).count();
            if (const std::optional<SaveFigures> save = readSaveFigures(path.string()))
                runs.push_back(*save);
        }
        if (!runs.empty()) {
            const SaveFigures save = medianFigures(runs);
            state.counters["save_s"] = save.seconds;
            state.counters["save_cpu_s"] = save.cpuSeconds;
            state.counters["save_faults"] = save.pageFaults;
            state.counters["save_peak_MB"] = save.peakMegabytes;
            saveFiguresByRun()[{form, count}] = save;
        }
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

BENCHMARK_CAPTURE(BM_RoundTrip, XML, kDocumentTypeGraphic, "XML")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundTrip, TypedArchive, kDocumentTypeBinary, "typed archive")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundTrip, Bundle, kDocumentTypeBundle, "bundle")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A save should grow linearly: ten times the graphics at most eleven times the time and memory.
void printSaveGrowth() {
    std::printf("\nSave growth from 10,000 to 100,000 graphics (goal: each at most x11)\n");
    std::printf("  %-14s %8s %8s %8s %8s\n", "form", "time", "cpu", "memory", "faults");
    for (const char* form : {"XML", "typed archive", "bundle"}) {
        const auto small = saveFiguresByRun().find({form, 10000});
        const auto large = saveFiguresByRun().find({form, 100000});
        if (small == saveFiguresByRun().end() || large == saveFiguresByRun().end())
            continue;
        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf("  %-14s %7.1fx %7.1fx %7.1fx %7.1fx\n", form,
                    ratio(large->second.seconds, small->second.seconds),
                    ratio(large->second.cpuSeconds, small->second.cpuSeconds),
                    ratio(large->second.peakMegabytes, small->second.peakMegabytes),
                    ratio(large->second.pageFaults, small->second.pageFaults));
    }
}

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
    printSaveGrowth();
    return 0;
}
