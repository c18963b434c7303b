// Redrawing 2,000 text bubbles of the five kinds, with short texts, onto one image surface; beside it the
// same texts in 2,000 plain text areas, each with its bubble's outline drawn as a plain path graphic. The
// ratio shows what the bubbles' own outline handling costs over drawing a path and a text.

#include "RatioReporter.h"

#include "text/VLDCloudTextBubble.h"
#include "text/VLDOvalTextBubble.h"
#include "text/VLDRectangleTextBubble.h"
#include "text/VLDRoundedTextBubble.h"
#include "text/VLDShoutTextBubble.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorModification.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <string>
#include <vector>

using platform::Ref;

namespace {

// The surface is square and holds a grid of 16 columns and 16 rows, so 2,000 graphics need more
// places than its 256 and share them in stacks of seven or eight.
constexpr int kCount = 2000;
constexpr int kSurface = 2048;
constexpr int kPerRow = 16;

// Cycles through the kinds by index, so each gets 400 of the 2,000 bubbles; i = 7 gives 2, an
// oval. The default case takes remainder 4.
Ref<VLDTextBubble> bubbleOfKind(int i) {
    switch (i % 5) {
    case 0:
        return platform::make<VLDRectangleTextBubble>();
    case 1:
        return platform::make<VLDRoundedTextBubble>();
    case 2:
        return platform::make<VLDOvalTextBubble>();
    case 3:
        return platform::make<VLDShoutTextBubble>();
    default:
        return platform::make<VLDCloudTextBubble>();
    }
}

// Changes a mutable copy of the graphic's style and sets the result back. The one flag switches
// fill and line together, so false leaves a text area with only its text to draw.
void styled(VLDGraphic& graphic, bool fill) {
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
    style->setDrawsFill(fill);
    style->setFillColor(platform::Color::calibratedRGB(0.769, 1.0, 0.722));
    style->setDrawsLine(fill);
    style->setLineWidth(2);
    graphic.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
}

struct Scene {
    std::vector<Ref<VLDGraphic>> bubbles;
    std::vector<Ref<VLDGraphic>> plain;

    Scene() {
        for (int i = 0; i < kCount; ++i) {
            // For i = 300 the column is 12 and the row 18 % 16 = 2, giving x = 1540 and y = 290.
            // The furthest box ends at 1985 by 1950, inside the surface.
            const platform::Rect box = platform::makeRect(40 + (i % kPerRow) * 125, 40 + (i / kPerRow % 16) * 125,
                                                          70, 35);
            const std::string text = "Note " + std::to_string(i);
            const Ref<VLDTextBubble> bubble = bubbleOfKind(i);
            bubble->setHiddenBounds(box);
            bubble->setVLDContentsWithString(text);
            // Spreads the angles over -45 to 44 degrees; i = 3 gives 111 % 90 - 45 = -24.
            bubble->setAngleFromNormalDegreesTip((i * 37) % 90 - 45);
            styled(*bubble, true);
            bubbles.push_back(bubble);

            const Ref<VLDBezier> outline = platform::make<VLDBezier>();
            // Taken once the bubble has its box, text and angle, so the plain path matches the
            // finished bubble.
            outline->setBezPath(bubble->textBoxPath()->copy());
            styled(*outline, true);
            // The outline goes in before its text area, as drawing follows the vector's order and
            // the fill would otherwise cover the text.
            plain.push_back(outline);
            const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
            area->setHiddenBounds(box);
            area->setVLDContentsWithString(text);
            styled(*area, false);
            plain.push_back(area);
        }
    }
};

// Built on the first call and shared by both benchmarks. The call is made before the timed loop
// starts, so building is not measured.
Scene& scene() {
    static Scene built;
    return built;
}

void redraw(benchmark::State& state, const std::vector<Ref<VLDGraphic>>& graphics) {
    std::vector<std::uint32_t> pixels(std::size_t(kSurface) * kSurface);
    const Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kSurface, kSurface, kSurface * 4, 1);
    const platform::Rect all = platform::makeRect(0, 0, kSurface, kSurface);
    for (auto _ : state) {
        // Each pass starts from white, at the same cost on both sides.
        context->fillRect(all, *platform::Color::white());
        for (const Ref<VLDGraphic>& graphic : graphics)
            graphic->drawWithRect(*context, all, VLDColorModification::noColorMod(), false);
        // Flushed inside the loop so that drawing still pending counts in the time.
        context->flushGraphics();
        benchmark::DoNotOptimize(pixels.data());
    }
}

void redrawBubbles(benchmark::State& state) {
    redraw(state, scene().bubbles);
}

void redrawTextAreasAndPaths(benchmark::State& state) {
    redraw(state, scene().plain);
}

} // namespace

BENCHMARK(redrawBubbles)->Name("Redraw/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(redrawTextAreasAndPaths)->Name("Redraw/text_and_path")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    // These strings must match the two halves of the registered benchmark names.
    reporter.printRatios("text_and_path", {"Redraw"});
    return 0;
}
