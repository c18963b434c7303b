// Saving a generated drawing of 10,000 path graphics in each of the three drawing formats, and reading the
// single-file forms back into layers; beside them the same drawing exported to PDF, once through the
// document's own PDF output and once through Cairo alone, drawing the same paths with the same colours.
// Each run prints its time and, as "peak_MB", the highest resident memory the process reached during it.

#include "RatioReporter.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"

#include "attributes/VLDGraphicStyle.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <unistd.h>

namespace fs = std::filesystem;
using platform::Point;
using platform::Ref;

namespace {

// Times saves, reads and PDF exports of one shared drawing, which the first benchmark to ask for
// it builds and the others reuse. The paths are first made as plain PathSpec values, from which
// both the document's graphics and the direct Cairo drawing are built, so the two PDF exports draw
// the same geometry. Preparation, such as writing the file to be read or building the tree to be
// written, stays outside the timed loops. Whole saves, opens and exports reset the process's peak
// memory before looping and report it afterwards, while the step benchmarks report time alone.
constexpr int kGraphics = 10000;
constexpr int kLayers = 4;
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;

// One generated path: its points, whether its second half is curves, and its colours.
struct PathSpec {
    // Users take front() unchecked, so a path needs at least one point; the generator gives it
    // four or more.
    std::vector<Point> points;
    bool curved = false;
    // Red, green and blue, each from 0 to 1, as both the calibrated colour and Cairo take them.
    double fill[3];
    double lineWidth;
};

std::vector<PathSpec> generatedPaths() {
    // The fixed seed repeats the same sequence on every run with the same standard library, so
    // timings of separate runs are of the same drawing. Adding or reordering a draw below changes
    // all the paths that follow.
    std::mt19937 random(7);
    // These ranges hold only the starting point. The later points wander up to 30 units per axis
    // each step, so a path may reach beyond the page.
    std::uniform_real_distribution<double> x(20, kPageWidth - 60);
    std::uniform_real_distribution<double> y(20, kPageHeight - 60);
    std::uniform_real_distribution<double> step(-30, 30);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<PathSpec> paths(kGraphics);
    for (PathSpec& path : paths) {
        // The braces fix the order of the two draws, x before y; in a function call's parentheses
        // the order would be left to the compiler.
        Point at{x(random), y(random)};
        // The draw scaled by 5 is cut to 0 to 4, giving 4 to 8 points: a draw of 0.5 becomes 2.5,
        // then 2, and so 6 points.
        const int count = 4 + static_cast<int>(unit(random) * 5);
        for (int i = 0; i < count; ++i) {
            path.points.push_back(at);
            at = Point{at.x + step(random), at.y + step(random)};
        }
        path.curved = unit(random) < 0.5;
        for (double& channel : path.fill)
            channel = unit(random);
        path.lineWidth = 0.5 + unit(random) * 2;
    }
    return paths;
}

// Turns a spec into a closed path. The Cairo export repeats these segments by hand, so a change to
// the shape here must be made there too, or the two PDFs no longer hold the same drawing.
Ref<platform::BezierPath> bezierPathOf(const PathSpec& spec) {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(spec.points.front());
    for (std::size_t i = 1; i < spec.points.size(); ++i) {
        // In a curved path each segment but the last is a curve: with 5 points, i = 1 to 3 add
        // curves and i = 4 a line. The end point is passed first, then the two control points, 5
        // units right of the start and 5 units less in y than the end.
        if (spec.curved && i + 1 < spec.points.size())
            path->curveTo(spec.points[i], spec.points[i - 1] + Point{5, 0}, spec.points[i] - Point{0, 5});
        else
            path->lineTo(spec.points[i]);
    }
    path->closePath();
    return path;
}

Ref<VLDDocument> generatedDrawing(const std::vector<PathSpec>& paths) {
    // Reading builds the paths only when their class is known, as the program makes it known at start-up;
    // without it every graphic would read back as an unknown one.
    registerShapeGraphicClasses();
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDPrintInfo> print = platform::make<VLDPrintInfo>();
    // The page gets the same size that the Cairo surface is created with, so both exports cover an
    // equal area.
    print->loadPropertyListRepresentation(
        VLDPrintInfo::printInfoDictionaryForPaperSize(kPageWidth, kPageHeight));
    document->setVLDPrintInfo(print);
    document->setPagesSpec(platform::make<VLDPagesSpec>());
    std::vector<Ref<VLDLayer>> layers;
    for (int l = 0; l < kLayers; ++l) {
        // The first layer is the paper layer and keeps the name it comes with; the others are
        // named "Layer 1" to "Layer 3".
        Ref<VLDLayer> layer = l == 0 ? VLDLayer::paperLayer() : platform::make<VLDLayer>();
        if (l > 0)
            layer->setLayerName("Layer " + std::to_string(l));
        layer->setLayerState(l == 0 ? VLDLayer::kLayerStateActive : VLDLayer::kLayerStateOn);
        layer->setLayerLoaded(true);
        layers.push_back(layer);
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const PathSpec& spec = paths[i];
        Ref<VLDBezier> bezier = platform::make<VLDBezier>();
        bezier->loadNullProperties();
        bezier->setBezPath(bezierPathOf(spec));
        // The graphic's style is changed through a mutable copy and put back as a new style, so
        // the one it started with is not edited in place. The pointer is dereferenced unchecked,
        // so the graphic must have a style by now.
        Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*bezier->graphicStyle());
        style->setDrawsFill(true);
        style->setFillColor(platform::Color::calibratedRGB(spec.fill[0], spec.fill[1], spec.fill[2]));
        style->setLineWidth(spec.lineWidth);
        bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        // Deals the graphics out in turn, 2,500 to each of the four layers: graphic 5 goes to
        // layer 1.
        layers[i % kLayers]->addGraphic(bezier);
    }
    document->makeWindowControllers();
    // The vector is moved from here, so the layers must have been filled before this call.
    document->setLayers(std::move(layers));
    document->setLayerSelect(3);
    return document;
}

