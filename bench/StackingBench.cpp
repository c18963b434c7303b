// Send To Front and Send Selection Forward on every other graphic (5,000) of a generated drawing of 10,000
// graphics on one layer, through the drawing view with its undo step, and the same reordering of the same
// list done by std::stable_partition. The time ratio command / partition is printed after the runs: the
// commands walk the layer once, so the ratio stays flat as the drawing grows.

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/StackingCommands.h"
#include "canvas/commands/ViewCommand.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"

#include "platform/UndoManager.h"

#include "DrawingGenerator.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <unordered_set>

using platform::Ref;

namespace {

constexpr int kGraphics = 10000;

// The generated drawing shown by a view, every other graphic selected.
struct Scene {
    Ref<VLDDocument> document = generatedDrawing(kGraphics, 1);
    Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 1400, 900));

    Scene() {
        view->setController(nullptr, document.get());
        document->undoManager()->setGroupsByEvent(false);
        VLDDocumentView::Graphics chosen;
        const VLDDocumentView::Graphics& all = document->activeLayer()->layerGraphics();
        for (std::size_t i = 0; i < all.size(); i += 2)
            chosen.push_back(all[i]);
        view->selectGraphics(chosen);
    }
    ~Scene() { view->deactivateDocumentView(); }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

Scene& scene() {
    static Scene shared;
    return shared;
}

// Runs the command as one undo step and takes it back outside the timing, so every run starts alike.
void runCommand(benchmark::State& state, std::function<void(VLDDocumentView&)> command) {
    Scene& s = scene();
    platform::UndoManager& undo = *s.document->undoManager();
    for (auto _ : state) {
        undo.beginUndoGrouping();
        command(*s.view.get());
        undo.endUndoGrouping();
        state.PauseTiming();
        undo.undo();
        undo.removeAllActions();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGraphics);
}

void partition(benchmark::State& state) {
    Scene& s = scene();
    std::unordered_set<const VLDGraphic*> chosen;
    for (const Ref<VLDGraphic>& graphic : s.view->selectedGraphics())
        chosen.insert(graphic.get());
    for (auto _ : state) {
        VLDDocumentView::Graphics order = s.document->activeLayer()->layerGraphics();
        std::stable_partition(order.begin(), order.end(), [&chosen](const Ref<VLDGraphic>& graphic) {
            return !chosen.count(graphic.get());
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * kGraphics);
}

void sendToFront(benchmark::State& state) {
    runCommand(state, viewCommand(&StackingCommands::sendToFront));
}
void sendSelectionForward(benchmark::State& state) {
    runCommand(state, viewCommand(&StackingCommands::sendSelectionForward));
}

} // namespace

BENCHMARK(sendToFront)->Name("SendToFront/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(partition)->Name("SendToFront/stable_partition")->Unit(benchmark::kMillisecond);
BENCHMARK(sendSelectionForward)->Name("SendSelectionForward/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(partition)->Name("SendSelectionForward/stable_partition")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("stable_partition", {"SendToFront", "SendSelectionForward"});
    return 0;
}
