// Text ▸ Bold on 1,000 selected text areas through the drawing view's command, with its undo step and the
// texts laid out again in their new face, beside Pango laying out the same texts in bold in boxes of the
// same width. Each text is a short paragraph of
// one face; every run of the command flips them all between plain and bold, as the menu item does. The
// ratio of the two is printed after the runs.

#include "RatioReporter.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/TextStyleCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

using platform::Ref;

namespace {

constexpr int kTexts = 1000;
constexpr double kBoxWide = 240;
constexpr double kPointSize = 12;
constexpr const char* kFamily = "DejaVu Sans";

// Text i: eight to fifteen words, different from its neighbours'.
std::string words(int i) {
    static const char* const kWords[] = {"vector", "drawing", "layer", "canvas", "stroke",  "gradient",
                                         "bezier", "anchor",  "glyph", "shadow", "pattern", "kerning"};
    std::string text;
    unsigned seed = static_cast<unsigned>(i) * 2654435761u + 7u;
    for (int w = 0; w < 8 + i % 8; ++w) {
        seed = seed * 1103515245u + 12345u;
        text += kWords[(seed >> 16) % std::size(kWords)];
        text += ' ';
    }
    return text;
}

// The texts in a drawing shown by a view, all selected.
struct Scene {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 1400, 900));
    VLDDocumentView::Graphics texts;

    Scene() {
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName("Layer");
        layer->setLayerState(VLDLayer::kLayerStateActive);
        layer->setLayerLoaded(true);
        document->setLayers({layer});
        view->setController(nullptr, document.get());
        document->undoManager()->setGroupsByEvent(false);
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::withFamily(kFamily, kPointSize));
        for (int i = 0; i < kTexts; ++i) {
            const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
            area->setVLDContents(platform::make<platform::AttributedString>(words(i), attributes));
            area->setHiddenBounds(platform::makeRect((i % 5) * 260, (i / 5) * 60, kBoxWide, 56));
            document->insertGraphic(area, layer->layerGraphics().size());
            texts.push_back(area);
        }
        view->selectGraphics(texts);
    }
    ~Scene() { view->deactivateDocumentView(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

void boldCommand(benchmark::State& state) {
    Scene scene;
    platform::UndoManager& undo = *scene.document->undoManager();
    for (auto _ : state) {
        undo.beginUndoGrouping();
        TextStyleCommands(*scene.view).boldText();
        undo.endUndoGrouping();
        // The texts laid out again in their new face, as the next redraw does.
        double high = 0;
        for (const Ref<VLDGraphic>& text : scene.texts)
            high += static_cast<VLDTextArea&>(*text).requiredSize(kBoxWide).height;
        benchmark::DoNotOptimize(high);
        state.PauseTiming();
        undo.removeAllActions();
        state.ResumeTiming();
    }
    const Ref<const platform::Font> font =
        static_cast<VLDTextArea&>(*scene.texts.front()).vldContents()->attributesAtIndex(0).font();
    if (!font)
        state.SkipWithError("the text lost its font");
}

// Pango's side: each text laid out in bold in a box of the same width.
void pangoBold(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i)
        texts.push_back(words(i));
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, kFamily);
    pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
    pango_font_description_set_absolute_size(description, kPointSize * PANGO_SCALE);
    for (auto _ : state) {
        int lines = 0;
        for (const std::string& text : texts) {
            PangoLayout* layout = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(layout, description);
            pango_layout_set_width(layout, static_cast<int>(kBoxWide * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
            lines += pango_layout_get_line_count(layout);
            g_object_unref(layout);
        }
        benchmark::DoNotOptimize(lines);
    }
    pango_font_description_free(description);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace

BENCHMARK(boldCommand)->Name("bold-1000-texts/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(pangoBold)->Name("bold-1000-texts/pango")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("pango", {"bold-1000-texts"});
    return 0;
}
