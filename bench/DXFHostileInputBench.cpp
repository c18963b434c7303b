// Opening DXF files made to exhaust the reader, read into a drawing and converted into layers: 40 blocks
// each inserting the next twice (a 4 KB file asking for 2^40 placements) with one and with three top-level
// inserts, a chain of 10,000 blocks each inserting the next, and one MTEXT of 4 MB of pieces. Each should
// end well under a second, the three inserts costing no more than the one (the budget is the file's), and
// the peak memory (shown as a counter, in MB) stay within a small multiple of the file.

#include "exchange/DXFDrawing.h"

#include <benchmark/benchmark.h>

#include <string>
#include <sys/resource.h>

namespace {

std::string pairsText(std::initializer_list<std::pair<int, std::string>> list) {
    std::string text;
    for (const auto& [code, value] : list)
        text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

std::string insertText(int index, int x) {
    return pairsText(
        {{0, "INSERT"}, {8, "0"}, {2, "b" + std::to_string(index)}, {10, std::to_string(x)}, {20, "0"}});
}

// count blocks, each inserting the next fan times, the last holding a line; tops inserts of the first.
std::string chainText(int count, int fan, int tops) {
    std::string text = "0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < count; ++i) {
        text += pairsText({{0, "BLOCK"}, {8, "0"}, {2, "b" + std::to_string(i)}, {10, "0"}, {20, "0"}});
        for (int k = 0; i + 1 < count && k < fan; ++k)
            text += insertText(i + 1, k);
        if (i + 1 == count)
            text += pairsText({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
        text += pairsText({{0, "ENDBLK"}, {8, "0"}});
    }
    text += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int t = 0; t < tops; ++t)
        text += insertText(0, t);
    return text + "0\nENDSEC\n0\nEOF\n";
}

std::string mtextText(std::size_t bytes) {
    std::string text = "0\nSECTION\n2\nENTITIES\n" +
                       pairsText({{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "2.5"}, {41, "100"}});
    const std::string piece = "3\n" + std::string(250, 'x') + "\n";
    for (std::size_t written = 0; written < bytes; written += 250)
        text += piece;
    return text + "1\nend\n0\nENDSEC\n0\nEOF\n";
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void openDXF(benchmark::State& state, const std::string& text) {
    const platform::PlistData data(text.begin(), text.end());
    for (auto _ : state) {
        platform::Ref<const platform::ErrorInfo> error;
        const platform::Ref<DXFDrawing> drawing =
            DXFDrawing::drawingWithData(data, 0, &error, DXFDrawing::kExportRevision);
        if (!drawing) {
            state.SkipWithError("the file did not read");
            return;
        }
        drawing->crosslinkDXFInformation();
        benchmark::DoNotOptimize(drawing->vldLayers().size());
    }
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1024;
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_DoublingBlocksOneInsert(benchmark::State& state) {
    static const std::string text = chainText(40, 2, 1);
    openDXF(state, text);
}
BENCHMARK(BM_DoublingBlocksOneInsert)->Unit(benchmark::kMillisecond);

void BM_DoublingBlocksThreeInserts(benchmark::State& state) {
    static const std::string text = chainText(40, 2, 3);
    openDXF(state, text);
}
BENCHMARK(BM_DoublingBlocksThreeInserts)->Unit(benchmark::kMillisecond);

void BM_ChainOf10000Blocks(benchmark::State& state) {
    static const std::string text = chainText(10000, 1, 1);
    openDXF(state, text);
}
BENCHMARK(BM_ChainOf10000Blocks)->Unit(benchmark::kMillisecond);

// Last: its peak memory is the run's.
void BM_MTextOf4MB(benchmark::State& state) {
    static const std::string text = mtextText(std::size_t(4) << 20);
    openDXF(state, text);
}
BENCHMARK(BM_MTextOf4MB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
