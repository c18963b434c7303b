// A blend interval of 200 steps between two wavy paths of 1,000 curved segments each. Timed are the
// interpolation alone (the two segment lists paired once, then the 200 step paths built), the whole
// generation as a draw after a change does it (pairing, step counts, styles and colours, each step handed
// to a context that only counts it), and the same two draws onto a Cairo image, the first generating the
// steps and the second drawing them from the blend's kept steps. Where lib2geom is present, it
// interpolates the same pairs of curves in the same run and the ratio is printed; the ratio of the
// redraw to the generating draw is printed too (it must stay at or below 1).

#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDBlend.h"
#include "effects/VLDBlendSpec.h"
#include "foundation/VLDColorModification.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include "Lib2geomPaths.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

constexpr int kSegments = 1000;
constexpr std::int64_t kSteps = 200;
constexpr int kImageSide = 1000;

// A wave of curved segments along x, its amplitude and height chosen per path.
Ref<BezierPath> wave(double y, double amplitude) {
    const Ref<BezierPath> path = BezierPath::path();
    const double step = static_cast<double>(kImageSide) / kSegments;
    path->moveTo({0, y});
    for (int i = 0; i < kSegments; ++i) {
        const double x = i * step;
        const double sign = i % 2 == 0 ? 1 : -1;
        path->curveTo({x + step, y}, {x + step / 3, y + sign * amplitude},
                      {x + 2 * step / 3, y + sign * amplitude});
    }
    return path;
}

Ref<VLDBezier> member(double y, double amplitude, const Ref<const platform::Color>& color, double width) {
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(wave(y, amplitude));
    const Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    style->setDrawsFill(false);
    style->setDrawsLine(true);
    style->setLineColor(color);
    style->setLineWidth(width);
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return graphic;
}

// The two members, one interval of kSteps manual steps.
Ref<VLDBlend> blendOfTwoWaves() {
    const Ref<VLDBlend> blend = platform::make<VLDBlend>();
    const Ref<VLDBlendSpec> spec = VLDBlendSpec::initDefaultDefault();
    spec->setBlendOrder(kBlendOrderPainting);
    spec->setBlendScope(kBlendScopeIndividual);
    spec->masterBlendSpecRec()->setBlendSteps(kSteps);
    spec->masterBlendSpecRec()->setBlendSpacing(kBlendSpacingManual);
    blend->setBlendSpec(spec);
    blend->groupAddGraphic(member(100, 20, platform::Color::deviceRGB(1, 0, 0), 1));
    blend->groupAddGraphic(member(900, 60, platform::Color::deviceRGB(0, 0, 1), 3));
    return blend;
}

// Takes the paths a blend paints and counts their elements, so that the time is the blend's own.
class StepCountingContext : public platform::GraphicsContext {
public:
    void fillPath(const BezierPath& path, const platform::Color&) override {
        elements += path.elementCount();
    }
    void strokePath(const BezierPath& path, const platform::Color&) override {
        elements += path.elementCount();
    }
    std::size_t elements = 0;
};

const platform::Rect kEverything = platform::makeRect(-10, -10, kImageSide + 20, kImageSide + 20);

void interpolateOurs(benchmark::State& state) {
    const Ref<VLDBlend> blend = blendOfTwoWaves();
    SegmentList a =
        VLDBezSegment::segmentsWithControlsForPath(blend->groupArray()[0]->bezPathForDrawing().get(), 0);
    SegmentList b =
        VLDBezSegment::segmentsWithControlsForPath(blend->groupArray()[1]->bezPathForDrawing().get(), 0);
    VLDBlend::alignSegments(a, b, *blend->blendSpec()->masterBlendSpecRec());
    for (auto _ : state)
        for (std::int64_t k = 0; k < kSteps; ++k)
            benchmark::DoNotOptimize(VLDBlend::blendPathSegs(a, b, static_cast<double>(k) / kSteps));
    state.counters["curves"] = static_cast<double>(kSteps * kSegments);
}

void generateOurs(benchmark::State& state) {
    const Ref<VLDBlend> blend = blendOfTwoWaves();
    const Ref<StepCountingContext> context = platform::make<StepCountingContext>();
    for (auto _ : state) {
        blend->didChange();
        blend->drawWithRect(*context, kEverything, VLDColorModification::noColorMod());
    }
    benchmark::DoNotOptimize(context->elements);
}

// Onto a Cairo image: generating while drawing, or drawing what the blend kept.
void paintOnImage(benchmark::State& state, bool fromKeptSteps) {
    const Ref<VLDBlend> blend = blendOfTwoWaves();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kImageSide) * kImageSide * 4);
    const Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        pixels.data(), kImageSide, kImageSide, kImageSide * 4, 1);
    blend->drawWithRect(*context, kEverything, VLDColorModification::noColorMod());
    for (auto _ : state) {
        if (!fromKeptSteps)
            blend->didChange();
        blend->drawWithRect(*context, kEverything, VLDColorModification::noColorMod());
    }
    benchmark::DoNotOptimize(pixels.data());
}

#ifdef VELONMAR_HAVE_LIB2GEOM

// The same pairs of curves, each step's path built from control points mixed at the step's fraction.
void interpolateGeom(benchmark::State& state) {
    const Ref<VLDBlend> blend = blendOfTwoWaves();
    const Geom::PathVector a = geomPaths(*blend->groupArray()[0]->bezPathForDrawing());
    const Geom::PathVector b = geomPaths(*blend->groupArray()[1]->bezPathForDrawing());
    const Geom::Path& pa = a.front();
    const Geom::Path& pb = b.front();
    for (auto _ : state) {
        for (std::int64_t k = 0; k < kSteps; ++k) {
            const double f = static_cast<double>(k) / kSteps;
            Geom::Path step(Geom::lerp(f, pa.initialPoint(), pb.initialPoint()));
            for (std::size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
                const auto* ca = dynamic_cast<const Geom::CubicBezier*>(&pa[i]);
                const auto* cb = dynamic_cast<const Geom::CubicBezier*>(&pb[i]);
                if (!ca || !cb)
                    continue;
                step.appendNew<Geom::CubicBezier>(Geom::lerp(f, (*ca)[1], (*cb)[1]),
                                                  Geom::lerp(f, (*ca)[2], (*cb)[2]),
                                                  Geom::lerp(f, (*ca)[3], (*cb)[3]));
            }
            benchmark::DoNotOptimize(step);
        }
    }
    state.counters["curves"] = static_cast<double>(kSteps * kSegments);
}

#endif

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("interpolate/ours", interpolateOurs)->Unit(benchmark::kMillisecond);
#ifdef VELONMAR_HAVE_LIB2GEOM
    benchmark::RegisterBenchmark("interpolate/lib2geom", interpolateGeom)->Unit(benchmark::kMillisecond);
#endif
    benchmark::RegisterBenchmark("generate/ours", generateOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("paint/generating", paintOnImage, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("paint/kept", paintOnImage, true)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    const auto generating = reporter.times.find("paint/generating");
    const auto kept = reporter.times.find("paint/kept");
    if (generating != reporter.times.end() && kept != reporter.times.end() && generating->second > 0)
        std::printf("\nRedraw from the kept steps / generating draw: %.2f (at most 1)\n",
                    kept->second / generating->second);
#ifdef VELONMAR_HAVE_LIB2GEOM
    reporter.printRatios("lib2geom", {"interpolate"});
#else
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
