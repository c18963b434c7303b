// Exports of the generated drawing of 10,000 graphics, each in a process of its own, beside the peer
// programs making the same files from our SVG export of the drawing:
// - open + PDF export (single page, the graphics' area) vs rsvg-convert making PDF;
// - open + PNG export at expand factor 2 vs rsvg-convert at zoom 2.
// Two pictures of it: as generated, which shows its active layer on one letter page (about 800 graphics
// drawn), and "all", every layer shown on pages that hold every graphic (all 10,000 drawn).
// Ours and the peers run in turn in each iteration; the summary gives the times, our CPU time, the peak
// resident memory of each side and the ratios. A peer not installed is skipped with a note.
// Our side opens the pictures as typed archives stored in the "2001 v0" form, and, in the rows marked
// "MobileFriendly", in the "Mobile Friendly" form, the program's default, which shares repeated values
// through a store. Opening the 10,000-graphic drawing takes most of our side's time there, so the export
// alone of the drawing already in memory is timed too ("Export/..."), with no peer to compare.

#include "DrawingFiles.h"
#include "PeerRuns.h"

#include "document/LayerSelectModes.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportWriter.h"
#include "exchange/svg/writer/VLDSVGWriter.h"
#include "foundation/ReverseCompatibleSetting.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kGraphicCount = 10000;
constexpr int kLayerCount = 4;
constexpr double kExpandFactor = 2;
// Cells of the drawing whose graphics have room between them.
constexpr double kApartSpacing = 16;
const char* const kPeers[] = {"rsvg-convert"};

// The picture of every graphic: all layers shown, on pages that hold the generated grid.
constexpr const char* kAllPicture = "all";
// Marks the pictures stored in the "Mobile Friendly" form, in a work and in their files' names.
constexpr std::string_view kMobileFriendly = "mobile-friendly";

fs::path pictureFile(const fs::path& folder, const std::string& picture, const char* extension) {
    return picture.empty() ? folder / (std::string("drawing.") + extension)
                           : folder / (picture + "." + extension);
}

// The typed archive of a picture, stored in the "Mobile Friendly" form or not.
fs::path storedPicture(const fs::path& folder, const std::string& picture, bool mobileFriendly) {
    const std::string name = picture.empty() ? "drawing" : picture;
    return folder / (name + (mobileFriendly ? "-" + std::string(kMobileFriendly) : "") + "." +
                     *extensionForDocumentType(kDocumentTypeBinary));
}

