// Exporting a drawing of 10,000 and 100,000 graphics (lines, closed four-sided paths and circles in equal
// parts, on one layer) as DXF 2010, against ezdxf with the same entities in a Python process of its own,
// which times its own work so that starting Python is not counted. Each pair of rows does equal work:
// "export" writes a drawing already made (ezdxf builds its document untimed), "make+export" also makes the
// drawing's graphics (ezdxf its entities). The export must grow with the graphics: the last lines print
// ours / ezdxf for both and our 100,000 time over our 10,000 time.
// export/memory/500000 gives the memory one export of 500,000 graphics, written to a file as the export
// of a document writes it (in its pieces, beside the file and then put in its place), takes at its peak
// above what the drawing itself holds ("export MB") and the whole process's peak with the drawing
// ("process MB"), which must stay under a gigabyte.
#include "EzdxfPeer.h"
#include "RatioReporter.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/export/ExportResourceHooks.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportWriter.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDLine.h"

#include "platform/BezierPath.h"
#include "platform/ErrorInfo.h"
#include "platform/ExternalProgram.h"
#include "platform/FileWrapper.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using platform::Ref;

namespace {

Ref<VLDDocument> drawingOf(int graphics) {
    // Stroked, not filled: the peer writes no hatches.
    const Ref<VLDMutableGraphicStyle> stroked =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    stroked->setDrawsLine(true);
    stroked->setDrawsFill(false);
    const Ref<const VLDGraphicStyle> style = VLDGraphicStyle::withGraphicStyle(*stroked);
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setLayerName(std::string("Plan"));
    layer->setLayerLoaded(true);
    for (int i = 0; i < graphics; ++i) {
        const double x = (i % 300) * 10;
        const double y = (i / 300) * 10;
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({x, y});
        switch (i % 3) {
        case 0: {
            path->lineTo({x + 8, y + 8});
            const Ref<VLDLine> line = platform::make<VLDLine>();
            line->setGraphicStyle(style);
            line->setBezPath(path);
            layer->addGraphic(line);
            break;
        }
        case 1: {
            path->appendRect(platform::makeRect(x, y, 8, 8));
            const Ref<VLDBezier> square = platform::make<VLDBezier>(style, nullptr, nullptr);
            square->setBezPath(path);
            layer->addGraphic(square);
            break;
        }
        default: {
            const Ref<VLDCircle> circle = platform::make<VLDCircle>();
            circle->setGraphicStyle(style);
            circle->bezCreateWithRect(platform::makeRect(x, y, 8, 8));
            layer->addGraphic(circle);
            break;
        }
        }
    }
    const Ref<VLDDocument> document = platform::make<VLDDocument>();
    document->setLayers({layer});
    return document;
}

// The shipped files, read from the checkout.
class CheckoutResources final : public ExportResourceHooks {
public:
    std::optional<std::filesystem::path> resourcePath(std::string_view folder,
                                                      std::string_view name) const override {
        return std::filesystem::path(VELONMAR_SOURCE_DIR) / "resources" / "shared" / std::string(folder) /
               std::string(name);
    }
};
CheckoutResources checkoutResources;

// The DXF of the drawing; 0 bytes when the export wrote nothing.
std::size_t exportedBytes(VLDDocument& document) {
    const Ref<VLDExport> settings = VLDExport::make();
    VLDExportData writer(document, *settings);
    Ref<const platform::ErrorInfo> error;
    const std::optional<platform::PlistData> data = writer.dxfExportData(&error);
    if (!data)
        return 0;
    benchmark::DoNotOptimize(data->data());
    return data->size();
}

// With make, the drawing is made inside the timing too.
void ours(benchmark::State& state, bool make) {
    installExportResourceHooks(&checkoutResources);
    const int graphics = static_cast<int>(state.range(0));
    Ref<VLDDocument> document = drawingOf(graphics);
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (make)
            document = drawingOf(graphics);
        bytes = exportedBytes(*document);
        if (bytes == 0) {
            state.SkipWithError("the export wrote nothing");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The process's resident and peak resident sizes in bytes, from /proc/self/status; 0 where unknown.
std::size_t statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(wanted, 0) == 0)
            return static_cast<std::size_t>(std::stoull(line.substr(wanted.size()))) * 1024;
    return 0;
}

void memory(benchmark::State& state) {
    installExportResourceHooks(&checkoutResources);
    const Ref<VLDDocument> document = drawingOf(static_cast<int>(state.range(0)));
    const Ref<VLDExport> settings = VLDExport::make();
    VLDExportData writer(*document, *settings);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-dxf-export-" + std::to_string(::getpid()) + ".dxf");
    double peakMegabytes = 0;
    double processMegabytes = 0;
    for (auto _ : state) {
        // Writing 5 to clear_refs starts the peak resident size again from the present size.
        std::ofstream("/proc/self/clear_refs") << "5";
        const std::size_t before = statusBytes("VmRSS");
        {
            Ref<const platform::ErrorInfo> error;
            std::optional<std::vector<platform::PlistData>> pieces = writer.dxfExportPieces(&error);
            if (!pieces) {
                state.SkipWithError("the export wrote nothing");
                return;
            }
            if (!platform::FileWrapper::regularFileOfPieces(std::move(*pieces))
                     ->replaceItemAtPath(file, &error)) {
                state.SkipWithError("the export could not be written");
                return;
            }
        }
        const std::size_t peak = statusBytes("VmHWM");
        peakMegabytes = peak > before ? static_cast<double>(peak - before) / (1024 * 1024) : 0;
        processMegabytes = static_cast<double>(peak) / (1024 * 1024);
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    state.counters["export MB"] = peakMegabytes;
    state.counters["process MB"] = processMegabytes;
}

// Builds the same entities and writes them, three times, and writes the median seconds of the writing
// alone or, with "make" as the third argument, of building and writing.
constexpr const char* kEzdxfRun = R"(
import io, statistics, sys, time
import ezdxf
n, out = int(sys.argv[1]), sys.argv[2]
make = len(sys.argv) > 3 and sys.argv[3] == "make"
times = []
for _ in range(3):
    made = time.perf_counter()
    doc = ezdxf.new("R2010")
    doc.layers.add("Plan")
    msp = doc.modelspace()
    for i in range(n):
        x, y = (i % 300) * 10, (i // 300) * 10
        if i % 3 == 0:
            msp.add_line((x, y), (x + 8, y + 8), dxfattribs={"layer": "Plan"})
        elif i % 3 == 1:
            msp.add_lwpolyline([(x, y), (x + 8, y), (x + 8, y + 8), (x, y + 8)], close=True,
                               dxfattribs={"layer": "Plan"})
        else:
            msp.add_circle((x + 4, y + 4), 4, dxfattribs={"layer": "Plan"})
    start = made if make else time.perf_counter()
    doc.write(io.StringIO())
    times.append(time.perf_counter() - start)
open(out, "w").write(repr(statistics.median(times)))
)";

void ezdxf(benchmark::State& state, bool make) {
    runEzdxfPeer(state, kEzdxfRun, std::chrono::minutes(10),
                 make ? std::vector<std::string>{"make"} : std::vector<std::string>{});
}

} // namespace

BENCHMARK_CAPTURE(ours, export, false)
    ->Name("export/ours")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ours, make, true)
    ->Name("make+export/ours")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(memory)->Name("export/memory")->Arg(500000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ezdxf, export, false)
    ->Name("export/ezdxf")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ezdxf, make, true)
    ->Name("make+export/ezdxf")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    std::printf("\nTime ratio, ours / ezdxf on equal work (below 1: ours is faster)\n");
    for (const std::string work : {"export", "make+export"})
        for (const char* graphics : {"10000", "100000"}) {
            const auto our = reporter.times.find(work + "/ours/" + graphics);
            const auto peer = reporter.times.find(work + "/ezdxf/" + graphics);
            if (our != reporter.times.end() && peer != reporter.times.end() && peer->second > 0)
                std::printf("  %-12s %-7s graphics %6.3f\n", work.c_str(), graphics,
                            our->second / peer->second);
        }
    const auto small = reporter.times.find("export/ours/10000");
    const auto large = reporter.times.find("export/ours/100000");
    if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
        std::printf("\nOurs, 100,000 graphics over 10,000: %.1f (linear growth is 10)\n",
                    large->second / small->second);
    return 0;
}
