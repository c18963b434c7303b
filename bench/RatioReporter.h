#pragma once

#include "platform/DrawingHeap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Keeps each run's time per iteration so that our benchmark and its peer's ("work/ours" and
// "work/<peer>") can be compared when all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median of each benchmark's runs stands for it under its plain name.
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name == "median")
                times[plainName(run)] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "fastest")
                fastest.emplace_back(plainName(run), run.GetAdjustedRealTime());
            if (run.counters.count("cold") != 0)
                cold.insert(plainName(run));
        }
    }

    // Runs every benchmark, on the heap the program itself runs on; false when the command line holds
    // unknown arguments.
    bool runAll(int* argc, char** argv) {
        platform::tuneHeapForDrawings();
        benchmark::Initialize(argc, argv);
        if (benchmark::ReportUnrecognizedArguments(*argc, argv))
            return false;
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        return true;
    }

    // Adds the fastest of a row's repetitions to its aggregates: on a shared machine other work only ever
    // adds time, so the fastest run is the nearest to the work's own.
    static benchmark::internal::Benchmark* withFastest(benchmark::internal::Benchmark* row) {
        return row->ComputeStatistics("fastest", [](const std::vector<double>& values) {
            return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
        });
    }

    void printRatios(const char* peer, std::initializer_list<const char*> works) const {
        printRatios(peer, std::vector<std::string>(works.begin(), works.end()));
    }
    void printRatios(const char* peer, const std::vector<std::string>& works) const {
        std::printf("\nTime ratio, ours / %s (below 1: ours is faster)\n", peer);
        for (const std::string& work : works) {
            const auto ours = times.find(work + "/ours");
            const auto theirs = times.find(work + "/" + peer);
            if (ours != times.end() && theirs != times.end() && theirs->second > 0)
                std::printf("  %-14s %6.2f\n", work.c_str(), ours->second / theirs->second);
        }
    }

    std::map<std::string, double> times;
    // The fastest run of each benchmark that asks for it (withFastest), under its plain name, in the order
    // they ran.
    std::vector<std::pair<std::string, double>> fastest;
    // The benchmarks, under their plain names, that mark themselves "cold": each run starts with the
    // processor's caches swept.
    std::set<std::string> cold;

private:
    // A fixed iteration or repetition count, and the time measured ("real_time"; the wall time is kept
    // whatever the run reports), are part of the reported name but not of the work compared.
    static std::string plainName(const Run& run) {
        benchmark::BenchmarkName name = run.run_name;
        name.iterations.clear();
        name.repetitions.clear();
        name.time_type.clear();
        return name.str();
    }
};
