// Writing DXF: 100,000 and 1,000,000 line pairs of an entities section (codes, handles, layer names,
// coordinates, colours) made from their values, measured, and written into one buffer sized from the
// lengths the pairs tell in advance; where dxflib is installed, it writes the same
// codes and values in the same run. Both write their bytes to /dev/null. The growth from 100,000 to
// 1,000,000 pairs should be about tenfold.
//
// Handles for an export: 10,000 and 100,000 handles allocated below a template of 2,000 handles, against
// inserting the same handles into a std::set; each new handle lies below all handles allocated before it.

#include "RatioReporter.h"

#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFLinePairList.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"

#ifdef VELONMAR_HAVE_DXFLIB
#include <dl_writer_ascii.h>
#endif

#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// One group of eight pairs: a LINE with its handle, layer, two points and colour.
constexpr int kPairsPerLine = 8;
// Both handle benchmarks start from this many, so their starting sets are the same size.
constexpr std::size_t kTemplateHandles = 2000;

// Plain values shared by both writers, so that turning them into DXF text falls inside the timing
// of each.
struct LineValues {
    std::string handle;
    double x1, y1, x2, y2;
    int color;
};

// The cache only grows, and may hold more lines than asked for after a larger request, so callers
// must count their own lines and not use size(). 100,000 pairs need 12,500 lines. A count that is
// not a multiple of eight is rounded down.
const std::vector<LineValues>& lineValues(std::int64_t pairs) {
    static std::vector<LineValues> values;
    const std::size_t lines = static_cast<std::size_t>(pairs / kPairsPerLine);
    if (values.size() < lines) {
        values.clear();
        for (std::size_t i = 0; i < lines; ++i) {
            const double t = static_cast<double>(i);
            // For i = 4 this gives handle 0x1004 and the points (1, 6.125) and (14.75, -0.004), so
            // whole, fractional and negative numbers all get written. The colour runs from 1 to
            // 255 and then starts again: i = 254 gives 255, i = 255 gives 1.
            values.push_back({DXFIntegerLinePair::hexString(0x1000 + i), t * 0.25, t * 1.5 + 0.125, t + 10.75,
                              -t * 0.001, static_cast<int>(i % 255) + 1});
        }
    }
    return values;
}

// The length is passed separately because the caller hands over the bytes actually written, not
// the size of the buffer. The file is opened and closed on each call, as the dxflib side also does
// on each pass.
void writeToNull(const DXFBytes& bytes, std::size_t length) {
    FILE* null = std::fopen("/dev/null", "wb");
    std::fwrite(bytes.data(), 1, length, null);
    std::fclose(null);
}

void ours(benchmark::State& state, std::int64_t count) {
    const std::vector<LineValues>& values = lineValues(count);
    const std::size_t lines = static_cast<std::size_t>(count / kPairsPerLine);
    for (auto _ : state) {
        DXFLinePairList pairs;
        // Room for all the pairs is taken at once, so regrowing the list does not weigh on the
        // timing.
        pairs.reserve(lines * kPairsPerLine);
        for (std::size_t i = 0; i < lines; ++i) {
            const LineValues& line = values[i];
            pairs.push_back(platform::make<DXFFileSeparatorLinePair>(0, "LINE"));
            pairs.push_back(platform::make<DXFHandleLinePair>(5, line.handle, nullptr));
            pairs.push_back(platform::make<DXFStringLinePair>(8, "Walls"));
            pairs.push_back(platform::make<DXFFloatLinePair>(10, line.x1));
            pairs.push_back(platform::make<DXFFloatLinePair>(20, line.y1));
            pairs.push_back(platform::make<DXFFloatLinePair>(11, line.x2));
            pairs.push_back(platform::make<DXFFloatLinePair>(21, line.y2));
            pairs.push_back(platform::make<DXFIntegerLinePair>(62, line.color));
        }
        // The lengths are summed before anything is written, and the buffer gets its full size
        // from them. The sum must therefore cover everything exportLinePairs writes; offset then
        // tells where the output ended.
        std::uint64_t length = 0;
        addLinePairLengths(pairs, &length);
        DXFBytes buffer(length);
        std::size_t offset = 0;
        exportLinePairs(pairs, buffer, &offset);
        writeToNull(buffer, offset);
        benchmark::DoNotOptimize(buffer.data());
    }
}

