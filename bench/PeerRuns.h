#pragma once

// Running our work and the peer programs each in a process of its own, with time, CPU time and peak
// resident memory of each run.

#include "DrawingFiles.h"

#include "exchange/svg/writer/VLDSVGWriter.h"

#include "platform/ExternalProgram.h"

// The work program (VELONMAR_BENCH_WORK_PROGRAM, see ourWorkProgram) is built without the benchmark
// library, whose header alone would bring it in.
#ifndef VELONMAR_BENCH_WORK_PROGRAM
#include <benchmark/benchmark.h>
#endif

#include "platform/DrawingHeap.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

// What one run of a program cost.
struct RunCost {
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
};

// Runs the program with the arguments (no shell) and waits; none when it could not start or failed.
inline std::optional<RunCost> runProgram(const std::vector<std::string>& arguments) {
    // Far beyond any run here: a program that hangs fails the run instead of the whole benchmark.
    constexpr std::chrono::minutes kLongestRun{10};
    const auto start = std::chrono::steady_clock::now();
    platform::ProgramUsage usage;
    if (!platform::runExternalProgram(arguments, kLongestRun, nullptr, &usage))
        return std::nullopt;
    RunCost cost;
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.cpuSeconds = usage.cpuSeconds;
    cost.peakMegabytes = usage.peakMegabytes;
    return cost;
}

