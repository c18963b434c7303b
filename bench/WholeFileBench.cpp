// Whole files, each in a process of its own, beside the peer programs on the same picture: the generated
// drawing of 10,000 graphics with every layer shown, and the same picture exported by us as SVG for the
// peers, so that both sides draw all 10,000.
// - open + save in each of our formats, timed alone (no peer program is run for it), stored in the
//   "2001 v0" form and in the "Mobile Friendly" form, the program's default, which shares repeated values
//   through a store (rows ending in "/MobileFriendly");
// - open + PNG export at 150 dpi vs rsvg-convert, and open + PDF vs rsvg-convert: ours opening the typed
//   archive against the peer reading the SVG export (rows "OpenTypedArchive+..."), and both reading the
//   same SVG file (rows "OpenSVG+...");
// - the open alone of each of our formats, whose peak per graphic is what a drawing holds while open, as a
//   whole and beyond the peak of the process started with no work ("StartUp").
// Ours and the peer run in turn in each iteration; each row gives our time, the peer's and their ratio, our
// CPU time and the peak resident memory of each side (a process's whole peak, start-up included). A peer
// not installed is skipped with a note.

#include "DrawingFiles.h"
#include "PeerRuns.h"

#include "document/LayerSelectModes.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportWriter.h"
#include "exchange/svg/writer/VLDSVGWriter.h"
#include "foundation/ReverseCompatibleSetting.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kGraphicCount = 10000;
constexpr int kLayerCount = 4;
// 150 dpi over a canvas of 72 units to the inch.
constexpr double kPngScale = 150.0 / 72.0;
// The files stored in the "Mobile Friendly" form lie in this folder of the generated one, and the works
// that use them end in this suffix.
constexpr std::string_view kMobileFriendly = "mobile-friendly";

// --- our side, in a process of its own ---------------------------------------------------------------

bool writeBytes(const fs::path& path, const std::optional<platform::PlistData>& bytes) {
    if (!bytes)
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    return static_cast<bool>(out);
}

// "save:<type>", "png" or "pdf" over the drawing in folder (the exports open its typed archive, or its SVG
// export for "svg-png" and "svg-pdf"); the process's exit status says whether it worked.
int runOurWork(std::string work, fs::path folder) {
    registerShapeGraphicClasses();
    if (const std::string suffix = ":" + std::string(kMobileFriendly); work.ends_with(suffix)) {
        work.resize(work.size() - suffix.size());
        folder /= kMobileFriendly;
        setReverseCompatible(kReverseCompatibleMobileFriendly);
    }
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    // The process alone, for the memory it holds before any drawing.
    if (work == "none")
        return 0;
    if (work.rfind("open:", 0) == 0) {
        const std::int32_t type = std::stoi(work.substr(5));
        return openDrawingFully(drawingFile(folder, type), type) ? 0 : 1;
    }
    if (work.rfind("save:", 0) == 0) {
        const std::int32_t type = std::stoi(work.substr(5));
        const platform::Ref<VLDDocument> document = openDrawingFully(drawingFile(folder, type), type);
        const fs::path saved = folder / ("saved-by-us." + *extensionForDocumentType(type));
        return document && document->saveToURL(saved.string(), *typeNameForDocumentType(type), nullptr) ? 0
                                                                                                        : 1;
    }
    const bool fromSVG = work.starts_with("svg-");
    if (fromSVG)
        work = work.substr(4);
    const platform::Ref<VLDDocument> document =
        fromSVG ? openDrawingFully(folder / "drawing.svg", kDocumentTypeSVG)
                : openDrawingFully(drawingFile(folder, kDocumentTypeBinary), kDocumentTypeBinary);
    if (!document)
        return 1;
    // Which layers show is the window's setting, which a file opened without a window does not bring.
    document->setLayerSelect(kLayerSelectShowAll);
    const std::vector<platform::Ref<VLDGraphic>> graphics = document->printGraphicsForVisibleLayers();
    const platform::Rect area = document->graphicBounds().drawingBoundsForGraphics(graphics);
    if (work == "png") {
        // The PNG export of the graphics, as File ▸ Export writes it.
        const platform::Ref<VLDExport> record = VLDExport::make();
        record->setExportContents(VLDExport::kExportJustGraphics);
        record->setExpandFactor(kPngScale);
        record->setExportFileType(kDocumentTypePNG);
        VLDExportData writer(*document, *record);
        return writeBytes(folder / "ours.png", writer.exportDataWithType(kDocumentTypePNG, nullptr)) ? 0 : 1;
    }
    if (work == "pdf")
        return writeBytes(folder / "ours.pdf", document->PDFRepresentationForGraphics(graphics, area)) ? 0
                                                                                                       : 1;
    return 1;
}

