// The graphic inspector's gear menu on a large layer: every other graphic (half of 1,000 or of 10,000 on
// one layer) selected in the drawing is taken into the outline's selection with Selection ▸ From Drawing,
// then restacked with Send ▸ Above, as one undo step that is taken back outside the timing. Beside it, a
// std::stable_partition of the same list by the same set of graphics: the reordering any restacking must
// at least do. The ratio ours / partition is printed per size, and how much each side grew from 1,000 to
// 10,000 graphics: a walk per selected graphic would make ours grow about a hundredfold, one walk of the
// layer about tenfold.

#include "canvas/VLDDocumentView.h"
#include "document/DocumentHooks.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "panels/VLDGInspectorPanel.h"
#include "panels/VLDGRecord.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/UndoManager.h"

#include "BenchDocumentHooks.h"
#include "DrawingGenerator.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_set>

using platform::Ref;

namespace {

// The outline as far as the commands see it: the selected rows.
class BenchOutline : public VLDGInspectorOutline {
public:
    void reloadData() override {}
    void reloadItem(VLDGRecord&) override {}
    void deselectAll() override { selected.clear(); }
    std::vector<VLDGRecord*> selectedRecords() const override { return selected; }
    void selectRecords(const std::vector<VLDGRecord*>& records) override { selected = records; }
    void expandRecord(VLDGRecord&) override {}
    void setPanelTitle(const std::string&) override {}
    void redisplayPreview() override {}
    void highlightRecord(VLDGRecord*) override {}
    void setWindowShown(bool) override {}

    std::vector<VLDGRecord*> selected;
};

// A generated drawing of count graphics on one layer in its window, every other graphic selected in the
// drawing, and inspected.
struct Scene {
    explicit Scene(int count) : document(generatedDrawing(count, 1)) {
        installDocumentAppHooks(&hooks);
        document->makeWindowControllers();
        controller = Ref<VLDDocumentWindowController>::retaining(
            dynamic_cast<VLDDocumentWindowController*>(document->documentWindow()));
        controller->windowDidLoad(platform::makeRect(0, 0, 1200, 800));
        controller->setViews();
        document->undoManager()->setGroupsByEvent(false);
        const VLDDocumentView::Graphics& all = document->activeLayer()->layerGraphics();
        for (std::size_t i = 0; i < all.size(); i += 2)
            chosen.push_back(all[i]);
        controller->documentView()->selectGraphics(chosen);
        panel.setOutline(&outline);
        panel.showVLDGInspectorPanelAction();
        panel.setInspectingDocument(document.get());
    }
    ~Scene() {
        panel.setInspectingDocument(nullptr);
        panel.clearWatchRecords();
        controller->documentDeallocating();
        installDocumentAppHooks(nullptr);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    BenchDocumentHooks hooks{true};
    Ref<VLDDocument> document;
    Ref<VLDDocumentWindowController> controller;
    VLDDocumentView::Graphics chosen;
    BenchOutline outline;
    VLDGInspectorPanel panel;
};

// Cleared before the program ends, while the notification centre the panels observe still exists.
std::map<int, std::unique_ptr<Scene>>& scenes() {
    static std::map<int, std::unique_ptr<Scene>> made;
    return made;
}

Scene& scene(int count) {
    std::unique_ptr<Scene>& made = scenes()[count];
    if (!made)
        made = std::make_unique<Scene>(count);
    return *made;
}

void fromDrawingAbove(benchmark::State& state) {
    Scene& s = scene(static_cast<int>(state.range(0)));
    platform::UndoManager& undo = *s.document->undoManager();
    for (auto _ : state) {
        s.outline.selected.clear();
        undo.beginUndoGrouping();
        s.panel.selectionFromDrawingAdd(0);
        s.panel.sendGInspector(VLDGInspectorPanel::SendCommand::above);
        undo.endUndoGrouping();
        state.PauseTiming();
        const bool all = s.outline.selected.size() == s.chosen.size();
        undo.undo();
        undo.removeAllActions();
        // Above leaves the drawing's selection cleared; the next run starts from the same one.
        s.controller->documentView()->selectGraphics(s.chosen);
        state.ResumeTiming();
        if (!all) {
            state.SkipWithError("the rows of the drawing's selection were not all selected");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void partition(benchmark::State& state) {
    Scene& s = scene(static_cast<int>(state.range(0)));
    std::unordered_set<const VLDGraphic*> chosen;
    for (const Ref<VLDGraphic>& graphic : s.chosen)
        chosen.insert(graphic.get());
    for (auto _ : state) {
        VLDDocumentView::Graphics order = s.document->activeLayer()->layerGraphics();
        std::stable_partition(order.begin(), order.end(), [&chosen](const Ref<VLDGraphic>& graphic) {
            return !chosen.count(graphic.get());
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(fromDrawingAbove)
    ->Name("FromDrawingAbove/ours")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(partition)
    ->Name("FromDrawingAbove/stable_partition")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    const bool ran = reporter.runAll(&argc, argv);
    scenes().clear();
    if (!ran)
        return 1;
    std::printf("\nTime ratio, ours / stable_partition (below 1: ours is faster)\n");
    for (const char* size : {"1000", "10000"}) {
        const double ours = reporter.times[std::string("FromDrawingAbove/ours/") + size];
        const double theirs = reporter.times[std::string("FromDrawingAbove/stable_partition/") + size];
        if (theirs > 0)
            std::printf("  %6s graphics %8.2f\n", size, ours / theirs);
    }
    const auto growth = [&reporter](const std::string& side) {
        const double small = reporter.times["FromDrawingAbove/" + side + "/1000"];
        return small > 0 ? reporter.times["FromDrawingAbove/" + side + "/10000"] / small : 0.0;
    };
    std::printf(
        "Growth from 1,000 to 10,000 graphics: ours x%.1f, stable_partition x%.1f (quadratic: x100)\n",
        growth("ours"), growth("stable_partition"));
    return 0;
}
