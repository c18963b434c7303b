// Reading DXF: generated files of 5,000 and 50,000 entities (LINE, closed four-vertex LWPOLYLINE and TEXT
// in turn, on two layers), each size three ways on our side:
//   "read"  the drawing reads the text, cross-links and converts the entities into layers of graphics;
//   "open"  File ▸ Open's whole staged load of the file into a document, from the read to the last layer
//           installed;
// and beside them, where installed, dxflib parsing the same text (its callbacks only, so the ratio shows
// what our model and conversion cost beyond parsing) and ezdxf's readfile in a process of its own. Every
// row reports its peak memory beyond what the process held before ("peak_MB"; ezdxf's beyond its start
// with ezdxf imported). The end prints the ratios and each row's growth in time and memory from the
// smaller file to the larger (goal: at most ×10.5 for ×10 entities). --entities=A,B picks other sizes
// (50000,500000 for the large files). Associative hatches, each naming the outline beside it, are read at
// 3,200 and 32,000 outlines: linking them should grow no faster than the records (at most elevenfold) and
// cost little beside the same hatches unlinked. Lines in GROUP objects of ten, 5,000 and 50,000 of them
// ("groupedLines"), are gathered into their groups in one rewrite of the layer: at most elevenfold. Every
// iteration gives the freed memory back first: a small file otherwise runs several iterations in memory the
// first one faulted in while a large one runs a single cold iteration, and the growth would measure page
// faults rather than the read.

#include "DrawingFiles.h"
#include "EzdxfPeer.h"
#include "RatioReporter.h"

#include "document/GraphicClasses.h"
#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"
#include "platform/DrawingHeap.h"

#ifdef VELONMAR_HAVE_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

void writeEntity(std::ostringstream& out, std::int64_t i) {
    const double x = static_cast<double>(i % 1000) * 3;
    const double y = static_cast<double>(i / 1000) * 3;
    const char* layer = i % 4 == 0 ? "Doors" : "Walls";
    // With the subclass markers a release-2000 file has, which ezdxf requires.
    out << "0\n" << (i % 3 == 0 ? "LINE" : i % 3 == 1 ? "LWPOLYLINE" : "TEXT") << "\n5\n";
    out << std::hex << (0x100 + i) << std::dec << "\n100\nAcDbEntity\n8\n"
        << layer << "\n100\n"
        << (i % 3 == 0   ? "AcDbLine"
            : i % 3 == 1 ? "AcDbPolyline"
                         : "AcDbText")
        << "\n";
    if (i % 3 == 0)
        out << "10\n" << x << "\n20\n" << y << "\n11\n" << x + 2 << "\n21\n" << y + 1 << "\n";
    else if (i % 3 == 1)
        out << "90\n4\n70\n1\n10\n"
            << x << "\n20\n"
            << y << "\n10\n"
            << x + 2 << "\n20\n"
            << y << "\n10\n"
            << x + 2 << "\n20\n"
            << y + 1 << "\n10\n"
            << x << "\n20\n"
            << y + 1 << "\n";
    else
        out << "10\n" << x << "\n20\n" << y << "\n30\n0\n40\n0.8\n1\nRoom " << i << "\n100\nAcDbText\n";
}

std::string makeDXFText(std::int64_t entities) {
    std::ostringstream out;
    out << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
        << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n"
        << "0\nLAYER\n2\nWalls\n70\n0\n62\n5\n6\nCONTINUOUS\n0\nLAYER\n2\nDoors\n70\n0\n62\n1\n6\nCONTINUOUS"
           "\n"
        << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (std::int64_t i = 0; i < entities; ++i)
        writeEntity(out, i);
    out << "0\nENDSEC\n0\nEOF\n";
    return out.str();
}

