// Loading the details drawer's Path tab and typing the x of the end of the segment shown, vertex 50,000
// of a 100,000-vertex polyline (and the middle vertex of one of 10,000): the tab reads the two vertices,
// the point moves, and the drawing announces it. The peer reads the same vertex of the same polyline with
// lib2geom and moves it, replacing the two segments that meet there. The ratios are printed after the
// runs, with how a load of the tab grows from 10,000 to 100,000 vertices (at most two-fold: it walks no
// path), and how the typed point does, which includes the graphic's new bounds and the drawer's sync (its
// content report), both kept up from the vertex's neighbourhood.

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "shapes/VLDPath.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsPathTab.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include "Lib2geomPaths.h"
#include "PointsDrawingWindow.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using platform::Ref;

namespace {

constexpr std::int64_t kSmall = 10000;
constexpr std::int64_t kLarge = 100000;

// A zigzag polyline of count vertices.
Ref<platform::BezierPath> polylineOf(std::int64_t count) {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({0, 0});
    for (std::int64_t i = 1; i < count; ++i)
        path->lineTo({static_cast<double>(i) * 0.01, static_cast<double>(i % 2) * 5});
    return path;
}

// The x typed for the middle vertex, by turns at 60 % and 40 % of the polyline's width: inside it at
// every size, so that each size does the same work (a vertex that alone held a side would measure the
// whole path's bounds again, as it must).
double typedX(std::int64_t count, bool right) {
    return static_cast<double>(count) * 0.01 * (right ? 0.6 : 0.4);
}

// A window whose drawing holds the polyline in points, selected with its middle vertex picked, the drawer
// open; undo is not recorded, so that every run does the same work.
struct PolylineWindow : PointsDrawingWindow {
    Ref<VLDPath> polyline = platform::make<VLDPath>();

    explicit PolylineWindow(std::int64_t count) {
        polyline->setBezPath(polylineOf(count));
        polyline->setLastTickledVertex(count / 2);
        document->addGraphic(polyline);
        controller->documentView()->selectGraphic(polyline);
        document->undoManager()->disableUndoRegistration();
        controller->vldGDetailsDrawer()->vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    }
};

void loadedTab(benchmark::State& state) {
    PolylineWindow window(state.range(0));
    VLDGDetailsPathTab& tab = window.controller->vldGDetailsDrawer()->pathTab();
    for (auto _ : state) {
        tab.pathLoadTabViewForGraphic(*window.polyline);
        benchmark::DoNotOptimize(tab.fields().xEnd->stringValue().data());
    }
}
BENCHMARK(loadedTab)->Name("path-load/ours")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

void typedPoint(benchmark::State& state) {
    PolylineWindow window(state.range(0));
    VLDGDetailsDrawer& drawer = *window.controller->vldGDetailsDrawer();
    VLDGDetailsPathTab& tab = drawer.pathTab();
    bool right = true;
    for (auto _ : state) {
        tab.pathLoadTabViewForGraphic(*window.polyline);
        tab.pSegXEndTextFieldAction(VLDFieldEntry::recorded(typedX(state.range(0), right)));
        right = !right;
        benchmark::DoNotOptimize(tab.fields().xEnd->stringValue().data());
    }
}
BENCHMARK(typedPoint)->Name("path-point/ours")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

#ifdef VELONMAR_HAVE_LIB2GEOM
void geomPoint(benchmark::State& state) {
    Geom::PathVector paths = geomPaths(*polylineOf(state.range(0)));
    Geom::Path& path = paths.front();
    const std::size_t vertex = static_cast<std::size_t>(state.range(0) / 2);
    bool right = true;
    for (auto _ : state) {
        // The segments before and after the vertex, as the tab shows them, then the vertex moved.
        const Geom::Point start = path[vertex - 1].initialPoint();
        const Geom::Point moved(typedX(state.range(0), right), path[vertex - 1].finalPoint()[Geom::Y]);
        Geom::Path both(start);
        both.appendNew<Geom::LineSegment>(moved);
        both.appendNew<Geom::LineSegment>(path[vertex].finalPoint());
        path.replace(path.begin() + static_cast<std::ptrdiff_t>(vertex - 1),
                     path.begin() + static_cast<std::ptrdiff_t>(vertex + 1), both);
        right = !right;
        benchmark::DoNotOptimize(path.size());
    }
}
BENCHMARK(geomPoint)->Name("path-point/lib2geom")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    for (const char* name : {"path-load", "path-point"}) {
        const auto small = reporter.times.find(std::string(name) + "/ours/" + std::to_string(kSmall));
        const auto large = reporter.times.find(std::string(name) + "/ours/" + std::to_string(kLarge));
        if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
            std::printf("\n%s growth from %lld to %lld vertices: %.1f-fold%s\n", name,
                        static_cast<long long>(kSmall), static_cast<long long>(kLarge),
                        large->second / small->second,
                        std::string(name) == "path-load" ? " (at most 2 expected)" : "");
    }
#ifdef VELONMAR_HAVE_LIB2GEOM
    std::printf("\nTime ratio, ours / lib2geom (below 1: ours is faster)\n");
    for (std::int64_t count : {kSmall, kLarge}) {
        const auto ours = reporter.times.find("path-point/ours/" + std::to_string(count));
        const auto theirs = reporter.times.find("path-point/lib2geom/" + std::to_string(count));
        if (ours != reporter.times.end() && theirs != reporter.times.end() && theirs->second > 0)
            std::printf("  %-7lld vertices %10.1f\n", static_cast<long long>(count), ours->second / theirs->second);
    }
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
