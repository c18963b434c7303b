// Straight walls: 10,000 wall outlines rebuilt and filled, against Cairo stroking the same centre lines
// at the same widths with the matching caps; and the mate check of one drag step among 100 and among
// 10,000 walls, with the walls filed for the drag and walking them all, and the filing itself. After the
// runs the outline ratio (ours / Cairo) and each mate check's growth are printed.

#include "shapes/VLDWallLine.h"
#include "shapes/VLDWallMateIndex.h"

#include "RatioReporter.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

constexpr int kSide = 1000;
constexpr int kWalls = 10000;

// Walls of a grid, horizontal and vertical in turn, each end shape in turn: open, round, half forward.
std::vector<Ref<VLDWallLine>> wallGrid(int count, double spacing) {
    constexpr std::int32_t kCorners[] = {kWallCornerOpen, kWallCornerRound, kWallCornerHalfForward};
    std::vector<Ref<VLDWallLine>> walls;
    const int perRow = 100;
    for (int i = 0; i < count; ++i) {
        const double x = spacing * (i % perRow);
        const double y = spacing * (i / perRow);
        const Ref<VLDWallLine> wall = platform::make<VLDWallLine>();
        const Ref<BezierPath> centre = BezierPath::path();
        centre->moveTo({x, y});
        centre->lineTo(i % 2 ? Point{x, y + spacing * 0.8} : Point{x + spacing * 0.8, y});
        wall->setBezPath(centre);
        VLDWallSpec::Settings s = wall->wallSpec()->settings();
        s.wallThickness = 2 + i % 5;
        s.startLeftWallCornerShape = s.endLeftWallCornerShape = s.endRightWallCornerShape =
            s.startRightWallCornerShape = kCorners[i % 3];
        wall->wallSpec()->setSettings(s);
        walls.push_back(wall);
    }
    return walls;
}

platform::LineCapStyle capOf(const VLDWallLine& wall) {
    switch (wall.startLeftWallCornerShape()) {
    case kWallCornerRound:
        return platform::LineCapStyle::round;
    case kWallCornerHalfForward:
        return platform::LineCapStyle::square;
    default:
        return platform::LineCapStyle::butt;
    }
}

struct Canvas {
    Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
};

void outlinesOurs(benchmark::State& state) {
    const std::vector<Ref<VLDWallLine>> walls = wallGrid(kWalls, 9.5);
    Canvas canvas;
    const Ref<const platform::Color> black = platform::Color::calibratedRGB(0, 0, 0);
    for (auto _ : state) {
        for (const Ref<VLDWallLine>& wall : walls) {
            wall->invalidateBounds();
            canvas.context->fillPath(*wall->wallFillPath(), *black);
        }
        canvas.context->flushGraphics();
    }
    state.SetItemsProcessed(state.iterations() * kWalls);
}

void outlinesCairo(benchmark::State& state) {
    const std::vector<Ref<VLDWallLine>> walls = wallGrid(kWalls, 9.5);
    std::vector<Ref<BezierPath>> centres;
    for (const Ref<VLDWallLine>& wall : walls) {
        const Ref<BezierPath> centre = wall->bezPath()->copy();
        centre->setLineWidth(wall->wallThickness());
        centre->setLineCapStyle(capOf(*wall));
        centres.push_back(centre);
    }
    Canvas canvas;
    const Ref<const platform::Color> black = platform::Color::calibratedRGB(0, 0, 0);
    for (auto _ : state) {
        for (const Ref<BezierPath>& centre : centres)
            canvas.context->strokePath(*centre, *black);
        canvas.context->flushGraphics();
    }
    state.SetItemsProcessed(state.iterations() * kWalls);
}

// One step of an end drag: the dragged wall checks its end against the drawing's walls, filed once for
// the drag as the view's drag files them.
void mateCheck(benchmark::State& state) {
    const std::vector<Ref<VLDWallLine>> walls = wallGrid(static_cast<int>(state.range(0)), 40);
    VLDWallMateIndex index(std::vector<Ref<VLDGraphic>>(walls.begin(), walls.end()));
    const Ref<VLDWallLine>& dragged = walls[walls.size() / 2];
    for (auto _ : state) {
        dragged->invalidateBounds();
        dragged->checkMateWallEndsWithKeyPoint(dragged->endWallPoint(), index);
        benchmark::DoNotOptimize(dragged->wallSpec()->settings().endMated);
    }
}

// The same step walking the whole list, as a check outside a drag does.
void mateScan(benchmark::State& state) {
    const std::vector<Ref<VLDWallLine>> walls = wallGrid(static_cast<int>(state.range(0)), 40);
    const std::vector<Ref<VLDGraphic>> graphics(walls.begin(), walls.end());
    const Ref<VLDWallLine>& dragged = walls[walls.size() / 2];
    for (auto _ : state) {
        dragged->invalidateBounds();
        const Point end = dragged->endWallPoint();
        dragged->checkMateWallEndsWithKeyPoint(&end, graphics);
        benchmark::DoNotOptimize(dragged->wallSpec()->settings().endMated);
    }
}

// Filing the drawing's walls, once at the start of a drag.
void mateFiling(benchmark::State& state) {
    const std::vector<Ref<VLDWallLine>> walls = wallGrid(static_cast<int>(state.range(0)), 40);
    const std::vector<Ref<VLDGraphic>> graphics(walls.begin(), walls.end());
    for (auto _ : state) {
        VLDWallMateIndex index(graphics);
        benchmark::DoNotOptimize(index.count());
    }
}

BENCHMARK(outlinesOurs)->Name("outlines/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(outlinesCairo)->Name("outlines/cairo")->Unit(benchmark::kMillisecond);
BENCHMARK(mateCheck)->Name("mate")->Arg(100)->Arg(kWalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(mateScan)->Name("mate-scan")->Arg(100)->Arg(kWalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(mateFiling)->Name("mate-filing")->Arg(kWalls)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("cairo", {"outlines"});
    for (const char* kind : {"mate", "mate-scan"}) {
        const auto few = reporter.times.find(std::string(kind) + "/100");
        const auto many = reporter.times.find(std::string(kind) + "/10000");
        if (few != reporter.times.end() && many != reporter.times.end() && few->second > 0)
            std::printf("\n%s, 10,000 walls / 100 walls: %.1f (the drawing is 100 times larger)\n", kind,
                        many->second / few->second);
    }
    return 0;
}
