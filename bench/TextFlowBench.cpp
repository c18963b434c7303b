// Text flowing around graphics and along a chain of linked text areas. The 100 pages of the shared page
// text are laid out in page-sized text areas, each flowing around two filled rectangles in front (200
// graphics in all), and the first 50 pages' text flows along a chain of 50 linked areas; Pango lays out the
// same text in plain rectangles of the same width for comparison. Then one key is typed at the start of the
// chain's first area and the chain reflowed. The times, the ratios of ours to Pango's and the reflow time
// after the key are printed after the runs.

#include "text/VLDTextArea.h"
#include "text/VLDTextContainer.h"
#include "text/VLDTextLinkPath.h"

#include "model/GraphicHooks.h"

#include "platform/BezierPath.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"

#include "RatioReporter.h"
#include "TextPages.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

using platform::Ref;
using namespace text_pages;

namespace {

constexpr int kChainAreas = 50;
constexpr double kColumnWide = kPageWide - 2 * kMargin;
constexpr double kColumnHigh = kPageHigh - 2 * kMargin;

// The two graphics in front of page i's text: a box in the upper half and a narrower one lower down, at
// places that change from page to page.
std::vector<Ref<platform::BezierPath>> obstaclesOfPage(int page) {
    const double shift = (page * 37) % 200;
    return {platform::BezierPath::pathWithRect(platform::makeRect(60 + shift, 120, 140, 160)),
            platform::BezierPath::pathWithRect(platform::makeRect(300 - shift / 2, 420, 90, 200))};
}

const std::vector<Ref<const platform::AttributedString>>& pageTexts() {
    static const std::vector<Ref<const platform::AttributedString>> texts = [] {
        std::vector<Ref<const platform::AttributedString>> made;
        for (int i = 0; i < kPages; ++i)
            made.push_back(attributedPage(pageRuns(i)));
        return made;
    }();
    return texts;
}

void flowAroundPages(benchmark::State& state) {
    const Ref<VLDTextArea> host = platform::make<VLDTextArea>();
    host->setHiddenBounds(platform::makeRect(0, 0, kColumnWide, kColumnHigh));
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (int i = 0; i < kPages; ++i) {
            const Ref<VLDTextContainer> container =
                platform::make<VLDTextContainer>(platform::Size{kColumnWide, kColumnHigh});
            container->loadHostText(host.get());
            for (const Ref<platform::BezierPath>& path : obstaclesOfPage(i))
                container->addFlowAroundPath(path, true, 0);
            platform::LayoutManager manager;
            manager.addTextContainer(container);
            manager.setAttributedString(pageTexts()[i]);
            manager.ensureLayout();
            lines += manager.lineFragments().size();
            container->clearHostText();
        }
        benchmark::DoNotOptimize(lines);
    }
    if (lines == 0)
        state.SkipWithError("no line was laid out");
}

