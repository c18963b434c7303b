// Union through the drawing view's command on two regular polygons of 4,096 corners (one turned by π/n,
// so every edge crosses), with its undo step and the graphics it replaces, beside the bare outline work
// the command runs and, where it is installed, Clipper's union of the same polygons (integer coordinates
// at 1/1000). After the runs the command's overhead over the bare work, and both against Clipper, are
// printed.

#include "ClipperPeer.h"
#include "RatioReporter.h"
#include "canvas/SegmentChaining.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

constexpr int kCorners = 4096;

Ref<BezierPath> regularPolygon(Point center, double radius, int n, double turn) {
    std::vector<Point> points;
    for (int k = 0; k < n; ++k) {
        const double angle = turn + 2 * std::numbers::pi * k / n;
        points.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    const Ref<BezierPath> path = BezierPath::path();
    path->appendPoints(points);
    path->closePath();
    return path;
}

Ref<BezierPath> lower() {
    return regularPolygon({500, 500}, 400, kCorners, 0);
}

Ref<BezierPath> upper() {
    return regularPolygon({520, 500}, 400, kCorners, std::numbers::pi / kCorners);
}

// The two polygons as graphics of a drawing shown by a view, both selected.
struct Scene {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 1400, 900));

    Scene() {
        registerShapeGraphicClasses();
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName("Layer");
        layer->setLayerState(VLDLayer::kLayerStateActive);
        layer->setLayerLoaded(true);
        document->setLayers({layer});
        view->setController(nullptr, document.get());
        document->undoManager()->setGroupsByEvent(false);
        VLDDocumentView::Graphics both;
        for (const Ref<BezierPath>& outline : {lower(), upper()}) {
            const Ref<VLDBezier> polygon =
                platform::refCast<VLDBezier>(VLDArchiveClassRegistry::newObjectOfGraphicClass("VLDPolygon"));
            polygon->setBezPath(outline);
            document->insertGraphic(polygon, layer->layerGraphics().size());
            both.push_back(polygon);
        }
        view->selectGraphics(both);
    }
    ~Scene() { view->deactivateDocumentView(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

void command(benchmark::State& state) {
    Scene scene;
    platform::UndoManager& undo = *scene.document->undoManager();
    for (auto _ : state) {
        undo.beginUndoGrouping();
        scene.view->combineUnion();
        undo.endUndoGrouping();
        state.PauseTiming();
        undo.undo();
        undo.removeAllActions();
        state.ResumeTiming();
    }
}

void bare(benchmark::State& state) {
    const Ref<BezierPath> a = lower(), b = upper();
    const platform::Rect box = platform::intersectionRect(a->bounds(), b->bounds());
    for (auto _ : state) {
        bool straight = false, closed = false;
        benchmark::DoNotOptimize(combineOutlines(*a, *b, box, false, false, 1, &straight, &closed));
    }
}

#ifdef VELONMAR_HAVE_CLIPPER
void clipper(benchmark::State& state) {
    const ClipperLib::Paths a = clipperPaths(*lower()), b = clipperPaths(*upper());
    for (auto _ : state)
        benchmark::DoNotOptimize(clipperUnion(a, b));
}
#endif

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("union/command", command)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("union/ours", bare)->Unit(benchmark::kMillisecond);
#ifdef VELONMAR_HAVE_CLIPPER
    benchmark::RegisterBenchmark("union/clipper", clipper)->Unit(benchmark::kMillisecond);
#endif
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    const auto commandTime = reporter.times.find("union/command");
    const auto bareTime = reporter.times.find("union/ours");
    if (commandTime != reporter.times.end() && bareTime != reporter.times.end() && bareTime->second > 0)
        std::printf("\nCommand overhead, command / bare outline work: %6.2f\n",
                    commandTime->second / bareTime->second);
    reporter.printRatios("clipper", {"union"});
    return 0;
}