const fs::path& fileFolder() {
    static const GeneratedFolder folder{[] {
        const fs::path made = fs::temp_directory_path() / ("velonmar-dxf-read-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }()};
    return folder.path;
}

// The file of that many entities, written once beside its text.
const std::string& dxfText(std::int64_t entities, fs::path* path = nullptr) {
    static std::map<std::int64_t, std::string> made;
    std::string& text = made[entities];
    const fs::path file = fileFolder() / ("entities" + std::to_string(entities) + ".dxf");
    if (text.empty()) {
        text = makeDXFText(entities);
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    if (path)
        *path = file;
    return text;
}

// A release-2000 file's header and a layer table of the one layer "Walls", up to the ENTITIES section.
constexpr const char* kWallsHeader =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
    "0\nLAYER\n2\nWalls\n70\n0\n62\n5\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";

// Lines in GROUP objects of ten each, as a drawing whose parts were grouped is written: reading gathers
// each group's lines out of their layer into one group graphic.
const std::string& groupedText(std::int64_t lines) {
    static std::map<std::int64_t, std::string> made;
    std::string& text = made[lines];
    if (!text.empty())
        return text;
    std::ostringstream out;
    out << kWallsHeader;
    for (std::int64_t i = 0; i < lines; ++i) {
        const double x = static_cast<double>(i % 1000) * 3;
        const double y = static_cast<double>(i / 1000) * 3;
        out << "0\nLINE\n5\n"
            << std::hex << (0x1000 + i) << std::dec << "\n8\nWalls\n10\n"
            << x << "\n20\n"
            << y << "\n11\n"
            << x + 2 << "\n21\n"
            << y + 1 << "\n";
    }
    out << "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n";
    for (std::int64_t g = 0; g * 10 < lines; ++g) {
        out << "0\nGROUP\n5\n" << std::hex << (0x10 + g) << std::dec << "\n330\nD\n100\nAcDbGroup\n";
        for (std::int64_t m = g * 10; m < std::min(lines, g * 10 + 10); ++m)
            out << "340\n" << std::hex << (0x1000 + m) << std::dec << "\n";
    }
    out << "0\nENDSEC\n0\nEOF\n";
    text = out.str();
    return text;
}

// As many closed LWPOLYLINE outlines as solid hatches on them; linked, each hatch is associative and names
// its outline by handle (330), so that reading hands every fill to its outline.
const std::string& hatchText(std::int64_t pairs, bool linked) {
    static std::map<std::pair<std::int64_t, bool>, std::string> made;
    std::string& text = made[{pairs, linked}];
    if (!text.empty())
        return text;
    std::ostringstream out;
    out << kWallsHeader;
    for (std::int64_t i = 0; i < pairs; ++i) {
        const double x = static_cast<double>(i % 1000) * 3;
        const double y = static_cast<double>(i / 1000) * 3;
        std::ostringstream corners;
        corners << "10\n" << x << "\n20\n" << y << "\n10\n" << x + 2 << "\n20\n" << y << "\n10\n" << x + 2
                << "\n20\n" << y + 1 << "\n10\n" << x << "\n20\n" << y + 1 << "\n";
        const std::int64_t outline = 0x100 + 2 * i;
        out << "0\nLWPOLYLINE\n5\n" << std::hex << outline << std::dec << "\n8\nWalls\n90\n4\n70\n1\n"
            << corners.str();
        out << "0\nHATCH\n5\n" << std::hex << outline + 1 << std::dec
            << "\n8\nWalls\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n" << (linked ? 1 : 0)
            << "\n91\n1\n92\n7\n72\n0\n73\n1\n93\n4\n" << corners.str();
        if (linked)
            out << "97\n1\n330\n" << std::hex << outline << std::dec << "\n";
        else
            out << "97\n0\n";
        out << "75\n0\n76\n1\n98\n0\n450\n0\n";
    }
    out << "0\nENDSEC\n0\nEOF\n";
    text = out.str();
    return text;
}

// Gives the memory the last iteration freed back to the system and starts the peak afresh, so that each
// iteration faults its pages in as opening a file in a fresh program does; answers the resident memory.
long startCold(benchmark::State& state) {
    state.PauseTiming();
    malloc_trim(0);
    resetPeakResident();
    const long before = statusKilobytes("VmRSS");
    state.ResumeTiming();
    return before;
}

void notePeak(benchmark::State& state, long before, double* peak) {
    state.PauseTiming();
    *peak = std::max(*peak, static_cast<double>(statusKilobytes("VmHWM") - before) / 1024.0);
    state.ResumeTiming();
}

// Reads text into a drawing, cross-linked and converted into layers, once per iteration.
void readText(benchmark::State& state, const std::string& text) {
    const platform::PlistData data(text.begin(), text.end());
    double peak = 0;
    for (auto _ : state) {
        const long before = startCold(state);
        {
            platform::Ref<const platform::ErrorInfo> error;
            // As File ▸ Open does.
            const platform::Ref<DXFDrawing> drawing = DXFDrawing::drawingToConvert(data, &error);
            drawing->crosslinkDXFInformation();
            benchmark::DoNotOptimize(drawing->vldLayers().front()->layerGraphics().size());
            notePeak(state, before, &peak);
        }
    }
    state.counters["peak_MB"] = peak;
}

void readDrawing(benchmark::State& state, std::int64_t entities) {
    readText(state, dxfText(entities));
}

void groupedLines(benchmark::State& state, std::int64_t lines) {
    readText(state, groupedText(lines));
}

void hatches(benchmark::State& state, std::int64_t pairs, bool linked) {
    readText(state, hatchText(pairs, linked));
}

// Frees the document opened, with everything its open left to be freed later. The builds' threads took
// their graphics from heaps of their own, and a thread's heap gives its freed top back only past the top
// pad, which the program sets far beyond a drawing's size, while malloc_trim trims the main heap alone:
// without a pad of nothing while they are freed, the pages those threads faulted in stay resident, and the
// next iteration's open fills them again without its peak counting them.
void letGoOfDocument(platform::Ref<VLDDocument>* document) {
    ::mallopt(M_TOP_PAD, 0);
    // The analysis sheet the open queued finds no window and shows nothing.
    platform::RunLoop::main().advance(1.0);
    (*document)->docOperationQueue().waitUntilAllOperationsAreFinished();
    *document = nullptr;
    platform::tuneHeapForDrawings(platform::HeapPreparation::settingsOnly);
}

void openDocument(benchmark::State& state, std::int64_t entities) {
    fs::path path;
    dxfText(entities, &path);
    const platform::Ref<platform::TestClock> clock = platform::make<platform::TestClock>();
    platform::RunLoop::main().setClock(clock);
    double peak = 0;
    for (auto _ : state) {
        const long before = startCold(state);
        platform::Ref<VLDDocument> document = openDrawingFully(path, kDocumentTypeDXF);
        if (!document) {
            state.SkipWithError("the file did not open");
            return;
        }
        notePeak(state, before, &peak);
        state.PauseTiming();
        letGoOfDocument(&document);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
}

#ifdef VELONMAR_HAVE_DXFLIB
struct Counter : DL_CreationAdapter {
    std::size_t count = 0;
    void addLine(const DL_LineData&) override { ++count; }
    void addPolyline(const DL_PolylineData&) override { ++count; }
    void addVertex(const DL_VertexData&) override { ++count; }
    void addText(const DL_TextData&) override { ++count; }
};

void dxflib(benchmark::State& state, std::int64_t entities) {
    const std::string& text = dxfText(entities);
    double peak = 0;
    for (auto _ : state) {
        const long before = startCold(state);
        std::stringstream stream(text);
        Counter counter;
        DL_Dxf reader;
        reader.in(stream, &counter);
        benchmark::DoNotOptimize(counter.count);
        notePeak(state, before, &peak);
    }
    state.counters["peak_MB"] = peak;
}
#endif

// Reads the file whose path is the first argument, and writes its seconds and the megabytes its peak grew
// by into the second.
constexpr const char* kEzdxfRead = R"(
import resource, sys, time
import ezdxf
start = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
began = time.perf_counter()
doc = ezdxf.readfile(sys.argv[1])
count = len(doc.modelspace())
seconds = time.perf_counter() - began
peak = (resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - start) / 1024.0
open(sys.argv[2], "w").write(f"{seconds} {peak} {count}")
)";

void ezdxf(benchmark::State& state, std::int64_t entities) {
    static const std::optional<std::string> python = ezdxfPython();
    if (!python) {
        state.SkipWithError("ezdxf is not installed (python3-ezdxf): no peer row");
        return;
    }
    fs::path path;
    dxfText(entities, &path);
    const fs::path out = fileFolder() / "ezdxf-result";
    double peak = 0;
    for (auto _ : state) {
        std::string reason;
        if (!platform::runExternalProgram({*python, "-c", kEzdxfRead, path.string(), out.string()},
                                          std::chrono::minutes(10), &reason)) {
            state.SkipWithError(("ezdxf's run failed: " + reason).c_str());
            return;
        }
        double seconds = 0;
        double megabytes = 0;
        std::ifstream(out) >> seconds >> megabytes;
        peak = std::max(peak, megabytes);
        state.SetIterationTime(seconds);
    }
    state.counters["peak_MB"] = peak;
}

// The sizes of --entities=A,B, taken off the command line; 5,000 and 50,000 without it.
std::vector<std::int64_t> takeSizes(int* argc, char** argv) {
    std::vector<std::int64_t> sizes{5000, 50000};
    constexpr const char* kOption = "--entities=";
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp(argv[i], kOption, std::strlen(kOption)) != 0)
            continue;
        sizes.clear();
        std::stringstream list(argv[i] + std::strlen(kOption));
        for (std::string item; std::getline(list, item, ',');)
            sizes.push_back(std::stoll(item));
        std::copy(argv + i + 1, argv + *argc, argv + i);
        --*argc;
        break;
    }
    return sizes;
}

struct Peaks : RatioReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
        RatioReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto found = run.counters.find("peak_MB");
            if (found != run.counters.end())
                peaks[run.benchmark_name()] = found->second;
        }
    }
    std::map<std::string, double> peaks;
};