// Pango's side: each page's text in a plain rectangle as wide as the column, its runs as font attributes.
void pangoPages(benchmark::State& state, int pages) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        int lines = 0;
        for (int i = 0; i < pages; ++i) {
            std::string text;
            PangoAttrList* attributes = pango_attr_list_new();
            for (const Run& run : pageRuns(i)) {
                PangoFontDescription* description = pango_font_description_new();
                pango_font_description_set_family(description, run.family);
                pango_font_description_set_weight(description,
                                                  run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
                pango_font_description_set_absolute_size(description, run.size * PANGO_SCALE);
                PangoAttribute* font = pango_attr_font_desc_new(description);
                pango_font_description_free(description);
                font->start_index = static_cast<guint>(text.size());
                text += run.text;
                font->end_index = static_cast<guint>(text.size());
                pango_attr_list_insert(attributes, font);
            }
            PangoLayout* layout = pango_cairo_create_layout(cr);
            pango_layout_set_width(layout, static_cast<int>((kColumnWide - 2 * kPadding) * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
            pango_layout_set_attributes(layout, attributes);
            pango_attr_list_unref(attributes);
            lines += pango_layout_get_line_count(layout);
            g_object_unref(layout);
        }
        benchmark::DoNotOptimize(lines);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// A chain of page-sized areas, linked in order, the head holding the first 50 pages' text.
struct LinkedChain {
    std::vector<Ref<VLDTextArea>> areas;
    std::vector<Ref<VLDTextLinkPath>> links;

    LinkedChain() {
        installGraphicTagGenerator([issued = std::uint32_t{0}](std::uint32_t* tag) mutable {
            ++issued;
            if (tag)
                *tag = issued;
            return "FLOW" + std::to_string(issued);
        });
        const Ref<platform::MutableAttributedString> text =
            platform::make<platform::MutableAttributedString>();
        for (int i = 0; i < kChainAreas; ++i)
            text->appendAttributedString(*pageTexts()[i]);
        for (int i = 0; i < kChainAreas; ++i) {
            const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
            area->setHiddenBounds(platform::makeRect(0, i * kPageHigh, kColumnWide, kColumnHigh));
            area->setAllowTextLink(true);
            if (i == 0)
                area->setVLDContents(
                    text->attributedSubstringFromRange(platform::makeRange(0, text->length())));
            areas.push_back(area);
        }
        for (int i = 0; i + 1 < kChainAreas; ++i)
            links.push_back(VLDTextLinkPath::linkTextAreas(*areas[i], *areas[i + 1]));
    }
    ~LinkedChain() {
        for (const Ref<VLDTextLinkPath>& link : links)
            if (link)
                link->removeConnections();
        installGraphicTagGenerator(nullptr);
    }
    std::size_t length() const {
        std::size_t total = 0;
        for (const Ref<VLDTextArea>& area : areas)
            total += area->vldContents()->length();
        return total;
    }
};

void flowAlongChain(benchmark::State& state) {
    std::unique_ptr<LinkedChain> chain;
    std::size_t shown = 0;
    for (auto _ : state) {
        // Making and linking the areas is not timed, only handing the text along them.
        state.PauseTiming();
        chain.reset();
        chain = std::make_unique<LinkedChain>();
        state.ResumeTiming();
        chain->areas[0]->callReflowText();
        shown = chain->areas.back()->vldContents()->length();
        benchmark::DoNotOptimize(shown);
    }
}

// One key typed at the start of the first area of a chain that is already laid out, and the chain
// reflowed.
void reflowAfterKey(benchmark::State& state) {
    LinkedChain chain;
    chain.areas[0]->callReflowText();
    const std::size_t before = chain.length();
    std::size_t keys = 0;
    for (auto _ : state) {
        const Ref<platform::MutableAttributedString> typed =
            platform::make<platform::MutableAttributedString>();
        typed->appendAttributedString(*chain.areas[0]->vldContents());
        typed->replaceCharactersInRange(platform::makeRange(0, 0), std::string_view("k"));
        chain.areas[0]->setVLDContents(typed);
        chain.areas[0]->setNeedsReflow(true);
        chain.areas[0]->callReflowText();
        ++keys;
    }
    if (chain.length() != before + keys)
        state.SkipWithError("the chain lost or doubled text");
}

} // namespace

BENCHMARK(flowAroundPages)->Name("flow-100-pages/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pangoPages, pages, kPages)->Name("flow-100-pages/pango")->Unit(benchmark::kMillisecond);
BENCHMARK(flowAlongChain)->Name("chain-50-areas/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pangoPages, chain, kChainAreas)
    ->Name("chain-50-areas/pango")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(reflowAfterKey)->Name("reflow-after-one-key/ours")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    registerTextGraphicClasses();
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("pango", {"flow-100-pages", "chain-50-areas"});
    if (const auto key = reporter.times.find("reflow-after-one-key/ours"); key != reporter.times.end())
        std::printf("\nReflow of the 50-area chain after one key in its first area: %.3f ms\n", key->second);
    return 0;
}
