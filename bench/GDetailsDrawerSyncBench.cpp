// Syncing an open details drawer while every graphic of a drawing is selected: 1,000 and 10,000
// rectangles spread over 100 layers. Each sync counts the graphics it can step through, finds the focus
// graphic's index and layer, and sums the selection up over the union of its bounds in the drawing's
// units. The peer unions the same rectangles with lib2geom. The ratios are printed after the runs, with
// how the sync grows from 1,000 to 10,000 graphics (it should stay within twelve-fold).

#include "canvas/VLDDocumentView.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "shapes/VLDRectangle.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsDrawer.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/rect.h>
#endif

#include <cstdio>
#include <vector>

using platform::Ref;

namespace {

// Both sizes are multiples of this, so every layer gets the same share: 10 rectangles of 1,000, or
// 100 of 10,000.
constexpr int kLayers = 100;
constexpr std::int64_t kSmall = 1000;
constexpr std::int64_t kLarge = 10000;

// Lays the rectangles out in rows of 100, six units apart both ways. The integer division picks
// the row before the cast: index 250 lands at (300, 12). Both benchmarks take their rectangles
// from here, so they union the same bounds.
platform::Rect placeOf(std::int64_t index) {
    return platform::makeRect(static_cast<double>(index % 100) * 6, static_cast<double>(index / 100) * 6, 5,
                              4);
}

// A window whose drawing holds count rectangles over 100 layers, all selected, the drawer open.
struct DrawerWindow {
    Ref<VLDDocument> document;
    Ref<VLDDocumentWindowController> controller;

    explicit DrawerWindow(std::int64_t count) {
        document = platform::make<VLDDocument>();
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        std::vector<Ref<VLDLayer>> layers;
        for (int i = 0; i < kLayers; ++i) {
            const Ref<VLDLayer> layer = platform::make<VLDLayer>();
            layer->setLayerName("Layer " + std::to_string(i));
            layer->setLayerLoaded(true);
            layers.push_back(layer);
        }
        for (std::int64_t i = 0; i < count; ++i) {
            const Ref<VLDRectangle> rect = platform::make<VLDRectangle>();
            rect->bezCreateWithRect(placeOf(i));
            // With 100 layers and 100 columns, a layer holds exactly one column of the grid: index
            // 250 goes to layer 50.
            layers[static_cast<std::size_t>(i % kLayers)]->addGraphic(rect);
        }
        // The document's own last layer is kept, at the end of the new list. It has to be fetched
        // before setLayers replaces that list, and back() needs the document to start with at
        // least one layer.
        layers.push_back(document->layers().back());
        document->setLayers(layers);
        document->setLayerSelect(kLayerSelectSelectAll);
        controller = platform::make<VLDDocumentWindowController>(*document);
        controller->windowDidLoad(platform::makeRect(0, 0, 1200, 800));
        controller->setViews();
        for (const Ref<VLDLayer>& layer : document->layers())
            for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
                controller->documentView()->selectGraphic(graphic);
        controller->vldGDetailsDrawer()->vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
        controller->vldGDetailsDrawer()->activeLayerOnlyCheckboxAction(false);
    }
    // The body runs before the members are released, so the controller is told while it and the
    // document are both still held.
    ~DrawerWindow() { controller->documentDeallocating(); }
};

// The window is built ahead of the loop, so creating and selecting the graphics is not timed.
// Nothing changes between iterations: each one syncs the same selection again.
void drawerSync(benchmark::State& state) {
    DrawerWindow window(state.range(0));
    VLDGDetailsDrawer& drawer = *window.controller->vldGDetailsDrawer();
    for (auto _ : state) {
        drawer.syncGDetailsDrawer();
        benchmark::DoNotOptimize(drawer.rectWidthTextField().stringValue().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The name and argument form the key that main looks up, such as "drawer-sync/ours/1000"; a rename
// here must be made there too.
BENCHMARK(drawerSync)->Name("drawer-sync/ours")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

#ifdef VELONMAR_HAVE_LIB2GEOM
void geomUnion(benchmark::State& state) {
    std::vector<Geom::Rect> rects;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        const platform::Rect r = placeOf(i);
        // Geom::Rect takes two opposite corners rather than an origin and a size: index 250
        // becomes (300, 12) to (305, 16).
        rects.emplace_back(r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height);
    }
    for (auto _ : state) {
        // Starts empty in each iteration, so the first rectangle becomes the union and the rest
        // extend it.
        Geom::OptRect all;
        for (const Geom::Rect& rect : rects)
            all.unionWith(rect);
        benchmark::DoNotOptimize(all);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(geomUnion)->Name("drawer-sync/lib2geom")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    const auto small = reporter.times.find("drawer-sync/ours/" + std::to_string(kSmall));
    const auto large = reporter.times.find("drawer-sync/ours/" + std::to_string(kLarge));
    // A size without a recorded time skips the growth line, and the test for zero guards the
    // division. Times of 2 and 22 would print 11.0-fold.
    if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
        std::printf("\nSync growth from %lld to %lld graphics: %.1f-fold (at most 12 expected)\n",
                    static_cast<long long>(kSmall), static_cast<long long>(kLarge),
                    large->second / small->second);
#ifdef VELONMAR_HAVE_LIB2GEOM
    std::printf("\nTime ratio, ours / lib2geom (below 1: ours is faster)\n");
    for (std::int64_t count : {kSmall, kLarge}) {
        const auto ours = reporter.times.find("drawer-sync/ours/" + std::to_string(count));
        const auto theirs = reporter.times.find("drawer-sync/lib2geom/" + std::to_string(count));
        if (ours != reporter.times.end() && theirs != reporter.times.end() && theirs->second > 0)
            std::printf("  %-6lld graphics %10.1f\n", static_cast<long long>(count),
                        ours->second / theirs->second);
    }
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    // The twelve-fold bound is only printed: exceeding it does not change the exit status.
    return 0;
}
