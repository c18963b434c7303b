// Redrawing 1,000 time stamps of a drawing, each brought up to date first as the drawing view does, onto
// one image surface; beside it 1,000 plain text areas holding the same texts. The ratio shows what the
// refresh costs over drawing the text alone.

#include "RatioReporter.h"

#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "foundation/VLDColorModification.h"
#include "text/VLDTimeStamps.h"

#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <vector>

using platform::Ref;

namespace {

constexpr int kCount = 1000;
constexpr int kSurface = 2048;
constexpr int kPerRow = 8;

struct Scene {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    std::vector<Ref<VLDGraphic>> stamps;
    std::vector<Ref<VLDGraphic>> plain;

    Scene() {
        registerGraphicClasses();
        for (int i = 0; i < kCount; ++i) {
            const platform::Rect box =
                platform::makeRect(20 + (i % kPerRow) * 250, 20 + (i / kPerRow % 64) * 30, 40, 15);
            const Ref<VLDTimeStamp> stamp = i % 2 == 0
                                                ? Ref<VLDTimeStamp>(platform::make<VLDChangeTimeStamp>())
                                                : Ref<VLDTimeStamp>(platform::make<VLDCreateTimeStamp>());
            stamp->setGraphicDocument(document.get());
            stamp->setHiddenBounds(box);
            stamp->loadText();
            stamps.push_back(stamp);

            const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
            area->setHiddenBounds(stamp->hiddenBounds());
            area->setVLDContents(stamp->vldContents());
            plain.push_back(area);
        }
    }
};

Scene& scene() {
    static Scene built;
    return built;
}

void redraw(benchmark::State& state, const std::vector<Ref<VLDGraphic>>& graphics, bool refresh) {
    std::vector<std::uint32_t> pixels(std::size_t(kSurface) * kSurface);
    const Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kSurface, kSurface, kSurface * 4, 1);
    const platform::Rect all = platform::makeRect(0, 0, kSurface, kSurface);
    for (auto _ : state) {
        if (refresh)
            VLDLoadedText::reloadLoadedTexts(graphics);
        context->fillRect(all, *platform::Color::white());
        for (const Ref<VLDGraphic>& graphic : graphics)
            graphic->drawWithRect(*context, all, VLDColorModification::noColorMod(), false);
        context->flushGraphics();
        benchmark::DoNotOptimize(pixels.data());
    }
}

void redrawStamps(benchmark::State& state) {
    redraw(state, scene().stamps, true);
}

void redrawTextAreas(benchmark::State& state) {
    redraw(state, scene().plain, false);
}

} // namespace

BENCHMARK(redrawStamps)->Name("Redraw/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(redrawTextAreas)->Name("Redraw/text_areas")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("text_areas", {"Redraw"});
    return 0;
}