inline bool installed(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The median of one field over runs; 0 for none.
inline double medianCost(std::vector<RunCost> runs, double RunCost::*field) {
    std::sort(runs.begin(), runs.end(),
              [&](const RunCost& a, const RunCost& b) { return a.*field < b.*field; });
    return runs.empty() ? 0.0 : runs[runs.size() / 2].*field;
}

// The medians of one comparison: our runs and, where the peer is installed, the peer's.
struct PeerSummary {
    double ours = 0, peer = 0, oursCpu = 0, oursMB = 0, peerMB = 0;
    bool peerRan = false;
};

#ifndef VELONMAR_BENCH_WORK_PROGRAM
// Runs ours and the peer in turn in each iteration, timing the benchmark by our runs; counters carry our
// CPU time and memory, and the peer's time and memory and our time over the peer's where it ran. Skips with
// an error when ours fails.
inline PeerSummary runComparison(benchmark::State& state, const std::vector<std::string>& ourArguments,
                                 const char* peer, const std::vector<std::string>& peerArguments) {
    const bool peerPresent = peer != nullptr && installed(peer);
    std::vector<RunCost> ours, peers;
    PeerSummary summary;
    for (auto _ : state) {
        const std::optional<RunCost> our = runProgram(ourArguments);
        if (!our) {
            state.SkipWithError("our run failed");
            return summary;
        }
        ours.push_back(*our);
        state.SetIterationTime(our->seconds);
        if (peerPresent)
            if (const std::optional<RunCost> theirs = runProgram(peerArguments))
                peers.push_back(*theirs);
    }
    summary.ours = medianCost(ours, &RunCost::seconds);
    summary.oursCpu = medianCost(ours, &RunCost::cpuSeconds);
    summary.oursMB = medianCost(ours, &RunCost::peakMegabytes);
    state.counters["cpu_s"] = summary.oursCpu;
    state.counters["peak_MB"] = summary.oursMB;
    if (!peers.empty()) {
        summary.peerRan = true;
        summary.peer = medianCost(peers, &RunCost::seconds);
        summary.peerMB = medianCost(peers, &RunCost::peakMegabytes);
        state.counters["peer_s"] = summary.peer;
        state.counters["ratio"] = summary.peer > 0 ? summary.ours / summary.peer : 0;
        state.counters["peer_MB"] = summary.peerMB;
    }
    return summary;
}
#endif

// Writes the generated drawing's files and our SVG export of it ("drawing.svg") into folder, made when
// missing; false when any of them could not be written.
inline bool writeGeneratedFiles(VLDDocument& document, const std::filesystem::path& folder) {
    platform::PlistData svg;
    if (!writeDrawingFiles(document, folder) || !svgDataForDocument(document, &svg))
        return false;
    std::ofstream out(folder / "drawing.svg", std::ios::binary);
    out.write(reinterpret_cast<const char*>(svg.data()), static_cast<std::streamsize>(svg.size()));
    return static_cast<bool>(out);
}

inline bool generateFiles(const std::filesystem::path& folder, int graphics, int layers) {
    return writeGeneratedFiles(*generatedDrawing(graphics, layers), folder);
}

// A new temporary folder of the prefix, filled by program run with "--generate <folder>". The files are
// made by a process of its own: a process's peak memory is handed on to the programs it starts, so the one
// that starts ours and the peers' must stay small.
inline std::filesystem::path generatedFolder(const std::string& prefix, const std::string& program) {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    if (!runProgram({program, "--generate", made.string()}))
        std::fprintf(stderr, "the drawing could not be generated\n");
    return made;
}

// One row of a program that compares whole runs: our work ("--our-work <work> <folder>" of the program
// itself) beside the peer program with its arguments; no peer for a row of ours alone.
struct Comparison {
    std::string name;
    std::string ourWork;
    const char* peer = nullptr;
    std::vector<std::string> peerArguments;
};

// Each comparison's medians by name, for the summary after all have run.
inline std::map<std::string, PeerSummary>& peerSummaries() {
    static std::map<std::string, PeerSummary> all;
    return all;
}

// The summary table of every comparison. A ratio below 1 means ours is faster or smaller when
// oursOverPeer, above 1 otherwise (the peer's figure over ours).
inline void printPeerTable(const char* title, bool oursOverPeer) {
    std::printf("\n%s\n", title);
    int width = 22;
    for (const auto& [name, s] : peerSummaries())
        width = std::max(width, static_cast<int>(name.size()));
    std::printf("  %-*s %9s %9s %7s %9s %9s %9s %7s\n", width, "work", "ours_s", "peer_s",
                oursOverPeer ? "ratio" : "speed", "ours_cpu", "ours_MB", "peer_MB", "mem");
    const auto ratio = [oursOverPeer](double ours, double peer) {
        return oursOverPeer ? ours / peer : peer / ours;
    };
    for (const auto& [name, s] : peerSummaries()) {
        if (s.peerRan)
            std::printf("  %-*s %9.3f %9.3f %7.2f %9.3f %9.1f %9.1f %7.2f\n", width, name.c_str(), s.ours,
                        s.peer, ratio(s.ours, s.peer), s.oursCpu, s.oursMB, s.peerMB,
                        ratio(s.oursMB, s.peerMB));
        else
            std::printf("  %-*s %9.3f %9s %7s %9.3f %9.1f %9s %7s\n", width, name.c_str(), s.ours, "-", "-",
                        s.oursCpu, s.oursMB, "-", "-");
    }
}

// Notes each peer that is not installed.
inline void printMissingPeers(const std::vector<const char*>& peers) {
    for (const char* peer : peers)
        if (!installed(peer))
            std::printf("  note: %s is not installed; its comparisons ran ours alone\n", peer);
}

// The program that does our side of the comparisons: beside a program whose source is also built as
// "<program>-work" (bench/CMakeLists.txt), that one, which leaves the benchmark library out of each of our
// starts as rsvg-convert has none in its; this program itself elsewhere.
inline std::string ourWorkProgram(const std::string& self) {
    const std::string work = self + "-work";
    return ::access(work.c_str(), X_OK) == 0 ? work : self;
}

// Our side of a comparison: the work program doing the work, under the general allocator named by
// VELONMAR_BENCH_ALLOCATOR (the path of its shared library, loaded ahead of the C library's) when set, for
// trying one against the C library's own.
inline std::vector<std::string> ourRunArguments(const std::string& worker, const std::string& work,
                                                const std::string& folder) {
    std::vector<std::string> arguments{worker, "--our-work", work, folder};
    if (const char* allocator = std::getenv("VELONMAR_BENCH_ALLOCATOR"); allocator && *allocator)
        arguments.insert(arguments.begin(), {"env", std::string("LD_PRELOAD=") + allocator});
    return arguments;
}

// Says which allocator our side ran with when it was not the C library's.
inline void printOurAllocator() {
    if (const char* allocator = std::getenv("VELONMAR_BENCH_ALLOCATOR"); allocator && *allocator)
        std::printf("  note: our side ran with the allocator %s\n", allocator);
}

// What a whole-run comparison program says of itself.
struct PeerBenchmarkProgram {
    // Of the temporary folder the drawing is generated into.
    const char* folderPrefix;
    int graphics;
    int layers;
    // Our side of one comparison, in a process of its own; its exit status says whether it worked.
    std::function<int(const std::string& work, const std::filesystem::path& folder)> ourWork;
    std::function<std::vector<Comparison>(const std::filesystem::path& folder)> comparisons;
    // Printed once all comparisons have run.
    std::function<void()> summary;
    // Writes the files the comparisons use; unset, the generated drawing's files alone.
    std::function<bool(const std::filesystem::path& folder)> generate = nullptr;
    // Registers benchmarks that run in this process, after every comparison: a process's peak memory is
    // handed on to the programs it starts, so work that grows this process must come last.
    std::function<void()> registerInProcess = nullptr;
};

// The whole main of such a program: as "--generate <folder>" it writes the drawing's files, as
// "--our-work <work> <folder>" it does our side of one comparison, and otherwise it generates the drawing
// once and runs every comparison three times, ours and the peer in turn.
inline int runPeerBenchmarkProgram(int argc, char** argv, const PeerBenchmarkProgram& program) {
    namespace fs = std::filesystem;
    const bool ourWork = argc == 4 && std::string(argv[1]) == "--our-work";
    // Our side prepares its heaps as the program does, whatever the size of its file.
    platform::tuneHeapForDrawings();
    if (ourWork)
        return program.ourWork(argv[2], argv[3]);
    if (argc == 3 && std::string(argv[1]) == "--generate") {
        registerShapeGraphicClasses();
        const bool written = program.generate ? program.generate(argv[2])
                                              : generateFiles(argv[2], program.graphics, program.layers);
        return written ? 0 : 1;
    }
#ifdef VELONMAR_BENCH_WORK_PROGRAM
    std::fprintf(stderr,
                 "%s: does our side of one comparison (--our-work WORK FOLDER) or writes the files "
                 "(--generate FOLDER); the benchmark program runs them\n",
                 argc > 0 ? argv[0] : "work program");
    return 2;
#else
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string worker = ourWorkProgram(self);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const GeneratedFolder folder{generatedFolder(program.folderPrefix, self)};
    for (const Comparison& comparison : program.comparisons(folder.path))
        benchmark::RegisterBenchmark(
            comparison.name.c_str(),
            [comparison, worker, at = folder.path.string()](benchmark::State& state) {
                peerSummaries()[comparison.name] =
                    runComparison(state, ourRunArguments(worker, comparison.ourWork, at), comparison.peer,
                                  comparison.peerArguments);
            })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    if (program.registerInProcess)
        program.registerInProcess();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program.summary();
    printOurAllocator();
    return 0;
#endif
}
