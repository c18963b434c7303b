// The free transform panel applying one free-transform group of 1,000 and of 10,000 member paths for good:
// the members take the shown transform (a shear and a stretch about the group's centre) and the group goes.
// Each step is undone outside the timing, which brings the group back. The peer transforms the same paths
// by the same matrix with lib2geom. The ratios are printed after the runs, with how the apply grows from
// 1,000 to 10,000 members (at most twelve-fold expected).

#include "BenchDocumentHooks.h"
#include "Lib2geomPaths.h"
#include "RatioReporter.h"

#include "canvas/VLDDocumentView.h"
#include "document/DocumentHooks.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "model/VLDFreeTransformInteractive.h"
#include "panels/VLDFreeTransformPanel.h"
#include "shapes/VLDBezier.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/transforms.h>
#endif

#include <cstdio>
#include <string>
#include <vector>

using platform::Ref;

namespace {

constexpr std::int64_t kFewMembers = 1000;
constexpr std::int64_t kManyMembers = 10000;
// The group's transform: a stretch across and a pitch shear.
constexpr platform::AffineTransformStruct kShown{1.5, -0.3, 0.2, 0.9, 0, 0};

// A closed curve 10 × 8 points in cell index of a grid.
Ref<platform::BezierPath> memberPath(std::int64_t index) {
    // A grid of 100 columns, filled row by row: index 250 lies in column 50 of row 2, at x = 700,
    // y = 28. Cells 14 apart leave gaps of 4 across and 6 down between the curves.
    const double x = static_cast<double>(index % 100) * 14;
    const double y = static_cast<double>(index / 100) * 14;
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({x, y + 8});
    // The end point comes first, then the two control points. These reach above and below the
    // cell, but the curve itself stays within its 8 points of height.
    path->curveTo({x + 10, y}, {x + 3, y - 4}, {x + 7, y + 12});
    path->lineTo({x, y});
    path->closePath();
    return path;
}

// A document with one group in its active layer, and the window controller whose view the panel
// needs. hooks is declared first so that it is destroyed last, after the document and controller
// that were set up while it was installed.
struct GroupedDrawing {
    BenchDocumentHooks hooks{true};
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDDocumentWindowController> controller;
    Ref<VLDFreeTransformInteractive> group = platform::make<VLDFreeTransformInteractive>();

