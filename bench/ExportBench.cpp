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

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kGraphicCount = 10000;
constexpr int kLayerCount = 4;
constexpr double kExpandFactor = 2;
const char* const kPeers[] = {"rsvg-convert", "inkscape"};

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

void printSummary() {
    printPeerTable(
        "Exports of 10,000 graphics (medians; ratio = peer / ours: above 1, ours is faster or smaller)",
        false);
    printMissingPeers({std::begin(kPeers), std::end(kPeers)});
}

} // namespace

int main(int argc, char** argv) {
    return runPeerBenchmarkProgram(
        argc, argv,
        {"velonmar-export-bench-", kGraphicCount, kLayerCount, runOurWork, comparisons, printSummary});
}