// The drawing and its paths, made once for every benchmark.
struct Drawing {
    // Must stay declared before document: members are initialised in order of declaration, and the
    // document is built from these paths.
    std::vector<PathSpec> paths = generatedPaths();
    Ref<VLDDocument> document = generatedDrawing(paths);
};

// The drawing is made at the first call, so a benchmark must call this before its timed loop or
// the building would be counted in its first iteration.
Drawing& drawing() {
    static Drawing shared;
    return shared;
}

// The process id in the name keeps two runs at the same time out of each other's files. The folder
// is made once, at the first call, and main removes it.
fs::path scratchFolder() {
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("velonmar-save-bench-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

// Takes the value after the first line starting with field, which must include the colon. The
// kernel gives kilobytes, and stod skips the blanks before the number and stops at the unit:
// "VmHWM:  204800 kB" gives 200. Without such a line the result is 0.
double statusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024;
    return 0;
}

// The kernel keeps the highest resident size; writing 5 to clear_refs starts it afresh.
double resetPeakMemory() {
    // The unnamed stream is closed at the end of this statement, so the reset has been written
    // before the resident size is read.
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusMegabytes("VmRSS:");
}

// The peak of the run, and what was resident before it (the drawing itself among it).
void reportPeak(benchmark::State& state, double before) {
    state.counters["peak_MB"] = statusMegabytes("VmHWM:");
    state.counters["before_MB"] = before;
}

// Saves the shared document over the same path in each iteration, so the first writes a new file
// and the later ones replace it.
void saveInType(benchmark::State& state, std::int32_t type, bool previews) {
    VLDDocument& document = *drawing().document;
    // The source stays on the shared document until it is cleared at the end; left in place, it
    // would decide the previews of later benchmarks' saves too.
    document.setSaveSettingsSource(
        [previews](DocumentSaveSettings* settings) { settings->includePreview = previews; });
    const fs::path path = scratchFolder() / ("drawing." + extensionForDocumentType(type).value_or("x"));
    const std::string typeName = typeNameForDocumentType(type).value_or("");
    const double before = resetPeakMemory();
    for (auto _ : state) {
        platform::Ref<const platform::ErrorInfo> error;
        if (!document.saveToURL(path, typeName, &error))
            state.SkipWithError("the save failed");
    }
    reportPeak(state, before);
    document.setSaveSettingsSource(nullptr);
}

void BM_SaveXml(benchmark::State& state) {
    saveInType(state, kDocumentTypeGraphic, false);
}
void BM_SaveBinary(benchmark::State& state) {
    saveInType(state, kDocumentTypeBinary, false);
}
void BM_SaveXmlWithPreview(benchmark::State& state) {
    saveInType(state, kDocumentTypeGraphic, true);
}

void BM_SaveBundle(benchmark::State& state) {
    // The package's previews are made from the document properties, which default to a first-page PDF.
    saveInType(state, kDocumentTypeBundle, false);
}

// Saves the drawing once in the given type, takes the file into memory and then times only the
// work from bytes to layers, so no disk reading is measured.
void readBack(benchmark::State& state, std::int32_t type) {
    VLDDocument& document = *drawing().document;
    document.setSaveSettingsSource([](DocumentSaveSettings* settings) { settings->includePreview = false; });
    const fs::path path = scratchFolder() / ("read." + extensionForDocumentType(type).value_or("x"));
    document.saveToURL(path, typeNameForDocumentType(type).value_or(""), nullptr);
    document.setSaveSettingsSource(nullptr);
    std::ifstream in(path, std::ios::binary);
    const platform::PlistData bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Taken after the bytes are loaded, so "before_MB" holds them as well as the shared drawing.
    const double before = resetPeakMemory();
    for (auto _ : state) {
        platform::PlistValue dictionary;
        // A fresh document for each iteration, so layers never add up over the run. Its release at
        // the end of the body is part of the measured time.
        Ref<VLDDocument> read = platform::make<VLDDocument>();
        // The dictionary is loaded only when parsing succeeded, as the second call is skipped
        // after a failed first one.
        if (!documentDictionaryFromData(bytes, type, &dictionary, nullptr) ||
            !loadLayersFromDocumentDictionary(*read, dictionary))
            state.SkipWithError("the read failed");
        benchmark::DoNotOptimize(read.get());
    }
    reportPeak(state, before);
}

void BM_OpenXml(benchmark::State& state) {
    readBack(state, kDocumentTypeGraphic);
}
void BM_OpenBinary(benchmark::State& state) {
    readBack(state, kDocumentTypeBinary);
}

// The binary save and open in their steps: building the value tree, writing it as bytes, reading the bytes
// back as a tree, and making layers of the tree.
void BM_BinaryStep_BuildTree(benchmark::State& state) {
    VLDDocument& document = *drawing().document;
    DocumentSaveSettings settings;
    settings.includePreview = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(documentDictionaryForDocument(document, true, settings));
}

void BM_BinaryStep_WriteTree(benchmark::State& state) {
    DocumentSaveSettings settings;
    settings.includePreview = false;
    // Built once ahead of the loop, so that only turning the tree into bytes is timed.
    const platform::PlistValue tree = documentDictionaryForDocument(*drawing().document, true, settings);
    for (auto _ : state) {
        platform::PlistData data;
        if (!documentDataWithDictionary(tree, kDocumentTypeBinary, &data, nullptr))
            state.SkipWithError("the write failed");
        benchmark::DoNotOptimize(data.data());
    }
}

// Makes the bytes straight from the document without a file, then times parsing alone; no layers
// are built. Both the binary and the XML step use it.
void readTree(benchmark::State& state, std::int32_t type) {
    DocumentSaveSettings settings;
    settings.includePreview = false;
    platform::PlistData data;
    documentDataWithDictionary(documentDictionaryForDocument(*drawing().document, true, settings), type,
                               &data, nullptr);
    for (auto _ : state) {
        platform::PlistValue tree;
        if (!documentDictionaryFromData(data, type, &tree, nullptr))
            state.SkipWithError("the read failed");
        benchmark::DoNotOptimize(tree);
    }
}

void BM_BinaryStep_ReadTree(benchmark::State& state) {
    readTree(state, kDocumentTypeBinary);
}

// The XML read's tree alone: long lists are read side by side behind a scout.
void BM_XmlStep_ReadTree(benchmark::State& state) {
    readTree(state, kDocumentTypeGraphic);
}

void BM_BinaryStep_LoadLayers(benchmark::State& state) {
    DocumentSaveSettings settings;
    settings.includePreview = false;
    // Every iteration loads this one tree into a new document, which leaves parsing out of the
    // time.
    const platform::PlistValue tree = documentDictionaryForDocument(*drawing().document, true, settings);
    for (auto _ : state) {
        Ref<VLDDocument> read = platform::make<VLDDocument>();
        if (!loadLayersFromDocumentDictionary(*read, tree))
            state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(read.get());
    }
}

void BM_ExportPdf_ours(benchmark::State& state) {
    VLDDocument& document = *drawing().document;
    // The list is gathered before the loop, so the time covers making the PDF and finding the
    // page's bounds, not choosing the graphics.
    const std::vector<Ref<VLDGraphic>> graphics = document.printGraphicsForVisibleLayers();
    const double before = resetPeakMemory();
    for (auto _ : state) {
        std::optional<platform::PlistData> pdf =
            document.PDFRepresentationForGraphics(graphics, document.boundsOfPage(0));
        if (!pdf)
            state.SkipWithError("no PDF");
        benchmark::DoNotOptimize(pdf);
    }
    reportPeak(state, before);
}

// Cairo hands over the PDF in pieces, possibly many. Each is appended in the order it comes, and
// copied, since the buffer is only lent for the call; closure is the vector given when the surface
// was created.
cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void BM_ExportPdf_cairo(benchmark::State& state) {
    const std::vector<PathSpec>& paths = drawing().paths;
    const double before = resetPeakMemory();
    for (auto _ : state) {
        // Declared before the surface and so outlives it, as the surface writes into it until it
        // is finished.
        std::vector<unsigned char> bytes;
        cairo_surface_t* surface =
            cairo_pdf_surface_create_for_stream(collect, &bytes, kPageWidth, kPageHeight);
        cairo_t* cr = cairo_create(surface);
        for (const PathSpec& spec : paths) {
            cairo_new_path(cr);
            cairo_move_to(cr, spec.points.front().x, spec.points.front().y);
            for (std::size_t i = 1; i < spec.points.size(); ++i) {
                const Point end = spec.points[i];
                if (spec.curved && i + 1 < spec.points.size())
                    cairo_curve_to(cr, spec.points[i - 1].x + 5, spec.points[i - 1].y, end.x, end.y - 5,
                                   end.x, end.y);
                else
                    cairo_line_to(cr, end.x, end.y);
            }
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, spec.fill[0], spec.fill[1], spec.fill[2]);
            // Keeps the path for the stroke below; plain cairo_fill would clear it and leave
            // nothing to stroke.
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, spec.lineWidth);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        // Finishing writes out the rest of the PDF, so it must come before the bytes are used
        // below.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        benchmark::DoNotOptimize(bytes.data());
    }
    reportPeak(state, before);
}

BENCHMARK(BM_SaveXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBundle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveXmlWithPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryStep_BuildTree)->Name("BinaryStep/BuildTree")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryStep_WriteTree)->Name("BinaryStep/WriteTree")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryStep_ReadTree)->Name("BinaryStep/ReadTree")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryStep_LoadLayers)->Name("BinaryStep/LoadLayers")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlStep_ReadTree)->Name("XmlStep/ReadTree")->Unit(benchmark::kMillisecond);
// The part before the slash pairs this run with the Cairo one: main asks for the ratio of
// "ExportPdf" against "cairo", so renaming either means changing that call.
BENCHMARK(BM_ExportPdf_ours)->Name("ExportPdf/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPdf_cairo)->Name("ExportPdf/cairo")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("cairo", {"ExportPdf"});
    std::error_code ignored;
    // The error code form does not throw, so a folder that cannot be removed does not change the
    // exit status. If no benchmark has used the folder, this call creates it and removes it again.
    fs::remove_all(scratchFolder(), ignored);
    return 0;
}