void printGrowth(const Peaks& reporter, const std::vector<std::int64_t>& sizes, const char* row) {
    const std::string small = "entities" + std::to_string(sizes.front()) + "/" + row;
    const std::string large = "entities" + std::to_string(sizes.back()) + "/" + row;
    const auto a = reporter.times.find(small);
    const auto b = reporter.times.find(large);
    if (a == reporter.times.end() || b == reporter.times.end() || a->second <= 0)
        return;
    std::printf("  %-7s time ×%.1f", row, b->second / a->second);
    const auto pa = std::find_if(reporter.peaks.begin(), reporter.peaks.end(),
                                 [&](const auto& p) { return p.first.rfind(small, 0) == 0; });
    const auto pb = std::find_if(reporter.peaks.begin(), reporter.peaks.end(),
                                 [&](const auto& p) { return p.first.rfind(large, 0) == 0; });
    if (pa != reporter.peaks.end() && pb != reporter.peaks.end() && pa->second > 0)
        std::printf("   memory ×%.1f (%.0f MB → %.0f MB)", pb->second / pa->second, pa->second, pb->second);
    std::printf("\n");
}

void printRatio(const Peaks& reporter, const std::string& work, const char* ours, const char* peer) {
    const auto a = reporter.times.find(work + "/" + ours);
    const auto b = reporter.times.find(work + "/" + peer);
    if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0)
        std::printf("  %-16s %-5s / %-7s %6.2f\n", work.c_str(), ours, peer, a->second / b->second);
}

} // namespace

