// Connectors: one drag step of a connector end over the generated 10,000-graphic drawing (the search of
// every selectable graphic for the nearest connection point), and one step of a rectangle that 1,000
// connectors are glued to (each end re-snapped). Both are compared with the view's plain hit test over
// the same drawing (every selectable graphic's drawing bounds tested against the point, nothing hit).

#include "annotations/VLDConnector.h"
#include "attributes/VLDConnectorSpec.h"
#include "document/GraphicClasses.h"
#include "shapes/VLDRectangle.h"

#include "DrawingGenerator.h"
#include "RatioReporter.h"

#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using platform::Point;
using platform::Ref;

namespace {

constexpr int kGraphics = 10000;
constexpr int kGlued = 1000;

Ref<VLDConnectorSpec> reachingSpec() {
    Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kConnectorResolutionHalves);
    spec->setDynamicSnapDistance(false);
    spec->setSnapDistance(4);
    return spec;
}

Ref<VLDConnector> insertedConnector(VLDDocument& document, Point from, Point to) {
    const Ref<VLDConnector> connector = platform::make<VLDConnector>();
    connector->connectionTargetRecord().setConnectorSpec(reachingSpec());
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(from);
    path->lineTo(to);
    connector->setBezPath(path);
    // Tagged as the program tags what it inserts: registries list their connectors by tag.
    static int made = 0;
    char tag[16];
    std::snprintf(tag, sizeof tag, "C%d", ++made);
    connector->setGraphicTagString(tag);
    document.insertGraphic(connector, document.activeLayer()->layerGraphics().size());
    return connector;
}

struct Drawing {
    Drawing() {
        registerGraphicClasses();
        document = generatedDrawing(kGraphics, 1);
        for (const Ref<VLDGraphic>& graphic :
             document->layerGraphics().graphicsForSelectionCheckIncludeGuides(false))
            graphic->makeBoundsValid();
    }
    Ref<VLDDocument> document;
};

Drawing& drawing() {
    static Drawing made;
    return made;
}

// The end is dragged back and forth across the grid, onto graphics and between them.
void BM_ConnectorEndDrag(benchmark::State& state) {
    VLDDocument& document = *drawing().document;
    const Ref<VLDConnector> connector = insertedConnector(document, {-50, -50}, {0, 0});
    int step = 0;
    for (auto _ : state) {
        Point vector = step % 2 ? Point{-601, -297} : Point{601, 297};
        connector->movePointAtIndex(1, &vector, 0);
        benchmark::DoNotOptimize(vector);
        ++step;
    }
    document.removeGraphic(connector);
}
BENCHMARK(BM_ConnectorEndDrag)->Name("endDrag/ours")->Unit(benchmark::kMicrosecond);

// A rectangle below the grid with 1,000 connectors glued to its points, moved a unit at a time.
void BM_GluedTargetMove(benchmark::State& state) {
    VLDDocument& document = *drawing().document;
    const Ref<VLDRectangle> target = platform::make<VLDRectangle>();
    target->bezCreateWithRect(platform::makeRect(0, 2000, 400, 200));
    target->setGraphicTagString("T1");
    document.insertGraphic(target, document.activeLayer()->layerGraphics().size());
    target->makeBoundsValid();
    std::vector<Ref<VLDConnector>> glued;
    const Ref<VLDConnectorSpec> spec = reachingSpec();
    for (int i = 0; i < kGlued; ++i) {
        const Point on = target->pointForConnectionIndex(i % 8, *spec);
        glued.push_back(insertedConnector(document, {on.x + 10 * (i % 40), 2500.0 + i}, on));
        glued.back()->movePointAtIndex(1, on);
    }
    if (target->connectedGraphicTagStrings().size() != glued.size())
        state.SkipWithError("the connectors did not glue");
    double direction = 1;
    for (auto _ : state) {
        const Point by{direction, 0};
        target->moveBy(by);
        target->didMoveWithVector(by);
        direction = -direction;
    }
    for (const Ref<VLDConnector>& connector : glued)
        document.removeGraphic(connector);
    document.removeGraphic(target);
}
BENCHMARK(BM_GluedTargetMove)->Name("gluedMove/ours")->Unit(benchmark::kMicrosecond);

// The view's plain hit test: every selectable graphic's drawing bounds against a point that hits none.
void BM_PlainHitTest(benchmark::State& state) {
    VLDDocument& document = *drawing().document;
    const Point point{-20, -20};
    for (auto _ : state) {
        const VLDGraphic* hit = nullptr;
        for (const Ref<VLDGraphic>& graphic :
             document.layerGraphics().graphicsForSelectionCheckIncludeGuides(false))
            if (platform::pointInRect(point, graphic->drawingBounds())) {
                hit = graphic.get();
                break;
            }
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_PlainHitTest)->Name("endDrag/hitTest")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainHitTest)->Name("gluedMove/hitTest")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("hitTest", {"endDrag", "gluedMove"});
    return 0;
}