// The drawing's files, and its SVG export, with every graphic shown: as generated, only the active layer
// (a quarter of the graphics) would be drawn, and only on the one page.
bool generateEveryLayerShown(const fs::path& folder) {
    const platform::Ref<VLDDocument> document = generatedDrawing(kGraphicCount, kLayerCount);
    showEveryGraphic(*document);
    if (!writeGeneratedFiles(*document, folder))
        return false;
    setReverseCompatible(kReverseCompatibleMobileFriendly);
    const bool written = writeDrawingFiles(*document, folder / kMobileFriendly);
    setReverseCompatible(kReverseCompatibleDefault);
    return written;
}

// --- the comparisons -----------------------------------------------------------------------------------

std::vector<Comparison> comparisons(const fs::path& folder) {
    const std::string svg = (folder / "drawing.svg").string();
    char zoom[32];
    std::snprintf(zoom, sizeof zoom, "%.6f", kPngScale);
    const std::string mobile = ":" + std::string(kMobileFriendly);
    return {
        {"StartUp", "none", nullptr, {}},
        {"Open/XML", "open:" + std::to_string(kDocumentTypeGraphic), nullptr, {}},
        {"Open/TypedArchive", "open:" + std::to_string(kDocumentTypeBinary), nullptr, {}},
        {"Open/Bundle", "open:" + std::to_string(kDocumentTypeBundle), nullptr, {}},
        {"OpenSave/XML", "save:" + std::to_string(kDocumentTypeGraphic), nullptr, {}},
        {"OpenSave/TypedArchive", "save:" + std::to_string(kDocumentTypeBinary), nullptr, {}},
        {"OpenSave/Bundle", "save:" + std::to_string(kDocumentTypeBundle), nullptr, {}},
        {"Open/TypedArchive/MobileFriendly",
         "open:" + std::to_string(kDocumentTypeBinary) + mobile,
         nullptr,
         {}},
        {"Open/Bundle/MobileFriendly", "open:" + std::to_string(kDocumentTypeBundle) + mobile, nullptr, {}},
        {"OpenSave/XML/MobileFriendly", "save:" + std::to_string(kDocumentTypeGraphic) + mobile, nullptr, {}},
        {"OpenSave/TypedArchive/MobileFriendly",
         "save:" + std::to_string(kDocumentTypeBinary) + mobile,
         nullptr,
         {}},
        {"OpenSave/Bundle/MobileFriendly",
         "save:" + std::to_string(kDocumentTypeBundle) + mobile,
         nullptr,
         {}},
        {"OpenTypedArchive+PNG150dpi/rsvg-convert-SVG",
         "png",
         "rsvg-convert",
         {"rsvg-convert", "-f", "png", "-z", zoom, "-o", (folder / "peer.png").string(), svg}},
        {"OpenTypedArchive+PDF/rsvg-convert-SVG",
         "pdf",
         "rsvg-convert",
         {"rsvg-convert", "-f", "pdf", "-o", (folder / "peer.pdf").string(), svg}},
        {"OpenSVG+PNG150dpi/rsvg-convert-SVG",
         "svg-png",
         "rsvg-convert",
         {"rsvg-convert", "-f", "png", "-z", zoom, "-o", (folder / "peer.png").string(), svg}},
        {"OpenSVG+PDF/rsvg-convert-SVG",
         "svg-pdf",
         "rsvg-convert",
         {"rsvg-convert", "-f", "pdf", "-o", (folder / "peer.pdf").string(), svg}},
    };
}

void printSummary() {
    printPeerTable("Whole files, 10,000 graphics (medians; ratio below 1: ours is faster or smaller)", true);
    for (const std::string form : {"", "/MobileFriendly"}) {
        const auto binary = peerSummaries().find("OpenSave/TypedArchive" + form);
        const auto bundle = peerSummaries().find("OpenSave/Bundle" + form);
        if (binary != peerSummaries().end() && bundle != peerSummaries().end())
            std::printf("  own open + save of the typed-archive and bundle forms together, %s: %.3f s CPU\n",
                        form.empty() ? "stored as \"2001 v0\""
                                     : "stored as \"Mobile Friendly\" (the default)",
                        binary->second.oursCpu + bundle->second.oursCpu);
    }
    // The whole process's peak, and what the drawing added to the process's own.
    const auto startUp = peerSummaries().find("StartUp");
    const double startUpMB = startUp != peerSummaries().end() ? startUp->second.oursMB : 0;
    for (const char* form : {"Open/XML", "Open/TypedArchive", "Open/Bundle"})
        if (const auto open = peerSummaries().find(form); open != peerSummaries().end())
            std::printf("  %s: peak %.1f KB per graphic, %.1f KB beyond the %.1f MB of the process alone\n",
                        form, open->second.oursMB * 1024 / kGraphicCount,
                        (open->second.oursMB - startUpMB) * 1024 / kGraphicCount, startUpMB);
    printMissingPeers({"rsvg-convert"});
}

} // namespace

int main(int argc, char** argv) {
    return runPeerBenchmarkProgram(argc, argv,
                                   {"velonmar-whole-file-bench-", kGraphicCount, kLayerCount, runOurWork,
                                    comparisons, printSummary, generateEveryLayerShown});
}
