// Exports of the generated drawing of 10,000 graphics, each in a process of its own, beside the peer
// programs making the same files from our SVG export of the drawing:
// - open + PDF export (single page, the graphics' area) vs rsvg-convert and Inkscape making PDF;
// - open + PNG export at expand factor 2 vs rsvg-convert at zoom 2 and Inkscape at 144 dpi.
// Ours and the peers run in turn in each iteration; the summary gives the times, our CPU time, the peak
// resident memory of each side and the ratios. A peer not installed is skipped with a note.

#include "DrawingFiles.h"
#include "PeerRuns.h"

#include "exchange/VLDSVGWriter.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportWriter.h"

#include "platform/DrawingHeap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kGraphicCount = 10000;
constexpr int kLayerCount = 4;
constexpr double kExpandFactor = 2;
const char* const kPeers[] = {"rsvg-convert", "inkscape"};

std::string selfPath;

const fs::path& benchFolder() {
    static const GeneratedFolder folder{generatedFolder("velonmar-export-bench-", selfPath)};
    return folder.path;
}

// "pdf" or "png": opens the drawing and exports it; the exit status says whether it worked.
int runOurWork(const std::string& work, const fs::path& folder) {
    registerShapeGraphicClasses();
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    const platform::Ref<VLDDocument> document =
        openDrawingFully(drawingFile(folder, kDocumentTypeBinary), kDocumentTypeBinary);
    if (!document)
        return 1;
    const platform::Ref<VLDExport> record = VLDExport::make();
    record->setExportContents(VLDExport::kExportJustGraphics);
    record->setExpandFactor(kExpandFactor);
    record->setPDFPagination(VLDDocument::kPdfSinglePage);
    const std::int32_t type = work == "pdf" ? kDocumentTypePDF : kDocumentTypePNG;
    record->setExportFileType(type);
    VLDExportData writer(*document, *record);
    const std::optional<platform::PlistData> data = writer.exportDataWithType(type, nullptr);
    if (!data)
        return 1;
    std::ofstream out(folder / ("ours." + work), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
    return out ? 0 : 1;
}

struct Comparison {
    std::string name;
    std::string ourWork;
    const char* peer;
    std::vector<std::string> peerArguments;
};

std::vector<Comparison> comparisons(const fs::path& folder) {
    const std::string svg = (folder / "drawing.svg").string();
    const std::string out = (folder / "peer").string();
    return {
        {"PDF/rsvg-convert", "pdf", "rsvg-convert", {"rsvg-convert", "-f", "pdf", "-o", out + ".pdf", svg}},
        {"PNG/rsvg-convert",
         "png",
         "rsvg-convert",
         {"rsvg-convert", "-f", "png", "-z", "2", "-o", out + ".png", svg}},
        {"PDF/inkscape",
         "pdf",
         "inkscape",
         {"inkscape", svg, "--export-type=pdf", "--export-filename=" + out + ".pdf"}},
        {"PNG/inkscape",
         "png",
         "inkscape",
         {"inkscape", svg, "--export-type=png", "--export-dpi=144", "--export-filename=" + out + ".png"}},
    };
}

// Each comparison's medians, for the summary after all have run.
std::map<std::string, PeerSummary>& summaries() {
    static std::map<std::string, PeerSummary> all;
    return all;
}

void compare(benchmark::State& state, const Comparison& comparison) {
    const PeerSummary summary =
        runComparison(state, {selfPath, "--our-work", comparison.ourWork, benchFolder().string()},
                      comparison.peer, comparison.peerArguments);
    summaries()[comparison.name] = summary;
}

void printSummary() {
    std::printf(
        "\nExports of 10,000 graphics (medians; ratio = peer / ours: above 1, ours is faster or smaller)\n");
    std::printf("  %-18s %9s %9s %7s %9s %9s %9s %7s\n", "work", "ours_s", "peer_s", "speed", "ours_cpu",
                "ours_MB", "peer_MB", "memory");
    for (const auto& [name, s] : summaries()) {
        if (s.peerRan)
            std::printf("  %-18s %9.3f %9.3f %7.2f %9.3f %9.1f %9.1f %7.2f\n", name.c_str(), s.ours, s.peer,
                        s.peer / s.ours, s.oursCpu, s.oursMB, s.peerMB, s.peerMB / s.oursMB);
        else
            std::printf("  %-18s %9.3f %9s %7s %9.3f %9.1f %9s %7s\n", name.c_str(), s.ours, "-", "-",
                        s.oursCpu, s.oursMB, "-", "-");
    }
    for (const char* peer : kPeers)
        if (!installed(peer))
            std::printf("  note: %s is not installed; its comparisons ran ours alone\n", peer);
}

} // namespace

int main(int argc, char** argv) {
    platform::tuneHeapForDrawings(argv);
    if (argc == 4 && std::string(argv[1]) == "--our-work")
        return runOurWork(argv[2], argv[3]);
    if (argc == 3 && std::string(argv[1]) == "--generate") {
        registerShapeGraphicClasses();
        return generateFiles(argv[2], kGraphicCount, kLayerCount) ? 0 : 1;
    }
    selfPath = fs::read_symlink("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const Comparison& comparison : comparisons(benchFolder()))
        benchmark::RegisterBenchmark(comparison.name.c_str(),
                                     [comparison](benchmark::State& state) { compare(state, comparison); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
