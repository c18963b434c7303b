// Reading DXF: a generated file of 50,000 and 500,000 entities, LINE and closed four-vertex LWPOLYLINE in
// turn on two layers, read into a drawing, cross-linked and converted into layers of graphics; where dxflib
// is installed, it reads the same file in the same run (parsing and its callbacks only, so the ratio shows
// what our model and conversion cost beyond parsing). The growth from 50,000 to 500,000 entities should be
// about tenfold. Associative hatches, each naming the outline beside it, are read at 3,200 and 32,000
// outlines: linking them should grow no faster than the records (at most elevenfold) and cost little
// beside the same hatches unlinked. Every iteration gives the freed memory back first: a small file
// otherwise runs several iterations in memory the first one faulted in while a large one runs a single
// cold iteration, and the growth would measure page faults rather than the read.

#include "RatioReporter.h"

#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"

#ifdef VELONMAR_HAVE_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

const std::string& dxfText(std::int64_t entities) {
    static std::map<std::int64_t, std::string> made;
    std::string& text = made[entities];
    if (!text.empty())
        return text;
    std::ostringstream out;
    out << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
        << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n"
        << "0\nLAYER\n2\nWalls\n70\n0\n62\n5\n6\nCONTINUOUS\n0\nLAYER\n2\nDoors\n70\n0\n62\n1\n6\nCONTINUOUS"
           "\n"
        << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (std::int64_t i = 0; i < entities; ++i) {
        const double x = static_cast<double>(i % 1000) * 3;
        const double y = static_cast<double>(i / 1000) * 3;
        const char* layer = i % 3 == 0 ? "Doors" : "Walls";
        if (i % 2 == 0)
            out << "0\nLINE\n5\n"
                << std::hex << (0x100 + i) << std::dec << "\n8\n"
                << layer << "\n10\n"
                << x << "\n20\n"
                << y << "\n11\n"
                << x + 2 << "\n21\n"
                << y + 1 << "\n";
        else
            out << "0\nLWPOLYLINE\n5\n"
                << std::hex << (0x100 + i) << std::dec << "\n8\n"
                << layer << "\n90\n4\n70\n1\n10\n"
                << x << "\n20\n"
                << y << "\n10\n"
                << x + 2 << "\n20\n"
                << y << "\n10\n"
                << x + 2 << "\n20\n"
                << y + 1 << "\n10\n"
                << x << "\n20\n"
                << y + 1 << "\n";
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
    out << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
        << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
        << "0\nLAYER\n2\nWalls\n70\n0\n62\n5\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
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

// Returns the memory the last iteration freed to the system, so that each iteration faults its pages in
// as opening a file in a fresh program does.
void startCold(benchmark::State& state) {
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

// Reads text into a drawing, cross-linked and converted into layers, once per iteration.
void readText(benchmark::State& state, const std::string& text) {
    const platform::PlistData data(text.begin(), text.end());
    for (auto _ : state) {
        startCold(state);
        platform::Ref<const platform::ErrorInfo> error;
        const platform::Ref<DXFDrawing> drawing =
            DXFDrawing::drawingWithData(data, 0, &error, DXFDrawing::kExportRevision);
        drawing->crosslinkDXFInformation();
        benchmark::DoNotOptimize(drawing->vldLayers().front()->layerGraphics().size());
    }
}

void ours(benchmark::State& state, std::int64_t entities) {
    readText(state, dxfText(entities));
}

void hatches(benchmark::State& state, std::int64_t pairs, bool linked) {
    readText(state, hatchText(pairs, linked));
}

#ifdef VELONMAR_HAVE_DXFLIB
struct Counter : DL_CreationAdapter {
    std::size_t count = 0;
    void addLine(const DL_LineData&) override { ++count; }
    void addPolyline(const DL_PolylineData&) override { ++count; }
    void addVertex(const DL_VertexData&) override { ++count; }
};

void dxflib(benchmark::State& state, std::int64_t entities) {
    const std::string& text = dxfText(entities);
    for (auto _ : state) {
        startCold(state);
        std::stringstream stream(text);
        Counter counter;
        DL_Dxf reader;
        reader.in(stream, &counter);
        benchmark::DoNotOptimize(counter.count);
    }
}
#endif

} // namespace

int main(int argc, char** argv) {
    for (const std::int64_t entities : {50000, 500000}) {
        const std::string work = "entities" + std::to_string(entities);
        benchmark::RegisterBenchmark((work + "/ours").c_str(), ours, entities)->Unit(benchmark::kMillisecond);
#ifdef VELONMAR_HAVE_DXFLIB
        benchmark::RegisterBenchmark((work + "/dxflib").c_str(), dxflib, entities)
            ->Unit(benchmark::kMillisecond);
#endif
    }
    for (const std::int64_t pairs : {3200, 32000})
        benchmark::RegisterBenchmark(("linkedHatches" + std::to_string(pairs) + "/ours").c_str(), hatches, pairs,
                                     true)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("unlinkedHatches32000/ours", hatches, 32000, false)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
#ifdef VELONMAR_HAVE_DXFLIB
    reporter.printRatios("dxflib", {"entities50000", "entities500000"});
#else
    std::printf("\ndxflib is not installed: no comparison.\n");
#endif
    const auto a = reporter.times.find("entities50000/ours");
    const auto b = reporter.times.find("entities500000/ours");
    if (a != reporter.times.end() && b != reporter.times.end() && a->second > 0)
        std::printf("\nGrowth (goal: about ×10)\n  entities 50,000 → 500,000  ×%.1f\n",
                    b->second / a->second);
    const auto small = reporter.times.find("linkedHatches3200/ours");
    const auto large = reporter.times.find("linkedHatches32000/ours");
    const auto plain = reporter.times.find("unlinkedHatches32000/ours");
    if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
        std::printf("\nGrowth of associative hatches (goal: at most ×11)\n  outlines 3,200 → 32,000  ×%.1f\n",
                    large->second / small->second);
    if (large != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
        std::printf("  32,000 linked against unlinked  ×%.2f\n", large->second / plain->second);
    return 0;
}