int main(int argc, char** argv) {
    // Every class the program knows, as at launch: the open's layers build lines, polygons and texts, not
    // placeholders of an unknown class holding their stored forms.
    registerGraphicClasses();
    const std::vector<std::int64_t> sizes = takeSizes(&argc, argv);
    std::vector<std::string> works;
    for (const std::int64_t entities : sizes) {
        const std::string work = "entities" + std::to_string(entities);
        works.push_back(work);
        benchmark::RegisterBenchmark((work + "/read").c_str(), readDrawing, entities)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((work + "/open").c_str(), openDocument, entities)
            ->Unit(benchmark::kMillisecond);
#ifdef VELONMAR_HAVE_DXFLIB
        benchmark::RegisterBenchmark((work + "/dxflib").c_str(), dxflib, entities)
            ->Unit(benchmark::kMillisecond);
#endif
        benchmark::RegisterBenchmark((work + "/ezdxf").c_str(), ezdxf, entities)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    for (const std::int64_t pairs : {3200, 32000})
        benchmark::RegisterBenchmark(("linkedHatches" + std::to_string(pairs) + "/read").c_str(), hatches, pairs,
                                     true)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("unlinkedHatches32000/read", hatches, 32000, false)
        ->Unit(benchmark::kMillisecond);
    for (const std::int64_t lines : {5000, 50000})
        benchmark::RegisterBenchmark(("groupedLines" + std::to_string(lines) + "/read").c_str(), groupedLines,
                                     lines)
            ->Unit(benchmark::kMillisecond);
    Peaks reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    std::printf("\nTime ratios (below 1: ours is faster)\n");
    for (const std::string& work : works) {
#ifdef VELONMAR_HAVE_DXFLIB
        printRatio(reporter, work, "read", "dxflib");
#endif
        printRatio(reporter, work, "open", "ezdxf");
    }
#ifndef VELONMAR_HAVE_DXFLIB
    std::printf("  dxflib is not installed: no comparison with it.\n");
#endif
    if (sizes.size() >= 2) {
        std::printf("\nGrowth from %lld to %lld entities (goal: at most ×10.5 for ×10)\n",
                    static_cast<long long>(sizes.front()), static_cast<long long>(sizes.back()));
        for (const char* row : {"read", "open", "dxflib", "ezdxf"})
            printGrowth(reporter, sizes, row);
    }
    const auto small = reporter.times.find("linkedHatches3200/read");
    const auto large = reporter.times.find("linkedHatches32000/read");
    const auto plain = reporter.times.find("unlinkedHatches32000/read");
    if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
        std::printf("\nGrowth of associative hatches (goal: at most ×11)\n  outlines 3,200 → 32,000  ×%.1f\n",
                    large->second / small->second);
    if (large != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
        std::printf("  32,000 linked against unlinked  ×%.2f\n", large->second / plain->second);
    return 0;
}
