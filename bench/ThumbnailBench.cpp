// Thumbnails of 100 saved drawings made as a file manager makes them, one run of velonmar-thumbnailer per
// file, and the same drawings' embedded PDF pages rendered by pdftoppm at the same size. Drawings of 50 and
// of 500 graphics: the thumbnail comes from the stored preview, so ten times the graphics should cost little
// more than reading ten times the bytes. The ratios are printed after the runs.

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/PdfDocumentContext.h"
#include "platform/PropertyListSerialization.h"

#include "PeerRuns.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using platform::PlistValue;

namespace {

// Each size of drawing gives 100 files, and each file costs one program start per iteration, so
// process start-up is part of both sides' times.
constexpr int kDrawings = 100;
constexpr int kThumbnailSide = 256;
constexpr double kPageWide = 595;
constexpr double kPageHigh = 842;

// Places the ovals by the same formulas as graphicDictionary, so the stored preview shows the
// graphics listed in the drawing; change both together. Graphic 20 lands at (740 % 560, 1060 %
// 800) = (180, 260). The largest corner is (559 + 30, 799 + 20), inside the 595 × 842 page, and
// the positions repeat only after 5,600 graphics, so 500 of them are all at different places.
platform::PlistData previewPdf(int graphics) {
    const platform::Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    pdf->beginPage({kPageWide, kPageHigh});
    for (int i = 0; i < graphics; ++i)
        pdf->fillPath(*platform::BezierPath::pathWithOvalInRect(
                          platform::makeRect((i * 37) % 560, (i * 53) % 800, 30, 20)),
                      *platform::Color::deviceRGB((i % 7) / 7.0, 0.3, 0.6, 1));
    // The page is ended and the document closed before the bytes are taken, because a PDF's
    // cross-reference data and trailer come at its end.
    pdf->endPage();
    pdf->close();
    return pdf->data();
}

PlistValue graphicDictionary(int i) {
    PlistValue graphic = PlistValue::dictionary();
    graphic.set("Class", PlistValue::string("VLDOval"));
    graphic.set("Bounds", PlistValue::string("{{" + std::to_string((i * 37) % 560) + ", " +
                                             std::to_string((i * 53) % 800) + "}, {30, 20}}"));
    return graphic;
}

// The stream is a temporary, so it is flushed and closed when the statement ends, before another
// program opens the file. Binary mode keeps the bytes unchanged.
void writeBytes(const fs::path& path, const platform::PlistData& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The folder of 100 drawings of the size, with each embedded PDF beside it for the peer.
const fs::path& drawingsOf(int graphics) {
    // The first call for a size builds its folder and later calls return the same path. Both
    // sides' rows of a size therefore read the same files, and main finds the folder again to
    // delete it.
    static std::map<int, fs::path> made;
    if (const auto found = made.find(graphics); found != made.end())
        return found->second;
    // The process id in the name keeps two runs at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("velonmar-thumbnails-" + std::to_string(::getpid()) +
                                                         "-" + std::to_string(graphics));
    fs::create_directories(folder);
    const platform::PlistData pdf = previewPdf(graphics);
    PlistValue list = PlistValue::array();
    for (int i = 0; i < graphics; ++i)
        list.append(graphicDictionary(i));
    PlistValue layer = PlistValue::dictionary();
    layer.set("LayerName", PlistValue::string("Paper"));
    layer.set("GraphicsList", std::move(list));
    PlistValue drawing = PlistValue::dictionary();
    // The bytes embedded here are also written as the .pdf files below, so both sides start from
    // the same page.
    drawing.set("AAA_VLDQuicklookData", PlistValue::data(pdf));
    drawing.set("VLDLayersList", PlistValue::array({std::move(layer)}));
    platform::PlistData saved;
    platform::PropertyListSerialization::dataFromPropertyList(drawing, platform::PropertyListFormat::xml,
                                                              &saved, nullptr);
    for (int i = 0; i < kDrawings; ++i) {
        writeBytes(folder / ("drawing" + std::to_string(i) + ".vmdraw"), saved);
        writeBytes(folder / ("drawing" + std::to_string(i) + ".pdf"), pdf);
    }
    // The reference returned is to the map's own element, which stays valid when another size is
    // added later.
    return made[graphics] = folder;
}

// The folder is made before the timing loop, so building and saving the drawings is not counted.
// Every iteration uses the same output names, so files do not pile up from one iteration to the
// next.
void thumbnails(benchmark::State& state, int graphics, bool ours) {
    const fs::path& folder = drawingsOf(graphics);
    const std::string size = std::to_string(kThumbnailSide);
    for (auto _ : state) {
        for (int i = 0; i < kDrawings; ++i) {
            const std::string name = "drawing" + std::to_string(i);
            // Both programs get 256 as the size. For pdftoppm, -scale-to sets the longer side, so
            // a page comes out about 181 × 256. With -singlefile no page number is added to the
            // name, and the "-peer" ending keeps its picture apart from ours.
            const std::optional<RunCost> run =
                ours
                    ? runProgram({VELONMAR_THUMBNAILER, "-s", size, (folder / (name + ".vmdraw")).string(),
                                  (folder / (name + ".png")).string()})
                    : runProgram({"pdftoppm", "-png", "-singlefile", "-scale-to", size,
                                  (folder / (name + ".pdf")).string(), (folder / (name + "-peer")).string()});
            // An empty result counts as a failure. The function must leave the loop at once after
            // SkipWithError, since a range-for over the state does not stop by itself.
            if (!run) {
                state.SkipWithError(ours ? "velonmar-thumbnailer failed" : "pdftoppm failed");
                return;
            }
        }
    }
    // All 100 saved files hold the same bytes, so the first one's size stands for each.
    state.counters["bytes_per_drawing"] = static_cast<double>(fs::file_size(folder / "drawing0.vmdraw"));
}

// The number of graphics is a template argument because the registered function takes only the
// benchmark state.
template <int Graphics>
void ourThumbnails(benchmark::State& state) {
    thumbnails(state, Graphics, true);
}

template <int Graphics>
void popplerThumbnails(benchmark::State& state) {
    // Tested before thumbnails is called, so a missing tool shows as a skipped row and no folder
    // is made for it.
    if (!installed("pdftoppm")) {
        state.SkipWithError("pdftoppm is not installed");
        return;
    }
    thumbnails(state, Graphics, false);
}

} // namespace

// Three fixed iterations mean 300 program runs per row. The part of the name before the slash
// pairs the two sides for printRatios in main.
BENCHMARK(ourThumbnails<50>)->Name("graphics50/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(popplerThumbnails<50>)->Name("graphics50/pdftoppm")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ourThumbnails<500>)->Name("graphics500/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(popplerThumbnails<500>)->Name("graphics500/pdftoppm")->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("pdftoppm", {"graphics50", "graphics500"});
    const auto small = reporter.times.find("graphics50/ours");
    const auto large = reporter.times.find("graphics500/ours");
    // A row that was filtered out or skipped may have no time, so both must be found, and the
    // divisor must be above zero.
    if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
        std::printf("\nTen times the graphics: %.2f times the time\n", large->second / small->second);
    // Deleted only after all runs, because both rows of a size share one folder and drawingsOf
    // goes on returning its path.
    for (const int graphics : {50, 500})
        fs::remove_all(drawingsOf(graphics));
    return 0;
}