#ifdef VELONMAR_HAVE_DXFLIB
// Must write the same eight codes, values and order as ours, or the ratio no longer compares equal
// work. Each pair goes straight to the writer, with no list built first.
void dxflib(benchmark::State& state, std::int64_t count) {
    const std::vector<LineValues>& values = lineValues(count);
    const std::size_t lines = static_cast<std::size_t>(count / kPairsPerLine);
    for (auto _ : state) {
        DL_WriterA writer("/dev/null", DL_Codes::AC1015);
        for (std::size_t i = 0; i < lines; ++i) {
            const LineValues& line = values[i];
            writer.dxfString(0, "LINE");
            writer.dxfString(5, line.handle);
            writer.dxfString(8, "Walls");
            writer.dxfReal(10, line.x1);
            writer.dxfReal(20, line.y1);
            writer.dxfReal(11, line.x2);
            writer.dxfReal(21, line.y2);
            writer.dxfInt(62, line.color);
        }
        // Closing inside the loop counts the writing of what is still buffered.
        writer.close();
    }
}
#endif

// Template handles 0x20 upward with a gap every 16, as templates number their records.
void startWithTemplate(DXFHandleRegistry& registry) {
    registry.startHandleRegistry();
    // The i / 16 term leaves out one number after every sixteen: i = 15 registers 0x2F and i = 16
    // registers 0x31, skipping 0x30. The last, i = 1999, is 0x86B.
    for (std::size_t i = 0; i < kTemplateHandles; ++i)
        registry.registerHandle(0x20 + i + i / 16);
}

// Each pass needs a new registry, since handles allocated in an earlier pass would otherwise still
// be taken. Registering the template is timed here and in allocateSet alike.
void allocateOurs(benchmark::State& state, std::int64_t count) {
    for (auto _ : state) {
        DXFHandleRegistry registry;
        startWithTemplate(registry);
        for (std::int64_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(registry.allocateHandle());
    }
}

// Repeats the template formula of startWithTemplate, so a change to one has to be made in the
// other.
void allocateSet(benchmark::State& state, std::int64_t count) {
    for (auto _ : state) {
        std::set<std::uint64_t> handles;
        for (std::size_t i = 0; i < kTemplateHandles; ++i)
            handles.insert(0x20 + i + i / 16);
        // Counts down from the registry's first handle, so each insertion lands below those made
        // earlier in this loop; 10,000 handles end at the first one minus 9,999.
        for (std::int64_t i = 0; i < count; ++i)
            handles.insert(DXFHandleRegistry::kFirstAllocatedHandle - static_cast<std::uint64_t>(i));
        benchmark::DoNotOptimize(handles.size());
    }
}

// The part before the slash names the work and the part after it the contender; main passes both
// to printRatios and spells out the full names for the growth lines.
void registerAll() {
    for (const std::int64_t pairs : {100000, 1000000}) {
        const std::string work = "pairs" + std::to_string(pairs);
        benchmark::RegisterBenchmark((work + "/ours").c_str(), ours, pairs)->Unit(benchmark::kMillisecond);
#ifdef VELONMAR_HAVE_DXFLIB
        benchmark::RegisterBenchmark((work + "/dxflib").c_str(), dxflib, pairs)
            ->Unit(benchmark::kMillisecond);
#endif
    }
    for (const std::int64_t count : {10000, 100000}) {
        const std::string work = "handles" + std::to_string(count);
        benchmark::RegisterBenchmark((work + "/ours").c_str(), allocateOurs, count)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((work + "/set").c_str(), allocateSet, count)
            ->Unit(benchmark::kMillisecond);
    }
}

// Prints nothing when either row did not run, for example under a filter, or when the smaller time
// is zero.
void printGrowth(const RatioReporter& reporter, const char* title, const std::string& small,
                 const std::string& large) {
    const auto a = reporter.times.find(small);
    const auto b = reporter.times.find(large);
    if (a != reporter.times.end() && b != reporter.times.end() && a->second > 0)
        std::printf("  %-28s ×%.1f\n", title, b->second / a->second);
}

} // namespace

int main(int argc, char** argv) {
    // Registration has to come before runAll, which runs what is registered by then.
    registerAll();
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
#ifdef VELONMAR_HAVE_DXFLIB
    reporter.printRatios("dxflib", {"pairs100000", "pairs1000000"});
#else
    std::printf("\ndxflib is not installed: no comparison.\n");
#endif
    // Needs no condition, since std::set is there in every build, unlike dxflib.
    reporter.printRatios("set", {"handles10000", "handles100000"});
    std::printf("\nGrowth (goal: about ×10)\n");
    printGrowth(reporter, "pairs 100,000 → 1,000,000", "pairs100000/ours", "pairs1000000/ours");
    printGrowth(reporter, "handles 10,000 → 100,000", "handles10000/ours", "handles100000/ours");
    return 0;
}
