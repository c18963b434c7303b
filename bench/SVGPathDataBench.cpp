// Reading and writing SVG path data, side by side with lib2geom's path parser and writer on the same
// text when lib2geom is available. After the runs, the throughput of each in MB/s is printed.
//
// Two texts: "stored" is what our writer produces for a drawing (absolute M, L, C and z at 12 digits);
// "mixed" is path data as other programs write it (relative commands, H and V, S, Q, T and arcs).

#include "geometry/VLDSVGPathData.h"
#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/pathvector.h>
#include <2geom/svg-path-parser.h>
#include <2geom/svg-path-writer.h>
#endif

#include <cstdio>
#include <map>
#include <random>
#include <string>

using platform::BezierPath;
using platform::Point;

namespace {

// Sizes both texts: the stored one comes from 20,001 path calls, the mixed one from 20,000 / 10 =
// 2,000 copies of an 11-command line, 22,000 commands.
constexpr int kElements = 20000;
constexpr int kPrecision = 12;

// The seed is fixed, so runs of one build draw the same path and their rates can be compared.
platform::Ref<BezierPath> drawingPath() {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-2000, 2000);
    std::uniform_int_distribution<int> kind(0, 19);
    auto point = [&] { return Point{coordinate(random), coordinate(random)}; };
    auto path = BezierPath::path();
    path->moveTo(point());
    for (int i = 1; i < kElements; ++i) {
        const int k = kind(random);
        // Out of 20 equally likely values, 0 to 8 give a line and 9 to 17 a curve (45% each), 18 a
        // close and 19 a move (5% each).
        if (k < 9)
            path->lineTo(point());
        else if (k < 18)
            path->curveTo(point(), point(), point());
        else if (k == 18)
            path->closePath();
        else
            path->moveTo(point());
    }
    // The loop may end on a move or a close; this line makes the path end in a drawn segment
    // whatever came last.
    path->lineTo(point());
    return path;
}

// Built on the first call and kept until exit, so the references handed out stay valid and
// repeated calls of a benchmark don't generate the drawing again.
const std::string& storedText() {
    static const std::string text = svgPathWithPrecision(*drawingPath(), kPrecision);
    return text;
}

const std::string& mixedText() {
    static const std::string text = [] {
        std::string t;
        // Each copy starts with an absolute M, so the relative commands don't drift from copy to
        // copy. "30.125-4.5" has no separator: the minus sign alone starts the second number.
        for (int i = 0; i < kElements / 10; ++i)
            t += "M10.5,20.25 l30.125-4.5 h12.75 v-8.5 c1.5,2.25 3.75,-4.5 6,0 s4.5,6.75 9,2.25 "
                 "q3.5,7 7,0 t7,0 a6.5,4.25 30 0 1 12.5,6.75 L-3.5e1,4.125E1 z\n";
        return t;
    }();
    return text;
}

void oursParse(benchmark::State& state, const std::string& text) {
    auto path = BezierPath::path();
    for (auto _ : state) {
        // The parser appends, so without this the path would grow with every pass. The clearing is
        // timed along with the parse.
        path->removeAllPoints();
        std::uint64_t kinds = 0;
        benchmark::DoNotOptimize(appendSVGPathData(text, *path, kinds, nullptr, 1));
        benchmark::DoNotOptimize(path->elementCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void oursWrite(benchmark::State& state) {
    auto path = BezierPath::path();
    std::uint64_t kinds = 0;
    // Parsed before the timed loop, so only writing is measured, and from the same text that
    // geomWrite starts from.
    appendSVGPathData(storedText(), *path, kinds, nullptr, 1);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = svgPathWithPrecision(*path, kPrecision);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Counts the bytes written, not those read, so each writer is rated by the length of its own
    // output.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The part of the name before the slash must match a string in main's work list, and the part
// after it the suffix looked up there; otherwise the summary loses the figure.
BENCHMARK_CAPTURE(oursParse, stored, storedText())->Name("parse stored/ours");
BENCHMARK_CAPTURE(oursParse, mixed, mixedText())->Name("parse mixed/ours");
BENCHMARK(oursWrite)->Name("write stored/ours");

#ifdef VELONMAR_HAVE_LIB2GEOM

void geomParse(benchmark::State& state, const std::string& text) {
    // A new path vector is built and destroyed in every pass, and both are timed, whereas
    // oursParse refills one path.
    for (auto _ : state) {
        Geom::PathVector paths = Geom::parse_svg_path(text.c_str());
        benchmark::DoNotOptimize(paths.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void geomWrite(benchmark::State& state) {
    const Geom::PathVector paths = Geom::parse_svg_path(storedText().c_str());
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Plain absolute commands at 12 digits, as our writer produces.
        const std::string text = Geom::write_svg_path(paths, kPrecision, false, false);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK_CAPTURE(geomParse, stored, storedText())->Name("parse stored/lib2geom");
BENCHMARK_CAPTURE(geomParse, mixed, mixedText())->Name("parse mixed/lib2geom");
BENCHMARK(geomWrite)->Name("write stored/lib2geom");

#endif

// Keeps each run's bytes per second so that the pairs can be compared at the end.
class ThroughputReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // This reporter takes the place of the default one, so the base call is what still prints
        // the usual table.
        ConsoleReporter::ReportRuns(runs);
        // Repetitions of a benchmark share a name, so the last one's rate stays. Aggregates carry
        // a suffix such as "_mean" and land under keys main doesn't look up.
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (rate != run.counters.end())
                megabytesPerSecond[run.benchmark_name()] = rate->second.value / 1e6;
        }
    }
    std::map<std::string, double> megabytesPerSecond;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is an error and
    // nothing runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ThroughputReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nThroughput in MB/s (stored text %zu bytes, mixed text %zu bytes)\n", storedText().size(),
                mixedText().size());
    std::printf("  %-14s %10s %10s\n", "work", "ours", "lib2geom");
    for (const char* work : {"parse stored", "parse mixed", "write stored"}) {
        const auto ours = reporter.megabytesPerSecond.find(std::string(work) + "/ours");
        const auto theirs = reporter.megabytesPerSecond.find(std::string(work) + "/lib2geom");
        // A filter on the command line can leave out our run; the row is then dropped, even if
        // lib2geom's run has a figure.
        if (ours == reporter.megabytesPerSecond.end())
            continue;
        // lib2geom's figure is missing when it was filtered out or not built in; a dash of the
        // same width keeps the columns aligned.
        if (theirs != reporter.megabytesPerSecond.end())
            std::printf("  %-14s %10.1f %10.1f\n", work, ours->second, theirs->second);
        else
            std::printf("  %-14s %10.1f %10s\n", work, ours->second, "-");
    }
#ifndef VELONMAR_HAVE_LIB2GEOM
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