    explicit GroupedDrawing(std::int64_t count) {
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        std::vector<Ref<VLDGraphic>> added;
        for (std::int64_t i = 0; i < count; ++i) {
            const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
            graphic->setBezPath(memberPath(i));
            group->groupAddGraphic(graphic, &added);
        }
        VLDAffineTrans shown;
        // The transform is set on the group alone; the members keep their plain grid paths until
        // the panel applies it to them.
        shown.setTransformStruct(kShown);
        group->setGraphicTransform(shown);
        document->activeLayer()->addGraphic(group);
        // The hooks are installed before the window controller is made and stay in until the
        // destructor.
        installDocumentAppHooks(&hooks);
        document->makeWindowControllers();
        controller = platform::Ref<VLDDocumentWindowController>::retaining(
            dynamic_cast<VLDDocumentWindowController*>(document->documentWindow()));
        controller->windowDidLoad(platform::makeRect(0, 0, 1200, 800));
        controller->setViews();
        document->activeLayer()->setDocumentForAllGraphic(document.get());
        group->invalidateBounds();
        // No event loop runs here to open and close undo groups, so panelApply does it by hand
        // around each apply.
        document->undoManager()->setGroupsByEvent(false);
    }
    // The controller is told while document, view and hooks are all still alive; the members are
    // released only after this body.
    ~GroupedDrawing() {
        controller->documentDeallocating();
        installDocumentAppHooks(nullptr);
    }
    VLDDocumentView& view() const { return *controller->documentView(); }
};

void panelApply(benchmark::State& state) {
    GroupedDrawing drawing(state.range(0));
    platform::UndoManager& undo = *drawing.document->undoManager();
    for (auto _ : state) {
        state.PauseTiming();
        // The panel is handed only the view, so the selection tells it what to apply. It is set
        // anew in each iteration to hold the group and nothing else.
        drawing.view().clearSelection();
        drawing.view().selectGraphic(drawing.group);
        undo.beginUndoGrouping();
        state.ResumeTiming();
        VLDFreeTransformPanel::applyFreeTransformWithGraphicView(drawing.view());
        state.PauseTiming();
        undo.endUndoGrouping();
        // An applied group has left its layer. If it is still in one, the timing would be of an
        // apply that did nothing, so the row is reported as an error.
        if (drawing.group->graphicLayer() != nullptr)
            state.SkipWithError("the group was not applied");
        // One undo takes back the whole apply, since it was recorded in a single group, and the
        // next iteration finds the group in place again. Removing the actions then drops the redo
        // as well, so the history does not grow with the iterations.
        undo.undo();
        undo.removeAllActions();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(panelApply)->Name("apply/ours")->Arg(kFewMembers)->Arg(kManyMembers)->Unit(benchmark::kMillisecond);

#ifdef VELONMAR_HAVE_LIB2GEOM
void geomApply(benchmark::State& state) {
    std::vector<Geom::PathVector> paths;
    // Starts from the first member's bounds rather than an empty rectangle, which could pull the
    // union towards the origin.
    platform::Rect all = memberPath(0)->bounds();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        const Ref<platform::BezierPath> path = memberPath(i);
        all = platform::unionRect(all, path->bounds());
        paths.push_back(geomPaths(*path));
    }
    // The group turns its members about the centre of their bounds.
    const Geom::Point centre(platform::midX(all), platform::midY(all));
    // lib2geom applies the factors from left to right: centre to origin, transform, then back.
    // With 1,000 members the centre is (698, 67), so the point (708, 67), 10 to its right, goes to
    // (15, -3) from the centre, which is (713, 64).
    const Geom::Affine forth = Geom::Translate(-centre) *
                               Geom::Affine(kShown.m11, kShown.m12, kShown.m21, kShown.m22, 0, 0) *
                               Geom::Translate(centre);
    // The determinant is 1.5 × 0.9 + 0.3 × 0.2 = 1.41, not zero, so the inverse exists. Going
    // forth and back in turn keeps the coordinates from growing over many iterations, while each
    // iteration still transforms every path once.
    const Geom::Affine back = forth.inverse();
    bool out = false;
    for (auto _ : state) {
        out = !out;
        for (Geom::PathVector& path : paths)
            path *= out ? forth : back;
        benchmark::DoNotOptimize(paths.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(geomApply)
    ->Name("apply/lib2geom")
    ->Arg(kFewMembers)
    ->Arg(kManyMembers)
    ->Unit(benchmark::kMillisecond);
#endif

// Looks a run up by its full name, to which the benchmark library adds the argument, as in
// "apply/ours/1000". Gives 0 when there is no such time, for example when a filter left the row
// out; callers must test for that before dividing.
double applyTime(const RatioReporter& reporter, const char* side, std::int64_t count) {
    const auto found = reporter.times.find(std::string("apply/") + side + "/" + std::to_string(count));
    return found == reporter.times.end() ? 0 : found->second;
}

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    const double few = applyTime(reporter, "ours", kFewMembers);
    const double many = applyTime(reporter, "ours", kManyMembers);
    if (few > 0 && many > 0)
        std::printf("\nApply growth from %lld to %lld members: %.1f-fold (at most 12 expected)\n",
                    static_cast<long long>(kFewMembers), static_cast<long long>(kManyMembers), many / few);
#ifdef VELONMAR_HAVE_LIB2GEOM
    std::printf("\nTime ratio, ours / lib2geom (below 1: ours is faster)\n");
    // A count is printed only when both sides have a time: 3 ms for ours against 2 ms for lib2geom
    // would show as 1.50.
    for (std::int64_t count : {kFewMembers, kManyMembers}) {
        const double ours = applyTime(reporter, "ours", count);
        const double theirs = applyTime(reporter, "lib2geom", count);
        if (ours > 0 && theirs > 0)
            std::printf("  %6lld members  %8.2f\n", static_cast<long long>(count), ours / theirs);
    }
#endif
    return 0;
}
