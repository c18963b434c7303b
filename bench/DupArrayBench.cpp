// The duplicate array sheet copying 100 selected paths as a 5 × 10 and a 10 × 10 array, and the edge-spacing
// sheet spacing 1,000, 10,000 and 100,000 paths by their left edges, each step undone before the next. The
// peers make the same translated path copies with lib2geom and order the same bounds with
// std::stable_sort before placing them. The ratios are printed after the runs, with how the duplication
// grows with the copies (about two-fold expected) and the spacing with the graphics at each tenfold step
// (n log n: about 13-fold from 1,000 to 10,000 and 12.5-fold from 10,000 to 100,000), beside the sort's.

#include "BenchDocumentHooks.h"
#include "Lib2geomPaths.h"
#include "RatioReporter.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentHooks.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDDupArrayValues.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "panels/VLDDistribute.h"
#include "panels/VLDDupArray.h"
#include "shapes/VLDBezier.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/transforms.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// Drives the two sheets' actions on a drawing with a real window controller and view, and times
// simpler peers on the same generated paths. BenchDrawing sets up the document, window and
// selection and takes back each step with the clock stopped, so every iteration begins from the
// same drawing. Each run is stored under its name and argument, and main looks the times up by
// that key to print growth and ratios, passing over runs that did not take place.
constexpr std::int64_t kPaths = 100;
constexpr std::int64_t kFewColumns = 5;
constexpr std::int64_t kColumns = 10;
// The three sizes must stay tenfold apart, since the growth report looks up each of the first two
// multiplied by ten.
constexpr std::int64_t kFewGraphics = 1000;
constexpr std::int64_t kManyGraphics = 10000;
constexpr std::int64_t kMostGraphics = 100000;

// A closed curve about 10 × 12 points in cell index of a grid, the grid's rows shuffled across.
Ref<platform::BezierPath> dupPath(std::int64_t index) {
    // 37 and 100 share no factor, so each run of 100 indexes fills every column once, but out of
    // order: 0, 1, 2 and 3 land in columns 0, 37, 74 and 11. That leaves the sort real work to do.
    // Index 101 gives x = 518 and y = 14.
    const double x = static_cast<double>((index * 37) % 100) * 14;
    const double y = static_cast<double>(index / 100) * 14;
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({x, y + 8});
    path->curveTo({x + 10, y}, {x + 3, y - 4}, {x + 7, y + 12});
    path->lineTo({x, y});
    path->closePath();
    return path;
}

struct BenchDrawing {
    // Declared first so that it is destroyed last, after the document and the controller. The
    // installed pointer refers to this member, so a BenchDrawing must stay where it is, and only
    // one should be alive at a time.
    BenchDocumentHooks hooks;
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDDocumentWindowController> controller;

    explicit BenchDrawing(std::int64_t count) {
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        for (std::int64_t i = 0; i < count; ++i) {
            const Ref<VLDBezier> graphic = platform::make<VLDBezier>(nullptr, nullptr, nullptr);
            graphic->setBezPath(dupPath(i));
            document->activeLayer()->addGraphic(graphic);
        }
        // Installed before the window controllers are made, so the hooks are in place throughout
        // the window's setup.
        installDocumentAppHooks(&hooks);
        document->makeWindowControllers();
        // Keeps its own reference to the window. The result is used unchecked, so the document's
        // window must be of this class.
        controller = Ref<VLDDocumentWindowController>::retaining(
            dynamic_cast<VLDDocumentWindowController*>(document->documentWindow()));
        controller->windowDidLoad(platform::makeRect(0, 0, 1200, 800));
        controller->setViews();
        selectAll();
    }
    // The controller is told while the document still exists, and the hooks are withdrawn before
    // the member they point to is destroyed.
    ~BenchDrawing() {
        controller->documentDeallocating();
        installDocumentAppHooks(nullptr);
    }
    VLDDocumentView& view() const { return *controller->documentView(); }
    void selectAll() {
        view().clearSelection();
        view().selectGraphics(document->activeLayer()->layerGraphics());
    }
    // Takes back the last step, then drops what the undo manager still holds, so that records do
    // not pile up over the iterations and weigh on later ones.
    void undoStep() {
        platform::UndoManager& undo = *document->undoManager();
        undo.undo();
        undo.removeAllActions();
    }
};