// The typed archive of document in the form given.
void writeStoredPicture(VLDDocument& document, const fs::path& path, std::int32_t form) {
    setReverseCompatible(form);
    platform::PlistData data;
    documentDataWithDictionary(documentDictionaryForDocument(document, true, DocumentSaveSettings()),
                               kDocumentTypeBinary, &data, nullptr);
    setReverseCompatible(kReverseCompatibleDefault);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// The drawing's files as generateFiles writes them, the picture of every graphic beside them, and both
// pictures stored in the "Mobile Friendly" form.
bool generatePictures(const fs::path& folder) {
    if (!generateFiles(folder, kGraphicCount, kLayerCount))
        return false;
    const platform::Ref<VLDDocument> document = generatedDrawing(kGraphicCount, kLayerCount);
    writeStoredPicture(*document, storedPicture(folder, "", true), kReverseCompatibleMobileFriendly);
    showEveryGraphic(*document);
    writeStoredPicture(*document, storedPicture(folder, kAllPicture, false), kReverseCompatibleDefault);
    writeStoredPicture(*document, storedPicture(folder, kAllPicture, true), kReverseCompatibleMobileFriendly);
    platform::PlistData svg;
    if (!svgDataForDocument(*document, &svg))
        return false;
    std::ofstream(pictureFile(folder, kAllPicture, "svg"), std::ios::binary)
        .write(reinterpret_cast<const char*>(svg.data()), static_cast<std::streamsize>(svg.size()));
    return true;
}

// "pdf" or "png", then after colons the picture when not the generated one and kMobileFriendly for the
// picture stored in that form: opens the drawing and exports it; the exit status says whether it worked.
int runOurWork(const std::string& task, const fs::path& folder) {
    std::size_t colon = task.find(':');
    const std::string work = task.substr(0, colon);
    std::string picture;
    bool mobileFriendly = false;
    while (colon != std::string::npos) {
        const std::size_t next = task.find(':', colon + 1);
        const std::string part = task.substr(colon + 1, next == std::string::npos ? next : next - colon - 1);
        mobileFriendly = mobileFriendly || part == kMobileFriendly;
        picture = part == kMobileFriendly ? picture : part;
        colon = next;
    }
    registerShapeGraphicClasses();
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    const platform::Ref<VLDDocument> document =
        openDrawingFully(storedPicture(folder, picture, mobileFriendly), kDocumentTypeBinary);
    if (!document)
        return 1;
    // Which layers show is the window's setting, which a file opened without a window does not bring.
    if (!picture.empty())
        document->setLayerSelect(kLayerSelectShowAll);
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
    std::ofstream out(pictureFile(folder, picture.empty() ? "ours" : "ours-" + picture, work.c_str()),
                      std::ios::binary);
    out.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
    return out ? 0 : 1;
}

std::vector<Comparison> comparisons(const fs::path& folder) {
    std::vector<Comparison> all;
    for (const std::string picture : {"", kAllPicture})
        for (const bool mobileFriendly : {false, true}) {
            const std::string svg = pictureFile(folder, picture, "svg").string();
            const std::string out = (folder / (picture.empty() ? "peer" : "peer-" + picture)).string();
            const std::string suffix = (picture.empty() ? "" : ":" + picture) +
                                       (mobileFriendly ? ":" + std::string(kMobileFriendly) : "");
            const std::string label =
                (picture.empty() ? "" : "-" + picture) + (mobileFriendly ? "/MobileFriendly" : "");
            const std::vector<Comparison> made = {
                {"PDF" + label + "/rsvg-convert",
                 "pdf" + suffix,
                 "rsvg-convert",
                 {"rsvg-convert", "-f", "pdf", "-o", out + ".pdf", svg}},
                {"PNG" + label + "/rsvg-convert",
                 "png" + suffix,
                 "rsvg-convert",
                 {"rsvg-convert", "-f", "png", "-z", "2", "-o", out + ".png", svg}},
            };
            all.insert(all.end(), made.begin(), made.end());
        }
    return all;
}

void printSummary() {
    printPeerTable(
        "Exports of 10,000 graphics, \"-all\" every one drawn (medians; ratio = peer / ours: above 1, "
        "ours is faster or smaller)",
        false);
    printMissingPeers({std::begin(kPeers), std::end(kPeers)});
}

// The export alone, the drawing opened once before: what a user waits for after choosing the file.
// Graphics apart, with room between them, make the PDF writer note each one's box on its own.
void exportOnly(benchmark::State& state, std::int32_t type, bool everyGraphic, bool apart) {
    registerShapeGraphicClasses();
    const platform::Ref<VLDDocument> document =
        generatedDrawing(kGraphicCount, kLayerCount, apart ? kApartSpacing : 12);
    if (everyGraphic)
        showEveryGraphic(*document);
    const platform::Ref<VLDExport> record = VLDExport::make();
    record->setExportContents(VLDExport::kExportJustGraphics);
    record->setExpandFactor(kExpandFactor);
    record->setPDFPagination(VLDDocument::kPdfSinglePage);
    record->setExportFileType(type);
    std::size_t bytes = 0;
    for (auto _ : state) {
        VLDExportData writer(*document, *record);
        const std::optional<platform::PlistData> data = writer.exportDataWithType(type, nullptr);
        if (!data) {
            state.SkipWithError("the export failed");
            return;
        }
        bytes = data->size();
        benchmark::DoNotOptimize(data->data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// After the comparisons: these grow this process, whose peak the processes it starts would report.
void registerExportsOnly() {
    for (const auto& [name, type, everyGraphic, apart] :
         {std::tuple{"Export/PDF", kDocumentTypePDF, false, false},
          std::tuple{"Export/PNG", kDocumentTypePNG, false, false},
          std::tuple{"Export/PDF-all", kDocumentTypePDF, true, false},
          std::tuple{"Export/PNG-all", kDocumentTypePNG, true, false},
          std::tuple{"Export/PDF-all-apart", kDocumentTypePDF, true, true},
          std::tuple{"Export/EPS-all", kDocumentTypeEPS, true, false},
          std::tuple{"Export/EPS-all-apart", kDocumentTypeEPS, true, true}})
        benchmark::RegisterBenchmark(name, exportOnly, type, everyGraphic, apart)
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    return runPeerBenchmarkProgram(argc, argv,
                                   {"velonmar-export-bench-", kGraphicCount, kLayerCount, runOurWork,
                                    comparisons, printSummary, generatePictures, registerExportsOnly});
}
