// The transform/morph panel applying a scaling of (2, 3), a 30° turn and the scaling of line widths and
// dashes to 1,000 and 10,000 selected dashed paths, each about its own centre; each step applies the
// settings or their inverse in turn, so the drawing stays the same size. The peer transforms the same paths
// about their centres with lib2geom and scales the same widths and dash lengths. The ratios are printed
// after the runs, with how the apply grows from 1,000 to 10,000 paths (at most twelve-fold expected).

#include "BenchDocumentHooks.h"
#include "Lib2geomPaths.h"
#include "RatioReporter.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDTransMorphMethod.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentHooks.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "panels/VLDTransMorphPanel.h"
#include "shapes/VLDBezier.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/transforms.h>
#endif

#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// These counts are also the arguments of the registered runs, and morphTime builds the row names
// from them.
constexpr std::int64_t kFewPaths = 1000;
constexpr std::int64_t kManyPaths = 10000;

// A dashed closed curve 10 × 8 points in cell index of a grid.
Ref<platform::BezierPath> morphedPath(std::int64_t index) {
    // There are 100 cells to a row, 14 points apart: index 205 gives x = 5 × 14 = 70 and y = 2 ×
    // 14 = 28. Paths 10 wide and 8 high leave gaps of 4 and 6 points before any scaling.
    const double x = static_cast<double>(index % 100) * 14;
    const double y = static_cast<double>(index / 100) * 14;
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({x, y + 8});
    path->curveTo({x + 10, y}, {x + 3, y - 4}, {x + 7, y + 12});
    path->lineTo({x, y});
    path->closePath();
    return path;
}

// Only the forward settings are spelled out; panelMorph derives the way back from them. The
// lib2geom side repeats 2, 3 and 30 as literals, so a change here must be made there too or the
// two sides do different work.
VLDTransMorphMethod morphSettings() {
    VLDTransMorphMethod settings;
    settings.setScaleMorphMethod(true);
    settings.setUniformMorphMethod(false);
    settings.setScaleFactorMorphMethod({2, 3});
    settings.setRotateMorphMethod(true);
    settings.setRotateDegreesMorphMethod(30);
    return settings;
}

// Holds a whole document with its window controller and panel, every path selected, ready for
// doMorphAction. The hooks are installed by address, so they are the first member and thus the
// last destroyed, and the destructor uninstalls them before any member goes.
struct MorphedDrawing {
    BenchDocumentHooks hooks{true};
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDDocumentWindowController> controller;
    Ref<VLDTransMorphPanel> panel = platform::make<VLDTransMorphPanel>();

    explicit MorphedDrawing(std::int64_t count) {
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        const Ref<VLDMutableDashPattern> dashes = platform::make<VLDMutableDashPattern>();
        dashes->setDash(true);
        dashes->setPatternDash({6, 3, 1, 3});
        // One dash pattern is built and passed to every path. Its lengths must match the defaults
        // of Shape in geomMorph.
        const Ref<const VLDDashPattern> dashed = VLDDashPattern::withDashPattern(*dashes);
        for (std::int64_t i = 0; i < count; ++i) {
            const Ref<VLDBezier> graphic = platform::make<VLDBezier>(nullptr, dashed, nullptr);
            graphic->setBezPath(morphedPath(i));
            document->activeLayer()->addGraphic(graphic);
        }
        installDocumentAppHooks(&hooks);
        document->makeWindowControllers();
        // The document returns its window as a more general type, so it is cast and then retained
        // by this struct. The cast must succeed, since the next lines use the controller directly.
        controller = platform::Ref<VLDDocumentWindowController>::retaining(
            dynamic_cast<VLDDocumentWindowController*>(document->documentWindow()));
        controller->windowDidLoad(platform::makeRect(0, 0, 1200, 800));
        controller->setViews();
        for (const Ref<VLDGraphic>& graphic : document->activeLayer()->layerGraphics())
            controller->documentView()->selectGraphic(graphic);
        panel->setInspectingDocument(document.get());
        // The time per path means something only if the whole drawing is selected. A mismatch is
        // reported on stderr and the run goes on.
        if (controller->documentView()->selectedGraphics().size() != static_cast<std::size_t>(count))
            std::fprintf(stderr, "the paths are not all selected\n");
    }
    // Taken down in the reverse order of the set-up: the panel lets go of the document it was
    // given as a bare pointer, then the controller is told the document is going, and the hooks
    // are cleared last.
    ~MorphedDrawing() {
        panel->setInspectingDocument(nullptr);
        controller->documentDeallocating();
        installDocumentAppHooks(nullptr);
    }
};