void arrayDuplicate(benchmark::State& state) {
    BenchDrawing drawing(kPaths);
    VLDDupArray sheet(*drawing.document, drawing.view());
    VLDDupArrayValues& values = sheet.dupArrayValues();
    values.setArrayXDuplicate(true);
    values.setArrayYDuplicate(true);
    // The argument is the number of columns: 5 gives a 5 × 10 array, 50 cells of 100 paths.
    values.setArrayXCopies(state.range(0));
    values.setArrayYCopies(kColumns);
    // Wider than the originals' row, whose last path starts at 99 × 14 = 1386, so the copies stand
    // clear of one another. The lib2geom peer moves by the same distance.
    values.setArrayXOffset(1500);
    values.setArrayYOffset(1500);
    sheet.runDupArray();
    sheet.selectTab(VLDDupArrayValues::kTabArray);
    for (auto _ : state) {
        sheet.duplicateDuplicateAction();
        // The undo and the new selection are left out of the time, and each duplication starts
        // again from just the 100 originals.
        state.PauseTiming();
        drawing.undoStep();
        drawing.selectAll();
        state.ResumeTiming();
    }
    // Counts all cells, including the one the originals stand in: 5,000 items for 5 columns. The
    // peer counts the same way, so the item rates compare.
    state.SetItemsProcessed(state.iterations() * kPaths * state.range(0) * kColumns);
}
BENCHMARK(arrayDuplicate)->Name("array/ours")->Arg(kFewColumns)->Arg(kColumns)->Unit(benchmark::kMillisecond);

void spaceLeftEdges(benchmark::State& state) {
    BenchDrawing drawing(state.range(0));
    VLDDistribute sheet(*drawing.document, drawing.view());
    sheet.spaceEdgesDistribute();
    const std::string key = *VLDDistribute::nameFromKeyDistribute(VLDDistribute::kKeyLeftEdges, true);
    // Spaced and undone once untimed: the first spacing measures every new path's bounds, which every
    // later one finds ready, and would weigh on the sizes run for few iterations.
    sheet.distributeDistributeAction("2 pts", "0 pts", key);
    drawing.undoStep();
    for (auto _ : state) {
        sheet.distributeDistributeAction("2 pts", "0 pts", key);
        state.PauseTiming();
        drawing.undoStep();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(spaceLeftEdges)
    ->Name("space/ours")
    ->Arg(kFewGraphics)
    ->Arg(kManyGraphics)
    ->Arg(kMostGraphics)
    ->Unit(benchmark::kMillisecond);

// Bounds ordered by their left edge and each placed after the one before, as the sheet's spacing does.
void sortedSpacing(benchmark::State& state) {
    // Measured ahead of the loop, as the sheet's benchmark also has its bounds ready before
    // timing.
    std::vector<platform::Rect> bounds;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        bounds.push_back(dupPath(i)->bounds());
    for (auto _ : state) {
        // Each iteration needs a fresh copy, or every sort after the first would be given ordered
        // input.
        std::vector<platform::Rect> ordered = bounds;
        std::stable_sort(
            ordered.begin(), ordered.end(),
            [](const platform::Rect& a, const platform::Rect& b) { return a.origin.x < b.origin.x; });
        // Each left edge depends on the one just placed, so this must run in order, and the first
        // stays put. After a box at 0 that is 10 wide, the next goes to 12.
        for (std::size_t i = 1; i < ordered.size(); ++i)
            ordered[i].origin.x = ordered[i - 1].origin.x + ordered[i - 1].size.width + 2;
        benchmark::DoNotOptimize(ordered.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(sortedSpacing)
    ->Name("space/stablesort")
    ->Arg(kFewGraphics)
    ->Arg(kManyGraphics)
    ->Arg(kMostGraphics)
    ->Unit(benchmark::kMillisecond);

#ifdef VELONMAR_HAVE_LIB2GEOM
// The paths are converted before the loop, so only making the moved copies is timed.
void geomArray(benchmark::State& state) {
    std::vector<Geom::PathVector> paths;
    for (std::int64_t i = 0; i < kPaths; ++i)
        paths.push_back(geomPaths(*dupPath(i)));
    for (auto _ : state) {
        std::vector<Geom::PathVector> copies;
        // Room for every cell, slightly more than is filled, so the vector never grows while
        // timed.
        copies.reserve(static_cast<std::size_t>(kPaths * state.range(0) * kColumns));
        for (std::int64_t row = 0; row < kColumns; ++row)
            for (std::int64_t column = 0; column < state.range(0); ++column) {
                // The originals' own cell needs no copy: 5 columns make 49 moved sets, 4,900
                // paths.
                if (row == 0 && column == 0)
                    continue;
                const Geom::Translate move(1500.0 * static_cast<double>(column),
                                           1500.0 * static_cast<double>(row));
                for (const Geom::PathVector& path : paths)
                    copies.push_back(path * move);
            }
        benchmark::DoNotOptimize(copies.data());
    }
    state.SetItemsProcessed(state.iterations() * kPaths * state.range(0) * kColumns);
}
BENCHMARK(geomArray)->Name("array/lib2geom")->Arg(kFewColumns)->Arg(kColumns)->Unit(benchmark::kMillisecond);
#endif

// Looks up a key such as "array/ours/5", the benchmark's name with its argument. A run that is
// absent, for instance filtered out on the command line, gives 0, which the callers take to mean
// no time.
double timeOf(const RatioReporter& reporter, const std::string& work, std::int64_t count) {
    const auto found = reporter.times.find(work + "/" + std::to_string(count));
    return found == reporter.times.end() ? 0 : found->second;
}

void printRatio(const RatioReporter& reporter, const char* work, const char* peer, std::int64_t count) {
    const double ours = timeOf(reporter, std::string(work) + "/ours", count);
    const double theirs = timeOf(reporter, std::string(work) + "/" + peer, count);
    // Printed only when both sides ran, which also rules out dividing by zero.
    if (ours > 0 && theirs > 0)
        std::printf("  %-6s %-10s %6lld  %8.2f\n", work, peer, static_cast<long long>(count), ours / theirs);
}

// n log n from count to ten times count.
double nLogNGrowth(std::int64_t count) {
    const double n = static_cast<double>(count);
    // The base of the logarithm cancels out: 1,000 gives 10 × 4 / 3, about 13.3, and 10,000 gives
    // 10 × 5 / 4 = 12.5. The count must be above 1, as the logarithm of 1 is zero.
    return 10 * std::log(10 * n) / std::log(n);
}

void printSpacingGrowth(const RatioReporter& reporter, const char* side) {
    // The largest size is left out because nothing ten times its size is run.
    for (std::int64_t count : {kFewGraphics, kManyGraphics}) {
        const double from = timeOf(reporter, side, count);
        const double to = timeOf(reporter, side, count * 10);
        if (from > 0 && to > 0)
            std::printf("Spacing growth (%s) from %lld to %lld graphics: %.1f-fold (n log n: %.1f)\n", side,
                        static_cast<long long>(count), static_cast<long long>(count * 10), to / from,
                        nLogNGrowth(count));
    }
}

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    const double fewCopies = timeOf(reporter, "array/ours", kFewColumns);
    const double copies = timeOf(reporter, "array/ours", kColumns);
    if (fewCopies > 0 && copies > 0)
        std::printf("\nDuplication growth from %lld to %lld columns: %.1f-fold (about 2 expected)\n",
                    static_cast<long long>(kFewColumns), static_cast<long long>(kColumns),
                    copies / fewCopies);
    for (const char* side : {"space/ours", "space/stablesort"})
        printSpacingGrowth(reporter, side);
    std::printf("\nTime ratio, ours / peer (below 1: ours is faster)\n");
    for (std::int64_t count : {kFewGraphics, kManyGraphics, kMostGraphics})
        printRatio(reporter, "space", "stablesort", count);
#ifdef VELONMAR_HAVE_LIB2GEOM
    // Compiled under the same condition as the lib2geom benchmark, without which there would be no
    // peer times to look up.
    for (std::int64_t count : {kFewColumns, kColumns})
        printRatio(reporter, "array", "lib2geom", count);
#endif
    return 0;
}