void panelMorph(benchmark::State& state) {
    // Built outside the loop, so making and selecting the paths is not timed. Each call of the
    // function starts with a new, unscaled drawing.
    MorphedDrawing drawing(state.range(0));
    const VLDTransMorphMethod forth = morphSettings();
    const VLDTransMorphMethod back = forth.inverseMorphMethod();
    bool out = false;
    for (auto _ : state) {
        // The first step goes forth, the second back, and so on. Without the alternation the sizes
        // would double and treble at every step.
        out = !out;
        drawing.panel->setPanelTarget(out ? forth : back);
        drawing.panel->doMorphAction();
        // Only the clearing of the undo stack is left out of the time; setting the panel's target
        // and applying it are both counted.
        state.PauseTiming();
        // The undo stack would otherwise hold every step.
        drawing.document->undoManager()->removeAllActions();
        state.ResumeTiming();
    }
    // Counts paths, not steps, so the rates for 1,000 and 10,000 paths can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(panelMorph)->Name("morph/ours")->Arg(kFewPaths)->Arg(kManyPaths)->Unit(benchmark::kMillisecond);

#ifdef VELONMAR_HAVE_LIB2GEOM
void geomMorph(benchmark::State& state) {
    // Every path has its own width and dash lengths, so the peer also scales them once for each
    // path.
    struct Shape {
        Geom::PathVector path;
        double width = 1;
        std::vector<double> dashes{6, 3, 1, 3};
    };
    std::vector<Shape> shapes;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        shapes.push_back({geomPaths(*morphedPath(i))});
    bool out = false;
    for (auto _ : state) {
        out = !out;
        // The factors going back are the reciprocals of 2 and 3, and the turn changes sign, so two
        // steps cancel in size and angle.
        const double sx = out ? 2 : 0.5;
        const double sy = out ? 3 : 1.0 / 3;
        const double turn = (out ? -30 : 30) * std::numbers::pi / 180;
        for (Shape& shape : shapes) {
            // boundsFast takes the box of the control points, not of the curve itself. For a path
            // as first built the control points span y − 4 to y + 12 and the curve y to y + 8, and
            // both boxes have their middle at y + 4.
            const Geom::OptRect box = shape.path.boundsFast();
            // An empty path has no box; the origin then serves as the centre.
            const Geom::Point centre = box ? box->midpoint() : Geom::Point();
            // Scaled, then turned, about the centre, as the panel does; the turn first when going back.
            const Geom::Affine scale =
                Geom::Translate(-centre) * Geom::Scale(sx, sy) * Geom::Translate(centre);
            const Geom::Affine rotate =
                Geom::Translate(-centre) * Geom::Rotate(turn) * Geom::Translate(centre);
            // The inverse of scaling then turning is turning back then scaling back. With unequal
            // factors the two do not commute, so one order for both directions would leave the
            // paths skewed.
            shape.path *= out ? scale * rotate : rotate * scale;
            // Widths and dashes follow the x factor alone: 1 becomes 2, and 6, 3, 1, 3 become 12,
            // 6, 2, 6. Halving restores them exactly, as 2 and 0.5 are exact in binary.
            shape.width *= sx;
            for (double& dash : shape.dashes)
                dash *= sx;
        }
        benchmark::DoNotOptimize(shapes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(geomMorph)->Name("morph/lib2geom")->Arg(kFewPaths)->Arg(kManyPaths)->Unit(benchmark::kMillisecond);
#endif

// Returns 0 for a row that has no time, for example one left out by a filter, so callers must test
// for a value above 0 before dividing. The count at the end of the name is the one that Arg adds
// to it.
double morphTime(const RatioReporter& reporter, const char* side, std::int64_t count) {
    const auto found = reporter.times.find(std::string("morph/") + side + "/" + std::to_string(count));
    return found == reporter.times.end() ? 0 : found->second;
}

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    const double few = morphTime(reporter, "ours", kFewPaths);
    const double many = morphTime(reporter, "ours", kManyPaths);
    // Ten times the paths at a steady cost per path would print 10.0; the limit of 12 leaves some
    // room above that.
    if (few > 0 && many > 0)
        std::printf("\nApply growth from %lld to %lld paths: %.1f-fold (at most 12 expected)\n",
                    static_cast<long long>(kFewPaths), static_cast<long long>(kManyPaths), many / few);
#ifdef VELONMAR_HAVE_LIB2GEOM
    std::printf("\nTime ratio, ours / lib2geom (below 1: ours is faster)\n");
    for (std::int64_t count : {kFewPaths, kManyPaths}) {
        const double ours = morphTime(reporter, "ours", count);
        const double theirs = morphTime(reporter, "lib2geom", count);
        // A size is printed only when both sides have a time for it.
        if (ours > 0 && theirs > 0)
            std::printf("  %6lld paths  %8.2f\n", static_cast<long long>(count), ours / theirs);
    }
#endif
    return 0;
}
